// Where a skill instance takes effect: ground-targeted skills placed on
// their target or aimed point, leaps walked onto a landing point, melee
// blows moved to where they land. Each runs on the skill instance, reads
// its caster through `papi`, and tests the area's cell grid (32 pixels to a
// cell; 1 to 9 floor, 10 and more wall, 0 or less void).
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/skills/SkillsCast.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(targetPosOutsideview);

namespace {

constexpr double kPlaceNoone = -4;
constexpr double kPlaceCell = 32;
constexpr double kPlaceWall = 10;

} // namespace

namespace qvx_units {

struct SkillsCastPlacement : qvx::Script {
    using Script::Script;

    struct Point {
        qvx::Real x, y;
    };

    Point Here() { return {GetReal(qvx::B::x), GetReal(qvx::B::y)}; }
    void MoveTo(Point p)
    {
        Set(qvx::B::x, p.x);
        Set(qvx::B::y, p.y);
    }
    qvx::Real Distance(Point a, Point b) { return Call(qvx::F::point_distance, {a.x, a.y, b.x, b.y}).AsReal(); }
    qvx::Value Direction(Point a, Point b) { return Call(qvx::F::point_direction, {a.x, a.y, b.x, b.y}); }
    Point Along(Point from, const qvx::Value& length, const qvx::Value& dir, qvx::Real sign = 1)
    {
        return {from.x + sign * Call(qvx::F::lengthdir_x, {length, dir}).AsReal(),
                from.y + sign * Call(qvx::F::lengthdir_y, {length, dir}).AsReal()};
    }
    bool Exists(const qvx::Value& id) { return Call(qvx::F::instance_exists, {id}).IsTrue(); }
    Point PositionOf(const qvx::Value& id)
    {
        const int32_t target = qvx::ToInt(qvx::Trunc(id.AsReal()));
        qvx::Value x, y;
        GetOfTarget(target, qvx::B::x, x);
        GetOfTarget(target, qvx::B::y, y);
        return {x.AsReal(), y.AsReal()};
    }
    // A variable of the caster (`papi`); noone when the caster is gone.
    qvx::Value Caster(qvx::I::InstanceSlot slot)
    {
        const qvx::Value v = Get(qvx::ToInt(qvx::Trunc(Self(qvx::I::papi).AsReal())), slot);
        return v.IsUndefined() ? qvx::Value(kPlaceNoone) : v;
    }
    bool CasterIsPlayer()
    {
        qvx::Value object;
        return GetOfTarget(qvx::ToInt(qvx::Trunc(Self(qvx::I::papi).AsReal())), qvx::B::object_index, object) &&
               object.AsReal() == qvx::ids::object::obj_player;
    }
    // The cell under a pixel position, and its value.
    static qvx::Real CellOf(qvx::Real pixel) { return qvx::Div(qvx::Trunc(pixel), kPlaceCell); }
    qvx::Real CellValue(Point p)
    {
        return Call(qvx::F::ds_grid_get, {Global(qvx::G::DUNGEON).Get(), CellOf(p.x), CellOf(p.y)}).AsReal();
    }
    bool Pillar(Point p)
    {
        return CallScript(qvx_Script_cellIsPillar, {CellOf(p.x), CellOf(p.y)}).IsTrue();
    }
    static bool Floor(qvx::Real c) { return c > 0 && c < kPlaceWall; }
};

} // namespace qvx_units

// 1 when (argument0, argument1) lies outside view 0 (its left and top edges
// inside, its right and bottom edges outside), else 0.
QVX_SCRIPT(targetPosOutsideview)
{
    const Real left = GetReal(B::view_xview, 0), top = GetReal(B::view_yview, 0);
    const Real x = ArgReal(0), y = ArgReal(1);
    if (x < left || x >= left + GetReal(B::view_wview, 0)) return 1;
    if (y < top || y >= top + GetReal(B::view_hview, 0)) return 1;
    return 0;
}

// Puts a ground-targeted skill instance on its landing point: its own or its
// caster's live target, else the point it aims at (the stored mouse point of
// player 0 on mouse and keyboard, else `range` pixels along `direction`),
// pulled back into the view for a player and in front of a pillar. It
// travels there in steps of at most 8 pixels and stops in front of the
// first wall that is no pillar. Afterwards it is its own target.
QVX_SCRIPT_NO_VALUE_ON(SkillsCastPlacement, spellSetPosTarget)
{
    const bool player = CasterIsPlayer();
    const Value casterTarget = player ? Global(G::playerTarget).At(ToInt(Trunc(Caster(I::ID).AsReal())))
                                      : Caster(I::target);
    const Value own = Self(I::target).Get();
    const Point start = Here();
    const bool toTarget = Exists(own) || Exists(casterTarget);
    Point aim{};
    Value dir;
    if (toTarget) {
        aim = PositionOf(Exists(own) ? own : casterTarget);
        dir = Direction(start, aim);
    } else {
        if (!(Self(I::range).AsReal() > 0.5)) {
            Self(I::target) = Get(B::id);
            const Point casterAt = PositionOf(Self(I::papi).Get());
            if (Exists(Self(I::papi).Get())) MoveTo(casterAt);
            return;
        }
        const Value heading = Get(B::direction);
        if (player && !Global(G::playeronecontroller).Get().IsTrue() && !(Caster(I::ID).AsReal() > 0.5))
            aim = {Caster(I::tarx).AsReal(), Caster(I::tary).AsReal()};
        else
            aim = Along(start, Self(I::range).Get(), heading);
        // Pull the point back into the view along the skill's direction. A
        // point whose line back misses the view gives up after as many steps
        // as it takes to pass the start, and the skill stays at its start.
        if (player && !CallScript(qvx_Script_targetPosOutsideview, {start.x, start.y}).IsTrue()) {
            const int limit = ToInt(Trunc(Distance(start, aim) / 16)) + 1;
            int steps = 0;
            while (CallScript(qvx_Script_targetPosOutsideview, {aim.x, aim.y}).IsTrue()) {
                if (steps++ == limit) {
                    aim = start;
                    break;
                }
                aim = Along(aim, 16, heading, -1);
            }
        }
        if (!Floor(CellValue(aim)) && Pillar(aim)) {
            const Point centre{CellOf(aim.x) * kPlaceCell + 16, CellOf(aim.y) * kPlaceCell + 16};
            aim = Along(centre, 32, Direction(start, centre), -1);
        }
    }
    Self(I::target) = Get(B::id);
    for (;;) {
        Point at = Here();
        const Real step = std::min(8.0, Distance(at, aim).d);
        if (!toTarget) dir = Direction(at, aim);
        const Point next = Along(at, step, dir);
        Set(B::x, next.x);
        Set(B::y, next.y);
        at = Here();
        if (CellValue(at) >= kPlaceWall && !Pillar(at)) {
            MoveTo(Along(at, step, dir, -1));
            return;
        }
        const Real left = Distance(at, aim);
        if (toTarget ? !(left >= 3) : !(left > 8)) break;
    }
    MoveTo(aim);
}

