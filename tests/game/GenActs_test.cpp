// The act dispatchers, the brightness check, the menu backdrop and the
// town.
#include "Files/Code/Code_Function.h"
#include "game/GenTempleFixture.h"

namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

namespace {

double g_GenActsTimer = 0;
void GenActsFakeTimer(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_GenActsTimer);
    g_GenActsTimer += 12500;
}

} // namespace

class GenActsTest : public GenTempleTest {
protected:
    std::vector<std::string> Generators()
    {
        std::vector<std::string> out;
        for (const std::string& call : qvx::Seam_Calls())
            if (call.rfind("areaGen", 0) == 0) out.push_back(call);
        return out;
    }
};

// Each dispatcher sets its act's tile set and runs the generator of the
// id, truncated; the castle's runs the test area for ids it lacks; the
// special one clears the boss flag before the test area; achievements come
// before the sealed chamber and after the garden.
TEST_F(GenActsTest, DispatchersRunTheGeneratorOfTheId)
{
    struct Case {
        const char* dispatcher;
        double id;
        double tileset;
        std::vector<std::string> generators;
    };
    const Case cases[] = {
        {"areaGenDesert", 81, 34, {}},
        {"areaGenHell", 131, 24, {}},
        {"areaGenHell", 5, 24, {}},
        {"areaGenCastle", 60, 24, {"areaGenTest()"}},
        {"areaGenCastle", 105, 24, {"areaGenTest()"}},
        {"areaGenCastle", 111, 24, {"areaGenTest()"}},
        {"areaGenCastle", 41, 24, {"areaGenCastleServant()"}},
        {"areaGenDesert", 60.9, 34, {"areaGenDesertRiverbed()"}},
        {"areaGenForest", 34, 26, {"areaGenElvenMysterious()"}},
        {"areaGenTemple", 16, 24, {}},
        {"areaGenSpecial", 999, 7, {}},
        {"areaGenSpecial", 1001, 7, {"areaGenSpecialChamp()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dispatcher << " " << c.id);
        qvx::Seam_Reset();
        Prepare(c.id);
        Global(G::area_tileset) = 7;
        CallScript(c.dispatcher, {c.id});
        EXPECT_EQ(Global(G::area_tileset).AsReal().d, c.tileset);
        EXPECT_EQ(Generators(), c.generators);
    }
    // The temple's generators are all built: area 16 is the dormitory storage.
    ClearLog();
    Prepare(16);
    CallScript("areaGenTemple", {16});
    EXPECT_GE(LineAt("==== Generating Dormitory Storage ===="), 0);

    // The stand-ins log their name and leave a small walkable area.
    ClearLog();
    Prepare(1001);
    CallScript("areaGenSpecial", {1001});
    EXPECT_EQ(LineAt("areaGenSpecialChamp") >= 0, true);
    std::string why;
    EXPECT_TRUE(Connected(&why)) << why;

    Global(G::bossroom) = 1;
    Prepare(998);
    CallScript("areaGenSpecial", {998});
    EXPECT_EQ(Global(G::bossroom).AsReal().d, 0);

    ClearLog();
    Prepare(34);
    CallScript("areaGenForest", {34});
    EXPECT_GT(LineAt("Attempting to award achievement ach_secret_mystery"), LineAt("areaGenElvenMysterious"));
    ClearLog();
    qvx::Seam_Reset();
    Prepare(12);
    CallScript("areaGenTemple", {12});
    const int award = LineAt("Attempting to award achievement ach_secret_treasury");
    EXPECT_GE(award, 0);
    EXPECT_GT(LineAt("==== FINISHED GEN ===="), award);   // the sealed chamber comes after
}

// The temple dispatcher seeds from the stored seed of `worldlocation`, not
// from its argument, and still builds the argument's area.
TEST_F(GenActsTest, TheTempleSeedsFromTheCurrentLocation)
{
    // The hallways grow at random. Areas 14 and 105 get fixed seeds whose
    // layouts differ; the dispatcher, run for 105 while the world stands in
    // 14, builds 14's layout.
    auto hallways = [&](double seed) {
        Prepare(105);
        CallBuiltin("random_set_seed", {seed});
        CallScript("areaGenTempleHallways");
        return GridText(G::DUNGEON);
    };
    const std::string fromSeed1 = hallways(1), fromSeed2 = hallways(2);
    ASSERT_NE(fromSeed1, fromSeed2);
    CallBuiltin("ds_map_replace", {Global(G::worldseed), 14, 1});
    CallBuiltin("ds_map_replace", {Global(G::worldseed), 105, 2});

    Prepare(14);
    CallScript("areaGenTemple", {105});
    EXPECT_EQ(GridText(G::DUNGEON), fromSeed1);
    Prepare(105);
    CallScript("areaGenTemple", {105});
    EXPECT_EQ(GridText(G::DUNGEON), fromSeed2);
}

// The brightness check: a 50 x 50 grid, a 6 x 6 map, torches only.
TEST_F(GenActsTest, TheBrightnessCheckIsOneLitRoom)
{
    Prepare(999);
    CallScript("areaGenBrightnesscheck");
    EXPECT_EQ(GridW(G::DUNGEON), 50);
    EXPECT_EQ(GridH(G::DUNGEON), 50);
    EXPECT_EQ(GridW(G::MAP), 6);
    EXPECT_EQ(GridH(G::MAP), 6);
    EXPECT_EQ(Global(G::area_tileset).AsReal().d, 24);
    EXPECT_GE(Count(obj::light_torch_1), 1);
    EXPECT_EQ(Count(obj::obj_urn_spawner), 0);
}

// The town: cropped to 56 x 57 with offsets 481 and 480; the timing line;
// a town portal only when a portal was used; a challenge area as the
// previous one is forgotten before the population.
TEST_F(GenActsTest, TheTownIsBuiltAndTheArrivalSettled)
{
    Function_Replace("get_timer", GenActsFakeTimer);
    struct Case {
        double usedportal, activeportal, previous;
        double portals, previousAfter;
    };
    for (const Case& c : {Case{0.9, 0, 1003, 0, 0}, Case{1, 0, 5, 1, 5}, Case{0, 2, 997, 1, 997}}) {
        SCOPED_TRACE(c.previous);
        ClearLog();
        const double before = Count(obj::obj_tp);
        Prepare(0);
        Global(G::usedportal) = c.usedportal;
        Global(G::activeportal) = c.activeportal;
        Global(G::worldprevious) = c.previous;
        g_GenActsTimer = 0;
        CallScript("areaGenCrystalChamber");
        EXPECT_EQ(GridW(G::DUNGEON), 56);
        EXPECT_EQ(GridH(G::DUNGEON), 57);
        EXPECT_EQ(Global(G::wxoffset).AsReal().d, 481);
        EXPECT_EQ(Global(G::wyoffset).AsReal().d, 480);
        EXPECT_EQ(Global(G::area_tileset).AsReal().d, 22);
        EXPECT_EQ(Count(obj::obj_tp) - before, c.portals);
        EXPECT_EQ(Global(G::worldprevious).AsReal().d, c.previousAfter);
        EXPECT_GE(LineAt("Gen after: 12.50 ms"), 0);
        std::string why;
        EXPECT_TRUE(Connected(&why)) << why;
    }
}

// Every walkable cell of the town is reached from where the player arrives,
// whatever the seed.
TEST_F(GenActsTest, TheTownConnectsForSeedsOneToTwenty)
{
    for (double seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Prepare(0);
        Global(G::usedportal) = 0;
        Global(G::activeportal) = 0;
        Global(G::worldprevious) = 5;
        CallBuiltin("random_set_seed", {seed});
        CallScript("areaGenCrystalChamber");
        std::string why;
        EXPECT_TRUE(Connected(&why)) << why;
    }
}

// The menu backdrop logs its time in whole milliseconds without decimals.
TEST_F(GenActsTest, TheMenuLogsItsTime)
{
    g_GenActsTimer = 0;
    Function_Replace("get_timer", [](ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
        ScriptValue_SetReal(r, g_GenActsTimer);
        g_GenActsTimer += 3000;
    });
    Prepare(1);
    CallScript("areaGenMenu");
    EXPECT_EQ(Global(G::worldlocation).AsReal().d, 1);
    EXPECT_GE(LineAt("Gen after: 3 ms"), 0);
    EXPECT_EQ(GridW(G::MAP), 6);
}
