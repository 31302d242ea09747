// The name and binding widgets. obj_menu_key is one key of the on-screen
// keyboard of the naming pages: pressing it (or the physical key of the same
// letter) types its letter into the menu's name, "<<" deletes the last one.
// obj_menu_nameprinter shows that name, capitalised, with the player's
// class, and hands it to the player when the page is accepted.
// obj_menu_keybind_box shows one action's binding and, pressed, captures
// the next key, mouse button or pad button as the new binding.
#include "game/objects/menu/Menu_Widget.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/MenuHero.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/settings/Settings.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kHeroBackspace = 8, kHeroEscape = 27, kHeroAnyKey = 1, kHeroAnyButton = -1;
constexpr int kHeroNameLength = 14;
constexpr double kHeroMouseCodes = 1000;
constexpr int kHeroNamedPage = 18, kHeroRenamedPage = 38;
constexpr double kHeroPrinterPlace = -6;
constexpr int kHeroOldBindingColour = 14430865;
constexpr double kHeroBarHalfHeight = 7, kHeroBarInset = 10, kHeroBarMargin = 60;

} // namespace

namespace qvx_units {

struct HeroKey : MenuWidget {
    using MenuWidget::MenuWidget;

    // A key code matches the key when the letters of its name are the key's
    // label; "<<" matches while the last key is Backspace.
    bool Matches(const qvx::Value& code)
    {
        if (Self(qvx::I::key).Get() == qvx::Value("<<") &&
            Get(qvx::B::keyboard_lastkey) == qvx::Value(kHeroBackspace))
            return true;
        const qvx::Value name = CallScript(qvx_Script_getKeyName, {code});
        return Call(qvx::F::string_letters, {name}) == Self(qvx::I::key).Get();
    }
};

// Whether a binding box's player binds pad buttons.
struct HeroBindBox : MenuWidget {
    using MenuWidget::MenuWidget;

    bool PadKind()
    {
        const qvx::Real player = Self(qvx::I::playerID).AsReal();
        if (player > qvx::Real(0)) return true;
        return player == qvx::Real(0) && qvx::Trunc(Global(qvx::G::playeronecontroller).AsReal()) >= qvx::Real(1);
    }
    qvx::Value BindingName()
    {
        return CallScript(PadKind() ? qvx_Script_getBtnName : qvx_Script_getKeyName, {Self(qvx::I::mykey)});
    }
};

} // namespace qvx_units

// ---- obj_menu_key -------------------------------------------------------------------

QVX_EVENT(obj_menu_key, Create, 0)
{
    EventInherited();
    Set(B::depth, menus::kWidgetDepth);
    Self(I::mycol) = menus::kColourNormal;
    Self(I::key) = "";
    Self(I::ID) = 0;
    Self(I::static_) = 0;
    Self(I::miny) = 0;
    Self(I::maxy) = 99999;
}

// The physical keyboard: a held key selects its cap, a key going down types
// it, a release clears the selection.
QVX_EVENT(obj_menu_key, Step, 0)
{
    EventInherited();
    qvx_units::HeroKey k(self, other, 0, nullptr);
    if (Call(F::keyboard_check, {kHeroAnyKey}).IsTrue() && k.Matches(Get(B::keyboard_key)))
        Set(ids::object::obj_menu, I::menuPos, Self(I::ID));
    Self(I::mycol) = k.SelectionColour();
    if (Call(F::keyboard_check_pressed, {kHeroAnyKey}).IsTrue() && k.Matches(Get(B::keyboard_lastkey))) EventUser(0);
    if (Call(F::keyboard_check_released, {kHeroAnyKey}).IsTrue() && k.Matches(Get(B::keyboard_lastkey)))
        Set(ids::object::obj_menu, I::menuPos, -1);
}

// Types the key into the name, or deletes the name's last letter; the name
// never grows past 14 letters.
QVX_EVENT(obj_menu_key, Other, 10)
{
    CallScript(qvx_Script_audioQueueSound, {ids::snd_menublip, menus::kSoundPriority});
    const int menu = ids::object::obj_menu;
    const Value name = Get(menu, I::pname);
    if (Self(I::key).Get() == Value("<<")) {
        Set(menu, I::pname, Call(F::string_delete, {name, Call(F::string_length, {name}), 1}));
        return;
    }
    Value typed = name + Self(I::key).Get();
    if (Call(F::string_length, {typed}).AsReal() > Real(kHeroNameLength))
        typed = Call(F::string_copy, {typed, 1, kHeroNameLength});
    Set(menu, I::pname, typed);
}

