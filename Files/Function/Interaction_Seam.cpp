// SEAM: the dialogs are not built yet; the message boxes and dialogs of the
// main-loop subsystem replace this file.
#include "Files/Function/Function_Interaction.h"

#include <cstdio>

namespace {
bool g_InteractionSeamAbort = false;
int g_InteractionSeamCalls = 0;
bool g_InteractionSeamCanContinue = false;
} // namespace

// Without the dialog the text goes where a person running the program can
// read it, and the answer is "ignore" (not abort) unless a test set it.
bool Dialog_ShowError(const char* text, bool canContinue)
{
    ++g_InteractionSeamCalls;
    g_InteractionSeamCanContinue = canContinue;
    std::fprintf(stderr, "%s\n", text != nullptr ? text : "");
    std::fflush(stderr);
    return g_InteractionSeamAbort;
}

void DialogSeam_SetErrorAnswer(bool abort)
{
    g_InteractionSeamAbort = abort;
}

int DialogSeam_ErrorCallCount()
{
    return g_InteractionSeamCalls;
}

bool DialogSeam_LastCanContinue()
{
    return g_InteractionSeamCanContinue;
}
