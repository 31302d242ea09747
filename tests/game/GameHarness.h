// The game test harness: loads a game headless through the real start
// sequence with the game's compiled code table and the real runtime and data
// structures, and lets a test call scripts by name, read and write globals
// and instance variables, create instances of the game's objects, run frames
// and see what drawing, audio and platform built-ins were asked to do.
//
// Two games can be loaded:
// - Start(world): a small game built with the fixture builder: a script
//   record for every script of the code table, the objects the test names
//   (their events are the handlers the code table holds for them, plus any
//   test units), a caller object, and one room with view 0;
// - StartStandIn(): the stand-in game data the build makes from the resource
//   manifest (its objects, rooms and scripts), when the build names it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/support/Support_Script.h"
#include "support/EventGame.h"
#include "support/SaveFolderScope.h"

namespace GameHarness {

// An object of the harness game. Its events: every handler of the code
// table named qvx_Object_<name>_<Event>_<n>, plus the test units given here.
struct Object {
    std::string name;
    std::string parent;                 // empty: none
    struct Unit {
        int32_t type;
        int32_t subtype;
        ScriptFunction function;        // a unit of the test, not in the code table
    };
    std::vector<Unit> units;
    int32_t depth = 0;
};

// The room: its size and view 0.
struct World {
    std::vector<Object> objects;
    // An object that takes index 0 (the game's player object sits there),
    // named: the caller object then comes after `objects`.
    Object objectZero;
    int32_t roomWidth = 1024;
    int32_t roomHeight = 768;
    int32_t viewX = 0, viewY = 0, viewWidth = 640, viewHeight = 480;
};

// A unit of a test, not in the game's code table: Body is a qvx::Script with
// a `qvx::Value Run()`, as QVX_SCRIPT bodies are. Tests never define units
// with QVX_SCRIPT or QVX_EVENT: the stand-in game data names the game's
// units by their index in the code table, which a test unit would shift.
template <class Body>
ScriptValue* Unit(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc, ScriptValue** args)
{
    Body body(self, other, argc, args);
    return qvx::Script::Return(result, body.Run());
}

// Runs a body once as `self` (other the same) with the arguments; its value.
template <class Body>
qvx::Value RunAs(CObjectInstance* self, qvx::Args args = {})
{
    std::vector<ScriptValue*> pointers;
    for (const qvx::Value& v : args) pointers.push_back(const_cast<ScriptValue*>(v.Raw()));
    qvx::Value result(0.0);
    Unit<Body>(self, self, result.Raw(), static_cast<int>(pointers.size()), pointers.data());
    return result;
}

// The name of the object whose instance calls scripts by default.
constexpr const char* CALLER_OBJECT = "obj_harness_caller";

} // namespace GameHarness

class GameHarnessTest : public EventGameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the game, loads and starts it; `caller` is an instance of the
    // caller object at (0, 0).
    void Start(const GameHarness::World& world = GameHarness::World{});
    // True when the build makes the stand-in game data.
    static bool HasStandIn();
    // Loads and starts the stand-in game data; there is no caller instance
    // (scripts that read self are called with an instance the test made).
    // False when it is missing or does not load (the failure is reported).
    bool StartStandIn();

    // Calls script `name` (its qvx_Script_ unit) with the arguments, as
    // `self` (default: the caller) with other the same instance.
    qvx::Value CallScript(const char* name, qvx::Args args = {}, CObjectInstance* self = nullptr);

    // Variable cells.
    static qvx::Slot Global(qvx::G::GlobalSlot slot);
    static qvx::Slot Var(CObjectInstance* inst, qvx::I::InstanceSlot slot);
    static qvx::Value Builtin(CObjectInstance* inst, qvx::B::BuiltinVariable var, int64_t index = ARRAY_INDEX_NONE);
    static bool SetBuiltin(CObjectInstance* inst, qvx::B::BuiltinVariable var, const qvx::Value& value,
                           int64_t index = ARRAY_INDEX_NONE);

    // Instances.
    static int32_t ObjectIndex(const char* name);
    CObjectInstance* Create(const char* object, float x, float y);

    // Built-ins whose calls are recorded instead of run (they answer real 0):
    // each call as "name(arg, arg, ...)" with the arguments in their text form.
    void Record(std::initializer_list<const char*> builtins);
    static const std::vector<std::string>& Recorded();

    // Calls a built-in by name as the caller; its value.
    qvx::Value CallBuiltin(const char* name, qvx::Args args = {});

    // Puts a buff into the first free column of the actor's buff grid as it
    // stands (no application rules): id, source, time left, value, 1 stack.
    // The column, or -1 when the grid is full.
    int PutBuff(CObjectInstance* actor, double id, double value = 1, double source = 0, double time = -99)
    {
        const qvx::Value grid = Var(actor, qvx::I::buff).Get();
        for (int c = 0; c < 30; ++c) {
            if (CallBuiltin("ds_grid_get", {grid, c, 0}).AsReal().d != 0) continue;
            const double rows[] = {id, source, time, value, 1};
            for (int r = 0; r < 5; ++r) CallBuiltin("ds_grid_set", {grid, c, r, rows[r]});
            return c;
        }
        return -1;
    }

    // Turns the runner's debug_mode on (until the test ends) and opens the
    // game's log as its start-up does; LogMessages is the on-screen list,
    // newest first.
    void StartLog();
    std::vector<std::string> LogMessages();

    CObjectInstance* caller = nullptr;

private:
    uint8_t savedFlagByte = 0;
    // Every test's own save folder: what the game writes there (the
    // settings file of a start-up among it) goes with the test.
    std::unique_ptr<SaveFolderScope> harnessSaves;

    // Loads `embedded` through the start sequence with the harness's code
    // table and starts the game.
    void LoadAndStart();
};
