// Instance bodies: moving, turning and pushing an instance's library body,
// numbering its fixtures, and the phy_ variables that scripts read and write.
#include <cmath>

#include "Files/Physics/Physics_Internal.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"

CInstanceBody::CInstanceBody(b2Body* b, int32_t categorySlot, float x, float y)
    : body(b), offsetX(x), offsetY(y), previousX(b->GetPosition().x), previousY(b->GetPosition().y),
      slot(categorySlot)
{
}

void CInstanceBody::SetPosition(float x, float y)
{
    body->SetTransform(b2Vec2(x, y), body->GetAngle());
    body->SetAwake(true);
}

void CInstanceBody::SetRotation(float degrees)
{
    body->SetTransform(body->GetPosition(), static_cast<float>(degrees * kPhysicsPi / 180.0));
    body->SetAwake(true);
}

void CInstanceBody::SetLinearVelocity(float vx, float vy)
{
    // A static body given a speed becomes kinematic and stays so.
    if (vx * vx + vy * vy > 0.0f && body->GetType() == b2_staticBody) body->SetType(b2_kinematicBody);
    body->SetLinearVelocity(b2Vec2(vx, vy));
    body->SetAwake(true);
}

void CInstanceBody::SetAngularVelocity(float degrees)
{
    body->SetAngularVelocity(static_cast<float>(degrees * kPhysicsPi / 180.0));
    body->SetAwake(true);
}

void CInstanceBody::SetMassProperties(float mass, float centreX, float centreY, float inertia)
{
    b2MassData data;
    data.mass = mass;
    data.center = b2Vec2(centreX, centreY);
    data.I = inertia;
    body->SetMassData(&data);
}

void CInstanceBody::ApplyForce(float px, float py, float fx, float fy)
{
    body->ApplyForce(b2Vec2(fx, fy), b2Vec2(px, py), true);
}

void CInstanceBody::ApplyImpulse(float px, float py, float ix, float iy)
{
    body->ApplyLinearImpulse(b2Vec2(ix, iy), b2Vec2(px, py), true);
}

void CInstanceBody::ApplyLocalForce(float px, float py, float fx, float fy)
{
    body->ApplyForce(body->GetWorldVector(b2Vec2(fx, fy)), body->GetWorldPoint(b2Vec2(px, py)), true);
}

void CInstanceBody::ApplyLocalImpulse(float px, float py, float ix, float iy)
{
    body->ApplyLinearImpulse(body->GetWorldVector(b2Vec2(ix, iy)), body->GetWorldPoint(b2Vec2(px, py)), true);
}

void CInstanceBody::ApplyTorque(float torque)
{
    body->ApplyTorque(torque, true);
}

void CInstanceBody::ApplyAngularImpulse(float impulse)
{
    body->ApplyAngularImpulse(impulse, true);
}

int32_t CInstanceBody::RegisterFixture(b2Fixture* fixture)
{
    const int32_t id = nextFixtureId++;
    bool ours = fixture == nullptr;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr && !ours; f = f->GetNext()) ours = f == fixture;
    if (ours) fixtures.Insert(id, fixture);
    return id;
}

bool CInstanceBody::RemoveFixture(CRoomPhysicsWorld* world, int32_t id)
{
    b2Fixture* f = fixtures.Find(id);
    if (f == nullptr) return false;
    if (world != nullptr) PhysicsWorld_ClearFixtureFromContacts(world, f);
    body->DestroyFixture(f);
    fixtures.Delete(id);
    return true;
}

// ---- The phy_ variables --------------------------------------------------------------------------

namespace {

CRoomPhysicsWorld* RunningWorld()
{
    return g_CurrentRoom != nullptr ? g_CurrentRoom->physicsWorld : nullptr;
}

double RoomSpeed()
{
    return g_CurrentRoom != nullptr && g_CurrentRoom->speed > 0 ? g_CurrentRoom->speed : 1;
}

}  // namespace

