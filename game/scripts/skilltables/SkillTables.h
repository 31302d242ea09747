// Scripts of the skill definition tables that other areas call: the start-up
// build of every skill table, the writers it uses, and the per-player copy
// of a talent tree.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(skillIndexAll);
QVX_DECLARE_SCRIPT(skillIndexData);
QVX_DECLARE_SCRIPT(skillIndexSynergy);
QVX_DECLARE_SCRIPT(skillIndexRequirement);
QVX_DECLARE_SCRIPT(skillIndexMonster);
QVX_DECLARE_SCRIPT(skillIndexTemplar);
QVX_DECLARE_SCRIPT(skillIndexBerserker);
QVX_DECLARE_SCRIPT(skillIndexWarden);
QVX_DECLARE_SCRIPT(skillIndexWarlock);
QVX_DECLARE_SCRIPT(skillTreeUpdateSelectedSlots);
