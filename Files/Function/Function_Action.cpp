// The drag-and-drop action built-ins. Each action is a call with fixed
// arguments that forwards to a command; with the relative flag set (by
// action_set_relative, cleared at the start of every event) positions become
// offsets from the caller and amounts are added to the current values.
#include "Files/Function/Function_Action.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/Common.h"
#include "Files/Base/Timing.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Font/Text_Main.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Path.h"
#include "Files/Object/Event_Class.h"
#include "Files/Object/Object_Class.h"
#include "Files/Option/Option_Main.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Run/Run_Motion.h"
#include "Files/Run/Run_RoomCommand.h"
#include "Files/Run/Run_Score.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/CSound.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace ActionBuiltin {

#define ACTION(name)                                                                                             \
    void name([[maybe_unused]] ScriptValue* result, [[maybe_unused]] CObjectInstance* self,                       \
              [[maybe_unused]] CObjectInstance* other, [[maybe_unused]] int argc, [[maybe_unused]] ScriptValue* args)

double D(const ScriptValue* args, int n)
{
    return ScriptValue_ToReal(&args[n]);
}
float F(const ScriptValue* args, int n)
{
    return static_cast<float>(ScriptValue_ToReal(&args[n]));
}
int32_t R(const ScriptValue* args, int n)
{
    return Real_RoundToInt32(ScriptValue_ToReal(&args[n]));
}
bool Flag(const ScriptValue* args, int n)
{
    return ScriptValue_ToReal(&args[n]) >= 0.5;
}
void SetBool(ScriptValue* result, bool value)
{
    ScriptValue_SetReal(result, value ? 1.0 : 0.0);
}

// A position argument pair, offset from the caller with the relative flag.
float X(const ScriptValue* args, int n, const CObjectInstance* self)
{
    return F(args, n) + (g_ArgumentRelative && self != nullptr ? self->x : 0.0f);
}
float Y(const ScriptValue* args, int n, const CObjectInstance* self)
{
    return F(args, n) + (g_ArgumentRelative && self != nullptr ? self->y : 0.0f);
}
// An amount, added to the current value with the relative flag.
float Amount(const ScriptValue* args, int n, float current)
{
    return F(args, n) + (g_ArgumentRelative ? current : 0.0f);
}

// A text argument, or null when it is no text.
const char* TextOf(const ScriptValue* args, int n)
{
    return args[n].IsString() ? (args[n].str != nullptr ? args[n].str : "") : nullptr;
}

// Calls another family's built-in by its name (nothing when it is not
// registered).
void CallNamed(const char* name, CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc,
               ScriptValue* args)
{
    int32_t id = -1;
    if (!Function_FindId(name, &id)) return;
    ScriptValue* pointers[8];
    for (int i = 0; i < argc && i < 8; ++i) pointers[i] = &args[i];
    Script_CallBuiltin(self, other, result, std::min(argc, 8), id, pointers);
}

void ReportFormatted(const char* format, int32_t value)
{
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    CodeError_ReportRuntime(text, false);
}

constexpr int32_t kEventNoMoreLives = 6;
constexpr int32_t kEventNoMoreHealth = 9;

// The legacy sound layer knows a sound by its name (the id names a sound).
const char* LegacySoundName(int32_t id)
{
    const char* name = g_LegacySoundNames[id];
    return name != nullptr ? name : "";
}

// Operation 1: less than, 2: greater than, else equal.
bool CompareByOperation(double current, double wanted, int32_t operation)
{
    if (operation == 1) return current < wanted;
    if (operation == 2) return current > wanted;
    return current == wanted;
}

// ---- Motion ----

ACTION(nothing) {}

ACTION(action_set_sprite)
{
    if (self == nullptr) return;
    Command_SetSprite(self, R(args, 0));
    const float scale = F(args, 1);
    if (scale > 0.0f) {
        self->SetImageXScale(scale);
        self->SetImageYScale(scale);
    }
}

ACTION(action_set_relative) { g_ArgumentRelative = Flag(args, 0); }

ACTION(action_move)
{
    if (self != nullptr) Action_MoveDirections(self, &args[0], F(args, 1));
}

ACTION(action_set_motion)
{
    if (self == nullptr) return;
    if (g_ArgumentRelative) {
        self->AddMotion(F(args, 0), F(args, 1));
    } else {
        self->SetDirection(F(args, 0));
        self->SetSpeed(F(args, 1));
    }
}

ACTION(action_set_hspeed)
{
    if (self != nullptr) self->SetHSpeed(Amount(args, 0, self->hspeed));
}
ACTION(action_set_vspeed)
{
    if (self != nullptr) self->SetVSpeed(Amount(args, 0, self->vspeed));
}
ACTION(action_set_gravity)
{
    if (self == nullptr) return;
    self->gravity_direction = Amount(args, 0, self->gravity_direction);
    self->gravity = Amount(args, 1, self->gravity);
}
ACTION(action_set_friction)
{
    if (self != nullptr) self->friction = Amount(args, 0, self->friction);
}
ACTION(action_move_point) { Command_MoveTowardsPoint(self, X(args, 0, self), Y(args, 1, self), F(args, 2)); }
ACTION(action_move_to)
{
    if (self != nullptr) self->SetPosition(X(args, 0, self), Y(args, 1, self));
}
ACTION(action_move_start)
{
    if (self != nullptr) self->SetPosition(self->xstart, self->ystart);
}
ACTION(action_move_random) { Command_MoveRandom(self, F(args, 0), F(args, 1), 99); }
ACTION(action_snap) { Command_MoveSnap(self, F(args, 0), F(args, 1)); }
ACTION(action_wrap)
{
    const int32_t code = R(args, 0);
    if (self != nullptr) Command_Wrap(self, code == 0 || code == 2, code == 1 || code == 2);
}
ACTION(action_reverse_xdir)
{
    if (self != nullptr) self->SetHSpeed(-self->hspeed);
}
ACTION(action_reverse_ydir)
{
    if (self != nullptr) self->SetVSpeed(-self->vspeed);
}
ACTION(action_move_contact) { Command_MoveContact(self, F(args, 0), F(args, 1), Flag(args, 2)); }
ACTION(action_bounce) { Command_MoveBounce(self, Flag(args, 0), R(args, 1) == 1); }

