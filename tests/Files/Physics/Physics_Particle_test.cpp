// Particles of a physics world through the physics_particle_ built-ins:
// single particles, the group protocol and table, data export, settings,
// stepping among fixtures, and drawing with sprite frames.
#include "Files/Physics/Physics_Internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Graphics/DrawCapture.h"
#include "support/BuiltinTestUtil.h"
#include "support/InstanceTestUtil.h"
#include "support/ResourceTestUtil.h"

namespace physics_particle_test {

// A room of speed 60 with a world of 0.1 metres per pixel stepped 60 times a
// second: particles have a radius of 5 pixels, one diameter is 10 pixels.
struct ParticleRoom {
    void Enter()
    {
        RegisterPhysicsFunctions();
        savedRoom = g_CurrentRoom;
        room.speed = 60;
        RunGlobal_SetCurrentRoom(&room);
        room.physicsWorld = new CRoomPhysicsWorld(0.1f, 60);
    }
    void Leave()
    {
        Instance_DestroyAllSimple();
        delete room.physicsWorld;
        room.physicsWorld = nullptr;
        RunGlobal_SetCurrentRoom(savedRoom);
        Object_DeleteAllSimple();
        Physics_ResetAssertHandler();
    }
    CRoomPhysicsWorld* World() const { return room.physicsWorld; }
    CParticleSystem& Particles() const { return room.physicsWorld->state->particles; }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) World()->Step(60, false);
    }

    CGameRoom room;
    CGameRoom* savedRoom = nullptr;
};

double Call(const char* name, std::initializer_list<double> args)
{
    return CallRealAs(name, nullptr, args, nullptr, -999.0);
}

// The same with the arguments in a vector.
double CallWith(const char* name, const std::vector<double>& args)
{
    int32_t id = -1;
    EXPECT_TRUE(Function_FindId(name, &id)) << name;
    std::vector<TestValue> values(args.size());
    std::vector<ScriptValue*> pointers;
    for (size_t i = 0; i < args.size(); ++i) {
        ScriptValue_SetReal(&values[i].v, args[i]);
        pointers.push_back(&values[i].v);
    }
    TestValue result;
    ScriptValue_SetReal(&result.v, -999.0);
    Script_CallBuiltin(nullptr, nullptr, &result.v, static_cast<int>(pointers.size()), id, pointers.data());
    return result->real;
}

// A particle: flags, x, y, no speed, colour, alpha 1, category.
double Particle(double flags, double x, double y, double colour = 0, double category = 0)
{
    return Call("physics_particle_create", {flags, x, y, 0, 0, colour, 1, category});
}

// Begins a group at (x, y) turned by angle with the flags and category.
void Begin(double x, double y, double angle = 0, double flags = 0, double groupFlags = 0, double category = 0)
{
    Call("physics_particle_group_begin", {flags, groupFlags, x, y, angle, 0, 0, 0, 0xFFFFFF, 1, 1, category});
}

// A box group of half extents hw x hh pixels at (x, y); its index.
double BoxGroup(double x, double y, double hw, double hh)
{
    Begin(x, y);
    Call("physics_particle_group_box", {hw, hh, 0});
    return Call("physics_particle_group_end", {});
}

class PhysicsParticleTest : public ::testing::Test {
protected:
    void SetUp() override { r.Enter(); }
    void TearDown() override
    {
        for (int32_t b : buffers) Buffer_Delete(b);
        r.Leave();
    }
    // A fixed buffer of alignment 1 whose position is at.
    IBuffer* FixedBuffer(int32_t size, int32_t at, int32_t* id)
    {
        *id = Buffer_Create(size, eBufferKind_Fixed, 1);
        buffers.push_back(*id);
        IBuffer* b = Buffer_Get(*id);
        b->Seek(eBufferSeek_Start, at);
        return b;
    }
    template <typename T>
    static T At(const IBuffer* b, int32_t offset)
    {
        T value;
        std::memcpy(&value, b->Data() + offset, sizeof value);
        return value;
    }

    BuiltinTableScope table;
    ParticleRoom r;
    std::vector<int32_t> buffers;
};

