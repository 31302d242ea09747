// Temple areas grown from a corridor of two-block or one-block pieces with
// dead-end rooms hung on its free sides: the hallways, the dormitories and
// the hall of learning.
#include "game/scripts/areagen/GenTempleB.h"
#include "game/scripts/areas/Areas.h"
#include "game_ids.h"

using namespace qvx;
namespace gtc_obj = qvx::ids::object;
namespace gtc_spr = qvx::ids::sprite;

// A start room, then runs of two-block pieces north and east or west, each
// ended by a junction, until the room counter reaches 12; then dead-end
// rooms on the corridor's free sides.
QVX_SCRIPT_NO_VALUE_ON(GenTempleBSteps, areaGenTempleHallways)
{
    const int sprite = ids::sprite::spr_room_temple_hallways;
    LoadTemplates(sprite);
    const Value spare = NewList({5, 7});
    const Value north = NewList({5, 7});
    const Value east = NewList({1, 3});
    const Value west = NewList({1, 3});
    const Value junction = NewList({9, 11, 13});
    SetObjects({gtc_obj::obj_boxurn_spawner, gtc_obj::obj_chest_temple, gtc_obj::obj_shrine_ayeela,
                gtc_obj::trap_temple_spikes, gtc_obj::light_torch_2, gtc_obj::secret_spawn, gtc_obj::obj_waypoint,
                -4});
    ClearGrids();
    Real count = 0, counter = 1;
    int direction = 1;
    Value run = north;
    Real x = 8, y = kCentre;

    Place(sprite, Value(19.0), 8, kCentre - 1, 1, 0, Value(1.0), Value(1.0));
    counter = 2;

    Log("==== BUILDING CORRIDOR ====");
    while (counter < 12) {
        const bool across = direction == 0 || direction == 2;
        count = across ? Call(F::choose, {1, 2}).AsReal() : Call(F::irandom_range, {2, 3}).AsReal();
        for (Real k = 0; k < count; k += 1) {
            while (Taken(x, y)) Step(&x, &y, direction, 2);
            Place(sprite, Pick(run), x, y, 1, 0, Value(counter), Value(1.0));
            counter = counter + 1;
        }
        Step(&x, &y, direction, 2);
        Place(sprite, Pick(junction), x, y, 1, 0, Value(counter), Value(1.0));
        counter = counter + 1;
        direction = across ? 1 : ToInt(Call(F::choose, {0, 2}).AsReal());
        run = direction == 1 ? north : direction == 0 ? east : west;
    }

    Log("==== ADDING ROOMS ====");
    for (const Value& l : {spare, north, east, west}) Call(F::ds_list_clear, {l});
    Refill(spare, {15});
    Refill(north, {19});
    Refill(east, {17});
    Refill(west, {21});
    const Value bySide[4] = {west, spare, east, north};
    GrowRooms(sprite, bySide, &count, 40, &counter);

    CropAndWall();
    Real px = 0, py = 0;
    FirstPortal(&px, &py);
    if (!Restored()) {
        CallScript(qvx_Script_dunForceWaypointNear, {px, py});
        Portals(px, py, 3, gtc_spr::spr_bigdoor_temple, 1, 100, gtc_spr::spr_door_temple_ornate, 1);
        CallScript(qvx_Script_areaCreateAltPortals,
                   {101, gtc_spr::spr_bigdoor_temple, 1, 104, gtc_spr::spr_door_temple_ornate, 1});
        QVX_WITH(ids::object::obj_portal)
        {
            if (Self(I::goal).AsReal() == Real(3)) {
                Log("Trying to spawn NPC near entry");
                CallScript(qvx_Script_instanceSpawn,
                           {GetReal(B::x) + 16, GetReal(B::y) - 72, ids::object::npc_headmistress});
            }
        }
        Populate({80, 6, 4, 45, 90, 4, 0, 0});
    }
    Log("==== CLEARING MEMORY ====");
    FreeLists({spare, north, east, west, junction});
    Log("==== FINISHED GEN ====");
}

