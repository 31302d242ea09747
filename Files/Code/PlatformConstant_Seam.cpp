// SEAM: the platform services (operating system, device, browser, challenge,
// leaderboard and achievement codes) are not built yet; the platform services
// subsystem replaces this file with the registration of its constants. Until
// then there are no platform constants: the table ends with the built-ins.
#include "Files/Code/Code_Constant.h"

void RegisterPlatformConstants()
{
}
