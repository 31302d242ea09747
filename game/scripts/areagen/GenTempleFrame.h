// The temple generator frame: the one recipe every temple area generator
// runs around its own room placement.
//
//   1. its opening log line, when it has one;
//   2. `roomDataRead` of its template sprite;
//   3. its working lists created (`listCount`), then SetUpLists() fills them;
//   4. the eight entries of `spawnObject`;
//   5. `DUNGEON` 1000 x 1000 cells and `MAP` 125 x 125 blocks, all 0;
//   6. PlaceStart(): by default `roomPlace`(sprite, start template, start
//      block, direction 1, overwrite, room number `room` (1), parent 1, fit
//      test on), after which `room` is 2;
//   7. Layout(): the generator's own rooms;
//   8. `dunResize`, `dunCloseWalls`, then AfterWalls();
//   9. the entry target (see ETempleTarget), then `dungeonLoad`(`worldlocation`);
//  10. only on a fresh area: BeforePortals(); `areaCreatePortals`(target,
//      (0, 0), entry portal, exit portal); `areaCreateAltPortals` with the
//      alternative portals, when there are any; AfterPortals(); the log line
//      "==== SPAWNING OBJECTS ===="; `areaBuild`(`wxoffset`, `wyoffset`, the
//      eight build values); AfterBuild();
//  11. its closing log line, when it has one, then its working lists
//      destroyed in creation order (on every path);
//  12. "==== FINISHED GEN ====".
//
// A generator is a class deriving from TempleFrame that overrides the hooks
// it needs, and a script built on it that runs the frame with its values:
//
//   class GenTempleXxx : public TempleFrame {
//       using TempleFrame::TempleFrame;
//       void Layout() override { ... Place(...), TakeConnection(...) ... }
//   };
//   QVX_SCRIPT_NO_VALUE_ON(GenTempleXxx, areaGenTempleXxx) { RunFrame(kXxxValues); }
//
// Every hook runs with the generating instance (the `SYSTEM` controller) as
// self, so the script helpers (Self, Global, Call, CallScript, QVX_WITH)
// work in them as in a script body.
#pragma once

#include "game/support/Support_Script.h"

// The working grid: 1000 x 1000 cells in blocks of 8, and its centre block.
constexpr double kTempleGridCells = 1000;
constexpr double kTempleBlock = 8;
constexpr double kTempleGridBlocks = kTempleGridCells / kTempleBlock;   // 125
constexpr double kTempleCentreBlock = 62;                              // floor(1000 * 0.5 / 8)

// The most working lists a generator keeps (the barracks, hallways and
// dormitories keep five).
constexpr int kTempleMaxLists = 6;
// A connection refused this many times in a row is dropped with a log line.
constexpr int kTempleMaxRefusals = 100;

// A portal: destination area id (0: no portal), sprite, wall flag (1 a door
// in a wall cell, 0 a portal on a floor cell).
struct STemplePortal {
    double area = 0;
    double sprite = 0;
    double wall = 0;
};

// Where the entry target handed to `areaCreatePortals` comes from:
// - kAsGiven: (targetX, targetY) as they stand, not reduced by the crop;
// - kLessCrop: (targetX - `wxoffset`, targetY - `wyoffset`), the crop the
//   frame has just made subtracted;
// - kFirstPortal: the first pair of `portalpos`, already in cropped cells
//   ((0, 0) when there is none).
// targetX, targetY start from the values record; a hook may change them
// (before the frame applies the crop).
enum class ETempleTarget { kAsGiven, kLessCrop, kFirstPortal };

