// The stand-in game data the build makes from the resource manifest: loaded
// headless through the real loader and start sequence with the game's code
// table, it holds every resource of the manifest at its index with the
// stated properties, the seven rooms with their placed instances, and
// room-template pictures drawn through the colour legend.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "game/support/Support_Code.h"
#include "game_ids.h"
#include "support/EventGame.h"
#include "support/TestPng.h"

namespace standin_test {

namespace ids = qvx::ids;

uint32_t StandIn_U32(const std::vector<uint8_t>& b, size_t at)
{
    return at + 4 <= b.size() ? b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24 : 0;
}

// The data file as the build wrote it.
std::vector<uint8_t> StandIn_File()
{
    std::vector<uint8_t> bytes;
#ifdef LOOMCRAFT_GAME_DATA_FILE
    std::ifstream in(LOOMCRAFT_GAME_DATA_FILE, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
#endif
    return bytes;
}

// Decodes the texture page `entry` of the "TXTR" chunk of `block`.
bool StandIn_Page(const std::vector<uint8_t>& block, uint32_t entry, int* w, int* h, std::vector<uint32_t>* argb)
{
    for (size_t at = 8; at + 8 <= block.size();) {
        const uint32_t size = StandIn_U32(block, at + 4);
        if (std::memcmp(&block[at], "TXTR", 4) == 0) {
            const size_t list = at + 8;
            if (entry >= StandIn_U32(block, list)) return false;
            const uint32_t record = StandIn_U32(block, list + 4 + 4 * entry);
            const uint32_t png = StandIn_U32(block, record + 4);
            return png < block.size() && TestPng_Decode(&block[png], block.size() - png, w, h, argb);
        }
        at += 8 + size;
    }
    return false;
}

const std::vector<uint8_t>* g_StandInBlock = nullptr;

void StandIn_Fill(SCompiledGameInfo* info)
{
    qvx::FillCompiledGame(info, g_StandInBlock->data(), static_cast<uint32_t>(g_StandInBlock->size()));
}

// Loads and prepares the stand-in data with the game's code table, as the
// program's start-up does, without starting the game.
class GameStandInTest : public EventGameTest {
protected:
    void TearDown() override
    {
        EventGameTest::TearDown();   // puts back "no compiled game"
        g_StandInBlock = nullptr;
    }

    bool StartStandIn()
    {
        block = StandIn_File();
        if (block.empty()) return false;
        g_StandInBlock = &block;
        Code_SetCompiledGameFill(StandIn_Fill);
        BuiltInVariable_Init();
        RunnerLoadGame();
        if (g_pGameFileBuffer == nullptr) return false;
        ReadHeaderChunks(g_pGameFileBuffer, g_GameFileLength);
        EXPECT_TRUE(LoadGameData()) << GameData_DamageText();
        return PrepareResources();
    }

    std::vector<uint8_t> block;
};

TEST_F(GameStandInTest, HoldsEveryResourceOfTheManifestAtItsIndex)
{
    ASSERT_TRUE(StartStandIn()) << "the build made no stand-in game data";

    EXPECT_EQ(Object_Count(), ids::object::kSlotCount);
    EXPECT_EQ(Sprite_Count(), ids::sprite::kSlotCount);
    EXPECT_EQ(Room_Count(), ids::room::kSlotCount);
    EXPECT_EQ(ids::room::kSlotCount, 7);

    // Names at their stated indexes, across kinds.
    EXPECT_STREQ(Object_NameOf(ids::object::SYSTEM), "SYSTEM");
    EXPECT_EQ(ids::object::SYSTEM, 512);
    EXPECT_EQ(Object_IndexOfName("spell_beam_heal"), 416);
    EXPECT_EQ(Object_IndexOfName("obj_button_single"), 575);
    EXPECT_EQ(Sprite_IndexOfName("spr_room_town"), 112);
    EXPECT_EQ(Sprite_IndexOfName("spr_room_hell"), 150);
    EXPECT_EQ(ids::obj_menu, 754);
    EXPECT_EQ(ids::shader_colorswap, 1);
    EXPECT_EQ(ids::tileset_town, 22);
    EXPECT_EQ(ids::snd_hit_punch, 22);
    EXPECT_TRUE(Audio_Exists(ids::snd_hit_punch));
    EXPECT_EQ(Shader_IndexOfName("shader_colorswap"), ids::shader_colorswap);
}

// The font records as the data holds them (the font reader comes later):
// name, size, character range and one glyph per character.
TEST(GameStandInFont, TheMediumInterfaceFontHasItsStatedSizeAndRange)
{
    const std::vector<uint8_t> file = StandIn_File();
    ASSERT_FALSE(file.empty()) << "the build made no stand-in game data";
    for (size_t at = 8; at + 8 <= file.size(); at += 8 + StandIn_U32(file, at + 4)) {
        if (std::memcmp(&file[at], "FONT", 4) != 0) continue;
        const size_t list = at + 8;
        ASSERT_GT(StandIn_U32(file, list), static_cast<uint32_t>(ids::font_medium_GUI_latin));
        const uint32_t record = StandIn_U32(file, list + 4 + 4 * ids::font_medium_GUI_latin);
        ASSERT_NE(record, 0u);
        const uint32_t name = StandIn_U32(file, record);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[name])), "font_medium_GUI_latin");
        EXPECT_EQ(StandIn_U32(file, record + 8), 8u);                  // points
        EXPECT_EQ(StandIn_U32(file, record + 20) & 0xFFFFu, 32u);      // first character
        EXPECT_EQ(StandIn_U32(file, record + 24), 255u);               // last character
        const uint32_t glyphs = StandIn_U32(file, record + 40);
        ASSERT_EQ(glyphs, 224u);
        const uint32_t last = StandIn_U32(file, record + 44 + 4 * (glyphs - 1));
        EXPECT_EQ(file[last] | file[last + 1] << 8, 255);              // in ascending order
        // The sprite-font character table closes the chunk: 0-127 map to
        // themselves, the rest to "?".
        const size_t table = at + 8 + StandIn_U32(file, at + 4) - 512;
        EXPECT_EQ(file[table + 2 * 'A'] | file[table + 2 * 'A' + 1] << 8, 'A');
        EXPECT_EQ(file[table + 2 * 200] | file[table + 2 * 200 + 1] << 8, '?');
        return;
    }
    FAIL() << "no FONT chunk";
}

