// The settings: "options.cfg" read into the options map and written back,
// the map applied to the live settings, and one setting changed at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"
#include "support/SaveFolderScope.h"

using qvx::Value;

namespace {

// A file as section -> key -> value, and the sections and key lines in order.
struct ParsedFile {
    std::map<std::string, std::map<std::string, std::string>> values;
    std::vector<std::string> sections;
    size_t keys = 0;
};

ParsedFile Parse(const std::string& text)
{
    ParsedFile out;
    std::string section;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 1 && line.front() == '[') {
            section = line.substr(1, line.size() - 2);
            out.sections.push_back(section);
        } else if (const size_t eq = line.find('='); eq != std::string::npos) {
            out.values[section][line.substr(0, eq)] = line.substr(eq + 2, line.size() - eq - 3);
            ++out.keys;
        }
    }
    return out;
}

} // namespace

class SettingsTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        saves = std::make_unique<SaveFolderScope>("settings");
    }
    void TearDown() override
    {
        GameHarnessTest::TearDown();
        saves.reset();
    }

    // The game started with what the settings build on: the aspect table,
    // the options map's first values, the emitters and the bindings.
    void StartSettings()
    {
        Start();
        for (const char* script : {"resolutionIni", "optionsIni", "audioIni", "controlsIni"}) CallScript(script);
        // Emitters told apart by their ids (no sound device here).
        const qvx::G::GlobalSlot emitters[] = {qvx::G::emittermusic, qvx::G::emittersound, qvx::G::emitterloot,
                                               qvx::G::emitterambience, qvx::G::emitterspeech};
        for (int i = 0; i < 5; ++i) Global(emitters[i]) = 101 + i;
    }

    // A start-up read of `text` as "options.cfg" (none when empty).
    void ReadFile(const std::string& text)
    {
        if (!text.empty()) std::ofstream(Path(), std::ios::binary) << text;
        CallScript("optionsRead");
    }

    std::string Path() const { return saves->Folder() + "options.cfg"; }
    std::string FileText() const
    {
        std::ifstream in(Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Value Option(const char* key) { return CallBuiltin("ds_map_find_value", {Global(qvx::G::optionmap), key}); }
    double Number(const char* key) { return Option(key).AsReal().d; }
    std::string Text(const Value& v) { return v.Text() != nullptr ? v.Text() : "<not a text>"; }
    void SetOption(const char* key, const Value& v) { CallBuiltin("ds_map_set", {Global(qvx::G::optionmap), key, v}); }
    // The last gain set on an emitter, of the recorded calls.
    double Gain(qvx::G::GlobalSlot emitter)
    {
        const std::string prefix = "audio_emitter_gain(" + Text(CallBuiltin("string", {Global(emitter)})) + ", ";
        for (auto it = Recorded().rbegin(); it != Recorded().rend(); ++it)
            if (it->rfind(prefix, 0) == 0) return std::stod(it->substr(prefix.size()));
        return -1;
    }

    std::unique_ptr<SaveFolderScope> saves;
};

TEST_F(SettingsTest, TheMapStartsWithThirteenFirstValues)
{
    StartSettings();
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(qvx::G::optionmap)}).AsReal().d, 13);
    EXPECT_EQ(Text(Option("loc")), "EN");
    EXPECT_DOUBLE_EQ(Number("musicvolume"), 0.7);
    EXPECT_EQ(Number("maxsounds"), 64);
    EXPECT_TRUE(Option("worldmaxscale").IsUndefined());
}

