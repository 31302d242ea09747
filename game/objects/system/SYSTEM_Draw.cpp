// The controller's draw events: the world layers of the frame, the world
// picture to the window (the runner's own drawing of it is switched off at
// start-up), and over the whole HUD the mouse cursor with player 0's tooltip.
#include <algorithm>
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/scripts/screens/Screens.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_EVENT(SYSTEM, Draw, 77)
{
    Call(F::draw_surface, {Get(B::application_surface), Global(G::view_xoffset), Global(G::view_yoffset)});
}

// The end of the GUI stage: the cursor and the tooltip of the keyboard-and-mouse
// player (player 0), drawn over everything else. Nothing while player 0 plays
// with a gamepad. The tooltip scale is kept fresh every frame so that a new
// setting, window size or player count applies at once.
QVX_EVENT(SYSTEM, Draw, 75)
{
    if (Global(G::playeronecontroller).Get().IsTrue()) return;
    Self(I::scale) = CallScript(qvx_Script_GUIgetInterfaceScale);
    Call(F::texture_set_interpolation, {1});
    const Value mx = Call(F::device_mouse_x_to_gui, {0});
    const Value my = Call(F::device_mouse_y_to_gui, {0});
    const Value cursorScale = Global(G::cursorscale);
    // The cursor hides late in an area transition; the frame shows the
    // enchanter's augment (1) or reroll (2) mode.
    if (Global(G::transition).AsReal() < 23) {
        const Real frame = Trunc((Global(G::enchanterAugment).At(0) + 2 * Global(G::enchanterReroll).At(0)).AsReal());
        Call(F::draw_sprite_ext, {ids::sprite::spr_cursor, frame, mx, my, cursorScale, cursorScale, 0, 0xFFFFFF, 1});
    }
    // The tooltip of the open window, 22 cursor-scaled pixels right of the
    // pointer; smoothed only for a fractional scale with the setting on.
    const double page = Global(G::GUIpage).At(0).AsReal().d;
    const bool items = page == 0 || page == 4 || page == 6 || page == 7;
    if (items || page == 1) {
        const Value scale = Self(I::scale);
        const double s = scale.AsReal().d;
        const bool smooth = s - std::trunc(s) > 0.0000000001 && Trunc(Global(G::GUIinterpolation).AsReal()).d > 0;
        Call(F::texture_set_interpolation, {smooth ? 1 : 0});
        CallScript(items ? qvx_Script_GUIdrawItemTooltip : qvx_Script_GUIdrawSkillTooltip,
                   {0, scale, mx + 22 * cursorScale, my});
    }
    Call(F::texture_set_interpolation, {0});
}

namespace qvx_units {

struct WorldDraw : qvx::Script {
    using Script::Script;

    // Breakable objects cast no shadow and carry no aura.
    bool IsBreakable(const qvx::Value& object)
    {
        using namespace qvx;
        return object.AsReal() == ids::object::BREAKABLE ||
               Call(F::object_is_ancestor, {object, ids::object::BREAKABLE}).IsTrue();
    }

    // The debug outlines of every entity: its hit box, the widened hit box,
    // its boundary box and its own path.
    void EntityOutlines()
    {
        using namespace qvx;
        QVX_WITH(ids::object::ENTITY)
        {
            const Value x = Get(B::x), y = Get(B::y);
            const Value w = Self(I::hitbox_width), h = Self(I::hitbox_height), hy = Self(I::hitbox_y);
            Call(F::draw_set_colour, {0x00FF00});
            Call(F::draw_rectangle, {x - w, y - hy - h, x + w, y - hy + h, 1});
            Call(F::draw_set_colour, {0x00FFFF});
            Call(F::draw_rectangle, {x - 1.5 * w, y - hy - 1.5 * h, x + 1.5 * w, y - hy + h, 1});
            const Value bw = Self(I::boundary_width), bh = Self(I::boundary_height);
            Call(F::draw_set_colour, {0x0000FF});
            Call(F::draw_rectangle, {x - bw, y - bh, x + bw, y + bh, 1});
            Call(F::draw_set_colour, {0x00FFFF});
            if (GetReal(B::path_index) != -1) {
                const Value path = Self(I::myPath);
                Call(F::draw_path, {path, Call(F::path_get_point_x, {path, 0}), Call(F::path_get_point_y, {path, 0}), 0});
            }
        }
    }
};

} // namespace qvx_units

// The world layers: the lighting surface of the frame, the actors' shadows
// (mirrored sprites with better shadows, else the round shadow sprite) and
// auras, and in debug mode the path grid and the entities' boxes.
QVX_EVENT(SYSTEM, Draw, 0)
{
    qvx_units::WorldDraw draw(self, other, 0, nullptr);
    CallScript(qvx_Script_lightingUpdate);
    Call(F::texture_set_interpolation, {1});
    if (Global(G::betterShadows).Get().IsTrue()) {
        QVX_WITH(ids::object::actor)
        {
            if (draw.IsBreakable(Get(B::object_index))) continue;
            Call(F::draw_sprite_ext, {Get(B::sprite_index), Get(B::image_index), Get(B::x), Get(B::y),
                                      Get(B::image_xscale), Get(B::image_yscale) * -1.5, 0, 0,
                                      std::min(Get(B::image_alpha).AsReal().d, 0.4)});
        }
        return;
    }
    QVX_WITH(ids::object::actor)
    {
        if (draw.IsBreakable(Get(B::object_index))) continue;
        Call(F::draw_sprite_ext, {ids::sprite::spr_shadow, 0, Get(B::x), Get(B::y), Self(I::scale), Self(I::scale), 0,
                                  0xFFFFFF, Get(B::image_alpha)});
    }
    QVX_WITH(ids::object::actor)
    {
        if (draw.IsBreakable(Get(B::object_index)) || Trunc(Self(I::spawned).AsReal()).d <= 0) continue;
        const Value aura = Self(I::auraEffect).At(ToInt(Trunc(Self(I::auraCur).AsReal())));
        if (aura.IsTrue()) CallScript(qvx_Script_actorDrawAura, {aura});
    }
    Call(F::texture_set_interpolation, {0});
    if (!Get(B::debug_mode).IsTrue()) return;
    if (Global(G::pathfinding_drawgrid).Get().IsTrue()) {
        Call(F::draw_set_alpha, {0.5});
        Call(F::mp_grid_draw, {Global(G::pathgrid)});
        Call(F::draw_set_alpha, {1});
    }
    if (Global(G::drawcolbox).Get().IsTrue()) draw.EntityOutlines();
}
