#include "Files/Option/Option_Main.h"

#include <gtest/gtest.h>

#include "Files/Graphics/Graphics_Services.h"

#include "Files/Base/RefArray.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Variable/VariableList.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"

namespace {

class OptionTest : public GameDataTest {
protected:
    // Walks a block of this version holding the general information and the
    // options; the walk's result.
    bool Walk(const FormOptions& options, int version = 14)
    {
        FormBuilder b(version);
        b.SetGeneral(FormGeneral{});
        b.SetOptions(options);
        block = b.Build();
        return ReadGameDataChunks(block.data(), static_cast<uint32_t>(block.size()));
    }
    std::vector<uint8_t> block;
};

// Every option with the value the defaults give it.
void OptionTest_ExpectDefaults()
{
    EXPECT_FALSE(g_StartFullScreen);
    EXPECT_FALSE(g_OptionSwitch2);
    EXPECT_TRUE(g_ShowCursor);
    EXPECT_EQ(g_OptionInt16, 100);
    EXPECT_EQ(g_WindowColour, 0xFFFFFFu);
    EXPECT_FALSE(g_ChangeResolution);
    EXPECT_EQ(g_ResolutionCode, 0);
    EXPECT_TRUE(g_AltEnterFullScreen);
    EXPECT_TRUE(g_OptionSwitch11);
    EXPECT_TRUE(g_OptionSwitch15);
    EXPECT_FALSE(g_PauseWhenInactive);
    EXPECT_TRUE(g_OptionSwitch19);
    EXPECT_EQ(g_OptionInt56, 255);
    EXPECT_TRUE(g_OptionSwitch22);
    EXPECT_FALSE(g_AllErrorsFatal);
    EXPECT_FALSE(g_UnsetVariableIsError);
    EXPECT_TRUE(g_ShowErrorForm);
    EXPECT_EQ(g_OptionConstantCount, 0);
}

TEST_F(OptionTest, ANewLayoutOtherThanVersion2LeavesEveryDefault)
{
    FormOptions o;
    o.layoutVersion = 3;
    o.flags = ~0ull;
    o.int16 = 7;
    o.constants = {{"VersionMajor", "9"}};
    g_GameVersionMajor = 0;
    EXPECT_TRUE(Walk(o));
    OptionTest_ExpectDefaults();
    EXPECT_EQ(g_GameVersionMajor, 0);
    // Read directly, the chunk reports the layout it refused.
    uint8_t chunk[64] = {0, 0, 0, 0x80, 3, 0, 0, 0};
    EXPECT_FALSE(Option_ReadChunk(chunk, sizeof chunk));
}

TEST_F(OptionTest, EachSwitchOfTheNewLayoutComesFromItsBit)
{
    struct Case {
        uint64_t bit;
        bool* option;
        bool byDefault;
    };
    const Case cases[] = {
        {0x1, &g_StartFullScreen, false},   {0x2, &g_OptionSwitch2, false},      {0x4, &g_UseNewAudio, false},
        {0x8, &g_OptionSwitch4, false},     {0x10, &g_ShowCursor, true},         {0x20, &g_OptionSwitch6, false},
        {0x40, &g_OptionSwitch7, false},    {0x80, &g_ChangeResolution, false},  {0x100, &g_OptionSwitch9, false},
        {0x200, &g_AltEnterFullScreen, true}, {0x400, &g_OptionSwitch11, true},  {0x800, &g_OptionSwitch12, true},
        {0x1000, &g_OptionSwitch13, true},  {0x2000, &g_OptionSwitch14, true},   {0x4000, &g_OptionSwitch15, true},
        {0x8000, &g_PauseWhenInactive, false}, {0x10000, &g_OptionSwitch19, true}, {0x20000, &g_OptionSwitch21, false},
        {0x40000, &g_OptionSwitch22, true}, {0x100000, &g_OptionSwitch23, false}, {0x200000, &g_AllErrorsFatal, false},
        {0x400000, &g_UnsetVariableIsError, false}, {0x800000, &g_OptionSwitch26, false},
        {0x1000000, &g_OptionSwitch17, false}, {0x2000000, &g_OptionSwitch18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.bit);
        FormOptions on;
        on.flags = c.bit;
        ASSERT_TRUE(Walk(on));
        EXPECT_TRUE(*c.option);
        FormOptions off;
        off.flags = ~c.bit;
        ASSERT_TRUE(Walk(off));
        EXPECT_FALSE(*c.option);
    }
    Option_SetDefaults();
    g_UseNewAudio = false;
    g_OptionSwitch17 = g_OptionSwitch18 = g_OptionSwitch26 = false;
}

TEST_F(OptionTest, IntegersColourAndTheVersion5SwitchOfTheNewLayout)
{
    FormOptions o;
    o.flags = 0x800000;
    o.int16 = -1;
    o.windowColour = 0x123456;
    o.colourDepth = 2;
    o.resolution = 3;
    o.frequency = 4;
    o.int36 = 1;
    o.int40 = 5;
    o.int56 = 255;
    ASSERT_TRUE(Walk(o));
    EXPECT_EQ(g_OptionInt16, -1);
    EXPECT_EQ(g_WindowColour, 0x123456u);
    EXPECT_EQ(Window_GetColour(), 0x123456u);   // applied at once
    EXPECT_EQ(g_ColourDepthCode, 2);
    EXPECT_EQ(g_ResolutionCode, 3);
    EXPECT_EQ(g_FrequencyCode, 4);
    EXPECT_EQ(g_OptionInt36, 1);
    EXPECT_EQ(g_OptionInt40, 5);
    EXPECT_EQ(g_OptionInt56, 1);
    EXPECT_TRUE(g_OptionSwitch26);

    // Below bytecode version 5 the switch is not read (and not reset).
    o.flags = 0;
    ASSERT_TRUE(Walk(o, 4));
    EXPECT_TRUE(g_OptionSwitch26);
    g_OptionSwitch26 = false;
}

TEST_F(OptionTest, TheOldLayoutReadsOneWordPerOption)
{
    FormOptions o;
    o.oldLayout = true;
    o.oldWords = {{4, 1}, {16, 0}, {20, 33}, {32, 0xABCDEF}, {36, 7}, {88, 1}, {128, 1}, {112, 0}};
    ASSERT_TRUE(Walk(o));
    EXPECT_TRUE(g_OptionSwitch2);
    EXPECT_FALSE(g_ShowCursor);
    EXPECT_EQ(g_OptionInt16, 33);
    EXPECT_EQ(g_WindowColour, 0xABCDEFu);
    EXPECT_TRUE(g_ChangeResolution);
    EXPECT_TRUE(g_PauseWhenInactive);
    EXPECT_TRUE(g_AllErrorsFatal);
    EXPECT_EQ(g_OptionInt56, 0);
    EXPECT_FALSE(g_OptionSwitch17);
    EXPECT_FALSE(g_OptionSwitch18);
    Option_SetDefaults();
}

TEST_F(OptionTest, FullScreenIsForcedOffInAWindow)
{
    FormOptions o;
    o.oldLayout = true;
    o.oldWords = {{0, 1}};
    ASSERT_TRUE(Walk(o));
    EXPECT_TRUE(g_StartFullScreen);
    g_InAWindow = true;
    ASSERT_TRUE(Walk(o));
    EXPECT_FALSE(g_StartFullScreen);
    FormOptions n;
    n.flags = 0x1;
    ASSERT_TRUE(Walk(n));
    EXPECT_FALSE(g_StartFullScreen);
}

TEST_F(OptionTest, ConstantsAreCopiedAndSetTheVersionNumbers)
{
    FormOptions o;
    FormOptions::Constant noValue{"NoValue", "", true, false};
    FormOptions::Constant noName{"", "5", false, true};
    o.constants = {{"VersionMajor", "2abc"}, {"VersionMinor", "17"}, noValue, noName, {"Plain", "text"}};
    g_GameVersionMajor = g_GameVersionMinor = 0;
    ASSERT_TRUE(Walk(o));
    ASSERT_EQ(g_OptionConstantCount, 5);
    EXPECT_EQ(g_GameVersionMajor, 2);
    EXPECT_EQ(g_GameVersionMinor, 17);
    EXPECT_STREQ(g_OptionConstantNames[2], "NoValue");
    EXPECT_EQ(g_OptionConstantValues[2], nullptr);
    EXPECT_EQ(g_OptionConstantNames[3], nullptr);
    EXPECT_STREQ(g_OptionConstantValues[3], "5");
    EXPECT_STREQ(g_OptionConstantValues[4], "text");
    // The texts are copies, not positions in the block.
    EXPECT_FALSE(g_OptionConstantNames[4] >= reinterpret_cast<char*>(block.data()) &&
                 g_OptionConstantNames[4] < reinterpret_cast<char*>(block.data() + block.size()));

    // The next walk resets the list before reading its own.
    o.constants = {{"Only", "1"}};
    ASSERT_TRUE(Walk(o));
    ASSERT_EQ(g_OptionConstantCount, 1);
    EXPECT_STREQ(g_OptionConstantNames[0], "Only");
}

TEST_F(OptionTest, ADamagedConstantListFailsTheWalk)
{
    FormOptions o;
    o.constants = {{"A", "1"}};
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(o);
    block = b.Build();
    uint32_t optn = 0;
    for (const auto& p : b.Places())
        if (p.tag == "OPTN") optn = p.header + 8;
    FormWrite32(block, optn + 60, 2);   // two constants in room for one
    EXPECT_FALSE(ReadGameDataChunks(block.data(), static_cast<uint32_t>(block.size())));
    EXPECT_NE(std::string(GameData_DamageText()).find("constants"), std::string::npos);

    FormWrite32(block, optn + 60, 1);
    FormWrite32(block, optn + 68, static_cast<uint32_t>(block.size()) + 100);   // value beyond the block
    EXPECT_FALSE(ReadGameDataChunks(block.data(), static_cast<uint32_t>(block.size())));

    FormBuilder shortChunk(14);
    shortChunk.SetGeneral(FormGeneral{});
    shortChunk.AddRawChunk("OPTN", {0, 0, 0, 0x80, 2, 0, 0, 0});
    block = shortChunk.Build();
    EXPECT_FALSE(ReadGameDataChunks(block.data(), static_cast<uint32_t>(block.size())));
}

TEST_F(OptionTest, WithTheUnsetVariableSwitchOffAnUnsetVariableReadsRealZero)
{
    ASSERT_TRUE(Walk(FormOptions{}));
    ASSERT_FALSE(g_UnsetVariableIsError);
    CVariableList list;
    ScriptValue v;
    v.flags = 0;
    ScriptValue_SetUndefined(&v);
    CodeError_Reset();
    EXPECT_TRUE(list.Get(100123, ARRAY_INDEX_NONE, &v));
    EXPECT_TRUE(v.IsReal());
    EXPECT_EQ(v.real, 0.0);
    EXPECT_FALSE(error_occurred);
}

} // namespace
