// The words a promoted monster's health bar shows: a champion's generated
// name (championGetName), an elite's name (eliteGetName) and the affix line
// under it (monsterGetAffixTxt). They read the word tables of the monster
// index and the calling monster's own `name` and mods, and change nothing.
// An entry a table lacks reads as no text at all (never as whatever list or
// word an undefined key would point at), and its separator is left out.
#include "game/scripts/monsters/MonsterMod.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/support/Support_Script.h"

namespace {

constexpr int kAffixTextPylonType = 34;
constexpr int kAffixTextSecretMod = 75;

} // namespace

namespace qvx_units {

using namespace ::qvx;

class MonsterAffixTextBase : public Script {
public:
    using Script::Script;

protected:
    // The entry of a map under a key; undefined when the key is absent.
    Value AffixTextEntry(G::GlobalSlot map, const Value& key)
    {
        return Call(F::ds_map_find_value, {Global(map), key});
    }
    // One word drawn uniformly from the list a map holds under the key; ""
    // without a draw when the map holds no list there or the list is empty.
    Value AffixTextDraw(G::GlobalSlot map, const Value& key)
    {
        const Value list = AffixTextEntry(map, key);
        if (list.IsUndefined()) return "";
        const Value size = Call(F::ds_list_size, {list});
        if (!(size.AsReal() > 0.5)) return "";
        return Call(F::string, {Call(F::ds_list_find_value, {list, Call(F::irandom, {size - Real(1)})})});
    }
    // A word's text, "" for an absent entry.
    Value AffixTextWord(const Value& entry)
    {
        return entry.IsUndefined() ? Value("") : Call(F::string, {entry});
    }
    static bool AffixTextEmpty(const Value& text) { return text.Text() == nullptr || text.Text()[0] == '\0'; }
};

} // namespace qvx_units

// championGetName(type, mod): a pylon is "Improved " and its name; any other
// type a first and a second name part of its type and, after a space, a
// title of the mod, drawn in that order. A part a table lacks is left out
// (and so is the space when there is no title or nothing before it); a
// monster for which nothing at all is found keeps its current name.
QVX_SCRIPT_ON(MonsterAffixTextBase, championGetName)
{
    if (ToInt(Trunc(ArgReal(0))) == kAffixTextPylonType) return Value("Improved ") + Call(F::string, {Self(I::name).Get()});
    const Value first = AffixTextDraw(G::championPrefixIndex, Arg(0));
    const Value second = AffixTextDraw(G::championSuffixIndex, Arg(0));
    const Value title = AffixTextDraw(G::championModNameIndex, Arg(1));
    const Value start = first + second;
    if (AffixTextEmpty(title)) {
        if (AffixTextEmpty(start)) return Call(F::string, {Self(I::name).Get()});
        return start;
    }
    if (AffixTextEmpty(start)) return title;
    return start + Value(" ") + title;
}

// eliteGetName(kind, mod): the mod's adjective, a space and the kind's name.
// Without an adjective (an elite without mods) it is the kind's name alone.
QVX_SCRIPT_ON(MonsterAffixTextBase, eliteGetName)
{
    const Value adjective = AffixTextWord(AffixTextEntry(G::eliteModNameIndex, Arg(1)));
    const Value kindName = AffixTextWord(AffixTextEntry(G::monstername, Arg(0)));
    if (AffixTextEmpty(adjective)) return kindName;
    if (AffixTextEmpty(kindName)) return adjective;
    return adjective + Value(" ") + kindName;
}

// monsterGetAffixTxt(): "Hidden Powers" for a monster with the secret mod;
// otherwise the names of the mods from slot 0 up to the first empty slot,
// joined with ", ". A mod without a name is left out with its separator.
QVX_SCRIPT_ON(MonsterAffixTextBase, monsterGetAffixTxt)
{
    if (CallScript(qvx_Script_hasMod, {kAffixTextSecretMod}).IsTrue()) return Value("Hidden Powers");
    StringBuilder text;
    bool first = true;
    for (int i = 0; i < monstermod::kSlots; ++i) {
        const Value mod = monstermod::SlotAt(Self(I::myMod), i);
        if (!(mod.AsReal() > 0.5)) break;
        const Value name = AffixTextEntry(G::cmdata, mod);
        if (name.IsUndefined()) continue;
        if (!first) text << ", ";
        text << Call(F::string, {name});
        first = false;
    }
    return text.Take();
}
