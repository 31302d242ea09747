// Debug drawing of a physics world and of one body, with the engine's
// primitives in the current draw colour's alpha and room pixels.
#include <cmath>

#include "Files/Function/Function_Misc.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Physics/Physics_Internal.h"

uint32_t Physics_DebugColour(const b2Color& c)
{
    const auto channel = [](float v) { return static_cast<int32_t>(v * 256.0f) & 255; };
    return MakeColourRGB(channel(c.r), channel(c.g), channel(c.b));
}

void CRoomPhysicsWorld::DrawDebug(int32_t flags)
{
    // Oriented boxes (16) and core shapes (32) have no library drawing.
    uint32 bits = 0;
    if (flags & 1) bits |= b2Draw::e_shapeBit;
    if (flags & 2) bits |= b2Draw::e_jointBit;
    if (flags & 4) bits |= b2Draw::e_centerOfMassBit;
    if (flags & 8) bits |= b2Draw::e_aabbBit;
    if (flags & 64) bits |= b2Draw::e_pairBit;
    state->drawer.SetFlags(bits);
    state->world.DebugDraw();
    // Particles are drawn with the shapes.
    const CParticleSystem& ps = state->particles;
    if ((bits & b2Draw::e_shapeBit) && ps.Count() > 0)
        state->drawer.DrawParticles(ps.position.data(), ps.radius, ps.hasColours ? ps.colour.data() : nullptr,
                                    ps.Count());
    state->drawer.SetFlags(0);
}

float CPhysicsDebugRender::Scale() const
{
    return static_cast<float>(1.0 / static_cast<double>(world_->pixelToMetre));
}

void CPhysicsDebugRender::DrawPolygon(const b2Vec2* v, int32 count, const b2Color& colour)
{
    DrawState_SetColour(Physics_DebugColour(colour));
    const float k = Scale();
    for (int32 i = 0; i < count; ++i) {
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % count];
        Draw_Line(a.x * k, a.y * k, b.x * k, b.y * k);
    }
}

void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* v, int32 count, const b2Color& colour)
{
    DrawState_SetColour(Physics_DebugColour(colour));
    const float k = Scale();
    for (int32 j = 1; j + 1 < count; ++j)
        Draw_Triangle(v[0].x * k, v[0].y * k, v[j].x * k, v[j].y * k, v[j + 1].x * k, v[j + 1].y * k, false);
}

void CPhysicsDebugRender::DrawCircle(const b2Vec2& c, float r, const b2Color& colour)
{
    DrawState_SetColour(Physics_DebugColour(colour));
    const float k = Scale();
    Draw_Ellipse((c.x - r) * k, (c.y - r) * k, (c.x + r) * k, (c.y + r) * k, true);
}

void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& c, float r, const b2Vec2&, const b2Color& colour)
{
    DrawState_SetColour(Physics_DebugColour(colour));
    const float k = Scale();
    Draw_Ellipse((c.x - r) * k, (c.y - r) * k, (c.x + r) * k, (c.y + r) * k, false);
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour)
{
    DrawState_SetColour(Physics_DebugColour(colour));
    const float k = Scale();
    Draw_Line(p1.x * k, p1.y * k, p2.x * k, p2.y * k);
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& xf)
{
    const float k = Scale();
    const b2Vec2 p = xf.p;
    const b2Vec2 xAxis = p + 0.4f * xf.q.GetXAxis();
    const b2Vec2 yAxis = p + 0.4f * xf.q.GetYAxis();
    DrawState_SetColour(255);
    Draw_Line(p.x * k, p.y * k, xAxis.x * k, xAxis.y * k);
    DrawState_SetColour(0xFF0000);
    Draw_Line(p.x * k, p.y * k, yAxis.x * k, yAxis.y * k);
}

void CPhysicsDebugRender::DrawPoint(const b2Vec2& p, float, const b2Color& colour)
{
    DrawState_SetColour(Physics_DebugColour(colour));
    const float k = Scale();
    Draw_Point(p.x * k, p.y * k);
}

void CInstanceBody::DrawDebug(float k) const
{
    if (body == nullptr) return;
    const b2Vec2 origin = body->GetPosition();
    const float angle = body->GetAngle();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->GetType() == b2Shape::e_circle) {
            const float r = f->GetShape()->m_radius;
            Draw_Ellipse((origin.x - r) * k, (origin.y - r) * k, (origin.x + r) * k, (origin.y + r) * k, true);
        } else if (f->GetType() == b2Shape::e_polygon) {
            const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            const int32 n = poly->m_count;
            for (int32 i = 0; i < n; ++i) {
                const b2Vec2 a = poly->m_vertices[i];
                const b2Vec2 b = poly->m_vertices[(i + 1) % n];
                Draw_Line((a.x * c - a.y * s + origin.x) * k, (a.x * s + a.y * c + origin.y) * k,
                          (b.x * c - b.y * s + origin.x) * k, (b.x * s + b.y * c + origin.y) * k);
            }
        }
    }
    const auto line = [k](b2Vec2 p, b2Vec2 q) { Draw_Line(p.x * k, p.y * k, q.x * k, q.y * k); };
    for (const b2JointEdge* e = body->GetJointList(); e != nullptr; e = e->next) {
        b2Joint* j = e->joint;
        const b2Vec2 a = j->GetAnchorA();
        switch (j->GetType()) {
        case e_revoluteJoint:
            Draw_Line(a.x * k - 2.0f, a.y * k - 2.0f, a.x * k + 2.0f, a.y * k + 2.0f);
            Draw_Line(a.x * k - 2.0f, a.y * k + 2.0f, a.x * k + 2.0f, a.y * k - 2.0f);
            break;
        case e_prismaticJoint: line(a, origin); break;
        case e_distanceJoint:
            // Ropes are distance joints to the library but are not drawn.
            if (JointRecord_FindByJoint(j)->kind == e_distanceJoint) line(a, j->GetAnchorB());
            break;
        case e_pulleyJoint: {
            const auto* pulley = static_cast<const b2PulleyJoint*>(j);
            if (j->GetBodyA() == body) line(a, pulley->GetGroundAnchorA());
            else line(j->GetAnchorB(), pulley->GetGroundAnchorB());
            line(pulley->GetGroundAnchorB(), pulley->GetGroundAnchorA());
            break;
        }
        default: break;
        }
    }
}
