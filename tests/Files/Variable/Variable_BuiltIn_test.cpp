#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files/Base/RefArray.h"
#include "Files/Code/Code_Main.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "support/BuiltinTestUtil.h"
#include "support/ResourceTestUtil.h"
#include "support/ValueTestUtil.h"

// Every built-in variable in registration order (the id is the position).
const char* const kBuiltInVariableOrder =
    "x y xprevious yprevious xstart ystart hspeed vspeed direction speed friction gravity gravity_direction "
    "object_index id alarm solid visible persistent depth bbox_left bbox_right bbox_top bbox_bottom "
    "sprite_index image_index image_single image_number sprite_width sprite_height sprite_xoffset "
    "sprite_yoffset image_xscale image_yscale image_angle image_alpha image_blend image_speed mask_index "
    "path_index path_position path_positionprevious path_speed path_scale path_orientation path_endaction "
    "timeline_index timeline_position timeline_speed timeline_running timeline_loop async_load iap_data "
    "phy_rotation phy_position_x phy_position_y phy_angular_velocity phy_linear_velocity_x "
    "phy_linear_velocity_y phy_speed_x phy_speed_y phy_angular_damping phy_linear_damping phy_bullet "
    "phy_fixed_rotation phy_active phy_mass phy_inertia phy_com_x phy_com_y phy_speed phy_dynamic "
    "phy_kinematic phy_sleeping phy_position_xprevious phy_position_yprevious phy_collision_points "
    "phy_collision_x phy_collision_y phy_col_normal_x phy_col_normal_y display_aa delta_time webgl_enabled "
    "argument_relative argument argument0 argument1 argument2 argument3 argument4 argument5 argument6 "
    "argument7 argument8 argument9 argument10 argument11 argument12 argument13 argument14 argument15 "
    "argument_count debug_mode pointer_invalid pointer_null undefined room room_first room_last "
    "transition_kind transition_steps score lives health game_id game_guid game_display_name "
    "game_project_name game_save_id working_directory temp_directory program_directory instance_count "
    "instance_id room_width room_height room_caption room_speed room_persistent background_color "
    "background_showcolor background_colour background_showcolour background_visible background_foreground "
    "background_index background_x background_y background_width background_height background_htiled "
    "background_vtiled background_xscale background_yscale background_hspeed background_vspeed "
    "background_blend background_alpha view_enabled view_current view_visible view_xview view_yview "
    "view_wview view_hview view_xport view_yport view_wport view_hport view_angle view_hborder view_vborder "
    "view_hspeed view_vspeed view_object view_surface_id mouse_x mouse_y mouse_button mouse_lastbutton "
    "keyboard_key keyboard_lastkey keyboard_lastchar keyboard_string cursor_sprite show_score show_lives "
    "show_health caption_score caption_lives caption_health fps fps_real current_time current_year "
    "current_month current_day current_weekday current_hour current_minute current_second event_type "
    "event_number event_object event_action secure_mode error_occurred error_last application_surface";

// Registers every built-in variable for the test and empties the registry
// again afterwards; reads and writes go through the registry by name, as
// compiled code does.
class BuiltInVariableTest : public ::testing::Test {
protected:
    void SetUp() override { BuiltInVariable_Init(); }
    void TearDown() override { BuiltinVariable_Truncate(0); }

    static int Id(const char* name)
    {
        const int id = BuiltinVariable_Find(name);
        EXPECT_GE(id, 0) << name;
        return id;
    }
    static bool Get(CObjectInstance* inst, const char* name, ScriptValue* out, int64_t index = 0x80000000LL)
    {
        return Instance_GetVar(inst, Id(name), index, out);
    }
    static double GetReal(CObjectInstance* inst, const char* name, int64_t index = 0x80000000LL)
    {
        TestValue v;
        EXPECT_TRUE(Get(inst, name, &v, index)) << name;
        EXPECT_EQ(v->Kind(), KIND_REAL) << name;
        return v->real;
    }
    static bool Set(CObjectInstance* inst, const char* name, double value, int64_t index = 0x80000000LL)
    {
        TestValue v(value);
        return Instance_SetVar(inst, Id(name), index, &v);
    }
};

