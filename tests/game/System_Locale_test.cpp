// The locale: the language index, loading a language's texts with their
// defaults, and `getText`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/GameHarness.h"
#include "game_ids.h"
#include "support/SaveFolderScope.h"

using qvx::Value;

namespace fs = std::filesystem;

class SystemLocaleTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        saves = std::make_unique<SaveFolderScope>("system_locale");
    }
    void TearDown() override
    {
        GameHarnessTest::TearDown();
        saves.reset();
    }

    // The game started with the settings map the locale writes into.
    void StartLocale()
    {
        Start();
        Global(qvx::G::optionmap) = CallBuiltin("ds_map_create");
    }

    void Write(const std::string& name, const std::string& text)
    {
        fs::create_directories(fs::path(saves->Folder() + name).parent_path());
        std::ofstream(saves->Folder() + name) << text;
    }

    std::string Read(const std::string& name)
    {
        std::ifstream in(saves->Folder() + name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string Text(double table, const char* key)
    {
        const Value v = CallScript("getText", {table, key});
        return v.Text() != nullptr ? v.Text() : "<not a text>";
    }

    std::unique_ptr<SaveFolderScope> saves;
};

TEST_F(SystemLocaleTest, GetTextPicksTheMapByTheWholeTableNumberAndReportsMissingTexts)
{
    StartLocale();
    Global(qvx::G::NPCtext) = CallBuiltin("ds_map_create");
    Global(qvx::G::menutext) = CallBuiltin("ds_map_create");
    Global(qvx::G::interfacetext) = CallBuiltin("ds_map_create");
    CallBuiltin("ds_map_add", {Global(qvx::G::NPCtext), "guard_name", "Wache"});
    CallBuiltin("ds_map_add", {Global(qvx::G::menutext), "opt_yes", "Ja"});
    CallBuiltin("ds_map_add", {Global(qvx::G::menutext), "opt_no", ""});
    EXPECT_EQ(Text(1, "guard_name"), "Wache");
    EXPECT_EQ(Text(1.9, "guard_name"), "Wache");
    EXPECT_EQ(Text(2, "opt_yes"), "Ja");
    EXPECT_EQ(Text(3, "opt_yes"), "MISSING TEXT");
    EXPECT_EQ(Text(4, "opt_yes"), "MISSING TEXT");
    EXPECT_EQ(Text(0, "guard_name"), "MISSING TEXT");
    EXPECT_EQ(Text(2, "opt_no"), "MISSING TEXT");
    // A stored number comes back as the number.
    CallBuiltin("ds_map_add", {Global(qvx::G::menutext), "count", 3});
    EXPECT_EQ(CallScript("getText", {2, "count"}).AsReal().d, 3);
}

TEST_F(SystemLocaleTest, ALanguageWithoutAFolderLoadsTheDefaultsAndWritesTheCompletedFiles)
{
    StartLocale();
    StartLog();
    Write("options.cfg", "[OTHER]\nloc=\"XX\"\n");
    Write("locale/EN/data", "[DATA]\nname=\"English\"\n");
    CallScript("locIni");
    EXPECT_EQ(std::string(Global(qvx::G::loc_path).Get().Text()), "locale/XX/");
    EXPECT_EQ(std::string(Global(qvx::G::lanName).Get().Text()), "Unknown Language");
    EXPECT_EQ(std::string(Global(qvx::G::fontfam).Get().Text()), "latin");
    EXPECT_EQ(Text(1, "guard_name"), "Guard");
    EXPECT_EQ(Text(1, "gemcutter_pending"), "None");
    EXPECT_EQ(Text(3, "enchanter_rollrange"), "Roll range: RANGE");
    EXPECT_EQ(Text(2, "opt_aspect"), "Windowed Aspect Ratio");
    EXPECT_EQ(Text(2, "opt_map_dispay_mode"), "Map Display Mode");
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(qvx::G::NPCtext)}).AsReal().d, 71);
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(qvx::G::interfacetext)}).AsReal().d, 33);
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(qvx::G::menutext)}).AsReal().d, 51);
    // The four completed files of the language are in the save folder.
    for (const char* file : {"data", "npctext", "interface", "menu"})
        EXPECT_TRUE(fs::exists(saves->Folder() + "locale/XX/" + file)) << file;
    const std::string menu = Read("locale/XX/menu");
    EXPECT_NE(menu.find("[VIDEO OPTIONS]"), std::string::npos) << menu;
    EXPECT_NE(menu.find("windowed_aspect_ratio"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("opt_aspect"), std::string::npos) << menu;
    // The index lists the English folder, logged.
    EXPECT_EQ(CallBuiltin("ds_list_size", {Global(qvx::G::locIndex)}).AsReal().d, 2);
    const std::vector<std::string> log = LogMessages();
    EXPECT_NE(std::find(log.begin(), log.end(), "Language English has code EN"), log.end());
    // The fonts of the latin set.
    EXPECT_EQ(Global(qvx::G::font).At(0, 3).AsReal().d, qvx::ids::font_huge_GUI_latin);
    EXPECT_EQ(Global(qvx::G::font).At(1, 1).AsReal().d, qvx::ids::font_medium_num);
    EXPECT_EQ(Global(qvx::G::font).At(2, 2).AsReal().d, 0);
}

TEST_F(SystemLocaleTest, ATextInTheFileWinsAndAKeyElsewhereIsNotTaken)
{
    StartLocale();
    Write("locale/EN/npctext", "[GUARD]\nguard_text1=\"\"\n[VENDOR]\nguard_name=\"Wrong place\"\nvendor_name=\"Sarek the Great\"\n");
    Write("locale/EN/menu", "[VIDEO OPTIONS]\nopt_aspect=\"Wrong key\"\nyes=\"Wrong section\"\n");
    CallScript("locIni");
    EXPECT_EQ(Text(1, "vendor_name"), "Sarek the Great");
    EXPECT_EQ(Text(1, "guard_name"), "Guard");
    EXPECT_EQ(Text(1, "guard_text1"), "MISSING TEXT");   // present and empty
    EXPECT_EQ(Text(2, "opt_aspect"), "Windowed Aspect Ratio");
    EXPECT_EQ(Text(2, "opt_yes"), "Yes");
    // The start-up clean-up drops the save folder's English copy.
    CallScript("locClearTemp");
    EXPECT_FALSE(fs::exists(saves->Folder() + "locale/EN"));
}
