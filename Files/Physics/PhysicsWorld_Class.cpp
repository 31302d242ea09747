// A room's physics world: stepping the library world in place of the motion
// stage, copying bodies back to their instances, binding fixtures, the 32
// collision categories and the contacts that become collision events.
#include <cmath>
#include <cstdio>

#include "Files/Code/Code_Error.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_List.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Internal.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"

namespace {

void IgnoreAssert(const char*) {}
void ReportAssert(const char* text) { CodeError_ReportRuntime(text, false); }
void (*g_PhysicsAssertHandler)(const char*) = IgnoreAssert;

SPhysicsWorldState* NewState(CRoomPhysicsWorld* owner, b2Vec2 gravity)
{
    auto* state = new SPhysicsWorldState(owner, gravity);
    state->world.SetContactListener(&state->listener);
    state->world.SetContactFilter(&state->filter);
    state->world.SetDebugDraw(&state->drawer);
    return state;
}

// The world's category slot of the instance's body, or null.
const SCollisionCategory* FixtureCategory(const CRoomPhysicsWorld* world, const b2Fixture* f)
{
    const CObjectInstance* inst = Physics_BodyInstance(f->GetBody());
    if (inst == nullptr || inst->physicsBody == nullptr || inst->physicsBody->slot < 0) return nullptr;
    return &world->state->categories[inst->physicsBody->slot];
}

uint64_t PairKey(const b2Fixture* a, const b2Fixture* b)
{
    auto x = reinterpret_cast<uintptr_t>(a);
    auto y = reinterpret_cast<uintptr_t>(b);
    if (x > y) std::swap(x, y);
    return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
}

// An object's collision partners in pair-table order.
std::vector<int32_t> CollisionPartners(int32_t objectIndex)
{
    std::vector<int32_t> partners;
    for (int32_t i = 0; i < g_CollisionPairs.count; ++i) {
        const SCollisionPair& p = g_CollisionPairs.items[i];
        if (p.i == objectIndex && p.j != -1) partners.push_back(p.j);
        else if (p.j == objectIndex && p.i != -1) partners.push_back(p.i);
    }
    return partners;
}

int32_t FoldCategoryObject(int32_t objectIndex, size_t partnerCount)
{
    int32_t result = objectIndex;
    const CObjectDef* current = Object_Find(objectIndex);
    while (current != nullptr && current->parent >= 0 && Object_IsValid(current->parent)) {
        if (CollisionPartners(current->parent).size() != partnerCount) break;
        result = current->parent;
        current = Object_Find(result);
    }
    return result;
}

int32_t AssignCategorySlot(CRoomPhysicsWorld* world, int32_t objectIndex)
{
    SCollisionCategory* slots = world->state->categories;
    for (int32_t s = 0; s < kPhysicsCategories; ++s)
        if (slots[s].objectIndex == objectIndex) return s;
    for (int32_t s = 0; s < kPhysicsCategories; ++s) {
        if (slots[s].objectIndex != -1) continue;
        slots[s] = SCollisionCategory{objectIndex, 1u << s, 0u};
        return s;
    }
    char text[1024];
    std::snprintf(text, sizeof text,
                  "Unable to assign a collision category for object %s.\nConsider using parenting to reduce "
                  "collision overheads where possible.",
                  Object_NameOf(objectIndex));
    CodeError_ReportRuntime(text, false);
    return -1;
}

// Asks the library to look again at the contacts of the bodies whose slot's
// mask is among the changed ones.
void RefilterSlots(CRoomPhysicsWorld* world, uint32_t changedSlots)
{
    if (changedSlots == 0) return;
    for (b2Body* b = world->state->world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        const CObjectInstance* inst = Physics_BodyInstance(b);
        if (inst == nullptr || inst->physicsBody == nullptr || inst->physicsBody->slot < 0) continue;
        if ((changedSlots & (1u << inst->physicsBody->slot)) == 0) continue;
        for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
    }
}

void DropBodyContacts(CRoomPhysicsWorld* world, b2Body* body)
{
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
        PhysicsWorld_ClearFixtureFromContacts(world, f);
}

void UpdateInstancesFromBodies(CRoomPhysicsWorld* world)
{
    const float k = static_cast<float>(1.0 / static_cast<double>(world->pixelToMetre));
    for (b2Body* b = world->state->world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        CObjectInstance* inst = Physics_BodyInstance(b);
        if (inst == nullptr || inst->physicsBody == nullptr) continue;
        const float angle = b->GetAngle();
        const b2Vec2 off = PhysicsWorld_RotateOffset(angle, {inst->physicsBody->offsetX, inst->physicsBody->offsetY});
        const b2Vec2 p = b->GetPosition();
        inst->x = p.x * k + off.x;
        inst->y = p.y * k + off.y;
        inst->SetImageAngle(static_cast<float>(-static_cast<double>(angle) * 180.0 / kPhysicsPi));
        inst->bboxDirty = 1;
    }
}

void AdvancePaths(CRoomPhysicsWorld* world)
{
    if (g_CurrentRoom == nullptr) return;
    for (CObjectInstance* inst = g_CurrentRoom->activeInstances.first; inst != nullptr;) {
        CObjectInstance* next = inst->next;
        if (inst->path_index >= 0) {
            if (inst->AdvancePath()) PerformInstanceEvent(inst, inst, EVENT_OTHER, 8);
            CInstanceBody* body = inst->physicsBody;
            if (body != nullptr && body->body->GetType() != b2_dynamicBody)
                body->SetPosition(inst->x * world->pixelToMetre, inst->y * world->pixelToMetre);
        }
        inst = next;
    }
}

void DispatchContacts(CRoomPhysicsWorld* world)
{
    SPhysicsWorldState* s = world->state;
    s->contactIndex.clear();
    while (!s->contacts.empty()) {
        const SPhysicsContact record = s->contacts.back();
        s->contacts.pop_back();
        if (record.fixtureA == nullptr || record.fixtureB == nullptr) continue;
        CObjectInstance* a = Physics_BodyInstance(record.fixtureA->GetBody());
        CObjectInstance* b = Physics_BodyInstance(record.fixtureB->GetBody());
        if (a == nullptr || b == nullptr) continue;
        s->current = &record;
        PerformInstanceEvent(a, b, EVENT_COLLISION, b->object_index);
        PerformInstanceEvent(b, a, EVENT_COLLISION, a->object_index);
        s->current = nullptr;
    }
}

}  // namespace

