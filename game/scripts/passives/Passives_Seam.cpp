// Stand-in until the masteries are built: masterySkillIndexAll records its
// call and makes the two mastery tables the skill readers look in, both
// empty: masterySkillIndex, a grid of 500 x 6 cleared to 0, and the
// requirement map masterySkillRequired. The mastery pages of the talent
// trees stay empty.
#include "game/scripts/passives/Passives.h"
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

namespace {

struct MasteryTablesStandIn : qvx::Script {
    using Script::Script;
    void Run()
    {
        Global(qvx::G::masterySkillIndex) = Call(qvx::F::ds_grid_create, {500, 6});
        Global(qvx::G::masterySkillRequired) = Call(qvx::F::ds_map_create);
        Call(qvx::F::ds_grid_clear, {Global(qvx::G::masterySkillIndex), 0});
        Call(qvx::F::ds_map_clear, {Global(qvx::G::masterySkillRequired)});
    }
};

} // namespace

QVX_UNIT_SIGNATURE(qvx_Script_masterySkillIndexAll)
{
    qvx::Value unused;    // no value of its own: the caller's result stays as it was
    qvx::Seam_Run("masterySkillIndexAll", 0, unused.Raw(), argc, args);
    MasteryTablesStandIn(self, other, argc, args).Run();
    return result;
}

// Stand-ins until the passive skills are built: the evasion, on-hit,
// on-hurt and on-kill passives and the Berserker's rage gain only record
// their calls.
QVX_SEAM(evasionTriggerSkill, 0)
QVX_SEAM(playerPassiveOnHit, 0)
QVX_SEAM(playerPassiveOnHurt, 0)
QVX_SEAM(playerPassiveOnKill, 0)
QVX_SEAM(berserkerAddRage, 0)

// Stand-ins until the Expulsion and Soul Steal passives are built: their
// triggers only record their calls.
QVX_SEAM(passiveExpulsionTrigger, 0)
QVX_SEAM(passiveSoulStealTrigger, 0)
