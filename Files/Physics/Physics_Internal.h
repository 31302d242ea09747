// The library side of the physics subsystem, shared by the files of this
// folder only: the world's state, instance bodies and fixture templates.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Files/Physics/Physics_Main.h"
#include "Files/Physics/Physics_Particles.h"
#include "Platform/Hash.h"

constexpr double kPhysicsPi = 3.1415927410125732;   // single-precision pi, used as a double
constexpr int32_t kPhysicsCategories = 32;
constexpr int32_t kContactManifolds = 8;
constexpr int32_t kMaxSubStepsPerFrame = 100;
constexpr int32_t kMaxIterations = 1000;

// Library radians as script degrees, and back, each stored as a float.
inline float Physics_Degrees(float radians)
{
    return static_cast<float>(static_cast<double>(radians) * 180.0 / kPhysicsPi);
}
inline float Physics_Radians(double degrees)
{
    return static_cast<float>(degrees * kPhysicsPi / 180.0);
}

// Reports a call refused because the library would reject its values.
void Physics_Refuse(const char* text);
// Whether the points can make a library polygon: none closer together than
// the library's welding distance, and an area.
bool Physics_PolygonHasArea(const std::vector<b2Vec2>& points);

// One of the 32 collision categories of a world.
struct SCollisionCategory {
    int32_t objectIndex = -1;   // -1 free
    uint32_t categoryBits = 0;
    uint32_t maskBits = 0;
};

// The touches of one fixture pair during one step: a manifold per sub-step.
struct SPhysicsContact {
    int32_t manifoldCount = 0;
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    int32_t pointCount[kContactManifolds] = {};
    // normal x, normal y, point 0 x, point 0 y, point 1 x, point 1 y (metres)
    float world[kContactManifolds][6] = {};
    void AddManifold(const b2Manifold& manifold, const b2WorldManifold& worldManifold);
};

// Stacks every solved touch (and a sensor's first overlap) for the world.
class CRunnerContactListener : public b2ContactListener {
public:
    explicit CRunnerContactListener(CRoomPhysicsWorld* world) : world_(world) {}
    void BeginContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    CRoomPhysicsWorld* world_;
};

// Decides collisions with the world's 32-bit categories and masks and the
// fixture's 16-bit group.
class CRunnerContactFilter : public b2ContactFilter {
public:
    explicit CRunnerContactFilter(CRoomPhysicsWorld* world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    CRoomPhysicsWorld* world_;
};

// Draws what the library's debug walk hands it with the engine's lines,
// triangles and ellipses, in room pixels.
class CPhysicsDebugRender : public b2Draw {
public:
    explicit CPhysicsDebugRender(CRoomPhysicsWorld* world) : world_(world) {}
    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& colour) override;
    // Outlines each particle in its colour, or in the current draw colour
    // when the system has never had one (colours null).
    void DrawParticles(const b2Vec2* centres, float radius, const SParticleColour* colours, int32 count);

private:
    float Scale() const;
    CRoomPhysicsWorld* world_;
};

// The engine colour of a library colour: each channel x 256, low byte.
uint32_t Physics_DebugColour(const b2Color& colour);

struct SPhysicsWorldState {
    explicit SPhysicsWorldState(CRoomPhysicsWorld* owner, b2Vec2 gravity)
        : world(gravity), listener(owner), filter(owner), drawer(owner)
    {
    }
    b2World world;
    CRunnerContactListener listener;
    CRunnerContactFilter filter;
    CPhysicsDebugRender drawer;
    // The contact stack of the step under way, with the pair index that finds
    // a record by its two fixtures.
    std::vector<SPhysicsContact> contacts;
    std::unordered_map<uint64_t, size_t> contactIndex;
    const SPhysicsContact* current = nullptr;   // the record whose events run
    SCollisionCategory categories[kPhysicsCategories];
    CParticleSystem particles;
    SParticleGroupDef groupDef;   // the particle group being described
};

// The body of an instance in its room's world.
class CInstanceBody {
public:
    CInstanceBody(b2Body* body, int32_t slot, float offsetX, float offsetY);

    void SetPosition(float x, float y);
    void SetRotation(float degrees);
    void SetLinearVelocity(float vx, float vy);
    void SetAngularVelocity(float degrees);
    void SetMassProperties(float mass, float centreX, float centreY, float inertia);
    void ApplyForce(float px, float py, float fx, float fy);
    void ApplyImpulse(float px, float py, float ix, float iy);
    void ApplyLocalForce(float px, float py, float fx, float fy);
    void ApplyLocalImpulse(float px, float py, float ix, float iy);
    void ApplyTorque(float torque);
    void ApplyAngularImpulse(float impulse);

