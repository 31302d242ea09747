// Item powers: each player's power map (a power id and its strength), the
// hooks that turn combat and casting events into power triggers, and the
// standing effects of powers that a stat recalculation applies.
#include "game/scripts/items/Items.h"
#include "game/scripts/players/Players_Internal.h"

namespace qvx_units {

struct PowerMap : PlayerScript {
    using PlayerScript::PlayerScript;

    // The map of a player 0 to 3; undefined for any other number.
    Value Map(Real player)
    {
        if (player < 0 || player > 3) return Value();
        return Global(G::playerPowerIndex).At(ToInt(Trunc(player)));
    }
    Value Find(Real player, const Value& key)
    {
        const Value map = Map(player);
        if (map.IsUndefined()) return 0;
        const Value found = Call(F::ds_map_find_value, {map, key});
        return found.IsUndefined() ? Value(0) : found;
    }
};

// The hooks: each fires a fixed list of powers in a fixed order; the trigger
// itself asks whether the player holds each one.
struct PowerHooks : PlayerScript {
    using PlayerScript::PlayerScript;

    void Fire(const Value& player, std::initializer_list<double> powers, const Value& value)
    {
        for (double power : powers) CallScript(qvx_Script_playerPowerTrigger, {player, power, value});
    }
    bool SelfIsNoPlayer() { return Self(I::ID).AsReal() < 0; }
};

} // namespace qvx_units

using qvx_units::PowerHooks;
using qvx_units::PowerMap;

// playerGrantPower(player, power, strength): the power's presence flag under
// its id's text and its strength under the text followed by "pow"; a second
// grant replaces the strength.
QVX_SCRIPT_NO_VALUE(playerGrantPower)
{
    PowerMap m(self, other, 0, nullptr);
    const Value map = m.Map(ArgReal(0));
    if (map.IsUndefined()) return;
    const Value key = Call(F::string, {Arg(1)});
    Call(F::ds_map_set, {map, key, 1});
    Call(F::ds_map_set, {map, key + Value("pow"), Arg(2)});
}

// playerHasPower(player, power): the stored presence flag, 0 when the power is
// not held or the player number lies outside 0 to 3.
QVX_SCRIPT(playerHasPower)
{
    return PowerMap(self, other, 0, nullptr).Find(ArgReal(0), Call(F::string, {Arg(1)}));
}

// playerGetPowerStrength(player, power): the stored strength, 0 when the
// power is not held or the player number lies outside 0 to 3.
QVX_SCRIPT(playerGetPowerStrength)
{
    return PowerMap(self, other, 0, nullptr).Find(ArgReal(0), Call(F::string, {Arg(1)}) + Value("pow"));
}

// playerFlushPowers(player): the player holds no power any more.
QVX_SCRIPT_NO_VALUE(playerFlushPowers)
{
    const Value map = PowerMap(self, other, 0, nullptr).Map(ArgReal(0));
    if (!map.IsUndefined()) Call(F::ds_map_clear, {map});
}

// playerPowerCheckHurt(player), run on the hurt player.
QVX_SCRIPT_NO_VALUE(playerPowerCheckHurt)
{
    PowerHooks h(self, other, 0, nullptr);
    if (h.SelfIsNoPlayer()) return;
    h.Fire(Arg(0), {1310, 1058, 1074}, 1);
}

// playerPowerCheckBlock(player), run on the player who blocked.
QVX_SCRIPT_NO_VALUE(playerPowerCheckBlock)
{
    PowerHooks h(self, other, 0, nullptr);
    if (h.SelfIsNoPlayer()) return;
    h.Fire(Arg(0), {1015, 1085}, 1);
}

// playerPowerCheckHit(player, victim, critical, damage), run on the victim.
// The damage is copied first: a power that raises the hit's damage does not
// reach the powers after it.
QVX_SCRIPT_NO_VALUE(playerPowerCheckHit)
{
    PowerHooks h(self, other, 0, nullptr);
    const Value player = Arg(0);
    const Value victim = Arg(1);
    const Value critical = Arg(2);
    const Value damage = Arg(3);
    h.Fire(player, {1301}, 1);
    h.Fire(player, {1315, 1038, 1037, 1355, 1078}, victim);
    h.Fire(player, {1071}, damage);
    h.Fire(player, {1001}, critical);
}

