// The path, script, time-line, object and room resource built-ins, called by
// name in a game loaded through the real start sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Animation/TimeLine_Class.h"
#include "Files/Animation/TimeLine_Main.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Object/Object_Class.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Script/Script_Main.h"
#include "support/BuiltinTestUtil.h"
#include "support/EventGame.h"
#include "support/ResourceTestUtil.h"

namespace resource_test {

using EventGame::On;
using EventGame::Placed;

class ResourceBuiltinTest : public EventGameTest {
protected:
    void SetUp() override
    {
        EventGameTest::SetUp();
        table = new BuiltinTableScope();
        RegisterGameFunctions();
        Resource_RegisterFunctions();
    }
    void TearDown() override
    {
        delete table;
        EventGameTest::TearDown();
    }
    // A game of a parent object, its child and a plain object; room 0 holds
    // one plain instance; one time line.
    void StartSmallGame()
    {
        FormObject parent = EventGame::Object("obj_parent", {On(0, 0, 1)});
        FormObject child = EventGame::Object("obj_child", {}, 0, 0);
        FormObject plain = EventGame::Object("obj_plain", {On(0, 0, 2)});
        FixtureRoom r0;
        r0.instances = {Placed(2, 100001, 5, 5)};
        EventGame::Extras extras;
        extras.timeLines.push_back(FormTimeLine{});
        StartGame(EventGame::Game({parent, child, plain}, {r0}, {}, extras));
    }
    static void Call(const char* name, std::initializer_list<TestArg> args)
    {
        TestValue result;
        CallBuiltin(name, result, args);
    }
    BuiltinTableScope* table = nullptr;
};

TEST_F(ResourceBuiltinTest, BackgroundAndSoundGroupsFollowTheSpriteGroupInAGame)
{
    StartSmallGame();
    // Each group starts right after the one before it ends.
    const std::pair<const char*, const char*> seams[] = {
        {"sprite_save", "background_exists"}, {"background_save", "sound_exists"}, {"sound_delete", "font_exists"}};
    for (const auto& [last, first] : seams) {
        int32_t a = -1, b = -1;
        ASSERT_TRUE(Function_FindId(last, &a)) << last;
        ASSERT_TRUE(Function_FindId(first, &b)) << first;
        EXPECT_EQ(b, a + 1) << first;
    }
    // A background made while the game runs is there by name and index.
    const double bg = CallReal("background_create_colour", {16, 8, 0xFF});
    EXPECT_EQ(CallReal("background_get_width", {bg}), 16.0);
    EXPECT_EQ(Background_IndexOfName(("__newbackground" + std::to_string(int(bg))).c_str()), int(bg));
    EXPECT_EQ(CallReal("sound_exists", {0}), 0.0);
}

TEST_F(ResourceBuiltinTest, PathsAreQueriedAndEdited)
{
    StartSmallGame();
    const double p = CallReal("path_add", {});
    EXPECT_EQ(CallText("path_get_name", {p}), "__newpath" + std::to_string(int(p)));
    Call("path_add_point", {p, 10, 20, 100});
    Call("path_add_point", {p, 30, 20, 50});
    EXPECT_EQ(CallReal("path_get_number", {p}), 2.0);
    EXPECT_EQ(CallReal("path_get_point_x", {p, 1}), 30.0);
    EXPECT_EQ(CallReal("path_get_point_x", {p, 5}), 0.0);        // beyond its points
    EXPECT_EQ(CallReal("path_get_point_x", {p + 50, 0}), -1.0);   // a missing path
    EXPECT_EQ(CallReal("path_get_closed", {p}), 1.0);             // new paths are closed
    Call("path_set_closed", {p, 0.4});
    EXPECT_EQ(CallReal("path_get_closed", {p}), 0.0);
    Call("path_set_closed", {p, 0.5});
    EXPECT_EQ(CallReal("path_get_closed", {p}), 1.0);
    Call("path_set_closed", {p, 0});
    EXPECT_DOUBLE_EQ(CallReal("path_get_length", {p}), 20.0);
    EXPECT_DOUBLE_EQ(CallReal("path_get_x", {p, 0.5}), 20.0);
    Call("path_shift", {p, 1, 2});
    EXPECT_EQ(CallReal("path_get_point_y", {p, 0}), 22.0);

    EXPECT_TRUE(ReportSeenDuring([&] { Call("path_append", {p + 50, p}); }).Contains("Appending to non-existing path."));
    EXPECT_TRUE(ReportSeenDuring([&] { Call("path_append", {p, p + 50}); }).Contains("Appending a non-existing path."));
    SeenReport missing = ReportSeenDuring([&] { EXPECT_EQ(CallReal("path_delete", {p + 50}), 0.0); });
    EXPECT_TRUE(missing.Contains("Trying to delete non-existing path."));
    EXPECT_FALSE(missing.fatal);
    EXPECT_EQ(CallReal("path_delete", {p}), 1.0);
    EXPECT_EQ(CallReal("path_exists", {p}), 0.0);
}

struct ScriptCallSeen {
    int argc = -1;
    std::vector<double> args;
};
ScriptCallSeen g_ScriptCallSeen;

ScriptValue* ResourceTest_RecordArgs(CObjectInstance*, CObjectInstance*, ScriptValue* result, int argc,
                                     ScriptValue** args)
{
    g_ScriptCallSeen.argc = argc;
    g_ScriptCallSeen.args.clear();
    for (int i = 0; i < argc; ++i) g_ScriptCallSeen.args.push_back(ScriptValue_ToReal(args[i]));
    ScriptValue_SetReal(result, 42.0);
    return result;
}

TEST_F(ResourceBuiltinTest, ScriptExecutePassesAtMostFifteenArguments)
{
    StartSmallGame();
    const SCompiledCodeEntry code[1] = {{"qvx_Script_scr_record", ResourceTest_RecordArgs}};
    SCompiledGameInfo info{};
    info.codeCount = 1;
    info.codeTable = code;
    SCompiledGameInfo* savedInfo = g_pCompiledGameInfo;
    g_pCompiledGameInfo = &info;
    TestResources::LoadScripts({"recordScore"}, {0});
    ASSERT_TRUE(Script_Prepare());

    EXPECT_EQ(CallReal("script_exists", {0}), 1.0);
    EXPECT_EQ(CallText("script_get_name", {0}), "recordScore");
    EXPECT_EQ(CallText("script_get_text", {0}), "");
    EXPECT_EQ(CallReal("script_execute", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}),
              42.0);
    EXPECT_EQ(g_ScriptCallSeen.argc, 15);
    ASSERT_EQ(g_ScriptCallSeen.args.size(), 15u);
    EXPECT_EQ(g_ScriptCallSeen.args.front(), 1.0);
    EXPECT_EQ(g_ScriptCallSeen.args.back(), 15.0);
    EXPECT_EQ(g_ArgumentCount, 0);
    EXPECT_TRUE(
        ReportSeenDuring([&] { Call("script_execute", {7, 1}); }).Contains("Trying to execute non-existing script."));

