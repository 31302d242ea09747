// The physics_particle_ built-ins. Each one needs the running room's physics
// world and names itself when the room has none; those with a result give -1
// unless they get further. Flags arguments keep the low 32 bits of their
// truncated value; indexes, colours, categories, sprites, frames and buffers
// are rounded to the nearest integer.
#include <cmath>
#include <cstdio>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Physics/Physics_Internal.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Support/Support_DsList.h"

namespace physics_particle_builtins {

using Args = ScriptValue*;
using GroupValue = CRoomPhysicsWorld::GroupValue;

uint32_t Mask(Args a, int n)
{
    return static_cast<uint32_t>(Real_ToInt64(Arg_GetReal(a, n)));
}

int32_t Nearest(Args a, int n)
{
    return Real_RoundToInt32(Arg_GetReal(a, n));
}

float Float(Args a, int n)
{
    return static_cast<float>(Arg_GetReal(a, n));
}

// The running room's world, or null after "<name>() The current room does
// not have a physics world representation".
CRoomPhysicsWorld* NeedWorld(const char* name)
{
    CRoomPhysicsWorld* world = g_CurrentRoom != nullptr ? g_CurrentRoom->physicsWorld : nullptr;
    if (world != nullptr) return world;
    char text[192];
    std::snprintf(text, sizeof text, "%s() The current room does not have a physics world representation", name);
    CodeError_ReportRuntime(text, false);
    return nullptr;
}

IBuffer* NeedBuffer(Args a, int n)
{
    IBuffer* buffer = Buffer_Get(Nearest(a, n));
    if (buffer == nullptr) CodeError_ReportRuntime("Illegal Buffer Index", false);
    return buffer;
}

#define PARTICLE_BUILTIN(fn) void fn([[maybe_unused]] ScriptValue* r, CObjectInstance*, CObjectInstance*, int, \
                                     [[maybe_unused]] Args a)

// ---- Particles -------------------------------------------------------------------------------

PARTICLE_BUILTIN(F_create)
{
    ScriptValue_SetReal(r, -1);
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_create"))
        ScriptValue_SetReal(r, w->CreateParticle(Mask(a, 0), Float(a, 1), Float(a, 2), Float(a, 3), Float(a, 4),
                                                 Nearest(a, 5), Float(a, 6), Nearest(a, 7)));
}

PARTICLE_BUILTIN(F_delete)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_delete")) w->DeleteParticle(Nearest(a, 0));
}

PARTICLE_BUILTIN(F_delete_region_circle)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_delete_region_circle"))
        w->DeleteParticlesInCircle(Float(a, 0), Float(a, 1), Float(a, 2));
}

PARTICLE_BUILTIN(F_delete_region_box)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_delete_region_box"))
        w->DeleteParticlesInBox(Float(a, 0), Float(a, 1), Float(a, 2), Float(a, 3));
}

PARTICLE_BUILTIN(F_delete_region_poly)
{
    CRoomPhysicsWorld* w = NeedWorld("physics_particle_delete_region_poly");
    if (w == nullptr) return;
    const CDS_List* list = DsList_Get(Nearest(a, 0));
    if (list == nullptr) {
        CodeError_ReportRuntime("Data structure with index does not exist.", false);
        return;
    }
    // x at even indexes, y at the next; an odd last value is left out.
    const int32_t points = list->Size() / 2;
    if (points == 0) return;
    std::vector<float> xy(static_cast<size_t>(2 * points));
    for (int32_t i = 0; i < 2 * points; ++i) xy[static_cast<size_t>(i)] = static_cast<float>(ScriptValue_ToReal(list->At(i)));
    w->DeleteParticlesInPolygon(xy.data(), points);
}

PARTICLE_BUILTIN(F_set_flags)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_set_flags")) w->SetParticleFlags(Nearest(a, 0), Mask(a, 1));
}

PARTICLE_BUILTIN(F_set_category_flags)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_set_category_flags"))
        w->SetCategoryFlags(Nearest(a, 0), Mask(a, 1));
}

PARTICLE_BUILTIN(F_count)
{
    ScriptValue_SetReal(r, -1);
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_count")) ScriptValue_SetReal(r, w->ParticleCount());
}

// ---- Data --------------------------------------------------------------------------------------

PARTICLE_BUILTIN(F_get_data)
{
    ScriptValue_SetReal(r, -1);
    CRoomPhysicsWorld* w = NeedWorld("physics_particle_data");
    IBuffer* buffer = w != nullptr ? NeedBuffer(a, 0) : nullptr;
    if (buffer != nullptr) w->GetParticleData(buffer, Mask(a, 1));
}

PARTICLE_BUILTIN(F_get_data_particle)
{
    ScriptValue_SetReal(r, -1);
    CRoomPhysicsWorld* w = NeedWorld("physics_particle_get_data_particle");
    IBuffer* buffer = w != nullptr ? NeedBuffer(a, 1) : nullptr;
    if (buffer != nullptr) w->GetSingleParticleData(Nearest(a, 0), buffer, Mask(a, 2));
}

