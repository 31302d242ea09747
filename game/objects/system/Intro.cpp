// The intro screen between the start-up and the title menu: the developer's
// logo, then the early-access notice, each a stage of its own length; then
// the brightness check on a first start, the title menu otherwise. Any key,
// or a button of player 0's pad, goes there at once. And the brightness
// check room's object, which opens the menu on its ambient-light screen.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// The three stages: length in steps, logo sprite (-4 none) and text. The
// intro ends when the stage number reaches kIntroEndStage, after the first
// two stages; the third is kept in the table.
struct IntroStage {
    int steps;
    int logo;
    const char* text;
};
const IntroStage kIntroStages[3] = {
    {160, qvx::ids::sprite::spr_logo_dravelin, ""},
    {350, -4,
     "This game is in Early Access, expect bugs and missing content. If you encounter any problems, please visit "
     "the Steam Discussion Forums for assistance.##Thank you!"},
    {120, qvx::ids::sprite::spr_zqslogo, "Created With"},
};
constexpr int kIntroEndStage = 2;
constexpr double kFadePerStep = 0.0333333333333333;
constexpr int kMenuAmbientLightScreen = 34;
constexpr int kIntroBrightnessArea = 999;

} // namespace

QVX_EVENT(obj_intro, Create, 0)
{
    for (int i = 0; i < 3; ++i) {
        Self(I::logo).SetAt(i, kIntroStages[i].logo);
        Self(I::text).SetAt(i, kIntroStages[i].text);
    }
    Self(I::step) = 0;
    Self(I::fade) = 1;
    Self(I::alpha) = 0;
    for (int i = 0; i < 3; ++i) Self(I::steptime).SetAt(i, kIntroStages[i].steps);
    Self(I::endstep) = kIntroEndStage;
    Set(B::alarm, Self(I::steptime).At(0), 0);
    CallScript(qvx_Script_audioSetMusic, {ids::mu_main});
    Self(I::goto_) = ids::menuroom;
    CallScript(qvx_Script_startupChecks);
}

// The end of a stage: the next one, or the room change after the last.
QVX_EVENT(obj_intro, Alarm, 0)
{
    Self(I::step) += Real(1);
    Self(I::fade) = 1;
    Self(I::alpha) = 0;
    if (Self(I::step).Get() == Self(I::endstep).Get())
        Call(F::room_goto, {Self(I::goto_)});
    else
        Set(B::alarm, Self(I::steptime).At(ToInt(Self(I::step).AsReal())), 0);
}

// A key or a pad button skips; the logo fades in over 30 steps and out over
// the last 30 of its stage.
QVX_EVENT(obj_intro, Step, 0)
{
    if (Call(F::keyboard_check_pressed, {1}).IsTrue() ||
        CallScript(qvx_Script_gamepadAnyPressed, {0}).AsReal() != -4)
        Call(F::room_goto, {Self(I::goto_)});
    const Real fade = Self(I::fade).AsReal();
    if (fade == 0) return;
    Self(I::alpha) = Self(I::alpha).Get() + fade * kFadePerStep;
    Self(I::alpha) = Call(F::clamp, {Self(I::alpha), 0, 1});
    const Real alpha = Self(I::alpha).AsReal();
    if (fade == -1 && alpha <= 0) Self(I::fade) = 0;
    if (fade == 1 && alpha >= 1 && GetReal(B::alarm, 0) < 30) Self(I::fade) = -1;
}

QVX_EVENT(obj_intro, Draw, 64)
{
    const int stage = ToInt(Self(I::step).AsReal());
    Call(F::draw_set_font, {Global(G::font).At(0, 3)});
    Call(F::draw_set_colour, {Call(F::make_colour_rgb, {140, 210, 72})});
    Call(F::draw_set_halign, {1});
    Call(F::draw_text_ext, {Global(G::guiWidth).Get() * 0.5, Global(G::guiHeight).Get() * 0.5 - 100,
                            Self(I::text).At(stage), -1, Call(F::display_get_gui_width) - 50});
    const Value logo = Self(I::logo).At(stage);
    if (logo.AsReal() != -4)
        Call(F::draw_sprite_ext, {logo, 0, Global(G::guiWidth).Get() * 0.5, Global(G::guiHeight).Get() * 0.5, 1, 1,
                                  0, 16777215, Self(I::alpha)});
}

// The brightness check: the title menu on its ambient-light screen, over the
// small brightness-check area the controller builds.
QVX_EVENT(obj_brightnesscheck, Create, 0)
{
    Call(F::instance_create, {Get(B::x), Get(B::y), ids::obj_menu});
    CallScript(qvx_Script_menuSetState, {kMenuAmbientLightScreen});
    Global(G::worldlocation) = kIntroBrightnessArea;
    QVX_WITH(ids::object::SYSTEM) CallScript(qvx_Script_world_begin);
}
