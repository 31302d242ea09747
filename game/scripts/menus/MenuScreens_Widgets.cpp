// menuCreateResurrectButton(x, y, text, cost, ID, target, icon): a priced
// respawn button. The label, the price (with thousands separators) and the
// icon are laid out once as one line centred on x, measured in the medium
// interface font, which stays selected.
#include "game/scripts/menus/MenuScreens.h"

QVX_SCRIPT_NO_VALUE(menuCreateResurrectButton)
{
    const Value button = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_button_resurrect});
    QVX_WITH(ToInt(button.AsReal()))
    {
        Self(I::ID) = Arg(4);
        Self(I::text) = Arg(2);
        Self(I::coststring) = CallScript(qvx_Script_string_thousands, {Arg(3)});
        Self(I::cost) = Arg(3);
        Self(I::target) = Arg(5);
        Self(I::img) = Arg(6);
        Call(F::draw_set_font, {Global(G::font).At(1)});
        const Value label = Call(F::string_width, {Self(I::text)});
        const Value price = Call(F::string_width, {Self(I::coststring)});
        Self(I::tx) = (label + price + Call(F::sprite_get_width, {Self(I::img)})) / Value(2);
        Self(I::ix) = (label + price) / Value(2) + Call(F::sprite_get_xoffset, {Self(I::img)}) / Value(2);
        Self(I::sx) = Self(I::tx).Get() - label;
    }
}
