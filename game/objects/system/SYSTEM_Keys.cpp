// The controller's function keys. F5 (frame-rate read-out) and F9
// (screenshot) serve every player; the others are developer switches that
// act only while the runner's debug_mode is on.
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

namespace qvx_units {

struct FunctionKey : qvx::Script {
    using Script::Script;
    bool DebugOn() { return Get(qvx::B::debug_mode).IsTrue(); }
    // A flag becomes 1 when it was not true, else 0.
    void Flip(qvx::G::GlobalSlot flag) { Global(flag) = Global(flag).Get().IsTrue() ? 0 : 1; }
};

} // namespace qvx_units

#define QVX_FUNCTION_KEY(key, gated, body)                                                                       \
    QVX_EVENT(SYSTEM, KeyPress, key)                                                                             \
    {                                                                                                            \
        qvx_units::FunctionKey k(self, other, 0, nullptr);                                                       \
        if ((gated) && !k.DebugOn()) return;                                                                     \
        body;                                                                                                    \
    }

QVX_FUNCTION_KEY(112, true, k.Flip(G::extendedItemInfo))
QVX_FUNCTION_KEY(113, true, (k.Flip(G::drawhitbox), k.Flip(G::drawcolbox)))
QVX_FUNCTION_KEY(114, true, k.Flip(G::godmode))
QVX_FUNCTION_KEY(115, true, CallScript(qvx_Script_fullscreenToggle))
QVX_FUNCTION_KEY(116, false, k.Flip(G::fpsdraw))
QVX_FUNCTION_KEY(117, true, k.Flip(G::drawGUI))
QVX_FUNCTION_KEY(118, true, k.Flip(G::pathfinding_drawgrid))
QVX_FUNCTION_KEY(120, false, CallScript(qvx_Script_screenshotSave))
QVX_FUNCTION_KEY(122, true, k.Flip(G::GUIinterpolation))

#undef QVX_FUNCTION_KEY
