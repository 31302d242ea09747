// The steps that the item builders (from an item id, as text, at random)
// share: the identity keys, the base stats from the item type's stat grid
// column, and the chance of sockets.
#pragma once

#include <cstdint>

#include "game/support/Support_Script.h"

class ItemBuild : public qvx::Script {
public:
    using Script::Script;

    // "id", "level", "type" and "quality".
    void WriteFacts(const qvx::Value& item, const qvx::Value& id, const qvx::Value& level,
                    const qvx::Value& quality);
    // "class", "hp", "mp", "stam", "attackspeed", "crit" and "dmg" (a
    // weapon's damage roll divided by its attack speed, rounded down), with
    // one genStat draw each for hp, mp and dmg. Returns the damage divisor.
    qvx::Value WriteStats(const qvx::Value& item, const qvx::Value& id, const qvx::Value& level,
                          const qvx::Value& quality);
    // Enchant slot n: "enchant" + n, "enchant_value" + n, "enchant_solid" + n.
    void WriteEnchantSlot(const qvx::Value& item, int32_t n, const qvx::Value& id, const qvx::Value& value,
                          int solid);
    // One draw of irandom(max(0, 9 - ceil(quality * 1.5))); sockets on 0.
    void RollSocketChance(const qvx::Value& item, const qvx::Value& quality);
    // The level curve of stat row pair (row, row + 1) of item type `type`.
    qvx::Value CurveOf(const qvx::Value& type, int row, const qvx::Value& level);
    // Cell (type, row) of statIndex.
    qvx::Value StatCell(const qvx::Value& type, int row);
};
