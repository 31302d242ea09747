// A small skeletal-animation runtime of our own, with exactly what skeleton
// sprites use: atlases (pages and regions), skeleton data read from a JSON
// text (bones, slots, skins of region, mesh, weighted-mesh and bounding-box
// attachments, animations of keyed rotate, translate and scale timelines),
// posed skeletons with world transforms, animation tracks mixed by a
// crossfade, and the bounding polygons of a pose with point and segment
// tests. The text formats are described in README.md beside this file.
//
// Coordinates are the screen's: y grows downwards and a positive angle
// (degrees) turns counter-clockwise as seen on the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace skel {

// ---- Atlases ------------------------------------------------------------------------

struct AtlasPage {
    std::string name;          // the image file
    int width = 0, height = 0;
    int texture = -1;          // set by the page-texture callback
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    float u = 0, v = 0, u2 = 0, v2 = 0;   // from the page size
};

struct Atlas {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;
    ~Atlas();
    const AtlasRegion* FindRegion(const std::string& name) const;
    // Texture coordinates again after a page's size changed.
    void UpdateRegionCoordinates();
};

// What the runtime asks of its host: a whole file's bytes (false when it
// cannot be read), an image for an atlas page (the page's path, the folder
// of the atlas joined with the page name), and freeing that image.
struct Callbacks {
    bool (*readFile)(const char* path, std::vector<uint8_t>* out) = nullptr;
    void (*loadPageTexture)(AtlasPage* page, const char* path) = nullptr;
    void (*freePageTexture)(AtlasPage* page) = nullptr;
};
void SetCallbacks(const Callbacks& callbacks);

// Null with the reason in *error for text that breaks the format.
std::unique_ptr<Atlas> Atlas_FromText(const char* text, size_t length, const std::string& folder, std::string* error);
std::unique_ptr<Atlas> Atlas_FromFile(const std::string& path, std::string* error);

// ---- Skeleton data --------------------------------------------------------------------

struct BoneData {
    std::string name;
    int parent = -1;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    float r = 1, g = 1, b = 1, a = 1;
    std::string attachment;    // setup attachment, empty for none
};

enum AttachmentKind : int { ATTACHMENT_REGION = 0, ATTACHMENT_BOUNDING_BOX = 1, ATTACHMENT_MESH = 2,
                            ATTACHMENT_WEIGHTED_MESH = 3 };

struct Attachment {
    std::string name;
    int kind = ATTACHMENT_REGION;
    int texture = -1;                 // the atlas page's texture
    // Region: placement on the bone and size; the four corners on the bone
    // (offsets) and their texture coordinates, corners in the order
    // top-left, top-right, bottom-right, bottom-left.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    float offsets[8] = {};
    // Mesh and bounding box: x, y pairs on the bone. Weighted mesh: per
    // vertex a count n, then n groups of bone, x, y, weight.
    std::vector<float> vertices;
    int vertexCount = 0;
    std::vector<float> uvs;           // region: 8 values; meshes: a pair per vertex
    std::vector<uint16_t> triangles;  // region: 0, 1, 2, 2, 3, 0
    // Places a region's corners from its values (the runner's own regions).
    void UpdateOffsets();
    // A region over an atlas region (texture coordinates and texture).
    void SetRegion(const AtlasRegion& region, const Atlas& atlas);
};

struct Skin {
    std::string name;
    struct Entry {
        int slot;
        std::unique_ptr<Attachment> attachment;
    };
    std::vector<Entry> entries;
    const Attachment* Find(int slot, const std::string& name) const;
};

struct Timeline {
    enum Kind : int { ROTATE = 0, TRANSLATE = 1, SCALE = 2 };
    int bone = 0;
    int kind = ROTATE;
    std::vector<float> times;
    std::vector<float> values;        // one per key (rotate) or two (translate, scale)
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    const Skin* defaultSkin = nullptr;     // the skin named "default"
    std::vector<Animation> animations;

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    const Skin* FindSkin(const std::string& name) const;
    const Animation* FindAnimation(const std::string& name) const;
};

