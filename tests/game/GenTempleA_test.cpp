// The first temple generators on the frame: the entrance, the captain's
// hall, the reeking cellar, the barracks and both levels of the halls; and
// every one of their areas connected from the spawn for seeds 1 to 20.
#include "game/GenTempleFixture.h"
#include "game/GenTempleSpy.h"

namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

// The three rooms stand in a column on north-bound connections; one
// connection is left; a fresh build places the spirit at the exit door and
// logs its lines in order.
TEST_F(GenTempleTest, TheEntranceStacksItsThreeRoomsNorthward)
{
    Generate("areaGenTempleEntrance", 2, 7);
    EXPECT_EQ(List(I::connectionpos), (std::vector<double>{63, 57, 2}));
    const double bx = Global(G::wxoffset).AsReal().d / 8, by = Global(G::wyoffset).AsReal().d / 8;
    // The start room on (62, 62), the great hall across (61..65, 58..61),
    // the portal room above it from row 55.
    EXPECT_GT(At(G::MAP, 62 - bx, 62 - by), 0.5);
    for (double x = 61; x <= 65; ++x)
        for (double y = 58; y <= 61; ++y) EXPECT_GT(At(G::MAP, x - bx, y - by), 0.5) << x << "," << y;
    EXPECT_GT(At(G::MAP, 63 - bx, 55 - by), 0.5);
    EXPECT_EQ(At(G::MAP, 63 - bx, 54 - by), 0);
    const int spawning = LineAt("==== SPAWNING OBJECTS ====");
    const int npc = LineAt("Trying to spawn NPC near exit");
    const int clearing = LineAt("==== CLEARING RAM ====");
    EXPECT_TRUE(spawning >= 0 && spawning < npc && npc < clearing) << spawning << " " << npc << " " << clearing;
    EXPECT_EQ(Lines().back(), "==== FINISHED GEN ====");
    EXPECT_EQ(CountLines("Trying to spawn NPC near exit"), 1);
    EXPECT_EQ(Count(obj::npc_vengeful_spirit), 1);
}

// The captain's and the cellar's single rooms: the captain's detail trigger
// and both shrines; the cellar's one shrine, no trap, and its opening line
// before everything else.
TEST_F(GenTempleTest, TheSingleRoomAreasPlaceTheirTemplateAtTheCentre)
{
    Generate("areaGenTempleCaptain", 14, 3);
    EXPECT_EQ(Global(G::wxoffset).AsReal().d, 480);
    EXPECT_EQ(Global(G::wyoffset).AsReal().d, 480);
    EXPECT_EQ(Count(obj::trigger_radoz), 1);
    EXPECT_EQ(Count(obj::obj_shrine_ayeela), 2);
    EXPECT_EQ(Lines().back(), "==== FINISHED GEN ====");
    EXPECT_EQ(Lines()[Lines().size() - 2], "==== CLEARING RAM ====");

    ClearLog();
    const double shrines = Count(obj::obj_shrine_ayeela);
    Generate("areaGenTempleReekingCellar", 15, 3);
    EXPECT_EQ(Lines().front(), "==== Generating Reeking Cellar ====");
    EXPECT_EQ(Count(obj::obj_shrine_ayeela) - shrines, 1);
    EXPECT_EQ(Count(obj::trap_temple_spikes), 0);
    EXPECT_EQ(CountLines("==== CLEARING RAM ===="), 0) << "the cellar has no closing line";
    EXPECT_EQ(Lines().back(), "==== FINISHED GEN ====");
}

// The halls' first phase: level 1 raises five halls in five block columns
// above its entrance hall; level 2 lays six straight halls, two west, two
// north and two east of its start room, all room number 2.
TEST_F(GenTempleTest, TheHallsLayTheirHallsBeforeTheyGrow)
{
    Generate("areaGenTempleHalls1", 3, 11);
    EXPECT_EQ(Lines().back(), "==== FINISHED GEN ====");
    const int begin = LineAt("==== TEMPLE HALLS LEVEL 1 GENERATION BEGIN ====");
    EXPECT_GT(begin, LineAt("READ OPERATION COMPLETE"));
    EXPECT_EQ(Count(obj::secret_chamber_door), 1);
    EXPECT_EQ(Count(obj::npc_lingering_soul), 1);

    ClearLog();
    Generate("areaGenTempleHalls2", 4, 11);
    EXPECT_EQ(Count(obj::secret_temple_altar), 1);
    EXPECT_LE(CountLines("NO CONNECTIONS AVAILABLE; ABORTING GEN"), 1);
    EXPECT_EQ(Lines().back(), "==== FINISHED GEN ====");
}

