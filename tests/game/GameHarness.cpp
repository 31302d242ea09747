#include "game/GameHarness.h"

#include <fstream>
#include <iterator>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Start.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/Support_DsTable.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"
#include "game/support/Support_Seam.h"

namespace {

const std::vector<uint8_t>* g_HarnessBlock = nullptr;
// The game's code table followed by the test units (so the game's own units
// keep the indexes they have everywhere).
std::vector<SCompiledCodeEntry> g_HarnessCode;
std::vector<std::string> g_HarnessRecorded;

void Harness_Fill(SCompiledGameInfo* info)
{
    qvx::FillCompiledGame(info, g_HarnessBlock != nullptr ? g_HarnessBlock->data() : nullptr,
                          g_HarnessBlock != nullptr ? static_cast<uint32_t>(g_HarnessBlock->size()) : 0);
    info->codeCount = static_cast<int32_t>(g_HarnessCode.size());
    info->codeTable = g_HarnessCode.data();
}

void Harness_RecordBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    std::string line = CurrentBuiltinName != nullptr ? CurrentBuiltinName : "?";
    line += "(";
    for (int i = 0; i < argc; ++i) {
        char* text = ScriptValue_ToNewText(&args[i]);
        if (i > 0) line += ", ";
        line += text != nullptr ? text : "";
        Runtime_Free(text);
    }
    line += ")";
    g_HarnessRecorded.push_back(line);
    ScriptValue_SetReal(result, 0.0);
}

// The event type of a handler's event name, or -1.
int32_t Harness_EventType(const std::string& event)
{
    static const char* const kNames[] = {"Create", "Destroy", "Alarm",   "Step", "Collision", "Keyboard",
                                         "Mouse",  "Other",   "Draw",    "KeyPress", "KeyRelease"};
    for (int32_t t = 0; t < 11; ++t)
        if (event == kNames[t]) return t;
    return -1;
}

// The handlers of the code table for an object: "qvx_Object_<name>_<Event>_<n>".
std::vector<FormObject::Event> Harness_TableEvents(const std::string& object)
{
    std::vector<FormObject::Event> events;
    const std::string prefix = "qvx_Object_" + object + "_";
    const SCompiledCodeEntry* table = qvx::CodeTable();
    for (int32_t i = 0; i < qvx::CodeCount(); ++i) {
        const std::string name = table[i].name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const size_t cut = rest.rfind('_');
        if (cut == std::string::npos) continue;
        const int32_t type = Harness_EventType(rest.substr(0, cut));
        if (type < 0) continue;
        const uint32_t subtype = static_cast<uint32_t>(std::stoul(rest.substr(cut + 1)));
        events.push_back(FormObject::Event{static_cast<uint32_t>(type), subtype, FormActions{i, false}});
    }
    return events;
}

