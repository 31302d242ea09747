// The area build: eight stages in eight begin steps with their captions, the
// generator each area id gets, the transition time of quick builds, the
// arrival of the party and a counter gone astray.
#include "game/WorldTravelFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class WorldBuildTest : public WorldTravelTest {
protected:
    void SetUp() override
    {
        WorldTravelTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        // The drawing of the tiles and of the debug picture is only recorded.
        Record({"tile_add", "surface_create", "surface_set_target", "surface_reset_target", "surface_save",
                "surface_free", "draw_point", "draw_circle", "draw_clear_alpha", "io_clear"});
        Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {12, 12});
        CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), 1});
        Global(G::gamemode) = 1;
        Global(G::killtimer) = 0;
        Global(G::areaNameIndex) = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", {Global(G::areaNameIndex), 5, "High Priest Altar"});
        CallScript("announcementClear");
    }

    // Arms a build of the area and runs `calls` begin-step calls.
    void Build(double area, int calls, int from = 0)
    {
        Global(G::worldlocation) = area;
        Global(G::generate) = 1;
        Global(G::generationstep) = from;
        Step(calls);
    }
    void Step(int calls)
    {
        for (int i = 0; i < calls; ++i) CallScript("world_gen_step");
    }
};

TEST_F(WorldBuildTest, EightCallsRunTheEightStagesWithTheirCaptions)
{
    CObjectInstance* hero = Player(0, 500, 500);
    ASSERT_NE(hero, nullptr);
    Global(G::playerisactive).SetAt(0, 1);
    Global(G::worldlocation) = 5;
    Global(G::generate) = 1;
    Global(G::generationstep) = 0;
    const std::vector<std::string> captions = {"Preparing...",      "Generating...", "Building tiles...",
                                               "Saving area...",    "Clearing memory...", "Finalizing...",
                                               "Entering area!",    "Entering area!"};
    for (int stage = 0; stage < 8; ++stage) {
        EXPECT_EQ(Num(G::generate), 1) << stage;
        Step(1);
        EXPECT_EQ(Text(Global(G::gentext).Get()), captions[stage]) << stage;
        EXPECT_EQ(Num(G::generationstep), stage + 1);
    }
    EXPECT_EQ(Num(G::generate), 0);
    EXPECT_EQ(Num(G::area_tileset), 24);   // the temple's dispatcher ran
    EXPECT_EQ(Num(G::game), 1);
    EXPECT_EQ(Announcements(), std::vector<std::string>{"Entering High Priest Altar"});
    // The party stands at the arrival point (the spawn cell, 0, 0 here).
    EXPECT_NE(Builtin(hero, qvx::B::x).AsReal().d, 500);
    EXPECT_NE(Builtin(hero, qvx::B::y).AsReal().d, 500);
    // The marker lists lived from stage 1 to stage 5.
    EXPECT_EQ(CallBuiltin("ds_exists", {Var(system, I::chestpos).Get(), 2}).AsReal().d, 0);
    // Without `generate` a call changes nothing.
    Step(1);
    EXPECT_EQ(Num(G::generationstep), 8);
}

TEST_F(WorldBuildTest, EachAreaIdGetsItsGenerator)
{
    struct Case {
        double area;
        const char* generator;   // the stand-in generator called, "" for none or a built one
        double game;
    };
    for (const Case& c : {Case{2.9, "", 1}, Case{-0.5, "", 1},
                          Case{33, "areaGenElvenBarricade()", 1}, Case{107, "areaGenCastleGarden()", 1},
                          Case{70, "areaGenDesertCanyon()", 1}, Case{131, "", 1},
                          Case{997, "areaGenTinkasDomain()", 1}, Case{1002, "areaGenSpecialHorde()", 1},
                          Case{999, "", 0}, Case{1005, "areaGenSpecialDimension()", 1},
                          Case{1006, "areaGenAnomaly()", 1}, Case{1, "", 0}, Case{85, "", 0}, Case{1008, "", 0}}) {
        SCOPED_TRACE(c.area);
        qvx::Seam_Reset();
        Global(G::game) = 0;
        Global(G::bossroom) = 0;
        Build(c.area, 1, 2);
        std::vector<std::string> generators;
        for (const std::string& call : qvx::Seam_Calls())
            if (call.rfind("areaGen", 0) == 0) generators.push_back(call);
        EXPECT_EQ(generators, *c.generator ? std::vector<std::string>{c.generator} : std::vector<std::string>{});
        EXPECT_EQ(Num(G::game), c.game);
        EXPECT_EQ(Text(Global(G::gentext).Get()), "Building tiles...");
    }
    // The challenge areas are boss rooms with their own tiles, and count.
    Global(G::bossroom) = 0;
    const double before = CallScript("statGet", {3, 95}).AsReal().d;
    Build(1002, 1, 2);
    EXPECT_EQ(Num(G::bossroom), 1);
    EXPECT_EQ(Num(G::area_tileset), 23);
    EXPECT_EQ(CallScript("statGet", {3, 95}).AsReal().d, before + 1);
    Build(1005, 1, 2);
    EXPECT_EQ(Num(G::area_tileset), 24);
}

