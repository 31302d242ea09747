// Message boxes and dialogs.
#pragma once

// Shows the error dialog modally with the (laid-out) error text; its Ignore
// button is offered only when canContinue is set. Returns true when the
// dialog ended with Abort.
bool Dialog_ShowError(const char* text, bool canContinue);

// SEAM test aids until the dialogs exist: the answer the error dialog gives,
// how often it was shown and with which can-continue flag.
void DialogSeam_SetErrorAnswer(bool abort);
int DialogSeam_ErrorCallCount();
bool DialogSeam_LastCanContinue();
