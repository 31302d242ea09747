// Joints: the library joints a room's world makes between instance bodies,
// kept in one table under ids 1, 2, … that are never reused, and read or
// changed by field number.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "Files/Physics/Physics_Internal.h"

namespace {

// The records left when the program ends are deleted; their library joints
// went with their worlds.
struct SJointTable : Hash<CJointRecord> {
    SJointTable() : Hash<CJointRecord>(512) {}
    ~SJointTable() { Clear(true); }
};
SJointTable g_Joints;
int32_t g_LastJointId = 0;

constexpr float kToDegrees = static_cast<float>(180.0 / kPhysicsPi);
constexpr float kToRadians = static_cast<float>(kPhysicsPi / 180.0);

// The library aborts on values it cannot use: such a joint is refused.
bool Usable(std::initializer_list<float> values, const char* text = "A physics joint value must be a finite number")
{
    for (float v : values) {
        if (std::isfinite(v)) continue;
        Physics_Refuse(text);
        return false;
    }
    return true;
}

bool Refuse(const char* text)
{
    Physics_Refuse(text);
    return false;
}

// Wakes both bodies and checks that they are two.
bool Prepare(CInstanceBody* a, CInstanceBody* b)
{
    if (a->body == b->body) return Refuse("A physics joint needs two different bodies");
    a->body->SetAwake(true);
    b->body->SetAwake(true);
    return true;
}

bool Ordered(float lower, float upper)
{
    return lower <= upper || Refuse("The lower limit of a physics joint must not be above its upper limit");
}

bool NotNegative(std::initializer_list<float> values)
{
    for (float v : values)
        if (v < 0.0f) return Refuse("A physics joint value must not be negative");
    return true;
}

float TimeArgument(const CRoomPhysicsWorld* world)
{
    return world->updateSpeed > 0 ? static_cast<float>(1.0 / world->updateSpeed) : 0.0f;
}

int32_t Made(CRoomPhysicsWorld* world, const b2JointDef& def, int32_t kind, float frequency = 0.0f,
             float dampingRatio = 0.0f)
{
    CJointRecord* rec = JointRecord_Create(world, def, kind);
    rec->frequency = frequency;
    rec->dampingRatio = dampingRatio;
    rec->ApplySpring();
    return rec->id;
}

// A rigid distance joint holds its length exactly; a springy one only pulls
// towards it.
void SetDistanceLimits(b2DistanceJoint* j, bool rigid)
{
    j->SetMaxLength(b2_maxFloat);
    j->SetMinLength(rigid ? j->GetLength() : 0.0f);
    if (rigid) j->SetMaxLength(j->GetLength());
}

}  // namespace

// ---- The table -------------------------------------------------------------------------------------

CJointRecord* JointRecord_Create(CRoomPhysicsWorld* world, const b2JointDef& def, int32_t kind)
{
    auto* rec = new CJointRecord{world, world->state->world.CreateJoint(&def), ++g_LastJointId, kind};
    rec->joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(rec);
    g_Joints.Insert(rec->id, rec);
    return rec;
}

CJointRecord* JointRecord_Find(int32_t id)
{
    return g_Joints.Find(id);
}

CJointRecord* JointRecord_FindByJoint(b2Joint* joint)
{
    // Every joint the engine makes carries its record.
    return reinterpret_cast<CJointRecord*>(joint->GetUserData().pointer);
}

bool JointRecord_Destroy(int32_t id)
{
    CJointRecord* rec = g_Joints.Find(id);
    if (rec == nullptr) return false;
    // The library needs a gear joint gone before the joints it couples.
    if (rec->kind == e_revoluteJoint || rec->kind == e_prismaticJoint) {
        std::vector<int32_t> gears;
        for (b2Joint* j = rec->world->state->world.GetJointList(); j != nullptr; j = j->GetNext()) {
            if (j->GetType() != e_gearJoint) continue;
            auto* gear = static_cast<b2GearJoint*>(j);
            if (gear->GetJoint1() != rec->joint && gear->GetJoint2() != rec->joint) continue;
            gears.push_back(JointRecord_FindByJoint(j)->id);
        }
        for (int32_t gear : gears) JointRecord_Destroy(gear);
    }
    g_Joints.Delete(id);
    rec->world->state->world.DestroyJoint(rec->joint);
    delete rec;
    return true;
}