TEST_F(SettingsTest, AFirstStartReadsTheDefaultsAndWritesTheWholeFile)
{
    StartSettings();
    ReadFile("");
    EXPECT_EQ(Number("worldmaxscale"), 10);
    EXPECT_DOUBLE_EQ(Number("mapopacity"), 0.4);
    EXPECT_EQ(Text(Option("winres")), "1280x720");
    EXPECT_EQ(Text(Option("loc")), "EN");
    EXPECT_EQ(Text(Option("musicfreq")), "Loop");
    EXPECT_EQ(Number("maxsounds"), 64);
    for (const char* volume : {"soundvolume", "musicvolume", "lootvolume", "ambiencevolume", "speechvolume"})
        EXPECT_EQ(Number(volume), 1) << volume;
    EXPECT_EQ(Number("vsync"), 0);
    EXPECT_EQ(Number("btnUp0"), 87);
    for (const char* key : {"btnMap1", "btnMap2", "btnMap3", "btnMap4"}) EXPECT_EQ(Number(key), -4) << key;
    EXPECT_DOUBLE_EQ(Number("lstick_sense0"), 0.8);
    EXPECT_EQ(Global(qvx::G::worldmaxscale).AsReal().d, 10);

    const std::string text = FileText();
    const ParsedFile file = Parse(text);
    EXPECT_EQ(file.sections.size(), 11u);
    EXPECT_EQ(file.keys, 190u);
    EXPECT_EQ(file.values.at("KEYBOARD_&_MOUSE_CONTROLS").at("up"), "87");
    EXPECT_EQ(file.values.at("GAMEPAD_SETTINGS").at("lstick_sense1"), "0.80");
    EXPECT_EQ(file.values.at("GUI").at("guimaxscale"), "1.50");
    EXPECT_EQ(file.values.at("OTHER").at("playeronecontroller?"), "0");
    EXPECT_EQ(file.values.at("GAMEPAD_P1").count("forceattack"), 0u);
    EXPECT_EQ(file.values.at("GUI").count("worldmaxscale"), 0u);
    // Every line a header or key="value", each ending in CR LF, none blank.
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "unterminated line at " << start;
        const std::string line = text.substr(start, end - start);
        ASSERT_FALSE(line.empty());
        const bool header = line.front() == '[' && line.back() == ']';
        const size_t eq = line.find("=\"");
        EXPECT_TRUE(header || (eq != std::string::npos && line.back() == '"')) << line;
        start = end + 2;
    }
}

TEST_F(SettingsTest, ValuesReadAsNumbersOrTextsAndWriteWithTwoDecimals)
{
    StartSettings();
    ReadFile("[GUI]\r\nmapopacity=\"abc\"\r\nmapscale=\"0.25x\"\r\nminimap_mode=\"2\"\r\nworldmaxscale=\"3\"\r\n"
             "[VIDEO]\r\nbrightness=\"2.5\"\r\nwindowed_aspect_ratio=\"4:3\"\r\n"
             "[KEYBOARD_&_MOUSE_CONTROLS]\r\nup=\"87.9\"\r\n[OTHER]\r\nplayeronecontroller?=\"1\"\r\n");
    EXPECT_EQ(Number("mapopacity"), 0);
    EXPECT_DOUBLE_EQ(Number("mapscale"), 0.25);
    EXPECT_EQ(Number("mapmode"), 2);
    EXPECT_EQ(Number("worldmaxscale"), 10);
    EXPECT_EQ(Number("brightness"), 1);
    EXPECT_EQ(Text(Option("winasp")), "4:3");
    EXPECT_DOUBLE_EQ(Number("btnUp0"), 87.9);
    EXPECT_DOUBLE_EQ(Global(qvx::G::btnUp).At(0).AsReal().d, 87.9);
    EXPECT_EQ(Number("playeronecontroller"), 1);

    std::ofstream(Path(), std::ios::binary) << "[VIDEO]\r\nbrightness=\"-0.5\"\r\n";
    CallScript("optionsRead");
    EXPECT_DOUBLE_EQ(Number("brightness"), -0.5);

    SetOption("musicvolume", 0.4);
    SetOption("soundvolume", 1);
    SetOption("lootvolume", 1.0 / 3);
    CallScript("optionsWrite");
    const ParsedFile file = Parse(FileText());
    EXPECT_EQ(file.values.at("AUDIO").at("musicvolume"), "0.40");
    EXPECT_EQ(file.values.at("AUDIO").at("soundvolume"), "1");
    EXPECT_EQ(file.values.at("AUDIO").at("lootvolume"), "0.33");
}

