// One-room temple areas: the sealed chamber, the dormitory storage, the
// lyceum, the chambers of healing, offering, meditation, prayer and
// ceremony, the half-boss and big-boss areas and the chamber of initiation.
// Each stamps one fixed template at the centre block, crops and walls it,
// and then either finds its content restored or makes its portals and
// populates it: the frame with its start room and nothing else, and for
// three of them one step after the portals or the population.
#include "game/scripts/areagen/GenTempleFrame.h"
#include "game/scripts/monsters/Monsters.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::object;
using namespace qvx::ids::sprite;

// The entry target (510, 510) is a cell of the grid before the crop. The
// sealed chamber and the five small chambers hand it on as it stands
// (against cropped markers it only picks the marker); the others take the
// crop off first.
constexpr double kGenTempleBTarget = kTempleGridCells / 2 + 10;

const STempleValues kGenTempleBSealed = {
    spr_room_temple, nullptr,
    {obj_temple_treasure, obj_chest_temple_rare, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, secret_spawn,
     obj_waypoint, -4},
    39, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kAsGiven, kGenTempleBTarget, kGenTempleBTarget,
    {3, spr_temple_portal_up, 0}, {}, {}, 0,
    {90, 8, 0, 0, 100, 0, 0, 0},
    "==== CLEARING RAM ====", 0, false,
};

const STempleValues kGenTempleBOffering = {
    spr_room_temple_small, nullptr,
    {obj_temple_treasure, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, -4, obj_waypoint,
     secret_vault},
    13, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kAsGiven, kGenTempleBTarget, kGenTempleBTarget,
    {4, spr_door_temple_ornate, 1}, {}, {}, 0,
    {90, 8, 2, 0, 100, 0, 0, 100},
    nullptr, 0, false,
};

const STempleValues kGenTempleBMeditation = {
    spr_room_temple_small, nullptr,
    {obj_boxurn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, -4, obj_waypoint,
     -4},
    11, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kAsGiven, kGenTempleBTarget, kGenTempleBTarget,
    {105, spr_bigdoor_temple, 1}, {}, {}, 0,
    {90, 4, 2, 0, 100, 0, 0, 0},
    nullptr, 0, false,
};

const STempleValues kGenTempleBHealing = {
    spr_room_temple_small, nullptr,
    {obj_boxbed_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, -4, obj_waypoint,
     -4},
    15, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kAsGiven, kGenTempleBTarget, kGenTempleBTarget,
    {4, spr_bigdoor_temple, 1}, {}, {}, 0,
    {90, 4, 2, 0, 100, 0, 0, 0},
    nullptr, 0, false,
};

const STempleValues kGenTempleBLyceum = {
    spr_room_temple_small, nullptr,
    {obj_temple_bench, obj_chest_temple, obj_shrine_ayeela, trigger_dadazu, light_torch_1, -4, obj_waypoint,
     obj_temple_doorlock},
    17, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kAsGiven, kGenTempleBTarget, kGenTempleBTarget,
    {105, spr_door_temple_ornate, 1}, {4, spr_door_temple_ornate, 1}, {}, 0,
    {90, 4, 2, 100, 100, 0, 1, 100},
    nullptr, 0, false,
};

const STempleValues kGenTempleBDormStorage = {
    spr_room_temple_small, "==== Generating Dormitory Storage ====",
    {obj_box_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, -4, -4, -4},
    5, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kLessCrop, kGenTempleBTarget, kGenTempleBTarget,
    {8, spr_temple_portal_up, 0}, {}, {}, 0,
    {90, 3, 1, 0, 100, 0, 0, 0},
    nullptr, 0, false,
};

// The half-boss, big-boss and initiation areas keep four (empty) working
// lists through the run.
const STempleValues kGenTempleBHalfboss = {
    spr_room_temple, nullptr,
    {obj_temple_treasure, obj_chest_temple, obj_shrine_ayeela, obj_temple_doorlock, light_torch_1, secret_spawn,
     obj_waypoint, trigger_boss1},
    45, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kLessCrop, kGenTempleBTarget, kGenTempleBTarget,
    {4, spr_door_temple_ornate, 1}, {}, {}, 0,
    {0, 0, 2, 100, 100, 0, 1, 100},
    "==== CLEARING RAM ====", 4, false,
};

const STempleValues kGenTempleBBigboss = {
    spr_room_temple, nullptr,
    {obj_temple_treasure, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, secret_spawn,
     obj_waypoint, obj_temple_doorlock},
    43, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kLessCrop, kGenTempleBTarget, kGenTempleBTarget,
    {6, spr_door_temple_ornate, 1}, {}, {}, 0,
    {0, 0, 3, 100, 100, 0, 1, 100},
    "==== CLEARING RAM ====", 4, false,
};

