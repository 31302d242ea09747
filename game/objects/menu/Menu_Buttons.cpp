// The button family of the menus: the plain button obj_menu_button (the
// parent of nearly every widget), the corner back button, the button with an
// icon, and the buttons that open a help topic or an update note. A widget
// draws itself on the GUI layer at its room position; its press (user event
// 0) hands the page it leads to to the controller, which builds it at the end
// of its step.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/Menus.h"
#include "game/objects/menu/Menu_Widget.h"
#include "game/scripts/settings/Settings.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kPopStep = 0.02, kPopShrink = 0.05, kPopTop = 1.1;
constexpr int kHelpTopicPage = 31, kUpdateNotePage = 32;

} // namespace


// ---- obj_menu_button ------------------------------------------------------------------

QVX_EVENT(obj_menu_button, Create, 0)
{
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    w.ButtonDefaults();
    Self(I::mysur) = -1;
    Self(I::scaledir) = 0;
    Self(I::scalecoff) = 1;
    Self(I::down) = 0;
}

QVX_EVENT(obj_menu_button, Destroy, 0)
{
    if (Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) Call(F::surface_free, {Self(I::mysur)});
}

// The selection colour, the fade-in, and the pop: 1.02, 1.04, 1.06, 1.08,
// 1.05, then at rest again.
QVX_EVENT(obj_menu_button, Step, 0)
{
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    Self(I::mycol) = w.SelectionColour();
    Set(B::image_alpha, w.FadeAlpha());
    if (Self(I::scaledir).AsReal() == 0) return;
    if (Self(I::scaledir).AsReal() == 1) {
        if (Self(I::scalecoff).AsReal() < kPopTop) Self(I::scalecoff) += Real(kPopStep);
        if (Self(I::scalecoff).AsReal() >= kPopTop) Self(I::scaledir) = -1;
    }
    if (Self(I::scaledir).AsReal() == -1) {
        if (Self(I::scalecoff).AsReal() > 1) Self(I::scalecoff) -= Real(kPopShrink);
        if (Self(I::scalecoff).AsReal() <= 1) {
            Self(I::scalecoff) = 1;
            Self(I::scaledir) = 0;
        }
    }
}

// The press: the page the button leads to; the main page from a game room
// saves the settings and returns to the title room instead.
QVX_EVENT(obj_menu_button, Other, 10)
{
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    w.PressSound();
    if (Self(I::target).Get() == Value(0) && GetReal(B::room) != ids::menuroom) {
        CallScript(qvx_Script_optionsWrite);
        Global(G::worldlocation) = 1;
        Call(F::room_goto, {ids::menuroom});
        return;
    }
    w.RequestPage(Self(I::target));
}

QVX_EVENT(obj_menu_button, Draw, 0)
{
    Call(F::draw_self);
}

// The frame (pushed in while held) and the centred, outlined label.
QVX_EVENT(obj_menu_button, Draw, 64)
{
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    const Real down = Self(I::down).AsReal();
    const Real gx = menus::RoundEven(w.GuiX().d), gy = menus::RoundEven(w.GuiY().d);
    const Real s = w.Scale() * Self(I::scalecoff).AsReal();
    Call(F::draw_sprite_ext, {Get(B::sprite_index), Trunc(GetReal(B::image_index) + down * 2), gx + down, gy + down, s,
                              s, Get(B::image_angle), menus::kColourNormal, Get(B::image_alpha)});
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {0});
    const Value label = Call(F::string, {Self(I::text)});
    const Real hw = menus::RoundEven(Call(F::string_width, {label}).AsReal().d * 0.5 * Global(G::view_wratio).AsReal().d);
    const Real hh = menus::RoundEven(Call(F::string_height, {label}).AsReal().d * 0.5 * Global(G::view_hratio).AsReal().d);
    CallScript(qvx_Script_draw_text_outline_ext, {menus::RoundEven((gx + down).d) - hw, menus::RoundEven((gy + down).d) - hh,
                                                  Self(I::text), Self(I::mycol), s, 999, Get(B::image_alpha)});
}

