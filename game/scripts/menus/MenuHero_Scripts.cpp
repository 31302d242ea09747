// The constructors of the hero set-up widgets, and the two scripts of the
// class figures: the figure's animation from the class tables, and the row
// of figures turned to one class. Each constructor creates its widget (its
// create event runs at once), then sets the widget's variables from its
// arguments, in order, on the new instance.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/MenuHero.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/menus/Menus_Internal.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

using qvx::menus::HeroClassRow;

namespace {

constexpr double kHeroFigureSpacing = 100, kHeroFigureFade = -200;
constexpr int kHeroClassCaption = 743;
constexpr int kHeroRestartingAnimation = 2;
// The play time of a card whose file has none: shown as 2777777777:46.
constexpr double kHeroUnknownTime = 9999999999999.0;
constexpr double kHeroCardDepth = 999999;

} // namespace

// mannequinSetAnimation(anim), on a figure: a new animation (or 2, always)
// starts from its first frame; sprite and speed come from the class tables.
QVX_SCRIPT_NO_VALUE(mannequinSetAnimation)
{
    const Value anim = Arg(0);
    if (anim == Value(kHeroRestartingAnimation) || anim != Self(I::animstate).Get()) Set(B::image_index, 0);
    Self(I::animstate) = anim;
    const int row = HeroClassRow(Self(I::class_).AsReal().d);
    const int column = ToInt(Trunc(Self(I::animstate).AsReal()));
    Self(I::base_image_speed) = Global(G::classSpriteSpeed).At(row, column);
    Set(B::image_speed, Self(I::base_image_speed));
    Set(B::sprite_index, Global(G::classSprite).At(row, column));
}

// menuSwapMannequin(class): the figure of the class to the centre of view 0,
// where it is picked; the others 100 apart per class, fading with their
// distance; the class caption names the class. With no figure of the class
// nothing changes.
QVX_SCRIPT_NO_VALUE(menuSwapMannequin)
{
    const Value wanted = Arg(0);
    Real target = menus::kNoone;
    QVX_WITH(ids::object::obj_menu_mannequin)
    {
        if (Self(I::class_).Get() == wanted) target = GetReal(B::id);
    }
    if (target == Real(menus::kNoone)) return;
    const Real centre = GetReal(B::view_wview, 0) * 0.5;
    QVX_WITH(ToInt(target))
    {
        Set(B::x, centre);
        EventUser(0);
    }
    const Real targetClass = Get(ToInt(target), I::class_).AsReal();
    QVX_WITH(ids::object::obj_menu_mannequin)
    {
        if (GetReal(B::id) != target)
            Set(B::x, centre + (Self(I::class_).AsReal() - targetClass) * kHeroFigureSpacing);
        Set(B::image_alpha, 1 + std::fabs((GetReal(B::x) - centre).d) / kHeroFigureFade);
    }
    const Value name = Global(G::className).At(HeroClassRow(wanted.AsReal().d));
    QVX_WITH(ids::object::obj_menu_text)
    {
        if (Self(I::ID).Get() == Value(kHeroClassCaption)) Self(I::text) = name;
    }
}

// menuCreateMannequin(x, y, ID, class): the figure idles once its class is set.
QVX_SCRIPT_NO_VALUE(menuCreateMannequin)
{
    const Value figure = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_mannequin});
    QVX_WITH(ToInt(figure.AsReal()))
    {
        Self(I::ID) = Arg(2);
        Self(I::class_) = Arg(3);
        CallScript(qvx_Script_mannequinSetAnimation, {0});
    }
}

// menuCreatePlayericon(x, y, player, text): the head of the player's class.
QVX_SCRIPT_NO_VALUE(menuCreatePlayericon)
{
    const Value icon = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_playericon});
    QVX_WITH(ToInt(icon.AsReal()))
    {
        Set(B::image_index, Global(G::playerclass).At(ToInt(Trunc(ArgReal(2)))) + Real(1));
        Self(I::ID) = Arg(2);
        Self(I::text) = Arg(3);
    }
}

