// The physics_ built-ins of the world, fixture templates and bodies, and the
// registration of the whole family in its fixed order. Lengths in room pixels
// become metres with the running room's world scale; degrees become radians.
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_List.h"
#include "Files/Physics/Physics_Internal.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"

namespace {

constexpr const char* kNoWorld = "The current room does not have a physics world representation";
constexpr const char* kNoBody = "The instance does not have an associated physics representation";
constexpr const char* kNoFixture = "The physics fixture does not exist";
constexpr const char* kNoBindWorld = "Cannot bind a fixture if no physics world exists for the current room";
constexpr const char* kNotValid = "  is not valid.";

using Args = ScriptValue*;

void Report(const char* text)
{
    CodeError_ReportRuntime(text, false);
}

double Real(Args a, int n)
{
    return Arg_GetReal(a, n);
}

float Float(Args a, int n)
{
    return static_cast<float>(Arg_GetReal(a, n));
}

int32_t Round(Args a, int n)
{
    return Real_RoundToInt32(Arg_GetReal(a, n));
}

bool Flag(Args a, int n)
{
    return Arg_GetReal(a, n) > 0.5;
}

CRoomPhysicsWorld* World()
{
    return g_CurrentRoom != nullptr ? g_CurrentRoom->physicsWorld : nullptr;
}

// The running room's world, reporting its absence.
CRoomPhysicsWorld* NeedWorld(const char* text = kNoWorld)
{
    CRoomPhysicsWorld* world = World();
    if (world == nullptr) Report(text);
    return world;
}

CFixtureTemplate* NeedTemplate(Args a)
{
    CFixtureTemplate* t = FixtureTemplate_Find(Round(a, 0));
    if (t == nullptr) Report(kNoFixture);
    return t;
}

CInstanceBody* NeedBody(CObjectInstance* self)
{
    if (self != nullptr && self->physicsBody != nullptr) return self->physicsBody;
    Report(kNoBody);
    return nullptr;
}

// The library refuses values that are not finite numbers; a refused call
// is reported and changes nothing.
bool Finite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (std::isfinite(static_cast<float>(v))) continue;
        Physics_Refuse("A physics value must be a finite number");
        return false;
    }
    return true;
}

bool NonNegative(double v, const char* what)
{
    if (!Finite({v})) return false;
    if (v >= 0.0) return true;
    char text[128];
    std::snprintf(text, sizeof text, "A physics %s must not be negative", what);
    Physics_Refuse(text);
    return false;
}

// The instances a target names: -3 every active instance of the room, an
// object index every active instance of it and its descendants. Instance
// ids are looked up by the callers; false for an object that does not exist.
bool TargetInstances(int32_t target, std::vector<CObjectInstance*>* out)
{
    if (target == -3) {
        if (g_CurrentRoom == nullptr) return true;
        for (CObjectInstance* i = g_CurrentRoom->activeInstances.first; i != nullptr; i = i->next)
            if (i->IsActive()) out->push_back(i);
        return true;
    }
    CObjectDef* obj = target >= 0 ? Object_Find(target) : nullptr;
    if (obj == nullptr) return false;
    for (SLinkedListNode* n = obj->familyInstances.first; n != nullptr; n = n->next)
        if (n->instance->IsActive()) out->push_back(n->instance);
    return true;
}

// ---- World ----------------------------------------------------------------------------------------

void F_world_create(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    if (g_CurrentRoom == nullptr) {
        Report("No room is available to create a physics world for");
        return;
    }
    const float scale = Float(a, 0);
    // A scale of zero, below zero or not a number would break every unit
    // conversion of the world.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        Report("The physics world scale must be a number greater than 0");
        return;
    }
    CRoomPhysicsWorld* world = g_CurrentRoom->physicsWorld;
    if (world == nullptr) {
        g_CurrentRoom->physicsWorld = new CRoomPhysicsWorld(scale, g_CurrentRoom->speed);
        return;
    }
    world->pixelToMetre = scale;
    world->updateSpeed = g_CurrentRoom->speed;
}

CRoomPhysicsWorld* NeedRoomAndWorld()
{
    if (g_CurrentRoom == nullptr) {
        Report("No room is available to create a physics world for");
        return nullptr;
    }
    return NeedWorld();
}

void F_world_gravity(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CRoomPhysicsWorld* world = NeedRoomAndWorld();
    if (world != nullptr && Finite({Real(a, 0), Real(a, 1)})) world->SetGravity(Float(a, 0), Float(a, 1));
}

