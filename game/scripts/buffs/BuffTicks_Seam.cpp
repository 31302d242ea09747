// Stand-ins until the buff ticks are built: the periodic effects of the
// auras, pulses, trails, burns and the other buffs only record what the buff
// processing handed them: the carrier's and the other instance's ids, the
// column, the buff's value and the tick amount.
#include "Files/Run/Run_Instance.h"
#include "game/scripts/buffs/BuffsTick.h"
#include "game/support/Support_Seam.h"

namespace {

void BuffTicksSeamRecord(const char* name, const qvx::BuffTick& t)
{
    qvx::Value values[] = {t.carrier != nullptr ? qvx::Value(t.carrier->id) : qvx::Value(-4),
                           t.other != nullptr ? qvx::Value(t.other->id) : qvx::Value(-4), qvx::Value(t.column),
                           t.value, qvx::Value(t.amount)};
    ScriptValue* args[5];
    for (int i = 0; i < 5; ++i) args[i] = const_cast<ScriptValue*>(values[i].Raw());
    qvx::Value result;
    qvx::Seam_Run(name, 0, result.Raw(), 5, args);
}

} // namespace

#define BUFF_TICK_SEAM(name)                                                                                     \
    void qvx::name(const BuffTick& t) { BuffTicksSeamRecord(#name, t); }

BUFF_TICK_SEAM(BuffTick_RumblingStomach)
BUFF_TICK_SEAM(BuffTick_Burn)
BUFF_TICK_SEAM(BuffTick_Plagued)
BUFF_TICK_SEAM(BuffTick_Fuse)
BUFF_TICK_SEAM(BuffTick_Spark)
BUFF_TICK_SEAM(BuffTick_Infection)
BUFF_TICK_SEAM(BuffTick_StarStruck)
BUFF_TICK_SEAM(BuffTick_HolyBurn)
BUFF_TICK_SEAM(BuffTick_Pod)
BUFF_TICK_SEAM(BuffTick_LeechingVines)
BUFF_TICK_SEAM(BuffTick_Shock)
BUFF_TICK_SEAM(BuffTick_Hail)
BUFF_TICK_SEAM(BuffTick_Gather)
BUFF_TICK_SEAM(BuffTick_FrostBurn)
BUFF_TICK_SEAM(BuffTick_ColdDeath)
BUFF_TICK_SEAM(BuffTick_ShadowBurn)
