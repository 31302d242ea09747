// SEAM: the frame profiler (platform services) is not available yet; the
// profiler module replaces this file. Until then sections are not recorded.
#include "Files/Graphics/Graphics_Services.h"

void Profiler_Begin(int, int) {}
void Profiler_End() {}