bool Physics_GetVariable(CObjectInstance* inst, int variable, int64_t arrayIndex, double* out)
{
    CRoomPhysicsWorld* world = RunningWorld();
    if (variable >= PHY_COLLISION_POINTS) {
        if (world == nullptr) return false;
        if (variable == PHY_COLLISION_POINTS) {
            *out = PhysicsWorld_CollisionPointCount(world, inst);
            return true;
        }
        float x = 0.0f;
        float y = 0.0f;
        const bool normal = variable == PHY_COL_NORMAL_X || variable == PHY_COL_NORMAL_Y;
        if (arrayIndex < 0 || arrayIndex > INT32_MAX ||
            !PhysicsWorld_GetContactPoint(world, inst, static_cast<int32_t>(arrayIndex), &x, &y, normal))
            return false;
        *out = (variable == PHY_COLLISION_X || variable == PHY_COL_NORMAL_X) ? x : y;
        return true;
    }
    if (inst == nullptr || inst->physicsBody == nullptr) return false;
    const CInstanceBody* rec = inst->physicsBody;
    const b2Body* b = rec->body;
    switch (variable) {
    case PHY_ROTATION: *out = Physics_Degrees(b->GetAngle()); return true;
    case PHY_ANGULAR_VELOCITY: *out = Physics_Degrees(b->GetAngularVelocity()); return true;
    case PHY_ANGULAR_DAMPING: *out = b->GetAngularDamping(); return true;
    case PHY_LINEAR_DAMPING: *out = b->GetLinearDamping(); return true;
    case PHY_BULLET: *out = b->IsBullet() ? 1.0 : 0.0; return true;
    case PHY_FIXED_ROTATION: *out = b->IsFixedRotation() ? 1.0 : 0.0; return true;
    case PHY_ACTIVE: *out = b->IsEnabled() ? 1.0 : 0.0; return true;
    case PHY_MASS: *out = b->GetMass(); return true;
    case PHY_INERTIA: *out = b->GetInertia(); return true;
    case PHY_DYNAMIC: *out = b->GetType() == b2_dynamicBody ? 1.0 : 0.0; return true;
    case PHY_KINEMATIC: *out = b->GetType() == b2_kinematicBody ? 1.0 : 0.0; return true;
    case PHY_SLEEPING: *out = b->IsAwake() ? 0.0 : 1.0; return true;
    default: break;
    }
    // The rest are in room pixels.
    if (world == nullptr) return false;
    const double scale = world->pixelToMetre;
    const double roomSpeed = RoomSpeed();
    const b2Vec2 v = b->GetLinearVelocity();
    switch (variable) {
    case PHY_POSITION_X: *out = static_cast<float>(b->GetPosition().x / scale); return true;
    case PHY_POSITION_Y: *out = static_cast<float>(b->GetPosition().y / scale); return true;
    case PHY_LINEAR_VELOCITY_X: *out = static_cast<float>(v.x / scale); return true;
    case PHY_LINEAR_VELOCITY_Y: *out = static_cast<float>(v.y / scale); return true;
    case PHY_SPEED_X: *out = static_cast<float>(v.x / scale / roomSpeed); return true;
    case PHY_SPEED_Y: *out = static_cast<float>(v.y / scale / roomSpeed); return true;
    case PHY_SPEED: {
        const double sx = static_cast<float>(v.x / scale / roomSpeed);
        const double sy = static_cast<float>(v.y / scale / roomSpeed);
        *out = static_cast<float>(std::sqrt(sx * sx + sy * sy));
        return true;
    }
    case PHY_COM_X: *out = static_cast<float>(b->GetWorldCenter().x / scale); return true;
    case PHY_COM_Y: *out = static_cast<float>(b->GetWorldCenter().y / scale); return true;
    case PHY_POSITION_XPREVIOUS: *out = static_cast<float>(rec->previousX / scale); return true;
    case PHY_POSITION_YPREVIOUS: *out = static_cast<float>(rec->previousY / scale); return true;
    default: return false;
    }
}

bool Physics_SetVariable(CObjectInstance* inst, int variable, int64_t, double value)
{
    if (inst == nullptr || inst->physicsBody == nullptr) return false;
    CInstanceBody* rec = inst->physicsBody;
    b2Body* b = rec->body;
    const auto f = static_cast<float>(value);
    // The library rejects values that are not finite numbers.
    if (!std::isfinite(f)) {
        Physics_Refuse("A physics body value must be a finite number");
        return true;
    }
    switch (variable) {
    case PHY_ROTATION: rec->SetRotation(f); return true;
    case PHY_ANGULAR_VELOCITY: rec->SetAngularVelocity(f); return true;
    case PHY_ANGULAR_DAMPING:
    case PHY_LINEAR_DAMPING:
        if (f < 0.0f) {
            Physics_Refuse("A physics body damping must not be negative");
            return true;
        }
        if (variable == PHY_ANGULAR_DAMPING) b->SetAngularDamping(f);
        else b->SetLinearDamping(f);
        return true;
    case PHY_BULLET: b->SetBullet(value > 0.5); return true;
    case PHY_FIXED_ROTATION: b->SetFixedRotation(value > 0.5); return true;
    case PHY_ACTIVE: b->SetEnabled(value > 0.5); return true;
    default: break;
    }
    CRoomPhysicsWorld* world = RunningWorld();
    if (world == nullptr) return false;
    const double scale = world->pixelToMetre;
    const double roomSpeed = RoomSpeed();
    const b2Vec2 p = b->GetPosition();
    const b2Vec2 v = b->GetLinearVelocity();
    switch (variable) {
    case PHY_POSITION_X: rec->SetPosition(static_cast<float>(value * scale), p.y); return true;
    case PHY_POSITION_Y: rec->SetPosition(p.x, static_cast<float>(value * scale)); return true;
    case PHY_LINEAR_VELOCITY_X: rec->SetLinearVelocity(static_cast<float>(value * scale), v.y); return true;
    case PHY_LINEAR_VELOCITY_Y: rec->SetLinearVelocity(v.x, static_cast<float>(value * scale)); return true;
    case PHY_SPEED_X: rec->SetLinearVelocity(static_cast<float>(value * scale * roomSpeed), v.y); return true;
    case PHY_SPEED_Y: rec->SetLinearVelocity(v.x, static_cast<float>(value * scale * roomSpeed)); return true;
    default: return false;
    }
}
