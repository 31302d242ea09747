// The shrine table, key and button names, and the test mode's hooks.
#include <gtest/gtest.h>

#include <string>

#include "Files/Code/Code_Runtime.h"
#include "game/GameHarness.h"

using qvx::Value;

namespace {

std::string TableText(const Value& v)
{
    return v.Text() != nullptr ? v.Text() : "<not a text>";
}

} // namespace

class FoundationTablesTest : public GameHarnessTest {};

TEST_F(FoundationTablesTest, ShrinesHaveTheirPowersAndTexts)
{
    Start();
    CallScript("shrineIni");
    const Value texts = Global(qvx::G::shrinetext).Get();
    EXPECT_EQ(CallBuiltin("ds_map_size", {texts}).AsReal().d, 26);
    EXPECT_EQ(TableText(CallBuiltin("ds_map_find_value", {texts, 2})), "Now you see me...");
    EXPECT_EQ(TableText(CallBuiltin("ds_map_find_value", {texts, 113})), "Knowledge reveals itself...");
    EXPECT_EQ(TableText(CallBuiltin("ds_map_find_value", {texts, 90})), "Escape your past..");
    const Value ordinary = Global(qvx::G::shrinepowers).Get();
    const Value anomaly = Global(qvx::G::anomalyshrinepowers).Get();
    EXPECT_EQ(CallBuiltin("ds_list_size", {ordinary}).AsReal().d, 22);
    EXPECT_EQ(CallBuiltin("ds_list_size", {anomaly}).AsReal().d, 20);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {ordinary, 21}).AsReal().d, 226);
    EXPECT_EQ(CallBuiltin("ds_list_find_index", {anomaly, 2}).AsReal().d, -1);
    EXPECT_EQ(CallBuiltin("ds_list_find_index", {anomaly, 41}).AsReal().d, -1);
}

TEST_F(FoundationTablesTest, KeysAndButtonsHaveTheirNames)
{
    Start();
    const std::pair<double, const char*> keys[] = {
        {-4, "UNSUPPORTED"}, {0, "<none>"}, {87, "[W]"}, {48, "[0]"}, {57, "[9]"}, {96, "NUM0"}, {105, "NUM9"},
        {112, "F1"}, {135, "F24"}, {1001, "LMB"}, {1003, "MMB"}, {1004, "UNSUPPORTED"}, {500, "UNSUPPORTED"},
        {110, ","}, {190, "."}, {220, "\\"}, {254, "CLEAR"}, {12, "CLEAR"}, {255, "UNSUPPORTED"}, {87.9, "[W]"},
        {2, "UNSUPPORTED"},
    };
    for (const auto& k : keys) EXPECT_EQ(TableText(CallScript("getKeyName", {k.first})), k.second) << k.first;
    EXPECT_EQ(TableText(CallScript("getBtnName", {32783})), "DPAD LEFT");
    EXPECT_EQ(TableText(CallScript("getBtnName", {32769})), "A");
    EXPECT_EQ(TableText(CallScript("getBtnName", {32784.5})), "DPAD RIGHT");
    EXPECT_TRUE(CallScript("getBtnName", {1001}).IsUndefined());
    EXPECT_TRUE(CallScript("getBtnName", {32785}).IsUndefined());

    // The last key becomes the caller's binding when it has a name here.
    Var(caller, qvx::I::name) = "old";
    Var(caller, qvx::I::code) = 9;
    ASSERT_TRUE(SetBuiltin(caller, qvx::B::keyboard_lastkey, 112));   // F1
    CallScript("keyMapping");
    EXPECT_EQ(Var(caller, qvx::I::Mapping).AsReal().d, 0);
    EXPECT_EQ(TableText(Var(caller, qvx::I::name).Get()), "old");
    EXPECT_EQ(Var(caller, qvx::I::code).AsReal().d, 9);
    ASSERT_TRUE(SetBuiltin(caller, qvx::B::keyboard_lastkey, 100));
    CallScript("keyMapping");
    EXPECT_EQ(Var(caller, qvx::I::Mapping).AsReal().d, 1);
    EXPECT_EQ(TableText(Var(caller, qvx::I::name).Get()), "Num4");
    EXPECT_EQ(Var(caller, qvx::I::code).AsReal().d, 100);
    SetBuiltin(caller, qvx::B::keyboard_lastkey, 0);
}

TEST_F(FoundationTablesTest, TestModeKnowsItsClasses)
{
    Start();
    const Value classes = CallBuiltin("ds_list_create");
    for (double c : {1, 2, 3, 4}) CallBuiltin("ds_list_add", {classes, c});
    Global(qvx::G::testmodeclasses) = classes;
    for (double c : {1, 2, 3, 4}) EXPECT_EQ(CallScript("testmodeClassAllowed", {c}).AsReal().d, 1) << c;
    for (double c : {0, 5, -4}) EXPECT_EQ(CallScript("testmodeClassAllowed", {c}).AsReal().d, 0) << c;
    EXPECT_EQ(CallScript("testmodeClassAllowed", {"2"}).AsReal().d, 0);
    EXPECT_TRUE(CallScript("testmodeDeleteOld").IsUndefined());
    EXPECT_TRUE(CallScript("testmodeSpecial").IsUndefined());
}
