// What non-player characters and doors need of the world: a vendor's rolled
// stock (npcVendorIni), the greeting sound of the few NPCs that have one,
// speech bubbles over any speaker, and the per-area door states of doorIndex.
#include <algorithm>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/loot/Loot.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kWorldVendorSlots = 30;
constexpr int kWorldVendorBuybackSlots = 10;
constexpr double kWorldVendorFixedQuantity = -99;

// General vendor stock.
constexpr int kWorldVendorPotionFirst = 250;   // the minor health potion; mana follows each tier
constexpr int kWorldVendorPotionTiers = 10;
constexpr int kWorldVendorUltimatePotion = 276;
constexpr int kWorldVendorScroll = 249, kWorldVendorMindElixir = 247, kWorldVendorMasteryElixir = 278;
constexpr int kWorldVendorAnomalyArea = 997;
constexpr int kWorldVendorAnomalyElixirs = 530;   // 530 to 532
constexpr int kWorldVendorBags = 396;             // 396 to 400, by quality
constexpr int kWorldVendorGenerated = 20;
// Gamble vendor stock.
constexpr int kWorldVendorGambleFirst = 350;      // 350 to 359
constexpr int kWorldVendorGambleClassFirst = 345; // 345 to 348, slots 20 to 23

constexpr double kWorldSpeechStepsPerChar = 8;
constexpr double kWorldSpeechLeast = 120;

} // namespace

namespace qvx_units {

struct WorldVendorStock : qvx::Script {
    using Script::Script;

    // A fixed item at a level into a slot with the fixed quantity.
    void Fixed(int item, const qvx::Value& level, int slot)
    {
        using namespace qvx;
        const Value map = CallScript(qvx_Script_itemGetData, {item, level, -1});
        CallScript(qvx_Script_itemInsertInventoryExt, {Self(I::inventory).Get(), map, slot, kWorldVendorFixedQuantity});
        Call(F::ds_map_destroy, {map});
    }
    // A rolled item map into a slot (the cleared quantity stays).
    void Rolled(const qvx::Value& map, int slot)
    {
        using namespace qvx;
        CallScript(qvx_Script_itemInsertInventory, {Self(I::inventory).Get(), map, slot});
        Call(F::ds_map_destroy, {map});
    }

    void General()
    {
        using namespace qvx;
        const Real party = CallScript(qvx_Script_playerGetHighestLevel).AsReal();
        const Real least = std::max(1.0, party.d);
        int tier = kWorldVendorPotionFirst + 2 * (kWorldVendorPotionTiers - 1);
        if (party >= 100) {
            tier = kWorldVendorUltimatePotion;
        } else {
            for (int i = 0; i <= 18; i += 2)
                if (CallScript(qvx_Script_itemGetMinLevel, {kWorldVendorPotionFirst + i}).AsReal() > least) {
                    tier = kWorldVendorPotionFirst - 2 + i;
                    break;
                }
        }
        Fixed(tier, 0, 0);
        Fixed(tier + 1, 0, 1);
        Fixed(kWorldVendorScroll, 1, 2);
        Fixed(kWorldVendorMindElixir, 1, 3);
        Fixed(kWorldVendorMasteryElixir, 1, 4);
        int n = 5;
        if (Global(G::worldlocation).AsReal() == kWorldVendorAnomalyArea) {
            for (int i = 0; i < 3; ++i) Fixed(kWorldVendorAnomalyElixirs + i, 100, 5 + i);
            n = 8;
        }
        if (Call(F::irandom, {5}).AsReal() == 0) {
            const Value quality = CallScript(qvx_Script_itemRollQuality, {0});
            Rolled(CallScript(qvx_Script_itemGetData, {kWorldVendorBags + quality, 1, -1}), n);
        }
        const int first = std::max(n, 10);
        for (int s = first; s < first + kWorldVendorGenerated; ++s)
            Rolled(CallScript(qvx_Script_itemGenerate, {15, -3, -3, -4, 0}), s);
    }

