// A compiled test game for event dispatch and room changes: a code table of
// UNIT_COUNT units that each record the call (unit, self, other and the event
// globals at the time) and then run the action a test gave the unit. Games
// are built with the fixture builder: objects whose events name units, rooms
// with placed instances. EventGameTest loads such a game through the real
// start sequence (header pass, walk, prepare steps) and starts it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"
#include "support/RoomFixture.h"

struct CObjectInstance;

namespace EventGame {

constexpr int32_t UNIT_COUNT = 64;
constexpr int32_t INSTANCE_SLOTS = 4;

// One call of a unit.
struct Call {
    int32_t unit;
    int32_t self;      // id, -1 for none
    int32_t other;
    int32_t object;    // event_object, event_type, event_number while it ran
    int32_t type;
    int32_t number;
};

using Action = std::function<void(CObjectInstance* self, CObjectInstance* other)>;

// The calls since the last Clear.
const std::vector<Call>& Calls();
void ClearCalls();
// What unit `unit` does after it recorded its call (empty: nothing).
void SetAction(int32_t unit, Action action);
void ClearActions();

// An event of an object that runs unit `unit`.
FormObject::Event On(uint32_t type, uint32_t subtype, int32_t unit);
// An object with its events.
FormObject Object(const std::string& name, std::vector<FormObject::Event> events, uint32_t persistent = 0,
                  int32_t parent = -1);
// The items, each followed by a space: a trace for a failure message.
std::string Trace(const std::vector<std::string>& items);
// A placed instance.
FixtureRoomInstance Placed(int32_t object, int32_t id, int32_t x = 0, int32_t y = 0, int32_t creationCode = -1);
// What a game may have beyond objects and rooms: sprite 0, 16 x 16 with its
// bounding box over the whole image, origin (0, 0) and collisions by box
// (an object uses it with spriteWord 0); time lines.
struct Extras {
    bool sprite = false;
    std::vector<FormTimeLine> timeLines;
};
// A game: the room order 0..n-1 (unless given), the objects and the rooms.
std::vector<uint8_t> Game(const std::vector<FormObject>& objects, const std::vector<FixtureRoom>& rooms,
                          std::vector<uint32_t> order = {}, const Extras& extras = Extras{});

// Makes the runner take this game's record with `block` as its embedded
// data (the vector must outlive the load); Uninstall puts back "no
// compiled game".
void Install(const std::vector<uint8_t>* block);
void Uninstall();

} // namespace EventGame

// Loads an event game through the start sequence and starts it; the run
// state it changes is put back afterwards.
class EventGameTest : public GameDataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads, prepares and starts the game (StartGame), as Run_Start does.
    void StartGame(const std::vector<uint8_t>& block);
    // Loads the game the installed compiled-game record hands over, prepares
    // and starts it.
    void LoadAndStartInstalled();
    // Runs `count` frames on a clock that never sleeps; the draw stage
    // performs the instances' draw events.
    void RunFrames(int count);

    // The calls as "unit:self" texts, and as "(type,number)" texts.
    static std::vector<std::string> UnitTrace();
    static std::vector<std::string> EventTrace();

private:
    struct Saved;
    Saved* saved = nullptr;
};
