// obj_menu_button_resurrect, the priced respawn button of the game-over
// page: a label, the price in crystals and the crystal icon on one line. It
// takes no crystals itself: a press is let through only while the account
// holds the price (the page it leads to takes the payment).
#include "game/objects/menu/Menu_Widget.h"
#include "game/scripts/players/Players_Stats.h"

namespace {

constexpr int kResurrectAffordable = 16711935;  // magenta
constexpr int kResurrectTooDear = 255;          // red

} // namespace

namespace qvx_units {

struct ResurrectButton : MenuWidget {
    using MenuWidget::MenuWidget;

    bool Affordable() { return menus::AtLeast(CallScript(qvx_Script_currencyGet, {0}), Self(I::cost)); }
};

} // namespace qvx_units

QVX_EVENT(obj_menu_button_resurrect, Create, 0)
{
    EventInherited();
    qvx_units::MenuWidget(self, other, 0, nullptr).ButtonDefaults();
    Self(I::cost) = 0;
    Self(I::coststring) = "";
    Self(I::sx) = 0;
    Self(I::tx) = 0;
    Self(I::ix) = 0;
}

QVX_EVENT(obj_menu_button_resurrect, Other, 10)
{
    qvx_units::ResurrectButton b(self, other, 0, nullptr);
    if (b.Affordable()) {
        b.PressSound();
        b.RequestPage(Self(I::target));
    } else {
        CallScript(qvx_Script_audioQueueSound, {ids::snd_negative, menus::kSoundPriority});
    }
}

QVX_EVENT(obj_menu_button_resurrect, Draw, 0) {}

QVX_EVENT(obj_menu_button_resurrect, Draw, 64)
{
    qvx_units::ResurrectButton b(self, other, 0, nullptr);
    const Real gx = b.GuiX(), gy = b.GuiY();
    const Real s = b.Scale() * Self(I::scalecoff).AsReal();
    const Value alpha = Get(B::image_alpha);
    Call(F::draw_sprite_ext, {Get(B::sprite_index), Trunc(GetReal(B::image_index)), gx, gy, s, s, Get(B::image_angle),
                              Trunc(Self(I::mycol).AsReal()), alpha});
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {1});
    const Real y = menus::RoundEven(gy.d);
    CallScript(qvx_Script_draw_text_outline_ext, {menus::RoundEven((gx - Self(I::tx).AsReal() * s).d), y,
                                                  Self(I::text), Self(I::mycol), s, 999, alpha});
    const int price = b.Affordable() ? kResurrectAffordable : kResurrectTooDear;
    CallScript(qvx_Script_draw_text_outline_ext, {menus::RoundEven((gx - Self(I::sx).AsReal() * s).d), y,
                                                  Self(I::coststring), price, s, 999, alpha});
    Call(F::draw_sprite_ext, {Trunc(Self(I::img).AsReal()), 0, menus::RoundEven((gx + Self(I::ix).AsReal() * s).d), y,
                              s, s, 0, 0xFFFFFF, alpha});
}
