// Locale: the language folders under "locale/", loading the chosen
// language's data file, fonts and the NPC, interface and menu texts into the
// three text maps, and `getText`, through which the game fetches a text when
// it shows it. Every locale file is an INI text file read key by key; a key a
// file lacks gets its built-in English default, which is also added to the
// file (the completed copy goes to the save folder when the file is closed).
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/system/System.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// One text of a locale file: its section, the key in the file, the key in
// the text map (the file's key when null) and the default.
struct LocaleEntry {
    const char* section;
    const char* key;
    const char* defaultText;
    const char* mapKey = nullptr;
};

const LocaleEntry kNpcTexts[] = {
    {"GUARD", "guard_name", "Guard"},
    {"GUARD", "guard_text1", "Keep your blade ready, the road out of town is not safe."},
    {"GUARD", "guard_text2", "Nothing gets past me.##Well, nothing that walks on two legs."},
    {"GUARD", "guard_text3", "Move along, traveller."},
    {"VENDOR", "vendor_name", "Sarek"},
    {"VENDOR", "vendor_title", "Potions & Equipment"},
    {"VENDOR", "vendor_intro", "Potions, blades, armour. If it keeps you alive, I sell it."},
    {"GUIDE", "guide_name", "Korem"},
    {"GUIDE", "guide_title", "Master of Trials"},
    {"GUIDE", "guide_intro", "So you wish to prove yourself?#Choose your trial and be ready for it."},
    {"GAMBLER", "gambler_name", "Tarot"},
    {"GAMBLER", "gambler_title", "Gambling"},
    {"GAMBLER", "gambler_intro", "Care to test your luck? Every item is a mystery until it is yours."},
    {"GAMBLER", "gambler_pending", "My cards are scattered all over the land. Bring them back and we can play."},
    {"GAMBLER", "gambler_complete", "My cards! Come, let us play a game."},
    {"ENCHANTER", "enchanter_name", "Chantie"},
    {"ENCHANTER", "enchanter_title", "Enchanting"},
    {"ENCHANTER", "enchanter_intro", "Bring me your gear and I will weave new power into it."},
    {"ENCHANTER", "enchanter_pending", "Without my codex I cannot enchant anything. Please, find it for me."},
    {"ENCHANTER", "enchanter_complete", "My codex! Now I can get back to work."},
    {"GEMCUTTER", "gemcutter_name", "Gemma"},
    {"GEMCUTTER", "gemcutter_title", "Gems & Socketing"},
    {"GEMCUTTER", "gemcutter_intro", "Sockets cut, gems set, gems polished. What will it be?"},
    {"GEMCUTTER", "gemcutter_pending", "None"},
    {"GEMCUTTER", "gemcutter_complete", "My tools are back where they belong. Let us cut some gems."},
    {"VENDOR_VARUV", "vendor_name_varuv", "Varuv's Brotha"},
    {"VENDOR_VARUV", "vendor_title_varuv", "Potions & Equipment"},
    {"VENDOR_VARUV", "vendor_varuv_shout1", "Shiny things! Get your shiny things!"},
    {"VENDOR_VARUV", "vendor_varuv_shout2", "Best prices in the whole cave!"},
    {"VENDOR_VARUV", "vendor_varuv_shout3", "You buy, yes?"},
    {"VENDOR_VARUV", "vendor_varuv_shout4", "Potions! Only a little bit used!"},
    {"VENDOR_VARUV", "vendor_varuv_shout5", "Brotha Varuv says you buy!"},
    {"VENDOR_VARUV", "vendor_varuv_shout6", "No refunds!"},
    {"GAMBLER_VARUV", "gambler_name_varuv", "Varuv's Otha Brotha"},
    {"GAMBLER_VARUV", "gambler_title_varuv", "Gambling"},
    {"GAMBLER_VARUV", "gambler_varuv_shout1", "Pick a box, any box!"},
    {"GAMBLER_VARUV", "gambler_varuv_shout2", "Maybe treasure, maybe not!"},
    {"GAMBLER_VARUV", "gambler_varuv_shout3", "Feeling lucky?"},
    {"GAMBLER_VARUV", "gambler_varuv_shout4", "Big win today, I can smell it!"},
    {"GAMBLER_VARUV", "gambler_varuv_shout5", "One more try, just one more!"},
    {"GAMBLER_VARUV", "gambler_varuv_shout6", "The house always wins. I am the house!"},
    {"ENCHANTER_VARUV", "enchanter_name_varuv", "Varuv's Sista"},
    {"ENCHANTER_VARUV", "enchanter_title_varuv", "Enchanting"},
    {"GEMCUTTER_VARUV", "gemcutter_name_varuv", "Varuv's Otha Sista"},
    {"GEMCUTTER_VARUV", "gemcutter_title_varuv", "Gems & Socketing"},
    {"TINKERER", "tinkerer_name", "Varuv"},
    {"TINKERER", "tinkerer_title", "The Tinkerer"},
    {"TINKERER", "tinkerer_title_alt1", "Knows"},
    {"TINKERER", "tinkerer_title_alt2", "Is very, very busy"},
    {"TINKERER", "tinkerer_title_alt3", "Finds your odor distracting"},
    {"TINKERER", "tinkerer_title_alt4", "Will be king one day"},
    {"TINKERER", "tinkerer_title_alt5", "Does not like you"},
    {"TINKERER", "tinkerer_text1", "Go away, Varuv is busy."},
    {"TINKERER", "tinkerer_text2", "Gears and springs, springs and gears..."},
    {"TINKERER", "tinkerer_text3", "You touch nothing!"},
    {"TINKERER", "tinkerer_text4", "Varuv builds great machine. Very great."},
    {"TINKERER", "tinkerer_text5", "Hmm? Oh. You again."},
    {"TINKERER", "tinkerer_text6", "Big plans, Varuv has big plans."},
    {"TINKERER", "tinkerer_text7", "This bolt goes... here. No. There."},
    {"TINKERER", "tinkerer_text8", "You smell like goblin. Or goblin smells like you."},
    {"TINKERER", "tinkerer_text9", "One day everyone bow to Varuv."},
    {"TINKERER", "tinkerer_text10", "Shoo! Shoo!"},
    {"TINKERER", "tinkerer_text11", "Varuv is thinking. Do not interrupt."},
    {"TINKERER", "tinkerer_text_quest", "You want help? Varuv wants parts.#Bring parts, then we talk."},
    {"TINKERER_KING", "varuv_king_name", "King Varuv"},
    {"TINKERER_KING", "varuv_king_title", "It Is Good To Be The King"},
    {"TINKERER_KING", "varuv_king_text1", "Bow before King Varuv!"},
    {"TINKERER_KING", "varuv_king_text2", "Varuv told everyone. Nobody listened. Now Varuv is king."},
    {"TINKERER_KING", "varuv_king_text3", "The crown is heavy. Varuv likes heavy."},
    {"TINKERER_KING", "varuv_king_text_quest", "The king has a task for you.#Do it well and the king is generous."},
    {"TINKERER_KING", "varuv_king_holler", "Hey! You! The king wants a word!"},
};