// For seeds 1 to 20 every area of these generators connects all its
// walkable cells to the spawn cell, and the same seed gives the same grids.
TEST_F(GenTempleTest, EveryAreaConnectsForSeedsOneToTwenty)
{
    struct Area {
        const char* generator;
        double id;
    };
    for (const Area& a : {Area{"areaGenTempleEntrance", 2}, Area{"areaGenTempleHalls1", 3}, Area{"areaGenTempleHalls2", 4},
                          Area{"areaGenTempleBarracks", 9}, Area{"areaGenTempleCaptain", 14},
                          Area{"areaGenTempleReekingCellar", 15}}) {
        for (int seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << a.generator << " seed " << seed);
            Global(G::worldlocation) = a.id;
            Generate(a.generator, a.id, seed);
            std::string why;
            EXPECT_TRUE(Connected(&why)) << why;
            if (seed == 1) {
                const std::string dungeon = GridText(G::DUNGEON), map = GridText(G::MAP);
                Generate(a.generator, a.id, seed);
                EXPECT_EQ(GridText(G::DUNGEON), dungeon);
                EXPECT_EQ(GridText(G::MAP), map);
            }
        }
    }
}

// The growth of level 1 places 30 rooms, or fewer when its connections run
// out, and then logs the abort line (once).
TEST_F(GenTempleTest, HallsLevelOneGrowsThirtyRoomsOrLogsTheAbort)
{
    for (double seed : {1, 4, 9}) {
        SCOPED_TRACE(seed);
        ClearLog();
        GenTempleSpy::Start();
        Generate("areaGenTempleHalls1", 3, seed);
        const int begin = GenTempleSpy::LogAt("==== TEMPLE HALLS LEVEL 1 GENERATION BEGIN ====");
        const int end = GenTempleSpy::NextLog(begin);
        ASSERT_GE(begin, 0);
        ASSERT_GT(end, begin);
        const int placed = GenTempleSpy::CountKind('P', begin, end) - GenTempleSpy::CountKind('R', begin, end);
        if (GenTempleSpy::Events()[size_t(end)].text == "NO CONNECTIONS AVAILABLE; ABORTING GEN") {
            EXPECT_LT(placed, 30);
            EXPECT_EQ(CountLines("NO CONNECTIONS AVAILABLE; ABORTING GEN"), 1);
        } else {
            EXPECT_EQ(placed, 30);
            EXPECT_EQ(CountLines("NO CONNECTIONS AVAILABLE; ABORTING GEN"), 0);
        }
    }
}

// Level 2 lays exactly six straight halls of room number 2 from the start
// room's anchors, two west, two north and two east, none refused; then it
// grows 60 rooms, or fewer when its connections run out, with the abort
// line once.
TEST_F(GenTempleTest, HallsLevelTwoLaysSixHallsThenGrowsSixtyRooms)
{
    struct SHall {
        double x, y, dx, dy;   // first block (uncropped) and the way it runs
    };
    const SHall halls[] = {{61, 63, -1, 0}, {61, 65, -1, 0}, {63, 61, 0, -1},
                           {65, 61, 0, -1}, {67, 63, 1, 0},  {67, 65, 1, 0}};
    for (double seed : {1, 4, 9}) {
        SCOPED_TRACE(seed);
        ClearLog();
        GenTempleSpy::Start();
        Generate("areaGenTempleHalls2", 4, seed);
        const std::vector<SGenSpyEvent>& e = GenTempleSpy::Events();
        const int begin = GenTempleSpy::LogAt("==== TEMPLE HALLS LEVEL 2 GENERATION BEGIN ====");
        const int end = GenTempleSpy::NextLog(begin);
        ASSERT_GE(begin, 0);
        ASSERT_GT(end, begin);
        const double bx = Global(G::wxoffset).AsReal().d / 8, by = Global(G::wyoffset).AsReal().d / 8;

        // Each hall: its first piece, the draw of its length n, n more pieces.
        size_t i = size_t(begin) + 1;
        auto next = [&](char kind) { return i < size_t(end) && e[i].kind == kind ? (++i, true) : false; };
        for (const SHall& h : halls) {
            SCOPED_TRACE(testing::Message() << "hall from " << h.x << "," << h.y);
            ASSERT_TRUE(next('P'));
            ASSERT_TRUE(i < size_t(end) && e[i].kind == 'N');
            const double n = e[i++].value;
            ASSERT_TRUE(n >= 3 && n <= 5) << n;
            for (int k = 0; k < n; ++k) ASSERT_TRUE(next('P')) << "piece " << k + 1;
            for (int k = 0; k <= n; ++k)
                EXPECT_EQ(At(G::MAP, h.x + h.dx * k - bx, h.y + h.dy * k - by), 2) << "piece " << k;
        }

        const int placed = GenTempleSpy::CountKind('P', int(i), end) - GenTempleSpy::CountKind('R', int(i), end);
        EXPECT_EQ(GenTempleSpy::CountKind('N', int(i), end), 0);
        if (e[size_t(end)].text == "NO CONNECTIONS AVAILABLE; ABORTING GEN") {
            EXPECT_LT(placed, 60);
            EXPECT_EQ(CountLines("NO CONNECTIONS AVAILABLE; ABORTING GEN"), 1);
        } else {
            EXPECT_EQ(placed, 60);
            EXPECT_EQ(CountLines("NO CONNECTIONS AVAILABLE; ABORTING GEN"), 0);
        }
    }
}
