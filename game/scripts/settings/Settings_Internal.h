// The control settings shared by the file's reader and writer and by
// `settingUpdate`: the saved binding actions and the per-player gamepad
// settings.
#pragma once

#include "game/support/Support_Script.h"

namespace {

// A saved binding: its file key, the stem of its map keys (set n is the stem
// followed by n) and its binding array. Two keyboard-only actions have no
// gamepad key.
struct SBindingKey {
    const char* fileKey;
    const char* stem;
    qvx::G::GlobalSlot array;
    bool onGamepad;
};

// In the order of the file's keyboard section.
const SBindingKey kBindingKeys[] = {
    {"up", "btnUp", qvx::G::btnUp, true},
    {"down", "btnDown", qvx::G::btnDown, true},
    {"left", "btnLeft", qvx::G::btnLeft, true},
    {"right", "btnRight", qvx::G::btnRight, true},
    {"interact", "btnInteract", qvx::G::btnInteract, true},
    {"attack", "btnAttack", qvx::G::btnAttack, true},
    {"secondary", "btnSecondary", qvx::G::btnSecondary, true},
    {"inspect", "btnInspect", qvx::G::btnInspect, true},
    {"inspectAll", "btnInspectAll", qvx::G::btnInspectAll, true},
    {"forceattack", "btnForceAttack", qvx::G::btnForceAttack, false},
    {"forcemove", "btnForceMove", qvx::G::btnForceMove, false},
    {"spell1", "btnSpell1", qvx::G::btnSpell1, true},
    {"spell2", "btnSpell2", qvx::G::btnSpell2, true},
    {"spell3", "btnSpell3", qvx::G::btnSpell3, true},
    {"spell4", "btnSpell4", qvx::G::btnSpell4, true},
    {"belt1", "btnBelt1", qvx::G::btnBelt1, true},
    {"belt2", "btnBelt2", qvx::G::btnBelt2, true},
    {"belt3", "btnBelt3", qvx::G::btnBelt3, true},
    {"belt4", "btnBelt4", qvx::G::btnBelt4, true},
    {"inventory", "btnInventory", qvx::G::btnInventory, true},
    {"pause", "btnPause", qvx::G::btnPause, true},
    {"map", "btnMap", qvx::G::btnMap, true},
    {"mapmode", "btnMapSwap", qvx::G::btnMapSwap, true},
};

// A gamepad setting of players 0 to 3: the file key is the file stem
// followed by player + 1, the map key the map stem followed by player.
struct SPadSetting {
    const char* fileStem;
    const char* mapStem;
    qvx::G::GlobalSlot array;
};

const SPadSetting kPadSettings[] = {
    {"vibrationstr_p", "vibrationstr", qvx::G::vibration_str},
    {"singlestick_p", "singlestick", qvx::G::single_stick},
    {"lstick_sense", "lstick_sense", qvx::G::ls_sense},
    {"rstick_sense", "rstick_sense", qvx::G::rs_sense},
    {"smoothwalk", "smoothwalk", qvx::G::smoothwalk},
};

} // namespace

namespace qvx::settings {

// What the file's reader and writer and the appliers share: the options map
// read and written by key, and the numbered keys of per-set values.
struct OptionsMapScript : qvx::Script {
    using Script::Script;

    Value Map(const Value& key) { return Call(F::ds_map_find_value, {Global(G::optionmap), key}); }
    void Store(const Value& key, const Value& value) { Call(F::ds_map_set, {Global(G::optionmap), key, value}); }
    // A key followed by a whole number ("btnUp" + 1 is "btnUp1").
    Value Numbered(const char* stem, int n) { return Value(stem) + Call(F::string, {n}); }
};

} // namespace qvx::settings
