// Skeleton sprites: skeleton data, per-instance animation states, posing,
// drawing and collision tests.
#include "Files/Animation/SkeletonAnimation_Class.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Draw.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"
#include "Port/Spine/Skeleton.h"

namespace {

constexpr uint8_t kScrambleSeed = 0x5B;
constexpr int32_t kNoRoomSpeed = 30;
constexpr int32_t kAnimationUpdateEvent = 58;   // other-event subtype

// The page image of skeleton data being read from memory (null while data
// is read from files), with the page size the record states.
const uint8_t* g_PageImage = nullptr;
uint32_t g_PageImageLength = 0;

// Files of skeleton data: the save area first, then the game's folder.
bool SkeletonFile_Read(const char* path, std::vector<uint8_t>* out)
{
    uint32_t length = 0;
    uint8_t* data = LoadSave_ReadSaveFile(path, &length);
    if (data == nullptr) data = LoadSave_ReadBundleFile(path, &length);
    if (data == nullptr) return false;
    out->assign(data, data + length);
    MemoryManager_Free(data);
    return true;
}

// The page gets a texture of its decoded image, and the decoded size: a
// page size stated apart from the image cannot be trusted to match it.
void SkeletonFile_LoadPage(skel::AtlasPage* page, const char* path)
{
    std::vector<uint8_t> file;
    const uint8_t* image = g_PageImage;
    size_t length = g_PageImageLength;
    if (image == nullptr) {
        if (!SkeletonFile_Read(path, &file)) return;
        image = file.data();
        length = file.size();
    }
    int32_t w = 0, h = 0;
    uint32_t* pixels = PNG_DecodeFromMemory(image, length, &w, &h, false);
    if (pixels != nullptr && w > 0 && h > 0) {
        page->texture = TexPage_CreateFromPixels(w, h, pixels, static_cast<size_t>(w) * h * 4);
        page->width = w;
        page->height = h;
    }
    PNG_FreeDecoded();
}

// Page textures live in the texture table; they go with it.
void SkeletonFile_FreePage(skel::AtlasPage* /*page*/) {}

void Skeleton_InstallCallbacks()
{
    skel::Callbacks c;
    c.readFile = SkeletonFile_Read;
    c.loadPageTexture = SkeletonFile_LoadPage;
    c.freePageTexture = SkeletonFile_FreePage;
    skel::SetCallbacks(c);
}

int32_t Skeleton_RoomSpeed()
{
    return g_CurrentRoom != nullptr ? g_CurrentRoom->speed : kNoRoomSpeed;
}

// Frames in one loop of an animation at the room speed.
int32_t Skeleton_FramesPerLoop(float duration)
{
    return static_cast<int32_t>(static_cast<float>(Skeleton_RoomSpeed()) * duration + 0.5f);
}

int32_t Skeleton_Mod(int32_t a, int32_t n)
{
    const int32_t m = a % n;
    return m < 0 ? m + n : m;
}

} // namespace

void SkeletonText_Scramble(uint8_t* text, size_t length)
{
    uint8_t key = kScrambleSeed;
    for (size_t i = 0; i < length; ++i) {
        text[i] = static_cast<uint8_t>(text[i] + key);
        key = static_cast<uint8_t>(key * (key + 1));
    }
}

void SkeletonText_Unscramble(uint8_t* text, size_t length)
{
    uint8_t key = kScrambleSeed;
    for (size_t i = 0; i < length; ++i) {
        text[i] = static_cast<uint8_t>(text[i] - key);
        key = static_cast<uint8_t>(key * (key + 1));
    }
}

// ---- Skeleton data -----------------------------------------------------------------------

class CSkeletonAnimationData {
public:
    std::unique_ptr<skel::Atlas> atlas;
    std::unique_ptr<skel::SkeletonData> data;
    bool IsValid() const { return atlas != nullptr && data != nullptr; }

    bool LoadFromMemory(const uint8_t* json, uint32_t jsonLength, uint32_t atlasLength, uint32_t imageLength)
    {
        Skeleton_InstallCallbacks();
        std::vector<uint8_t> skeletonText(json, json + jsonLength);
        std::vector<uint8_t> atlasText(json + jsonLength, json + jsonLength + atlasLength);
        SkeletonText_Unscramble(skeletonText.data(), skeletonText.size());
        SkeletonText_Unscramble(atlasText.data(), atlasText.size());
        g_PageImage = json + jsonLength + atlasLength;
        g_PageImageLength = imageLength;
        std::string error;
        atlas = skel::Atlas_FromText(reinterpret_cast<const char*>(atlasText.data()), atlasText.size(), "", &error);
        g_PageImage = nullptr;
        g_PageImageLength = 0;
        if (atlas != nullptr)
            data = skel::SkeletonData_FromText(reinterpret_cast<const char*>(skeletonText.data()),
                                               skeletonText.size(), *atlas, &error);
        if (!IsValid()) DebugConsole.Output("Error: %s\n", error.c_str());
        return IsValid();
    }

