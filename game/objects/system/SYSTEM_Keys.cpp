// The controller's function keys. F5 (frame-rate read-out), F9 (screenshot)
// and F10's tooltip card serve every player; the others are developer
// switches that act only while the runner's debug_mode is on.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

struct FunctionKey : qvx::Script {
    using Script::Script;
    bool DebugOn() { return Get(qvx::B::debug_mode).IsTrue(); }
    // A flag becomes 1 when it was not true, else 0.
    void Flip(qvx::G::GlobalSlot flag) { Global(flag) = Global(flag).Get().IsTrue() ? 0 : 1; }

    void Log(const qvx::Value& text) { CallScript(qvx_Script_debug_log_add, {text}); }

    // In debug mode every surface numbered 0 to 98 goes to a picture of its
    // own; then player 0's tooltip surface becomes a card named after the
    // item whose tooltip was drawn last.
    void CardExport()
    {
        using namespace qvx;
        if (DebugOn()) {
            Log("DUMPING SURFACES");
            for (int n = 0; n < 99; ++n) {
                if (!Call(F::surface_exists, {n}).IsTrue()) continue;
                StringBuilder line;
                line << "SAVING SURFACE INDEX... " << Real(n);
                Log(line.Take());
                StringBuilder file;
                file << "SURFACE_DUMP_" << Real(n) << ".png";
                Call(F::surface_save, {n, file.Take()});
            }
            Log("DONE TAKING A DUMP");
        }
        Value name = Self(I::cardsavename);
        static const char* const kCleaning[][2] = {{">", ""}, {"<", ""}, {" ", "_"}, {"'", ""}};
        for (const auto& pair : kCleaning) name = Call(F::string_replace_all, {name, pair[0], pair[1]});
        const Value surface = Global(G::tooltip_sur).At(0, 0);
        if (Call(F::surface_exists, {surface}).IsTrue()) {
            StringBuilder file;
            file << "cards/card_" << name << ".png";
            Call(F::surface_save, {surface, file.Take()});
        }
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_menublip, 100});
    }

    // "nametest.txt": for each class a heading in capitals, 100 generated
    // names and three empty lines.
    void NameTest()
    {
        using namespace qvx;
        const Value file = Call(F::file_text_open_write, {"nametest.txt"});
        if (file.AsReal() == -1) return;
        for (int k = 1; k <= 4; ++k) {
            Call(F::file_text_write_string, {file, Call(F::string_upper, {Global(G::className).At(k)})});
            Call(F::file_text_writeln, {file});
            for (int i = 0; i < 100; ++i) {
                Call(F::file_text_write_string, {file, CallScript(qvx_Script_randomizeName, {k})});
                Call(F::file_text_writeln, {file});
            }
            for (int i = 0; i < 3; ++i) Call(F::file_text_writeln, {file});
        }
        Call(F::file_text_close, {file});
    }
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
QVX_FUNCTION_KEY(121, false, k.CardExport())
QVX_FUNCTION_KEY(122, true, k.Flip(G::GUIinterpolation))
QVX_FUNCTION_KEY(123, true, k.NameTest())

#undef QVX_FUNCTION_KEY