const LocaleEntry kInterfaceTexts[] = {
    {"ENCHANTER", "enchanter_button0", "Re-roll"},
    {"ENCHANTER", "enchanter_button1", "Scramble"},
    {"ENCHANTER", "enchanter_button2", "Augment"},
    {"ENCHANTER", "enchanter_button_desc0", "Re-rolls the strength of a selected unlocked enchant."},
    {"ENCHANTER", "enchanter_button_desc1",
     "Generates a fresh set of enchants for the item. Locked enchants remain as they are."},
    {"ENCHANTER", "enchanter_button_desc2",
     "Augments a selected enchant, improving it and locking it so it cannot be scrambled or re-rolled."},
    {"ENCHANTER", "enchanter_button_cost", "Cost: ENCHANTCOST"},
    {"ENCHANTER", "enchanter_rollrange", "Roll range: RANGE"},
    {"ENCHANTER", "enchanter_agumentincr", "Augment increment: INCR"},
    {"ENCHANTER", "enchanter_cap", "Augment cap: CAP"},
    {"ENCHANTER", "enchanter_agument_button_mouse", "LMB to Augment once, hold Ctrl to Augment max"},
    {"ENCHANTER", "enchanter_agument_button_gamepad",
     "(Y) to Augment once, hold Left Trigger to Augment max#(X) to Re-roll"},
    {"ENCHANTER", "enchanter_gamepad_info", "Hold Right Trigger for info"},
    {"ENCHANTER", "enchanter_scramble_button_gamepad", "(A) to Scramble"},
    {"ENCHANTER", "enchanter_locked", "<Enchant is locked>"},
    {"GEMCUTTER", "gemcutter_slot_item", "Item Slot"},
    {"GEMCUTTER", "gemcutter_slot_item_desc", "Put an item here to modify its sockets or to insert gems."},
    {"GEMCUTTER", "gemcutter_slot_gem", "Gem Slot"},
    {"GEMCUTTER", "gemcutter_slot_gem_desc", "Put a Gem here to begin upgrading it."},
    {"GEMCUTTER", "gemcutter_slot_gem_result", "Gem Upgrade Result Slot"},
    {"GEMCUTTER", "gemcutter_slot_gem_result_desc",
     "Putting a Gem in the Gem Slot to the left will show the upgrade of the gem in this slot, if there is one."},
    {"GEMCUTTER", "gemcutter_gems", "None"},
    {"GEMCUTTER", "gemcutter_gems_desc", "Place a fitting gem here!"},
    {"GEMCUTTER", "gemcutter_button_roll", "Roll New Sockets"},
    {"GEMCUTTER", "gemcutter_button_roll_desc0",
     "Press to roll a new set of sockets for this item. You must first remove any socketed gems."},
    {"GEMCUTTER", "gemcutter_button_roll_desc1",
     "Put an item into the slot on the far left of this button. Then press this button to roll a new set of "
     "sockets on the item."},
    {"GEMCUTTER", "gemcutter_button_remove", "Destroy Gems"},
    {"GEMCUTTER", "gemcutter_button_remove_desc",
     "Press to remove all gems from all sockets of this item. All gems will be destroyed!"},
    {"GEMCUTTER", "gemcutter_button_upgrade", "Upgrade Gem"},
    {"GEMCUTTER", "gemcutter_button_upgrade_desc0", "Upgrade UPGCOUNTx BASEGEM into 1x NEWGEM."},
    {"GEMCUTTER", "gemcutter_button_upgrade_button_desc_mouse", "LMB to upgrade one, hold Ctrl to upgrade all"},
    {"GEMCUTTER", "gemcutter_button_upgrade_button_desc_gamepad",
     "(A) to upgrade one, hold Left Trigger to upgrade all"},
    {"GEMCUTTER", "gemcutter_button_upgrade_desc1",
     "Put a gem from the gem tab into the slot on the far left of this button, then press this button to "
     "upgrade it!"},
};

