// The display: the world is drawn at a small base view (400 x 300 for 4:3,
// 640 x 360 for 16:9 and any ratio the game does not know, 640 x 400 for
// 16:10) scaled up by a whole number to the window or the screen. These
// scripts find the base view of a resolution, apply a display mode to the
// window, views, GUI layer and surfaces, and set the display up at start.
#include <algorithm>
#include <cmath>

#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/system/System.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// a div b of the scripts: both truncated to whole numbers first, then the
// quotient truncated; a division by zero gives 0 here.
qvx::Real WholeDiv(qvx::Real a, qvx::Real b)
{
    const double d = std::trunc(b.d);
    if (d == 0) return 0;
    return std::trunc(std::trunc(a.d) / d);
}

} // namespace

// The scale of the inventory windows and tooltips: at most `cap`, and for
// one player small enough that 400 x 300 scaled pixels fit the window; with
// more players the width cap is halved (800), and from three players the
// height cap too (600).
static qvx::Real System_InterfaceScale(qvx::Real cap, qvx::Real players, qvx::Real width, qvx::Real height)
{
    qvx::Real scale = cap;
    if (players > 1)
        scale = std::min((width / 800).d, scale.d);
    else
        scale = std::min({scale.d, (width / 400).d, (height / 300).d});
    if (players > 2) scale = std::min(scale.d, (height / 600).d);
    return scale;
}

// The two tables of aspect ratios and base views, and the start values.
QVX_SCRIPT(resolutionIni)
{
    Global(G::VIEWWIDTH) = 640;
    Global(G::VIEWHEIGHT) = 360;
    Global(G::ASPECT) = 0;
    Global(G::ASPECTSTRING) = "";
    Global(G::ASPECTDATA) = Call(F::ds_map_create);
    Global(G::BASERES) = Call(F::ds_map_create);
    // Ratio texts are printed from the ratios, as detected ratios are.
    struct Ratio {
        const char* name;
        double ratio;
    };
    const Ratio ratios[] = {{"4:3", 1.33333333333333}, {"16:9", 1.77777777777778}, {"16:10", 1.6}};
    Value texts[3];
    for (int i = 0; i < 3; ++i) {
        texts[i] = Call(F::string_format, {ratios[i].ratio, 1, 2});
        Call(F::ds_map_set, {Global(G::ASPECTDATA), ratios[i].name, texts[i]});
    }
    for (int i = 0; i < 3; ++i) Call(F::ds_map_set, {Global(G::ASPECTDATA), texts[i], ratios[i].name});
    struct Base {
        const char* key;
        int value;
    };
    const Base bases[] = {{"4:3w", 400},   {"4:3h", 300},   {"16:9w", 640},
                          {"16:9h", 360},  {"16:10w", 640}, {"16:10h", 400}};
    for (const Base& b : bases) Call(F::ds_map_set, {Global(G::BASERES), b.key, b.value});
    return 0;
}

namespace qvx_units {

// The width and height written in a windowed-resolution text such as
// "1280x720": the digits before the first "x", and of at most four
// characters after it.
struct ResolutionText : qvx::Script {
    using Script::Script;
    void Parse(const qvx::Value& text, qvx::Real* width, qvx::Real* height)
    {
        const qvx::Value at = Call(qvx::F::string_pos, {"x", text});
        *width = Call(qvx::F::real, {Call(qvx::F::string_digits, {Call(qvx::F::string_copy, {text, 1, at - 1})})})
                     .AsReal();
        *height = Call(qvx::F::real, {Call(qvx::F::string_digits, {Call(qvx::F::string_copy, {text, at + 1, 4})})})
                      .AsReal();
    }
};

} // namespace qvx_units