ACTION(action_path)
{
    if (self != nullptr) self->StartPath(R(args, 0), F(args, 1), 1.0f, 0.0f, D(args, 3) < 0.5, R(args, 2));
}
ACTION(action_path_end)
{
    if (self != nullptr) self->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
}
ACTION(action_path_position)
{
    if (self != nullptr) self->SetPathPosition(std::clamp(Amount(args, 0, self->path_position), 0.0f, 1.0f));
}
ACTION(action_path_speed)
{
    if (self != nullptr) self->SetPathSpeed(Amount(args, 0, self->path_speed));
}
ACTION(action_linear_step)
{
    if (self != nullptr) MP_LinearStep(self, X(args, 0, self), Y(args, 1, self), F(args, 2), TARGET_ALL, Flag(args, 3));
}
ACTION(action_potential_step)
{
    if (self != nullptr)
        MP_PotentialStep(self, X(args, 0, self), Y(args, 1, self), F(args, 2), TARGET_ALL, Flag(args, 3));
}

// ---- Instances ----

ACTION(action_kill_object)
{
    Command_DestroyInstance(self);
    ScriptValue_SetReal(result, 0.0);
}
ACTION(action_create_object) { Action_CreateObject(self, R(args, 0), X(args, 1, self), Y(args, 2, self)); }
ACTION(action_create_object_motion)
{
    Action_CreateObjectMotion(self, R(args, 0), X(args, 1, self), Y(args, 2, self), F(args, 3), F(args, 4));
}
ACTION(action_create_object_random)
{
    int32_t objects[4];
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        objects[i] = R(args, i);
        any = any || Object_Find(objects[i]) != nullptr;
    }
    if (!any) return;
    int32_t object;
    do {
        object = objects[Random_Below(4)];
    } while (Object_Find(object) == nullptr);
    Action_CreateObject(self, object, X(args, 4, self), Y(args, 5, self));
}
ACTION(action_change_object)
{
    if (self != nullptr) Command_ChangeInstance(self, R(args, 0), Flag(args, 1));
}
ACTION(action_kill_position) { Command_PositionDestroy(X(args, 0, self), Y(args, 1, self)); }

// ---- Sprite look ----

ACTION(action_sprite_set)
{
    if (self == nullptr) return;
    Command_SetSprite(self, R(args, 0));
    if (D(args, 1) >= 0.0) self->image_index = F(args, 1);
    self->image_speed = F(args, 2);
}
ACTION(action_sprite_transform)
{
    if (self == nullptr) return;
    const int32_t mirror = R(args, 3);
    self->SetImageXScale(mirror == 1 || mirror == 3 ? -F(args, 0) : F(args, 0));
    self->SetImageYScale(mirror == 2 || mirror == 3 ? -F(args, 1) : F(args, 1));
    self->SetImageAngle(F(args, 2));
}
ACTION(action_sprite_color)
{
    if (self == nullptr) return;
    self->image_blend = static_cast<uint32_t>(R(args, 0));
    self->image_alpha = F(args, 1);
}

// ---- Sounds ----

ACTION(action_sound) { Action_PlaySound(R(args, 0), Flag(args, 1)); }
ACTION(action_end_sound)
{
    const int32_t id = R(args, 0);
    if (g_UseNewAudio) {
        Audio_StopSound(id);
        return;
    }
    CSound* sound = Sound_Data(id);
    if (sound == nullptr) {
        CodeError_ReportRuntime("Trying to stop non-existing sound.", false);
        return;
    }
    SoundLegacy_Stop(LegacySoundName(id), sound->Handle());
}
ACTION(action_if_sound)
{
    const int32_t id = R(args, 0);
    if (g_UseNewAudio) {
        SetBool(result, Audio_IsPlaying(id));
        return;
    }
    CSound* sound = Sound_Data(id);
    SetBool(result, sound != nullptr && SoundLegacy_IsPlaying(LegacySoundName(id), sound->Handle()));
}

// ---- Rooms and time lines ----

ACTION(action_another_room) { Command_GotoRoom(R(args, 0)); }
ACTION(action_current_room) { Command_RestartRoom(); }
ACTION(action_previous_room) { Command_GotoPreviousRoom(); }
ACTION(action_next_room) { Command_GotoNextRoom(); }
ACTION(action_if_previous_room) { SetBool(result, g_CurrentRoomIndex != Room_FirstInOrder()); }
ACTION(action_if_next_room) { SetBool(result, g_CurrentRoomIndex != Room_LastInOrder()); }

ACTION(action_set_alarm)
{
    if (self == nullptr) return;
    const int32_t alarm = R(args, 1);
    const int32_t steps = R(args, 0);
    const int32_t running = self->GetAlarm(alarm);
    self->SetAlarm(alarm, g_ArgumentRelative && running >= 0 ? running + steps : steps);
}

ACTION(action_sleep)
{
    if (Flag(args, 1)) {
        Graphics_DrawFrame();
        Graphics_EndFrame(true);
        Graphics_StartFrame();
    }
    Timing_SleepMicroseconds(Real_ToInt64(std::nearbyint(D(args, 0) * 1000.0)));
}

