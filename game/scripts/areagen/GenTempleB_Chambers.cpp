// One-room temple areas: the sealed chamber, the dormitory storage, the
// lyceum, the chambers of healing, offering, meditation, prayer and
// ceremony, the half-boss
// and big-boss areas and the chamber of initiation. Each stamps one fixed
// template at the centre block, crops and walls it, and then either finds
// its content restored or makes its portals and populates it.
#include "game/scripts/areagen/GenTempleB.h"
#include "game/scripts/monsters/Monsters.h"
#include "game_ids.h"

using namespace qvx;
namespace gtb_obj = qvx::ids::object;
namespace gtb_spr = qvx::ids::sprite;

namespace {

// A portal side: destination area (0: none), sprite, wall flag.
struct SGenTempleBPortal {
    int area = 0, sprite = 0, wall = 0;
};

enum class EGenTempleBExtra {
    None,
    VaultUniques,    // unique 30 below every secret vault
    AltarUniques,    // unique 3 on every altar
    BossTrigger,     // the boss trigger 448 px above every portal
};

struct SGenTempleBChamber {
    const char* startLine;      // nullptr: none
    int sprite;
    int frame;
    int objects[8];
    SGenTempleBPortal entry;
    SGenTempleBPortal exit;
    double build[8];
    const char* cleanupLine;    // nullptr: none
    bool workLists;             // four empty work lists live through the run
    bool cropTarget;            // the entry target is moved into the cropped grid
    EGenTempleBExtra extra;
};

constexpr int kGenTempleBNone = -4;

// The sealed chamber and the five small chambers measure the entry target
// (510, 510) in uncropped cells against cropped markers: it only picks the
// marker, so it is kept as it is.
const SGenTempleBChamber kGenTempleBSealed = {
    nullptr, gtb_spr::spr_room_temple, 39,
    {gtb_obj::obj_temple_treasure, gtb_obj::obj_chest_temple_rare, gtb_obj::obj_shrine_ayeela,
     gtb_obj::trap_temple_spikes, gtb_obj::light_torch_1, gtb_obj::secret_spawn, gtb_obj::obj_waypoint, kGenTempleBNone},
    {3, gtb_spr::spr_temple_portal_up, 0}, {}, {90, 8, 0, 0, 100, 0, 0, 0}, "==== CLEARING RAM ====", false, false,
    EGenTempleBExtra::None};

const SGenTempleBChamber kGenTempleBOffering = {
    nullptr, gtb_spr::spr_room_temple_small, 13,
    {gtb_obj::obj_temple_treasure, gtb_obj::obj_chest_temple, gtb_obj::obj_shrine_ayeela, gtb_obj::trap_temple_spikes,
     gtb_obj::light_torch_1, kGenTempleBNone, gtb_obj::obj_waypoint, gtb_obj::secret_vault},
    {4, gtb_spr::spr_door_temple_ornate, 1}, {}, {90, 8, 2, 0, 100, 0, 0, 100}, nullptr, false, false,
    EGenTempleBExtra::VaultUniques};

const SGenTempleBChamber kGenTempleBMeditation = {
    nullptr, gtb_spr::spr_room_temple_small, 11,
    {gtb_obj::obj_boxurn_spawner, gtb_obj::obj_chest_temple, gtb_obj::obj_shrine_ayeela, gtb_obj::trap_temple_spikes,
     gtb_obj::light_torch_1, kGenTempleBNone, gtb_obj::obj_waypoint, kGenTempleBNone},
    {105, gtb_spr::spr_bigdoor_temple, 1}, {}, {90, 4, 2, 0, 100, 0, 0, 0}, nullptr, false, false,
    EGenTempleBExtra::None};

const SGenTempleBChamber kGenTempleBHealing = {
    nullptr, gtb_spr::spr_room_temple_small, 15,
    {gtb_obj::obj_boxbed_spawner, gtb_obj::obj_chest_temple, gtb_obj::obj_shrine_ayeela, gtb_obj::trap_temple_spikes,
     gtb_obj::light_torch_1, kGenTempleBNone, gtb_obj::obj_waypoint, kGenTempleBNone},
    {4, gtb_spr::spr_bigdoor_temple, 1}, {}, {90, 4, 2, 0, 100, 0, 0, 0}, nullptr, false, false,
    EGenTempleBExtra::None};

const SGenTempleBChamber kGenTempleBLyceum = {
    nullptr, gtb_spr::spr_room_temple_small, 17,
    {gtb_obj::obj_temple_bench, gtb_obj::obj_chest_temple, gtb_obj::obj_shrine_ayeela, gtb_obj::trigger_dadazu,
     gtb_obj::light_torch_1, kGenTempleBNone, gtb_obj::obj_waypoint, gtb_obj::obj_temple_doorlock},
    {105, gtb_spr::spr_door_temple_ornate, 1}, {4, gtb_spr::spr_door_temple_ornate, 1},
    {90, 4, 2, 100, 100, 0, 1, 100}, nullptr, false, false, EGenTempleBExtra::None};

const SGenTempleBChamber kGenTempleBDormStorage = {
    "==== Generating Dormitory Storage ====", gtb_spr::spr_room_temple_small, 5,
    {gtb_obj::obj_box_spawner, gtb_obj::obj_chest_temple, gtb_obj::obj_shrine_ayeela, gtb_obj::trap_temple_spikes,
     gtb_obj::light_torch_1, kGenTempleBNone, kGenTempleBNone, kGenTempleBNone},
    {8, gtb_spr::spr_temple_portal_up, 0}, {}, {90, 3, 1, 0, 100, 0, 0, 0}, nullptr, false, true,
    EGenTempleBExtra::None};

const SGenTempleBChamber kGenTempleBHalfboss = {
    nullptr, gtb_spr::spr_room_temple, 45,
    {gtb_obj::obj_temple_treasure, gtb_obj::obj_chest_temple, gtb_obj::obj_shrine_ayeela, gtb_obj::obj_temple_doorlock,
     gtb_obj::light_torch_1, gtb_obj::secret_spawn, gtb_obj::obj_waypoint, gtb_obj::trigger_boss1},
    {4, gtb_spr::spr_door_temple_ornate, 1}, {}, {0, 0, 2, 100, 100, 0, 1, 100}, "==== CLEARING RAM ====", true, true,
    EGenTempleBExtra::None};

const SGenTempleBChamber kGenTempleBBigboss = {
    nullptr, gtb_spr::spr_room_temple, 43,
    {gtb_obj::obj_temple_treasure, gtb_obj::obj_chest_temple, gtb_obj::obj_shrine_ayeela, gtb_obj::trap_temple_spikes,
     gtb_obj::light_torch_1, gtb_obj::secret_spawn, gtb_obj::obj_waypoint, gtb_obj::obj_temple_doorlock},
    {6, gtb_spr::spr_door_temple_ornate, 1}, {}, {0, 0, 3, 100, 100, 0, 1, 100}, "==== CLEARING RAM ====", true, true,
    EGenTempleBExtra::BossTrigger};

const SGenTempleBChamber kGenTempleBIni = {
    nullptr, gtb_spr::spr_room_temple, 41,
    {gtb_obj::obj_temple_bench, gtb_obj::obj_chest_temple, gtb_obj::obj_shrine_ayeela, gtb_obj::trap_temple_spikes,
     gtb_obj::light_torch_1, gtb_obj::secret_spawn, gtb_obj::obj_waypoint, gtb_obj::obj_altar_detail},
    {6, gtb_spr::spr_temple_portal_up, 0}, {0, gtb_spr::spr_bigdoor_temple, 0}, {90, 8, 1, 0, 100, 0, 0, 100},
    "==== CLEARING RAM ====", true, true, EGenTempleBExtra::AltarUniques};

// The prayer and ceremony chambers: one room each, one door back to the
// chamber of prayers, the entry target moved into the cropped grid.
const SGenTempleBChamber kGenTempleBPrayer = {
    "==== Generating Prayer Chamber ====", gtb_spr::spr_room_temple_small, 7,
    {gtb_obj::obj_urn_spawner, gtb_obj::obj_chest_temple, gtb_obj::obj_shrine_ayeela, gtb_obj::trap_temple_spikes,
     gtb_obj::light_torch_1, kGenTempleBNone, kGenTempleBNone, gtb_obj::obj_temple_bench},
    {6, gtb_spr::spr_bigdoor_temple, 1}, {}, {90, 3, 5, 0, 100, 0, 0, 90}, nullptr, false, true,
    EGenTempleBExtra::None};

const SGenTempleBChamber kGenTempleBCeremony = {
    "==== Generating Ceremony Chamber ====", gtb_spr::spr_room_temple_small, 9,
    {gtb_obj::obj_urn_spawner, gtb_obj::obj_chest_temple, gtb_obj::obj_shrine_ayeela, gtb_obj::trap_temple_spikes,
     gtb_obj::light_torch_1, kGenTempleBNone, kGenTempleBNone, kGenTempleBNone},
    {6, gtb_spr::spr_bigdoor_temple, 1}, {}, {90, 3, 1, 0, 100, 0, 0, 90}, nullptr, false, true,
    EGenTempleBExtra::None};

} // namespace