    bool LoadFromFiles(const std::string& name, const std::string& folder)
    {
        Skeleton_InstallCallbacks();
        g_PageImage = nullptr;
        std::string error;
        atlas = skel::Atlas_FromFile(folder + name + ".atlas", &error);
        if (atlas != nullptr) {
            if (!atlas->regions.empty())
                DebugConsole.Output("First region name: %s, x: %d, y: %d\n", atlas->regions[0].name.c_str(),
                                    atlas->regions[0].x, atlas->regions[0].y);
            DebugConsole.Output("First page name: %s, size: %d, %d\n", atlas->pages[0].name.c_str(),
                                atlas->pages[0].width, atlas->pages[0].height);
            data = skel::SkeletonData_FromFile(folder + name + ".json", *atlas, &error);
        }
        if (!IsValid()) {
            DebugConsole.Output("Error: %s\n", error.c_str());
            return false;
        }
        DebugConsole.Output("Default skin name: %s\n",
                            data->defaultSkin != nullptr ? data->defaultSkin->name.c_str() : "");
        return true;
    }

    const skel::Animation* FirstAnimation() const
    {
        return data->animations.empty() ? nullptr : &data->animations.front();
    }
};

CSkeletonAnimationData* SkeletonData_CreateFromChunk(const uint32_t words[5], const uint8_t* bytes)
{
    auto data = std::make_unique<CSkeletonAnimationData>();
    if (!data->LoadFromMemory(bytes, words[0], words[1], words[2])) return nullptr;
    return data.release();
}

CSkeletonAnimationData* SkeletonData_CreateFromFile(const char* path)
{
    const std::string p = path != nullptr ? path : "";
    const size_t slash = p.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "" : p.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    auto data = std::make_unique<CSkeletonAnimationData>();
    if (!data->LoadFromFiles(name, folder)) return nullptr;
    return data.release();
}

void SkeletonData_Free(CSkeletonAnimationData* skeleton) { delete skeleton; }

// ---- Animation state --------------------------------------------------------------------

class CSkeletonAnimationState {
public:
    explicit CSkeletonAnimationState(CSkeletonAnimationData* source)
        : data(source), skeleton(source->data.get()), stateData(source->data.get()), state(&stateData)
    {
        rootScaleX = skeleton.Root().data->scaleX;
        rootScaleY = skeleton.Root().data->scaleY;
        if ((current = source->FirstAnimation()) != nullptr) state.SetAnimation(0, current, true);
        if (source->data->defaultSkin != nullptr) skeleton.SetSkin(source->data->defaultSkin);
        skeleton.SetSlotsToSetupPose();
        skeleton.UpdateWorldTransform();
        bounds.Update(skeleton);
    }

    // What an attachment made from a sprite was made with (copies make it again).
    struct SCreated {
        std::string name;
        const CSprite* sprite;
        int32_t subImage;
        float x, y, xscale, yscale, angle;
        std::unique_ptr<skel::Atlas> atlas;
        std::unique_ptr<skel::Attachment> attachment;
    };

    int32_t lastFrame = 0;
    bool drawCollision = false;
    float rootScaleX = 1, rootScaleY = 1;
    std::vector<SCreated> created;
    CSkeletonAnimationData* data;
    skel::Skeleton skeleton;
    skel::SkeletonBounds bounds;
    const skel::Animation* current = nullptr;
    skel::AnimationStateData stateData;
    skel::AnimationState state;

