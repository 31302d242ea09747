// The temple generator frame (GenTempleFrame.h): set-up, start room,
// cropping and walls, restore or populate, clean-up, and the connection
// helpers the growing temple generators share.
#include "game/scripts/areagen/GenTempleFrame.h"

#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game_ids.h"

using qvx::Real;
using qvx::Value;
namespace F = qvx::F;
namespace G = qvx::G;
namespace I = qvx::I;

void TempleFrame::Log(const Value& text)
{
    CallScript(qvx_Script_debug_log_add, {text});
}

bool TempleFrame::Place(Real tpl, Real bx, Real by, Real direction, Real overwrite, Real roomNumber, Real parent)
{
    return CallScript(qvx_Script_roomPlace, {values->sprite, tpl, bx, by, direction, overwrite, roomNumber, parent, 0})
               .AsReal()
               .d > 0.5;
}

Real TempleFrame::Pick(const Value& list)
{
    const Real size = Call(F::ds_list_size, {list}).AsReal();
    return Call(F::ds_list_find_value, {list, Call(F::irandom, {size - 1})}).AsReal();
}

Real TempleFrame::MapAt(Real x, Real y)
{
    const areagen::SGrid map = areagen::GridOf(Global(G::MAP));
    if (!map.Inside(x, y) || x.d < 0 || y.d < 0) return -1;
    return map.At(x, y);
}

bool TempleFrame::TakeHead(Real* x, Real* y)
{
    const Value list = Self(I::connectionpos);
    if (Call(F::ds_list_size, {list}).AsReal().d < 3) return false;
    *x = Call(F::ds_list_find_value, {list, 0}).AsReal();
    *y = Call(F::ds_list_find_value, {list, 1}).AsReal();
    Self(I::roomid) = Call(F::ds_list_find_value, {list, 2});
    for (int i = 0; i < 3; ++i) Call(F::ds_list_delete, {list, 0});
    return true;
}

int TempleFrame::DirectionAt(Real x, Real y)
{
    if (MapAt(x, y).d > 0.5) return -1;
    const Real parent = Self(I::roomid).AsReal();
    if (MapAt(x + 1, y) == parent) return 2;
    if (MapAt(x, y - 1) == parent) return 3;
    if (MapAt(x - 1, y) == parent) return 0;
    if (MapAt(x, y + 1) == parent) return 1;
    return -1;
}

bool TempleFrame::TakeConnection(Real* x, Real* y, int* direction)
{
    *direction = -1;
    while (TakeHead(x, y)) {
        *direction = DirectionAt(*x, *y);
        if (*direction >= 0) return true;
    }
    return false;
}

Real TempleFrame::Grow(Real placed, Real limit, const Value (&byDirection)[4])
{
    int refusals = 0;
    while (placed < limit) {
        Real x, y;
        int d;
        if (!TakeConnection(&x, &y, &d)) {
            Log("NO CONNECTIONS AVAILABLE; ABORTING GEN");
            break;
        }
        if (!(Call(F::ds_list_size, {byDirection[d]}).AsReal().d > 0)) continue;   // no room faces this way
        if (Place(Pick(byDirection[d]), x, y, d, 0, room, Self(I::roomid).AsReal())) {
            room += 1;
            placed += 1;
            refusals = 0;
            continue;
        }
        // The refused connection is back at the head of the list.
        if (++refusals < kTempleMaxRefusals) continue;
        refusals = 0;
        Real dx, dy;
        TakeHead(&dx, &dy);
        qvx::StringBuilder line;
        line << "CONNECTION " << Call(F::string, {dx}) << "," << Call(F::string, {dy}) << " DROPPED AFTER "
             << Call(F::string, {kTempleMaxRefusals}) << " REFUSALS";
        Log(line.Take());
    }
    return placed;
}

void TempleFrame::Step(Real* x, Real* y, int direction, int length)
{
    static constexpr int kDx[] = {1, 0, -1, 0};
    static constexpr int kDy[] = {0, -1, 0, 1};
    *x = *x + Real(kDx[direction & 3] * length);
    *y = *y + Real(kDy[direction & 3] * length);
}