    int32_t RegisterFixture(b2Fixture* fixture);
    bool RemoveFixture(CRoomPhysicsWorld* world, int32_t id);
    b2Fixture* FindFixture(int32_t id) const { return fixtures.Find(id); }
    // Outlines the body's circles and polygons, k pixels per metre.
    void DrawDebug(float k) const;

    b2Body* body;
    float offsetX;
    float offsetY;
    float previousX;
    float previousY;
    int32_t slot;
    int32_t nextFixtureId = 0;
    Hash<b2Fixture> fixtures{16};
};

// A description of one fixture that binds copy into library fixtures.
class CFixtureTemplate {
public:
    enum class Shape { None, Circle, Box, Polygon, Edge, Chain };
    explicit CFixtureTemplate(int32_t id);

    void SetCircleShape(float radius);
    void SetBoxShape(float halfWidth, float halfHeight);
    void SetPolygonShape();
    void SetEdgeShape(float x1, float y1, float x2, float y2);
    void SetChainShape(bool loop);
    bool AddPoint(float x, float y);
    bool ValidatePolygon() const;
    // Builds the polygon or chain from the points; false (reported) when
    // the points cannot make one.
    bool ApplyPoints(CObjectInstance* inst);

    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool awake = true;
    bool kinematic = false;
    bool closedLoop = false;
    int32_t id;
    Shape kind = Shape::None;
    std::vector<b2Vec2> points;
    std::unique_ptr<b2Shape> shape;
    b2FixtureDef def;
};

CFixtureTemplate* FixtureTemplate_Create();
CFixtureTemplate* FixtureTemplate_Find(int32_t id);
bool FixtureTemplate_Delete(int32_t id);

// A joint the engine made, under the id scripts hold. Rope joints are
// library distance joints, so the record keeps the kind scripts see; the
// frequency and damping ratio of distance, wheel and weld joints stay here
// and become the library's stiffness and damping for the current masses.
struct CJointRecord {
    CRoomPhysicsWorld* world;
    b2Joint* joint;
    int32_t id;
    int32_t kind;   // b2JointType; e_ropeJoint for a rope
    float frequency = 0.0f;
    float dampingRatio = 0.0f;

    void EnableMotor(bool flag);
    float GetValue(int32_t field) const;
    void SetValue(int32_t field, float value);
    // Hands the frequency and damping ratio to the library joint.
    void ApplySpring();
};

CJointRecord* JointRecord_Create(CRoomPhysicsWorld* world, const b2JointDef& def, int32_t kind);
CJointRecord* JointRecord_Find(int32_t id);
CJointRecord* JointRecord_FindByJoint(b2Joint* joint);
// Removes the record, destroys its library joint in its own world (gear
// joints coupling it first) and deletes the record; false for an unknown id.
bool JointRecord_Destroy(int32_t id);
// Destroys every joint on the body's joint list.
void JointRecord_DestroyBodyJoints(b2Body* body);
// Refreshes the springs of the world's distance, wheel and weld joints.
void JointRecord_ApplySprings(CRoomPhysicsWorld* world);

// Offers the physics_particle_ built-ins (registered in the family's order
// by RegisterPhysicsFunctions).
void RegisterPhysicsParticleFunctions();

// The instance a library body belongs to, or null.
inline CObjectInstance* Physics_BodyInstance(const b2Body* body)
{
    // The library gives user data only through a non-const body.
    return reinterpret_cast<CObjectInstance*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

// Binding, categories and contacts of a world (PhysicsWorld_Class.cpp).
int32_t PhysicsWorld_Bind(CRoomPhysicsWorld* world, CFixtureTemplate* tmpl, CObjectInstance* inst, float offsetX,
                          float offsetY);
int32_t PhysicsWorld_GetCategorySlot(CRoomPhysicsWorld* world, int32_t objectIndex);
void PhysicsWorld_RecordContact(CRoomPhysicsWorld* world, b2Contact* contact);
void PhysicsWorld_ClearFixtureFromContacts(CRoomPhysicsWorld* world, const b2Fixture* fixture);
int32_t PhysicsWorld_CollisionPointCount(const CRoomPhysicsWorld* world, const CObjectInstance* inst);
bool PhysicsWorld_GetContactPoint(const CRoomPhysicsWorld* world, const CObjectInstance* inst, int32_t n, float* x,
                                  float* y, bool normal);
b2Vec2 PhysicsWorld_RotateOffset(float angle, b2Vec2 v);
