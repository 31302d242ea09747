// SEAM: the joystick pass belongs to the keyboard, mouse and joystick
// built-ins (main-loop subsystem), not built yet; that module replaces this
// file. Until then there are no joysticks to raise events for, and the pass
// only records that it ran, so the order of a step's stages can be followed.
#include "Files/Run/Run_Event.h"
#include "Files/Runner/Runner_SeamLog.h"

void HandleJoystick()
{
    SeamLog_Record("HandleJoystick");
}
