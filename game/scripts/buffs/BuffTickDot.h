// The frame the damage-over-time ticks and the other debuff ticks share: the
// carrier as self, the tick's other instance as other, and the ticking
// column's cells, with the two things most of them do (a hit on the carrier
// that is no direct attack, and one particle just above it).
#pragma once

#include "game/scripts/buffs/BuffsTick.h"
#include "game/support/Support_Script.h"

namespace qvx_units {

struct BuffTickDotUnit : qvx::Script {
    explicit BuffTickDotUnit(const qvx::BuffTick& t) : Script(t.carrier, t.other, 0, nullptr), tick(t) {}

    const qvx::BuffTick& tick;

    // A cell of the ticking column, read now.
    qvx::Value Cell(int row);
    // actorDamage(amount, crit, element, 0) on the carrier.
    void Damage(const qvx::Value& amount, double crit, double element);
    // One particle up to 4 pixels to either side of the carrier and up to
    // 24 pixels above its feet; the horizontal draw comes first.
    void Spark(qvx::G::GlobalSlot type);
    bool HasBuff(double id);
};

} // namespace qvx_units
