// Message boxes and dialogs.
#pragma once

// Shows the error dialog modally with the (laid-out) error text; its Ignore
// button is offered only when canContinue is set. Returns true when the
// dialog ended with Abort.
bool Dialog_ShowError(const char* text, bool canContinue);

// Shows a modal, top-most system message box with the UTF-8 text and the
// game's display name as its title; returns when it has been closed.
void ShowMessageBox(const char* text);

// Shows the open-file dialog (every file, "All Files (*.*)"; the file must
// exist): a new runtime text with the chosen path, or null when cancelled.
char* Dialog_ChooseExistingFile();

// SEAM test aids until the dialogs exist: the answer the error dialog gives,
// how often it was shown and with which can-continue flag.
void DialogSeam_SetErrorAnswer(bool abort);
int DialogSeam_ErrorCallCount();
bool DialogSeam_LastCanContinue();
// The text of the last message box (empty before the first) and how many
// were shown.
const char* DialogSeam_LastMessageBoxText();
int DialogSeam_MessageBoxCount();
// The path the open-file dialog answers with (copied; null: it is cancelled,
// the default).
void DialogSeam_SetChosenFile(const char* path);

#include <cstdint>

struct JoystickApi;

// Registers the keyboard, mouse and joystick built-ins of the family.
void RegisterInteractionFunctions();
// keyboard_check for compiled code: 1 or 0.
int32_t Compiled_KeyboardCheck(int32_t key);
// Finds the joysticks again (a device was plugged in or removed).
void DetectJoysticks();
// How many times DetectJoysticks ran (a test aid for the device-change path).
int Joystick_DetectCount();
// Tests: the joystick table to use in place of the port's (null: the port's
// again); a rescan is pending afterwards.
void Joystick_SetApiForTest(const JoystickApi* api);
