// Debug pictures of the generator's grids, one pixel per cell, written as
// PNG files while debug mode is on (and nothing at all otherwise):
// `dunPrint` the cell grid in its legend colours with the placed objects
// over it, `mapPrint` the room map before and after its connection points,
// `roomDebugPrint` any grid as a black-and-white mask.
#include <cmath>

#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kDebugBlack = 0x000000;
constexpr double kDebugWhite = 0xFFFFFF;

// The colour (0xBBGGRR) of each cell value 0 to 14: the template pixel
// colour that makes it; black where no template colour does.
constexpr double kCellColours[15] = {
    0,        0xFFFFFF, 0xC0C0C0, 0xA0A0A0, 0x8C8C8C, 0x202020, 0x808080, 0x404040,
    0,        0x5A5AA2, 0x0000FF, 0,        0x0000C0, 0,        0x000040,
};

// The object passes drawn over the cells, later ones over earlier ones;
// a pass covers the object's descendants too.
struct SPrintPass {
    int object;
    double colour;
    bool circle;
};
constexpr SPrintPass kPrintPasses[] = {
    {qvx::ids::object::LIGHT, 0x1868C0, false},       {qvx::ids::object::BREAKABLE, 0xB33939, false},
    {qvx::ids::object::SHRINE, 0x0C1643, false},      {qvx::ids::object::TRAP, 0x1530C4, false},
    {qvx::ids::object::CHEST, 0x37B437, false},       {qvx::ids::object::obj_portal, 0xFF00FF, true},
    {qvx::ids::object::obj_portal_alt, 0x5137A0, true}, {qvx::ids::object::obj_waypoint, 0x00FFFF, true},
    {qvx::ids::object::SECRET, 0xFFFF00, true},
};

} // namespace

namespace qvx_units {

// What the three pictures share: the debug-mode gate, a surface the size
// of a grid cleared to opaque black and drawn into, and its file.
struct DebugPicture : qvx::Script {
    using Script::Script;

    bool Enabled() { return GetReal(qvx::B::debug_mode).d > 0.5; }

    void Log(const char* what)
    {
        qvx::StringBuilder line;
        line << what << " \"" << Call(qvx::F::string, {Arg(0)}) << "\"";
        CallScript(qvx_Script_debug_log_add, {line.Take()});
    }

    qvx::Value Open(const qvx::Value& grid)
    {
        using namespace qvx;
        const Value surface =
            Call(F::surface_create, {Call(F::ds_grid_width, {grid}), Call(F::ds_grid_height, {grid})});
        Call(F::surface_set_target, {surface});
        Call(F::draw_clear_alpha, {kDebugBlack, 1});
        return surface;
    }

    void Point(qvx::Real x, qvx::Real y) { Call(qvx::F::draw_point, {x, y}); }
    void Colour(double colour) { Call(qvx::F::draw_set_colour, {colour}); }

    void Close(const qvx::Value& surface, const qvx::Value& file)
    {
        using namespace qvx;
        Call(F::surface_reset_target);
        Call(F::surface_save, {surface, file});
        Call(F::surface_free, {surface});
    }

    // The file name argument n as text with `suffix` appended.
    qvx::Value FileName(const char* prefix, int n, const char* suffix)
    {
        qvx::StringBuilder name;
        name << prefix << Call(qvx::F::string, {Arg(n)}) << suffix;
        return name.Take();
    }
};

} // namespace qvx_units

// argument0 the picture's name (".png" is appended). The cell grid, then a
// dot or disc for each placed light, breakable, shrine, trap, chest, portal,
// alternative portal, waypoint and secret on its cell.
QVX_SCRIPT_NO_VALUE_ON(DebugPicture, dunPrint)
{
    if (!Enabled()) return;
    Log("Printing debug image");
    const Value file = FileName("", 0, ".png");
    const areagen::SGrid grid = areagen::GridOf(Global(G::DUNGEON));
    const Value surface = Open(Global(G::DUNGEON));
    for (Real i = 0; i < grid.width; i += 1) {
        for (Real j = 0; j < grid.height; j += 1) {
            const Real v = grid.At(i, j);
            if (!(v > 0 && v <= 14)) continue;
            Colour(kCellColours[static_cast<int>(std::trunc(v.d))]);
            Point(i, j);
        }
    }
    for (const SPrintPass& pass : kPrintPasses) {
        Colour(pass.colour);
        QVX_WITH(pass.object)
        {
            const Value cx = Call(F::floor, {GetReal(B::x) * 0.03125});
            const Value cy = Call(F::floor, {GetReal(B::y) * 0.03125});
            if (pass.circle)
                Call(F::draw_circle, {cx, cy, 2, 0});
            else
                Call(F::draw_point, {cx, cy});
        }
    }
    Close(surface, file);
    return;
}

// argument0 the pictures' base name. The room map (999 red, other true
// cells white) as name.png, then with the rooms' connection points (cyan)
// as name_2.png.
QVX_SCRIPT_NO_VALUE_ON(DebugPicture, mapPrint)
{
    if (!Enabled()) return;
    Log("Printing debug MAP image");
    const areagen::SGrid grid = areagen::GridOf(Global(G::MAP));
    const Value surface = Open(Global(G::MAP));
    for (Real i = 0; i < grid.width; i += 1) {
        for (Real j = 0; j < grid.height; j += 1) {
            const Real v = grid.At(i, j);
            if (!(v.d > 0.5)) continue;
            Colour(v == Real(999) ? 0x0000FF : kDebugWhite);
            Point(i, j);
        }
    }
    Call(F::surface_save, {surface, FileName("", 0, ".png")});
    const Value points = Self(I::connectionpos);
    for (Real k = 0; k < Call(F::ds_list_size, {points}).AsReal(); k += 3) {
        const Value px = Call(F::ds_list_find_value, {points, k});
        const Value py = Call(F::ds_list_find_value, {points, k + 1});
        Colour(0xFFFF00);
        Call(F::draw_point, {px, py});
    }
    Call(F::surface_save, {surface, FileName("", 0, "_2.png")});
    Call(F::surface_reset_target);
    Call(F::surface_free, {surface});
    return;
}

// argument0 a grid, argument1 the picture's name. Every true cell white on
// black, as "debugPrint - <name>.png".
QVX_SCRIPT_NO_VALUE_ON(DebugPicture, roomDebugPrint)
{
    if (!Enabled()) return;
    const areagen::SGrid grid = areagen::GridOf(Arg(0));
    const Value surface = Open(Arg(0));
    Colour(kDebugWhite);
    Call(F::draw_set_alpha, {1});
    for (Real i = 0; i < grid.width; i += 1)
        for (Real j = 0; j < grid.height; j += 1)
            if (grid.At(i, j) > 0.5) Point(i, j);
    Close(surface, FileName("debugPrint - ", 1, ".png"));
    return;
}
