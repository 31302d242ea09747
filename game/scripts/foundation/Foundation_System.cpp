// The game's starting values and folders, the one-time start-up checks kept
// in "options.cfg", the date, and the names of Windows versions.
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

// The system globals' first values; the options read later override the
// full-screen flag and the windowed resolution.
QVX_SCRIPT(sysIni)
{
    Global(G::game_end_timer) = 0;
    Global(G::game_end_true) = 0;
    Global(G::testmodeclasses) = Call(F::ds_list_create);
    Call(F::ds_list_add, {Global(G::testmodeclasses), 1, 2, 3, 4});
    Global(G::visibilitytick) = 20;
    Global(G::gamemode) = 1;
    Global(G::dungeonloadedfromfile) = 0;
    Global(G::fpsdraw) = 0;
    Global(G::deactivate) = 1;
    Global(G::gamepause) = 0;
    Global(G::pausesur) = -4;
    Global(G::fullscreen) = 1;
    for (int p = 0; p < 4; ++p) Global(G::savechar).SetAt(p, -1);
    Global(G::savedir) = Call(F::string, {"save\\"});
    Global(G::backupdir) = Call(F::string, {"save\\backups\\"});
    CallScript(qvx_Script_checkDate);
    Global(G::dundir) = Call(F::string, {"temp\\"});
    Self(I::spawndoor) = 0;
    Global(G::mouse_xprev) = 0;
    Global(G::mouse_yprev) = 0;
    Global(G::windowedres) = "1280x720";
    Global(G::view_xoffset) = 0;
    Global(G::view_yoffset) = 0;
    Global(G::view_width) = 0;
    Global(G::view_height) = 0;
    Global(G::view_wratio) = 0;
    Global(G::view_hratio) = 0;
    Call(F::application_surface_draw_enable, {0});
    Global(G::drawhitbox) = 0;
    Global(G::drawcolbox) = 0;
    Global(G::godmode) = 0;
    return 0;
}

QVX_SCRIPT(checkDate)
{
    const Value now = Call(F::date_current_datetime);
    Global(G::MONTH) = Call(F::date_get_month, {now});
    Global(G::DAY) = Call(F::date_get_day, {now});
    CallScript(qvx_Script_debug_log_add, {Value("IT IS THE ") + Call(F::string, {Global(G::DAY)}) + Value("/") +
                                          Call(F::string, {Global(G::MONTH)})});
    return 0;
}

// Reads and clears the three one-time flags of "options.cfg" (a missing
// flag counts as on): the save conversion and the brightness screen run
// once per save folder.
QVX_SCRIPT(startupChecks)
{
    Call(F::ini_open, {"options.cfg"});
    const char* const keys[] = {"brightnesscheck", "globalconversion", "OScheck"};
    Real values[3];
    for (int i = 0; i < 3; ++i) {
        values[i] = Call(F::real, {Call(F::ini_read_string, {"STARTUP", keys[i], "1"})}).AsReal();
        Call(F::ini_write_string, {"STARTUP", keys[i], "0"});
    }
    Call(F::ini_close);
    if (values[1] > 0.5) CallScript(qvx_Script_startupCheck0640);
    if (values[0] > 0.5) Self(I::goto_) = 2;
    return 0;
}

// Year, month, day, hour, minute and second run together without leading
// zeros: the digits character ids are made from.
QVX_SCRIPT(getDateTimeString)
{
    const Value now = Call(F::date_current_datetime);
    StringBuilder digits;
    for (F::BuiltinFunction part : {F::date_get_year, F::date_get_month, F::date_get_day, F::date_get_hour,
                                    F::date_get_minute, F::date_get_second})
        digits << Call(F::string, {Call(part, {now})});
    return Call(F::string, {digits.Take()});
}

QVX_SCRIPT(getOsVersion)
{
    switch (ToInt(Trunc(GetReal(B::os_version)))) {
    case 0x50000: return "Windows 2000";
    case 0x50001: return "Windows XP";
    case 0x50002: return "Windows XP 64-bit";
    case 0x60000: return "Windows Vista";
    case 0x60001: return "Windows 7";
    case 0x60002: return "Windows 8";
    case 0x60003: return "Windows 8.1";
    case 0xA0000: return "Windows 10";
    default: return "Unknown";
    }
}
