// The damage-over-time ticks and the debuff ticks that act on their carrier:
// elements and critical chances of the damage, the sparks, the delayed
// detonation, Leeching Vines, Lightning Burns, the stacking Curse of Doom
// and the Pelted and Bone Chill strikes.
#include "game/BuffTickDotFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

namespace {

// Resistance keys of a monster's stat map by element.
constexpr double kFireResist = 50, kFrostResist = 51, kLightningResist = 52, kPoisonResist = 53, kHolyResist = 54,
                 kShadowResist = 57, kNoResist = -1;

} // namespace

class BuffTickDotPlainTest : public BuffTickDotTest {};

// Each damage tick hits its carrier with its own element and critical
// chance, the carrier credited with the hit; an over-resisted element
// leaves a tenth.
TEST_F(BuffTickDotPlainTest, DamageTicksHaveTheirElementAndCriticalChance)
{
    struct Case {
        double id, crit, resistKey;
    };
    const Case cases[] = {
        {2006, 5, kShadowResist}, {2020, 0, kPoisonResist}, {2032, 0, kHolyResist},      {2062, 5, kFrostResist},
        {2068, 5, kShadowResist}, {2046, 5, kLightningResist}, {2002, 10, kFireResist}, {2043, 0, kNoResist},
    };
    for (const Case& c : cases) {
        // A critical tick multiplies by the carrier's own critical damage.
        CallBuiltin("random_set_seed", {7});
        CObjectInstance* m = Sturdy(100, 100, 1000);
        Put(m, 0, {.id = c.id, .time = -99, .value = 600, .period = 1});    // 10 a tick
        int crits = 0;
        for (int i = 0; i < 1000; ++i) {
            const double before = Lost(m);
            Loop(m);
            const double hit = Lost(m) - before;
            ASSERT_GE(hit, 8) << c.id;
            if (hit > 100) ++crits;
        }
        // About 50 in 1000 at 5 %, 100 at 10 %.
        const int low = c.crit == 0 ? 0 : c.crit == 5 ? 26 : 71;
        const int high = c.crit == 0 ? 0 : c.crit == 5 ? 79 : 134;
        EXPECT_GE(crits, low) << c.id;
        EXPECT_LE(crits, high) << c.id;

        if (c.resistKey == kNoResist) continue;
        CObjectInstance* resisting = Sturdy(400, 400);
        SetMapEntry(resisting, c.resistKey, 1.5);
        Put(resisting, 0, {.id = c.id, .time = -99, .value = 600, .period = 1});
        Loop(resisting);
        EXPECT_LE(Lost(resisting), 2) << c.id;
    }
}

// Amounts of half a point or less deal nothing; the sparks and particles
// still come, at the carrier, on every tick.
TEST_F(BuffTickDotPlainTest, SmallTicksAndParalysisOnlyShow)
{
    Record({"part_particles_create", "irandom", "irandom_range"});
    struct Case {
        double id, value, period;
        G::GlobalSlot particle;
        int count;
    };
    const Case cases[] = {
        {2020, 2, 15, G::p_infection, 1},    // Infection at 2 a second: 0.5 a tick
        {2006, 2, 15, G::p_plague1, 1},      // Plagued likewise
        {2006, 1, 30, G::p_plague1, 1},
        {2018, 1000, 6, G::p_lightning, 1},  // Paralyzed never damages
        {2046, 3, 10, G::p_lightning, 2},    // Lightning Burns: two at once
    };
    for (const Case& c : cases) {
        CObjectInstance* m = Sturdy();
        Put(m, 0, {.id = c.id, .time = -99, .value = c.value, .period = c.period});
        const std::string shown = "part_particles_create(" + Whole(Global(G::ps_spell)) + ", 100, 100, " +
                                  Whole(Global(c.particle)) + ", " + std::to_string(c.count) + ")";
        const size_t before = RecordedWith(shown);
        Loop(m, static_cast<int>(c.period) * 3);
        EXPECT_EQ(Lost(m), 0) << c.id;
        EXPECT_EQ(RecordedWith(shown) - before, 3u) << c.id << " " << shown;
        Destroy(m);
    }
}

