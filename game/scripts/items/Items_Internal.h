// Helpers shared by the item scripts' files.
#pragma once

#include <cstdint>

#include "game/support/Support_Script.h"

// The four keys of an enchant slot, in the order they are cleared.
inline constexpr const char* kItemEnchantPrefixes[] = {"enchant", "enchant_value", "enchant_solid", "enchant_locked"};

// A numbered key: the prefix and the decimal digits of a whole number n.
qvx::Value Items_Key(const char* prefix, int64_t n);

// Cell (x, y) of a grid, read as a script reads it.
qvx::Value Items_GridGet(const qvx::Value& grid, const qvx::Value& x, const qvx::Value& y);

// The equipment slot of an item type (-1 for a type that is not worn).
int32_t Items_SlotOfType(const qvx::Value& type);

// The level curve on reals: the value at level `level` between the value at
// level 0 and the value at level 100, rounded down, each step one double
// operation in a fixed order.
double Items_CalcStat(double atZero, double atHundred, double level);