    TestResources::FreeScripts();
    g_pCompiledGameInfo = savedInfo;
}

TEST_F(ResourceBuiltinTest, TimeLineMomentsKeepOneActionPerStep)
{
    StartSmallGame();
    const double t = CallReal("timeline_add", {});
    EXPECT_EQ(CallReal("timeline_exists", {t}), 1.0);
    Call("timeline_moment_add_script", {t, 10, 3});
    Call("timeline_moment_add_script", {t, 5, 1});
    Call("timeline_moment_add_script", {t, 10, 4});
    EXPECT_EQ(CallReal("timeline_size", {t}), 2.0);
    EXPECT_EQ(CallReal("timeline_max_moment", {t}), 10.0);
    const CTimeLine* line = TimeLine_ByIndex(int32_t(t));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetMomentTime(0), 5);
    EXPECT_EQ(line->GetMomentEvent(1), TimeLine_ScriptEntry(4));
    Call("timeline_moment_clear", {t, 7});   // no moment there
    EXPECT_EQ(CallReal("timeline_size", {t}), 2.0);
    Call("timeline_moment_clear", {t, 5});
    EXPECT_EQ(CallReal("timeline_size", {t}), 1.0);
    // A missing time line leaves the result of the size query as it was.
    TestValue result;
    CallBuiltin("timeline_size", result, {t + 10});
    EXPECT_EQ(result->Kind(), uint32_t(KIND_UNDEFINED));
    EXPECT_EQ(CallReal("timeline_delete", {t}), 1.0);
    EXPECT_TRUE(ReportSeenDuring([&] { CallReal("timeline_delete", {t}); })
                    .Contains("Trying to delete non-existing timeline."));
}

