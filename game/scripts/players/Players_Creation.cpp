// A new character in a player slot: its data set up, its ID, its world
// seeds and its save file; the ID text; a random name of the class; and the
// player's spawn countdown and spawn effect.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(classSetStartEquipment);
QVX_DECLARE_SCRIPT(classSetStartSpells);
QVX_DECLARE_SCRIPT(worldSetSeed);
QVX_DECLARE_SCRIPT(GUIrefreshDisplay);

namespace {

struct NameParts {
    const char* beginnings[16];
    const char* endings[16];
};

const NameParts kNames[4] = {
    {{"El", "Al", "Aleni", "Vik", "Luc", "Tam", "Ses", "Elen", "Lau", "Nel", "Lum", "Car", "Cand", "Vi", "Tat",
      "Natal"},
     {"ena", "anna", "inna", "sia", "sen", "sinn", "essa", "iola", "ia", "riel", "ra", "ly", "iana", "tori", "en",
      "ice"}},
    {{"Dali", "Karg", "Wroth", "Kro", "Gra", "Grem", "Bra", "Wath", "Kor", "Lam", "Sor", "Gore", "Bal", "Lo", "Tal",
      "Grub"},
     {"bor", "bok", "rook", "korr", "drak", "frok", "gok", "drem", "em", "ek", "kom", "orf", "ord", "ork", "arak",
      "bordyn"}},
    {{"Far", "Gwe", "Dri", "Gwy", "Del", "Mar", "Dar", "Dre", "Fel", "Bon", "Beil", "Ara", "Chra", "Don", "Les",
      "Lex"},
     {"enelle", "dreynn", "nynn", "elle", "fynd", "ika", "anie", "nd", "nydd", "drynn", "lynne", "inna", "icia", "gie",
      "sley", "eag"}},
    {{"Atha", "Wey", "Cor", "Cyne", "Wulf", "Eck", "Mor", "Arga", "Ala", "Tod", "Leid", "Grau", "Sten", "Ska", "Ond",
      "Korg"},
     {"ric", "mere", "brooke", "hardt", "ard", "holme", "rock", "moor", "man", "dred", "ring", "mack", "stein", "nack",
      "nacht", "borg"}},
};

} // namespace

// characterCreateNew(slot, class, name): 1 when the character was created
// and its file written; 0 when "<name>.char" is taken (nothing touched) or
// the save left no file behind.
QVX_SCRIPT(characterCreateNew)
{
    const Value slot = Arg(0);
    const int p = ToInt(Trunc(slot.AsReal()));
    const Value name = Arg(2);
    CallScript(qvx_Script_debug_log_add, {"== CREATING NEW CHARACTER DATA =="});
    StringBuilder path;
    path << Global(G::savedir).Get() << Call(F::string, {name}) << ".char";
    const Value file = path.Take();
    if (Call(F::file_exists, {file}).IsTrue()) return 0;

    const Value equipment = Global(G::playerequipment).At(p);
    for (int i = 0; i < 8; ++i) {
        Call(F::ds_grid_set, {equipment, i, 0, ""});
        Call(F::ds_grid_set, {equipment, i, 1, 0});
    }
    const Value inventory = Global(G::playerinventory).At(p);
    for (int i = 0; i < 50; ++i) {
        Call(F::ds_grid_set, {inventory, i, 0, ""});
        Call(F::ds_grid_set, {inventory, i, 1, 0});
    }
    CallScript(qvx_Script_playerClearTalentStats, {slot});
    Global(G::talentpoints).SetAt(p, 0);
    Global(G::masterypoints).SetAt(p, 0);
    Global(G::playercurrency).SetAt(p, 0);
    CallScript(qvx_Script_playerAddCurrency, {slot, 30, 0});
    Global(G::playerbelt).SetAt(p, 0, -1);
    Global(G::playerbelt).SetAt(p, 1, -1);
    Global(G::playerlevel).SetAt(p, 0);
    Global(G::playermastery).SetAt(p, 0);
    Global(G::playerexp).SetAt(p, 0);
    Global(G::playerreqexp).SetAt(p, CallScript(qvx_Script_playerCalcMaxExp, {slot}));
    Global(G::playermasteryexp).SetAt(p, 0);
    Global(G::playermasteryexpreq).SetAt(p, CallScript(qvx_Script_playerCalcMaxMasteryExp, {slot}));
    Global(G::playerclass).SetAt(p, Arg(1));
    Global(G::isalive).SetAt(p, 1);
    Global(G::playerisactive).SetAt(p, 1);
    Global(G::playername).SetAt(p, name);
    CallScript(qvx_Script_classSetStartEquipment, {slot, Arg(1)});
    CallScript(qvx_Script_classSetStartSpells, {slot, Arg(1)});
    CallScript(qvx_Script_playerGenerateWorldSeeds, {slot});
    CallScript(qvx_Script_statSet, {slot, 87, CallScript(qvx_Script_characterGenerateID)});
    CallScript(qvx_Script_questDataFlush);
    CallScript(qvx_Script_waypointFlush);
    CallScript(qvx_Script_playerBagsIni, {slot});
    Global(G::playermodcol).SetAt(p, 0);
    CallScript(qvx_Script_characterSave, {slot});
    // A save that wrote nothing is no created character.
    if (!Call(F::file_exists, {file}).IsTrue()) return 0;
    CallScript(qvx_Script_worldSetSeed, {slot});
    CallScript(qvx_Script_debug_log_add, {"== CHARACTER CREATED =="});
    return 1;
}

