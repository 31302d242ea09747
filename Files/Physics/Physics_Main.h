// What the rest of the runner sees of the physics subsystem: a room's world,
// binding an instance's fixture, removing its body and the phy_ variables.
// The rigid-body library itself stays behind this header.
#pragma once

#include <cstdint>

class IBuffer;
struct CObjectInstance;
struct SPhysicsWorldState;
class CInstanceBody;

// Installs the handler through which a refused library call is reported as
// a runtime error (debug mode).
void Physics_InstallAssertHandler();
// Whether refused calls are reported; the reset returns to ignoring them.
bool Physics_AssertHandlerInstalled();
void Physics_ResetAssertHandler();
// Registers the physics built-ins.
void RegisterPhysicsFunctions();

// The physics world of a room, owned by the room.
class CRoomPhysicsWorld {
public:
    // A world of 0.1 metres per pixel stepped 30 times a second.
    CRoomPhysicsWorld();
    // A new world: the room's pixels-to-metres scale and its speed.
    CRoomPhysicsWorld(float pixelsToMetres, int32_t updateSpeed);
    ~CRoomPhysicsWorld();
    CRoomPhysicsWorld(const CRoomPhysicsWorld&) = delete;
    CRoomPhysicsWorld& operator=(const CRoomPhysicsWorld&) = delete;
    // A new world with the other's gravity, scale, update speed and
    // iterations (a copy of a room); no bodies.
    static CRoomPhysicsWorld* Clone(const CRoomPhysicsWorld* other);
    // Gravity in metres per second squared; a non-zero one wakes sleeping
    // dynamic bodies.
    void SetGravity(float x, float y);
    float GravityX() const;
    float GravityY() const;
    // One step of the world at the room's speed (sub-steps, positions copied
    // back to the instances, collision events of the touching pairs).
    void Step(int32_t roomSpeed, bool anyOnPath);
    // Draws the world for debugging: the phy_debug_render_ bits choose
    // shapes (1), joints (2), centres of mass (4), bounding boxes (8) and
    // collision pairs (64).
    void DrawDebug(int32_t flags);

    // Joints between the bodies a and b (a is the library's body A);
    // positions and lengths in room pixels unless said, angles in radians.
    // Each returns the new joint id, or -1 when the joint is refused.
    int32_t CreateDistanceJoint(CInstanceBody* a, CInstanceBody* b, float x1, float y1, float x2, float y2,
                                bool collide);
    int32_t CreateRopeJoint(CInstanceBody* a, CInstanceBody* b, float x1, float y1, float x2, float y2,
                            float maxLength, bool collide);
    int32_t CreateRevoluteJoint(CInstanceBody* a, CInstanceBody* b, float x, float y, float lower, float upper,
                                bool limit, float maxMotorTorque, float motorSpeed, bool motor, bool collide);
    int32_t CreatePrismaticJoint(CInstanceBody* a, CInstanceBody* b, float x, float y, float axisX, float axisY,
                                 float lower, float upper, bool limit, float maxMotorForce, float motorSpeed,
                                 bool motor, bool collide);
    // The ground anchors are pixels; the body anchors metres in each body's
    // own frame.
    int32_t CreatePulleyJoint(CInstanceBody* a, CInstanceBody* b, float gx1, float gy1, float gx2, float gy2,
                              float lx1, float ly1, float lx2, float ly2, float ratio, bool collide);
    int32_t CreateWheelJoint(CInstanceBody* a, CInstanceBody* b, float x, float y, float axisX, float axisY,
                             bool motor, float maxMotorTorque, float motorSpeed, float frequency, float dampingRatio,
                             bool collide);
    int32_t CreateWeldJoint(CInstanceBody* a, CInstanceBody* b, float x, float y, float referenceAngle,
                            float frequency, float dampingRatio, bool collide);
    int32_t CreateFrictionJoint(CInstanceBody* a, CInstanceBody* b, float x, float y, float maxForce,
                                float maxTorque, bool collide);
    int32_t CreateGearJoint(CInstanceBody* a, CInstanceBody* b, int32_t joint1, int32_t joint2, float ratio);
    bool DestroyJoint(int32_t id);
    void DestroyAllJoints();