ACTION(action_set_timeline)
{
    if (self == nullptr) return;
    self->timeline_index = R(args, 0);
    self->timeline_position = static_cast<float>(R(args, 1));
    self->timeline_running = 1;
}
ACTION(action_set_timeline_position)
{
    if (self != nullptr)
        self->timeline_position = static_cast<float>(R(args, 0)) + (g_ArgumentRelative ? self->timeline_position : 0);
}
ACTION(action_set_timeline_speed)
{
    if (self != nullptr) self->timeline_speed = Amount(args, 0, self->timeline_speed);
}
ACTION(action_timeline_set)
{
    if (self == nullptr) return;
    self->timeline_index = R(args, 0);
    self->timeline_position = static_cast<float>(R(args, 1));
    self->timeline_running = R(args, 2) == 0 ? 1 : 0;
    self->timeline_loop = R(args, 3) == 1 ? 1 : 0;
}
ACTION(action_timeline_start)
{
    if (self != nullptr) self->timeline_running = 1;
}
ACTION(action_timeline_pause)
{
    if (self != nullptr) self->timeline_running = 0;
}
ACTION(action_timeline_stop)
{
    if (self == nullptr) return;
    self->timeline_running = 0;
    self->timeline_position = 0.0f;
}

// ---- Messages, game and resources ----

ACTION(action_message)
{
    ScriptValue_SetReal(result, 1.0);
    if (args[0].IsString()) {
        if (args[0].str == nullptr) return;   // a missing text shows nothing
        // A copy: the argument may be a text shared with a variable.
        std::string text = args[0].str;
        String_HashToNewline(text.data());
        text.resize(std::strlen(text.c_str()));
        ShowMessageBox(text.c_str());
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "%e", D(args, 0));
        ShowMessageBox(text);
    }
    IO_Clear();
}
ACTION(action_show_info) { IO_Clear(); }
ACTION(action_show_video) { CallNamed("show_video", self, other, result, 3, args); }
ACTION(action_end_game) { g_NewRoom = ROOM_END_GAME; }
ACTION(action_restart_game) { g_NewRoom = ROOM_RESTART_GAME; }
ACTION(action_save_game) { CallNamed("game_save", self, other, result, 1, args); }
ACTION(action_load_game) { CallNamed("game_load", self, other, result, 1, args); }

// The file of a replacement, or null after reporting why there is none.
const char* ReplacementFile(bool exists, const ScriptValue* args, int n)
{
    if (!exists) {
        CodeError_ReportRuntime("Trying to replace non-existing resource.", false);
        return nullptr;
    }
    const char* file = TextOf(args, n);
    if (file == nullptr || !File_Exists(file)) {
        CodeError_ReportRuntime("File does not exist.", false);
        return nullptr;
    }
    return file;
}

ACTION(action_replace_sprite)
{
    const int32_t index = R(args, 0);
    CSprite* s = Sprite_ByIndex(index);
    const char* file = ReplacementFile(s != nullptr, args, 1);
    if (file == nullptr) return;
    Sprite_ReplaceFromFile(index, file, R(args, 2), s->precise, s->transparent, s->smooth, s->preload, s->xOrigin,
                           s->yOrigin);
}
ACTION(action_replace_sound)
{
    const int32_t index = R(args, 0);
    CSound* sound = Sound_Data(index);
    const char* file = ReplacementFile(sound != nullptr, args, 1);
    if (file == nullptr) return;
    Sound_Replace(index, file, sound->kind, sound->preload != 0);
}
ACTION(action_replace_background)
{
    const int32_t index = R(args, 0);
    CBackgroundImage* b = Background_ByIndex(index);
    const char* file = ReplacementFile(b != nullptr, args, 1);
    if (file == nullptr) return;
    Background_ReplaceFromFile(index, file, b->transparent, b->smooth, b->preload);
}

// ---- Questions ----

bool PlaceIsEmpty(CObjectInstance* self, const ScriptValue* args)
{
    const float x = X(args, 0, self), y = Y(args, 1, self);
    return R(args, 2) != 0 ? Command_PlaceEmpty(self, x, y) : Command_PlaceFree(self, x, y);
}
ACTION(action_if_empty) { SetBool(result, PlaceIsEmpty(self, args)); }
ACTION(action_if_collision) { SetBool(result, !PlaceIsEmpty(self, args)); }
ACTION(action_if) { ScriptValue_CopyInto(result, &args[0]); }
ACTION(action_if_number)
{
    SetBool(result, CompareByOperation(Command_InstanceNumber(R(args, 0)), D(args, 1), R(args, 2)));
}
ACTION(action_if_object) { SetBool(result, Command_PlaceMeeting(self, R(args, 0), X(args, 1, self), Y(args, 2, self))); }
ACTION(action_if_question)
{
    std::string text = TextOf(args, 0) != nullptr ? TextOf(args, 0) : "";
    String_HashToNewline(text.data());
    text.resize(std::strlen(text.c_str()));
    SetBool(result, ShowQuestionDialog("", text.c_str()));
    IO_Clear();
}
ACTION(action_if_dice)
{
    const double sides = D(args, 0);
    SetBool(result, sides <= 1.0 || Random_Below(Real_RoundToInt32(sides * 1000.0)) < 1001);
}
ACTION(action_if_mouse)
{
    const int32_t code = R(args, 0);
    if (code >= 1 && code <= 3) {
        SetBool(result, IO_MouseButtonDown(code, 0) || IO_MouseButtonReleased(code, 0));
        return;
    }
    bool anyDown = false;
    for (int32_t b = 1; b <= 3; ++b) anyDown = anyDown || IO_MouseButtonDown(b, 0);
    SetBool(result, !anyDown);
}
ACTION(action_if_aligned) { CallNamed("place_snapped", self, other, result, 2, args); }

// ---- Code ----