const LocaleEntry kMenuTexts[] = {
    {"VIDEO OPTIONS", "fullscreen", "Fullscreen", "opt_fullscreen"},
    {"VIDEO OPTIONS", "windowed_aspect_ratio", "Windowed Aspect Ratio", "opt_aspect"},
    {"VIDEO OPTIONS", "windowed_resolution", "Windowed Resolution", "opt_res"},
    {"VIDEO OPTIONS", "vsync", "Vertical Synchronization", "opt_vsync"},
    {"VIDEO OPTIONS", "altsync", "Alternative Synchronization", "opt_altsync"},
    {"VIDEO OPTIONS", "cam_smoothing", "Camera Smoothing", "opt_camsmooth"},
    {"VIDEO OPTIONS", "extra_amb_light", "Extra Ambient Light", "opt_amblight"},
    {"AUDIO OPTIONS", "enable_sound", "Enable Sound", "opt_sound"},
    {"AUDIO OPTIONS", "enable_music", "Enable Music", "opt_music"},
    {"AUDIO OPTIONS", "music_vol", "Music Volume", "opt_music_vol"},
    {"AUDIO OPTIONS", "sound_vol", "Sound Volume", "opt_sound_vol"},
    {"AUDIO OPTIONS", "speech_vol", "Speech Volume", "opt_speech_vol"},
    {"AUDIO OPTIONS", "loot_vol", "Rare Loot Volume", "opt_loot_vol"},
    {"AUDIO OPTIONS", "music_freq", "Music Frequency", "opt_music_freq"},
    {"AUDIO OPTIONS", "max_sounds", "Max Simultaneous Sounds", "opt_max_sounds"},
    {"INTERFACE OPTIONS", "dam_num_scale", "Damage Number Scale", "opt_dam_num_scale"},
    {"INTERFACE OPTIONS", "dam_num_friend", "Display Friendly Hit Numbers", "opt_dam_num_friend"},
    {"INTERFACE OPTIONS", "dam_num_heal_friend", "Display Friendly Heal Numbers", "opt_dam_num_heal_friend"},
    {"INTERFACE OPTIONS", "dam_num_foe", "Display Enemy Hit Numbers", "opt_dam_num_foe"},
    {"INTERFACE OPTIONS", "dam_num_heal_foe", "Display Enemy Heal Numbers", "opt_dam_num_heal_foe"},
    {"INTERFACE OPTIONS", "dam_num_dot", "Display Damage Over Time Numbers", "opt_dam_num_dot"},
    {"INTERFACE OPTIONS", "dam_num_crit_only", "Display Only Critical Hits", "opt_dam_num_crit_only"},
    {"INTERFACE OPTIONS", "dam_num_status_txt", "Display Status Texts (Slowed! etc)", "opt_dam_num_status_txt"},
    {"INTERFACE OPTIONS", "dam_num_short", "Use Short Damage Numbers (K/M/B)", "opt_dam_num_short"},
    {"INTERFACE OPTIONS", "player_healthbar", "Display Player Healthbars", "opt_player_healthbar"},
    {"INTERFACE OPTIONS", "companion_healthbar", "Display Companion Healthbars", "opt_companion_healthbar"},
    {"INTERFACE OPTIONS", "enemy_healthbar", "Display Enemy Healthbars", "opt_enemy_healthbar"},
    {"INTERFACE OPTIONS", "player_nametag", "Display Player Nametags", "opt_player_nametag"},
    {"INTERFACE OPTIONS", "companion_nametag", "Display Companion Nametags", "opt_companion_nametag"},
    {"INTERFACE OPTIONS", "hide_affix", "Hide Enemy Affixes", "opt_hide_affix"},
    {"INTERFACE OPTIONS", "nametag_scale", "Healthbar & Name Tag Scale", "opt_nametag_scale"},
    {"INTERFACE OPTIONS", "misc_text_scale", "Misc. Text Scale", "opt_misc_text_scale"},
    {"INTERFACE OPTIONS", "exact_num_skills", "Show Exact Damage Numbers On Skill Info", "opt_exact_num_skills"},
    {"INTERFACE OPTIONS", "map_scale", "Map Scale", "opt_map_scale"},
    {"INTERFACE OPTIONS", "map_opacity", "Map Opacity", "opt_map_opacity"},
    {"INTERFACE OPTIONS", "map_iconscale", "Map Icon Scale", "opt_map_iconscale"},
    {"INTERFACE OPTIONS", "map_dispay_mode", "Map Display Mode", "opt_map_dispay_mode"},
    {"INTERFACE OPTIONS", "tooltip_delay", "Tooltip Delay", "opt_tooltip_delay"},
    {"INTERFACE OPTIONS", "hud_max_scale", "HUD Max Scale (fits)", "opt_hud_max_scale"},
    {"INTERFACE OPTIONS", "inv_max_scale", "Inventory Max Scale (fits)", "opt_inv_max_scale"},
    {"INTERFACE OPTIONS", "gui_opacity", "GUI Opacity", "opt_gui_opacity"},
    {"INTERFACE OPTIONS", "gui_interpolate", "GUI Pixel Interpolation", "opt_gui_interpolate"},
    {"INTERFACE OPTIONS", "gui_bar_value", "Display Healthbar Values", "opt_gui_bar_value"},
    {"INTERFACE OPTIONS", "gui_cd_value", "Display Cooldown Values", "opt_gui_cd_value"},
    {"INTERFACE OPTIONS", "item_full_inspect", "Full Item Inspect Info", "opt_item_full_inspect"},
    {"INTERFACE OPTIONS", "cursor_scale", "Cursor Scale", "opt_cursor_scale"},
    {"GENERAL", "accept", "Accept", "opt_accept"},
    {"GENERAL", "okay", "Okay", "opt_okay"},
    {"GENERAL", "back", "Back", "opt_back"},
    {"GENERAL", "yes", "Yes", "opt_yes"},
    {"GENERAL", "no", "No", "opt_no"},
};

} // namespace

