// The per-step upkeep of a living player: short cooldowns and timers count
// down every step; every sixth step health and mana regenerate, rage and
// souls fade, idle companions heal and the HUD bars are redrawn.
#include "game/scripts/hud/Hud.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(warlockAddSoul);

namespace {

// A countdown lowered by 1 while above 0.5: it rests at 0, and a negative
// value holds for good.
void CountDown(qvx::Slot cell)
{
    if (cell.AsReal() > 0.5) cell -= qvx::Real(1);
}

} // namespace

QVX_SCRIPT(playerRegeneration)
{
    if (Self(I::death).Get().IsTrue()) return 0;
    CountDown(Self(I::leechcd));
    CountDown(Self(I::vampcd));
    if (!(Self(I::regtick).AsReal() > 0.5)) {
        const Value player = Self(I::ID).Get();
        const Real c = Global(G::playerclass).At(ToInt(Trunc(player.AsReal()))).AsReal();
        if (c == 2 && Self(I::ragetick).AsReal() == 0) CallScript(qvx_Script_berserkerAddRage, {player, -0.2});
        if (c == 4 && Self(I::soultick).AsReal() == 0) CallScript(qvx_Script_warlockAddSoul, {player, -1});

        const Value hp = Self(I::hp).Get();
        Self(I::hp) = Call(F::clamp, {hp, hp + Self(I::hpreg).Get() / Value(10), Self(I::maxhp).Get()});
        const Real me = GetReal(B::id);
        QVX_WITH(ids::friendly)
        {
            if (Self(I::follower).Get().IsTrue() && Self(I::papi).AsReal() == me && !Self(I::chase).Get().IsTrue()) {
                const Value chp = Self(I::hp).Get();
                Self(I::hp) = Call(F::clamp, {chp + Self(I::maxhp).Get() * Value(0.002), chp, Self(I::maxhp).Get()});
            }
        }
        if (Self(I::hp).AsReal() / Self(I::maxhp).AsReal() > 0.3) Self(I::hpwarning) = 0;
        const Value mana = Self(I::mana).Get();
        Self(I::mana) = Call(F::clamp, {mana, mana + Self(I::manareg).Get() / Value(10), Self(I::maxmana).Get()});
        const int p = ToInt(Trunc(player.AsReal()));
        if (Self(I::hp).AsReal() == Self(I::maxhp).AsReal()) Global(G::playerPotionHot).SetAt(p, 0);
        if (Self(I::mana).AsReal() == Self(I::maxmana).AsReal()) Global(G::playerPotionMot).SetAt(p, 0);
        Self(I::regtick) = 6;
        CallScript(qvx_Script_GUIflagBarUpdate, {player});
    }
    Self(I::regtick) -= Real(1);
    CountDown(Self(I::ragetick));
    CountDown(Self(I::soultick));
    return 0;
}
