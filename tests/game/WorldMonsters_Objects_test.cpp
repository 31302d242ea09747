// What NPCs and world objects need of the world: vendor stock, speech
// bubbles, door states, explosions, breakable fragments and the error dump.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/WorldMonstersFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;
namespace spr = qvx::ids::sprite;

class WorldObjectsTest : public WorldMonstersTest {
protected:
    // The base item id in a slot of a stock grid; 0 for an empty slot.
    double Stock(CObjectInstance* vendor, int slot)
    {
        const Value text = CallBuiltin("ds_grid_get", {Var(vendor, I::inventory).Get(), slot, 0});
        if (!text.IsString() || std::string(text.Text()).empty()) return 0;
        const Value map = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_read", {map, text});
        const double id = MapValue(map, "id").AsReal().d;
        CallBuiltin("ds_map_destroy", {map});
        return id;
    }
    double Quantity(CObjectInstance* vendor, int slot)
    {
        return CallBuiltin("ds_grid_get", {Var(vendor, I::inventory).Get(), slot, 1}).AsReal().d;
    }
    CObjectInstance* Vendor(double kind)
    {
        CObjectInstance* v = Create("npc_vendor1", 0, 0);
        CallScript("npcVendorIni", {kind}, v);
        return v;
    }
    void Items()
    {
        CallScript("itemIndexData");
        CallScript("itemEnchantIni");
    }
};

TEST_F(WorldObjectsTest, TheGambleVendorFillsItsFixedSlots)
{
    Items();
    CObjectInstance* v = Vendor(1);
    EXPECT_EQ(Num(v, I::vendor_type), 1);
    const int slots[] = {0, 1, 2, 10, 11, 12, 13, 3, 4, 5};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Stock(v, slots[i]), 350 + i) << slots[i];
        EXPECT_EQ(Quantity(v, slots[i]), -99);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Stock(v, 20 + i), 345 + i);
    for (int s : {6, 7, 8, 9, 14, 19, 24, 29}) EXPECT_EQ(Stock(v, s), 0) << s;
    EXPECT_EQ(CallBuiltin("ds_grid_width", {Var(v, I::buyback).Get()}).AsReal().d, 10);
}

TEST_F(WorldObjectsTest, TheGeneralVendorSellsThePartysPotionTierAndTwentyRolledItems)
{
    Items();
    Global(G::playerlevel).SetAt(0, 100);   // the party level
    CObjectInstance* v = Vendor(0);
    EXPECT_EQ(Stock(v, 0), 276);
    EXPECT_EQ(Stock(v, 1), 277);
    EXPECT_EQ(Stock(v, 2), 249);
    EXPECT_EQ(Stock(v, 3), 247);
    EXPECT_EQ(Stock(v, 4), 278);
    for (int s = 10; s < 30; ++s) EXPECT_NE(Stock(v, s), 0) << s;
    // A low party: the first tier above it stops the walk.
    Global(G::playerlevel).SetAt(0, 1);
    CObjectInstance* low = Vendor(0);
    const double first = Stock(low, 0);
    EXPECT_GE(first, 248);
    EXPECT_LE(first, 268);
    EXPECT_EQ(Stock(low, 1), first + 1);
    // In the anomaly the three elixirs follow.
    Global(G::worldlocation) = 997;
    CObjectInstance* anomaly = Vendor(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Stock(anomaly, 5 + i), 530 + i);
    EXPECT_EQ(Stock(anomaly, 9), 0);
}

TEST_F(WorldObjectsTest, AnotherKindKeepsEmptyGrids)
{
    CObjectInstance* v = Vendor(2);
    for (int s = 0; s < 30; ++s) EXPECT_EQ(Stock(v, s), 0);
}

TEST_F(WorldObjectsTest, SpeechBubblesLastByTheirLengthAndReplaceTheSpeakersOld)
{
    CObjectInstance* npc = Create("npc_vendor1", 40, 80);
    Var(npc, I::name) = "Varuv";
    const double first = Script("speechCreate", {"Hi"}, npc);
    CObjectInstance* bubble = Find(first);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->object_index, obj::SPEECH);
    EXPECT_STREQ(Var(bubble, I::str).Get().Text(), "Hi");
    EXPECT_STREQ(Var(bubble, I::name).Get().Text(), "Varuv");
    EXPECT_EQ(Num(bubble, I::papi), Id(npc));
    EXPECT_EQ(Builtin(bubble, qvx::B::alarm, 0).AsReal().d, 120);
    const double other = Script("speechCreate", {"Mine"}, caller);
    const double second = Script("speechCreate", {std::string(40, 'a').c_str()}, npc);
    EXPECT_EQ(Builtin(Find(second), qvx::B::alarm, 0).AsReal().d, 320);
    EXPECT_EQ(CallBuiltin("instance_exists", {first}).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("instance_exists", {other}).AsReal().d, 1);
}

