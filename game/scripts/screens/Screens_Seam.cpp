// Stand-ins until the character screens are built: surface_end (end drawing
// on a surface target) only records that it was called; getRaritySymbol
// (the glyph of an item quality) answers 0, a glyph no text holds;
// GUIcheckTreePoints(player, tree) (the recount of a player's points in the
// tree shown) only records the player and tree.
#include "game/scripts/screens/Screens.h"
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(surface_end, 0)
QVX_SEAM(getRaritySymbol, 0)
QVX_SEAM(GUIcheckTreePoints, 0)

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
