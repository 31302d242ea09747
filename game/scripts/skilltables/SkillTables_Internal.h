// The shape of one talent tree as the class skill scripts hold it: the
// layout cells, the skill definitions and the requirement links, each in the
// order they are written; and the writer that puts a class's trees into the
// skill tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "game/support/Support_Script.h"

namespace skilltables {

// One skillIndexData call. A null nextLevel is a call with 14 arguments (the
// next-level text stays empty); "" passes the empty text as the 15th.
struct SSkillRow {
    int16_t id;
    const char* name;
    int8_t type;
    int8_t element;
    int16_t cost;
    int16_t costFactor;
    int16_t cooldown;
    int8_t animation;
    int8_t stationary;
    int8_t group;
    int8_t maxRank;
    int16_t object;         // 0: none (stored as the invisible dummy skill object)
    int16_t hitSound;       // 0: none
    const char* description;
    const char* nextLevel;
};

// One layout cell: a skill id, an active-slot id or the tree's base skill.
struct SLayoutCell {
    int8_t x;
    int8_t y;
    int32_t value;
};

// One skillIndexRequirement call: the subject (a skill or an active slot) and
// its alternatives in order; 0 ends the list.
constexpr size_t kMaxRequirementEntries = 4;
struct SRequirementRow {
    int32_t subject;
    int32_t entries[kMaxRequirementEntries];
};

struct STreeBlock {
    int8_t tree;                       // 0 to 3; the class is the script's
    const SLayoutCell* cells;
    size_t cellCount;
    const SSkillRow* skills;
    size_t skillCount;
    const SRequirementRow* links;
    size_t linkCount;
};

// The four trees of each class script, in tree order.
constexpr size_t kTreesPerClass = 4;
extern const STreeBlock kTemplarTrees[kTreesPerClass];
extern const STreeBlock kBerserkerTrees[kTreesPerClass];
extern const STreeBlock kWardenTrees[kTreesPerClass];
extern const STreeBlock kWarlockTrees[kTreesPerClass];

// How a block treats its layout grid before writing the cells: the Templar's
// trees write into the grids skillIndexAll has just made; the other classes
// clear theirs first. Both leave the same grid.
enum class ELayoutStart { AsCreated, Cleared };

// Writes the blocks of class `cls` in order: for each, the layout cells into
// the grid at [cls, tree] of skillTree, then one skillIndexData call per
// skill and one skillIndexRequirement call per link, run as the class
// script's self.
class TreeWriter : public qvx::Script {
public:
    TreeWriter(CObjectInstance* self, CObjectInstance* other) : Script(self, other, 0, nullptr) {}
    void Write(int32_t cls, const STreeBlock* blocks, size_t blockCount, ELayoutStart start);
    // One definition outside any tree.
    void WriteSkill(const SSkillRow& row);

private:
    void WriteLink(const SRequirementRow& row);
};

} // namespace skilltables

// A block from three arrays of one tree.
#define SKILLTABLES_BLOCK(tree, cells, skills, links)                                                           \
    ::skilltables::STreeBlock                                                                                    \
    {                                                                                                            \
        (tree), (cells), std::size(cells), (skills), std::size(skills), (links), std::size(links)                \
    }