TEST_F(PhysicsParticleTest, WithoutAWorldEachBuiltInNamesItselfAndGivesMinusOne)
{
    delete r.room.physicsWorld;
    r.room.physicsWorld = nullptr;
    const struct {
        const char* builtin;
        std::vector<double> args;
        const char* message;
        bool result;
    } rows[] = {
        {"physics_particle_create", {0, 0, 0, 0, 0, 0, 1, 0}, "physics_particle_create", true},
        {"physics_particle_get_data", {0, 2}, "physics_particle_data", true},
        {"physics_particle_draw", {0, 0, 0, 0}, "physics_particles_draw", false},
        {"physics_particle_get_max_count", {}, "physics_particle_max_count", true},
        {"physics_particle_get_radius", {}, "physics_particle_radius", true},
        {"physics_particle_group_get_angle", {0}, "physics_particle_group_get_angle", true},
        {"physics_particle_group_end", {}, "physics_particle_group_end", true},
        {"physics_particle_set_damping", {1}, "physics_particle_set_damping", false},
    };
    for (const auto& row : rows) {
        double result = 0;
        const SeenReport seen = ReportSeenDuring([&] { result = CallWith(row.builtin, row.args); });
        EXPECT_TRUE(seen.Contains("\n" + std::string(row.message) +
                                  "() The current room does not have a physics world representation\n"))
            << seen.text;
        EXPECT_FALSE(seen.fatal);
        if (row.result) {
            EXPECT_EQ(result, -1) << row.builtin;
        }
    }
}

TEST_F(PhysicsParticleTest, ParticlesKeepTheirFlagsColourAndCategoryAndExportThem)
{
    EXPECT_EQ(Call("physics_particle_count", {}), 0);
    EXPECT_EQ(Call("physics_particle_create", {4294967297.0 + 32, 100, 200, 30, -60, 255, 0.5, 7}), 0);
    EXPECT_EQ(Call("physics_particle_create", {0, 0, 0, 0, 0, 0xFF0000, 2, 2.5}), 1);
    EXPECT_EQ(Call("physics_particle_count", {}), 2);
    const CParticleSystem& ps = r.Particles();
    EXPECT_EQ(ps.flags[0], 33u);   // low 32 bits of the truncated value
    EXPECT_NEAR(ps.position[0].x, 10.0f, 1e-5);
    EXPECT_NEAR(ps.velocity[0].y, -6.0f, 1e-5);
    EXPECT_EQ(ps.colour[1].a, 254);   // alpha 2: 510 keeps its low byte
    EXPECT_EQ(ps.userData[1], 2);     // 2.5 rounds to even

    int32_t id = -1;
    IBuffer* b = FixedBuffer(64, 4, &id);
    EXPECT_EQ(Call("physics_particle_get_data_particle", {0, double(id), 1 | 2 | 4 | 8 | 16}), -1);
    EXPECT_EQ(b->Position(), 4);
    EXPECT_EQ(At<uint32_t>(b, 4), 33u);
    EXPECT_FLOAT_EQ(At<float>(b, 8), 100.0f);
    EXPECT_FLOAT_EQ(At<float>(b, 12), 200.0f);
    EXPECT_FLOAT_EQ(At<float>(b, 16), 30.0f);
    EXPECT_FLOAT_EQ(At<float>(b, 20), -60.0f);
    EXPECT_EQ(At<uint32_t>(b, 24), 0x7FFF0000u);   // red 255 at alpha 0.5
    EXPECT_EQ(At<int32_t>(b, 28), 7);
}