void TempleFrame::FirstPortal(Value* x, Value* y)
{
    const Value list = Self(I::portalpos);
    *x = 0;
    *y = 0;
    if (!(Call(F::ds_list_size, {list}).AsReal().d >= 2)) return;
    *x = Call(F::ds_list_find_value, {list, 0});
    *y = Call(F::ds_list_find_value, {list, 1});
}

void TempleFrame::PlaceStart()
{
    Place(values->startTemplate, values->startX, values->startY, 1, values->overwrite, room, 1);
    room += 1;
}

void TempleFrame::RunFrame(const STempleValues& v)
{
    values = &v;
    room = 1;
    restored = false;
    targetX = v.targetX;
    targetY = v.targetY;

    if (v.openingLine != nullptr) Log(v.openingLine);
    CallScript(qvx_Script_roomDataRead, {v.sprite});
    for (int i = 0; i < v.listCount && i < kTempleMaxLists; ++i) lists[i] = Call(F::ds_list_create);
    SetUpLists();
    for (int k = 0; k < 8; ++k) Self(I::spawnObject).SetAt(k, v.objects[k]);

    const Value dungeon = Global(G::DUNGEON);
    const Value map = Global(G::MAP);
    if (v.resizeBeforeClear) {
        Call(F::ds_grid_resize, {dungeon, kTempleGridCells, kTempleGridCells});
        Call(F::ds_grid_resize, {map, kTempleGridBlocks, kTempleGridBlocks});
        Call(F::ds_grid_clear, {dungeon, 0});
        Call(F::ds_grid_clear, {map, 0});
    } else {
        Call(F::ds_grid_clear, {dungeon, 0});
        Call(F::ds_grid_resize, {dungeon, kTempleGridCells, kTempleGridCells});
        Call(F::ds_grid_clear, {map, 0});
        Call(F::ds_grid_resize, {map, kTempleGridBlocks, kTempleGridBlocks});
    }

    PlaceStart();
    Layout();

    CallScript(qvx_Script_dunResize);
    CallScript(qvx_Script_dunCloseWalls);
    AfterWalls();

    if (v.target == ETempleTarget::kLessCrop) {
        targetX = targetX - Global(G::wxoffset).Get();
        targetY = targetY - Global(G::wyoffset).Get();
    } else if (v.target == ETempleTarget::kFirstPortal) {
        FirstPortal(&targetX, &targetY);
    }

    restored = CallScript(qvx_Script_dungeonLoad, {Global(G::worldlocation).Get()}).AsReal().d > 0.5;
    if (!restored) {
        BeforePortals();
        CallScript(qvx_Script_areaCreatePortals, {targetX, targetY, 0, 0, v.entry.area, v.entry.sprite, v.entry.wall,
                                                  v.exit.area, v.exit.sprite, v.exit.wall});
        const STemplePortal* a = v.alt;
        if (v.altCount == 1)
            CallScript(qvx_Script_areaCreateAltPortals, {a[0].area, a[0].sprite, a[0].wall});
        else if (v.altCount == 2)
            CallScript(qvx_Script_areaCreateAltPortals, {a[0].area, a[0].sprite, a[0].wall, a[1].area, a[1].sprite, a[1].wall});
        else if (v.altCount >= 3)
            CallScript(qvx_Script_areaCreateAltPortals, {a[0].area, a[0].sprite, a[0].wall, a[1].area, a[1].sprite,
                                                         a[1].wall, a[2].area, a[2].sprite, a[2].wall});
        AfterPortals();
        Log("==== SPAWNING OBJECTS ====");
        CallScript(qvx_Script_areaBuild, {Global(G::wxoffset).Get(), Global(G::wyoffset).Get(), v.build[0], v.build[1],
                                          v.build[2], v.build[3], v.build[4], v.build[5], v.build[6], v.build[7]});
        AfterBuild();
    }

    if (v.closingLine != nullptr) Log(v.closingLine);
    for (int i = 0; i < v.listCount && i < kTempleMaxLists; ++i) Call(F::ds_list_destroy, {lists[i]});
    Log("==== FINISHED GEN ====");
}
