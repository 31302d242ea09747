// The buffs that worn items grant (ids 3000 and up): taken off at the start
// of every rebuild of a player and put on again from the equipment.
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"

namespace {

constexpr double kBuffsCalcFirstItemBuff = 3000;
constexpr int kBuffsCalcEquipmentSlots = 8;

} // namespace

// buffItemApplyAll(): the linked buff of the item in each of the current
// player's eight equipment slots, valued at the character level.
QVX_SCRIPT_NO_VALUE(buffItemApplyAll)
{
    const int64_t p = ToInt(Self(I::ID).AsReal());
    for (int slot = 0; slot < kBuffsCalcEquipmentSlots; ++slot) {
        const Value item = CallScript(qvx_Script_itemInventoryGetStat, {Global(G::playerequipment).At(p), slot, "id"});
        const Value buff = Call(F::ds_map_find_value, {Global(G::itemEffectIndex), item});
        if (buff.IsReal() && buff.AsReal() > 0.5)
            CallScript(qvx_Script_buffApply,
                       {buff, 0, buffgrid::kPermanent, Global(G::playerlevel).At(p), 0, 0, 1, 0});
    }
}

// buffItemRemoveAll(): every item buff of the current actor's grid ends and
// its column is freed, whatever applied it.
QVX_SCRIPT_NO_VALUE(buffItemRemoveAll)
{
    const Value grid = Self(I::buff);
    for (int c = 0; c < buffgrid::kColumns; ++c) {
        const Value id = Call(F::ds_grid_get, {grid, c, buffgrid::kRowId});
        if (id.AsReal() < kBuffsCalcFirstItemBuff) continue;
        CallScript(qvx_Script_buffEffectClear, {id});
        for (int row = buffgrid::kRowId; row <= buffgrid::kRowValue; ++row) Call(F::ds_grid_set, {grid, c, row, 0});
    }
}
