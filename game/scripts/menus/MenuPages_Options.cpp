// The option pages of menuSetState: the options index, audio, video,
// gameplay, interface, the ambient-light check, controls, the gamepad
// settings and the key bindings of each player. Each value widget is bound
// to one key of the settings map and changes it itself.
#include "game/scripts/menus/MenuScreens.h"

#include <string_view>
#include <vector>

namespace qvx_units {

enum class MenuOptionWidget { Checkbox, Slider, Dropdown };

// One row of an option column: its widget, its offset below the top line,
// its label (a locale key when `locale`), its settings key and, for a
// slider, range, step and whether it shows per cent; for a drop-down its
// choices (none: the item qualities 0 to 4).
struct MenuOptionRow {
    MenuOptionWidget widget;
    double dy;
    const char* label;
    const char* key;
    double low = 0, high = 0, step = 0;
    bool percent = true;
    const char* choices[3] = {};
};

} // namespace qvx_units

namespace {

constexpr qvx_units::MenuOptionWidget kOptCheck = qvx_units::MenuOptionWidget::Checkbox,
                                      kOptSlide = qvx_units::MenuOptionWidget::Slider,
                                      kOptDrop = qvx_units::MenuOptionWidget::Dropdown;

const qvx_units::MenuOptionRow kOptAudioRows[] = {
    {kOptCheck, 0, "opt_sound", "enablesound"},
    {kOptCheck, 20, "opt_music", "enablemusic"},
    {kOptSlide, 50, "opt_music_vol", "musicvolume", 0, 1, 0.05},
    {kOptSlide, 70, "opt_sound_vol", "soundvolume", 0, 1, 0.05},
    {kOptSlide, 90, "opt_speech_vol", "speechvolume", 0, 1, 0.05},
    {kOptSlide, 110, "opt_loot_vol", "lootvolume", 0, 1, 0.05},
    {kOptDrop, 140, "opt_music_freq", "musicfreq", 0, 0, 0, true, {"Seldom", "Often", "Loop"}},
};

const qvx_units::MenuOptionRow kOptGameplayRows[] = {
    {kOptCheck, 0, "Sticky Targeting (mouse only)", "stickytargeting"},
    {kOptCheck, 20, "Assign Potions to Belt", "autobelt"},
    {kOptDrop, 40, "Target Display Mode", "targetmode", 0, 0, 0, true, {"None", "Diamond", "Compass"}},
    {kOptCheck, 60, "Blood And Gibs", "bloodeffects"},
    {kOptSlide, 80, "Screenshake Intensity", "screenshake", 0, 1.1, 0.1},
    {kOptDrop, 100, "Minimum quality for \"inspect nearby\"", "inspectquality"},
    {kOptCheck, 120, "Filter class items for \"inspect nearby\"", "inspectfilter"},
    {kOptCheck, 140, "Toggle \"inspect nearby\" instead of hold", "inspecttoggle"},
    {kOptCheck, 160, "Show consumable items regardless of filter", "inspectconsume"},
    {kOptCheck, 190, "Automatically inspect items on mouseover", "autoinspect"},
    {kOptCheck, 220, "Show items behind walls", "showhiddenitems"},
};

const qvx_units::MenuOptionRow kOptInterfaceRows[] = {
    {kOptSlide, 0, "opt_dam_num_scale", "damagenumberscale", 1, 4, 0.1},
    {kOptCheck, 20, "opt_dam_num_friend", "friendlyhits"},
    {kOptCheck, 40, "opt_dam_num_heal_friend", "friendlyheals"},
    {kOptCheck, 60, "opt_dam_num_foe", "enemyhits"},
    {kOptCheck, 80, "opt_dam_num_heal_foe", "enemyheals"},
    {kOptCheck, 100, "opt_dam_num_dot", "showdots"},
    {kOptCheck, 120, "opt_dam_num_crit_only", "onlycrits"},
    {kOptCheck, 140, "opt_dam_num_status_txt", "statustxt"},
    {kOptCheck, 160, "opt_dam_num_short", "shortnum"},
    {kOptCheck, 190, "opt_player_healthbar", "playerhealthbar"},
    {kOptCheck, 210, "opt_companion_healthbar", "pethealthbar"},
    {kOptCheck, 230, "opt_enemy_healthbar", "enemyhealthbar"},
    {kOptCheck, 260, "opt_player_nametag", "nametags"},
    {kOptCheck, 280, "opt_companion_nametag", "petnametags"},
    {kOptCheck, 300, "opt_hide_affix", "noaffix"},
    {kOptSlide, 330, "opt_nametag_scale", "tagscale", 1, 4, 0.1},
    {kOptSlide, 350, "opt_misc_text_scale", "txtscale", 1, 4, 0.1},
    {kOptCheck, 370, "opt_exact_num_skills", "exactnums"},
    {kOptSlide, 400, "opt_map_scale", "mapscale", 1, 3, 0.2},
    {kOptSlide, 420, "opt_map_opacity", "mapopacity", 0.05, 1, 0.05},
    {kOptSlide, 440, "opt_map_iconscale", "mapiconscale", 0.25, 3, 0.05},
    {kOptSlide, 470, "opt_tooltip_delay", "tooltipdelay", 0, 2, 0.1, false},
    {kOptSlide, 500, "opt_hud_max_scale", "guimaxscale", 1, 4, 0.25},
    {kOptSlide, 520, "opt_inv_max_scale", "invmaxscale", 1, 4, 0.25},
    {kOptSlide, 540, "opt_gui_opacity", "GUIopacity", 0.5, 1, 0.05},
    {kOptCheck, 560, "opt_gui_interpolate", "GUIinterpolation"},
    {kOptCheck, 580, "opt_gui_bar_value", "barnumbers"},
    {kOptCheck, 600, "opt_gui_cd_value", "cdnumbers"},
    {kOptCheck, 620, "opt_item_full_inspect", "extendedItemInfo"},
    {kOptSlide, 650, "opt_cursor_scale", "cursorscale", 0.5, 3, 0.1},
};

// The gamepad settings of one player; the key is the name and the player
// index.
const qvx_units::MenuOptionRow kOptGamepadRows[] = {
    {kOptSlide, 0, "Vibration Strength", "vibrationstr", 0, 1, 0.1},
    {kOptSlide, 20, "Left Stick Sensitivity (movement)", "lstick_sense", 0.3, 1, 0.05},
    {kOptSlide, 40, "Right Stick Sensitivity (aim)", "rstick_sense", 0.3, 1, 0.05},
    {kOptCheck, 60, "Aim in movement direction", "singlestick"},
    {kOptCheck, 80, "Smooth movement", "smoothwalk"},
};

// The window resolutions of each aspect ratio, smallest first.
const std::initializer_list<const char*> kOptResolutions43 = {"800x600",   "960x720",   "1024x768",  "1280x960",
                                                           "1400x1050", "1440x1080", "1600x1200", "1856x1392"};
const std::initializer_list<const char*> kOptResolutions1610 = {"1280x800", "1440x900", "1680x1050", "1920x1200",
                                                             "2560x1600"};
const std::initializer_list<const char*> kOptResolutions169 = {"1280x720",  "1366x768",  "1600x900",
                                                            "1920x1080", "2560x1440", "3840x2160"};

// The key-binding rows: label and action, the six movement rows first
// (keyboard pages only).
struct OptBindRow {
    const char* label;
    const char* action;
};
const OptBindRow kOptBindRows[] = {
    {"Move Up", "btnUp"},
    {"Move Down", "btnDown"},
    {"Move Left", "btnLeft"},
    {"Move Right", "btnRight"},
    {"Force Attack (click to move)", "btnForceAttack"},
    {"Force Move (click to move)", "btnForceMove"},
    {"Interact", "btnInteract"},
    {"Inspect Object", "btnInspect"},
    {"Inspect Nearby Items", "btnInspectAll"},
    {"Skill Slot 1", "btnAttack"},
    {"Skill Slot 2", "btnSecondary"},
    {"Skill Slot 3", "btnSpell1"},
    {"Skill Slot 4", "btnSpell2"},
    {"Skill Slot 5", "btnSpell3"},
    {"Skill Slot 6", "btnSpell4"},
    {"Belt Slot 1", "btnBelt1"},
    {"Belt Slot 2", "btnBelt2"},
    {"Belt Slot 3", "btnBelt3"},
    {"Belt Slot 4", "btnBelt4"},
    {"Inventory", "btnInventory"},
    {"Pause Game", "btnPause"},
    {"Minimap Toggle", "btnMapSwap"},
};
constexpr int kOptMovementRows = 6;

} // namespace

