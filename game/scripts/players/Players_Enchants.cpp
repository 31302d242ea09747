// A player's item enchants: what one enchant of an equipped item (or one
// socketed gem) does to the player during a stat recalculation, the six
// per-trigger indexes of the enchants that act in combat and the walks over
// them, and the orbiting satellites that orb enchants give.
#include <iterator>

#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/players/Players_Internal.h"
#include "game/scripts/skills/Skills.h"

namespace {

constexpr int kIndexWidth = 25;
constexpr double kEmpty = -4;

// Enchants that add to one stat; `percent` divides the value by 100 first.
struct SStatEnchant {
    int enchant;
    double stat;
    bool percent;
};

constexpr SStatEnchant kStatEnchants[] = {
    {9, 28, false},   {10, 27, false},  {19, 25, false},  {20, 26, false},  {21, 30, true},   {22, 29, true},
    {23, 37, true},   {24, 38, true},   {26, 36, true},   {27, 39, true},   {34, 50, true},   {35, 51, true},
    {36, 53, true},   {37, 52, true},   {38, 54, true},   {39, 40, true},   {40, 41, true},   {41, 43, true},
    {42, 42, true},   {43, 44, true},   {44, 45, true},   {45, 55, true},   {46, 56, true},   {49, 61, true},
    {50, 60, true},   {51, 59, true},   {52, 57, true},   {53, 58, true},   {54, 62, true},   {55, 63, true},
    {96, 65, true},   {98, 65, true},   {97, 66, true},   {99, 66, true},   {100, 68, true},  {101, 67, true},
    {102, 64, true},  {103, 81, false}, {104, 82, false}, {105, 83, true},  {106, 20, true},  {107, 23, true},
    {108, 22, true},  {109, 24, true},  {110, 21, true},  {111, 110, true}, {112, 111, true},
    // Gems.
    {500, 59, true},  {501, 37, true},  {502, 58, true},  {504, 57, true},  {505, 63, true},  {506, 111, true},
    {508, 107, false}, {509, 67, true}, {510, 30, true},  {511, 43, true},  {512, 61, true},  {513, 53, true},
    {514, 38, true},  {515, 23, true},  {517, 66, true},  {520, 45, true},  {521, 26, false}, {522, 39, true},
    {523, 55, true},  {524, 21, true},  {525, 106, true}, {526, 64, true},  {527, 68, true},  {528, 29, true},
    {529, 44, true},  {531, 54, true},  {532, 62, true},  {533, 110, true}, {534, 56, true},  {538, 40, true},
    {539, 25, false}, {540, 50, true},  {542, 20, true},  {544, 82, false}, {547, 41, true},  {549, 51, true},
    {551, 22, true},  {553, 81, false}, {554, 60, true},  {556, 42, true},  {558, 52, true},  {559, 36, true},
    {560, 24, true},  {561, 69, true},  {562, 65, true},
};

// Enchants that add to a variable of the player instance.
struct SVariableEnchant {
    int enchant;
    qvx::I::InstanceSlot variable;
    bool percent;
};

constexpr SVariableEnchant kVariableEnchants[] = {
    {1, qvx::I::maxhp, false},
    {2, qvx::I::maxmana, false},
    {3, qvx::I::dmg, false},
    {4, qvx::I::bonusMoveSpeed, true},
    {5, qvx::I::attackspeed, true},
    {6, qvx::I::hpreg, false},
    {7, qvx::I::manareg, false},
    {8, qvx::I::thorns, false},
    {13, qvx::I::mf, false},
    {518, qvx::I::dmgpercentage, true},
    {519, qvx::I::thornspercentage, true},
    {535, qvx::I::mf, false},
    {536, qvx::I::hohpercentage, true},
    {537, qvx::I::healthpercentage, true},
    {541, qvx::I::hprpercentage, true},
    {545, qvx::I::mohpercentage, true},
    {546, qvx::I::manapercentage, true},
    {550, qvx::I::mprpercentage, true},
    {555, qvx::I::bonusMoveSpeed, true},
    {557, qvx::I::attackspeed, true},
};

// Enchants recorded in a trigger index, by the index's indexing script.
struct STriggerEnchant {
    int first;
    int last;
    ScriptFunction index;
};

const STriggerEnchant kTriggerEnchants[] = {
    {58, 60, qvx_Script_playerIndexEnchantHit},    {61, 63, qvx_Script_playerIndexEnchantCrit},
    {65, 72, qvx_Script_playerIndexEnchantKill},   {73, 75, qvx_Script_playerIndexEnchantGib},
    {76, 86, qvx_Script_playerIndexEnchantHurt},   {87, 89, qvx_Script_playerIndexEnchantLow},
    {503, 503, qvx_Script_playerIndexEnchantHit},  {530, 530, qvx_Script_playerIndexEnchantHit},
    {548, 548, qvx_Script_playerIndexEnchantHit},  {507, 507, qvx_Script_playerIndexEnchantHurt},
    {516, 516, qvx_Script_playerIndexEnchantHurt}, {543, 543, qvx_Script_playerIndexEnchantHurt},
    {552, 552, qvx_Script_playerIndexEnchantHurt}, {1069, 1069, qvx_Script_playerIndexEnchantLow},
};


} // namespace