TEST_F(BuiltInVariableTest, RegistersTwoHundredThenTheSixPlatformVariablesInTheFixedOrder)
{
    ASSERT_EQ(g_BuiltinVariableCount, 206);
    const char* const platform[] = {"os_type", "os_device", "os_version", "os_browser", "browser_width",
                                    "browser_height"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(BuiltinVariable_GetName(200 + i), platform[i]);
    std::string names = kBuiltInVariableOrder;
    size_t start = 0;
    for (int id = 0; id < 200; ++id) {
        const size_t end = names.find(' ', start);
        const std::string name = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_STREQ(BuiltinVariable_GetName(id), name.c_str()) << id;
        start = end + 1;
    }
    EXPECT_EQ(BuiltinVariable_Find("x"), 0);
    EXPECT_EQ(BuiltinVariable_Find("argument_relative"), 84);
    EXPECT_EQ(BuiltinVariable_Find("application_surface"), 199);
    // The British spellings share the getter and setter of the American ones.
    EXPECT_EQ(g_BuiltinVariables[132].getter, g_BuiltinVariables[130].getter);
    EXPECT_EQ(g_BuiltinVariables[133].setter, g_BuiltinVariables[131].setter);
    // Read-only entries cannot be written.
    EXPECT_EQ(g_BuiltinVariables[Id("id")].canSet, 0);
    EXPECT_EQ(g_BuiltinVariables[Id("image_index")].canSet, 1);
}

TEST_F(BuiltInVariableTest, FlagWritesFollowTheirRules)
{
    CObjectInstance inst;
    // solid, visible and persistent: any rounded value other than 0.
    EXPECT_TRUE(Set(&inst, "visible", 0.4));
    EXPECT_EQ(inst.visible, 0);
    EXPECT_TRUE(Set(&inst, "visible", -1.0));
    EXPECT_EQ(inst.visible, 1);
    EXPECT_DOUBLE_EQ(GetReal(&inst, "visible"), 1.0);
    // The flag rule: rounded (halves to even), then above 0.5.
    EXPECT_TRUE(Set(&inst, "timeline_running", 0.5));
    EXPECT_EQ(inst.timeline_running, 0);
    EXPECT_TRUE(Set(&inst, "timeline_running", 0.6));
    EXPECT_EQ(inst.timeline_running, 1);
    EXPECT_TRUE(Set(&inst, "timeline_loop", -1.0));
    EXPECT_EQ(inst.timeline_loop, 0);
}

TEST_F(BuiltInVariableTest, AlarmIndexOutsideTheRangeUsesAlarmZero)
{
    CObjectInstance inst;
    for (int32_t& a : inst.alarm) a = -1;
    EXPECT_TRUE(Set(&inst, "alarm", 7.5, 15));
    EXPECT_EQ(inst.alarm[0], 8);   // rounded, halves to even
    EXPECT_TRUE(Set(&inst, "alarm", 2.5, 3));
    EXPECT_EQ(inst.alarm[3], 2);
    EXPECT_DOUBLE_EQ(GetReal(&inst, "alarm", 15), 8.0);
    EXPECT_DOUBLE_EQ(GetReal(&inst, "alarm"), 8.0);
    EXPECT_DOUBLE_EQ(GetReal(&inst, "alarm", 3), 2.0);
}

TEST_F(BuiltInVariableTest, ImageSingleAndFloatFields)
{
    CObjectInstance inst;
    inst.image_index = 3.0f;
    inst.image_speed = 0.5f;
    EXPECT_DOUBLE_EQ(GetReal(&inst, "image_single"), -1.0);
    EXPECT_TRUE(Set(&inst, "image_single", -1.0));
    EXPECT_FLOAT_EQ(inst.image_speed, 1.0f);
    EXPECT_FLOAT_EQ(inst.image_index, 3.0f);
    EXPECT_TRUE(Set(&inst, "image_single", 2.0));
    EXPECT_FLOAT_EQ(inst.image_index, 2.0f);
    EXPECT_FLOAT_EQ(inst.image_speed, 0.0f);
    EXPECT_DOUBLE_EQ(GetReal(&inst, "image_single"), 2.0);
    // Float fields keep single precision.
    EXPECT_TRUE(Set(&inst, "friction", 0.1));
    EXPECT_DOUBLE_EQ(GetReal(&inst, "friction"), static_cast<double>(0.1f));
    // Without a sprite the sprite size reads 0.
    EXPECT_DOUBLE_EQ(GetReal(&inst, "sprite_width"), 0.0);
    // Read-only variables ignore writes.
    inst.id = 100123;
    EXPECT_FALSE(Set(&inst, "id", 5.0));
    EXPECT_DOUBLE_EQ(GetReal(&inst, "id"), 100123.0);
}

TEST_F(BuiltInVariableTest, DepthChangeIsQueuedOnlyWhenTheValueDiffers)
{
    CObjectInstance inst;
    inst.depth = 10.0f;
    const int32_t before = g_PendingDepthChanges.count;
    EXPECT_TRUE(Set(&inst, "depth", 10.0));
    EXPECT_EQ(g_PendingDepthChanges.count, before);
    EXPECT_TRUE(Set(&inst, "depth", -5.0));
    EXPECT_FLOAT_EQ(inst.depth, -5.0f);
    ASSERT_EQ(g_PendingDepthChanges.count, before + 1);
    EXPECT_EQ(g_PendingDepthChanges.items[before], &inst);
    g_PendingDepthChanges.count = before;
}

TEST_F(BuiltInVariableTest, PhysicsVariablesFailWithoutABody)
{
    CObjectInstance inst;
    TestValue v(7.0);
    EXPECT_FALSE(Get(&inst, "phy_speed_x", &v));
    EXPECT_DOUBLE_EQ(v->real, 7.0);   // untouched
    EXPECT_FALSE(Set(&inst, "phy_rotation", 1.0));
}

// ---- Room, background and view variables ---------------------------------------------

class BuiltInRoomVariableTest : public BuiltInVariableTest {
protected:
    void SetUp() override
    {
        BuiltInVariableTest::SetUp();
        savedRoom = g_CurrentRoom;
        savedIndex = g_CurrentRoomIndex;
        savedNewRoom = g_NewRoom;
        g_CurrentRoom = &room;
        g_CurrentRoomIndex = 1;
    }
    void TearDown() override
    {
        g_CurrentRoom = savedRoom;
        g_CurrentRoomIndex = savedIndex;
        g_NewRoom = savedNewRoom;
        BuiltInVariableTest::TearDown();
    }
    CGameRoom room;
    CGameRoom* savedRoom = nullptr;
    int32_t savedIndex = -1;
    int32_t savedNewRoom = -1;
};

TEST_F(BuiltInRoomVariableTest, RoomSpeedAtOrBelowZeroIsRefused)
{
    room.speed = 30;
    const SeenReport seen = ReportSeenDuring([] { EXPECT_FALSE(Set(nullptr, "room_speed", 0.4)); });
    EXPECT_TRUE(seen.Contains("Trying to set the room speed to a value <= 0.")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(room.speed, 30);
    EXPECT_TRUE(Set(nullptr, "room_speed", 0.6));
    EXPECT_EQ(room.speed, 1);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "room_speed"), 1.0);
}

