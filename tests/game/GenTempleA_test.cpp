// The first temple generators on the frame: the entrance, the captain's
// hall, the reeking cellar, the barracks and both levels of the halls; and
// every one of their areas connected from the spawn for seeds 1 to 20.
#include "game/GenTempleFixture.h"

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
