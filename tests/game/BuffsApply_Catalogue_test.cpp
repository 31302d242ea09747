// The buff catalogue (names, templates, icons) and the texts made from it.
#include "game/BuffsApplyFixture.h"

namespace G = qvx::G;

class BuffsCatalogueTest : public BuffsApplyTest {
protected:
    void SetUp() override
    {
        BuffsApplyTest::SetUp();
        if (IsSkipped()) return;
        Global(G::buffImg) = CallBuiltin("ds_map_create");
        CallScript("buffIndexSprites");
        CallScript("buffIndexDetails");
    }
    std::string Text(const char* script, qvx::Args args, CObjectInstance* self = nullptr)
    {
        const qvx::Value v = CallScript(script, args, self);
        return v.Text() != nullptr ? v.Text() : "(not a text)";
    }
    double Find(G::GlobalSlot map, double key)
    {
        const qvx::Value v = CallBuiltin("ds_map_find_value", {Global(map).Get(), key});
        return v.IsUndefined() ? -1 : v.AsReal().d;
    }
};

TEST_F(BuffsCatalogueTest, TheMapsHoldEveryEntryOnceAndEveryNamedBuffHasAnIcon)
{
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(G::buffName).Get()}).AsReal().d, 195);
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(G::buffTxt).Get()}).AsReal().d, 195);
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(G::buffImg).Get()}).AsReal().d, 259);
    int named = 0, templated = 0;
    for (int id = 0; id < 4000; ++id) {
        const double frame = Find(G::buffImg, id);
        if (frame != -1) {
            EXPECT_GE(frame, 3) << id;
            EXPECT_LE(frame, 259) << id;
        }
        const bool hasName = Find(G::buffName, id) != -1;
        EXPECT_EQ(hasName, Find(G::buffTxt, id) != -1) << id;
        if (!hasName) continue;
        ++named;
        EXPECT_NE(frame, -1) << id;
        const std::string text = Text("buffGetDescription", {id, 0.5});
        templated += text != CallBuiltin("ds_map_find_value", {Global(G::buffTxt).Get(), id}).Text();
    }
    EXPECT_EQ(named, 195);
    EXPECT_EQ(templated, 129);    // the templates with an amount
    for (const double id : {3.0, 1000.0, 2007.0, 3000.0}) EXPECT_EQ(Find(G::buffName, id), -1) << id;
    // A few entries as the HUD shows them.
    EXPECT_EQ(Text("buffGetName", {92}), "Restoration");
    EXPECT_EQ(Text("buffGetName", {114}), "Restoration");
    EXPECT_EQ(Text("buffGetName", {3036}), "Ironsoles");
    EXPECT_EQ(Find(G::buffImg, 2007), 13);
    EXPECT_EQ(Find(G::buffImg, 3009), 88);
    EXPECT_EQ(Find(G::buffImg, 3017), 88);
    EXPECT_EQ(Find(G::buffImg, 1), -1);
}

TEST_F(BuffsCatalogueTest, DescriptionsFillInTheColouredAmount)
{
    const struct {
        double id;
        double amount;
        const char* text;
    } cases[] = {
        {7, 0.25, "Damage increased by |25%"},
        {5, 40, "Periodically deals |40 Fire Damage to nearby foes"},
        {2001, 0.3, "Movement Speed and Attack Speed lowered by ~30%"},
        {2000, 12.5, "Deals ~12.50 Physical Damage per second"},
        {36, 0.29, "Maximum Health increased by |29%"},
        {36, 0.125, "Maximum Health increased by |12.50%"},
        {36, 1.0 / 3, "Maximum Health increased by |33.33%"},
        {2047, 0.4, "Slowed by ~0.40%"},
        {229, 1, "Increases Critical Hit Chance to |100%"},
        {101, 0.1, "+|10% Block Rate"},
        {2, 5, "You're invisible!"},
        {53, 7, "Physical Damage increased by 20%, and Attack Speed by 10%"},
        {3, 5, "???"},
        {2007, 5, "???"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text("buffGetDescription", {c.id, c.amount}), c.text) << c.id;
    EXPECT_EQ(Text("buffGetName", {3}), "???");
    EXPECT_EQ(Text("buffGetName", {7}), "Warcry");
}

TEST_F(BuffsCatalogueTest, PercentagesSkillsAndTimeLeft)
{
    const double whole[][2] = {{5, 0}, {2050, 0}, {1014.5, 0}, {7, 1}, {3, 1}, {2001, 1}};
    for (const auto& w : whole) EXPECT_EQ(CallScript("buffIsPercentage", {w[0]}).AsReal().d, w[1]) << w[0];
    const double skills[][2] = {{68, 71}, {1014.5, 57}, {1038, 92}, {1031, 0}, {7, 0}};
    for (const auto& s : skills) EXPECT_EQ(CallScript("buffGetSkill", {s[0]}).AsReal().d, s[1]) << s[0];

    CObjectInstance* p = Player(0);
    const struct {
        double left;
        const char* text;
    } times[] = {{-99, ""},   {0, "0s"},    {1, "1s"},    {60, "1s"},   {61, "2s"},
                 {3600, "60s"}, {3601, "2m"}, {7200, "2m"}, {7201, "3m"}};
    for (const auto& t : times) {
        SetRow(p, 4, 2, t.left);
        EXPECT_EQ(Text("buffGetTimeString", {4.7}, p), t.text) << t.left;
    }
}
