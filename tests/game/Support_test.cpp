// The script support layer: values and their operators, variable cells,
// built-in calls and their argument order, with blocks, script calls,
// events, the string builder, errors and the compiled code table.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Common.h"
#include "Files/Code/Code_Function.h"
#include "Files/Run/Run_Instance.h"
#include "Platform/MemoryManager.h"
#include "game/GameHarness.h"
#include "game/scripts/foundation/Foundation.h"
#include "support/ValueTestUtil.h"

using ::testing::HasSubstr;
using qvx::Real;
using qvx::Value;

namespace {

std::string SupportText(const Value& v)
{
    char* text = ScriptValue_ToNewText(v.Raw());
    std::string out = text != nullptr ? text : "";
    Runtime_Free(text);
    return out;
}

// ---- Test units --------------------------------------------------------------------

// What the with-block units saw: the id of self for each visit, and of other.
std::vector<int32_t> g_SupportVisited;
std::vector<int32_t> g_SupportOthers;
int32_t g_SupportTarget = 0;

struct SupportWithAll : qvx::Script {
    using Script::Script;
    Value Run()
    {
        QVX_WITH(g_SupportTarget)
        {
            g_SupportVisited.push_back(self->id);
            g_SupportOthers.push_back(other->id);
        }
        return self->id;
    }
};

struct SupportWithBreak : qvx::Script {
    using Script::Script;
    Value Run()
    {
        QVX_WITH(g_SupportTarget)
        {
            g_SupportVisited.push_back(self->id);
            break;
        }
        return self != nullptr ? self->id : -1;
    }
};

// Returns from inside the block; the caller checks self and other after.
struct SupportWithReturn : qvx::Script {
    using Script::Script;
    Value Run()
    {
        QVX_WITH(g_SupportTarget)
        {
            return self->id;
        }
        return -1;
    }
};

// A with over other swaps self and other for its body.
struct SupportWithOther : qvx::Script {
    using Script::Script;
    Value Run()
    {
        QVX_WITH(TARGET_OTHER)
        {
            g_SupportVisited.push_back(self->id);
            g_SupportOthers.push_back(other->id);
        }
        g_SupportVisited.push_back(self->id);
        g_SupportOthers.push_back(other->id);
        return 0;
    }
};

// Destroys instances while a with block walks them: on its first visit the
// body destroys the instance the block visits last and creates a new one; every
// visit then destroys self.
int32_t g_SupportDestroyId = -1;
int32_t g_SupportCreateId = -1;
int32_t g_SupportDoomed = 0;
struct SupportWithDestroys : qvx::Script {
    using Script::Script;
    Value Run()
    {
        QVX_WITH(g_SupportTarget)
        {
            g_SupportVisited.push_back(self->id);
            if (g_SupportVisited.size() == 1) {
                QVX_WITH(g_SupportDoomed) { CallId(g_SupportDestroyId, {}); }
                CallId(g_SupportCreateId, {0, 0, g_SupportTarget});
            }
            CallId(g_SupportDestroyId, {});
        }
        return self->id;
    }
};
struct SupportRecordsDestroy : qvx::Script {
    using Script::Script;
    Value Run() { g_SupportOthers.push_back(self->id); return 0; }
};

// Two random draws as the two arguments of one call.
int32_t g_SupportProbeId = -1;
struct SupportTwoDraws : qvx::Script {
    using Script::Script;
    Value Run() { return CallId(g_SupportProbeId, {Call(qvx::F::irandom, {1000000}), Call(qvx::F::irandom, {1000000})}); }
};

struct SupportArgCount : qvx::Script {
    using Script::Script;
    Value Run() { return ArgCount(); }
};

struct SupportCallsScript : qvx::Script {
    using Script::Script;
    Value Run()
    {
        return CallScript(qvx_Script_angleDifference, {Arg(0), Arg(1)}) + CallScript(qvx_Script_pole, {-3});
    }
};

struct SupportReadsMissingArg : qvx::Script {
    using Script::Script;
    Value Run() { return Arg(2); }
};

// Global and instance cells and built-in variables.
struct SupportVariables : qvx::Script {
    using Script::Script;
    Value Run()
    {
        Global(qvx::G::logenabled) = Global(qvx::G::logenabled).AsReal() + 1;
        Self(qvx::I::numtext) = "seven";
        Self(qvx::I::numtext) += Value("!");
        Self(qvx::I::goto_) = 10;
        Self(qvx::I::goto_) -= 4;
        Self(qvx::I::goto_) *= 2;
        Set(qvx::B::x, 25);                                      // through the setter
        Set(g_SupportTarget, qvx::I::realval, Value(3.5));       // every instance of the target
        return Get(g_SupportTarget, qvx::I::realval);
    }
};

// Events: the order the units ran in.
std::vector<std::string> g_SupportEvents;
struct SupportParentUser0 : qvx::Script {
    using Script::Script;
    Value Run() { g_SupportEvents.push_back("parent user 0"); return 0; }
};
struct SupportChildUser0 : qvx::Script {
    using Script::Script;
    Value Run()
    {
        g_SupportEvents.push_back("child user 0");
        EventInherited();
        g_SupportEvents.push_back("child user 0 after inherited");
        return 0;
    }
};
struct SupportLoneUser1 : qvx::Script {
    using Script::Script;
    Value Run() { g_SupportEvents.push_back("lone user 1"); EventInherited(); return 0; }
};
struct SupportPerformsUser : qvx::Script {
    using Script::Script;
    Value Run() { EventUser(ArgReal(0).d > 0.5 ? 1 : 0); return 0; }
};

} // namespace

class SupportTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        g_SupportVisited.clear();
        g_SupportOthers.clear();
        g_SupportEvents.clear();
    }
};

// ---- Values ------------------------------------------------------------------------

TEST(SupportValue, OperatorsFollowTheLeftOperandsKind)
{
    EXPECT_EQ(SupportText(Value(2) + Value(3)), "5");
    EXPECT_EQ(SupportText(Value("ab") + Value("cd")), "abcd");
    EXPECT_THAT(ErrorRaisedBy([] { Value r = Value("ab") + Real(1); }), HasSubstr("unable to add a number to string"));
    EXPECT_TRUE((Value() + Real(1)).IsUndefined());
    EXPECT_EQ(SupportText(Value(10) - Value("x")), "10");
    EXPECT_EQ(SupportText(Real(10) - Value("x")), "10");
    EXPECT_THAT(ErrorRaisedBy([] { Value r = Value("x") * Real(2); }), HasSubstr("invalid type for *="));
    EXPECT_TRUE((Real(2) * Value("x")).IsReal());   // a constant left is a real
    // Plain numbers take the constant forms.
    EXPECT_EQ(SupportText(Value(2) + 1), "3");
    EXPECT_EQ(SupportText(1.5 + Value(2)), "3.50");
    EXPECT_EQ(SupportText(Value(7) - 2), "5");
    EXPECT_EQ(SupportText(3 * Value(2)), "6");
    EXPECT_EQ(SupportText(Value(7u) + Value(size_t{2}) + Value(true)), "10");
    EXPECT_THAT(ErrorRaisedBy([] { Value r = Value("ab") + 1; }), HasSubstr("unable to add a number to string"));
    EXPECT_EQ((Value(1) / Real(0)).AsReal().d, INFINITY);
    EXPECT_TRUE(std::isnan((Value(0) / Value(0)).AsReal().d));
}

TEST(SupportValue, RealsCompareWithinTheEpsilon)
{
    const Real one(1.0);
    const Real close(1.0 + 1e-11);
    EXPECT_TRUE(one == close);
    EXPECT_FALSE(close > one);
    EXPECT_TRUE(close >= one);
    EXPECT_FALSE(one < close);
    EXPECT_TRUE(Real(1.0 + 1e-9) > one);
    EXPECT_TRUE(Value(1.0) == Value(1.0 + 1e-11));
    EXPECT_FALSE(Value(1.0) == Value("1"));
    EXPECT_FALSE(qvx::Truth(0.5));
    EXPECT_TRUE(qvx::Truth(0.51));
    EXPECT_EQ(qvx::Div(-7, 2).d, -3);
    EXPECT_EQ(qvx::Div(7, 2).d, 3);
    EXPECT_EQ(qvx::Mod(-7, 2).d, -1);
    EXPECT_EQ(qvx::Trunc(-2.7).d, -2);
}

