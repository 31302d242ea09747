// Gamepads: which connected pad belongs to which player (decided afresh
// every step), announcements when pads come and go, capturing a pressed or
// released pad button, and rumble.
#include <algorithm>

#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/foundation/Foundation_Internal.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/settings/Settings.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kFirstPadButton = 32769;   // gp_face1
constexpr double kLastPadButton = 32784;    // gp_padr
constexpr double kYellow = 65535;
constexpr double kRed = 255;
constexpr double kAnnounceSteps = 90;

} // namespace

// Rebuilds useController and controllerID: with player 0 on a pad and pads
// enough for every player, pad i is player i's; otherwise player i + 1's.
// In the menus and in play a change of the pad count is told to the players,
// and player 0 falls back to keyboard and mouse when pads run short.
QVX_SCRIPT(controllersCheck)
{
    const Real previous = Global(G::controllers).AsReal();
    Global(G::controllers) = 0;
    const Real devices = Call(F::gamepad_get_device_count).AsReal();
    for (int p = 0; p < 4; ++p) {
        Global(G::useController).SetAt(p, 0);
        Global(G::controllerID).SetAt(p, -1);
    }
    if (devices > 0.5) {
        const Real pads = std::max(4.0, devices.d);
        for (Real i = 0; i < pads; i += 1)
            if (Call(F::gamepad_is_connected, {i}).IsTrue()) Global(G::controllers) += Real(1);
        for (Real i = 0; i < pads; i += 1) {
            if (!Call(F::gamepad_is_connected, {i}).IsTrue()) continue;
            const bool own = Global(G::playeronecontroller).Get().IsTrue() &&
                             Global(G::controllers).AsReal() >= CallScript(qvx_Script_playerGetCount).AsReal();
            const int64_t player = static_cast<int64_t>(i.d) + (own ? 0 : 1);
            Global(G::useController).SetAt(player, 1);
            Global(G::controllerID).SetAt(player, i);
        }
    }

    const Real count = Global(G::controllers).AsReal();
    if (previous == count && count > 0.5) return 0;
    auto fallBack = [&] {
        Global(G::playeronecontroller) = 0;
        Call(F::ds_map_set, {Global(G::optionmap), "playeronecontroller", 0});
        CallScript(qvx_Script_optionsWrite);
    };
    auto centreMouse = [&] {
        Call(F::window_mouse_set,
             {Call(F::window_get_width).AsReal() / 2, Call(F::window_get_height).AsReal() / 2});
    };
    auto renewNotice = [&] {
        QVX_WITH(ids::object::obj_controllers_popup) { Call(F::instance_destroy); }
        Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::obj_controllers_popup});
    };
    const Real room = GetReal(B::room);
    const Real players = CallScript(qvx_Script_playerGetCount).AsReal();
    if (room == ids::room::bootroom || room == ids::room::introroom || room == ids::room::menuroom) {
        if (count == 0 || count < players) {
            if (Global(G::playeronecontroller).Get().IsTrue()) {
                fallBack();
                centreMouse();
                renewNotice();
            }
        } else if (previous != count) {
            renewNotice();
        }
    } else if (room == ids::room::gameroom || room == ids::room::restroom) {
        if (count < players && Global(G::playeronecontroller).Get().IsTrue()) {
            fallBack();
            CallScript(qvx_Script_announcementOverride,
                       {"Player one set to keyboard", kAnnounceSteps, kYellow, ids::sound::snd_menublip});
            CallScript(qvx_Script_GUIcreateDisplay, {0});
            centreMouse();
        } else if (previous > count) {
            CallScript(qvx_Script_announcementOverride,
                       {"Gamepad disconnected", kAnnounceSteps, kRed, ids::sound::snd_menublip});
        } else if (previous < count) {
            CallScript(qvx_Script_announcementOverride,
                       {"Gamepad connected", kAnnounceSteps, kYellow, ids::sound::snd_menublip});
        }
    }
    return 0;
}

namespace {

// Player numbers outside 0 to 3 have no pad.
bool Gamepad_PlayerInRange(qvx::Real player)
{
    return player >= 0 && player < 4;
}

// The lowest pad button code for which `check` answers true; -4 for none.
qvx::Value Gamepad_FirstButton(const qvx::Value& pad, qvx::F::BuiltinFunction check)
{
    for (double code = kFirstPadButton; code <= kLastPadButton; code += 1)
        if (Foundation_Call(check, {pad, code}).IsTrue()) return code;
    return -4;
}

} // namespace

// The first pad button of the player's pad that went down this step
// (lowest code first); -4 for none or a player without a pad.
QVX_SCRIPT(gamepadAnyPressed)
{
    const Real player = ArgReal(0);
    if (!Gamepad_PlayerInRange(player)) return -4;
    const int p = ToInt(player);
    if (!Global(G::useController).At(p).IsTrue()) return -4;
    return Gamepad_FirstButton(Global(G::controllerID).At(p), F::gamepad_button_check_pressed);
}

// The same for a button that went up; players 4 and up are logged and get 0.
QVX_SCRIPT(gamepadAnyReleased)
{
    const Real player = ArgReal(0);
    if (player >= 4) {
        CallScript(qvx_Script_debug_log_add, {"TOo high player index request for button press"});
        return 0;
    }
    if (!Gamepad_PlayerInRange(player)) return -4;
    const int p = ToInt(player);
    if (!Global(G::useController).At(p).IsTrue()) return -4;
    return Gamepad_FirstButton(Global(G::controllerID).At(p), F::gamepad_button_check_released);
}

// Rumbles the player's pad at strength times the player's vibration
// setting; the player instance's alarm 0 stops it after `steps` steps.
QVX_SCRIPT(controllerVibrate)
{
    const Value player = Arg(0);
    const int p = ToInt(ArgReal(0));
    const Value strength = Arg(1) * Global(G::vibration_str).At(p);
    Call(F::gamepad_set_vibration, {Global(G::controllerID).At(p), strength, strength});
    if (ArgReal(2) > 0.5) {
        const Value instance = CallScript(qvx_Script_playerGetInstance, {player});
        if (instance.AsReal() != -4) {
            QVX_WITH(ToInt(instance.AsReal())) { Set(B::alarm, Arg(2), 0); }
        }
    }
    return 0;
}
