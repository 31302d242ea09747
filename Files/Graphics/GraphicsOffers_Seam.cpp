// SEAM: the module that handles part of the graphics family is not built
// yet. The routine below stands in for its offer routine and offers nothing,
// so its names are registered with the not-built handler; the module that
// builds them defines the routine and removes it here:
//   TextDraw_OfferBuiltins   font, alignment, string size and text built-ins
#include "Files/Graphics/Graphics_Register.h"

void TextDraw_OfferBuiltins() {}