TEST_F(PhysicsParticleTest, DataExportWritesFromThePositionAndLeavesItThere)
{
    for (int i = 0; i < 3; ++i) Particle(0, 10 * i + 1, 100 + i);
    int32_t id = -1;
    IBuffer* b = FixedBuffer(64, 16, &id);
    Call("physics_particle_get_data", {double(id), 2});
    EXPECT_EQ(b->Position(), 16);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(At<float>(b, 16 + 8 * i), 10.0f * i + 1) << i;
        EXPECT_FLOAT_EQ(At<float>(b, 20 + 8 * i), 100.0f + i) << i;
    }
    EXPECT_EQ(At<uint32_t>(b, 40), 0u);

    // An index equal to the count, data flags 0 and unknown bits write nothing.
    std::vector<uint8_t> before(b->Data(), b->Data() + 64);
    Call("physics_particle_get_data_particle", {3, double(id), 31});
    Call("physics_particle_get_data", {double(id), 32});
    EXPECT_EQ(std::memcmp(before.data(), b->Data(), 64), 0);
    EXPECT_EQ(b->Position(), 16);

    // A grow buffer of alignment 4 aligns each value.
    const int32_t grow = Buffer_Create(1, eBufferKind_Grow, 4);
    buffers.push_back(grow);
    IBuffer* g = Buffer_Get(grow);
    g->Seek(eBufferSeek_Start, 1);
    Call("physics_particle_get_data_particle", {2, double(grow), 2});
    EXPECT_EQ(g->Position(), 1);
    EXPECT_FLOAT_EQ(At<float>(g, 4), 21.0f);
    EXPECT_FLOAT_EQ(At<float>(g, 8), 102.0f);

    const SeenReport seen = ReportSeenDuring([&] { EXPECT_EQ(Call("physics_particle_get_data", {9999, 2}), -1); });
    EXPECT_TRUE(seen.Contains("\nIllegal Buffer Index\n")) << seen.text;
}

TEST_F(PhysicsParticleTest, FlagsChangeByIndexOrByCategory)
{
    Particle(0, 0, 0, 0, 1);
    Particle(0, 0, 0, 0, 2);
    Particle(0, 0, 0, 0, 2);
    const CParticleSystem& ps = r.Particles();
    Call("physics_particle_set_flags", {0, 64});
    Call("physics_particle_set_flags", {3, 64});    // beyond the count: nothing
    Call("physics_particle_set_flags", {-1, 64});
    EXPECT_EQ(ps.flags, (std::vector<uint32_t>{64, 0, 0}));
    Call("physics_particle_set_category_flags", {2, 8});
    EXPECT_EQ(ps.flags, (std::vector<uint32_t>{64, 8, 8}));
    Call("physics_particle_set_category_flags", {0, 32});
    EXPECT_EQ(ps.flags, (std::vector<uint32_t>{32, 32, 32}));
}

TEST_F(PhysicsParticleTest, DeletionsTakeEffectAtTheNextStep)
{
    // A row of particles 20 pixels apart in a world without gravity.
    r.World()->SetGravity(0, 0);
    for (int i = 0; i < 10; ++i) Particle(0, 20 * i, 0, 0, i);
    Call("physics_particle_delete", {0});
    Call("physics_particle_delete", {99});
    EXPECT_EQ(Call("physics_particle_count", {}), 10);
    Call("physics_particle_delete_region_circle", {40, 0, 5});         // 2
    Call("physics_particle_delete_region_box", {90, 0, 10.5, 1});      // 4, 5
    const int32_t list = DsList_Create();
    for (int64_t v : {150, -10, 170, -10, 170, 10, 150, 10, 999})   // 8; the odd value is left out
        DsList_AddInt64(list, v);
    Call("physics_particle_delete_region_poly", {double(list)});
    DsList_DestroyId(list);
    r.Steps(1);
    EXPECT_EQ(Call("physics_particle_count", {}), 5);
    EXPECT_EQ(r.Particles().userData, (std::vector<int32_t>{1, 3, 6, 7, 9}));

    const SeenReport seen =
        ReportSeenDuring([&] { Call("physics_particle_delete_region_poly", {double(list)}); });
    EXPECT_TRUE(seen.Contains("\nData structure with index does not exist.\n")) << seen.text;
    // Fewer than three points make no polygon: refused and reported in debug mode.
    Physics_InstallAssertHandler();
    const int32_t two = DsList_Create();
    for (int64_t v : {0, 0, 10, 10}) DsList_AddInt64(two, v);
    const SeenReport refused = ReportSeenDuring([&] { Call("physics_particle_delete_region_poly", {double(two)}); });
    DsList_DestroyId(two);
    EXPECT_FALSE(refused.text.empty());
    r.Steps(1);
    EXPECT_EQ(Call("physics_particle_count", {}), 5);
}

