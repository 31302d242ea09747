// The particle solver of a physics world. Each sub-step: particles marked for
// removal go, gravity (times the gravity scale) acts, neighbours found through
// a hashed uniform grid of one-diameter cells push apart with a pressure that
// grows with their overlap, approaching neighbours lose part of their closing
// speed (the damping), viscous particles share velocity, rigid groups move as
// one piece, and particles that end inside a fixture are pushed back out of
// it (the bodies are not pushed back).
#include "Files/Physics/Physics_Particles.h"

#include <algorithm>
#include <cmath>

#include "Files/Physics/Physics_Internal.h"

namespace {

constexpr float kPressureStrength = 0.05f;
constexpr float kViscousStrength = 0.25f;

// A grid coordinate of a position, held to a range that keeps hashing defined
// for positions far away or not numbers.
int32_t CellCoord(float v, float inverseCell)
{
    const float c = std::floor(v * inverseCell);
    if (!(c > -1.0e9f)) return -1000000000;
    if (c > 1.0e9f) return 1000000000;
    return static_cast<int32_t>(c);
}

uint32_t CellHash(int32_t ix, int32_t iy)
{
    return static_cast<uint32_t>(ix) * 73856093u ^ static_cast<uint32_t>(iy) * 19349663u;
}

b2Vec2 ClosestOnSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b)
{
    const b2Vec2 e = b - a;
    const float len2 = b2Dot(e, e);
    if (len2 <= 0.0f) return a;
    const float t = std::clamp(b2Dot(p - a, e) / len2, 0.0f, 1.0f);
    return a + t * e;
}

// Distance from a point (shape frame) to a segment's surface and the outward
// normal, for a segment grown by the skin radius.
void SegmentDistance(b2Vec2 p, b2Vec2 a, b2Vec2 b, float skin, float* d, b2Vec2* n)
{
    const b2Vec2 q = ClosestOnSegment(p, a, b);
    const b2Vec2 delta = p - q;
    const float len = delta.Length();
    *d = len - skin;
    if (len > b2_epsilon) {
        *n = (1.0f / len) * delta;
    } else {
        b2Vec2 side = b2Cross(b - a, 1.0f);
        side.Normalize();
        *n = side;
    }
}

// Signed distance from the point (world) to the surface of one child of a
// shape placed by xf, and the outward normal (world); false when the point
// lies farther than reach from it.
bool DistanceToShape(const b2Shape* shape, int32_t child, const b2Transform& xf, b2Vec2 p, float reach, float* d,
                     b2Vec2* n)
{
    const b2Vec2 local = b2MulT(xf, p);
    b2Vec2 normal(0.0f, -1.0f);
    switch (shape->GetType()) {
    case b2Shape::e_circle: {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        const b2Vec2 delta = local - circle->m_p;
        const float len = delta.Length();
        *d = len - circle->m_radius;
        if (len > b2_epsilon) normal = (1.0f / len) * delta;
        break;
    }
    case b2Shape::e_polygon: {
        const auto* poly = static_cast<const b2PolygonShape*>(shape);
        if (poly->m_count < 3) return false;
        float separation = -b2_maxFloat;
        int32_t best = 0;
        for (int32_t i = 0; i < poly->m_count; ++i) {
            const float s = b2Dot(poly->m_normals[i], local - poly->m_vertices[i]);
            if (s > separation) {
                separation = s;
                best = i;
            }
        }
        if (separation - poly->m_radius >= reach) return false;
        if (separation <= 0.0f) {
            *d = separation - poly->m_radius;
            normal = poly->m_normals[best];
            break;
        }
        *d = b2_maxFloat;
        for (int32_t i = 0; i < poly->m_count; ++i) {
            float di;
            b2Vec2 ni;
            SegmentDistance(local, poly->m_vertices[i], poly->m_vertices[(i + 1) % poly->m_count], poly->m_radius,
                            &di, &ni);
            if (di < *d) {
                *d = di;
                normal = ni;
            }
        }
        break;
    }
    case b2Shape::e_edge: {
        const auto* edge = static_cast<const b2EdgeShape*>(shape);
        SegmentDistance(local, edge->m_vertex1, edge->m_vertex2, edge->m_radius, d, &normal);
        break;
    }
    case b2Shape::e_chain: {
        b2EdgeShape edge;
        static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
        SegmentDistance(local, edge.m_vertex1, edge.m_vertex2, edge.m_radius, d, &normal);
        break;
    }
    default: return false;
    }
    if (*d >= reach) return false;
    *n = b2Mul(xf.q, normal);
    return true;
}

}  // namespace