PARTICLE_BUILTIN(F_group_get_data)
{
    ScriptValue_SetReal(r, -1);
    CRoomPhysicsWorld* w = NeedWorld("physics_particle_group_get_data");
    IBuffer* buffer = w != nullptr ? NeedBuffer(a, 1) : nullptr;
    if (buffer != nullptr) w->GetGroupData(Nearest(a, 0), buffer, Mask(a, 2));
}

// ---- Drawing -----------------------------------------------------------------------------------

PARTICLE_BUILTIN(F_draw)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particles_draw"))
        w->DrawParticles(Mask(a, 0), Nearest(a, 1), Nearest(a, 2), Nearest(a, 3));
}

PARTICLE_BUILTIN(F_draw_ext)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_draw_ext"))
        w->DrawParticlesExt(Mask(a, 0), Nearest(a, 1), Nearest(a, 2), Nearest(a, 3), Float(a, 4), Float(a, 5),
                            Physics_Radians(Arg_GetReal(a, 6)), Nearest(a, 7), Float(a, 8));
}

// ---- Groups ------------------------------------------------------------------------------------

PARTICLE_BUILTIN(F_group_begin)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_group_begin"))
        w->ParticleGroupBegin(Mask(a, 0), Mask(a, 1), Float(a, 2), Float(a, 3), Float(a, 4), Float(a, 5), Float(a, 6),
                              Float(a, 7), Nearest(a, 8), Float(a, 9), Float(a, 10), Nearest(a, 11));
}

PARTICLE_BUILTIN(F_group_circle)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_group_circle")) w->ParticleGroupCircle(Float(a, 0));
}

PARTICLE_BUILTIN(F_group_box)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_group_box")) w->ParticleGroupBox(Float(a, 0), Float(a, 1));
}

PARTICLE_BUILTIN(F_group_polygon)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_group_polygon")) w->ParticleGroupPolygon();
}

PARTICLE_BUILTIN(F_group_add_point)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_group_add_point"))
        w->ParticleGroupAddPoint(Float(a, 0), Float(a, 1));
}

PARTICLE_BUILTIN(F_group_end)
{
    ScriptValue_SetReal(r, -1);
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_group_end")) ScriptValue_SetReal(r, w->ParticleGroupEnd());
}

PARTICLE_BUILTIN(F_group_join)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_group_join"))
        w->ParticleGroupJoin(Nearest(a, 0), Nearest(a, 1));
}

PARTICLE_BUILTIN(F_group_delete)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_group_delete")) w->ParticleGroupDelete(Nearest(a, 0));
}

PARTICLE_BUILTIN(F_group_count)
{
    ScriptValue_SetReal(r, -1);
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_group_count"))
        ScriptValue_SetReal(r, w->GroupParticleCount(Nearest(a, 0)));
}

PARTICLE_BUILTIN(F_set_group_flags)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_set_group_flags"))
        w->SetGroupFlags(Nearest(a, 0), Mask(a, 1));
}

PARTICLE_BUILTIN(F_get_group_flags)
{
    ScriptValue_SetReal(r, -1);
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_get_group_flags"))
        ScriptValue_SetReal(r, w->GetGroupFlags(Nearest(a, 0)));
}

// The ten group values, each named after itself.
constexpr const char* kGroupValueNames[] = {
    "physics_particle_group_get_mass",  "physics_particle_group_get_inertia", "physics_particle_group_get_centre_x",
    "physics_particle_group_get_centre_y", "physics_particle_group_get_vel_x", "physics_particle_group_get_vel_y",
    "physics_particle_group_get_ang_vel", "physics_particle_group_get_x",      "physics_particle_group_get_y",
    "physics_particle_group_get_angle",
};

template <GroupValue Which>
PARTICLE_BUILTIN(F_group_value)
{
    ScriptValue_SetReal(r, -1);
    if (CRoomPhysicsWorld* w = NeedWorld(kGroupValueNames[static_cast<int>(Which)]))
        ScriptValue_SetReal(r, w->GroupGetValue(Real_ToInt32(Arg_GetReal(a, 0)), Which));
}

// ---- Settings ------------------------------------------------------------------------------------

PARTICLE_BUILTIN(F_get_max_count)
{
    ScriptValue_SetReal(r, -1);
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_max_count"))
        ScriptValue_SetReal(r, w->state->particles.maxCount);
}

PARTICLE_BUILTIN(F_get_radius)
{
    ScriptValue_SetReal(r, -1);
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_radius"))
        ScriptValue_SetReal(r, w->state->particles.radius / w->pixelToMetre);
}

PARTICLE_BUILTIN(F_get_density)
{
    ScriptValue_SetReal(r, -1);
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_density")) ScriptValue_SetReal(r, w->state->particles.density);
}

PARTICLE_BUILTIN(F_get_damping)
{
    ScriptValue_SetReal(r, -1);
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_damping")) ScriptValue_SetReal(r, w->state->particles.damping);
}

