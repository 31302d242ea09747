#include "Files/Extension/Extension_Main.h"
#include "Files/Runner/Runner_Form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/IO/IO_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/CSound.h"
#include "Files/Support/LoadSave.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Port/D3D9/D3D9.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "Win32/Program_Path.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"
#include "support/TestCompiledGame.h"

namespace {

using RunnerFormTest = GameDataTest;

// ---- A fixture game loads and prepares -----------------------------------------

TEST_F(RunnerFormTest, FixtureGameLoadsAndThePrepareSequenceRuns)
{
    FormBuilder b(14);
    FormGeneral g;
    g.flags = 0;   // a build with debugging
    g.lastInstanceId = 100123;
    g.lastTileId = 10000077;
    g.gameId = 777;
    g.windowWidth = 800;
    g.windowHeight = 600;
    g.platformAppId = 4242;
    b.SetGeneral(g);
    b.SetOptions(FormOptions{});
    const std::vector<uint8_t> block = b.Build();

    ASSERT_TRUE(LoadAndWalk(block));
    // The block is a private writable copy, not the embedded bytes.
    ASSERT_NE(g_pGameFileBuffer, nullptr);
    EXPECT_NE(g_pGameFileBuffer, embedded.data());
    EXPECT_EQ(g_GameFileLength, block.size());
    EXPECT_EQ(std::memcmp(g_pGameFileBuffer, block.data(), block.size()), 0);
    EXPECT_STREQ(g_GameFilePath, GetExecutablePath());

    EXPECT_EQ(g_BytecodeVersion, 14);
    EXPECT_EQ(g_RunnerFormat, 800);
    EXPECT_EQ(g_GameFlagByte & 1, 0);
    EXPECT_STREQ(g_pGameConfigName, "Default");
    EXPECT_STREQ(g_pGameProjectName, "FixtureProject");
    EXPECT_STREQ(g_pGameDisplayName, "Fixture Game");
    EXPECT_EQ(game_id, 777);
    EXPECT_EQ(g_LastInstanceId, 100123);
    EXPECT_EQ(g_LastTileId, 10000077);
    EXPECT_EQ(GameGuid[0], 1);
    EXPECT_EQ(GameGuid[15], 16);
    EXPECT_EQ(g_GameWindowWidth, 800);
    EXPECT_EQ(g_GameWindowHeight, 600);
    EXPECT_EQ(g_PlatformAppId, 4242u);
    EXPECT_EQ(AppSurfaceWidth, 800);
    EXPECT_EQ(g_RunRoomOrder.count, 0);

    // The header pass registered the families: the math family is there.
    int32_t id = -1;
    EXPECT_TRUE(Function_FindId("is_real", &id));

    ASSERT_TRUE(PrepareResources());
    const std::string log = Log();
    size_t at = 0;
    for (const char* line :
         {"RunnerLoadGame: ", "Reading File ", "IFF wad found\n", "Get Header Information\n", "InitQVXFunctions\n",
          // Loading the highscores finds the save folder first (and logs it).
          "HighScore..", "Game..Math..Graphic..Action..File..Resource..Interaction..3D..Particle..Misc..DS..Sound.."
          "Physics..Gamepad..Buffers..Networking..Shaders..",
          // The platform's set-up runs first in its family's registration
          // (these tests give it no library).
          "steamfile:", "Steam_Init\n", "SteamInit failed: Error loading steam_api.dll\n", "InitPushFunctions...Vurl..",
          // (the achievement cache is loaded from the save folder in between)
          "Fini\n",
          "LoadGameData()\n", "initialise everything!\n", "Process Chunk: GEN8   ", "Process Chunk: OPTN   ",
          "Process Chunk: STRG   ", "Extension_Prepare() \n", "Code_Constant_Prepare() \n", "Script_Prepare() \n",
          "TimeLine_Prepare() \n", "Object_Prepare() \n", "Room_Prepare() \n", "Sound_Prepare() \n",
          "InitGraphics() \n", "Finished PrepareGame() \n"}) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\nlog:\n" << log;
        at = found + 1;
    }
    // No package: the call tables have their one entry.
    EXPECT_EQ(Extension_TableSize(), 1);
}

TEST_F(RunnerFormTest, TheFullWalkEmptiesEveryModuleFirstAndResetsTheOptions)
{
    g_ShowErrorForm = false;   // as after "-noerrors"
    ASSERT_TRUE(LoadAndWalk(MinimalBlock()));
    EXPECT_TRUE(g_ShowErrorForm);
}

// ---- The container --------------------------------------------------------------