TEST_F(WorldBuildTest, AQuickBuildShowsTheTransitionLongerExceptInTheHub)
{
    struct Case {
        double area, seconds, transition, arrival;
    };
    for (const Case& c : {Case{5, 0.5, 90, 85}, Case{0, 0.5, 25, 20}, Case{5, 1, 25, 20}, Case{5, 2, 25, 20}}) {
        SCOPED_TRACE(c.area);
        SCOPED_TRACE(c.seconds);
        world_test::g_Timer = 10e6;
        Build(c.area, 6);
        world_test::g_Timer = 10e6 + c.seconds * 1e6;
        Step(1);
        EXPECT_EQ(Num(G::transition), c.transition);
        EXPECT_EQ(Alarm(system, 3), c.arrival);
    }
    // The brightness check: no transition screen, no announcement, alarm 3
    // as the tiles stage left it.
    CallScript("announcementClear");
    world_test::g_Timer = 0;
    Build(999, 7);
    EXPECT_EQ(Num(G::transition), 0);
    EXPECT_EQ(Alarm(system, 3), 20);
    EXPECT_TRUE(Announcements().empty());
    EXPECT_EQ(Num(G::game), 0);
}

TEST_F(WorldBuildTest, AnAnomalyFreshlyMadeClearsItsArrivalPointAndTheAffixIsAnnounced)
{
    struct Case {
        double mode, portal, loaded;
        bool clears;
    };
    for (const Case& c : {Case{2, 0, 0, true}, Case{3, 0, 0, true}, Case{2, 1, 0, false}, Case{2, 0, 1, false},
                          Case{1, 0, 0, false}}) {
        SCOPED_TRACE(c.mode);
        Build(1006, 6);
        Global(G::gamemode) = c.mode;
        Global(G::usedportal) = c.portal;
        Global(G::dungeonloadedfromfile) = c.loaded;
        CallScript("debug_log_add", {"mark"});
        Step(1);
        bool cleared = false;   // since the mark (the log is newest first)
        for (const std::string& line : LogMessages()) {
            if (line == "mark") break;
            if (line == "CLEARING MONSTERS FROM SPAWN!!!!") cleared = true;
        }
        EXPECT_EQ(cleared, c.clears);
        EXPECT_EQ(Num(G::dungeonloadedfromfile), 0);
    }
    // An affix of the area is announced after the area's name.
    CallScript("announcementClear");
    CallBuiltin("ds_map_set", {Global(G::cmdata).Get(), 3, "Explosive"});
    Build(5, 6);
    Global(G::areamod) = 3;
    Step(1);
    EXPECT_EQ(Announcements(), (std::vector<std::string>{"Entering High Priest Altar",
                                                         "All enemies have been granted the Explosive affix"}));
}

TEST_F(WorldBuildTest, TheHandOverGivesThePlayersTheirHudAndKeepsAKillStreak)
{
    CObjectInstance* p = Player(2);
    ASSERT_NE(p, nullptr);
    Global(G::canPress).SetAt(2, 0);
    Global(G::killtimer) = 1;
    Build(5, 1, 7);
    EXPECT_EQ(Global(G::canPress).At(2).AsReal().d, 1);
    EXPECT_EQ(CallsOf("GUIcreateDisplay"), std::vector<std::string>{"GUIcreateDisplay(2)"});
    EXPECT_EQ(CallsOf("killcountRefreshTime"), std::vector<std::string>{"killcountRefreshTime(210)"});
    EXPECT_EQ(Num(G::generate), 0);
}

TEST_F(WorldBuildTest, ACounterOutsideTheStagesCallsTheBuildOff)
{
    Build(5, 1, 8);
    EXPECT_EQ(Num(G::generate), 0);
    EXPECT_EQ(Num(G::generationstep), 9);
    EXPECT_EQ(LogMessages().front(), "AREA BUILD STOPPED AT UNKNOWN STAGE 8");
    Step(3);
    EXPECT_EQ(Num(G::generationstep), 9);
    Build(5, 1, -2);
    EXPECT_EQ(Num(G::generate), 0);
}
