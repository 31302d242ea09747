// A world's particle operations in room units: creating and deleting
// particles, describing and making groups, reading group values, exporting
// particle data into buffers and drawing particles with sprite frames.
#include <algorithm>
#include <cmath>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Physics/Physics_Internal.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Port/D3D9/D3D9.h"

namespace {

// Colour bytes of a 0xBBGGRR colour; the alpha byte is the low byte of
// trunc(alpha x 255), not clamped.
SParticleColour MakeParticleColour(int32_t colour, float alpha)
{
    SParticleColour c;
    c.r = static_cast<uint8_t>(colour & 255);
    c.g = static_cast<uint8_t>((colour >> 8) & 255);
    c.b = static_cast<uint8_t>((colour >> 16) & 255);
    c.a = static_cast<uint8_t>(Real_ToInt32(static_cast<double>(alpha * 255.0f)) & 255);
    return c;
}

uint32_t ParticleAlphaByte(double alpha)
{
    return static_cast<uint32_t>(std::clamp(Real_ToInt32(alpha * 255.0), 0, 255));
}

struct SParticleVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// The frame a particle drawing uses: the sprite's page item, its page and
// texture, or nothing.
struct SParticleFrame {
    const CSprite* sprite = nullptr;
    const STexturePageItem* item = nullptr;
    const STexturePage* page = nullptr;
};

SParticleFrame ParticleFrame(int32_t spriteIndex, int32_t frame)
{
    SParticleFrame f;
    const CSprite* sprite = Sprite_ByIndex(spriteIndex);
    if (sprite == nullptr || sprite->items == nullptr || frame < 0 || frame >= sprite->frameCount) return f;
    const STexturePageItem* item = sprite->items[frame];
    if (item == nullptr || !TexPage_Exists(item->page)) return f;
    f.sprite = sprite;
    f.item = item;
    f.page = g_TexturePages[item->page];
    return f;
}

// The particles a drawing takes: flags 0 or sharing a bit with the filter,
// the category 0 or equal.
std::vector<int32_t> DrawnParticles(const CParticleSystem& ps, uint32_t flagsFilter, int32_t category)
{
    std::vector<int32_t> drawn;
    for (int32_t i = 0; i < ps.Count(); ++i) {
        const auto at = static_cast<size_t>(i);
        if (ps.flags[at] != 0 && (ps.flags[at] & flagsFilter) == 0) continue;
        if (category != 0 && ps.userData[at] != category) continue;
        drawn.push_back(i);
    }
    return drawn;
}

// Six vertices of a quad given its corners in the order top-left, top-right,
// bottom-right, bottom-left.
void EmitQuad(SParticleVertex* v, const b2Vec2 corner[4], uint32_t colour, const SParticleFrame& f)
{
    const float tu0 = static_cast<float>(f.item->sourceX) * f.page->texelWidth;
    const float tu1 = static_cast<float>(f.item->sourceX + f.item->sourceWidth) * f.page->texelWidth;
    const float tv0 = static_cast<float>(f.item->sourceY) * f.page->texelHeight;
    const float tv1 = static_cast<float>(f.item->sourceY + f.item->sourceHeight) * f.page->texelHeight;
    const struct {
        int corner;
        float u, v;
    } order[6] = {{0, tu0, tv0}, {1, tu1, tv0}, {2, tu1, tv1}, {2, tu1, tv1}, {3, tu0, tv1}, {0, tu0, tv0}};
    for (const auto& o : order)
        *v++ = SParticleVertex{corner[o.corner].x, corner[o.corner].y, g_Depth2D, colour, o.u, o.v};
}

// The frame, the particles a drawing takes and room for their quads; null
// when there is nothing to draw.
SParticleVertex* BeginQuads(const CParticleSystem& ps, uint32_t flagsFilter, int32_t category, int32_t sprite,
                            int32_t frame, SParticleFrame* f, std::vector<int32_t>* drawn)
{
    *f = ParticleFrame(sprite, frame);
    if (f->item == nullptr) return nullptr;
    *drawn = DrawnParticles(ps, flagsFilter, category);
    if (drawn->empty()) return nullptr;
    return static_cast<SParticleVertex*>(Batch_AllocVertices(D3DPT_TRIANGLELIST, TexPage_GetTexture(f->item->page),
                                                             sizeof(SParticleVertex), static_cast<int>(6 * drawn->size())));
}

}  // namespace

// ---- Particles -------------------------------------------------------------------------------

int32_t CRoomPhysicsWorld::CreateParticle(uint32_t flags, float x, float y, float vx, float vy, int32_t colour,
                                          float alpha, int32_t category)
{
    const float s = pixelToMetre;
    return state->particles.CreateParticle(flags, b2Vec2(x * s, y * s), b2Vec2(vx * s, vy * s),
                                           MakeParticleColour(colour, alpha), category);
}

