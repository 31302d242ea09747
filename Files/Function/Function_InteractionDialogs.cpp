// The interaction family's dialog built-ins: message, question and input
// dialogs (modal and asynchronous), file dialogs, and the splash, styling,
// menu and picker built-ins that this platform accepts without showing
// anything.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

#include "Files/Base/Common.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/IO/IO_Main.h"
#include "Files/Support/LoadSave.h"

namespace DialogBuiltin {

// What the splash built-ins store; nothing on this platform reads it.
struct SSplashSettings {
    std::string caption;
    bool hasCaption = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t colour = 0;
    double scale = 0.0;
    bool fullscreen = false, adapt = false, border = false, top = false, main = false, cursor = false,
         interrupt = false, stopKey = false, stopMouse = false;
};
SSplashSettings g_Splash;

#define DIALOG_BUILTIN(name)                                                                                    \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

int32_t Rounded(const ScriptValue* args, int n)
{
    return Real_RoundToInt32(ScriptValue_ToReal(&args[n]));
}

// A message text: a text with "#" as line breaks ("\#" stays "#"), or a
// number with "%d" when it is whole, else "%.2f".
std::string MessageText(const ScriptValue* v)
{
    if (v->IsString()) {
        std::string copy = v->str != nullptr ? v->str : "";
        String_HashToNewline(copy.data());
        copy.resize(std::char_traits<char>::length(copy.c_str()));
        return copy;
    }
    const double d = ScriptValue_ToReal(v);
    char text[64];
    if (d == static_cast<double>(Real_RoundToInt32(d))) std::snprintf(text, sizeof text, "%d", Real_RoundToInt32(d));
    else std::snprintf(text, sizeof text, "%.2f", d);
    return text;
}

// A default answer: a text as it stands, a number formatted.
std::string DefaultText(const ScriptValue* v, bool whole)
{
    if (v->IsString()) return v->str != nullptr ? v->str : "";
    char text[64];
    if (whole) std::snprintf(text, sizeof text, "%d", Real_RoundToInt32(ScriptValue_ToReal(v)));
    else std::snprintf(text, sizeof text, "%.2f", ScriptValue_ToReal(v));
    return text;
}

void SetText(ScriptValue* result, const std::string& text)
{
    ScriptValue_SetString(result, text.c_str());
}

// A connected debugger keeps being served while a dialog blocks the game.
struct SDebuggerModalScope {
    SDebuggerModalScope() : active(Debug_IsConnected())
    {
        if (active) Debug_StartModalService();
    }
    ~SDebuggerModalScope()
    {
        if (active) Debug_StopModalService();
    }
    SDebuggerModalScope(const SDebuggerModalScope&) = delete;
    SDebuggerModalScope& operator=(const SDebuggerModalScope&) = delete;
    bool active;
};

DIALOG_BUILTIN(show_message)
{
    SDebuggerModalScope debugger;
    Dialog_MessageBox(MessageText(&args[0]).c_str());
    ScriptValue_SetReal(result, 1.0);
    IO_Clear();
}

DIALOG_BUILTIN(show_question)
{
    SDebuggerModalScope debugger;
    const bool yes = ShowQuestionDialog(Dialog_Caption(), MessageText(&args[0]).c_str());
    ScriptValue_SetReal(result, yes ? 1.0 : 0.0);
    IO_Clear();
}

DIALOG_BUILTIN(show_error)
{
    const std::string text = args[0].IsString() ? (args[0].str != nullptr ? args[0].str : "") : MessageText(&args[0]);
    CodeError_ReportRuntime(text.c_str(), ScriptValue_ToReal(&args[1]) >= 0.5);
}

DIALOG_BUILTIN(get_string)
{
    SDebuggerModalScope debugger;
    std::string answer;
    if (InputQueryModal(Dialog_Caption(), MessageText(&args[0]).c_str(), DefaultText(&args[1], false).c_str(), &answer))
        SetText(result, answer);
    else
        SetText(result, "");
    IO_Clear();
}

DIALOG_BUILTIN(get_integer)
{
    SDebuggerModalScope debugger;
    std::string answer;
    if (InputQueryModal(Dialog_Caption(), MessageText(&args[0]).c_str(), DefaultText(&args[1], true).c_str(), &answer)) {
        ScriptValue_SetReal(result, std::atof(answer.c_str()));
    } else {
        // Cancelled: the default, rounded (a text default read as a number).
        const double d = args[1].IsString() ? std::atof(args[1].str != nullptr ? args[1].str : "")
                                            : ScriptValue_ToReal(&args[1]);
        ScriptValue_SetReal(result, Real_RoundToInt32(d));
    }
    IO_Clear();
}

// The file dialogs need all their arguments as texts; a chosen path joins the
// list of paths the file built-ins may open (or write) outside the game's
// folders.
void FileDialog(ScriptValue* result, int argc, const ScriptValue* args, int wanted, bool save)
{
    SetText(result, "");
    if (argc != wanted) return;
    for (int i = 0; i < argc; ++i)
        if (!args[i].IsString()) return;
    const auto text = [args](int i) { return args[i].str != nullptr ? args[i].str : ""; };
    const char* folder = wanted == 4 ? text(2) : "";
    const char* title = wanted == 4 ? text(3) : "";
    std::string path;
    const bool chosen = save ? SaveFileDialog(text(0), text(1), folder, title, &path)
                             : OpenFileDialog(text(0), text(1), folder, title, &path);
    if (chosen) {
        PathList_Add(save ? &AllowedSavePaths : &AllowedOpenPaths, path.c_str(), false);
        SetText(result, path);
    }
    IO_Clear();
}

DIALOG_BUILTIN(get_open_filename) { FileDialog(result, argc, args, 2, false); }
DIALOG_BUILTIN(get_save_filename) { FileDialog(result, argc, args, 2, true); }
DIALOG_BUILTIN(get_open_filename_ext) { FileDialog(result, argc, args, 4, false); }
DIALOG_BUILTIN(get_save_filename_ext) { FileDialog(result, argc, args, 4, true); }

// ---- Asynchronous dialogs ----

DIALOG_BUILTIN(show_message_async)
{
    const int32_t id = DialogRequest_Create(DIALOG_REQUEST_MESSAGE, Dialog_Caption(), MessageText(&args[0]).c_str(),
                                            nullptr);
    ScriptValue_SetReal(result, id);
    IO_Clear();
}

DIALOG_BUILTIN(show_question_async)
{
    const int32_t id = DialogRequest_Create(DIALOG_REQUEST_QUESTION, Dialog_Caption(), MessageText(&args[0]).c_str(),
                                            nullptr);
    ScriptValue_SetReal(result, id);
    IO_Clear();
}

void InputAsync(ScriptValue* result, const ScriptValue* args)
{
    std::string defaultText = DefaultText(&args[1], true);
    String_HashToNewline(defaultText.data());
    defaultText.resize(std::char_traits<char>::length(defaultText.c_str()));
    const int32_t id = DialogRequest_Create(DIALOG_REQUEST_INPUT, Dialog_Caption(), MessageText(&args[0]).c_str(),
                                            defaultText.c_str());
    ScriptValue_SetReal(result, id);
}

DIALOG_BUILTIN(get_string_async) { InputAsync(result, args); }
DIALOG_BUILTIN(get_integer_async) { InputAsync(result, args); }

DIALOG_BUILTIN(get_login_async)
{
    if (argc != 2 || !args[0].IsString() || !args[1].IsString()) return;
    const int32_t id = DialogRequest_Create(DIALOG_REQUEST_LOGIN, args[0].str != nullptr ? args[0].str : "",
                                            args[1].str != nullptr ? args[1].str : "", nullptr);
    ScriptValue_SetReal(result, id);
}

// ---- Splash settings ----

DIALOG_BUILTIN(splash_set_caption)
{
    g_Splash.hasCaption = args[0].IsString() && args[0].str != nullptr;
    g_Splash.caption = g_Splash.hasCaption ? args[0].str : "";
}

#define SPLASH_FLAG(name, field) \
    DIALOG_BUILTIN(name) { g_Splash.field = Rounded(args, 0) > 0; }
SPLASH_FLAG(splash_set_fullscreen, fullscreen)
SPLASH_FLAG(splash_set_border, border)
SPLASH_FLAG(splash_set_adapt, adapt)
SPLASH_FLAG(splash_set_top, top)
SPLASH_FLAG(splash_set_main, main)
SPLASH_FLAG(splash_set_cursor, cursor)
SPLASH_FLAG(splash_set_interrupt, interrupt)
SPLASH_FLAG(splash_set_stop_key, stopKey)
SPLASH_FLAG(splash_set_stop_mouse, stopMouse)
#undef SPLASH_FLAG

DIALOG_BUILTIN(splash_set_size)
{
    g_Splash.width = Rounded(args, 0);
    g_Splash.height = Rounded(args, 1);
}
DIALOG_BUILTIN(splash_set_color) { g_Splash.colour = Rounded(args, 0); }
DIALOG_BUILTIN(splash_set_scale) { g_Splash.scale = ScriptValue_ToReal(&args[0]); }
DIALOG_BUILTIN(show_nothing) { IO_Clear(); }

// show_image, show_video, show_text: the full-screen flag is stored, then
// nothing is shown.
DIALOG_BUILTIN(show_media)
{
    g_Splash.fullscreen = Rounded(args, 1) > 0;
    g_Splash.main = !g_Splash.fullscreen;
    IO_Clear();
}
DIALOG_BUILTIN(show_text)
{
    g_Splash.fullscreen = Rounded(args, 1) > 0;
    g_Splash.main = !g_Splash.fullscreen;
    g_Splash.colour = Rounded(args, 2);
    IO_Clear();
}

// ---- Built-ins that only say they are not available here ----

struct SUnsupported {
    const char* name;
    int args;
    const char* line;
    enum { NONE, ZERO, ONE, EMPTY } result;
    bool clearInput;
};
constexpr SUnsupported kUnsupported[] = {
    {"show_info", 0, "show_info(str) not supported\n", SUnsupported::NONE, true},
    {"load_info", 1, "load_info(str) not supported\n", SUnsupported::ZERO, false},
    {"show_message_ext", 4, "show_message_ext(str,but1,but2,but3) not impleneted\n", SUnsupported::ONE, true},
    {"message_background", 1, "message_background(back) not impleneted\n", SUnsupported::NONE, false},
    {"message_button", 1, "message_button(spr) not impleneted\n", SUnsupported::NONE, false},
    {"message_alpha", 1, "message_alpha(alpha) not impleneted\n", SUnsupported::NONE, false},
    {"message_text_font", 4, "message_text_font(name,size,color,style) not impleneted\n", SUnsupported::NONE, false},
    {"message_button_font", 4, "message_button_font(name,size,color,style) not impleneted\n", SUnsupported::NONE,
     false},
    {"message_input_font", 4, "message_input_font(name,size,color,style) not impleneted\n", SUnsupported::NONE, false},
    {"message_mouse_color", 1, "message_mouse_color(col) not impleneted\n", SUnsupported::NONE, false},
    {"message_input_color", 1, "message_input_color(col) not impleneted\n", SUnsupported::NONE, false},
    {"message_position", 2, "message_position(x,y) not impleneted\n", SUnsupported::NONE, false},
    {"message_size", 2, "message_size(w,h)not impleneted\n", SUnsupported::NONE, false},
    {"message_caption", 2, "message_caption(show,str) not impleneted\n", SUnsupported::NONE, false},
    {"show_menu", 2, "show_menu(str,default) not implemented.\n", SUnsupported::ZERO, true},
    {"show_menu_pos", 4, "show_menu_pos(X,Y,str,default) not implemented.\n", SUnsupported::ZERO, true},
    {"get_color", 1, "get_color(def) is not implemented\n", SUnsupported::ZERO, true},
    {"get_directory", 1, "get_directory(dname) not implemented.\n", SUnsupported::EMPTY, true},
    {"get_directory_alt", 2, "get_directory_alt(capt,root) not implemented.\n", SUnsupported::EMPTY, true},
};

// One body per row of the table.
template <size_t Row>
DIALOG_BUILTIN(unsupported)
{
    const SUnsupported& u = kUnsupported[Row];
    DebugConsole.Output("%s", u.line);
    if (u.result == SUnsupported::ZERO) ScriptValue_SetReal(result, 0.0);
    if (u.result == SUnsupported::ONE) ScriptValue_SetReal(result, 1.0);
    if (u.result == SUnsupported::EMPTY) SetText(result, "");
    if (u.clearInput) IO_Clear();
}

template <size_t... Rows>
void RegisterUnsupported(std::index_sequence<Rows...>)
{
    (Function_Add(kUnsupported[Rows].name, unsupported<Rows>, kUnsupported[Rows].args), ...);
}

} // namespace DialogBuiltin

