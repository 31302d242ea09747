// Stand-ins until the settings are built. optionsWrite (save the options
// file) and optionsRead (read it and apply it) only record their calls.
// optionsIni records its call and makes the settings map with the first
// values the settings start with, and the three scale settings at their
// start value 2: the start-up and the display set-up read them, and without
// them the start-up cannot run at all.
#include "game/scripts/settings/Settings.h"
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(optionsWrite, 0)
QVX_SEAM(optionsRead, 0)

namespace qvx_units {

struct SettingsStandIn : qvx::Script {
    using Script::Script;
    void FirstValues()
    {
        using namespace qvx;
        Global(G::optionmap) = Call(F::ds_map_create);
        struct Entry {
            const char* key;
            Value value;
        };
        const Entry entries[] = {{"loc", "EN"},           {"enablesound", 1},    {"enablemusic", 1},
                                 {"soundvolume", 0.8},    {"musicvolume", 0.7},  {"lootvolume", 1},
                                 {"ambiencevolume", 0.8}, {"speechvolume", 0.9}, {"maxsounds", 64},
                                 {"barnumbers", 1},       {"vsync", 1},          {"altsync", 1},
                                 {"smoothcam", 1}};
        for (const Entry& e : entries) Call(F::ds_map_set, {Global(G::optionmap), e.key, e.value});
        Global(G::worldmaxscale) = 2;
        Global(G::INVmaxscale) = 2;
        Global(G::GUImaxscale) = 2;
    }
};

} // namespace qvx_units

QVX_UNIT_SIGNATURE(qvx_Script_optionsIni)
{
    qvx_units::SettingsStandIn(self, other, 0, nullptr).FirstValues();
    return ::qvx::Seam_Run("optionsIni", 0, result, argc, args);
}
