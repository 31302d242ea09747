// Pausing freezes the world behind a blurred copy of the last frame and
// opens the pause menu; resuming tears the menu down, wakes the world and
// applies the display option. Full screen and window are switched through
// the display set-up with the view size that suits the new mode.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/system/System.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kPauseShader = 2;
constexpr double kPauseScreen = 16;
constexpr double kGameOverScreen = 25;

bool Pause_IsPauseScreen(qvx::Real state)
{
    for (double s : {16, 22, 23, 25, 26, 27, 28, 29})
        if (state == s) return true;
    return false;
}

} // namespace

// game_pause(player)
QVX_SCRIPT(game_pause)
{
    if (Trunc(Global(G::generate).AsReal()) > 0 || Trunc(Global(G::transition).AsReal()) > 0) return 0;
    if (Global(G::cutscene).AsReal() > 0.5 && !(Global(G::gameover).AsReal() > 0.5)) return 0;
    CallScript(qvx_Script_cutsceneEnd);
    Global(G::gamepause) = Global(G::gamepause).AsReal() > 0.5 ? 0 : 1;
    Call(F::io_clear);

    if (Global(G::gamepause).AsReal() == 1) {
        for (int p = 0; p < 4; ++p) CallScript(qvx_Script_GUIsetPage, {p, -1});
        CallScript(qvx_Script_controllerStopVibrate, {-3});
        const Value app = Get(B::application_surface);
        const Value w = Call(F::surface_get_width, {app});
        const Value h = Call(F::surface_get_height, {app});
        if (!Call(F::surface_exists, {Global(G::pausesur)}).IsTrue())
            Global(G::pausesur) = Call(F::surface_create, {w, h});

        // The last frame with the world's lighting baked in.
        const Value frame = Call(F::surface_create, {w, h});
        Call(F::surface_set_target, {frame});
        Call(F::draw_clear_alpha, {0, 0});
        Call(F::draw_clear, {0});
        Call(F::draw_surface, {app, 0, 0});
        CallScript(qvx_Script_lightingUpdate);
        CallScript(qvx_Script_lightingDraw);
        CallScript(qvx_Script_surface_end);

        // Blurred into the pause surface.
        Call(F::surface_resize, {Global(G::pausesur), w, h});
        Call(F::surface_set_target, {Global(G::pausesur)});
        Call(F::draw_clear_alpha, {0, 0});
        Call(F::draw_set_alpha, {1});
        if (Call(F::shader_is_compiled, {kPauseShader}).IsTrue()) {
            Call(F::shader_set, {kPauseShader});
            const Value origin = Call(F::shader_get_uniform, {kPauseShader, "radial_origin"});
            const Value blur = Call(F::shader_get_uniform, {kPauseShader, "radial_blur"});
            const Value bright = Call(F::shader_get_uniform, {kPauseShader, "radial_bright"});
            Call(F::shader_set_uniform_f, {origin, 0.5, 0.5});
            Call(F::shader_set_uniform_f, {blur, 0.13});
            Call(F::shader_set_uniform_f, {bright, 1});
            Call(F::draw_surface, {frame, 0, 0});
            Call(F::shader_reset);
        } else {
            CallScript(qvx_Script_debug_log_add, {"PAUSE SHADER NOT COMPILED!"});
            Call(F::draw_surface, {frame, 0, 0});
        }
        CallScript(qvx_Script_surface_end);
        Call(F::surface_free, {frame});

        Call(F::instance_deactivate_all, {1});
        Global(G::deactivate) = 0;
        const Value menu = Call(F::instance_create,
                                {Get(B::view_xview, 0), Get(B::view_yview, 0), ids::object::obj_menu});
        const Value player = Arg(0);
        QVX_WITH(ToInt(menu.AsReal()))
        {
            if (Global(G::gameover).AsReal() > 0.5) {
                CallScript(qvx_Script_menuSetState, {kGameOverScreen});
            } else {
                Self(I::currentPlayer) = player;
                CallScript(qvx_Script_menuSetState, {kPauseScreen});
            }
            Self(I::drawbg) = 0;
            Self(I::init) = 1;
        }
        return 0;
    }

    // Resuming: only from one of the pause menu's own screens.
    Real state = -1;
    const Value menu = Call(F::instance_find, {ids::object::obj_menu, 0});
    QVX_WITH(ToInt(menu.AsReal())) { state = Self(I::state).AsReal(); }
    if (!Pause_IsPauseScreen(state)) {
        Global(G::gamepause) = 1;
        return 0;
    }
    Global(G::deactivate) = 1;
    CallScript(qvx_Script_deactivateShit);
    if (Global(G::bossroom).AsReal() > 0.5) Call(F::instance_activate_all);
    QVX_WITH(ids::object::obj_menu_item) { Call(F::instance_destroy); }
    QVX_WITH(ids::object::obj_menu) { Call(F::instance_destroy); }
    CallScript(qvx_Script_fullscreenSet, {Global(G::fullscreen)});
    for (int p = 0; p < 4; ++p)
        if (Global(G::playerisactive).At(p).AsReal() > 0.5) CallScript(qvx_Script_GUIcreateDisplay, {p});
    QVX_WITH(ids::object::obj_player) { CallScript(qvx_Script_playerSetAnimation, {Self(I::animstate)}); }
    return 0;
}

// fullscreenSet(flag): leaving full screen offers the base view size;
// leaving a window the largest whole multiple of it that fits the display.
QVX_SCRIPT(fullscreenSet)
{
    if (Call(F::window_get_fullscreen).IsTrue()) {
        CallScript(qvx_Script_resolutionFix, {Global(G::VIEWWIDTH), Global(G::VIEWHEIGHT), Arg(0)});
        return 0;
    }
    const Real vw = Global(G::VIEWWIDTH).AsReal();
    const Real vh = Global(G::VIEWHEIGHT).AsReal();
    Global(G::view_width) = Div(Trunc(Call(F::display_get_width).AsReal()), Trunc(vw)) * vw;
    Global(G::view_height) = Div(Trunc(Call(F::display_get_height).AsReal()), Trunc(vh)) * vh;
    CallScript(qvx_Script_resolutionFix, {Global(G::view_width), Global(G::view_height), Arg(0)});
    return 0;
}

QVX_SCRIPT(fullscreenToggle)
{
    return CallScript(qvx_Script_fullscreenSet, {Call(F::window_get_fullscreen).IsTrue() ? 0 : 1});
}