TEST_F(GameStandInTest, ObjectsCarryTheirStatedProperties)
{
    ASSERT_TRUE(StartStandIn()) << "the build made no stand-in game data";

    const CObjectDef* system = Object_Find(ids::object::SYSTEM);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->parent, Object_IndexOfName("ACTIVE"));
    EXPECT_EQ(system->depth, 999);
    EXPECT_TRUE(system->flags & OBJECT_FLAG_PERSISTENT);
    EXPECT_TRUE(system->flags & OBJECT_FLAG_VISIBLE);

    const CObjectDef* button = Object_Find(Object_IndexOfName("obj_button_single"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parent, 574);   // BUTTON
    EXPECT_EQ(button->sprite, Sprite_IndexOfName("spr_secret_door_pad"));

    const CObjectDef* avalanche = Object_Find(ids::object::spell_avalanche);
    ASSERT_NE(avalanche, nullptr);
    EXPECT_EQ(avalanche->parent, 473);                       // SPELL
    EXPECT_EQ(avalanche->mask, ids::sprite::mask_48c);
    EXPECT_EQ(ids::sprite::mask_48c, 713);
    EXPECT_FALSE(avalanche->flags & OBJECT_FLAG_VISIBLE);

    // The object tree: parents stated for families rather than one by one,
    // and objects named without an object prefix.
    struct Child {
        const char* name;
        int32_t index;
        const char* parent;
    };
    const Child tree[] = {
        {"champion", 3, "enemy"},
        {"obj_boss_dadazu", 15, "boss"},
        {"obj_boss_maddoc", 42, "boss"},
        {"obj_pet_wolf_pack", 83, "friendly"},
        {"obj_pet_tentacle_enemy", 78, "enemy"},
        // Objects whose names have no object prefix.
        {"SECRET", 657, "interactable"},
        {"secret_vault", 667, "SECRET"},
        {"obj_docs_secret_button", 665, "SECRET"},
        {"puzzle_control_pulse", 653, "PUZZLECONTROL"},
        {"INDICATOR", 577, "LIGHT"},
    };
    for (const Child& c : tree) {
        SCOPED_TRACE(c.name);
        const CObjectDef* o = Object_Find(Object_IndexOfName(c.name));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(Object_IndexOfName(c.name), c.index);
        EXPECT_EQ(o->parent, Object_IndexOfName(c.parent));
    }
}

TEST_F(GameStandInTest, SpritesHaveTheirStatedSizeOriginAndFrames)
{
    ASSERT_TRUE(StartStandIn()) << "the build made no stand-in game data";

    struct Row {
        const char* name;
        int32_t width, height, xOrigin, yOrigin, frames;
    };
    const Row rows[] = {
        {"spr_secret_door_pad", 32, 32, 16, 16, 2},
        {"spr_ice_chunk_small", 10, 10, 5, 5, 1},
        {"mask_48c", 48, 48, 24, 24, 1},
        {"spr_room_temple", 48, 48, 0, 0, 57},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const CSprite* s = Sprite_ByIndex(Sprite_IndexOfName(r.name));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, r.width);
        EXPECT_EQ(s->height, r.height);
        EXPECT_EQ(s->xOrigin, r.xOrigin);
        EXPECT_EQ(s->yOrigin, r.yOrigin);
        EXPECT_EQ(s->frameCount, r.frames);
    }
}

