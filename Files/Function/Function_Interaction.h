// Message boxes and dialogs.
#pragma once

// Shows the error dialog modally with the (laid-out) error text; its Ignore
// button is offered only when canContinue is set. Returns true when the
// dialog ended with Abort.
bool Dialog_ShowError(const char* text, bool canContinue);

// Shows a modal, top-most system message box with the UTF-8 text and the
// game's display name as its title; returns when it has been closed.
void ShowMessageBox(const char* text);

// SEAM test aids until the dialogs exist: the answer the error dialog gives,
// how often it was shown and with which can-continue flag.
void DialogSeam_SetErrorAnswer(bool abort);
int DialogSeam_ErrorCallCount();
bool DialogSeam_LastCanContinue();
// The text of the last message box (empty before the first) and how many
// were shown.
const char* DialogSeam_LastMessageBoxText();
int DialogSeam_MessageBoxCount();

// Finds the joysticks again (a device was plugged in or removed).
void DetectJoysticks();
// SEAM test aid until the joysticks exist: how many times DetectJoysticks ran.
int InteractionSeam_DetectJoysticksCount();