void F_world_update_speed(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CRoomPhysicsWorld* world = NeedRoomAndWorld();
    if (world != nullptr) world->updateSpeed = Round(a, 0);
}

void F_world_update_iterations(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CRoomPhysicsWorld* world = NeedRoomAndWorld();
    // Iterations are held to a bound: each one is a pass over every contact.
    if (world != nullptr) world->iterations = std::min(Round(a, 0), kMaxIterations);
}

void F_world_draw_debug(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    if (CRoomPhysicsWorld* world = NeedWorld()) world->DrawDebug(Real_ToInt32(Real(a, 0)));
}

void F_draw_debug(ScriptValue*, CObjectInstance* self, CObjectInstance*, int, Args)
{
    CRoomPhysicsWorld* world = NeedWorld();
    if (world != nullptr && self != nullptr && self->physicsBody != nullptr)
        self->physicsBody->DrawDebug(static_cast<float>(1.0 / static_cast<double>(world->pixelToMetre)));
}

void F_pause_enable(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CRoomPhysicsWorld* world = NeedWorld("physics_pause_enable() The current room does not have a physics world "
                                         "representation");
    if (world != nullptr) world->paused = Flag(a, 0);
}

// ---- Fixture templates ----------------------------------------------------------------------------

void F_fixture_create(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, Args)
{
    ScriptValue_SetReal(r, FixtureTemplate_Create()->id);
}

void F_fixture_set_kinematic(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    if (CFixtureTemplate* t = NeedTemplate(a)) t->kinematic = true;
}

void F_fixture_set_awake(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    if (CFixtureTemplate* t = NeedTemplate(a)) t->awake = Flag(a, 1);
}

void F_fixture_set_density(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CFixtureTemplate* t = NeedTemplate(a);
    if (t != nullptr && NonNegative(Real(a, 1), "density")) t->def.density = Float(a, 1);
}

void F_fixture_set_restitution(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CFixtureTemplate* t = NeedTemplate(a);
    if (t != nullptr && NonNegative(Real(a, 1), "restitution")) t->def.restitution = Float(a, 1);
}

void F_fixture_set_friction(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CFixtureTemplate* t = NeedTemplate(a);
    if (t != nullptr && NonNegative(Real(a, 1), "friction")) t->def.friction = Float(a, 1);
}

void F_fixture_set_collision_group(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    if (CFixtureTemplate* t = NeedTemplate(a)) t->def.filter.groupIndex = static_cast<int16_t>(Round(a, 1));
}

void F_fixture_set_sensor(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    if (CFixtureTemplate* t = NeedTemplate(a)) t->def.isSensor = Flag(a, 1);
}

void F_fixture_set_linear_damping(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CFixtureTemplate* t = NeedTemplate(a);
    if (t != nullptr && NonNegative(Real(a, 1), "damping")) t->linearDamping = Float(a, 1);
}

void F_fixture_set_angular_damping(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CFixtureTemplate* t = NeedTemplate(a);
    if (t != nullptr && NonNegative(Real(a, 1), "damping")) t->angularDamping = Float(a, 1);
}

void F_fixture_set_circle_shape(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CFixtureTemplate* t = NeedTemplate(a);
    CRoomPhysicsWorld* world = t != nullptr ? NeedWorld() : nullptr;
    if (world == nullptr) return;
    const float r = Float(a, 1) * world->pixelToMetre;
    if (!(r > 0.0f) || !std::isfinite(r)) {
        Physics_Refuse("The circle radius of a physics fixture must be greater than 0");
        return;
    }
    t->SetCircleShape(r);
}

void F_fixture_set_box_shape(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CFixtureTemplate* t = NeedTemplate(a);
    CRoomPhysicsWorld* world = t != nullptr ? NeedWorld() : nullptr;
    if (world == nullptr) return;
    const float hw = Float(a, 1) * world->pixelToMetre;
    const float hh = Float(a, 2) * world->pixelToMetre;
    if (!(hw > 0.0f && hh > 0.0f) || !std::isfinite(hw) || !std::isfinite(hh)) {
        Physics_Refuse("The box of a physics fixture must be wider and higher than 0");
        return;
    }
    t->SetBoxShape(hw, hh);
}

void F_fixture_set_edge_shape(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CFixtureTemplate* t = NeedTemplate(a);
    CRoomPhysicsWorld* world = t != nullptr ? NeedWorld() : nullptr;
    if (world == nullptr || !Finite({Real(a, 1), Real(a, 2), Real(a, 3), Real(a, 4)})) return;
    const float s = world->pixelToMetre;
    t->SetEdgeShape(Float(a, 1) * s, Float(a, 2) * s, Float(a, 3) * s, Float(a, 4) * s);
}

