#include "Files/Code/Code_Constant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/MemoryManager.h"
#include "support/ResourceTestUtil.h"
#include "support/ValueTestUtil.h"
#include "Win32/CommandLine.h"

namespace codeconstant_test {

// Every test starts with the built-in constants registered (external calls
// allowed) and no resources, and leaves the tables empty.
class ConstantTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreeResources();
        Constant_FreeAll();
        savedNoExternal = g_NoExternalCalls;
        g_NoExternalCalls = false;
        Constant_RegisterBuiltins();
    }
    void TearDown() override
    {
        Constant_FreeAll();
        g_NoExternalCalls = savedNoExternal;
        FreeResources();
    }
    // The resource tables whose names the constants resolve to.
    static void FreeResources()
    {
        TestResources::FreeScripts();
        g_AudioSoundNames.SetLength(0);
        Object_FreeAll();
        MotionPath_Reset();
        Sprite_ClearTable();
        Room_FreeAll();
    }
    bool savedNoExternal = false;
};

double RealOf(const char* name)
{
    const ScriptValue* v = Constant_Find(name);
    EXPECT_NE(v, nullptr) << name;
    if (v == nullptr) return -9999.0;
    EXPECT_TRUE(v->IsReal()) << name;
    return v->real;
}

// The operating-system, device, browser, challenge, leaderboard,
// achievement, asset, data-structure and login constants of the platform.
constexpr int32_t kPlatformConstants = 82;

TEST_F(ConstantTest, BuiltinsAreRegisteredInOrderBeforeThePlatformConstants)
{
    EXPECT_EQ(g_ConstantCount, 414 + kPlatformConstants);
    EXPECT_STREQ(g_ConstantNames[0], "self");
    EXPECT_STREQ(g_ConstantNames[8], "pi");
    EXPECT_STREQ(g_ConstantNames[413], "timezone_utc");
    EXPECT_STREQ(g_ConstantNames[414], "os_unknown");
    EXPECT_STREQ(g_ConstantNames[g_ConstantCount - 1], "fb_login_forcing_safari");
    // The external-call pair sits between the value types and the file
    // attributes.
    int cdecl = -1;
    for (int i = 0; i < g_ConstantCount; ++i) {
        if (std::strcmp(g_ConstantNames[i], "dll_cdecl") == 0) cdecl = i;
    }
    ASSERT_GT(cdecl, 0);
    EXPECT_STREQ(g_ConstantNames[cdecl - 1], "ty_string");
    EXPECT_STREQ(g_ConstantNames[cdecl + 1], "dll_stdcall");
    EXPECT_STREQ(g_ConstantNames[cdecl + 2], "fa_readonly");
}

TEST_F(ConstantTest, ExternalCallConstantsNeedExternalCalls)
{
    Constant_FreeAll();
    g_NoExternalCalls = true;
    Constant_RegisterBuiltins();
    EXPECT_EQ(g_ConstantCount, 412 + kPlatformConstants);
    EXPECT_EQ(Constant_Find("dll_cdecl"), nullptr);
    EXPECT_EQ(Constant_Find("dll_stdcall"), nullptr);
    EXPECT_EQ(RealOf("fa_readonly"), 1.0);

    // Started with "-steam", the runner registers neither of the pair.
    Constant_FreeAll();
    g_NoExternalCalls = false;
    CommandLine_Parse("loomcraft -steam");
    Constant_RegisterBuiltins();
    CommandLine_Parse(nullptr);
    ProgramParameters_Clear();
    EXPECT_EQ(Constant_Find("dll_cdecl"), nullptr);
    EXPECT_EQ(Constant_Find("dll_stdcall"), nullptr);
}

TEST_F(ConstantTest, PiIsTheSinglePrecisionValue)
{
    EXPECT_EQ(RealOf("pi"), 3.1415927410125732);
    EXPECT_NE(RealOf("pi"), 3.141592653589793);
}