// menuCreateJoiner(x, y, player): a slot that starts joined when its player is.
QVX_SCRIPT_NO_VALUE(menuCreateJoiner)
{
    const Value slot = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_joiner});
    QVX_WITH(ToInt(slot.AsReal()))
    {
        Self(I::ID) = Arg(2);
        Self(I::state) = Global(G::playerisactive).At(ToInt(Trunc(Self(I::ID).AsReal())));
    }
}

// menuCreateLoadButton(x, y, ID, name, class, level, time, version, mastery,
// colour): one hero card from what the hero list read of the hero's file.
QVX_SCRIPT_NO_VALUE(menuCreateLoadButton)
{
    StringBuilder line;
    line << "creating load button for character " << Call(F::string, {Arg(3)}) << " - "
         << Call(F::string, {Arg(4)}) << " - " << Call(F::string, {Arg(5)}) << " - " << Call(F::string, {Arg(6)})
         << " - " << Call(F::string, {Arg(7)});
    CallScript(qvx_Script_debug_log_add, {line.Take()});
    const Value card = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_loadbutton});
    QVX_WITH(ToInt(card.AsReal()))
    {
        const int row = HeroClassRow(ArgReal(4).d);
        Self(I::ID) = Arg(2);
        Self(I::textname) = Call(F::string, {Arg(3)});
        Self(I::textclass) = Global(G::className).At(row);
        Self(I::class_) = Arg(4);
        Self(I::textlevel) = Call(F::string, {Arg(5)});
        Self(I::textmastery) = Call(F::string, {Arg(8)});
        Self(I::texttime) = Arg(6);
        const Value version = Arg(7).IsUndefined() ? Value("0.00") : Arg(7);
        Self(I::textversion) = CallScript(qvx_Script_versionString, {version});
        Self(I::mod_color) = Arg(9);
        Self(I::my_color) = CallScript(qvx_Script_classGetBaseColor, {Arg(4)});
        if (!Self(I::mod_color).Get().IsTrue()) Self(I::mod_color) = Self(I::my_color);
        CallScript(qvx_Script_classSetHueTol, {Arg(4)});
        Self(I::my_sattol) = 0.8;
        Self(I::my_valtol) = 0.8;
        Self(I::charsprite) = Global(G::classSprite).At(row, 0);
        if (Self(I::texttime).Get().IsUndefined()) Self(I::texttime) = kHeroUnknownTime;
        Self(I::texttime) = CallScript(qvx_Script_valueGetTimeString, {Self(I::texttime)});
        Self(I::anim_speed) = Global(G::classSpriteSpeed).At(row, 0);
        Self(I::anim_max) = Call(F::sprite_get_number, {Self(I::charsprite)});
        Self(I::anim_index) = 0;
        Set(B::depth, -(Self(I::ID).AsReal() + kHeroCardDepth));
    }
}

// menuCreateKey(x, y, key, ID): a key of the on-screen keyboard.
QVX_SCRIPT_NO_VALUE(menuCreateKey)
{
    const Value cap = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_key});
    QVX_WITH(ToInt(cap.AsReal()))
    {
        Self(I::ID) = Arg(3);
        Self(I::key) = Arg(2);
    }
}

// menuCreateKeybind(x, y, text, ID, key, player): a binding box showing what
// the options hold under the key, looked up with the key as given.
QVX_SCRIPT_NO_VALUE(menuCreateKeybind)
{
    const Value box = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_keybind_box});
    QVX_WITH(ToInt(box.AsReal()))
    {
        Self(I::ID) = Arg(3);
        Self(I::text) = Arg(2);
        Self(I::myvar) = Arg(4);
        Self(I::playerID) = Arg(5);
        Self(I::mykey) = Call(F::ds_map_find_value, {Global(G::optionmap), Self(I::myvar)});
    }
}