PARTICLE_BUILTIN(F_get_gravity_scale)
{
    ScriptValue_SetReal(r, -1);
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_gravity_scale"))
        ScriptValue_SetReal(r, w->state->particles.gravityScale);
}

PARTICLE_BUILTIN(F_set_max_count)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_set_max_count")) w->state->particles.maxCount = Nearest(a, 0);
}

PARTICLE_BUILTIN(F_set_radius)
{
    CRoomPhysicsWorld* w = NeedWorld("physics_particle_set_radius");
    if (w == nullptr) return;
    const float radius = static_cast<float>(Arg_GetReal(a, 0) * w->pixelToMetre);
    // Every lattice and neighbour search measures in particle diameters.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Physics_Refuse("The particle radius must be a number greater than 0");
        return;
    }
    w->state->particles.radius = radius;
}

PARTICLE_BUILTIN(F_set_density)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_set_density")) w->state->particles.density = Float(a, 0);
}

PARTICLE_BUILTIN(F_set_damping)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_set_damping")) w->state->particles.damping = Float(a, 0);
}

PARTICLE_BUILTIN(F_set_gravity_scale)
{
    if (CRoomPhysicsWorld* w = NeedWorld("physics_particle_set_gravity_scale"))
        w->state->particles.gravityScale = Float(a, 0);
}

#undef PARTICLE_BUILTIN

}  // namespace physics_particle_builtins

void RegisterPhysicsParticleFunctions()
{
    using namespace physics_particle_builtins;
    Builtin_Offer("physics_particle_create", F_create);
    Builtin_Offer("physics_particle_delete", F_delete);
    Builtin_Offer("physics_particle_delete_region_circle", F_delete_region_circle);
    Builtin_Offer("physics_particle_delete_region_box", F_delete_region_box);
    Builtin_Offer("physics_particle_delete_region_poly", F_delete_region_poly);
    Builtin_Offer("physics_particle_set_flags", F_set_flags);
    Builtin_Offer("physics_particle_set_category_flags", F_set_category_flags);
    Builtin_Offer("physics_particle_draw", F_draw);
    Builtin_Offer("physics_particle_draw_ext", F_draw_ext);
    Builtin_Offer("physics_particle_count", F_count);
    Builtin_Offer("physics_particle_get_data", F_get_data);
    Builtin_Offer("physics_particle_get_data_particle", F_get_data_particle);
    Builtin_Offer("physics_particle_group_begin", F_group_begin);
    Builtin_Offer("physics_particle_group_circle", F_group_circle);
    Builtin_Offer("physics_particle_group_box", F_group_box);
    Builtin_Offer("physics_particle_group_polygon", F_group_polygon);
    Builtin_Offer("physics_particle_group_add_point", F_group_add_point);
    Builtin_Offer("physics_particle_group_end", F_group_end);
    Builtin_Offer("physics_particle_group_join", F_group_join);
    Builtin_Offer("physics_particle_group_delete", F_group_delete);
    Builtin_Offer("physics_particle_group_count", F_group_count);
    Builtin_Offer("physics_particle_group_get_data", F_group_get_data);
    Builtin_Offer("physics_particle_group_get_mass", F_group_value<GroupValue::Mass>);
    Builtin_Offer("physics_particle_group_get_inertia", F_group_value<GroupValue::Inertia>);
    Builtin_Offer("physics_particle_group_get_centre_x", F_group_value<GroupValue::CentreX>);
    Builtin_Offer("physics_particle_group_get_centre_y", F_group_value<GroupValue::CentreY>);
    Builtin_Offer("physics_particle_group_get_vel_x", F_group_value<GroupValue::VelX>);
    Builtin_Offer("physics_particle_group_get_vel_y", F_group_value<GroupValue::VelY>);
    Builtin_Offer("physics_particle_group_get_ang_vel", F_group_value<GroupValue::AngularVelocity>);
    Builtin_Offer("physics_particle_group_get_x", F_group_value<GroupValue::X>);
    Builtin_Offer("physics_particle_group_get_y", F_group_value<GroupValue::Y>);
    Builtin_Offer("physics_particle_group_get_angle", F_group_value<GroupValue::Angle>);
    Builtin_Offer("physics_particle_set_group_flags", F_set_group_flags);
    Builtin_Offer("physics_particle_get_group_flags", F_get_group_flags);
    Builtin_Offer("physics_particle_get_max_count", F_get_max_count);
    Builtin_Offer("physics_particle_get_radius", F_get_radius);
    Builtin_Offer("physics_particle_get_density", F_get_density);
    Builtin_Offer("physics_particle_get_damping", F_get_damping);
    Builtin_Offer("physics_particle_get_gravity_scale", F_get_gravity_scale);
    Builtin_Offer("physics_particle_set_max_count", F_set_max_count);
    Builtin_Offer("physics_particle_set_radius", F_set_radius);
    Builtin_Offer("physics_particle_set_density", F_set_density);
    Builtin_Offer("physics_particle_set_damping", F_set_damping);
    Builtin_Offer("physics_particle_set_gravity_scale", F_set_gravity_scale);
}