ACTION(action_execute_script)
{
    ScriptValue copies[5];
    for (int i = 0; i < 5; ++i) {
        ScriptValue_SetReal(&copies[i], 0.0);
        ScriptValue_CopyInto(&copies[i], &args[1 + i]);
    }
    Script_RunByIndex(R(args, 0), self, other, 5, copies, result);
    if (EvalErrorFlag) CodeError_ReportRuntime(LastCompileError, false);
    for (ScriptValue& v : copies) ScriptValue_Release(&v);
}
ACTION(action_inherited)
{
    CObjectDef* object = Object_Find(g_EventObject);
    if (object == nullptr || Object_Find(object->parent) == nullptr) return;
    PerformEventForObject(self, other, object->parent, g_EventType, g_EventNumber);
}
ACTION(action_if_variable) { SetBool(result, Action_CompareValues(&args[0], &args[1], R(args, 2))); }
ACTION(action_draw_variable)
{
    char* text = ScriptValue_ToNewText(&args[0]);
    Text_Draw(X(args, 1, self), Y(args, 2, self), text != nullptr ? text : "", -1, -1);
    Runtime_Free(text);
}

// ---- Score, lives and health ----

void DrawCaptioned(CObjectInstance* self, const ScriptValue* args, int32_t value)
{
    char text[1024];
    const char* caption = TextOf(args, 2);
    std::snprintf(text, sizeof text, "%s%d", caption != nullptr ? caption : "", value);
    Text_Draw(X(args, 0, self), Y(args, 1, self), text, -1, -1);
}

ACTION(action_set_score) { score = R(args, 0) + (g_ArgumentRelative ? score : 0); }
ACTION(action_if_score) { SetBool(result, CompareByOperation(score, D(args, 0), R(args, 1))); }
ACTION(action_draw_score) { DrawCaptioned(self, args, score); }
ACTION(action_highscore_show)
{
    const int32_t cx = g_CurrentRoom != nullptr ? g_CurrentRoom->width / 2 : 0;
    const int32_t cy = g_CurrentRoom != nullptr ? g_CurrentRoom->height / 2 : 0;
    Highscore_Draw(cx - 100, cy - 100, cx + 100, cy + 100);
}
ACTION(action_highscore_clear) { Highscore_Clear(); }

ACTION(action_set_life)
{
    const int32_t before = lives;
    lives = R(args, 0) + (g_ArgumentRelative ? lives : 0);
    if (before > 0 && lives <= 0) PerformEventForAll(EVENT_OTHER, kEventNoMoreLives);
}
ACTION(action_if_life) { SetBool(result, CompareByOperation(lives, D(args, 0), R(args, 1))); }
ACTION(action_draw_life) { DrawCaptioned(self, args, lives); }
ACTION(action_draw_life_images)
{
    CSprite* s = Sprite_ByIndex(R(args, 2));
    if (s == nullptr) return;
    const float x = X(args, 0, self), y = Y(args, 1, self);
    for (int32_t i = 0; i < lives; ++i)
        s->DrawTransformed(0, x + static_cast<float>(i * s->width), y, 1.0f, 1.0f, 0.0f, 0xFFFFFF, 1.0);
}
ACTION(action_set_health)
{
    const double before = health;
    health = D(args, 0) + (g_ArgumentRelative ? health : 0.0);
    if (before > 0.0 && health <= 0.0) PerformEventForAll(EVENT_OTHER, kEventNoMoreHealth);
}
ACTION(action_if_health) { SetBool(result, CompareByOperation(health, D(args, 0), R(args, 1))); }

// Back and bar colours of action_draw_health by code (0xBBGGRR).
constexpr uint32_t kHealthBackColours[18] = {0x000000, 0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000080,
                                             0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x0000FF,
                                             0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0x000000};
constexpr uint32_t kHealthBarColours[18] = {0, 0, 0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000080, 0x008000, 0x008080,
                                            0x800000, 0x800080, 0x808000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000,
                                            0xFF00FF, 0xFFFF00};

ACTION(action_draw_health)
{
    const int32_t backCode = R(args, 4);
    const int32_t barCode = R(args, 5);
    const uint32_t back = backCode >= 0 && backCode < 18 ? kHealthBackColours[backCode] : 0;
    uint32_t low = 0, middle = 0, high = 0;
    if (barCode == 0) {
        low = 0x0000FF, middle = 0x00FFFF, high = 0x00FF00;
    } else if (barCode == 1) {
        low = 0x000000, middle = 0x808080, high = 0xFFFFFF;
    } else if (barCode >= 2 && barCode < 18) {
        low = middle = high = kHealthBarColours[barCode];
    }
    Draw_Healthbar(X(args, 0, self), Y(args, 1, self), X(args, 2, self), Y(args, 3, self), static_cast<float>(health),
                   back, low, middle, high, 0, D(args, 4) >= 0.5, true);
}

// Replaces a managed caption with a copy of the text (none when no text).
void SetCaption(char** caption, const char* text)
{
    Runtime_Free(*caption);
    *caption = text != nullptr ? String_Duplicate(text) : nullptr;
}

ACTION(action_set_caption)
{
    ScoreShownAssigned = 1;
    show_score = R(args, 0) == 1 ? 1 : 0;
    show_lives = R(args, 2) == 1 ? 1 : 0;
    show_health = R(args, 4) == 1 ? 1 : 0;
    SetCaption(&caption_score, TextOf(args, 1));
    SetCaption(&caption_lives, TextOf(args, 3));
    SetCaption(&caption_health, TextOf(args, 5));
}

// ---- CD, cursor, web page ----

ACTION(action_cd_play) { CallNamed("cd_play", self, other, result, 2, args); }
ACTION(action_cd_stop) { CallNamed("cd_stop", self, other, result, 0, args); }
ACTION(action_cd_pause) { CallNamed("cd_pause", self, other, result, 0, args); }
ACTION(action_cd_resume) { CallNamed("cd_resume", self, other, result, 0, args); }
ACTION(action_cd_present) { CallNamed("cd_present", self, other, result, 0, args); }
ACTION(action_cd_playing) { CallNamed("cd_playing", self, other, result, 0, args); }

ACTION(action_set_cursor)
{
    cursor_sprite = R(args, 0);
    g_ShowCursor = Flag(args, 1);
    Window_SetCursor(g_ShowCursor ? 0 : -1);
}