TEST_F(BuiltInRoomVariableTest, LayerAndViewIndexRule)
{
    EXPECT_TRUE(Set(nullptr, "background_x", 12.5, 12));
    EXPECT_FLOAT_EQ(room.backgrounds[0]->x, 12.5f);
    EXPECT_TRUE(Set(nullptr, "background_x", 3.0, 7));
    EXPECT_FLOAT_EQ(room.backgrounds[7]->x, 3.0f);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "background_x"), 12.5);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "background_x", -1), 12.5);
    room.backgrounds[2]->index = -1;
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "background_width", 2), 0.0);
    EXPECT_TRUE(Set(nullptr, "view_wport", 320.5, 1));
    EXPECT_EQ(room.views[1]->portWidth, 320);
    EXPECT_TRUE(Set(nullptr, "background_colour", 255.0));
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "background_color"), 255.0);
}

TEST_F(BuiltInRoomVariableTest, RoomWriteOfAMissingRoomIsAFatalError)
{
    const SeenReport seen = ReportSeenDuring([] {
        EXPECT_TRUE(Set(nullptr, "room", 3.0));
        EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);
    });
    EXPECT_TRUE(seen.Contains("Unexisting room number: 3")) << seen.text;
    EXPECT_TRUE(seen.fatal);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "room"), 1.0);
}

