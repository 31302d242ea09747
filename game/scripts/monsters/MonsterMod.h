// Monster mods (affixes): the slot layout and the scripts of the mod hooks
// and promotion that other areas call.
#pragma once

#include "game/support/Support_Script.h"

namespace monstermod {

inline constexpr int kSlots = 16;             // mod slots (and cooldowns) per actor
inline constexpr int kDimensionArea = 1005;   // the area whose elites carry the area mod

// Slot i of a mod or cooldown array; an actor whose arrays are not made yet
// reads as empty.
inline qvx::Value SlotAt(const qvx::Slot& array, int i)
{
    return array.Get().IsArray() ? array.At(i) : qvx::Value(0);
}

}  // namespace monstermod

QVX_DECLARE_SCRIPT(hasMod);
QVX_DECLARE_SCRIPT(getModSlot);
QVX_DECLARE_SCRIPT(monsterAddMod);
QVX_DECLARE_SCRIPT(modRemove);
QVX_DECLARE_SCRIPT(modRemoveAll);
QVX_DECLARE_SCRIPT(modRemoveSimilar);
QVX_DECLARE_SCRIPT(monsterGetModCount);
QVX_DECLARE_SCRIPT(monsterGetAreaMod);
QVX_DECLARE_SCRIPT(modOnIni);
QVX_DECLARE_SCRIPT(modStatRefresh);
QVX_DECLARE_SCRIPT(modOnPulse);
QVX_DECLARE_SCRIPT(monsterSetChampion);
QVX_DECLARE_SCRIPT(championExtraIni);
QVX_DECLARE_SCRIPT(championGetName);
QVX_DECLARE_SCRIPT(eliteGetName);