void F_fixture_set_polygon_shape(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    if (CFixtureTemplate* t = NeedTemplate(a)) t->SetPolygonShape();
}

void F_fixture_set_chain_shape(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    if (CFixtureTemplate* t = NeedTemplate(a)) t->SetChainShape(Flag(a, 1));
}

void F_fixture_add_point(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    CFixtureTemplate* t = NeedTemplate(a);
    CRoomPhysicsWorld* world = t != nullptr ? NeedWorld() : nullptr;
    if (world == nullptr || !Finite({Real(a, 1), Real(a, 2)})) return;
    if (!t->AddPoint(Float(a, 1) * world->pixelToMetre, Float(a, 2) * world->pixelToMetre))
        Report("The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points");
}

// Binds the template to the instances a target names; the last bind's id.
void BindToTarget(ScriptValue* r, CObjectInstance* self, Args a, float ox, float oy)
{
    ScriptValue_SetReal(r, -1);
    CFixtureTemplate* t = NeedTemplate(a);
    if (t == nullptr) return;
    CRoomPhysicsWorld* world = NeedWorld(kNoBindWorld);
    if (world == nullptr) return;
    int32_t target = Round(a, 1);
    if (target == -1) {
        if (self == nullptr) return;
        target = self->id;
    }
    if (target >= 100000) {
        CObjectInstance* inst = Instance_Find(target);
        if (inst == nullptr) {
            Report(kNotValid);
            return;
        }
        ScriptValue_SetReal(r, PhysicsWorld_Bind(world, t, inst, ox, oy));
        return;
    }
    std::vector<CObjectInstance*> list;
    TargetInstances(target, &list);
    for (CObjectInstance* inst : list) ScriptValue_SetReal(r, PhysicsWorld_Bind(world, t, inst, ox, oy));
}

void F_fixture_bind(ScriptValue* r, CObjectInstance* self, CObjectInstance*, int, Args a)
{
    BindToTarget(r, self, a, 0.0f, 0.0f);
}

void F_fixture_bind_ext(ScriptValue* r, CObjectInstance* self, CObjectInstance*, int, Args a)
{
    BindToTarget(r, self, a, Float(a, 2), Float(a, 3));
}

void F_fixture_delete(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    FixtureTemplate_Delete(Round(a, 0));
}

// ---- Bodies ----------------------------------------------------------------------------------------

// A body and the world, in that order of checks; the four arguments finite.
CInstanceBody* NeedBodyAndWorld(CObjectInstance* self, CRoomPhysicsWorld** world)
{
    CInstanceBody* body = NeedBody(self);
    if (body == nullptr) return nullptr;
    *world = NeedWorld();
    return *world != nullptr ? body : nullptr;
}

template <void (CInstanceBody::*Apply)(float, float, float, float)>
void F_apply(ScriptValue*, CObjectInstance* self, CObjectInstance*, int, Args a)
{
    CRoomPhysicsWorld* world = nullptr;
    CInstanceBody* body = NeedBodyAndWorld(self, &world);
    if (body == nullptr || !Finite({Real(a, 0), Real(a, 1), Real(a, 2), Real(a, 3)})) return;
    const float s = world->pixelToMetre;
    (body->*Apply)(Float(a, 0) * s, Float(a, 1) * s, Float(a, 2), Float(a, 3));
}

void F_apply_torque(ScriptValue*, CObjectInstance* self, CObjectInstance*, int, Args a)
{
    CInstanceBody* body = NeedBody(self);
    if (body != nullptr && Finite({Real(a, 0)})) body->ApplyTorque(Float(a, 0));
}

void F_apply_angular_impulse(ScriptValue*, CObjectInstance* self, CObjectInstance*, int, Args a)
{
    CRoomPhysicsWorld* world = nullptr;
    CInstanceBody* body = NeedBodyAndWorld(self, &world);
    if (body != nullptr && Finite({Real(a, 0)})) body->ApplyAngularImpulse(Float(a, 0));
}

void F_mass_properties(ScriptValue*, CObjectInstance* self, CObjectInstance*, int, Args a)
{
    CRoomPhysicsWorld* world = nullptr;
    CInstanceBody* body = NeedBodyAndWorld(self, &world);
    if (body == nullptr || !Finite({Real(a, 0), Real(a, 1), Real(a, 2), Real(a, 3)})) return;
    // The library needs a positive inertia for a body that turns.
    if (Real(a, 0) < 0.0 || !(Real(a, 3) > 0.0)) {
        Physics_Refuse("A physics body needs a mass of 0 or more and an inertia greater than 0");
        return;
    }
    const float s = world->pixelToMetre;
    body->SetMassProperties(Float(a, 0), Float(a, 1) * s, Float(a, 2) * s, Float(a, 3));
}