void Physics_InstallAssertHandler()
{
    g_PhysicsAssertHandler = ReportAssert;
}

bool Physics_AssertHandlerInstalled()
{
    return g_PhysicsAssertHandler == ReportAssert;
}

void Physics_ResetAssertHandler()
{
    g_PhysicsAssertHandler = IgnoreAssert;
}

void Physics_Refuse(const char* text)
{
    g_PhysicsAssertHandler(text);
}

// ---- The world ---------------------------------------------------------------------------------

CRoomPhysicsWorld::CRoomPhysicsWorld() : CRoomPhysicsWorld(0.1f, 30) {}

CRoomPhysicsWorld::CRoomPhysicsWorld(float pixelsToMetres, int32_t speed)
    : pixelToMetre(pixelsToMetres), updateSpeed(speed), state(NewState(this, b2Vec2(0.0f, 10.0f)))
{
}

CRoomPhysicsWorld::~CRoomPhysicsWorld()
{
    // Joint ids of this world stop naming anything.
    DestroyAllJoints();
    // The instances lose their bodies with the library world.
    for (b2Body* b = state->world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        CObjectInstance* inst = Physics_BodyInstance(b);
        if (inst == nullptr) continue;
        delete inst->physicsBody;
        inst->physicsBody = nullptr;
    }
    state->world.SetContactListener(nullptr);
    delete state;
}