// Walks a leaping instance toward the point `range` pixels along its
// `direction` (pulled back a cell when that point is no floor), testing its
// collision box at every step: pillars are passed over, voids too when
// argument0 allows it or the aimed cell is floor; any other wall or void
// stops it at the last free position.
QVX_SCRIPT_NO_VALUE_ON(SkillsCastPlacement, spellFindLanding)
{
    const Real bw = Self(I::boundary_width).AsReal(), bh = Self(I::boundary_height).AsReal();
    const Real stepLength = std::min(8.0, std::max(bw.d + 1, bh.d + 1));
    const bool crossVoid = ArgReal(0) > 0.5;
    Point free = Here();
    Point aim = Along(free, Self(I::range).Get(), Get(B::direction));
    const bool floor = Floor(CellValue(aim));
    if (!floor) {
        const Point centre{CellOf(aim.x) * kPlaceCell + 16, CellOf(aim.y) * kPlaceCell + 16};
        aim = Along(centre, 32, Direction(Here(), centre), -1);
    }
    Self(I::target) = Get(B::id);
    const char* stop = nullptr;
    while (stop == nullptr) {
        const Point from = Here();
        const Real s = std::min(stepLength.d, Distance(from, aim).d);
        const Point to = Along(from, s, Direction(from, aim));
        Set(B::xprevious, from.x);
        Set(B::yprevious, from.y);
        Set(B::x, to.x);
        Set(B::y, to.y);
        const Point at = Here();
        const Real c = CellValue(at);
        const bool blocked = CallScript(qvx_Script_world_collision, {0, at.x - bw, at.y - bh, at.x + bw, at.y + bh,
                                                                     at.x - bw, at.y + bh, at.x + bw, at.y - bh})
                                 .IsTrue();
        if (blocked) {
            if (c >= kPlaceWall) {
                if (!Pillar(at)) stop = "no pillah, stoppu";
            } else if (!floor && !(c > 0) && !crossVoid) {
                stop = "void, stoppu";
            }
        } else {
            free = at;
        }
        if (stop == nullptr && Distance(at, aim) <= 2) {
            free = aim;
            stop = "close, stoppu";
        }
    }
    MoveTo(free);
    CallScript(qvx_Script_debug_log_add, {stop});
}

// Moves a melee blow along its `direction` to where it lands: the distance
// to its target when that is within reach argument0, else to player 0's
// stored mouse point when that is, else the full reach; short of the first
// wall met at a test point every 4 pixels.
QVX_SCRIPT_NO_VALUE_ON(SkillsCastPlacement, spellLandOnTarget)
{
    const Real reach = ArgReal(0);
    const bool player = CasterIsPlayer();
    Value chosen = Self(I::target).Get();
    if (chosen.AsReal() == kPlaceNoone)
        chosen = player ? Global(G::playerTarget).At(ToInt(Trunc(Caster(I::ID).AsReal()))) : Caster(I::target);
    const Point start = Here();
    const Value heading = Get(B::direction);
    const Point full = Along(start, reach, heading);
    Point destination = full;
    if (chosen.AsReal() != kPlaceNoone && Exists(chosen)) {
        const Point at = PositionOf(chosen);
        if (Distance(start, at) < reach) destination = at;
    } else if (player && !Global(G::playeronecontroller).Get().IsTrue() && Caster(I::ID).AsReal() == 0) {
        const Point mouse{Caster(I::tarx).AsReal(), Caster(I::tary).AsReal()};
        if (Distance(start, mouse) < reach) destination = mouse;
    }
    const Real travel = Distance(start, destination);
    Real sample = 0;
    for (;;) {
        if (sample > travel) {
            sample = travel;
            break;
        }
        const Point test = Along(start, sample, heading);
        if (CallScript(qvx_Script_world_collision_hover, {test.x, test.y}).IsTrue()) {
            sample -= 4;
            break;
        }
        sample += 4;
    }
    Set(B::x, start.x + Call(F::lengthdir_x, {sample, heading}).AsReal());
    Set(B::y, start.y + Call(F::lengthdir_y, {sample, heading}).AsReal());
}
