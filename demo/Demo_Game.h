// The demo game that the program runs when no other game is named: three
// objects of our own in one room, its code units compiled into the program
// and its game data block built at build time (tools/Demo_Form.cpp) and
// embedded in the program. Its objects write what they do to the debug
// console; each frame shows the walkers and the spark by their sprites and
// the controller's title and ground, drawn with rectangles and a font added
// from a font file. It ends itself after three seconds.
#pragma once

#include <cstdint>

struct SCompiledGameInfo;

namespace Demo {

constexpr int32_t ROOM_WIDTH = 640;
constexpr int32_t ROOM_HEIGHT = 480;
constexpr int32_t ROOM_SPEED = 30;
// The controller ends the game after this many seconds.
constexpr int32_t RUN_SECONDS = 3;

// The one sound, a short chime in the game data.
constexpr int32_t SND_DEMO_CHIME = 0;
// A short Ogg Vorbis file the build puts beside the program, streamed from disk.
constexpr const char* STREAM_FILE = "demo_stream.ogg";
// A font file the build copies beside the program, added at game start.
constexpr const char* FONT_FILE = "DejaVuSans.ttf";
constexpr int32_t FONT_SIZE = 20;
// When this environment variable names a file, the screen of step
// SCREENSHOT_STEP is saved to it (in the game's save area) as a PNG.
constexpr const char* SCREENSHOT_VARIABLE = "LOOMCRAFT_DEMO_SCREENSHOT";
constexpr int32_t SCREENSHOT_STEP = 40;

// The sprites, one 32 x 32 frame each, sharing one texture page.
enum Sprite : int32_t {
    SPR_WALKER = 0,
    SPR_SPARK,
    SPRITE_COUNT
};
constexpr int32_t SPRITE_SIZE = 32;

enum Object : int32_t {
    OBJ_CONTROLLER = 0,
    OBJ_WALKER,
    OBJ_SPARK,
    OBJECT_COUNT
};

// The code units, by their index in the compiled code table (which is also
// the code index the game data's events name).
enum Unit : int32_t {
    UNIT_CONTROLLER_CREATE = 0,
    UNIT_CONTROLLER_GAME_START,
    UNIT_CONTROLLER_ROOM_START,
    UNIT_CONTROLLER_BEGIN_STEP,
    UNIT_CONTROLLER_STEP,
    UNIT_CONTROLLER_END_STEP,
    UNIT_CONTROLLER_DRAW,
    UNIT_CONTROLLER_ALARM_0,
    UNIT_CONTROLLER_ROOM_END,
    UNIT_CONTROLLER_GAME_END,
    UNIT_WALKER_CREATE,
    UNIT_WALKER_OUTSIDE_ROOM,
    UNIT_SPARK_CREATE,
    UNIT_SPARK_ALARM_0,
    UNIT_SPARK_DESTROY,
    UNIT_CONTROLLER_DRAW_GUI,
    UNIT_COUNT
};

} // namespace Demo

// The compiled game record of the demo, for Code_SetCompiledGameFill. Leaves
// the record cleared when the command line named a game file (or one was
// found beside the program): that game runs instead.
void Demo_FillCompiledGame(SCompiledGameInfo* info);

// The demo's game data block, generated at build time.
extern const uint8_t g_DemoGameData[];
extern const uint32_t g_DemoGameDataSize;
