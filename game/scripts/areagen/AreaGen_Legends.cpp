// The generator's legends and starting values. The cell legend `tileId`
// maps a template's cell colour (0xBBGGRR) to the DUNGEON value it stamps;
// the marker legend `nodeId` maps a marker colour to its name. The three
// darker connection greens are in neither: the placement scripts know them
// as constants.
#include "game/scripts/areagen/AreaGen.h"
#include "game/support/Support_Script.h"

namespace {

struct SCellKey {
    double colour;
    double value;
};
const SCellKey kCellLegend[] = {
    {0xFFFFFF, 1}, {0xC0C0C0, 2}, {0xA0A0A0, 3},  {0x8C8C8C, 4},  {0x808080, 6}, {0x404040, 7}, {0x202020, 5},
    {0x0000FF, 10}, {0x0000C0, 12}, {0x000040, 14}, {0xFF00FF, 0}, {0x000000, 0}, {0x5A5AA2, 9},
};

struct SMarkerKey {
    double colour;
    const char* name;
};
const SMarkerKey kMarkerLegend[] = {
    {0xB33939, "breakable"}, {0x37B437, "chest"},  {0x0C1643, "shrine"},      {0x1530C4, "trap"},
    {0x1868C0, "light"},     {0xAEA52B, "secret"}, {0xD94100, "altarea"},     {0x3A1FBA, "portal"},
    {0x15C0C4, "waypoint"},  {0x00FF00, "connect"}, {0xFF00FF, "stop"},       {0x8080FF, "detail"},
    {0x00FFFF, "spawn"},     {0x5AA5A5, "playerspawn"}, {0xC100C1, "puzzle"},
};

} // namespace

QVX_SCRIPT_NO_VALUE(genIni)
{
    Global(G::tileId) = Call(F::ds_map_create);
    Global(G::nodeId) = Call(F::ds_map_create);
    Global(G::generationmaxstep) = 7;
    Global(G::generationstep) = 0;
    Global(G::generate) = 0;
    Global(G::gentext) = "";
    Global(G::roomData) = Call(F::ds_list_create);
    Global(G::area_tileset) = 24;
    for (const SCellKey& k : kCellLegend) Call(F::ds_map_set, {Global(G::tileId), k.colour, k.value});
    for (const SMarkerKey& k : kMarkerLegend) Call(F::ds_map_set, {Global(G::nodeId), k.colour, k.name});
}
