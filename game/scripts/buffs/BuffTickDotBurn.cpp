// The burns ("Burning" and the burns of Flaming Hells and Burning
// Conviction): Fire damage on the carrier with a flame and a short orange
// glow, and while more than 30 steps are left the burn leaps to the one
// nearest other actor when that one stands close, fights on the carrier's
// side and does not burn with this id yet.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/BuffTickDot.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/hud/Hud.h"
#include "game_ids.h"

namespace {

constexpr double kBuffTickDotBurnFire = 1;
// The burn leaps only while more than this many steps are left.
constexpr double kBuffTickDotBurnSpreadLeft = 30;
constexpr double kBuffTickDotBurnReach = 32;
constexpr double kBuffTickDotBurnShare = 0.8;
constexpr double kBuffTickDotBurnPeriod = 10;
constexpr double kBuffTickDotBurnGlow = 0x40A0FF;    // orange
constexpr double kBuffTickDotBurnNoone = -4;

} // namespace

namespace qvx_units {

using namespace qvx;

struct BuffTickDotBurning : BuffTickDotUnit {
    using BuffTickDotUnit::BuffTickDotUnit;

    void Run()
    {
        Spark(G::p_burn);
        Damage(tick.amount, 10, kBuffTickDotBurnFire);
        if (Cell(buffgrid::kRowTime).AsReal() > Real(kBuffTickDotBurnSpreadLeft)) Spread();
        CallScript(qvx_Script_lightCreateExtra,
                   {Get(B::x), Get(B::y), Get(B::id), 30, 16, kBuffTickDotBurnGlow, 1, 6, 0, 0});
    }

    // The actor nearest to the carrier other than the carrier itself (the
    // first in the family's order on a tie, as the runner's nearest search
    // has it); noone when there is none. The carrier stays where it is.
    Value NearestOther(Real x0, Real y0)
    {
        const Value carrier = Get(B::id);
        Value nearest = kBuffTickDotBurnNoone;
        bool found = false;
        double best = 0;
        // The block visits the family last first, so a tie goes to the
        // later visit.
        QVX_WITH(ids::object::actor)
        {
            if (Get(B::id) == carrier) continue;
            const double dx = GetReal(B::x).d - x0.d;
            const double dy = GetReal(B::y).d - y0.d;
            const double d = dx * dx + dy * dy;
            if (!found || d <= best) {
                found = true;
                best = d;
                nearest = Get(B::id);
            }
        }
        return nearest;
    }

    void Spread()
    {
        const Real x0 = GetReal(B::x);
        const Real y0 = GetReal(B::y);
        const Value id = Cell(buffgrid::kRowId);
        const Value source = Cell(buffgrid::kRowSource);
        const Value time = Cell(buffgrid::kRowTime);
        const Value value = Cell(buffgrid::kRowValue);
        const Value neighbour = NearestOther(x0, y0);
        QVX_WITH(ToInt(neighbour.AsReal()))
        {
            if (!CallScript(qvx_Script_isActor, {Get(B::id)}).IsTrue()) break;
            if (!(Call(F::point_distance, {Get(B::x), Get(B::y), x0, y0}).AsReal() < Real(kBuffTickDotBurnReach)))
                break;
            if (Self(I::foe).Get() != Other(I::foe).Get()) break;
            if (CallScript(qvx_Script_hasBuff, {id}).IsTrue()) break;
            CallScript(qvx_Script_buffApply,
                       {id, source, time, value * Real(kBuffTickDotBurnShare), 0, 0, 1, kBuffTickDotBurnPeriod});
        }
    }
};

} // namespace qvx_units

void qvx::BuffTick_Burn(const BuffTick& t) { qvx_units::BuffTickDotBurning(t).Run(); }