namespace qvx_units {

// Reads one locale file of the current language into a text map, entry by
// entry, through `iniTextRead`.
struct LocaleReader : qvx::Script {
    using Script::Script;
    template <size_t N>
    void Read(const char* file, qvx::G::GlobalSlot map, const LocaleEntry (&entries)[N])
    {
        Call(qvx::F::ini_open, {Global(qvx::G::loc_path).Get() + qvx::Value(file)});
        for (const LocaleEntry& e : entries) {
            const qvx::Value text = CallScript(qvx_Script_iniTextRead, {e.section, e.key, e.defaultText});
            Call(qvx::F::ds_map_set, {Global(map), e.mapKey != nullptr ? e.mapKey : e.key, text});
        }
        Call(qvx::F::ini_close);
    }
};

} // namespace qvx_units

// The save folder's copy of the English texts is dropped, so every start
// reads the English files beside the program.
QVX_SCRIPT(locClearTemp)
{
    Call(F::directory_destroy, {"locale/EN"});
    return 0;
}

// The language of the settings, the text maps and the language index; then
// the chosen language is loaded.
QVX_SCRIPT(locIni)
{
    Global(G::fontfam) = "latin";
    Global(G::lanName) = "English";
    Call(F::ini_open, {"options.cfg"});
    Call(F::ds_map_set, {Global(G::optionmap), "loc", Call(F::ini_read_string, {"OTHER", "loc", "EN"})});
    Call(F::ini_close);
    Value code = Call(F::ds_map_find_value, {Global(G::optionmap), "loc"});
    if (Call(F::is_undefined, {code}).IsTrue()) code = "EN";
    Global(G::loc_path) = Value("locale/") + code + Value("/");
    Global(G::NPCtext) = Call(F::ds_map_create);
    Global(G::interfacetext) = Call(F::ds_map_create);
    Global(G::menutext) = Call(F::ds_map_create);
    Global(G::locIndex) = Call(F::ds_list_create);
    CallScript(qvx_Script_locBuildIndex);
    CallScript(qvx_Script_locReload);
    return 0;
}

