// The fixture of the player movement, click-to-move and aiming tests: the
// actor test world (a 20 x 20 floor of 32-pixel cells) with a player
// instance set up for walking, the default input bindings, and a small fake
// input state in place of the runner's keyboard, mouse buttons and pads.
#pragma once

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "game/ActorsWorld.h"

// What the fake input answers: keys held and pressed, mouse buttons held
// and pressed, pad axes; the lengths handed to lengthdir_x.
struct SPlayersMoveInput {
    std::set<double> keysDown, keysPressed, mouseDown, mousePressed;
    std::map<double, double> axes;
    int cleared = 0;
    std::vector<double> pieces;
    bool recordPieces = false;
};
inline SPlayersMoveInput g_PlayersMoveInput;

inline double PlayersMoveFake_Arg(int argc, ScriptValue* args, int n)
{
    return n < argc ? ScriptValue_ToReal(&args[n]) : 0.0;
}

#define PLAYERS_MOVE_FAKE_SET(name, set)                                                                           \
    inline void PlayersMoveFake_##name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,          \
                                       ScriptValue* args)                                                          \
    {                                                                                                              \
        ScriptValue_SetReal(result, g_PlayersMoveInput.set.count(PlayersMoveFake_Arg(argc, args, 0)) ? 1.0 : 0.0); \
    }
PLAYERS_MOVE_FAKE_SET(keyboard_check, keysDown)
PLAYERS_MOVE_FAKE_SET(keyboard_check_pressed, keysPressed)
PLAYERS_MOVE_FAKE_SET(mouse_check_button, mouseDown)
PLAYERS_MOVE_FAKE_SET(mouse_check_button_pressed, mousePressed)
#undef PLAYERS_MOVE_FAKE_SET

inline void PlayersMoveFake_gamepad_axis_value(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                               ScriptValue* args)
{
    const auto it = g_PlayersMoveInput.axes.find(PlayersMoveFake_Arg(argc, args, 1));
    ScriptValue_SetReal(result, it != g_PlayersMoveInput.axes.end() ? it->second : 0.0);
}

inline void PlayersMoveFake_nothing(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, 0.0);
}

inline void PlayersMoveFake_io_clear(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ++g_PlayersMoveInput.cleared;
    ScriptValue_SetReal(result, 0.0);
}

// lengthdir_x as the runner computes it (single precision), keeping the
// lengths asked for while a test records them.
inline void PlayersMoveFake_lengthdir_x(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                        ScriptValue* args)
{
    const double length = PlayersMoveFake_Arg(argc, args, 0);
    const double direction = PlayersMoveFake_Arg(argc, args, 1);
    if (g_PlayersMoveInput.recordPieces) g_PlayersMoveInput.pieces.push_back(length);
    ScriptValue_SetReal(result, static_cast<float>(length * std::cos(direction * M_PI / 180.0)));
}