namespace qvx_units {

struct EnchantIndex : PlayerScript {
    using PlayerScript::PlayerScript;

    // The grid of one trigger of a player 0 to 3; undefined for any other.
    static Value Grid(G::GlobalSlot index, Real player)
    {
        if (player < 0 || player > 3) return Value();
        return Global(index).At(ToInt(Trunc(player)));
    }

    // The first empty column takes the entry; a full index drops it.
    void Append(const Value& grid, const Value& enchant, const Value& value)
    {
        for (int c = 0; c < kIndexWidth; ++c) {
            if (!(Call(F::ds_grid_get, {grid, c, 0}).AsReal() == kEmpty)) continue;
            Call(F::ds_grid_set, {grid, c, 0, enchant});
            Call(F::ds_grid_set, {grid, c, 1, value});
            return;
        }
    }

    void Add(G::GlobalSlot index, const Value& player, const Value& enchant, const Value& value, bool summed)
    {
        const Value grid = Grid(index, player.AsReal());
        if (grid.IsUndefined()) return;
        if (summed && Call(F::ds_grid_value_exists, {grid, 0, 0, kIndexWidth - 1, 0, enchant}).IsTrue()) {
            const Value column = Call(F::ds_grid_value_x, {grid, 0, 0, kIndexWidth - 1, 0, enchant});
            Call(F::ds_grid_add, {grid, column, 1, value});
            return;
        }
        Append(grid, enchant, value);
    }

    // Every entry in the order it was added, each handed to the proc with
    // this call's own current and other instance.
    void Walk(G::GlobalSlot index, const Value& player, const Value& opponent)
    {
        const Value grid = Grid(index, player.AsReal());
        if (grid.IsUndefined()) return;
        for (int c = 0; c < kIndexWidth; ++c) {
            const Value enchant = Call(F::ds_grid_get, {grid, c, 0});
            if (enchant.AsReal() == kEmpty) return;
            CallScript(qvx_Script_playerEnchantProc, {player, opponent, enchant, Call(F::ds_grid_get, {grid, c, 1})});
        }
    }
};

} // namespace qvx_units

