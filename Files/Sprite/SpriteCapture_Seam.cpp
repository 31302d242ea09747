// SEAM: reading the screen into a bitmap (the graphics device module) is not
// built yet; it replaces this file. Until then the screen gives no bitmap, so
// sprite_create_from_screen makes a sprite without frames and
// sprite_add_from_screen changes nothing.
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Sprite/Sprite_Builtins.h"

CBitmap32* SpriteCapture_Screen(int32_t /*x*/, int32_t /*y*/, int32_t /*w*/, int32_t /*h*/, bool /*removeBackground*/,
                                bool /*smooth*/, bool /*keepAlpha*/)
{
    SeamLog_Record("SpriteCapture_Screen");
    return nullptr;
}