ACTION(action_webpage)
{
    const char* address = TextOf(args, 0);
    char folder[4096];
    const char* cwd = getcwd(folder, sizeof folder);
    if (address == nullptr || *address == '\0' || !ShellOpen(address, nullptr, cwd))
        CodeError_ReportRuntime("Failed to open the webpage.", false);
}

// ---- Drawing ----

ACTION(action_draw_sprite)
{
    CSprite* s = Sprite_ByIndex(R(args, 0));
    if (s == nullptr) {
        CodeError_ReportRuntime("Trying to draw a non-existing sprite.", false);
        return;
    }
    double frame = D(args, 3);
    if (frame < 0.0) frame = self != nullptr ? self->image_index : 0.0;
    s->DrawTransformed(Real_ToInt32(std::floor(frame)), X(args, 1, self), Y(args, 2, self), 1.0f, 1.0f, 0.0f, 0xFFFFFF,
                       1.0);
}
ACTION(action_draw_background)
{
    const CBackgroundImage* b = Background_ByIndex(R(args, 0));
    if (b == nullptr) {
        CodeError_ReportRuntime("Trying to draw a non-existing background.", false);
        return;
    }
    const bool tiled = Flag(args, 3);
    const float w = g_CurrentRoom != nullptr ? static_cast<float>(g_CurrentRoom->width) : 0.0f;
    const float h = g_CurrentRoom != nullptr ? static_cast<float>(g_CurrentRoom->height) : 0.0f;
    b->DrawTiled(X(args, 1, self), Y(args, 2, self), 1.0f, 1.0f, tiled, tiled, 0.0f, 0.0f, w, h, 0xFFFFFF, 1.0);
}
ACTION(action_draw_text)
{
    char* text = ScriptValue_ToNewText(&args[0]);
    Text_Draw(X(args, 1, self), Y(args, 2, self), text != nullptr ? text : "", -1, -1);
    Runtime_Free(text);
}
ACTION(action_draw_text_transformed)
{
    char* text = ScriptValue_ToNewText(&args[0]);
    Text_DrawTransformed(X(args, 1, self), Y(args, 2, self), text != nullptr ? text : "", -1, -1, F(args, 3),
                         F(args, 4), F(args, 5));
    Runtime_Free(text);
}

// The four corner arguments, both corners offset with the relative flag.
struct SCorners {
    float x1, y1, x2, y2;
};
SCorners Corners(const ScriptValue* args, const CObjectInstance* self)
{
    return {X(args, 0, self), Y(args, 1, self), X(args, 2, self), Y(args, 3, self)};
}
uint32_t Colour(const ScriptValue* args, int n)
{
    return static_cast<uint32_t>(R(args, n));
}

ACTION(action_draw_rectangle)
{
    const SCorners c = Corners(args, self);
    Draw_Rectangle(c.x1, c.y1, c.x2, c.y2, Flag(args, 4));
}
ACTION(action_draw_gradient_hor)
{
    const SCorners c = Corners(args, self);
    const uint32_t left = Colour(args, 4), right = Colour(args, 5);
    Draw_RectangleColour(c.x1, c.y1, c.x2, c.y2, left, right, right, left, false);
}
ACTION(action_draw_gradient_vert)
{
    const SCorners c = Corners(args, self);
    const uint32_t top = Colour(args, 4), bottom = Colour(args, 5);
    Draw_RectangleColour(c.x1, c.y1, c.x2, c.y2, top, top, bottom, bottom, false);
}
ACTION(action_draw_ellipse)
{
    const SCorners c = Corners(args, self);
    Draw_Ellipse(c.x1, c.y1, c.x2, c.y2, Flag(args, 4));
}
ACTION(action_draw_ellipse_gradient)
{
    const SCorners c = Corners(args, self);
    Draw_EllipseColour(c.x1, c.y1, c.x2, c.y2, Colour(args, 4), Colour(args, 5), false);
}
ACTION(action_draw_line)
{
    const SCorners c = Corners(args, self);
    Draw_Line(c.x1, c.y1, c.x2, c.y2);
}
ACTION(action_draw_arrow)
{
    const SCorners c = Corners(args, self);
    Draw_Arrow(c.x1, c.y1, c.x2, c.y2, F(args, 4));
}
ACTION(action_color) { DrawState_SetColour(Colour(args, 0)); }
ACTION(action_font)
{
    Text_SetFont(R(args, 0));
    Text_SetHAlign(R(args, 1));
}
ACTION(action_fullscreen)
{
    const int32_t code = R(args, 0);
    Window_SetFullscreen(code == 1 ? false : code == 2 ? true : !Window_GetFullscreen());
}
ACTION(action_snapshot)
{
    const char* file = TextOf(args, 0);
    if (file != nullptr) Command_SaveScreen(file);
}

// ---- Particles ----

// The action particle system and its slots: particle type and emitter per
// slot 0..15 (slots outside that range address nothing).
constexpr int32_t kParticleSlots = 16;
int32_t g_ActionParticleSystem = -1;
int32_t g_ActionParticleTypes[kParticleSlots];
int32_t g_ActionEmitters[kParticleSlots];

bool SlotInRange(int32_t slot)
{
    return slot >= 0 && slot < kParticleSlots;
}

void EnsureParticleSystem()
{
    if (g_ActionParticleSystem < 0) g_ActionParticleSystem = ParticleSystem_Create();
}

// The slot's particle type, made when the slot holds none; -1 for a slot
// outside the range.
int32_t TypeOfSlot(const ScriptValue* args, int n)
{
    EnsureParticleSystem();
    const int32_t slot = R(args, n);
    if (!SlotInRange(slot)) return -1;
    if (g_ActionParticleTypes[slot] < 0) g_ActionParticleTypes[slot] = ParticleType_Create();
    return g_ActionParticleTypes[slot];
}