class PlayersMoveTest : public ActorMotionTest {
protected:
    void SetUp() override
    {
        g_PlayersMoveInput = SPlayersMoveInput{};
        // The cursor maps to the room by the room's size: views drawn by an
        // earlier test leave their mappings behind.
        ClearAllViewMouseMappings();
        ActorMotionTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || caller == nullptr) return;
        CallScript("controlsIni");
        for (int p = 0; p < 4; ++p) {
            Global(qvx::G::useController).SetAt(p, 0);
            Global(qvx::G::controllerID).SetAt(p, p);
            Global(qvx::G::GUIpage).SetAt(p, -1);
            Global(qvx::G::canPress).SetAt(p, 1);
            Global(qvx::G::playerclass).SetAt(p, 1);
            Global(qvx::G::playerTarget).SetAt(p, -4);
            const qvx::Value stats = CallBuiltin("ds_map_create");
            CallBuiltin("ds_map_add", {stats, 62, 1});
            Global(qvx::G::playerstats).SetAt(p, stats);
        }
        Global(qvx::G::playeronecontroller) = 0;
        Global(qvx::G::clicktomove) = 0;
        Global(qvx::G::stickytargeting) = 0;
        Global(qvx::G::transition) = 0;
        const double reach[] = {0, 32, 32, 300, 300};
        for (int c = 0; c < 5; ++c) {
            Global(qvx::G::classminrange).SetAt(c, reach[c]);
            Global(qvx::G::classStepFrame).SetAt(c, 0, c == 4 ? 0 : 2);
            Global(qvx::G::classStepFrame).SetAt(c, 1, c == 4 ? 3 : 6);
            for (int kind = 0; kind < 10; ++kind) {
                Global(qvx::G::classSpriteSpeed).SetAt(c, kind, 0.25);
                Global(qvx::G::classSprite).SetAt(c, kind, 0);
            }
        }
        Function_Replace("keyboard_check", PlayersMoveFake_keyboard_check);
        Function_Replace("keyboard_check_pressed", PlayersMoveFake_keyboard_check_pressed);
        Function_Replace("mouse_check_button", PlayersMoveFake_mouse_check_button);
        Function_Replace("mouse_check_button_pressed", PlayersMoveFake_mouse_check_button_pressed);
        Function_Replace("gamepad_axis_value", PlayersMoveFake_gamepad_axis_value);
        Function_Replace("gamepad_button_check", PlayersMoveFake_nothing);
        Function_Replace("gamepad_button_check_pressed", PlayersMoveFake_nothing);
        Function_Replace("io_clear", PlayersMoveFake_io_clear);
        Function_Replace("lengthdir_x", PlayersMoveFake_lengthdir_x);
        // The window shows the room pixel for pixel, so a cursor position
        // is a room position.
        savedWidth = g_BackBufferWidth;
        savedHeight = g_BackBufferHeight;
        savedKeepAspect = g_KeepAspect;
        SFrameRoomInfo room{};
        if (Room_GetFrameInfo(&room)) {
            g_BackBufferWidth = room.width;
            g_BackBufferHeight = room.height;
        }
        g_KeepAspect = false;
        Window_StoreMousePosition(0, 0, 0);
    }
    void TearDown() override
    {
        g_PlayersMoveInput = SPlayersMoveInput{};
        Window_StoreMousePosition(0, 0, 0);
        g_BackBufferWidth = savedWidth;
        g_BackBufferHeight = savedHeight;
        g_KeepAspect = savedKeepAspect;
        ActorMotionTest::TearDown();
    }

    int savedWidth = 0, savedHeight = 0;
    bool savedKeepAspect = false;

    // A player instance of number `id` at (x, y), set up to walk: a 16 x 16
    // collision box, its own path, speed 0 of at most 2, control and aim.
    CObjectInstance* Player(float x = 160, float y = 160, int id = 0)
    {
        CObjectInstance* p = Actor("obj_player", x, y);
        if (p == nullptr) return nullptr;
        Var(p, qvx::I::ID) = id;
        Var(p, qvx::I::class_) = 1;
        Boxes(p, 8, 8, 8, 16, 16);
        CallScript("pathfinding_ini", {}, p);
        Var(p, qvx::I::hp) = 100;
        Var(p, qvx::I::maxhp) = 100;
        Var(p, qvx::I::SPEED) = 0;
        Var(p, qvx::I::moveSpeed) = 2;
        Var(p, qvx::I::moveAcc) = 0.5;
        Var(p, qvx::I::playercontrol) = 1;
        Var(p, qvx::I::canmove) = 1;
        Var(p, qvx::I::canaim) = 1;
        Var(p, qvx::I::target) = -4;
        Var(p, qvx::I::moveInteractObj) = -4;
        Var(p, qvx::I::nearestLoot) = -4;
        Var(p, qvx::I::facedir) = 0;
        Put(p, qvx::B::image_xscale, 1);
        Global(qvx::G::playerInstance).SetAt(id, p->id);
        Mark();
        return p;
    }

    // One movement step as the runner frames it: the previous position is
    // where the step starts.
    void Step(CObjectInstance* p)
    {
        Put(p, qvx::B::xprevious, Num(p, qvx::B::x));
        Put(p, qvx::B::yprevious, Num(p, qvx::B::y));
        Run("playerMove", p);
    }
    // The step's pieces along the heading (lengths given to lengthdir_x).
    std::vector<double> Pieces(CObjectInstance* p)
    {
        g_PlayersMoveInput.pieces.clear();
        g_PlayersMoveInput.recordPieces = true;
        Step(p);
        g_PlayersMoveInput.recordPieces = false;
        return g_PlayersMoveInput.pieces;
    }

    static void Hold(std::set<double> keys) { g_PlayersMoveInput.keysDown = std::move(keys); }
    static void Axes(double h, double v, double rh = 0, double rv = 0)
    {
        g_PlayersMoveInput.axes = {{32785, h}, {32786, v}, {32787, rh}, {32788, rv}};
    }
    void Pad(int p)
    {
        Global(qvx::G::useController).SetAt(p, 1);
        if (p == 0) Global(qvx::G::playeronecontroller) = 1;
    }
    // The cursor at room position (x, y).
    void Mouse(int x, int y)
    {
        Window_StoreMousePosition(0, x, y);
        ASSERT_EQ(Num(caller, qvx::B::mouse_x), x);
        ASSERT_EQ(Num(caller, qvx::B::mouse_y), y);
    }
    static void Click(bool pressed, bool held)
    {
        g_PlayersMoveInput.mousePressed = pressed ? std::set<double>{1} : std::set<double>{};
        g_PlayersMoveInput.mouseDown = held ? std::set<double>{1} : std::set<double>{};
    }

    // An enemy at (x, y), alive, done appearing, with a 16 x 32 hit box
    // around (x, y - 16).
    CObjectInstance* Enemy(float x, float y)
    {
        CObjectInstance* e = Actor("monster", x, y);
        if (e == nullptr) return nullptr;
        Boxes(e, 8, 8, 8, 16, 16);
        Var(e, qvx::I::spawned) = 1;
        Var(e, qvx::I::death) = 0;
        return e;
    }
};