// Reads a value of a bound fixture: -1 without a body, 0 for an unknown id.
template <float (b2Fixture::*Get)() const>
void F_get_fixture(ScriptValue* r, CObjectInstance* self, CObjectInstance*, int, Args a)
{
    ScriptValue_SetReal(r, -1);
    CInstanceBody* body = NeedBody(self);
    if (body == nullptr) return;
    const b2Fixture* f = body->FindFixture(Round(a, 0));
    ScriptValue_SetReal(r, f != nullptr ? (f->*Get)() : 0.0);
}

enum class FixtureValue { Friction, Density, Restitution };

template <FixtureValue Which>
void F_set_fixture(ScriptValue* r, CObjectInstance* self, CObjectInstance*, int, Args a)
{
    ScriptValue_SetReal(r, 0);
    CInstanceBody* body = NeedBody(self);
    if (body == nullptr || !NonNegative(Real(a, 1), "fixture value")) return;
    b2Fixture* f = body->FindFixture(Round(a, 0));
    if (f == nullptr) return;
    const float v = Float(a, 1);
    switch (Which) {
    case FixtureValue::Friction: f->SetFriction(v); break;
    case FixtureValue::Restitution: f->SetRestitution(v); break;
    case FixtureValue::Density:
        f->SetDensity(v);
        body->body->ResetMassData();
        break;
    }
}

// True when a fixture of `inst` placed at the transform overlaps a fixture
// of `other` where it is.
bool TestOverlap(const CObjectInstance* inst, const CObjectInstance* other, const b2Transform& at)
{
    if (inst->physicsBody == nullptr || other->physicsBody == nullptr) return false;
    const b2Body* ob = other->physicsBody->body;
    for (const b2Fixture* f = inst->physicsBody->body->GetFixtureList(); f != nullptr; f = f->GetNext())
        for (const b2Fixture* g = ob->GetFixtureList(); g != nullptr; g = g->GetNext())
            if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, at, ob->GetTransform())) return true;
    return false;
}

void F_test_overlap(ScriptValue* r, CObjectInstance* self, CObjectInstance*, int, Args a)
{
    ScriptValue_SetReal(r, 0);
    if (NeedBody(self) == nullptr) return;
    int32_t target = Round(a, 3);
    if (target == -1) target = self->id;
    CRoomPhysicsWorld* world = NeedWorld();
    if (world == nullptr || !Finite({Real(a, 0), Real(a, 1), Real(a, 2)})) return;
    const float s = world->pixelToMetre;
    const b2Transform at(b2Vec2(Float(a, 0) * s, Float(a, 1) * s),
                         b2Rot(static_cast<float>(Real(a, 2) * kPhysicsPi / 180.0)));
    if (target >= 100000) {
        const CObjectInstance* inst = Instance_Find(target);
        if (inst == nullptr) Report("physics_test_overlap:   is not valid.");
        else if (TestOverlap(self, inst, at)) ScriptValue_SetReal(r, 1);
        return;
    }
    std::vector<CObjectInstance*> list;
    TargetInstances(target, &list);
    for (const CObjectInstance* inst : list) {
        if (!TestOverlap(self, inst, at)) continue;
        ScriptValue_SetReal(r, 1);
        return;
    }
}

void F_remove_fixture(ScriptValue* r, CObjectInstance* self, CObjectInstance*, int, Args a)
{
    ScriptValue_SetReal(r, -1);
    CRoomPhysicsWorld* world = NeedWorld(kNoBindWorld);
    if (world == nullptr) return;
    int32_t target = Round(a, 0);
    const int32_t id = Round(a, 1);
    if (target == -1) {
        if (self == nullptr) return;
        target = self->id;
    }
    std::vector<CObjectInstance*> list;
    if (target >= 100000) {
        CObjectInstance* inst = Instance_Find(target);
        if (inst == nullptr) {
            Report(kNotValid);
            return;
        }
        list.push_back(inst);
    } else {
        TargetInstances(target, &list);
    }
    for (CObjectInstance* inst : list)
        if (inst->physicsBody != nullptr) ScriptValue_SetReal(r, inst->physicsBody->RemoveFixture(world, id) ? 1 : 0);
}

