// The per-step buff processing of an actor: every column's time left and
// tick timer count down, a due tick runs the buff's periodic effect, an
// expired buff fades; afterwards a player's buff strip and stat rebuild are
// asked for when the pass called for them.
#include <cmath>

#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/buffs/BuffsTick.h"
#include "game/scripts/gui/Gui.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(buffFade);

namespace {

struct BuffsLoopEffect {
    int id;
    qvx::BuffTickEffect run;
};

// Every buff with a periodic effect; ids that share an effect share its
// entry's function.
constexpr BuffsLoopEffect kBuffsLoopEffects[] = {
    {5, qvx::BuffTick_Embershield},      {14, qvx::BuffTick_Heal},
    {33, qvx::BuffTick_RumblingStomach}, {82, qvx::BuffTick_PlagueLord},
    {117, qvx::BuffTick_FireTrail},      {158, qvx::BuffTick_RimeAura},
    {159, qvx::BuffTick_FrostAura},      {164, qvx::BuffTick_LeafWind},
    {170, qvx::BuffTick_ForestWard},     {180, qvx::BuffTick_ThunderSibyl},
    {189, qvx::BuffTick_Winterbringer},  {190, qvx::BuffTick_IceQueen},
    {196, qvx::BuffTick_CloakOfInfection}, {209, qvx::BuffTick_DemonSpawn},
    {227, qvx::BuffTick_Heal},           {1066, qvx::BuffTick_HolyFireAura},
    {2000, qvx::BuffTick_Bleed},         {2001, qvx::BuffTick_Chill},
    {2002, qvx::BuffTick_Burn},          {2003, qvx::BuffTick_Burn},
    {2006, qvx::BuffTick_Plagued},       {2009, qvx::BuffTick_Fuse},
    {2011, qvx::BuffTick_Poison},        {2013, qvx::BuffTick_Bleed},
    {2015, qvx::BuffTick_Chill},         {2018, qvx::BuffTick_Spark},
    {2020, qvx::BuffTick_Infection},     {2025, qvx::BuffTick_Burn},
    {2030, qvx::BuffTick_StarStruck},    {2032, qvx::BuffTick_HolyBurn},
    {2036, qvx::BuffTick_GroundFreeze},  {2038, qvx::BuffTick_Pod},
    {2043, qvx::BuffTick_LeechingVines}, {2046, qvx::BuffTick_Shock},
    {2049, qvx::BuffTick_Hail},          {2050, qvx::BuffTick_Chill},
    {2051, qvx::BuffTick_Poison},        {2052, qvx::BuffTick_Poison},
    {2057, qvx::BuffTick_Poison},        {2060, qvx::BuffTick_GroundFreeze},
    {2061, qvx::BuffTick_Gather},        {2062, qvx::BuffTick_FrostBurn},
    {2063, qvx::BuffTick_ColdDeath},     {2068, qvx::BuffTick_ShadowBurn},
    {3030, qvx::BuffTick_ScoutSet},      {3031, qvx::BuffTick_Scouting},
    {3034, qvx::BuffTick_SludgeTrail},   {3039, qvx::BuffTick_Taunt},
    {3041, qvx::BuffTick_Masochism},
};

// The periodic effect of a stored id, truncated toward zero; none for an id
// that is no finite number within 32 bits.
qvx::BuffTickEffect BuffsLoopEffectOf(double stored)
{
    if (!std::isfinite(stored) || stored <= -2147483649.0 || stored >= 2147483648.0) return nullptr;
    const int id = static_cast<int>(std::trunc(stored));
    for (const BuffsLoopEffect& e : kBuffsLoopEffects)
        if (e.id == id) return e.run;
    return nullptr;
}

} // namespace

// buffLoop(): one pass over the current actor's buff grid.
QVX_SCRIPT_NO_VALUE(buffLoop)
{
    using namespace buffgrid;
    if (Self(I::death).AsReal() > 0.5) return;
    auto isPlayer = [&]() { return Get(B::object_index).AsReal() == ids::object::obj_player; };
    bool hudRefresh = false;
    bool needRecalc = false;
    const bool playerAtEntry = isPlayer();
    for (int i = 0; i < kColumns; ++i) {
        const Value grid = Self(I::buff);
        auto cell = [&](int row) { return Call(F::ds_grid_get, {grid, i, row}); };
        bool tickDue = false;
        if (cell(kRowId).AsReal() != 0) {
            if (cell(kRowId).AsReal() > 0.5 && cell(kRowTime).AsReal() > 0) {
                const Value left = cell(kRowTime) - 1;
                Call(F::ds_grid_set_post, {grid, i, kRowTime, left});
                if (isPlayer() && !(Mod(left.AsReal(), 60) > 0.5)) hudRefresh = true;
            }
            if (cell(kRowNextTick).AsReal() > 0) {
                const Value next = cell(kRowNextTick) - 1;
                Call(F::ds_grid_set_post, {grid, i, kRowNextTick, next});
                if (!(next.AsReal() > 0.5)) {
                    tickDue = true;
                    Call(F::ds_grid_set, {grid, i, kRowNextTick, cell(kRowPeriod)});
                }
            }
        }
        if (tickDue) {
            const Value value = cell(kRowValue);
            const double q = 60.0 / cell(kRowPeriod).AsReal().d;
            const double amount = value.AsReal().d / q;
            if (BuffTickEffect effect = BuffsLoopEffectOf(cell(kRowId).AsReal().d))
                effect(BuffTick{self, other, i, value, amount, playerAtEntry});
        }
        const Real id = cell(kRowId).AsReal();
        const Real left = cell(kRowTime).AsReal();
        if (id > 0.5 && !(left > 0) && left != kPermanent) {
            if (isPlayer() && CallScript(qvx_Script_buffCallRecalc, {cell(kRowId)}).IsTrue()) needRecalc = true;
            CallScript(qvx_Script_buffFade, {i});
        }
    }
    if (hudRefresh) CallScript(qvx_Script_GUIqueueUpdate, {Self(I::ID), ids::script::GUIUpdateBuffs});
    if (needRecalc) Global(G::statrecalc).SetAt(ToInt(Self(I::ID).AsReal()), 1);
}
