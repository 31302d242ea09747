// The debugger link against a loaded byte-code game: the game-structure
// packet, breakpoints (set, kept once, capped, only on instruction starts, and
// hit by running code) and watches.
#include <gtest/gtest.h>

#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_VM.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"
#include "support/ByteCodeGame.h"
#include "support/DebuggerClient.h"
#include "support/GameDataTestUtil.h"

namespace debuggame_test {

using Bytes = DebuggerClient::Bytes;

constexpr uint32_t kPushShort = 0xC00F0000u;
constexpr uint32_t kPushSelfVar = 0xC005FFFFu;
constexpr uint32_t kMultiply = 0x04520000u;
constexpr uint32_t kReturn = 0x9D050000u;
constexpr uint32_t kDiscard = 0x9F050000u;

class DebugGameTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        savedCompiledAhead = g_CompiledAhead;
        ASSERT_TRUE(Debug_OpenServer("127.0.0.1", 0));
        client = std::make_unique<DebuggerClient>(Debug_ServerPort(), [] { Debug_UpdateFrame(); });
        ASSERT_TRUE(client->Connected());
        ASSERT_TRUE(client->PumpUntil([] { return Debug_IsConnected(); }));
    }
    void TearDown() override
    {
        client.reset();
        Debug_Shutdown();
        g_FrameProfiler.Shutdown();
        g_WaitingForDebugger = 0;
        Network_ResetAll();
        GameDataTest::TearDown();
        g_CompiledAhead = savedCompiledAhead;
    }
    // Two scripts: scr_double (argument0 * 2) and scr_long (300 pushes and
    // drops, then 7).
    void LoadScripts()
    {
        // The game's code is byte code, not the compiled code table.
        g_CompiledAhead = false;
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        b.SetOptions(FormOptions{});
        b.AddCode("gml_Script_scr_double")
            .UseVariable(kPushSelfVar, "argument0", 5)
            .Instr(kPushShort | 2u)
            .Instr(kMultiply)
            .Instr(kReturn);
        FormBuilder::Code& longCode = b.AddCode("gml_Script_scr_long");
        for (int i = 0; i < 300; ++i) longCode.Instr(kPushShort | 1u).Instr(kDiscard);
        longCode.Instr(kPushShort | 7u).Instr(kReturn);
        b.AddScriptChunk({FormScript{"scr_double", 0, false}, FormScript{"scr_long", 1, false}});
        ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
        ASSERT_TRUE(PrepareResources()) << (error_last != nullptr ? error_last : "");
    }
    static uint64_t ScriptAddress(int index)
    {
        return VM_CodeAddress(Script_ByIndex(index)->GetCode()->code);
    }
    static uint32_t ReadFirstWord(int index)
    {
        uint32_t w = 0;
        std::memcpy(&w, Script_ByIndex(index)->GetCode()->code->bytes, 4);
        return w;
    }
    void SetBreakpoints(const std::vector<std::pair<uint64_t, bool>>& points)
    {
        Bytes data;
        Put32(data, uint32_t(points.size()));
        for (const auto& [address, on] : points) {
            Put64(data, address);
            Put32(data, on ? 1 : 0);
        }
        client->Send(8, data);
        // A batch of nothing after it: its reply shows the breakpoints were read.
        Bytes none;
        Put32(none, 0);
        client->Send(18, none);
        Bytes reply;
        ASSERT_TRUE(client->Reply(&reply));
    }
    double RunScript(int index, double argument)
    {
        ScriptValue args[1];
        ScriptValue_SetReal(&args[0], argument);
        ScriptValue result;
        ScriptValue_SetReal(&result, -1);
        CObjectInstance self(0, 0, 0, 0, false);
        Script_RunByIndex(index, &self, &self, 1, args, &result);
        const double r = ScriptValue_ToReal(&result);
        ScriptValue_Free(&result);
        return r;
    }

    std::unique_ptr<DebuggerClient> client;
    bool savedCompiledAhead = true;
};