void JointRecord_DestroyBodyJoints(b2Body* body)
{
    // Ids first: destroying one joint may take a gear further down the list.
    std::vector<int32_t> ids;
    for (b2JointEdge* e = body->GetJointList(); e != nullptr; e = e->next)
        if (const CJointRecord* rec = JointRecord_FindByJoint(e->joint)) ids.push_back(rec->id);
    for (int32_t id : ids) JointRecord_Destroy(id);
}

void JointRecord_ApplySprings(CRoomPhysicsWorld* world)
{
    for (b2Joint* j = world->state->world.GetJointList(); j != nullptr; j = j->GetNext())
        JointRecord_FindByJoint(j)->ApplySpring();
}

bool CRoomPhysicsWorld::DestroyJoint(int32_t id)
{
    return JointRecord_Destroy(id);
}

void CRoomPhysicsWorld::DestroyAllJoints()
{
    std::vector<int32_t> ids;
    for (b2Joint* j = state->world.GetJointList(); j != nullptr; j = j->GetNext())
        ids.push_back(JointRecord_FindByJoint(j)->id);
    for (int32_t id : ids) JointRecord_Destroy(id);
}

// ---- The record ------------------------------------------------------------------------------------

void CJointRecord::ApplySpring()
{
    float stiffness = 0.0f;
    float damping = 0.0f;
    const b2Body* a = joint->GetBodyA();
    const b2Body* b = joint->GetBodyB();
    switch (kind) {
    case e_distanceJoint: {
        auto* j = static_cast<b2DistanceJoint*>(joint);
        if (frequency > 0.0f) b2LinearStiffness(stiffness, damping, frequency, dampingRatio, a, b);
        j->SetStiffness(stiffness);
        j->SetDamping(damping);
        SetDistanceLimits(j, frequency <= 0.0f);
        break;
    }
    case e_wheelJoint:
        b2LinearStiffness(stiffness, damping, frequency, dampingRatio, a, b);
        static_cast<b2WheelJoint*>(joint)->SetStiffness(stiffness);
        static_cast<b2WheelJoint*>(joint)->SetDamping(damping);
        break;
    case e_weldJoint:
        if (frequency > 0.0f) b2AngularStiffness(stiffness, damping, frequency, dampingRatio, a, b);
        static_cast<b2WeldJoint*>(joint)->SetStiffness(stiffness);
        static_cast<b2WeldJoint*>(joint)->SetDamping(damping);
        break;
    default: break;
    }
}