TEST_F(SettingsTest, HandEditedFilesAreReadAndUnknownKeysSurviveARewrite)
{
    StartSettings();
    Record({"audio_emitter_gain"});
    ReadFile("\xEF\xBB\xBF[AUDIO]\r\nmusicvolume = 0.5\r\nsoundvolume= '0.25'\r\nmystery=\"kept\"\r\n"
             "[GAMEPAD_SETTINGS]\r\nvibrationstr_p1=\"0.5\"\r\n[GAMEPAD_P1]\r\nforceattack=\"32769\"\r\n");
    EXPECT_DOUBLE_EQ(Number("musicvolume"), 0.5);
    EXPECT_DOUBLE_EQ(Number("soundvolume"), 0.25);
    EXPECT_DOUBLE_EQ(Global(qvx::G::vibration_str).At(0).AsReal().d, 0.5);
    EXPECT_EQ(Global(qvx::G::btnForceAttack).At(1).AsReal().d, -4);
    EXPECT_DOUBLE_EQ(Gain(qvx::G::emittermusic), 0.5);

    CallScript("optionsWrite");
    const std::string text = FileText();
    EXPECT_EQ(text.rfind("[", 0), 0u) << "a signature was written back";
    const ParsedFile file = Parse(text);
    EXPECT_EQ(file.values.at("AUDIO").at("mystery"), "kept");
    EXPECT_EQ(file.values.at("AUDIO").at("musicvolume"), "0.50");
    // A rewrite that creates nothing reverses sections and keys.
    const std::vector<std::string> before = file.sections;
    CallScript("optionsWrite");
    std::vector<std::string> after = Parse(FileText()).sections;
    std::reverse(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

TEST_F(SettingsTest, ABrokenSectionHeaderDoesNotStopTheRead)
{
    StartSettings();
    ReadFile("[AUDIO]\r\nmusicvolume=\"0.5\"\r\n[VIDEO\r\n");
    EXPECT_DOUBLE_EQ(Number("musicvolume"), 0.5);
    EXPECT_EQ(Number("vsync"), 0);
}

TEST_F(SettingsTest, AMissingGamepadSectionKeepsTheStartUpCodesAndTheFileIsNotRewritten)
{
    StartSettings();
    const std::string text = "[GAMEPAD_P1]\r\nup=\"32769\"\r\n";
    ReadFile(text);
    EXPECT_EQ(Global(qvx::G::btnUp).At(1).AsReal().d, 32769);
    EXPECT_EQ(Global(qvx::G::btnUp).At(3).AsReal().d, 32781);
    EXPECT_EQ(Global(qvx::G::btnMap).At(3).AsReal().d, -4);
    EXPECT_EQ(Global(qvx::G::btnMapSwap).At(3).AsReal().d, 32770);
    EXPECT_EQ(FileText(), text);
}

TEST_F(SettingsTest, AnAbsentMapEntryLeavesItsKeyAsTheFileHasIt)
{
    StartSettings();
    ReadFile("[AUDIO]\r\nmaxsounds=\"32\"\r\n");
    CallBuiltin("ds_map_delete", {Global(qvx::G::optionmap), "maxsounds"});
    CallScript("optionsWrite");
    EXPECT_EQ(Parse(FileText()).values.at("AUDIO").at("maxsounds"), "32");
}

TEST_F(SettingsTest, UpdateCopiesBindingsDelaysAndFallsBackToSixteenByNine)
{
    StartSettings();
    ReadFile("");
    SetOption("btnUp4", 65);
    SetOption("btnSpell10", 80);
    SetOption("btnForceAttack1", 99);
    SetOption("tooltipdelay", 0.5);
    SetOption("lstick_sense2", 0.6);
    CallBuiltin("ds_map_delete", {Global(qvx::G::optionmap), "winasp"});
    CallBuiltin("ds_map_delete", {Global(qvx::G::optionmap), "btnDown0"});
    CallBuiltin("ds_map_delete", {Global(qvx::G::optionmap), "rstick_sense1"});
    CallBuiltin("ds_map_delete", {Global(qvx::G::optionmap), "guimaxscale"});
    StartLog();
    CallScript("settingUpdate");
    EXPECT_EQ(Global(qvx::G::btnUp).At(4).AsReal().d, 65);
    EXPECT_EQ(Global(qvx::G::btnSpell1).At(0).AsReal().d, 80);
    EXPECT_EQ(Global(qvx::G::btnForceAttack).At(1).AsReal().d, -4);
    EXPECT_EQ(Global(qvx::G::tooltipDelay).AsReal().d, 30);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Global(qvx::G::tooltipTime).At(p).AsReal().d, 30) << p;
    EXPECT_DOUBLE_EQ(Global(qvx::G::ls_sense).At(2).AsReal().d, 0.6);
    // What the map lacks keeps its current value.
    EXPECT_EQ(Global(qvx::G::btnDown).At(0).AsReal().d, 83);
    EXPECT_DOUBLE_EQ(Global(qvx::G::rs_sense).At(1).AsReal().d, 0.4);
    EXPECT_DOUBLE_EQ(Global(qvx::G::GUImaxscale).AsReal().d, 1.5);
    EXPECT_EQ(Text(Global(qvx::G::ASPECTSTRING)), "16:9");
    const std::vector<std::string> log = LogMessages();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("UNKNOWN ASPECT RATIO!! SET TO 16:9"), std::string::npos) << log[0];

    // An aspect name the table lacks is taken as 16:9 too; so is an unknown
    // music frequency taken as "Loop".
    SetOption("winasp", "5:4");
    SetOption("musicfreq", "Never");
    CallScript("settingUpdate");
    EXPECT_EQ(Text(Global(qvx::G::ASPECTSTRING)), "16:9");
    EXPECT_EQ(Global(qvx::G::musictimer).AsReal().d, 1);
}

