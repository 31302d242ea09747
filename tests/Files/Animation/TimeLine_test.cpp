// Time lines: moment lookups and edits, the "TMLN" chunk and the time-line
// table.
#include "Files/Animation/TimeLine_Main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Animation/TimeLine_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Object/Event_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"

namespace timeline_test {

std::vector<int32_t> Steps(const CTimeLine& tl)
{
    std::vector<int32_t> steps;
    for (int32_t i = 0; i < tl.GetMomentCount(); ++i) steps.push_back(tl.GetMomentTime(i));
    return steps;
}

// Moments at steps 10 and 20 (calling scripts 1 and 2).
void Moments10And20(CTimeLine* tl)
{
    tl->InsertMomentScript(20, 2);
    tl->InsertMomentScript(10, 1);
}

TEST(TimeLineMoments, FindFirstAtOrAfterAndLastAtOrBefore)
{
    CTimeLine tl;
    EXPECT_EQ(tl.FindFirstMomentAtOrAfter(5), 0);   // empty
    EXPECT_EQ(tl.FindLastMomentAtOrBefore(5), -1);
    Moments10And20(&tl);
    struct Case {
        double t;
        int32_t first, last;
    };
    const Case cases[] = {{5, 0, -1}, {9, 0, -1}, {10, 0, 0}, {10.5, 1, 0}, {19.9, 1, 0},
                          {20, 1, 1}, {21, 2, 1}, {25, 2, 1}, {-1e9, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(tl.FindFirstMomentAtOrAfter(c.t), c.first);
        EXPECT_EQ(tl.FindLastMomentAtOrBefore(c.t), c.last);
    }
    EXPECT_EQ(tl.FindMoment(20), 1);
    EXPECT_EQ(tl.FindMoment(15), -1);
    EXPECT_EQ(tl.GetMomentEvent(2), 0);
    EXPECT_EQ(tl.GetMomentTime(-1), 0);
}

TEST(TimeLineMoments, InsertingAScriptKeepsTheStepsAscendingAndNeverDoubles)
{
    struct Case {
        int32_t step;
        std::vector<int32_t> steps;
    };
    const Case cases[] = {{15, {10, 15, 20}}, {30, {10, 20, 30}}, {5, {5, 10, 20}}, {20, {10, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        CTimeLine tl;
        Moments10And20(&tl);
        tl.InsertMomentScript(c.step, 7);
        EXPECT_EQ(Steps(tl), c.steps);
        const TimeLineEntry entry = tl.GetMomentEvent(tl.FindMoment(c.step));
        ASSERT_TRUE(TimeLine_EntryIsScript(entry));
        EXPECT_EQ(TimeLine_EntryScript(entry), c.step == 20 ? 2 : 7);
    }
    CTimeLine empty;
    empty.InsertMomentScript(3, 0);
    EXPECT_EQ(Steps(empty), std::vector<int32_t>{3});
    EXPECT_EQ(empty.GetMomentEvent(0), 1);   // script 0 is stored as 0 * 2 + 1
}

TEST(TimeLineMoments, ClearingRemovesOnlyAnExactStep)
{
    CTimeLine tl;
    Moments10And20(&tl);
    tl.ClearMoment(15);
    EXPECT_EQ(Steps(tl), (std::vector<int32_t>{10, 20}));
    tl.ClearMoment(25);
    EXPECT_EQ(Steps(tl), (std::vector<int32_t>{10, 20}));
    tl.ClearMoment(10);
    EXPECT_EQ(Steps(tl), std::vector<int32_t>{20});
    EXPECT_EQ(TimeLine_EntryScript(tl.GetMomentEvent(0)), 2);
    tl.ClearMoments();
    EXPECT_EQ(tl.GetMomentCount(), 0);
    tl.ClearMoment(20);   // nothing to clear
}

// ---- Loading and the table ------------------------------------------------------------

class TimeLineTest : public GameDataTest {
protected:
    void TearDown() override
    {
        TimeLine_FreeAll();
        GameDataTest::TearDown();
    }
    std::vector<uint8_t> Block(const std::vector<FormTimeLine>& timeLines)
    {
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        b.SetOptions(FormOptions{});
        b.AddTimeLineChunk(timeLines);
        return b.Build();
    }
};

FormTimeLine Tl(const std::string& name, std::vector<std::pair<int32_t, int32_t>> moments)
{
    FormTimeLine tl;
    tl.name = name;
    for (const auto& [step, code] : moments) tl.moments.push_back({step, FormActions{code, false}});
    return tl;
}

TEST_F(TimeLineTest, TheChunkGivesEachTimeLineItsNameAndMoments)
{
    FormTimeLine gap;
    gap.emptySlot = true;
    ASSERT_TRUE(LoadAndWalk(Block({Tl("timeline_intro", {{10, 5}, {20, 6}}), gap, Tl("timeline_intro", {})})));
    EXPECT_EQ(TimeLine_Count(), 3);
    EXPECT_STREQ(TimeLine_NameOf(0), "timeline_intro");
    EXPECT_FALSE(TimeLine_IsValid(1));
    EXPECT_STREQ(TimeLine_NameOf(1), "<undefined>");
    EXPECT_STREQ(TimeLine_NameOf(3), "<undefined>");
    EXPECT_EQ(TimeLine_ByIndex(1), nullptr);
    EXPECT_EQ(TimeLine_IndexOfName("timeline_intro"), 0);   // the lower of two
    EXPECT_EQ(TimeLine_IndexOfName("TIMELINE_INTRO"), -1);

    CTimeLine* tl = TimeLine_ByIndex(0);
    ASSERT_NE(tl, nullptr);
    EXPECT_EQ(Steps(*tl), (std::vector<int32_t>{10, 20}));
    CEvent* second = TimeLine_EntryEvent(tl->GetMomentEvent(1));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->HasCode());
    EXPECT_EQ(second->code->index, 6);

    // The moment becomes a script call in place; its code goes.
    tl->SetMomentScript(10, 4);
    EXPECT_EQ(Steps(*tl), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(TimeLine_EntryScript(tl->GetMomentEvent(0)), 4);
    EXPECT_EQ(TimeLine_EntryEvent(tl->GetMomentEvent(1)), second);

    const int32_t savedType = g_EventType;
    const int32_t savedNumber = g_EventNumber;
    const int32_t savedObject = g_EventObject;
    EXPECT_TRUE(TimeLine_Prepare());
    EXPECT_EQ(g_EventType, EVENT_TYPE_TIMELINE);
    EXPECT_EQ(g_EventObject, 2);
    g_EventType = savedType;
    g_EventNumber = savedNumber;
    g_EventObject = savedObject;
}

TEST_F(TimeLineTest, AddedTimeLinesAreNamedByIndexAndDeletingLeavesTheSlotEmpty)
{
    ASSERT_TRUE(LoadAndWalk(MinimalBlock()));
    EXPECT_EQ(TimeLine_Count(), 0);
    EXPECT_EQ(TimeLine_Add(), 0);
    EXPECT_STREQ(TimeLine_NameOf(0), "__newtimeline0");
    EXPECT_EQ(TimeLine_Add(), 1);
    EXPECT_EQ(TimeLine_ByIndex(1)->GetMomentCount(), 0);

    EXPECT_TRUE(TimeLine_Delete(0));
    EXPECT_FALSE(TimeLine_Delete(0));
    EXPECT_FALSE(TimeLine_Delete(9));
    EXPECT_FALSE(TimeLine_IsValid(0));
    // Index 1 still names the same time line; new ones get new indexes.
    EXPECT_STREQ(TimeLine_NameOf(1), "__newtimeline1");
    EXPECT_EQ(TimeLine_IndexOfName("__newtimeline1"), 1);
    EXPECT_EQ(TimeLine_Add(), 2);
}

TEST_F(TimeLineTest, AMomentCountPastTheDataIsDamage)
{
    std::vector<uint8_t> block = Block({Tl("tl", {{1, 0}})});
    // The moment count follows the name word of the only record.
    FormBuilder probe(14);
    probe.SetGeneral(FormGeneral{});
    probe.SetOptions(FormOptions{});
    probe.AddTimeLineChunk({Tl("tl", {{1, 0}})});
    probe.Build();
    uint32_t tmln = 0;
    for (const auto& place : probe.Places())
        if (place.tag == "TMLN") tmln = place.header;
    const uint32_t record = FormRead32(block, tmln + 12);
    FormWrite32(block, record + 4, 0x20000000u);
    EXPECT_FALSE(LoadAndWalk(block));
    EXPECT_NE(std::string(GameData_DamageText()).find("moments do not fit"), std::string::npos)
        << GameData_DamageText();
}

} // namespace timeline_test
