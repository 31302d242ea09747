// A motion path: control points (x, y, speed factor), either joined by
// straight lines or smoothed into quadratic curves, and the dense list of
// samples made from them, each with its distance along the path. Instances
// follow a path by asking for the point at a fraction of its length.
#pragma once

#include <cstdint>

// A control point; speed is a percentage factor (100 = the path speed).
struct SPathPoint {
    float x;
    float y;
    float speed;
};

// A sample of the path: a point and its distance from the first sample.
struct SPathSample {
    float x;
    float y;
    float speed;
    float distance;
};

constexpr uint32_t PATH_KIND_STRAIGHT = 0;
constexpr uint32_t PATH_KIND_SMOOTH = 1;

class CMotionPath {
public:
    CMotionPath();   // no points, straight, closed, precision 4
    ~CMotionPath();
    CMotionPath(const CMotionPath&) = delete;
    CMotionPath& operator=(const CMotionPath&) = delete;

    // Takes kind, closed flag, precision and points from a record of the
    // "PATH" chunk at `offset` in the game data block. False (reported as
    // damage) when the record does not lie wholly inside the block.
    bool LoadFromChunk(uint32_t offset);
    // Kind, closed flag, precision and a copy of the source's points.
    void Assign(const CMotionPath* source);

    void ClearPoints();
    // Returns the index of the new point.
    int32_t AddPoint(float x, float y, float speed);
    // Nothing for an index below 0 or above the point count.
    void InsertPoint(int32_t index, float x, float y, float speed);
    // Nothing for an index outside the points.
    void ChangePoint(int32_t index, float x, float y, float speed);
    void DeletePoint(int32_t index);
    // A control point; {0, 0, 0} outside the points.
    SPathPoint GetPoint(int32_t index) const;

    // The point at a fraction of the length (0 start, 1 end): x, y and the
    // speed factor. A path without samples gives (0, 0, 100).
    SPathPoint GetPosition(float fraction) const;
    float GetX(float fraction) const { return GetPosition(fraction).x; }
    float GetY(float fraction) const { return GetPosition(fraction).y; }
    float GetSpeed(float fraction) const { return GetPosition(fraction).speed; }

    float GetLength() const { return m_length; }
    int32_t GetPointCount() const { return m_pointCount; }
    uint32_t GetKind() const { return m_kind; }
    bool GetClosed() const { return m_closed; }
    int32_t GetPrecision() const { return m_precision; }
    int32_t GetSampleCount() const { return m_sampleCount; }
    const SPathSample* GetSamples() const { return samples; }

    // Values other than 0 and 1 become 0.
    void SetKind(uint32_t kind);
    void SetClosed(bool closed);
    // Clamped to 0..8.
    void SetPrecision(int32_t precision);

    // The centre of the control points' bounding box; (0, 0) without points.
    void GetCentre(float* cx, float* cy) const;

    // Transforms of the control points (about the centre where it matters).
    void Shift(float dx, float dy);
    void Rotate(float degrees);
    void Rescale(float xscale, float yscale);
    void Mirror();
    void Flip();
    void Reverse();
    // Adds copies of the other path's points at the end (a path appended to
    // itself doubles its points).
    void Append(const CMotionPath* other);

    // Draws the path as a line strip with the current colour: at (x, y) as
    // given when absolute, else moved so that the path starts at (x, y).
    void Draw(float x, float y, bool absolute) const;

private:
    void Resample();
    void ExtendSamples();
    uint32_t SmoothDepth() const;
    void SampleStraight();
    void SampleSmooth();
    void SubdivideCurve(uint32_t depth, const SPathPoint& a, const SPathPoint& b, const SPathPoint& c);
    // Distances of the samples from `first` on, continuing the running sum of
    // the samples before it (from the start when `first` is 0).
    void ComputeLength(int32_t first = 0);
    void AppendSample(const SPathPoint& p);
    void GrowPoints(int32_t count);

    int32_t m_pointCapacity = 0;
    SPathPoint* controlPoints = nullptr;
    int32_t m_sampleCapacity = 0;
    SPathSample* samples = nullptr;
    int32_t m_pointCount = 0;
    uint32_t m_kind = PATH_KIND_STRAIGHT;
    bool m_closed = true;
    int32_t m_precision = 4;
    int32_t m_sampleCount = 0;
    float m_length = 0.0f;
};
