// SEAM: the modules that handle most of the graphics family are not built
// yet. Each routine below stands in for one module's offer routine and
// offers nothing, so its names are registered with the not-built handler;
// the module that builds them defines the routine and removes it here:
//   Display_OfferBuiltins    display and window built-ins
//   Colour_OfferBuiltins     colour, pixel-read and screenshot built-ins
//   Primitive_OfferBuiltins  draw colour, alpha and 2D primitive built-ins
//   Texture_OfferBuiltins    texture and surface built-ins
//   SpriteDraw_OfferBuiltins sprite and background drawing built-ins, draw_self
//   Tile_OfferBuiltins       tile and skeleton built-ins
#include "Files/Graphics/Graphics_Register.h"

void Display_OfferBuiltins() {}
void Colour_OfferBuiltins() {}
void Primitive_OfferBuiltins() {}
void Texture_OfferBuiltins() {}
void SpriteDraw_OfferBuiltins() {}
void Tile_OfferBuiltins() {}
