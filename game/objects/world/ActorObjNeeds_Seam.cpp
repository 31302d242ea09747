// Stand-in until the world objects are built: a lamp asked to light up (its
// user event 4, raised by a passing player) only records the request as
// "LIGHTSOURCE_Other_14(lamp id)"; the lamp stays as it is.
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

QVX_EVENT(LIGHTSOURCE, Other, 14)
{
    Value lamp = Get(B::id);
    ScriptValue* args[] = {lamp.Raw()};
    Value result(0.0);
    qvx::Seam_Run("LIGHTSOURCE_Other_14", 0, result.Raw(), 1, args);
}
