// The waypoint screen of one waypoint object: its picture, drawn whole into
// a surface the object owns whenever something on it changes, and its input
// (the owner's cursor, select, reset question and cancel, and player 0's
// mouse) with the travel it ends in.
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kWaypointsScreenWidth = 232;
constexpr int kWaypointsScreenMiddle = 116;
constexpr int kWaypointsRowStep = 20;
constexpr int kWaypointsTextWidth = 300;
constexpr int kWaypointsGold = 3965650;
constexpr int kWaypointsCream = 13824767;
constexpr int kWaypointsSkyBlue = 16760320;

} // namespace

namespace qvx_units {

struct WaypointsScreen : qvx::Script {
    using Script::Script;

    qvx::Value List() { return Self(qvx::I::mywaypoints).Get(); }
    qvx::Real Count() { return Call(qvx::F::ds_list_size, {List()}).AsReal(); }
    qvx::Value Destination() { return Call(qvx::F::ds_list_find_value, {List(), Self(qvx::I::pos)}); }

    // A text in its colour with its outline, its left end at x.
    void Text(const qvx::Value& x, double y, const qvx::Value& text, const qvx::Value& colour)
    {
        CallScript(qvx_Script_draw_text_outline, {x, y, text, colour, 1, kWaypointsTextWidth});
    }
    // A text centred on the screen's middle.
    void Centred(double y, const qvx::Value& text, const qvx::Value& colour)
    {
        using namespace qvx;
        const Value half = Call(F::round, {Call(F::string_width, {text}).AsReal() / 2});
        Text(kWaypointsScreenMiddle - half, y, text, colour);
    }

    void Frame(qvx::Real sw, qvx::Real sh)
    {
        using namespace qvx;
        const Value edge = Global(G::GUIedge).At(0);
        const int across = ToInt(Call(F::ceil, {sw / 20}).AsReal());
        for (int k = 0; k < across; ++k) {
            Call(F::draw_sprite, {edge, 4, 20 * k, 0});
            Call(F::draw_sprite, {edge, 6, 20 * k, sh - 20});
        }
        const int down = ToInt(Call(F::ceil, {sh / 20}).AsReal());
        for (int k = 0; k < down; ++k) {
            Call(F::draw_sprite, {edge, 7, 0, 20 * k});
            Call(F::draw_sprite, {edge, 5, sw - 20, 20 * k});
        }
        Call(F::draw_sprite, {edge, 0, 0, 0});
        Call(F::draw_sprite, {edge, 1, sw - 20, 0});
        Call(F::draw_sprite, {edge, 2, sw - 20, sh - 20});
        Call(F::draw_sprite, {edge, 3, 0, sh - 20});
    }

    void Rows(int n)
    {
        using namespace qvx;
        const Real pos = Self(I::pos).AsReal();
        for (int i = 0; i <= n; ++i) {
            Value area;
            if (i < n) area = Call(F::ds_list_find_value, {List(), i});
            if (pos == Real(i)) {
                Self(I::col) = kWaypointsGold;
                if (i < n && CallScript(qvx_Script_areaCheckOptional, {area}).IsTrue()) Self(I::col) = kWaypointsSkyBlue;
            } else {
                Self(I::col) = kWaypointsCream;
            }
            const double top = kWaypointsRowStep * i;
            if (i < n) {
                Call(F::draw_sprite, {ids::sprite::spr_menu_button_thin, CallScript(qvx_Script_areaCheckBossfight, {area}),
                                      kWaypointsScreenMiddle, 32 + top});
                Centred(23 + top, Call(F::string, {Call(F::ds_map_find_value, {Global(G::areaNameIndex), area})}),
                        Self(I::col).Get());
            } else {
                Call(F::draw_sprite, {ids::sprite::spr_menu_button_thin, 0, kWaypointsScreenMiddle, 42 + top});
                Centred(33 + top, "Cancel", Self(I::col).Get());
            }
        }
    }

    void Hints(int n, qvx::Real sw)
    {
        using namespace qvx;
        const double top = 53 + kWaypointsRowStep * n;
        const bool hub = Global(G::worldlocation).AsReal() == Real(0);
        if (Self(I::controller).Get().IsTrue() || Global(G::playeronecontroller).Get().IsTrue()) {
            Call(F::draw_set_halign, {0});
            Call(F::draw_sprite, {ids::sprite::spr_xbox_buttons, 0, 32, top + 7});
            Text(48, top, "Select", kWaypointsGold);
            if (hub) {
                Call(F::draw_set_halign, {2});
                Text(sw - 32, top, "Reset", kWaypointsGold);
                const Real w = Call(F::string_width, {"Reset"}).AsReal();
                Call(F::draw_sprite, {ids::sprite::spr_xbox_buttons, 2, sw - (w + 32 + 16), top + 7});
            }
        } else {
            Centred(top, hub ? "LMB - Select    RMB - Reset" : "LMB - Select", kWaypointsGold);
        }
    }
};

} // namespace qvx_units

// On a waypoint object: its screen drawn anew into a new surface of 232 x
// (20 n + 78) pixels for its n destinations. Without a surface there is
// nothing to draw into: the drawing waits for the next call.
QVX_SCRIPT_NO_VALUE_ON(WaypointsScreen, waypointCreateSurface)
{
    const int n = ToInt(Count());
    const Real sw = kWaypointsScreenWidth, sh = kWaypointsRowStep * n + 78;
    Self(I::sw) = sw;
    Self(I::sh) = sh;
    if (Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) Call(F::surface_free, {Self(I::mysur)});
    Self(I::mysur) = Call(F::surface_create, {sw, sh});
    if (!Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) {
        CallScript(qvx_Script_debug_log_add, {"WAYPOINT SCREEN HAS NO SURFACE; NOT DRAWN"});
        return;
    }
    Call(F::surface_set_target, {Self(I::mysur)});
    Call(F::draw_clear_alpha, {0, 0});
    Call(F::draw_sprite_tiled, {ids::sprite::spr_GUI_bg_1, 0, 0, 0});
    Frame(sw, sh);
    Call(F::draw_set_font, {Global(G::font).At(2)});
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {1});
    Centred(8, "Waypoints", kWaypointsGold);
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {0});
    Rows(n);
    Hints(n, sw);
    Call(F::surface_reset_target);
}