void CRoomPhysicsWorld::DeleteParticle(int32_t index)
{
    state->particles.DestroyParticle(index);
}

void CRoomPhysicsWorld::DeleteParticlesInCircle(float x, float y, float radius)
{
    b2CircleShape circle;
    circle.m_radius = radius * pixelToMetre;
    state->particles.DestroyInShape(circle, b2Transform(b2Vec2(x * pixelToMetre, y * pixelToMetre), b2Rot(0.0f)));
}

void CRoomPhysicsWorld::DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight)
{
    const float hw = halfWidth * pixelToMetre;
    const float hh = halfHeight * pixelToMetre;
    // The library's box needs extents above zero.
    if (!(hw > 0.0f && hh > 0.0f) || !std::isfinite(hw) || !std::isfinite(hh)) {
        Physics_Refuse("A particle deletion box must be wider and higher than 0");
        return;
    }
    b2PolygonShape box;
    box.SetAsBox(hw, hh);
    state->particles.DestroyInShape(box, b2Transform(b2Vec2(x * pixelToMetre, y * pixelToMetre), b2Rot(0.0f)));
}

void CRoomPhysicsWorld::DeleteParticlesInPolygon(const float* points, int32_t count)
{
    std::vector<b2Vec2> pts;
    for (int32_t i = 0; i < count && i < b2_maxPolygonVertices; ++i)
        pts.push_back(b2Vec2(points[2 * i] * pixelToMetre, points[2 * i + 1] * pixelToMetre));
    if (!Physics_PolygonHasArea(pts)) {
        Physics_Refuse("A particle deletion polygon needs 3 to 8 points enclosing an area");
        return;
    }
    b2PolygonShape poly;
    poly.Set(pts.data(), static_cast<int32>(pts.size()));
    b2Transform identity;
    identity.SetIdentity();
    state->particles.DestroyInShape(poly, identity);
}

void CRoomPhysicsWorld::SetParticleFlags(int32_t index, uint32_t flags)
{
    CParticleSystem& ps = state->particles;
    if (index < 0 || index >= ps.Count()) return;
    ps.flags[static_cast<size_t>(index)] = flags;
}

void CRoomPhysicsWorld::SetCategoryFlags(int32_t category, uint32_t flags)
{
    CParticleSystem& ps = state->particles;
    for (size_t i = 0; i < ps.flags.size(); ++i)
        if (category == 0 || ps.userData[i] == category) ps.flags[i] = flags;
}

int32_t CRoomPhysicsWorld::ParticleCount() const
{
    return state->particles.Count();
}

// ---- Groups ------------------------------------------------------------------------------------

void CRoomPhysicsWorld::ParticleGroupBegin(uint32_t flags, uint32_t groupFlags, float x, float y, float angle,
                                           float vx, float vy, float angularSpeed, int32_t colour, float alpha,
                                           float strength, int32_t category)
{
    SParticleGroupDef& d = state->groupDef;
    const float s = pixelToMetre;
    d.flags = flags;
    d.groupFlags = groupFlags;
    d.position = b2Vec2(x * s, y * s);
    d.angle = -Physics_Radians(angle);
    d.linearVelocity = b2Vec2(vx * s, vy * s);
    d.angularVelocity = Physics_Radians(angularSpeed);
    d.colour = MakeParticleColour(colour, alpha);
    d.strength = strength;
    d.userData = category;
}

void CRoomPhysicsWorld::ParticleGroupCircle(float radius)
{
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = std::fabs(radius * pixelToMetre);
    state->groupDef.shape = std::move(circle);
    state->groupDef.points.clear();
}

void CRoomPhysicsWorld::ParticleGroupBox(float halfWidth, float halfHeight)
{
    const float hw = (halfWidth == 0.0f ? 1.0f : halfWidth) * pixelToMetre;
    const float hh = (halfHeight == 0.0f ? 1.0f : halfHeight) * pixelToMetre;
    // A negative extent makes the same box; the library needs it above 0.
    if (!std::isfinite(hw) || !std::isfinite(hh) || hw == 0.0f || hh == 0.0f) {
        Physics_Refuse("A particle group box must be wider and higher than 0");
        return;
    }
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(std::fabs(hw), std::fabs(hh));
    state->groupDef.shape = std::move(box);
    state->groupDef.points.clear();
}

void CRoomPhysicsWorld::ParticleGroupPolygon()
{
    state->groupDef.shape = std::make_unique<b2PolygonShape>();
    state->groupDef.points.clear();
}

