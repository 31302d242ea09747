// Area population and persistence scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(dungeonClearTemp);
QVX_DECLARE_SCRIPT(startupCheck0640);
QVX_DECLARE_SCRIPT(globalLoad);
QVX_DECLARE_SCRIPT(hardcoreDataLoad);
QVX_DECLARE_SCRIPT(characterSave);
QVX_DECLARE_SCRIPT(dungeonSave);
QVX_DECLARE_SCRIPT(instanceSpawn);
QVX_DECLARE_SCRIPT(areaGetVisited);
QVX_DECLARE_SCRIPT(areaGetIntroSpeech);
QVX_DECLARE_SCRIPT(dunPrint);
QVX_DECLARE_SCRIPT(areaBuild);

QVX_DECLARE_SCRIPT(hardcoreKill);
QVX_DECLARE_SCRIPT(portalSetDestination);
