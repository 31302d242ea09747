// The files every character shares: the account-wide data ("global.dat"),
// the shared stash ("player.stash"), and the hardcore graveyard with its
// grave records, and the removal of a character's files at its hardcore
// death. None of them has backups: a file that does not read as what it
// should hold is set aside before the next save could overwrite it.
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Save.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/support/Support_Script.h"

namespace {

constexpr const char* kGraveyardFile = "graveyard\\graveyard";

} // namespace

// ---- Global data ----------------------------------------------------------------------

QVX_SCRIPT_ON(SaveSteps, globalSave)
{
    const Value text = Call(F::ds_map_write, {Global(G::globaldata)});
    const Value path = Call(F::string, {Global(G::savedir)}) + Value("global.dat");
    const Value handle = Call(F::file_text_open_write, {path});
    if (Failed(handle)) {
        Log("UNABLE TO SAVE GLOBAL DATA½!!!");
        return 0;
    }
    Log(Value("saving GLOBAL DATA to file ID ") + Call(F::string, {handle}));
    WriteLines(handle, {text}, true);
    if (!ReadsBack(path, {text})) Log("UNABLE TO SAVE GLOBAL DATA½!!!");
    return 0;
}

QVX_SCRIPT_ON(SaveSteps, globalLoad)
{
    const Value path = Call(F::string, {Global(G::savedir)}) + Value("global.dat");
    const Value handle = Call(F::file_text_open_read, {path});
    if (Failed(handle)) {
        Log("UNABLE TO OPEN GLOBAL DATA½!!!");
        return 0;
    }
    Log(Value("loading GLOBAL DATA to file ID ") + Call(F::string, {handle}));
    const Value text = Call(F::file_text_read_string, {handle});
    Call(F::file_text_close, {handle});
    if (!IsMapText(text)) {
        // The defaults stay; the next save would write over the file.
        SetAsideDamaged(path);
        return 0;
    }
    Call(F::ds_map_read, {Global(G::globaldata), text});
    return 0;
}

// ---- Shared stash --------------------------------------------------------------------

QVX_SCRIPT_ON(SaveSteps, stashSave)
{
    Log("== SAVING STASH DATA ==");
    const Value text = Call(F::ds_grid_write, {Global(G::playerstash)});
    const Value path = Call(F::string, {Global(G::savedir)}) + Value("player.stash");
    const Value handle = Call(F::file_text_open_write, {path});
    const Value version = Call(F::string_format, {kSaveVersion, 1, 3});
    if (!Failed(handle)) {
        Call(F::file_text_write_string, {handle, text});
        Call(F::file_text_writeln, {handle});
        Call(F::file_text_write_string, {handle, version});
        Call(F::file_text_writeln, {handle});
        Call(F::file_text_write_real, {handle, Global(G::playerstashsize)});
        Call(F::file_text_close, {handle});
    }
    if (Failed(handle) || !ReadsBack(path, {text, version, Global(G::playerstashsize)})) {
        Log("UNABLE TO SAVE STASH DATA");
        return 0;
    }
    Log("== STASH DATA SAVED SUCCESSFULLY ==");
    for (int p = 0; p < 4; ++p)
        if (Global(G::playerisactive).At(p).IsTrue()) CallScript(qvx_Script_characterQueueSave, {p});
    return 0;
}

QVX_SCRIPT_ON(SaveSteps, stashLoad)
{
    Log("== LOADING STASH DATA ==");
    const Value path = Call(F::string, {Global(G::savedir)}) + Value("player.stash");
    const Value handle = Call(F::file_text_open_read, {path});
    if (Failed(handle)) {
        Log("UNABLE TO LOAD STASH DATA");
        return 0;
    }
    Value size = 30;
    Value text = Call(F::file_text_read_string, {handle});
    Real version = 0;
    if (!Call(F::file_text_eof, {handle}).IsTrue()) {
        Call(F::file_text_readln, {handle});
        version = Call(F::real, {Call(F::file_text_read_string, {handle})}).AsReal();
    }
    if (!Call(F::file_text_eof, {handle}).IsTrue()) {
        Call(F::file_text_readln, {handle});
        size = Call(F::file_text_read_real, {handle});
    }
    Call(F::file_text_close, {handle});
    if (version < Real(0.622)) text = CallScript(qvx_Script_hexStringExpand, {Call(F::string, {text})});
    if (!IsGridText(text)) {
        // The stash in memory stays; the next save would write over the file.
        SetAsideDamaged(path);
        return 0;
    }
    // Counts that a tab purchase cannot leave (multiples of 80) come from
    // before the tabs: they get the ten slots the purchase now adds.
    if (!Truth(Real(std::fmod(size.AsReal().d, 80.0)))) {
        size = size + 10;
        Log("STASH SIZE WAS RETROACTIVELY UPGRADED INTO THE NEW TABS!");
    }
    Global(G::playerstashsize) = Call(F::clamp, {size, 30, 320});
    const Value stash = Global(G::playerstash);
    Call(F::ds_grid_read, {stash, text});
    Call(F::ds_grid_resize, {stash, 320, 2});
    for (int i = 0; i < 320; ++i)
        if (Call(F::string, {Call(F::ds_grid_get, {stash, i, 0})}) == Value("0")) Call(F::ds_grid_set, {stash, i, 0, ""});
    CallScript(qvx_Script_inventoryCheckBadItems, {stash});
    CallScript(qvx_Script_dataConversionCheck, {version, 0, 0});
    Log("== STASH DATA LOADED SUCCESSFULLY ==");
    return 0;
}

