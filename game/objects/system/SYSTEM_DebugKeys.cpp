// The controller's developer keys: experience, view size, test casts, gems,
// travel, the map text-form soak test, Roman numerals, the quest editor,
// monster spawning, the kill streak, difficulty, currency and bags, the
// anomaly boss and levels, acts and item drops. Every one acts only while
// the runner's debug_mode is on; a modifier held as the key goes down
// chooses the command.
#include <algorithm>
#include <cstring>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/loot/Loot.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;

struct DebugKey : qvx::Script {
    using Script::Script;

    bool DebugOn() { return Get(qvx::B::debug_mode).IsTrue(); }
    bool Held(int key) { return Call(qvx::F::keyboard_check, {key}).IsTrue(); }
    void Log(const qvx::Value& text) { CallScript(qvx_Script_debug_log_add, {text}); }
    qvx::Value Text(const qvx::Value& v) { return Call(qvx::F::string, {v}); }
    // The number written by the digits of a text (0 without digits).
    qvx::Value Digits(const qvx::Value& text) { return Call(qvx::F::real, {Call(qvx::F::string_digits, {text})}); }

    // Ctrl+Z: view 0 shows 1920 x 1080 room pixels or the game's own size.
    void ToggleZoom()
    {
        using namespace qvx;
        Self(I::zoom) = Self(I::zoom).Get().IsTrue() ? 0 : 1;
        const bool own = Self(I::zoom).AsReal() == 1;
        Set(B::view_wview, own ? Global(G::VIEWWIDTH).Get() : Value(1920.0), 0);
        Set(B::view_hview, own ? Global(G::VIEWHEIGHT).Get() : Value(1080.0), 0);
    }

    // Ctrl+S: 100 maps written to their text form, each read back 100 times.
    void MapSoak()
    {
        using namespace qvx;
        for (int i = 0; i < 100; ++i) {
            const Value map = Call(F::ds_map_create);
            Call(F::ds_map_replace, {map, "asdfkljahsdlkfjahsdlkfjahsdf", "a;lsdikhfa[dopfbiuhwrfgokjnqer[pfoi"});
            const Value text = Call(F::ds_map_write, {map});
            Call(F::ds_map_destroy, {map});
            const Value copy = Call(F::ds_map_create);
            for (int r = 0; r < 100; ++r) Call(F::ds_map_read, {copy, text});
            Call(F::ds_map_destroy, {copy});
        }
    }

    // Shift+Q: "<quest number> <state word>" puts player 0's quest into
    // that state; an unknown word (case counts) changes nothing.
    void QuestEditor()
    {
        using namespace qvx;
        const Value answer = Call(F::get_string, {"Specify quets ID  followed by state#active, pending, complete, or "
                                                  "unobtained#example: 12 active",
                                                  ""});
        const Value quest = Digits(answer);
        const Value word = Text(Call(F::string_letters, {answer}));
        const char* w = word.Text() != nullptr ? word.Text() : "";
        if (std::strcmp(w, "unobtained") == 0) {
            CallScript(qvx_Script_questRemove, {quest, 0});
            CallScript(qvx_Script_questSetState, {quest, 0, 0});
        } else if (std::strcmp(w, "active") == 0) {
            CallScript(qvx_Script_questBegin, {quest});
            CallScript(qvx_Script_questSetState, {quest, 1, 0});
        } else if (std::strcmp(w, "pending") == 0) {
            CallScript(qvx_Script_questSetState, {quest, 2, 0});
        } else if (std::strcmp(w, "complete") == 0) {
            CallScript(qvx_Script_questSetState, {quest, 3, 0});
        }
    }

    // Ctrl+M: ten zombies below every player, each made an elite with at
    // most the one affix asked for; all promotions share one list.
    void EliteSpawn()
    {
        using namespace qvx;
        const Value affix = Call(F::get_integer, {"elite debug, specify AFFIX ID for elites", 0});
        const Value list = Call(F::ds_list_create);
        Call(F::ds_list_add, {list, affix});
        QVX_WITH(ids::object::obj_player)
        {
            for (int i = 0; i < 10; ++i) {
                const Value monster = CallScript(qvx_Script_monsterSpawn, {Get(B::x), Get(B::y) + 100, 2, 0, 0});
                if (monster.AsReal() == -4) continue;
                QVX_WITH(ToInt(monster.AsReal())) { CallScript(qvx_Script_monsterSetElite, {list, 1}); }
            }
        }
        Call(F::ds_list_destroy, {list});
    }

