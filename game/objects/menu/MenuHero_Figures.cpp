// The class-choice page's figures and arrows. obj_menu_mannequin is the
// animated figure of one class, drawn on the GUI layer; its press makes its
// class the choosing player's and refreshes the class panels.
// obj_menu_charswap_button is the left or right arrow that steps the
// choosing player's class, without wrapping, by click or by the player's
// navigation and page actions.
#include "game/objects/menu/Menu_Widget.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/MenuHero.h"
#include "game/scripts/menus/Menus.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kHeroFigureDepth = -9999999;
constexpr double kHeroNoPlace = -9349438;
constexpr int kHeroPickAnimation = 8, kHeroDeathAnimation = 3;
constexpr double kHeroFullViewWidth = 1280;
constexpr int kHeroArrowLeftFrame = 12, kHeroArrowRightFrame = 13;
constexpr double kHeroArrowPlace = -74674;
constexpr int kHeroNavRight = 15, kHeroNavLeft = 16, kHeroPageLeft = 20, kHeroPageRight = 21;

} // namespace

namespace qvx_units {

// What the figures and the arrows share: the narrow-view shrink of their
// drawing, and the choosing player.
struct HeroFigureWidget : MenuWidget {
    using MenuWidget::MenuWidget;

    qvx::Real NarrowViewScale(qvx::Real s)
    {
        const qvx::Real width = Global(qvx::G::view_width).AsReal();
        return width < qvx::Real(kHeroFullViewWidth) ? width / kHeroFullViewWidth * s : s;
    }
    qvx::Value Chooser() { return Get(qvx::ids::object::obj_menu, qvx::I::currentPlayer); }
    int ChooserIndex() { return qvx::ToInt(qvx::Trunc(Chooser().AsReal())); }
};

} // namespace qvx_units

// ---- obj_menu_mannequin -------------------------------------------------------------

QVX_EVENT(obj_menu_mannequin, Create, 0)
{
    Self(I::animstate) = 0;
    Self(I::class_) = 0;
    Set(B::depth, kHeroFigureDepth);
    Self(I::static_) = 0;
    Self(I::miny) = 0;
    Self(I::maxy) = 99999;
    Self(I::ID) = kHeroNoPlace;
}

QVX_EVENT(obj_menu_mannequin, Step, 0) {}

// The press: the class becomes the choosing player's, the figure plays its
// pick, and every class panel takes the class.
QVX_EVENT(obj_menu_mannequin, Other, 10)
{
    qvx_units::HeroFigureWidget w(self, other, 0, nullptr);
    Global(G::playerclass).SetAt(w.ChooserIndex(), Self(I::class_));
    CallScript(qvx_Script_mannequinSetAnimation, {kHeroPickAnimation});
    QVX_WITH(ids::object::obj_menu_classbio) EventUser(0);
}

// Animation end: the one-shot animations hand back to idling; death holds
// its last frame.
QVX_EVENT(obj_menu_mannequin, Other, 7)
{
    const int anim = ToInt(Trunc(Self(I::animstate).AsReal()));
    if (anim == 2 || (anim >= 4 && anim <= 9)) {
        CallScript(qvx_Script_mannequinSetAnimation, {0});
    } else if (anim == kHeroDeathAnimation) {
        Set(B::image_speed, 0);
        Set(B::image_index, GetReal(B::image_number) - 1);
    }
}

QVX_EVENT(obj_menu_mannequin, Draw, 0) {}

QVX_EVENT(obj_menu_mannequin, Draw, 64)
{
    qvx_units::HeroFigureWidget w(self, other, 0, nullptr);
    const Real s = w.NarrowViewScale(w.Scale() * 2);
    Call(F::draw_sprite_ext, {Get(B::sprite_index), Trunc(GetReal(B::image_index)), w.GuiX(), w.GuiY(), s, s, 0,
                              0xFFFFFF, Get(B::image_alpha)});
}

// ---- obj_menu_charswap_button ---------------------------------------------------------

QVX_EVENT(obj_menu_charswap_button, Create, 0)
{
    Set(B::depth, menus::kWidgetDepth);
    Self(I::mycol) = menus::kColourNormal;
    Self(I::static_) = 0;
    Set(B::image_speed, 0);
    Set(B::image_index, kHeroArrowLeftFrame);
    Self(I::swapdir) = -1;
    Self(I::ID) = kHeroArrowPlace;
    Set(B::image_xscale, 2);
    Set(B::image_yscale, 2);
    Self(I::charmax) = Call(F::ds_list_size, {Global(G::testmodeclasses)});
    CallScript(qvx_Script_menuSwapMannequin, {1});
}

// The pointer lights the arrow and a click presses it; the choosing player's
// navigation and page actions of its side press it wherever the pointer is.
QVX_EVENT(obj_menu_charswap_button, Step, 0)
{
    qvx_units::HeroFigureWidget w(self, other, 0, nullptr);
    if (Self(I::swapdir).AsReal() > Real(0)) Set(B::image_index, kHeroArrowRightFrame);
    if (CallScript(qvx_Script_mouseInsideBounds).IsTrue()) {
        Self(I::mycol) = menus::kColourSelected;
        if (Call(F::mouse_check_button_pressed, {1}).IsTrue()) EventUser(0);
    } else {
        Self(I::mycol) = menus::kColourNormal;
    }
    const Value player = w.Chooser();
    const auto pressed = [&](int action) { return CallScript(qvx_Script_buttonPressed, {action, player}).IsTrue(); };
    if (Self(I::swapdir).AsReal() == Real(-1) && (pressed(kHeroNavLeft) || pressed(kHeroPageLeft))) EventUser(0);
    if (Self(I::swapdir).AsReal() == Real(1) && (pressed(kHeroNavRight) || pressed(kHeroPageRight))) EventUser(0);
}

// The press: one class down or up, never past the first or the last.
QVX_EVENT(obj_menu_charswap_button, Other, 10)
{
    qvx_units::HeroFigureWidget w(self, other, 0, nullptr);
    const int p = w.ChooserIndex();
    const Value current = Global(G::playerclass).At(p);
    const Real step = Self(I::swapdir).AsReal() == Real(-1) ? -1 : 1;
    const Value next = Call(F::clamp, {current + step, 1, Self(I::charmax)});
    if (next == Global(G::playerclass).At(p)) return;
    Global(G::playerclass).SetAt(w.ChooserIndex(), next);
    w.PressSound();
    CallScript(qvx_Script_menuSwapMannequin, {next});
}

QVX_EVENT(obj_menu_charswap_button, Draw, 0) {}

QVX_EVENT(obj_menu_charswap_button, Draw, 64)
{
    qvx_units::HeroFigureWidget w(self, other, 0, nullptr);
    const Real s = w.NarrowViewScale(w.Scale() * GetReal(B::image_xscale));
    Call(F::draw_sprite_ext, {Get(B::sprite_index), Get(B::image_index), w.GuiX(), w.GuiY(), s, s,
                              Get(B::image_angle), Self(I::mycol), Get(B::image_alpha)});
}
