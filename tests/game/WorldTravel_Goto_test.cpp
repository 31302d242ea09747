// Travel requests: the story's gates, the door and portal sounds, the state a
// travel hands to the controller, requests while one is under way, and the
// start of a run and of an area build.
#include "game/WorldTravelFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;
namespace snd = qvx::ids::sound;

class WorldGotoTest : public WorldTravelTest {
protected:
    void SetUp() override
    {
        WorldTravelTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        Global(G::worldlocation) = 2;
        Global(G::worldprevious) = 0;
        Global(G::protip) = CallBuiltin("ds_list_create");
        CallBuiltin("ds_list_add", {Global(G::protip).Get(), "Only tip"});
        SetBuiltin(system, qvx::B::alarm, -1, 2);
    }

    // A door or portal with its sprite asking for travel.
    CObjectInstance* Door(int sprite)
    {
        CObjectInstance* door = Create("obj_portal", 0, 0);
        if (door != nullptr) SetBuiltin(door, qvx::B::sprite_index, sprite);
        return door;
    }

    // What the characters say: "speaker: text" for each live speech bubble.
    std::vector<std::string> Spoken()
    {
        std::vector<std::string> out;
        const int n = qvx::ToInt(CallBuiltin("instance_number", {obj::SPEECH}).AsReal());
        for (int i = 0; i < n; ++i) {
            const Value id = CallBuiltin("instance_find", {obj::SPEECH, i});
            if (!(CallBuiltin("instance_exists", {id}).AsReal().d > 0.5)) continue;
            CObjectInstance* bubble = Instance_Find(qvx::ToInt(id.AsReal()));
            CObjectInstance* speaker = Instance_Find(qvx::ToInt(Var(bubble, I::papi).AsReal().d));
            out.push_back(std::to_string(qvx::ToInt(Var(speaker, I::ID).AsReal())) + ": " +
                          Text(Var(bubble, I::str).Get()));
        }
        return out;
    }
    void Silence()
    {
        const int n = qvx::ToInt(CallBuiltin("instance_number", {obj::SPEECH}).AsReal());
        for (int i = n - 1; i >= 0; --i)
            if (CObjectInstance* b = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {obj::SPEECH, i}).AsReal())))
                Command_DestroyInstance(b);
    }

    bool Travelled(double area) { return Num(G::worldlocation) == area && Alarm(system, 2) == 3; }
};

TEST_F(WorldGotoTest, TheCaptainsGateSpeaksForOneOrForThePartyAndClosesEveryWindow)
{
    ASSERT_NE(Player(0), nullptr);
    ASSERT_NE(Player(1, 40), nullptr);
    for (int p = 0; p < 2; ++p) Global(G::GUIpage).SetAt(p, 3);
    CallScript("world_goto", {3});
    EXPECT_EQ(Spoken(), std::vector<std::string>{"0: I cannot pass until Captain Radoz lies dead."});
    for (int p = 0; p < 2; ++p) EXPECT_EQ(Global(G::GUIpage).At(p).AsReal().d, -1) << p;
    EXPECT_EQ(Num(G::worldlocation), 2);
    EXPECT_EQ(Alarm(system, 2), -1);

    qvx::Seam_Reset();
    for (int p = 0; p < 2; ++p) Global(G::playerisactive).SetAt(p, 1);
    CallScript("world_goto", {3.6});
    EXPECT_EQ(Spoken(), std::vector<std::string>{"0: We cannot pass until Captain Radoz lies dead."});
    // With the captain dead the gate opens.
    qvx::Seam_SetAnswer("questIsCompleted", 1);
    CallScript("world_goto", {3});
    EXPECT_TRUE(Travelled(3));
}