// ---- Particles and groups --------------------------------------------------------------------

void CParticleSystem::Append(uint32_t particleFlags, b2Vec2 p, b2Vec2 v, SParticleColour c, int32_t user,
                             SParticleGroup* group)
{
    flags.push_back(particleFlags);
    position.push_back(p);
    velocity.push_back(v);
    colour.push_back(c);
    userData.push_back(user);
    owner.push_back(group);
    if (!c.IsZero()) hasColours = true;
    if (particleFlags & kParticleZombie) hasZombies_ = true;
}

int32_t CParticleSystem::CreateParticle(uint32_t particleFlags, b2Vec2 p, b2Vec2 v, SParticleColour c, int32_t user)
{
    const int32_t limit = maxCount > 0 ? std::min(maxCount, kMaxParticlesPerWorld) : kMaxParticlesPerWorld;
    if (Count() >= limit) return -1;
    Append(particleFlags, p, v, c, user, nullptr);
    return Count() - 1;
}

void CParticleSystem::DestroyParticle(int32_t index)
{
    if (index < 0 || index >= Count()) return;
    flags[static_cast<size_t>(index)] |= kParticleZombie;
    hasZombies_ = true;
}

int32_t CParticleSystem::DestroyInShape(const b2Shape& shape, const b2Transform& xf)
{
    int32_t marked = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const auto at = static_cast<size_t>(i);
        if ((flags[at] & kParticleZombie) || !shape.TestPoint(xf, position[at])) continue;
        flags[at] |= kParticleZombie;
        ++marked;
    }
    if (marked > 0) hasZombies_ = true;
    return marked;
}

SParticleGroup* CParticleSystem::CreateGroup(const SParticleGroupDef& def, const b2Shape* shape)
{
    const float stride = 2.0f * radius;
    std::vector<b2Vec2> lattice;
    if (shape != nullptr) {
        b2Transform identity;
        identity.SetIdentity();
        b2AABB box;
        shape->ComputeAABB(&box, identity, 0);
        const float x0 = std::ceil(box.lowerBound.x / stride) * stride;
        const float y0 = std::ceil(box.lowerBound.y / stride) * stride;
        const double columns = std::floor((static_cast<double>(box.upperBound.x) - x0) / stride) + 1.0;
        const double rows = std::floor((static_cast<double>(box.upperBound.y) - y0) / stride) + 1.0;
        // A shape too large for the world's limit (or not finite) is
        // refused before its lattice is walked.
        const double cells = std::max(columns, 0.0) * std::max(rows, 0.0);
        if (!(cells <= static_cast<double>(kMaxParticlesPerWorld))) {
            Physics_Refuse("A particle group would hold more particles than a physics world allows");
            return nullptr;
        }
        const int32_t columnCount = cells > 0.0 ? static_cast<int32_t>(columns) : 0;
        const int32_t rowCount = cells > 0.0 ? static_cast<int32_t>(rows) : 0;
        for (int32_t r = 0; r < rowCount; ++r)
            for (int32_t c = 0; c < columnCount; ++c) {
                const b2Vec2 p(x0 + static_cast<float>(c) * stride, y0 + static_cast<float>(r) * stride);
                if (shape->TestPoint(identity, p)) lattice.push_back(p);
            }
    }
    if (Count() + static_cast<int64_t>(lattice.size()) > kMaxParticlesPerWorld) {
        Physics_Refuse("A particle group would hold more particles than a physics world allows");
        return nullptr;
    }
    auto group = std::make_unique<SParticleGroup>();
    group->groupFlags = def.groupFlags;
    group->strength = def.strength;
    group->userData = def.userData;
    group->position = def.position;
    group->angle = def.angle;
    group->first = group->last = Count();
    const b2Rot rot(def.angle);
    const size_t limit = static_cast<size_t>(maxCount > 0 ? std::min(maxCount, kMaxParticlesPerWorld)
                                                          : kMaxParticlesPerWorld);
    for (const b2Vec2& local : lattice) {
        if (flags.size() >= limit) break;
        const b2Vec2 arm = b2Mul(rot, local);
        Append(def.flags, def.position + arm, def.linearVelocity + b2Cross(def.angularVelocity, arm), def.colour,
               def.userData, group.get());
    }
    group->last = Count();
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

void CParticleSystem::JoinGroups(SParticleGroup* a, SParticleGroup* b)
{
    if (a == nullptr || b == nullptr || a == b) return;
    for (int32_t i = b->first; i < b->last; ++i) owner[static_cast<size_t>(i)] = a;
    a->groupFlags |= b->groupFlags;
    Regroup(false);
    DestroyGroup(b);
}

void CParticleSystem::DestroyGroupParticles(SParticleGroup* group)
{
    for (int32_t i = group->first; i < group->last; ++i) flags[static_cast<size_t>(i)] |= kParticleZombie;
    if (group->Count() > 0) hasZombies_ = true;
}

void CParticleSystem::DestroyGroup(SParticleGroup* group)
{
    RemoveFromTable(group);
    for (auto it = groups_.begin(); it != groups_.end(); ++it) {
        if (it->get() != group) continue;
        groups_.erase(it);
        return;
    }
}

void CParticleSystem::Regroup(bool dropZombies)
{
    const int32_t n = Count();
    // Each particle sorts under the first index of its group (or its own
    // index), so groups become ranges and the order is otherwise kept.
    for (auto& g : groups_) g->first = -1;
    std::vector<int32_t> key(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SParticleGroup* g = owner[static_cast<size_t>(i)];
        if (g != nullptr && g->first < 0) g->first = i;
        key[static_cast<size_t>(i)] = g != nullptr ? g->first : i;
    }
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        if (!dropZombies || !(flags[static_cast<size_t>(i)] & kParticleZombie)) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&key](int32_t x, int32_t y) { return key[static_cast<size_t>(x)] < key[static_cast<size_t>(y)]; });
    const auto permute = [&order](auto& values) {
        std::remove_reference_t<decltype(values)> out;
        out.reserve(order.size());
        for (int32_t i : order) out.push_back(values[static_cast<size_t>(i)]);
        values.swap(out);
    };
    permute(flags);
    permute(position);
    permute(velocity);
    permute(colour);
    permute(userData);
    permute(owner);
    const int32_t count = Count();
    for (auto& g : groups_) g->first = g->last = count;
    for (int32_t i = count - 1; i >= 0; --i) {
        SParticleGroup* g = owner[static_cast<size_t>(i)];
        if (g == nullptr) continue;
        if (g->last == count && g->first == count) g->last = i + 1;
        g->first = i;
    }
    if (dropZombies) hasZombies_ = false;
}

