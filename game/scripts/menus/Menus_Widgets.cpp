// The widget constructors of the menu screens. Each creates one widget at a
// room position (its create event runs at once, giving the defaults), then
// sets the widget's variables from its arguments, in order, on the new
// instance. What a widget does afterwards lives in its object's events.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/Menus.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kListRowSpacing = 20;
constexpr double kBigTextWidth = 600;

} // namespace

// menuCreateButton(x, y, text, ID, target): the new button's id.
QVX_SCRIPT(menuCreateButton)
{
    const Value button = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_button});
    QVX_WITH(ToInt(button.AsReal()))
    {
        Self(I::ID) = Arg(3);
        Self(I::text) = Arg(2);
        Self(I::target) = Arg(4);
    }
    return button;
}

// menuCreateBackButton(x, y, target)
QVX_SCRIPT_NO_VALUE(menuCreateBackButton)
{
    const Value button = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_backbutton});
    QVX_WITH(ToInt(button.AsReal())) Self(I::target) = Arg(2);
}

// menuCreateButtonExt(x, y, text, ID, target, img): the label and the icon
// are laid out once, measured in the medium interface font, which stays
// selected.
QVX_SCRIPT_NO_VALUE(menuCreateButtonExt)
{
    const Value button = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_button_ext});
    QVX_WITH(ToInt(button.AsReal()))
    {
        Self(I::ID) = Arg(3);
        Self(I::text) = Arg(2);
        Self(I::target) = Arg(4);
        Self(I::img) = Arg(5);
        Call(F::draw_set_font, {Global(G::font).At(1)});
        Self(I::tx) = (Call(F::sprite_get_width, {Self(I::img)}) + Call(F::string_width, {Self(I::text)})) / 2;
        Self(I::ix) = Call(F::string_width, {Self(I::text)}) * 0.5 + Call(F::sprite_get_xoffset, {Self(I::img)}) * 0.5;
    }
}

namespace qvx_units {

// The buttons that open a page file, help topics and update notes: x, y,
// text, ID, file.
struct FileButtonMaker : qvx::Script {
    using Script::Script;

    void Make(int32_t object)
    {
        const qvx::Value button = Call(qvx::F::instance_create, {Arg(0), Arg(1), object});
        QVX_WITH(qvx::ToInt(button.AsReal()))
        {
            Self(qvx::I::ID) = Arg(3);
            Self(qvx::I::text) = Arg(2);
            Self(qvx::I::file) = Arg(4);
        }
    }
};

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(FileButtonMaker, menuCreateButtonHelp)
{
    Make(ids::object::obj_menu_button_help);
}

QVX_SCRIPT_NO_VALUE_ON(FileButtonMaker, menuCreateButtonUpdateNote)
{
    Make(ids::object::obj_menu_button_updatenote);
}

// menuCreateHelpText(x, y, text, width): a text panel the pointer never
// selects, its sprite scaled over the wrapped text; the panel's id.
QVX_SCRIPT(menuCreateHelpText)
{
    const Value panel = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_text_help});
    QVX_WITH(ToInt(panel.AsReal()))
    {
        Self(I::text) = Arg(2);
        Self(I::ID) = -9999;
        Self(I::stringwidth) = Arg(3);
        Call(F::draw_set_font, {Global(G::font).At(1)});
        Set(B::image_xscale, Call(F::string_width_ext, {Self(I::text), -1, Self(I::stringwidth)}) / Get(B::sprite_width));
        Set(B::image_yscale, Call(F::string_height_ext, {Self(I::text), -1, Self(I::stringwidth)}) / Get(B::sprite_height));
    }
    return panel;
}

// menuCreateHelpTextBig(x, y, text, ID): a heading panel wrapped at 600.
QVX_SCRIPT_NO_VALUE(menuCreateHelpTextBig)
{
    const Value panel = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_text_helpbig});
    QVX_WITH(ToInt(panel.AsReal()))
    {
        Self(I::text) = Arg(2);
        Self(I::ID) = Arg(3);
        Call(F::draw_set_font, {Global(G::font).At(1)});
        Set(B::image_xscale, Call(F::string_width_ext, {Self(I::text), -1, kBigTextWidth}) / Get(B::sprite_width));
        Set(B::image_yscale, Call(F::string_height_ext, {Self(I::text), -1, kBigTextWidth}) / Get(B::sprite_height));
    }
}

