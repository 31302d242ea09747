// SEAM: the dialogs are not built yet; the message boxes and dialogs of the
// main-loop subsystem replace this file.
#include "Files/Function/Function_Interaction.h"

#include <cstdio>
#include <string>

#include "Files/Base/Value.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Platform/MemoryManager.h"
#include "Port/Win32/MessageBox.h"

namespace {
bool g_InteractionSeamAbort = false;
int g_InteractionSeamCalls = 0;
bool g_InteractionSeamCanContinue = false;
int g_InteractionSeamMessageBoxes = 0;
std::string g_InteractionSeamMessageBoxText;
char* g_InteractionSeamChosenFile = nullptr;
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

// The platform's plain message box stands in for the dialog module's (which
// also leaves full screen first and titles the box with the display name).
void ShowMessageBox(const char* text)
{
    ++g_InteractionSeamMessageBoxes;
    g_InteractionSeamMessageBoxText = text != nullptr ? text : "";
    Port_MessageBox("", g_InteractionSeamMessageBoxText.c_str(), PORT_MB_TOPMOST);
}

const char* DialogSeam_LastMessageBoxText()
{
    return g_InteractionSeamMessageBoxText.c_str();
}

int DialogSeam_MessageBoxCount()
{
    return g_InteractionSeamMessageBoxes;
}

// Without the dialog the open-file dialog is cancelled (or answers with the
// path a test set).
char* Dialog_ChooseExistingFile()
{
    SeamLog_Record("Dialog_ChooseExistingFile");
    return String_Duplicate(g_InteractionSeamChosenFile);
}

void DialogSeam_SetChosenFile(const char* path)
{
    MemoryManager_Free(g_InteractionSeamChosenFile);
    g_InteractionSeamChosenFile = String_Duplicate(path);
}
