// The co-op join page's slots and the player icon. obj_menu_joiner is one
// local player's slot: the player joins on releasing accept, leaves on
// releasing cancel, and once joined picks a new ("New") or a saved ("Load")
// hero with left and right or the mouse; the slot writes the player's
// active flag and the menu page the player's set-up opens with.
// obj_menu_playericon shows a player's class head with a caption.
#include "game/objects/menu/Menu_Widget.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/MenuHero.h"
#include "game/scripts/menus/Menus.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kHeroJoinRight = 15, kHeroJoinLeft = 16, kHeroJoinAccept = 17, kHeroJoinCancel = 18;
constexpr int kHeroJoinNew = 1, kHeroJoinLoad = 2;
constexpr double kHeroOptionNew = 150, kHeroOptionLoad = 250, kHeroOptionHalf = 40, kHeroOptionHigh = 16;
constexpr double kHeroTickX = 30, kHeroTickY = -6;
constexpr double kHeroIconTextX = 64, kHeroIconTextY = 20;

} // namespace

namespace qvx_units {

struct HeroJoiner : MenuWidget {
    using MenuWidget::MenuWidget;

    int Player() { return qvx::ToInt(qvx::Trunc(Self(qvx::I::ID).AsReal())); }
    void Target()
    {
        const int p = Player();
        const qvx::Value page = Self(qvx::I::stateTarget).At(qvx::ToInt(qvx::Trunc(Self(qvx::I::state).AsReal())));
        QVX_WITH(qvx::ids::object::obj_menu) Self(qvx::I::playerstate).SetAt(p, page);
    }
    // A left-button release within the option's box around x + centre.
    bool Clicked(double centre)
    {
        const qvx::Real x = GetReal(qvx::B::x), y = GetReal(qvx::B::y);
        return CallScript(qvx_Script_mouseInsideBoundsExt,
                          {x + centre - kHeroOptionHalf, y - kHeroOptionHigh, x + centre + kHeroOptionHalf,
                           y + kHeroOptionHigh})
                   .IsTrue() &&
               Call(qvx::F::mouse_check_button_released, {1}).IsTrue();
    }
    void Choose(int choice)
    {
        Self(qvx::I::state) = choice;
        PressSound();
        Target();
    }
};

} // namespace qvx_units

QVX_EVENT(obj_menu_joiner, Create, 0)
{
    Set(B::depth, menus::kWidgetDepth);
    Self(I::text).SetAt(0, "Press A to join");
    Self(I::text).SetAt(1, "Player ");
    Self(I::text).SetAt(2, "Player ");
    Self(I::static_) = 0;
    Self(I::state) = 0;
    Self(I::ID) = 0;
    Self(I::maxy) = 99999999;
    Self(I::stateTarget).SetAt(0, 0);
    Self(I::stateTarget).SetAt(1, 3);
    Self(I::stateTarget).SetAt(2, 2);
}

QVX_EVENT(obj_menu_joiner, Step, 0)
{
    qvx_units::HeroJoiner slot(self, other, 0, nullptr);
    const Value player = Self(I::ID);
    if (CallScript(qvx_Script_buttonReleased, {kHeroJoinAccept, player}).IsTrue() && !Self(I::state).Get().IsTrue()) {
        Self(I::state) = kHeroJoinNew;
        slot.Target();
        Global(G::playerisactive).SetAt(slot.Player(), 1);
        slot.PressSound();
    }
    if (CallScript(qvx_Script_buttonReleased, {kHeroJoinCancel, player}).IsTrue() && Self(I::state).Get().IsTrue()) {
        Self(I::state) = 0;
        Global(G::playerisactive).SetAt(slot.Player(), 0);
        slot.Target();
    }
    if (Trunc(Self(I::state).AsReal()) > Real(0) &&
        (CallScript(qvx_Script_buttonPressed, {kHeroJoinRight, player}).IsTrue() ||
         CallScript(qvx_Script_buttonPressed, {kHeroJoinLeft, player}).IsTrue())) {
        Self(I::state) = CallScript(qvx_Script_loop_val, {Self(I::state).Get() + Real(1), 1, 2});
        slot.Target();
        slot.PressSound();
    }
    const bool joined = [&] {
        const Real state = Self(I::state).AsReal();
        return state == Real(kHeroJoinNew) || state == Real(kHeroJoinLoad);
    }();
    if (joined && slot.Clicked(kHeroOptionNew)) slot.Choose(kHeroJoinNew);
    if (joined && slot.Clicked(kHeroOptionLoad)) slot.Choose(kHeroJoinLoad);
}