// menuCreateHelpTopicButtons(x, y): one button per help file, in the order
// of the folder search, 20 pixels apart; the number of buttons.
QVX_SCRIPT(menuCreateHelpTopicButtons)
{
    Value name = Call(F::file_find_first, {Get(B::working_directory) + Value("/help/*.txt"), 0});
    int k = 0;
    while (name.Text() != nullptr && name.Text()[0] != 0) {
        CallScript(qvx_Script_menuCreateButtonHelp,
                   {Arg(0), ArgReal(1) + kListRowSpacing * k, CallScript(qvx_Script_string_filename_fix, {name}), k,
                    Call(F::string, {name})});
        ++k;
        name = Call(F::file_find_next);
    }
    Call(F::file_find_close);
    return k;
}

// menuCreateUpdateNoteButtons(x, y): one button per update note, the last
// file the search found first, labelled with the note's version.
QVX_SCRIPT(menuCreateUpdateNoteButtons)
{
    Value name = Call(F::file_find_first, {Get(B::working_directory) + Value("/changelog/*.txt"), 0});
    const Value list = Call(F::ds_list_create);
    while (name.Text() != nullptr && name.Text()[0] != 0) {
        Call(F::ds_list_add, {list, name});
        name = Call(F::file_find_next);
    }
    int k = 0;
    for (int j = ToInt(Call(F::ds_list_size, {list}).AsReal()) - 1; j >= 0; --j) {
        const Value entry = Call(F::ds_list_find_value, {list, j});
        const Value label =
            CallScript(qvx_Script_versionString, {CallScript(qvx_Script_string_filename_fix, {entry})});
        CallScript(qvx_Script_menuCreateButtonUpdateNote,
                   {Arg(0), ArgReal(1) + kListRowSpacing * k, label, k, Call(F::string, {entry})});
        ++k;
    }
    Call(F::file_find_close);
    Call(F::ds_list_destroy, {list});
    return k;
}

namespace qvx_units {

// The two slider constructors: the fields both set, then the value read
// from the settings under the text form of the key.
struct SliderMaker : qvx::Script {
    using Script::Script;

    void Make(bool centred)
    {
        const qvx::Value slider =
            Call(qvx::F::instance_create, {Arg(0), Arg(1), qvx::ids::object::obj_menu_slider});
        QVX_WITH(qvx::ToInt(slider.AsReal()))
        {
            Self(qvx::I::ID) = Arg(3);
            Self(qvx::I::text) = Arg(2);
            Self(qvx::I::myvar) = Arg(4);
            Self(qvx::I::minval) = Arg(5);
            Self(qvx::I::maxval) = Arg(6);
            Self(qvx::I::incr) = Arg(7);
            if (centred)
                Self(qvx::I::centered) = 1;
            else
                Self(qvx::I::percentage) = Arg(8);
            Self(qvx::I::val) = Call(qvx::F::ds_map_find_value,
                                     {Global(qvx::G::optionmap), Call(qvx::F::string, {Self(qvx::I::myvar)})});
        }
    }
};

} // namespace qvx_units

// menuCreateSlider(x, y, text, ID, key, lowest, highest, step, percentage)
QVX_SCRIPT_NO_VALUE_ON(SliderMaker, menuCreateSlider)
{
    Make(false);
}

// menuCreateSliderCentered(x, y, text, ID, key, lowest, highest, step): the
// label above the track, the value always in per cent.
QVX_SCRIPT_NO_VALUE_ON(SliderMaker, menuCreateSliderCentered)
{
    Make(true);
}

// menuCreateScroll(x, y, range): the screen's scroll bar; a negative range
// is none.
QVX_SCRIPT_NO_VALUE(menuCreateScroll)
{
    const Value bar = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_scrollbar});
    QVX_WITH(ToInt(bar.AsReal())) Self(I::maxval) = Call(F::max, {0, Arg(2)});
}

// menuCreatePopupInfo(x, y, text): the message box, laid out where it was
// made, then moved to the centre of view 0 whatever position was given.
QVX_SCRIPT_NO_VALUE(menuCreatePopupInfo)
{
    const Value popup = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_popup_info});
    QVX_WITH(ToInt(popup.AsReal()))
    {
        Self(I::text) = Arg(2);
        EventUser(1);
        Set(B::x, GetReal(B::view_xview, 0) + GetReal(B::view_wview, 0) * 0.5);
        Set(B::y, GetReal(B::view_yview, 0) + GetReal(B::view_hview, 0) * 0.5);
    }
}

// menuCreateText(x, y, text): the label's id.
QVX_SCRIPT(menuCreateText)
{
    const Value label = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_menu_text});
    QVX_WITH(ToInt(label.AsReal())) Self(I::text) = Arg(2);
    return label;
}
