// Rolling enchants: the value of one enchant, the pick of an ultimate, major
// or minor enchant from an item type's roll list, the whole enchanting of a
// new item, and the item name its enchants give it.
#include <cmath>
#include <cstdint>

#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/items/Items_Build.h"
#include "game/scripts/items/Items_Internal.h"
#include "game/support/Support_Script.h"

namespace {

using namespace qvx;

enum class EStrengthRule { Zero, One, Plain, TowardMax };

bool Roll_In(int64_t n, int64_t lo, int64_t hi) { return n >= lo && n <= hi; }

EStrengthRule Roll_StrengthRule(double id)
{
    const double t = std::trunc(id);
    if (!(std::fabs(t) < 1e9)) return EStrengthRule::Zero;
    const int64_t n = static_cast<int64_t>(t);
    if (Roll_In(n, 1, 10) || Roll_In(n, 13, 32) || Roll_In(n, 34, 63) || Roll_In(n, 65, 89) || n == 92 ||
        Roll_In(n, 96, 112) || n == 1069 || n == 1070)
        return EStrengthRule::Plain;
    if (n == 64 || Roll_In(n, 1000, 1006) || Roll_In(n, 1012, 1022) || Roll_In(n, 1024, 1039) ||
        Roll_In(n, 1041, 1060) || Roll_In(n, 1062, 1066) || n == 1071 || n == 1072 || Roll_In(n, 1074, 1085))
        return EStrengthRule::TowardMax;
    if (Roll_In(n, 1007, 1010) || n == 1061) return EStrengthRule::One;
    return EStrengthRule::Zero;
}

// The item types that have a roll list.
bool Roll_TypeHasList(Real type)
{
    const double t = std::trunc(type.d);
    return (t >= 2 && t <= 4) || (t >= 12 && t <= 14) || (t >= 16 && t <= 24);
}

enum class EKind { Minor, Major, Ultimate };

// The picks share one shape: the type's roll list copied, shuffled and
// narrowed to the candidates of one kind (with the class filters of that
// kind), then positions drawn until a worth test accepts one.
class EnchantRoller : public Script {
public:
    using Script::Script;

    // A working copy of the roll list of item `id`'s type, narrowed as the
    // pick of `kind` narrows it (shuffled first when `shuffle`); -1 when the
    // type has no roll list. The caller destroys the list.
    Value Candidates(const Value& id, EKind kind, bool shuffle)
    {
        const Value type = CallScript(qvx_Script_itemGetType, {id});
        if (!Roll_TypeHasList(type.AsReal())) return -1;
        const Value list = Call(F::ds_list_create);
        Call(F::ds_list_copy, {list, Global(G::itemTypeEnchants).At(ToInt(Trunc(type.AsReal())))});
        if (shuffle) Call(F::ds_list_shuffle, {list});
        if (kind == EKind::Major)
            CallScript(qvx_Script_enchantRemoveRestrictedElements, {CallScript(qvx_Script_itemGetClass, {id}), list});
        ScriptFunction keep = kind == EKind::Minor   ? qvx_Script_enchantIsMinor
                              : kind == EKind::Major ? qvx_Script_enchantIsMajor
                                                     : qvx_Script_enchantIsUlti;
        for (int32_t i = 0; i < ToInt(Call(F::ds_list_size, {list}).AsReal());) {
            if (CallScript(keep, {Call(F::ds_list_find_value, {list, i})}).IsTrue())
                ++i;
            else
                Call(F::ds_list_delete, {list, i});
        }
        if (kind == EKind::Minor && CallScript(qvx_Script_itemGetClass, {id}).AsReal() == 1) {
            for (int removed : {45, 46})
                Call(F::ds_list_delete, {list, Call(F::ds_list_find_index, {list, removed})});
        }
        return list;
    }

    // Draws from a narrowed list: a uniform position, accepted when the
    // candidate's worth is not above irandom(6). 0 when no candidate can be
    // accepted (an empty list, or every worth above 6).
    Value Draw(const Value& list)
    {
        const int32_t size = ToInt(Call(F::ds_list_size, {list}).AsReal());
        bool acceptable = false;
        for (int32_t i = 0; i < size && !acceptable; ++i)
            acceptable = Worth(Call(F::ds_list_find_value, {list, i})) <= 6;
        if (!acceptable) return 0;
        Value candidate = Call(F::ds_list_find_value, {list, Call(F::irandom, {size - 1})});
        while (Worth(candidate) > Call(F::irandom, {6}).AsReal().d)
            candidate = Call(F::ds_list_find_value, {list, Call(F::irandom, {size - 1})});
        return candidate;
    }