namespace qvx_units {

class GenTempleBChamber : public GenTempleBSteps {
public:
    using GenTempleBSteps::GenTempleBSteps;

protected:
    void Build(const SGenTempleBChamber& c)
    {
        if (c.startLine != nullptr) Log(c.startLine);
        LoadTemplates(c.sprite);
        Value lists[4];
        if (c.workLists)
            for (Value& l : lists) l = NewList();
        const int* o = c.objects;
        SetObjects({o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]});
        ClearGrids();
        Place(c.sprite, Value(Real(c.frame)), kCentre, kCentre, 1, 1, Value(1.0), Value(1.0));
        Real tx = Real(kGrid / 2 + 10), ty = Real(kGrid / 2 + 10);
        CropAndWall();
        if (c.cropTarget) {
            tx = tx - Global(G::wxoffset).AsReal();
            ty = ty - Global(G::wyoffset).AsReal();
        }
        if (!Restored()) {
            Portals(tx, ty, c.entry.area, c.entry.sprite, c.entry.wall, c.exit.area, c.exit.sprite, c.exit.wall);
            if (c.extra == EGenTempleBExtra::BossTrigger) BossTriggers();
            const double* b = c.build;
            Populate({b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]});
            if (c.extra == EGenTempleBExtra::VaultUniques) Uniques(ids::object::secret_vault, 224, 30);
            if (c.extra == EGenTempleBExtra::AltarUniques) Uniques(ids::object::obj_altar_detail, 0, 3);
        }
        if (c.cleanupLine != nullptr) Log(c.cleanupLine);
        if (c.workLists) FreeLists({lists[0], lists[1], lists[2], lists[3]});
        Log("==== FINISHED GEN ====");
    }