#define QVX_ENCHANT_INDEX(Trigger, summed)                                                                       \
    QVX_SCRIPT_NO_VALUE(playerIndexEnchant##Trigger)                                                             \
    {                                                                                                            \
        qvx_units::EnchantIndex(self, other, 0, nullptr)                                                         \
            .Add(G::playerEnchant##Trigger, Arg(0), Arg(1), Arg(2), summed);                                     \
    }                                                                                                            \
    QVX_SCRIPT_NO_VALUE(playerCheckEnchant##Trigger)                                                             \
    {                                                                                                            \
        qvx_units::EnchantIndex(self, other, 0, nullptr).Walk(G::playerEnchant##Trigger, Arg(0), Arg(1));        \
    }

// playerIndexEnchant<Trigger>(player, enchant, value) adds one entry to the
// player's index of that trigger (the hurt index sums the values of one
// enchant); playerCheckEnchant<Trigger>(player, opponent) procs every entry.
QVX_ENCHANT_INDEX(Hurt, true)
QVX_ENCHANT_INDEX(Kill, false)
QVX_ENCHANT_INDEX(Gib, false)
QVX_ENCHANT_INDEX(Crit, false)
QVX_ENCHANT_INDEX(Hit, false)
QVX_ENCHANT_INDEX(Low, false)

// playerClearEnchantIndex(player): all six indexes of the player empty.
QVX_SCRIPT_NO_VALUE(playerClearEnchantIndex)
{
    for (G::GlobalSlot index : {G::playerEnchantHurt, G::playerEnchantKill, G::playerEnchantGib, G::playerEnchantCrit,
                                G::playerEnchantHit, G::playerEnchantLow}) {
        const Value grid = qvx_units::EnchantIndex::Grid(index, ArgReal(0));
        if (!grid.IsUndefined()) Call(F::ds_grid_clear, {grid, kEmpty});
    }
}

// playerApplyEnchant(enchant, value, position, slot), on the player instance:
// the enchant's share of the player's stats, variables, trigger indexes,
// satellites, buffs or powers. An empty position (undefined) does nothing.
QVX_SCRIPT_NO_VALUE(playerApplyEnchant)
{
    qvx_units::PlayerScript s(self, other, 0, nullptr);
    const Value enchant = Arg(0);
    const Value value = Arg(1);
    if (enchant.IsUndefined() || value.IsUndefined()) return;
    const Value player = Self(I::ID).Get();
    const Value percent = value / 100;
    const int e = ToInt(Trunc(enchant.AsReal()));
    if ((e >= 0 && e <= 112) || (e >= 500 && e <= 562)) {
        for (const SStatEnchant& x : kStatEnchants)
            if (x.enchant == e) s.StatAdd(player, x.stat, x.percent ? percent : value);
        for (const SVariableEnchant& x : kVariableEnchants)
            if (x.enchant == e) Self(x.variable) += x.percent ? percent : value;
        for (const STriggerEnchant& x : kTriggerEnchants)
            if (e >= x.first && e <= x.last) CallScript(x.index, {player, enchant, value});
        switch (e) {
        case 25:
            s.StatAdd(player, 37, percent);
            s.StatAdd(player, 38, percent);
            break;
        case 47:
            for (double stat : kResistances) s.StatAdd(player, stat, percent);
            break;
        case 48:
            for (double stat : kElementDamage) s.StatAdd(player, stat, percent);
            break;
        case 28: case 29: case 30: case 31: case 32: {
            const Value key = Call(F::string, {Arg(2)}) + Value("_") + Call(F::string, {Arg(3)}) + Value("_") +
                              Call(F::string, {enchant});
            CallScript(qvx_Script_playerSatellitesAdd, {player, key, enchant, percent});
            break;
        }
        case 33: s.ApplyBuff({1028, 0, -99, 1, 0, 1, 1, 0}); break;
        case 93: s.ApplyBuff({3035, 0, -99, 1, 0, 1, 1, 0}); break;
        case 94: s.ApplyBuff({3036, 0, -99, 1, 0, 1, 1, 0}); break;
        case 92: {
            const Value poison = CallScript(qvx_Script_actorGetDamage, {Get(B::id), 4});
            s.ApplyBuff({3034, 0, -99, percent * poison, 0, 1, 1, 30});
            break;
        }
        default: break;
        }
        return;
    }
    if (e == 1069) {
        CallScript(qvx_Script_playerIndexEnchantLow, {player, enchant, value});
        return;
    }
    if (CallScript(qvx_Script_enchantIsEpic, {enchant}).IsTrue())
        CallScript(qvx_Script_playerGrantPower, {player, enchant, value});
}

// ---- Satellites -----------------------------------------------------------------------------
// A player's table: cell [0, 0] counts the satellites added since the last
// reset; column n holds the n-th: its key (enchant position, equipment slot
// and enchant id joined by "_"), its kind (the orb enchant), its strength and
// whether an orb stands for it.

namespace qvx_units {

struct Satellites : PlayerScript {
    using PlayerScript::PlayerScript;

    static constexpr int kColumns = 25;

    static Value Grid(Real player)
    {
        if (player < 0 || player > 3) return Value();
        return Global(G::playerSatellites).At(ToInt(Trunc(player)));
    }
    Value Cell(const Value& grid, int c, int row) { return Call(F::ds_grid_get, {grid, c, row}); }

    // The orbs whose entry is still in the table stay, with their damage
    // brought up to date; the others go.
    void KeepOrRemove(const Value& grid, const Value& player)
    {
        QVX_WITH(ids::object::SATELLITE)
        {
            if (!(Get(ToInt(Self(I::papi).AsReal()), I::ID) == player)) continue;
            const Value c = Call(F::ds_grid_value_x, {grid, 1, 0, kColumns - 1, 0, Self(I::ID)});
            if (c.AsReal() < 0) {
                Call(F::instance_destroy);
                continue;
            }
            Call(F::ds_grid_set, {grid, c, 3, 1});
            Self(I::dmg) = CallScript(qvx_Script_actorGetDamage, {Self(I::papi), Self(I::element)}) *
                           Call(F::ds_grid_get, {grid, c, 2});
        }
    }

    void CreateMissing(const Value& grid, const Value& player)
    {
        const Real width = Call(F::ds_grid_width, {grid}).AsReal();
        for (int c = 0; Real(c) < width; ++c) {
            if (Cell(grid, c, 3).AsReal() > 0.5) continue;
            Call(F::ds_grid_set, {grid, c, 3, 1});
            const Value object = CallScript(qvx_Script_satelliteGetObject, {Cell(grid, c, 1)});
            if (object.AsReal() == kNone) continue;
            const Value owner = Get(B::id);
            const Value foe = Self(I::foe).Get();
            const Value orb = Call(F::instance_create, {Get(B::x), Get(B::y), object});
            QVX_WITH(ToInt(orb.AsReal()))
            {
                Self(I::papi) = owner;
                Self(I::tar) = foe;
                Self(I::ID) = Cell(grid, c, 0);
                Self(I::dmg) = CallScript(qvx_Script_actorGetDamage, {owner, Self(I::element)}) * Cell(grid, c, 2);
                Self(I::crit) = Stat(player, 25);
            }
        }
    }
};

} // namespace qvx_units

// playerSatellitesReset(player): no satellite, count 0.
QVX_SCRIPT_NO_VALUE(playerSatellitesReset)
{
    const Value grid = qvx_units::Satellites::Grid(ArgReal(0));
    if (!grid.IsUndefined()) Call(F::ds_grid_clear, {grid, 0});
}

// playerSatellitesAdd(player, key, kind, strength): one more satellite. The
// count goes up even past the table's 24 places; a satellite beyond them is
// not stored and gets no orb.
QVX_SCRIPT_NO_VALUE(playerSatellitesAdd)
{
    const Value grid = qvx_units::Satellites::Grid(ArgReal(0));
    if (grid.IsUndefined()) return;
    const Real n = Call(F::ds_grid_get, {grid, 0, 0}).AsReal() + 1;
    Call(F::ds_grid_set, {grid, 0, 0, n});
    if (n > qvx_units::Satellites::kColumns - 1) return;
    Call(F::ds_grid_set, {grid, n, 0, Call(F::string, {Arg(1)})});
    Call(F::ds_grid_set, {grid, n, 1, Arg(2)});
    Call(F::ds_grid_set, {grid, n, 2, Arg(3)});
    Call(F::ds_grid_set, {grid, n, 3, 0});
}

// playerSattelitesRefreshOrbs(player), on the player instance: the player's
// orb objects brought in line with the table, then spread around the player.
QVX_SCRIPT_NO_VALUE(playerSattelitesRefreshOrbs)
{
    qvx_units::Satellites s(self, other, 0, nullptr);
    const Value player = Arg(0);
    const Value grid = qvx_units::Satellites::Grid(player.AsReal());
    if (grid.IsUndefined()) return;
    s.KeepOrRemove(grid, player);
    s.CreateMissing(grid, player);
    CallScript(qvx_Script_satelliteRealign, {Get(B::id)});
}

// satelliteGetObject(kind): the orb object of an orb enchant, -4 for any other.
QVX_SCRIPT(satelliteGetObject)
{
    switch (ToInt(Trunc(ArgReal(0)))) {
    case 28: return ids::object::spell_enchant_lightning;
    case 29: return ids::object::spell_enchant_frozen;
    case 30: return ids::object::spell_enchant_molten;
    case 31: return ids::object::spell_enchant_voodoo;
    case 32: return ids::object::spell_enchant_angelic;
    default: return -4;
    }
}