TEST_F(ConstantTest, ValuesOfEachFamily)
{
    struct Case {
        const char* name;
        double value;
    };
    const Case cases[] = {
        {"self", -1}, {"local", -7}, {"true", 1}, {"pr_trianglefan", 6},
        {"c_aqua", 16776960}, {"c_orange", 4235519}, {"c_silver", 12632256},
        {"bm_subtract", 3}, {"bm_src_colour", 3}, {"bm_inv_dest_colour", 10}, {"bm_src_alpha_sat", 11},
        {"se_equalizer", 64}, {"fa_center", 1}, {"fa_bottom", 2}, {"mb_any", -1}, {"mb_middle", 3},
        {"vk_enter", 13}, {"vk_return", 13}, {"vk_f1", 112}, {"vk_f12", 123}, {"vk_numpad0", 96},
        {"vk_numpad9", 105}, {"vk_ralt", 165}, {"gp_face1", 32769}, {"gp_axisrv", 32788},
        {"ev_step", 3}, {"ev_keyrelease", 10}, {"ev_global_release", 13}, {"ev_joystick1_left", 16},
        {"ev_joystick1_button8", 28}, {"ev_joystick2_button1", 36}, {"ev_global_middle_release", 58},
        {"ev_mouse_wheel_down", 61}, {"ev_no_more_health", 9}, {"ev_user0", 10}, {"ev_user15", 25},
        {"ev_close_button", 30}, {"ev_gui", 64}, {"ty_string", 1}, {"dll_stdcall", 1},
        {"fa_archive", 32}, {"cr_beam", -4}, {"cr_size_nesw", -6}, {"cr_size_all", -22},
        {"pt_shape_snow", 13}, {"ps_shape_line", 3}, {"ps_change_motion", 2}, {"ef_snow", 11},
        {"display_portrait_flipped", 3}, {"phy_joint_angle", 8}, {"phy_joint_motor_speed", 7},
        {"phy_joint_frequency", 18}, {"phy_debug_render_collision_pairs", 64},
        {"audio_falloff_exponent_distance_clamped", 6}, {"audio_3d", 2}, {"ov_achievements", 5},
        {"lb_disp_time_ms", 3}, {"ugc_result_success", 1}, {"ugc_visiblity_private", 2},
        {"ugc_query_RankedByTextSearch", 11}, {"ugc_sortorder_ForModeration", 6},
        {"ugc_list_Followed", 8}, {"ugc_match_ControllerBindings", 11}, {"timezone_utc", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(RealOf(c.name), c.value) << c.name;
    // Names the table leaves out.
    EXPECT_EQ(Constant_Find("bm_inv_dest_color"), nullptr);
    EXPECT_EQ(Constant_Find("ugc_visibility_public"), nullptr);
    for (int i = 0; i < g_ConstantCount; ++i) {
        if (std::strncmp(g_ConstantNames[i], "cr_", 3) == 0) {
            EXPECT_NE(g_ConstantValues[i].real, -5.0) << g_ConstantNames[i];
        }
    }
}

TEST_F(ConstantTest, FindIgnoresCaseButResolveDoesNot)
{
    const ScriptValue* v = Constant_Find("VK_ENTER");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->real, 13.0);
    EXPECT_EQ(Constant_Find("Vk_Enter"), v);
    EXPECT_EQ(Constant_Find("vk_enter_"), nullptr);
    EXPECT_EQ(Constant_Find(nullptr), nullptr);

    TestValue out(5.0);
    EXPECT_FALSE(Constant_Resolve("VK_ENTER", &out));
    EXPECT_EQ(out->real, -1.0);
    EXPECT_TRUE(Constant_Resolve("vk_enter", &out));
    EXPECT_EQ(out->real, 13.0);
}

TEST_F(ConstantTest, ResolveFindsResourcesFirstInKindOrder)
{
    const char* audio[] = {"__newroom3"};
    ASSERT_EQ(Object_Add(), 0);
    ASSERT_EQ(Object_Add(), 1);
    Object_Find(0)->SetName("obj_a");
    Object_Find(1)->SetName("__newsprite2");
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Sprite_CreateEmpty(), i);   // named "__newsprite<i>"
    Constant_AddReal("__newsprite3", 77);
    // The audio system's sound names (its table, as the sound reader fills it).
    g_AudioSoundNames.SetLength(1);
    g_AudioSoundNames[0] = String_Duplicate(audio[0]);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Room_Add(), i);   // named "__newroom<i>"
    TestResources::LoadScripts({"startGame", "vk_enter"});
    ASSERT_EQ(MotionPath_Add(), 0);   // named "__newpath0"

    struct Case {
        const char* name;
        double value;
    };
    const Case cases[] = {
        {"__newsprite2", 1}, // an object and a sprite: the object
        {"__newsprite1", 1},
        {"__newsprite3", 3}, // a sprite shadows the constant
        {"__newroom3", 0},   // an audio sound before a room
        {"__newroom2", 2},
        {"__newpath0", 0},
        {"startGame", 0},
        {"vk_enter", 1},     // a script shadows the constant
        {"c_blue", 16711680},
    };
    for (const Case& c : cases) {
        TestValue out;
        EXPECT_TRUE(Constant_Resolve(c.name, &out)) << c.name;
        EXPECT_TRUE(out->IsReal()) << c.name;
        EXPECT_EQ(out->real, c.value) << c.name;
    }
    TestValue out;
    EXPECT_FALSE(Constant_Resolve("__NEWSPRITE2", &out));
    EXPECT_EQ(out->real, -1.0);
}

TEST_F(ConstantTest, ResolveCopiesTextsAndSharesArrays)
{
    TestValue text("hello");
    Constant_Add("greeting", &text);
    text->str[0] = 'j';   // the table holds its own copy
    TestValue arr;
    ScriptValue_Free(&arr);
    arr->kind = KIND_ARRAY;
    arr->arr = RefArray_Create(&arr);
    Constant_Add("table", &arr);
    EXPECT_EQ(arr->arr->refCount, 2);

    TestValue out("previous text");   // released before the copy is written
    ASSERT_TRUE(Constant_Resolve("greeting", &out));
    ASSERT_TRUE(out->IsString());
    EXPECT_STREQ(out->str, "hello");
    EXPECT_NE(out->str, Constant_Find("greeting")->str);
    ASSERT_TRUE(Constant_Resolve("table", &out));
    EXPECT_EQ(out->arr, arr->arr);
    EXPECT_EQ(arr->arr->refCount, 3);
    ScriptValue_Free(&out);
    Constant_FreeAll();
    EXPECT_EQ(arr->arr->refCount, 1);
}

