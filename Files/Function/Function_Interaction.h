// Message boxes and dialogs.
#pragma once

// Shows the error dialog modally with the (laid-out) error text; its Ignore
// button is offered only when canContinue is set. Returns true when the
// dialog ended with Abort.
bool Dialog_ShowError(const char* text, bool canContinue);

// Shows a modal, top-most message box with the UTF-8 text, titled with the
// dialog caption; returns when it has been closed.
void ShowMessageBox(const char* text);

// Shows the open-file dialog (every file, "All Files (*.*)"; the file must
// exist): a new runtime text with the chosen path, or null when cancelled.
char* Dialog_ChooseExistingFile();

#include <cstdint>

struct JoystickApi;

// Registers the family: keyboard, mouse and joystick, dialogs, highscores.
void RegisterInteractionFunctions();
// The dialog built-ins of the family (part of its registration).
void Interaction_RegisterDialogFunctions();
// keyboard_check for compiled code: 1 or 0.
int32_t Compiled_KeyboardCheck(int32_t key);
// Finds the joysticks again (a device was plugged in or removed).
void DetectJoysticks();
// How many times DetectJoysticks ran (a test aid for the device-change path).
int Joystick_DetectCount();
// Tests: the joystick table to use in place of the port's (null: the port's
// again); a rescan is pending afterwards.
void Joystick_SetApiForTest(const JoystickApi* api);