ACTION(action_partsyst_create)
{
    if (g_ActionParticleSystem < 0) g_ActionParticleSystem = ParticleSystem_Create();
    ParticleSystem_Reset(g_ActionParticleSystem);
    ParticleSystem_SetDepth(g_ActionParticleSystem, F(args, 0));
    std::fill(std::begin(g_ActionParticleTypes), std::end(g_ActionParticleTypes), -1);
    std::fill(std::begin(g_ActionEmitters), std::end(g_ActionEmitters), -1);
}
ACTION(action_partsyst_destroy)
{
    if (g_ActionParticleSystem >= 0) ParticleSystem_Destroy(g_ActionParticleSystem);
    g_ActionParticleSystem = -1;
}
ACTION(action_partsyst_clear)
{
    if (g_ActionParticleSystem >= 0) ParticleSystem_ClearParticles(g_ActionParticleSystem);
}
ACTION(action_parttype_create_old)
{
    const int32_t type = TypeOfSlot(args, 0);
    if (type < 0) return;
    ParticleType_SetShape(type, R(args, 1));
    ParticleType_SetSize(type, F(args, 2), F(args, 3), 0.0f, 0.0f);
    ParticleType_SetColour2(type, Colour(args, 4), Colour(args, 5));
}
ACTION(action_parttype_create)
{
    const int32_t type = TypeOfSlot(args, 0);
    if (type < 0) return;
    ParticleType_SetShape(type, R(args, 1));
    ParticleType_SetSprite(type, R(args, 2), true, false, false);
    ParticleType_SetSize(type, F(args, 3), F(args, 4), F(args, 5), 0.0f);
}
ACTION(action_parttype_color)
{
    const int32_t type = TypeOfSlot(args, 0);
    if (type < 0) return;
    if (R(args, 1) == 0) ParticleType_SetColourMix(type, Colour(args, 2), Colour(args, 3));
    else ParticleType_SetColour2(type, Colour(args, 2), Colour(args, 3));
    ParticleType_SetAlpha2(type, F(args, 4), F(args, 5));
}
ACTION(action_parttype_life)
{
    const int32_t type = TypeOfSlot(args, 0);
    if (type >= 0) ParticleType_SetLife(type, R(args, 1), R(args, 2));
}
ACTION(action_parttype_speed)
{
    const int32_t type = TypeOfSlot(args, 0);
    if (type < 0) return;
    ParticleType_SetSpeed(type, F(args, 1), F(args, 2), -F(args, 5), 0.0f);
    ParticleType_SetDirection(type, F(args, 3), F(args, 4), 0.0f, 0.0f);
}
ACTION(action_parttype_gravity)
{
    const int32_t type = TypeOfSlot(args, 0);
    if (type >= 0) ParticleType_SetGravity(type, F(args, 1), F(args, 2));
}
ACTION(action_parttype_secondary)
{
    const int32_t type = TypeOfSlot(args, 0);
    if (type < 0) return;
    const int32_t stepSlot = R(args, 1), deathSlot = R(args, 3);
    ParticleType_SetStep(type, R(args, 2), SlotInRange(stepSlot) ? g_ActionParticleTypes[stepSlot] : -1);
    ParticleType_SetDeath(type, R(args, 4), SlotInRange(deathSlot) ? g_ActionParticleTypes[deathSlot] : -1);
}
ACTION(action_partemit_create)
{
    EnsureParticleSystem();
    const int32_t slot = R(args, 0);
    if (!SlotInRange(slot)) return;
    if (g_ActionEmitters[slot] < 0) g_ActionEmitters[slot] = ParticleEmitter_Create(g_ActionParticleSystem);
    ParticleEmitter_SetRegion(g_ActionParticleSystem, g_ActionEmitters[slot], F(args, 2), F(args, 3), F(args, 4),
                              F(args, 5), R(args, 1), 0);
}
ACTION(action_partemit_destroy)
{
    EnsureParticleSystem();
    const int32_t slot = R(args, 0);
    if (SlotInRange(slot) && g_ActionEmitters[slot] >= 0)
        ParticleEmitter_Destroy(g_ActionParticleSystem, g_ActionEmitters[slot]);
}

// Burst or stream: the emitter slot must hold an emitter.
void EmitFromSlot(const ScriptValue* args, bool burst)
{
    EnsureParticleSystem();
    const int32_t emitterSlot = R(args, 0), typeSlot = R(args, 1);
    if (!SlotInRange(emitterSlot) || !SlotInRange(typeSlot)) return;
    if (g_ActionEmitters[emitterSlot] < 0) {
        CodeError_ReportRuntime("The particle emitter must first be created.", false);
        return;
    }
    const int64_t number = Real_ToInt64(std::nearbyint(D(args, 2)));
    if (burst)
        ParticleEmitter_Burst(g_ActionParticleSystem, g_ActionEmitters[emitterSlot], g_ActionParticleTypes[typeSlot],
                              number);
    else
        ParticleEmitter_SetStream(g_ActionParticleSystem, g_ActionEmitters[emitterSlot],
                                  g_ActionParticleTypes[typeSlot], number);
}
ACTION(action_partemit_burst) { EmitFromSlot(args, true); }
ACTION(action_partemit_stream) { EmitFromSlot(args, false); }
ACTION(action_effect)
{
    Effect_Create(D(args, 5) < 0.5, R(args, 0), X(args, 1, self), Y(args, 2, self), R(args, 3), Colour(args, 4));
}

} // namespace ActionBuiltin

// ---- Commands ----

void Action_MoveDirections(CObjectInstance* inst, const ScriptValue* code, float speed)
{
    const char* text = code->IsString() && code->str != nullptr ? code->str : nullptr;
    if (text == nullptr || std::strlen(text) != 9) {
        CodeError_ReportRuntime("Wrong argument to action_move().", false);
        return;
    }
    if (std::strchr(text, '1') == nullptr) return;
    inst->SetSpeed(speed + (g_ArgumentRelative ? inst->speed : 0.0f));
    // A 3 x 3 pad read from the bottom row up; the middle stops.
    constexpr float kDirections[9] = {225, 270, 315, 180, 0, 0, 135, 90, 45};
    int position;
    do {
        position = Random_Below(9);
    } while (text[position] != '1');
    if (position == 4) {
        inst->SetDirection(0.0f);
        inst->SetSpeed(0.0f);
    } else {
        inst->SetDirection(kDirections[position]);
    }
}

