// The game's log. Every message goes, while the runner's debug_mode is on, to
// the debug console as "[time] [object, id]  message", to the top of the
// on-screen list `debug_log` (with "#" shown as " -- "), and, while
// `logenabled` is on, to the end of the run's log file. With debug_mode off a
// call ends after reading it.
#include <algorithm>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

// Names the run's log file after the start time and creates the on-screen
// list; the file stays off.
QVX_SCRIPT(debug_log_ini)
{
    const Value stamp = Call(F::date_datetime_string, {Call(F::date_current_datetime)});
    Global(G::debuglog) = Call(F::string_digits, {stamp}) + Value(".log");
    Global(G::logenabled) = 0;
    Global(G::debug_log) = Call(F::ds_list_create);
    return 0;
}

QVX_SCRIPT(debug_log_add)
{
    if (!Get(B::debug_mode).IsTrue()) return 0;

    const Value message = Call(F::string, {Arg(0)});
    StringBuilder line;
    line << "[" << Call(F::date_time_string, {Call(F::date_current_datetime)}) << "] ["
         << Call(F::object_get_name, {Get(B::object_index)}) << ", " << Call(F::string, {Get(B::id)}) << "]  "
         << message;
    const Value text = line.Take();
    Call(F::show_debug_message, {text});

    if (Get(B::debug_mode).IsTrue())
        Call(F::ds_list_insert,
             {Global(G::debug_log), 0, Call(F::string_replace_all, {message, "#", " -- "})});

    if (Global(G::logenabled).Get().IsTrue()) {
        const Value file = Call(F::file_text_open_append, {Global(G::debuglog)});
        Call(F::file_text_write_string, {file, text});
        Call(F::file_text_writeln, {file});
        Call(F::file_text_close, {file});
    }
    return 0;
}

// The on-screen list over the GUI, newest at the bottom right, older ones
// stacked upwards 12 pixels apart, at most H / 13 lines; only with the
// debug overlay and the GUI on.
QVX_SCRIPT(debug_log_draw)
{
    if (!Get(B::debug_mode).IsTrue() || !Global(G::fpsdraw).Get().IsTrue() || !Global(G::drawGUI).Get().IsTrue())
        return 0;
    constexpr double kOrange = 3965650;
    Call(F::draw_set_halign, {2});
    Call(F::draw_set_valign, {2});
    Call(F::draw_set_alpha, {1});
    Call(F::draw_set_colour, {kOrange});
    Call(F::draw_set_font, {Global(G::font).At(1)});
    const Real w = Call(F::display_get_gui_width).AsReal();
    const Real h = Call(F::display_get_gui_height).AsReal();
    const Value list = Global(G::debug_log);
    const Real count = Trunc(std::min(Call(F::ds_list_size, {list}).AsReal().d, (h / 13).d));
    for (Real i = 0; i < count; i += 1)
        CallScript(qvx_Script_draw_text_shadow,
                   {w - 20, h - i * 12, Call(F::ds_list_find_value, {list, i}), kOrange, 1});
    return 0;
}