QVX_EVENT(obj_menu_key, Draw, 0) {}

QVX_EVENT(obj_menu_key, Draw, 64)
{
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    const Real gx = w.GuiX(), gy = w.GuiY();
    const Real s = w.Scale() * Self(I::scalecoff).AsReal();
    Call(F::draw_sprite_ext, {Get(B::sprite_index), Get(B::image_index), gx, gy, s, s, Get(B::image_angle),
                              Self(I::mycol), Get(B::image_alpha)});
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_halign, {1});
    Call(F::draw_set_valign, {1});
    CallScript(qvx_Script_draw_text_outline_ext, {menus::RoundEven(gx.d), menus::RoundEven(gy.d), Self(I::key),
                                                  Self(I::mycol), s, 999, Get(B::image_alpha)});
}

// ---- obj_menu_nameprinter -----------------------------------------------------------

QVX_EVENT(obj_menu_nameprinter, Create, 0)
{
    Self(I::ID) = kHeroPrinterPlace;
    Self(I::text) = "";
    Self(I::mycol) = 0;
}

// Leaving for the accepted name hands the name to the choosing player.
QVX_EVENT(obj_menu_nameprinter, Destroy, 0)
{
    const int menu = ids::object::obj_menu;
    const Real page = Trunc(Get(menu, I::state).AsReal());
    if (page != Real(kHeroNamedPage) && page != Real(kHeroRenamedPage)) return;
    Global(G::playername).SetAt(ToInt(Trunc(Get(menu, I::currentPlayer).AsReal())), Get(menu, I::pname));
}

QVX_EVENT(obj_menu_nameprinter, Step, 0) {}
QVX_EVENT(obj_menu_nameprinter, Other, 10) {}
QVX_EVENT(obj_menu_nameprinter, Draw, 0) {}

// A dark panel across the GUI layer: the name on its underline, the class
// line below it. The menu's name is stored capitalised.
QVX_EVENT(obj_menu_nameprinter, Draw, 64)
{
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    const int menu = ids::object::obj_menu;
    const Real s = w.Scale();
    const Real gui = Call(F::display_get_gui_width).AsReal();
    const Real p = menus::RoundEven(((Global(G::VIEWWIDTH).AsReal() - 100) * s).d);
    const Real x2 = menus::RoundEven((gui * 0.5 + p * 0.5).d), x1 = menus::RoundEven((gui * 0.5 - p * 0.5).d);
    Call(F::draw_set_alpha, {0.6});
    Call(F::draw_set_colour, {0});
    Call(F::draw_roundrect, {x1, Real(90) * s, x2, Real(340) * s, 0});
    Call(F::draw_set_alpha, {1});
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {2});
    const Real cx = menus::RoundEven((gui * 0.5).d), ty = menus::RoundEven((s * 100).d);
    Set(menu, I::pname, CallScript(qvx_Script_string_capitalize, {Get(menu, I::pname)}));
    const Value name = Get(menu, I::pname);
    const Real nameWidth = Call(F::string_width, {name}).AsReal();
    Real hw = menus::RoundEven((nameWidth * 0.5 * Global(G::view_wratio).AsReal()).d);
    Real hh = menus::RoundEven((Call(F::string_height, {"AA"}).AsReal() * 0.5 * Global(G::view_hratio).AsReal()).d);
    const Real u = s * 64 + nameWidth * s;
    Call(F::draw_set_colour, {menus::kColourNormal});
    Call(F::draw_line, {cx - u * 0.5, ty + hh, cx + u * 0.5, ty + hh});
    CallScript(qvx_Script_draw_text_outline_ext,
               {cx - hw, ty + hh, name, menus::kColourNormal, s, 999, Get(B::image_alpha)});
    Call(F::draw_set_font, {Global(G::font).At(0)});
    const int player = ToInt(Trunc(Get(menu, I::currentPlayer).AsReal()));
    const int row = menus::HeroClassRow(Global(G::playerclass).At(player).AsReal().d);
    const Value line = Value("The ") + Global(G::className).At(row);
    hw = menus::RoundEven((Call(F::string_width, {line}).AsReal() * 0.5 * Global(G::view_wratio).AsReal()).d);
    hh = menus::RoundEven((Call(F::string_height, {line}).AsReal() * 0.5 * Global(G::view_hratio).AsReal()).d);
    CallScript(qvx_Script_draw_text_outline_ext,
               {cx - hw, ty + hh + s * 24, line, menus::kColourNormal, s, 999, Get(B::image_alpha)});
}

// ---- obj_menu_keybind_box -----------------------------------------------------------

