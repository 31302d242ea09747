// The foundation's services as the game runs them: the debug log, number
// formatting, the difficulty ladder, pair lists, the overflow cap and pixel
// colours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"

using qvx::Value;

namespace {

std::string ServiceText(const Value& v)
{
    char* text = ScriptValue_ToNewText(v.Raw());
    std::string out = text != nullptr ? text : "";
    Runtime_Free(text);
    return out;
}

} // namespace

class FoundationServicesTest : public GameHarnessTest {
protected:
    // The difficulty table as the player roster fills it at start-up.
    void FillDifficultyTable()
    {
        const char* names[] = {"Casual", "Normal", "Veteran", "Heroic", "Legendary", "Mythical"};
        for (int i = 0; i < 6; ++i) {
            Global(qvx::G::difficultyName).SetAt(i, names[i]);
            Global(qvx::G::difficultyInfo).SetAt(i, (std::string("T") + std::to_string(i) + " MF% CF% XP% -ELELOSS%").c_str());
        }
        const double first[] = {0, 1, 5, 15, 30, 50};
        for (int i = 0; i < 6; ++i) Global(qvx::G::difficultyLevel).SetAt(i, first[i]);
        for (int i = 1; i <= 499; ++i) Global(qvx::G::difficultyLevel).SetAt(5 + i, 50 + 20 * i);
        Global(qvx::G::difficultyGrowth) = 20;
        Global(qvx::G::gamemode) = 1;
    }

    double Stat(double v, const char* key) { return CallScript("difficultyCalcStat", {v, key}).AsReal().d; }
};

TEST_F(FoundationServicesTest, DebugLogPrintsKeepsAndFilesOnlyInDebugMode)
{
    GameHarness::World world;
    world.objects = {{"SYSTEM", "", {}, 0}};
    Start(world);
    Record({"show_debug_message", "file_text_open_append"});
    CObjectInstance* system = Create("SYSTEM", 0, 0);
    ASSERT_NE(system, nullptr);

    // Off (the game data's own setting): nothing printed, kept or written.
    CallScript("debug_log_ini");
    CallScript("debug_log_add", {"a#b"}, system);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_TRUE(LogMessages().empty());

    StartLog();
    EXPECT_EQ(ServiceText(Global(qvx::G::logenabled).Get()), "0");
    const std::string logName = ServiceText(Global(qvx::G::debuglog).Get());
    EXPECT_GT(logName.size(), 4u);
    EXPECT_EQ(logName.substr(logName.size() - 4), ".log");

    CallScript("debug_log_add", {"a#b"}, system);
    CallScript("debug_log_add", {3}, system);
    ASSERT_EQ(Recorded().size(), 2u);   // printed, no file opened
    const std::string line = Recorded()[0];
    const std::string tail = "SYSTEM, " + std::to_string(system->id) + "]  a#b)";
    ASSERT_GE(line.size(), tail.size());
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    EXPECT_EQ(line.rfind("show_debug_message([", 0), 0u) << line;
    EXPECT_EQ(LogMessages(), (std::vector<std::string>{"3", "a -- b"}));
}

TEST_F(FoundationServicesTest, NumbersGroupAndShortenTheirDigits)
{
    Start();
    struct Case {
        Value value;
        const char* thousands;
        const char* shortnum;
        const char* ext;   // limit 100000; null: not asked
    };
    const Case cases[] = {
        {0, "0", "0", "0"},
        {999, "999", "999", "999"},
        {1000, "1,000", "1K", "1,000"},
        {1100, "1,100", "1.1K", "1,100"},
        {1999, "1,999", "1.9K", "1,999"},
        {99999, "99,999", "99.9K", "99,999"},
        {100000, "100,000", "100K", "100K"},
        {999999, "999,999", "999.9K", "999.9K"},
        {1050000, "1,050,000", "1M", "1M"},
        {4294967295.0, "4,294,967,295", "4.2B", "4.2B"},
        {1234567890123.0, "1,234,567,890,123", "1234567890123", "1234567890123"},
        {-1500, "-1,500", "-1.5K", "-1,500"},
        {-1234567, "-1,234,567", "-1.2M", "-1,234,567"},
        {"+1500", "+1,500", "+1.5K", "+1,500"},
        {"1,234", "1,234", "1.2K", "1,234"},
        {"-+5", "-5", "-5", "-5"},
        // A fraction is rounded (ties to even), never read into the digits.
        {1234.5, "1,234", "1.2K", "1,234"},
        {1235.5, "1,236", "1.2K", "1,236"},
        {"2999.7", "3,000", "3K", "3,000"},
        // Undefined has no digits (the threshold form needs a number).
        {Value(), "", "", nullptr},
    };
    for (const Case& c : cases) {
        const std::string in = ServiceText(c.value);
        EXPECT_EQ(ServiceText(CallScript("string_thousands", {c.value})), c.thousands) << in;
        EXPECT_EQ(ServiceText(CallScript("string_shortnum", {c.value})), c.shortnum) << in;
        if (c.ext != nullptr) {
            EXPECT_EQ(ServiceText(CallScript("string_shortnum_ext", {c.value, 100000})), c.ext) << in;
        }
    }
}