    void Pose(const SSkeletonPose& p, CObjectInstance* instance)
    {
        skel::Bone& root = skeleton.Root();
        const float wantX = std::fabs(p.xscale * rootScaleX), wantY = std::fabs(rootScaleY * p.yscale);
        const bool changed = p.frame != lastFrame || skeleton.x != p.x || skeleton.y != p.y ||
                             root.scaleX != wantX || root.scaleY != wantY || root.rotation != p.angle;
        if (changed) {
            const float duration = current != nullptr ? current->duration : 0.0f;
            const int32_t n = Skeleton_FramesPerLoop(duration);
            if (n > 0) {
                const int32_t now = Skeleton_Mod(p.frame, n), before = Skeleton_Mod(lastFrame, n);
                const int32_t elapsed = now + (now < before ? n : 0) - before;
                state.Update(static_cast<float>(elapsed) / static_cast<float>(n) * duration);
                state.Apply(&skeleton);
            }
            lastFrame = p.frame;
            skeleton.x = p.x;
            skeleton.y = p.y;
            skeleton.flipX = p.xscale * rootScaleX < 0;
            skeleton.flipY = rootScaleY * p.yscale < 0;
            root.scaleX = wantX;
            root.scaleY = wantY;
            root.rotation = p.angle;
        } else if (instance == nullptr) {
            return;
        }
        if (instance != nullptr) PerformInstanceEvent(instance, instance, 7, kAnimationUpdateEvent);
        skeleton.UpdateWorldTransform();
        bounds.Update(skeleton);
    }

    bool SetAnimation(const char* name, int32_t track)
    {
        const skel::Animation* a = name == nullptr && track == 0 ? data->FirstAnimation()
                                   : name != nullptr           ? data->data->FindAnimation(name)
                                                               : nullptr;
        if (a == nullptr || track < 0) return false;
        if (track == 0) {
            current = a;
            lastFrame = 0;
        }
        state.SetAnimation(track, a, true);
        return true;
    }

    const skel::Attachment* FindAttachment(int slot, const std::string& name) const
    {
        for (const auto& skin : data->data->skins)
            if (const skel::Attachment* a = skin->Find(slot, name)) return a;
        for (const SCreated& c : created)
            if (c.name == name) return c.attachment.get();
        return nullptr;
    }

    bool CreateFromSprite(const char* name, const CSprite* sprite, int32_t subImage, float x, float y, float xscale,
                          float yscale, float angle)
    {
        if (sprite == nullptr || sprite->items == nullptr || sprite->frameCount <= 0 ||
            sprite->kind != SPRITE_KIND_BITMAP) {
            ErrorConsole.Output("ERROR: Sprite '%s' is not valid for use as an attachment\n",
                              sprite != nullptr && sprite->name != nullptr ? sprite->name : "");
            return false;
        }
        // A negative sub-image counts back from the end like any frame index.
        const STexturePageItem* item = sprite->items[CSprite::WrapIndex(subImage, sprite->frameCount)];
        if (item == nullptr || !TexPage_Exists(item->page)) return false;
        const STexturePage* page = g_TexturePages[item->page];
        SCreated c{name != nullptr ? name : "", sprite, subImage, x, y, xscale, yscale, angle, nullptr, nullptr};
        c.atlas = std::make_unique<skel::Atlas>();
        skel::AtlasPage atlasPage;
        atlasPage.name = sprite->name != nullptr ? sprite->name : "";
        atlasPage.texture = item->page;
        atlasPage.width = page->texelWidth > 0 ? static_cast<int>(std::lround(1.0f / page->texelWidth)) : 1;
        atlasPage.height = page->texelHeight > 0 ? static_cast<int>(std::lround(1.0f / page->texelHeight)) : 1;
        c.atlas->pages.push_back(atlasPage);
        skel::AtlasRegion region;
        region.name = c.name;
        region.x = item->sourceX;
        region.y = item->sourceY;
        region.width = item->sourceWidth;
        region.height = item->sourceHeight;
        c.atlas->regions.push_back(region);
        c.atlas->UpdateRegionCoordinates();
        c.attachment = std::make_unique<skel::Attachment>();
        skel::Attachment& at = *c.attachment;
        at.name = c.name;
        at.kind = skel::ATTACHMENT_REGION;
        at.x = x, at.y = y, at.scaleX = xscale, at.scaleY = yscale, at.rotation = angle;
        at.width = static_cast<float>(sprite->width);
        at.height = static_cast<float>(sprite->height);
        at.SetRegion(c.atlas->regions[0], *c.atlas);
        at.UpdateOffsets();
        created.push_back(std::move(c));
        return true;
    }

