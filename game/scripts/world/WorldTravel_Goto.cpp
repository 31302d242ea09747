// Travel between areas: `world_goto` applies the story's gates, plays the
// door's or portal's sound, records where the party goes and hands over to
// the controller, which saves the old area, changes room and builds the new
// one; `world_enter` notes the party's classes at the start of a run,
// `world_begin` arms the build in the world rooms and `world_sync_to_player`
// reloads one player's character.
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kWorldTravelQuestRadoz = 2;
constexpr int kWorldTravelQuestCourting = 20;
constexpr int kWorldTravelQuestAwakening = 49;
constexpr int kWorldTravelQuestDeception = 50;
constexpr int kWorldTravelEastwallKey = 231;
constexpr const char* kWorldTravelSealed = "The door is sealed shut...";

// The travel sounds of the calling instance's sprite, in order (-1 none).
struct SWorldTravelSounds {
    int first = -1;
    int second = -1;
};

SWorldTravelSounds WorldTravelSoundsOf(int sprite, int area)
{
    namespace s = qvx::ids::sprite;
    namespace a = qvx::ids::sound;
    switch (sprite) {
    case s::spr_temple_portal_down:
    case s::spr_temple_portal_up:
    case s::spr_castle_portal_up:
    case s::spr_castle_portal_down: return {a::snd_portal_stair};
    case s::spr_portal_forest:
    case s::spr_portal_forest_south: return {a::snd_portal_forest};
    case s::spr_castle_hatch: return {a::snd_portal_stair, a::snd_openchest};
    case s::spr_bigdoor_temple:
    case s::spr_bigdoor_castle:
    case s::spr_bigdoor_catacomb:
    case s::spr_bigdoor_castle_highwall:
    case s::spr_castle_door_gate:
    case s::spr_bigdoor_temple_entrance: return {a::snd_portal_door};
    case s::spr_waypoint_a1:
    case s::spr_waypoint_a2:
    case s::spr_waypoint_a3:
    case s::spr_waypoint_a4:
    case s::spr_waypoint_a5: return {a::snd_waypoint};
    case s::spr_portal_loop:
        if (area >= 1000 && area <= 1004) return {a::snd_challenge_entry};
        if (area == 1005) return {a::snd_unstable_entry};
        return {a::snd_portal};
    default: return {};
    }
}

} // namespace

namespace qvx_units {

struct WorldTravelGates : qvx::Script {
    using Script::Script;

    bool Quest(ScriptFunction query, int quest) { return CallScript(query, {quest}).IsTrue(); }

    // Player 0's character says the line.
    void Say(const qvx::Value& line)
    {
        using namespace qvx;
        QVX_WITH(ids::object::obj_player)
        {
            if (Self(I::ID).Get() == Value(0)) CallScript(qvx_Script_speechCreate, {line});
        }
    }

    // The line for one player or for several.
    void SayParty(const char* alone, const char* together)
    {
        Say(CallScript(qvx_Script_playerGetCount).AsReal() > Real(1) ? together : alone);
    }

    // True when a travel handed to the controller is still to be carried
    // out: the old area is not yet saved or the room not yet changed.
    bool TravelPending()
    {
        using namespace qvx;
        bool pending = false;
        QVX_WITH(ids::object::SYSTEM)
        {
            if (GetReal(B::alarm, 2) > Real(0) || GetReal(B::alarm, 6) > Real(0)) pending = true;
        }
        return pending;
    }

    // The Eastern Wall's gate: true when the travel goes on.
    bool EastWallOpens()
    {
        using namespace qvx;
        if (Global(G::worldlocation).AsReal() != Real(43) || Quest(qvx_Script_questIsPending, kWorldTravelQuestDeception) ||
            Quest(qvx_Script_questIsCompleted, kWorldTravelQuestDeception)) {
            QVX_WITH(ids::object::obj_player)
            {
                CallScript(qvx_Script_playerHasItem, {Self(I::ID).Get(), kWorldTravelEastwallKey, 1});
            }
            return true;
        }
        if (Quest(qvx_Script_questIsActive, kWorldTravelQuestCourting)) {
            CallScript(qvx_Script_questUpdate, {kWorldTravelQuestCourting, 1, 2});
            QVX_WITH(ids::object::node_courtyard_mystery1) EventUser(0);
        } else if (Quest(qvx_Script_questIsPending, kWorldTravelQuestCourting) ||
                   Quest(qvx_Script_questIsCompleted, kWorldTravelQuestCourting)) {
            SayParty("I need to locate the key to unlock this gate.", "We need to locate the key to unlock this gate.");
        }
        return false;
    }

