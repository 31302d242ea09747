// Off-screen surfaces of the window builders, the inventory windows' scale,
// and the framed boxes: 20-pixel edge tiles and corner pieces of one of the
// five frame sprites (0 neutral, 1 to 4 the classes), over the window
// background texture.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

#include <algorithm>

namespace {

constexpr double kTile = 20;
constexpr double kWhite = 0xFFFFFF;
constexpr double kFrameStyles = 5;

// Frame piece sub-images.
enum : int { kTopLeft, kTopRight, kBottomRight, kBottomLeft, kTopEdge, kRightEdge, kBottomEdge, kLeftEdge };

} // namespace

namespace qvx_units {
using namespace qvx;

struct GuiFrame : Script {
    using Script::Script;

    // The frame sprite of a style or class number; one outside the five
    // frames gets the neutral frame.
    Value Sprite(Real style)
    {
        const Real i = Trunc(style);
        return Global(G::GUIedge).At(i >= 0 && i < kFrameStyles ? ToInt(i) : 0);
    }

    // The edge tiles along the four sides of a w x h box at (x, y), then the
    // corners. Whole tiles run past a far side not on a multiple of 20;
    // with `cut` the last tile is cut to what remains of the side.
    void Tiles(const Value& sprite, Real x, Real y, Real w, Real h, bool cut)
    {
        const int across = ToInt(Trunc(Call(F::ceil, {w / kTile}).AsReal()));
        for (int i = 0; i < across; ++i) {
            const Real tx = x + kTile * i;
            const Value part = Call(F::clamp, {w - kTile * i, 0, kTile});
            Piece(sprite, kTopEdge, part, kTile, tx, y, cut);
            Piece(sprite, kBottomEdge, part, kTile, tx, y + h - kTile, cut);
        }
        const int down = ToInt(Trunc(Call(F::ceil, {h / kTile}).AsReal()));
        for (int i = 0; i < down; ++i) {
            const Real ty = y + kTile * i;
            const Value part = Call(F::clamp, {h - kTile * i, 0, kTile});
            Piece(sprite, kLeftEdge, kTile, part, x, ty, cut);
            Piece(sprite, kRightEdge, kTile, part, x + w - kTile, ty, cut);
        }
        Call(F::draw_sprite, {sprite, kTopLeft, x, y});
        Call(F::draw_sprite, {sprite, kTopRight, x + w - kTile, y});
        Call(F::draw_sprite, {sprite, kBottomRight, x + w - kTile, y + h - kTile});
        Call(F::draw_sprite, {sprite, kBottomLeft, x, y + h - kTile});
    }

    void Piece(const Value& sprite, int image, const Value& w, const Value& h, Real x, Real y, bool cut)
    {
        if (cut)
            Call(F::draw_sprite_part, {sprite, image, 0, 0, w, h, x, y});
        else
            Call(F::draw_sprite, {sprite, image, x, y});
    }

    // Alpha 1, the whole target transparent, colour white.
    void ClearTarget()
    {
        Call(F::draw_set_alpha, {1});
        Call(F::draw_clear_alpha, {0, 0});
        Call(F::draw_set_colour, {kWhite});
    }

    Value ClassFrame(const Value& player)
    {
        return Sprite(Global(G::playerclass).At(ToInt(Trunc(player.AsReal()))).AsReal());
    }
};

} // namespace qvx_units

// surface_start(surface, width, height): the surface at that size (made
// anew when it does not exist), cleared to transparent and made the draw
// target; its id. A size the runner refuses leaves a 1 x 1 surface as the
// target, so nothing else is drawn on or cleared and the caller's
// surface_end stays balanced.
QVX_SCRIPT(surface_start)
{
    Value surface = Arg(0);
    if (Call(F::surface_exists, {surface}).IsTrue()) {
        Call(F::surface_resize, {surface, Arg(1), Arg(2)});
    } else {
        CallScript(qvx_Script_debug_log_add, {"Surface recreated"});
        surface = Call(F::surface_create, {Arg(1), Arg(2)});
        if (!Call(F::surface_exists, {surface}).IsTrue()) surface = Call(F::surface_create, {1, 1});
    }
    Call(F::surface_set_target, {surface});
    Call(F::draw_clear_alpha, {0, 0});
    return surface;
}

// surface_end: back to the previous draw target, all four colour channels
// writable.
QVX_SCRIPT_NO_VALUE(surface_end)
{
    Call(F::surface_reset_target);
    Call(F::draw_set_colour_write_enable, {1, 1, 1, 1});
}

// The inventory windows' scale: at most INVmaxscale; one 400 x 300 window
// fills the view for one player, two fit side by side for two or more, and
// two rows for three or four.
QVX_SCRIPT(GUIgetInterfaceScale)
{
    Real s = Global(G::INVmaxscale).AsReal();
    const Real width = Global(G::view_width).AsReal(), height = Global(G::view_height).AsReal();
    if (CallScript(qvx_Script_playersGetNumber).AsReal() > 1) {
        s = std::min((width / 800).d, s.d);
        if (CallScript(qvx_Script_playersGetNumber).AsReal() > 2) s = std::min(s.d, (height / 600).d);
    } else {
        s = std::min({s.d, (width / 400).d, (height / 300).d});
    }
    return s;
}