    // Particles. Positions and lengths in room pixels, speeds in pixels per
    // second, angles in degrees, colours 0xBBGGRR with an alpha of 0..1, the
    // category the particle's user value (0 stands for every category).
    int32_t CreateParticle(uint32_t flags, float x, float y, float vx, float vy, int32_t colour, float alpha,
                           int32_t category);
    void DeleteParticle(int32_t index);
    void DeleteParticlesInCircle(float x, float y, float radius);
    void DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight);
    // Up to 8 room positions as x, y pairs.
    void DeleteParticlesInPolygon(const float* points, int32_t count);
    void SetParticleFlags(int32_t index, uint32_t flags);
    void SetCategoryFlags(int32_t category, uint32_t flags);
    int32_t ParticleCount() const;
    // A group is described by begin, a shape (kept for the next groups) and
    // polygon points, and made by end, which gives its index or -1.
    void ParticleGroupBegin(uint32_t flags, uint32_t groupFlags, float x, float y, float angle, float vx, float vy,
                            float angularSpeed, int32_t colour, float alpha, float strength, int32_t category);
    void ParticleGroupCircle(float radius);
    void ParticleGroupBox(float halfWidth, float halfHeight);
    void ParticleGroupPolygon();
    void ParticleGroupAddPoint(float x, float y);
    int32_t ParticleGroupEnd();
    void ParticleGroupJoin(int32_t to, int32_t from);
    void ParticleGroupDelete(int32_t group);
    void SetGroupFlags(int32_t group, uint32_t flags);
    // Group values; 0 for an index that names no group.
    enum class GroupValue { Mass, Inertia, CentreX, CentreY, VelX, VelY, AngularVelocity, X, Y, Angle };
    uint32_t GetGroupFlags(int32_t group) const;
    int32_t GroupParticleCount(int32_t group) const;
    double GroupGetValue(int32_t group, GroupValue which) const;
    // Writes the particles [first, end) into the buffer, the fields the data
    // flags choose (1 flags, 2 position, 4 velocity, 8 colour, 16 category)
    // one after another, and puts the buffer's position back.
    void WriteParticleData(IBuffer* buffer, uint32_t dataFlags, int32_t first, int32_t end) const;
    void GetParticleData(IBuffer* buffer, uint32_t dataFlags) const;
    void GetSingleParticleData(int32_t index, IBuffer* buffer, uint32_t dataFlags) const;
    void GetGroupData(int32_t group, IBuffer* buffer, uint32_t dataFlags) const;
    // Draws a sprite frame at every particle whose flags are 0 or share a
    // bit with the filter and whose category matches (0: any); the plain
    // form in each particle's colour, the extended one scaled, turned by
    // the angle (radians) and in one colour.
    void DrawParticles(uint32_t flagsFilter, int32_t category, int32_t sprite, int32_t frame) const;
    void DrawParticlesExt(uint32_t flagsFilter, int32_t category, int32_t sprite, int32_t frame, float xscale,
                          float yscale, float angle, int32_t colour, float alpha) const;

    float pixelToMetre = 0.1f;   // metres per pixel
    int32_t updateSpeed = 30;    // sub-steps per second
    int32_t iterations = 10;     // velocity and position iterations per sub-step
    bool paused = false;
    SPhysicsWorldState* state = nullptr;   // owned: the library side

private:
    void StepWorld(int32_t roomSpeed, bool anyOnPath);
};

// The fixture an instance's object asks for, in world units: a circle
// (shape 0, radius in metres, centre offset in pixels) or a box or polygon
// (shape 1 or 2, pointCount points as x, y pairs in metres). Density,
// restitution, group, damping, friction, sensor, awake and kinematic come
// from the instance's object.
struct SInstanceFixture {
    int32_t shape;
    float radius;
    float offsetX;
    float offsetY;
    int32_t pointCount;
    const float* points;
};

// Binds the fixture to the instance, creating its body at the instance's
// position and angle when it has none.
void PhysicsWorld_BindFixture(CRoomPhysicsWorld* world, CObjectInstance* inst, const SInstanceFixture& fixture);
// Removes the instance's body (with its joints) from its world and deletes
// its record; the world's stacked contacts forget the body's fixtures.
void PhysicsWorld_DestroyBody(CRoomPhysicsWorld* world, CObjectInstance* inst);

// The physics variables of an instance with a physics body.
enum BuiltInPhysicsVariable {
    PHY_ROTATION, PHY_POSITION_X, PHY_POSITION_Y, PHY_ANGULAR_VELOCITY, PHY_LINEAR_VELOCITY_X,
    PHY_LINEAR_VELOCITY_Y, PHY_SPEED_X, PHY_SPEED_Y, PHY_ANGULAR_DAMPING, PHY_LINEAR_DAMPING, PHY_BULLET,
    PHY_FIXED_ROTATION, PHY_ACTIVE, PHY_MASS, PHY_INERTIA, PHY_COM_X, PHY_COM_Y, PHY_SPEED, PHY_DYNAMIC,
    PHY_KINEMATIC, PHY_SLEEPING, PHY_POSITION_XPREVIOUS, PHY_POSITION_YPREVIOUS, PHY_COLLISION_POINTS,
    PHY_COLLISION_X, PHY_COLLISION_Y, PHY_COL_NORMAL_X, PHY_COL_NORMAL_Y,
};
// Reads (writes) a physics variable of an instance; false when the access
// fails (no body, or no world in the running room).
bool Physics_GetVariable(CObjectInstance* inst, int variable, int64_t arrayIndex, double* out);
bool Physics_SetVariable(CObjectInstance* inst, int variable, int64_t arrayIndex, double value);
