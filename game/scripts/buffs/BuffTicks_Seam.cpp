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

BUFF_TICK_SEAM(BuffTick_Embershield)
BUFF_TICK_SEAM(BuffTick_PlagueLord)
BUFF_TICK_SEAM(BuffTick_FireTrail)
BUFF_TICK_SEAM(BuffTick_RimeAura)
BUFF_TICK_SEAM(BuffTick_FrostAura)
BUFF_TICK_SEAM(BuffTick_LeafWind)
BUFF_TICK_SEAM(BuffTick_ForestWard)
BUFF_TICK_SEAM(BuffTick_ThunderSibyl)
BUFF_TICK_SEAM(BuffTick_Winterbringer)
BUFF_TICK_SEAM(BuffTick_IceQueen)
BUFF_TICK_SEAM(BuffTick_CloakOfInfection)
BUFF_TICK_SEAM(BuffTick_DemonSpawn)
BUFF_TICK_SEAM(BuffTick_HolyFireAura)
BUFF_TICK_SEAM(BuffTick_GroundFreeze)
BUFF_TICK_SEAM(BuffTick_ScoutSet)
BUFF_TICK_SEAM(BuffTick_Scouting)
BUFF_TICK_SEAM(BuffTick_SludgeTrail)
BUFF_TICK_SEAM(BuffTick_Taunt)
BUFF_TICK_SEAM(BuffTick_Masochism)