TEST_F(BuiltInRoomVariableTest, TransitionKindFallsBackToZero)
{
    EXPECT_TRUE(Set(nullptr, "transition_kind", 5.0));
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "transition_kind"), 0.0);
}

TEST_F(BuiltInRoomVariableTest, InstanceIdFollowsTheActiveList)
{
    CObjectInstance a;
    CObjectInstance b;
    a.id = 100001;
    b.id = 100002;
    a.next = &b;
    room.activeInstances.first = &a;
    room.activeInstances.count = 2;
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "instance_count"), 2.0);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "instance_id", 0), 100001.0);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "instance_id", 1), 100002.0);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "instance_id", 2), -4.0);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "instance_id", -1), -4.0);
    room.activeInstances.first = nullptr;
    room.activeInstances.count = 0;
    a.next = nullptr;
}

TEST_F(BuiltInVariableTest, RoomVariablesFailWithoutARunningRoom)
{
    CGameRoom* saved = g_CurrentRoom;
    g_CurrentRoom = nullptr;
    TestValue v;
    EXPECT_FALSE(Get(nullptr, "room_width", &v));
    EXPECT_FALSE(Set(nullptr, "background_x", 1.0));
    EXPECT_FALSE(Get(nullptr, "view_xview", &v));
    g_CurrentRoom = saved;
}

// ---- Arguments, game state and information ------------------------------------------

TEST_F(BuiltInVariableTest, ArgumentBeyondTheCountIsAnError)
{
    const int32_t savedCount = g_ArgumentCount;
    g_ArgumentCount = 2;
    ScriptValue_SetReal(&g_ArgumentSlots[1], 42.0);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "argument", 1), 42.0);
    const SeenReport seen = ReportSeenDuring([] {
        TestValue v;
        Get(nullptr, "argument", &v, 2);
    });
    EXPECT_TRUE(seen.Contains("illegal access of argument, argument is not provided to script")) << seen.text;
    // argumentN reads its slot whatever the count.
    ScriptValue_SetReal(&g_ArgumentSlots[5], 9.0);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "argument5"), 9.0);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "argument_count"), 2.0);
    // argument with an index outside 0..15 writes slot 0.
    EXPECT_TRUE(Set(nullptr, "argument", 4.0, 20));
    EXPECT_DOUBLE_EQ(g_ArgumentSlots[0].real, 4.0);
    // argument0 with an array index writes that element of argument 0.
    EXPECT_TRUE(Set(nullptr, "argument0", 6.0, 2));
    ASSERT_TRUE(g_ArgumentSlots[0].IsArray());
    TestValue element;
    EXPECT_TRUE(ScriptValue_ReadElement(&element, &g_ArgumentSlots[0], 2));
    EXPECT_DOUBLE_EQ(element->real, 6.0);
    for (ScriptValue& slot : g_ArgumentSlots) {
        ScriptValue_Free(&slot);
        ScriptValue_SetReal(&slot, 0.0);
    }
    g_ArgumentCount = savedCount;
}

TEST_F(BuiltInVariableTest, ScoreErrorAndSpecialValues)
{
    const int32_t savedScore = score;
    EXPECT_TRUE(Set(nullptr, "score", 2.5));
    EXPECT_EQ(score, 2);
    score = savedScore;

    const bool savedOccurred = error_occurred;
    EXPECT_TRUE(Set(nullptr, "error_occurred", 0.5));
    EXPECT_TRUE(error_occurred);
    EXPECT_TRUE(Set(nullptr, "error_occurred", 0.4));
    EXPECT_FALSE(error_occurred);
    error_occurred = savedOccurred;

    TestValue v;
    EXPECT_TRUE(Get(nullptr, "pointer_invalid", &v));
    EXPECT_EQ(v->Kind(), KIND_PTR);
    EXPECT_EQ(reinterpret_cast<intptr_t>(v->ptr), -1);
    EXPECT_TRUE(Get(nullptr, "undefined", &v));
    EXPECT_TRUE(v->IsUndefined());
    EXPECT_TRUE(Get(nullptr, "game_guid", &v));
    EXPECT_TRUE(v->IsString());
    EXPECT_EQ(v->str, nullptr);
    EXPECT_DOUBLE_EQ(GetReal(nullptr, "webgl_enabled"), 1.0);
}