// playerPowerCheckKill(player, dead actor), for every player at every death.
QVX_SCRIPT_NO_VALUE(playerPowerCheckKill)
{
    PowerHooks h(self, other, 0, nullptr);
    const Value victim = Arg(1);
    h.Fire(Arg(0), {1072, 1075}, victim);
}

// playerPowerCheckCast(player, element, target): a Frost cast.
QVX_SCRIPT_NO_VALUE(playerPowerCheckCast)
{
    PowerHooks h(self, other, 0, nullptr);
    if (ArgReal(1) != 2) return;
    const Value target = Arg(2);
    h.Fire(Arg(0), {1076}, target);
}

namespace {

// A class's powers in the order they are checked; a positive stat is the
// element damage stat a 2-part set power raises by its strength, 0 a power
// with an effect of its own.
struct SClassPower {
    double power;
    double stat;
};

constexpr SClassPower kTemplarPowers[] = {{1300, 44}, {1303, 40}, {1306, 42}, {1309, 45}, {1313, 44},
                                          {1316, 40}, {1319, 45}, {1012, 0},  {1013, 0}};
constexpr SClassPower kBerserkerPowers[] = {{1325, 45}, {1322, 45}, {1328, 42}, {1331, 42}, {1334, 40}, {1337, 40},
                                            {1338, 0},  {1340, 41}, {1343, 41}, {1345, 0},  {1034, 0}};
constexpr SClassPower kWardenPowers[] = {{1346, 45}, {1350, 45}, {1353, 42}, {1356, 42}, {1359, 43},
                                         {1362, 43}, {1365, 41}, {1368, 41}, {1079, 0}};
constexpr SClassPower kWarlockPowers[] = {{1389, 43}, {1392, 43}, {1380, 41}, {1377, 41}, {1378, 0}, {1371, 40},
                                          {1373, 0},  {1374, 40}, {1383, 58}, {1386, 58}, {1387, 0}, {1084, 0}};


} // namespace

namespace qvx_units {

struct PowerStanding : PlayerScript {
    using PlayerScript::PlayerScript;

    Value player;
    Value s;    // the strength of the power being applied

    bool Held(double power)
    {
        if (!HasPower(player, power)) return false;
        s = Strength(player, power);
        return true;
    }
    void ItemBuff(double buff, double extra) { ApplyBuff({buff, 0, -99, 1, 0, 1, 1, extra}); }

    void FirstPass()
    {
        const Real cls = Trunc(Global(G::playerclass).At(ToInt(player.AsReal())).AsReal());
        auto run = [&](const SClassPower* list, size_t n) {
            for (size_t i = 0; i < n; ++i) {
                if (!Held(list[i].power)) continue;
                if (list[i].stat > 0)
                    StatAdd(player, list[i].stat, s);
                else
                    Apply(list[i].power);
            }
        };
        if (cls == 1) run(kTemplarPowers, std::size(kTemplarPowers));
        if (cls == 2) run(kBerserkerPowers, std::size(kBerserkerPowers));
        if (cls == 3) run(kWardenPowers, std::size(kWardenPowers));
        if (cls == 4) run(kWarlockPowers, std::size(kWarlockPowers));
        for (double power : {1060, 1059, 1011, 1068, 1067, 1005, 1039})
            if (Held(power)) Apply(power);
    }

    void FinalPass()
    {
        for (double power : {1036, 1004, 1001, 1006, 1003, 1041})
            if (Held(power)) Apply(power);
    }