    void Gamble()
    {
        using namespace qvx;
        int slot = 0;
        for (int i = 0; i < 10; ++i) {
            const Value map = CallScript(qvx_Script_itemGetData, {kWorldVendorGambleFirst + i, -1, -1});
            Call(F::ds_map_set, {map, "level", -1});
            CallScript(qvx_Script_itemInsertInventoryExt,
                       {Self(I::inventory).Get(), map, slot, kWorldVendorFixedQuantity});
            Call(F::ds_map_destroy, {map});
            slot += 1;
            if (slot == 14)
                slot = 3;
            else if (slot == 3)
                slot = 10;
        }
        const Value level = std::max(1.0, CallScript(qvx_Script_playerGetHighestLevel).AsReal().d);
        for (int i = 0; i < 4; ++i) Fixed(kWorldVendorGambleClassFirst + i, level, 20 + i);
    }
};

} // namespace qvx_units

// npcVendorIni(kind): 0 the general vendor, 1 the gamble vendor; another
// kind keeps empty grids.
QVX_SCRIPT_NO_VALUE_ON(WorldVendorStock, npcVendorIni)
{
    Self(I::inventory) = Call(F::ds_grid_create, {kWorldVendorSlots, 2});
    Self(I::buyback) = Call(F::ds_grid_create, {kWorldVendorBuybackSlots, 2});
    for (int s = 0; s < kWorldVendorSlots; ++s) CallScript(qvx_Script_inventoryClearSlot, {Self(I::inventory).Get(), s});
    for (int s = 0; s < kWorldVendorBuybackSlots; ++s)
        CallScript(qvx_Script_inventoryClearSlot, {Self(I::buyback).Get(), s});
    Self(I::vendor_type) = Arg(0);
    // The stock is not tied to any world seed.
    Call(F::randomize);
    CallScript(qvx_Script_debug_log_add, {"== SEED RANOMIZED FOR VENDOR(S)!! =="});
    const Real kind = ArgReal(0);
    if (kind == 0)
        General();
    else if (kind == 1)
        Gamble();
}

QVX_SCRIPT_NO_VALUE(npcPlayInteractSound)
{
    switch (ToInt(GetReal(B::object_index))) {
    case ids::object::npc_vengeful_spirit:
    case ids::object::npc_lingering_soul:
    case ids::object::npc_charles:
    case ids::object::npc_castle_servant:
        CallScript(qvx_Script_audioQueueSound, {ids::snd_spirit_talk, 100});
        break;
    case ids::object::npc_assistant: CallScript(qvx_Script_audioQueueSound, {ids::snd_app_interact, 100}); break;
    default: break;
    }
}

// speechCreate(text): a bubble over the current instance, replacing its old
// ones; the bubble's id.
QVX_SCRIPT(speechCreate)
{
    const Value speaker = Get(B::id);
    QVX_WITH(ids::object::SPEECH)
    {
        if (Self(I::papi).Get() == speaker) Call(F::instance_destroy);
    }
    const Value bubble = Call(F::instance_create, {GetReal(B::x), GetReal(B::y), ids::object::SPEECH});
    const Value text = Arg(0);
    const Value name = Self(I::name).Get();
    const Value height = Get(B::sprite_height);
    QVX_WITH(ToInt(Trunc(bubble.AsReal())))
    {
        Self(I::str) = text;
        Self(I::papi) = speaker;
        Self(I::name) = name;
        Self(I::yoffset) = height;
        const Value length = Call(F::string_length, {Self(I::str).Get()});
        Set(B::alarm, Call(F::max, {kWorldSpeechLeast, length * kWorldSpeechStepsPerChar}), 0);
    }
    if (CallScript(qvx_Script_isActor, {speaker}).IsTrue()) CallScript(qvx_Script_actorPlaySpotSound);
    return bubble;
}

namespace qvx_units {

struct WorldDoorKey : qvx::Script {
    using Script::Script;
    qvx::Value Key() { return Global(qvx::G::worldlocation).Get() * 1000 + Arg(0); }
};

} // namespace qvx_units

// doorGetState(door): 1 when the door of the current area was opened (any
// stored value but 0), else 0.
QVX_SCRIPT_ON(WorldDoorKey, doorGetState)
{
    const Value state = Call(F::ds_map_find_value, {Global(G::doorIndex), Key()});
    if (state.IsUndefined() || state.AsReal() == 0) return 0;
    return 1;
}

QVX_SCRIPT_NO_VALUE_ON(WorldDoorKey, doorSetState)
{
    Call(F::ds_map_set, {Global(G::doorIndex), Key(), Arg(1)});
}