SParticleGroupStats CParticleSystem::GroupStats(const SParticleGroup& group) const
{
    SParticleGroupStats s;
    const int32_t n = group.Count();
    if (n <= 0) return s;
    const float m = ParticleMass();
    for (int32_t i = group.first; i < group.last; ++i) {
        s.centre += position[static_cast<size_t>(i)];
        s.velocity += velocity[static_cast<size_t>(i)];
    }
    const float inv = 1.0f / static_cast<float>(n);
    s.centre *= inv;
    s.velocity *= inv;
    float angular = 0.0f;
    for (int32_t i = group.first; i < group.last; ++i) {
        const b2Vec2 arm = position[static_cast<size_t>(i)] - s.centre;
        s.inertia += m * b2Dot(arm, arm);
        angular += m * b2Cross(arm, velocity[static_cast<size_t>(i)] - s.velocity);
    }
    s.mass = m * static_cast<float>(n);
    s.angularVelocity = s.inertia > 0.0f ? angular / s.inertia : 0.0f;
    return s;
}

// ---- The group table ---------------------------------------------------------------------------

int32_t CParticleSystem::AddToTable(SParticleGroup* group)
{
    auto free = std::find(table.begin(), table.end(), nullptr);
    if (free == table.end()) {
        const size_t old = table.size();
        table.resize((3 * old + 3) / 2, nullptr);
        free = table.begin() + static_cast<std::ptrdiff_t>(old);
    }
    *free = group;
    group->tableIndex = static_cast<int32_t>(free - table.begin());
    return group->tableIndex;
}

void CParticleSystem::RemoveFromTable(SParticleGroup* group)
{
    if (group->tableIndex >= 0) table[static_cast<size_t>(group->tableIndex)] = nullptr;
    group->tableIndex = -1;
}

SParticleGroup* CParticleSystem::FromTable(int32_t index) const
{
    if (index < 0 || index >= TableSize()) return nullptr;
    return table[static_cast<size_t>(index)];
}

// ---- Stepping ------------------------------------------------------------------------------------