TEST_F(RunnerFormTest, ASizeWordOtherThanLengthMinus8ReadsNoChunkYetTheWalkSucceeds)
{
    for (int64_t delta : {1, -1, 1000}) {
        SCOPED_TRACE(delta);
        std::vector<uint8_t> block = MinimalBlock();
        FormWrite32(block, 4, static_cast<uint32_t>(block.size() - 8 + delta));
        ClearLog();
        LoadEmbedded(block);
        EXPECT_EQ(LogFind("Get Header Information"), std::string::npos);
        EXPECT_EQ(g_pGEN8, nullptr);
        EXPECT_EQ(g_BuiltinFunctionCount, 0);

        EXPECT_TRUE(ReadGameDataChunks(g_pGameFileBuffer, g_GameFileLength));
        EXPECT_EQ(LogFind("Process Chunk"), std::string::npos);
        // Starting such a game is refused with the reason.
        EXPECT_FALSE(LoadGameData());
        EXPECT_NE(std::string(DialogTest_Last(EDialogKind::Message).text.c_str()).find("The game data is damaged: its size word"),
                  std::string::npos);
    }
}

TEST_F(RunnerFormTest, TheByteReversedMagicIsAcceptedAndAnyOtherFirstWordToo)
{
    for (const char* magic : {"MROF", "ABCD"}) {
        SCOPED_TRACE(magic);
        std::vector<uint8_t> block = MinimalBlock();
        std::memcpy(block.data(), magic, 4);
        ClearLog();
        EXPECT_TRUE(LoadAndWalk(block));
        EXPECT_EQ(LogFind("IFF wad found") != std::string::npos, std::string(magic) == "MROF");
    }
}

TEST_F(RunnerFormTest, AnEmptyChunkIsLoggedAndSkipped)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.AddRawChunk("ZZZZ", {});   // an unknown tag, but empty
    b.AddRawChunk("BGND", {});
    ASSERT_TRUE(LoadAndWalk(b.Build()));
    EXPECT_NE(LogFind("Process Chunk: ZZZZ   0\n"), std::string::npos);
    EXPECT_EQ(LogFind("unknown Chunk"), std::string::npos);
    EXPECT_EQ(SeamLog_CountOf("Background_ReadChunk"), 0);
}

TEST_F(RunnerFormTest, AnUnknownChunkIsLoggedTheWalkGoesOnAndTheLoadFails)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.AddRawChunk("ABCD", {1, 2, 3, 4});
    b.AddListChunk("SPRT").AddEmptySlot();
    LoadEmbedded(b.Build());
    EXPECT_FALSE(LoadGameData());
    const uint32_t number = 'A' | ('B' << 8) | ('C' << 16) | ('D' << 24);
    EXPECT_NE(LogFind("unknown Chunk ABCD:" + std::to_string(static_cast<int>(number)) + "\n"), std::string::npos);
    EXPECT_EQ(Sprite_Count(), 1);   // the walk went on
    Sprite_ClearTable();
}

// ---- Chunk dispatch -----------------------------------------------------------------

TEST_F(RunnerFormTest, EveryResourceChunkReachesItsReaderWithItsData)
{
    for (bool newAudio : {false, true}) {
        SCOPED_TRACE(newAudio);
        SeamLog_Clear();
        ClearLog();
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        FormOptions o;
        o.flags = newAudio ? 0x4 : 0;
        b.SetOptions(o);
        const char* const tags[] = {"SHDR", "DAFL", "HELP", "STAT"};
        for (const char* tag : tags) b.AddRawChunk(tag, {9, 9, 9, 9, 9, 9, 9, 9});
        b.AddRawChunk("EXTN", {1, 0, 0, 0, 0, 0, 0, 0});   // one empty package slot
        b.AddListChunk("PATH");   // read by the path resources themselves
        b.AddListChunk("SPRT");   // and by the sprite resources
        b.AddListChunk("BGND").AddEmptySlot();   // and the background resources
        b.AddListChunk("SCPT");   // the script, time-line and object resources
        b.AddListChunk("TMLN");
        b.AddListChunk("OBJT");
        b.AddListChunk("ROOM").AddEmptySlot();   // and the room resources
        // The sound chunks as lists of empty slots: 2 sounds, 3 audio groups, no sound data.
        b.AddListChunk("SOND").AddEmptySlot().AddEmptySlot();
        b.AddListChunk("AGRP").AddEmptySlot().AddEmptySlot().AddEmptySlot();
        b.AddListChunk("AUDO");
        const std::vector<uint8_t> block = b.Build();
        ASSERT_TRUE(LoadAndWalk(block)) << GameData_DamageText();

        // The sound chunks reach the readers of the sound system in use.
        EXPECT_EQ(g_AudioSounds.GetLength(), newAudio ? 2 : 0);
        EXPECT_EQ(g_LegacySoundCount, newAudio ? 0 : 2);
        EXPECT_EQ(g_AudioGroups.Count(), newAudio ? 3 : 0);
        EXPECT_NE(LogFind(newAudio ? "Audio_WAVs()\n" : "Wave_Init()\n"), std::string::npos);
        EXPECT_EQ(LogFind(newAudio ? "Sound_Init()\n" : "Audio_Load()\n"), std::string::npos);
        Audio_ResetState();
        Sound_FreeAll();
        EXPECT_EQ(Room_Count(), 1);
        EXPECT_EQ(Room_ByIndex(0), nullptr);
        Room_FreeAll();
        EXPECT_EQ(Background_Count(), 1);
        EXPECT_FALSE(Background_IsValid(0));
        Background_ClearTables();

        ASSERT_EQ(Extension_Packages().size(), 1u);
        EXPECT_EQ(Extension_Packages()[0], nullptr);
        // The shader reader is real: the 8-byte body names one record,
        // outside the data, which stays in the table as an unusable shader.
        ASSERT_EQ(g_ShaderCount, 1);
        EXPECT_NE(g_Shaders[0]->errorText, nullptr);
    }
}

