// Stand-ins until the players in the world are built. The player variable
// map scripts keep their values in playerVars[player], as the roster makes
// it, so that the gear keys a recalculation writes can be read back:
// playerGetVar(player, key) answers the stored value (0 when absent or for
// a negative player), playerSetVar stores it and playerResetGearVars sets
// the four gear keys to 0. The player's tint answers -4 (none), the element
// bonus of thorns 1 (no bonus); the companion check and the re-validation of
// the bound skills only record their calls.
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(getPlayerModColor, -4)
QVX_SEAM(playerGetElementBonus, 1)
QVX_SEAM(playerCheckCompanions, 0)
QVX_SEAM(playerGetSpells, 0)

namespace {

struct PlayerVarsStandIn : qvx::Script {
    using Script::Script;
    qvx::Value Map() { return Global(qvx::G::playerVars).At(ToInt(Trunc(ArgReal(0)))); }
    qvx::Value Get()
    {
        if (ArgReal(0) < 0) return 0;
        const qvx::Value v = Call(qvx::F::ds_map_find_value, {Map(), Arg(1)});
        return v.IsUndefined() ? qvx::Value(0) : v;
    }
    void Put(const qvx::Value& key, const qvx::Value& value) { Call(qvx::F::ds_map_set, {Map(), key, value}); }
    void PutArgs() { Put(Arg(1), Arg(2)); }
};

} // namespace

QVX_UNIT_SIGNATURE(qvx_Script_playerGetVar)
{
    qvx::Seam_Run("playerGetVar", 0, result, argc, args);
    return qvx::Script::Return(result, PlayerVarsStandIn(self, other, argc, args).Get());
}

QVX_UNIT_SIGNATURE(qvx_Script_playerSetVar)
{
    qvx::Seam_Run("playerSetVar", 0, result, argc, args);
    PlayerVarsStandIn(self, other, argc, args).PutArgs();
    return result;
}

QVX_UNIT_SIGNATURE(qvx_Script_playerResetGearVars)
{
    qvx::Seam_Run("playerResetGearVars", 0, result, argc, args);
    PlayerVarsStandIn vars(self, other, argc, args);
    for (const char* key : {"hastome", "hasshield", "gemcount", "itemswithgems"}) vars.Put(key, 0);
    return result;
}
