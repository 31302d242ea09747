// Scripts of the particle systems that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(partSysIni);

QVX_DECLARE_SCRIPT(part_create_nova);
QVX_DECLARE_SCRIPT(part_create_nova_colour);
QVX_DECLARE_SCRIPT(part_decal_create_blood);