// A one-block start piece, a run east and possibly one north or south, each
// ended by a junction; then dormitories north and south of the corridor.
QVX_SCRIPT_NO_VALUE_ON(GenTempleBSteps, areaGenTempleDorms)
{
    const int sprite = ids::sprite::spr_room_temple_dorms;
    LoadTemplates(sprite);
    const Value north = NewList({5, 7});
    const Value south = NewList({5, 7});
    const Value east = NewList({1, 3});
    const Value west = NewList({1, 3});
    const Value junction = NewList({9, 11, 13});
    SetObjects({gtc_obj::obj_boxbed_spawner, gtc_obj::obj_chest_temple, gtc_obj::obj_shrine_ayeela,
                gtc_obj::trap_temple_spikes, gtc_obj::light_torch_1, gtc_obj::secret_spawn, gtc_obj::obj_waypoint,
                -4});
    Real count = 0;
    ClearGrids();
    Real counter = 1;
    int direction = 0;
    Value run = east;
    Real x = 8, y = kCentre;
    Real tx = x * kBlock, ty = y * kBlock;

    Place(sprite, Pick(run), 8, kCentre, 1, 0, Value(1.0), Value(1.0));
    counter = 2;

    Log("==== BUILDING CORRIDOR ====");
    while (counter < 6) {
        const bool upright = direction == 1 || direction == 3;
        count = upright ? Call(F::choose, {1, 2}).AsReal() : Call(F::irandom_range, {2, 3}).AsReal();
        for (Real k = 0; k < count; k += 1) {
            while (Taken(x, y)) Step(&x, &y, direction);
            Place(sprite, Pick(run), x, y, direction, 0, Value(counter), Value(1.0));
            counter = counter + 1;
        }
        Step(&x, &y, direction);
        direction = upright ? 0 : ToInt(Call(F::choose, {1, 3}).AsReal());
        run = direction == 0 ? east : direction == 1 ? north : south;
        Place(sprite, Pick(junction), x, y, direction, 0, Value(counter), Value(1.0));
        counter = counter + 1;
    }

    Log("==== ADDING ROOMS ====");
    for (const Value& l : {north, south, east, west}) Call(F::ds_list_clear, {l});
    Refill(north, {15});
    Refill(south, {19});
    // Rooms east or west of the corridor have no template: those points are
    // used up without a stamp.
    const Value bySide[4] = {west, north, east, south};
    GrowRooms(sprite, bySide, &count, 16, &counter);

    CropAndWall();
    tx = tx - Global(G::wxoffset).AsReal();
    ty = ty - Global(G::wyoffset).AsReal();
    if (!Restored()) {
        Portals(tx, ty, 3, gtc_spr::spr_temple_portal_up, 0, 16, gtc_spr::spr_temple_portal_down, 0);
        Populate({90, 5, 2, 40, 100, 2, 1, 0});
    }
    Log("==== CLEARING MEMORY ====");
    FreeLists({north, south, east, west, junction});
    Log("==== FINISHED GEN ====");
}

// A start room and three pieces north of it; then dead-end rooms on every
// free side. The waypoint and the one portal stand in the start room.
QVX_SCRIPT_NO_VALUE_ON(GenTempleBSteps, areaGenTempleHallofLearning)
{
    const int sprite = ids::sprite::spr_room_temple_hallways;
    LoadTemplates(sprite);
    const Value run = NewList({5, 7});
    const Value south = NewList();
    const Value east = NewList();
    const Value west = NewList();
    SetObjects({gtc_obj::obj_boxurn_spawner, gtc_obj::obj_chest_temple, gtc_obj::obj_shrine_ayeela,
                gtc_obj::trap_temple_spikes, gtc_obj::light_torch_2, gtc_obj::secret_spawn, gtc_obj::obj_waypoint,
                -4});
    ClearGrids();
    Real counter = 1;
    Real x = 8, y = kCentre;

    Place(sprite, Value(19.0), 8, kCentre - 1, 1, 0, Value(1.0), Value(1.0));
    counter = 2;

    Log("==== BUILDING CORRIDOR ====");
    Real count = 3;
    for (int k = 0; k < 3; ++k) {
        while (Taken(x, y)) Step(&x, &y, 1, 2);
        Place(sprite, Pick(run), x, y, 1, 0, Value(counter), Value(1.0));
        counter = counter + 1;
    }

    Log("==== ADDING ROOMS ====");
    for (const Value& l : {run, south, east, west}) Call(F::ds_list_clear, {l});
    Refill(run, {19});
    Refill(south, {15});
    Refill(east, {17});
    Refill(west, {21});
    const Value bySide[4] = {west, south, east, run};
    GrowRooms(sprite, bySide, &count, 40, &counter);

    CropAndWall();
    Real px = 0, py = 0;
    FirstPortal(&px, &py);
    if (!Restored()) {
        CallScript(qvx_Script_dunForceWaypointNear, {px, py});
        Portals(px, py, 105, gtc_spr::spr_bigdoor_temple, 1, 0, 0, 0);
        Populate({80, 4, 4, 40, 90, 4, 0, 0});
    }
    Log("==== CLEARING MEMORY ====");
    FreeLists({run, south, east, west});
    Log("==== FINISHED GEN ====");
}
