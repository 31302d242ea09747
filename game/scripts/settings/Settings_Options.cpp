// The settings file "options.cfg" and the options map. `optionsIni` makes the
// map with its first values, `optionsRead` fills it from the file (a key the
// file lacks takes its default text) and applies it, `optionsWrite` saves
// every setting. Every value goes through the file as text: `string` on the
// way out, `real` on the way in, except the five text settings.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/settings/Settings.h"
#include "game/scripts/settings/Settings_Internal.h"
#include "game/support/Support_Script.h"

namespace {

const char* const kOptionsFile = "options.cfg";

// Where a setting's value comes from when the file is written.
enum class ESource { Global, Map };

// How the text read becomes the stored value.
enum class EConversion {
    Number,       // real of the text
    Text,         // the text unchanged
    AtMostOne,    // real of the text, at most 1
};

struct SOption {
    const char* section;
    const char* fileKey;
    const char* mapKey;
    const char* defaultText;
    ESource source;
    qvx::G::GlobalSlot global;   // written from, when the source is a global
    EConversion conversion;
};

using qvx::G::GlobalSlot;
constexpr ESource kG = ESource::Global;
constexpr ESource kM = ESource::Map;
constexpr EConversion kNum = EConversion::Number;
constexpr EConversion kText = EConversion::Text;
// The global of a map-sourced row is never read.
constexpr GlobalSlot kNone = qvx::G::optionmap;

// The single-value sections, in the order the writer writes them.
const SOption kOptions[] = {
    {"GUI", "guimaxscale", "guimaxscale", "1.5", kG, qvx::G::GUImaxscale, kNum},
    {"GUI", "invmaxscale", "invmaxscale", "1.5", kG, qvx::G::INVmaxscale, kNum},
    {"GUI", "mapscale", "mapscale", "1", kG, qvx::G::minimapScale, kNum},
    {"GUI", "mapiconscale", "mapiconscale", "1", kG, qvx::G::mapiconscale, kNum},
    {"GUI", "mapopacity", "mapopacity", "0.40", kG, qvx::G::minimapOpacity, kNum},
    {"GUI", "minimap_mode", "mapmode", "0", kG, qvx::G::minimapmode, kNum},
    {"GUI", "tagscale", "tagscale", "2", kG, qvx::G::tagscale, kNum},
    {"GUI", "damagenumberscale", "damagenumberscale", "2", kG, qvx::G::dmgnumscale, kNum},
    {"GUI", "txtscale", "txtscale", "2", kG, qvx::G::txtscale, kNum},
    {"GUI", "buffdisplaymode", "buffdisplaymode", "1", kG, qvx::G::buffDisplayMode, kNum},
    {"GUI", "GUIinterpolation", "GUIinterpolation", "1", kG, qvx::G::GUIinterpolation, kNum},
    {"GUI", "GUIopacity", "GUIopacity", "1.00", kG, qvx::G::GUIopacity, kNum},
    {"GUI", "extendedItemInfo", "extendedItemInfo", "1", kG, qvx::G::extendedItemInfo, kNum},
    {"GUI", "playerhealthbar", "playerhealthbar", "0", kG, qvx::G::playerhealthbar, kNum},
    {"GUI", "pethealthbar", "pethealthbar", "1", kG, qvx::G::pethealthbar, kNum},
    {"GUI", "enemyhealthbar", "enemyhealthbar", "0", kG, qvx::G::enemyhealthbar, kNum},
    {"GUI", "nametags", "nametags", "0", kG, qvx::G::playernametag, kNum},
    {"GUI", "petnametags", "petnametags", "1", kG, qvx::G::petnametag, kNum},
    {"GUI", "noaffix", "noaffix", "0", kG, qvx::G::noaffix, kNum},
    {"GUI", "friendlyhits", "friendlyhits", "1", kG, qvx::G::dmgnumfriendly, kNum},
    {"GUI", "friendlyheals", "friendlyheals", "1", kG, qvx::G::healnumfriendly, kNum},
    {"GUI", "enemyhits", "enemyhits", "1", kG, qvx::G::dmgnumenemy, kNum},
    {"GUI", "enemyheals", "enemyheals", "0", kG, qvx::G::healnumenemy, kNum},
    {"GUI", "showdots", "showdots", "0", kG, qvx::G::dotnum, kNum},
    {"GUI", "onlycrits", "onlycrits", "1", kG, qvx::G::critnum, kNum},
    {"GUI", "statustxt", "statustxt", "1", kG, qvx::G::statustxt, kNum},
    {"GUI", "shortnum", "shortnum", "1", kG, qvx::G::shortnum, kNum},
    {"GUI", "barnumbers", "barnumbers", "1", kM, kNone, kNum},
    {"GUI", "cdnumbers", "cdnumbers", "0", kM, kNone, kNum},
    {"GUI", "exactnums", "exactnums", "1", kM, kNone, kNum},
    {"GUI", "cursorscale", "cursorscale", "1.5", kM, kNone, kNum},
    {"GUI", "tooltipdelay", "tooltipdelay", "0.2", kM, kNone, kNum},
    {"VIDEO", "brightness", "brightness", "0.0", kG, qvx::G::light_brightness, EConversion::AtMostOne},
    {"VIDEO", "fullscreen", "fullscreen", "0", kG, qvx::G::fullscreen, kNum},
    {"VIDEO", "windowed_resolution", "winres", "1280x720", kG, qvx::G::windowedres, kText},
    {"VIDEO", "windowed_aspect_ratio", "winasp", "16:9", kG, qvx::G::ASPECTSTRING, kText},
    {"VIDEO", "vsync", "vsync", "0", kM, kNone, kNum},
    {"VIDEO", "altsync", "altsync", "0", kM, kNone, kNum},
    {"VIDEO", "smoothcam", "smoothcam", "1", kM, kNone, kNum},
    {"OTHER", "playeronecontroller?", "playeronecontroller", "0", kG, qvx::G::playeronecontroller, kNum},
    {"OTHER", "loc", "loc", "EN", kM, kNone, kText},
    {"GAMEPLAY", "autobelt", "autobelt", "1", kG, qvx::G::autobelt, kNum},
    {"GAMEPLAY", "clicktomove", "clicktomove", "0", kG, qvx::G::clicktomove, kNum},
    {"GAMEPLAY", "stickytargeting", "stickytargeting", "0", kG, qvx::G::stickytargeting, kNum},
    {"GAMEPLAY", "targetmode", "targetmode", "None", kG, qvx::G::targetmode, kText},
    {"GAMEPLAY", "bloodeffects", "bloodeffects", "1", kG, qvx::G::bloodEffects, kNum},
    {"GAMEPLAY", "screenshake", "screenshake", "1", kG, qvx::G::screenshakeStr, kNum},
    {"GAMEPLAY", "inspectquality", "inspectquality", "1", kG, qvx::G::inspect_min_quality, kNum},
    {"GAMEPLAY", "inspectfilter", "inspectfilter", "1", kG, qvx::G::inspect_filter_class, kNum},
    {"GAMEPLAY", "inspecttoggle", "inspecttoggle", "0", kG, qvx::G::inspectAllToggle, kNum},
    {"GAMEPLAY", "inspectconsume", "inspectconsume", "1", kG, qvx::G::inspectconsume, kNum},
    {"GAMEPLAY", "inspectmaterial", "inspectmaterial", "1", kG, qvx::G::inspectmaterial, kNum},
    {"GAMEPLAY", "autoinspect", "autoinspect", "1", kG, qvx::G::auto_inspect, kNum},
    {"GAMEPLAY", "showhiddenitems", "showhiddenitems", "0", kG, qvx::G::showhiddenitems, kNum},
    {"AUDIO", "enablesound", "enablesound", "1", kM, kNone, kNum},
    {"AUDIO", "enablemusic", "enablemusic", "1", kM, kNone, kNum},
    {"AUDIO", "soundvolume", "soundvolume", "1.0", kM, kNone, kNum},
    {"AUDIO", "musicvolume", "musicvolume", "1.0", kM, kNone, kNum},
    {"AUDIO", "lootvolume", "lootvolume", "1.0", kM, kNone, kNum},
    {"AUDIO", "ambiencevolume", "ambiencevolume", "1.0", kM, kNone, kNum},
    {"AUDIO", "speechvolume", "speechvolume", "1.0", kM, kNone, kNum},
    {"AUDIO", "musicfrequency", "musicfreq", "Loop", kM, kNone, kText},
    {"AUDIO", "maxsounds", "maxsounds", "64", kM, kNone, kNum},
};

// The reader takes the single-value sections in this order; the two
// settings no file holds are stored between "OTHER" and "AUDIO".
const char* const kReadOrder[] = {"GUI", "VIDEO", "GAMEPLAY", "OTHER", "AUDIO"};

const char* const kKeyboardSection = "KEYBOARD_&_MOUSE_CONTROLS";
const char* const kPadSection = "GAMEPAD_P";
const char* const kPadSettingsSection = "GAMEPAD_SETTINGS";

} // namespace