CRoomPhysicsWorld* CRoomPhysicsWorld::Clone(const CRoomPhysicsWorld* other)
{
    if (other == nullptr) return new CRoomPhysicsWorld();
    auto* world = new CRoomPhysicsWorld(other->pixelToMetre, other->updateSpeed);
    world->iterations = other->iterations;
    world->state->world.SetGravity(other->state->world.GetGravity());
    return world;
}

void CRoomPhysicsWorld::SetGravity(float x, float y)
{
    state->world.SetGravity(b2Vec2(x, y));
    if (x == 0.0f && y == 0.0f) return;
    for (b2Body* b = state->world.GetBodyList(); b != nullptr; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
}

float CRoomPhysicsWorld::GravityX() const
{
    return state->world.GetGravity().x;
}

float CRoomPhysicsWorld::GravityY() const
{
    return state->world.GetGravity().y;
}

void CRoomPhysicsWorld::Step(int32_t roomSpeed, bool anyOnPath)
{
    if (roomSpeed <= 0) return;
    const bool profiled = g_ProfilingActive;
    if (profiled) g_FrameProfiler.Begin(PROFILE_KIND_PHASE, PROFILE_PHYSICS_WORLD_UPDATE);
    StepWorld(roomSpeed, anyOnPath);
    if (profiled) g_FrameProfiler.End();
}

void CRoomPhysicsWorld::StepWorld(int32_t roomSpeed, bool anyOnPath)
{
    if (anyOnPath) AdvancePaths(this);
    if (paused) return;
    for (b2Body* b = state->world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        CObjectInstance* inst = Physics_BodyInstance(b);
        if (inst == nullptr || inst->physicsBody == nullptr) continue;
        inst->physicsBody->previousX = b->GetPosition().x;
        inst->physicsBody->previousY = b->GetPosition().y;
    }
    JointRecord_ApplySprings(this);
    if (updateSpeed > 0) {
        const float dt = static_cast<float>(1.0 / updateSpeed);
        float remaining = static_cast<float>(static_cast<double>(updateSpeed) / roomSpeed);
        // A runaway update speed is held to a bounded number of sub-steps.
        for (int32_t n = 0; remaining > 0.0f && n < kMaxSubStepsPerFrame; ++n) {
            const float step = remaining > 1.0f ? dt : remaining * dt;
            state->world.Step(step, iterations, iterations);
            state->particles.Step(state->world, step);
            remaining -= 1.0f;
        }
    }
    state->world.ClearForces();
    UpdateInstancesFromBodies(this);
    DispatchContacts(this);
}

b2Vec2 PhysicsWorld_RotateOffset(float angle, b2Vec2 v)
{
    if (v.x == 0.0f && v.y == 0.0f) return v;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return b2Vec2(v.x * c - v.y * s, v.y * c + v.x * s);
}

// ---- Binding -----------------------------------------------------------------------------------

int32_t PhysicsWorld_Bind(CRoomPhysicsWorld* world, CFixtureTemplate* tmpl, CObjectInstance* inst, float offsetX,
                          float offsetY)
{
    if (!tmpl->ApplyPoints(inst)) return -1;
    if (tmpl->shape == nullptr) {
        char text[1024];
        std::snprintf(text, sizeof text, "No fixture shape data present for %s\n", Object_NameOf(inst->object_index));
        CodeError_Show(text, true);
        return -1;
    }
    tmpl->def.shape = tmpl->shape.get();
    const int32_t slot = PhysicsWorld_GetCategorySlot(world, inst->object_index);
    if (inst->physicsBody != nullptr) {
        b2Fixture* f = inst->physicsBody->body->CreateFixture(&tmpl->def);
        return inst->physicsBody->RegisterFixture(f);
    }
    const float angle = static_cast<float>(-static_cast<double>(inst->image_angle) * kPhysicsPi / 180.0);
    const b2Vec2 r = PhysicsWorld_RotateOffset(angle, {offsetX, offsetY});
    b2BodyDef bd;
    bd.type = tmpl->def.density > 0.0f ? b2_dynamicBody : tmpl->kinematic ? b2_kinematicBody : b2_staticBody;
    bd.angle = angle;
    bd.position = b2Vec2((inst->x - r.x) * world->pixelToMetre, (inst->y - r.y) * world->pixelToMetre);
    bd.linearDamping = tmpl->linearDamping;
    bd.angularDamping = tmpl->angularDamping;
    bd.awake = tmpl->awake;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(inst);
    b2Body* body = world->state->world.CreateBody(&bd);
    b2Fixture* f = body->CreateFixture(&tmpl->def);
    inst->physicsBody = new CInstanceBody(body, slot, offsetX, offsetY);
    return inst->physicsBody->RegisterFixture(f);
}

void PhysicsWorld_BindFixture(CRoomPhysicsWorld* world, CObjectInstance* inst, const SInstanceFixture& fixture)
{
    const CObjectDef* obj = inst->object;
    if (world == nullptr || obj == nullptr) return;
    CFixtureTemplate tmpl(0);
    tmpl.def.density = obj->density;
    tmpl.def.restitution = obj->restitution;
    tmpl.def.filter.groupIndex = static_cast<int16_t>(obj->group);
    tmpl.def.friction = obj->friction;
    tmpl.def.isSensor = obj->sensor;
    tmpl.linearDamping = obj->linearDamping;
    tmpl.angularDamping = obj->angularDamping;
    tmpl.awake = obj->awake;
    tmpl.kinematic = obj->kinematic;
    if (fixture.shape == 0) {
        if (!(fixture.radius > 0.0f && std::isfinite(fixture.radius))) {
            Physics_Refuse("The circle radius of a physics fixture must be greater than 0");
            return;
        }
        tmpl.SetCircleShape(fixture.radius);
        PhysicsWorld_Bind(world, &tmpl, inst, fixture.offsetX, fixture.offsetY);
        return;
    }
    tmpl.SetPolygonShape();
    for (int32_t i = 0; i < fixture.pointCount; ++i)
        tmpl.points.push_back(b2Vec2(fixture.points[2 * i], fixture.points[2 * i + 1]));
    PhysicsWorld_Bind(world, &tmpl, inst, 0.0f, 0.0f);
}

void PhysicsWorld_DestroyBody(CRoomPhysicsWorld* world, CObjectInstance* inst)
{
    CInstanceBody* record = inst->physicsBody;
    if (record == nullptr) return;
    // A live record means its library world is alive: worlds drop the
    // records of their bodies when they go.
    if (world != nullptr && record->body->GetWorld() == &world->state->world) DropBodyContacts(world, record->body);
    JointRecord_DestroyBodyJoints(record->body);
    record->body->GetWorld()->DestroyBody(record->body);
    delete record;
    inst->physicsBody = nullptr;
}

// ---- Categories ----------------------------------------------------------------------------------

int32_t PhysicsWorld_GetCategorySlot(CRoomPhysicsWorld* world, int32_t objectIndex)
{
    const std::vector<int32_t> partners = CollisionPartners(objectIndex);
    if (partners.empty()) return -1;
    const int32_t root = FoldCategoryObject(objectIndex, partners.size());
    const int32_t slot = AssignCategorySlot(world, root);
    if (slot < 0) return -1;
    SCollisionCategory* slots = world->state->categories;
    uint32_t changed = 0;
    for (int32_t p : partners) {
        for (int32_t s = 0; s < kPhysicsCategories; ++s) {
            if (slots[s].objectIndex != p) continue;
            if ((slots[slot].maskBits & slots[s].categoryBits) == 0) changed |= 1u << slot;
            if ((slots[s].maskBits & slots[slot].categoryBits) == 0) changed |= 1u << s;
            slots[slot].maskBits |= slots[s].categoryBits;
            slots[s].maskBits |= slots[slot].categoryBits;
        }
    }
    RefilterSlots(world, changed);
    return slot;
}

bool CRunnerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    const int16_t ga = a->GetFilterData().groupIndex;
    if (ga != 0 && ga == b->GetFilterData().groupIndex) return ga > 0;
    const SCollisionCategory* ca = FixtureCategory(world_, a);
    const SCollisionCategory* cb = FixtureCategory(world_, b);
    if (ca == nullptr || cb == nullptr) return false;
    return (ca->categoryBits & cb->maskBits) != 0 && (cb->categoryBits & ca->maskBits) != 0;
}