TEST_F(FoundationServicesTest, DifficultyStatsFollowTheBands)
{
    Start();
    FillDifficultyTable();
    struct Case {
        double v, hp, dmg, mf, xp, crystal, eleLoss, champions, elites, minElite, maxElite, champMod;
    };
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 2},
        {1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 2, 2},
        {5, 2, 1.5, 30, 15, 20, 0.1, 1, 1, 2, 2, 3},
        {15, 3, 2, 50, 40, 60, 0.15, 2, 2, 3, 3, 3},
        {30, 4.5, 3, 100, 100, 150, 0.25, 3, 3, 4, 4, 5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Stat(c.v, "hp"), c.hp) << c.v;
        EXPECT_DOUBLE_EQ(Stat(c.v, "dmg"), c.dmg) << c.v;
        EXPECT_DOUBLE_EQ(Stat(c.v, "mf"), c.mf) << c.v;
        EXPECT_DOUBLE_EQ(Stat(c.v, "xp"), c.xp) << c.v;
        EXPECT_DOUBLE_EQ(Stat(c.v, "crystal"), c.crystal) << c.v;
        EXPECT_NEAR(Stat(c.v, "ele_loss"), c.eleLoss, 1e-12) << c.v;
        EXPECT_EQ(Stat(c.v, "champions"), c.champions) << c.v;
        EXPECT_EQ(Stat(c.v, "elites"), c.elites) << c.v;
        EXPECT_EQ(Stat(c.v, "min_elite_mod"), c.minElite) << c.v;
        EXPECT_EQ(Stat(c.v, "max_elite_mod"), c.maxElite) << c.v;
        EXPECT_EQ(Stat(c.v, "min_champ_mod"), c.champMod) << c.v;
        EXPECT_EQ(Stat(c.v, "max_champ_mod"), c.champMod) << c.v;
    }
    // Mythical I.
    EXPECT_NEAR(Stat(50, "hp"), 13.08, 0.01);
    EXPECT_NEAR(Stat(50, "dmg"), 4.81, 0.01);
    EXPECT_DOUBLE_EQ(Stat(50, "mf"), 150);
    EXPECT_NEAR(Stat(50, "xp"), 199.0, 0.05);
    EXPECT_DOUBLE_EQ(Stat(50, "crystal"), 350);
    EXPECT_NEAR(Stat(50, "ele_loss"), 0.32, 1e-12);
    EXPECT_EQ(Stat(50, "champions"), 4);
    EXPECT_EQ(Stat(50, "elites"), 5);
    EXPECT_EQ(Stat(50, "min_champ_mod"), 6);
    // Resistances and their caps.
    EXPECT_EQ(Stat(49, "ele_res"), 0);
    EXPECT_DOUBLE_EQ(Stat(70, "ele_res"), 0.5);
    EXPECT_NEAR(Stat(70, "ele_loss"), 0.34, 1e-12);
    EXPECT_DOUBLE_EQ(Stat(230, "ele_loss"), 0.5);
    EXPECT_NEAR(Stat(0, "streak_xp"), 0.199, 0.001);
    EXPECT_NEAR(Stat(50, "streak_xp"), 0.293, 0.001);
    EXPECT_EQ(Stat(500, "ele_dmg"), 0);
    // Game mode 2 adds 50 magic find in every band.
    Global(qvx::G::gamemode) = 2;
    EXPECT_DOUBLE_EQ(Stat(0, "mf"), 50);
    EXPECT_DOUBLE_EQ(Stat(5, "mf"), 80);
    Global(qvx::G::gamemode) = 1;

    // An unknown key is 0 and logs nothing; xp logs its two lines.
    StartLog();
    EXPECT_EQ(Stat(5, "hitpoints"), 0);
    EXPECT_TRUE(LogMessages().empty());
    Stat(5, "xp");
    EXPECT_EQ(LogMessages(), (std::vector<std::string>{"OLD EXP BONUS: 110.00", "EXP BONUS: 15"}));
}