// ---- Joints ---------------------------------------------------------------------------------------

constexpr const char* kNoJoint = "A joint does not exist";

// The instance an argument names: -1 the caller, -2 the other instance, an
// object index its first instance, an instance id that instance.
CObjectInstance* JointInstance(int32_t value, CObjectInstance* self, CObjectInstance* other)
{
    if (value == -1) return self;
    if (value == -2) return other;
    if (value >= 100000) return Instance_Find(value);
    const CObjectDef* obj = value >= 0 ? Object_Find(value) : nullptr;
    if (obj == nullptr || obj->familyInstances.first == nullptr) return nullptr;
    return obj->familyInstances.first->instance;
}

// The bodies of the two instances the first two arguments name, reporting
// what is missing; false then.
bool JointBodies(const char* name, CObjectInstance* self, CObjectInstance* other, Args a, CInstanceBody** bodyA,
                 CInstanceBody** bodyB)
{
    CObjectInstance* inst[2] = {};
    for (int n = 0; n < 2; ++n) {
        const int32_t value = Round(a, n);
        inst[n] = JointInstance(value, self, other);
        if (inst[n] != nullptr) continue;
        char text[64];
        std::snprintf(text, sizeof text, "Unable to find instance: %d", value);
        Report(text);
        return false;
    }
    *bodyA = inst[0]->physicsBody;
    *bodyB = inst[1]->physicsBody;
    if (*bodyA != nullptr && *bodyB != nullptr) return true;
    if (World() == nullptr) {
        Report(kNoWorld);
        return false;
    }
    char text[160];
    std::snprintf(text, sizeof text, "%s: An instance does not have an associated physics representation", name);
    Report(text);
    return false;
}

// The common path of the joint creators: the two bodies and the world, then
// the world's creation operation with them.
template <typename Make>
void CreateJoint(ScriptValue* r, const char* name, CObjectInstance* self, CObjectInstance* other, Args a, Make make)
{
    ScriptValue_SetReal(r, -1);
    CInstanceBody* bodyA = nullptr;
    CInstanceBody* bodyB = nullptr;
    if (!JointBodies(name, self, other, a, &bodyA, &bodyB)) return;
    if (CRoomPhysicsWorld* world = NeedWorld()) ScriptValue_SetReal(r, make(world, bodyA, bodyB));
}

#define PHYSICS_JOINT_BUILTIN(fn, name, body)                                                                \
    void fn(ScriptValue* r, CObjectInstance* self, CObjectInstance* other, int, Args a)                      \
    {                                                                                                        \
        CreateJoint(r, name, self, other, a,                                                                 \
                    [a](CRoomPhysicsWorld* w, CInstanceBody* ba, CInstanceBody* bb) { return w->body; });    \
    }

PHYSICS_JOINT_BUILTIN(F_joint_distance_create, "physics_joint_distance_create",
                      CreateDistanceJoint(ba, bb, Float(a, 2), Float(a, 3), Float(a, 4), Float(a, 5), Flag(a, 6)))
PHYSICS_JOINT_BUILTIN(F_joint_rope_create, "physics_rope_distance_create",
                      CreateRopeJoint(ba, bb, Float(a, 2), Float(a, 3), Float(a, 4), Float(a, 5), Float(a, 6),
                                      Flag(a, 7)))
PHYSICS_JOINT_BUILTIN(F_joint_revolute_create, "physics_joint_revolute_create",
                      CreateRevoluteJoint(ba, bb, Float(a, 2), Float(a, 3),
                                          static_cast<float>(Real(a, 4) * kPhysicsPi / 180.0),
                                          static_cast<float>(Real(a, 5) * kPhysicsPi / 180.0), Flag(a, 6),
                                          Float(a, 7), Float(a, 8), Flag(a, 9), Flag(a, 10)))
PHYSICS_JOINT_BUILTIN(F_joint_prismatic_create, "physics_joint_prismatic_create",
                      CreatePrismaticJoint(ba, bb, Float(a, 2), Float(a, 3), Float(a, 4), Float(a, 5), Float(a, 6),
                                           Float(a, 7), Flag(a, 8), Float(a, 9), Float(a, 10), Flag(a, 11),
                                           Flag(a, 12)))
PHYSICS_JOINT_BUILTIN(F_joint_pulley_create, "physics_joint_pulley_create",
                      CreatePulleyJoint(ba, bb, Float(a, 2), Float(a, 3), Float(a, 4), Float(a, 5), Float(a, 6),
                                        Float(a, 7), Float(a, 8), Float(a, 9), Float(a, 10), Flag(a, 11)))