// ---- General information by version -------------------------------------------------

TEST_F(RunnerFormTest, TheRoomOrderIsReadAtTheOffsetOfEachBytecodeVersion)
{
    for (int version : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
        SCOPED_TRACE(version);
        // Old versions keep the room order where the project name would be;
        // later unknown versions where the display name is read (at 100), so
        // only an empty order reads as a valid (absent) display name there.
        std::vector<uint32_t> rooms = {3, 1, 2};
        if (version < 8) rooms = {0};
        if (version > 14) rooms = {};
        ASSERT_TRUE(LoadAndWalk(MinimalBlock(version, rooms))) << GameData_DamageText();
        ASSERT_EQ(g_RunRoomOrder.count, static_cast<int32_t>(rooms.size()));
        for (size_t i = 0; i < rooms.size(); ++i) EXPECT_EQ(g_RunRoomOrder.items[i], static_cast<int32_t>(rooms[i]));
        EXPECT_EQ(g_BytecodeVersion, version);
        GameData_Free();
    }
}

TEST_F(RunnerFormTest, FieldsOfLaterVersionsAreReadOnlyFromTheirVersion)
{
    // Version 9: no display name; below 12 every platform option counts as set.
    LoadAndWalk(MinimalBlock(9, {0}));
    EXPECT_EQ(g_pGameDisplayName, nullptr);
    EXPECT_EQ(g_PlatformOptions, ~0ull);
    EXPECT_EQ(g_GameWindowWidth, 640);
    GameData_Free();

    FormBuilder b(12);
    FormGeneral g;
    g.platformOptions = 4;
    g.word104 = 0x1122334455667788ull;
    b.SetGeneral(g);
    LoadAndWalk(b.Build());
    EXPECT_STREQ(g_pGameDisplayName, "Fixture Game");
    EXPECT_EQ(g_PlatformOptions, 4u);
    EXPECT_EQ(g_GeneralWord104, 0x1122334455667788ull);
    EXPECT_EQ(g_PlatformAppId, 0u);
}

TEST_F(RunnerFormTest, TheNoExternalCallsFlagComesFromTheHeaderOrAChildGame)
{
    FormBuilder b(14);
    FormGeneral g;
    g.infoFlags = INFO_FLAG_NO_EXTERNAL_CALLS;
    b.SetGeneral(g);
    LoadEmbedded(b.Build());
    EXPECT_TRUE(g_NoExternalCalls);
    EXPECT_EQ(g_GameInfoFlags, INFO_FLAG_NO_EXTERNAL_CALLS);

    g_NoExternalCalls = false;
    g_RunnerChildGame = true;
    LoadEmbedded(MinimalBlock());
    EXPECT_TRUE(g_NoExternalCalls);
}

// ---- Damaged data fails to load, never crashes -----------------------------------------