std::vector<uint8_t> Harness_Game(const GameHarness::World& world)
{
    g_HarnessCode.assign(qvx::CodeTable(), qvx::CodeTable() + qvx::CodeCount());

    std::vector<GameHarness::Object> objects = world.objects;
    const GameHarness::Object callerObject{GameHarness::CALLER_OBJECT, "", {}, 0};
    if (world.objectZero.name.empty()) {
        objects.insert(objects.begin(), callerObject);
    } else {
        objects.insert(objects.begin(), world.objectZero);
        objects.push_back(callerObject);
    }

    std::vector<FormObject> formObjects;
    for (const GameHarness::Object& o : objects) {
        FormObject f;
        f.name = o.name;
        f.depth = o.depth;
        for (size_t p = 0; p < objects.size(); ++p)
            if (!o.parent.empty() && objects[p].name == o.parent) f.parent = static_cast<int32_t>(p);
        f.events = Harness_TableEvents(o.name);
        for (const GameHarness::Object::Unit& u : o.units) {
            g_HarnessCode.push_back(SCompiledCodeEntry{"qvx_Object_harness_test_unit", u.function});
            f.events.push_back(FormObject::Event{static_cast<uint32_t>(u.type), static_cast<uint32_t>(u.subtype),
                                                 FormActions{static_cast<int32_t>(g_HarnessCode.size()) - 1, false}});
        }
        formObjects.push_back(f);
    }

    std::vector<FormScript> scripts;
    const std::string scriptPrefix = "qvx_Script_";
    for (int32_t i = 0; i < qvx::CodeCount(); ++i) {
        const std::string name = qvx::CodeTable()[i].name;
        if (name.compare(0, scriptPrefix.size(), scriptPrefix) != 0) continue;
        scripts.push_back(FormScript{name.substr(scriptPrefix.size()), static_cast<uint32_t>(i), false});
    }

    FixtureRoom room("harnessroom", static_cast<uint32_t>(world.roomWidth), static_cast<uint32_t>(world.roomHeight),
                     30, -1);
    room.flags = 1;   // views on
    FixtureRoomView view;
    view.visible = 1;
    view.viewX = world.viewX;
    view.viewY = world.viewY;
    view.viewWidth = world.viewWidth;
    view.viewHeight = world.viewHeight;
    room.views.push_back(view);

    FormBuilder b(14);
    FormGeneral g;
    g.roomOrder = {0};
    b.SetGeneral(g);
    b.SetOptions(FormOptions{});
    if (!scripts.empty()) b.AddScriptChunk(scripts);
    b.AddObjectChunk(formObjects);
    Fixture_AddRoomChunk(b, {room});
    return b.Build();
}

} // namespace

void GameHarnessTest::SetUp()
{
    harnessSaves = std::make_unique<SaveFolderScope>("game_harness");
    EventGameTest::SetUp();
    // Data structures outlive a game in the runner: every test starts with
    // none, so the ids its game gets do not depend on earlier tests.
    DsTable_ResetAll();
    g_HarnessRecorded.clear();
    qvx::Seam_Reset();
    savedFlagByte = g_GameFlagByte;
}

void GameHarnessTest::TearDown()
{
    caller = nullptr;
    g_GameFlagByte = savedFlagByte;
    EventGameTest::TearDown();   // puts back "no compiled game"
    g_HarnessBlock = nullptr;
    g_HarnessCode.clear();
    harnessSaves.reset();
    g_HarnessRecorded.clear();
    qvx::Seam_Reset();
    // The game's path-finding grids and data structures outlive the game in
    // the runner; a test leaves none behind.
    MPGrid_FreeAll();
    DsTable_ResetAll();
}

void GameHarnessTest::Start(const GameHarness::World& world)
{
    embedded = Harness_Game(world);
    LoadAndStart();
    if (HasFatalFailure()) return;
    caller = Create(GameHarness::CALLER_OBJECT, 0.0f, 0.0f);
    ASSERT_NE(caller, nullptr);
}

bool GameHarnessTest::HasStandIn()
{
#ifdef LOOMCRAFT_GAME_DATA_FILE
    return std::ifstream(LOOMCRAFT_GAME_DATA_FILE, std::ios::binary).good();
#else
    return false;
#endif
}

bool GameHarnessTest::StartStandIn()
{
#ifdef LOOMCRAFT_GAME_DATA_FILE
    std::ifstream file(LOOMCRAFT_GAME_DATA_FILE, std::ios::binary);
    embedded.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    EXPECT_FALSE(embedded.empty()) << "no stand-in game data in " << LOOMCRAFT_GAME_DATA_FILE;
    if (embedded.empty()) return false;
    // Exactly the game's code table: the data names its units by index.
    g_HarnessCode.assign(qvx::CodeTable(), qvx::CodeTable() + qvx::CodeCount());
    LoadAndStart();
    return !HasFatalFailure();
#else
    return false;
#endif
}

void GameHarnessTest::LoadAndStart()
{
    g_HarnessBlock = &embedded;
    Code_SetCompiledGameFill(Harness_Fill);
    // As the program's start-up does before it loads the game (GameDataTest
    // puts the registry back afterwards).
    BuiltInVariable_Init();
    LoadAndStartInstalled();
}