// ---- Contacts ------------------------------------------------------------------------------------

void CRunnerContactListener::BeginContact(b2Contact* contact)
{
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
        PhysicsWorld_RecordContact(world_, contact);
}

void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*)
{
    PhysicsWorld_RecordContact(world_, contact);
}

void SPhysicsContact::AddManifold(const b2Manifold& manifold, const b2WorldManifold& wm)
{
    if (manifoldCount >= kContactManifolds) {
        DebugConsole.Output("WARNING: Too many manifolds in collision\n");
        return;
    }
    pointCount[manifoldCount] = manifold.pointCount;
    float* w = world[manifoldCount];
    w[0] = wm.normal.x;
    w[1] = wm.normal.y;
    w[2] = wm.points[0].x;
    w[3] = wm.points[0].y;
    w[4] = wm.points[1].x;
    w[5] = wm.points[1].y;
    ++manifoldCount;
}

void PhysicsWorld_RecordContact(CRoomPhysicsWorld* world, b2Contact* contact)
{
    SPhysicsWorldState* s = world->state;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const uint64_t key = PairKey(a, b);
    auto found = s->contactIndex.find(key);
    if (found != s->contactIndex.end()) {
        SPhysicsContact& r = s->contacts[found->second];
        if ((r.fixtureA == a && r.fixtureB == b) || (r.fixtureA == b && r.fixtureB == a)) {
            r.AddManifold(*contact->GetManifold(), wm);
            return;
        }
    }
    SPhysicsContact record;
    record.fixtureA = a;
    record.fixtureB = b;
    record.AddManifold(*contact->GetManifold(), wm);
    s->contactIndex[key] = s->contacts.size();
    s->contacts.push_back(record);
}

