// The help topics and update notes: the two index pages and the two
// document pages of menuSetState, and the readers that turn a text file into
// a page. A line with "@" in it is a heading (every "@" shown as ">"), any
// other line a text panel; the page ends with a "Back" button.
#include "game/scripts/menus/MenuScreens.h"

namespace {

constexpr int kHelpIndex = 30, kHelpTopic = 31, kHelpNoteIndex = 33;
constexpr double kHelpMargin = 90, kHelpHeadingStep = 16;

} // namespace

namespace qvx_units {

bool MenuScreens::DocumentIndex(int page)
{
    const bool help = page == kHelpIndex;
    SetMenu(I::backstate, help && !InRoom(ids::menuroom) ? 16 : 0);
    Text(x0, y0 - 38, help ? "Help Index" : "Update Index");
    const Value n = CallScript(help ? qvx_Script_menuCreateHelpTopicButtons : qvx_Script_menuCreateUpdateNoteButtons,
                               {x0, y0});
    Button(x0, Call(F::max, {y0 + 192, y0 + 12 + n * Value(20)}).AsReal(), Locale("opt_back"), n.AsReal(),
           Menu(I::backstate));
    SetMenu(I::menuMaxPos, n);
    Center();
    CornerBack();
    return true;
}

// A help topic (31) or an update note (32) from the file `helpfile` names;
// a file that cannot be read sends the player back to its index.
bool MenuScreens::DocumentPage(int page)
{
    const bool help = page == kHelpTopic;
    SetMenu(I::backstate, help ? kHelpIndex : kHelpNoteIndex);
    const Value file = Menu(I::helpfile);
    const bool ok =
        CallScript(help ? qvx_Script_menuReadHelpfile : qvx_Script_menuReadUpdatenotes, {file, x0, y0}).IsTrue();
    if (!ok)
        return Refuse(help ? kHelpIndex : kHelpNoteIndex,
                      help ? "Help topic file missing or damaged" : "Update notes file missing or damaged", false);
    const Value title = CallScript(qvx_Script_string_filename_fix, {file});
    Text(x0, y0 - 38, help ? title : CallScript(qvx_Script_versionString, {title}));
    CornerBack();
    Center();
    return true;
}

// menuReadHelpfile(file, x, y) and menuReadUpdatenotes(file, x, y): 1 when
// the page was built, 0 when the file cannot be opened.
struct MenuDocumentReader : qvx::Script {
    using Script::Script;

    qvx::Value Read(bool notes)
    {
        const Real width = Call(F::floor, {Global(G::VIEWWIDTH).AsReal() - kHelpMargin}).AsReal();
        const Real half = Call(F::floor, {width * 0.5}).AsReal();
        const Real left = ArgReal(1) - half;
        Real top = ArgReal(2);
        StringBuilder path;
        path << Get(B::working_directory) << (notes ? "/changelog/" : "/help/") << Call(F::string, {Arg(0)});
        const Value handle = Call(F::file_text_open_read, {path.Take()});
        if (handle.AsReal() == -1) return 0;
        int n = 0;
        while (!Call(F::file_text_eof, {handle}).IsTrue()) {
            Value line = Call(F::file_text_read_string, {handle});
            Call(F::file_text_readln, {handle});
            if (Call(F::string_count, {"@", line}).AsReal() > 0) {
                line = Call(F::string_replace_all, {line, "@", ">"});
                CallScript(qvx_Script_menuCreateHelpTextBig, {left, top, line, n});
                top += kHelpHeadingStep;
                ++n;
                continue;
            }
            Call(F::draw_set_font, {Global(G::font).At(1)});
            if (notes) line = Value("*") + line;
            const Value panel = CallScript(qvx_Script_menuCreateHelpText, {left, top, line, width});
            const Real height = Call(F::string_height_ext, {line, -1, width}).AsReal();
            if (notes) {
                Set(ToInt(panel.AsReal()), I::ID, n);
                top += height + 2;
                ++n;
            } else {
                top += height + 20;
            }
        }
        Call(F::file_text_close, {handle});
        CallScript(qvx_Script_menuCreateButton,
                   {ArgReal(1), notes ? top + 10 : top, "Back", n, Get(ids::object::obj_menu, I::backstate)});
        Set(ids::object::obj_menu, I::menuMaxPos, n);
        return 1;
    }
};

} // namespace qvx_units

QVX_SCRIPT_ON(MenuDocumentReader, menuReadHelpfile)
{
    return Read(false);
}

QVX_SCRIPT_ON(MenuDocumentReader, menuReadUpdatenotes)
{
    return Read(true);
}