    // Shift+M: "<id>[c][e][u][=amount]" or "all". The letters count anywhere
    // in the answer; the amount is read from the three characters after the
    // first "=", and the id from every digit left once "=" and the 29
    // characters after it are cut.
    void SpawnConsole()
    {
        using namespace qvx;
        Value answer = Call(F::get_string,
                            {"Monster debug mode# Specify the ID to spawn, include a 'c' to force champion or an 'e' "
                             "for an elite, include an 'u' to spawn an unique (IF SO, ID'S ARE THEN UNIQUE ID'S NOT "
                             "MONSTER ID'S), use =x to specify amouny, 'all' to spawn one of all",
                             ""});
        const auto has = [&](const char* text) { return Call(F::string_count, {text, answer}).AsReal() > 0 ? 1 : 0; };
        const int unique = has("u"), elite = has("e"), champion = has("c"), all = has("all");
        if (all != 0) {
            QVX_WITH(ids::object::obj_player)
            {
                for (int kind = 1; kind <= 25; ++kind)
                    CallScript(qvx_Script_monsterSpawn, {Get(B::x), Get(B::y) + 64, kind, champion, elite});
            }
        } else {
            Value amountText("1");
            const Value at = Call(F::string_pos, {"=", answer});
            if (at.AsReal() > 0) {
                amountText = Call(F::string_copy, {answer, at, 4});
                answer = Call(F::string_delete, {answer, at, 30});
            }
            const double amount = Trunc(Digits(amountText).AsReal()).d;
            const Value id = Digits(answer);
            QVX_WITH(ids::object::obj_player)
            {
                const Value x = Get(B::x) + 16, y = Get(B::y) + 48;
                for (double i = 0; i < amount; ++i) {
                    if (unique != 0) CallScript(qvx_Script_monsterSpawnUnique, {x, y, id});
                    else CallScript(qvx_Script_monsterSpawn, {x, y, id, champion, elite});
                }
            }
        }
        Call(F::io_clear);
    }

