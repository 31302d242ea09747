// The words of promoted monsters (champion and elite names, the affix line),
// the built-in mods and tints of the monster kinds, the skills of kinds and
// uniques, and the skins of three uniques.
#include <cmath>
#include <map>
#include <set>

#include "game/MonsterModFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;
namespace spr = qvx::ids::sprite;

class MonsterAffixTest : public MonsterModTest {
protected:
    void SetUp() override
    {
        MonsterModTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Global(G::d_eleres) = 0;
        Global(G::d_eledmg) = 0;
        Global(G::playerisactive).SetAt(0, 1);
        for (G::GlobalSlot g : {G::d_min_mod, G::d_max_mod, G::d_min_em, G::d_max_em}) Global(g) = 0;
    }
    std::string Name(const char* script, qvx::Args args, CObjectInstance* self)
    {
        const Value v = CallScript(script, args, self);
        return v.IsString() ? v.Text() : "<not a text>";
    }
    std::string Entry(G::GlobalSlot map, double key, int index)
    {
        const Value list = CallBuiltin("ds_map_find_value", {Global(map).Get(), key});
        return CallBuiltin("ds_list_find_value", {list, index}).Text();
    }
    double Skill(CObjectInstance* m, int place, int column) { return Var(m, I::mySkill).At(place, column).AsReal().d; }
};

// ---- Names and affix text ----------------------------------------------------------------

TEST_F(MonsterAffixTest, AChampionNameIsFirstPartSecondPartSpaceTitleDrawnInThatOrder)
{
    CObjectInstance* m = Actor();
    Var(m, I::name) = "Healing Pylon";
    Record({"irandom"});   // every draw answers 0: the first entry of each list
    EXPECT_EQ(Name("championGetName", {34, 77}, m), "Improved Healing Pylon");
    EXPECT_TRUE(Recorded().empty());
    Var(m, I::name) = 0;
    EXPECT_EQ(Name("championGetName", {34, 77}, m), "Improved 0");

    const std::string title = Entry(G::championModNameIndex, 77, 0);
    EXPECT_EQ(Name("championGetName", {1, 77}, m), "Mad Skull " + title);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"irandom(9)", "irandom(9)", "irandom(2)"}));
    EXPECT_EQ(Name("championGetName", {31, 77}, m), "Rotpool " + title);
    EXPECT_EQ(Name("championGetName", {6, 77}, m), "El'enDriel " + title);
}

TEST_F(MonsterAffixTest, AChampionNameLeavesOutWhatTheTablesLack)
{
    CObjectInstance* m = Actor();
    Var(m, I::name) = "Wolf";
    Record({"irandom"});
    const std::string title = Entry(G::championModNameIndex, 77, 0);
    struct Case {
        double type, mod;
        std::string name;
        size_t draws;
    };
    const Case cases[] = {
        {1, 0, "Mad Skull", 2},       // no title list for mod 0
        {1, 55, "Mad Skull", 2},      // nor for an id without a mod
        {26, 77, title, 1},           // a type without name parts
        {26, 0, "Wolf", 0},           // nothing found: the current name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << ", " << c.mod);
        const size_t before = Recorded().size();
        EXPECT_EQ(Name("championGetName", {c.type, c.mod}, m), c.name);
        EXPECT_EQ(Recorded().size() - before, c.draws);
    }
}

TEST_F(MonsterAffixTest, AnEliteNameIsTheAdjectiveAndTheKindName)
{
    CObjectInstance* m = Actor();
    EXPECT_EQ(Name("eliteGetName", {1, 16}, m), "Infernal Skeleton");
    EXPECT_EQ(Name("eliteGetName", {1, 0}, m), "Skeleton");     // no mods
    EXPECT_EQ(Name("eliteGetName", {1, 61}, m), "Skeleton");    // a mod without an adjective
    EXPECT_EQ(Name("eliteGetName", {9999, 16}, m), "Infernal"); // a kind without a name
    EXPECT_EQ(Name("eliteGetName", {9999, 0}, m), "");
}

