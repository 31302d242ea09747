// The active slots of the talent trees: the skills each slot offers, each
// player's pick for a slot, and the small tests and look-ups the talent
// screen makes about slots and requirements.
#include <cstdint>
#include <iterator>

#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"

namespace {

constexpr int32_t kSkillsTalentFirstSlot = 10001;
constexpr int32_t kSkillsTalentSlotsPerTree = 7;
constexpr int32_t kSkillsTalentOctagonPlace = 2;   // the third slot of every tree
constexpr double kSkillsTalentSlotAbove = 10000;   // slot ids lie strictly between these two
constexpr double kSkillsTalentSlotBelow = 100000;
constexpr int kSkillsTalentRequirementReads = 5;
constexpr int32_t kSkillsTalentTreeRight = 14;     // the player's tree grid is 15 x 9
constexpr int32_t kSkillsTalentTreeBottom = 8;
constexpr double kSkillsTalentNoone = -4;

// The members each slot offers, in the order of the player's choice list
// (0 ends a list of two), from slot 10001 on, 28 per class.
constexpr int16_t kSkillsTalentSlots[][3] = {
    // Templar: slots 10001 to 10028, seven per tree in tree order.
    {1, 294}, {3, 295, 296}, {8, 299, 300}, {5, 297, 298}, {9, 301, 302}, {2, 292, 293}, {303, 304, 305},
    {12, 317}, {14, 309, 308}, {17, 312, 313}, {16, 310, 311}, {20, 314, 315}, {13, 306, 307}, {22, 316},
    {23, 318}, {25, 320, 319}, {29, 325}, {30, 321, 322}, {31, 327, 326}, {27, 323}, {33, 328, 329},
    {34, 331}, {36, 333, 332}, {40, 338, 339}, {334, 335, 41}, {42, 340, 341}, {38, 336, 337}, {44, 342, 343},
    // Berserker: slots 10029 to 10056, seven per tree in tree order.
    {50, 366}, {52, 369, 370}, {55, 371, 372}, {54, 373, 374}, {375, 376, 377}, {367, 368}, {378, 379},
    {61, 381}, {63, 387, 388}, {391, 392, 393}, {65, 395, 396}, {399, 400, 401}, {383, 384, 385}, {404, 405, 406},
    {72, 417}, {74, 427, 428}, {423, 424}, {80, 430, 431}, {78, 434, 435}, {76, 419, 420}, {438, 439},
    {449, 450}, {91, 455, 456}, {165, 459, 460}, {85, 462, 463}, {87, 466, 467}, {77, 451, 452}, {470, 480},
    // Warden: slots 10057 to 10084, seven per tree in tree order.
    {99, 484}, {101, 486, 487}, {498, 499}, {103, 490, 491}, {107, 495, 494}, {100, 482, 481}, {503, 502},
    {110, 516}, {518, 519, 520}, {531, 118}, {114, 523, 524}, {116, 527, 528}, {513, 514}, {120, 533},
    {121, 549}, {123, 551, 552}, {127, 564, 565}, {555, 556, 557}, {130, 560, 561}, {111, 546}, {568, 129},
    {132, 136}, {134, 583, 584}, {595, 596}, {162, 587, 588}, {141, 591, 592}, {579, 580}, {598, 599},
    // Warlock: slots 10085 to 10112, seven per tree in tree order.
    {148, 614}, {616, 617, 618}, {629, 630}, {151, 621, 622}, {625, 626, 150}, {610, 611, 612}, {633, 634},
    {158, 647}, {649, 650, 651}, {662, 663, 664}, {654, 160, 655}, {166, 658, 659}, {643, 644}, {667, 668},
    {169, 681}, {171, 682, 683}, {175, 694}, {177, 686, 687}, {690, 173, 691}, {678, 679}, {179, 697},
    {711, 712}, {714, 715, 716}, {728, 729}, {719, 720, 721}, {724, 187, 725}, {708, 709}, {732, 733, 734},
};

constexpr int32_t kSkillsTalentSlotCount = 112;
constexpr int32_t kSkillsTalentLastSlot = kSkillsTalentFirstSlot + kSkillsTalentSlotCount - 1;
static_assert(std::size(kSkillsTalentSlots) == kSkillsTalentSlotCount);

// The members of the slot a value names by its whole part, or nullptr when
// it names no slot.
const int16_t* SkillsTalentMembersOf(qvx::Real value)
{
    const double whole = qvx::Trunc(value).d;
    if (!(whole >= kSkillsTalentFirstSlot && whole <= kSkillsTalentLastSlot)) return nullptr;
    return kSkillsTalentSlots[static_cast<int32_t>(whole) - kSkillsTalentFirstSlot];
}

} // namespace