TEST_F(BuiltInVariableTest, CaptionWritesKeepACopy)
{
    char* saved = caption_lives;
    caption_lives = nullptr;
    {
        TestValue text("Lives: ");
        EXPECT_TRUE(Instance_SetVar(nullptr, Id("caption_lives"), 0x80000000LL, &text));
    }
    TestValue v;
    EXPECT_TRUE(Get(nullptr, "caption_lives", &v));
    ASSERT_TRUE(v->IsString());
    EXPECT_STREQ(v->str, "Lives: ");
    EXPECT_NE(v->str, caption_lives);
    MemoryManager_Free(caption_lives);
    caption_lives = saved;
}

TEST(BuiltInWorkingDirectoryTest, TakesThePathUpToTheLastSeparatorOnce)
{
    char* saved = g_WorkingDirectory;
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/games/demo/data.win", "/games/demo/"},
        {"C:\\games\\data.win", "C:\\games\\"},
        {"data.win", ""},
    };
    for (const auto& c : cases) {
        g_WorkingDirectory = nullptr;
        BuiltIn_InitWorkingDirectory(c.path);
        ASSERT_NE(g_WorkingDirectory, nullptr);
        EXPECT_STREQ(g_WorkingDirectory, c.expected) << c.path;
        // A second call keeps the first text.
        BuiltIn_InitWorkingDirectory("/elsewhere/x.win");
        EXPECT_STREQ(g_WorkingDirectory, c.expected);
        MemoryManager_Free(g_WorkingDirectory);
    }
    g_WorkingDirectory = saved;
}

namespace builtin_var_test {

// What the script below read: argument[1] and argument_count, and whether
// reading argument[2] reported an error.
struct SArgumentsSeen {
    double second = 0.0;
    double count = 0.0;
    std::string error;
};
SArgumentsSeen g_ArgumentsSeen;

ScriptValue* BuiltInTest_ReadArguments(CObjectInstance*, CObjectInstance*, ScriptValue* result, int, ScriptValue**)
{
    const int argument = BuiltinVariable_Find("argument");
    ScriptValue v;
    ScriptValue_SetUndefined(&v);
    Instance_GetVar(nullptr, argument, 1, &v);
    g_ArgumentsSeen.second = ScriptValue_ToReal(&v);
    Instance_GetVar(nullptr, BuiltinVariable_Find("argument_count"), 0x80000000LL, &v);
    g_ArgumentsSeen.count = ScriptValue_ToReal(&v);
    g_ArgumentsSeen.error = ReportSeenDuring([&] { Instance_GetVar(nullptr, argument, 2, &v); }).text;
    ScriptValue_Free(&v);
    return result;
}

} // namespace builtin_var_test

TEST_F(BuiltInVariableTest, ArgumentTwoOfAScriptGivenTwoArgumentsIsAnError)
{
    using namespace builtin_var_test;
    const SCompiledCodeEntry code[1] = {{"qvx_Script_scr_args", BuiltInTest_ReadArguments}};
    SCompiledGameInfo info{};
    info.codeCount = 1;
    info.codeTable = code;
    SCompiledGameInfo* savedInfo = g_pCompiledGameInfo;
    g_pCompiledGameInfo = &info;
    TestResources::LoadScripts({"readArgs"}, {0});
    ASSERT_TRUE(Script_Prepare());

    ScriptValue args[2];
    ScriptValue_SetReal(&args[0], 10.0);
    ScriptValue_SetReal(&args[1], 20.0);
    TestValue result;
    EXPECT_TRUE(Script_RunByIndex(0, nullptr, nullptr, 2, args, &result));
    EXPECT_DOUBLE_EQ(g_ArgumentsSeen.second, 20.0);
    EXPECT_DOUBLE_EQ(g_ArgumentsSeen.count, 2.0);
    EXPECT_NE(g_ArgumentsSeen.error.find("illegal access of argument, argument is not provided to script"),
              std::string::npos)
        << g_ArgumentsSeen.error;
    // Outside the call the count is back to the caller's.
    EXPECT_EQ(g_ArgumentCount, 0);

    TestResources::FreeScripts();
    g_pCompiledGameInfo = savedInfo;
}