TEST_F(GameStandInTest, RoomsHoldTheirStatedSizesAndInstances)
{
    ASSERT_TRUE(StartStandIn()) << "the build made no stand-in game data";

    const char* const order[] = {"bootroom", "introroom", "brightroom", "menuroom", "gameroom", "restroom", "arenaroom"};
    for (int32_t i = 0; i < 7; ++i) EXPECT_STREQ(Room_NameOf(i), order[i]);
    EXPECT_EQ(Room_FirstInOrder(), ids::bootroom);

    CGameRoom* boot = Room_ByIndex(ids::bootroom);
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->width, 4000);
    EXPECT_EQ(boot->height, 4000);
    EXPECT_EQ(boot->speed, 60);
    ASSERT_EQ(boot->InstanceDefinitionCount(), 1);
    const SRoomInstanceDefinition system = boot->InstanceDefinition(0);
    EXPECT_EQ(system.object, ids::object::SYSTEM);
    EXPECT_EQ(system.x, 160);
    EXPECT_EQ(system.y, 192);

    CGameRoom* menu = Room_ByIndex(ids::menuroom);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->InstanceDefinitionCount(), 1);
    EXPECT_EQ(menu->InstanceDefinition(0).object, ids::obj_menu);
}

// An object has an event exactly where the code table holds its handler.
TEST_F(GameStandInTest, ObjectEventsAreTheBuiltHandlers)
{
    ASSERT_TRUE(StartStandIn()) << "the build made no stand-in game data";

    int32_t owner = -1;
    const bool systemCreateBuilt = qvx::CodeIndexOf("qvx_Object_SYSTEM_Create_0") >= 0;
    EXPECT_EQ(FindEventHandler(ids::object::SYSTEM, 0, 0, &owner) != nullptr, systemCreateBuilt);
    // No unit of the code table handles the menu's step until the menus are built.
    const bool menuStepBuilt = qvx::CodeIndexOf("qvx_Object_obj_menu_Step_0") >= 0;
    EXPECT_EQ(FindEventHandler(ids::obj_menu, 3, 0, &owner) != nullptr, menuStepBuilt);
}

// Scripts reach each other by name in the game data, so every script the
// game's code defines is a script resource there, running that code.
TEST_F(GameStandInTest, EveryScriptOfTheCodeTableIsAScriptResource)
{
    ASSERT_TRUE(StartStandIn()) << "the build made no stand-in game data";

    const std::string prefix = "qvx_Script_";
    for (int32_t i = 0; i < qvx::CodeCount(); ++i) {
        const std::string unit = qvx::CodeTable()[i].name;
        if (unit.rfind(prefix, 0) != 0) continue;
        const std::string name = unit.substr(prefix.size());
        const int index = Script_IndexOfName(name.c_str());
        EXPECT_GE(index, 0) << name << " is not in the manifest's scripts";
        if (index >= 0) { EXPECT_EQ(Script_CompiledFunction(index), qvx::CodeTable()[i].function) << name; }
    }
}

// A template pixel is the legend colour 0xBBGGRR, on the page as red, green
// and blue in that order.
TEST_F(GameStandInTest, RoomTemplatesAreDrawnThroughTheColourLegend)
{
    ASSERT_TRUE(StartStandIn()) << "the build made no stand-in game data";
    const std::vector<uint8_t> file = StandIn_File();
    ASSERT_EQ(file.size(), g_GameFileLength);

    const CSprite* town = Sprite_ByIndex(Sprite_IndexOfName("spr_room_badlands"));
    ASSERT_NE(town, nullptr);
    struct Row {
        int frame, x, y;
        uint32_t argb;
    };
    const Row rows[] = {
        {1, 0, 0, 0xFFFF0000u},   // "#" cell 10, 0x0000FF
        {1, 1, 1, 0xFFFFFFFFu},   // "1" cell 1
        {1, 17, 0, 0xFFFF00FFu},  // "M" the stop line
        {2, 4, 6, 0xFFA5A55Au},   // "p" player spawn, 0x5AA5A5
        {2, 0, 0, 0x00000000u},   // "." transparent
        {5, 40, 40, 0x00000000u}, // beyond the map's rows and columns
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "frame " << r.frame << " (" << r.x << ", " << r.y << ")");
        const SSpriteFrameTexture t = town->GetFrameTexture(r.frame);
        ASSERT_NE(t.item, nullptr);
        const size_t at = reinterpret_cast<const uint8_t*>(t.item) - g_pGameFileBuffer;
        ASSERT_LT(at + 22, file.size());
        const uint32_t entry = file[at + 20] | file[at + 21] << 8;   // the item's page as the file holds it
        int w = 0, h = 0;
        std::vector<uint32_t> page;
        ASSERT_TRUE(StandIn_Page(file, entry, &w, &h, &page));
        const uint32_t pixel = page[static_cast<size_t>(t.item->sourceY + r.y) * w + t.item->sourceX + r.x];
        EXPECT_EQ(pixel, r.argb);
    }
}