TEST_F(WorldGotoTest, ATravelHandsTheNewAreaToTheController)
{
    Global(G::gamemode) = 1;
    Global(G::deactivate) = 1;
    Global(G::generationstep) = 5;
    Global(G::musicstopped) = 0;
    CallScript("world_goto", {1006});
    EXPECT_EQ(Num(G::gamemode), 2);
    EXPECT_EQ(Num(G::worldprevious), 2);
    EXPECT_EQ(Num(G::worldlocation), 1006);
    EXPECT_EQ(Num(G::musicstopped), 1);
    EXPECT_EQ(Num(G::transition), 30);
    EXPECT_EQ(Num(G::deactivate), 0);
    EXPECT_EQ(Num(G::generationstep), 0);
    EXPECT_EQ(Text(Global(G::gentext).Get()), "Clearing...");
    EXPECT_EQ(Text(Global(G::loadtip).Get()), "Only tip");
    EXPECT_EQ(Num(G::loadimg), qvx::ids::bg_main);
    EXPECT_EQ(Alarm(system, 2), 3);

    // The area is kept as given; 1007 is the ranked anomaly.
    SetBuiltin(system, qvx::B::alarm, -1, 2);
    CallScript("world_goto", {1007});
    EXPECT_EQ(Num(G::gamemode), 3);
    SetBuiltin(system, qvx::B::alarm, -1, 2);
    CallScript("world_goto", {4.5});
    EXPECT_EQ(Num(G::worldlocation), 4.5);
    EXPECT_EQ(Num(G::gamemode), 1);
    EXPECT_EQ(Num(G::loadimg), qvx::ids::bg_load_temple);
}

TEST_F(WorldGotoTest, TheSpriteOfTheDoorPicksItsSounds)
{
    namespace spr = qvx::ids::sprite;
    struct Case {
        int sprite;
        double area;
        std::vector<int> sounds;
    };
    for (const Case& c :
         {Case{spr::spr_castle_hatch, 42, {snd::snd_portal_stair, snd::snd_openchest}},
          Case{spr::spr_portal_forest_south, 21, {snd::snd_portal_forest}},
          Case{spr::spr_bigdoor_catacomb, 46, {snd::snd_portal_door}},
          Case{spr::spr_waypoint_a3, 40, {snd::snd_waypoint}},
          Case{spr::spr_portal_loop, 1003, {snd::snd_challenge_entry}},
          Case{spr::spr_portal_loop, 1005, {snd::snd_unstable_entry}},
          Case{spr::spr_portal_loop, 1006, {snd::snd_portal}},
          Case{spr::spr_door_temple, 5, {}}}) {
        SCOPED_TRACE(c.area);
        ClearSounds();
        SetBuiltin(system, qvx::B::alarm, -1, 2);
        CObjectInstance* door = Door(c.sprite);
        ASSERT_NE(door, nullptr);
        CallScript("world_goto", {c.area}, door);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_TRUE(Travelled(c.area));
    }
}

TEST_F(WorldGotoTest, PortalsOutOfAnAnomalyAreBlockedDuringItsBossFight)
{
    Global(G::worldlocation) = 1006;
    Global(G::anomalyBossFight) = 1;
    CallScript("world_goto", {997});
    EXPECT_EQ(Announcements(), std::vector<std::string>{"Portals blocked until victory"});
    EXPECT_EQ(Num(G::announcementCol), 255);
    EXPECT_TRUE(Queued(snd::snd_negative));
    EXPECT_EQ(Num(G::worldlocation), 1006);
    Global(G::anomalyBossFight) = 0;
    CallScript("world_goto", {997});
    EXPECT_TRUE(Travelled(997));
    // Outside the anomalies the fight does not matter.
    SetBuiltin(system, qvx::B::alarm, -1, 2);
    Global(G::anomalyBossFight) = 1;
    Global(G::worldlocation) = 2;
    CallScript("world_goto", {997});
    EXPECT_TRUE(Travelled(997));
}

