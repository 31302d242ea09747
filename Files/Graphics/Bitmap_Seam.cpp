// SEAM: bitmaps are not built yet; the bitmap module of the graphics
// subsystem replaces this file. Until then no bitmap can be made.
#include "Files/Graphics/Graphics_Services.h"

TBitmap* TBitmap_Create32(int, int) { return nullptr; }
bool TBitmap_Lock(TBitmap*, uint8_t**, int*) { return false; }
void TBitmap_Unlock(TBitmap*) {}
