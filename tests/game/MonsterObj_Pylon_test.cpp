// The healing pylon: it always faces right, and after each cast it takes a
// random foe in reach, in sight and inside the view as its next target.
#include <map>

#include "game/MonsterObjFixture.h"

using qvx::Value;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

class MonsterObjPylonTest : public MonsterObjTest {
protected:
    void SetUp() override
    {
        MonsterObjTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A floor of 40 x 30 cells and a view from 0, 0 to 640, 480.
        const Value grid = CallBuiltin("ds_grid_create", {40, 30});
        CallBuiltin("ds_grid_clear", {grid, 1});
        Global(qvx::G::DUNGEON) = grid;
        SetBuiltin(caller, qvx::B::view_xview, 0, 0);
        SetBuiltin(caller, qvx::B::view_yview, 0, 0);
        SetBuiltin(caller, qvx::B::view_wview, 640, 0);
        SetBuiltin(caller, qvx::B::view_hview, 480, 0);
        pylon = Spawn(obj::obj_pylon, 320, 240);
        Var(pylon, I::foe) = obj::friendly;
        Var(pylon, I::LOS) = 200;
        Var(caller, I::death) = 1;   // the owner of the tests is no candidate
    }
    // A living friendly actor at the spot.
    CObjectInstance* Foe(float x, float y)
    {
        CObjectInstance* f = Spawn(obj::obj_pet_zombie, x, y);
        Var(f, I::death) = 0;
        return f;
    }
    double Cast()
    {
        Perform<7, 14>(pylon);
        return Num(pylon, I::target);
    }
    void Wall(int cx, int cy) { CallBuiltin("ds_grid_set", {Global(qvx::G::DUNGEON), cx, cy, 10}); }

    CObjectInstance* pylon = nullptr;
};

TEST_F(MonsterObjPylonTest, AlwaysDrawnFacingRight)
{
    SetBuiltin(pylon, qvx::B::image_xscale, -1);
    Perform<3, 2>(pylon);
    EXPECT_EQ(Built(pylon, qvx::B::image_xscale), 1);
}

TEST_F(MonsterObjPylonTest, OnlyALivingVisibleFoeInReachAndSightIsTaken)
{
    EXPECT_EQ(Cast(), -4);   // nobody around

    CObjectInstance* near = Foe(420, 240);
    EXPECT_EQ(Cast(), Id(near));
    EXPECT_EQ(Cast(), Id(near));   // after every cast again

    Var(near, I::death) = 1;
    EXPECT_EQ(Cast(), -4);
    Var(near, I::death) = 0;

    // Invisible: seen within a tenth of the sight range only.
    PutBuff(near, 2);
    EXPECT_EQ(Cast(), -4);   // at half the range
    SetBuiltin(near, qvx::B::x, 330);
    EXPECT_EQ(Cast(), Id(near));   // at a twentieth
    Command_DestroyInstance(near);

    CObjectInstance* far = Foe(320, 441);   // 201 away
    EXPECT_EQ(Cast(), -4);
    SetBuiltin(far, qvx::B::y, 439);
    EXPECT_EQ(Cast(), Id(far));
    Wall(10, 10);   // the cell at 320..352, 320..352 lies on the line
    EXPECT_EQ(Cast(), -4);
    Command_DestroyInstance(far);

    CObjectInstance* outside = Foe(200, 100);
    SetBuiltin(pylon, qvx::B::x, 700);   // the pylon itself stands outside the view
    SetBuiltin(outside, qvx::B::x, 660);
    EXPECT_EQ(Cast(), -4);   // the foe is outside the view
    SetBuiltin(outside, qvx::B::x, 620);
    EXPECT_EQ(Cast(), Id(outside));
}

TEST_F(MonsterObjPylonTest, TwoCandidatesAreEachTakenAboutHalfTheTime)
{
    CObjectInstance* a = Foe(300, 240);
    CObjectInstance* b = Foe(340, 240);
    std::map<double, int> seen;
    for (int i = 0; i < 200; ++i) ++seen[Cast()];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[Id(a)], 60);
    EXPECT_GT(seen[Id(b)], 60);
}