// The date and time digits, then the game timer in whole tenths of a second.
QVX_SCRIPT(characterGenerateID)
{
    const Value date = CallScript(qvx_Script_getDateTimeString);
    const double timer = Call(F::get_timer).AsReal().d;
    const int64_t tenths = static_cast<int64_t>(timer) / 100000;
    StringBuilder b;
    b << Call(F::string, {date}) << Call(F::string, {static_cast<double>(tenths)});
    return b.Take();
}

namespace qvx_units {

struct NameDraw : qvx::Script {
    using Script::Script;
    // The drawn name, or no value for a class without lists.
    qvx::Value Run()
    {
        const qvx::Real c = ArgReal(0);
        if (!(c == 1 || c == 2 || c == 3 || c == 4)) return qvx::Value();
        const NameParts& parts = kNames[ToInt(Trunc(c)) - 1];
        qvx::Value endings[16];
        qvx::Value beginnings[16];
        for (int i = 0; i < 16; ++i) {
            endings[i] = qvx::Value(parts.endings[i]);
            beginnings[i] = qvx::Value(parts.beginnings[i]);
        }
        const qvx::Value ending = Call(qvx::F::choose, endings, 16);
        const qvx::Value beginning = Call(qvx::F::choose, beginnings, 16);
        return beginning + ending;
    }
};

} // namespace qvx_units

// randomizeName(class): a beginning and an ending of the class's lists (the
// ending drawn first); the caller's result is left alone for another class.
QVX_UNIT_SIGNATURE(qvx_Script_randomizeName)
{
    qvx::Value name = qvx_units::NameDraw(self, other, argc, args).Run();
    if (name.IsUndefined()) return result;
    return qvx::Script::Return(result, std::move(name));
}
static const qvx::CodeRegistrar qvx_registrar_Script_randomizeName("qvx_Script_randomizeName",
                                                                   &qvx_Script_randomizeName);

// playerSetSpawnTime(steps, force): the countdown restarted at steps.
QVX_SCRIPT(playerSetSpawnTime)
{
    Self(I::spawntime) = Arg(0);
    Self(I::spawntimemax) = Arg(0);
    Self(I::spawnforce) = Arg(1);
    return 0;
}

// playerInitSpawn(): the player's spawn effect begins.
QVX_SCRIPT(playerInitSpawn)
{
    CallScript(qvx_Script_debug_log_add, {"init spawn"});
    Self(I::spawning) = 1;
    const Value spawner = Call(F::instance_create, {Get(B::x), Get(B::y), ids::obj_spawner});
    const Value me = Get(B::id);
    QVX_WITH(ToInt(spawner.AsReal())) { Self(I::papi) = me; }
    CallScript(qvx_Script_GUIrefreshDisplay, {Self(I::ID).Get()});
    return 0;
}
