// SEAM: the asynchronous dialogs are not built yet; the asynchronous dialogs
// of the main-loop subsystem replace this file. Until then no dialog is ever
// open, so no message is taken.
#include "Files/Debug/InputQuery.h"

bool InputQuery_TakeWindowMessage(const PortMessage* /*message*/)
{
    return false;
}