TEST_F(PhysicsParticleTest, GroupsFillTheirShapeOneDiameterApart)
{
    // 40 x 40 pixels is 4 x 4 metres: 5 x 5 lattice points of one metre.
    const double g = BoxGroup(200, 100, 20, 20);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(Call("physics_particle_group_count", {g}), 25);
    EXPECT_NEAR(Call("physics_particle_group_get_centre_x", {g}), 200, 1e-3);
    EXPECT_NEAR(Call("physics_particle_group_get_centre_y", {g}), 100, 1e-3);
    // Each particle weighs its one-metre lattice cell at density 1.
    EXPECT_NEAR(Call("physics_particle_group_get_mass", {g}), 25, 1e-4);
    EXPECT_NEAR(Call("physics_particle_group_get_inertia", {g}), 100, 1e-3);   // 5 x 5 x (2 x 2)
    EXPECT_NEAR(Call("physics_particle_group_get_x", {g}), 200, 1e-4);

    // A half extent of 0 is a pixel: one column of 11 particles 10 m high.
    const double thin = BoxGroup(0, 0, 0, 50);
    EXPECT_EQ(Call("physics_particle_group_count", {thin}), 11);
    // The shape stays for the next group, even after a new begin.
    Begin(500, 500);
    EXPECT_EQ(Call("physics_particle_group_count", {Call("physics_particle_group_end", {})}), 11);
    // A circle of radius 15 pixels holds the points within 1.5 m: 9.
    Call("physics_particle_group_circle", {-15, 0});
    EXPECT_EQ(Call("physics_particle_group_count", {Call("physics_particle_group_end", {})}), 9);
    Begin(0, 0);
    EXPECT_EQ(Call("physics_particle_group_count", {Call("physics_particle_group_end", {})}), 9);

    // Groups are contiguous ranges, in order.
    const std::vector<int32_t> counts = {25, 11, 11, 9, 9};
    int32_t first = 0;
    for (int32_t i = 0; i < 5; ++i) {
        const SParticleGroup* grp = r.Particles().FromTable(i);
        ASSERT_NE(grp, nullptr);
        EXPECT_EQ(grp->first, first);
        first += counts[static_cast<size_t>(i)];
    }
    EXPECT_EQ(Call("physics_particle_count", {}), first);
}

TEST_F(PhysicsParticleTest, GroupsTakeTheBeginValuesInTheLibrarysSense)
{
    Call("physics_particle_group_begin", {3, 5, 100, 50, 90, 20, -10, 45, 0x0000FF, 0.5, 2, 4});
    Call("physics_particle_group_box", {10, 10, 0});
    const double g = Call("physics_particle_group_end", {});
    EXPECT_EQ(r.World()->state->groupDef.angle, -static_cast<float>(kPhysicsPi / 2));
    EXPECT_NEAR(Call("physics_particle_group_get_angle", {g}), -90, 1e-4);
    EXPECT_EQ(Call("physics_particle_get_group_flags", {g}), 5);
    Call("physics_particle_set_group_flags", {g, 4294967296.0 + 4});
    EXPECT_EQ(Call("physics_particle_get_group_flags", {g}), 4);
    const CParticleSystem& ps = r.Particles();
    ASSERT_GT(ps.Count(), 0);
    EXPECT_EQ(ps.flags[0], 3u);
    EXPECT_EQ(ps.userData[0], 4);
    EXPECT_EQ(ps.colour[0].r, 255);
    EXPECT_EQ(ps.colour[0].a, 127);
    // The group spins at 45 degrees a second about its origin while moving at (20, -10).
    EXPECT_NEAR(Call("physics_particle_group_get_ang_vel", {g}), 45, 1e-3);
    EXPECT_NEAR(Call("physics_particle_group_get_vel_x", {g}), 20, 1e-3);
    EXPECT_NEAR(Call("physics_particle_group_get_vel_y", {g}), -10, 1e-3);
    // Invalid indexes give 0.
    for (double bad : {-1.0, 1.0, 1000.0}) {
        EXPECT_EQ(Call("physics_particle_group_get_mass", {bad}), 0);
        EXPECT_EQ(Call("physics_particle_group_count", {bad}), 0);
        EXPECT_EQ(Call("physics_particle_get_group_flags", {bad}), 0);
    }
}