    // Ctrl+B in the anomaly: the boss encounter starts at the first player
    // (none without a player) and every enemy dies at once.
    void AnomalyBoss()
    {
        using namespace qvx;
        Global(G::anomalyBossFight) = 1;
        QVX_WITH(ToInt(Call(F::instance_find, {ids::object::obj_player, 0}).AsReal()))
        {
            CallScript(qvx_Script_instanceSpawn, {Get(B::x), Get(B::y), ids::object::node_anomaly_boss_spawn});
        }
        QVX_WITH(ids::object::enemy)
        {
            if (!CallScript(qvx_Script_hasMod, {9}).IsTrue()) CallScript(qvx_Script_actorGib);
            EventPerform(7, 19);
            Call(F::part_particles_create, {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_thunderstrike), 1});
        }
    }

    // Ctrl+arrow: the anomaly level moves by 10 (never below 0); the
    // anomaly areas start afresh and the portals that show a level follow.
    void AnomalyLevel(double step)
    {
        using namespace qvx;
        double level = Global(G::anomalyLevel).AsReal().d + step;
        if (step < 0) level = std::max(level, 0.0);
        Global(G::anomalyLevel) = level;
        CallScript(qvx_Script_statSet, {0, 89, level});
        CallScript(qvx_Script_dunClearAnomaly);
        CallScript(qvx_Script_sessionGenerateAnomalyID);
        QVX_WITH(ids::object::obj_portal_anomaly)
        {
            if (!Self(I::level).Get().IsTrue()) continue;
            Self(I::level) = Global(G::anomalyLevel);
            Self(I::name) = Value("Anomaly Level ") + Text(Global(G::anomalyLevel));
        }
        CallScript(qvx_Script_announcementOverride,
                   {Value("Anomaly level set to: ") + Text(Global(G::anomalyLevel)), 60, 13824767,
                    ids::sound::snd_menublip});
    }

    // Drops an item map at player 0; without player 0 the map is freed.
    void DropAtPlayerZero(const qvx::Value& item)
    {
        using namespace qvx;
        bool dropped = false;
        QVX_WITH(ToInt(CallScript(qvx_Script_playerGetInstance, {0}).AsReal()))
        {
            CallScript(qvx_Script_itemDropSpecific, {item});
            dropped = true;
        }
        if (!dropped) Call(F::ds_map_destroy, {item});
    }

    // Ctrl+Shift+I: every item id of minimum quality 3 or more, one copy
    // per player at that player's level.
    void DropHighQuality()
    {
        using namespace qvx;
        const double width = Call(F::ds_grid_width, {Global(G::itemIndex)}).AsReal().d;
        for (double n = 0; n < width; ++n) {
            QVX_WITH(ids::object::obj_player)
            {
                if (CallScript(qvx_Script_itemGetMinRarity, {n}).AsReal() - 3 < Real(0)) continue;
                const Value level = Global(G::playerlevel).At(ToInt(Self(I::ID).AsReal()));
                CallScript(qvx_Script_itemDropSpecific, {CallScript(qvx_Script_itemGetData, {n, level, -1})});
            }
        }
    }

    // Shift+I with "set:<key>": the set's parts in the equipment order.
    void DropSet(const qvx::Value& answer)
    {
        using namespace qvx;
        const Value key = Call(F::string_replace, {answer, "set:", ""});
        Log(Value("Dropping set ") + key);
        const Value sets = Global(G::setIndex);
        if (sets.IsUndefined()) return;
        const Value set = Call(F::ds_map_find_value, {sets, key});
        if (set.IsUndefined()) return;
        for (int i = 0; i < 8; ++i) {
            const Value item = Call(F::ds_map_find_value, {set, Global(G::e_slot_item).At(i)});
            if (!item.IsTrue()) continue;
            DropAtPlayerZero(CallScript(qvx_Script_itemGetData, {item, CallScript(qvx_Script_playerGetHighestLevel), -1}));
        }
    }

    // Shift+I with "<id>[e<enchant>][x<amount>]": the item with the enchant
    // in its first free enchant slot and the amount as its quantity.
    void DropTyped(qvx::Value text)
    {
        using namespace qvx;
        const Value e = Call(F::string_pos, {"e", text});
        const Value x = Call(F::string_pos, {"x", text});
        double amount = 0, enchant = 0;
        if (x.AsReal() > 0) {
            const Value length = Call(F::string_length, {text});
            amount = Digits(Call(F::string_copy, {text, x, length + 1 - x})).AsReal().d;
            text = Call(F::string_copy, {text, 1, x});
        }
        amount = std::max(amount, 1.0);
        if (e.AsReal() > 0) {
            enchant = Digits(Call(F::string_copy, {text, e, 3})).AsReal().d;
            text = Call(F::string_copy, {text, 1, e});
        }
        const Value item = CallScript(qvx_Script_itemGetData,
                                      {Digits(text), CallScript(qvx_Script_playerGetHighestLevel), -1});
        if (Truth(enchant)) {
            for (int n = 0; n < 4; ++n) {
                StringBuilder slot;
                slot << "enchant" << Real(n);
                const Value slotKey = slot.Take();
                if (Call(F::ds_map_find_value, {item, slotKey}) != Value(0.0)) continue;
                StringBuilder strength;
                strength << "enchant_value" << Real(n);
                const Value roll = CallScript(qvx_Script_itemRollEnchantStrength,
                                              {enchant, CallScript(qvx_Script_playerGetHighestLevel),
                                               Call(F::ds_map_find_value, {item, "quality"})});
                Call(F::ds_map_set, {item, slotKey, enchant});
                Call(F::ds_map_set, {item, strength.Take(), roll});
                break;
            }
        }
        Call(F::ds_map_set, {item, "qt", amount});
        DropAtPlayerZero(item);
        Call(F::io_clear);
    }
};

} // namespace qvx_units

#define QVX_DEBUG_KEY(Event, key)                                                                                \
    namespace qvx_units {                                                                                        \
    struct DebugKey_##key final : DebugKey {                                                                     \
        using DebugKey::DebugKey;                                                                                \
        void Command();                                                                                          \
    };                                                                                                           \
    }                                                                                                            \
    QVX_EVENT(SYSTEM, Event, key)                                                                                \
    {                                                                                                            \
        qvx_units::DebugKey_##key k(self, other, 0, nullptr);                                                    \
        if (k.DebugOn()) k.Command();                                                                            \
    }                                                                                                            \
    void qvx_units::DebugKey_##key::Command()

// J held: experience for player numbers 0 to 3 in every step.
QVX_DEBUG_KEY(Keyboard, 74)
{
    const bool ctrl = Held(kControl), shift = Held(kShift);
    const double amount = ctrl && shift ? 2000000 : ctrl ? 15 : shift ? 2000 : 0;
    if (amount == 0) return;
    for (int p = 0; p < 4; ++p) CallScript(qvx_Script_playerExpAdd, {p, amount});
}

// Z: Ctrl toggles the view size; Shift casts the boss's raising at every player.
QVX_DEBUG_KEY(KeyPress, 90)
{
    if (Held(kControl)) ToggleZoom();
    if (!Held(kShift)) return;
    QVX_WITH(ids::object::obj_player)
    {
        const Value id = Get(B::id);
        CallScript(qvx_Script_spellCreateOther,
                   {Get(B::x), Get(B::y), ids::object::spell_boss1_raise, 0, id, id, id, 0, 1});
    }
}

