// Spawning monsters of a kind and uniques, their skill slots and the monster
// list's turns.
#include <algorithm>

#include "game/WorldMonstersFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

class WorldMonstersSpawnTest : public WorldMonstersTest {
protected:
    Value Spawn(double kind, double champion = 0, double elite = 0, double x = 100, double y = 200)
    {
        return CallScript("monsterSpawn", {x, y, kind, champion, elite});
    }
    // Every instance of an object, oldest first.
    std::vector<CObjectInstance*> All(int object)
    {
        std::vector<CObjectInstance*> out;
        const int n = qvx::ToInt(Count(object));
        for (int i = 0; i < n; ++i) out.push_back(Find(CallBuiltin("instance_find", {object, i})));
        std::sort(out.begin(), out.end(), [](CObjectInstance* a, CObjectInstance* b) { return a->id < b->id; });
        return out;
    }
    std::vector<double> ListIds()
    {
        std::vector<double> ids;
        const Value list = Global(G::list_monsters).Get();
        const int n = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
        for (int i = 0; i < n; ++i) ids.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        return ids;
    }
};

TEST_F(WorldMonstersSpawnTest, KindsWithoutAnObjectMakeNothing)
{
    for (double kind : {27.0, 300.0, 0.0}) {
        EXPECT_EQ(Spawn(kind).AsReal().d, -4) << kind;
        EXPECT_EQ(Count(obj::actor), 1) << kind;   // only the caller
    }
}

TEST_F(WorldMonstersSpawnTest, AnAnimalHandlerBringsThreeStagsAtItsPosition)
{
    const Value made = Spawn(127);
    CObjectInstance* handler = Find(made);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(Num(handler, I::monsterVariety), 127);
    int stags = 0;
    for (CObjectInstance* m : All(obj::monster)) {
        if (Num(m, I::monsterVariety) != 10) continue;
        ++stags;
        EXPECT_EQ(Builtin(m, qvx::B::x).AsReal().d, 100);
        EXPECT_EQ(Builtin(m, qvx::B::y).AsReal().d, 200);
    }
    EXPECT_EQ(stags, 3);
    EXPECT_EQ(Count(obj::monster), 4);
    // The stags come without promotion.
    for (CObjectInstance* m : All(obj::monster)) EXPECT_EQ(Num(m, I::ischampion), 0);
}

TEST_F(WorldMonstersSpawnTest, MysticalKindsTakeTheirSharedTypeBeforeTheirMods)
{
    for (int kind : {200, 201, 202}) {
        qvx::Seam_Reset();
        CObjectInstance* m = Find(Spawn(kind));
        ASSERT_NE(m, nullptr) << kind;
        EXPECT_EQ(Num(m, I::monsterType), 199);
        // The mods of the mystical type, not those of the kind's object.
        EXPECT_EQ(Var(m, I::myMod).At(0).AsReal().d, 68);
        EXPECT_NE(Var(m, I::myMod).At(0).AsReal().d, 67);
    }
}

TEST_F(WorldMonstersSpawnTest, ANewMonsterIsSetUpInItsOrderAtTheAreaLevel)
{
    Global(G::monsterlevel) = 0;
    for (G::GlobalSlot g : {G::d_min_mod, G::d_max_mod, G::d_min_em, G::d_max_em}) Global(g) = 1;
    CallBuiltin("random_set_seed", {2});
    CObjectInstance* m = Find(Spawn(2, 1, 0));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Num(m, I::level), 1);
    EXPECT_EQ(Builtin(m, qvx::B::depth).AsReal().d, -200);
    // The kind's mods came first, then the champion's; the magic find is a
    // champion's; its four minions followed it.
    EXPECT_EQ(Num(m, I::ischampion), 1);
    EXPECT_EQ(Var(m, I::myMod).At(0).AsReal().d, 61);
    EXPECT_GT(Var(m, I::myMod).At(1).AsReal().d, 0.5);
    EXPECT_GE(Num(m, I::mf), 100);
    int minions = 0;
    for (CObjectInstance* f : All(obj::monster))
        if (f != m && Num(f, I::papi) == Id(m)) ++minions;
    EXPECT_EQ(minions, 4);

    // Both flags: no champion promotion, an elite with elite magic find.
    const double before = Count(obj::monster);
    CObjectInstance* e = Find(Spawn(2, 1, 1));
    EXPECT_EQ(Num(e, I::ischampion), 0);
    EXPECT_EQ(Count(obj::monster), before + 1);
    EXPECT_EQ(Num(e, I::iselite), 1);
    EXPECT_EQ(Num(e, I::mf), 50);
    // A champion made by the affix steps gets champion magic find.
    Var(e, I::ischampion) = 1;
    CallScript("monsterSetMF", {1, 0}, e);
    EXPECT_EQ(Num(e, I::mf), 100);
}

TEST_F(WorldMonstersSpawnTest, SkillSlotsFillTheFirstFreeRowAndNeverGrowPastTen)
{
    CObjectInstance* m = Monster("obj_zombie");
    auto set = [&](double slot, double start) {
        return Script("monsterSkillSet", {slot, 400, 1, start, 50, 9}, m);
    };
    EXPECT_EQ(set(0, 30), 1);
    EXPECT_EQ(set(1, 0), 1);
    EXPECT_EQ(set(-1, 0), 1);
    const qvx::Slot skills = Var(m, I::mySkill);
    const double row2[] = {400, 1, 5, 50, 9};
    for (int f = 0; f < 5; ++f) EXPECT_EQ(skills.At(2, f).AsReal().d, row2[f]) << f;
    EXPECT_EQ(skills.At(0, 2).AsReal().d, 30);
    EXPECT_EQ(skills.At(1, 2).AsReal().d, 5);
    for (int s = 3; s < 10; ++s) EXPECT_EQ(set(-1, 7), 1);
    EXPECT_EQ(set(-1, 7), 0);
    // Outside the ten rows: nothing is written.
    EXPECT_EQ(set(10, 7), 0);
    EXPECT_EQ(set(-2, 7), 0);
    EXPECT_EQ(CallBuiltin("array_height_2d", {Var(m, I::mySkill).Get()}).AsReal().d, 10);
}