// The detonation waits for its one tick, which falls with its end: every
// `enemy` closer than 32 pixels, the carrier among them, takes the whole
// value as Fire damage; the buff goes and an explosion is made.
TEST_F(BuffTickDotPlainTest, TheDetonationHitsEveryEnemyWithinReachWithTheWholeValue)
{
    // The hits draw their spread (and may miss): a fixed seed keeps the
    // draws the same whatever ran before.
    CallBuiltin("random_set_seed", {1});
    CObjectInstance* carrier = Sturdy(100, 100);
    CObjectInstance* inside = Sturdy(131.9f, 100);
    CObjectInstance* edge = Sturdy(100, 132);
    CObjectInstance* hero = Player(0, 110, 100);
    Var(hero, I::maxhp) = 1000;
    Var(hero, I::hp) = 1000;
    Put(carrier, 0, {.id = 2009, .time = 200, .value = 90, .period = 200});    // a tick amount of 300
    Loop(carrier, 199);
    EXPECT_EQ(Lost(inside), 0);
    EXPECT_EQ(Instances(qvx::ids::object::obj_explosion), 0);
    Loop(carrier);
    for (CObjectInstance* hit : {carrier, inside}) {
        EXPECT_GE(Lost(hit), 76);
        EXPECT_LE(Lost(hit), 104);
    }
    EXPECT_EQ(Lost(edge), 0);
    EXPECT_EQ(Num(hero, I::hp), 1000);
    EXPECT_EQ(Cell(carrier, 0, buffgrid::kRowId), 0);
    ASSERT_EQ(Instances(qvx::ids::object::obj_explosion), 1);
    CObjectInstance* blast = Newest(qvx::ids::object::obj_explosion);
    EXPECT_EQ(Builtin(blast, qvx::B::x).AsReal().d, 100);
    EXPECT_EQ(Builtin(blast, qvx::B::y).AsReal().d, 100);

    // On a player the burst hurts the enemies around the player only; a
    // carrier still being knocked back at its tick never bursts, and the
    // buff ends all the same.
    Put(hero, 0, {.id = 2009, .time = 200, .value = 90, .period = 200});
    Var(carrier, I::knockback) = 1;
    Put(carrier, 0, {.id = 2009, .time = 200, .value = 90, .period = 200});
    const double before = Lost(inside);
    for (int i = 0; i < 200; ++i) {
        Loop(carrier);
        Loop(hero);
    }
    EXPECT_EQ(Num(hero, I::hp), 1000);
    EXPECT_GE(Lost(inside) - before, 76);
    EXPECT_LE(Lost(inside) - before, 104);
    EXPECT_EQ(Cell(carrier, 0, buffgrid::kRowId), 0);
    EXPECT_EQ(Cell(hero, 0, buffgrid::kRowId), 0);
    EXPECT_EQ(Instances(qvx::ids::object::obj_explosion), 2);
}

// The caster gains each tick's amount while it exists, also when the
// carrier takes nothing; a caster that is gone heals nobody.
TEST_F(BuffTickDotPlainTest, LeechingVinesDrainsTheCarrierIntoItsCaster)
{
    CObjectInstance* caster = Actor("monster", 300, 300);
    Var(caster, I::maxhp) = 1000;
    Var(caster, I::hp) = 100;
    CObjectInstance* carrier = Sturdy();
    Put(carrier, 0, {.id = 2043, .source = static_cast<double>(caster->id), .value = 12, .period = 60});
    Loop(carrier, 60);
    EXPECT_EQ(Num(caster, I::hp), 112);
    EXPECT_GE(Lost(carrier), 10);
    EXPECT_LE(Lost(carrier), 14);

    Var(carrier, I::invulnerable) = 1;
    const double lost = Lost(carrier);
    Loop(carrier, 60);
    EXPECT_EQ(Num(caster, I::hp), 124);
    EXPECT_EQ(Lost(carrier), lost);

    Var(carrier, I::invulnerable) = 0;
    Destroy(caster);
    Loop(carrier, 60);
    EXPECT_GT(Lost(carrier), lost);
}

// Every tick adds a stack and one more step of the increase until the
// caster's cap of five; a stack count that is no number never grows.
TEST_F(BuffTickDotPlainTest, CurseOfDoomGrowsAStackASecondUpToItsCap)
{
    Points(0, 659, 3);
    const double effect = CallScript("skillGetEffect", {659, 3, 0}).AsReal().d;
    ASSERT_GT(effect, 0);
    ASSERT_EQ(CallScript("skillGetValue", {659, 3, 0, 0}).AsReal().d, 5);
    CObjectInstance* m = Sturdy();
    Put(m, 0, {.id = 2061, .time = 1000, .value = effect, .stacks = 1, .period = 60});
    for (int second = 1; second <= 5; ++second) {
        Loop(m, 60);
        const double stacks = std::min(1 + second, 5);
        EXPECT_EQ(Cell(m, 0, buffgrid::kRowStacks), stacks) << second;
        EXPECT_NEAR(Cell(m, 0, buffgrid::kRowValue), stacks * effect, 1e-9) << second;
    }
    EXPECT_EQ(Lost(m), 0);

    Put(m, 1, {.id = 2061, .source = 1, .time = 1000, .value = effect, .period = 60});
    CallBuiltin("ds_grid_set", {Var(m, I::buff).Get(), 1, buffgrid::kRowStacks, "1"});
    Loop(m, 60);
    EXPECT_NEAR(Cell(m, 1, buffgrid::kRowValue), effect, 1e-9);
}

// Pelted strikes with its source's Hail every tick; Bone Chill repeats Cold
// Death only while its source player holds the set bonus.
TEST_F(BuffTickDotPlainTest, PeltedAndBoneChillCallTheirSourcesStrikes)
{
    CObjectInstance* hero = Player(0, 300, 300);
    Global(G::playerInstance).SetAt(0, hero->id);
    CObjectInstance* m = Sturdy();
    const std::string hid = std::to_string(hero->id), mid = std::to_string(m->id);
    Put(m, 0, {.id = 2049, .source = static_cast<double>(hero->id), .time = 119, .value = 1, .period = 60});
    Loop(m, 60);
    EXPECT_EQ(Calls("passiveHailTrigger"), std::vector<std::string>{"passiveHailTrigger(" + hid + ", " + mid + ")"});

    Put(m, 1, {.id = 2063, .source = 0, .time = 600, .value = 0.3, .period = 60});
    Put(m, 2, {.id = 2063, .source = -1, .time = 600, .value = 0.3, .period = 60});
    Loop(m, 60);
    EXPECT_TRUE(Calls("passiveColdDeathTrigger").empty());
    Power(0, 1381, 1);
    Loop(m, 60);
    EXPECT_EQ(Calls("passiveColdDeathTrigger"),
              std::vector<std::string>{"passiveColdDeathTrigger(0, " + hid + ", " + mid + ")"});
}