PHYSICS_JOINT_BUILTIN(F_joint_wheel_create, "physics_joint_wheel_create",
                      CreateWheelJoint(ba, bb, Float(a, 2), Float(a, 3), Float(a, 4), Float(a, 5), Flag(a, 6),
                                       Float(a, 7), Float(a, 8), Float(a, 9), Float(a, 10), Flag(a, 11)))
PHYSICS_JOINT_BUILTIN(F_joint_weld_create, "physics_joint_weld_create",
                      CreateWeldJoint(ba, bb, Float(a, 2), Float(a, 3), Float(a, 4), Float(a, 5), Float(a, 6),
                                      Flag(a, 7)))
PHYSICS_JOINT_BUILTIN(F_joint_friction_create, "physics_joint_friction_create",
                      CreateFrictionJoint(ba, bb, Float(a, 2), Float(a, 3), Float(a, 4), Float(a, 5), Flag(a, 6)))
#undef PHYSICS_JOINT_BUILTIN

void F_joint_gear_create(ScriptValue* r, CObjectInstance* self, CObjectInstance* other, int, Args a)
{
    ScriptValue_SetReal(r, -1);
    CInstanceBody* bodyA = nullptr;
    CInstanceBody* bodyB = nullptr;
    if (!JointBodies("physics_joint_gear_create", self, other, a, &bodyA, &bodyB)) return;
    const int32_t joint1 = Round(a, 2);
    const int32_t joint2 = Round(a, 3);
    if (JointRecord_Find(joint1) == nullptr || JointRecord_Find(joint2) == nullptr) {
        Report(kNoJoint);
        return;
    }
    if (CRoomPhysicsWorld* world = NeedWorld())
        ScriptValue_SetReal(r, world->CreateGearJoint(bodyA, bodyB, joint1, joint2, Float(a, 4)));
}

CJointRecord* NeedJoint(Args a)
{
    CJointRecord* rec = JointRecord_Find(Round(a, 0));
    if (rec == nullptr) Report(kNoJoint);
    return rec;
}

void F_joint_enable_motor(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    if (CJointRecord* rec = NeedJoint(a)) rec->EnableMotor(Flag(a, 1));
}

void F_joint_get_value(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, Args a)
{
    ScriptValue_SetReal(r, 0);
    if (const CJointRecord* rec = NeedJoint(a)) ScriptValue_SetReal(r, rec->GetValue(Round(a, 1)));
}

void F_joint_set_value(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    if (CJointRecord* rec = NeedJoint(a)) rec->SetValue(Round(a, 1), Float(a, 2));
}

void F_joint_delete(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args a)
{
    if (CRoomPhysicsWorld* world = NeedWorld()) world->DestroyJoint(Round(a, 0));
}

