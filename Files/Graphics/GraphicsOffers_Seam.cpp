// SEAM: the modules that handle part of the graphics family are not built
// yet. Each routine below stands in for one module's offer routine and
// offers nothing, so its names are registered with the not-built handler;
// the module that builds them defines the routine and removes it here:
//   TextDraw_OfferBuiltins   font, alignment, string size and text built-ins
//   SpriteDraw_OfferBuiltins sprite and background drawing built-ins, draw_self
#include "Files/Graphics/Graphics_Register.h"

void TextDraw_OfferBuiltins() {}
void SpriteDraw_OfferBuiltins() {}