    // Two triangles per region, one per index triple of a mesh, into the batch.
    void Draw(uint32_t colour, float alpha)
    {
        const float cr = static_cast<float>(colour & 0xFF) / 255.0f;
        const float cg = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
        const float cb = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
        std::vector<float> world;
        for (const skel::Slot& slot : skeleton.slots) {
            const skel::Attachment* at = slot.attachment;
            if (at == nullptr || at->kind == skel::ATTACHMENT_BOUNDING_BOX) continue;
            skel::WorldVertices(skeleton, slot, *at, &world);
            auto channel = [](float v) {
                return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
            };
            const uint32_t vertexColour = (channel(slot.a * skeleton.a * alpha) << 24) |
                                          (channel(slot.r * skeleton.r * cr) << 16) |
                                          (channel(slot.g * skeleton.g * cg) << 8) | channel(slot.b * skeleton.b * cb);
            struct SVertex {
                float x, y, z;
                uint32_t colour;
                float u, v;
            };
            const size_t n = at->triangles.size() / 3 * 3;
            if (n == 0) continue;
            auto* v = static_cast<SVertex*>(Batch_AllocVertices(D3DPT_TRIANGLELIST, TexPage_GetTexture(at->texture),
                                                                sizeof(SVertex), static_cast<int>(n)));
            for (size_t i = 0; i < n; ++i) {
                const size_t k = at->triangles[i];
                const bool inside = 2 * k + 1 < world.size() && 2 * k + 1 < at->uvs.size();
                v[i] = inside ? SVertex{world[2 * k], world[2 * k + 1], g_Depth2D, vertexColour, at->uvs[2 * k],
                                        at->uvs[2 * k + 1]}
                              : SVertex{};
            }
        }
    }

    void DrawBounds(uint32_t colour) const
    {
        if (bounds.polygons.empty()) return;
        Draw_LineColour(bounds.minX, bounds.minY, bounds.maxX, bounds.minY, colour, colour);
        Draw_LineColour(bounds.maxX, bounds.minY, bounds.maxX, bounds.maxY, colour, colour);
        Draw_LineColour(bounds.maxX, bounds.maxY, bounds.minX, bounds.maxY, colour, colour);
        Draw_LineColour(bounds.minX, bounds.maxY, bounds.minX, bounds.minY, colour, colour);
        for (const std::vector<float>& p : bounds.polygons) {
            const size_t n = p.size() / 2;
            for (size_t i = 0; i < n; ++i) {
                const size_t j = (i + 1) % n;
                Draw_LineColour(p[2 * i], p[2 * i + 1], p[2 * j], p[2 * j + 1], colour, colour);
            }
        }
    }
};

// ---- States -----------------------------------------------------------------------------------

CSkeletonAnimationState* SkeletonState_Create(const CSprite* sprite)
{
    if (sprite == nullptr || sprite->skeleton == nullptr || !sprite->skeleton->IsValid()) return nullptr;
    return new CSkeletonAnimationState(sprite->skeleton);
}

void SkeletonState_Free(CSkeletonAnimationState* state) { delete state; }

CSkeletonAnimationState* SkeletonState_Clone(const CSkeletonAnimationState* other)
{
    if (other == nullptr) return nullptr;
    auto* s = new CSkeletonAnimationState(other->data);
    const skel::Animation* a = other->state.Current(0);
    s->current = a != nullptr ? a : other->data->FirstAnimation();
    if (s->current != nullptr) s->state.SetAnimation(0, s->current, true);
    const skel::Skin* skin = other->skeleton.skin;
    s->skeleton.SetSkin(skin != nullptr && !skin->name.empty() ? skin : other->data->data->defaultSkin);
    s->skeleton.SetSlotsToSetupPose();
    for (const CSkeletonAnimationState::SCreated& c : other->created)
        s->CreateFromSprite(c.name.c_str(), c.sprite, c.subImage, c.x, c.y, c.xscale, c.yscale, c.angle);
    for (size_t i = 0; i < s->skeleton.slots.size(); ++i) {
        const skel::Attachment* theirs = other->skeleton.slots[i].attachment;
        s->skeleton.slots[i].attachment =
            theirs != nullptr ? s->FindAttachment(static_cast<int>(i), theirs->name) : nullptr;
    }
    s->stateData.mixes = other->stateData.mixes;
    s->drawCollision = other->drawCollision;
    // A position that differs makes the pose always recomputed.
    const skel::Bone& root = other->skeleton.bones.front();
    s->skeleton.x = other->skeleton.x + 1.0f;
    const float xs = (other->skeleton.flipX ? -root.scaleX : root.scaleX) / (s->rootScaleX != 0 ? s->rootScaleX : 1);
    const float ys = (other->skeleton.flipY ? -root.scaleY : root.scaleY) / (s->rootScaleY != 0 ? s->rootScaleY : 1);
    s->Pose({other->lastFrame, other->skeleton.x, other->skeleton.y, xs, ys, root.rotation}, nullptr);
    return s;
}