    Value Pick(const Value& id, EKind kind)
    {
        const Value list = Candidates(id, kind, true);
        if (list.AsReal() < 0) return 0;
        Value chosen = Draw(list);
        Call(F::ds_list_destroy, {list});
        return chosen;
    }

    // True when the pick of `kind` for the item can give an enchant that the
    // item does not hold yet. Draws nothing.
    bool HasNewCandidate(const Value& item, const Value& id, EKind kind)
    {
        const Value list = Candidates(id, kind, false);
        if (list.AsReal() < 0) return false;
        bool found = false;
        const int32_t size = ToInt(Call(F::ds_list_size, {list}).AsReal());
        for (int32_t i = 0; i < size && !found; ++i) {
            const Value e = Call(F::ds_list_find_value, {list, i});
            found = Worth(e) <= 6 && !CallScript(qvx_Script_itemHasEnchant, {item, e}).IsTrue();
        }
        Call(F::ds_list_destroy, {list});
        return found;
    }

private:
    double Worth(const Value& e) { return CallScript(qvx_Script_enchantGetWorth, {e}).AsReal().d; }
};

} // namespace

// (id, level, quality): one enchant value. Gem enchants take their fixed
// value; the rest draw between their lowest and highest roll (epics lean
// toward the highest), or are always 1 or 0.
QVX_SCRIPT(itemRollEnchantStrength)
{
    if (CallScript(qvx_Script_enchantIsGem, {Arg(0)}).IsTrue())
        return CallScript(qvx_Script_gemGetValue, {Arg(0), Arg(2)});
    const Value low = CallScript(qvx_Script_enchantGetMin, {Arg(0), Arg(1), Arg(2)});
    const Value high = CallScript(qvx_Script_enchantGetMax, {Arg(0), Arg(1), Arg(2)});
    switch (Roll_StrengthRule(ArgReal(0).d)) {
    case EStrengthRule::Plain: return Call(F::irandom_range, {low, high});
    case EStrengthRule::TowardMax: {
        const Value first = Call(F::irandom_range, {low, high});
        return Call(F::irandom_range, {first, high});
    }
    case EStrengthRule::One: return 1;
    case EStrengthRule::Zero: break;
    }
    return 0;
}

// (item id, quality, level, 0): an enchant of one kind for the item's type;
// 0 when the type has no candidate of that kind.
QVX_SCRIPT(itemRollEnchantMajor) { return EnchantRoller(self, other, 0, nullptr).Pick(Arg(0), EKind::Major); }
QVX_SCRIPT(itemRollEnchantMinor) { return EnchantRoller(self, other, 0, nullptr).Pick(Arg(0), EKind::Minor); }
QVX_SCRIPT(itemRollEnchantUlti) { return EnchantRoller(self, other, 0, nullptr).Pick(Arg(0), EKind::Ultimate); }