TEST_F(WorldMonstersSpawnTest, TheMonsterListGivesTurnsInOrderAndRotates)
{
    Record({"choose"});
    std::vector<double> ids;
    for (int i = 0; i < 3; ++i) {
        CObjectInstance* m = Monster("obj_zombie");
        ids.push_back(Id(m));
    }
    CallScript("monsterlistLoop");
    // Ten turns: the first monster four, the others three; the list turned
    // round once more than three times.
    EXPECT_EQ(ListIds(), (std::vector<double>{ids[1], ids[2], ids[0]}));
    for (double id : ids) EXPECT_EQ(Num(Find(id), I::idling), 1);   // each took its idle decision
    EXPECT_EQ(Recorded().size(), 3u);

    // A gone monster keeps circulating; empty heads are dropped.
    CallBuiltin("ds_list_clear", {Global(G::list_monsters).Get()});
    CallBuiltin("ds_list_add", {Global(G::list_monsters).Get(), 99999});
    Global(G::mloopStep) = 3.7;
    CallScript("monsterlistLoop");
    EXPECT_EQ(ListIds(), std::vector<double>{99999});
    CallBuiltin("ds_list_clear", {Global(G::list_monsters).Get()});
    Global(G::mloopStep) = 10;
    CallScript("monsterlistLoop");
    EXPECT_TRUE(ListIds().empty());
}

TEST_F(WorldMonstersSpawnTest, AUniqueTakesItsRowsSizeNamesModsAndColour)
{
    StartLog();
    Record({"show_debug_message"});
    CObjectInstance* u = Find(CallScript("monsterSpawnUnique", {64, 96, 100}));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->object_index, obj::obj_skeleton);
    EXPECT_EQ(Num(u, I::isunique), 1);
    EXPECT_EQ(Num(u, I::ischampion), 1);
    EXPECT_EQ(Num(u, I::monsterVariety), 100);
    EXPECT_EQ(Num(u, I::scale), 2);
    EXPECT_EQ(Builtin(u, qvx::B::image_yscale).AsReal().d, 2);
    EXPECT_EQ(Var(u, I::name).Get().Text(), std::string("Clattergore"));
    EXPECT_EQ(Var(u, I::txt).Get().Text(), std::string("The Rattler"));
    EXPECT_EQ(Num(u, I::mod_color), 16777215);
    EXPECT_EQ(Num(u, I::hp), Num(u, I::maxhp));
    EXPECT_GE(Num(u, I::mf), 100);
    // The console lines of the mods (the log echoes its own lines there too).
    std::vector<std::string> mods;
    for (const std::string& line : Recorded())
        if (line.rfind("show_debug_message(unique", 0) == 0) mods.push_back(line);
    EXPECT_EQ(mods, (std::vector<std::string>{"show_debug_message(unique has a mod: 61)",
                                                    "show_debug_message(unique has a mod: 51)",
                                                    "show_debug_message(unique has a mod: 39)",
                                                    "show_debug_message(unique has a mod: 12)"}));
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Var(u, I::myMod).At(slot).AsReal().d, (std::vector<double>{61, 51, 39, 12}[slot])) << slot;
    EXPECT_EQ(Var(u, I::myMod).At(4).AsReal().d, 0);
    const std::vector<std::string> log = LogMessages();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("Spawning unique monster id 100") != std::string::npos;
    }));
}

TEST_F(WorldMonstersSpawnTest, AUniqueAppliesSixModCellsAndKeepsItsObjectsColourOnlyForNone)
{
    Record({"show_debug_message"});
    CObjectInstance* six = Find(CallScript("monsterSpawnUnique", {0, 0, 37}));
    EXPECT_EQ(Recorded().size(), 6u);
    EXPECT_EQ(CallScript("monsterGetModCount", {}, six).AsReal().d, 6);
    EXPECT_EQ(Var(six, I::myMod).At(5).AsReal().d, 60);
    CObjectInstance* mollug = Find(CallScript("monsterSpawnUnique", {0, 0, 9}));
    EXPECT_EQ(CallScript("monsterGetModCount", {}, mollug).AsReal().d, 0);
    EXPECT_EQ(Num(mollug, I::mod_color), 247 + 250 * 256 + 200 * 65536);
    CObjectInstance* black = Find(CallScript("monsterSpawnUnique", {0, 0, 7}));
    EXPECT_EQ(Num(black, I::mod_color), 0);
    CallScript("monsterUniqueData", {140, obj::obj_zombie, 1, 2, 1, 1, "X", "Y", -4});
    CObjectInstance* plain = Find(CallScript("monsterSpawnUnique", {0, 0, 140}));
    // The zombie's own colour and the experience of its family (2).
    EXPECT_EQ(Num(plain, I::mod_color), 171 + 145 * 256 + 39 * 65536);
    EXPECT_EQ(Num(plain, I::expvalue), 5);
}
