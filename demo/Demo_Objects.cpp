// The demo game's code units: the event handlers of its three objects, the
// compiled code table that lists them and the compiled game record.
//
// The handlers reach the runner as compiled game code does: the instance's
// variable slots, the entry points of compiled code (instance creation and
// destruction, instance counts, the end of the game), built-ins called by
// function id through the runtime, and the debug console.
// Motion and alarms are set through the instance itself until the built-in
// variables that scripts use for them exist.
#include "demo/Demo_Game.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"

namespace {

using namespace Demo;

// Variable slots of every instance.
constexpr int32_t kDemoSlotSeconds = 0;   // the controller's seconds so far
constexpr int32_t kDemoSlotStream = 1;    // the controller's stream id, -1 for none
constexpr int32_t kDemoSlotFont = 2;      // the controller's font, -1 for none
constexpr int32_t kDemoSlotCount = 3;
constexpr int32_t kDemoStepsLogged = 3;   // the first steps log each of their events

// One line of the demo's log: "demo: <object>(<id>): <text>".
__attribute__((format(printf, 2, 3))) void Demo_Log(const CObjectInstance* self, const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    DebugConsole.Output("demo: %s(%d): %s\n", Object_NameOf(self->object_index), self->id, text);
}

void Demo_LogStepEvent(const CObjectInstance* self, const char* event)
{
    if (g_StepCounter < kDemoStepsLogged) Demo_Log(self, "step %d: %s", g_StepCounter + 1, event);
}

double Demo_Slot(const CObjectInstance* self, int32_t slot)
{
    return self->slots != nullptr && self->slots[slot].IsReal() ? self->slots[slot].real : 0.0;
}

void Demo_SetSlot(CObjectInstance* self, int32_t slot, double value)
{
    if (self->slots != nullptr) ScriptValue_SetReal(&self->slots[slot], value);
}

// The built-ins the units call, by function id (bound when the game loads).
SCompiledNameRef g_DemoFnAudioPlaySound = {"audio_play_sound", -1};
SCompiledNameRef g_DemoFnAudioCreateStream = {"audio_create_stream", -1};
SCompiledNameRef g_DemoFnAudioDestroyStream = {"audio_destroy_stream", -1};
SCompiledNameRef g_DemoFnFontAdd = {"font_add", -1};
SCompiledNameRef g_DemoFnDrawSetColour = {"draw_set_color", -1};
SCompiledNameRef g_DemoFnDrawSetFont = {"draw_set_font", -1};
SCompiledNameRef g_DemoFnDrawRectangle = {"draw_rectangle", -1};
SCompiledNameRef g_DemoFnDrawText = {"draw_text", -1};
SCompiledNameRef g_DemoFnScreenSave = {"screen_save", -1};

// A built-in's real result by function id; -1 when it gives no real or the
// runner has no such built-in.
double Demo_CallForReal(CObjectInstance* self, const SCompiledNameRef& function, int argc, ScriptValue** args)
{
    if (function.id < 0) return -1.0;
    ScriptValue result;
    ScriptValue_SetReal(&result, -1.0);
    Script_CallBuiltin(self, self, &result, argc, function.id, args);
    const double value = result.IsReal() ? result.real : -1.0;
    ScriptValue_Free(&result);
    return value;
}

// A built-in's real result for real arguments (a text, when given, comes
// first or last as the built-in wants it).
double Demo_CallWith(CObjectInstance* self, const SCompiledNameRef& function, const char* text, bool textFirst,
                     std::initializer_list<double> reals)
{
    ScriptValue values[8];
    ScriptValue* args[8];
    int argc = 0;
    auto addText = [&] {
        if (text == nullptr) return;
        ScriptValue_SetString(&values[argc], text);
        args[argc] = &values[argc];
        ++argc;
    };
    if (textFirst) addText();
    for (double r : reals) {
        if (argc == 7) break;
        ScriptValue_SetReal(&values[argc], r);
        args[argc] = &values[argc];
        ++argc;
    }
    if (!textFirst) addText();
    const double value = Demo_CallForReal(self, function, argc, args);
    for (int i = 0; i < argc; ++i) ScriptValue_Free(&values[i]);
    return value;
}

double Demo_Call(CObjectInstance* self, const SCompiledNameRef& function, std::initializer_list<double> reals)
{
    return Demo_CallWith(self, function, nullptr, false, reals);
}

// audio_play_sound(sound, 10, false): the voice's instance id or -1.
double Demo_PlayOnce(CObjectInstance* self, double sound)
{
    ScriptValue id, priority, loop;
    ScriptValue_SetReal(&id, sound);
    ScriptValue_SetReal(&priority, 10.0);
    ScriptValue_SetReal(&loop, 0.0);
    ScriptValue* args[] = {&id, &priority, &loop};
    return Demo_CallForReal(self, g_DemoFnAudioPlaySound, 3, args);
}

#define DEMO_UNIT(name) \
    ScriptValue* name(CObjectInstance* self, CObjectInstance* /*other*/, ScriptValue* result, int, ScriptValue**)

// ---- obj_demo_controller -------------------------------------------------------------

DEMO_UNIT(qvx_Object_obj_demo_controller_Create_0)
{
    Demo_Log(self, "create: the demo runs for %d seconds", RUN_SECONDS);
    Demo_SetSlot(self, kDemoSlotSeconds, 0);
    Demo_SetSlot(self, kDemoSlotStream, -1);
    Demo_SetSlot(self, kDemoSlotFont, -1);
    self->SetAlarm(0, ROOM_SPEED);
    return result;
}

DEMO_UNIT(qvx_Object_obj_demo_controller_Other_2)
{
    Demo_Log(self, "game start");
    // The chime from the game data, once.
    Demo_Log(self, "audio_play_sound(snd_demo_chime): %g", Demo_PlayOnce(self, SND_DEMO_CHIME));
    // The Ogg file beside the program, streamed from disk, once.
    ScriptValue file;
    ScriptValue_SetString(&file, STREAM_FILE);
    ScriptValue* fileArgs[] = {&file};
    const double stream = Demo_CallForReal(self, g_DemoFnAudioCreateStream, 1, fileArgs);
    ScriptValue_Free(&file);
    Demo_SetSlot(self, kDemoSlotStream, stream);
    Demo_Log(self, "audio_create_stream(%s): %g", STREAM_FILE, stream);
    if (stream >= 0) Demo_Log(self, "audio_play_sound(%s): %g", STREAM_FILE, Demo_PlayOnce(self, stream));
    // The font file beside the program, for the title.
    const double font = Demo_CallWith(self, g_DemoFnFontAdd, FONT_FILE, true, {FONT_SIZE, 0, 0, 32, 127});
    Demo_SetSlot(self, kDemoSlotFont, font);
    Demo_Log(self, "font_add(%s): %g", FONT_FILE, font);
    return result;
}

DEMO_UNIT(qvx_Object_obj_demo_controller_Other_4)
{
    Demo_Log(self, "room start: %s, %d walkers", Room_NameOf(g_CurrentRoomIndex),
             Compiled_InstanceNumber(self, self, OBJ_WALKER));
    return result;
}

DEMO_UNIT(qvx_Object_obj_demo_controller_Step_1)
{
    Demo_LogStepEvent(self, "begin step");
    return result;
}

DEMO_UNIT(qvx_Object_obj_demo_controller_Step_0)
{
    Demo_LogStepEvent(self, "step");
    return result;
}

DEMO_UNIT(qvx_Object_obj_demo_controller_Step_2)
{
    Demo_LogStepEvent(self, "end step");
    return result;
}

// The ground and a framed title with the seconds so far, under the walkers.
DEMO_UNIT(qvx_Object_obj_demo_controller_Draw_0)
{
    Demo_LogStepEvent(self, "draw");
    Demo_Call(self, g_DemoFnDrawSetColour, {0x307040});   // 0xBBGGRR
    Demo_Call(self, g_DemoFnDrawRectangle, {0, 400, ROOM_WIDTH, ROOM_HEIGHT, 0});
    Demo_Call(self, g_DemoFnDrawSetColour, {0x404040});
    Demo_Call(self, g_DemoFnDrawRectangle, {16, 16, 300, 96, 0});
    Demo_Call(self, g_DemoFnDrawSetColour, {0xFFFFFF});
    Demo_Call(self, g_DemoFnDrawRectangle, {16, 16, 300, 96, 1});
    Demo_Call(self, g_DemoFnDrawSetFont, {Demo_Slot(self, kDemoSlotFont)});
    Demo_CallWith(self, g_DemoFnDrawText, "Loomcraft demo", false, {28, 24});
    char line[64];
    std::snprintf(line, sizeof line, "second %d of %d", static_cast<int>(Demo_Slot(self, kDemoSlotSeconds)) + 1,
                  RUN_SECONDS);
    Demo_CallWith(self, g_DemoFnDrawText, line, false, {28, 56});
    return result;
}

// The GUI layer is drawn last: a screenshot taken here shows the whole frame.
DEMO_UNIT(qvx_Object_obj_demo_controller_Draw_64)
{
    const char* file = std::getenv(SCREENSHOT_VARIABLE);
    if (file == nullptr || file[0] == '\0' || g_StepCounter != SCREENSHOT_STEP) return result;
    Demo_CallWith(self, g_DemoFnScreenSave, file, true, {});
    Demo_Log(self, "screen_save(%s)", file);
    return result;
}

// Once a second: a spark after the first second, the end after the last.
DEMO_UNIT(qvx_Object_obj_demo_controller_Alarm_0)
{
    const int32_t seconds = static_cast<int32_t>(Demo_Slot(self, kDemoSlotSeconds)) + 1;
    Demo_SetSlot(self, kDemoSlotSeconds, seconds);
    Demo_Log(self, "second %d (step %d): %d walkers, %d sparks", seconds, g_StepCounter,
             Compiled_InstanceNumber(self, self, OBJ_WALKER), Compiled_InstanceNumber(self, self, OBJ_SPARK));
    if (seconds >= RUN_SECONDS) {
        Demo_Log(self, "the demo is over: game_end");
        RequestGameEnd();
        return result;
    }
    if (seconds == 1) {
        const int32_t spark = Compiled_InstanceCreate(ROOM_WIDTH / 2.0f, ROOM_HEIGHT / 2.0f, OBJ_SPARK);
        Demo_Log(self, "made spark %d", spark);
    }
    self->SetAlarm(0, ROOM_SPEED);
    return result;
}

DEMO_UNIT(qvx_Object_obj_demo_controller_Other_5)
{
    Demo_Log(self, "room end");
    return result;
}

DEMO_UNIT(qvx_Object_obj_demo_controller_Other_3)
{
    Demo_Log(self, "game end after %d steps", g_StepCounter);
    const double stream = Demo_Slot(self, kDemoSlotStream);
    if (stream >= 0 && g_DemoFnAudioDestroyStream.id >= 0) {
        ScriptValue id;
        ScriptValue_SetReal(&id, stream);
        ScriptValue* args[] = {&id};
        Demo_Log(self, "audio_destroy_stream(%s): %g", STREAM_FILE,
                 Demo_CallForReal(self, g_DemoFnAudioDestroyStream, 1, args));
    }
    return result;
}

// ---- obj_demo_walker -----------------------------------------------------------------------

// Walkers placed further right walk faster.
DEMO_UNIT(qvx_Object_obj_demo_walker_Create_0)
{
    const float speed = self->x < ROOM_WIDTH / 2.0f ? 4.0f : 8.0f;
    self->SetHSpeed(speed);
    Demo_Log(self, "create at (%g, %g), walking right at %g a step", self->x, self->y, speed);
    return result;
}

DEMO_UNIT(qvx_Object_obj_demo_walker_Other_0)
{
    Demo_Log(self, "left the room at x %g (step %d): back to the left edge", self->x, g_StepCounter);
    self->SetPosition(0.0f, self->y);
    return result;
}

// ---- obj_demo_spark ---------------------------------------------------------------------------

DEMO_UNIT(qvx_Object_obj_demo_spark_Create_0)
{
    Demo_Log(self, "create at (%g, %g), burning for half a second", self->x, self->y);
    self->SetAlarm(0, ROOM_SPEED / 2);
    return result;
}

DEMO_UNIT(qvx_Object_obj_demo_spark_Alarm_0)
{
    Demo_Log(self, "burnt out: instance_destroy");
    Compiled_InstanceDestroy(self);
    return result;
}

DEMO_UNIT(qvx_Object_obj_demo_spark_Destroy_0)
{
    Demo_Log(self, "destroy");
    return result;
}

#undef DEMO_UNIT

// In the order of the units (Demo_Game.h).
const SCompiledCodeEntry g_DemoCodeTable[] = {
    {"qvx_Object_obj_demo_controller_Create_0", qvx_Object_obj_demo_controller_Create_0},
    {"qvx_Object_obj_demo_controller_Other_2", qvx_Object_obj_demo_controller_Other_2},
    {"qvx_Object_obj_demo_controller_Other_4", qvx_Object_obj_demo_controller_Other_4},
    {"qvx_Object_obj_demo_controller_Step_1", qvx_Object_obj_demo_controller_Step_1},
    {"qvx_Object_obj_demo_controller_Step_0", qvx_Object_obj_demo_controller_Step_0},
    {"qvx_Object_obj_demo_controller_Step_2", qvx_Object_obj_demo_controller_Step_2},
    {"qvx_Object_obj_demo_controller_Draw_0", qvx_Object_obj_demo_controller_Draw_0},
    {"qvx_Object_obj_demo_controller_Alarm_0", qvx_Object_obj_demo_controller_Alarm_0},
    {"qvx_Object_obj_demo_controller_Other_5", qvx_Object_obj_demo_controller_Other_5},
    {"qvx_Object_obj_demo_controller_Other_3", qvx_Object_obj_demo_controller_Other_3},
    {"qvx_Object_obj_demo_walker_Create_0", qvx_Object_obj_demo_walker_Create_0},
    {"qvx_Object_obj_demo_walker_Other_0", qvx_Object_obj_demo_walker_Other_0},
    {"qvx_Object_obj_demo_spark_Create_0", qvx_Object_obj_demo_spark_Create_0},
    {"qvx_Object_obj_demo_spark_Alarm_0", qvx_Object_obj_demo_spark_Alarm_0},
    {"qvx_Object_obj_demo_spark_Destroy_0", qvx_Object_obj_demo_spark_Destroy_0},
    {"qvx_Object_obj_demo_controller_Draw_64", qvx_Object_obj_demo_controller_Draw_64},
};

static_assert(sizeof g_DemoCodeTable / sizeof g_DemoCodeTable[0] == UNIT_COUNT, "one entry per unit");

SCompiledNameRef* const g_DemoNoNames[] = {nullptr};
SCompiledNameRef* const g_DemoFunctionNames[] = {
    &g_DemoFnAudioPlaySound, &g_DemoFnAudioCreateStream, &g_DemoFnAudioDestroyStream, &g_DemoFnFontAdd,
    &g_DemoFnDrawSetColour,  &g_DemoFnDrawSetFont,       &g_DemoFnDrawRectangle,      &g_DemoFnDrawText,
    &g_DemoFnScreenSave,     nullptr};

} // namespace

void Demo_FillCompiledGame(SCompiledGameInfo* info)
{
    if (g_GameFilePath != nullptr && g_GameFilePath[0] != '\0') return;
    info->data = g_DemoGameData;
    info->dataSize = g_DemoGameDataSize;
    info->globalSlotCount = 0;
    info->instanceSlotCount = kDemoSlotCount;
    info->codeCount = UNIT_COUNT;
    info->variableRefs = g_DemoNoNames;
    info->functionRefs = g_DemoFunctionNames;
    info->codeTable = g_DemoCodeTable;
}
