#include "support/ByteCodeGame.h"

#include "support/FormBuilder.h"
#include "support/RoomFixture.h"

namespace {

// Instruction words of the units below.
constexpr uint32_t kPushShort = 0xC00F0000u;      // push.e, the value in the low 16 bits
constexpr uint32_t kPushText = 0xC0060000u;       // push.s, the STRG index as operand
constexpr uint32_t kPushSelfVar = 0xC005FFFFu;    // push.v self.<variable>
constexpr uint32_t kPushGlobalVar = 0xC005FFFBu;  // push.v global.<variable>
constexpr uint32_t kPopGlobalVar = 0x4155FFFBu;   // pop.v.v global.<variable>
constexpr uint32_t kMultiply = 0x04520000u;       // mul.i.v
constexpr uint32_t kReturn = 0x9D050000u;         // ret.v
constexpr uint32_t kDiscard = 0x9F050000u;        // popz.v
constexpr uint32_t kBranch = 0xB7000000u;         // b, the word offset in the low 24 bits
constexpr uint32_t kConstTarget = 5;              // variable operand: no index, target in the word

} // namespace

std::vector<uint8_t> Fixture_ByteCodeGame(bool damaged)
{
    FormBuilder b(14);
    FormGeneral g;
    g.roomOrder = {0};
    b.SetGeneral(g);
    b.SetOptions(FormOptions{});

    // Entry 0: the room's creation code.
    b.AddCode("gml_RoomCC_room_start")
        .UseVariable(kPushGlobalVar, "total", kConstTarget)
        .Call("show_debug_message", 1)
        .Instr(kDiscard)
        // Arguments are pushed last first: 4, then the script's index.
        .Instr(kPushShort | 4u)
        .Instr(kPushShort | 0u)
        .Call("script_execute", 2)
        .Call("show_debug_message", 1)
        .Instr(kDiscard);
    // Entry 1: the object's create event.
    FormBuilder::Code& create = b.AddCode("gml_Object_obj_counter_Create_0")
                                    .Instr(kPushShort | 21u)
                                    .Call("scr_double", 1)
                                    .UseVariable(kPopGlobalVar, "total", kConstTarget)
                                    .Instr(kPushText, b.StringIndex("create event ran"))
                                    .Call("show_debug_message", 1)
                                    .Instr(kDiscard);
    if (damaged) create.Instr(kBranch | 0x100u);
    // Entry 2: the script: return argument0 * 2.
    b.AddCode("gml_Script_scr_double")
        .UseVariable(kPushSelfVar, "argument0", kConstTarget)
        .Instr(kPushShort | 2u)
        .Instr(kMultiply)
        .Instr(kReturn);

    b.AddScriptChunk({FormScript{"scr_double", 2, false}});
    FormObject counter;
    counter.name = "obj_counter";
    counter.events.push_back(FormObject::Event{0, 0, FormActions{1, false}});
    b.AddObjectChunk({counter});
    FixtureRoom room{"room_start", 320, 240, 30, damaged ? -1 : 0};
    room.instances.push_back(FixtureRoomInstance{});
    room.instances.back().object = 0;
    room.instances.back().id = 100001;
    Fixture_AddRoomChunk(b, {room});
    return b.Build();
}
