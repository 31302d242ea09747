// Dialogs: message, question, error and file dialogs shown modally, and the
// asynchronous dialog requests. Every dialog first takes an answer a test
// queued; otherwise a person answers it on a display, and without a display
// it gives its default answer at once.
#include "Files/Debug/InputQuery.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <deque>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Font/Font_Default.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "Port/Win32/Clipboard.h"
#include "Port/Win32/Dialog.h"
#include "Port/Win32/System.h"

namespace {

constexpr int32_t kDialogEventSubtype = 63;
// Answers longer than this many bytes are cut (the exchange area's size).
constexpr size_t kAnswerLimit = 8194;
constexpr uint32_t kModalSliceMs = 15;

std::string g_DialogCaption;
bool g_DialogCaptionSet = false;

std::deque<DialogAnswer> g_QueuedAnswers;
int g_ShownCounts[static_cast<int>(EDialogKind::Count)] = {};
DialogShown g_LastShown[static_cast<int>(EDialogKind::Count)];

void Dialog_Record(EDialogKind kind, const DialogShown& shown)
{
    ++g_ShownCounts[static_cast<int>(kind)];
    g_LastShown[static_cast<int>(kind)] = shown;
}

bool Dialog_TakeQueued(DialogAnswer* answer)
{
    if (g_QueuedAnswers.empty()) return false;
    *answer = std::move(g_QueuedAnswers.front());
    g_QueuedAnswers.pop_front();
    return true;
}

bool Dialog_FirstPressIs(const DialogAnswer& answer, EDialogPress press)
{
    return !answer.presses.empty() && answer.presses.front() == press;
}

std::string Dialog_Cut(std::string text)
{
    if (text.size() > kAnswerLimit) text.resize(kAnswerLimit);
    return text;
}

void Dialog_Wipe(std::string* text)
{
    std::fill(text->begin(), text->end(), '\0');
    text->clear();
}

const PortDialogFont* Dialog_Font()
{
    static PortDialogFont font;
    font.bits = g_FontDefaultBits;
    font.rects = g_FontDefaultRects;
    font.first = FONT_DEFAULT_FIRST;
    font.last = FONT_DEFAULT_LAST;
    font.imageWidth = FONT_DEFAULT_IMAGE_WIDTH;
    font.imageHeight = FONT_DEFAULT_IMAGE_HEIGHT;
    return &font;
}

PortInputSpec Dialog_Spec(const char* title, const char* prompt, int fields)
{
    PortInputSpec spec;
    spec.title = title != nullptr ? title : "";
    spec.prompt = prompt != nullptr ? prompt : "";
    spec.fieldCount = fields;
    spec.font = Dialog_Font();
    return spec;
}

// Runs the input window until it is answered; false when it could not open
// or was cancelled. The window's texts come back in texts[0..1].
bool Dialog_RunInputWindow(const PortInputSpec& spec, std::string texts[2])
{
    PortInputWindow* window = Port_InputWindowOpen(spec);
    if (window == nullptr) return false;
    EPortInputState state;
    while ((state = Port_InputWindowService(window)) == PORT_INPUT_OPEN) Port_Sleep(kModalSliceMs);
    for (int f = 0; f < 2; ++f) texts[f] = Dialog_Cut(Port_InputWindowText(window, f));
    Port_InputWindowClose(window);
    return state == PORT_INPUT_OK;
}

bool Dialog_IsFile(const std::string& path)
{
    struct stat st = {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// ---- Caption -------------------------------------------------------------------------------------

const char* Dialog_Caption()
{
    if (g_DialogCaptionSet) return g_DialogCaption.c_str();
    return g_pGameDisplayName != nullptr ? g_pGameDisplayName : "";
}

void Dialog_SetCaption(const char* text)
{
    g_DialogCaption = text != nullptr ? text : "";
    g_DialogCaptionSet = true;
}

void Dialog_ResetCaption()
{
    g_DialogCaption.clear();
    g_DialogCaptionSet = false;
}

// ---- Modal dialogs -------------------------------------------------------------------------------

void Dialog_MessageBox(const char* text)
{
    Graphics_LeaveFullscreenForDialog();
    DialogShown shown;
    shown.title = Dialog_Caption();
    shown.text = text != nullptr ? text : "";
    Dialog_Record(EDialogKind::Message, shown);
    DialogAnswer answer;
    if (Dialog_TakeQueued(&answer)) return;
    // Without a display the text goes to standard error.
    Port_MessageBox(shown.title.c_str(), shown.text.c_str(), PORT_MB_TOPMOST);
}

void ShowMessageBox(const char* text)
{
    Dialog_MessageBox(text);
}

bool ShowQuestionDialog(const char* caption, const char* text)
{
    Graphics_LeaveFullscreenForDialog();
    DialogShown shown;
    shown.title = caption != nullptr ? caption : "";
    shown.text = text != nullptr ? text : "";
    Dialog_Record(EDialogKind::Question, shown);
    bool yes = false;
    DialogAnswer answer;
    if (Dialog_TakeQueued(&answer)) {
        yes = Dialog_FirstPressIs(answer, EDialogPress::Ok);
    } else {
        const char* buttons[] = {"Yes", "No"};
        yes = Port_ButtonBox(shown.title.c_str(), shown.text.c_str(), buttons, 2, 0, 1) == 0;
    }
    DebugConsole.Output(yes ? "Finished dialog - IDOK\n" : "Finished dialog - IDCANCEL\n");
    return yes;
}

bool InputQueryModal(const char* caption, const char* prompt, const char* defaultText, std::string* answerOut)
{
    Graphics_LeaveFullscreenForDialog();
    DialogShown shown;
    shown.title = caption != nullptr ? caption : "";
    shown.text = prompt != nullptr ? prompt : "";
    Dialog_Record(EDialogKind::Input, shown);
    DialogAnswer answer;
    if (Dialog_TakeQueued(&answer)) {
        if (!Dialog_FirstPressIs(answer, EDialogPress::Ok)) return false;
        *answerOut = Dialog_Cut(answer.text);
        return true;
    }
    PortInputSpec spec = Dialog_Spec(shown.title.c_str(), shown.text.c_str(), 1);
    spec.text[0] = Dialog_Cut(defaultText != nullptr ? defaultText : "");
    std::string texts[2];
    if (!Dialog_RunInputWindow(spec, texts)) return false;
    *answerOut = texts[0];
    return true;
}

bool Dialog_ShowError(const char* text, bool canContinue)
{
    DialogShown shown;
    shown.title = "Code Error";
    shown.text = text != nullptr ? text : "";
    shown.canContinue = canContinue;
    Dialog_Record(EDialogKind::Error, shown);
    std::string current = shown.text;
    const auto copy = [&current] { Port_ClipboardSetText(current.c_str()); };
    // Clear forgets the text: a later Copy empties the clipboard.
    const auto clear = [&current] { current.clear(); };
    DialogAnswer answer;
    if (Dialog_TakeQueued(&answer)) {
        for (EDialogPress press : answer.presses) {
            if (press == EDialogPress::Copy) copy();
            if (press == EDialogPress::Clear) clear();
            if (press == EDialogPress::Abort) return true;
            if (press == EDialogPress::Ignore && canContinue) return false;
        }
        return !canContinue;
    }
    if (!Port_DialogDisplayAvailable()) return !canContinue;
    const char* buttons[] = {"Copy", "Clear", "Abort", "Ignore"};
    const int count = canContinue ? 4 : 3;
    for (;;) {
        const int pressed = Port_ButtonBox(shown.title.c_str(), current.empty() ? " " : current.c_str(), buttons,
                                           count, 2, canContinue ? 3 : 2);
        if (pressed == 0) copy();
        else if (pressed == 1) clear();
        else if (pressed == 3) return false;
        else return true;   // Abort, or no box could be shown
    }
}

std::vector<std::string> Dialog_FilterEntries(const char* filter)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = filter != nullptr ? filter : ""; *p != '\0'; ++p) {
        if (*p == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += *p;
        }
    }
    if (!part.empty()) parts.push_back(part);
    std::vector<std::string> entries;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) entries.push_back(parts[i] + " (" + parts[i + 1] + ")");
    return entries;
}

