// The special costs: Death Shroud and Soul Eater need and take souls, shown
// to the player when short; every other skill passes and takes nothing.
#include "game/ActorsCombatFixture.h"

namespace G = qvx::G;

class SkillsCostTest : public ActorsCombatTest {
protected:
    void SetUp() override
    {
        ActorsCombatTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        IndexSkills();
        CallScript("announcementIni");
        caster_ = Player(0);
        qvx::Seam_Reset();
    }

    void Souls(int p, double souls) { CallBuiltin("ds_map_set", {Global(G::playerstats).At(p), 103, souls}); }
    // Both run inside the casting player's step.
    double Check(double skill, int p) { return CallScript("spellCheckSpecialCost", {skill, p}, caster_).AsReal().d; }
    void Pay(double skill, int p) { CallScript("spellConsumeSpecialCost", {skill, p}, caster_); }
    // The texts waiting in the announcement list.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> out;
        const Value list = Global(G::announcementList).Get();
        const double n = CallBuiltin("ds_list_size", {list}).AsReal().d;
        for (int i = 0; i < n; i += 4) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).Text());
        return out;
    }
    std::vector<double> Queued()
    {
        std::vector<double> out;
        for (int i = 0; i < 3; ++i) {
            const Value list = Global(G::soundqueue).At(i);
            const double n = CallBuiltin("ds_list_size", {list}).AsReal().d;
            for (int k = 0; k < n; ++k) out.push_back(CallBuiltin("ds_list_find_value", {list, k}).AsReal().d);
        }
        return out;
    }

private:
    CObjectInstance* caster_ = nullptr;
};

TEST_F(SkillsCostTest, SoulSkillsPassWithEnoughSoulsAndRefuseWithANamedMessage)
{
    struct SCase {
        double skill;
        double souls;
        double ok;
    };
    // Death Shroud costs 3, Soul Eater 1, at any level; a hair below the
    // cost is still enough.
    for (const SCase& c : {SCase{644, 3, 1}, SCase{644, 2, 0}, SCase{644, 3 - 1e-11, 1}, SCase{644, 10, 1},
                           SCase{708, 1, 1}, SCase{708, 0, 0}, SCase{708.7, 0, 0}, SCase{644.2, 3, 1}}) {
        CallScript("announcementIni");
        Souls(2, c.souls);
        EXPECT_EQ(Check(c.skill, 2), c.ok) << c.skill << " with " << c.souls;
        if (c.ok > 0.5) EXPECT_TRUE(Shown().empty()) << c.skill;
        else EXPECT_EQ(Shown(), std::vector<std::string>{"Hero2 does not have enough Souls!"}) << c.skill;
    }
    // Shown at once, red, for 90 steps with the negative sound.
    CallScript("announcementIni");
    Souls(2, 2);
    EXPECT_EQ(Check(644, 2), 0);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {Global(G::announcementList), 1}).AsReal().d, 90);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {Global(G::announcementList), 2}).AsReal().d, 255);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {Global(G::announcementList), 3}).AsReal().d, 370);
    EXPECT_EQ(Global(G::areaAnnounce).Get().AsReal().d, 90);

    // Trying again while the refusal is still listed shows it no second time.
    EXPECT_EQ(Check(644, 2), 0);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(SkillsCostTest, OtherSkillsHaveNoSpecialCost)
{
    Souls(0, 0);
    for (double skill : {0.0, -4.0, 200.0, 203.0, 643.0, 645.0, 707.0, 709.0, 100644.0}) {
        EXPECT_EQ(Check(skill, 0), 1) << skill;
        Pay(skill, 0);
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Calls("warlockAddSoul").empty());
    EXPECT_TRUE(Queued().empty());
}

TEST_F(SkillsCostTest, PayingTakesTheSkillsSoulsAndPlaysTheSacrifice)
{
    CallBuiltin("ds_map_set", {Global(G::playertalents).At(3), 644, 4});
    Pay(644, 3);
    Pay(708, 1);
    EXPECT_EQ(Calls("warlockAddSoul"), (std::vector<std::string>{"warlockAddSoul(3, -3)", "warlockAddSoul(1, -1)"}));
    EXPECT_EQ(Queued(), (std::vector<double>{111, 70, 111, 70}));
}