TEST(SupportValue, CopiesDuplicateTextsAndShareArraysUntilAWrite)
{
    Value text("abc");
    Value copy = text;
    EXPECT_NE(copy.Raw()->str, text.Raw()->str);
    EXPECT_STREQ(copy.Text(), "abc");

    Value array;
    qvx::Slot cell(array.Raw());
    cell.SetAt(0, 1);
    cell.SetAt(1, 2);
    Value shared = array;
    ASSERT_TRUE(shared.IsArray());
    EXPECT_EQ(shared.Raw()->arr, array.Raw()->arr);
    qvx::Slot(shared.Raw()).SetAt(0, 9);   // the writer gets its own copy
    EXPECT_EQ(cell.At(0).AsReal().d, 1);
    EXPECT_EQ(qvx::Slot(shared.Raw()).At(0).AsReal().d, 9);
    EXPECT_EQ(cell.At(5).AsReal().d, 0);   // outside the array
    // Moving hands the value over without a copy.
    const char* before = text.Raw()->str;
    Value moved = std::move(text);
    EXPECT_EQ(moved.Raw()->str, before);
    EXPECT_TRUE(text.IsUndefined());
}

TEST(SupportValue, StringBuilderAppendsValuesInTheirTextForm)
{
    qvx::StringBuilder b;
    EXPECT_STREQ(b.Take().Text(), "");
    b << "hp " << Real(2.5) << " of " << Value(40) << " " << Value("x");
    const Value text = b.Take();
    EXPECT_STREQ(text.Text(), "hp 2.50 of 40 x");
    EXPECT_EQ(b.Length(), 0u);
    b << "again";
    EXPECT_STREQ(b.Text(), "again");
}

// ---- The compiled code table ----------------------------------------------------------

TEST(SupportCode, TheTableIsSortedByNameAndFindsUnits)
{
    const SCompiledCodeEntry* table = qvx::CodeTable();
    ASSERT_GT(qvx::CodeCount(), 0);
    for (int32_t i = 1; i < qvx::CodeCount(); ++i) EXPECT_LT(std::strcmp(table[i - 1].name, table[i].name), 0);
    const int32_t pole = qvx::CodeIndexOf("qvx_Script_pole");
    ASSERT_GE(pole, 0);
    EXPECT_EQ(table[pole].function, &qvx_Script_pole);
    EXPECT_EQ(qvx::FindCode("qvx_Script_realToRoman"), &qvx_Script_realToRoman);
    EXPECT_EQ(qvx::CodeIndexOf("qvx_Script_noSuchScript"), -1);
    EXPECT_EQ(qvx::FindCode(nullptr), nullptr);
    EXPECT_EQ(qvx::FindCode("qvx_Script_debug_log_add"), &qvx_Script_debug_log_add);
}

// ---- Names, variables and calls in a loaded game --------------------------------------

TEST_F(SupportTest, NamesAreBoundWhenTheGameLoads)
{
    Start();
    int32_t id = -2;
    ASSERT_TRUE(Function_FindId("irandom", &id));
    EXPECT_EQ(qvx::g_FunctionRefs[qvx::F::irandom].id, id);
    EXPECT_LT(qvx::g_BuiltinVariableRefs[qvx::B::x].id, 10000);   // a built-in variable
    EXPECT_EQ(g_GlobalSlotCount, qvx::G::GLOBAL_SLOT_COUNT);
    EXPECT_EQ(g_InstanceSlotCount, qvx::I::INSTANCE_SLOT_COUNT);
    EXPECT_STREQ(qvx::InstanceSlotName(qvx::I::goto_), "goto");
}

TEST_F(SupportTest, VariablesBySlotAndBuiltInsThroughTheirSetters)
{
    GameHarness::World world;
    world.objects = {{"obj_store", "", {}, 0}};
    Start(world);
    CObjectInstance* a = Create("obj_store", 0, 0);
    CObjectInstance* b = Create("obj_store", 0, 0);
    g_SupportTarget = ObjectIndex("obj_store");
    Global(qvx::G::logenabled) = 4;

    const Value read = GameHarness::RunAs<SupportVariables>(caller);
    EXPECT_EQ(read.AsReal().d, 3.5);
    EXPECT_EQ(Global(qvx::G::logenabled).AsReal().d, 5);
    EXPECT_STREQ(Var(caller, qvx::I::numtext).Get().Text(), "seven!");
    EXPECT_EQ(Var(caller, qvx::I::goto_).AsReal().d, 12);
    EXPECT_EQ(caller->x, 25.0f);
    EXPECT_EQ(Builtin(caller, qvx::B::x).AsReal().d, 25);
    EXPECT_EQ(Var(a, qvx::I::realval).AsReal().d, 3.5);
    EXPECT_EQ(Var(b, qvx::I::realval).AsReal().d, 3.5);
    EXPECT_EQ(Var(caller, qvx::I::realval).AsReal().d, 0);
}

