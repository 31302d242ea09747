// The skeletal-animation runtime: atlas and skeleton readers, posing,
// animation tracks and bounding polygons.
#include "Port/Spine/Skeleton.h"

#include <json-c/json.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace skel {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Callbacks g_Callbacks;

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out)
{
    if (g_Callbacks.readFile != nullptr) return g_Callbacks.readFile(path.c_str(), out);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    out->clear();
    uint8_t buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out->insert(out->end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

void SetCallbacks(const Callbacks& callbacks) { g_Callbacks = callbacks; }

// ---- Atlases ------------------------------------------------------------------------

Atlas::~Atlas()
{
    for (AtlasPage& p : pages)
        if (g_Callbacks.freePageTexture != nullptr) g_Callbacks.freePageTexture(&p);
}

const AtlasRegion* Atlas::FindRegion(const std::string& name) const
{
    for (const AtlasRegion& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

void Atlas::UpdateRegionCoordinates()
{
    for (AtlasRegion& r : regions) {
        const AtlasPage& p = pages[static_cast<size_t>(r.page)];
        const float w = p.width > 0 ? static_cast<float>(p.width) : 1.0f;
        const float h = p.height > 0 ? static_cast<float>(p.height) : 1.0f;
        r.u = static_cast<float>(r.x) / w;
        r.v = static_cast<float>(r.y) / h;
        r.u2 = static_cast<float>(r.x + r.width) / w;
        r.v2 = static_cast<float>(r.y + r.height) / h;
    }
}

std::unique_ptr<Atlas> Atlas_FromText(const char* text, size_t length, const std::string& folder, std::string* error)
{
    auto atlas = std::make_unique<Atlas>();
    std::istringstream in(std::string(text, length));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') continue;
        if (kind == "page") {
            AtlasPage p;
            if (!(words >> p.name >> p.width >> p.height) || p.width <= 0 || p.height <= 0) {
                *error = "atlas line " + std::to_string(number) + ": a page needs a file, a width and a height";
                return nullptr;
            }
            atlas->pages.push_back(p);
        } else if (kind == "region") {
            AtlasRegion r;
            if (atlas->pages.empty()) {
                *error = "atlas line " + std::to_string(number) + ": a region before any page";
                return nullptr;
            }
            if (!(words >> r.name >> r.x >> r.y >> r.width >> r.height) || r.x < 0 || r.y < 0 || r.width < 0 ||
                r.height < 0) {
                *error = "atlas line " + std::to_string(number) + ": a region needs a name, x, y, width and height";
                return nullptr;
            }
            r.page = static_cast<int>(atlas->pages.size()) - 1;
            atlas->regions.push_back(r);
        } else {
            *error = "atlas line " + std::to_string(number) + ": unknown entry \"" + kind + "\"";
            return nullptr;
        }
    }
    if (atlas->pages.empty()) {
        *error = "atlas: no page";
        return nullptr;
    }
    for (AtlasPage& p : atlas->pages)
        if (g_Callbacks.loadPageTexture != nullptr) g_Callbacks.loadPageTexture(&p, (folder + p.name).c_str());
    atlas->UpdateRegionCoordinates();
    return atlas;
}

std::unique_ptr<Atlas> Atlas_FromFile(const std::string& path, std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) {
        *error = "cannot read atlas file \"" + path + "\"";
        return nullptr;
    }
    return Atlas_FromText(reinterpret_cast<const char*>(bytes.data()), bytes.size(), FolderOf(path), error);
}

// ---- Attachments ---------------------------------------------------------------------

void Attachment::UpdateOffsets()
{
    const float hw = width * scaleX / 2, hh = height * scaleY / 2;
    const float c = std::cos(rotation * kDegToRad), s = std::sin(rotation * kDegToRad);
    const float cx[4] = {-hw, hw, hw, -hw}, cy[4] = {-hh, -hh, hh, hh};
    for (int i = 0; i < 4; ++i) {
        offsets[2 * i] = x + cx[i] * c + cy[i] * s;
        offsets[2 * i + 1] = y - cx[i] * s + cy[i] * c;
    }
}

void Attachment::SetRegion(const AtlasRegion& region, const Atlas& atlas)
{
    uvs = {region.u, region.v, region.u2, region.v, region.u2, region.v2, region.u, region.v2};
    triangles = {0, 1, 2, 2, 3, 0};
    texture = atlas.pages[static_cast<size_t>(region.page)].texture;
}

const Attachment* Skin::Find(int slot, const std::string& name) const
{
    for (const Entry& e : entries)
        if (e.slot == slot && e.attachment->name == name) return e.attachment.get();
    return nullptr;
}

// ---- Skeleton data -------------------------------------------------------------------

int SkeletonData::FindBone(const std::string& name) const
{
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const
{
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& name) const
{
    for (const auto& s : skins)
        if (s->name == name) return s.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& name) const
{
    for (const Animation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

namespace {

// Reads one JSON document; every failure leaves a reason.
class CDataReader {
public:
    CDataReader(const Atlas& atlas, std::string* error) : atlas(atlas), error(error) {}

    std::unique_ptr<SkeletonData> Read(const char* text, size_t length)
    {
        json_tokener* tok = json_tokener_new();
        json_object* root = json_tokener_parse_ex(tok, text, static_cast<int>(std::min<size_t>(length, 0x7FFFFFFF)));
        const bool parsed = root != nullptr && json_tokener_get_error(tok) == json_tokener_success;
        json_tokener_free(tok);
        if (!parsed || !json_object_is_type(root, json_type_object)) {
            json_object_put(root);
            Fail("skeleton data is not a JSON object");
            return nullptr;
        }
        auto data = std::make_unique<SkeletonData>();
        const bool ok = Bones(root, data.get()) && Slots(root, data.get()) && Skins(root, data.get()) &&
                        Animations(root, data.get());
        json_object_put(root);
        if (!ok) return nullptr;
        data->defaultSkin = data->FindSkin("default");
        return data;
    }

private:
    bool Fail(const std::string& why)
    {
        if (error->empty()) *error = why;
        return false;
    }

    static json_object* Member(json_object* o, const char* key)
    {
        json_object* v = nullptr;
        return json_object_object_get_ex(o, key, &v) ? v : nullptr;
    }
    static float Number(json_object* o, const char* key, float fallback)
    {
        json_object* v = Member(o, key);
        return v != nullptr && (json_object_is_type(v, json_type_double) || json_object_is_type(v, json_type_int))
                   ? static_cast<float>(json_object_get_double(v))
                   : fallback;
    }
    static std::string Text(json_object* o, const char* key)
    {
        json_object* v = Member(o, key);
        return v != nullptr && json_object_is_type(v, json_type_string) ? json_object_get_string(v) : "";
    }
    static json_object* Array(json_object* o, const char* key)
    {
        json_object* v = Member(o, key);
        return v != nullptr && json_object_is_type(v, json_type_array) ? v : nullptr;
    }
    static bool Numbers(json_object* array, std::vector<float>* out)
    {
        if (array == nullptr) return false;
        const size_t n = json_object_array_length(array);
        out->resize(n);
        for (size_t i = 0; i < n; ++i) {
            json_object* v = json_object_array_get_idx(array, i);
            if (!json_object_is_type(v, json_type_double) && !json_object_is_type(v, json_type_int)) return false;
            (*out)[i] = static_cast<float>(json_object_get_double(v));
        }
        return true;
    }

    bool Bones(json_object* root, SkeletonData* data)
    {
        json_object* bones = Array(root, "bones");
        if (bones == nullptr || json_object_array_length(bones) == 0) return Fail("skeleton data has no bones");
        for (size_t i = 0; i < json_object_array_length(bones); ++i) {
            json_object* b = json_object_array_get_idx(bones, i);
            BoneData bone;
            bone.name = Text(b, "name");
            if (bone.name.empty() || data->FindBone(bone.name) >= 0)
                return Fail("bone " + std::to_string(i) + ": no name, or a name used twice");
            const std::string parent = Text(b, "parent");
            if (i == 0 && !parent.empty()) return Fail("the first bone is the root: it has no parent");
            if (i > 0 && (bone.parent = data->FindBone(parent)) < 0)
                return Fail("bone \"" + bone.name + "\": unknown parent \"" + parent + "\"");
            bone.length = Number(b, "length", 0);
            bone.x = Number(b, "x", 0);
            bone.y = Number(b, "y", 0);
            bone.rotation = Number(b, "angle", 0);
            bone.scaleX = Number(b, "xscale", 1);
            bone.scaleY = Number(b, "yscale", 1);
            data->bones.push_back(bone);
        }
        return true;
    }

    bool Slots(json_object* root, SkeletonData* data)
    {
        json_object* slots = Array(root, "slots");
        for (size_t i = 0; slots != nullptr && i < json_object_array_length(slots); ++i) {
            json_object* s = json_object_array_get_idx(slots, i);
            SlotData slot;
            slot.name = Text(s, "name");
            if (slot.name.empty() || data->FindSlot(slot.name) >= 0)
                return Fail("slot " + std::to_string(i) + ": no name, or a name used twice");
            if ((slot.bone = data->FindBone(Text(s, "bone"))) < 0)
                return Fail("slot \"" + slot.name + "\": unknown bone");
            std::vector<float> colour;
            if (Member(s, "colour") != nullptr) {
                if (!Numbers(Array(s, "colour"), &colour) || colour.size() != 4)
                    return Fail("slot \"" + slot.name + "\": a colour is four numbers");
                slot.r = colour[0], slot.g = colour[1], slot.b = colour[2], slot.a = colour[3];
            }
            slot.attachment = Text(s, "attachment");
            data->slots.push_back(slot);
        }
        return true;
    }

    bool Skins(json_object* root, SkeletonData* data)
    {
        json_object* skins = Array(root, "skins");
        for (size_t i = 0; skins != nullptr && i < json_object_array_length(skins); ++i) {
            json_object* s = json_object_array_get_idx(skins, i);
            auto skin = std::make_unique<Skin>();
            skin->name = Text(s, "name");
            if (skin->name.empty() || data->FindSkin(skin->name) != nullptr)
                return Fail("skin " + std::to_string(i) + ": no name, or a name used twice");
            json_object* list = Array(s, "attachments");
            for (size_t j = 0; list != nullptr && j < json_object_array_length(list); ++j) {
                json_object* a = json_object_array_get_idx(list, j);
                Skin::Entry entry;
                if ((entry.slot = data->FindSlot(Text(a, "slot"))) < 0)
                    return Fail("skin \"" + skin->name + "\": unknown slot");
                entry.attachment = ReadAttachment(a, *data);
                if (entry.attachment == nullptr) return false;
                skin->entries.push_back(std::move(entry));
            }
            data->skins.push_back(std::move(skin));
        }
        return true;
    }

    std::unique_ptr<Attachment> ReadAttachment(json_object* a, const SkeletonData& data)
    {
        auto at = std::make_unique<Attachment>();
        at->name = Text(a, "name");
        const std::string type = Text(a, "type");
        const std::string where = "attachment \"" + at->name + "\": ";
        if (at->name.empty()) return Fail("an attachment without a name"), nullptr;
        if (type == "region" || type == "mesh" || type == "weightedmesh") {
            std::string regionName = Text(a, "region");
            if (regionName.empty()) regionName = at->name;
            const AtlasRegion* region = atlas.FindRegion(regionName);
            if (region == nullptr) return Fail(where + "no region \"" + regionName + "\" in the atlas"), nullptr;
            at->texture = atlas.pages[static_cast<size_t>(region->page)].texture;
            if (type == "region") {
                at->kind = ATTACHMENT_REGION;
                at->x = Number(a, "x", 0);
                at->y = Number(a, "y", 0);
                at->rotation = Number(a, "angle", 0);
                at->scaleX = Number(a, "xscale", 1);
                at->scaleY = Number(a, "yscale", 1);
                at->width = Number(a, "width", static_cast<float>(region->width));
                at->height = Number(a, "height", static_cast<float>(region->height));
                at->SetRegion(*region, atlas);
                at->UpdateOffsets();
                return at;
            }
            // Mesh texture coordinates are 0..1 across the region.
            std::vector<float> uvs;
            if (!Numbers(Array(a, "uvs"), &uvs) || uvs.size() % 2 != 0)
                return Fail(where + "uvs are x, y pairs"), nullptr;
            if (uvs.size() / 2 > 65536) return Fail(where + "more than 65536 vertices"), nullptr;
            at->vertexCount = static_cast<int>(uvs.size() / 2);
            at->uvs.resize(uvs.size());
            for (size_t i = 0; i < uvs.size(); i += 2) {
                at->uvs[i] = region->u + uvs[i] * (region->u2 - region->u);
                at->uvs[i + 1] = region->v + uvs[i + 1] * (region->v2 - region->v);
            }
            std::vector<float> triangles;
            if (!Numbers(Array(a, "triangles"), &triangles) || triangles.size() % 3 != 0)
                return Fail(where + "triangles are index triples"), nullptr;
            for (float t : triangles) {
                if (!(t >= 0) || t >= static_cast<float>(at->vertexCount) || t != std::floor(t))
                    return Fail(where + "a triangle index past the vertices"), nullptr;
                at->triangles.push_back(static_cast<uint16_t>(t));
            }
            if (type == "mesh") {
                at->kind = ATTACHMENT_MESH;
                if (!Numbers(Array(a, "vertices"), &at->vertices) || at->vertices.size() != uvs.size())
                    return Fail(where + "a vertex (x, y) for every uv pair"), nullptr;
                return at;
            }
            at->kind = ATTACHMENT_WEIGHTED_MESH;
            json_object* weights = Array(a, "weights");
            if (weights == nullptr || json_object_array_length(weights) != static_cast<size_t>(at->vertexCount))
                return Fail(where + "weights for every vertex"), nullptr;
            for (size_t v = 0; v < json_object_array_length(weights); ++v) {
                json_object* list = json_object_array_get_idx(weights, v);
                if (!json_object_is_type(list, json_type_array) || json_object_array_length(list) == 0)
                    return Fail(where + "a vertex without weights"), nullptr;
                at->vertices.push_back(static_cast<float>(json_object_array_length(list)));
                for (size_t k = 0; k < json_object_array_length(list); ++k) {
                    std::vector<float> w;
                    if (!Numbers(json_object_array_get_idx(list, k), &w) || w.size() != 4)
                        return Fail(where + "a weight is bone, x, y, weight"), nullptr;
                    if (!(w[0] >= 0) || w[0] >= static_cast<float>(data.bones.size()))
                        return Fail(where + "a weight on an unknown bone"), nullptr;
                    at->vertices.insert(at->vertices.end(), w.begin(), w.end());
                }
            }
            return at;
        }
        if (type == "boundingbox") {
            at->kind = ATTACHMENT_BOUNDING_BOX;
            if (!Numbers(Array(a, "vertices"), &at->vertices) || at->vertices.size() % 2 != 0 ||
                at->vertices.size() < 6)
                return Fail(where + "a polygon needs three or more x, y pairs"), nullptr;
            at->vertexCount = static_cast<int>(at->vertices.size() / 2);
            return at;
        }
        return Fail(where + "unknown type \"" + type + "\""), nullptr;
    }

    bool Animations(json_object* root, SkeletonData* data)
    {
        json_object* animations = Array(root, "animations");
        for (size_t i = 0; animations != nullptr && i < json_object_array_length(animations); ++i) {
            json_object* a = json_object_array_get_idx(animations, i);
            Animation animation;
            animation.name = Text(a, "name");
            animation.duration = Number(a, "duration", 0);
            if (animation.name.empty() || !(animation.duration >= 0))
                return Fail("animation " + std::to_string(i) + ": a name and a duration of 0 or more");
            json_object* timelines = Array(a, "timelines");
            for (size_t j = 0; timelines != nullptr && j < json_object_array_length(timelines); ++j) {
                json_object* t = json_object_array_get_idx(timelines, j);
                Timeline timeline;
                const std::string kind = Text(t, "kind");
                timeline.kind = kind == "rotate"      ? Timeline::ROTATE
                                : kind == "translate" ? Timeline::TRANSLATE
                                : kind == "scale"     ? Timeline::SCALE
                                                      : -1;
                const size_t width = timeline.kind == Timeline::ROTATE ? 2 : 3;
                if (timeline.kind < 0 || (timeline.bone = data->FindBone(Text(t, "bone"))) < 0)
                    return Fail("animation \"" + animation.name + "\": a timeline needs a bone and a kind");
                json_object* keys = Array(t, "keys");
                for (size_t k = 0; keys != nullptr && k < json_object_array_length(keys); ++k) {
                    std::vector<float> key;
                    if (!Numbers(json_object_array_get_idx(keys, k), &key) || key.size() != width ||
                        (!timeline.times.empty() && !(key[0] >= timeline.times.back())))
                        return Fail("animation \"" + animation.name + "\": keys are [time, values] in time order");
                    timeline.times.push_back(key[0]);
                    timeline.values.insert(timeline.values.end(), key.begin() + 1, key.end());
                }
                if (!timeline.times.empty()) animation.timelines.push_back(std::move(timeline));
            }
            data->animations.push_back(std::move(animation));
        }
        return true;
    }

    const Atlas& atlas;
    std::string* error;
};

} // namespace

std::unique_ptr<SkeletonData> SkeletonData_FromText(const char* text, size_t length, const Atlas& atlas,
                                                    std::string* error)
{
    error->clear();
    return CDataReader(atlas, error).Read(text, length);
}

std::unique_ptr<SkeletonData> SkeletonData_FromFile(const std::string& path, const Atlas& atlas, std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) {
        *error = "cannot read skeleton file \"" + path + "\"";
        return nullptr;
    }
    return SkeletonData_FromText(reinterpret_cast<const char*>(bytes.data()), bytes.size(), atlas, error);
}

// ---- Posed skeletons ------------------------------------------------------------------

float Bone::WorldRotation() const { return std::atan2(-c, a) / kDegToRad; }
float Bone::WorldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::WorldScaleY() const { return std::sqrt(b * b + d * d); }

void Bone::SetToSetupPose()
{
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

Skeleton::Skeleton(const SkeletonData* data) : data(data)
{
    bones.resize(data->bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        bones[i].data = &data->bones[i];
        bones[i].parent = data->bones[i].parent;
        bones[i].SetToSetupPose();
    }
    slots.resize(data->slots.size());
    for (size_t i = 0; i < slots.size(); ++i) slots[i].data = &data->slots[i];
    SetSlotsToSetupPose();
}

void Skeleton::UpdateWorldTransform()
{
    // Parents come before their children.
    for (Bone& bone : bones) {
        float pa, pb, pc, pd, px, py;
        if (bone.parent < 0) {
            pa = flipX ? -1.0f : 1.0f;
            pb = pc = 0.0f;
            pd = flipY ? -1.0f : 1.0f;
            px = x;
            py = y;
        } else {
            const Bone& p = bones[static_cast<size_t>(bone.parent)];
            pa = p.a, pb = p.b, pc = p.c, pd = p.d, px = p.worldX, py = p.worldY;
        }
        const float cs = std::cos(bone.rotation * kDegToRad), sn = std::sin(bone.rotation * kDegToRad);
        const float la = bone.scaleX * cs, lb = bone.scaleY * sn, lc = -bone.scaleX * sn, ld = bone.scaleY * cs;
        bone.a = pa * la + pb * lc;
        bone.b = pa * lb + pb * ld;
        bone.c = pc * la + pd * lc;
        bone.d = pc * lb + pd * ld;
        bone.worldX = pa * bone.x + pb * bone.y + px;
        bone.worldY = pc * bone.x + pd * bone.y + py;
    }
}

void Skeleton::SetBonesToSetupPose()
{
    for (Bone& b : bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose()
{
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        s.r = s.data->r, s.g = s.data->g, s.b = s.data->b, s.a = s.data->a;
        s.attachment = s.data->attachment.empty() ? nullptr : GetAttachment(static_cast<int>(i), s.data->attachment);
    }
}

bool Skeleton::SetSkin(const std::string& name)
{
    const Skin* found = data->FindSkin(name);
    if (found == nullptr) return false;
    SetSkin(found);
    return true;
}

void Skeleton::SetSkin(const Skin* newSkin) { skin = newSkin; }

const Attachment* Skeleton::GetAttachment(int slot, const std::string& name) const
{
    if (skin != nullptr)
        if (const Attachment* a = skin->Find(slot, name)) return a;
    return data->defaultSkin != nullptr ? data->defaultSkin->Find(slot, name) : nullptr;
}

Bone* Skeleton::FindBone(const std::string& name)
{
    const int i = data->FindBone(name);
    return i >= 0 ? &bones[static_cast<size_t>(i)] : nullptr;
}

int Skeleton::FindSlot(const std::string& name) const { return data->FindSlot(name); }

void WorldVertices(const Skeleton& skeleton, const Slot& slot, const Attachment& at, std::vector<float>* out)
{
    const Bone& bone = skeleton.bones[static_cast<size_t>(slot.data->bone)];
    auto place = [](const Bone& b, float x, float y, float* ox, float* oy) {
        *ox = b.a * x + b.b * y + b.worldX;
        *oy = b.c * x + b.d * y + b.worldY;
    };
    out->clear();
    switch (at.kind) {
    case ATTACHMENT_REGION:
        out->resize(8);
        for (int i = 0; i < 4; ++i)
            place(bone, at.offsets[2 * i], at.offsets[2 * i + 1], &(*out)[2 * i], &(*out)[2 * i + 1]);
        break;
    case ATTACHMENT_MESH:
    case ATTACHMENT_BOUNDING_BOX:
        out->resize(at.vertices.size());
        for (size_t i = 0; i + 1 < at.vertices.size(); i += 2)
            place(bone, at.vertices[i], at.vertices[i + 1], &(*out)[i], &(*out)[i + 1]);
        break;
    case ATTACHMENT_WEIGHTED_MESH: {
        size_t k = 0;
        while (k < at.vertices.size()) {
            const size_t n = static_cast<size_t>(at.vertices[k++]);
            float wx = 0, wy = 0;
            for (size_t j = 0; j < n; ++j, k += 4) {
                const Bone& b = skeleton.bones[static_cast<size_t>(at.vertices[k])];
                float px, py;
                place(b, at.vertices[k + 1], at.vertices[k + 2], &px, &py);
                wx += px * at.vertices[k + 3];
                wy += py * at.vertices[k + 3];
            }
            out->push_back(wx);
            out->push_back(wy);
        }
        break;
    }
    default: break;
    }
}

// ---- Animation ------------------------------------------------------------------------

namespace {

// The values of a timeline at a time: held before the first key and after
// the last, linear between keys.
void TimelineValues(const Timeline& t, float time, float* v0, float* v1)
{
    const size_t width = t.kind == Timeline::ROTATE ? 1 : 2;
    const size_t keys = t.times.size();
    size_t i = 0;
    while (i < keys && t.times[i] <= time) ++i;
    if (i == 0 || i == keys) {
        const size_t k = i == 0 ? 0 : keys - 1;
        *v0 = t.values[k * width];
        *v1 = width == 2 ? t.values[k * width + 1] : 0.0f;
        return;
    }
    const float span = t.times[i] - t.times[i - 1];
    const float f = span > 0 ? (time - t.times[i - 1]) / span : 0.0f;
    auto lerp = [&](size_t c) {
        const float a = t.values[(i - 1) * width + c], b = t.values[i * width + c];
        return a + (b - a) * f;
    };
    *v0 = lerp(0);
    *v1 = width == 2 ? lerp(1) : 0.0f;
}

} // namespace

void Animation_Apply(const Animation& animation, Skeleton* skeleton, float time, bool loop, float alpha)
{
    if (loop && animation.duration > 0)
        time = std::fmod(time, animation.duration);
    else if (time > animation.duration)
        time = animation.duration;
    for (const Timeline& t : animation.timelines) {
        Bone& bone = skeleton->bones[static_cast<size_t>(t.bone)];
        float v0, v1;
        TimelineValues(t, time, &v0, &v1);
        switch (t.kind) {
        case Timeline::ROTATE: {
            // The shorter way round.
            float delta = std::fmod(bone.data->rotation + v0 - bone.rotation, 360.0f);
            if (delta > 180)
                delta -= 360;
            else if (delta < -180)
                delta += 360;
            bone.rotation += delta * alpha;
            break;
        }
        case Timeline::TRANSLATE:
            bone.x += (bone.data->x + v0 - bone.x) * alpha;
            bone.y += (bone.data->y + v1 - bone.y) * alpha;
            break;
        case Timeline::SCALE:
            bone.scaleX += (bone.data->scaleX * v0 - bone.scaleX) * alpha;
            bone.scaleY += (bone.data->scaleY * v1 - bone.scaleY) * alpha;
            break;
        default: break;
        }
    }
}

void AnimationStateData::SetMix(const std::string& from, const std::string& to, float seconds)
{
    const Animation* a = data->FindAnimation(from);
    const Animation* b = data->FindAnimation(to);
    if (a == nullptr || b == nullptr) return;
    for (Mix& m : mixes)
        if (m.from == a && m.to == b) {
            m.seconds = seconds;
            return;
        }
    mixes.push_back({a, b, seconds});
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const
{
    for (const Mix& m : mixes)
        if (m.from == from && m.to == to) return m.seconds;
    return 0.0f;
}

void AnimationState::SetAnimation(int track, const Animation* animation, bool loop)
{
    if (track < 0) return;
    if (static_cast<size_t>(track) >= tracks.size()) tracks.resize(static_cast<size_t>(track) + 1);
    Track& t = tracks[static_cast<size_t>(track)];
    const float mix = t.animation != nullptr ? data->GetMix(t.animation, animation) : 0.0f;
    if (mix > 0) {
        t.previous = t.animation;
        t.previousTime = t.time;
        t.previousLoop = t.loop;
    } else {
        t.previous = nullptr;
    }
    t.mixTime = 0;
    t.mixDuration = mix;
    t.animation = animation;
    t.time = 0;
    t.loop = loop;
}

void AnimationState::ClearTrack(int track)
{
    if (track >= 0 && static_cast<size_t>(track) < tracks.size()) tracks[static_cast<size_t>(track)] = Track{};
}

const Animation* AnimationState::Current(int track) const
{
    return track >= 0 && static_cast<size_t>(track) < tracks.size() ? tracks[static_cast<size_t>(track)].animation
                                                                    : nullptr;
}

void AnimationState::Update(float seconds)
{
    for (Track& t : tracks) {
        if (t.animation == nullptr) continue;
        t.time += seconds;
        if (t.previous != nullptr) {
            t.previousTime += seconds;
            t.mixTime += seconds;
            if (t.mixTime >= t.mixDuration) t.previous = nullptr;
        }
    }
}

void AnimationState::Apply(Skeleton* skeleton) const
{
    for (const Track& t : tracks) {
        if (t.animation == nullptr) continue;
        if (t.previous != nullptr && t.mixDuration > 0) {
            Animation_Apply(*t.previous, skeleton, t.previousTime, t.previousLoop, 1.0f);
            Animation_Apply(*t.animation, skeleton, t.time, t.loop, std::min(1.0f, t.mixTime / t.mixDuration));
        } else {
            Animation_Apply(*t.animation, skeleton, t.time, t.loop, 1.0f);
        }
    }
}

// ---- Bounding polygons -------------------------------------------------------------------

void SkeletonBounds::Update(const Skeleton& skeleton)
{
    polygons.clear();
    minX = minY = 1e30f;
    maxX = maxY = -1e30f;
    for (const Slot& s : skeleton.slots) {
        if (s.attachment == nullptr || s.attachment->kind != ATTACHMENT_BOUNDING_BOX) continue;
        polygons.emplace_back();
        WorldVertices(skeleton, s, *s.attachment, &polygons.back());
        const std::vector<float>& p = polygons.back();
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            minX = std::min(minX, p[i]);
            maxX = std::max(maxX, p[i]);
            minY = std::min(minY, p[i + 1]);
            maxY = std::max(maxY, p[i + 1]);
        }
    }
    if (polygons.empty()) minX = minY = maxX = maxY = 0;
}

bool SkeletonBounds::ContainsPoint(float px, float py) const
{
    for (const std::vector<float>& p : polygons) {
        bool inside = false;
        const size_t n = p.size() / 2;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
        }
        if (inside) return true;
    }
    return false;
}

bool Segments_Cross(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2, float by2)
{
    auto side = [](float x1, float y1, float x2, float y2, float px, float py) {
        const float cross = (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1);
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    };
    const int d1 = side(bx1, by1, bx2, by2, ax1, ay1), d2 = side(bx1, by1, bx2, by2, ax2, ay2);
    const int d3 = side(ax1, ay1, ax2, ay2, bx1, by1), d4 = side(ax1, ay1, ax2, ay2, bx2, by2);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    // Touching counts as crossing.
    auto within = [](float x1, float y1, float x2, float y2, float px, float py) {
        return std::min(x1, x2) <= px && px <= std::max(x1, x2) && std::min(y1, y2) <= py && py <= std::max(y1, y2);
    };
    return (d1 == 0 && within(bx1, by1, bx2, by2, ax1, ay1)) || (d2 == 0 && within(bx1, by1, bx2, by2, ax2, ay2)) ||
           (d3 == 0 && within(ax1, ay1, ax2, ay2, bx1, by1)) || (d4 == 0 && within(ax1, ay1, ax2, ay2, bx2, by2));
}

bool SkeletonBounds::IntersectsSegment(float x1, float y1, float x2, float y2) const
{
    for (const std::vector<float>& p : polygons) {
        const size_t n = p.size() / 2;
        for (size_t i = 0, j = n - 1; i < n; j = i++)
            if (Segments_Cross(x1, y1, x2, y2, p[2 * j], p[2 * j + 1], p[2 * i], p[2 * i + 1])) return true;
    }
    return false;
}

} // namespace skel
