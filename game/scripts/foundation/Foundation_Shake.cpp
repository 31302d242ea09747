// Screen shake and screenshots. screenShake rumbles every player's pad and
// arms a shake that the camera step plays out and the controller's alarm 0
// ends; the player's shake option scales it or switches it off.
// Screenshots are PNG files named after the date and time.
#include <algorithm>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

// screenShake(amount, steps): a stronger shake than the one running starts
// over with its own length; a weaker one only rumbles the pads.
QVX_SCRIPT(screenShake)
{
    const Real amount = ArgReal(0);
    if (!(amount > 0.5)) return 0;
    const Value rumble = std::min(0.5, (Global(G::screenshakeAmount).AsReal() / 10).d);
    QVX_WITH(ids::object::obj_player) { CallScript(qvx_Script_controllerVibrate, {Self(I::ID), rumble, 14}); }
    if (Global(G::screenshakeStr).AsReal() < 0.1) return 0;
    if (!(Global(G::screenshakeAmount).AsReal() < amount)) return 0;
    Global(G::screenshakeAmount) = std::max(1.0, (amount * 0.5 * Global(G::screenshakeStr).AsReal()).d);
    QVX_WITH(ids::object::SYSTEM) { Set(B::alarm, Arg(1), 0); }
    Global(G::screenshake) = 1;
    Real alarm = 0;
    const Value system = Call(F::instance_find, {ids::object::SYSTEM, 0});
    QVX_WITH(ToInt(system.AsReal())) { alarm = GetReal(B::alarm, 0); }
    Global(G::screenshakeDecline) = alarm > 0 ? Global(G::screenshakeAmount).AsReal() / alarm * 0.25 : Real(1);
    Global(G::screenshakeY) = 0;
    return 0;
}

// Saves the screen as "screenshots/screenshot <date> <time>.png" (the
// date's "/" become ".", the time's ":" go) and returns that path.
QVX_SCRIPT(screenshotSave)
{
    Value stamp = Call(F::date_datetime_string, {Call(F::date_current_datetime)});
    stamp = Call(F::string_replace_all, {stamp, ":", ""});
    stamp = Call(F::string_replace_all, {stamp, "/", "."});
    const Value path = Value("screenshots/screenshot ") + stamp + Value(".png");
    Call(F::screen_save, {path});
    return path;
}