// Every entry of "locale/" (save folder first) as a pair: the language's name
// from its data file, then the folder's name; one log line per pair.
QVX_SCRIPT(locBuildIndex)
{
    for (Value name = Call(F::file_find_first, {"locale/*", 16}); Call(F::string, {name}) != Value("");
         name = Call(F::file_find_next)) {
        Call(F::ini_open, {Value("locale/") + name + Value("/data")});
        const Value language = Call(F::ini_read_string, {"DATA", "name", "Unknown Language"});
        Call(F::ini_close);
        Call(F::ds_list_add, {Global(G::locIndex), language, name});
    }
    Call(F::file_find_close);
    for (Real i = 0; i < Call(F::ds_list_size, {Global(G::locIndex)}).AsReal(); i += 2)
        CallScript(qvx_Script_debug_log_add,
                   {Value("Language ") + Call(F::string, {Call(F::ds_list_find_value, {Global(G::locIndex), i})}) +
                    Value(" has code ") +
                    Call(F::string, {Call(F::ds_list_find_value, {Global(G::locIndex), i + 1})})});
    return 0;
}

// Loads the language the settings name: its data file, the fonts and the
// three text files.
QVX_SCRIPT(locReload)
{
    Value code = Call(F::ds_map_find_value, {Global(G::optionmap), "loc"});
    if (Call(F::is_undefined, {code}).IsTrue()) code = "EN";
    Global(G::loc_path) = Value("locale/") + code + Value("/");
    CallScript(qvx_Script_locReadData);
    CallScript(qvx_Script_ini_fonts, {0});
    CallScript(qvx_Script_locReadNPC);
    CallScript(qvx_Script_locReadInterface);
    CallScript(qvx_Script_locReadMenu);
    return 0;
}