std::string Dialog_DefaultExtension(const char* filter)
{
    const char* bar = filter != nullptr ? std::strchr(filter, '|') : nullptr;
    if (bar == nullptr) return std::string();
    const char* end = std::strchr(bar + 1, '|');
    const std::string pattern(bar + 1, end != nullptr ? end : bar + 1 + std::strlen(bar + 1));
    const size_t dot = pattern.find('.');
    return dot == std::string::npos ? std::string() : pattern.substr(dot + 1);
}

namespace {

// The file dialogs: a typed path, with the folder and the filter shown.
bool Dialog_FileDialog(bool save, const char* filter, const char* fileName, const char* folder, const char* title,
                       std::string* path)
{
    Graphics_LeaveFullscreenForDialog();
    DialogShown shown;
    shown.title = title != nullptr && *title != '\0' ? title : (save ? "Save As" : "Open");
    shown.text = fileName != nullptr ? std::string(fileName).substr(0, 260) : "";
    shown.filters = Dialog_FilterEntries(filter);
    if (save) shown.defaultExtension = Dialog_DefaultExtension(filter);
    shown.folder = folder != nullptr ? folder : "";
    Dialog_Record(save ? EDialogKind::SaveFile : EDialogKind::OpenFile, shown);

    // A relative name is taken in the dialog's folder; a save name without
    // an extension gets the filter's.
    const auto complete = [&shown, save](std::string typed) {
        if (typed.empty()) return typed;
        if (typed[0] != '/' && !shown.folder.empty()) {
            std::string base = shown.folder;
            if (base.back() != '/') base += '/';
            typed = base + typed;
        }
        const size_t slash = typed.rfind('/');
        const bool hasExtension = typed.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
        if (save && !hasExtension && !shown.defaultExtension.empty() && shown.defaultExtension.find('*') ==
                                                                              std::string::npos)
            typed += "." + shown.defaultExtension;
        return typed;
    };

    DialogAnswer answer;
    while (Dialog_TakeQueued(&answer)) {
        if (!Dialog_FirstPressIs(answer, EDialogPress::Ok)) return false;
        const std::string chosen = complete(answer.text);
        if (chosen.empty() || (!save && !Dialog_IsFile(chosen))) continue;   // asked again
        // A second press confirms replacing an existing file.
        if (save && Dialog_IsFile(chosen) &&
            !(answer.presses.size() > 1 && answer.presses[1] == EDialogPress::Ok))
            continue;
        *path = chosen;
        return true;
    }
    if (!Port_DialogDisplayAvailable()) return false;

    std::string prompt = "Folder: " + (shown.folder.empty() ? std::string(".") : shown.folder);
    for (const std::string& entry : shown.filters) prompt += "\rFilter: " + entry;
    std::string typed = shown.text;
    for (;;) {
        PortInputSpec spec = Dialog_Spec(shown.title.c_str(), prompt.c_str(), 1);
        spec.label[0] = "File name:";
        spec.text[0] = typed;
        std::string texts[2];
        if (!Dialog_RunInputWindow(spec, texts)) return false;
        typed = texts[0];
        const std::string chosen = complete(typed);
        if (chosen.empty()) continue;
        if (!save && !Dialog_IsFile(chosen)) {
            const char* ok[] = {"OK"};
            Port_ButtonBox(shown.title.c_str(), (chosen + "\nFile not found.").c_str(), ok, 1, 0, 0);
            continue;
        }
        if (save && Dialog_IsFile(chosen)) {
            const char* buttons[] = {"Yes", "No"};
            const std::string ask = chosen + " already exists.\nDo you want to replace it?";
            if (Port_ButtonBox(shown.title.c_str(), ask.c_str(), buttons, 2, 1, 1) != 0) continue;
        }
        *path = chosen;
        return true;
    }
}

} // namespace