TEST_F(WorldGotoTest, SealedDoorsAndTheEasternWallFollowTheirQuests)
{
    ASSERT_NE(Player(0), nullptr);
    ASSERT_NE(Player(2, 40), nullptr);
    // A fresh character has obtained no quest: the torment chamber and the
    // tombs are sealed.
    for (double area : {47.0, 108.0, 110.0}) {
        qvx::Seam_Reset();
        Silence();
        CallScript("world_goto", {area});
        EXPECT_EQ(Spoken(), std::vector<std::string>{"0: The door is sealed shut..."});
        EXPECT_EQ(Num(G::worldlocation), 2);
    }
    // From the courtyard with the courting quest under way: the scene, no
    // travel.
    Global(G::worldlocation) = 43;
    qvx::Seam_Reset();
    qvx::Seam_SetAnswer("questIsActive", 1);
    CallScript("world_goto", {48});
    EXPECT_EQ(CallsOf("questUpdate"), std::vector<std::string>{"questUpdate(20, 1, 2)"});
    EXPECT_EQ(Num(G::worldlocation), 43);
    // With the quest neither under way nor done nothing happens at all.
    qvx::Seam_Reset();
    Silence();
    CallScript("world_goto", {48});
    EXPECT_TRUE(CallsOf("questUpdate").empty());
    EXPECT_TRUE(Spoken().empty());
    EXPECT_EQ(Num(G::worldlocation), 43);
    // From anywhere else the gate opens and each player gives up a key.
    // Players 0 and 2 carry two keys each in their first slot.
    const Value key = CallBuiltin("ds_map_create");
    CallBuiltin("ds_map_set", {key, "id", 231});
    for (int p : {0, 2}) {
        Global(G::playerisactive).SetAt(p, 1);
        Global(G::playerInventorySize).SetAt(p, 10);
        Global(G::playerinventory).SetAt(p, CallBuiltin("ds_grid_create", {10, 2}));
        CallBuiltin("ds_grid_set", {Global(G::playerinventory).At(p), 0, 0, CallBuiltin("ds_map_write", {key})});
        CallBuiltin("ds_grid_set", {Global(G::playerinventory).At(p), 0, 1, 2});
    }
    CallBuiltin("ds_map_destroy", {key});
    qvx::Seam_Reset();
    Global(G::worldlocation) = 47;
    CallScript("world_goto", {48});
    EXPECT_TRUE(Travelled(48));
    for (int p : {0, 2})
        EXPECT_EQ(CallBuiltin("ds_grid_get", {Global(G::playerinventory).At(p), 0, 1}).AsReal().d, 1) << p;
}

TEST_F(WorldGotoTest, ARequestWhileATravelIsHandedOverIsIgnored)
{
    CallScript("world_goto", {4});
    ASSERT_TRUE(Travelled(4));
    CallScript("world_goto", {5});
    EXPECT_EQ(Num(G::worldlocation), 4);
    EXPECT_EQ(Num(G::worldprevious), 2);
    EXPECT_EQ(LogMessages().front(), "TRAVEL TO 5 IGNORED: A TRAVEL IS UNDER WAY");
    // Alarm 2 has saved area 2; until alarm 6 has changed the room the
    // travel is still under way.
    SetBuiltin(system, qvx::B::alarm, -1, 2);
    SetBuiltin(system, qvx::B::alarm, 2, 6);
    CallScript("world_goto", {5});
    EXPECT_EQ(Num(G::worldlocation), 4);
    SetBuiltin(system, qvx::B::alarm, -1, 6);
    CallScript("world_goto", {5});
    EXPECT_TRUE(Travelled(5));
    EXPECT_EQ(Num(G::worldprevious), 4);
}

TEST_F(WorldGotoTest, ARunNotesThePartysClassesAndTheBuildIsArmed)
{
    for (int p = 0; p < 4; ++p) Global(G::playerisactive).SetAt(p, p == 1 || p == 3);
    Global(G::playerclass).SetAt(1, 3);
    Global(G::playerclass).SetAt(3, 3);
    Global(G::playerclass).SetAt(0, 4);   // not in the party
    for (int c = 0; c <= 4; ++c) Global(G::classPlaying).SetAt(c, 1);
    CallScript("world_enter");
    const double expected[] = {1, 0, 0, 1, 0};
    for (int c = 0; c <= 4; ++c) EXPECT_EQ(Global(G::classPlaying).At(c).AsReal().d, expected[c]) << c;
    EXPECT_EQ(Num(G::monsterlevel), CallScript("getMonsterLevel").AsReal().d);

    Global(G::generate) = 0;
    Global(G::generationstep) = 8;
    CallScript("world_begin");
    EXPECT_EQ(Num(G::generate), 1);
    EXPECT_EQ(Num(G::generationstep), 0);
    EXPECT_EQ(Text(Global(G::gentext).Get()), "Clearing...");
}
