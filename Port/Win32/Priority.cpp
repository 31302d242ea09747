#include "Port/Win32/Priority.h"

#include <sys/resource.h>

bool Port_SetProcessPriority(int level)
{
    int nice = 0;
    switch (level) {
    case 2: nice = -10; break;
    case 1: nice = -5; break;
    case -1: nice = 5; break;
    case -2: nice = 10; break;
    case -3: nice = 19; break;
    default: nice = 0; break;
    }
    return setpriority(PRIO_PROCESS, 0, nice) == 0;
}