// The aspect ratio and base view of the resolution in use: the display's in
// full screen, the windowed-resolution setting's otherwise. A ratio the
// tables do not hold counts as 16:9.
QVX_SCRIPT(resolutionFind)
{
    const char* mode = "WINDOWED";
    if (Call(F::window_get_fullscreen).IsTrue()) {
        Global(G::winreswidth) = Call(F::display_get_width);
        Global(G::winresheight) = Call(F::display_get_height);
        mode = "FULLSCREEN";
    } else {
        Real w, h;
        qvx_units::ResolutionText(self, other, 0, nullptr).Parse(Global(G::windowedres), &w, &h);
        Global(G::winreswidth) = w;
        Global(G::winresheight) = h;
    }
    Global(G::ASPECT) =
        Call(F::string_format, {Global(G::winreswidth).Get() / Global(G::winresheight).Get(), 1, 2});
    Global(G::ASPECTSTRING) = Call(F::ds_map_find_value, {Global(G::ASPECTDATA), Global(G::ASPECT)});
    if (Call(F::is_undefined, {Global(G::ASPECTSTRING)}).IsTrue()) {
        CallScript(qvx_Script_debug_log_add, {"UNKNOWN ASPECT RATIO!! SET TO 16:9"});
        Global(G::ASPECT) = Call(F::ds_map_find_value, {Global(G::ASPECTDATA), "16:9"});
        Global(G::ASPECTSTRING) = "16:9";
    }
    Global(G::VIEWWIDTH) = Call(F::ds_map_find_value, {Global(G::BASERES), Global(G::ASPECTSTRING).Get() + Value("w")});
    Global(G::VIEWHEIGHT) =
        Call(F::ds_map_find_value, {Global(G::BASERES), Global(G::ASPECTSTRING).Get() + Value("h")});
    CallScript(qvx_Script_debug_log_add, {Value("WINDOWED DETECTED TO BE ") + Value(mode)});
    CallScript(qvx_Script_debug_log_add, {Value("RESOLUTION DETECTED: ") + Call(F::string, {Global(G::winreswidth)}) +
                                          Value("x") + Call(F::string, {Global(G::winresheight)})});
    CallScript(qvx_Script_debug_log_add, {Value("BASE RES SET TO: ") + Call(F::string, {Global(G::VIEWWIDTH)}) +
                                          Value("x") + Call(F::string, {Global(G::VIEWHEIGHT)})});
    CallScript(qvx_Script_debug_log_add, {Value("ASPECT RATIO IS: ") + Global(G::ASPECTSTRING).Get()});
    return 0;
}

