// The special costs of the Warlock's two soul-cost skills, Death Shroud and
// Soul Eater: a cast of either needs as many souls as the skill's value and
// takes them when it starts. Every other skill has no special cost.
#include <cstring>

#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/skills/SkillsGet_Internal.h"

QVX_DECLARE_SCRIPT(warlockAddSoul);

namespace {

constexpr int32_t kSkillsCostDeathShroud = 644;
constexpr int32_t kSkillsCostSoulEater = 708;
constexpr double kSkillsCostSoulsHeld = 103;
constexpr double kSkillsCostSacrificeSound = 111;
constexpr double kSkillsCostSacrificePriority = 70;
constexpr double kSkillsCostRefusalTime = 90;
constexpr double kSkillsCostRefusalColour = 255;
constexpr double kSkillsCostRefusalSound = 370;

bool SkillsCostTakesSouls(qvx::Real skill)
{
    const int32_t id = skillsget::SelectId(skill);
    return id == kSkillsCostDeathShroud || id == kSkillsCostSoulEater;
}

// a >= b as scripts compare values: reals within the epsilon, texts by
// content, values of different kinds never.
bool SkillsCostAtLeast(const qvx::Value& a, const qvx::Value& b)
{
    if (a.IsReal() && b.IsReal()) return a.AsReal() >= b.AsReal();
    if (a.IsString() && b.IsString()) return std::strcmp(a.Text(), b.Text()) >= 0;
    return false;
}

} // namespace

namespace qvx_units {

class SkillsCostRun : public qvx::Script {
public:
    using Script::Script;

protected:
    // The souls the skill costs the player at the player's level of it.
    qvx::Value Souls()
    {
        const qvx::Value level = CallScript(qvx_Script_skillGetLevel, {Arg(1), Arg(0)});
        return CallScript(qvx_Script_skillGetValue, {Arg(0), level, 0, Arg(1)});
    }
};

} // namespace qvx_units

// spellCheckSpecialCost(skill, player): 1 when the player can pay the
// skill's special cost (or it has none); else 0, after telling the player.
QVX_SCRIPT_ON(SkillsCostRun, spellCheckSpecialCost)
{
    if (!SkillsCostTakesSouls(ArgReal(0))) return 1;
    const Value held = CallScript(qvx_Script_statGet, {Arg(1), kSkillsCostSoulsHeld});
    if (SkillsCostAtLeast(held, Souls())) return 1;
    const Value name = Global(G::playername).At(ToInt(Trunc(ArgReal(1))));
    CallScript(qvx_Script_announcementOverride,
               {Call(F::string, {name}) + Value(" does not have enough Souls!"), kSkillsCostRefusalTime,
                kSkillsCostRefusalColour, kSkillsCostRefusalSound});
    return 0;
}

// spellConsumeSpecialCost(skill, player): takes the souls of a soul-cost
// skill and plays the sacrifice; nothing for any other skill.
QVX_SCRIPT_NO_VALUE_ON(SkillsCostRun, spellConsumeSpecialCost)
{
    if (!SkillsCostTakesSouls(ArgReal(0))) return;
    CallScript(qvx_Script_warlockAddSoul, {Arg(1), Real(0) - Souls().AsReal()});
    CallScript(qvx_Script_audioQueueSound, {kSkillsCostSacrificeSound, kSkillsCostSacrificePriority});
}