TEST_F(PhysicsParticleTest, PolygonsTakeAtMostEightPointsAndNeedAnArea)
{
    Begin(0, 0);
    Call("physics_particle_group_polygon", {0});
    const double square[][2] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
    for (const auto& p : square) Call("physics_particle_group_add_point", {p[0], p[1], 0});
    // The middles of the sides make 8 points; a ninth far away is ignored.
    const double more[][2] = {{0, -20}, {20, 0}, {0, 20}, {-20, 0}, {500, 500}};
    for (const auto& p : more) Call("physics_particle_group_add_point", {p[0], p[1], 0});
    EXPECT_EQ(r.World()->state->groupDef.points.size(), 8u);
    EXPECT_EQ(Call("physics_particle_group_count", {Call("physics_particle_group_end", {})}), 25);

    // Points on a circle or a box are ignored.
    Call("physics_particle_group_box", {20, 20, 0});
    Call("physics_particle_group_add_point", {500, 500, 0});
    EXPECT_EQ(Call("physics_particle_group_count", {Call("physics_particle_group_end", {})}), 25);

    Physics_InstallAssertHandler();
    Call("physics_particle_group_polygon", {0});
    Call("physics_particle_group_add_point", {0, 0, 0});
    Call("physics_particle_group_add_point", {20, 20, 0});
    double g = 0;
    const SeenReport seen = ReportSeenDuring([&] { g = Call("physics_particle_group_end", {}); });
    EXPECT_EQ(g, -1);
    EXPECT_FALSE(seen.text.empty());
}

TEST_F(PhysicsParticleTest, TheGroupTableReusesFreeEntriesAndGrows)
{
    std::vector<int32_t> sizes;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(BoxGroup(100 * i, 0, 5, 5), i);
        sizes.push_back(r.Particles().TableSize());
    }
    Call("physics_particle_group_delete", {1});
    EXPECT_EQ(Call("physics_particle_group_count", {1}), 0);
    EXPECT_EQ(BoxGroup(0, 300, 5, 5), 1);
    EXPECT_EQ(BoxGroup(0, 400, 5, 5), 3);
    sizes.push_back(r.Particles().TableSize());
    EXPECT_EQ(sizes, (std::vector<int32_t>{1, 3, 3, 6}));
    // The deleted group's particles go at the next step.
    EXPECT_EQ(Call("physics_particle_count", {}), 5);
    r.Steps(1);
    EXPECT_EQ(Call("physics_particle_count", {}), 4);
}

TEST_F(PhysicsParticleTest, JoiningMovesTheParticlesOfTheSecondGroupIntoTheFirst)
{
    const double a = BoxGroup(0, 0, 10, 10);     // 9 particles
    Particle(0, 500, 500);                       // a particle of no group between them
    const double b = BoxGroup(200, 0, 20, 20);   // 25
    Call("physics_particle_group_join", {a, a});
    Call("physics_particle_group_join", {a, 7});
    EXPECT_EQ(Call("physics_particle_group_count", {a}), 9);
    Call("physics_particle_group_join", {a, b});
    EXPECT_EQ(Call("physics_particle_group_count", {a}), 34);
    EXPECT_EQ(Call("physics_particle_group_count", {b}), 0);
    EXPECT_EQ(r.Particles().FromTable(static_cast<int32_t>(b)), nullptr);
    const SParticleGroup* g = r.Particles().FromTable(static_cast<int32_t>(a));
    EXPECT_EQ(g->first, 0);
    EXPECT_EQ(g->last, 34);
    EXPECT_FLOAT_EQ(r.Particles().position[34].x, 50.0f);   // the loose particle after the group

    int32_t id = -1;
    IBuffer* buf = FixedBuffer(34 * 4, 0, &id);
    Call("physics_particle_group_get_data", {a, double(id), 16});
    EXPECT_EQ(buf->Position(), 0);
    Call("physics_particle_group_get_data", {b, double(id), 1});   // no group: nothing
}

TEST_F(PhysicsParticleTest, AnEmptiedGroupIsNeverHandedOut)
{
    const double g = BoxGroup(0, 0, 10, 10);
    Call("physics_particle_delete_region_circle", {0, 0, 100});
    r.Steps(1);
    EXPECT_EQ(Call("physics_particle_count", {}), 0);
    EXPECT_EQ(r.Particles().FromTable(static_cast<int32_t>(g)), nullptr);
    EXPECT_EQ(Call("physics_particle_get_group_flags", {g}), 0);
    // The free entry is used again.
    EXPECT_EQ(BoxGroup(0, 0, 10, 10), g);
    // A group that may be empty stays.
    Call("physics_particle_group_begin", {0, kGroupCanBeEmpty, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0});
    const double kept = Call("physics_particle_group_end", {});
    Call("physics_particle_group_delete", {g});
    Call("physics_particle_delete_region_circle", {0, 0, 100});
    r.Steps(2);
    EXPECT_NE(r.Particles().FromTable(static_cast<int32_t>(kept)), nullptr);
    EXPECT_EQ(Call("physics_particle_group_count", {kept}), 0);
}