// Puts a display mode into effect: (width, height, full screen). The world
// scale S is a whole number, capped by `worldmaxscale` outside the menu
// rooms; the window (the display in full screen) shows S x S window pixels
// per world pixel.
QVX_SCRIPT(resolutionFix)
{
    const Value vsync = Call(F::ds_map_find_value, {Global(G::optionmap), "vsync"});
    if (vsync != Global(G::VSYNC).Get()) Call(F::display_reset, {0, vsync});
    Global(G::VSYNC) = vsync;

    CallScript(qvx_Script_resolutionFind);
    const Real baseW = Global(G::VIEWWIDTH).AsReal(), baseH = Global(G::VIEWHEIGHT).AsReal();
    const Real here = GetReal(B::room);
    const bool menuRoom = here == ids::menuroom || here == ids::introroom || here == ids::brightroom;
    const Real cap = Global(G::worldmaxscale).AsReal();
    const bool fullscreen = ArgReal(2) > 0.5;

    Real w, h, xoff = 0, yoff = 0, scale;
    if (fullscreen) {
        const Real displayW = Call(F::display_get_width).AsReal(), displayH = Call(F::display_get_height).AsReal();
        const Real fw = WholeDiv(displayW, baseW), fh = WholeDiv(displayH, baseH);
        scale = menuRoom ? std::min(fw.d, fh.d) : std::min({cap.d, fw.d, fh.d});
        w = std::min(ArgReal(0).d, (baseW * scale).d);
        h = std::min(ArgReal(1).d, (baseH * scale).d);
        xoff = displayW - w;
        yoff = displayH - h;
        scale = std::max(scale.d, 2.0);
    } else {
        qvx_units::ResolutionText(self, other, 0, nullptr).Parse(Global(G::windowedres), &w, &h);
        if (w < baseW) w = baseW;
        if (h < baseH) h = baseH;
        const Real fw = WholeDiv(w, baseW), fh = WholeDiv(h, baseH);
        scale = menuRoom ? std::min(fw.d, fh.d) : std::min({cap.d, fw.d, fh.d});
    }
    // A scale below 1 (a cap below 1 in a window) would divide by zero below:
    // the world is never drawn smaller than one window pixel per world pixel.
    if (scale < 1) scale = 1;

    CallScript(qvx_Script_debug_log_add, {Call(F::string, {w}) + Value("x") + Call(F::string, {h}) +
                                          Value("  --  max scale: ") + Call(F::string, {Global(G::worldmaxscale)}) +
                                          Value(", actual scale") + Call(F::string, {scale})});
    Global(G::view_width) = w + xoff;
    Global(G::view_height) = h + yoff;
    w = w / scale + xoff / scale;
    h = h / scale + yoff / scale;
    Global(G::guiWidth) = Global(G::view_width).Get();
    Global(G::guiHeight) = Global(G::view_height).Get();
    Call(F::display_set_gui_size, {Global(G::guiWidth), Global(G::guiHeight)});
    Call(F::window_set_size, {Global(G::view_width), Global(G::view_height)});
    Call(F::window_set_fullscreen, {Arg(2)});
    Call(F::surface_resize, {Get(B::application_surface), Global(G::view_width), Global(G::view_height)});

    const Value factor = Global(G::GUImaxscale);
    Global(G::guiX).SetAt(0, 0);
    Global(G::guiX).SetAt(1, Call(F::display_get_gui_width) - 220 * factor);
    Global(G::guiX).SetAt(2, Call(F::display_get_gui_width) - 220 * factor);
    Global(G::guiX).SetAt(3, 0);
    Global(G::guiY).SetAt(0, Call(F::display_get_gui_height) - 110 * factor);
    Global(G::guiY).SetAt(1, Call(F::display_get_gui_height) - 110 * factor);
    Global(G::guiY).SetAt(2, 0);
    Global(G::guiY).SetAt(3, 0);

    Set(B::view_wport, w, 0);
    Set(B::view_hport, h, 0);
    Set(B::view_wview, w, 0);
    Set(B::view_hview, h, 0);
    Global(G::guiToWorld) = Call(F::display_get_gui_width) / w;
    Global(G::view_wratio) = Global(G::guiWidth).Get() / Get(B::view_wview, 0);
    Global(G::view_hratio) = Global(G::guiHeight).Get() / Get(B::view_hview, 0);
    Global(G::guiscale) = Call(F::floor, {Global(G::view_wratio)});

    Global(G::interfaceScale) =
        System_InterfaceScale(Global(G::INVmaxscale).AsReal(), CallScript(qvx_Script_playersGetNumber).AsReal(),
                              Global(G::view_width).AsReal(), Global(G::view_height).AsReal());

    const Value lightW = Get(B::view_wview, 0), lightH = Get(B::view_hview, 0);
    const Value size = Call(F::string, {lightW}) + Value("x") + Call(F::string, {lightH});
    if (Call(F::surface_exists, {Global(G::lighting_surface)}).IsTrue()) {
        Call(F::surface_resize, {Global(G::lighting_surface), lightW, lightH});
        CallScript(qvx_Script_debug_log_add, {Value("[LIGHTING] Resized lighting_surface to ") + size});
    } else {
        Global(G::lighting_surface) = Call(F::surface_create, {lightW, lightH});
        CallScript(qvx_Script_debug_log_add, {Value("[LIGHTING] Recreated lighting_surface at ") + size});
    }
    CallScript(qvx_Script_debug_log_add, {Value("WIDOW SIZE IS :") + Call(F::string, {Global(G::view_width)}) +
                                          Value("x") + Call(F::string, {Global(G::view_height)})});
    CallScript(qvx_Script_debug_log_add, {Value("GUI SIZE IS :") + Call(F::string, {Call(F::display_get_gui_width)}) +
                                          Value("x") + Call(F::string, {Call(F::display_get_gui_height)})});
    QVX_WITH(ids::object::SYSTEM) Set(B::alarm, 2, 11);
    return 0;
}