std::vector<uint8_t> FormTest_RichBlock(FormBuilder& b)
{
    FormGeneral g;
    g.roomOrder = {0, 1};
    b.SetGeneral(g);
    FormOptions o;
    o.constants = {{"VersionMajor", "3"}};
    b.SetOptions(o);
    FormChunk& tpag = b.AddListChunk("TPAG");
    FormRecord& item = tpag.AddSlot().Zeros(20).U16(0).U16(0);
    FormRecord& image = b.AddChunk("DAFL").Add();   // a chunk the walk keeps without reading
    image.Bytes("\x89PNG\r\n\x1a\n", 8);
    b.AddListChunk("TXTR").AddSlot().U32(0).Ref(image.Self());
    FormSprite sprite;
    sprite.name = "spr_player";
    sprite.frames = {item.Self()};
    b.AddSpriteChunk({sprite});
    b.AddCode("code_a").UseVariable("damageVar").Instr(0x00000001u);
    return b.Build();
}

TEST_F(RunnerFormTest, ABlockCutAtAnyChunkBoundaryOrInsideAChunkFailsWithAClearMessage)
{
    FormBuilder b(14);
    const std::vector<uint8_t> whole = FormTest_RichBlock(b);
    // At a chunk boundary the file is cut as it is; inside a chunk header or
    // a chunk's data also with the size word made to fit the shorter block.
    std::vector<std::pair<uint32_t, bool>> cuts;
    for (const auto& place : b.Places()) {
        cuts.emplace_back(place.header, false);
        for (uint32_t inside : {place.header + 4, place.header + 8 + place.size / 2}) {
            cuts.emplace_back(inside, false);
            cuts.emplace_back(inside, true);
        }
    }
    cuts.emplace_back(static_cast<uint32_t>(whole.size() - 1), false);
    for (const auto& [cut, fixSizeWord] : cuts) {
        {
            SCOPED_TRACE(::testing::Message() << "cut " << cut << " size word fixed " << fixSizeWord);
            std::vector<uint8_t> block(whole.begin(), whole.begin() + cut);
            if (fixSizeWord && block.size() >= 8) FormWrite32(block, 4, static_cast<uint32_t>(block.size() - 8));
            LoadEmbedded(block);
            EXPECT_FALSE(LoadGameData());
            EXPECT_EQ(std::string(DialogTest_Last(EDialogKind::Message).text.c_str()).rfind("The game data is damaged: ", 0), 0u)
                << DialogTest_Last(EDialogKind::Message).text.c_str();
            GameData_Free();
        }
    }
}

TEST_F(RunnerFormTest, AFlippedChunkSizeWordFailsToLoad)
{
    FormBuilder b(14);
    const std::vector<uint8_t> whole = FormTest_RichBlock(b);
    for (const auto& place : b.Places()) {
        for (uint32_t flip : {0x80000000u, 0x00000004u, 0xFFFFFFFFu, 0x00000001u}) {
            SCOPED_TRACE(::testing::Message() << place.tag << " ^ " << flip);
            std::vector<uint8_t> block = whole;
            FormWrite32(block, place.header + 4, FormRead32(block, place.header + 4) ^ flip);
            LoadEmbedded(block);
            EXPECT_FALSE(LoadGameData());
            GameData_Free();
        }
    }
}

