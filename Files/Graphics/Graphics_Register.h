// The offer routines of the modules that handle the graphics family's
// built-ins; RegisterGraphicFunctions calls each before registering the
// family in its fixed order.
#pragma once

void Display_OfferBuiltins();     // display and window built-ins, draw event and swf switches
void Colour_OfferBuiltins();      // colours, pixel reads, screen and surface saves
void Primitive_OfferBuiltins();   // draw colour and alpha, blends, shapes, user primitives
void Texture_OfferBuiltins();     // textures, uvs, surfaces and surface drawing
void TextDraw_OfferBuiltins();    // fonts, alignment, string sizes and text drawing
void SpriteDraw_OfferBuiltins();  // sprite and background drawing, draw_self
void Tile_OfferBuiltins();        // tiles and skeletons