void CParticleSystem::Step(b2World& world, float dt)
{
    if (hasZombies_) Regroup(true);
    for (size_t g = groups_.size(); g-- > 0;)
        if (groups_[g]->Count() == 0 && !(groups_[g]->groupFlags & kGroupCanBeEmpty)) DestroyGroup(groups_[g].get());
    const int32_t n = Count();
    if (n == 0 || !(dt > 0.0f)) return;
    const b2Vec2 gravity = dt * gravityScale * world.GetGravity();
    for (int32_t i = 0; i < n; ++i)
        if (!(flags[static_cast<size_t>(i)] & kParticleWall)) velocity[static_cast<size_t>(i)] += gravity;
    BuildGrid();
    FindContacts();
    SolvePairs(dt);
    SolveRigidGroups(dt);
    // No particle moves more than a diameter in a sub-step.
    const float maxSpeed = 2.0f * radius / dt;
    for (int32_t i = 0; i < n; ++i) {
        const auto at = static_cast<size_t>(i);
        b2Vec2& v = velocity[at];
        if (flags[at] & kParticleWall) {
            v.SetZero();
            continue;
        }
        const float speed2 = b2Dot(v, v);
        if (speed2 > maxSpeed * maxSpeed) v *= maxSpeed / std::sqrt(speed2);
        position[at] += dt * v;
    }
    CollideWithFixtures(world);
}

void CParticleSystem::BuildGrid()
{
    const auto n = static_cast<size_t>(Count());
    cellSize_ = 2.0f * radius;
    const float inverse = 1.0f / cellSize_;
    uint32_t buckets = 16;
    while (buckets < 2 * n) buckets <<= 1;
    cellMask_ = buckets - 1;
    cellStart_.assign(buckets + 1, 0);
    cellOf_.resize(n);
    sorted_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t b =
            CellHash(CellCoord(position[i].x, inverse), CellCoord(position[i].y, inverse)) & cellMask_;
        cellOf_[i] = b;
        ++cellStart_[b + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b) cellStart_[b + 1] += cellStart_[b];
    std::vector<int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < n; ++i) sorted_[static_cast<size_t>(fill[cellOf_[i]]++)] = static_cast<int32_t>(i);
}

void CParticleSystem::FindContacts()
{
    contacts_.clear();
    const int32_t n = Count();
    const float inverse = 1.0f / cellSize_;
    const float reach2 = cellSize_ * cellSize_;
    for (int32_t i = 0; i < n; ++i) {
        const b2Vec2 p = position[static_cast<size_t>(i)];
        const int32_t ix = CellCoord(p.x, inverse);
        const int32_t iy = CellCoord(p.y, inverse);
        uint32_t seen[9];
        int32_t seenCount = 0;
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const uint32_t b = CellHash(ix + dx, iy + dy) & cellMask_;
                if (std::find(seen, seen + seenCount, b) != seen + seenCount) continue;
                seen[seenCount++] = b;
                for (int32_t k = cellStart_[b]; k < cellStart_[b + 1]; ++k) {
                    const int32_t j = sorted_[static_cast<size_t>(k)];
                    if (j <= i) continue;
                    const b2Vec2 d = position[static_cast<size_t>(j)] - p;
                    const float dist2 = b2Dot(d, d);
                    if (dist2 >= reach2) continue;
                    const float dist = std::sqrt(dist2);
                    const b2Vec2 normal = dist > b2_epsilon ? (1.0f / dist) * d : b2Vec2(0.0f, 1.0f);
                    contacts_.push_back(SContact{i, j, 1.0f - dist / cellSize_, normal});
                }
            }
    }
}

void CParticleSystem::SolvePairs(float dt)
{
    weight_.assign(static_cast<size_t>(Count()), 0.0f);
    for (const SContact& c : contacts_) {
        weight_[static_cast<size_t>(c.i)] += c.weight;
        weight_[static_cast<size_t>(c.j)] += c.weight;
    }
    const float push = kPressureStrength * cellSize_ / dt;
    for (const SContact& c : contacts_) {
        const auto i = static_cast<size_t>(c.i);
        const auto j = static_cast<size_t>(c.j);
        const bool mi = !(flags[i] & kParticleWall);
        const bool mj = !(flags[j] & kParticleWall);
        if (!mi && !mj) continue;
        const float share = mi && mj ? 0.5f : 1.0f;
        // Pressure: overlapping neighbours push apart.
        const b2Vec2 f = (push * (weight_[i] + weight_[j]) * c.weight) * c.normal;
        if (mi) velocity[i] -= f;
        if (mj) velocity[j] += f;
        // Damping: part of the closing speed goes.
        const float closing = b2Dot(velocity[j] - velocity[i], c.normal);
        if (closing < 0.0f) {
            const b2Vec2 dv = (std::min(damping * c.weight, 1.0f) * share * closing) * c.normal;
            if (mi) velocity[i] += dv;
            if (mj) velocity[j] -= dv;
        }
        // Viscosity: viscous particles share their velocity.
        if ((flags[i] | flags[j]) & kParticleViscous) {
            const b2Vec2 dv = (kViscousStrength * c.weight * share) * (velocity[j] - velocity[i]);
            if (mi) velocity[i] += dv;
            if (mj) velocity[j] -= dv;
        }
    }
}

