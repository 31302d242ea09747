// The controller's draw and post-draw events: the world layers of the frame,
// and the world picture to the window (the runner's own drawing of it is
// switched off at start-up).
#include <algorithm>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_EVENT(SYSTEM, Draw, 77)
{
    Call(F::draw_surface, {Get(B::application_surface), Global(G::view_xoffset), Global(G::view_yoffset)});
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