TEST_F(FoundationServicesTest, DifficultyNamesAndWorldDifficulty)
{
    Start();
    FillDifficultyTable();
    const std::pair<double, const char*> names[] = {
        {0, "Casual"}, {4, "Legendary"}, {5, "Mythical I"}, {9, "Mythical V"}, {504, "Mythical CCCCC"},
        // Past the table's end the tier is the index less 4.
        {510, "Mythical CCCCCVI"},
    };
    for (const auto& n : names)
        EXPECT_EQ(ServiceText(CallScript("difficultyGetName", {n.first})), n.second) << n.first;

    // A chosen difficulty in an ordinary area.
    Global(qvx::G::difficulty) = 2;
    CallScript("worldSetDifficulty");
    EXPECT_EQ(ServiceText(Global(qvx::G::d_name).Get()), "Veteran");
    EXPECT_EQ(Global(qvx::G::d_mod).AsReal().d, 2);
    EXPECT_EQ(Global(qvx::G::d_hp).AsReal().d, 2);
    EXPECT_EQ(Global(qvx::G::d_mf).AsReal().d, 30);

    // Elsewhere the anomaly level is the level itself.
    Global(qvx::G::gamemode) = 2;
    Global(qvx::G::anomalyLevel) = 75;
    StartLog();
    CallScript("worldSetDifficulty");
    EXPECT_EQ(ServiceText(Global(qvx::G::d_name).Get()), "Mythical II");
    EXPECT_EQ(Global(qvx::G::d_mod).AsReal().d, 5);
    EXPECT_DOUBLE_EQ(Global(qvx::G::d_hp).AsReal().d, Stat(75, "hp"));
    EXPECT_DOUBLE_EQ(Global(qvx::G::d_eleres).AsReal().d, 0.5);
    EXPECT_DOUBLE_EQ(Global(qvx::G::d_mf).AsReal().d, 75.0 / 50 * 150 + 50);
    const std::vector<std::string> log = LogMessages();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().rfind("MONSTER STATS FOR DIFF LEVEL 75:\r\nHP: ", 0), 0u) << log.front();
    EXPECT_NE(log.front().find("%  \r\nELERES: 50%  \r\n"), std::string::npos) << log.front();

    // An anomaly level far past the last tier names its tier without
    // reading past the table.
    Global(qvx::G::anomalyLevel) = 20000;
    CallScript("worldSetDifficulty");
    EXPECT_EQ(ServiceText(Global(qvx::G::d_name).Get()).rfind("Mythical ", 0), 0u);
}

TEST_F(FoundationServicesTest, DifficultyDescriptionsFillTheirNumbers)
{
    Start();
    FillDifficultyTable();
    EXPECT_EQ(ServiceText(CallScript("difficultyGetString", {2})), "T2 30% 20% 15% -10%");
    // Index 7 (level 90) fills the Mythical template.
    const double v = 90;
    const std::string expected = "T5 " + ServiceText(CallBuiltin("string_format", {Stat(v, "mf"), 0, 0})) + "% " +
                                 ServiceText(CallBuiltin("string_format", {Stat(v, "crystal"), 0, 0})) + "% " +
                                 ServiceText(CallBuiltin("string_format", {Stat(v, "xp"), 0, 0})) + "% -" +
                                 ServiceText(CallBuiltin("string_format", {Stat(v, "ele_loss") * 100, 0, 0})) + "%";
    EXPECT_EQ(ServiceText(CallScript("difficultyGetString", {7})), expected);
}

