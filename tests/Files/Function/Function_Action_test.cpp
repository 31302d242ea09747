#include "Files/Function/Function_Action.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Families.h"
#include "Files/Object/Event_Class.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "support/BuiltinTestUtil.h"
#include "support/EventGame.h"
#include "support/InstanceTestUtil.h"

namespace action_test {

using EventGame::On;
using EventGame::Placed;

// An action called as compiled code calls it, for its real result (or NaN).
double Act(const char* name, CObjectInstance* self, std::initializer_list<TestArg> args)
{
    TestValue r;
    CallBuiltinAs(name, self, nullptr, r, args);
    return r->Kind() == KIND_REAL ? r->real : std::numeric_limits<double>::quiet_NaN();
}

// Actions on a lone instance, with the family registered in a table of
// their own.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterActionFunctions();
        inst = Instance_CreateSimple(100001, 0);
        ParticleSystems_DestroyAll();
        ParticleTypes_DestroyAll();
        DialogTest_Reset();
        savedLives = lives;
        savedScore = score;
    }
    void TearDown() override
    {
        g_ArgumentRelative = false;
        Instance_DestroyAllSimple();
        ParticleSystems_DestroyAll();
        ParticleTypes_DestroyAll();
        DialogTest_Reset();
        lives = savedLives;
        score = savedScore;
    }
    BuiltinTableScope scope;
    CObjectInstance* inst = nullptr;
    int32_t savedLives = 0;
    int32_t savedScore = 0;
};

TEST_F(ActionTest, TheFamilyIsRegisteredInItsOrder)
{
    ASSERT_EQ(g_BuiltinFunctionCount, 136);
    const struct {
        int at;
        const char* name;
        int args;
    } spots[] = {{0, "action_path_old", 3},          {9, "action_set_relative", 1},
                 {42, "action_sound", 2},            {60, "action_message", 1},
                 {95, "action_set_caption", 6},      {96, "action_partsyst_create", 1},
                 {110, "action_partemit_stream", 3}, {111, "action_cd_play", 2},
                 {135, "action_effect", 6}};
    for (const auto& s : spots) {
        EXPECT_STREQ(g_BuiltinFunctions[s.at].name, s.name) << s.at;
        EXPECT_EQ(g_BuiltinFunctions[s.at].argCount, s.args) << s.name;
    }
    for (int i = 0; i < g_BuiltinFunctionCount; ++i)
        EXPECT_EQ(std::strncmp(g_BuiltinFunctions[i].name, "action_", 7), 0) << g_BuiltinFunctions[i].name;
}

TEST_F(ActionTest, RelativeMovesAndAmounts)
{
    inst->SetPosition(10, 20);
    Act("action_move_to", inst, {5, 0});
    EXPECT_EQ(inst->x, 5.0f);
    Act("action_set_relative", inst, {1});
    Act("action_move_to", inst, {5, 0});
    EXPECT_EQ(inst->x, 10.0f);
    EXPECT_EQ(inst->y, 0.0f);
    Act("action_set_hspeed", inst, {2});
    Act("action_set_hspeed", inst, {3});
    EXPECT_EQ(inst->hspeed, 5.0f);
    Act("action_set_relative", inst, {0.4});
    EXPECT_FALSE(g_ArgumentRelative);
}

TEST_F(ActionTest, AlarmsAddOnlyToARunningAlarm)
{
    inst->SetAlarm(0, -1);
    inst->SetAlarm(1, 10);
    Act("action_set_relative", inst, {1});
    Act("action_set_alarm", inst, {30, 0});
    Act("action_set_alarm", inst, {30, 1});
    EXPECT_EQ(inst->GetAlarm(0), 30);
    EXPECT_EQ(inst->GetAlarm(1), 40);
}

TEST_F(ActionTest, MoveDirectionCodes)
{
    inst->SetSpeed(4);
    inst->SetDirection(90);
    Act("action_move", inst, {"000010000", 3});
    EXPECT_EQ(inst->speed, 0.0f);
    EXPECT_EQ(inst->direction, 0.0f);
    Act("action_move", inst, {"000001000", 3});   // position 5: right
    EXPECT_EQ(inst->speed, 3.0f);
    EXPECT_EQ(inst->direction, 0.0f);
    Act("action_move", inst, {"010000000", 2});   // position 1: down
    EXPECT_EQ(inst->direction, 270.0f);
    const SeenReport wrong = ReportSeenDuring([&] { Act("action_move", inst, {"00001000", 9}); });
    EXPECT_TRUE(wrong.Contains("Wrong argument to action_move().")) << wrong.text;
    EXPECT_FALSE(wrong.fatal);
    EXPECT_EQ(inst->speed, 2.0f);
    Act("action_move", inst, {"000000000", 9});   // no direction marked: nothing
    EXPECT_EQ(inst->speed, 2.0f);
}

TEST_F(ActionTest, CompareValues)
{
    EXPECT_EQ(Act("action_if_variable", inst, {"abc", "abd", 1}), 1.0);
    EXPECT_EQ(Act("action_if_variable", inst, {"abc", "abd", 2}), 0.0);
    EXPECT_EQ(Act("action_if_variable", inst, {3, 3, 0}), 1.0);
    EXPECT_EQ(Act("action_if_variable", inst, {3, 4, 3}), 1.0);
    EXPECT_EQ(Act("action_if_variable", inst, {3, 4, 4}), 0.0);
    double mixed = -1;
    const SeenReport seen = ReportSeenDuring([&] { mixed = Act("action_if_variable", inst, {"3", 3, 0}); });
    EXPECT_TRUE(seen.Contains("Cannot compare arguments.")) << seen.text;
    EXPECT_EQ(mixed, 0.0);
}

