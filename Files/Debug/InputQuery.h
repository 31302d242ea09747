// Dialogs: the dialog caption, the modal question, input, file and error
// dialogs, the message box, and the asynchronous dialogs (message, question,
// input and login dialogs that do not block the game and answer through an
// asynchronous event).
//
// Without a display nothing opens or blocks and each dialog gives its
// default answer: message OK (its text goes to standard error), question No,
// input cancelled, file none, error Ignore when the error can continue, else
// Abort; an asynchronous dialog answers at the next pump of the messages. Tests queue answers that
// any dialog takes before asking a person.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PortMessage;

// ---- The dialog caption -----------------------------------------------------------------------
// The title of the message box and of the dialogs: the game's display name
// until the window caption is set, then that caption.
const char* Dialog_Caption();
void Dialog_SetCaption(const char* text);
// Back to the display name (the interaction family's registration).
void Dialog_ResetCaption();

// ---- Modal dialogs ------------------------------------------------------------------------------
// The message box with the text, titled with the dialog caption.
void Dialog_MessageBox(const char* text);
// Yes/No question; true for Yes. Writes "Finished dialog - IDOK" or
// "Finished dialog - IDCANCEL" to the debug console.
bool ShowQuestionDialog(const char* caption, const char* text);
// Text input; true and the typed text when OK was pressed.
bool InputQueryModal(const char* caption, const char* prompt, const char* defaultText, std::string* answer);
// File dialogs; true and the chosen path. The filter is "description|pattern"
// pairs separated by "|"; folder and title may be empty. An open dialog only
// takes an existing file; a save dialog asks before replacing one.
bool OpenFileDialog(const char* filter, const char* fileName, const char* folder, const char* title,
                    std::string* path);
bool SaveFileDialog(const char* filter, const char* fileName, const char* folder, const char* title,
                    std::string* path);
// The entries of a dialog filter and the extension a save dialog adds.
std::vector<std::string> Dialog_FilterEntries(const char* filter);
std::string Dialog_DefaultExtension(const char* filter);

// ---- Asynchronous dialogs -------------------------------------------------------------------------
enum EDialogRequestKind : int32_t {
    DIALOG_REQUEST_INPUT = 0,
    DIALOG_REQUEST_QUESTION = 1,
    DIALOG_REQUEST_MESSAGE = 2,
    DIALOG_REQUEST_LOGIN = 3,
};
// Makes a request with copies of the texts (null stays null) and queues it;
// it opens at once when no other dialog waits. The request id.
int32_t DialogRequest_Create(int32_t kind, const char* first, const char* second, const char* third);
// Takes the answer of the open asynchronous dialog, if it has one (called
// whenever the window messages are pumped).
void InputQuery_ServiceDialogs();
// Offers a window message to the open asynchronous dialog; true when the
// dialog took it (it is then not dispatched further).
bool InputQuery_TakeWindowMessage(const PortMessage* message);

// ---- Test aids ---------------------------------------------------------------------------------------
enum class EDialogKind { Message, Question, Input, Login, OpenFile, SaveFile, Error, Count };
enum class EDialogPress { Ok, Cancel, Copy, Clear, Abort, Ignore };
// A queued answer: the buttons pressed in order (Ok also stands for Yes,
// Cancel for No) and the texts typed.
struct DialogAnswer {
    std::vector<EDialogPress> presses;
    std::string text;
    std::string password;
};
// What a dialog showed.
struct DialogShown {
    std::string title;
    std::string text;
    bool canContinue = false;             // error dialog: Ignore offered
    std::vector<std::string> filters;     // file dialogs: the filter entries
    std::string defaultExtension;         // save dialog
    std::string folder;                   // file dialogs
};
void DialogTest_QueueAnswer(const DialogAnswer& answer);
// How many dialogs of a kind were shown, and the last one.
int DialogTest_Count(EDialogKind kind);
const DialogShown& DialogTest_Last(EDialogKind kind);
// Forgets queued answers, counts, waiting dialog requests and the caption.
void DialogTest_Reset();