float SkeletonState_Duration(const CSkeletonAnimationState* state)
{
    return state != nullptr && state->current != nullptr ? state->current->duration : 0.0f;
}

bool SkeletonState_GetBoundingBox(CSkeletonAnimationState* state, const SSkeletonPose& pose, SIntRect* out)
{
    if (state == nullptr) return false;
    state->Pose(pose, nullptr);
    if (state->bounds.polygons.empty()) return false;
    const skel::SkeletonBounds& b = state->bounds;
    *out = {static_cast<int32_t>(b.minX + 0.5f), static_cast<int32_t>(b.minY + 0.5f),
            static_cast<int32_t>(b.maxX + 0.5f), static_cast<int32_t>(b.maxY + 0.5f)};
    return true;
}

bool SkeletonState_CollidePoint(CSkeletonAnimationState* state, const SSkeletonPose& pose, float px, float py)
{
    state->Pose(pose, nullptr);
    return state->bounds.ContainsPoint(px, py);
}

bool SkeletonState_CollideLine(CSkeletonAnimationState* state, const SSkeletonPose& pose, float x1, float y1,
                               float x2, float y2)
{
    state->Pose(pose, nullptr);
    return state->bounds.IntersectsSegment(x1, y1, x2, y2);
}

bool SkeletonState_CollideRectangle(CSkeletonAnimationState* state, const SSkeletonPose& pose, const SIntRect& r)
{
    state->Pose(pose, nullptr);
    const float x1 = static_cast<float>(r.left), y1 = static_cast<float>(r.top);
    const float x2 = static_cast<float>(r.right), y2 = static_cast<float>(r.bottom);
    const skel::SkeletonBounds& b = state->bounds;
    return b.IntersectsSegment(x1, y1, x2, y2) || b.IntersectsSegment(x1, y1, x2, y1) ||
           b.IntersectsSegment(x2, y1, x2, y2) || b.IntersectsSegment(x2, y2, x1, y2) ||
           b.IntersectsSegment(x1, y2, x1, y1);
}

bool SkeletonEllipse_Contains(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t rx, int32_t ry)
{
    // A radius of 0 (a rectangle narrower than 2 pixels) makes the ellipse a
    // line: points on it are inside, every other point outside.
    auto term = [](int32_t d, int32_t r) {
        if (r == 0) return d == 0 ? 0.0 : 2.0;
        const double t = static_cast<double>(d) / r;
        return t * t;
    };
    return term(px - cx, rx) + term(py - cy, ry) <= 1.0;
}

bool SkeletonState_CollideEllipse(CSkeletonAnimationState* state, const SSkeletonPose& pose, const SIntRect& r)
{
    state->Pose(pose, nullptr);
    const skel::SkeletonBounds& b = state->bounds;
    const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const int32_t rx = (r.right - r.left) / 2, ry = (r.bottom - r.top) / 2;
    const int32_t left = std::max(static_cast<int32_t>(b.minX), r.left);
    const int32_t right = std::min(static_cast<int32_t>(b.maxX), r.right);
    const int32_t top = std::max(static_cast<int32_t>(b.minY), r.top);
    const int32_t bottom = std::min(static_cast<int32_t>(b.maxY), r.bottom);
    for (int32_t px = left; px <= right; ++px)
        for (int32_t py = top; py <= bottom; ++py)
            if (SkeletonEllipse_Contains(px, py, cx, cy, rx, ry) &&
                b.ContainsPoint(static_cast<float>(px), static_cast<float>(py)))
                return true;
    return false;
}

bool SkeletonState_CollideWithSkeleton(CSkeletonAnimationState* state, const SSkeletonPose& pose,
                                       CSkeletonAnimationState* other, const SSkeletonPose& otherPose)
{
    state->Pose(pose, nullptr);
    other->Pose(otherPose, nullptr);
    for (const std::vector<float>& p : other->bounds.polygons) {
        const size_t n = p.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            if (state->bounds.IntersectsSegment(p[2 * i], p[2 * i + 1], p[2 * j], p[2 * j + 1])) return true;
        }
    }
    return false;
}

