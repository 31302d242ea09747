// Scripts of the procs and monster mods that other areas call: the on-hit,
// on-hurt, on-block, on-heal and on-death effects of buffs and affixes.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(modOnHit);
QVX_DECLARE_SCRIPT(modOnHurt);
QVX_DECLARE_SCRIPT(modOnDeath);
QVX_DECLARE_SCRIPT(buffOnHit);
QVX_DECLARE_SCRIPT(buffOnHurt);
QVX_DECLARE_SCRIPT(buffOnBlock);
QVX_DECLARE_SCRIPT(buffOnDeath);
QVX_DECLARE_SCRIPT(buffOnHeal);
QVX_DECLARE_SCRIPT(shieldAdd);