void CParticleSystem::SolveRigidGroups(float dt)
{
    for (auto& g : groups_) {
        if (!(g->groupFlags & kGroupRigid) || g->Count() == 0) continue;
        const SParticleGroupStats s = GroupStats(*g);
        for (int32_t i = g->first; i < g->last; ++i) {
            const auto at = static_cast<size_t>(i);
            velocity[at] = s.velocity + b2Cross(s.angularVelocity, position[at] - s.centre);
        }
        const b2Rot turn(s.angularVelocity * dt);
        g->position = s.centre + dt * s.velocity + b2Mul(turn, g->position - s.centre);
        g->angle += s.angularVelocity * dt;
    }
}

template <typename Visit>
void CParticleSystem::ForParticlesIn(const b2AABB& box, Visit visit) const
{
    const float inverse = 1.0f / cellSize_;
    const int32_t x0 = CellCoord(box.lowerBound.x, inverse), x1 = CellCoord(box.upperBound.x, inverse);
    const int32_t y0 = CellCoord(box.lowerBound.y, inverse), y1 = CellCoord(box.upperBound.y, inverse);
    const auto inside = [&box](b2Vec2 p) {
        return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y &&
               p.y <= box.upperBound.y;
    };
    const double cells = (static_cast<double>(x1) - x0 + 1.0) * (static_cast<double>(y1) - y0 + 1.0);
    if (cells > static_cast<double>(cellMask_)) {
        for (int32_t i = 0; i < Count(); ++i)
            if (inside(position[static_cast<size_t>(i)])) visit(i);
        return;
    }
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const uint32_t b = CellHash(x, y) & cellMask_;
            for (int32_t k = cellStart_[b]; k < cellStart_[b + 1]; ++k) {
                const int32_t i = sorted_[static_cast<size_t>(k)];
                const b2Vec2 p = position[static_cast<size_t>(i)];
                if (CellCoord(p.x, inverse) == x && CellCoord(p.y, inverse) == y && inside(p)) visit(i);
            }
        }
}

void CParticleSystem::CollideWithFixtures(b2World& world)
{
    b2AABB all;
    all.lowerBound = all.upperBound = position[0];
    for (const b2Vec2& p : position) {
        all.lowerBound = b2Min(all.lowerBound, p);
        all.upperBound = b2Max(all.upperBound, p);
    }
    if (!all.IsValid()) return;
    all.lowerBound -= b2Vec2(radius, radius);
    all.upperBound += b2Vec2(radius, radius);
    struct Collect : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override
        {
            if (!f->IsSensor()) found.push_back(f);
            return true;
        }
    } query;
    world.QueryAABB(&query, all);
    if (query.found.empty()) return;
    BuildGrid();
    for (b2Fixture* f : query.found)
        for (int32_t child = 0; child < f->GetShape()->GetChildCount(); ++child) PushOutOfFixture(f, child);
}

void CParticleSystem::PushOutOfFixture(b2Fixture* fixture, int32_t child)
{
    b2Body* body = fixture->GetBody();
    const b2Transform& xf = body->GetTransform();
    const b2Shape* shape = fixture->GetShape();
    b2AABB box = fixture->GetAABB(child);
    box.lowerBound -= b2Vec2(radius, radius);
    box.upperBound += b2Vec2(radius, radius);
    ForParticlesIn(box, [&](int32_t i) {
        const auto at = static_cast<size_t>(i);
        if (flags[at] & kParticleWall) return;
        float d = 0.0f;
        b2Vec2 n;
        if (!DistanceToShape(shape, child, xf, position[at], radius, &d, &n)) return;
        position[at] += (radius - d) * n;
        const float into = b2Dot(velocity[at] - body->GetLinearVelocityFromWorldPoint(position[at]), n);
        if (into < 0.0f) velocity[at] -= into * n;
    });
}
