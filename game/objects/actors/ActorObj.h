// What the actor and player objects' handlers share: the whole-number flag
// test and the scripts of other areas they call that no area header
// declares.
#pragma once

#include <cmath>

#include "game/support/Support_Declare.h"
#include "game/support/Support_Value.h"

QVX_DECLARE_SCRIPT(modOnPulse);
QVX_DECLARE_SCRIPT(shader_set_uniform_color);
QVX_DECLARE_SCRIPT(companionIsUnlimited);
QVX_DECLARE_SCRIPT(playerCheckCompanions);
QVX_DECLARE_SCRIPT(playerBeltUse);
QVX_DECLARE_SCRIPT(playerIni);
QVX_DECLARE_SCRIPT(playerDraw);
QVX_DECLARE_SCRIPT(playerInteractNearest);
QVX_DECLARE_SCRIPT(GUIrefreshDisplay);
QVX_DECLARE_SCRIPT(GUIUpdateBars);
QVX_DECLARE_SCRIPT(spellCast);
QVX_DECLARE_SCRIPT(spellPerform);
QVX_DECLARE_SCRIPT(playerCooldownsTick);
QVX_DECLARE_SCRIPT(isPlayerNearItem);
QVX_DECLARE_SCRIPT(playerInspectItemMouse);

namespace actorobj {

// A value counts as "at least 1" when its whole part (toward zero) is 1 or
// more: 0.9 does not.
inline bool AtLeastOne(qvx::Real r)
{
    return std::trunc(r.d) >= 1;
}

} // namespace actorobj