// GUIcreateBox(x, y, w, h, fill, style): a frame on the current target over
// the background texture (fill 1, laid from the target's origin), a black
// rectangle (fill 0) or nothing; the last tile of a side is cut to fit.
QVX_SCRIPT_NO_VALUE(GUIcreateBox)
{
    GuiFrame frame(self, other, 0, nullptr);
    const Real x = ArgReal(0), y = ArgReal(1), w = ArgReal(2), h = ArgReal(3), fill = ArgReal(4);
    Call(F::draw_set_alpha, {1});
    Call(F::draw_set_colour, {kWhite});
    if (fill == 1) {
        Call(F::draw_sprite, {ids::sprite::spr_GUI_bg_1, 0, 0, 0});
    } else if (fill == 0) {
        Call(F::draw_set_colour, {0});
        Call(F::draw_rectangle, {x + 1, y + 1, x + w - 1, y + h - 1, 0});
        Call(F::draw_set_colour, {kWhite});
    }
    frame.Tiles(frame.Sprite(ArgReal(5)), x, y, w, h, true);
}

// GUIDrawBox(w, h, style): clears the target (a surface of the box's size)
// and paints the background and the frame of the style.
QVX_SCRIPT_NO_VALUE(GUIDrawBox)
{
    GuiFrame frame(self, other, 0, nullptr);
    frame.ClearTarget();
    Call(F::draw_sprite_part, {ids::sprite::spr_GUI_bg_1, 0, 0, 0, Arg(0), Arg(1), 0, 0});
    frame.Tiles(frame.Sprite(ArgReal(2)), 0, 0, ArgReal(0), ArgReal(1), false);
}

// GUIpopupMakeBase(player, w, h): the player's popup surface at that size,
// left as the draw target with the background and the frame of the
// player's class on it; the popup builder draws on and ends the surface.
QVX_SCRIPT_NO_VALUE(GUIpopupMakeBase)
{
    GuiFrame frame(self, other, 0, nullptr);
    const int p = ToInt(Trunc(ArgReal(0)));
    Global(G::GUIpopupSurface)
        .SetAt(p, CallScript(qvx_Script_surface_start, {Global(G::GUIpopupSurface).At(p), Arg(1), Arg(2)}));
    Call(F::draw_sprite, {ids::sprite::spr_GUI_bg_1, 0, 0, 0});
    frame.Tiles(frame.ClassFrame(Arg(0)), 0, 0, ArgReal(1), ArgReal(2), false);
}

namespace {

// A page tab of the window base: its page and its icon.
struct SPageTab {
    double page;
    double icon;
};
const SPageTab kStashPageTabs[] = {{0, 8}, {4, 9}};
const SPageTab kPageTabs[] = {{3, 4}, {2, 5}, {1, 6}, {0, 7}};

constexpr double kTabRightX = 338;
constexpr double kTabPitch = 26;
constexpr double kTabY = 10;
constexpr double kShoulderY = 21;

} // namespace

// GUIDrawBase(player): the base of every page of the player's 400 x 300
// window on the current target: background, the class's frame, the page
// tabs with the open page's lit, and a close tab for the mouse player or
// the shoulder-button arrows for a gamepad player.
QVX_SCRIPT_NO_VALUE(GUIDrawBase)
{
    GuiFrame frame(self, other, 0, nullptr);
    const Real player = ArgReal(0);
    const int p = ToInt(Trunc(player));
    frame.ClearTarget();
    Call(F::draw_sprite, {ids::sprite::spr_GUI_bg_1, 0, 0, 0});
    frame.Tiles(frame.ClassFrame(Arg(0)), 0, 0, 400, 300, false);
    Call(F::draw_set_circle_precision, {24});

    const bool instash = Global(G::instash).At(p).AsReal() > 0.5;
    const bool invendor = Global(G::invendor).At(p).AsReal() > 0.5;
    const SPageTab* tabs = instash ? kStashPageTabs : kPageTabs;
    const int n = instash ? 2 : (invendor ? 0 : 4);
    const Real page = Global(G::GUIpage).At(p).AsReal();
    for (int k = 0; k < n; ++k) {
        const Real x = kTabRightX - kTabPitch * k;
        Call(F::draw_sprite, {ids::sprite::spr_menu_icon, page == tabs[k].page ? 3 : 0, x, kTabY});
        Call(F::draw_sprite, {ids::sprite::spr_menu_icon, tabs[k].icon, x, kTabY});
    }

    if (!(Global(G::playeronecontroller).AsReal() > 0.5) && !(player > 0.5)) {
        Call(F::draw_sprite, {ids::sprite::spr_menu_icon, 0, kTabRightX + kTabPitch, kTabY});
        Call(F::draw_sprite, {ids::sprite::spr_menu_icon, 11, kTabRightX + kTabPitch, kTabY});
    } else if (!invendor) {
        Call(F::draw_sprite, {ids::sprite::spr_menu_icon, 13, kTabRightX + 5 + kTabPitch, kTabY});
        Call(F::draw_sprite, {ids::sprite::spr_xbox_buttons, 5, kTabRightX + 4 + kTabPitch, kShoulderY});
        Call(F::draw_sprite, {ids::sprite::spr_menu_icon, 12, kTabRightX - (kTabPitch * n + 5), kTabY});
        Call(F::draw_sprite, {ids::sprite::spr_xbox_buttons, 4, kTabRightX - kTabPitch * n + 18, kShoulderY});
    }
}