const STempleValues kGenTempleBIni = {
    spr_room_temple, nullptr,
    {obj_temple_bench, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, secret_spawn,
     obj_waypoint, obj_altar_detail},
    41, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kLessCrop, kGenTempleBTarget, kGenTempleBTarget,
    {6, spr_temple_portal_up, 0}, {0, spr_bigdoor_temple, 0}, {}, 0,
    {90, 8, 1, 0, 100, 0, 0, 100},
    "==== CLEARING RAM ====", 4, false,
};

// The prayer and ceremony chambers: one room each, one door back to the
// chamber of prayers.
const STempleValues kGenTempleBPrayer = {
    spr_room_temple_small, "==== Generating Prayer Chamber ====",
    {obj_urn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, -4, -4,
     obj_temple_bench},
    7, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kLessCrop, kGenTempleBTarget, kGenTempleBTarget,
    {6, spr_bigdoor_temple, 1}, {}, {}, 0,
    {90, 3, 5, 0, 100, 0, 0, 90},
    nullptr, 0, false,
};

const STempleValues kGenTempleBCeremony = {
    spr_room_temple_small, "==== Generating Ceremony Chamber ====",
    {obj_urn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, -4, -4, -4},
    9, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kLessCrop, kGenTempleBTarget, kGenTempleBTarget,
    {6, spr_bigdoor_temple, 1}, {}, {}, 0,
    {90, 3, 1, 0, 100, 0, 0, 90},
    nullptr, 0, false,
};

} // namespace

// A unique monster `dy` px below every instance of an object, after the
// population made them.
class GenTempleBUniques : public TempleFrame {
public:
    using TempleFrame::TempleFrame;

protected:
    void SpawnUniques(int object, int dy, int unique)
    {
        using namespace qvx;
        QVX_WITH(object)
        {
            CallScript(qvx_Script_monsterSpawnUnique, {GetReal(B::x), GetReal(B::y) + dy, unique});
        }
    }
};

// The offering chamber: a unique 30 below every secret vault.
class GenTempleBOffering : public GenTempleBUniques {
public:
    using GenTempleBUniques::GenTempleBUniques;

protected:
    void AfterBuild() override { SpawnUniques(secret_vault, 224, 30); }
};

// The chamber of initiation: a unique 3 on every altar.
class GenTempleBIni : public GenTempleBUniques {
public:
    using GenTempleBUniques::GenTempleBUniques;

protected:
    void AfterBuild() override { SpawnUniques(obj_altar_detail, 0, 3); }
};

// The big-boss area: the boss trigger stands 448 px above every portal
// standing after the portals (the waypoint comes later, with the
// population).
class GenTempleBBigboss : public TempleFrame {
public:
    using TempleFrame::TempleFrame;

protected:
    void AfterPortals() override
    {
        using namespace qvx;
        QVX_WITH(obj_portal)
        {
            Call(F::instance_create, {GetReal(B::x), GetReal(B::y) - 448, trigger_bigboss1});
        }
    }
};

QVX_SCRIPT_NO_VALUE_ON(TempleFrame, areaGenTempleSealedChamber)
{
    RunFrame(kGenTempleBSealed);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBOffering, areaGenTempleOfferingChamber)
{
    RunFrame(kGenTempleBOffering);
}

QVX_SCRIPT_NO_VALUE_ON(TempleFrame, areaGenTempleChamberofMeditation)
{
    RunFrame(kGenTempleBMeditation);
}

QVX_SCRIPT_NO_VALUE_ON(TempleFrame, areaGenTempleChamberofHealing)
{
    RunFrame(kGenTempleBHealing);
}

QVX_SCRIPT_NO_VALUE_ON(TempleFrame, areaGenTempleTheLyceum)
{
    RunFrame(kGenTempleBLyceum);
}

QVX_SCRIPT_NO_VALUE_ON(TempleFrame, areaGenTempleDormStorage)
{
    RunFrame(kGenTempleBDormStorage);
}

QVX_SCRIPT_NO_VALUE_ON(TempleFrame, areaGenTempleHalfboss)
{
    RunFrame(kGenTempleBHalfboss);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBBigboss, areaGenTempleBigboss)
{
    RunFrame(kGenTempleBBigboss);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBIni, areaGenTempleChamberofIni)
{
    RunFrame(kGenTempleBIni);
}

QVX_SCRIPT_NO_VALUE_ON(TempleFrame, areaGenTemplePrayerChamber)
{
    RunFrame(kGenTempleBPrayer);
}

QVX_SCRIPT_NO_VALUE_ON(TempleFrame, areaGenTempleCeremonyChamber)
{
    RunFrame(kGenTempleBCeremony);
}