TEST_F(PhysicsParticleTest, SettingsReadBackAndTheRadiusIsInPixels)
{
    EXPECT_EQ(Call("physics_particle_get_max_count", {}), 0);
    EXPECT_FLOAT_EQ(Call("physics_particle_get_radius", {}), 5.0f);
    EXPECT_EQ(Call("physics_particle_get_density", {}), 1);
    EXPECT_EQ(Call("physics_particle_get_damping", {}), 1);
    EXPECT_EQ(Call("physics_particle_get_gravity_scale", {}), 1);
    Call("physics_particle_set_radius", {10});
    EXPECT_FLOAT_EQ(r.Particles().radius, 1.0f);
    EXPECT_FLOAT_EQ(Call("physics_particle_get_radius", {}), 10.0f);
    Call("physics_particle_set_density", {2});
    Call("physics_particle_set_damping", {0.5});
    Call("physics_particle_set_gravity_scale", {-1});
    EXPECT_EQ(Call("physics_particle_get_density", {}), 2);
    EXPECT_EQ(Call("physics_particle_get_damping", {}), 0.5);
    EXPECT_EQ(Call("physics_particle_get_gravity_scale", {}), -1);
    // A radius that is not above 0 would stop every lattice and search.
    Physics_InstallAssertHandler();
    for (double bad : {0.0, -5.0, std::nan("")}) {
        const SeenReport seen = ReportSeenDuring([&] { Call("physics_particle_set_radius", {bad}); });
        EXPECT_FALSE(seen.text.empty()) << bad;
    }
    EXPECT_FLOAT_EQ(r.Particles().radius, 1.0f);
}

TEST_F(PhysicsParticleTest, CountsStayUnderTheMaximumAndTheWorldsLimit)
{
    Call("physics_particle_set_max_count", {5});
    EXPECT_EQ(Call("physics_particle_get_max_count", {}), 5);
    EXPECT_EQ(Call("physics_particle_group_count", {BoxGroup(0, 0, 20, 20)}), 5);
    EXPECT_EQ(Particle(0, 0, 0), -1);
    Call("physics_particle_set_max_count", {0});
    EXPECT_EQ(Particle(0, 0, 0), 5);
    // 1,000 x 1,000 metres would hold a million particles.
    Physics_InstallAssertHandler();
    double g = 0;
    const SeenReport seen = ReportSeenDuring([&] { g = BoxGroup(0, 0, 5000, 5000); });
    EXPECT_EQ(g, -1);
    EXPECT_FALSE(seen.text.empty());
    EXPECT_EQ(Call("physics_particle_count", {}), 6);
}

TEST_F(PhysicsParticleTest, ParticlesFallWithTheGravityScaleAndWallsStay)
{
    Particle(0, 0, 0);
    Particle(kParticleWall, 500, 0);
    Call("physics_particle_create", {0, 1000, 0, 0, 0, 0, 1, 0});
    Call("physics_particle_set_gravity_scale", {0.5});
    r.Steps(60);
    const CParticleSystem& ps = r.Particles();
    // One second at 5 m/s/s (gravity 10 at half scale): about 2.5 m down.
    EXPECT_NEAR(ps.position[0].y, 2.5f, 0.1f);
    EXPECT_EQ(ps.position[1].y, 0.0f);
    EXPECT_NEAR(ps.velocity[0].y, 5.0f, 1e-3);
    // A paused world leaves them.
    r.World()->paused = true;
    const b2Vec2 before = ps.position[0];
    r.Steps(10);
    EXPECT_EQ(ps.position[0].y, before.y);
}

