// The one camera all local players share: camIni sets it up, camStep moves it
// every step (following the middle of the living players, or a cut-scene
// target for a timed shot, easing when smoothing is on or a cut-scene runs)
// and carries the screen shake that screenShake starts, then centres view 0
// on it. camSetTarget and camTargetNode point a timed shot at an instance or
// a bare position.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kWorldCameraShakePhaseStep = 0.2;
constexpr double kWorldCameraEase = 10;   // a tenth of the distance per step

} // namespace

QVX_SCRIPT_NO_VALUE(camIni)
{
    Global(G::camx) = 0;
    Global(G::camy) = 0;
    Global(G::camTarget) = Get(B::id);
    Global(G::smoothcam) = 0;
    Global(G::camTimer) = 0;
    Global(G::screenshake) = 0;
    Global(G::screenshakeAmount) = 0;
    Global(G::screenshakeDecline) = 0;
    Global(G::cutscene) = 0;
    Global(G::screenshakeY) = -1;
}

QVX_SCRIPT_NO_VALUE(camStep)
{
    // The timed shot counts down, standing still while an area is built.
    if (Trunc(Global(G::camTimer).AsReal()) > 0 && !Global(G::generate).Get().IsTrue()) {
        Global(G::camTimer) = Global(G::camTimer).Get() - 1;
        if (!Global(G::camTimer).Get().IsTrue()) {
            Global(G::camTarget) = -4;
            Global(G::cutscene) = 0;
            CallScript(qvx_Script_cutsceneEnd);
        }
    }
    // The vertical shake phase: a sawtooth from -0.8 up to 1, then -1.
    Global(G::screenshakeY) = Global(G::screenshakeY).Get() + kWorldCameraShakePhaseStep;
    if (Global(G::screenshakeY).AsReal() - 1 > 0) Global(G::screenshakeY) = -1;

    Value shakeX = 0;
    Value shakeY = 0;
    if (Global(G::screenshake).Get().IsTrue()) {
        const Value amount = Global(G::screenshakeAmount).Get();
        shakeX = Call(F::irandom_range, {0 - amount, amount});
        shakeY = amount * Global(G::screenshakeY).Get();
        if (amount.IsReal() && Global(G::screenshakeDecline).Get().IsReal())
            Global(G::screenshakeAmount) = amount - Global(G::screenshakeDecline).Get();
    }

    const Real room = GetReal(B::room);
    const bool playing = Trunc(Global(G::game).AsReal()) > 0 || room == ids::gameroom || room == ids::restroom;
    if (!playing) {
        Set(B::view_xview, Call(F::round, {shakeX}), 0);
        Set(B::view_yview, Call(F::round, {shakeY}), 0);
        return;
    }

    Value tx;
    Value ty;
    if (Global(G::cutscene).Get().IsTrue()) {
        const Value target = Global(G::camTarget).Get();
        if (target.AsReal() == -4 || !Call(F::instance_exists, {Trunc(target.AsReal())}).IsTrue())
            Global(G::camTarget) = 0;
        // The target's position (of an object index, its first instance's);
        // with nothing to show, not even a player, the camera holds.
        const int32_t shown = ToInt(Trunc(Global(G::camTarget).AsReal()));
        Value px, py;
        if (Target_GetVar(shown, g_BuiltinVariableRefs[B::x].id, ARRAY_INDEX_NONE, px.Raw()) &&
            Target_GetVar(shown, g_BuiltinVariableRefs[B::y].id, ARRAY_INDEX_NONE, py.Raw())) {
            tx = px;
            ty = py;
        } else {
            tx = Global(G::camx).Get();
            ty = Global(G::camy).Get();
        }
    } else {
        Real sumX = 0, sumY = 0, count = 0;
        QVX_WITH(ids::object::obj_player)
        {
            if (Self(I::death).Get().IsTrue() || Self(I::inportal).Get().IsTrue()) continue;
            sumX += GetReal(B::x);
            sumY += GetReal(B::y);
            count += 1;
        }
        if (count > 0) {
            tx = Call(F::round, {sumX / count});
            ty = Call(F::round, {sumY / count});
        } else {
            tx = Global(G::camx).Get();
            ty = Global(G::camy).Get();
        }
    }

    if (Trunc(Global(G::smoothcam).AsReal()) > 0 || Trunc(Global(G::cutscene).AsReal()) > 0) {
        Global(G::camx) = Global(G::camx).Get() + Call(F::round, {tx - Global(G::camx).Get()}) / kWorldCameraEase;
        Global(G::camy) = Global(G::camy).Get() + Call(F::round, {ty - Global(G::camy).Get()}) / kWorldCameraEase;
    } else {
        Global(G::camx) = tx;
        Global(G::camy) = ty;
    }
    Global(G::camx) = Global(G::camx).Get() + shakeX;
    Global(G::camy) = Global(G::camy).Get() + shakeY;

    Set(B::view_xview, Call(F::round, {Global(G::camx).Get() - 0.5 * Get(B::view_wview, 0)}), 0);
    Set(B::view_yview, Call(F::round, {Global(G::camy).Get() - 0.5 * Get(B::view_hview, 0)}), 0);
}

// camSetTarget(target, steps): the shot of a running cut-scene.
QVX_SCRIPT_NO_VALUE(camSetTarget)
{
    Global(G::camTarget) = Arg(0);
    Global(G::camTimer) = Arg(1);
}

// camTargetNode(x, y, steps): a shot of a bare position, through a node that
// goes one step before the shot ends.
QVX_SCRIPT_NO_VALUE(camTargetNode)
{
    const Value node = Call(F::instance_create, {ArgReal(0), ArgReal(1), ids::object::obj_cam_node});
    const Value steps = Arg(2);
    QVX_WITH(ToInt(Trunc(node.AsReal())))
    {
        CallScript(qvx_Script_camSetTarget, {Get(B::id), steps});
        Set(B::alarm, steps - 1, 0);
    }
}
