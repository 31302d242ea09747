// The scheduling priority of the program (what SetPriorityClass and
// SetThreadPriority did), as a nice value of the whole process.
#pragma once

// Levels: 2 high, 1 above normal, 0 normal, -1 below normal, -2 lowest,
// -3 idle. Raising the priority may be refused by the system; false then.
bool Port_SetProcessPriority(int level);