TEST_F(RunnerFormTest, OffsetsOutsideTheBlockAreDamageNotReads)
{
    struct Case {
        const char* what;
        uint32_t at;      // offset inside the chunk to overwrite
        const char* tag;
        uint32_t value;
    };
    FormBuilder b(14);
    const std::vector<uint8_t> whole = FormTest_RichBlock(b);
    const Case cases[] = {
        {"configuration name string", 8, "GEN8", 0xFFFFFF00u},
        {"project name string into the middle of a text", 40, "GEN8", 9},
        {"room order count", 128, "GEN8", 0x40000000u},
        {"option constant count", 60, "OPTN", 1000000},
        {"option constant name", 64, "OPTN", 0x7FFFFFF0u},
        {"texture page list count", 0, "TXTR", 0x10000000u},
        {"texture page item offset", 4, "TPAG", 0xFFFFFFF0u},
        {"code entry offset", 4, "CODE", 0xFFFFFFFCu},
        {"variable reference first use", 8, "VARI", 0xFFFFFFF8u},
        {"variable reference use count", 4, "VARI", 0x7FFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> block = whole;
        uint32_t header = 0;
        for (const auto& place : b.Places())
            if (place.tag == c.tag) header = place.header;
        ASSERT_NE(header, 0u);
        FormWrite32(block, header + 8 + c.at, c.value);
        LoadEmbedded(block);
        EXPECT_FALSE(LoadGameData());
        EXPECT_TRUE(GameData_IsDamaged());
        GameData_Free();
    }
}

TEST_F(RunnerFormTest, TheCheckedAccessorsStayInsideTheBlock)
{
    LoadAndWalk(MinimalBlock());
    const uint32_t length = GameData_Length();
    uint32_t word = 7;
    EXPECT_TRUE(GameData_ReadU32(length - 4, &word));
    EXPECT_FALSE(GameData_ReadU32(length - 3, &word));
    EXPECT_FALSE(GameData_ReadU32(0xFFFFFFFEu, &word));
    EXPECT_TRUE(GameData_Range(length, 0));
    EXPECT_FALSE(GameData_Range(length, 1));
    EXPECT_EQ(GameData_String(0), nullptr);
    EXPECT_FALSE(GameData_IsDamaged());
    EXPECT_EQ(GameData_String(length - 1), nullptr);
    EXPECT_TRUE(GameData_IsDamaged());
}

// ---- Reference patching and the code chunk -----------------------------------------------

TEST_F(RunnerFormTest, VariableAndFunctionUsesReceiveTheirIds)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    FormBuilder::Code& first = b.AddCode("code_first");
    first.UseVariable("patchVar", 5).Instr(0x00000010u).UseFunction("is_real");
    b.AddCode("code_second").UseVariable("patchVar", 2).UseFunction("is_real").UseVariable("otherVar");
    const std::vector<uint8_t> block = b.Build();
    ASSERT_TRUE(LoadAndWalk(block)) << GameData_DamageText();

    const int32_t patchVar = Variable_FindId("patchVar");
    const int32_t otherVar = Variable_FindId("otherVar");
    int32_t isReal = -1;
    ASSERT_TRUE(Function_FindId("is_real", &isReal));
    // The operands, in the order the builder wrote them.
    std::vector<uint32_t> operands;
    for (const auto& place : b.Places()) {
        if (place.tag != "CODE") continue;
        const uint32_t list = place.header + 8;
        for (uint32_t e = 0; e < 2; ++e) {
            const uint32_t entry = FormRead32(block, list + 4 + 4 * e);
            const uint32_t length = FormRead32(block, entry + 4);
            for (uint32_t at = entry + 8; at < entry + 8 + length;) {
                const uint32_t word = FormRead32(block, at);
                if ((word >> 24) & 0x40) {
                    uint32_t operand = 0;
                    std::memcpy(&operand, g_pGameFileBuffer + at + 4, 4);
                    operands.push_back(operand);
                    at += 8;
                } else {
                    at += 4;
                }
            }
        }
    }
    ASSERT_EQ(operands.size(), 5u);
    EXPECT_EQ(operands[0], (5u << 29) | static_cast<uint32_t>(patchVar));
    EXPECT_EQ(operands[1], static_cast<uint32_t>(isReal));
    EXPECT_EQ(operands[2], (2u << 29) | static_cast<uint32_t>(patchVar));
    EXPECT_EQ(operands[3], static_cast<uint32_t>(isReal));
    EXPECT_EQ(operands[4], static_cast<uint32_t>(otherVar));
    EXPECT_NE(LogFind("VARI_Load()\n"), std::string::npos);
    EXPECT_NE(LogFind("Code_Load()\n"), std::string::npos);
    EXPECT_TRUE(g_CodePresent);
    EXPECT_EQ(g_CodeEntryCount, 2);
}

std::vector<uint8_t> FormTest_MissingFunctionBlock()
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.AddCode("code_a").UseFunction("function_nobody_registered");
    return b.Build();
}

