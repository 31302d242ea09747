// skillGetCost(skill, character level, player): the mana one cast costs: the
// skill's cost curve at the character level, cut by the passive that belongs
// to the skill, two item powers, the Warlock's class reduction and the
// player's Mana Cost Reduction, rounded to a whole number.
#include "game/scripts/skills/SkillsGet_Internal.h"

namespace {

struct SSkillsGetCostPassive {
    int16_t skill;
    int16_t passive;
};

// The skills whose cost a passive of the same class cuts.
constexpr SSkillsGetCostPassive kSkillsGetCostPassives[] = {
    {1, 45},    {294, 45},  {12, 48},   {317, 48},  {23, 46},   {318, 46},  {34, 47},   {331, 47},
    {41, 277},  {334, 277}, {335, 277}, {50, 347},  {366, 347}, {61, 382},  {381, 382}, {72, 418},
    {417, 418}, {85, 465},  {462, 465}, {463, 465}, {449, 83},  {450, 83},  {99, 485},  {484, 485},
    {101, 489}, {486, 489}, {487, 489}, {110, 517}, {516, 517}, {121, 550}, {549, 550}, {132, 582},
    {136, 582}, {148, 615}, {614, 615}, {158, 648}, {647, 648}, {169, 172}, {681, 172}, {711, 713},
    {712, 713},
};

constexpr double kSkillsGetStormGroup = 21;
constexpr double kSkillsGetWarlock = 4;
constexpr double kSkillsGetWarlockPassive = 198;

} // namespace

namespace qvx_units {

class SkillsGetCostRun : public skillsget::Numbers {
public:
    using Numbers::Numbers;
};

} // namespace qvx_units

QVX_SCRIPT_ON(SkillsGetCostRun, skillGetCost)
{
    const Real player = ArgReal(2);
    if (CallScript(qvx_Script_skillIsMastery, {Arg(0)}).IsTrue()) return 0;
    if (CallScript(qvx_Script_skillGetGroup, {Arg(0)}).AsReal() == Real(kSkillsGetStormGroup) &&
        Truth(HasPower(player, 1083)))
        return 0;

    const Real a = Call(F::ds_grid_get, {Global(G::skillIndex), Arg(0), 3}).AsReal();
    const Real b = Call(F::ds_grid_get, {Global(G::skillIndex), Arg(0), 4}).AsReal();
    const Real base = CalcStat(a, b, ArgReal(1));

    Real cost = base;
    const int32_t id = skillsget::SelectId(ArgReal(0));
    if (id == 54) cost = base * (Real(1) - HasPower(player, 1063));
    for (const SSkillsGetCostPassive& row : kSkillsGetCostPassives) {
        if (row.skill != id) continue;
        cost = Real(std::max(0.0, (Real(1) - Effect(row.passive, player)).d)) * base;
        break;
    }

    Real reduction = 0;
    if (Global(G::playerclass).At(ToInt(Trunc(player))).AsReal() == Real(kSkillsGetWarlock))
        reduction = Effect(kSkillsGetWarlockPassive, player);
    const Real total = std::min(1.0, (reduction + Stat(player, 61)).d);
    return Round(cost * (Real(1) - total));
}
