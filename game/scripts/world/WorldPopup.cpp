// The confirmation popup (one `POPUP` at a time, `popupActive` while it is
// open): opening it with its texts, drawing it into its surface, reading the
// answer of its player (pad or mouse), and carrying out the reset of an area
// before travelling there. Beside it two small checks of the common layer:
// a damaged save line and a chest's trap going off.
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/system/System.h"
#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldTravel_Internal.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kPopupKindReset = 2;
constexpr int kPopupTextColour = 3965650;
constexpr int kPopupLabelColour = 13824767;
constexpr int kPopupYesColour = 65280;
constexpr int kPopupNoColour = 255;
constexpr int kPopupTextWidth = 300;
constexpr double kPopupShrineSource = 100078362;

} // namespace

// ---- Opening and closing

// argument0 the kind, argument1 the value it works on, argument2 the player
// it belongs to: the one popup, new, drawn and announced by its sound.
QVX_SCRIPT_NO_VALUE(popupCreate)
{
    Global(G::popupActive) = 1;
    QVX_WITH(ids::object::POPUP) Call(F::instance_destroy);
    const Value made = Call(F::instance_create, {GetReal(B::view_xview, 0) + 100, GetReal(B::view_yview, 0) + 100,
                                                 ids::object::POPUP});
    const int popup = ToInt(made.AsReal());
    Set(popup, I::type, Arg(0));
    Set(popup, I::variable, Arg(1));
    Set(popup, I::ID, Arg(2));
    CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_popup, 100});
    Set(popup, I::mystr, CallScript(qvx_Script_popupGetString, {Get(popup, I::type), Get(popup, I::variable)}));
    Set(popup, I::mytitle, CallScript(qvx_Script_popupGetTitle, {Get(popup, I::type)}));
    QVX_WITH(popup) CallScript(qvx_Script_popupCreateSurface);
}

// argument0 the kind: its title (none for a kind without one).
QVX_SCRIPT(popupGetTitle)
{
    if (ToInt(Trunc(ArgReal(0))) == kPopupKindReset) return "Confirm";
    return "";
}

// argument0 the kind, argument1 its value: its question.
QVX_SCRIPT(popupGetString)
{
    if (ToInt(Trunc(ArgReal(0))) != kPopupKindReset) return "";
    StringBuilder text;
    text << "Reset and enter zone " << Call(F::string, {Call(F::ds_map_find_value, {Global(G::areaNameIndex), Arg(1)})})
         << "?#This will also dispel all Shrine buffs!";
    return text.Take();
}

// On the popup: its action carried out, then the popup closed. The reset
// question resets the area, closes the portal that leads there, the
// cooldowns, every waypoint screen and the shrine buffs, and travels there.
QVX_SCRIPT_NO_VALUE(popupPerform)
{
    if (ToInt(Trunc(Self(I::type).AsReal())) == kPopupKindReset) {
        const Value area = Self(I::variable).Get();
        CallScript(qvx_Script_worldResetArea, {area});
        if (Global(G::activeportal).Get() == area) {
            QVX_WITH(ids::object::obj_tp) Call(F::instance_destroy);
            Global(G::activeportal) = 0;
        }
        CallScript(qvx_Script_playerRemoveAllCooldowns, {-3});
        Global(G::usedwaypoint) = 1;
        Global(G::usedportal) = 0;
        Set(ids::object::obj_waypoint, I::active, 0);
        QVX_WITH(ids::object::obj_player)
        {
            Self(I::playercontrol) = 1;
            CallScript(qvx_Script_buffRemoveAllFromSource, {kPopupShrineSource});
        }
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_waypoint, 80});
        CallScript(qvx_Script_world_goto, {area});
    }
    CallScript(qvx_Script_popupCancel);
}

QVX_SCRIPT_NO_VALUE(popupCancel)
{
    Global(G::popupActive) = 0;
    QVX_WITH(ids::object::POPUP) Call(F::instance_destroy);
}

// ---- Drawing and input

namespace qvx_units {

struct PopupFace : qvx::Script {
    using Script::Script;

    // Player 2 to 4, or player 1 on a pad: pad icons and pad input.
    bool PadMode()
    {
        using namespace qvx;
        return Self(I::ID).AsReal() > Real(0.5) || Global(G::playeronecontroller).AsReal() > Real(0.5);
    }

    void Text(const qvx::Value& x, const qvx::Value& y, const qvx::Value& text, const qvx::Value& colour)
    {
        CallScript(qvx_Script_draw_text_outline, {x, y, text, colour, 1, kPopupTextWidth});
    }

    qvx::Value HalfWidth(const qvx::Value& width) { return Call(qvx::F::round, {width.AsReal() * 0.5}); }

    // One of the two buttons, its label centred on x.
    void Button(double x, int icon, int lit, int answer, const char* label)
    {
        using namespace qvx;
        const Real sh = Self(I::sh).AsReal();
        Self(I::col) = kPopupLabelColour;
        if (PadMode()) {
            Call(F::draw_sprite, {ids::sprite::spr_xbox_buttons, icon, x, sh - 50});
            Self(I::col) = lit;
        } else {
            Call(F::draw_sprite, {ids::sprite::spr_menu_button_tiny, 0, x, sh - 30});
            if (Self(I::pos).AsReal() == Real(answer)) Self(I::col) = lit;
        }
        const Value text = CallScript(qvx_Script_getText, {2, label});
        Text(x - HalfWidth(Call(F::string_width, {text})), sh - 37, text, Self(I::col).Get());
    }
};

} // namespace qvx_units

