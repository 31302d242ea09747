// The sprite benchmark as a runner game: one 800 x 600 room holding N
// instances of one object whose step event moves the instance and which
// draws by its 32 x 32 sprite (no draw event of its own). The game data is
// built at start with the fixture builder; the object's events are units of
// the compiled code table. Frames are not paced (no sleep between frames,
// vsync off), and after the warm-up the frames are timed through the frame
// loop's services: the whole frame, the drawing of the frame and the end of
// the frame (its present), wall and main-thread processor time.
//
//   bench_sprites_runner <sprites> <nearest|linear>
// Run it with SDL_VIDEODRIVER=offscreen for the real GL path off screen. It
// prints one line:
//   frames=<n> ms=<median frame> step=<wall>/<cpu> draw=<wall>/<cpu> present=<wall>/<cpu>
// where step is the rest of the frame (the game step and the frame loop).
#include <malloc.h>

#include <cstdio>
#include <vector>

#include "Files/Base/Timing.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Main.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"
#include "Win32/Loomcraft.h"
#include "bench/sprites/Sprites_Scene.h"
#include "support/FormBuilder.h"
#include "support/RoomFixture.h"
#include "support/TestPng.h"

namespace {

using namespace SpriteScene;

constexpr int32_t kSlotVx = 0, kSlotVy = 1, kSlotCount = 2;
constexpr int32_t kUnitCreate = 0, kUnitStep = 1, kUnitCount = 2;
// A room speed the frames never reach: the frame loop does not wait.
constexpr int32_t kRoomSpeed = 10000;

Random g_random;
std::vector<uint8_t> g_data;

ScriptValue* SpritesBench_Create(CObjectInstance* self, CObjectInstance*, ScriptValue* result, int, ScriptValue**)
{
    const Motion m = Start(g_random);
    self->SetPosition(m.x, m.y);
    ScriptValue_SetReal(&self->slots[kSlotVx], m.vx);
    ScriptValue_SetReal(&self->slots[kSlotVy], m.vy);
    return result;
}

ScriptValue* SpritesBench_Step(CObjectInstance* self, CObjectInstance*, ScriptValue* result, int, ScriptValue**)
{
    Motion m{self->x, self->y, static_cast<float>(self->slots[kSlotVx].real),
             static_cast<float>(self->slots[kSlotVy].real)};
    Step(m, g_random);
    self->SetPosition(m.x, m.y);
    self->slots[kSlotVx].real = m.vx;
    self->slots[kSlotVy].real = m.vy;
    return result;
}

const SCompiledCodeEntry g_codeTable[kUnitCount] = {
    {"qvx_Object_obj_sprite_Create_0", SpritesBench_Create},
    {"qvx_Object_obj_sprite_Step_0", SpritesBench_Step},
};
SCompiledNameRef* const g_noNames[] = {nullptr};

std::vector<uint8_t> SpritesBench_BuildGame(const Arguments& args)
{
    FormBuilder b(14);
    FormGeneral general;
    general.name = "sprites_bench";
    general.projectName = "SpritesBench";
    general.displayName = "Sprites benchmark";
    general.windowWidth = WIDTH;
    general.windowHeight = HEIGHT;
    general.lastInstanceId = 100000u + static_cast<uint32_t>(args.sprites);
    // Vsync off; bit 3 asks for linear texture filtering.
    general.infoFlags = args.linear ? 8u : 0u;
    general.roomOrder = {0};
    b.SetGeneral(general);
    b.SetOptions(FormOptions{});

    FormTexturePageItem frame;
    frame.sourceWidth = frame.targetWidth = frame.frameWidth = SPRITE;
    frame.sourceHeight = frame.targetHeight = frame.frameHeight = SPRITE;
    const std::vector<FormRef> items = b.AddTexturePageChunk({frame});
    b.AddTextureChunk({TestPng_Encode(SPRITE, SPRITE, Picture())});
    FormSprite sprite;
    sprite.name = "spr_sprite";
    sprite.width = sprite.height = SPRITE;
    sprite.bboxRight = sprite.bboxBottom = SPRITE - 1;
    sprite.precise = 0;
    sprite.frames = {items[0]};
    b.AddSpriteChunk({sprite});

    FormObject object;
    object.name = "obj_sprite";
    object.spriteWord = 0;
    object.events = {FormObject::Event{0, 0, FormActions{kUnitCreate, false}},
                     FormObject::Event{3, 0, FormActions{kUnitStep, false}}};
    b.AddObjectChunk({object});

    FixtureRoom room("rm_sprites", WIDTH, HEIGHT, kRoomSpeed, -1);
    room.colour = 0x402010;
    room.instances.resize(static_cast<size_t>(args.sprites));
    for (int i = 0; i < args.sprites; ++i) room.instances[static_cast<size_t>(i)].id = 100001 + i;
    Fixture_AddRoomChunk(b, {room});
    return b.Build();
}

void SpritesBench_Fill(SCompiledGameInfo* info)
{
    info->data = g_data.data();
    info->dataSize = static_cast<uint32_t>(g_data.size());
    info->globalSlotCount = 0;
    info->instanceSlotCount = kSlotCount;
    info->codeCount = kUnitCount;
    info->variableRefs = g_noNames;
    info->functionRefs = g_noNames;
    info->codeTable = g_codeTable;
}

// ---- Timing through the frame loop's services ------------------------------------

struct Split {
    double wall = 0, cpu = 0;
};

struct FrameTimes {
    int frames = 0;               // ended frames so far
    double measureStart = -1;     // wall time the measurement began
    double lastEndWall = 0, lastEndCpu = 0;
    Split draw, present;
    std::vector<double> frame, stepWall, stepCpu, drawWall, drawCpu, presentWall, presentCpu;
} g_times;

void SpritesBench_Sleep(int64_t) {}

void SpritesBench_DrawFrame()
{
    const double w = WallMs(), c = CpuMs();
    Graphics_DrawFrame();
    g_times.draw = Split{WallMs() - w, CpuMs() - c};
}

bool SpritesBench_EndFrame(bool present)
{
    const double w0 = WallMs(), c0 = CpuMs();
    const bool ok = Graphics_EndFrame(present);
    const double w1 = WallMs(), c1 = CpuMs();
    FrameTimes& t = g_times;
    if (++t.frames > WARM_UP_FRAMES) {
        if (t.measureStart < 0) t.measureStart = t.lastEndWall;
        const double frame = w1 - t.lastEndWall, cpu = c1 - t.lastEndCpu;
        t.frame.push_back(frame);
        t.drawWall.push_back(t.draw.wall);
        t.drawCpu.push_back(t.draw.cpu);
        t.presentWall.push_back(w1 - w0);
        t.presentCpu.push_back(c1 - c0);
        t.stepWall.push_back(frame - t.draw.wall - (w1 - w0));
        t.stepCpu.push_back(cpu - t.draw.cpu - (c1 - c0));
        if (w1 - t.measureStart >= MEASURE_SECONDS * 1000.0 &&
            static_cast<int>(t.frame.size()) >= MIN_MEASURED_FRAMES)
            RequestGameEnd();
    }
    t.draw = Split{};
    t.lastEndWall = w1;
    t.lastEndCpu = c1;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments args;
    if (!ParseArguments(argc, argv, &args)) {
        std::fprintf(stderr, "usage: %s <sprites> <nearest|linear>\n", argc > 0 ? argv[0] : "bench_sprites_runner");
        return 2;
    }
    // As the game program does (Win32/LoomcraftM.cpp).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);

    g_data = SpritesBench_BuildGame(args);
    Code_SetCompiledGameFill(SpritesBench_Fill);
    const SFrameServices services{Timing_GetMicroseconds, SpritesBench_Sleep, Graphics_StartFrame,
                                  SpritesBench_DrawFrame, SpritesBench_EndFrame};
    Frame_SetServices(&services);

    char* commandLine = CommandLine_FromArguments(1, argv);
    const int result = WinMain(commandLine);
    MemoryManager_Free(commandLine);
    if (result != 0 || g_times.frame.empty()) {
        std::fprintf(stderr, "the game ended with %d after %d frames\n", result, g_times.frames);
        return 1;
    }
    const FrameTimes& t = g_times;
    std::printf("frames=%zu ms=%.3f step=%.3f/%.3f draw=%.3f/%.3f present=%.3f/%.3f\n", t.frame.size(),
                Median(t.frame), Median(t.stepWall), Median(t.stepCpu), Median(t.drawWall), Median(t.drawCpu),
                Median(t.presentWall), Median(t.presentCpu));
    return 0;
}
