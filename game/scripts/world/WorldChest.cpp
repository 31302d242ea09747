// The trap roll of an area chest: when the chest is made, whether it is
// trapped and which trap trigger its opening will set off (the trap itself
// goes off through chestSpringTrap).
#include <iterator>

#include "game/scripts/areas/Areas.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// The chest is trapped when irandom(n) gives 0: n by the chest's kind
// (0, plain, rare, locked, uber); any other kind takes kChestTrapOtherN.
constexpr int kChestTrapN[] = {5, 6, 7, 9, 4};
constexpr int kChestTrapOtherN = 100;

} // namespace

// On a chest being made (its quality set): trapped with one of the seven
// trap triggers, at equal odds, or left as its create event made it. Chests
// of the special challenge areas are never trapped.
QVX_SCRIPT_NO_VALUE(chestRollTrap)
{
    if (CallScript(qvx_Script_areaCheckSpecial, {Global(G::worldlocation)}).IsTrue()) return;
    const Real kind = Trunc(Self(I::quality).AsReal());
    int n = kChestTrapOtherN;
    for (int q = 0; q < static_cast<int>(std::size(kChestTrapN)); ++q)
        if (kind == q) n = kChestTrapN[q];
    if (Call(F::irandom, {n}).AsReal() > 0) return;
    namespace obj = ids::object;
    Self(I::trigger) = Call(F::choose, {obj::trigger_trap_zombies, obj::trigger_trap_slimes, obj::trigger_trap_meteor,
                                        obj::trigger_trap_eruptive, obj::trigger_trap_poison, obj::trigger_trap_fire,
                                        obj::trigger_trap_blizzard});
    Self(I::trap) = 1;
    Self(I::sprung) = 0;
}
