// Script-visible numbers for texture page items (sprite_get_texture and its
// siblings hand them to scripts). A number is looked up in a table and
// checked before use, never turned back into an address; an item that is
// freed is forgotten, so its number then names nothing.
#pragma once

#include <cstdint>

struct STexturePageItem;

// Numbers start here, above every 32-bit texture page index a script can pass.
constexpr int64_t TPITEM_HANDLE_BASE = int64_t(1) << 32;

// The item's number (the same one each time while it is known).
int64_t TPItem_ToHandle(STexturePageItem* item);
// Forgets the item (its memory is about to be freed).
void TPItem_ForgetHandle(const STexturePageItem* item);
// Forgets every item (the game data is going).
void TPItem_ForgetAllHandles();