void CRoomPhysicsWorld::ParticleGroupAddPoint(float x, float y)
{
    SParticleGroupDef& d = state->groupDef;
    if (d.shape == nullptr || d.shape->GetType() != b2Shape::e_polygon) return;
    const auto* poly = static_cast<const b2PolygonShape*>(d.shape.get());
    // A box is a polygon with its vertices already set.
    if (poly->m_count > 0 || d.points.size() >= static_cast<size_t>(b2_maxPolygonVertices)) return;
    d.points.push_back(b2Vec2(x * pixelToMetre, y * pixelToMetre));
}

int32_t CRoomPhysicsWorld::ParticleGroupEnd()
{
    const SParticleGroupDef& d = state->groupDef;
    const b2Shape* shape = d.shape.get();
    b2PolygonShape made;
    // A polygon's points become the library's convex polygon for this group;
    // the points stay for the next group, as the shape does.
    if (shape != nullptr && shape->GetType() == b2Shape::e_polygon &&
        static_cast<const b2PolygonShape*>(shape)->m_count == 0) {
        if (!Physics_PolygonHasArea(d.points)) {
            Physics_Refuse("A particle group polygon needs 3 to 8 points enclosing an area");
            return -1;
        }
        made.Set(d.points.data(), static_cast<int32>(d.points.size()));
        shape = &made;
    }
    SParticleGroup* g = state->particles.CreateGroup(d, shape);
    return g != nullptr ? state->particles.AddToTable(g) : -1;
}

void CRoomPhysicsWorld::ParticleGroupJoin(int32_t to, int32_t from)
{
    CParticleSystem& ps = state->particles;
    ps.JoinGroups(ps.FromTable(to), ps.FromTable(from));
}

void CRoomPhysicsWorld::ParticleGroupDelete(int32_t group)
{
    CParticleSystem& ps = state->particles;
    SParticleGroup* g = ps.FromTable(group);
    if (g == nullptr) return;
    ps.DestroyGroupParticles(g);
    ps.RemoveFromTable(g);
}

void CRoomPhysicsWorld::SetGroupFlags(int32_t group, uint32_t flags)
{
    if (SParticleGroup* g = state->particles.FromTable(group)) g->groupFlags = flags;
}

uint32_t CRoomPhysicsWorld::GetGroupFlags(int32_t group) const
{
    const SParticleGroup* g = state->particles.FromTable(group);
    return g != nullptr ? g->groupFlags : 0;
}

int32_t CRoomPhysicsWorld::GroupParticleCount(int32_t group) const
{
    const SParticleGroup* g = state->particles.FromTable(group);
    return g != nullptr ? g->Count() : 0;
}

double CRoomPhysicsWorld::GroupGetValue(int32_t group, GroupValue which) const
{
    const SParticleGroup* g = state->particles.FromTable(group);
    if (g == nullptr) return 0.0;
    const float k = static_cast<float>(1.0 / static_cast<double>(pixelToMetre));
    switch (which) {
    case GroupValue::X: return g->position.x * k;
    case GroupValue::Y: return g->position.y * k;
    case GroupValue::Angle: return Physics_Degrees(g->angle);
    default: break;
    }
    const SParticleGroupStats s = state->particles.GroupStats(*g);
    switch (which) {
    case GroupValue::Mass: return s.mass;
    case GroupValue::Inertia: return s.inertia;
    case GroupValue::CentreX: return s.centre.x * k;
    case GroupValue::CentreY: return s.centre.y * k;
    case GroupValue::VelX: return s.velocity.x * k;
    case GroupValue::VelY: return s.velocity.y * k;
    case GroupValue::AngularVelocity: return Physics_Degrees(s.angularVelocity);
    default: return 0.0;
    }
}

// ---- Data export -------------------------------------------------------------------------------

void CRoomPhysicsWorld::WriteParticleData(IBuffer* buffer, uint32_t dataFlags, int32_t first, int32_t end) const
{
    const CParticleSystem& ps = state->particles;
    const int32_t count = ps.Count();
    if (first < 0 || first >= count || end < first || end > count) return;
    const float k = static_cast<float>(1.0 / static_cast<double>(pixelToMetre));
    const int32_t start = buffer->Position();
    for (int32_t i = first; i < end; ++i) {
        const auto at = static_cast<size_t>(i);
        if (dataFlags & 1) buffer->WriteNumber(eBuffer_U32, ps.flags[at]);
        if (dataFlags & 2) {
            buffer->WriteNumber(eBuffer_F32, ps.position[at].x * k);
            buffer->WriteNumber(eBuffer_F32, ps.position[at].y * k);
        }
        if (dataFlags & 4) {
            buffer->WriteNumber(eBuffer_F32, ps.velocity[at].x * k);
            buffer->WriteNumber(eBuffer_F32, ps.velocity[at].y * k);
        }
        if (dataFlags & 8) {
            const SParticleColour& c = ps.colour[at];
            buffer->WriteNumber(eBuffer_U32, static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
                                                 static_cast<uint32_t>(c.g) << 8 | c.b);
        }
        if (dataFlags & 16) buffer->WriteNumber(eBuffer_S32, ps.userData[at]);
    }
    buffer->Seek(eBufferSeek_Start, start);
}