TEST_F(MonsterAffixTest, TheAffixLineNamesTheModsUpToTheFirstEmptySlot)
{
    struct Case {
        std::vector<double> slots;
        std::string text;
    };
    std::vector<double> sixteen(16, 30);
    std::string sixteenNames = "Fast";
    for (int i = 1; i < 16; ++i) sixteenNames += ", Fast";
    const std::vector<Case> cases = {
        {{6, 30}, "Frozen, Fast"},
        {{6}, "Frozen"},
        {{6, 30, 75}, "Hidden Powers"},
        {{6, 0, 30}, "Frozen"},
        {{}, ""},
        {{6, 55, 30}, "Frozen, Fast"},   // an id without a name is left out
        {sixteen, sixteenNames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CObjectInstance* m = Actor();
        for (size_t i = 0; i < c.slots.size(); ++i) Var(m, I::myMod).SetAt(i, c.slots[i]);
        EXPECT_EQ(Name("monsterGetAffixTxt", {}, m), c.text);
    }
}

// ---- Built-in mods by kind -----------------------------------------------------------------

TEST_F(MonsterAffixTest, EachKindGetsItsRowsModsAndTintInOrder)
{
    constexpr double kOwn = 0x7A7A7A, kBefore = 12345;
    struct Case {
        double type, kind;
        std::vector<double> mods;
        double colour;
    };
    const Case cases[] = {
        {27, 27, {}, kBefore},
        {0, 0, {}, kBefore},
        {250, 1, {}, kBefore},
        {31, 31, {}, kBefore},                                  // slimes: not even their own colour
        {1, 1, {61}, kOwn},                                     // the type's row for any other kind
        {1.9, 100.7, {61}, 0x46849E},                           // both truncated
        {4, 4, {62, 7, 2}, kOwn},
        {3, 3, {62, 21}, kOwn},                                 // the warp's tint undone
        {34, 211, {80}, 0x0606C0},
        {34, 34, {80}, kBefore},
        {8, 130, {67, 28, 27, 12}, 0x800080},                  // mix with black, 127.5 to 128
        {33, 216, {57, 6, 22}, 0xD7AA25},                      // mix with its own colour
        {33, 219, {72, 21, 5, 38}, 0x7D005A},
        {31, 208, {29, 37, 48, 14}, 0xEB64FF},                 // its tint first: the hoarder's set-up wins
        {17, 149, {63, 28, 12, 3}, 0x333396},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.kind);
        CObjectInstance* m = Actor();
        Var(m, I::my_color) = kOwn;
        Var(m, I::mod_color) = kBefore;
        CallScript("monsterGetMods", {c.type, c.kind}, m);
        EXPECT_EQ(Mods(m), c.mods);
        EXPECT_EQ(Num(m, I::mod_color), c.colour);
    }
}

TEST_F(MonsterAffixTest, SomeKindsSetTheirOpacityOrNameTheirSkillsInTheAffixLine)
{
    CObjectInstance* shade = Actor();
    CallScript("monsterGetMods", {3, 111}, shade);
    EXPECT_EQ(Num(shade, I::def_alpha), 0.8);
    CObjectInstance* saboteur = Actor();
    CallScript("monsterGetMods", {6, 171}, saboteur);
    EXPECT_EQ(Text(saboteur, I::txt), "Fae, Embershot");
    EXPECT_EQ(Num(saboteur, I::mod_color), 0x0046FF);
    CObjectInstance* spellbinder = Actor();
    CallScript("monsterGetMods", {7, 172}, spellbinder);
    EXPECT_EQ(Text(spellbinder, I::txt), "Fae, Fireball, Ice Spear");
}

TEST_F(MonsterAffixTest, MysticalKindsPickOneOfThreeColours)
{
    CallBuiltin("random_set_seed", {8});
    std::map<double, int> seen;
    for (int i = 0; i < 150; ++i) {
        CObjectInstance* m = Actor();
        CallScript("monsterGetMods", {199, 201}, m);
        if (i == 0) {
            EXPECT_EQ(Mods(m), (std::vector<double>{68, 20}));
        }
        ++seen[Num(m, I::mod_color)];
        CallBuiltin("instance_destroy", {m->id});
    }
    ASSERT_EQ(seen.size(), 3u);
    for (double colour : {0xFF00FF, 0xFFFF00, 0x00FF00}) EXPECT_GT(seen[colour], 25) << colour;
}

// ---- Skills of kinds ----------------------------------------------------------------------

