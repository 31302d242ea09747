// Stand-in until the settings are built: optionsWrite only records that the
// options file was to be saved.
#include "game/scripts/settings/Settings.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(optionsWrite, 0)