// The family in its fixed order.
constexpr SOrderedBuiltin kPhysicsBuiltins[] = {
    {"physics_world_create", 1, nullptr},
    {"physics_world_gravity", 2, nullptr},
    {"physics_world_update_speed", 1, nullptr},
    {"physics_world_update_iterations", 1, nullptr},
    {"physics_world_draw_debug", 1, nullptr},
    {"physics_pause_enable", 1, nullptr},
    {"physics_fixture_create", 0, nullptr},
    {"physics_fixture_set_kinematic", 1, nullptr},
    {"physics_fixture_set_awake", 2, nullptr},
    {"physics_fixture_set_density", 2, nullptr},
    {"physics_fixture_set_restitution", 2, nullptr},
    {"physics_fixture_set_friction", 2, nullptr},
    {"physics_fixture_set_collision_group", 2, nullptr},
    {"physics_fixture_set_sensor", 2, nullptr},
    {"physics_fixture_set_linear_damping", 2, nullptr},
    {"physics_fixture_set_angular_damping", 2, nullptr},
    {"physics_fixture_set_circle_shape", 2, nullptr},
    {"physics_fixture_set_box_shape", 3, nullptr},
    {"physics_fixture_set_edge_shape", 5, nullptr},
    {"physics_fixture_set_polygon_shape", 1, nullptr},
    {"physics_fixture_set_chain_shape", 2, nullptr},
    {"physics_fixture_add_point", 3, nullptr},
    {"physics_fixture_bind", 2, nullptr},
    {"physics_fixture_bind_ext", 4, nullptr},
    {"physics_fixture_delete", 1, nullptr},
    {"physics_apply_force", 4, nullptr},
    {"physics_apply_impulse", 4, nullptr},
    {"physics_apply_angular_impulse", 1, nullptr},
    {"physics_apply_local_force", 4, nullptr},
    {"physics_apply_local_impulse", 4, nullptr},
    {"physics_apply_torque", 1, nullptr},
    {"physics_mass_properties", 4, nullptr},
    {"physics_draw_debug", 0, nullptr},
    {"physics_test_overlap", 4, nullptr},
    {"physics_remove_fixture", 2, nullptr},
    {"physics_get_friction", 1, nullptr},
    {"physics_get_density", 1, nullptr},
    {"physics_get_restitution", 1, nullptr},
    {"physics_set_friction", 2, nullptr},
    {"physics_set_density", 2, nullptr},
    {"physics_set_restitution", 2, nullptr},
    {"physics_joint_distance_create", 7, nullptr},
    {"physics_joint_rope_create", 8, nullptr},
    {"physics_joint_revolute_create", 11, nullptr},
    {"physics_joint_prismatic_create", 13, nullptr},
    {"physics_joint_pulley_create", 12, nullptr},
    {"physics_joint_wheel_create", 12, nullptr},
    {"physics_joint_gear_create", 5, nullptr},
    {"physics_joint_weld_create", 8, nullptr},
    {"physics_joint_friction_create", 7, nullptr},
    {"physics_joint_enable_motor", 2, nullptr},
    {"physics_joint_get_value", 2, nullptr},
    {"physics_joint_set_value", 3, nullptr},
    {"physics_joint_delete", 1, nullptr},
    {"physics_particle_create", 8, nullptr},
    {"physics_particle_delete", 1, nullptr},
    {"physics_particle_delete_region_circle", 3, nullptr},
    {"physics_particle_delete_region_box", 4, nullptr},
    {"physics_particle_delete_region_poly", 1, nullptr},
    {"physics_particle_set_flags", 2, nullptr},
    {"physics_particle_set_category_flags", 2, nullptr},
    {"physics_particle_draw", 4, nullptr},
    {"physics_particle_draw_ext", 9, nullptr},
    {"physics_particle_count", 0, nullptr},
    {"physics_particle_get_data", 2, nullptr},
    {"physics_particle_get_data_particle", 3, nullptr},
    {"physics_particle_group_begin", 12, nullptr},
    {"physics_particle_group_circle", 2, nullptr},
    {"physics_particle_group_box", 3, nullptr},
    {"physics_particle_group_polygon", 1, nullptr},
    {"physics_particle_group_add_point", 3, nullptr},
    {"physics_particle_group_end", 0, nullptr},
    {"physics_particle_group_join", 2, nullptr},
    {"physics_particle_group_delete", 1, nullptr},
    {"physics_particle_group_count", 1, nullptr},
    {"physics_particle_group_get_data", 3, nullptr},
    {"physics_particle_group_get_mass", 1, nullptr},
    {"physics_particle_group_get_inertia", 1, nullptr},
    {"physics_particle_group_get_centre_x", 1, nullptr},
    {"physics_particle_group_get_centre_y", 1, nullptr},
    {"physics_particle_group_get_vel_x", 1, nullptr},
    {"physics_particle_group_get_vel_y", 1, nullptr},
    {"physics_particle_group_get_ang_vel", 1, nullptr},
    {"physics_particle_group_get_x", 1, nullptr},
    {"physics_particle_group_get_y", 1, nullptr},
    {"physics_particle_group_get_angle", 1, nullptr},
    {"physics_particle_set_group_flags", 2, nullptr},
    {"physics_particle_get_group_flags", 1, nullptr},
    {"physics_particle_get_max_count", 0, nullptr},
    {"physics_particle_get_radius", 0, nullptr},
    {"physics_particle_get_density", 0, nullptr},
    {"physics_particle_get_damping", 0, nullptr},
    {"physics_particle_get_gravity_scale", 0, nullptr},
    {"physics_particle_set_max_count", 1, nullptr},
    {"physics_particle_set_radius", 1, nullptr},
    {"physics_particle_set_density", 1, nullptr},
    {"physics_particle_set_damping", 1, nullptr},
    {"physics_particle_set_gravity_scale", 1, nullptr},
};

}  // namespace