// In the room: the player's label with its two options once joined, else
// the blinking invitation.
QVX_EVENT(obj_menu_joiner, Draw, 0)
{
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_halign, {1});
    Call(F::draw_set_valign, {1});
    const Real x = menus::RoundEven(GetReal(B::x).d), y = menus::RoundEven(GetReal(B::y).d);
    const Value alpha = Get(B::image_alpha);
    const auto text = [&](Real tx, const Value& what, int colour) {
        CallScript(qvx_Script_draw_text_outline_ext, {tx, y, what, colour, 1, 999, alpha});
    };
    const int index = ToInt(Trunc(Self(I::state).AsReal()));
    if (Self(I::state).Get().IsTrue()) {
        StringBuilder label;
        label << Self(I::text).At(index) << Call(F::string, {Self(I::ID).Get() + Real(1)});
        text(x, label.Take(), menus::kColourSelected);
    } else if (!Get(ids::object::obj_menu, I::blink).IsTrue()) {
        text(x, Self(I::text).At(index), menus::kColourNormal);
    }
    if (!Self(I::state).Get().IsTrue()) return;
    const Real rx = GetReal(B::x), ry = GetReal(B::y);
    Call(F::draw_sprite, {ids::sprite::spr_menu_button_tiny, 0, rx + kHeroOptionNew, ry});
    Call(F::draw_sprite, {ids::sprite::spr_menu_button_tiny, 0, rx + kHeroOptionLoad, ry});
    int newColour = menus::kColourNormal, loadColour = menus::kColourNormal;
    if (Self(I::state).AsReal() == Real(kHeroJoinNew)) {
        newColour = menus::kColourSelected;
        Call(F::draw_sprite, {ids::sprite::spr_menu_checkbox, 1, rx + kHeroOptionNew + kHeroTickX, ry + kHeroTickY});
    } else if (Self(I::state).AsReal() == Real(kHeroJoinLoad)) {
        loadColour = menus::kColourSelected;
        Call(F::draw_sprite, {ids::sprite::spr_menu_checkbox, 1, rx + kHeroOptionLoad + kHeroTickX, ry + kHeroTickY});
    }
    text(x + kHeroOptionNew, "New", newColour);
    text(x + kHeroOptionLoad, "Load", loadColour);
}

// ---- obj_menu_playericon -------------------------------------------------------------

QVX_EVENT(obj_menu_playericon, Create, 0)
{
    Set(B::depth, menus::kWidgetDepth);
    Self(I::class_) = 0;
    Self(I::text) = "";
    Set(B::image_speed, 0);
}

// The head follows the player's class.
QVX_EVENT(obj_menu_playericon, Step, 0)
{
    Set(B::image_index, Global(G::playerclass).At(ToInt(Trunc(Self(I::ID).AsReal()))) + Real(1));
}

QVX_EVENT(obj_menu_playericon, Other, 10) {}

QVX_EVENT(obj_menu_playericon, Draw, 0)
{
    Call(F::draw_self);
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {1});
    CallScript(qvx_Script_draw_text_outline_ext,
               {menus::RoundEven(GetReal(B::x).d) + kHeroIconTextX, menus::RoundEven(GetReal(B::y).d) + kHeroIconTextY,
                Self(I::text), menus::kColourNormal, 1, 999, Get(B::image_alpha)});
}