TEST_F(RunnerFormTest, AMissingFunctionIsFatalWithExitCode1)
{
    const std::vector<uint8_t> block = FormTest_MissingFunctionBlock();
    EXPECT_EXIT(
        {
            LoadEmbedded(block);
            LoadGameData();
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(RunnerFormTest, AMissingFunctionInAChildGameEndsTheGameAndLoadingGoesOn)
{
    g_RunnerChildGame = true;
    g_NewRoom = ROOM_NONE;
    LoadEmbedded(FormTest_MissingFunctionBlock());
    EXPECT_TRUE(LoadGameData());
    EXPECT_STREQ(error_last, "Error on load\nUnable to find function function_nobody_registered\n");
    EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);
}

TEST_F(RunnerFormTest, AnInstructionRunningPastItsCodeEntryIsDamage)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    // A type-0 operand takes 8 bytes; only 4 follow.
    b.AddCode("code_a").Instr(0x40000000u).Instr(0u);
    LoadEmbedded(b.Build());
    EXPECT_FALSE(LoadGameData());
    EXPECT_NE(std::string(GameData_DamageText()).find("runs past"), std::string::npos);
}

// ---- Texture pages ---------------------------------------------------------------------

TEST_F(RunnerFormTest, TexturePageItemsReceiveTheTextureIdsOfTheirPages)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    FormChunk& tpag = b.AddListChunk("TPAG");
    FormRecord& item0 = tpag.AddSlot().Zeros(20).U16(1).U16(0);
    FormRecord& item1 = tpag.AddSlot().Zeros(20).U16(0).U16(0);
    FormRecord& item2 = tpag.AddSlot().Zeros(20).U16(9).U16(0);   // no such page
    FormChunk& images = b.AddChunk("DAFL");   // a chunk the walk keeps without reading
    FormRecord& png0 = images.Add().Bytes("\x89PNG0000", 8);
    FormRecord& png1 = images.Add().Bytes("\x89PNG1111", 8);
    FormChunk& txtr = b.AddListChunk("TXTR");
    txtr.AddSlot().U32(0).Ref(png0.Self());
    txtr.AddSlot().U32(1).Ref(png1.Self());
    const std::vector<uint8_t> block = b.Build();
    ASSERT_TRUE(LoadAndWalk(block)) << GameData_DamageText();

    auto page = [&](const FormRecord& item) {
        const uint32_t at = b.OffsetOf(item.Self()) + 20;
        return static_cast<uint32_t>(g_pGameFileBuffer[at] | (g_pGameFileBuffer[at + 1] << 8));
    };
    // The walk empties the page table first, so the pages get ids 0 and 1
    // (the stand-in images decode to nothing: pages without a texture).
    EXPECT_EQ(page(item0), 1u);
    EXPECT_EQ(page(item1), 0u);
    EXPECT_EQ(page(item2), 9u);
    EXPECT_NE(LogFind("what!!!!\n"), std::string::npos);
    ASSERT_EQ(g_TextureCount, 2);
    EXPECT_EQ(g_TextureIds[0], 0);
    EXPECT_EQ(g_TextureIds[1], 1);
    EXPECT_TRUE(TexPage_Exists(1));
    EXPECT_EQ(TexPage_GetTexture(1), nullptr);
    (void)png1;
}

// ---- The graphics start -------------------------------------------------------------------

TEST_F(RunnerFormTest, TheGraphicsStartCreatesTheDeviceThenTheResourceTextures)
{
    // The device is made on the recording back end: no display is needed.
    Port_D3D9_SetBackend(PORT_D3D9_RECORDING);
    ASSERT_TRUE(LoadAndWalk(MinimalBlock()));
    for (int resolution = 0; resolution <= 7; ++resolution) {
        g_ChangeResolution = true;
        g_ColourDepthCode = 2;
        g_ResolutionCode = resolution;
        g_FrequencyCode = 1;
        ASSERT_TRUE(Graphics_Init()) << resolution;
        Graphics_Shutdown();
    }
    Option_SetDefaults();
    // The device is made first (it logs its own lines), then the textures.
    const size_t device = LogFind("GR_D3D_Init()\n");
    ASSERT_NE(device, std::string::npos);
    const size_t textures = LogFind("Background_InitTextures()\nSprite_InitTextures()\nFont_InitTextures()\n");
    ASSERT_NE(textures, std::string::npos);
    EXPECT_LT(device, textures);
    Port_D3D9_SetBackend(PORT_D3D9_OPENGL);
}

TEST_F(RunnerFormTest, AFailingPrepareStepShowsItsMessageAndStopsTheSequence)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    FormOptions o;
    o.constants = {{"1badName", "0"}};
    b.SetOptions(o);
    ASSERT_TRUE(LoadAndWalk(b.Build()));
    EXPECT_FALSE(PrepareResources());
    EXPECT_STREQ(DialogTest_Last(EDialogKind::Message).text.c_str(), "Failed to define the constants.");
    EXPECT_NE(LogFind("Extension_Prepare() \n"), std::string::npos);
    EXPECT_EQ(LogFind("Script_Prepare()"), std::string::npos);
    EXPECT_EQ(LogFind("Finished PrepareGame()"), std::string::npos);
}

// ---- Finding the game -------------------------------------------------------------------

TEST_F(RunnerFormTest, TheEmbeddedBlockWinsOverAGameFile)
{
    const std::string folder = TempFolder();
    WriteFile(folder + "/other.win", MinimalBlock(8, {5}));
    g_GameFilePath = String_Duplicate((folder + "/other.win").c_str());
    ASSERT_TRUE(LoadAndWalk(MinimalBlock(14, {2})));
    EXPECT_STREQ(g_GameFilePath, GetExecutablePath());
    EXPECT_EQ(Room_FirstInOrder(), 2);
}