void RegisterPhysicsFunctions()
{
    Builtin_Offer("physics_world_create", F_world_create);
    Builtin_Offer("physics_world_gravity", F_world_gravity);
    Builtin_Offer("physics_world_update_speed", F_world_update_speed);
    Builtin_Offer("physics_world_update_iterations", F_world_update_iterations);
    Builtin_Offer("physics_world_draw_debug", F_world_draw_debug);
    Builtin_Offer("physics_pause_enable", F_pause_enable);
    Builtin_Offer("physics_draw_debug", F_draw_debug);
    Builtin_Offer("physics_fixture_create", F_fixture_create);
    Builtin_Offer("physics_fixture_set_kinematic", F_fixture_set_kinematic);
    Builtin_Offer("physics_fixture_set_awake", F_fixture_set_awake);
    Builtin_Offer("physics_fixture_set_density", F_fixture_set_density);
    Builtin_Offer("physics_fixture_set_restitution", F_fixture_set_restitution);
    Builtin_Offer("physics_fixture_set_friction", F_fixture_set_friction);
    Builtin_Offer("physics_fixture_set_collision_group", F_fixture_set_collision_group);
    Builtin_Offer("physics_fixture_set_sensor", F_fixture_set_sensor);
    Builtin_Offer("physics_fixture_set_linear_damping", F_fixture_set_linear_damping);
    Builtin_Offer("physics_fixture_set_angular_damping", F_fixture_set_angular_damping);
    Builtin_Offer("physics_fixture_set_circle_shape", F_fixture_set_circle_shape);
    Builtin_Offer("physics_fixture_set_box_shape", F_fixture_set_box_shape);
    Builtin_Offer("physics_fixture_set_edge_shape", F_fixture_set_edge_shape);
    Builtin_Offer("physics_fixture_set_polygon_shape", F_fixture_set_polygon_shape);
    Builtin_Offer("physics_fixture_set_chain_shape", F_fixture_set_chain_shape);
    Builtin_Offer("physics_fixture_add_point", F_fixture_add_point);
    Builtin_Offer("physics_fixture_bind", F_fixture_bind);
    Builtin_Offer("physics_fixture_bind_ext", F_fixture_bind_ext);
    Builtin_Offer("physics_fixture_delete", F_fixture_delete);
    Builtin_Offer("physics_apply_force", F_apply<&CInstanceBody::ApplyForce>);
    Builtin_Offer("physics_apply_impulse", F_apply<&CInstanceBody::ApplyImpulse>);
    Builtin_Offer("physics_apply_angular_impulse", F_apply_angular_impulse);
    Builtin_Offer("physics_apply_local_force", F_apply<&CInstanceBody::ApplyLocalForce>);
    Builtin_Offer("physics_apply_local_impulse", F_apply<&CInstanceBody::ApplyLocalImpulse>);
    Builtin_Offer("physics_apply_torque", F_apply_torque);
    Builtin_Offer("physics_mass_properties", F_mass_properties);
    Builtin_Offer("physics_test_overlap", F_test_overlap);
    Builtin_Offer("physics_remove_fixture", F_remove_fixture);
    Builtin_Offer("physics_get_friction", F_get_fixture<&b2Fixture::GetFriction>);
    Builtin_Offer("physics_get_density", F_get_fixture<&b2Fixture::GetDensity>);
    Builtin_Offer("physics_get_restitution", F_get_fixture<&b2Fixture::GetRestitution>);
    Builtin_Offer("physics_set_friction", F_set_fixture<FixtureValue::Friction>);
    Builtin_Offer("physics_set_density", F_set_fixture<FixtureValue::Density>);
    Builtin_Offer("physics_set_restitution", F_set_fixture<FixtureValue::Restitution>);
    Builtin_Offer("physics_joint_distance_create", F_joint_distance_create);
    Builtin_Offer("physics_joint_rope_create", F_joint_rope_create);
    Builtin_Offer("physics_joint_revolute_create", F_joint_revolute_create);
    Builtin_Offer("physics_joint_prismatic_create", F_joint_prismatic_create);
    Builtin_Offer("physics_joint_pulley_create", F_joint_pulley_create);
    Builtin_Offer("physics_joint_wheel_create", F_joint_wheel_create);
    Builtin_Offer("physics_joint_gear_create", F_joint_gear_create);
    Builtin_Offer("physics_joint_weld_create", F_joint_weld_create);
    Builtin_Offer("physics_joint_friction_create", F_joint_friction_create);
    Builtin_Offer("physics_joint_enable_motor", F_joint_enable_motor);
    Builtin_Offer("physics_joint_get_value", F_joint_get_value);
    Builtin_Offer("physics_joint_set_value", F_joint_set_value);
    Builtin_Offer("physics_joint_delete", F_joint_delete);
    RegisterPhysicsParticleFunctions();
    Builtin_RegisterInOrder(kPhysicsBuiltins, static_cast<int>(std::size(kPhysicsBuiltins)));
}
