#include "Files/Path/Path_Class.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

namespace {

// A smooth piece is never subdivided deeper than this: precision is set in
// 0..8 at run time, and a file's precision (which may be negative or huge)
// is held to the same bound so that a damaged record cannot make a path of
// unbounded size.
constexpr uint32_t kPathMaxSubdivision = 8;

// Legs of a curve piece at most this long (squared, in pixels) are not split.
constexpr double kPathMinLegSquared = 16.0;

// Each bounding-box side starts beyond any real coordinate.
constexpr float kPathCentreStart = 100000000.0f;

SPathPoint PathClass_Mid(const SPathPoint& a, const SPathPoint& b)
{
    return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.speed + b.speed) / 2.0f};
}

double PathClass_LegSquared(const SPathPoint& a, const SPathPoint& b)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return dx * dx + dy * dy;
}

// The capacity for `needed` entries: `needed` + `spare`, or half as much again
// as `capacity`, whichever is more (at most INT32_MAX).
int32_t PathClass_GrownCapacity(int32_t capacity, int32_t needed, int32_t spare)
{
    const int64_t exact = int64_t{needed} + spare;
    const int64_t geometric = int64_t{capacity} + capacity / 2;
    const int64_t grown = exact > geometric ? exact : geometric;
    return grown > INT32_MAX ? INT32_MAX : static_cast<int32_t>(grown);
}

float PathClass_ReadFloat(const uint8_t* p)
{
    return std::bit_cast<float>(GameData_U32(p));
}

} // namespace

CMotionPath::CMotionPath() = default;

CMotionPath::~CMotionPath()
{
    ClearPoints();
}

bool CMotionPath::LoadFromChunk(uint32_t offset)
{
    // name, kind, closed, precision, point count, then 12 bytes per point.
    constexpr uint32_t kHeaderSize = 20;
    constexpr uint32_t kPointSize = 12;
    if (!GameData_Range(offset, kHeaderSize)) {
        GameData_ReportDamage("PATH record at %u lies outside the game data", offset);
        return false;
    }
    const uint8_t* record = GameData_Block() + offset;
    const uint32_t count = GameData_U32(record + 16);
    const uint64_t pointBytes = static_cast<uint64_t>(count) * kPointSize;
    if (count > INT32_MAX / kPointSize || !GameData_Range(offset + kHeaderSize, static_cast<uint32_t>(pointBytes))) {
        GameData_ReportDamage("PATH record at %u: %u points do not fit the game data", offset, count);
        return false;
    }

    ClearPoints();
    m_kind = GameData_U32(record + 4);
    m_closed = GameData_U32(record + 8) != 0;
    m_precision = static_cast<int32_t>(GameData_U32(record + 12));
    GrowPoints(static_cast<int32_t>(count));
    const uint8_t* p = record + kHeaderSize;
    for (uint32_t i = 0; i < count; ++i, p += kPointSize)
        controlPoints[i] = {PathClass_ReadFloat(p), PathClass_ReadFloat(p + 4), PathClass_ReadFloat(p + 8)};
    m_pointCount = static_cast<int32_t>(count);
    Resample();
    return true;
}

void CMotionPath::Assign(const CMotionPath* source)
{
    if (source == nullptr || source == this) return;
    ClearPoints();
    m_kind = source->m_kind;
    m_closed = source->m_closed;
    m_precision = source->m_precision;
    GrowPoints(source->m_pointCount);
    if (source->m_pointCount > 0)
        std::memcpy(controlPoints, source->controlPoints, sizeof(SPathPoint) * source->m_pointCount);
    m_pointCount = source->m_pointCount;
    Resample();
}

void CMotionPath::ClearPoints()
{
    MemoryManager_Free(controlPoints);
    MemoryManager_Free(samples);
    controlPoints = nullptr;
    samples = nullptr;
    m_pointCapacity = 0;
    m_pointCount = 0;
    m_sampleCapacity = 0;
    m_sampleCount = 0;
    m_length = 0.0f;
}