TEST_F(FoundationServicesTest, PairListsCompareWholePairs)
{
    Start();
    auto list = [&](std::initializer_list<double> values) {
        const Value id = CallBuiltin("ds_list_create");
        for (double v : values) CallBuiltin("ds_list_add", {id, v});
        return id;
    };
    auto contents = [&](const Value& id) {
        std::vector<double> out;
        const int n = qvx::ToInt(CallBuiltin("ds_list_size", {id}).AsReal());
        for (int i = 0; i < n; ++i) out.push_back(CallBuiltin("ds_list_find_value", {id, i}).AsReal().d);
        return out;
    };
    struct Case {
        std::initializer_list<double> in;
        std::vector<double> out;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 1, 2, 1, 2}, {1, 2, 3, 4}},
        {{1, 2, 2, 1}, {1, 2, 2, 1}},
        {{}, {}},
        {{7, 8}, {7, 8}},
        // A lone last entry is no pair: it is kept and never matched.
        {{1, 2, 1, 2, 1}, {1, 2, 1}},
        {{5, 5, 5}, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        const Value id = list(c.in);
        CallScript("ds_list_remove_duplicate_entries", {id});
        EXPECT_EQ(contents(id), c.out);
    }
    const Value id = list({5, 6, 7, 8, 9});
    EXPECT_TRUE(CallScript("ds_list_check_duplicate_entry", {id, 6, 7}).IsUndefined());
    EXPECT_EQ(CallScript("ds_list_check_duplicate_entry", {id, 7, 8}).AsReal().d, 1);
    EXPECT_TRUE(CallScript("ds_list_check_duplicate_entry", {id, 9, 0}).IsUndefined());
    const Value words = CallBuiltin("ds_list_create");
    CallBuiltin("ds_list_add", {words, "a", "b"});
    EXPECT_EQ(CallScript("ds_list_check_duplicate_entry", {words, "a", "b"}).AsReal().d, 1);
}

TEST_F(FoundationServicesTest, OverflowCapAndPixelColours)
{
    Start();
    const double caps[][2] = {{1234.9, 1234}, {3e9, 2e9}, {-5, 2e9}, {0, 0}, {2e9, 2e9}};
    for (const auto& c : caps) EXPECT_EQ(CallScript("intOverflowCap", {c[0]}).AsReal().d, c[1]) << c[0];

    struct Pixel {
        Value in;
        double rgb, alpha;
    };
    const Pixel pixels[] = {
        {0, 0, 0},
        {4294967295.0, 16777215, 255},
        {4294901760.0, 255, 255},
        {4278190335.0, 16711680, 255},
        {4278255360.0, 65280, 255},
        {0x00123456, 0x563412, 0},
        {0xFF123456u, 0x563412, 255},
        {255.9, 16711680, 0},
        {-1, 16777215, 255},
        {-0.5, 0, 0},
        {9.3e18, 0, 0},
        {"255", 0, 0},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(CallScript("abgr_get_rgb", {p.in}).AsReal().d, p.rgb) << ServiceText(p.in);
        EXPECT_EQ(CallScript("abgr_get_a", {p.in}).AsReal().d, p.alpha) << ServiceText(p.in);
    }
}

TEST_F(FoundationServicesTest, TimesVersionsAndTitles)
{
    Start();
    const std::pair<double, const char*> times[] = {{0, "00:00"},     {59, "00:00"},    {59.9, "00:00"},
                                                    {60, "00:01"},    {3599, "00:59"},  {3660, "01:01"},
                                                    {36000, "10:00"}, {86399, "23:59"}, {360000, "100:00"}};
    for (const auto& t : times) EXPECT_EQ(ServiceText(CallScript("valueGetTimeString", {t.first})), t.second) << t.first;
    const std::pair<Value, const char*> versions[] = {{1.234, "1.23.4"}, {"1.234", "1.23.4"}, {0.5, "0.50.0"},
                                                      {2, "2.00.0"},     {"0.00", "0.00.0"},  {12.5, "12.5.00"}};
    for (const auto& v : versions) EXPECT_EQ(ServiceText(CallScript("versionString", {v.first})), v.second);
    const std::pair<const char*, const char*> names[] = {{"hello WORLD", "Hello world"}, {"", ""},
                                                         {"2nd PLACE", "2nd place"},     {"MyName", "Myname"}};
    for (const auto& n : names) EXPECT_EQ(ServiceText(CallScript("string_capitalize", {n.first})), n.second);
    const std::pair<const char*, const char*> files[] = {{"how_to_play.txt", "How to play"}, {"@Basics.txt", "Basics"},
                                                         {"1.234.txt", "1.234"},         {"GUIDE.TXT", "Guide.txt"},
                                                         {"my.txt.notes.txt", "My.notes"}};
    for (const auto& f : files) EXPECT_EQ(ServiceText(CallScript("string_filename_fix", {f.first})), f.second);
}