// On the popup: its picture drawn anew into a new surface (nothing is drawn
// when no surface can be made; the GUI draw asks again).
QVX_SCRIPT_NO_VALUE_ON(PopupFace, popupCreateSurface)
{
    if (Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) Call(F::surface_free, {Self(I::mysur)});
    const Real sw = Self(I::sw).AsReal(), sh = Self(I::sh).AsReal();
    Self(I::mysur) = Call(F::surface_create, {sw, sh});
    if (!Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) {
        CallScript(qvx_Script_debug_log_add, {"POPUP HAS NO SURFACE; NOT DRAWN"});
        return;
    }
    Call(F::surface_set_target, {Self(I::mysur)});
    Call(F::draw_clear_alpha, {0, 0});
    CallScript(qvx_Script_GUIcreateBox, {0, 0, sw, sh, 1, 0});
    const Value middle = Call(F::floor, {sw * 0.5});
    Call(F::draw_set_font, {Global(G::font).At(2)});
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {0});
    const Value title = Self(I::mytitle).Get();
    Text(middle - HalfWidth(Call(F::string_width, {title})), 8, title, kPopupTextColour);
    Call(F::draw_set_font, {Global(G::font).At(1)});
    const Value body = Self(I::mystr).Get();
    Text(middle - HalfWidth(Call(F::string_width_ext, {body, -1, sw - 20})), 32, body, kPopupTextColour);
    Button(100, 0, kPopupYesColour, 0, "opt_yes");
    Button(sw.d - 100, 1, kPopupNoColour, 1, "opt_no");
    Call(F::surface_reset_target);
}

// The popup's step: its player's answer, by pad (accept, cancel) or by the
// mouse over its two buttons.
QVX_SCRIPT_NO_VALUE_ON(PopupFace, popupNavigate)
{
    const Real prev = Self(I::pos).AsReal();
    if (PadMode()) {
        const Value player = Self(I::ID).Get();
        const int p = ToInt(Trunc(player.AsReal()));
        const auto take = [&](int action) {
            if (!CallScript(qvx_Script_buttonPressed, {action, player}).IsTrue()) return false;
            if (!Global(G::canPress).At(p).IsTrue()) return false;
            Global(G::canPress).SetAt(p, 0);
            return true;
        };
        if (take(17))
            CallScript(qvx_Script_popupPerform);
        else if (take(18))
            CallScript(qvx_Script_popupCancel);
    } else {
        Self(I::scale) = Global(G::GUImaxscale).Get();
        const Real s = Self(I::scale).AsReal();
        const Real sw = Self(I::sw).AsReal(), sh = Self(I::sh).AsReal();
        const Real left = Call(F::display_get_gui_width).AsReal() * 0.5 - sw * 0.5 * s;
        Self(I::y1) = Call(F::display_get_gui_height).AsReal() * 0.5 - sh * 0.5 * s;
        const Real top = Self(I::y1).AsReal() + (sh - 38) * s, bottom = Self(I::y1).AsReal() + (sh - 22) * s;
        const auto inside = [&](Real x1, Real x2) {
            return CallScript(qvx_Script_mouseInsideBoundsDisplay, {x1, top, x2, bottom}).IsTrue();
        };
        if (inside(left + s * 61, left + s * 139))
            Self(I::pos) = 0;
        else if (inside(left + (sw - 139) * s, left + (sw - 61) * s))
            Self(I::pos) = 1;
        else
            Self(I::pos) = -4;
        if (Call(F::mouse_check_button_pressed, {1}).IsTrue()) {
            if (Self(I::pos).AsReal() == Real(0))
                CallScript(qvx_Script_popupPerform);
            else
                CallScript(qvx_Script_popupCancel);
            Call(F::mouse_clear, {1});
        }
    }
    if (Self(I::pos).AsReal() != prev) {
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_menublip, 100});
        if (Call(F::instance_exists, {Get(B::id)}).IsTrue()) CallScript(qvx_Script_popupCreateSurface);
    }
}

// ---- Save lines and chest traps

// argument0 a line read back from a save file: 1 when it holds a space,
// which the hexadecimal text of a data structure never does.
QVX_SCRIPT(saveStringIsCorrupted)
{
    return Call(F::string_count, {" ", Call(F::string, {Arg(0)})}).AsReal() > Real(0.5) ? 1 : 0;
}

// On a chest: its trap goes off once, its trigger made at the chest and
// started with the chest as its origin.
QVX_SCRIPT_NO_VALUE(chestSpringTrap)
{
    if (!world_travel::IsSet(Self(I::trap).Get()) || world_travel::IsSet(Self(I::sprung).Get())) return;
    Self(I::sprung) = 1;
    CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_chest_trap, 100});
    const Value made =
        Call(F::instance_create, {Get(B::x), Get(B::y), Trunc(Self(I::trigger).AsReal())});
    if (!Call(F::instance_exists, {made}).IsTrue()) return;
    QVX_WITH(ToInt(made.AsReal()))
    {
        Self(I::papi) = GetOf(other, B::id);
        EventUser(0);
    }
}