QVX_EVENT(obj_menu_keybind_box, Create, 0)
{
    EventInherited();
    Set(B::depth, menus::kWidgetDepth);
    Self(I::mycol) = menus::kColourNormal;
    Set(B::image_speed, 0);
    Self(I::myvar) = 0;
    Set(B::image_index, 0);
    Self(I::edit) = 0;
    Self(I::mykey) = 0;
    Self(I::playerID) = 0;
    Self(I::static_) = 0;
    Self(I::miny) = 0;
    Self(I::maxy) = 99999;
}

QVX_EVENT(obj_menu_keybind_box, Step, 0)
{
    EventInherited();
    Self(I::mycol) = qvx_units::MenuWidget(self, other, 0, nullptr).SelectionColour();
}

// The press: start capturing (ending any other box's capture), or, while
// capturing, take the input the player released. Escape is never bound: it
// is the menu's own way back.
QVX_EVENT(obj_menu_keybind_box, Other, 10)
{
    qvx_units::HeroBindBox box(self, other, 0, nullptr);
    box.PressSound();
    if (!Self(I::edit).Get().IsTrue()) {
        Set(ids::object::obj_menu_keybind_box, I::edit, 0);
        Self(I::edit) = 1;
        return;
    }
    if (box.PadKind()) {
        const Value button = CallScript(qvx_Script_gamepadAnyReleased, {Self(I::playerID)});
        if (button.AsReal() != Real(menus::kNoone)) {
            Self(I::mykey) = button;
            Self(I::edit) = 0;
        }
    } else if (Call(F::keyboard_check_released, {kHeroAnyKey}).IsTrue() &&
               Get(B::keyboard_lastkey) != Value(kHeroEscape)) {
        Self(I::mykey) = Get(B::keyboard_lastkey);
        Self(I::edit) = 0;
        Call(F::io_clear);
    } else if (Call(F::mouse_check_button_released, {kHeroAnyButton}).IsTrue()) {
        Self(I::mykey) = Get(B::mouse_lastbutton) + Real(kHeroMouseCodes);
        Self(I::edit) = 0;
        Call(F::io_clear);
    }
    CallScript(qvx_Script_settingSet, {Call(F::string, {Self(I::myvar)}), Self(I::mykey)});
}

QVX_EVENT(obj_menu_keybind_box, Draw, 0) {}

// A dark bar ending at the box's place: the label, a dash and the binding's
// name, or while capturing the prompt with the old binding below it.
QVX_EVENT(obj_menu_keybind_box, Draw, 64)
{
    qvx_units::HeroBindBox box(self, other, 0, nullptr);
    const Real x = box.GuiX(), y = box.GuiY();
    const Real s = box.Scale() * Self(I::scalecoff).AsReal();
    const Real w = Global(G::VIEWWIDTH).AsReal() - kHeroBarMargin;
    Call(F::draw_set_colour, {0});
    Call(F::draw_set_alpha, {0.6});
    Call(F::draw_roundrect, {menus::RoundEven((x - w * s).d), menus::RoundEven((y - s * kHeroBarHalfHeight).d),
                             menus::RoundEven(x.d), menus::RoundEven((y + s * kHeroBarHalfHeight).d), 0});
    Call(F::draw_set_alpha, {1});
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {1});
    const Real row = menus::RoundEven(y.d);
    CallScript(qvx_Script_draw_text_outline, {menus::RoundEven((x - (w - kHeroBarInset) * s).d), row,
                                              Self(I::text), Self(I::mycol), s, 999});
    Call(F::draw_set_halign, {1});
    CallScript(qvx_Script_draw_text_outline,
               {menus::RoundEven((x - w * s / 2).d), row, "-", Self(I::mycol), s, 99});
    Call(F::draw_set_halign, {2});
    Call(F::draw_set_font, {Global(G::font).At(0)});
    const Real px = Real(menus::RoundEven(x.d)) - s * kHeroBarInset;
    if (Self(I::edit).Get().IsTrue()) {
        CallScript(qvx_Script_draw_text_outline, {px, row, "Press Any Button/Key", Self(I::mycol), s, 999});
        StringBuilder old;
        old << (box.PadKind() ? "##Old button: " : "##Old key: ");
        const Value name = box.BindingName();
        if (name.IsString()) old << name;
        CallScript(qvx_Script_draw_text_outline, {px, row, old.Take(), kHeroOldBindingColour, s, 999});
    } else {
        CallScript(qvx_Script_draw_text_outline, {px, row, box.BindingName(), Self(I::mycol), s, 999});
    }
}