TEST_F(PhysicsParticleTest, OverlappingParticlesPushApartAndRestOnAFixture)
{
    r.World()->SetGravity(0, 0);
    Particle(0, 0, 0);
    Particle(0, 2, 0);
    r.Steps(30);
    const CParticleSystem& ps = r.Particles();
    EXPECT_GT(ps.position[1].x - ps.position[0].x, 0.9f);   // nearly a diameter apart

    // A block of water poured on a static floor stays above it.
    r.World()->SetGravity(0, 10);
    Object_CreateSimple(0, -1);
    CObjectInstance* floor = Instance_CreateSimple(100001, 0);
    floor->x = 200;
    floor->y = 400;
    CFixtureTemplate t(0);
    t.SetBoxShape(100.0f, 1.0f);   // 200 x 2 metres, top at 39 m
    ASSERT_EQ(PhysicsWorld_Bind(r.World(), &t, floor, 0, 0), 0);
    BoxGroup(200, 200, 50, 50);
    const int32_t n = ps.Count();
    r.Steps(240);
    ASSERT_EQ(ps.Count(), n);
    float lowest = -1e9f;
    for (const b2Vec2& p : ps.position) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        lowest = std::max(lowest, p.y);
    }
    EXPECT_LT(lowest, 39.0f - 0.4f);
    EXPECT_GT(lowest, 37.0f);
    // The bodies are not pushed back: the floor has not moved.
    EXPECT_NEAR(floor->physicsBody->body->GetPosition().y, 40.0f, 1e-5);
}

TEST_F(PhysicsParticleTest, ARigidGroupTurnsAsOnePiece)
{
    r.World()->SetGravity(0, 0);
    Call("physics_particle_group_begin", {0, kGroupRigid, 0, 0, 0, 0, 0, 90, 0, 1, 1, 0});
    Call("physics_particle_group_box", {20, 10, 0});
    const double g = Call("physics_particle_group_end", {});
    const CParticleSystem& ps = r.Particles();
    const int32_t last = ps.Count() - 1;
    const float span = (ps.position[static_cast<size_t>(last)] - ps.position[0]).Length();
    r.Steps(60);
    EXPECT_NEAR((ps.position[static_cast<size_t>(last)] - ps.position[0]).Length(), span, 0.05f * span);
    // A quarter turn a second for one second.
    EXPECT_NEAR(Call("physics_particle_group_get_angle", {g}), 90, 5);
    EXPECT_NEAR(Call("physics_particle_group_get_ang_vel", {g}), 90, 5);
}

TEST_F(PhysicsParticleTest, ACloneOrANewWorldHasNoParticles)
{
    BoxGroup(0, 0, 10, 10);
    CRoomPhysicsWorld* copy = CRoomPhysicsWorld::Clone(r.World());
    EXPECT_EQ(copy->ParticleCount(), 0);
    EXPECT_EQ(copy->state->particles.TableSize(), 0);
    delete copy;
}

// ---- Drawing ---------------------------------------------------------------------------------------

struct V24 {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

class PhysicsParticleDrawTest : public DrawCaptureFixture {
protected:
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartCapturedFrame());
        r.Enter();
        page = TexPage_CreateEmpty(64, 32, false);
        ASSERT_GE(page, 0);
        sprite = Sprite_CreateEmpty();
        CSprite* s = Sprite_ByIndex(sprite);
        s->frameCount = 1;
        s->xOrigin = 2;
        s->yOrigin = 3;
        item = STexturePageItem{16, 8, 8, 4, 1, 1, 8, 4, 10, 6, static_cast<int16_t>(page)};
        items[0] = &item;
        s->items = items;
    }
    void TearDown() override
    {
        Sprite_ByIndex(sprite)->items = nullptr;
        Sprite_ByIndex(sprite)->frameCount = 0;
        Sprite_Delete(sprite);
        TexPage_Free(page);
        r.Leave();
        EndCapturedFrame();
    }
    std::vector<V24> Vertices()
    {
        std::vector<V24> v;
        for (const SCapturedDraw& d : Draws())
            for (int i = 0; i < d.VertexCount(); ++i) v.push_back(d.Vertex<V24>(i));
        return v;
    }

    BuiltinTableScope table;
    ParticleRoom r;
    int32_t page = -1;
    int32_t sprite = -1;
    STexturePageItem item{};
    STexturePageItem* items[1] = {};
};

