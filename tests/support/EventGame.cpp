#include "support/EventGame.h"

#include <array>
#include <utility>

#include "Files/Code/Code_Main.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Room/Room_Start.h"
#include "Files/Run/Instance_Step.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Variable/Variable_Main.h"
#include "Win32/CommandLine.h"

namespace EventGame {

namespace {

const std::vector<uint8_t>* g_EventGameBlock = nullptr;
std::vector<Call> g_EventGameCalls;
std::array<Action, UNIT_COUNT> g_EventGameActions;

void EventGame_Record(int32_t unit, CObjectInstance* self, CObjectInstance* other)
{
    g_EventGameCalls.push_back(Call{unit, self != nullptr ? self->id : -1, other != nullptr ? other->id : -1,
                                    g_EventObject, g_EventType, g_EventNumber});
    // A copy: the action may give the unit a new action.
    const Action action = g_EventGameActions[static_cast<size_t>(unit)];
    if (action) action(self, other);
}

template <int N>
ScriptValue* EventGame_Unit(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int, ScriptValue**)
{
    EventGame_Record(N, self, other);
    return result;
}

template <int... N>
constexpr std::array<SCompiledCodeEntry, sizeof...(N)> EventGame_Table(std::integer_sequence<int, N...>)
{
    return {{{"qvx_Object_event_game_unit", &EventGame_Unit<N>}...}};
}

const std::array<SCompiledCodeEntry, UNIT_COUNT> g_EventGameCode =
    EventGame_Table(std::make_integer_sequence<int, UNIT_COUNT>{});

SCompiledNameRef* const g_EventGameNoRefs[] = {nullptr};

void EventGame_Fill(SCompiledGameInfo* info)
{
    info->data = g_EventGameBlock != nullptr ? g_EventGameBlock->data() : nullptr;
    info->dataSize = g_EventGameBlock != nullptr ? static_cast<uint32_t>(g_EventGameBlock->size()) : 0;
    info->globalSlotCount = 4;
    info->instanceSlotCount = INSTANCE_SLOTS;
    info->codeCount = UNIT_COUNT;
    info->variableRefs = g_EventGameNoRefs;
    info->functionRefs = g_EventGameNoRefs;
    info->codeTable = g_EventGameCode.data();
}

} // namespace

const std::vector<Call>& Calls()
{
    return g_EventGameCalls;
}

void ClearCalls()
{
    g_EventGameCalls.clear();
}

void SetAction(int32_t unit, Action action)
{
    g_EventGameActions.at(static_cast<size_t>(unit)) = std::move(action);
}

void ClearActions()
{
    for (Action& a : g_EventGameActions) a = nullptr;
}

FormObject::Event On(uint32_t type, uint32_t subtype, int32_t unit)
{
    return FormObject::Event{type, subtype, FormActions{unit, false}};
}

FormObject Object(const std::string& name, std::vector<FormObject::Event> events, uint32_t persistent,
                  int32_t parent)
{
    FormObject o;
    o.name = name;
    o.events = std::move(events);
    o.persistent = persistent;
    o.parent = parent;
    return o;
}

std::string Trace(const std::vector<std::string>& items)
{
    std::string s;
    for (const std::string& i : items) s += i + " ";
    return s;
}

FixtureRoomInstance Placed(int32_t object, int32_t id, int32_t x, int32_t y, int32_t creationCode)
{
    FixtureRoomInstance i;
    i.object = object;
    i.id = id;
    i.x = x;
    i.y = y;
    i.creationCode = creationCode;
    return i;
}

std::vector<uint8_t> Game(const std::vector<FormObject>& objects, const std::vector<FixtureRoom>& rooms,
                          std::vector<uint32_t> order, const Extras& extras)
{
    FormBuilder b(14);
    FormGeneral g;
    if (order.empty())
        for (uint32_t i = 0; i < rooms.size(); ++i) order.push_back(i);
    g.roomOrder = std::move(order);
    b.SetGeneral(g);
    b.SetOptions(FormOptions{});
    if (extras.sprite) {
        FormTexturePageItem item;
        item.sourceWidth = item.sourceHeight = item.targetWidth = item.targetHeight = 16;
        item.frameWidth = item.frameHeight = 16;
        const std::vector<FormRef> items = b.AddTexturePageChunk({item});
        FormSprite sprite;
        sprite.name = "spr_box";
        sprite.width = sprite.height = 16;
        sprite.bboxLeft = sprite.bboxTop = 0;
        sprite.bboxRight = sprite.bboxBottom = 15;
        sprite.precise = 0;
        sprite.frames = items;
        b.AddSpriteChunk({sprite});
    }
    if (!extras.timeLines.empty()) b.AddTimeLineChunk(extras.timeLines);
    b.AddObjectChunk(objects);
    Fixture_AddRoomChunk(b, rooms);
    return b.Build();
}

void Install(const std::vector<uint8_t>* block)
{
    g_EventGameBlock = block;
    Code_SetCompiledGameFill(EventGame_Fill);
}

void Uninstall()
{
    Code_SetCompiledGameFill(nullptr);
    g_EventGameBlock = nullptr;
}

} // namespace EventGame