CObjectInstance* Action_CreateObject(CObjectInstance* /*inst*/, int32_t object, float x, float y)
{
    if (Object_Find(object) == nullptr) {
        ActionBuiltin::ReportFormatted("Creating instance for non-existing object: %d", object);
        return nullptr;
    }
    return Command_CreateInstance(object, x, y);
}

CObjectInstance* Action_CreateObjectMotion(CObjectInstance* /*inst*/, int32_t object, float x, float y, float speed,
                                           float direction)
{
    if (Object_Find(object) == nullptr) {
        ActionBuiltin::ReportFormatted("Creating instance for non-existing object: %d", object);
        return nullptr;
    }
    if (g_CurrentRoom == nullptr) return nullptr;
    CObjectInstance* created = g_CurrentRoom->CreateInstanceAt(x, y, object);
    created->SetSpeed(speed);
    created->SetDirection(direction);
    PerformInstanceEvent(created, created, EVENT_CREATE, 0);
    created->created = 1;
    return created;
}

void Action_PlaySound(int32_t sound, bool loop)
{
    if (g_UseNewAudio) {
        Audio_PlaySound(sound, 1.0f, loop ? 1.0 : 0.0);
        return;
    }
    CSound* data = Sound_Data(sound);
    if (data == nullptr) {
        CodeError_ReportRuntime("Trying to play non-existing sound.", false);
        return;
    }
    SoundLegacy_Play(ActionBuiltin::LegacySoundName(sound), data->Handle(), loop);
}

bool Action_CompareValues(const ScriptValue* a, const ScriptValue* b, int32_t operation)
{
    const bool aText = a->IsString(), bText = b->IsString();
    if (aText != bText) {
        CodeError_ReportRuntime("Cannot compare arguments.", false);
        return false;
    }
    double d;
    if (aText) {
        const int c = std::strcmp(a->str != nullptr ? a->str : "", b->str != nullptr ? b->str : "");
        d = c < 0 ? -1.0 : c > 0 ? 1.0 : 0.0;
    } else {
        d = ScriptValue_ToReal(a) - ScriptValue_ToReal(b);
    }
    switch (operation) {
    case 1: return d < 0;
    case 2: return d > 0;
    case 3: return d <= 0;
    case 4: return d >= 0;
    default: return d == 0;
    }
}