// Makes room for `count` points; growing leaves room for 5 more, or half as
// many again as there was room for, whichever is more, so that a path built
// point by point is copied a bounded number of times per point.
void CMotionPath::GrowPoints(int32_t count)
{
    if (count <= m_pointCapacity) return;
    m_pointCapacity = PathClass_GrownCapacity(m_pointCapacity, count, 5);
    controlPoints = static_cast<SPathPoint*>(MEM_REALLOC(controlPoints, sizeof(SPathPoint) * m_pointCapacity));
}

int32_t CMotionPath::AddPoint(float x, float y, float speed)
{
    InsertPoint(m_pointCount, x, y, speed);
    return m_pointCount - 1;
}

void CMotionPath::InsertPoint(int32_t index, float x, float y, float speed)
{
    if (index < 0 || index > m_pointCount) return;
    GrowPoints(m_pointCount + 1);
    std::memmove(controlPoints + index + 1, controlPoints + index, sizeof(SPathPoint) * (m_pointCount - index));
    controlPoints[index] = {x, y, speed};
    ++m_pointCount;
    if (index == m_pointCount - 1)
        ExtendSamples();
    else
        Resample();
}

void CMotionPath::ChangePoint(int32_t index, float x, float y, float speed)
{
    if (index < 0 || index >= m_pointCount) return;
    controlPoints[index] = {x, y, speed};
    Resample();
}

void CMotionPath::DeletePoint(int32_t index)
{
    if (index < 0 || index >= m_pointCount) return;
    std::memmove(controlPoints + index, controlPoints + index + 1, sizeof(SPathPoint) * (m_pointCount - index - 1));
    --m_pointCount;
    Resample();
}

SPathPoint CMotionPath::GetPoint(int32_t index) const
{
    if (index < 0 || index >= m_pointCount) return {0.0f, 0.0f, 0.0f};
    return controlPoints[index];
}

SPathPoint CMotionPath::GetPosition(float fraction) const
{
    if (m_sampleCount <= 0) return {0.0f, 0.0f, 100.0f};
    const SPathSample* first = &samples[0];
    if (m_sampleCount == 1 || m_length == 0.0f || fraction <= 0.0f) return {first->x, first->y, first->speed};
    const SPathSample* last = &samples[m_sampleCount - 1];
    if (fraction >= 1.0f) return {last->x, last->y, last->speed};

    const float d = fraction * m_length;
    int32_t i = 0;
    while (i < m_sampleCount - 2 && !(d < samples[i + 1].distance)) ++i;
    const SPathSample& a = samples[i];
    const SPathSample& b = samples[i + 1];
    if (b.distance == a.distance) return {a.x, a.y, a.speed};
    const float t = (d - a.distance) / (b.distance - a.distance);
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.speed + t * (b.speed - a.speed)};
}

void CMotionPath::SetKind(uint32_t kind)
{
    m_kind = (kind == PATH_KIND_SMOOTH) ? PATH_KIND_SMOOTH : PATH_KIND_STRAIGHT;
    Resample();
}

void CMotionPath::SetClosed(bool closed)
{
    m_closed = closed;
    Resample();
}

void CMotionPath::SetPrecision(int32_t precision)
{
    m_precision = precision < 0 ? 0 : precision > 8 ? 8 : precision;
    Resample();
}

void CMotionPath::GetCentre(float* cx, float* cy) const
{
    if (m_pointCount <= 0) {
        *cx = 0.0f;
        *cy = 0.0f;
        return;
    }
    float minX = kPathCentreStart, minY = kPathCentreStart;
    float maxX = -kPathCentreStart, maxY = -kPathCentreStart;
    for (int32_t i = 0; i < m_pointCount; ++i) {
        const SPathPoint& p = controlPoints[i];
        if (p.x < minX) minX = p.x;
        if (p.x > maxX) maxX = p.x;
        if (p.y < minY) minY = p.y;
        if (p.y > maxY) maxY = p.y;
    }
    *cx = (minX + maxX) / 2.0f;
    *cy = (minY + maxY) / 2.0f;
}