private:
    // The boss trigger stands 448 px above every portal standing now (the
    // waypoint comes later, with the population).
    void BossTriggers()
    {
        QVX_WITH(ids::object::obj_portal)
        {
            Call(F::instance_create, {GetReal(B::x), GetReal(B::y) - 448, ids::object::trigger_bigboss1});
        }
    }

    // A unique monster `dy` px below every instance of the object.
    void Uniques(int object, int dy, int unique)
    {
        QVX_WITH(object)
        {
            CallScript(qvx_Script_monsterSpawnUnique, {GetReal(B::x), GetReal(B::y) + dy, unique});
        }
    }
};

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(GenTempleBChamber, areaGenTempleSealedChamber)
{
    Build(kGenTempleBSealed);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBChamber, areaGenTempleOfferingChamber)
{
    Build(kGenTempleBOffering);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBChamber, areaGenTempleChamberofMeditation)
{
    Build(kGenTempleBMeditation);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBChamber, areaGenTempleChamberofHealing)
{
    Build(kGenTempleBHealing);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBChamber, areaGenTempleTheLyceum)
{
    Build(kGenTempleBLyceum);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBChamber, areaGenTempleDormStorage)
{
    Build(kGenTempleBDormStorage);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBChamber, areaGenTempleHalfboss)
{
    Build(kGenTempleBHalfboss);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBChamber, areaGenTempleBigboss)
{
    Build(kGenTempleBBigboss);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBChamber, areaGenTempleChamberofIni)
{
    Build(kGenTempleBIni);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBChamber, areaGenTemplePrayerChamber)
{
    Build(kGenTempleBPrayer);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBChamber, areaGenTempleCeremonyChamber)
{
    Build(kGenTempleBCeremony);
}
