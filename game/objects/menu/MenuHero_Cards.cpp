// obj_menu_loadbutton: one hero card of the hero list and of the reset list.
// It shows the hero's class figure (recoloured in the hero's colour), name,
// class, level, play time and save version in a framed box; it fades and
// shrinks when scrolled out of its band. Its press loads the hero into the
// choosing player's slot, unless another slot holds it.
#include "game/objects/menu/Menu_Widget.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/menus/MenuHero.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kHeroCardTop = 80, kHeroCardBottomGap = 100, kHeroCardFade = 120;
constexpr int kHeroCardWidth = 150, kHeroCardHeight = 70;
constexpr int kHeroCardLit = 0xFFFFFF, kHeroCardDim = 4210752;
constexpr int kHeroDifficultyLabel = 563, kHeroNameLabel = 564;
constexpr int kHeroResetPage = 43;
constexpr int kHeroDifficultyStat = 88;
constexpr double kHeroTextWidth = 999;

} // namespace

namespace qvx_units {

struct HeroCard : MenuWidget {
    using MenuWidget::MenuWidget;

    // The texts of the two labels of the one-player hero list.
    void Labels(const qvx::Value& difficulty, const qvx::Value& name)
    {
        QVX_WITH(qvx::ids::object::obj_menu_text_help)
        {
            if (Self(qvx::I::ID).Get() == qvx::Value(kHeroDifficultyLabel)) Self(qvx::I::text) = difficulty;
            if (Self(qvx::I::ID).Get() == qvx::Value(kHeroNameLabel)) Self(qvx::I::text) = name;
        }
    }
    void Text(qvx::Real x, qvx::Real y, const qvx::Value& text, qvx::Real s)
    {
        CallScript(qvx_Script_draw_text_outline_ext,
                   {x, y, text, Self(qvx::I::mycol), s, kHeroTextWidth, Get(qvx::B::image_alpha)});
    }
    void Figure(qvx::Real x, qvx::Real y, qvx::Real s)
    {
        Call(qvx::F::draw_sprite_ext, {Self(qvx::I::charsprite), qvx::Trunc(Self(qvx::I::anim_index).AsReal()), x, y, s,
                                       s, 0, Self(qvx::I::blend), Get(qvx::B::image_alpha)});
    }
};

} // namespace qvx_units

QVX_EVENT(obj_menu_loadbutton, Create, 0)
{
    EventInherited();
    Set(B::depth, menus::kWidgetDepth);
    Self(I::mycol) = menus::kColourNormal;
    Self(I::static_) = 0;
    Self(I::blend) = kHeroCardLit;
    Self(I::miny) = kHeroCardTop;
    Self(I::maxy) = GetReal(B::view_hview, 0) - kHeroCardBottomGap;
    for (I::InstanceSlot text : {I::textname, I::textclass, I::textlevel, I::textmastery, I::texttime, I::textversion})
        Self(text) = "";
    Self(I::LOAD) = 0;
    Self(I::mysur) = menus::kNoone;
    const Value shader = ids::shader::shader_colorswap;
    if (Call(F::shader_is_compiled, {shader}).IsTrue()) {
        Self(I::shd_basecolor) = Call(F::shader_get_uniform, {shader, "colorIn"});
        Self(I::shd_swapcolor) = Call(F::shader_get_uniform, {shader, "colorOut"});
        Self(I::shd_colorTolerance) = Call(F::shader_get_uniform, {shader, "colorTolerance"});
        Self(I::shd_blend) = Call(F::shader_get_uniform, {shader, "blend"});
    }
    Self(I::my_sattol) = 0.8;
    Self(I::my_valtol) = 0.8;
    Self(I::my_huetol) = 0;
    Self(I::my_color) = 0;
    Self(I::mod_color) = 0;
}

// The button's destroy frees the box surface.
QVX_EVENT(obj_menu_loadbutton, Destroy, 0)
{
    EventInherited();
}

// The card under the cursor and the loaded card are lit.
QVX_EVENT(obj_menu_loadbutton, Step, 0)
{
    EventInherited();
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    const bool lit = Self(I::ID).Get() == Get(ids::object::obj_menu, I::menuPos) ||
                     Trunc(Self(I::LOAD).AsReal()) > Real(0);
    Self(I::mycol) = lit ? menus::kColourSelected : menus::kColourNormal;
    Self(I::blend) = lit ? kHeroCardLit : kHeroCardDim;
    Set(B::image_alpha, w.FadeAlpha());
}