// ---- obj_menu_backbutton: a picture only, lit by the pointer alone, never moved

QVX_EVENT(obj_menu_backbutton, Create, 0)
{
    EventInherited();
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    w.ButtonDefaults();
    Self(I::ID) = -3;
    Self(I::static_) = 1;
}

QVX_EVENT(obj_menu_backbutton, Step, 0)
{
    EventInherited();
    Self(I::mycol) = CallScript(qvx_Script_mouseInsideBounds).IsTrue() ? menus::kColourSelected : menus::kColourNormal;
}

QVX_EVENT(obj_menu_backbutton, Other, 10)
{
    qvx_units::MenuWidget(self, other, 0, nullptr).PressTarget();
}

QVX_EVENT(obj_menu_backbutton, Draw, 0) {}

QVX_EVENT(obj_menu_backbutton, Draw, 64)
{
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    const Real down = Self(I::down).AsReal();
    const Real s = w.Scale() * Self(I::scalecoff).AsReal();
    Call(F::draw_sprite_ext, {Get(B::sprite_index), down * 2, w.GuiX() + down, w.GuiY() + down, s, s,
                              Get(B::image_angle), Self(I::mycol), Get(B::image_alpha)});
}

// ---- obj_menu_button_ext: a left-aligned label with an icon beside it ----------------

QVX_EVENT(obj_menu_button_ext, Create, 0)
{
    EventInherited();
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    w.ButtonDefaults();
}

QVX_EVENT(obj_menu_button_ext, Other, 10)
{
    qvx_units::MenuWidget(self, other, 0, nullptr).PressTarget();
}

QVX_EVENT(obj_menu_button_ext, Draw, 0) {}

QVX_EVENT(obj_menu_button_ext, Draw, 64)
{
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    const Real gx = w.GuiX(), gy = w.GuiY();
    const Real s = w.Scale() * Self(I::scalecoff).AsReal();
    Call(F::draw_sprite_ext, {Get(B::sprite_index), Trunc(GetReal(B::image_index)), gx, gy, s, s, Get(B::image_angle),
                              Trunc(Self(I::mycol).AsReal()), Get(B::image_alpha)});
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {1});
    CallScript(qvx_Script_draw_text_outline_ext,
               {menus::RoundEven((gx - Self(I::tx).AsReal() * s).d), menus::RoundEven(gy.d), Self(I::text), Self(I::mycol),
                s, 999, Get(B::image_alpha)});
    Call(F::draw_sprite_ext, {Self(I::img), 0, menus::RoundEven((gx + Self(I::ix).AsReal() * s).d),
                              menus::RoundEven(gy.d), s, s, 0, 0xFFFFFF, Get(B::image_alpha)});
}

// ---- obj_menu_button_help, obj_menu_button_updatenote: open a page file -------------

namespace qvx_units {

struct FileButton : MenuWidget {
    using MenuWidget::MenuWidget;

    void Create()
    {
        EventInherited();
        ButtonDefaults();
        Self(I::file) = "";
    }

    void Press(int page)
    {
        PressSound();
        RequestPage(page);
        Set(ids::object::obj_menu, I::helpfile, Self(I::file));
    }
};

} // namespace qvx_units

QVX_EVENT(obj_menu_button_help, Create, 0)
{
    qvx_units::FileButton(self, other, 0, nullptr).Create();
}

QVX_EVENT(obj_menu_button_help, Other, 10)
{
    qvx_units::FileButton(self, other, 0, nullptr).Press(kHelpTopicPage);
}

QVX_EVENT(obj_menu_button_help, Draw, 0) {}

QVX_EVENT(obj_menu_button_updatenote, Create, 0)
{
    qvx_units::FileButton(self, other, 0, nullptr).Create();
}

QVX_EVENT(obj_menu_button_updatenote, Other, 10)
{
    qvx_units::FileButton(self, other, 0, nullptr).Press(kUpdateNotePage);
}

QVX_EVENT(obj_menu_button_updatenote, Draw, 0) {}