TEST_F(DebugGameTest, TheGameStructureListsItsSectionsInOrderAndItsLengthIsWhatWasSent)
{
    g_CompiledAhead = false;
    ASSERT_TRUE(LoadAndWalk(Fixture_ByteCodeGame())) << GameData_DamageText();
    ASSERT_TRUE(PrepareResources()) << (error_last != nullptr ? error_last : "");
    ClearLog();
    client->Send(2);
    Bytes reply;
    ASSERT_TRUE(client->Reply(&reply));
    ReplyReader r(reply, 4);
    EXPECT_EQ(r.U32(), reply.size());
    EXPECT_NE(LogFind("Debug_SendGameStructure: packet size " + std::to_string(reply.size()) + "\n"),
              std::string::npos);
    EXPECT_EQ(r.U32(), 2u);
    EXPECT_EQ(r.U32(), 0x5645525Fu);
    EXPECT_EQ(r.U32(), 4u);
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_EQ(r.U32(), 0x434F4445u);
    // Every unit made from a code entry, this game's three among them.
    const uint32_t blocks = r.U32();
    int found = 0;
    for (uint32_t i = 0; i < blocks; ++i) {
        r.U32();
        const std::string name = r.Text();
        found += name == "gml_Script_scr_double" || name == "gml_Object_obj_counter_Create_0" ||
                 name == "gml_RoomCC_room_start";
        const uint32_t n = r.U32();
        for (uint32_t k = 0; k < (n + 3) / 4; ++k) r.U32();
    }
    EXPECT_EQ(found, 3);
    EXPECT_EQ(r.U32(), 0x4F424A5Fu);
    ASSERT_EQ(r.U32(), 1u);
    for (int i = 0; i < 6; ++i) r.U32();
    EXPECT_EQ(r.Text(), "obj_counter");
    EXPECT_EQ(r.U32(), 1u);   // create events
    EXPECT_EQ(r.U32(), 0u);   // subtype 0
    EXPECT_EQ(r.U32(), 1u);   // code entry 1
    EXPECT_NE(r.U64(), VM_NO_ADDRESS);
    r.Text();
    for (int type = 1; type < 11; ++type) EXPECT_EQ(r.U32(), 0u);
    EXPECT_EQ(r.U32(), 0x53435254u);
    EXPECT_EQ(r.U32(), 1u);   // one script entry follows
    EXPECT_EQ(r.U32(), 2u);
    r.U64();
    EXPECT_EQ(r.Text(), "scr_double");
    EXPECT_EQ(r.U32(), 0x46554E43u);
    const uint32_t builtins = r.U32();
    for (uint32_t i = 0; i < builtins; ++i) r.Text();
    const uint32_t builtinVariables = r.U32();
    for (uint32_t i = 0; i < builtinVariables; ++i) r.Text();
    const uint32_t variables = r.U32();
    for (uint32_t i = 0; i < variables; ++i) {
        r.U32();
        r.Text();
    }
    r.U64();
    const uint32_t strings = r.U32();
    for (uint32_t i = 0; i < strings; ++i) r.Text();
    EXPECT_EQ(r.U32(), 0x43434F44u);
    EXPECT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.Text(), "room_start");
    EXPECT_EQ(r.U32(), 0u);   // creation code: entry 0
    r.U64();
    EXPECT_EQ(r.U32(), 0u);   // no placed instance with creation code
    // No time lines: the tag and a count of 0 end the packet.
    EXPECT_EQ(r.U32(), 0x544D4C4Eu);
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_TRUE(r.AtEnd());
}

TEST_F(DebugGameTest, BreakpointsAreKeptOnceCappedAndOnlyOnInstructionStarts)
{
    LoadScripts();
    const uint64_t base = ScriptAddress(0);
    const uint32_t firstWord = ReadFirstWord(0);
    SetBreakpoints({{base, true}, {base, true}, {base + 2, true}, {base + (uint64_t(77) << 32), true}});
    EXPECT_EQ(SavedWordTable_Count(), 1);
    uint32_t saved = 0;
    ASSERT_TRUE(SavedWordTable_Lookup(base, &saved));
    EXPECT_EQ(saved, firstWord);
    // Within one block: 254 more fill the table, the 256th is ignored.
    const uint64_t longBase = ScriptAddress(1);
    std::vector<std::pair<uint64_t, bool>> many;
    for (uint64_t i = 0; i < 255; ++i) many.push_back({longBase + i * 4, true});
    SetBreakpoints(many);
    EXPECT_EQ(SavedWordTable_Count(), 255);
    EXPECT_FALSE(SavedWordTable_Lookup(longBase + 254 * 4, &saved));
    SetBreakpoints({{base, false}});
    EXPECT_EQ(SavedWordTable_Count(), 254);
    // The scripts still run as before with their breakpoints cleared.
    SetBreakpoints({});
    client->Close();
    ASSERT_TRUE(client->PumpUntil([] { return !Debug_IsConnected(); }));
    EXPECT_EQ(SavedWordTable_Count(), 0);
    EXPECT_EQ(RunScript(1, 0), 7);
    EXPECT_EQ(ReadFirstWord(1), kPushShort | 1u);
}