// Null with the reason in *error. Regions are looked up in the atlas.
std::unique_ptr<SkeletonData> SkeletonData_FromText(const char* text, size_t length, const Atlas& atlas,
                                                    std::string* error);
std::unique_ptr<SkeletonData> SkeletonData_FromFile(const std::string& path, const Atlas& atlas,
                                                    std::string* error);

// ---- Posed skeletons ------------------------------------------------------------------

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // World transform: x' = a x + b y + worldX, y' = c x + d y + worldY.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    float WorldRotation() const;      // degrees
    float WorldScaleX() const;
    float WorldScaleY() const;
    void SetToSetupPose();
};

struct Slot {
    const SlotData* data = nullptr;
    float r = 1, g = 1, b = 1, a = 1;
    const Attachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData* data);

    const SkeletonData* data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;          // draw order is setup order
    const Skin* skin = nullptr;
    float x = 0, y = 0;
    bool flipX = false, flipY = false;
    float r = 1, g = 1, b = 1, a = 1;

    void UpdateWorldTransform();
    void SetBonesToSetupPose();
    // Each slot's colour and its setup attachment (from the skin, else the
    // default skin).
    void SetSlotsToSetupPose();
    // False for a name that names no skin. A null skin leaves none.
    bool SetSkin(const std::string& name);
    void SetSkin(const Skin* newSkin);
    // The attachment of a slot by name: the skin's, else the default skin's.
    const Attachment* GetAttachment(int slot, const std::string& name) const;
    Bone* FindBone(const std::string& name);
    int FindSlot(const std::string& name) const;
    Bone& Root() { return bones.front(); }
};

// The world positions of an attachment's vertices on a slot's bone (x, y
// pairs): a region's four corners, a mesh's or bounding box's vertices.
void WorldVertices(const Skeleton& skeleton, const Slot& slot, const Attachment& attachment, std::vector<float>* out);

// ---- Animation tracks -------------------------------------------------------------------

class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData* data) : data(data) {}
    const SkeletonData* data;
    // Crossfade time between two animations (0 when none was set).
    void SetMix(const std::string& from, const std::string& to, float seconds);
    float GetMix(const Animation* from, const Animation* to) const;
    struct Mix {
        const Animation* from;
        const Animation* to;
        float seconds;
    };
    std::vector<Mix> mixes;
};

class AnimationState {
public:
    explicit AnimationState(const AnimationStateData* data) : data(data) {}
    struct Track {
        const Animation* animation = nullptr;
        float time = 0;
        bool loop = true;
        const Animation* previous = nullptr;   // fading out
        float previousTime = 0;
        bool previousLoop = true;
        float mixTime = 0, mixDuration = 0;
    };
    const AnimationStateData* data;
    std::vector<Track> tracks;

    void SetAnimation(int track, const Animation* animation, bool loop);
    void ClearTrack(int track);
    const Animation* Current(int track) const;
    void Update(float seconds);
    // Poses the keyed bones of every track, lower tracks first.
    void Apply(Skeleton* skeleton) const;
};

// Poses the keyed bones of an animation at a time, mixed in by alpha (1 =
// the animation's values replace the bones').
void Animation_Apply(const Animation& animation, Skeleton* skeleton, float time, bool loop, float alpha);

// ---- Bounding polygons -------------------------------------------------------------------

class SkeletonBounds {
public:
    std::vector<std::vector<float>> polygons;   // x, y pairs in world positions
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    // The bounding-box attachments of the pose.
    void Update(const Skeleton& skeleton);
    bool ContainsPoint(float px, float py) const;
    // The segment crosses an edge of a polygon.
    bool IntersectsSegment(float x1, float y1, float x2, float y2) const;
};

bool Segments_Cross(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2, float by2);

} // namespace skel
