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
        CallBuiltin("instance_destroy", {m->id});
    }
}