TEST_F(DebugGameTest, RunningCodeStopsAtABreakpointAndTheDebuggerSeesThePausedFrame)
{
    LoadScripts();
    const uint64_t base = ScriptAddress(1);
    SetBreakpoints({{base + 8, true}});   // the second push
    Debug_UpdateFrame();                  // arms the breakpoints
    // What the debugger does at the stop: ask for the frame, then resume.
    Bytes flags;
    Put32(flags, 0);
    client->Send(10, flags);
    client->Send(4);
    EXPECT_EQ(RunScript(1, 0), 7);
    Bytes reply;
    ASSERT_TRUE(client->Reply(&reply));
    ReplyReader r(reply);
    EXPECT_EQ(r.U32(), 1u);   // paused
    r.U32();
    r.U64();
    EXPECT_EQ(r.U64(), base);
    EXPECT_EQ(r.U32(), 8u);
    EXPECT_FALSE(Debug_IsPaused());
}

TEST_F(DebugGameTest, WatchesAnswerTheirValueOrUnableToEvaluate)
{
    LoadScripts();
    Bytes data;
    Put32(data, 4);
    const auto watch = [&](uint32_t id, const std::vector<uint32_t>& words, const std::vector<std::string>& texts,
                           const std::vector<uint32_t>& stringSites, const std::vector<uint32_t>& variableSites) {
        Put32(data, id);
        PutText(data, "w");
        Put32(data, uint32_t(words.size() * 4));
        for (uint32_t w : words) Put32(data, w);
        Put32(data, variableSites.empty() ? 0 : 1);
        if (!variableSites.empty()) {
            PutText(data, "debuggame_test_variable");
            Put32(data, uint32_t(variableSites.size()));
            for (uint32_t o : variableSites) Put32(data, o);
        }
        Put32(data, 0);
        Put32(data, uint32_t(texts.size()));
        for (const std::string& t : texts) PutText(data, t);
        Put32(data, uint32_t(stringSites.size()));
        for (uint32_t o : stringSites) Put32(data, o);
    };
    watch(1, {kPushShort | 5u, kReturn}, {}, {}, {});
    watch(2, {0x01000000u, kReturn}, {}, {}, {});            // no such instruction
    watch(3, {0, 0, kReturn}, {"hello"}, {4}, {});           // a watch string
    watch(4, {kPushShort | 5u, kReturn}, {}, {}, {400});     // a fix-up outside the code
    client->Send(9, data);
    Bytes reply;
    ASSERT_TRUE(client->Reply(&reply));
    ReplyReader r(reply);
    EXPECT_EQ(r.U32(), 4u);
    EXPECT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.U32(), 4u);   // a 32-bit integer
    EXPECT_EQ(r.S32(), 5);
    EXPECT_EQ(r.U32(), 2u);
    EXPECT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.Text(), "Unable to evaluate");
    EXPECT_EQ(r.U32(), 3u);
    EXPECT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.Text(), "hello");
    EXPECT_EQ(r.U32(), 4u);
    EXPECT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.Text(), "Unable to evaluate");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(QuietErrors);
}

TEST_F(DebugGameTest, ARuntimeErrorWhileConnectedWaitsWithItsTextAsThePendingMessage)
{
    // The debugger asks for the frame state, then resumes.
    Bytes flags;
    Put32(flags, 0);
    client->Send(3);
    client->Send(10, flags);
    client->Send(4);
    EXPECT_FALSE(CodeError_ShowForm("line1\nline2", true));
    EXPECT_EQ(g_DebugPendingMessage, nullptr);
    Bytes reply;
    ASSERT_TRUE(client->Reply(&reply));
    const std::string text(reply.begin(), reply.end());
    EXPECT_NE(text.find("\r\n" + std::string(43, '_') + "\r\nline1\r\nline2"), std::string::npos);
}

} // namespace debuggame_test