// Re-applies the current mode: full screen at the largest whole multiple of
// the base view that fits on the display, or the windowed resolution.
QVX_SCRIPT(resolutionUpdateStart)
{
    if (Call(F::window_get_fullscreen).IsTrue()) {
        const Real baseW = Global(G::VIEWWIDTH).AsReal(), baseH = Global(G::VIEWHEIGHT).AsReal();
        Global(G::view_width) =
            Call(F::floor, {WholeDiv(Call(F::display_get_width).AsReal(), baseW) * baseW});
        Global(G::view_height) =
            Call(F::floor, {WholeDiv(Call(F::display_get_height).AsReal(), baseH) * baseH});
        CallScript(qvx_Script_resolutionFix, {Global(G::view_width), Global(G::view_height), 1});
    } else {
        CallScript(qvx_Script_resolutionFix, {Global(G::VIEWWIDTH), Global(G::VIEWHEIGHT), 0});
    }
    return 0;
}

// The start-up display set-up: vsync, the full-screen geometry of the
// display for view 0 of the five rooms that show the world or the menus, the
// application surface at the display size and the GUI layer at the base
// view, with the HUD anchors.
QVX_SCRIPT(resolutionSet)
{
    const Value vsync = Call(F::ds_map_find_value, {Global(G::optionmap), "vsync"});
    Call(F::display_reset, {0, vsync});
    Global(G::VSYNC) = vsync;

    const Real baseW = Global(G::VIEWWIDTH).AsReal(), baseH = Global(G::VIEWHEIGHT).AsReal();
    const Real displayW = Call(F::display_get_width).AsReal(), displayH = Call(F::display_get_height).AsReal();
    const Real fw = WholeDiv(displayW, baseW), fh = WholeDiv(displayH, baseH);
    Global(G::view_width) = std::floor((fw * baseW).d);
    Global(G::view_height) = std::floor((fh * baseH).d);
    Global(G::view_xoffset) = 0;
    Global(G::view_yoffset) = 0;
    // A display smaller than the base view would give a scale of 0 and
    // divide by zero: the scale is at least 1.
    const Real scale = std::max(std::min(fw.d, fh.d), 1.0);
    const Real xmargin = displayW - Global(G::view_width).AsReal();
    const Real ymargin = displayH - Global(G::view_height).AsReal();
    const Real xextra = xmargin / scale, yextra = ymargin / scale;
    Global(G::view_wratio) = Global(G::guiWidth).Get() / (baseW + xextra);
    Global(G::view_hratio) = Global(G::guiHeight).Get() / (baseH + yextra);

    const Real portW = Global(G::view_width).AsReal() + xmargin, portH = Global(G::view_height).AsReal() + ymargin;
    for (int32_t r : {ids::introroom, ids::menuroom, ids::brightroom, ids::restroom, ids::gameroom})
        Call(F::room_set_view, {r, 0, 1, 0, 0, baseW + xextra, baseH + yextra, 0, 0, portW, portH, 0, 0, 0, 0, -4});
    Call(F::surface_resize, {Get(B::application_surface), portW, portH});
    Call(F::display_set_gui_size, {Global(G::VIEWWIDTH), Global(G::VIEWHEIGHT)});
    Global(G::guiX).SetAt(0, 0);
    Global(G::guiX).SetAt(1, Call(F::display_get_gui_width) - 220);
    Global(G::guiX).SetAt(2, Call(F::display_get_gui_width) - 220);
    Global(G::guiX).SetAt(3, 0);
    Global(G::guiY).SetAt(0, Call(F::display_get_gui_height) - 110);
    Global(G::guiY).SetAt(1, Call(F::display_get_gui_height) - 110);
    Global(G::guiY).SetAt(2, 0);
    Global(G::guiY).SetAt(3, 0);
    return 0;
}