void CJointRecord::EnableMotor(bool flag)
{
    switch (kind) {
    case e_revoluteJoint: static_cast<b2RevoluteJoint*>(joint)->EnableMotor(flag); break;
    case e_prismaticJoint: static_cast<b2PrismaticJoint*>(joint)->EnableMotor(flag); break;
    case e_wheelJoint: static_cast<b2WheelJoint*>(joint)->EnableMotor(flag); break;
    default: return;
    }
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

float CJointRecord::GetValue(int32_t field) const
{
    const float t = TimeArgument(world);
    auto* revolute = kind == e_revoluteJoint ? static_cast<b2RevoluteJoint*>(joint) : nullptr;
    auto* prismatic = kind == e_prismaticJoint ? static_cast<b2PrismaticJoint*>(joint) : nullptr;
    auto* wheel = kind == e_wheelJoint ? static_cast<b2WheelJoint*>(joint) : nullptr;
    auto* distance = kind == e_distanceJoint || kind == e_ropeJoint ? static_cast<b2DistanceJoint*>(joint) : nullptr;
    auto* pulley = kind == e_pulleyJoint ? static_cast<b2PulleyJoint*>(joint) : nullptr;
    auto* friction = kind == e_frictionJoint ? static_cast<b2FrictionJoint*>(joint) : nullptr;
    const bool springy = kind == e_distanceJoint || kind == e_wheelJoint || kind == e_weldJoint;
    switch (field) {
    case 0: return joint->GetAnchorA().x;
    case 1: return joint->GetAnchorA().y;
    case 2: return joint->GetAnchorB().x;
    case 3: return joint->GetAnchorB().y;
    case 4: return joint->GetReactionForce(t).x;
    case 5: return joint->GetReactionForce(t).y;
    case 6: return joint->GetReactionTorque(t);
    case 7:
        if (revolute != nullptr) return revolute->GetMotorSpeed();
        if (prismatic != nullptr) return prismatic->GetMotorSpeed();
        return wheel != nullptr ? wheel->GetMotorSpeed() : 0.0f;
    case 8:
        if (revolute != nullptr) return revolute->GetJointAngle();
        return kind == e_weldJoint ? static_cast<b2WeldJoint*>(joint)->GetReferenceAngle() : 0.0f;
    case 9:
        if (revolute != nullptr) return revolute->GetMotorTorque(t);
        return wheel != nullptr ? wheel->GetMotorTorque(t) : 0.0f;
    case 10:
        if (revolute != nullptr) return revolute->GetMaxMotorTorque();
        return wheel != nullptr ? wheel->GetMaxMotorTorque() : 0.0f;
    case 11:
        if (prismatic != nullptr) return prismatic->GetJointTranslation();
        return wheel != nullptr ? wheel->GetJointTranslation() : 0.0f;
    case 12:
        if (prismatic != nullptr) return prismatic->GetJointSpeed();
        return wheel != nullptr ? wheel->GetJointLinearSpeed() : 0.0f;
    case 13: return prismatic != nullptr ? prismatic->GetMotorForce(t) : 0.0f;
    case 14: return prismatic != nullptr ? prismatic->GetMaxMotorForce() : 0.0f;
    case 15:
        if (kind == e_distanceJoint) return distance->GetLength();
        return pulley != nullptr ? pulley->GetLengthA() : 0.0f;
    case 16: return pulley != nullptr ? pulley->GetLengthB() : 0.0f;
    case 17: return springy ? dampingRatio : 0.0f;
    case 18: return springy ? frequency : 0.0f;
    case 19: return revolute != nullptr ? revolute->GetLowerLimit() * kToDegrees : 0.0f;
    case 20: return revolute != nullptr ? revolute->GetUpperLimit() * kToDegrees : 0.0f;
    case 21: return revolute != nullptr && revolute->IsLimitEnabled() ? 1.0f : 0.0f;
    case 22: return kind == e_ropeJoint ? distance->GetMaxLength() : 0.0f;
    case 23: return friction != nullptr ? friction->GetMaxTorque() : 0.0f;
    case 24: return friction != nullptr ? friction->GetMaxForce() : 0.0f;
    default: return 0.0f;
    }
}

void CJointRecord::SetValue(int32_t field, float value)
{
    if (!Usable({value})) return;
    auto* revolute = kind == e_revoluteJoint ? static_cast<b2RevoluteJoint*>(joint) : nullptr;
    auto* prismatic = kind == e_prismaticJoint ? static_cast<b2PrismaticJoint*>(joint) : nullptr;
    auto* wheel = kind == e_wheelJoint ? static_cast<b2WheelJoint*>(joint) : nullptr;
    auto* friction = kind == e_frictionJoint ? static_cast<b2FrictionJoint*>(joint) : nullptr;
    const bool springy = kind == e_distanceJoint || kind == e_wheelJoint || kind == e_weldJoint;
    switch (field) {
    case 7:
        if (revolute == nullptr && prismatic == nullptr && wheel == nullptr) return;
        joint->GetBodyA()->SetAwake(true);
        joint->GetBodyB()->SetAwake(true);
        if (revolute != nullptr) revolute->SetMotorSpeed(value);
        else if (prismatic != nullptr) prismatic->SetMotorSpeed(value);
        else wheel->SetMotorSpeed(value);
        return;
    case 10:
        if (revolute != nullptr) revolute->SetMaxMotorTorque(value);
        else if (wheel != nullptr) wheel->SetMaxMotorTorque(value);
        return;
    case 14:
        if (prismatic != nullptr) prismatic->SetMaxMotorForce(value);
        return;
    case 15:
        if (kind != e_distanceJoint) return;
        static_cast<b2DistanceJoint*>(joint)->SetLength(value);
        ApplySpring();
        return;
    case 17:
    case 18:
        if (!springy || !NotNegative({value})) return;
        (field == 17 ? dampingRatio : frequency) = value;
        ApplySpring();
        return;
    case 19:
        if (revolute != nullptr && Ordered(value * kToRadians, revolute->GetUpperLimit()))
            revolute->SetLimits(value * kToRadians, revolute->GetUpperLimit());
        return;
    case 20:
        if (revolute != nullptr && Ordered(revolute->GetLowerLimit(), value * kToRadians))
            revolute->SetLimits(revolute->GetLowerLimit(), value * kToRadians);
        return;
    case 21:
        if (revolute != nullptr) revolute->EnableLimit(value > 0.5f);
        return;
    case 22:
        if (kind != e_ropeJoint) return;
        static_cast<b2DistanceJoint*>(joint)->SetLength(value);
        static_cast<b2DistanceJoint*>(joint)->SetMaxLength(value);
        return;
    case 23:
        if (friction != nullptr && NotNegative({value})) friction->SetMaxTorque(value);
        return;
    case 24:
        if (friction != nullptr && NotNegative({value})) friction->SetMaxForce(value);
        return;
    default: return;
    }
}

// ---- Making joints ---------------------------------------------------------------------------------

int32_t CRoomPhysicsWorld::CreateDistanceJoint(CInstanceBody* a, CInstanceBody* b, float x1, float y1, float x2,
                                               float y2, bool collide)
{
    if (!Usable({x1, y1, x2, y2}) || !Prepare(a, b)) return -1;
    const float s = pixelToMetre;
    b2DistanceJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(x1 * s, y1 * s), b2Vec2(x2 * s, y2 * s));
    def.collideConnected = collide;
    return Made(this, def, e_distanceJoint);
}

