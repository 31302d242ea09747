// The mod slots of an actor: 16 mod ids packed from slot 0 (`myMod`), a slot
// counting as occupied above 0.5, each with its own cooldown (`modCooldown`).
// Adding, finding, counting and removing mods, trimming a list of candidate
// mods by similarity, the area mod of elites and champions, and the count of
// the living monsters of a kind.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/monsters/MonsterMod.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

using namespace ::qvx;

class MonsterModSlotsBase : public Script {
public:
    using Script::Script;

protected:
    bool SlotsSelfIsBreakable()
    {
        return Call(F::object_is_ancestor, {Get(B::object_index), ids::object::BREAKABLE}).IsTrue();
    }
    // Removes the first occurrence of id from the list (nothing when absent).
    void SlotsListRemove(const Value& list, const Value& id)
    {
        Call(F::ds_list_delete, {list, Call(F::ds_list_find_index, {list, id})});
    }
};

} // namespace qvx_units

// hasMod(id): 1 when a slot holds the id; always 0 on a breakable.
QVX_SCRIPT_ON(MonsterModSlotsBase, hasMod)
{
    if (SlotsSelfIsBreakable()) return 0;
    const Value id = Arg(0);
    for (int i = 0; i < monstermod::kSlots; ++i)
        if (monstermod::SlotAt(Self(I::myMod), i) == id) return 1;
    return 0;
}

// getModSlot(id): the first slot holding the id, -4 when none does.
QVX_SCRIPT(getModSlot)
{
    const Value id = Arg(0);
    for (int i = 0; i < monstermod::kSlots; ++i)
        if (monstermod::SlotAt(Self(I::myMod), i) == id) return i;
    return -4;
}

// monsterAddMod(id): the id takes the first empty slot and is set up; `txt`
// becomes the names of the mods up to it, in slot order, joined with ", ".
// A full set of slots refuses the mod. An id the name map does not know keeps
// its slot but adds no name to the text.
QVX_SCRIPT_NO_VALUE(monsterAddMod)
{
    const Value id = Arg(0);
    StringBuilder text;
    bool first = true;
    auto addName = [&](const Value& mod) {
        const Value name = Call(F::ds_map_find_value, {Global(G::cmdata), mod});
        if (name.IsUndefined()) return;
        if (!first) text << ", ";
        text << Call(F::string, {name});
        first = false;
    };
    for (int i = 0; i < monstermod::kSlots; ++i) {
        const Value held = monstermod::SlotAt(Self(I::myMod), i);
        if (Truth(held.AsReal())) {
            addName(held);
            continue;
        }
        Self(I::myMod).SetAt(i, id);
        CallScript(qvx_Script_modOnIni, {id});
        addName(monstermod::SlotAt(Self(I::myMod), i));
        break;
    }
    Self(I::txt) = text.Take();
}

// modRemove(id): every slot holding the id is emptied and the later slots
// move down; cooldowns, the text and the mod's set-up stay as they are.
QVX_SCRIPT_NO_VALUE_ON(MonsterModSlotsBase, modRemove)
{
    if (SlotsSelfIsBreakable()) return;
    const Value id = Arg(0);
    int i = 0;
    for (int round = 0; round < monstermod::kSlots; ++round) {
        if (monstermod::SlotAt(Self(I::myMod), i) == id) {
            for (int k = i; k < monstermod::kSlots - 1; ++k) Self(I::myMod).SetAt(k, monstermod::SlotAt(Self(I::myMod), k + 1));
            Self(I::myMod).SetAt(monstermod::kSlots - 1, 0);
            --i;
        }
        ++i;
    }
}

// modRemoveAll(): empties every occupied slot (not on a breakable).
QVX_SCRIPT_NO_VALUE_ON(MonsterModSlotsBase, modRemoveAll)
{
    if (SlotsSelfIsBreakable()) return;
    for (int i = 0; i < monstermod::kSlots; ++i)
        if (Truth(monstermod::SlotAt(Self(I::myMod), i).AsReal())) Self(I::myMod).SetAt(i, 0);
}

// modRemoveSimilar(id, list): drops from the list the first occurrence of
// the id and of each mod of its group, so that a roll never gives two mods
// of one group.
QVX_SCRIPT_NO_VALUE_ON(MonsterModSlotsBase, modRemoveSimilar)
{
    const Value list = Arg(1);
    const int id = ToInt(Trunc(ArgReal(0)));
    auto drop = [&](std::initializer_list<int> ids) {
        for (int m : ids) SlotsListRemove(list, m);
    };
    switch (id) {
    case 0: break;
    case 2: case 32: drop({32, 2}); break;
    case 19: case 50: case 54: drop({19, 50, 54}); break;
    case 27: case 34: case 66: drop({27, 34, 66}); break;
    case 28: case 29: case 37: drop({29, 28, 37}); break;
    case 30: case 35: drop({30, 35}); break;
    default: SlotsListRemove(list, Arg(0)); break;
    }
}

// monsterGetModCount(): the occupied slots.
QVX_SCRIPT(monsterGetModCount)
{
    int count = 0;
    for (int i = 0; i < monstermod::kSlots; ++i)
        if (Truth(monstermod::SlotAt(Self(I::myMod), i).AsReal())) ++count;
    return count;
}

// monsterGetAreaMod(): an elite or champion in the dimension area carries the
// area's mod (once).
QVX_SCRIPT_NO_VALUE(monsterGetAreaMod)
{
    if (Trunc(Self(I::iselite).AsReal()) < 1 && Trunc(Self(I::ischampion).AsReal()) < 1) return;
    if (Trunc(Global(G::worldlocation).AsReal()) != monstermod::kDimensionArea) return;
    const Value mod = Global(G::areamod);
    if (CallScript(qvx_Script_hasMod, {mod}).IsTrue()) return;
    CallScript(qvx_Script_monsterAddMod, {mod});
}

// monsterGetCount(kind): the listed monsters of the kind that are neither
// unique nor dying.
QVX_SCRIPT(monsterGetCount)
{
    const Value kind = Arg(0);
    const Value list = Global(G::list_monsters);
    const int n = ToInt(Call(F::ds_list_size, {list}).AsReal());
    int count = 0;
    for (int k = 0; k < n; ++k) {
        const int m = ToInt(Call(F::ds_list_find_value, {list, k}).AsReal());
        if (Get(m, I::monsterVariety) != kind) continue;
        if (Get(m, I::isunique).IsTrue()) continue;
        if (Get(m, I::death).IsTrue()) continue;
        ++count;
    }
    return count;
}
