// The steps the temple generators of this family share.
#include <vector>

#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/scripts/areagen/GenTempleB.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game_ids.h"

using namespace qvx;

namespace qvx_units {

namespace {

// A point refused this many times in a row is dropped.
constexpr int kGenTempleBMaxRefusals = 100;

} // namespace

void GenTempleBSteps::Log(const Value& text)
{
    CallScript(qvx_Script_debug_log_add, {text});
}

void GenTempleBSteps::LoadTemplates(int sprite)
{
    CallScript(qvx_Script_roomDataRead, {sprite});
}

void GenTempleBSteps::SetObjects(std::initializer_list<int> objects)
{
    int k = 0;
    for (int o : objects) Self(I::spawnObject).SetAt(k++, Value(Real(o)));
}

void GenTempleBSteps::ClearGrids()
{
    const Real w = Call(F::ceil, {Real(kGrid) / kBlock}).AsReal() * kBlock;
    const Real h = Call(F::ceil, {Real(kGrid) / kBlock}).AsReal() * kBlock;
    Call(F::ds_grid_clear, {Global(G::DUNGEON), 0});
    Call(F::ds_grid_resize, {Global(G::DUNGEON), w, h});
    Call(F::ds_grid_clear, {Global(G::MAP), 0});
    Call(F::ds_grid_resize, {Global(G::MAP), w / kBlock, h / kBlock});
}

Value GenTempleBSteps::NewList(std::initializer_list<int> frames)
{
    const Value list = Call(F::ds_list_create);
    Refill(list, frames);
    return list;
}

void GenTempleBSteps::Refill(const Value& list, std::initializer_list<int> frames)
{
    for (int f : frames) Call(F::ds_list_add, {list, f});
}

void GenTempleBSteps::FreeLists(std::initializer_list<Value> lists)
{
    for (const Value& l : lists) Call(F::ds_list_destroy, {l});
}

Value GenTempleBSteps::Pick(const Value& list)
{
    const Real n = Call(F::ds_list_size, {list}).AsReal();
    return Call(F::ds_list_find_value, {list, Call(F::irandom, {n - 1})});
}

bool GenTempleBSteps::Holds(const Value& list, const Value& frame)
{
    return Call(F::ds_list_find_index, {list, frame}).AsReal() != Real(-1);
}

bool GenTempleBSteps::Place(int sprite, const Value& frame, Real x, Real y, int side, int overwrite,
                            const Value& room, const Value& tag)
{
    return CallScript(qvx_Script_roomPlace, {sprite, frame, x, y, side, overwrite, room, tag, 0}).AsReal() > 0.5;
}

bool GenTempleBSteps::Taken(Real x, Real y)
{
    const areagen::SGrid map = areagen::GridOf(Global(G::MAP));
    return map.Inside(x, y) && map.At(x, y) > 0.5;
}

void GenTempleBSteps::Step(Real* x, Real* y, int direction, int length)
{
    static constexpr int kDx[] = {1, 0, -1, 0};
    static constexpr int kDy[] = {0, -1, 0, 1};
    *x = *x + Real(kDx[direction & 3] * length);
    *y = *y + Real(kDy[direction & 3] * length);
}

int GenTempleBSteps::TakeOne(Real* x, Real* y)
{
    const Value list = Self(I::connectionpos);
    if (!(Call(F::ds_list_size, {list}).AsReal() > 0)) return -2;
    *x = Call(F::ds_list_find_value, {list, 0}).AsReal();
    *y = Call(F::ds_list_find_value, {list, 1}).AsReal();
    Self(I::roomid) = Call(F::ds_list_find_value, {list, 2});
    for (int i = 0; i < 3; ++i) Call(F::ds_list_delete, {list, 0});
    if (Taken(*x, *y)) return -1;
    // The neighbour holding the owner's door decides; off-grid neighbours
    // hold nothing.
    const areagen::SGrid map = areagen::GridOf(Global(G::MAP));
    const Value owner = Self(I::roomid);
    struct SSide {
        int dx, dy, side;
    };
    static constexpr SSide kSides[] = {{1, 0, 2}, {0, -1, 3}, {-1, 0, 0}, {0, 1, 1}};
    for (const SSide& s : kSides) {
        const Real nx = *x + s.dx, ny = *y + s.dy;
        if (map.Inside(nx, ny) && Value(map.At(nx, ny)) == owner) return s.side;
    }
    return -1;
}

int GenTempleBSteps::TakeConnection(Real* x, Real* y)
{
    for (;;) {
        const int side = TakeOne(x, y);
        if (side >= 0) return side;
        if (side == -2) return -1;
    }
}

void GenTempleBSteps::GrowRooms(int sprite, const Value (&bySide)[4], Real* count, Real limit, Real* counter)
{
    int refusals = 0;
    while (*count < limit) {
        Real x = 0, y = 0;
        const int side = TakeConnection(&x, &y);
        if (side < 0) {
            Log("NO CONNECTIONS AVAILABLE; ABORTING GEN");
            return;
        }
        const Value& list = bySide[side];
        if (!(Call(F::ds_list_size, {list}).AsReal() > 0)) continue;   // no room faces this side
        const Value owner = Self(I::roomid);
        if (Place(sprite, Pick(list), x, y, side, 0, Value(*counter), owner)) {
            *counter = *counter + 1;
            *count = *count + 1;
            refusals = 0;
            continue;
        }
        // The refused point is back at the head; after too many refusals it
        // goes, so the growth always ends.
        if (++refusals >= kGenTempleBMaxRefusals) {
            const Value points = Self(I::connectionpos);
            for (int i = 0; i < 3; ++i) Call(F::ds_list_delete, {points, 0});
            StringBuilder line;
            line << "CONNECTION " << Call(F::string, {x}) << "," << Call(F::string, {y}) << " DROPPED AFTER "
                 << Call(F::string, {kGenTempleBMaxRefusals}) << " REFUSALS";
            Log(line.Take());
            refusals = 0;
        }
    }
}

void GenTempleBSteps::CropAndWall()
{
    CallScript(qvx_Script_dunResize);
    CallScript(qvx_Script_dunCloseWalls);
}

void GenTempleBSteps::FirstPortal(Real* x, Real* y)
{
    const Value list = Self(I::portalpos);
    *x = 0;
    *y = 0;
    if (!(Call(F::ds_list_size, {list}).AsReal() >= 2)) return;
    *x = Call(F::ds_list_find_value, {list, 0}).AsReal();
    *y = Call(F::ds_list_find_value, {list, 1}).AsReal();
}

bool GenTempleBSteps::Restored()
{
    return CallScript(qvx_Script_dungeonLoad, {Global(G::worldlocation)}).AsReal() > 0.5;
}

void GenTempleBSteps::Portals(Real tx, Real ty, int entry, int entrySprite, int entryWall, int exit, int exitSprite,
                              int exitWall)
{
    CallScript(qvx_Script_areaCreatePortals,
               {tx, ty, 0, 0, entry, entrySprite, entryWall, exit, exitSprite, exitWall});
}

void GenTempleBSteps::Populate(std::initializer_list<double> numbers)
{
    Log("==== SPAWNING OBJECTS ====");
    std::vector<Value> args{Global(G::wxoffset).Get(), Global(G::wyoffset).Get()};
    for (double n : numbers) args.emplace_back(n);
    const Value* a = args.data();
    CallScript(qvx_Script_areaBuild, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]});
}

void GenTempleBSteps::MarkReturnPortals(int sprite)
{
    QVX_WITH(ids::object::obj_portal)
    {
        if (GetReal(B::sprite_index) == Real(sprite)) {
            Self(I::txt) = "Return Portal";
            Self(I::returnportal) = 1;
        }
    }
}

} // namespace qvx_units
