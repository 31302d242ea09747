// Random item generation: the item level from the caller or the party, the
// quality from a chain of rolls from the rarest tier down (each scaled by the
// caller's magic find), a base item from the tier's candidate list that fits
// the level, slot and class, then the item built on it. The number and order
// of the random draws are part of the behaviour (vendors re-seed first).
#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/items/Items_Build.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx;

constexpr double kNoone = -4;
constexpr double kAll = -3;
constexpr int kTierAttempts = 100;

struct STier {
    int quality;
    G::GlobalSlot list;
    int difficulty;   // 1: only minimum difficulty 4 and up, -1: only below, 0: any
    bool limited;     // 100 attempts and no off-class chance
};

const STier kTiers[6] = {
    {4, G::uberdrops, 1, true},  {4, G::uberdrops, -1, true}, {3, G::uniquedrops, 0, true},
    {2, G::raredrops, 0, false}, {1, G::uncommondrops, 0, false}, {0, G::normaldrops, 0, false},
};

// The values of one call that the picks read.
class ItemGenerator : public Script {
public:
    using Script::Script;

    Value level;
    Value slotFilter;
    Value classFilter;
    Real offClass;   // offClassChance

    // The slot, level and class tests of a candidate (filters 3 to 5).
    bool FitsLevelSlotClass(const Value& id)
    {
        if (level.AsReal() < CallScript(qvx_Script_itemGetMinLevel, {id}).AsReal()) return false;
        const Value slot = CallScript(qvx_Script_itemGetSlot, {CallScript(qvx_Script_itemGetType, {id})});
        if (!(slot == slotFilter) && !(slotFilter.AsReal() == kAll)) return false;
        const Value cls = CallScript(qvx_Script_itemGetClass, {id});
        return cls == classFilter || cls.AsReal() == 0 || classFilter.AsReal() == kAll;
    }

    bool ClassInPlay(const Value& id)
    {
        const Value cls = CallScript(qvx_Script_itemGetClass, {id});
        return Global(G::classPlaying).At(ToInt(Trunc(cls.AsReal()))).IsTrue();
    }

    // One attempt of a tier: a drawn candidate and its tests; kNoone when
    // rejected.
    Value Attempt(const STier& tier, const Value& list)
    {
        const Real n = Call(F::ds_list_size, {list}).AsReal();
        const Value id = Call(F::ds_list_find_value, {list, Call(F::irandom, {n - 1})});
        if (tier.difficulty != 0) {
            const bool hard = CallScript(qvx_Script_itemGetMinDifficulty, {id}).AsReal() >= 4;
            if (hard != (tier.difficulty > 0)) return kNoone;
        }
        if (!ClassInPlay(id) && classFilter.AsReal() == kAll) {
            if (tier.limited) return kNoone;
            if (Call(F::irandom, {Trunc(offClass)}).AsReal() < 5) return kNoone;
        }
        return FitsLevelSlotClass(id) ? id : Value(kNoone);
    }

    // True when some entry of the list can pass the tests of a tier without
    // an attempt limit. Draws nothing.
    bool AnyCanPass(const Value& list)
    {
        const int32_t n = ToInt(Call(F::ds_list_size, {list}).AsReal());
        const bool offClassMayPass = Trunc(offClass) >= 5 || classFilter.AsReal() != kAll;
        for (int32_t k = 0; k < n; ++k) {
            const Value id = Call(F::ds_list_find_value, {list, k});
            if ((offClassMayPass || ClassInPlay(id)) && FitsLevelSlotClass(id)) return true;
        }
        return false;
    }

    // The pick of a tier: the accepted base item, or kNoone when the tier is
    // exhausted (100 attempts) or no entry can ever pass.
    Value Pick(const STier& tier)
    {
        const Value list = Global(tier.list).Get();
        if (Call(F::ds_list_size, {list}).AsReal() <= 0) return kNoone;
        if (!tier.limited && !AnyCanPass(list)) return kNoone;
        Value chosen(kNoone);
        for (int attempts = 0; chosen.AsReal() == kNoone && (!tier.limited || attempts < kTierAttempts); ++attempts)
            chosen = Attempt(tier, list);
        return chosen;
    }