// ---- In a running game ----------------------------------------------------------------------

#include "support/EventGame.h"

class BuiltInGameVariableTest : public EventGameTest {
protected:
    void TearDown() override
    {
        EventGameTest::TearDown();
        BuiltinVariable_Truncate(0);
    }
    static double Read(CObjectInstance* inst, const char* name)
    {
        ScriptValue v;
        ScriptValue_SetUndefined(&v);
        EXPECT_TRUE(Instance_GetVar(inst, BuiltinVariable_Find(name), 0x80000000LL, &v)) << name;
        const double d = ScriptValue_ToReal(&v);
        ScriptValue_Free(&v);
        return d;
    }
    static bool Write(CObjectInstance* inst, const char* name, double value)
    {
        ScriptValue v;
        ScriptValue_SetReal(&v, value);
        return Instance_SetVar(inst, BuiltinVariable_Find(name), 0x80000000LL, &v);
    }
};

TEST_F(BuiltInGameVariableTest, SpriteSizeBoundingBoxAndLostLives)
{
    // obj0 uses the 16 x 16 sprite 0 and runs unit 1 on no-more-lives and
    // unit 2 on no-more-health.
    FormObject obj = EventGame::Object("obj_player", {EventGame::On(7, 6, 1), EventGame::On(7, 9, 2)});
    obj.spriteWord = 0;
    FixtureRoom room;
    room.instances = {EventGame::Placed(0, 100001, 10, 20)};
    FixtureRoom second;
    second.name = "room1";
    EventGame::Extras extras;
    extras.sprite = true;
    StartGame(EventGame::Game({obj}, {room, second}, {}, extras));
    BuiltInVariable_Init();
    CObjectInstance* inst = Instance_Find(100001);
    ASSERT_NE(inst, nullptr);

    EXPECT_TRUE(Write(inst, "image_xscale", -2.0));
    EXPECT_DOUBLE_EQ(Read(inst, "sprite_width"), -32.0);
    EXPECT_DOUBLE_EQ(Read(inst, "sprite_height"), 16.0);
    EXPECT_TRUE(Write(inst, "image_xscale", 1.0));
    // The bounding box follows a new position at once.
    EXPECT_TRUE(Write(inst, "x", 100.0));
    EXPECT_DOUBLE_EQ(Read(inst, "bbox_left"), 100.0);
    EXPECT_DOUBLE_EQ(Read(inst, "bbox_top"), 20.0);
    EXPECT_DOUBLE_EQ(Read(inst, "image_number"), 1.0);

    const int32_t savedLives = lives;
    const double savedHealth = health;
    EventGame::ClearCalls();
    EXPECT_TRUE(Write(nullptr, "lives", 2.0));
    EXPECT_TRUE(Write(nullptr, "lives", 0.0));    // above 0 to 0: the event
    EXPECT_TRUE(Write(nullptr, "lives", -1.0));   // already 0 or less: none
    EXPECT_TRUE(Write(nullptr, "health", 0.5));
    EXPECT_TRUE(Write(nullptr, "health", -0.5));
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"1:100001", "2:100001"}));
    EXPECT_DOUBLE_EQ(Read(nullptr, "health"), -0.5);   // not rounded
    lives = savedLives;
    health = savedHealth;

    // Writing room only asks for the change; it happens at the end of the frame.
    EXPECT_TRUE(Write(nullptr, "room", 1.0));
    EXPECT_EQ(g_NewRoom, 1);
    EXPECT_DOUBLE_EQ(Read(nullptr, "room"), 0.0);
    EXPECT_DOUBLE_EQ(Read(nullptr, "room_first"), 0.0);
    EXPECT_DOUBLE_EQ(Read(nullptr, "room_last"), 1.0);
    g_NewRoom = ROOM_NONE;
}