void CMotionPath::Shift(float dx, float dy)
{
    for (int32_t i = 0; i < m_pointCount; ++i) {
        controlPoints[i].x += dx;
        controlPoints[i].y += dy;
    }
    Resample();
}

void CMotionPath::Rotate(float degrees)
{
    float cx, cy;
    GetCentre(&cx, &cy);
    const float r = degrees * 3.1415927f / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    for (int32_t i = 0; i < m_pointCount; ++i) {
        const float x = controlPoints[i].x - cx;
        const float y = controlPoints[i].y - cy;
        controlPoints[i].x = cx + (c * x + s * y);
        controlPoints[i].y = cy + (c * y - s * x);
    }
    Resample();
}

void CMotionPath::Rescale(float xscale, float yscale)
{
    float cx, cy;
    GetCentre(&cx, &cy);
    for (int32_t i = 0; i < m_pointCount; ++i) {
        controlPoints[i].x = cx + xscale * (controlPoints[i].x - cx);
        controlPoints[i].y = cy + yscale * (controlPoints[i].y - cy);
    }
    Resample();
}

void CMotionPath::Mirror()
{
    float cx, cy;
    GetCentre(&cx, &cy);
    for (int32_t i = 0; i < m_pointCount; ++i) controlPoints[i].x = 2.0f * cx - controlPoints[i].x;
    Resample();
}

void CMotionPath::Flip()
{
    float cx, cy;
    GetCentre(&cx, &cy);
    for (int32_t i = 0; i < m_pointCount; ++i) controlPoints[i].y = 2.0f * cy - controlPoints[i].y;
    Resample();
}

void CMotionPath::Reverse()
{
    if (m_pointCount < 2) return;
    for (int32_t k = 0; k <= (m_pointCount - 1) / 2; ++k) {
        const SPathPoint t = controlPoints[k];
        controlPoints[k] = controlPoints[m_pointCount - 1 - k];
        controlPoints[m_pointCount - 1 - k] = t;
    }
    Resample();
}

void CMotionPath::Append(const CMotionPath* other)
{
    if (other == nullptr || other->m_pointCount <= 0) return;
    // Read by index: growing may move the other path's points when it is
    // this path.
    const int32_t n = other->m_pointCount;
    GrowPoints(m_pointCount + n);
    for (int32_t i = 0; i < n; ++i) controlPoints[m_pointCount + i] = other->controlPoints[i];
    m_pointCount += n;
    Resample();
}

void CMotionPath::Draw(float x, float y, bool absolute) const
{
    const SPathPoint start = GetPosition(0.0f);
    const float ox = absolute ? x : x - start.x;
    const float oy = absolute ? y : y - start.y;
    const long n = std::lrint(m_length * 0.25f);
    if (n <= 0) return;
    Primitive_Begin(PRIMITIVE_LINE_STRIP, -1);
    for (long k = 0; k <= n; ++k) {
        const SPathPoint p = GetPosition(static_cast<float>(k) / static_cast<float>(n));
        Primitive_AddVertex(p.x + ox, p.y + oy);
    }
    Primitive_End();
}

// ---- Sampling ---------------------------------------------------------------------

void CMotionPath::Resample()
{
    m_sampleCount = 0;
    if (m_kind == PATH_KIND_SMOOTH)
        SampleSmooth();
    else
        SampleStraight();
    ComputeLength();
}