// The values of one temple generator.
struct STempleValues {
    double sprite;                 // template sprite
    const char* openingLine;       // logged first, before the template load; nullptr: none
    double objects[8];             // `spawnObject`: breakable, chest, shrine, trap, light, secret, waypoint, detail
    double startTemplate;          // the default start room: template,
    double startX, startY;         //   its block,
    double overwrite;              //   and its overwrite flag
    ETempleTarget target;          // the entry target
    double targetX, targetY;
    STemplePortal entry;           // the entry portal
    STemplePortal exit;            // the exit portal, at the marker farthest from the target
    STemplePortal alt[3];          // alternative portals (`areaCreateAltPortals`), altCount of them
    int altCount;
    double build[8];               // `areaBuild` after the offsets: breakable %, (unused), shrines,
                                   //   trap %, light %, secrets, waypoints, detail %
    const char* closingLine;       // logged before the working lists go; nullptr: none
    int listCount;                 // working lists the frame creates and destroys
    bool resizeBeforeClear;        // resize both grids, then clear both (else clear and resize each)
};

class TempleFrame : public qvx::Script {
public:
    using Script::Script;
    virtual ~TempleFrame() = default;

protected:
    // Runs the whole frame with the generator's values and hooks.
    void RunFrame(const STempleValues& values);

    // ---- Hooks (each does nothing unless the generator overrides it) ----
    virtual void SetUpLists() {}
    virtual void PlaceStart();
    virtual void Layout() {}
    virtual void AfterWalls() {}
    virtual void BeforePortals() {}
    virtual void AfterPortals() {}
    virtual void AfterBuild() {}

    // ---- Helpers for the hooks ----
    // One log line through `debug_log_add`.
    void Log(const qvx::Value& text);
    // `roomPlace`(sprite, template, bx, by, direction, overwrite, room, parent, 0): true when placed.
    bool Place(qvx::Real tpl, qvx::Real bx, qvx::Real by, qvx::Real direction, qvx::Real overwrite, qvx::Real room,
               qvx::Real parent);
    // A member of the list drawn uniformly: entry `irandom`(size - 1).
    qvx::Real Pick(const qvx::Value& list);
    // The value of `MAP` at (x, y); -1 off the grid (so that it matches no
    // room number and counts as not taken by nothing).
    qvx::Real MapAt(qvx::Real x, qvx::Real y);
    // Takes the head triple of `connectionpos` (x, y, parent into `roomid`).
    // False when the list holds no triple (nothing is taken then).
    bool TakeHead(qvx::Real* x, qvx::Real* y);
    // The direction a connection at (x, y) grows in: the first neighbour
    // holding `roomid`, east, north, west, south, gives 2, 3, 0, 1; -1 when
    // the block is taken or no neighbour matches.
    int DirectionAt(qvx::Real x, qvx::Real y);
    // Takes connections from the head until one yields a direction; false
    // (direction -1) when the list runs dry.
    bool TakeConnection(qvx::Real* x, qvx::Real* y, int* direction);
    // The growth loop: while `placed` < limit, takes a connection and places
    // a pick from byDirection[direction] there with room number `room` and
    // parent `roomid`; a placement adds 1 to `room` and to `placed`. A
    // direction whose list is empty has no room to offer: its connection is
    // used up without a stamp. Without a connection it logs "NO CONNECTIONS
    // AVAILABLE; ABORTING GEN" and stops. A connection refused
    // kTempleMaxRefusals times in a row is dropped, with a log line. Returns
    // `placed`.
    qvx::Real Grow(qvx::Real placed, qvx::Real limit, const qvx::Value (&byDirection)[4]);
    // Moves (x, y) `length` blocks in direction 0 east, 1 north, 2 west,
    // 3 south.
    static void Step(qvx::Real* x, qvx::Real* y, int direction, int length = 1);
    // The first portal marker of `portalpos` (cropped cells); (0, 0) when
    // the list holds none.
    void FirstPortal(qvx::Value* x, qvx::Value* y);

    const STempleValues* values = nullptr;
    qvx::Value lists[kTempleMaxLists];   // the working lists, in creation order
    qvx::Value targetX, targetY;         // the entry target
    qvx::Real room = 1;                  // the room counter
    bool restored = false;               // `dungeonLoad` restored the area's content
};
