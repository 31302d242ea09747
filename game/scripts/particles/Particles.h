// Scripts of the particle systems that other areas call: the start-up's
// systems and types, and the emission scripts every effect uses.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(partSysIni);

QVX_DECLARE_SCRIPT(part_create_nova);
QVX_DECLARE_SCRIPT(part_create_nova_colour);
QVX_DECLARE_SCRIPT(part_create_adjusted);
QVX_DECLARE_SCRIPT(part_create_adjusted_colour);
QVX_DECLARE_SCRIPT(part_trail_create);
QVX_DECLARE_SCRIPT(part_decal_create);
QVX_DECLARE_SCRIPT(part_decal_create_blood);
QVX_DECLARE_SCRIPT(part_circle_create);
QVX_DECLARE_SCRIPT(partBurst);
