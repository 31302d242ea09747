// Floating numbers and cut-scenes on the stand-in game data, where the
// game's objects have their indexes.
#include <gtest/gtest.h>

#include <string>

#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;

namespace {

std::string FloatText(const Value& v)
{
    char* text = ScriptValue_ToNewText(v.Raw());
    std::string out = text != nullptr ? text : "";
    Runtime_Free(text);
    return out;
}

} // namespace

class FoundationFloatNumTest : public GameHarnessTest {
protected:
    // The stand-in game with an instance to call from at (100, 200).
    bool StartGame()
    {
        if (!HasStandIn()) return false;
        if (!StartStandIn()) return false;
        from = Command_CreateInstance(qvx::ids::object::obj_player, 100, 200);
        EXPECT_NE(from, nullptr);
        Global(qvx::G::dmgnumscale) = 1;
        Global(qvx::G::shortnum) = 0;
        Global(qvx::G::font).SetAt(0, 11);
        Global(qvx::G::font).SetAt(1, 12);
        return from != nullptr;
    }

    CObjectInstance* Float(double colour, const Value& text, double big, double style)
    {
        const Value id = CallScript("floatNumCreate", {colour, text, big, style, from->id}, from);
        EXPECT_TRUE(id.IsReal());
        return id.IsReal() ? Instance_Find(qvx::ToInt(id.AsReal())) : nullptr;
    }

    CObjectInstance* from = nullptr;
};

TEST_F(FoundationFloatNumTest, NumbersAreFormattedAndWordsKept)
{
    if (!StartGame()) GTEST_SKIP() << "this build makes no stand-in game data";

    // Switched off: nothing is created and no id comes back.
    Global(qvx::G::dmgnumscale) = 0.5;
    const int32_t before = Command_InstanceNumber(qvx::ids::object::floatNum);
    EXPECT_TRUE(CallScript("floatNumCreate", {255, 10, 0, 0, from->id}, from).IsUndefined());
    EXPECT_EQ(Command_InstanceNumber(qvx::ids::object::floatNum), before);
    Global(qvx::G::dmgnumscale) = 1;

    struct Case {
        Value text;
        double shortnum;
        const char* shown;
        double realval;
    };
    const Case cases[] = {
        {"+1234", 0, "+1,234", 1234}, {"+1234", 1, "+1.2K", 1234}, {"+5+", 0, "+5", 5},
        {1234567, 0, "1,234,567", 1234567}, {"Stunned+", 0, "Stunned+", 0}, {999, 1, "999", 999},
    };
    for (const Case& c : cases) {
        Global(qvx::G::shortnum) = c.shortnum;
        CObjectInstance* n = Float(2410532, c.text, 0, 1);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->object_index, qvx::ids::object::floatNum);
        EXPECT_EQ(FloatText(Var(n, qvx::I::numtext).Get()), c.shown) << FloatText(c.text);
        EXPECT_EQ(Var(n, qvx::I::realval).AsReal().d, c.realval) << FloatText(c.text);
        EXPECT_EQ(Var(n, qvx::I::col).AsReal().d, 2410532);
        EXPECT_EQ(Var(n, qvx::I::papi).AsReal().d, from->id);
    }
}

TEST_F(FoundationFloatNumTest, StaticAndThrownStylesMoveDifferently)
{
    if (!StartGame()) GTEST_SKIP() << "this build makes no stand-in game data";

    // A big static number pops from scale 0 to rest at 1.5.
    CObjectInstance* big = Float(255, 50, 1, 0);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(Var(big, qvx::I::scale).AsReal().d, 0);
    EXPECT_EQ(Var(big, qvx::I::tarscale).AsReal().d, 1.5);
    EXPECT_EQ(Var(big, qvx::I::doscale).AsReal().d, 1);
    EXPECT_EQ(Var(big, qvx::I::life).AsReal().d, 50);
    EXPECT_EQ(Builtin(big, qvx::B::alarm, 0).AsReal().d, 50);
    EXPECT_EQ(Var(big, qvx::I::numfont).AsReal().d, 12);
    EXPECT_FLOAT_EQ(Builtin(big, qvx::B::speed).AsReal().d, 0.8);
    EXPECT_EQ(Builtin(big, qvx::B::direction).AsReal().d, 90);
    const double bx = Builtin(big, qvx::B::x).AsReal().d, by = Builtin(big, qvx::B::y).AsReal().d;
    EXPECT_TRUE(bx >= 88 && bx <= 112) << bx;
    EXPECT_TRUE(by >= 152 && by <= 168) << by;

    // A thrown number flies up to the left or right under gravity.
    CObjectInstance* thrown = Float(255, 7, 0, 1);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(Var(thrown, qvx::I::scale).AsReal().d, 1);
    EXPECT_EQ(Var(thrown, qvx::I::tarscale).AsReal().d, 1);
    EXPECT_EQ(Var(thrown, qvx::I::life).AsReal().d, 40);
    EXPECT_EQ(Var(thrown, qvx::I::numfont).AsReal().d, 11);
    EXPECT_FLOAT_EQ(Builtin(thrown, qvx::B::speed).AsReal().d, 5.5);
    EXPECT_FLOAT_EQ(Builtin(thrown, qvx::B::gravity).AsReal().d, 0.2);
    EXPECT_EQ(Builtin(thrown, qvx::B::gravity_direction).AsReal().d, 270);
    const double dir = Builtin(thrown, qvx::B::direction).AsReal().d;
    EXPECT_TRUE((dir >= 75 && dir <= 85) || (dir >= 100 && dir <= 110)) << dir;
    const double tx = Builtin(thrown, qvx::B::x).AsReal().d, ty = Builtin(thrown, qvx::B::y).AsReal().d;
    EXPECT_TRUE(tx >= 97 && tx <= 103 && ty >= 197 && ty <= 203) << tx << ", " << ty;

    // The caller, a player character, is an actor: its number starts above its sprite.
    CObjectInstance* over = Float(255, 7, 0, 1);
    ASSERT_NE(over, nullptr);
    const double height = Builtin(from, qvx::B::sprite_height).AsReal().d;
    const double oy = Builtin(over, qvx::B::y).AsReal().d;
    EXPECT_TRUE(oy >= 197 - height && oy <= 203 - height) << oy << " with height " << height;
}

TEST_F(FoundationFloatNumTest, CutscenesHoldTheStreakAndGiveControlBack)
{
    if (!StartGame()) GTEST_SKIP() << "this build makes no stand-in game data";
    qvx::Seam_Reset();   // the stand-ins the game's start-up called
    Global(qvx::G::killtimer) = 0;
    CallScript("cutsceneBegin", {}, from);
    EXPECT_EQ(Global(qvx::G::cutscene).AsReal().d, 1);
    EXPECT_TRUE(qvx::Seam_Calls().empty());
    Global(qvx::G::killtimer) = 40;
    CallScript("cutsceneBegin", {}, from);
    EXPECT_EQ(qvx::Seam_Calls(), (std::vector<std::string>{"killcountRefreshTime(210)"}));

    Var(from, qvx::I::playercontrol) = 0;
    Var(from, qvx::I::canmove) = 0;
    Var(from, qvx::I::attacking) = 1;
    CallScript("cutsceneEnd", {}, from);
    EXPECT_EQ(Global(qvx::G::cutscene).AsReal().d, 0);
    EXPECT_EQ(Var(from, qvx::I::playercontrol).AsReal().d, 1);
    EXPECT_EQ(Var(from, qvx::I::canmove).AsReal().d, 1);
    EXPECT_EQ(Var(from, qvx::I::attacking).AsReal().d, 0);
}