TEST_F(MonsterAffixTest, AKindsSkillsTakeTheirPlacesAndTheMainAttackTheKindsCooldown)
{
    qvx::Slot stats = Global(G::monsterStat);
    // Kind 6: the arrow replaces the strike, ready at least 5, cooldown from the stats.
    CObjectInstance* ranger = Actor();
    CallScript("monsterGetSkills", {6, 0}, ranger);
    const double sprite = Num(ranger, I::sprite_attack);
    EXPECT_EQ(Skill(ranger, 0, 0), obj::spell_arrow);
    EXPECT_EQ(Skill(ranger, 0, 1), 1);
    EXPECT_EQ(Skill(ranger, 0, 2), 5);
    EXPECT_EQ(Skill(ranger, 0, 3), stats.At(6, 2).AsReal().d);
    EXPECT_EQ(Skill(ranger, 0, 4), sprite);
    EXPECT_EQ(Skill(ranger, 1, 0), 0);

    // Kind 101: the strike stays; the jawbreaker takes the lowest empty place.
    CObjectInstance* lieutenant = Actor();
    CallScript("monsterGetSkills", {101.6, 0}, lieutenant);
    EXPECT_EQ(Skill(lieutenant, 0, 0), obj::spell_strike);
    EXPECT_EQ(Skill(lieutenant, 0, 3), stats.At(101, 2).AsReal().d);
    const double jaw[] = {double(obj::spell_jawbreaker), 1, 30, 600};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Skill(lieutenant, 1, c), jaw[c]) << c;

    // Kind 1 has no row: only the cooldown.
    CObjectInstance* skeleton = Actor();
    CallScript("monsterGetSkills", {1, 0}, skeleton);
    EXPECT_EQ(Skill(skeleton, 0, 0), obj::spell_strike);
    EXPECT_EQ(Skill(skeleton, 0, 3), stats.At(1, 2).AsReal().d);
    EXPECT_EQ(Skill(skeleton, 1, 0), 0);

    // A healing pylon is a healer.
    CObjectInstance* pylon = Actor();
    CallScript("monsterGetSkills", {211, 0}, pylon);
    EXPECT_EQ(Skill(pylon, 0, 0), obj::spell_beam_heal);
    EXPECT_EQ(Num(pylon, I::healer), 1);
}

TEST_F(MonsterAffixTest, MysticalKindsReadTheMonstersOwnChampionFlag)
{
    for (double champion : {0.0, 1.0}) {
        SCOPED_TRACE(champion);
        CObjectInstance* pixie = Actor();
        Var(pixie, I::ischampion) = champion;
        CallScript("monsterGetSkills", {201, 1 - champion}, pixie);   // the argument is not read
        EXPECT_EQ(Skill(pixie, 0, 0), champion > 0 ? obj::spell_mystery_orbs : obj::spell_mystery_orb);
        EXPECT_EQ(Num(pixie, I::ranged), 1);
        EXPECT_EQ(Num(pixie, I::prefdist), 200);
        EXPECT_EQ(Num(pixie, I::LOS), 250);
        for (double kind : {200.0, 202.0}) {
            CObjectInstance* m = Actor();
            Var(m, I::ischampion) = champion;
            CallScript("monsterGetSkills", {kind, 0}, m);
            EXPECT_EQ(Skill(m, 1, 0), champion > 0 ? obj::spell_mystery_orb_nova : 0) << kind;
        }
    }
}

TEST_F(MonsterAffixTest, TheMultishotWaitsAWholeNumberOfStepsFromItsRange)
{
    CallBuiltin("random_set_seed", {4});
    CObjectInstance* m = Actor();
    std::set<double> seen;
    for (int i = 0; i < 3000; ++i) {
        CallScript("monsterGetSkills", {123, 0}, m);
        const double ready = Skill(m, 1, 2);
        ASSERT_EQ(ready, std::trunc(ready));
        ASSERT_GE(ready, 180);
        ASSERT_LE(ready, 299);
        seen.insert(ready);
    }
    EXPECT_EQ(seen.size(), 120u);
    EXPECT_EQ(Skill(m, 1, 0), obj::spell_multishot);
}

// ---- Uniques ------------------------------------------------------------------------------

class MonsterAffixUniqueTest : public MonsterAffixTest {
protected:
    void SetUp() override
    {
        MonsterAffixTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CallScript("monsterIndexUniques");
        Global(G::list_monsters) = CallBuiltin("ds_list_create");
    }
    CObjectInstance* Unique(double id)
    {
        return Instance(CallScript("monsterSpawnUnique", {64, 96, id}, Actor("monster", 0, 0)));
    }
    // The skin and skills alone, as spawning runs them (before the unique's
    // own mods, whose set-ups may enter skills of their own).
    CObjectInstance* Skinned(const char* object, double id)
    {
        CObjectInstance* m = Actor(object);
        CallScript("monsterGetUniqueSkin", {id}, m);
        CallScript("monsterGetSkillsUnique", {id}, m);
        return m;
    }
    std::vector<double> Objects(CObjectInstance* m)
    {
        std::vector<double> out;
        for (int p = 0; p < 10; ++p) out.push_back(Skill(m, p, 0));
        return out;
    }
};