TEST_F(ActionTest, ScoreLivesAndChecks)
{
    score = 10;
    Act("action_set_relative", inst, {1});
    Act("action_set_score", inst, {5.4});
    EXPECT_EQ(score, 15);
    EXPECT_EQ(Act("action_if_score", inst, {20, 1}), 1.0);
    EXPECT_EQ(Act("action_if_score", inst, {15, 0}), 1.0);
    EXPECT_EQ(Act("action_if_dice", inst, {1}), 1.0);
    EXPECT_EQ(Act("action_if_dice", inst, {0.5}), 1.0);
}

TEST_F(ActionTest, MessagesWorkOnACopyOfTheText)
{
    TestValue text;
    ScriptValue_SetString(&text.v, "one#two");
    TestValue r;
    CallBuiltinOn("action_message", r, {&text.v});
    EXPECT_EQ(r->real, 1.0);
    EXPECT_STREQ(text->str, "one#two");   // the caller's text is unchanged
    EXPECT_EQ(DialogTest_Last(EDialogKind::Message).text, "one\rtwo");
    Act("action_message", inst, {2.5});
    EXPECT_EQ(DialogTest_Last(EDialogKind::Message).text, "2.500000e+00");
    DialogTest_QueueAnswer({{EDialogPress::Ok}, "", ""});
    EXPECT_EQ(Act("action_if_question", inst, {"Go?"}), 1.0);
    EXPECT_EQ(DialogTest_Last(EDialogKind::Question).title, "");
}

TEST_F(ActionTest, CreatingFromMissingObjects)
{
    const SeenReport none = ReportSeenDuring([&] { Act("action_create_object_random", inst, {50, 51, 52, 53, 0, 0}); });
    EXPECT_EQ(none.text, "");
    const SeenReport one = ReportSeenDuring([&] { Act("action_create_object", inst, {77, 0, 0}); });
    EXPECT_TRUE(one.Contains("Creating instance for non-existing object: 77")) << one.text;
}

TEST_F(ActionTest, ParticleSlotsAndTheActionSystem)
{
    // Before any system: slot 0 holds 0, so a burst reports nothing and goes
    // to emitter 0 of a system made for it, which has no such emitter.
    const SeenReport early = ReportSeenDuring([&] { Act("action_partemit_burst", inst, {0, 0, 5}); });
    EXPECT_EQ(early.text, "");
    ASSERT_TRUE(ParticleSystem_Exists(0));
    EXPECT_EQ(ParticleSystem_ParticleCount(0), 0);

    Act("action_partsyst_create", inst, {-50});
    EXPECT_EQ(ParticleSystem_Get(0)->depth, -50.0f);
    const SeenReport later = ReportSeenDuring([&] { Act("action_partemit_burst", inst, {0, 0, 5}); });
    EXPECT_TRUE(later.Contains("The particle emitter must first be created.")) << later.text;
    Act("action_parttype_life", inst, {3, 5, 9});
    Act("action_parttype_color", inst, {3, 0, 255, 65280, 1, 0});
    ASSERT_TRUE(ParticleType_Exists(0));
    EXPECT_EQ(ParticleType_Get(0)->lifeMin, 5);
    EXPECT_EQ(ParticleType_Get(0)->lifeMax, 9);
    EXPECT_EQ(ParticleType_Get(0)->alphaEnd, 0.0f);
    Act("action_partemit_create", inst, {2, 1, 0, 10, 0, 20});
    Act("action_partemit_burst", inst, {2, 3, 4});
    EXPECT_EQ(ParticleSystem_ParticleCount(0), 4);
    Act("action_parttype_life", inst, {16, 1, 2});   // outside the slots: nothing
    EXPECT_FALSE(ParticleType_Exists(1));
    Act("action_partsyst_destroy", inst, {});
    EXPECT_FALSE(ParticleSystem_Exists(0));
}

// ---- Inside a running game ----

class ActionGameTest : public EventGameTest {
protected:
    void TearDown() override
    {
        g_ArgumentRelative = false;
        EventGameTest::TearDown();
    }
};

TEST_F(ActionGameTest, EachEventStartsWithRelativeOff)
{
    FormObject mover = EventGame::Object("mover", {On(3, 0, 1)});
    FixtureRoom room;
    room.instances = {Placed(0, 100001, 10, 0)};
    static std::vector<bool> seen;
    seen.clear();
    EventGame::SetAction(1, [](CObjectInstance* self, CObjectInstance*) {
        seen.push_back(g_ArgumentRelative);
        CallRealAs("action_set_relative", self, {1}, nullptr, 0);
        CallRealAs("action_move_to", self, {5, 0}, nullptr, 0);
    });
    StartGame(EventGame::Game({mover}, {room}));
    HandleStep(0);
    HandleStep(0);
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_EQ(Instance_Find(100001)->x, 20.0f);
}

TEST_F(ActionGameTest, NoMoreLivesRunsOnlyWhenLivesRunOut)
{
    FormObject watcher = EventGame::Object("watcher", {On(7, 6, 2)});
    FixtureRoom room;
    room.instances = {Placed(0, 100001)};
    StartGame(EventGame::Game({watcher}, {room}));
    CObjectInstance* self = Instance_Find(100001);
    lives = 1;
    EventGame::ClearCalls();
    CallRealAs("action_set_life", self, {0}, nullptr, 0);
    EXPECT_EQ(UnitTrace(), std::vector<std::string>{"2:100001"});
    EventGame::ClearCalls();
    CallRealAs("action_set_life", self, {-1}, nullptr, 0);
    EXPECT_TRUE(UnitTrace().empty());
}

} // namespace action_test