TEST_F(SettingsTest, AControlModeChangeOutsideTheWorldLeavesOneNotice)
{
    if (!HasStandIn() || !StartStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
    caller = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::SYSTEM, 0}).AsReal()));
    ASSERT_NE(caller, nullptr);
    // The start-up has read the settings: a first start.
    EXPECT_EQ(Global(qvx::G::worldmaxscale).AsReal().d, 10);
    for (int i = 0; i < 2; ++i) {
        CallScript("settingSet", {"playeronecontroller", 1 - i});
        EXPECT_EQ(Global(qvx::G::playeronecontroller).AsReal().d, 1 - i);
        EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_controllers_popup}).AsReal().d, 1);
    }
}

TEST_F(SettingsTest, SettingSetStoresTheValueWithItsCoupledEffects)
{
    StartSettings();
    ReadFile("");
    // One local player in play, as start-up leaves it: the resolution fix
    // counts the players.
    Global(qvx::G::playerisactive).SetAt(0, 1);
    CallScript("settingSet", {"worldmaxscale", 1.5});
    EXPECT_EQ(Number("worldmaxscale"), 2);
    CallScript("settingSet", {"worldmaxscale", 3});
    EXPECT_EQ(Number("worldmaxscale"), 3);
    EXPECT_EQ(Global(qvx::G::worldmaxscale).AsReal().d, 3);

    CallScript("settingSet", {"clicktomove", 1});
    CallScript("settingSet", {"playeronecontroller", 1});
    EXPECT_EQ(Number("clicktomove"), 0);
    CallScript("settingSet", {"altsync", 1});
    EXPECT_EQ(Number("vsync"), 1);

    Record({"display_reset", "audio_emitter_gain"});
    CallScript("settingSet", {"vsync", 0});
    EXPECT_EQ(Number("altsync"), 0);
    EXPECT_EQ(Number("vsync"), 0);
    EXPECT_NE(std::find(Recorded().begin(), Recorded().end(), "display_reset(0, 0)"), Recorded().end());

    CallScript("settingSet", {"winasp", "4:3"});
    EXPECT_EQ(Text(Option("winres")), "800x600");
    EXPECT_EQ(Text(Global(qvx::G::windowedres)), "800x600");
    // The video page is built again (its first row among them).
    EXPECT_NE(std::find_if(qvx::Seam_Calls().begin(), qvx::Seam_Calls().end(),
                           [](const std::string& call) {
                               return call.rfind("menuCreateCheckbox(", 0) == 0 &&
                                      call.find("fullscreen") != std::string::npos;
                           }),
              qvx::Seam_Calls().end());
    CallScript("settingSet", {"winasp", "16:10"});
    EXPECT_EQ(Text(Option("winres")), "1280x800");

    CallScript("settingSet", {"soundvolume", 0.3});
    EXPECT_DOUBLE_EQ(Gain(qvx::G::emittersound), 0.3);
    EXPECT_DOUBLE_EQ(Number("soundvolume"), 0.3);

    Global(qvx::G::nextmusic) = 5;
    CallScript("settingSet", {"enablemusic", 0});
    EXPECT_EQ(Global(qvx::G::nextmusic).AsReal().d, -4);
    EXPECT_EQ(Number("enablemusic"), 0);
}