QVX_SCRIPT(locReadData)
{
    Call(F::ini_open, {Global(G::loc_path).Get() + Value("data")});
    Global(G::fontfam) = CallScript(qvx_Script_iniTextRead, {"DATA", "font_type", "latin"});
    Global(G::valign) = CallScript(qvx_Script_iniTextRead, {"DATA", "font_align", "left"});
    Global(G::lanName) = CallScript(qvx_Script_iniTextRead, {"DATA", "name", "Unknown Language"});
    Call(F::ini_close);
    return 0;
}

// The font table of a font set: row 0 the text fonts by size, row 1 the
// number fonts. Only the latin set (0) exists.
QVX_SCRIPT(ini_fonts)
{
    for (int i = 4; i >= 1; --i)
        for (int j = 4; j >= 1; --j) Global(G::font).SetAt(i, j, 0);
    if (Trunc(ArgReal(0)) == 0) {
        Global(G::font).SetAt(0, 0, ids::font_small_GUI_latin);
        Global(G::font).SetAt(0, 1, ids::font_medium_GUI_latin);
        Global(G::font).SetAt(0, 2, ids::font_large_GUI_latin);
        Global(G::font).SetAt(0, 3, ids::font_huge_GUI_latin);
        Global(G::font).SetAt(1, 0, ids::font_small_num);
        Global(G::font).SetAt(1, 1, ids::font_medium_num);
    }
    return 0;
}

QVX_SCRIPT(locReadNPC)
{
    qvx_units::LocaleReader(self, other, 0, nullptr).Read("npctext", G::NPCtext, kNpcTexts);
    return 0;
}

QVX_SCRIPT(locReadInterface)
{
    qvx_units::LocaleReader(self, other, 0, nullptr).Read("interface", G::interfacetext, kInterfaceTexts);
    return 0;
}

QVX_SCRIPT(locReadMenu)
{
    qvx_units::LocaleReader(self, other, 0, nullptr).Read("menu", G::menutext, kMenuTexts);
    return 0;
}

// getText(table, key): 1 NPC texts, 2 menu texts, 3 interface texts (the
// whole part of the number counts). A missing or empty text, or another
// table, gives "MISSING TEXT".
QVX_SCRIPT(getText)
{
    Value text = "";
    G::GlobalSlot map = G::GLOBAL_SLOT_COUNT;
    switch (ToInt(Trunc(ArgReal(0)))) {
    case 1: map = G::NPCtext; break;
    case 2: map = G::menutext; break;
    case 3: map = G::interfacetext; break;
    default: break;
    }
    if (map != G::GLOBAL_SLOT_COUNT) text = Call(F::ds_map_find_value, {Global(map), Arg(1)});
    if (Call(F::is_undefined, {text}).IsTrue()) return "MISSING TEXT";
    if (Call(F::string, {text}) == Value("")) return "MISSING TEXT";
    return text;
}

// iniTextRead(section, key, default) on the open INI file: the file's text,
// or the default, which is then added to the file.
QVX_SCRIPT(iniTextRead)
{
    Value text = Arg(2);
    if (Call(F::ini_key_exists, {Arg(0), Arg(1)}).IsTrue())
        text = Call(F::ini_read_string, {Arg(0), Arg(1), Arg(2)});
    else
        Call(F::ini_write_string, {Arg(0), Arg(1), Arg(2)});
    return text;
}