    // The story's gates in front of an area: true when the travel goes on.
    bool Opens(int area)
    {
        using namespace qvx;
        switch (area) {
        case 3:
            if (Quest(qvx_Script_questIsCompleted, kWorldTravelQuestRadoz)) return true;
            SayParty("I cannot pass until Captain Radoz lies dead.", "We cannot pass until Captain Radoz lies dead.");
            return false;
        case 47:
            if (!Quest(qvx_Script_questIsUnobtained, kWorldTravelQuestDeception)) return true;
            Say(kWorldTravelSealed);
            return false;
        case 108:
        case 109:
        case 110:
            if (!Quest(qvx_Script_questIsUnobtained, kWorldTravelQuestAwakening)) return true;
            Say(kWorldTravelSealed);
            return false;
        case 48: return EastWallOpens();
        case 997: {
            const Real here = Global(G::worldlocation).AsReal();
            if (Trunc(Global(G::anomalyBossFight).AsReal()) > Real(0) && (here == Real(1006) || here == Real(1007))) {
                CallScript(qvx_Script_announcementOverride,
                           {"Portals blocked until victory", 60, 255, ids::sound::snd_negative});
                return false;
            }
            return true;
        }
        default: return true;
        }
    }
};

} // namespace qvx_units

// argument0 the destination area; run as the door, portal, waypoint, popup,
// menu or controller that asks. A request made while an earlier travel is
// still being handed over is ignored, so the area left is filed under its
// own id.
QVX_SCRIPT_NO_VALUE_ON(WorldTravelGates, world_goto)
{
    if (TravelPending()) {
        StringBuilder line;
        line << "TRAVEL TO " << Call(F::string, {Arg(0)}) << " IGNORED: A TRAVEL IS UNDER WAY";
        CallScript(qvx_Script_debug_log_add, {line.Take()});
        return;
    }
    QVX_WITH(ids::object::obj_player) CallScript(qvx_Script_GUIsetPage, {Self(I::ID).Get(), -1});
    const int area = ToInt(Trunc(ArgReal(0)));
    if (!Opens(area)) return;

    const SWorldTravelSounds sounds = WorldTravelSoundsOf(ToInt(Trunc(GetReal(B::sprite_index))), area);
    for (int sound : {sounds.first, sounds.second})
        if (sound >= 0) CallScript(qvx_Script_audioQueueSound, {sound, 99});

    const Real to = ArgReal(0);
    Global(G::gamemode) = to == Real(1006) ? 2 : to == Real(1007) ? 3 : 1;
    Global(G::worldprevious) = Global(G::worldlocation).Get();
    Global(G::worldlocation) = Arg(0);
    const Value here = Global(G::worldlocation).Get();
    CallScript(qvx_Script_areaGetLoadImage, {here});
    if (CallScript(qvx_Script_areaCheckBossfight, {here}).IsTrue() || Global(G::gamemode).AsReal() != Real(1))
        CallScript(qvx_Script_audioStopMusic);
    else
        CallScript(qvx_Script_audioSetMusic, {CallScript(qvx_Script_areaGetMusic, {here})});

    Global(G::deactivate) = 0;
    Global(G::transition) = 30;
    Global(G::gentext) = "Clearing...";
    Global(G::generationstep) = 0;
    const Value tips = Global(G::protip).Get();
    Global(G::loadtip) =
        Call(F::ds_list_find_value, {tips, Call(F::irandom, {Call(F::ds_list_size, {tips}).AsReal() - 1})});
    QVX_WITH(ids::object::SYSTEM) Set(B::alarm, 3, 2);
    Call(F::instance_activate_all);
}

// The classes in the party when a run starts from the menu, and the monster
// level they make.
QVX_SCRIPT_NO_VALUE(world_enter)
{
    for (int c = 4; c >= 1; --c) Global(G::classPlaying).SetAt(c, 0);
    Global(G::classPlaying).SetAt(0, 1);
    for (int p = 0; p < 4; ++p)
        if (Global(G::playerisactive).At(p).IsTrue())
            Global(G::classPlaying).SetAt(ToInt(Trunc(Global(G::playerclass).At(p).AsReal())), 1);
    Global(G::monsterlevel) = CallScript(qvx_Script_getMonsterLevel);
}

// Arms the area build, which starts at the controller's next begin step.
QVX_SCRIPT_NO_VALUE(world_begin)
{
    Global(G::generationstep) = 0;
    Global(G::generate) = 1;
    Global(G::gentext) = "Clearing...";
}

// argument0 a player slot: the waypoints forgotten, then that player's
// character loaded again.
QVX_SCRIPT_NO_VALUE(world_sync_to_player)
{
    CallScript(qvx_Script_waypointFlush);
    const int p = ToInt(Trunc(ArgReal(0)));
    CallScript(qvx_Script_characterLoad, {p, Global(G::playername).At(p)});
}