void PhysicsWorld_ClearFixtureFromContacts(CRoomPhysicsWorld* world, const b2Fixture* fixture)
{
    for (SPhysicsContact& r : world->state->contacts) {
        if (r.fixtureA == fixture) r.fixtureA = nullptr;
        if (r.fixtureB == fixture) r.fixtureB = nullptr;
    }
}

namespace {
const SPhysicsContact* ContactOf(const CRoomPhysicsWorld* world, const CObjectInstance* inst)
{
    const SPhysicsContact* r = world->state->current;
    if (r == nullptr || r->fixtureA == nullptr || r->fixtureB == nullptr) return nullptr;
    if (Physics_BodyInstance(r->fixtureA->GetBody()) != inst && Physics_BodyInstance(r->fixtureB->GetBody()) != inst)
        return nullptr;
    return r;
}
}  // namespace

int32_t PhysicsWorld_CollisionPointCount(const CRoomPhysicsWorld* world, const CObjectInstance* inst)
{
    const SPhysicsContact* r = ContactOf(world, inst);
    if (r == nullptr) return 0;
    int32_t total = 0;
    for (int32_t i = 0; i < r->manifoldCount; ++i) total += r->pointCount[i];
    return total;
}

bool PhysicsWorld_GetContactPoint(const CRoomPhysicsWorld* world, const CObjectInstance* inst, int32_t n, float* x,
                                  float* y, bool normal)
{
    const SPhysicsContact* r = ContactOf(world, inst);
    if (r == nullptr || n < 0) return false;
    int32_t before = 0;
    for (int32_t i = 0; i < r->manifoldCount; ++i) {
        if (n < before + r->pointCount[i]) {
            const float* w = r->world[i];
            if (normal) {
                *x = w[0];
                *y = w[1];
            } else {
                const float k = static_cast<float>(1.0 / static_cast<double>(world->pixelToMetre));
                const int32_t at = n - before;
                *x = w[2 + 2 * at] * k;
                *y = w[3 + 2 * at] * k;
            }
            return true;
        }
        before += r->pointCount[i];
    }
    return false;
}