bool SkeletonState_CollideWithSprite(CSkeletonAnimationState* state, const SSkeletonPose& pose, const CSprite* sprite,
                                     const SIntRect& box, const SSkeletonPose& sp)
{
    if (sprite == nullptr || sprite->frameCount <= 0) return false;
    state->Pose(pose, nullptr);
    const skel::SkeletonBounds& b = state->bounds;
    const int32_t left = std::max(static_cast<int32_t>(b.minX), box.left);
    const int32_t right = std::min(static_cast<int32_t>(b.maxX), box.right);
    const int32_t top = std::max(static_cast<int32_t>(b.minY), box.top);
    const int32_t bottom = std::min(static_cast<int32_t>(b.maxY), box.bottom);
    for (int32_t px = left; px <= right; ++px)
        for (int32_t py = top; py <= bottom; ++py) {
            const float fx = static_cast<float>(px), fy = static_cast<float>(py);
            if (sprite->CollidePoint(sp.frame, box, static_cast<int32_t>(sp.x), static_cast<int32_t>(sp.y),
                                     sp.xscale, sp.yscale, sp.angle, fx, fy) &&
                b.ContainsPoint(fx, fy))
                return true;
        }
    return false;
}

// ---- The built-ins' operations ---------------------------------------------------------------

bool SkeletonState_SetAnimation(CSkeletonAnimationState* state, const char* name, int32_t track)
{
    return state->SetAnimation(name, track);
}

const char* SkeletonState_GetAnimationName(CSkeletonAnimationState* state, int32_t track)
{
    const skel::Animation* a = state->state.Current(track);
    return a != nullptr ? a->name.c_str() : "";
}

float SkeletonState_GetAnimationDuration(CSkeletonAnimationState* state, const char* name)
{
    const skel::Animation* a = state->data->data->FindAnimation(name != nullptr ? name : "");
    if (a == nullptr) {
        DebugConsole.Output("WARNING: Could not find animation \"%s\"\n", name != nullptr ? name : "");
        return 0.0f;
    }
    return a->duration;
}

void SkeletonState_ClearTrack(CSkeletonAnimationState* state, int32_t track)
{
    if (track >= 0 && static_cast<size_t>(track) < state->state.tracks.size()) state->state.ClearTrack(track);
}

void SkeletonState_SetMix(CSkeletonAnimationState* state, const char* from, const char* to, float duration)
{
    state->stateData.SetMix(from != nullptr ? from : "", to != nullptr ? to : "", duration);
}

void SkeletonState_SetSkin(CSkeletonAnimationState* state, const char* name)
{
    if (name == nullptr) {
        if (state->data->data->defaultSkin == nullptr) return;
        state->skeleton.SetSkin(state->data->data->defaultSkin);
    } else if (!state->skeleton.SetSkin(name)) {
        return;
    }
    state->skeleton.SetSlotsToSetupPose();
}

const char* SkeletonState_GetSkinName(CSkeletonAnimationState* state)
{
    return state->skeleton.skin != nullptr ? state->skeleton.skin->name.c_str() : "";
}

void SkeletonState_SetAttachment(CSkeletonAnimationState* state, const char* slotName, const char* attachment)
{
    const int slot = state->skeleton.FindSlot(slotName != nullptr ? slotName : "");
    if (slot < 0) return;
    if (attachment == nullptr) {
        state->skeleton.slots[static_cast<size_t>(slot)].attachment = nullptr;
        return;
    }
    if (const skel::Attachment* a = state->FindAttachment(slot, attachment))
        state->skeleton.slots[static_cast<size_t>(slot)].attachment = a;
}

const char* SkeletonState_GetAttachmentName(CSkeletonAnimationState* state, const char* slotName)
{
    const int slot = state->skeleton.FindSlot(slotName != nullptr ? slotName : "");
    if (slot < 0) return "";
    const skel::Attachment* a = state->skeleton.slots[static_cast<size_t>(slot)].attachment;
    return a != nullptr ? a->name.c_str() : "";
}

bool SkeletonState_CreateAttachmentFromSprite(CSkeletonAnimationState* state, const char* name, const CSprite* sprite,
                                              int32_t subImage, float x, float y, float xscale, float yscale,
                                              float angle)
{
    return state->CreateFromSprite(name, sprite, subImage, x, y, xscale, yscale, angle);
}

void SkeletonState_SetDrawCollision(CSkeletonAnimationState* state, bool on) { state->drawCollision = on; }

