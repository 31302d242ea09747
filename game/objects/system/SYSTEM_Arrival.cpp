// The controller's alarm 3: the party has arrived in a freshly built area.
// The monster level and the minimap follow the area, one player speaks its
// introduction on the first visit, the area is recorded as visited and the
// area's story triggers fire.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/loot/Loot.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// The brightness-check area: no arrival.
constexpr int kBrightnessArea = 999;

// Quests the hub completes once their trader is unlocked, and the codex
// item the enchanter's quest takes.
constexpr int kQuestMissingCodex = 87;
constexpr int kQuestGemma = 92;
constexpr int kItemEnchantersCodex = 232;

} // namespace

QVX_EVENT(SYSTEM, Alarm, 3)
{
    const Value area = Global(G::worldlocation);
    if (area.AsReal() == kBrightnessArea) return;
    Global(G::monsterlevel) = CallScript(qvx_Script_getMonsterLevel);
    CallScript(qvx_Script_minimapRefresh);

    // One player, drawn uniformly from the four numbers, speaks the
    // introduction. Without any player instance there is nobody to speak.
    if (!CallScript(qvx_Script_areaGetVisited, {area}).IsTrue() &&
        Call(F::instance_number, {ids::object::obj_player}).AsReal() > 0) {
        for (bool spoken = false; !spoken;) {
            const Real k = Call(F::irandom, {3}).AsReal();
            QVX_WITH(ids::object::obj_player)
            {
                if (Self(I::ID).AsReal() == k) {
                    CallScript(qvx_Script_areaGetIntroSpeech,
                               {area, Global(G::playerclass).At(ToInt(Self(I::ID).AsReal()))});
                    spoken = true;
                    break;
                }
            }
        }
    }
    Call(F::ds_map_set, {Global(G::areaVisited), area, 1});

    auto begin = [&](int quest) { CallScript(qvx_Script_questBegin, {quest}); };
    auto update = [&](int quest, int from, int to) { CallScript(qvx_Script_questUpdate, {quest, from, to}); };
    switch (ToInt(Trunc(area.AsReal()))) {
    case 0:
        if (CallScript(qvx_Script_enchanterIsUnlocked).IsTrue())
            for (int p = 0; p < 4; ++p) {
                CallScript(qvx_Script_questComplete, {kQuestMissingCodex, p});
                CallScript(qvx_Script_itemConsume, {p, kItemEnchantersCodex, 30});
            }
        if (CallScript(qvx_Script_gemcutterIsUnlocked).IsTrue())
            for (int p = 0; p < 4; ++p) CallScript(qvx_Script_questComplete, {kQuestGemma, p});
        break;
    case 2: begin(4); break;
    case 3: update(4, 1, 3); begin(5); break;
    case 105: update(5, 1, 2); break;
    case 4: update(5, 2, 3); begin(44); break;
    case 5: update(44, 1, 2); break;
    case 6: update(6, 1, 3); begin(7); break;
    case 20: update(42, 1, 3); break;
    case 28: begin(12); break;
    case 37:
        if (CallScript(qvx_Script_questIsActive, {43}).IsTrue()) {
            QVX_WITH(ids::object::obj_player)
            {
                CallScript(qvx_Script_speechCreate, {"This looks like the hive.. I should be careful."});
                break;
            }
        }
        break;
    case 40: begin(18); break;
    case 41: update(18, 1, 3); update(18, 2, 3); begin(19); break;
    case 42: update(19, 1, 2); break;
    case 43: update(19, 2, 3); begin(20); break;
    case 48: update(50, 2, 3); begin(51); break;
    case 49: update(51, 1, 2); break;
    case 55: update(51, 2, 3); begin(52); break;
    default: break;
    }
}