TEST_F(SupportTest, ArgumentsOfACallAreEvaluatedInSourceOrder)
{
    Start();
    Record({"point_direction"});
    ASSERT_TRUE(Function_FindId("point_direction", &g_SupportProbeId));

    Random_SetSeed(1234);
    GameHarness::RunAs<SupportTwoDraws>(caller);
    ASSERT_EQ(Recorded().size(), 1u);
    // The draws the seed gives, one after the other.
    Random_SetSeed(1234);
    struct Draw : qvx::Script {
        using Script::Script;
        Value Run() { return Call(qvx::F::irandom, {1000000}); }
    };
    const std::string a = SupportText(GameHarness::RunAs<Draw>(caller));
    const std::string b = SupportText(GameHarness::RunAs<Draw>(caller));
    ASSERT_NE(a, b);
    EXPECT_EQ(Recorded()[0], "point_direction(" + a + ", " + b + ")");
}

TEST_F(SupportTest, ScriptCallsPassTheirArgumentCount)
{
    Start();
    EXPECT_EQ(GameHarness::RunAs<SupportArgCount>(caller, {1, "two", 3}).AsReal().d, 3);
    EXPECT_EQ(GameHarness::RunAs<SupportCallsScript>(caller, {10, 350}).AsReal().d, 19);
}

TEST_F(SupportTest, ReadingAnArgumentNotPassedIsTheRuntimeError)
{
    Start();
    Value got;
    EXPECT_THAT(ErrorRaisedBy([&] { got = GameHarness::RunAs<SupportReadsMissingArg>(caller, {1, 2}); }),
                HasSubstr("illegal access of argument, argument is not provided to script"));
    EXPECT_TRUE(got.IsUndefined());
}

TEST_F(SupportTest, SlotsOfAMissingInstanceRaiseTheNoInstanceError)
{
    Start();
    struct NoSelf : qvx::Script {
        using Script::Script;
        Value Run() { Self(qvx::I::realval) = 2; return Get(qvx::B::x); }
    };
    EXPECT_THAT(ErrorRaisedBy([] { GameHarness::RunAs<NoSelf>(nullptr); }),
                HasSubstr("Unable to find any instance for object index '-4'"));
}

// ---- with -------------------------------------------------------------------------------

TEST_F(SupportTest, WithVisitsInReverseCollectionOrderWithOtherTheCaller)
{
    GameHarness::World world;
    world.objects = {{"obj_visit", "", {}, 0}, {"obj_none", "", {}, 0}};
    Start(world);
    const int32_t a = Create("obj_visit", 0, 0)->id;
    const int32_t b = Create("obj_visit", 0, 0)->id;
    const int32_t c = Create("obj_visit", 0, 0)->id;
    g_SupportTarget = ObjectIndex("obj_visit");

    EXPECT_EQ(GameHarness::RunAs<SupportWithAll>(caller).AsReal().d, caller->id);   // self restored
    EXPECT_EQ(g_SupportVisited, (std::vector<int32_t>{c, b, a}));
    EXPECT_EQ(g_SupportOthers, (std::vector<int32_t>(3, caller->id)));

    g_SupportVisited.clear();
    g_SupportTarget = ObjectIndex("obj_none");
    EXPECT_EQ(GameHarness::RunAs<SupportWithAll>(caller).AsReal().d, caller->id);
    g_SupportTarget = TARGET_NOONE;
    EXPECT_EQ(GameHarness::RunAs<SupportWithAll>(caller).AsReal().d, caller->id);
    EXPECT_TRUE(g_SupportVisited.empty());
}

TEST_F(SupportTest, WithEndsOnBreakAndReturn)
{
    GameHarness::World world;
    world.objects = {{"obj_visit", "", {}, 0}};
    Start(world);
    Create("obj_visit", 0, 0);
    const int32_t last = Create("obj_visit", 0, 0)->id;
    g_SupportTarget = ObjectIndex("obj_visit");

    EXPECT_EQ(GameHarness::RunAs<SupportWithBreak>(caller).AsReal().d, caller->id);
    EXPECT_EQ(g_SupportVisited, (std::vector<int32_t>{last}));
    // The block's instance list is freed however the body leaves (measured
    // after the first block: the runtime's collecting list grows once).
    const int64_t before = MemoryManager_Total();
    EXPECT_EQ(GameHarness::RunAs<SupportWithReturn>(caller).AsReal().d, last);
    GameHarness::RunAs<SupportWithBreak>(caller);
    EXPECT_EQ(MemoryManager_Total(), before);
}