TEST_F(ResourceBuiltinTest, ObjectsParentsAndFlags)
{
    StartSmallGame();
    EXPECT_EQ(CallText("object_get_name", {1}), "obj_child");
    EXPECT_EQ(CallReal("object_get_parent", {1}), 0.0);
    EXPECT_EQ(CallReal("object_is_ancestor", {1, 0}), 1.0);
    EXPECT_EQ(CallReal("object_is_ancestor", {0, 0}), 0.0);
    EXPECT_EQ(CallReal("object_is_ancestor", {9, 0}), -1.0);
    EXPECT_EQ(CallReal("object_get_solid", {9}), -1.0);

    // Making the parent a child of its own child is refused.
    SeenReport cycle = ReportSeenDuring([&] { Call("object_set_parent", {0, 1}); });
    EXPECT_TRUE(cycle.Contains("Creating a cycle in the parent relation.")) << cycle.text;
    EXPECT_EQ(CallReal("object_get_parent", {0}), -1.0);
    EXPECT_TRUE(ReportSeenDuring([&] { Call("object_set_parent", {1, 9}); }).Contains("Setting a non-existing parent."));

    // Removing the parent rebuilds the event lists: the child no longer
    // inherits the create event.
    Call("object_set_parent", {1, -1});
    EXPECT_EQ(CallReal("object_get_parent", {1}), -1.0);
    EXPECT_EQ(Object_Find(1)->parentObject, nullptr);

    Call("object_set_solid", {2, 0.5});
    Call("object_set_visible", {2, 0.49});
    EXPECT_EQ(CallReal("object_get_solid", {2}), 1.0);
    EXPECT_EQ(CallReal("object_get_visible", {2}), 0.0);
    Call("object_set_depth", {2, -7.9});
    EXPECT_EQ(CallReal("object_get_depth", {2}), -7.0);

    const double added = CallReal("object_add", {});
    EXPECT_EQ(added, 3.0);
    EXPECT_EQ(CallText("object_get_name", {added}), "__newobject3");
    EXPECT_TRUE(ReportSeenDuring([&] { CallReal("object_delete", {9}); }).Contains("Trying to delete non-existing object."));
}

TEST_F(ResourceBuiltinTest, ARoomBuiltAtRunTimeRuns)
{
    StartSmallGame();
    const double r = CallReal("room_add", {});
    EXPECT_EQ(CallReal("room_exists", {r}), 1.0);
    Call("room_set_width", {r, 320});
    Call("room_set_caption", {r, "built"});
    const double id = CallReal("room_instance_add", {r, 12.7, 30.2, 2});
    EXPECT_EQ(id, double(g_LastInstanceId));
    EXPECT_EQ(CallReal("room_instance_add", {r + 10, 0, 0, 2}), -1.0);

    // Background layers and views outside 0..7 change nothing.
    Call("room_set_background", {r, 8, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    Call("room_set_view", {r, 0, 1, 0, 0, 100, 80, 0, 0, 100, 80, 8, 8, -1, -1, -1});
    Call("room_set_view_enabled", {r, 1});
    const CGameRoom* room = Room_ByIndex(int32_t(r));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->width, 320);
    ASSERT_NE(room->views[0], nullptr);
    EXPECT_EQ(room->views[0]->portWidth, 100);
    EXPECT_TRUE(room->viewsEnabled);

    // Tiles: the background is checked first.
    const SeenReport noBackground = ReportSeenDuring([&] {
        EXPECT_EQ(CallReal("room_tile_add", {r + 10, 99, 0, 0, 16, 16, 0, 0, 100}), -1.0);
    });
    EXPECT_TRUE(noBackground.Contains("Background does not exist.")) << noBackground.text;

    EventGame::ClearCalls();
    Call("room_goto", {r});
    RunFrames(2);
    EXPECT_EQ(g_CurrentRoomIndex, int32_t(r));
    CObjectInstance* made = Instance_Find(int32_t(id));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->x, 12.0f);
    EXPECT_EQ(made->y, 30.0f);
    bool created = false;
    for (const EventGame::Call& c : EventGame::Calls())
        if (c.unit == 2 && c.self == int32_t(id)) created = true;
    EXPECT_TRUE(created);
}

} // namespace resource_test