namespace {

void BoneMap_Set(CDS_HashMap* map, const char* key, double real, const char* text = nullptr)
{
    ScriptValue k{}, v{};
    ScriptValue_SetString(&k, key);
    if (text != nullptr) ScriptValue_SetString(&v, text);
    else ScriptValue_SetReal(&v, real);
    map->Set(&k, &v);
    ScriptValue_Free(&k);
    ScriptValue_Free(&v);
}

bool BoneMap_Get(const CDS_HashMap* map, const char* key, float* out)
{
    ScriptValue k{};
    ScriptValue_SetString(&k, key);
    const SDsMapEntry* e = map->Find(&k);
    ScriptValue_Free(&k);
    if (e == nullptr) return false;
    *out = static_cast<float>(ScriptValue_ToReal(&e->value));
    return true;
}

// The bone's parent's name; the root names itself none.
const char* Bone_ParentName(const skel::Skeleton& s, const skel::Bone& bone)
{
    return bone.parent >= 0 ? s.bones[static_cast<size_t>(bone.parent)].data->name.c_str() : "";
}

} // namespace

bool SkeletonState_GetBoneData(CSkeletonAnimationState* state, const char* name, int32_t mapId)
{
    skel::Bone* bone = state->skeleton.FindBone(name != nullptr ? name : "");
    CDS_HashMap* map = DsMap_Get(mapId);
    if (bone == nullptr || map == nullptr) return false;
    const skel::BoneData& d = *bone->data;
    BoneMap_Set(map, "length", d.length);
    BoneMap_Set(map, "x", d.x);
    BoneMap_Set(map, "y", d.y);
    BoneMap_Set(map, "angle", d.rotation);
    BoneMap_Set(map, "xscale", d.scaleX);
    BoneMap_Set(map, "yscale", d.scaleY);
    BoneMap_Set(map, "parent", 0, Bone_ParentName(state->skeleton, *bone));
    return true;
}

bool SkeletonState_SetBoneData(CSkeletonAnimationState* state, const char* name, int32_t mapId)
{
    const int index = state->data->data->FindBone(name != nullptr ? name : "");
    const CDS_HashMap* map = DsMap_Get(mapId);
    if (index < 0 || map == nullptr) return false;
    skel::BoneData& d = state->data->data->bones[static_cast<size_t>(index)];
    BoneMap_Get(map, "length", &d.length);
    BoneMap_Get(map, "x", &d.x);
    BoneMap_Get(map, "y", &d.y);
    BoneMap_Get(map, "angle", &d.rotation);
    BoneMap_Get(map, "xscale", &d.scaleX);
    BoneMap_Get(map, "yscale", &d.scaleY);
    return true;
}

bool SkeletonState_GetBoneState(CSkeletonAnimationState* state, const char* name, int32_t mapId)
{
    skel::Bone* bone = state->skeleton.FindBone(name != nullptr ? name : "");
    CDS_HashMap* map = DsMap_Get(mapId);
    if (bone == nullptr || map == nullptr) return false;
    BoneMap_Set(map, "x", bone->x);
    BoneMap_Set(map, "y", bone->y);
    BoneMap_Set(map, "angle", bone->rotation);
    BoneMap_Set(map, "xscale", bone->scaleX);
    BoneMap_Set(map, "yscale", bone->scaleY);
    BoneMap_Set(map, "worldX", bone->worldX);
    BoneMap_Set(map, "worldY", bone->worldY);
    BoneMap_Set(map, "worldAngle", bone->WorldRotation());
    BoneMap_Set(map, "worldScaleX", bone->WorldScaleX());
    BoneMap_Set(map, "worldScaleY", bone->WorldScaleY());
    BoneMap_Set(map, "parent", 0, Bone_ParentName(state->skeleton, *bone));
    return true;
}

bool SkeletonState_SetBoneState(CSkeletonAnimationState* state, const char* name, int32_t mapId)
{
    skel::Bone* bone = state->skeleton.FindBone(name != nullptr ? name : "");
    const CDS_HashMap* map = DsMap_Get(mapId);
    if (bone == nullptr || map == nullptr) return false;
    BoneMap_Get(map, "x", &bone->x);
    BoneMap_Get(map, "y", &bone->y);
    BoneMap_Get(map, "angle", &bone->rotation);
    BoneMap_Get(map, "xscale", &bone->scaleX);
    BoneMap_Get(map, "yscale", &bone->scaleY);
    return true;
}

// ---- Drawing skeleton data -------------------------------------------------------------------