// The block's list is fixed when it begins: an instance destroyed by the body
// is still visited (its memory lives until the frame ends) and one created by
// the body is not; each destroy event runs once.
TEST_F(SupportTest, WithIsSafeAgainstDestroysInItsBody)
{
    GameHarness::World world;
    world.objects = {{"obj_visit", "", {{1, 0, &GameHarness::Unit<SupportRecordsDestroy>}}, 0}};
    Start(world);
    const int32_t a = Create("obj_visit", 0, 0)->id;
    const int32_t b = Create("obj_visit", 0, 0)->id;
    const int32_t c = Create("obj_visit", 0, 0)->id;
    g_SupportTarget = ObjectIndex("obj_visit");
    g_SupportDoomed = a;
    ASSERT_TRUE(Function_FindId("instance_destroy", &g_SupportDestroyId));
    ASSERT_TRUE(Function_FindId("instance_create", &g_SupportCreateId));

    EXPECT_EQ(GameHarness::RunAs<SupportWithDestroys>(caller).AsReal().d, caller->id);   // self restored
    EXPECT_EQ(g_SupportVisited, (std::vector<int32_t>{c, b, a}));
    EXPECT_EQ(g_SupportOthers, (std::vector<int32_t>{a, c, b}));   // destroy events, once each

    // The destroyed instances are gone after the frame; the created one stays.
    RunFrames(1);
    struct Count : qvx::Script {
        using Script::Script;
        Value Run() { return Call(qvx::F::instance_number, {g_SupportTarget}); }
    };
    EXPECT_EQ(GameHarness::RunAs<Count>(caller).AsReal().d, 1);
    EXPECT_EQ(Instance_Find(a), nullptr);
    EXPECT_EQ(Instance_Find(c), nullptr);
}

TEST_F(SupportTest, WithOverOtherSwapsSelfAndOther)
{
    Start();
    CObjectInstance* second = Create(GameHarness::CALLER_OBJECT, 0, 0);
    std::vector<ScriptValue*> none;
    ScriptValue result;
    ScriptValue_SetReal(&result, 0);
    GameHarness::Unit<SupportWithOther>(caller, second, &result, 0, none.data());
    EXPECT_EQ(g_SupportVisited, (std::vector<int32_t>{second->id, caller->id}));
    EXPECT_EQ(g_SupportOthers, (std::vector<int32_t>{caller->id, second->id}));
}

// ---- Events --------------------------------------------------------------------------------

TEST_F(SupportTest, EventUserAndEventInheritedClimbTheParents)
{
    GameHarness::World world;
    world.objects = {
        {"obj_parent", "", {{7, 10, &GameHarness::Unit<SupportParentUser0>}}, 0},
        {"obj_child", "obj_parent",
         {{7, 10, &GameHarness::Unit<SupportChildUser0>}, {7, 11, &GameHarness::Unit<SupportLoneUser1>}}, 0},
    };
    Start(world);
    CObjectInstance* child = Create("obj_child", 0, 0);

    GameHarness::RunAs<SupportPerformsUser>(child, {0});
    EXPECT_EQ(g_SupportEvents,
              (std::vector<std::string>{"child user 0", "parent user 0", "child user 0 after inherited"}));

    // The parent has no user event 1: inheriting it does nothing.
    g_SupportEvents.clear();
    GameHarness::RunAs<SupportPerformsUser>(child, {1});
    EXPECT_EQ(g_SupportEvents, (std::vector<std::string>{"lone user 1"}));
}

// ---- The harness itself ---------------------------------------------------------------------

struct SupportDrawsItself : qvx::Script {
    using Script::Script;
    Value Run()
    {
        int32_t id = -1;
        Function_FindId("draw_sprite", &id);
        return CallId(id, {-1, 0, Get(qvx::B::x), Get(qvx::B::y)});
    }
};

TEST_F(SupportTest, HarnessRecordsBuiltInsAskedForWhileFramesRun)
{
    GameHarness::World world;
    world.objects = {{"obj_drawn", "", {{8, 0, &GameHarness::Unit<SupportDrawsItself>}}, 0}};
    Start(world);
    Record({"draw_sprite"});
    Create("obj_drawn", 12, 34);
    RunFrames(2);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"draw_sprite(-1, 0, 12, 34)", "draw_sprite(-1, 0, 12, 34)"}));
}
