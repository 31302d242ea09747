// The controller's draw events: the world layers of the frame, the world
// picture to the window (the runner's own drawing of it is switched off at
// start-up), the GUI layers with the HUD, and over the whole HUD the mouse
// cursor with player 0's tooltip.
#include <algorithm>
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/screens/Screens.h"
#include "game/scripts/world/World.h"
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

namespace qvx_units {

// The screen-space layers of the frame, each drawn by its own script; this
// event chooses them, their order and the instances they run on.
struct GuiLayers : qvx::Script {
    using Script::Script;

    // "on": the value truncated toward zero is above 0 (0.7 is true, not on).
    static bool On(const qvx::Value& v) { return qvx::Trunc(v.AsReal()).d > 0; }

    bool Descends(const qvx::Value& object, int32_t ancestor)
    {
        using namespace qvx;
        return object.AsReal() == ancestor || Call(F::object_is_ancestor, {object, ancestor}).IsTrue();
    }

    // The point over the current actor's head: its position lifted by its
    // idle sprite's height at its drawing scale.
    qvx::Value BarsAt(ScriptFunction bars)
    {
        using namespace qvx;
        const Value h = Call(F::sprite_get_height, {Self(I::sprite_idle)}) * Self(I::scale);
        return CallScript(bars, {Get(B::x), Get(B::y) - h});
    }

    // A player's bars and item tags. Holding (or, with the toggle setting,
    // latching) the inspect-all action shows every item's tag in place of
    // the nearest one's.
    void PlayerOverlays()
    {
        using namespace qvx;
        const Value p = Self(I::ID);
        const int64_t slot = ToInt(p.AsReal());
        Global(G::allowinspect) = 1;
        const bool toggle = On(Global(G::inspectAllToggle));
        if (toggle && CallScript(qvx_Script_buttonPressed, {27, p}).IsTrue())
            Global(G::inspectAllForce).SetAt(slot, Global(G::inspectAllForce).At(slot).IsTrue() ? 0 : 1);
        const bool latched = Global(G::inspectAllForce).At(slot).IsTrue() && toggle;
        if (CallScript(qvx_Script_buttonHold, {27, p}).IsTrue() || latched) {
            Global(G::allowinspect) = latched ? 1 : 0;
            CallScript(qvx_Script_playerDrawItemInspectionAll, {p});
        }
        if (On(Global(G::playerhealthbar)) || On(Global(G::playernametag))) BarsAt(qvx_Script_GUIdrawRTSbars);
        if (On(Global(G::allowinspect)) && !Global(G::inspectAllForce).At(slot).IsTrue())
            CallScript(qvx_Script_playerDrawItemInspection);
    }

    // Bars over every actor but breakables: players and companions by their
    // settings, a targeted foe's full bar whatever the setting, the dead none.
    void ActorOverlays()
    {
        using namespace qvx;
        QVX_WITH(ids::object::actor)
        {
            const Value object = Get(B::object_index);
            if (Descends(object, ids::object::BREAKABLE)) continue;
            const bool dead = Self(I::death).Get().IsTrue();
            if (Descends(object, ids::object::friendly)) {
                if (object.AsReal() == ids::object::obj_player) PlayerOverlays();
                else if (!dead && (On(Global(G::pethealthbar)) || On(Global(G::petnametag))))
                    BarsAt(qvx_Script_GUIdrawRTSbars);
                continue;
            }
            const Value targeted = Self(I::targeted);
            if (On(targeted) && !dead) BarsAt(qvx_Script_GUIdrawOverheadHealthbar);
            else if (!dead && !targeted.IsTrue() && On(Global(G::enemyhealthbar))) BarsAt(qvx_Script_GUIdrawRTSbars);
        }
    }

    // Ready portals (waypoints among them) get a label over the middle of
    // their 32-pixel column, bobbing 6 pixels over two pi seconds; optional
    // areas in gold.
    void PortalLabels()
    {
        using namespace qvx;
        QVX_WITH(ids::object::obj_portal)
        {
            if (!Self(I::ready).Get().IsTrue()) continue;
            const double colour = CallScript(qvx_Script_areaCheckOptional, {Self(I::goal)}).IsTrue() ? 0xFFBE00 : 0x3C82D2;
            const double x = std::trunc(std::trunc(GetReal(B::x).d) / 32) * 32 + 16;
            const double t = Call(F::get_timer).AsReal().d / 1000000;
            const Value y = Get(B::y) - (Get(B::sprite_yoffset) + 12 - 6 * std::sin(t));
            CallScript(qvx_Script_GUIdrawPortalTag, {x, y, colour});
        }
    }
};

} // namespace qvx_units

// The GUI layer: only the game-over text while paused; in every room the
// darkness, the transition screen and the hidden-item circles; in the play
// rooms, when no transition runs, the floating texts, the actors' bars and
// tags, the portal labels, the waypoint lists, the HUD (or the cut-scene
// layer), the announcements and the debug log.
QVX_EVENT(SYSTEM, Draw, 64)
{
    qvx_units::GuiLayers gui(self, other, 0, nullptr);
    Global(G::allowinspect) = 1;
    if (Global(G::gamepause).Get().IsTrue()) {
        if (Global(G::gameover).Get().IsTrue()) CallScript(qvx_Script_GUIdrawGameover);
        return;
    }
    const Real room = GetReal(B::room);
    if (room != ids::bootroom && room != ids::introroom && room != ids::menuroom) CallScript(qvx_Script_lightingDraw);
    const bool transition = Global(G::transition).Get().IsTrue();
    if (transition) CallScript(qvx_Script_GUIdrawtransitionscreen);
    if (Global(G::showhiddenitems).Get().IsTrue()) CallScript(qvx_Script_GUIdrawHiddenItems);
    if (room != ids::gameroom && room != ids::restroom) {
        CallScript(qvx_Script_debug_log_draw);
        return;
    }
    if (transition) return;
    QVX_WITH(ids::object::floatNum)
    {
        CallScript(Get(B::object_index).AsReal() == ids::object::leviTxt ? qvx_Script_leviTxtDraw : qvx_Script_floatNumDraw);
    }
    const bool hud = qvx_units::GuiLayers::On(Global(G::drawGUI));
    if (!Global(G::gameover).Get().IsTrue() && hud) gui.ActorOverlays();
    gui.PortalLabels();
    QVX_WITH(ids::object::obj_waypoint)
    {
        if (Self(I::active).Get().IsTrue()) CallScript(qvx_Script_waypointDraw);
    }
    const bool cutscene = Global(G::cutscene).Get().IsTrue();
    if (hud && !cutscene) CallScript(qvx_Script_GUIdraw);
    else if (cutscene) {
        CallScript(qvx_Script_GUIdrawSpeech);
        CallScript(qvx_Script_GUIcutscenebars);
    }
    CallScript(qvx_Script_GUIdrawAnnounce);
    CallScript(qvx_Script_debug_log_draw);
}