void Interaction_RegisterDialogFunctions()
{
    using namespace DialogBuiltin;
    Dialog_ResetCaption();
    g_Splash = SSplashSettings{};
    Function_Add("show_message", show_message, 1);
    Function_Add("show_question", show_question, 1);
    Function_Add("show_error", show_error, 2);
    Function_Add("get_string", get_string, 2);
    Function_Add("get_integer", get_integer, 2);
    Function_Add("get_open_filename", get_open_filename, 2);
    Function_Add("get_save_filename", get_save_filename, 2);
    Function_Add("get_open_filename_ext", get_open_filename_ext, 4);
    Function_Add("get_save_filename_ext", get_save_filename_ext, 4);
    Function_Add("show_message_async", show_message_async, 1);
    Function_Add("show_question_async", show_question_async, 1);
    Function_Add("get_string_async", get_string_async, 2);
    Function_Add("get_integer_async", get_integer_async, 2);
    Function_Add("get_login_async", get_login_async, 2);
    Function_Add("splash_set_caption", splash_set_caption, 1);
    Function_Add("splash_set_fullscreen", splash_set_fullscreen, 1);
    Function_Add("splash_set_border", splash_set_border, 1);
    Function_Add("splash_set_adapt", splash_set_adapt, 1);
    Function_Add("splash_set_top", splash_set_top, 1);
    Function_Add("splash_set_main", splash_set_main, 1);
    Function_Add("splash_set_cursor", splash_set_cursor, 1);
    Function_Add("splash_set_interrupt", splash_set_interrupt, 1);
    Function_Add("splash_set_stop_key", splash_set_stop_key, 1);
    Function_Add("splash_set_stop_mouse", splash_set_stop_mouse, 1);
    Function_Add("splash_set_size", splash_set_size, 2);
    Function_Add("splash_set_color", splash_set_color, 1);
    Function_Add("splash_set_scale", splash_set_scale, 1);
    Function_Add("splash_show_video", show_nothing, 2);
    Function_Add("splash_show_image", show_nothing, 2);
    Function_Add("splash_show_text", show_nothing, 2);
    Function_Add("show_image", show_media, 3);
    Function_Add("show_video", show_media, 3);
    Function_Add("show_text", show_text, 4);
    RegisterUnsupported(std::make_index_sequence<std::size(kUnsupported)>());
}
