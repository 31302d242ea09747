// SEAM: texture pages made from bitmaps belong to the texture page module
// of the graphics subsystem (Files/Graphics/Graphics_Texture), which is not
// built yet and replaces this file. Until then a bitmap's page is made from
// its pixels through the page stand-in, and preloading does nothing.
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Services.h"

int TexPage_CreateFromBitmap(const CBitmap32* bitmap)
{
    if (bitmap == nullptr || !bitmap->IsValid()) return -1;
    return TexPage_CreateFromPixels(bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetData());
}

void TexPage_Preload(int /*page*/) {}