namespace qvx_units {

void MenuScreens::OptionRows(const MenuOptionRow* rows, size_t count, bool locale, const qvx::Value& suffix)
{
    for (size_t i = 0; i < count; ++i) {
        const MenuOptionRow& row = rows[i];
        const Value label = locale ? Locale(row.label) : Value(row.label);
        const Value key = Value(row.key) + suffix;
        const Real x = x0 + xoff, y = y0 + row.dy;
        const int id = static_cast<int>(i);
        switch (row.widget) {
        case MenuOptionWidget::Checkbox:
            CallScript(qvx_Script_menuCreateCheckbox, {x, y, label, id, key});
            break;
        case MenuOptionWidget::Slider:
            CallScript(qvx_Script_menuCreateSlider,
                       {x, y, label, id, key, row.low, row.high, row.step, row.percent ? 1 : 0});
            break;
        case MenuOptionWidget::Dropdown: {
            std::vector<Value> choices;
            for (const char* c : row.choices)
                if (c != nullptr) choices.emplace_back(c);
            if (choices.empty())
                for (int q = 0; q < 5; ++q) choices.emplace_back(q);
            Dropdown(x, y, label, id, key, choices.data(), choices.size());
            break;
        }
        }
    }
}

void MenuScreens::Dropdown(qvx::Real x, qvx::Real y, const qvx::Value& label, int id, const qvx::Value& key,
                           const qvx::Value* choices, size_t count)
{
    std::vector<ScriptValue*> raw;
    const Value head[] = {x, y, label, id, key};
    for (const Value& v : head) raw.push_back(const_cast<ScriptValue*>(v.Raw()));
    for (size_t i = 0; i < count; ++i) raw.push_back(const_cast<ScriptValue*>(choices[i].Raw()));
    Value result(0.0);
    qvx_Script_menuCreateDropdown(self, other, result.Raw(), static_cast<int>(raw.size()), raw.data());
}

void MenuScreens::FinishOptions(qvx::Real acceptDy, int acceptId)
{
    SetMenu(I::menuMaxPos, acceptId);
    Button(x0, y0 + acceptDy, Locale("opt_accept"), acceptId, 5);
    Center();
    CornerBack();
}

bool MenuScreens::OptionsIndex()
{
    Text(x0, y0 - 38, "Options");
    CallScript(qvx_Script_optionsWrite);
    SetMenu(I::backstate, InRoom(ids::menuroom) ? 0 : 16);
    const char* labels[] = {"Audio", "Video", "Interface", "Controls", "Gameplay"};
    const int targets[] = {8, 9, 51, 10, 11};
    for (int k = 0; k < 5; ++k) Button(x0, y0 + 20 * k, labels[k], k, targets[k]);
    Button(x0, y0 + 110, Locale("opt_back"), 5, Menu(I::backstate));
    Center();
    SetMenu(I::menuMaxPos, 5);
    return true;
}

bool MenuScreens::AudioOptions()
{
    SetMenu(I::backstate, 5);
    Text(x0, y0 - 38, "Audio Options");
    OptionRows(kOptAudioRows, std::size(kOptAudioRows), true, "");
    FinishOptions(190, 7);
    return true;
}

bool MenuScreens::VideoOptions()
{
    SetMenu(I::backstate, 5);
    Text(x0, y0 - 38, "Video Options");
    CallScript(qvx_Script_menuCreateCheckbox, {x0 + xoff, y0, Locale("opt_fullscreen"), 0, "fullscreen"});
    const Value aspects[] = {"4:3", "16:9", "16:10"};
    Dropdown(x0 + xoff, y0 + 40, Locale("opt_aspect"), 1, "winasp", aspects, std::size(aspects));
    const Value aspect = Call(F::string, {Global(G::ASPECTSTRING)});
    const char* text = aspect.Text();
    const std::string_view a = text != nullptr ? text : "";
    const std::initializer_list<const char*>& list =
        a == "4:3" ? kOptResolutions43 : a == "16:10" ? kOptResolutions1610 : kOptResolutions169;
    std::vector<Value> resolutions(list.begin(), list.end());
    Dropdown(x0 + xoff, y0 + 60, Locale("opt_res"), 2, "winres", resolutions.data(), resolutions.size());
    CallScript(qvx_Script_menuCreateCheckbox, {x0 + xoff, y0 + 90, Locale("opt_vsync"), 3, "vsync"});
    CallScript(qvx_Script_menuCreateCheckbox, {x0 + xoff, y0 + 110, Locale("opt_altsync"), 4, "altsync"});
    CallScript(qvx_Script_menuCreateCheckbox, {x0 + xoff, y0 + 130, Locale("opt_camsmooth"), 5, "smoothcam"});
    CallScript(qvx_Script_menuCreateSlider,
               {x0 + xoff, y0 + 150, Locale("opt_amblight"), 6, "brightness", 0, 1, 0.1, 1});
    FinishOptions(180, 7);
    return true;
}

bool MenuScreens::GameplayOptions()
{
    SetMenu(I::backstate, 5);
    Text(x0, y0 - 38, "Gameplay Options");
    OptionRows(kOptGameplayRows, std::size(kOptGameplayRows), false, "");
    FinishOptions(262, 11);
    return true;
}

// The first-start brightness check: one centred slider and "Continue".
bool MenuScreens::AmbientLight()
{
    Self(I::drawbg) = 0;
    Text(x0, y0 - 38, "Ambient Light Configuration");
    CallScript(qvx_Script_menuCreateSliderCentered,
               {x0, y0 + 146, "Extra Ambient Light", 0, "brightness", 0, 1, 0.1});
    Button(x0, y0 + 192, "Continue", 1, 0);
    SetMenu(I::menuMaxPos, 1);
    return true;
}

bool MenuScreens::InterfaceOptions()
{
    SetMenu(I::backstate, 5);
    Text(x0, y0 - 38, "Interface Options");
    OptionRows(kOptInterfaceRows, std::size(kOptInterfaceRows), true, "");
    Button(x0, y0 + 680, Locale("opt_accept"), 30, 5);
    SetMenu(I::menuMaxPos, 30);
    Center();
    CornerBack();
    return true;
}

// Player 1's input mode and the ways to every player's bindings and gamepad
// settings. Coming back from one of those pages writes the settings file.
bool MenuScreens::ControlsPage()
{
    if (Menu(I::backstate).AsReal() == 10) CallScript(qvx_Script_optionsWrite);
    SetMenu(I::backstate, 5);
    Text(x0, y0 - 38, "Controls");
    CallScript(qvx_Script_menuCreateCheckbox, {x0 + xoff, y0, "Player 1 Use Gamepad", 0, "playeronecontroller"});
    CallScript(qvx_Script_menuCreateCheckbox, {x0 + xoff, y0 + 20, "Player 1 Click To Move", 1, "clicktomove"});
    for (int p = 0; p < 4; ++p) {
        StringBuilder keys, pad;
        keys << "Player " << Call(F::string, {p + 1}) << " Keybindings";
        pad << "Player " << Call(F::string, {p + 1}) << " Gamepad Settings";
        Button(x0, y0 + 56 + 20 * p, keys.Take(), 2 + p, 12 + p);
        Button(x0, y0 + 136 + 20 * p, pad.Take(), 6 + p, 39 + p);
    }
    Button(x0, y0 + 226, Locale("opt_back"), 10, 5);
    SetMenu(I::menuMaxPos, 10);
    Center();
    CornerBack();
    return true;
}

bool MenuScreens::GamepadSettings(int page)
{
    const int p = page - 39;
    SetMenu(I::backstate, 10);
    StringBuilder title;
    title << "Player " << Call(F::string, {p + 1}) << " Gamepad settings";
    Text(x0, y0 - 38, title.Take());
    OptionRows(kOptGamepadRows, std::size(kOptGamepadRows), false, Call(F::string, {p}));
    Button(x0, y0 + 192, Locale("opt_accept"), 5, 10);
    SetMenu(I::menuMaxPos, 5);
    Center();
    CornerBack();
    return true;
}

// One box per action of the binding set the player uses: player 1's set
// follows his input mode, the others use their own pad's set. A pad page
// leaves out the movement rows and numbers its boxes from 1.
bool MenuScreens::KeyBindings(int page)
{
    const int n = page - 11;
    const Value slot = page == 12 ? Global(G::playeronecontroller).Get() : Value(n);
    StringBuilder line;
    line << "Editing controls for player " << Call(F::string, {n}) << ", referencing array slot "
         << Call(F::string, {slot});
    Log(line.Take());
    SetMenu(I::backstate, 10);
    Real y = y0 - 40;
    StringBuilder title;
    title << "Player " << Call(F::string, {n}) << " Keybindings";
    Text(x0, y - 38, title.Take());
    const Real kx = x0 + Global(G::VIEWWIDTH).AsReal() * 0.5 - 30;
    const bool keyboard = slot.AsReal() == 0;
    const int shift = keyboard ? 0 : 5;
    if (!keyboard) y -= 80;
    const Value setName = Call(F::string, {slot});
    for (int r = keyboard ? 0 : kOptMovementRows; r < static_cast<int>(std::size(kOptBindRows)); ++r) {
        const Real dy = 16 * (r < kOptMovementRows ? r : r + 1);
        CallScript(qvx_Script_menuCreateKeybind,
                   {kx, y + dy, kOptBindRows[r].label, r - shift, Value(kOptBindRows[r].action) + setName, n - 1});
    }
    Button(x0, y + 368, Locale("opt_accept"), 22 - shift, 10);
    SetMenu(I::menuMaxPos, 22 - shift);
    Center();
    CornerBack();
    return true;
}

} // namespace qvx_units
