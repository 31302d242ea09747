// Stand-in until casting and skill numbers are built:
// skillGetSelectedActive(player, value) records its call and answers the
// skill the player picked for that value in activeSkillSelectMap[player], or
// the value itself when the map holds no pick for it.
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

namespace {

struct SelectedActiveStandIn : qvx::Script {
    using Script::Script;
    qvx::Value Run()
    {
        const qvx::Value picks = Global(qvx::G::activeSkillSelectMap).At(ToInt(Trunc(ArgReal(0))));
        const qvx::Value pick = Call(qvx::F::ds_map_find_value, {picks, Arg(1)});
        return pick.IsUndefined() ? Arg(1) : pick;
    }
};

} // namespace

QVX_UNIT_SIGNATURE(qvx_Script_skillGetSelectedActive)
{
    qvx::Seam_Run("skillGetSelectedActive", 0, result, argc, args);
    return qvx::Script::Return(result, SelectedActiveStandIn(self, other, argc, args).Run());
}