namespace qvx::settings {

struct Options : OptionsMapScript {
    using OptionsMapScript::OptionsMapScript;

    Value Read(const char* section, const Value& key, const Value& defaultText)
    {
        return Call(F::ini_read_string, {section, key, defaultText});
    }
    Value Number(const Value& text) { return Call(F::real, {text}); }
    Value Text(const Value& value) { return Call(F::string, {value}); }

    void ReadOption(const SOption& o)
    {
        const Value text = Read(o.section, o.fileKey, o.defaultText);
        switch (o.conversion) {
        case EConversion::Text: Store(o.mapKey, text); break;
        case EConversion::Number: Store(o.mapKey, Number(text)); break;
        case EConversion::AtMostOne: Store(o.mapKey, Call(F::min, {1, Number(text)})); break;
        }
    }

    // One binding: the current code is the default, so a key the file lacks
    // keeps the binding as it is.
    void ReadBinding(const char* section, const SBindingKey& b, int set)
    {
        const Value text = Read(section, b.fileKey, Text(Global(b.array).At(set)));
        Store(Numbered(b.stem, set), Number(text));
    }

    void ReadAll()
    {
        CallScript(qvx_Script_debug_log_add, {"READING OPTIONS"});
        Store("worldmaxscale", 10);
        for (const char* section : kReadOrder) {
            if (std::string_view(section) == "AUDIO") {
                Store("advancedPathfinding", 0);
                Store("betterShadows", 0);
            }
            for (const SOption& o : kOptions)
                if (std::string_view(o.section) == section) ReadOption(o);
        }
        for (const SBindingKey& b : kBindingKeys) ReadBinding(kKeyboardSection, b, 0);
        for (int n = 1; n <= 4; ++n) {
            const Value section = Numbered(kPadSection, n);
            for (const SBindingKey& b : kBindingKeys)
                if (b.onGamepad) ReadBinding(section.Text(), b, n);
        }
        for (int p = 0; p < 4; ++p)
            for (const SPadSetting& s : kPadSettings) {
                const Value text = Read(kPadSettingsSection, Numbered(s.fileStem, p + 1),
                                        Text(Global(s.array).At(p)));
                Store(Numbered(s.mapStem, p), Number(text));
            }
    }