    // The item level: given, or the party level spread by up to 2 and held
    // to 1-100; jewellery is at least level 10.
    void SettleLevel(const Value& given)
    {
        level = given;
        if (given.AsReal() == kNoone) {
            Value l = CallScript(qvx_Script_playerGetHighestLevel);
            if (!(l.AsReal() == 100)) {
                const Value low = Call(F::irandom_range, {l - 2, l});
                const Value high = Call(F::irandom_range, {l, l + 2});
                l = Call(F::irandom_range, {low, high});
            }
            level = Call(F::clamp, {l, 1, 100});
        }
        if ((slotFilter.AsReal() == 5 || slotFilter.AsReal() == 4) && level.AsReal() < 10) level = 10;
    }
};

} // namespace

// (magic find %, slot or -3, class or 0/-3, level or -4, gamble flag): a new
// random item map; noone only when no base item can fit the call at all.
// The calling instance keeps its mfMultiplier, 1 + magic find / 100.
QVX_SCRIPT(itemGenerate)
{
    const Value m = Arg(0) / 100 + 1;
    if (self != nullptr) Self(I::mfMultiplier) = m;
    ItemGenerator gen(self, other, 0, nullptr);
    gen.slotFilter = Arg(1);
    gen.classFilter = Arg(2).AsReal() == 0 ? Value(kAll) : Arg(2);
    const Value gamble = Arg(4);

    Value party(0);
    QVX_WITH(ids::object::obj_player) party = Call(F::max, {Self(I::mf).Get(), party});
    gen.offClass = Call(F::clamp, {9 - party / 80, 0, 9}).AsReal();

    const Value item = CallScript(qvx_Script_itemCreateBlank);
    gen.SettleLevel(Arg(3));

    // The quality chain: a tier whose roll passes runs its pick; an
    // exhausted pick hands over to the next tier.
    auto roll = [&](double factor) {
        const Real r = Call(F::irandom, {100000}).AsReal();
        return r < factor * m.AsReal().d;
    };
    int first = 0;
    if (gen.level.AsReal() < 10) {
        first = 3;
    } else {
        const Value npc = Call(F::object_is_ancestor, {Get(B::object_index), ids::object::NPC});
        if (npc.IsTrue()) first = 3;
    }
    Value chosen(kNoone);
    int tier = first;
    for (; tier < 6 && chosen.AsReal() == kNoone; ++tier) {
        bool open = true;
        switch (tier) {
        case 0:
            open = Global(G::monsterlevel).AsReal() >= 100 && !gamble.IsTrue() && Global(G::d_mod).AsReal() >= 4 &&
                   roll(10);
            break;
        case 1: {
            const bool passed = roll(130);
            open = (Global(G::d_mod).AsReal() >= 2 || Trunc(gamble.AsReal()) > 0) && passed;
            break;
        }
        case 2: open = roll(550); break;
        case 3: open = gen.level.AsReal() >= 5 && roll(6200); break;
        case 4: open = roll(45000); break;
        default: break;
        }
        if (open) chosen = gen.Pick(kTiers[tier]);
    }
    if (chosen.AsReal() == kNoone) {
        Call(F::ds_map_destroy, {item});
        return kNoone;
    }
    const Value quality = kTiers[tier - 1].quality;

    ItemBuild build(self, other, 0, nullptr);
    build.WriteFacts(item, chosen, gen.level, quality);
    CallScript(qvx_Script_itemRollEnchants, {item});
    build.RollSocketChance(item, quality);
    const bool trueLegendary = CallScript(qvx_Script_itemHasEnchant, {item, 95}).IsTrue();
    const Value divisor = build.WriteStats(item, chosen, gen.level, quality);

    // A true legendary's stats again, each curve value times its own factor
    // from a floor that rises with the challenge level up to 2.35.
    if (trueLegendary) {
        Value challenge;
        if (Global(G::gamemode).AsReal() == 1)
            challenge = Global(G::difficultyLevel).At(ToInt(Trunc(Global(G::difficulty).AsReal())));
        else
            challenge = Global(G::anomalyLevel).Get();
        const Value low = Call(F::lerp, {2.1, 2.35, Call(F::min, {challenge / 1000, 1})});
        const Value type = CallScript(qvx_Script_itemGetType, {chosen});
        const Value hp = build.CurveOf(type, 0, gen.level);
        Call(F::ds_map_set, {item, "hp", Call(F::ceil, {hp * Call(F::random_range, {low, 2.35})})});
        const Value mp = build.CurveOf(type, 2, gen.level);
        Call(F::ds_map_set, {item, "mp", Call(F::ceil, {mp * Call(F::random_range, {low, 2.35})})});
        const Value dmg = build.CurveOf(type, 4, gen.level);
        Call(F::ds_map_set, {item, "dmg", Call(F::floor, {dmg * Call(F::random_range, {low, 2.35}) / divisor})});
    }
    return item;
}