// ---- Graveyard ---------------------------------------------------------------------------

QVX_SCRIPT_ON(SaveSteps, hardcoreDataSave)
{
    const Value handle = Call(F::file_text_open_write, {kGraveyardFile});
    if (Failed(handle)) return 0;
    const Value text = CallScript(qvx_Script_hexStringCompress, {Call(F::ds_list_write, {Global(G::GRAVEYARD)})});
    WriteLines(handle, {text}, false);
    return 0;
}

QVX_SCRIPT_ON(SaveSteps, hardcoreDataLoad)
{
    const Value handle = Call(F::file_text_open_read, {kGraveyardFile});
    if (Failed(handle)) return 0;
    const Value line = Call(F::file_text_read_string, {handle});
    Call(F::file_text_close, {handle});
    if (Call(F::string, {line}) == Value("")) return 0;
    Call(F::ds_list_read, {Global(G::GRAVEYARD), CallScript(qvx_Script_hexStringExpand, {line})});
    return 0;
}

QVX_SCRIPT(hardcoreCheckIfAlive)
{
    const Value at = Call(F::ds_list_find_index, {Global(G::GRAVEYARD), Arg(0)});
    return at.AsReal() == Real(-1) ? 1 : 0;
}

// The dead character's files go, its id joins the graveyard (in memory and
// on disk) and its grave record is written.
QVX_SCRIPT(hardcoreKill)
{
    const int p = ToInt(Trunc(ArgReal(0)));
    CallScript(qvx_Script_characterDelete, {Global(G::playername).At(p)});
    Call(F::ds_list_add, {Global(G::GRAVEYARD), CallScript(qvx_Script_statGet, {p, 87})});
    CallScript(qvx_Script_hardcoreDataSave);
    CallScript(qvx_Script_hardcoreGraveyardAdd, {p});
    return 0;
}

QVX_SCRIPT_ON(SaveSteps, hardcoreGraveyardAdd)
{
    const int p = ToInt(Trunc(ArgReal(0)));
    const Value list = Call(F::ds_list_create);
    Call(F::ds_list_add, {list, Global(G::playername).At(p), Global(G::playerclass).At(p),
                          Global(G::playerlevel).At(p), Global(G::playermastery).At(p), Global(G::killer).At(p),
                          Call(F::ds_map_find_value, {Global(G::areaNameIndex), Global(G::worldlocation)}),
                          Global(G::difficulty)});
    for (int stat : {11, 87, 1, 2, 93, 4, 9, 7, 6})
        Call(F::ds_list_add, {list, CallScript(qvx_Script_statGet, {p, stat})});
    const Value text = CallScript(qvx_Script_hexStringCompress, {Call(F::ds_list_write, {list})});
    Call(F::ds_list_destroy, {list});
    const Value handle = Call(F::file_text_open_write,
                              {Value("graveyard\\") + Call(F::string, {CallScript(qvx_Script_statGet, {p, 87})}) +
                               Value(".grave")});
    if (Failed(handle)) return 0;
    WriteLines(handle, {text}, false);
    return 0;
}

// ---- Character deletion ------------------------------------------------------------------

// Removes the character file and every file "<name>.*" of the backup folder.
QVX_SCRIPT_ON(SaveSteps, characterDelete)
{
    const Value name = Call(F::string, {Arg(0)});
    const Value savedir = Call(F::string, {Global(G::savedir)});
    const Value backupdir = Call(F::string, {Global(G::backupdir)});
    const Value found =
        Call(F::filename_name, {Call(F::file_find_first, {savedir + name + Value(".char"), 0})});
    if (Call(F::string, {found}) != Value("")) {
        Log(Value("found file to delete.. ") + found);
        Call(F::file_delete, {savedir + found});
    }
    Call(F::file_find_close);
    Value f = Call(F::file_find_first, {backupdir + name + Value(".*"), 0});
    while (Call(F::string, {f}) != Value("")) {
        Log(Value("deleting backup.. ") + backupdir + f);
        Call(F::file_delete, {backupdir + f});
        f = Call(F::file_find_next);
    }
    Call(F::file_find_close);
    return 0;
}