namespace qvx_units {

struct WaypointsInput : qvx::Script {
    using Script::Script;

    qvx::Value Owner() { return Self(qvx::I::controller).Get(); }
    bool Pressed(int action) { return CallScript(qvx_Script_buttonPressed, {action, Owner()}).IsTrue(); }
    bool Gate() { return Global(qvx::G::canPress).At(qvx::ToInt(Owner().AsReal())).IsTrue(); }
    void CloseGate() { Global(qvx::G::canPress).SetAt(qvx::ToInt(Owner().AsReal()), 0); }
    qvx::Real Count() { return Call(qvx::F::ds_list_size, {Self(qvx::I::mywaypoints)}).AsReal(); }
    qvx::Value Destination() { return Call(qvx::F::ds_list_find_value, {Self(qvx::I::mywaypoints), Self(qvx::I::pos)}); }

    void OwnerControl(int control)
    {
        using namespace qvx;
        const Value owner = Owner();
        QVX_WITH(ids::object::obj_player)
        {
            if (Self(I::ID).Get() == owner) Self(I::playercontrol) = control;
        }
    }

    void Close()
    {
        OwnerControl(1);
        Self(qvx::I::controller) = 0;
        Self(qvx::I::active) = 0;
    }

    void Travel(bool byMouse)
    {
        using namespace qvx;
        const Value destination = Destination();
        Global(G::usedwaypoint) = 1;
        Global(G::usedportal) = 0;
        Close();
        if (byMouse) Call(F::mouse_clear, {1});
        CallScript(qvx_Script_world_goto, {destination});
    }

    bool Inside(qvx::Real left, qvx::Real top, qvx::Real right, qvx::Real bottom)
    {
        return CallScript(qvx_Script_mouseInsideBoundsDisplay, {left, top, right, bottom}).IsTrue();
    }

    // Player 0's pointer over the rows; true when a click travelled or asked
    // the reset question.
    bool Mouse()
    {
        using namespace qvx;
        const Real s = Global(G::GUImaxscale).AsReal();
        const Real w = Call(F::display_get_gui_width).AsReal(), h = Call(F::display_get_gui_height).AsReal();
        const Real top = h * 0.5 - Self(I::sh).AsReal() * 0.5 * s;
        const Real left = w * 0.5 - s * 100, right = w * 0.5 + s * 100;
        const int n = ToInt(Count());
        bool acted = false;
        for (int i = 0; i < n; ++i) {
            if (!Inside(left, top + s * 24 + s * 20 * i, right, top + s * 40 + s * 20 * i)) continue;
            Self(I::pos) = i;
            if (Call(F::mouse_check_button_pressed, {1}).IsTrue()) {
                Travel(true);
                acted = true;
            } else if (Global(G::worldlocation).AsReal() == Real(0) &&
                       Call(F::mouse_check_button_pressed, {2}).IsTrue()) {
                Call(F::mouse_clear, {2});
                CallScript(qvx_Script_popupCreate, {2, Destination(), 0});
                acted = true;
            }
            break;
        }
        const Real cancelTop = top + s * 34 + s * 20 * Count();
        if (Inside(left, cancelTop, right, cancelTop + s * 16)) {
            Self(I::pos) = Count();
            if (Call(F::mouse_check_button_pressed, {1}).IsTrue()) {
                Close();
                Call(F::mouse_clear, {1});
            }
        }
        return acted;
    }
};

} // namespace qvx_units

// The open screen's step, on its waypoint object. After a travel or a reset
// question started by the mouse the owner's actions of the same step are
// not read, so one step cannot start a second travel.
QVX_SCRIPT_NO_VALUE_ON(WaypointsInput, waypointNavigate)
{
    if (Global(G::popupActive).Get().IsTrue() || !Self(I::active).Get().IsTrue()) return;
    OwnerControl(0);
    const Real old = Self(I::pos).AsReal();
    if (Pressed(13) && Gate()) Self(I::pos) = Call(F::clamp, {Self(I::pos).AsReal() - 1, 0, Count()});
    if (Pressed(14) && Gate()) Self(I::pos) = Call(F::clamp, {Self(I::pos).AsReal() + 1, 0, Count()});
    bool mouseActed = false;
    if (!Self(I::controller).Get().IsTrue() && !Global(G::playeronecontroller).Get().IsTrue()) mouseActed = Mouse();
    if (Self(I::pos).AsReal() != old) {
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_menublip, 100});
        CallScript(qvx_Script_waypointCreateSurface);
    }
    if (mouseActed) return;
    if (Pressed(17) && Gate()) {
        CloseGate();
        if (Self(I::pos).AsReal() < Count()) {
            Travel(false);
            return;
        }
        Close();
    } else if (Pressed(19) && Gate() && Self(I::pos).AsReal() < Count()) {
        CloseGate();
        CallScript(qvx_Script_popupCreate, {2, Destination(), Owner()});
    } else if (Pressed(18) && Gate()) {
        CloseGate();
        Close();
    }
}