// Tile sets are sheets of their stated size (16 columns of 40-pixel slots).
TEST_F(GameStandInTest, TileSetsHaveTheirStatedSizes)
{
    ASSERT_TRUE(StartStandIn()) << "the build made no stand-in game data";
    struct Row {
        const char* name;
        int32_t index, width, height;
    };
    const Row rows[] = {
        {"tileset_town", 22, 640, 600},
        {"tileset_1", 24, 640, 400},
        {"tileset_castle_exterior", 30, 640, 480},
        {"tileset_castle_walls", 33, 640, 560},
        {"tileset_ruins", 37, 640, 400},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Background_IndexOfName(r.name), r.index);
        int32_t w = 0, h = 0;
        ASSERT_TRUE(Background_GetSize(r.index, &w, &h));
        EXPECT_EQ(w, r.width);
        EXPECT_EQ(h, r.height);
    }
}

// A pixel of frame `frame` of a sprite as the data file holds it (0xAARRGGBB).
bool StandIn_FramePixel(const std::vector<uint8_t>& file, const CSprite* sprite, int frame, int x, int y,
                        uint32_t* argb)
{
    const SSpriteFrameTexture t = sprite->GetFrameTexture(frame);
    if (t.item == nullptr) return false;
    const size_t at = reinterpret_cast<const uint8_t*>(t.item) - g_pGameFileBuffer;
    if (at + 22 > file.size()) return false;
    const uint32_t entry = file[at + 20] | file[at + 21] << 8;
    int w = 0, h = 0;
    std::vector<uint32_t> page;
    if (!StandIn_Page(file, entry, &w, &h, &page)) return false;
    *argb = page[static_cast<size_t>(t.item->sourceY + y) * w + t.item->sourceX + x];
    return true;
}

// A placeholder frame is a tinted box with a white outline, the sprite's
// initials in black at the top left and the frame number at the bottom left,
// so frames and sprites can be told apart on screen.
TEST_F(GameStandInTest, PlaceholderFramesShowOutlineInitialsAndFrameNumber)
{
    ASSERT_TRUE(StartStandIn()) << "the build made no stand-in game data";
    const std::vector<uint8_t> file = StandIn_File();
    ASSERT_EQ(file.size(), g_GameFileLength);

    // spr_secret_door_pad: 32 x 32, two frames, initials "SDP".
    const CSprite* pad = Sprite_ByIndex(Sprite_IndexOfName("spr_secret_door_pad"));
    ASSERT_NE(pad, nullptr);
    uint32_t corner = 0, farCorner = 0, tint = 0, initial = 0, digit0 = 0, digit1 = 0;
    ASSERT_TRUE(StandIn_FramePixel(file, pad, 0, 0, 0, &corner));
    ASSERT_TRUE(StandIn_FramePixel(file, pad, 1, 31, 31, &farCorner));
    ASSERT_TRUE(StandIn_FramePixel(file, pad, 0, 16, 16, &tint));
    ASSERT_TRUE(StandIn_FramePixel(file, pad, 0, 3, 2, &initial));    // the top row of "S": .XX
    ASSERT_TRUE(StandIn_FramePixel(file, pad, 0, 3, 26, &digit0));    // the second row of "0": X.X
    ASSERT_TRUE(StandIn_FramePixel(file, pad, 1, 3, 26, &digit1));    // the second row of "1": XX.
    EXPECT_EQ(corner, 0xFFFFFFFFu);
    EXPECT_EQ(farCorner, 0xFFFFFFFFu);
    EXPECT_NE(tint, 0xFFFFFFFFu);
    EXPECT_NE(tint >> 24, 0u);                                         // not transparent
    EXPECT_EQ(initial, 0xFF000000u);
    EXPECT_EQ(digit0, tint);
    EXPECT_EQ(digit1, 0xFF000000u);

    // Another sprite gets another tint.
    const CSprite* chunk = Sprite_ByIndex(Sprite_IndexOfName("spr_ice_chunk_small"));
    ASSERT_NE(chunk, nullptr);
    uint32_t otherTint = 0;
    ASSERT_TRUE(StandIn_FramePixel(file, chunk, 0, 8, 8, &otherTint));
    EXPECT_NE(otherTint, tint);
}

} // namespace standin_test