void RegisterActionFunctions()
{
    using namespace ActionBuiltin;
    g_ArgumentRelative = false;
    g_ActionParticleSystem = -1;
    std::fill(std::begin(g_ActionParticleTypes), std::end(g_ActionParticleTypes), 0);
    std::fill(std::begin(g_ActionEmitters), std::end(g_ActionEmitters), 0);
    Function_Add("action_path_old", nothing, 3);
    Function_Add("action_set_sprite", action_set_sprite, 2);
    Function_Add("action_draw_font", nothing, 1);
    Function_Add("action_draw_font_old", nothing, 6);
    Function_Add("action_fill_color", nothing, 1);
    Function_Add("action_fill_colour", nothing, 1);
    Function_Add("action_line_color", nothing, 1);
    Function_Add("action_line_colour", nothing, 1);
    Function_Add("action_highscore", nothing, 0);
    Function_Add("action_set_relative", action_set_relative, 1);
    Function_Add("action_move", action_move, 2);
    Function_Add("action_set_motion", action_set_motion, 2);
    Function_Add("action_set_hspeed", action_set_hspeed, 1);
    Function_Add("action_set_vspeed", action_set_vspeed, 1);
    Function_Add("action_set_gravity", action_set_gravity, 2);
    Function_Add("action_set_friction", action_set_friction, 1);
    Function_Add("action_move_point", action_move_point, 3);
    Function_Add("action_move_to", action_move_to, 2);
    Function_Add("action_move_start", action_move_start, 0);
    Function_Add("action_move_random", action_move_random, 2);
    Function_Add("action_snap", action_snap, 2);
    Function_Add("action_wrap", action_wrap, 1);
    Function_Add("action_reverse_xdir", action_reverse_xdir, 0);
    Function_Add("action_reverse_ydir", action_reverse_ydir, 0);
    Function_Add("action_move_contact", action_move_contact, 3);
    Function_Add("action_bounce", action_bounce, 2);
    Function_Add("action_path", action_path, 4);
    Function_Add("action_path_end", action_path_end, 0);
    Function_Add("action_path_position", action_path_position, 1);
    Function_Add("action_path_speed", action_path_speed, 1);
    Function_Add("action_linear_step", action_linear_step, 4);
    Function_Add("action_potential_step", action_potential_step, 4);
    Function_Add("action_kill_object", action_kill_object, 0);
    Function_Add("action_create_object", action_create_object, 3);
    Function_Add("action_create_object_motion", action_create_object_motion, 5);
    Function_Add("action_create_object_random", action_create_object_random, 6);
    Function_Add("action_change_object", action_change_object, 2);
    Function_Add("action_kill_position", action_kill_position, 2);
    Function_Add("action_sprite_set", action_sprite_set, 3);
    Function_Add("action_sprite_transform", action_sprite_transform, 4);
    Function_Add("action_sprite_color", action_sprite_color, 2);
    Function_Add("action_sprite_colour", action_sprite_color, 2);
    Function_Add("action_sound", action_sound, 2);
    Function_Add("action_end_sound", action_end_sound, 1);
    Function_Add("action_if_sound", action_if_sound, 1);
    Function_Add("action_another_room", action_another_room, 1);
    Function_Add("action_current_room", action_current_room, 0);
    Function_Add("action_previous_room", action_previous_room, 0);
    Function_Add("action_next_room", action_next_room, 0);
    Function_Add("action_if_previous_room", action_if_previous_room, 0);
    Function_Add("action_if_next_room", action_if_next_room, 0);
    Function_Add("action_set_alarm", action_set_alarm, 2);
    Function_Add("action_sleep", action_sleep, 2);
    Function_Add("action_set_timeline", action_set_timeline, 2);
    Function_Add("action_set_timeline_position", action_set_timeline_position, 1);
    Function_Add("action_set_timeline_speed", action_set_timeline_speed, 1);
    Function_Add("action_timeline_set", action_timeline_set, 4);
    Function_Add("action_timeline_start", action_timeline_start, 0);
    Function_Add("action_timeline_pause", action_timeline_pause, 0);
    Function_Add("action_timeline_stop", action_timeline_stop, 0);
    Function_Add("action_message", action_message, 1);
    Function_Add("action_show_info", action_show_info, 0);
    Function_Add("action_show_video", action_show_video, 3);
    Function_Add("action_end_game", action_end_game, 0);
    Function_Add("action_restart_game", action_restart_game, 0);
    Function_Add("action_save_game", action_save_game, 1);
    Function_Add("action_load_game", action_load_game, 1);
    Function_Add("action_replace_sprite", action_replace_sprite, 3);
    Function_Add("action_replace_sound", action_replace_sound, 2);
    Function_Add("action_replace_background", action_replace_background, 2);
    Function_Add("action_if_empty", action_if_empty, 3);
    Function_Add("action_if_collision", action_if_collision, 3);
    Function_Add("action_if", action_if, 1);
    Function_Add("action_if_number", action_if_number, 3);
    Function_Add("action_if_object", action_if_object, 3);
    Function_Add("action_if_question", action_if_question, 1);
    Function_Add("action_if_dice", action_if_dice, 1);
    Function_Add("action_if_mouse", action_if_mouse, 1);
    Function_Add("action_if_aligned", action_if_aligned, 2);
    Function_Add("action_execute_script", action_execute_script, 6);
    Function_Add("action_inherited", action_inherited, 0);
    Function_Add("action_if_variable", action_if_variable, 3);
    Function_Add("action_draw_variable", action_draw_variable, 3);
    Function_Add("action_set_score", action_set_score, 1);
    Function_Add("action_if_score", action_if_score, 2);
    Function_Add("action_draw_score", action_draw_score, 3);
    Function_Add("action_highscore_show", action_highscore_show, 11);
    Function_Add("action_highscore_clear", action_highscore_clear, 0);
    Function_Add("action_set_life", action_set_life, 1);
    Function_Add("action_if_life", action_if_life, 2);
    Function_Add("action_draw_life", action_draw_life, 3);
    Function_Add("action_draw_life_images", action_draw_life_images, 3);
    Function_Add("action_set_health", action_set_health, 1);
    Function_Add("action_if_health", action_if_health, 2);
    Function_Add("action_draw_health", action_draw_health, 6);
    Function_Add("action_set_caption", action_set_caption, 6);
    Function_Add("action_partsyst_create", action_partsyst_create, 1);
    Function_Add("action_partsyst_destroy", action_partsyst_destroy, 0);
    Function_Add("action_partsyst_clear", action_partsyst_clear, 0);
    Function_Add("action_parttype_create_old", action_parttype_create_old, 6);
    Function_Add("action_parttype_create", action_parttype_create, 6);
    Function_Add("action_parttype_color", action_parttype_color, 6);
    Function_Add("action_parttype_colour", action_parttype_color, 6);
    Function_Add("action_parttype_life", action_parttype_life, 3);
    Function_Add("action_parttype_speed", action_parttype_speed, 6);
    Function_Add("action_parttype_gravity", action_parttype_gravity, 3);
    Function_Add("action_parttype_secondary", action_parttype_secondary, 5);
    Function_Add("action_partemit_create", action_partemit_create, 6);
    Function_Add("action_partemit_destroy", action_partemit_destroy, 1);
    Function_Add("action_partemit_burst", action_partemit_burst, 3);
    Function_Add("action_partemit_stream", action_partemit_stream, 3);
    Function_Add("action_cd_play", action_cd_play, 2);
    Function_Add("action_cd_stop", action_cd_stop, 0);
    Function_Add("action_cd_pause", action_cd_pause, 0);
    Function_Add("action_cd_resume", action_cd_resume, 0);
    Function_Add("action_cd_present", action_cd_present, 0);
    Function_Add("action_cd_playing", action_cd_playing, 0);
    Function_Add("action_set_cursor", action_set_cursor, 2);
    Function_Add("action_webpage", action_webpage, 1);
    Function_Add("action_draw_sprite", action_draw_sprite, 4);
    Function_Add("action_draw_background", action_draw_background, 4);
    Function_Add("action_draw_text", action_draw_text, 3);
    Function_Add("action_draw_text_transformed", action_draw_text_transformed, 6);
    Function_Add("action_draw_rectangle", action_draw_rectangle, 5);
    Function_Add("action_draw_gradient_hor", action_draw_gradient_hor, 6);
    Function_Add("action_draw_gradient_vert", action_draw_gradient_vert, 6);
    Function_Add("action_draw_ellipse", action_draw_ellipse, 5);
    Function_Add("action_draw_ellipse_gradient", action_draw_ellipse_gradient, 6);
    Function_Add("action_draw_line", action_draw_line, 4);
    Function_Add("action_draw_arrow", action_draw_arrow, 5);
    Function_Add("action_color", action_color, 1);
    Function_Add("action_colour", action_color, 1);
    Function_Add("action_font", action_font, 2);
    Function_Add("action_fullscreen", action_fullscreen, 1);
    Function_Add("action_snapshot", action_snapshot, 1);
    Function_Add("action_effect", action_effect, 6);
}