// ---- EventGameTest ----------------------------------------------------------------------------

namespace {

int64_t g_EventGameNow = 0;

int64_t EventGame_Clock()
{
    // Every reading is a frame later: frames never wait.
    return g_EventGameNow += 1000;
}

void EventGame_Sleep(int64_t) {}
bool EventGame_StartFrame()
{
    return true;
}
void EventGame_DrawFrame()
{
    View_DrawRoom();
}
bool EventGame_EndFrame(bool)
{
    return true;
}

} // namespace

struct EventGameTest::Saved {
    int64_t stamp;
    int32_t depth;
    uint8_t running;
    int32_t steps;
    int32_t roomIndex;
    int32_t lastInstanceId;
    int32_t score, lives, cursor, transition;
    bool headless;
    bool debugWait;
    uint8_t draw;
};

void EventGameTest::SetUp()
{
    GameDataTest::SetUp();
    saved = new Saved{g_EventStamp,     g_EventDepth, g_GameRunning, g_StepCounter, g_CurrentRoomIndex,
                      g_LastInstanceId, score,        lives,         cursor_sprite, transition_kind,
                      g_Headless,       g_DebugStartupWait, DrawEventsEnabled};
    EventGame::ClearCalls();
    EventGame::ClearActions();
    static const SFrameServices kServices = {EventGame_Clock, EventGame_Sleep, EventGame_StartFrame,
                                             EventGame_DrawFrame, EventGame_EndFrame};
    Frame_SetServices(&kServices);
}

void EventGameTest::TearDown()
{
    EventGame::ClearActions();
    EndGame();
    FreePersistentInstances();
    DeleteAllInstances();
    RunGlobal_SetCurrentRoom(nullptr);
    Frame_SetServices(nullptr);
    EventGame::Uninstall();
    g_EventStamp = saved->stamp;
    g_EventDepth = saved->depth;
    g_GameRunning = saved->running;
    g_StepCounter = saved->steps;
    g_CurrentRoomIndex = saved->roomIndex;
    g_LastInstanceId = saved->lastInstanceId;
    score = saved->score;
    lives = saved->lives;
    cursor_sprite = saved->cursor;
    transition_kind = saved->transition;
    g_Headless = saved->headless;
    g_DebugStartupWait = saved->debugWait;
    DrawEventsEnabled = saved->draw;
    delete saved;
    saved = nullptr;
    GameDataTest::TearDown();
}

void EventGameTest::StartGame(const std::vector<uint8_t>& block)
{
    embedded = block;
    EventGame::Install(&embedded);
    LoadAndStartInstalled();
}

void EventGameTest::LoadAndStartInstalled()
{
    RunnerLoadGame();
    ASSERT_NE(g_pGameFileBuffer, nullptr);
    ReadHeaderChunks(g_pGameFileBuffer, g_GameFileLength);
    ASSERT_TRUE(LoadGameData()) << GameData_DamageText();
    Variable_ResetGlobals();
    ASSERT_TRUE(PrepareResources());
    g_GameRunning = 1;
    ::StartGame();
    EnterMainLoop();
}

void EventGameTest::RunFrames(int count)
{
    for (int i = 0; i < count && g_GameRunning == 1; ++i) RunFrame();
}

std::vector<std::string> EventGameTest::UnitTrace()
{
    std::vector<std::string> out;
    for (const EventGame::Call& c : EventGame::Calls())
        out.push_back(std::to_string(c.unit) + ":" + std::to_string(c.self));
    return out;
}

std::vector<std::string> EventGameTest::EventTrace()
{
    std::vector<std::string> out;
    for (const EventGame::Call& c : EventGame::Calls())
        out.push_back("(" + std::to_string(c.type) + "," + std::to_string(c.number) + ")");
    return out;
}