TEST_F(ConstantTest, NewestEntryOfANameWins)
{
    ASSERT_TRUE(Constant_DefineFromExtension("c_red", "12"));
    EXPECT_EQ(g_ConstantCount, 415 + kPlatformConstants);
    EXPECT_EQ(RealOf("c_red"), 0.0);   // the value text is not interpreted
    EXPECT_EQ(RealOf("C_RED"), 0.0);
    TestValue out;
    ASSERT_TRUE(Constant_Resolve("c_red", &out));
    EXPECT_EQ(out->real, 0.0);
    // The built-in entry is still there, behind it.
    EXPECT_STREQ(g_ConstantNames[g_ConstantCount - 1], "c_red");

    Constant_AddReal(nullptr, 7.0);   // a null name takes a slot that no lookup finds
    EXPECT_EQ(g_ConstantNames[g_ConstantCount - 1], nullptr);
    EXPECT_EQ(RealOf("c_red"), 0.0);
}

TEST_F(ConstantTest, DefineTrimsAndValidatesNames)
{
    const int boxes = DialogTest_Count(EDialogKind::Message);
    ASSERT_TRUE(Constant_DefineFromExtension(" \t_My_Const9 \r\n", nullptr));
    EXPECT_STREQ(g_ConstantNames[g_ConstantCount - 1], "_My_Const9");
    EXPECT_EQ(DialogTest_Count(EDialogKind::Message), boxes);

    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"9lives", "Constant name 9lives  is not valid."},
        {"  bad-name ", "Constant name bad-name  is not valid."},
        {"two words", "Constant name two words  is not valid."},
        {"   ", "Constant name   is not valid."},
        {"", "Constant name   is not valid."},
        {nullptr, "Constant name   is not valid."},
        {"caf\xC3\xA9", "Constant name caf\xC3\xA9  is not valid."},
    };
    const int32_t count = g_ConstantCount;
    for (const Case& c : cases) {
        const int before = DialogTest_Count(EDialogKind::Message);
        EXPECT_FALSE(Constant_DefineFromExtension(c.name, "1"));
        EXPECT_EQ(DialogTest_Count(EDialogKind::Message), before + 1);
        EXPECT_STREQ(DialogTest_Last(EDialogKind::Message).text.c_str(), c.message);
    }
    EXPECT_EQ(g_ConstantCount, count);
}

TEST_F(ConstantTest, PrepareDefinesTheGameConstantsUntilTheFirstBadName)
{
    const int32_t savedCount = g_OptionConstantCount;
    char** savedNames = g_OptionConstantNames;
    char** savedValues = g_OptionConstantValues;
    char nameA[] = "VersionMajor";
    char nameB[] = "1st";
    char nameC[] = "after";
    char value[] = "2";
    char* names[] = {nameA, nameB, nameC};
    char* values[] = {value, nullptr, value};
    g_OptionConstantNames = names;
    g_OptionConstantValues = values;

    g_OptionConstantCount = 0;
    EXPECT_TRUE(Code_Constant_Prepare());
    EXPECT_EQ(g_ConstantCount, 414 + kPlatformConstants);

    g_OptionConstantCount = 1;
    EXPECT_TRUE(Code_Constant_Prepare());
    EXPECT_EQ(RealOf("VersionMajor"), 0.0);

    g_OptionConstantCount = 3;
    EXPECT_FALSE(Code_Constant_Prepare());
    EXPECT_STREQ(DialogTest_Last(EDialogKind::Message).text.c_str(), "Constant name 1st  is not valid.");
    EXPECT_EQ(Constant_Find("after"), nullptr);

    g_OptionConstantCount = savedCount;
    g_OptionConstantNames = savedNames;
    g_OptionConstantValues = savedValues;
}

TEST_F(ConstantTest, FreeAllReleasesEverythingAndRegistrationCanRunAgain)
{
    Constant_FreeAll();
    const int64_t empty = MemoryManager_Total();
    Constant_RegisterBuiltins();
    {
        TestValue text("kept text");
        Constant_Add("extra", &text);
    }
    EXPECT_GT(MemoryManager_Total(), empty);
    Constant_FreeAll();
    EXPECT_EQ(g_ConstantCount, 0);
    EXPECT_EQ(g_ConstantNames, nullptr);
    EXPECT_EQ(g_ConstantValues, nullptr);
    EXPECT_EQ(MemoryManager_Total(), empty);
    EXPECT_EQ(Constant_Find("pi"), nullptr);

    Constant_RegisterBuiltins();   // the restart loop initialises again
    EXPECT_EQ(g_ConstantCount, 414 + kPlatformConstants);
}

} // namespace codeconstant_test
