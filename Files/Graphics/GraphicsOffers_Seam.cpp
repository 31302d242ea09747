// SEAM: the modules that handle most of the graphics family are not built
// yet. Each routine below stands in for one module's offer routine and
// offers nothing, so its names are registered with the not-built handler;
// the module that builds them defines the routine and removes it here:
//   Colour_OfferBuiltins     colour, pixel-read and screenshot built-ins
//   Primitive_OfferBuiltins  draw colour, alpha and 2D primitive built-ins
//   TextDraw_OfferBuiltins   font, alignment, string size and text built-ins
//   SpriteDraw_OfferBuiltins sprite and background drawing built-ins, draw_self
#include "Files/Graphics/Graphics_Register.h"

void Colour_OfferBuiltins() {}
void Primitive_OfferBuiltins() {}
void TextDraw_OfferBuiltins() {}
void SpriteDraw_OfferBuiltins() {}