// The press: load the card's hero for the choosing player.
QVX_EVENT(obj_menu_loadbutton, Other, 10)
{
    qvx_units::HeroCard card(self, other, 0, nullptr);
    if (GetReal(B::y) > Self(I::maxy).AsReal() || GetReal(B::y) < Self(I::miny).AsReal()) return;
    card.PressSound();
    card.Labels("", "");
    const int menu = ids::object::obj_menu;
    const Value chooser = Get(menu, I::currentPlayer);
    for (int i = 0; i < 4; ++i) {
        if (Global(G::playername).At(i) == Self(I::textname).Get() && Value(i) != chooser) {
            CallScript(qvx_Script_menuCreatePopupInfo, {0, 0, "This character is already loaded by another player."});
            CallScript(qvx_Script_debug_log_add, {"CHARACTER ALREADY LOADED BY ANOTHER PLAYER"});
            return;
        }
    }
    CallScript(qvx_Script_clearPlayerData, {chooser});
    if (!CallScript(qvx_Script_characterLoad, {chooser, Self(I::textname)}).IsTrue()) {
        // The slot's data is cleared now: no card stays loaded, so the page's
        // play and load buttons refuse until another card loads.
        Set(ids::object::obj_menu_loadbutton, I::LOAD, 0);
        Set(menu, I::loadedChar, 0);
        CallScript(qvx_Script_menuCreatePopupInfo, {0, 0, "Save file incomplete or corrupted. Unable to read data."});
        CallScript(qvx_Script_debug_log_add, {"ERROR: UNABTLE TO LOAD CHARACTER"});
        return;
    }
    Set(ids::object::obj_menu_loadbutton, I::LOAD, 0);
    Self(I::LOAD) = 1;
    Set(menu, I::loadedChar, 1);
    const Value last = Get(menu, I::menuMaxPos);
    if (Get(menu, I::state) == Value(kHeroResetPage))
        Set(menu, I::menuPos, last - Real(2));
    else if (CallScript(qvx_Script_playerGetCount).AsReal() > Real(1))
        Set(menu, I::menuPos, last - Real(3));
    else
        Set(menu, I::menuPos, last - Real(4));
    card.Labels(CallScript(qvx_Script_difficultyGetName, {CallScript(qvx_Script_statGet, {0, kHeroDifficultyStat})}),
                Self(I::textname));
}

QVX_EVENT(obj_menu_loadbutton, Draw, 0) {}

// The card on the GUI layer: the box (drawn once into a surface), the
// figure and the five texts, all at the card's scale.
QVX_EVENT(obj_menu_loadbutton, Draw, 64)
{
    qvx_units::HeroCard card(self, other, 0, nullptr);
    const Real x = card.GuiX(), y = card.GuiY();
    Real s = card.Scale() * Self(I::scalecoff).AsReal();
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_valign, {1});
    const Real roomY = GetReal(B::y);
    Real alpha = 1;
    if (roomY > Self(I::maxy).AsReal())
        alpha = std::clamp((1 - (roomY - Self(I::maxy).AsReal()) / kHeroCardFade).d, 0.0, 1.0);
    else if (roomY < Self(I::miny).AsReal())
        alpha = std::clamp((1 - (Self(I::miny).AsReal() - roomY) / kHeroCardFade).d, 0.0, 1.0);
    s = s * alpha;
    Set(B::image_alpha, alpha);
    if (!Truth(alpha)) return;

    if (!Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) {
        Self(I::mysur) = Call(F::surface_create, {kHeroCardWidth, kHeroCardHeight});
        Call(F::surface_set_target, {Self(I::mysur)});
        CallScript(qvx_Script_GUIDrawBox,
                   {kHeroCardWidth, kHeroCardHeight, menus::HeroClassRow(Self(I::class_).AsReal().d)});
        Call(F::surface_reset_target);
    }
    Call(F::draw_surface_ext, {Self(I::mysur), x, y, s, s, 0, kHeroCardLit, 1});

    const Real fx = x + Real(19) * s, fy = y + Real(39) * s;
    const Value shader = ids::shader::shader_colorswap;
    if (Self(I::mod_color).AsReal() != Real(0) && Call(F::shader_is_compiled, {shader}).IsTrue()) {
        Call(F::shader_set, {shader});
        CallScript(qvx_Script_shader_set_uniform_color, {Self(I::shd_basecolor), Self(I::my_color), 1});
        CallScript(qvx_Script_shader_set_uniform_color, {Self(I::shd_swapcolor), Self(I::mod_color), 1});
        Call(F::shader_set_uniform_f, {Self(I::shd_colorTolerance), Self(I::my_huetol), Self(I::my_sattol),
                                       Self(I::my_valtol), 1});
        Call(F::shader_set_uniform_f, {Self(I::shd_blend), 1});
        card.Figure(fx, fy, s);
        Call(F::shader_reset);
    } else {
        card.Figure(fx, fy, s);
    }
    Self(I::anim_index) += Self(I::anim_speed).AsReal();
    if (Self(I::anim_index).AsReal() > Self(I::anim_max).AsReal()) Self(I::anim_index) = 0;

    const Real left = menus::RoundEven(x.d);
    const auto line = [&](double dy) { return Real(menus::RoundEven((y + Real(dy) * s).d)); };
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {0});
    card.Text(left + Real(34) * s, line(6), Self(I::textname), s);
    card.Text(left + Real(34) * s, line(18), Self(I::textclass), s);
    StringBuilder level;
    level << "Level " << Self(I::textlevel).Get() << " + M" << Self(I::textmastery).Get();
    card.Text(left + Real(34) * s, line(30), level.Take(), s);
    Call(F::draw_set_halign, {2});
    card.Text(left + Real(144) * s, line(42), Self(I::texttime), s);
    Call(F::draw_set_font, {Global(G::font).At(0)});
    Call(F::draw_set_halign, {0});
    StringBuilder version;
    version << "V. " << Self(I::textversion).Get();
    card.Text(left + Real(6) * s, line(42), version.Take(), s);
}