// skillGetActiveSlotSkills(player, slot): the player's choice list emptied
// and filled with the slot's members; the last index of the list stored for
// the player's cursor. 1 when the slot has members, 0 for any other value.
QVX_SCRIPT(skillGetActiveSlotSkills)
{
    const int32_t player = ToInt(Trunc(ArgReal(0)));
    const Value list = Global(G::activeSkillList).At(player);
    Call(F::ds_list_clear, {list});
    if (const int16_t* members = SkillsTalentMembersOf(ArgReal(1))) {
        Value args[4] = {list};
        size_t count = 1;
        for (int i = 0; i < 3 && members[i] != 0; ++i) args[count++] = Value(members[i]);
        Call(F::ds_list_add, args, count);
    }
    const Real size = Call(F::ds_list_size, {list}).AsReal();
    if (size != 0) {
        Global(G::activeSkillSelectMax).SetAt(player, Value(size - 1));
        return 1;
    }
    Global(G::activeSkillSelectMax).SetAt(player, Value(0));
    return 0;
}

// skillSetActiveSlot(player, slot, skill): the player's pick for the slot,
// replacing an earlier one. Neither the slot nor the skill is checked.
QVX_SCRIPT_NO_VALUE(skillSetActiveSlot)
{
    const Value picks = Global(G::activeSkillSelectMap).At(ToInt(Trunc(ArgReal(0))));
    Call(F::ds_map_replace, {picks, Arg(1), Arg(2)});
}

// skillGetSelectedActive(player, value): what the player's tree shows for a
// layout value: the pick for a slot that has one, else the value itself.
QVX_SCRIPT(skillGetSelectedActive)
{
    const Value picks = Global(G::activeSkillSelectMap).At(ToInt(Trunc(ArgReal(0))));
    Value pick = Call(F::ds_map_find_value, {picks, Arg(1)});
    return pick.IsUndefined() ? Arg(1) : pick;
}

// skillIsEmptySlot(value): 1 for an active-slot id, that is, in a player's
// tree, a slot still without a pick.
QVX_SCRIPT(skillIsEmptySlot)
{
    const Real v = ArgReal(0);
    return v > kSkillsTalentSlotAbove && v < kSkillsTalentSlotBelow ? 1 : 0;
}

// slotIsOctagon(slot): 1 for the third slot of a tree, drawn as an octagon.
QVX_SCRIPT(slotIsOctagon)
{
    if (SkillsTalentMembersOf(ArgReal(0)) == nullptr) return 0;
    const int32_t place = (ToInt(Trunc(ArgReal(0))) - kSkillsTalentFirstSlot) % kSkillsTalentSlotsPerTree;
    return place == kSkillsTalentOctagonPlace ? 1 : 0;
}

// findActiveRequiredSkill(player, skill): the first of the skill's
// requirement entries (at most five, up to the first missing one) that
// stands anywhere in the player's tree grid; -4 when none does.
QVX_SCRIPT(findActiveRequiredSkill)
{
    const Value tree = Global(G::playerSkillTree).At(ToInt(Trunc(ArgReal(0))));
    const Value prefix = Call(F::string, {Arg(1)}) + Value("_");
    for (int i = 0; i < kSkillsTalentRequirementReads; ++i) {
        Value entry = Call(F::ds_map_find_value, {Global(G::skillRequired), prefix + Call(F::string, {i})});
        if (entry.IsUndefined()) break;
        const Value found =
            Call(F::ds_grid_value_exists, {tree, 0, 0, kSkillsTalentTreeRight, kSkillsTalentTreeBottom, entry});
        if (found.IsTrue()) return entry;
    }
    return kSkillsTalentNoone;
}