namespace {

// A temporary state with the named animation (null: the first) and skin
// (null: the default), in the setup pose.
std::unique_ptr<CSkeletonAnimationState> SkeletonData_TemporaryState(CSkeletonAnimationData* data,
                                                                     const char* animation, const char* skin)
{
    if (data == nullptr || !data->IsValid()) return nullptr;
    auto s = std::make_unique<CSkeletonAnimationState>(data);
    s->SetAnimation(animation, 0);
    SkeletonState_SetSkin(s.get(), skin);
    s->skeleton.SetSlotsToSetupPose();
    return s;
}

int32_t Skeleton_FrameOf(float frame)
{
    return std::isfinite(frame) && std::fabs(frame) < 2.0e9f ? static_cast<int32_t>(frame) : 0;
}

} // namespace

void SkeletonData_Draw(CSkeletonAnimationData* data, const char* animation, const char* skin, float frame, float x,
                       float y, float xscale, float yscale, float angle, uint32_t colour, float alpha)
{
    auto s = SkeletonData_TemporaryState(data, animation, skin);
    if (s == nullptr) return;
    s->Pose({Skeleton_FrameOf(frame), x, y, xscale, yscale, angle}, nullptr);
    s->skeleton.UpdateWorldTransform();
    s->Draw(colour, alpha);
}

void SkeletonData_DrawAtTime(CSkeletonAnimationData* data, const char* animation, const char* skin, float time,
                             float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha)
{
    auto s = SkeletonData_TemporaryState(data, animation, skin);
    if (s == nullptr || s->current == nullptr) return;
    const float duration = s->current->duration;
    const float n = static_cast<float>(Skeleton_FramesPerLoop(duration));
    const float frame = duration > 0 ? n * time / duration + 0.5f : 0.0f;
    s->Pose({Skeleton_FrameOf(frame), x, y, xscale, yscale, angle}, nullptr);
    s->skeleton.UpdateWorldTransform();
    s->Draw(colour, alpha);
}

void SkeletonData_DrawCollision(CSkeletonAnimationData* data, const char* animation, float frame, float x, float y,
                                float xscale, float yscale, float angle, uint32_t colour)
{
    auto s = SkeletonData_TemporaryState(data, animation, nullptr);
    if (s == nullptr) return;
    s->Pose({Skeleton_FrameOf(frame), x, y, xscale, yscale, angle}, nullptr);
    s->skeleton.UpdateWorldTransform();
    s->bounds.Update(s->skeleton);
    s->DrawBounds(colour);
}

void SkeletonData_DrawInstance(CSkeletonAnimationData* data, int32_t frame, float x, float y, float xscale,
                               float yscale, float angle, uint32_t colour, float alpha)
{
    CObjectInstance* inst = g_DrawingInstance;
    CSkeletonAnimationState* state = inst != nullptr ? inst->skeleton : nullptr;
    if (state == nullptr || state->data != data) {
        SkeletonData_Draw(data, nullptr, nullptr, static_cast<float>(frame), x, y, xscale, yscale, angle, colour,
                          alpha);
        return;
    }
    state->Pose({frame, x, y, xscale, yscale, angle}, inst);
    state->Draw(colour, alpha);
    if (state->drawCollision) state->DrawBounds(colour);
}

// ---- Lists of names ----------------------------------------------------------------------------

namespace {

void List_AddText(int32_t list, const std::string& text)
{
    CDS_List* l = DsList_Lookup(list);
    if (l == nullptr) return;
    ScriptValue v{};
    ScriptValue_SetString(&v, text.c_str());
    l->Add(&v);
    ScriptValue_Free(&v);
}

} // namespace

void SkeletonData_ListAnimations(CSkeletonAnimationData* data, int32_t list)
{
    for (const skel::Animation& a : data->data->animations) List_AddText(list, a.name);
}

void SkeletonData_ListSkins(CSkeletonAnimationData* data, int32_t list)
{
    for (const auto& s : data->data->skins) List_AddText(list, s->name);
}

void SkeletonData_ListSlots(CSkeletonAnimationData* data, int32_t list)
{
    if (DsList_Lookup(list) == nullptr) return;
    const skel::SkeletonData& d = *data->data;
    for (const skel::SlotData& slot : d.slots) {
        const char* attachment = slot.attachment.empty() ? "(none)" : slot.attachment.c_str();
        const int32_t map = DsMap_CreateFrom(3, "name", 0.0, slot.name.c_str(), "bone", 0.0,
                                             d.bones[static_cast<size_t>(slot.bone)].name.c_str(), "attachment", 0.0,
                                             attachment);
        DsList_AddMap(list, map);
    }
}
