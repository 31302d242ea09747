// The single-room areas' shared build: the brightness-check room, which
// the brightness check itself and the stand-ins of generators still to be
// built make.
#pragma once

#include "game/support/Support_Script.h"

class GenActsRoom : public qvx::Script {
public:
    using Script::Script;

protected:
    // The brightness-check template (frame 1) at block (0, 0) of a 50 x 50
    // DUNGEON and a 6 x 6 MAP, its light markers lit with torches and no
    // other marker kind spawning.
    void BrightnessRoom();
};
