// What a tile set and a location say about how an area is tiled: which wall
// kinds carry a canopy, whether empty cells show void, the ground drawn under
// walls, the floating sets, the tall walls and ground columns of a few
// locations, and the background the minimap draws from. Every number gets an
// answer; one that no table lists gets the default.
#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/support/Support_Script.h"

namespace areagen {

namespace {

int WholeOf(qvx::Real r)
{
    return qvx::ToInt(qvx::Trunc(r));
}

} // namespace

bool TilesetCanopy(qvx::Real tileset, qvx::Real kind)
{
    switch (WholeOf(tileset)) {
    case 26: case 27: case 28: case 29: case 30: case 36: return kind == qvx::Real(10);
    case 22: return kind == qvx::Real(14);
    default: return false;
    }
}

bool TilesetHasVoid(qvx::Real tileset)
{
    switch (WholeOf(tileset)) {
    case 22: case 26: case 27: case 28: case 29: case 30: case 33: case 34: case 36: return false;
    default: return true;
    }
}

double TilesetGroundUnderWall(qvx::Real tileset)
{
    const int t = WholeOf(tileset);
    if (t == 33) return 7;
    if (t >= 26 && t <= 37) return 1;
    return -4;
}

bool TilesetIsFloat(qvx::Real tileset)
{
    const int t = WholeOf(tileset);
    return t == 23 || t == 27;
}

double LocationTallWall(qvx::Real location, qvx::Real kind)
{
    const int a = WholeOf(location);
    if (a == 40 && kind == qvx::Real(12)) return 4;
    if (a == 48 && kind == qvx::Real(10)) return 12;
    return 0;
}

double LocationGroundHeight(qvx::Real location)
{
    return WholeOf(location) == 48 ? 6 : 0;
}

double LocationDeepWall(qvx::Real location)
{
    return WholeOf(location) == 48 ? 12 : 10;
}

} // namespace areagen

using namespace areagen;

QVX_SCRIPT(areaCanopy)
{
    return TilesetCanopy(ArgReal(0), ArgReal(1)) ? 1 : 0;
}

QVX_SCRIPT(areaHasVoid)
{
    return TilesetHasVoid(ArgReal(0)) ? 1 : 0;
}

QVX_SCRIPT(areaHasGroundUnderWall)
{
    return TilesetGroundUnderWall(ArgReal(0));
}

QVX_SCRIPT(areaIsFloat)
{
    return TilesetIsFloat(ArgReal(0)) ? 1 : 0;
}

QVX_SCRIPT(areaTallWall)
{
    return LocationTallWall(ArgReal(0), ArgReal(1));
}

QVX_SCRIPT(areaGetGroundHeight)
{
    return LocationGroundHeight(ArgReal(0));
}

QVX_SCRIPT(areaGetDeepwall)
{
    return LocationDeepWall(ArgReal(0));
}

// The minimap background of the area's tile set, into `minimap_tilset`.
QVX_SCRIPT_NO_VALUE(areaSetMinimapTilset)
{
    double minimap = 38;   // tileset_minimap_base
    switch (ToInt(Trunc(Global(G::area_tileset).AsReal()))) {
    case 23: case 24: minimap = 47; break;
    case 25: minimap = 48; break;
    case 26: minimap = 43; break;
    case 27: minimap = 44; break;
    case 28: minimap = 45; break;
    case 29: minimap = 46; break;
    case 30: minimap = 42; break;
    case 31: minimap = 40; break;
    case 32: minimap = 39; break;
    case 33: minimap = 41; break;
    default: break;
    }
    Global(G::minimap_tilset) = minimap;
}