// Gives a new item its enchants: the base enchants of its definition (their
// rolls scaled by the definition's percentage and held to the cap), then the
// ultimate, major and minor enchants its quality and type call for, never
// one the item holds already; then its name and colour.
QVX_SCRIPT_NO_VALUE(itemRollEnchants)
{
    const Value item = Arg(0);
    const Value quality = Call(F::ds_map_find_value, {item, "quality"});
    const Value level = Call(F::ds_map_find_value, {item, "level"});
    const Value id = Call(F::ds_map_find_value, {item, "id"});
    CallScript(qvx_Script_itemClearEnchants, {item, 0});

    int32_t majors = 0;
    int32_t minors = 0;
    int32_t ultimates = 0;
    const Real type = Trunc(CallScript(qvx_Script_itemGetType, {id}).AsReal());
    const Real q = quality.AsReal();
    switch (ToInt(Trunc(q))) {
    case 1:
        majors = ToInt(Call(F::choose, {1, 0}).AsReal());
        minors = majors == 0 ? 1 : 0;
        break;
    case 2: majors = 1; minors = 1; break;
    case 3: majors = 2; minors = 1; break;
    case 4: majors = 2; minors = 2; break;
    case 5: majors = 3; minors = 3; break;
    default: break;
    }
    const bool ultimateByChance = type == 2 || type == 14 || (type >= 21 && type <= 24);
    if ((ultimateByChance || type == 4) && q >= 2) {
        if (Call(F::irandom, {ultimateByChance ? 3 : 9}).AsReal() == 0) {
            ultimates = 1;
            --majors;
        }
    } else if (type == 12 || type == 13) {
        ultimates = 1;
    }

    // Base enchants; the row offset lives in the caller's `i`, as callers
    // have always seen it.
    EnchantRoller roller(self, other, 0, nullptr);
    ItemBuild build(self, other, 0, nullptr);
    const int32_t slots = ToInt(Trunc(Global(G::enchantmax).AsReal()));
    int32_t slot = 0;
    for (int32_t k = 0; k < slots; ++k) {
        const int32_t row = 2 * k;
        if (self != nullptr) Self(I::i) = row;
        if (CallScript(qvx_Script_itemGetBaseEnchant, {id, row}).IsTrue()) {
            const Value e = CallScript(qvx_Script_itemGetBaseEnchant, {id, row});
            const Value cap = CallScript(qvx_Script_enchantGetCap, {e, quality, level});
            const Value roll = CallScript(qvx_Script_itemRollEnchantStrength, {e, level, quality});
            const Value percentage = CallScript(qvx_Script_itemGetBaseEnchantValue, {id, row});
            const Value value = Call(F::clamp, {Call(F::ceil, {roll * (percentage / 100)}), 0, cap});
            build.WriteEnchantSlot(item, slot++, e, value, 1);
        }
    }
    if (self != nullptr) Self(I::i) = 2 * slots;

    // Rolled enchants. An enchant is skipped when its kind has no id left
    // that the item lacks, and nothing is written past the last slot.
    Value colour(-4);
    struct SStage {
        int32_t count;
        EKind kind;
        ScriptFunction roll;
    };
    const SStage stages[] = {{ultimates, EKind::Ultimate, qvx_Script_itemRollEnchantUlti},
                             {majors, EKind::Major, qvx_Script_itemRollEnchantMajor},
                             {minors, EKind::Minor, qvx_Script_itemRollEnchantMinor}};
    for (const SStage& stage : stages) {
        for (int32_t n = 0; n < stage.count && slot < slots; ++n) {
            if (!roller.HasNewCandidate(item, id, stage.kind)) continue;
            Value e = CallScript(stage.roll, {id, quality, level, 0});
            while (CallScript(qvx_Script_itemHasEnchant, {item, e}).IsTrue())
                e = CallScript(stage.roll, {id, quality, level, 0});
            const Value value = CallScript(qvx_Script_itemRollEnchantStrength, {e, level, quality});
            build.WriteEnchantSlot(item, slot++, e, value, 0);
            if (colour.AsReal() == -4 && q < 3) colour = CallScript(qvx_Script_itemEnchantGetColor, {e});
        }
    }

    const Value name = CallScript(qvx_Script_itemGenerateName, {item});
    Call(F::ds_map_set, {item, "name", name});
    Call(F::ds_map_set, {item, "col", colour});
}

// The item's display name: its base name, dressed for qualities 0 to 2 with
// the affix word of every rolled enchant (the capped word once the value
// reaches the cap), or "< name >" for a true legendary item.
QVX_SCRIPT(itemGenerateName)
{
    const Value item = Arg(0);
    const Value quality = Call(F::ds_map_find_value, {item, "quality"});
    const Value level = Call(F::ds_map_find_value, {item, "level"});
    const Value base = CallScript(qvx_Script_itemGetName, {Call(F::ds_map_find_value, {item, "id"})});
    if (CallScript(qvx_Script_itemHasEnchant, {item, 95}).IsTrue()) return Value("< ") + base + Value(" >");
    if (quality.AsReal() > 2) return base;

    bool joined = Call(F::string_count, {" of ", base}).AsReal() > 0;
    Value prefix("");
    Value suffix("");
    const int32_t slots = ToInt(Trunc(Global(G::enchantmax).AsReal()));
    for (int32_t n = 0; n < slots; ++n) {
        const Value e = CallScript(qvx_Script_itemGetEnchant, {item, n});
        const Value cap = CallScript(qvx_Script_enchantGetCap, {e, quality, level});
        const Value value = CallScript(qvx_Script_itemGetEnchantValue, {item, n});
        const bool capped = value.IsReal() && cap.IsReal() && value.AsReal() >= cap.AsReal();
        if (std::fabs(e.AsReal().d) <= ValueEpsilon) continue;
        if (Call(F::ds_map_find_value, {item, Items_Key("enchant_solid", n)}).IsTrue()) continue;
        if (CallScript(qvx_Script_enchantHasSuffix, {e}).IsTrue()) {
            Value phrase = CallScript(qvx_Script_itemEnchantGetFix, {e, 1, capped ? 1 : 0});
            if (joined) phrase = Call(F::string_replace, {phrase, "of", "and"});
            suffix += phrase;
            joined = true;
        } else {
            prefix += CallScript(qvx_Script_itemEnchantGetFix, {e, 0, capped ? 1 : 0});
        }
    }
    return Call(F::string, {prefix}) + Call(F::string, {base}) + Call(F::string, {suffix});
}