    // A value that does not exist (an absent map entry) is not written: the
    // key keeps the text the file holds, instead of one that reads back as 0.
    void Write(const Value& section, const Value& key, const Value& value)
    {
        if (value.IsUndefined()) return;
        Call(F::ini_write_string, {section, key, Text(value)});
    }

    void WriteAll()
    {
        for (const SOption& o : kOptions)
            Write(o.section, o.fileKey, o.source == ESource::Map ? Map(o.mapKey) : Global(o.global).Get());
        for (const SBindingKey& b : kBindingKeys) Write(kKeyboardSection, b.fileKey, Global(b.array).At(0));
        for (int n = 1; n <= 4; ++n) {
            const Value section = Numbered(kPadSection, n);
            for (const SBindingKey& b : kBindingKeys)
                if (b.onGamepad) Write(section, b.fileKey, Global(b.array).At(n));
        }
        for (int p = 0; p < 4; ++p)
            for (const SPadSetting& s : kPadSettings)
                Write(kPadSettingsSection, Numbered(s.fileStem, p + 1), Global(s.array).At(p));
    }
};

} // namespace qvx::settings

// The options map with the first values the start-up uses until the file is
// read.
QVX_SCRIPT(optionsIni)
{
    Global(G::optionmap) = Call(F::ds_map_create);
    struct Entry {
        const char* key;
        Value value;
    };
    const Entry entries[] = {{"loc", "EN"},           {"enablesound", 1},    {"enablemusic", 1},
                             {"soundvolume", 0.8},    {"musicvolume", 0.7},  {"lootvolume", 1},
                             {"ambiencevolume", 0.8}, {"speechvolume", 0.9}, {"maxsounds", 64},
                             {"barnumbers", 1},       {"vsync", 1},          {"altsync", 1},
                             {"smoothcam", 1}};
    for (const Entry& e : entries) Call(F::ds_map_set, {Global(G::optionmap), e.key, e.value});
    return 0;
}

// Every section of the file into the options map, then applied; a start
// without the file ends by writing the first one.
QVX_SCRIPT_NO_VALUE(optionsRead)
{
    const bool existed = Call(F::file_exists, {kOptionsFile}).IsTrue();
    Call(F::ini_open, {kOptionsFile});
    qvx::settings::Options(self, other, 0, nullptr).ReadAll();
    Call(F::ini_close);
    CallScript(qvx_Script_settingUpdate);
    if (!existed) CallScript(qvx_Script_optionsWrite);
}

// Every setting into the file; keys the game does not write stay as they are.
QVX_SCRIPT(optionsWrite)
{
    Call(F::ini_open, {kOptionsFile});
    qvx::settings::Options(self, other, 0, nullptr).WriteAll();
    Call(F::ini_close);
    return 0;
}