TEST_F(PhysicsParticleDrawTest, EachChosenParticleIsAFrameAtItsPlaceInItsColour)
{
    Call("physics_particle_create", {0, 100, 50, 0, 0, 0x00FF80, 0.5, 1});
    Call("physics_particle_create", {8, 200, 50, 0, 0, 0, 1, 1});
    Call("physics_particle_create", {0, 300, 50, 0, 0, 0, 1, 2});
    // Flags filter 0 draws only particles whose flags are 0.
    Call("physics_particle_draw", {0, 0, double(sprite), 0});
    std::vector<V24> v = Vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_NEAR(v[0].x, 100 + 1 - 2, 1e-3);   // target x minus the origin
    EXPECT_NEAR(v[0].y, 50 + 1 - 3, 1e-3);
    EXPECT_NEAR(v[2].x - v[0].x, 8, 1e-3);
    EXPECT_NEAR(v[2].y - v[0].y, 4, 1e-3);
    EXPECT_EQ(v[0].colour, 0x7F80FF00u);
    EXPECT_FLOAT_EQ(v[0].u, 16.0f / 64);
    EXPECT_FLOAT_EQ(v[2].u, 24.0f / 64);
    EXPECT_FLOAT_EQ(v[2].v, 12.0f / 32);
    EXPECT_EQ(v[5].x, v[0].x);
    EXPECT_NEAR(v[6].x, 299, 1e-3);
    // A filter sharing a bit takes the flagged one too; a category narrows.
    Call("physics_particle_draw", {8, 1, double(sprite), 0});
    v = Vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_NEAR(v[6].x, 199, 1e-3);
    // No sprite, no frame: nothing.
    Call("physics_particle_draw", {0, 0, 9999, 0});
    Call("physics_particle_draw", {0, 0, double(sprite), 1});
    EXPECT_TRUE(Vertices().empty());
}

TEST_F(PhysicsParticleDrawTest, TheExtendedFormScalesTurnsAndColoursEveryParticleAlike)
{
    Call("physics_particle_create", {0, 100, 50, 0, 0, 0, 1, 0});
    Call("physics_particle_draw_ext", {0, 0, double(sprite), 0, 2, 1, 0.05, 0xFF0000, 2});
    std::vector<V24> v = Vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].colour, 0xFF0000FFu);   // blue, the alpha held at 255
    EXPECT_FLOAT_EQ(v[0].x, 100 - 2);      // (1 - 2) x 2
    EXPECT_FLOAT_EQ(v[0].y, 50 - 2);
    EXPECT_FLOAT_EQ(v[1].x, 100 - 2 + 16);
    EXPECT_FLOAT_EQ(v[1].y, v[0].y);       // 0.05 degrees is below the turning threshold
    Call("physics_particle_draw_ext", {0, 0, double(sprite), 0, 2, 1, 0.1, 0xFF0000, 1});
    v = Vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NE(v[1].y, v[0].y);
    Call("physics_particle_draw_ext", {0, 0, double(sprite), 0, 1, 1, 90, 0, 1});
    v = Vertices();
    // A quarter turn maps the offset (-1, -2) to (-2, 1).
    EXPECT_NEAR(v[0].x, 100 - 2, 1e-3);
    EXPECT_NEAR(v[0].y, 50 + 1, 1e-3);
}

TEST_F(PhysicsParticleDrawTest, DebugDrawingOutlinesParticlesInTheirColourWithTheShapes)
{
    Call("physics_particle_create", {0, 100, 50, 0, 0, 0x0000FF, 1, 0});
    g_DrawState.colour = 0xFF000000u;
    r.World()->DrawDebug(2);
    EXPECT_TRUE(Vertices().empty());
    r.World()->DrawDebug(1);
    const std::vector<SCapturedDraw> draws = Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(DrawState_GetColour() & 0xFFFFFFu, 0x0000FFu);
    // Without colours given the current draw colour stays.
    delete r.room.physicsWorld;
    r.room.physicsWorld = new CRoomPhysicsWorld(0.1f, 60);
    Call("physics_particle_create", {0, 100, 50, 0, 0, 0, 0, 0});
    DrawState_SetColour(0x00FF00);
    r.World()->DrawDebug(1);
    EXPECT_FALSE(Draws().empty());
    EXPECT_EQ(DrawState_GetColour() & 0xFFFFFFu, 0x00FF00u);
}

}  // namespace physics_particle_test