TEST_F(RunnerFormTest, DataWinBesideTheProgramIsFoundAndGameReplacesIt)
{
    const std::string folder = TempFolder();
    WriteFile(folder + "/data.win", MinimalBlock(14, {4}));
    Runner_FindGameBesideProgram((folder + "/loomcraft").c_str());
    ASSERT_NE(g_GameFilePath, nullptr);
    EXPECT_EQ(std::string(g_GameFilePath), folder + "/data.win");

    RunnerLoadGame();
    ReadHeaderChunks(g_pGameFileBuffer, g_GameFileLength);
    ASSERT_TRUE(LoadGameData());
    EXPECT_EQ(Room_FirstInOrder(), 4);
    EXPECT_NE(LogFind("Loaded File " + folder + "/data.win("), std::string::npos);
    EXPECT_STREQ(g_pFirstGamePath, (folder + "/data.win").c_str());

    // "-game" read after it replaces the path.
    WriteFile(folder + "/chosen.win", MinimalBlock(14, {6}));
    MemoryManager_Free(g_GameFilePath);
    g_GameFilePath = String_Duplicate((folder + "/chosen.win").c_str());
    RunnerLoadGame();
    ReadHeaderChunks(g_pGameFileBuffer, g_GameFileLength);
    ASSERT_TRUE(LoadGameData());
    EXPECT_EQ(Room_FirstInOrder(), 6);
    // The first game stays the one a player-run request returns to.
    EXPECT_STREQ(g_pFirstGamePath, (folder + "/data.win").c_str());

    // No "data.win" beside another program: the path is left alone.
    Runner_FindGameBesideProgram((TempFolder() + "/loomcraft").c_str());
    EXPECT_EQ(std::string(g_GameFilePath), folder + "/chosen.win");
}

TEST_F(RunnerFormTest, TheOpenFileDialogIsAskedWhenNothingElseNamesAGame)
{
    const std::string folder = TempFolder();
    WriteFile(folder + "/picked.win", MinimalBlock(14, {1}));
    DialogTest_Reset();
    DialogTest_QueueAnswer({{EDialogPress::Ok}, folder + "/picked.win", ""});
    RunnerLoadGame();
    EXPECT_EQ(DialogTest_Count(EDialogKind::OpenFile), 1);
    EXPECT_EQ(DialogTest_Last(EDialogKind::OpenFile).filters, std::vector<std::string>{"All Files (*.*)"});
    DialogTest_Reset();
    EXPECT_EQ(std::string(g_GameFilePath), folder + "/picked.win");
    EXPECT_TRUE(GameData_Loaded());
}

TEST_F(RunnerFormTest, NoGameEndsTheProcessWithExitCode1)
{
    EXPECT_EXIT(RunnerLoadGame(), ::testing::ExitedWithCode(1), "Unable to find game!!: ");
    // (The death test runs in a new process, which makes its own folder.) A
    // game file missing from its folder is looked for in the save folder,
    // here the same folder.
    const std::string folder = TempFolder();
    LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), nullptr);
    g_GameFilePath = String_Duplicate((folder + "/missing.win").c_str());
    EXPECT_EXIT(RunnerLoadGame(), ::testing::ExitedWithCode(1), "Unable to find game!!: /.*/missing.win");
    LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
}

TEST_F(RunnerFormTest, NoGameInAChildGameRequestsTheEndOfTheGame)
{
    g_RunnerChildGame = true;
    g_NewRoom = ROOM_NONE;
    const std::string folder = TempFolder();
    const std::string missing = folder + "/missing.win";
    LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), nullptr);   // the save folder too
    g_GameFilePath = String_Duplicate(missing.c_str());
    EXPECT_FALSE(RunnerLoadGame());
    LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
    EXPECT_FALSE(GameData_Loaded());
    EXPECT_EQ(g_NewRoom, ROOM_END_GAME);
    EXPECT_NE(LogFind("FAILED to load File " + missing + "\n"), std::string::npos);
    EXPECT_STREQ(DialogTest_Last(EDialogKind::Message).text.c_str(),
                 ("Unable to find game!!: " + missing + " (not found)").c_str());
    // The following steps find no block and read nothing.
    ReadHeaderChunks(g_pGameFileBuffer, g_GameFileLength);
    EXPECT_FALSE(LoadGameData());
}

// ---- options.ini and the debug side file ---------------------------------------------------