bool OpenFileDialog(const char* filter, const char* fileName, const char* folder, const char* title,
                    std::string* path)
{
    return Dialog_FileDialog(false, filter, fileName, folder, title, path);
}

bool SaveFileDialog(const char* filter, const char* fileName, const char* folder, const char* title,
                    std::string* path)
{
    return Dialog_FileDialog(true, filter, fileName, folder, title, path);
}

char* Dialog_ChooseExistingFile()
{
    std::string path;
    if (!OpenFileDialog("All Files|*.*", "", "", "", &path)) return nullptr;
    return String_Duplicate(path.c_str());
}

// ---- Asynchronous dialogs -------------------------------------------------------------------------

namespace {

// A dialog request on the asynchronous request list (its `dialog` word set).
struct DIALOG_REQ_CONTEXT : HTTP_REQ_CONTEXT {
    DIALOG_REQ_CONTEXT(int32_t requestKind, const char* a, const char* b, const char* c);
    ~DIALOG_REQ_CONTEXT() override;

    int32_t kind;
    char* first = nullptr;    // caption (login: default user name)
    char* second = nullptr;   // prompt or text (login: default password)
    char* third = nullptr;    // input: default answer
    int32_t status = 0;
    std::string answer;       // login: the user name
    std::string password;     // login only; wiped with the request
};

int32_t DialogRequest_Process(HTTP_REQ_CONTEXT* context, void* userData, int32_t* asyncMapId);

DIALOG_REQ_CONTEXT::DIALOG_REQ_CONTEXT(int32_t requestKind, const char* a, const char* b, const char* c)
    : HTTP_REQ_CONTEXT(nullptr, 0, DialogRequest_Process, nullptr, nullptr), kind(requestKind)
{
    dialog = 1;
    if (a != nullptr) first = String_Duplicate(a);
    if (b != nullptr) second = String_Duplicate(b);
    if (c != nullptr) third = String_Duplicate(c);
}

DIALOG_REQ_CONTEXT::~DIALOG_REQ_CONTEXT()
{
    Runtime_Free(first);
    if (second != nullptr) std::memset(second, 0, std::strlen(second));   // may be a password
    Runtime_Free(second);
    Runtime_Free(third);
    Dialog_Wipe(&password);
}

// Waiting requests by id, oldest first; the open dialog is the oldest.
std::deque<int32_t> g_DialogQueue;
constexpr int32_t kNoDialog = -1;   // request ids start at 0
int32_t g_OpenDialogId = kNoDialog;
PortInputWindow* g_OpenDialogWindow = nullptr;
bool g_OpenDialogAnswered = false;   // an answer waits for the next service
DialogAnswer g_OpenDialogAnswer;

DIALOG_REQ_CONTEXT* DialogRequest_Find(int32_t id)
{
    for (HTTP_REQ_CONTEXT* c = g_AsyncRequestList; c != nullptr; c = c->next)
        if (c->id == id && c->dialog == 1) return static_cast<DIALOG_REQ_CONTEXT*>(c);
    return nullptr;
}

EDialogKind DialogRequest_ShownKind(int32_t kind)
{
    switch (kind) {
    case DIALOG_REQUEST_INPUT: return EDialogKind::Input;
    case DIALOG_REQUEST_QUESTION: return EDialogKind::Question;
    case DIALOG_REQUEST_LOGIN: return EDialogKind::Login;
    default: return EDialogKind::Message;
    }
}

void DialogRequest_OpenNext()
{
    while (!g_DialogQueue.empty() && DialogRequest_Find(g_DialogQueue.front()) == nullptr) g_DialogQueue.pop_front();
    if (g_DialogQueue.empty()) return;
    DIALOG_REQ_CONTEXT* request = DialogRequest_Find(g_DialogQueue.front());
    g_OpenDialogId = request->id;
    g_OpenDialogAnswered = false;
    g_OpenDialogAnswer = DialogAnswer{};

    DialogShown shown;
    shown.title = request->kind == DIALOG_REQUEST_LOGIN ? "Login" : (request->first != nullptr ? request->first : "");
    if (request->kind != DIALOG_REQUEST_LOGIN) shown.text = request->second != nullptr ? request->second : "";
    Dialog_Record(DialogRequest_ShownKind(request->kind), shown);

    if (Dialog_TakeQueued(&g_OpenDialogAnswer)) {
        g_OpenDialogAnswered = true;
        return;
    }
    PortInputSpec spec = Dialog_Spec(shown.title.c_str(), shown.text.c_str(), 0);
    switch (request->kind) {
    case DIALOG_REQUEST_INPUT:
        spec.fieldCount = 1;
        spec.text[0] = Dialog_Cut(request->third != nullptr ? request->third : "");
        break;
    case DIALOG_REQUEST_QUESTION:
        spec.okLabel = "Yes";
        spec.cancelLabel = "No";
        break;
    case DIALOG_REQUEST_MESSAGE: spec.noCancel = true; break;
    case DIALOG_REQUEST_LOGIN:
        spec.fieldCount = 2;
        spec.label[0] = "Username";
        spec.label[1] = "Password";
        spec.text[0] = Dialog_Cut(request->first != nullptr ? request->first : "");
        spec.text[1] = Dialog_Cut(request->second != nullptr ? request->second : "");
        spec.hidden[1] = true;
        break;
    default: break;
    }
    g_OpenDialogWindow = Port_InputWindowOpen(spec);
    Dialog_Wipe(&spec.text[1]);
    if (g_OpenDialogWindow == nullptr) {
        // No display: the default answer (message OK, the others cancelled).
        if (request->kind == DIALOG_REQUEST_MESSAGE) g_OpenDialogAnswer.presses.push_back(EDialogPress::Ok);
        g_OpenDialogAnswered = true;
    }
}

// Posts the open dialog's answer to its request, which completes.
void DialogRequest_Post(const DialogAnswer& answer)
{
    DIALOG_REQ_CONTEXT* request = DialogRequest_Find(g_OpenDialogId);
    g_OpenDialogId = kNoDialog;
    if (request == nullptr) return;
    const bool ok = Dialog_FirstPressIs(answer, EDialogPress::Ok);
    switch (request->kind) {
    case DIALOG_REQUEST_INPUT:
        request->status = ok ? 1 : 0;
        request->answer = ok ? Dialog_Cut(answer.text) : std::string();
        break;
    case DIALOG_REQUEST_QUESTION:
        request->status = ok ? 1 : 0;
        request->answer = ok ? "1" : "";
        DebugConsole.Output(ok ? "Finished dialog - IDOK\n" : "Finished dialog - IDCANCEL\n");
        break;
    case DIALOG_REQUEST_MESSAGE:
        request->status = 1;
        request->answer = "OK";
        break;
    case DIALOG_REQUEST_LOGIN:
        request->answer = ok ? Dialog_Cut(answer.text) : std::string();
        request->password = ok ? Dialog_Cut(answer.password) : std::string();
        request->status = request->answer.empty() ? 0 : static_cast<int32_t>(request->answer.size()) + 1;
        break;
    default: break;
    }
    request->state.store(ASYNC_STATE_COMPLETE);
}

int32_t DialogRequest_Process(HTTP_REQ_CONTEXT* context, void*, int32_t* asyncMapId)
{
    auto* request = static_cast<DIALOG_REQ_CONTEXT*>(context);
    const double id = request->id;
    const double status = request->status;
    switch (request->kind) {
    case DIALOG_REQUEST_MESSAGE:
        *asyncMapId = DsMap_CreateFrom(2, "id", id, nullptr, "status", status, nullptr);
        break;
    case DIALOG_REQUEST_LOGIN:
        *asyncMapId = DsMap_CreateFrom(4, "id", id, nullptr, "username", 0.0, request->answer.c_str(), "password", 0.0,
                                       request->password.c_str(), "status", status, nullptr);
        Dialog_Wipe(&request->password);
        break;
    default:
        *asyncMapId = DsMap_CreateFrom(4, "id", id, nullptr, "result", 0.0, request->answer.c_str(), "value",
                                       std::atof(request->answer.c_str()), nullptr, "status", status, nullptr);
        break;
    }
    // The request leaves the queue; the next waiting dialog opens.
    for (auto it = g_DialogQueue.begin(); it != g_DialogQueue.end(); ++it) {
        if (*it == request->id) {
            const bool wasOpen = it == g_DialogQueue.begin();
            g_DialogQueue.erase(it);
            if (wasOpen) DialogRequest_OpenNext();
            break;
        }
    }
    return kDialogEventSubtype;
}

} // namespace

