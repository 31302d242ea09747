// Fixture templates: one shape with its points, material values and the
// settings a body made from it starts with; binding copies it into library
// fixtures. Templates are numbered from 1 over the whole run.
#include <cmath>
#include <cstdio>

#include "Files/Code/Code_Error.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Internal.h"
#include "Files/Run/Run_Instance.h"

namespace {

// The templates scripts leave behind are deleted at program exit.
struct SFixtureTemplateTable : Hash<CFixtureTemplate> {
    SFixtureTemplateTable() : Hash<CFixtureTemplate>(1024) {}
    ~SFixtureTemplateTable() { Clear(true); }
};
SFixtureTemplateTable g_FixtureTemplates;
int32_t g_LastTemplateId = 0;

bool AllFinite(const std::vector<b2Vec2>& pts)
{
    for (const b2Vec2& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

}  // namespace

bool Physics_PolygonHasArea(const std::vector<b2Vec2>& pts)
{
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if (b2DistanceSquared(pts[i], pts[j]) <= weld * weld) return false;
    float area = 0.0f;
    for (size_t i = 0; i < pts.size(); ++i) area += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
    return std::fabs(area) > 2.0f * b2_epsilon;
}

CFixtureTemplate::CFixtureTemplate(int32_t templateId) : id(templateId)
{
    def.friction = 0.2f;
    def.restitution = 0.0f;
    def.density = 0.0f;
}

void CFixtureTemplate::SetCircleShape(float radius)
{
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = radius;
    shape = std::move(circle);
    points.clear();
    kind = Shape::Circle;
}

void CFixtureTemplate::SetBoxShape(float halfWidth, float halfHeight)
{
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(halfWidth, halfHeight);
    shape = std::move(box);
    points.clear();
    kind = Shape::Box;
}

void CFixtureTemplate::SetPolygonShape()
{
    shape = std::make_unique<b2PolygonShape>();
    points.clear();
    points.reserve(8);
    kind = Shape::Polygon;
}

void CFixtureTemplate::SetEdgeShape(float x1, float y1, float x2, float y2)
{
    auto edge = std::make_unique<b2EdgeShape>();
    edge->SetTwoSided(b2Vec2(x1, y1), b2Vec2(x2, y2));
    shape = std::move(edge);
    points.assign({b2Vec2(x1, y1), b2Vec2(x2, y2)});
    kind = Shape::Edge;
}

void CFixtureTemplate::SetChainShape(bool loop)
{
    shape = std::make_unique<b2ChainShape>();
    points.clear();
    points.reserve(8);
    closedLoop = loop;
    kind = Shape::Chain;
}

bool CFixtureTemplate::AddPoint(float x, float y)
{
    if (kind == Shape::Polygon) {
        if (points.size() >= static_cast<size_t>(b2_maxPolygonVertices)) return false;
        points.push_back(b2Vec2(x, y));
        return ValidatePolygon();
    }
    if (kind == Shape::Chain) {
        points.push_back(b2Vec2(x, y));
        return true;
    }
    return false;
}

bool CFixtureTemplate::ValidatePolygon() const
{
    const size_t n = points.size();
    if (n <= 2) return true;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const b2Vec2 e = points[j] - points[i];
        for (size_t k = 0; k < n; ++k) {
            if (k == i || k == j) continue;
            const float c = (points[k].y - points[i].y) * e.x - (points[k].x - points[i].x) * e.y;
            if (c <= 0.0f) {
                char text[256];
                std::snprintf(text, sizeof text, "ERROR: The polygon shape for fixture %d is concave or ordered anti-clockwise",
                              id);
                CodeError_ReportRuntime(text, false);
                return false;
            }
        }
    }
    return true;
}

bool CFixtureTemplate::ApplyPoints(CObjectInstance* inst)
{
    if (kind == Shape::Polygon) {
        if (points.size() < 3) {
            char text[1024];
            std::snprintf(text, sizeof text, "Too few vertices in polygon shape fixture for %s",
                          Object_NameOf(inst->object_index));
            CodeError_ReportRuntime(text, true);
            return false;
        }
        // The library rejects polygons that collapse to no area.
        if (!AllFinite(points) || !Physics_PolygonHasArea(points)) {
            Physics_Refuse("The polygon shape of a physics fixture has no area");
            return false;
        }
        static_cast<b2PolygonShape*>(shape.get())->Set(points.data(), static_cast<int32>(points.size()));
        return true;
    }
    if (kind == Shape::Chain) {
        const size_t least = closedLoop ? 3 : 2;
        if (points.size() < least || !AllFinite(points)) {
            Physics_Refuse("A chain shape needs at least 2 points, a closed loop 3");
            return false;
        }
        auto chain = std::make_unique<b2ChainShape>();
        const auto n = static_cast<int32>(points.size());
        if (closedLoop) chain->CreateLoop(points.data(), n);
        else chain->CreateChain(points.data(), n, points.front(), points.back());
        shape = std::move(chain);
    }
    return true;
}

CFixtureTemplate* FixtureTemplate_Create()
{
    auto* tmpl = new CFixtureTemplate(++g_LastTemplateId);
    g_FixtureTemplates.Insert(tmpl->id, tmpl);
    return tmpl;
}

CFixtureTemplate* FixtureTemplate_Find(int32_t id)
{
    return g_FixtureTemplates.Find(id);
}

bool FixtureTemplate_Delete(int32_t id)
{
    CFixtureTemplate* tmpl = g_FixtureTemplates.Find(id);
    if (tmpl == nullptr) return false;
    g_FixtureTemplates.Delete(id);
    delete tmpl;
    return true;
}
