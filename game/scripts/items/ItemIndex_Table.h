// The rows of the item tables: one base item each, registered in order
// through itemDataAdd and, when it has base enchants, itemDataAddExt.
#pragma once

#include <cstddef>
#include <cstdint>

// No own sound: the row is registered with twelve arguments.
inline constexpr int32_t kItemNoSound = INT32_MIN;

struct SItemRow {
    int16_t id;
    const char* name;
    int16_t type;
    double speed;
    double crit;
    int16_t quality;      // minimum quality
    int16_t level;        // minimum level
    int16_t cls;          // 0 every class, 1 Templar, 2 Berserker, 3 Warden, 4 Warlock
    int16_t image;
    const char* description;
    const char* special;
    int16_t drop;         // droppable flag
    int32_t sound;        // kItemNoSound, or the sound argument (a sound index, 0 or -4)
    int16_t enchants[10]; // enchant id, value, ... ; 0 ends the pairs
};

// Registers the rows in order.
void ItemTable_Register(const SItemRow* rows, size_t count);

template <size_t N>
void ItemTable_Register(const SItemRow (&rows)[N])
{
    ItemTable_Register(rows, N);
}