int32_t DialogRequest_Create(int32_t kind, const char* first, const char* second, const char* third)
{
    Graphics_LeaveFullscreenForDialog();
    auto* request = new DIALOG_REQ_CONTEXT(kind, first, second, third);
    const int32_t id = request->id;
    g_DialogQueue.push_back(id);
    if (g_DialogQueue.size() == 1) DialogRequest_OpenNext();
    return id;
}

void InputQuery_ServiceDialogs()
{
    if (g_OpenDialogId == kNoDialog) return;
    if (g_OpenDialogAnswered) {
        g_OpenDialogAnswered = false;
        DialogAnswer answer = std::move(g_OpenDialogAnswer);
        g_OpenDialogAnswer = DialogAnswer{};
        DialogRequest_Post(answer);
        Dialog_Wipe(&answer.password);
        return;
    }
    if (g_OpenDialogWindow == nullptr) return;
    const EPortInputState state = Port_InputWindowService(g_OpenDialogWindow);
    if (state == PORT_INPUT_OPEN) return;
    DialogAnswer answer;
    answer.presses.push_back(state == PORT_INPUT_OK ? EDialogPress::Ok : EDialogPress::Cancel);
    answer.text = Port_InputWindowText(g_OpenDialogWindow, 0);
    answer.password = Port_InputWindowText(g_OpenDialogWindow, 1);
    Port_InputWindowClose(g_OpenDialogWindow);
    g_OpenDialogWindow = nullptr;
    DialogRequest_Post(answer);
    Dialog_Wipe(&answer.password);
}