// Ctrl+U: 15 gems at every player, their pick-up delays 1, 4, 7, ... steps.
QVX_DEBUG_KEY(KeyPress, 85)
{
    if (!Held(kControl)) return;
    for (int delay = 0; delay < 45; delay += 3) {
        QVX_WITH(ids::object::obj_player) { CallScript(qvx_Script_gemDrop, {0, delay, -3, -3}); }
    }
}

// Ctrl+T: travel to the area number typed (as a waypoint journey).
QVX_DEBUG_KEY(KeyPress, 84)
{
    if (!Held(kControl)) return;
    const Value area = Call(F::get_integer, {"enter area ID to go to", 0});
    Global(G::usedwaypoint) = 1;
    CallScript(qvx_Script_world_goto, {area});
}

QVX_DEBUG_KEY(KeyPress, 83)
{
    if (Held(kControl)) MapSoak();
}

// R: a random number from 0 to 199 through the Roman-numeral script, which
// logs both.
QVX_DEBUG_KEY(KeyPress, 82)
{
    CallScript(qvx_Script_realToRoman, {Call(F::irandom, {199})});
}

// Q: Shift opens the quest editor, else Ctrl steps the quest test run.
QVX_DEBUG_KEY(KeyPress, 81)
{
    if (Held(kShift)) QuestEditor();
    else if (Held(kControl)) CallScript(qvx_Script_questDebug);
}

// M: Ctrl elites, Shift the spawning console, Alt the whole minimap.
QVX_DEBUG_KEY(KeyPress, 77)
{
    if (Held(kControl)) EliteSpawn();
    else if (Held(kShift)) SpawnConsole();
    else if (Held(kAlt)) CallScript(qvx_Script_minimapExplore);
}

// Ctrl+K: a hundred kills of 5 into the kill streak at once.
QVX_DEBUG_KEY(KeyPress, 75)
{
    if (!Held(kControl)) return;
    for (int i = 0; i < 100; ++i) CallScript(qvx_Script_killcountAdd, {5});
}

// Ctrl+D: the next difficulty of 0 to 4.
QVX_DEBUG_KEY(KeyPress, 68)
{
    if (!Held(kControl)) return;
    Global(G::difficulty) = CallScript(qvx_Script_loop_val, {Global(G::difficulty).Get() + 1, 0, 4});
    const Value name = Global(G::difficultyName).At(ToInt(Global(G::difficulty).AsReal()));
    Log(Value("Difficulty set to ") + Text(name));
}

// C: Ctrl adds 100000 crystals to the account; Shift then drops four bags
// at every player.
QVX_DEBUG_KEY(KeyPress, 67)
{
    if (Held(kControl)) CallScript(qvx_Script_globalDataAddItem, {0, 100000});
    if (!Held(kShift)) return;
    for (int i = 0; i < 4; ++i) {
        QVX_WITH(ids::object::obj_player) { CallScript(qvx_Script_bagDrop, {0, 0}); }
    }
}

QVX_DEBUG_KEY(KeyPress, 66)
{
    if (Held(kControl) && Global(G::gamemode).AsReal() == 2) AnomalyBoss();
}

// Ctrl+A: every act unlocked.
QVX_DEBUG_KEY(KeyPress, 65)
{
    if (!Held(kControl)) return;
    for (int act = 1; act <= 5; ++act) Call(F::ds_map_set, {Global(G::actUnlocked), act, 1});
}

QVX_DEBUG_KEY(KeyPress, 40)
{
    if (Held(kControl)) AnomalyLevel(-10);
}

QVX_DEBUG_KEY(KeyPress, 38)
{
    if (Held(kControl)) AnomalyLevel(10);
}

// I: Ctrl+Shift every high-quality item, Ctrl fifteen random drops at every
// player, Shift the item or set typed.
QVX_DEBUG_KEY(KeyPress, 73)
{
    if (Held(kControl)) {
        if (Held(kShift)) {
            DropHighQuality();
            return;
        }
        for (int k = 0; k < 15; ++k) {
            QVX_WITH(ids::object::obj_player)
            {
                CallScript(qvx_Script_itemDrop, {0, 4 * k, -3, -3, Get(B::x), Get(B::y)});
            }
        }
        return;
    }
    if (!Held(kShift)) return;
    const Value answer = Call(F::get_string, {"item id, if enchanted add e+enchantid, example: 53e12\r\n"
                                              "        or write set:setstring for a set\r\n"
                                              "        you can also specify an amount with x, eg x33",
                                              "1"});
    if (Call(F::string_count, {"set:", answer}).AsReal() > 0) DropSet(answer);
    else DropTyped(answer);
}

#undef QVX_DEBUG_KEY