TEST_F(MonsterAffixUniqueTest, UniquesFillExplicitPlacesAndTheLowestEmptyOnes)
{
    CObjectInstance* master = Unique(22);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(Objects(master), (std::vector<double>{obj::spell_bloodbolt, obj::spell_blood_orb_nova,
                                                    obj::spell_summon_zombie_servants, 0, 0, 0, 0, 0, 0, 0}));
    CObjectInstance* eyepiercer = Unique(41);
    EXPECT_EQ(Objects(eyepiercer), (std::vector<double>{obj::spell_rapidshot, obj::spell_multishot,
                                                        obj::spell_arrowhail, 0, 0, 0, 0, 0, 0, 0}));
    CObjectInstance* rattler = Unique(100);
    EXPECT_EQ(Objects(rattler), (std::vector<double>{obj::spell_strike, obj::spell_explosivepunch,
                                                     obj::spell_provoke, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Skill(rattler, 2, 2), 100);
    EXPECT_EQ(Skill(rattler, 2, 3), 400);

    CObjectInstance* big = Unique(11);
    EXPECT_EQ(Num(big, I::ranged), 1);
    EXPECT_EQ(Num(big, I::prefdist), 196);
    EXPECT_EQ(Num(big, I::superspells), 1);
    EXPECT_EQ(Calls("lightIni").back(), "lightIni(1, 64, 18175, 1, 8, 0, 0)");
    EXPECT_GE(Skill(big, 0, 2), 5);
    EXPECT_LE(Skill(big, 0, 2), 60);
}

TEST_F(MonsterAffixUniqueTest, ThreeUniquesWearTheirOwnSkins)
{
    CObjectInstance* mistress = Skinned("obj_wraith", 103);
    ASSERT_NE(mistress, nullptr);
    EXPECT_EQ(Num(mistress, I::sprite_idle), spr::spr_boss1_idle);
    EXPECT_EQ(Num(mistress, I::sprite_move), spr::spr_boss1_idle);
    EXPECT_EQ(Num(mistress, I::sprite_special), spr::spr_boss1_summon);
    EXPECT_EQ(Num(mistress, I::my_color), 0x16168D);
    EXPECT_EQ(Num(mistress, I::attack_frame), 9);
    EXPECT_EQ(Num(mistress, I::attackanim), 0.2);
    EXPECT_EQ(Skill(mistress, 0, 4), spr::spr_boss1_attack);
    EXPECT_EQ(Skill(mistress, 1, 0), obj::spell_poison_skull);
    for (int p = 1; p < 10; ++p) EXPECT_EQ(Skill(mistress, p, 4), spr::spr_boss1_summon) << p;

    CObjectInstance* cold = Skinned("obj_wraith", 102);
    const double special = Num(Actor("obj_wraith"), I::sprite_special);
    EXPECT_EQ(Num(cold, I::sprite_special), special);   // left as the wraith has it
    EXPECT_EQ(Num(cold, I::sprite_attack), spr::spr_w_wraith_ice1);
    for (int p = 0; p < 10; ++p) EXPECT_EQ(Skill(cold, p, 4), spr::spr_w_wraith_ice1) << p;

    CObjectInstance* burning = Skinned("obj_zombie", 101);
    EXPECT_EQ(Skill(burning, 0, 4), spr::spr_dadazu_attack);
    EXPECT_EQ(Skill(burning, 1, 0), obj::spell_ember);
    EXPECT_EQ(Skill(burning, 1, 4), spr::spr_dadazu_special);
    EXPECT_EQ(Num(burning, I::my_color), 0x629B88);
}

TEST_F(MonsterAffixUniqueTest, UniquesWithoutARowChangeNothing)
{
    for (double id : {200.0, 6.0, 3.0}) {
        SCOPED_TRACE(id);
        CObjectInstance* m = Actor("obj_wraith");
        std::vector<double> before;
        for (int p = 0; p < 10; ++p)
            for (int c = 0; c < 5; ++c) before.push_back(Skill(m, p, c));
        const double sprite = Num(m, I::sprite_attack), colour = Num(m, I::my_color);
        CallScript("monsterGetUniqueSkin", {id}, m);
        CallScript("monsterGetSkillsUnique", {id}, m);
        std::vector<double> after;
        for (int p = 0; p < 10; ++p)
            for (int c = 0; c < 5; ++c) after.push_back(Skill(m, p, c));
        EXPECT_EQ(after, before);
        EXPECT_EQ(Num(m, I::sprite_attack), sprite);
        EXPECT_EQ(Num(m, I::my_color), colour);
    }
}