    // The effect of one held power, s its strength.
    void Apply(double power)
    {
        switch (static_cast<int>(power)) {
        case 1012:
            StatAdd(player, 71, s * Stat(player, 65) / 100);
            StatSet(player, 65, kStatLock);
            break;
        case 1013: StatAdd(player, 72, s / 100); break;
        case 1338: Self(I::thornspercentage) += Stat(player, 80) * s; break;
        case 1345: StatAdd(player, 83, s); break;
        case 1034: Self(I::ragetick) = -1; break;
        case 1079: StatAdd(player, 77, s / 100); break;
        case 1378: StatAdd(player, 107, 15); break;
        case 1373: StatAdd(player, 105, s); break;
        case 1387: ItemBuff(3041, 60); break;
        case 1084: StatAdd(player, 100, s / 100); break;
        case 1060: StatAdd(player, 108, s / 100); break;
        case 1059: StatAdd(player, 109, s / 100); break;
        case 1011:
            for (double buff : {3036, 3035, 3017}) ItemBuff(buff, 0);
            break;
        case 1068: ItemBuff(3017, 0); break;
        case 1067: ItemBuff(3009, 0); break;
        case 1005: {
            const Real count = OrdinaryItems();
            if (count >= 1)
                for (double stat : kElementDamage) StatAdd(player, stat, count * s / 100);
            break;
        }
        case 1039: Self(I::dmgpercentage) += NonSetItems() * s / 100; break;
        case 1036:
            Self(I::dmgpercentage) += Stat(player, 26) / 100;
            StatSet(player, 26, kStatLock);
            break;
        case 1004: {
            const Value m = Self(I::moveSpeed).Get() * 0.5;
            Self(I::hprpercentage) += s / 100 * m;
            Self(I::mprpercentage) += s / 100 * m;
            break;
        }
        case 1001:
            if (!HasBuff(229)) StatSet(player, 25, 5);
            break;
        case 1006: RaiseResistances(); break;
        case 1003: {
            Value total = 0;
            for (double stat : {39, 50, 51, 53, 52, 54, 57}) total = total + Stat(player, stat);
            Self(I::healthpercentage) += total * s / 100;
            for (double stat : kResistances) StatSet(player, stat, 0);
            break;
        }
        case 1041:
            Self(I::hpreg) += Stat(player, 28) * s / 100;
            Self(I::manareg) += Stat(player, 27) * s / 100;
            StatSet(player, 28, 0);
            StatSet(player, 27, 0);
            break;
        default: break;
        }
    }

    // Equipped items of quality 0 (Ordinary).
    Real OrdinaryItems()
    {
        const Value grid = Global(G::playerequipment).At(ToInt(player.AsReal()));
        Real count = 0;
        for (int slot = 0; slot < 8; ++slot) {
            const Value item = CallScript(qvx_Script_itemGetDataInventory, {slot, grid});
            if (item.IsReal() && item.AsReal() == kNone) continue;
            if (Call(F::ds_map_find_value, {item, "quality"}) == Value(0)) count += 1;
            Call(F::ds_map_destroy, {item});
        }
        return count;
    }

    // Equipped items that belong to no set.
    Real NonSetItems()
    {
        Real count = 0;
        const int p = ToInt(player.AsReal());
        for (int i = 0; i < 10; ++i) {
            const Value item = Global(G::playerEquipmentIDs).At(p, i);
            if (item.AsReal() == 0) continue;
            if (CallScript(qvx_Script_itemGetSet, {item}) == Value("")) count += 1;
        }
        return count;
    }

    // Every resistance but the first at the highest value gains a share of
    // the highest, rounded to hundredths.
    void RaiseResistances()
    {
        const Value high = Call(F::max, {Stat(player, 39), Stat(player, 50), Stat(player, 51), Stat(player, 53),
                                         Stat(player, 52), Stat(player, 54), Stat(player, 57)});
        const Value bonus = Call(F::round, {high * (s / 100) * 100}) / 100;
        const Value list = Call(F::ds_list_create);
        for (double stat : kResistances) Call(F::ds_list_add, {list, stat});
        bool skipped = false;
        for (int i = 0; Real(i) < Call(F::ds_list_size, {list}).AsReal(); ++i) {
            const Value stat = Call(F::ds_list_find_value, {list, i});
            if (!skipped && CallScript(qvx_Script_statGet, {player, stat}) == high) {
                skipped = true;
                continue;
            }
            CallScript(qvx_Script_statAdd, {player, stat, bonus});
        }
        Call(F::ds_list_destroy, {list});
    }
};

} // namespace qvx_units

// playerCalculatePowers(finalPass), on the player instance: the standing
// effects of the powers the player holds. The first pass applies the class's
// set powers and the plain stat powers; the final pass the powers that turn
// one finished stat into another.
QVX_SCRIPT_NO_VALUE(playerCalculatePowers)
{
    qvx_units::PowerStanding p(self, other, 0, nullptr);
    p.player = Self(I::ID).Get();
    if (ArgReal(0) > 0.5)
        p.FinalPass();
    else
        p.FirstPass();
}