// After a point was added at the end: the samples of the path without it are
// those a full resampling gives, except for their tail (the closing sample,
// or the end point of a smooth open path). Replacing that tail gives the same
// samples, and continuing the running distances from the kept ones the same
// distances and length, as resampling the whole path; so a path built point
// by point costs time in proportion to its size. A smooth closed path, where
// the new point changes the pieces around the seam, is resampled whole.
void CMotionPath::ExtendSamples()
{
    const int32_t n = m_pointCount;
    if (n < 2 || m_sampleCount <= 0 || (m_kind == PATH_KIND_SMOOTH && m_closed)) {
        Resample();
        return;
    }
    // Straight: the points in order, then the first again when closed.
    // Smooth open: the first point, the pieces 1 .. n - 2, the last point;
    // the piece of the former last point is new, its neighbours being known.
    if (m_kind == PATH_KIND_SMOOTH || m_closed) --m_sampleCount;
    const int32_t firstChanged = m_sampleCount;
    if (m_kind == PATH_KIND_SMOOTH && n >= 3) {
        const SPathPoint& prev = controlPoints[n - 3];
        const SPathPoint& here = controlPoints[n - 2];
        const SPathPoint& next = controlPoints[n - 1];
        SubdivideCurve(SmoothDepth(), PathClass_Mid(prev, here), here, PathClass_Mid(here, next));
    }
    AppendSample(controlPoints[n - 1]);
    if (m_kind != PATH_KIND_SMOOTH && m_closed) AppendSample(controlPoints[0]);
    ComputeLength(firstChanged);
}

uint32_t CMotionPath::SmoothDepth() const
{
    return static_cast<uint32_t>(m_precision) < kPathMaxSubdivision ? static_cast<uint32_t>(m_precision)
                                                                      : kPathMaxSubdivision;
}

void CMotionPath::AppendSample(const SPathPoint& p)
{
    if (m_sampleCount >= m_sampleCapacity) {
        m_sampleCapacity = PathClass_GrownCapacity(m_sampleCapacity, m_sampleCount, 10);
        samples = static_cast<SPathSample*>(MEM_REALLOC(samples, sizeof(SPathSample) * m_sampleCapacity));
    }
    samples[m_sampleCount++] = {p.x, p.y, p.speed, 0.0f};
}

void CMotionPath::SampleStraight()
{
    if (m_pointCount <= 0) return;
    for (int32_t i = 0; i < m_pointCount; ++i) AppendSample(controlPoints[i]);
    if (m_closed) AppendSample(controlPoints[0]);
}

void CMotionPath::SampleSmooth()
{
    const int32_t n = m_pointCount;
    if (n <= 0) return;
    const uint32_t depth = SmoothDepth();
    if (!m_closed) AppendSample(controlPoints[0]);
    const int32_t last = m_closed ? n : n - 2;
    for (int32_t i = 1; i <= last; ++i) {
        const SPathPoint& prev = controlPoints[(i - 1) % n];
        const SPathPoint& here = controlPoints[i % n];
        const SPathPoint& next = controlPoints[(i + 1) % n];
        SubdivideCurve(depth, PathClass_Mid(prev, here), here, PathClass_Mid(here, next));
    }
    if (!m_closed) {
        AppendSample(controlPoints[n - 1]);
    } else if (m_sampleCount > 0) {
        const SPathSample first = samples[0];
        AppendSample({first.x, first.y, first.speed});
    }
}

void CMotionPath::SubdivideCurve(uint32_t depth, const SPathPoint& a, const SPathPoint& b, const SPathPoint& c)
{
    if (depth == 0) return;
    const SPathPoint m = {(a.x + 2.0f * b.x + c.x) / 4.0f, (a.y + 2.0f * b.y + c.y) / 4.0f,
                          (a.speed + 2.0f * b.speed + c.speed) / 4.0f};
    if (PathClass_LegSquared(a, b) > kPathMinLegSquared) SubdivideCurve(depth - 1, a, PathClass_Mid(a, b), m);
    AppendSample(m);
    if (PathClass_LegSquared(b, c) > kPathMinLegSquared) SubdivideCurve(depth - 1, m, PathClass_Mid(b, c), c);
}

void CMotionPath::ComputeLength(int32_t first)
{
    m_length = 0.0f;
    if (m_sampleCount <= 0) return;
    if (first <= 0 || first > m_sampleCount) {
        samples[0].distance = 0.0f;
        first = 1;
    } else {
        m_length = samples[first - 1].distance;
    }
    for (int32_t i = first; i < m_sampleCount; ++i) {
        const float dx = samples[i].x - samples[i - 1].x;
        const float dy = samples[i].y - samples[i - 1].y;
        m_length += std::sqrt(dx * dx + dy * dy);
        samples[i].distance = m_length;
    }
}