void CRoomPhysicsWorld::GetParticleData(IBuffer* buffer, uint32_t dataFlags) const
{
    WriteParticleData(buffer, dataFlags, 0, ParticleCount());
}

void CRoomPhysicsWorld::GetSingleParticleData(int32_t index, IBuffer* buffer, uint32_t dataFlags) const
{
    if (index < 0 || index == INT32_MAX) return;
    WriteParticleData(buffer, dataFlags, index, index + 1);
}

void CRoomPhysicsWorld::GetGroupData(int32_t group, IBuffer* buffer, uint32_t dataFlags) const
{
    if (const SParticleGroup* g = state->particles.FromTable(group))
        WriteParticleData(buffer, dataFlags, g->first, g->last);
}

// ---- Drawing -----------------------------------------------------------------------------------

void CRoomPhysicsWorld::DrawParticles(uint32_t flagsFilter, int32_t category, int32_t sprite, int32_t frame) const
{
    SParticleFrame f;
    std::vector<int32_t> drawn;
    SParticleVertex* v = BeginQuads(state->particles, flagsFilter, category, sprite, frame, &f, &drawn);
    if (v == nullptr) return;
    const CParticleSystem& ps = state->particles;
    const float k = static_cast<float>(1.0 / static_cast<double>(pixelToMetre));
    const float w = f.item->targetWidth != 0 ? f.item->targetWidth : 1;
    const float h = f.item->targetHeight != 0 ? f.item->targetHeight : 1;
    for (int32_t i : drawn) {
        const auto at = static_cast<size_t>(i);
        const SParticleColour& c = ps.colour[at];
        const uint32_t colour = ParticleAlphaByte(static_cast<float>(c.a / 255.0f)) << 24 |
                                static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
        const float x0 = ps.position[at].x * k + static_cast<float>(f.item->targetX - f.sprite->xOrigin);
        const float y0 = ps.position[at].y * k + static_cast<float>(f.item->targetY - f.sprite->yOrigin);
        const b2Vec2 corner[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
        EmitQuad(v, corner, colour, f);
        v += 6;
    }
}

void CRoomPhysicsWorld::DrawParticlesExt(uint32_t flagsFilter, int32_t category, int32_t sprite, int32_t frame,
                                         float xscale, float yscale, float angle, int32_t colour, float alpha) const
{
    SParticleFrame f;
    std::vector<int32_t> drawn;
    SParticleVertex* v = BeginQuads(state->particles, flagsFilter, category, sprite, frame, &f, &drawn);
    if (v == nullptr) return;
    const CParticleSystem& ps = state->particles;
    const uint32_t word = ParticleAlphaByte(alpha) << 24 | static_cast<uint32_t>(colour & 255) << 16 |
                          static_cast<uint32_t>((colour >> 8) & 255) << 8 | static_cast<uint32_t>((colour >> 16) & 255);
    const float k = static_cast<float>(1.0 / static_cast<double>(pixelToMetre));
    const float left = static_cast<float>(f.item->targetX - f.sprite->xOrigin) * xscale;
    const float right = left + static_cast<float>(f.item->targetWidth) * xscale;
    const float top = static_cast<float>(f.item->targetY - f.sprite->yOrigin) * yscale;
    const float bottom = top + static_cast<float>(f.item->targetHeight) * yscale;
    const b2Vec2 offset[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    const bool turned = std::fabs(angle) >= 0.001f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int32_t i : drawn) {
        const b2Vec2 p = k * ps.position[static_cast<size_t>(i)];
        b2Vec2 corner[4];
        for (int n = 0; n < 4; ++n) {
            const b2Vec2 d = offset[n];
            corner[n] = turned ? b2Vec2(p.x + d.x * c + d.y * s, p.y - d.x * s + d.y * c) : p + d;
        }
        EmitQuad(v, corner, word, f);
        v += 6;
    }
}

// ---- Debug drawing -------------------------------------------------------------------------------

void CPhysicsDebugRender::DrawParticles(const b2Vec2* centres, float radius, const SParticleColour* colours,
                                        int32 count)
{
    const float k = Scale();
    for (int32 i = 0; i < count; ++i) {
        if (colours != nullptr) DrawState_SetColour(MakeColourRGB(colours[i].r, colours[i].g, colours[i].b));
        const b2Vec2 c = centres[i];
        Draw_Ellipse((c.x - radius) * k, (c.y - radius) * k, (c.x + radius) * k, (c.y + radius) * k, true);
    }
}