// The dialog window takes its own events from the desktop directly; no
// message of the game's window is meant for it.
bool InputQuery_TakeWindowMessage(const PortMessage* /*message*/)
{
    return false;
}

// ---- Test aids ---------------------------------------------------------------------------------------

void DialogTest_QueueAnswer(const DialogAnswer& answer)
{
    g_QueuedAnswers.push_back(answer);
}

int DialogTest_Count(EDialogKind kind)
{
    return g_ShownCounts[static_cast<int>(kind)];
}

const DialogShown& DialogTest_Last(EDialogKind kind)
{
    return g_LastShown[static_cast<int>(kind)];
}

void DialogTest_Reset()
{
    g_QueuedAnswers.clear();
    for (int k = 0; k < static_cast<int>(EDialogKind::Count); ++k) {
        g_ShownCounts[k] = 0;
        g_LastShown[k] = DialogShown{};
    }
    // Waiting dialog requests leave the request list.
    HTTP_REQ_CONTEXT** link = &g_AsyncRequestList;
    while (*link != nullptr) {
        HTTP_REQ_CONTEXT* c = *link;
        if (c->dialog == 1) {
            *link = c->next;
            delete c;
        } else {
            link = &c->next;
        }
    }
    g_DialogQueue.clear();
    g_OpenDialogId = kNoDialog;
    g_OpenDialogAnswered = false;
    g_OpenDialogAnswer = DialogAnswer{};
    if (g_OpenDialogWindow != nullptr) Port_InputWindowClose(g_OpenDialogWindow);
    g_OpenDialogWindow = nullptr;
    Dialog_ResetCaption();
}