TEST_F(WorldObjectsTest, DoorStatesArePerAreaAndReadAsOpenOrClosed)
{
    Global(G::doorIndex) = CallBuiltin("ds_map_create");
    Global(G::worldlocation) = 3;
    EXPECT_EQ(Script("doorGetState", {1}, caller), 0);
    CallScript("doorSetState", {1, 2});
    CallScript("doorSetState", {2, 0});
    EXPECT_EQ(Script("doorGetState", {1}, caller), 1);
    EXPECT_EQ(Script("doorGetState", {2}, caller), 0);
    EXPECT_EQ(MapValue(Global(G::doorIndex).Get(), 3001).AsReal().d, 2);
    Global(G::worldlocation) = 4;
    EXPECT_EQ(Script("doorGetState", {1}, caller), 0);
    CallScript("doorSetState", {1, 1});
    CallScript("doorSetState", {1, 0});
    EXPECT_EQ(Script("doorGetState", {1}, caller), 0);
}

TEST_F(WorldObjectsTest, AnExplosionCarriesItsArgumentsAndLeavesAScorchOnlyWhenAsked)
{
    CallScript("partSysIni");
    const auto scorches = [&] { return CallBuiltin("part_particles_count", {Global(G::ps_deep)}).AsReal().d; };
    const double made = Script("explosionCreate", {120, 80, 30, 128, 3, 0, 0, 1, 36}, caller);
    CObjectInstance* e = Find(made);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->object_index, obj::obj_explosion);
    EXPECT_EQ(Num(e, I::light_radius), 128);
    EXPECT_EQ(Num(e, I::light_flicker), 3);
    EXPECT_EQ(Num(e, I::snd), 36);
    const double frames = Builtin(e, qvx::B::image_number).AsReal().d;
    EXPECT_NEAR(Builtin(e, qvx::B::image_speed).AsReal().d, frames / 30, 1e-6);
    const double alarm = Builtin(e, qvx::B::alarm, 0).AsReal().d;
    EXPECT_GE(alarm, 1);
    EXPECT_LE(alarm, 5);
    EXPECT_EQ(scorches(), 1);
    EXPECT_EQ(Global(G::screenshake).AsReal().d, 0);   // a strength of 0 shakes nothing
    // No scorch at 0.5; a duration of 0 plays in one step.
    CObjectInstance* quick = Find(Script("explosionCreate", {0, 0, 0, 32, 5, 0, 0, 0.5, 36}, caller));
    EXPECT_NEAR(Builtin(quick, qvx::B::image_speed).AsReal().d, frames, 1e-6);
    EXPECT_EQ(scorches(), 1);
}

TEST_F(WorldObjectsTest, BreakablesPickTheirFragmentsBySpriteAndUrnFrame)
{
    CObjectInstance* b = Create("obj_elven_bush", 0, 0);
    const struct {
        int sprite;
        double frame;
        int fragments;
    } cases[] = {
        {spr::spr_urns_temple, 1, spr::spr_urn2_breakpart}, {spr::spr_urns_temple, 2, spr::spr_urn3_breakpart},
        {spr::spr_urns_temple, 0, spr::spr_urn1_breakpart}, {spr::spr_urns_temple, 3, spr::spr_urn1_breakpart},
        {spr::spr_badland_rock, 0, spr::spr_rock_cave_breakpart}, {spr::spr_badland_bones, 0, spr::spr_gibs_bone},
        {spr::spr_temple_table, 0, spr::spr_table_breakpart},   {spr::spr_offering_bowl, 0, spr::spr_urn1_breakpart},
    };
    for (const auto& c : cases) {
        SetBuiltin(b, qvx::B::sprite_index, c.sprite);
        SetBuiltin(b, qvx::B::image_index, c.frame);
        CallScript("breakableGetBreaksprite", {}, b);
        EXPECT_EQ(Num(b, I::breaksprite), c.fragments) << c.sprite << " " << c.frame;
    }
}

TEST_F(WorldObjectsTest, TheErrorDumpWritesItsTextToADatedFileAndLogs)
{
    StartLog();
    CallScript("error_dump_create", {3, "line one\nline two"});
    const std::vector<std::string> log = LogMessages();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("ERROR DUMP CREATED") != std::string::npos; }));
    // The file: "3" followed by the date without ":" and with "." for "/".
    const Value found = CallBuiltin("file_find_first", {"3*.txt", 0});
    CallBuiltin("file_find_close");
    ASSERT_TRUE(found.IsString());
    const std::string name = found.Text();
    EXPECT_EQ(name.find(':'), std::string::npos);
    EXPECT_EQ(name.find('/'), std::string::npos);
    const Value file = CallBuiltin("file_text_open_read", {name.c_str()});
    std::string text = CallBuiltin("file_text_read_string", {file}).Text();
    CallBuiltin("file_text_readln", {file});
    text += "\n" + std::string(CallBuiltin("file_text_read_string", {file}).Text());
    CallBuiltin("file_text_close", {file});
    EXPECT_EQ(text, "line one\nline two");
    // A name the text-file service refuses: nothing is written, the log line stays.
    CallScript("error_dump_create", {"/nowhere/at/all/", "x"});
    EXPECT_GE(LogMessages().size(), log.size() + 1);
}

TEST_F(WorldObjectsTest, TheDecalHooksChangeNothing)
{
    const double before = Count(obj::actor);
    CallScript("decalCreateGib");
    CallScript("decalCreateCorpse");
    EXPECT_EQ(Count(obj::actor), before);
    CallScript("eventSetAllLocks", {1});   // no lock in the area: nothing
    EXPECT_TRUE(qvx::Seam_Calls().empty());
}