int32_t CRoomPhysicsWorld::CreateRopeJoint(CInstanceBody* a, CInstanceBody* b, float x1, float y1, float x2,
                                           float y2, float maxLength, bool collide)
{
    if (!Usable({x1, y1, x2, y2, maxLength}) || !Prepare(a, b)) return -1;
    const float s = pixelToMetre;
    // A rope is a distance joint that only keeps its bodies from parting
    // further than its length.
    b2DistanceJointDef def;
    def.bodyA = a->body;
    def.bodyB = b->body;
    def.localAnchorA = a->body->GetLocalPoint(b2Vec2(x1 * s, y1 * s));
    def.localAnchorB = b->body->GetLocalPoint(b2Vec2(x2 * s, y2 * s));
    def.minLength = 0.0f;
    def.maxLength = maxLength * s;
    def.length = maxLength * s;
    def.collideConnected = collide;
    return JointRecord_Create(this, def, e_ropeJoint)->id;
}

int32_t CRoomPhysicsWorld::CreateRevoluteJoint(CInstanceBody* a, CInstanceBody* b, float x, float y, float lower,
                                               float upper, bool limit, float maxMotorTorque, float motorSpeed,
                                               bool motor, bool collide)
{
    if (!Usable({x, y, lower, upper, maxMotorTorque, motorSpeed}) || !Ordered(lower, upper) || !Prepare(a, b))
        return -1;
    b2RevoluteJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(x * pixelToMetre, y * pixelToMetre));
    def.lowerAngle = lower;
    def.upperAngle = upper;
    def.enableLimit = limit;
    def.maxMotorTorque = maxMotorTorque;
    def.motorSpeed = motorSpeed;
    def.enableMotor = motor;
    def.collideConnected = collide;
    return Made(this, def, e_revoluteJoint);
}

int32_t CRoomPhysicsWorld::CreatePrismaticJoint(CInstanceBody* a, CInstanceBody* b, float x, float y, float axisX,
                                                float axisY, float lower, float upper, bool limit,
                                                float maxMotorForce, float motorSpeed, bool motor, bool collide)
{
    if (!Usable({x, y, axisX, axisY, lower, upper, maxMotorForce, motorSpeed}) || !Ordered(lower, upper) ||
        !Prepare(a, b))
        return -1;
    const float s = pixelToMetre;
    b2PrismaticJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(x * s, y * s), b2Vec2(axisX, axisY));
    def.lowerTranslation = lower * s;
    def.upperTranslation = upper * s;
    def.enableLimit = limit;
    def.maxMotorForce = maxMotorForce;
    def.motorSpeed = motorSpeed;
    def.enableMotor = motor;
    def.collideConnected = collide;
    return Made(this, def, e_prismaticJoint);
}

