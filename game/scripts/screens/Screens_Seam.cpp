// Stand-ins until the character screens are built:
// GUIcheckTreePoints(player, tree) (the recount of a player's points in the
// tree shown) only records the player and tree.
#include "game/scripts/screens/Screens.h"
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(GUIcheckTreePoints, 0)

// The talent, quest and stat windows: building the quest and stat pages
// (player), the talent screen's point effects (player), the gamepad and mouse
// navigation of the three windows (player) and the skill tooltip (player,
// scale, x, y) only record their calls.
QVX_SEAM(GUIcreateQuestscreen, 0)
QVX_SEAM(GUIcreateStatscreen, 0)
QVX_SEAM(GUItalentscreenAnimateAll, 0)
QVX_SEAM(GUInavigateTalents, 0)
QVX_SEAM(GUInavigateTalentsMouse, 0)
QVX_SEAM(GUInavigateQuest, 0)
QVX_SEAM(GUInavigateQuestMouse, 0)
QVX_SEAM(GUInavigateStats, 0)
QVX_SEAM(GUInavigateStatsMouse, 0)
QVX_SEAM(GUIdrawSkillTooltip, 0)

// gemcutterUpdateItem(player, item map): until the gem cutter's page is
// built, the call is recorded and the map's text kept as the player's gem
// cutter item (gemcutterItem[player]); writing it back into its grid slot
// and rebuilding the player's socket lists wait for that page.
namespace {

struct SGemcutterKeepItem final : qvx::Script {
    using Script::Script;
    void Run()
    {
        const qvx::Value text = Call(qvx::F::ds_map_write, {Arg(1)});
        Global(qvx::G::gemcutterItem).SetAt(qvx::ToInt(qvx::Trunc(ArgReal(0))), text);
    }
};

} // namespace

QVX_UNIT_SIGNATURE(qvx_Script_gemcutterUpdateItem)
{
    qvx::Seam_Run("gemcutterUpdateItem", 0, result, argc, args);
    if (argc >= 2) SGemcutterKeepItem(self, other, argc, args).Run();
    return result;
}

// Stand-ins until the character screens and the minimap are built: the
// refund of a player's skill or mastery points and the minimap entries of an
// instance or a rare item only record their calls.
QVX_SEAM(skillsReset, 0)
QVX_SEAM(masteryReset, 0)
QVX_SEAM(minimapAddEntity, 0)
QVX_SEAM(minimapAddRareLoot, 0)