TEST_F(RunnerFormTest, OptionsIniBesideTheGameFileIsRead)
{
    const std::string folder = TempFolder();
    WriteFile(folder + "/game.win", MinimalBlock());
    g_GameFilePath = String_Duplicate((folder + "/game.win").c_str());

    WriteText(folder + "/options.ini", "[DEFAULT]\nDebug=1\nTrace=1\nOrientPortrait=0\n"
                                       "[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=1\n[IO_BUTTON_0]\nX=5\nW=20\nKEY=A\n");
    IO_Reset();
    Physics_ResetAssertHandler();
    RunnerLoadGame();
    EXPECT_TRUE(g_OrientationAllowed[0]);
    EXPECT_TRUE(g_OrientationAllowed[1]);
    EXPECT_FALSE(g_OrientationAllowed[2]);
    EXPECT_TRUE(g_OrientationAllowed[3]);
    EXPECT_NE(LogFind("Checking if INIFile " + folder + "/options.ini Exists\n"), std::string::npos);
    EXPECT_NE(g_pGameIni, nullptr);
    EXPECT_TRUE(g_DebugMode);
    EXPECT_EQ(g_DebugOverlayFlags, 2u);
    EXPECT_TRUE(g_TraceScripts);
    EXPECT_TRUE(Physics_AssertHandlerInstalled());
    Physics_ResetAssertHandler();
    // The virtual buttons were read.
    const SVirtualKey* button = IO_GetVirtualKey(0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->flags, VIRTUAL_KEY_IN_USE);
    EXPECT_EQ(button->right, 25);
    EXPECT_EQ(button->key, 65);
    IO_Reset();

    // "Debug" 0 switches off a debug mode the command line switched on.
    WriteText(folder + "/options.ini", "[DEFAULT]\nDebug=0\n");
    g_DebugMode = true;
    RunnerLoadGame();
    EXPECT_FALSE(g_DebugMode);
    EXPECT_TRUE(g_TraceScripts);   // no "Trace" key: unchanged

    // Without a "DEFAULT" section the command line's flags stay.
    WriteText(folder + "/options.ini", "[OTHER]\nDebug=1\n");
    g_DebugMode = true;
    g_TraceScripts = false;
    RunnerLoadGame();
    EXPECT_TRUE(g_DebugMode);
    EXPECT_FALSE(g_TraceScripts);
    EXPECT_TRUE(g_OrientationAllowed[2]);

    std::remove((folder + "/options.ini").c_str());
    ClearLog();
    RunnerLoadGame();
    EXPECT_EQ(g_pGameIni, nullptr);
    EXPECT_NE(LogFind("!!!!No INI File " + folder + "/options.ini\n"), std::string::npos);
}

TEST_F(RunnerFormTest, APathWithoutSeparatorReadsNoOptionsIniAndWithoutDotNoSideFile)
{
    const std::string folder = TempFolder();
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    WriteFile("gamefile", MinimalBlock());
    WriteText("options.ini", "[DEFAULT]\nDebug=1\n");
    g_GameFilePath = String_Duplicate("gamefile");
    RunnerLoadGame();
    ASSERT_EQ(chdir(saved), 0);
    EXPECT_TRUE(GameData_Loaded());
    EXPECT_EQ(g_pGameIni, nullptr);
    EXPECT_EQ(LogFind("INIFile"), std::string::npos);
    EXPECT_EQ(LogFind("No INI File"), std::string::npos);
    EXPECT_EQ(g_pDebugFilePath, nullptr);
}

TEST_F(RunnerFormTest, TheDebugSideFileBesideTheGameIsWalkedForItsChunks)
{
    const std::string folder = TempFolder();
    WriteFile(folder + "/game.win", MinimalBlock());
    FormBuilder side(14);
    side.AddRawChunk("DBGI", {0, 0, 0, 0});
    side.AddRawChunk("SCPT", {0, 0, 0, 0});
    side.AddRawChunk("INST", {2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
    side.AddRawChunk("XTRA", {1});
    side.KeepInsertionOrder();
    WriteFile(folder + "/game.qjdebug", side.Build());
    g_GameFilePath = String_Duplicate((folder + "/game.win").c_str());
    RunnerLoadGame();
    EXPECT_EQ(std::string(g_pDebugFilePath), folder + "/game.qjdebug");
    ASSERT_NE(g_pDebugFileBuffer, nullptr);
    EXPECT_EQ(g_DebugInfoPos, side.Places()[0].header + 8);
    EXPECT_EQ(g_DebugScriptPos, side.Places()[1].header + 8);
    EXPECT_EQ(g_DebugInstancePos, side.Places()[2].header + 8);
    EXPECT_EQ(g_DebugInstanceCount, 2);
}

} // namespace