int32_t CRoomPhysicsWorld::CreatePulleyJoint(CInstanceBody* a, CInstanceBody* b, float gx1, float gy1, float gx2,
                                             float gy2, float lx1, float ly1, float lx2, float ly2, float ratio,
                                             bool collide)
{
    if (!Usable({gx1, gy1, gx2, gy2, lx1, ly1, lx2, ly2, ratio})) return -1;
    if (!(ratio > b2_epsilon)) {
        Physics_Refuse("The ratio of a physics pulley joint must be greater than 0");
        return -1;
    }
    if (!Prepare(a, b)) return -1;
    const float s = pixelToMetre;
    b2PulleyJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(gx1 * s, gy1 * s), b2Vec2(gx2 * s, gy2 * s),
                   a->body->GetWorldPoint(b2Vec2(lx1, ly1)), b->body->GetWorldPoint(b2Vec2(lx2, ly2)), ratio);
    def.collideConnected = collide;
    return Made(this, def, e_pulleyJoint);
}

int32_t CRoomPhysicsWorld::CreateWheelJoint(CInstanceBody* a, CInstanceBody* b, float x, float y, float axisX,
                                            float axisY, bool motor, float maxMotorTorque, float motorSpeed,
                                            float frequency, float dampingRatio, bool collide)
{
    if (!Usable({x, y, axisX, axisY, maxMotorTorque, motorSpeed, frequency, dampingRatio}) ||
        !NotNegative({frequency, dampingRatio}) || !Prepare(a, b))
        return -1;
    b2WheelJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(x * pixelToMetre, y * pixelToMetre), b2Vec2(axisX, axisY));
    def.enableMotor = motor;
    def.maxMotorTorque = maxMotorTorque;
    def.motorSpeed = motorSpeed;
    def.collideConnected = collide;
    return Made(this, def, e_wheelJoint, frequency, dampingRatio);
}

int32_t CRoomPhysicsWorld::CreateWeldJoint(CInstanceBody* a, CInstanceBody* b, float x, float y,
                                           float referenceAngle, float frequency, float dampingRatio, bool collide)
{
    if (!Usable({x, y, referenceAngle, frequency, dampingRatio}) || !NotNegative({frequency, dampingRatio}) ||
        !Prepare(a, b))
        return -1;
    b2WeldJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(x * pixelToMetre, y * pixelToMetre));
    def.referenceAngle = -referenceAngle * kToRadians;
    def.collideConnected = collide;
    return Made(this, def, e_weldJoint, frequency, dampingRatio);
}

int32_t CRoomPhysicsWorld::CreateFrictionJoint(CInstanceBody* a, CInstanceBody* b, float x, float y, float maxForce,
                                               float maxTorque, bool collide)
{
    if (!Usable({x, y, maxForce, maxTorque}) || !NotNegative({maxForce, maxTorque}) || !Prepare(a, b)) return -1;
    b2FrictionJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(x * pixelToMetre, y * pixelToMetre));
    def.maxForce = maxForce;
    def.maxTorque = maxTorque;
    def.collideConnected = collide;
    return Made(this, def, e_frictionJoint);
}

int32_t CRoomPhysicsWorld::CreateGearJoint(CInstanceBody* a, CInstanceBody* b, int32_t joint1, int32_t joint2,
                                           float ratio)
{
    const CJointRecord* j1 = JointRecord_Find(joint1);
    const CJointRecord* j2 = JointRecord_Find(joint2);
    const auto couplable = [](const CJointRecord* r) {
        return r != nullptr && (r->kind == e_revoluteJoint || r->kind == e_prismaticJoint);
    };
    if (!couplable(j1) || !couplable(j2)) return -1;
    // Joints of another world cannot be coupled here.
    if (j1->world != this || j2->world != this) {
        Physics_Refuse("A physics gear joint needs two joints of the same world");
        return -1;
    }
    if (!Usable({ratio}) || !Prepare(a, b)) return -1;
    b2GearJointDef def;
    def.bodyA = a->body;
    def.bodyB = b->body;
    def.joint1 = j1->joint;
    def.joint2 = j2->joint;
    def.ratio = ratio;
    def.collideConnected = false;
    return Made(this, def, e_gearJoint);
}