qvx::Value GameHarnessTest::CallScript(const char* name, qvx::Args args, CObjectInstance* self)
{
    const std::string unit = std::string("qvx_Script_") + name;
    const ScriptFunction function = qvx::FindCode(unit.c_str());
    EXPECT_NE(function, nullptr) << "no script " << name;
    if (self == nullptr) self = caller;
    std::vector<ScriptValue*> pointers;
    for (const qvx::Value& v : args) pointers.push_back(const_cast<ScriptValue*>(v.Raw()));
    qvx::Value result(0.0);
    if (function != nullptr)
        function(self, self, result.Raw(), static_cast<int>(pointers.size()), pointers.data());
    return result;
}

qvx::Slot GameHarnessTest::Global(qvx::G::GlobalSlot slot)
{
    EXPECT_NE(g_GlobalSlots, nullptr);
    return qvx::Slot(&g_GlobalSlots[slot]);
}

qvx::Slot GameHarnessTest::Var(CObjectInstance* inst, qvx::I::InstanceSlot slot)
{
    EXPECT_NE(inst->slots, nullptr);
    return qvx::Slot(&inst->slots[slot]);
}

qvx::Value GameHarnessTest::Builtin(CObjectInstance* inst, qvx::B::BuiltinVariable var, int64_t index)
{
    qvx::Value out;
    Instance_GetVar(inst, qvx::g_BuiltinVariableRefs[var].id, index, out.Raw());
    return out;
}

bool GameHarnessTest::SetBuiltin(CObjectInstance* inst, qvx::B::BuiltinVariable var, const qvx::Value& value,
                                 int64_t index)
{
    return Instance_SetVar(inst, qvx::g_BuiltinVariableRefs[var].id, index, value.Raw());
}

int32_t GameHarnessTest::ObjectIndex(const char* name)
{
    return Object_IndexOfName(name);
}

CObjectInstance* GameHarnessTest::Create(const char* object, float x, float y)
{
    const int32_t index = ObjectIndex(object);
    EXPECT_GE(index, 0) << "no object " << object;
    if (index < 0) return nullptr;
    return Command_CreateInstance(index, x, y);
}

void GameHarnessTest::Record(std::initializer_list<const char*> builtins)
{
    for (const char* name : builtins) {
        int32_t id = -1;
        EXPECT_TRUE(Function_FindId(name, &id)) << "no built-in " << name;
        Function_Replace(name, Harness_RecordBuiltin);
    }
}

const std::vector<std::string>& GameHarnessTest::Recorded()
{
    return g_HarnessRecorded;
}

qvx::Value GameHarnessTest::CallBuiltin(const char* name, qvx::Args args)
{
    int32_t id = -1;
    EXPECT_TRUE(Function_FindId(name, &id)) << "no built-in " << name;
    std::vector<ScriptValue*> pointers;
    for (const qvx::Value& v : args) pointers.push_back(const_cast<ScriptValue*>(v.Raw()));
    qvx::Value result;
    if (id >= 0)
        Script_CallBuiltin(caller, caller, result.Raw(), static_cast<int>(pointers.size()), id, pointers.data());
    return result;
}

void GameHarnessTest::StartLog()
{
    g_GameFlagByte = static_cast<uint8_t>(g_GameFlagByte & ~1u);
    CallScript("debug_log_ini");
}

std::vector<std::string> GameHarnessTest::LogMessages()
{
    std::vector<std::string> out;
    const qvx::Value list = Global(qvx::G::debug_log).Get();
    const int32_t size = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
    for (int32_t i = 0; i < size; ++i) {
        const qvx::Value v = CallBuiltin("ds_list_find_value", {list, i});
        char* text = ScriptValue_ToNewText(v.Raw());
        out.emplace_back(text != nullptr ? text : "");
        Runtime_Free(text);
    }
    return out;
}
