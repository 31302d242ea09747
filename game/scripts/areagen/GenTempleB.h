// The temple generators of the hallways, dormitories, hall of learning,
// single chambers, bosses, storage, tunnels, forgotten chambers and the
// chamber of prayers, and the steps they share: loading templates, the
// object set, the empty working grids, stamping rooms, walking a corridor,
// growing rooms from open connections, and the finishing calls.
#pragma once

#include <initializer_list>

#include "game/support/Support_Declare.h"
#include "game/support/Support_Script.h"

QVX_DECLARE_SCRIPT(areaGenTempleHallways);
QVX_DECLARE_SCRIPT(areaGenTempleDorms);
QVX_DECLARE_SCRIPT(areaGenTempleDormStorage);
QVX_DECLARE_SCRIPT(areaGenTempleHallofLearning);
QVX_DECLARE_SCRIPT(areaGenTempleSealedChamber);
QVX_DECLARE_SCRIPT(areaGenTempleTheLyceum);
QVX_DECLARE_SCRIPT(areaGenTempleChamberofHealing);
QVX_DECLARE_SCRIPT(areaGenTempleOfferingChamber);
QVX_DECLARE_SCRIPT(areaGenTempleChamberofMeditation);
QVX_DECLARE_SCRIPT(areaGenTempleHalfboss);
QVX_DECLARE_SCRIPT(areaGenTempleChamberofPrayers);
QVX_DECLARE_SCRIPT(areaGenTempleBigboss);
QVX_DECLARE_SCRIPT(areaGenTempleStorage);
QVX_DECLARE_SCRIPT(areaGenTempleTunnels);
QVX_DECLARE_SCRIPT(areaGenTempleForgottenChambers);
QVX_DECLARE_SCRIPT(areaGenTempleChamberofIni);

namespace qvx_units {

// What the generators of this family share; each generator is a script on
// this base, run on the area-build instance.
class GenTempleBSteps : public qvx::Script {
public:
    using Script::Script;

protected:
    // The working grids are 1000 x 1000 cells and 125 x 125 blocks; the
    // centre block is (62, 62).
    static constexpr int kGrid = 1000;
    static constexpr int kBlock = 8;
    static constexpr int kCentre = kGrid / 2 / kBlock;

    void Log(const qvx::Value& text);
    void LoadTemplates(int sprite);
    // Writes the eight entries of the object set: breakable, chest, shrine,
    // trap, light, secret, waypoint, detail (-4 spawns nothing).
    void SetObjects(std::initializer_list<int> objects);
    // Empties DUNGEON and MAP and gives them the working size.
    void ClearGrids();

    // A new list holding the frames in order; lists are freed by FreeLists.
    qvx::Value NewList(std::initializer_list<int> frames = {});
    void Refill(const qvx::Value& list, std::initializer_list<int> frames);
    void FreeLists(std::initializer_list<qvx::Value> lists);
    // The frame at a uniformly drawn position of the list (one draw).
    qvx::Value Pick(const qvx::Value& list);
    bool Holds(const qvx::Value& list, const qvx::Value& frame);

    // roomPlace with force 0; true when the room was stamped.
    bool Place(int sprite, const qvx::Value& frame, qvx::Real x, qvx::Real y, int side, int overwrite,
               const qvx::Value& room, const qvx::Value& tag);
    // Whether the MAP block is taken; a block off the grid counts as free,
    // so a walk may step over it (the stamp there is refused).
    bool Taken(qvx::Real x, qvx::Real y);
    // One block step (or `length` blocks) in direction 0 east, 1 north,
    // 2 west, 3 south.
    static void Step(qvx::Real* x, qvx::Real* y, int direction, int length = 1);

    // Takes the head connection into (x, y) and `roomid`: the side whose
    // neighbour holds the point's room number (east, north, west, south
    // first) as a placement direction 2, 3, 0 or 1; -1 when the point is
    // built over or has no such neighbour; -2 when the list is empty.
    int TakeOne(qvx::Real* x, qvx::Real* y);
    // Takes connections until one yields a direction; -1 when none is left.
    int TakeConnection(qvx::Real* x, qvx::Real* y);
    // Grows rooms from the open connections while *count is below the limit:
    // each room is picked from the list of its placement direction (an empty
    // list uses the point up without a stamp) and counts once stamped. A
    // point refused 100 times in a row is dropped and logged. Logs
    // "NO CONNECTIONS AVAILABLE; ABORTING GEN" when the points run out.
    void GrowRooms(int sprite, const qvx::Value (&bySide)[4], qvx::Real* count, qvx::Real limit,
                   qvx::Real* counter);

    // dunResize, then dunCloseWalls.
    void CropAndWall();
    // The first portal marker (cropped cells); (0, 0) when there is none.
    void FirstPortal(qvx::Real* x, qvx::Real* y);
    // True when the area's content came back from its cache.
    bool Restored();
    void Portals(qvx::Real tx, qvx::Real ty, int entry, int entrySprite, int entryWall, int exit, int exitSprite,
                 int exitWall);
    // Logs "==== SPAWNING OBJECTS ====" and runs areaBuild with the crop
    // offsets and the eight numbers.
    void Populate(std::initializer_list<double> numbers);
    // Portals drawn with the sprite become return portals.
    void MarkReturnPortals(int sprite);
};

} // namespace qvx_units
