// The game-structure packet: everything the debugger needs to name what it
// sees and to place breakpoints — every byte-code block with its code
// address, the objects and their events, the scripts, the names of
// built-ins, variables and strings, the creation code of rooms and placed
// instances, and the time lines. Walked fresh on every request.
#include "Files/Animation/TimeLine_Class.h"
#include "Files/Animation/TimeLine_Main.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_VM.h"
#include "Files/Code/VM_Format.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Object/Event_Class.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_List.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Main.h"

namespace {

constexpr uint32_t kTagVersion = 0x5645525F;    // VER_
constexpr uint32_t kTagCode = 0x434F4445;       // CODE
constexpr uint32_t kTagObjects = 0x4F424A5F;    // OBJ_
constexpr uint32_t kTagScripts = 0x53435254;    // SCRT
constexpr uint32_t kTagNames = 0x46554E43;      // FUNC
constexpr uint32_t kTagCreation = 0x43434F44;   // CCOD
constexpr uint32_t kTagTimeLines = 0x544D4C4E;  // TMLN
constexpr uint32_t kFormatVersion = 4;
constexpr int32_t kEventTypesSent = 11;
// A reference to the game's string table: a handle, never followed.
constexpr uint64_t kStringTableReference = uint64_t(0x5) << 60;

uint64_t AddressOf(const CCode* code) { return VM_CodeAddress(code != nullptr ? code->code : nullptr); }

void WriteCodeBlocks(IBuffer* b)
{
    Debug_WriteU32(b, kTagCode);
    const int32_t at = Debug_CountPlaceholder(b);
    uint32_t n = 0;
    for (const CCode* c = g_pFirstCode; c != nullptr; c = c->next, ++n) {
        Debug_WriteU32(b, uint32_t(c->index));
        Debug_WriteString(b, c->name);
        // Registering the address now lets breakpoints name the block.
        VM_CodeAddress(c->code);
        if (c->code != nullptr)
            Debug_WriteBlock(b, c->code->bytes, c->code->size);
        else
            Debug_WriteBlock(b, nullptr, 0);
    }
    Debug_PatchCount(b, at, n);
}

void WriteObjects(IBuffer* b)
{
    Debug_WriteU32(b, kTagObjects);
    const int32_t at = Debug_CountPlaceholder(b);
    uint32_t n = 0;
    for (int32_t bucket = 0; bucket <= g_ObjectTable.mask; ++bucket) {
        for (const SIntHashNode* node = g_ObjectTable.buckets[bucket].first; node != nullptr; node = node->next, ++n) {
            const auto* object = static_cast<const CObjectDef*>(node->value);
            Debug_WriteU32(b, uint32_t(object->index));
            Debug_WriteU32(b, object->flags & 7);
            Debug_WriteU32(b, uint32_t(object->sprite));
            Debug_WriteU32(b, uint32_t(object->mask));
            Debug_WriteU32(b, uint32_t(object->depth));
            Debug_WriteU32(b, uint32_t(object->parent));
            Debug_WriteString(b, object->name);
            for (int32_t type = 0; type < kEventTypesSent; ++type) {
                const SObjectEventSlots& slots = object->events[type];
                const int32_t countAt = Debug_CountPlaceholder(b);
                uint32_t events = 0;
                for (int32_t subtype = 0; subtype < slots.count; ++subtype) {
                    const CEvent* event = slots.events[subtype];
                    if (event == nullptr || event->code == nullptr) continue;
                    Debug_WriteU32(b, uint32_t(subtype));
                    Debug_WriteU32(b, uint32_t(event->code->index));
                    Debug_WriteU64(b, AddressOf(event->code));
                    Debug_WriteString(b, event->code->name);
                    ++events;
                }
                Debug_PatchCount(b, countAt, events);
            }
        }
    }
    Debug_PatchCount(b, at, n);
}

void WriteScripts(IBuffer* b)
{
    Debug_WriteU32(b, kTagScripts);
    const int32_t at = Debug_CountPlaceholder(b);
    uint32_t n = 0;
    for (int i = 0; i < Script_Count(); ++i) {
        const CScript* script = Script_ByIndex(i);
        if (script == nullptr || script->codeIndex < 0) continue;
        Debug_WriteU32(b, uint32_t(script->codeIndex));
        Debug_WriteU64(b, AddressOf(script->code));
        Debug_WriteString(b, script->name);
        ++n;
    }
    Debug_PatchCount(b, at, n);
}

void WriteNames(IBuffer* b)
{
    Debug_WriteU32(b, kTagNames);
    Debug_WriteU32(b, uint32_t(g_BuiltinFunctionCount));
    for (int i = 0; i < g_BuiltinFunctionCount; ++i) Debug_WriteString(b, g_BuiltinFunctions[i].name);
    int named = 0;
    while (named < g_BuiltinVariableCount && BuiltinVariable_GetName(named) != nullptr) ++named;
    Debug_WriteU32(b, uint32_t(named));
    for (int i = 0; i < named; ++i) Debug_WriteString(b, BuiltinVariable_GetName(i));
    const int variables = CodeVariable_Count();
    Debug_WriteU32(b, uint32_t(variables));
    for (int i = 0; i < variables; ++i) {
        Debug_WriteU32(b, uint32_t(CODE_VARIABLE_ID_BASE + i));
        Debug_WriteString(b, Variable_GetName(CODE_VARIABLE_ID_BASE + i));
    }
    Debug_WriteU64(b, g_StringCount > 0 ? kStringTableReference : 0);
    Debug_WriteU32(b, uint32_t(g_StringCount > 0 ? g_StringCount : 0));
    for (int32_t i = 0; i < g_StringCount; ++i) Debug_WriteString(b, VM_GameString(uint32_t(i)));
}

void WriteCreationCode(IBuffer* b)
{
    Debug_WriteU32(b, kTagCreation);
    const int32_t rooms = Room_Count();
    Debug_WriteU32(b, uint32_t(rooms));
    for (int32_t r = 0; r < rooms; ++r) {
        const CGameRoom* room = Room_ByIndex(r);
        Debug_WriteString(b, room != nullptr ? room->name : nullptr);
        if (room != nullptr && room->creationCode != nullptr) {
            Debug_WriteU32(b, uint32_t(room->creationCode->index));
            Debug_WriteU64(b, AddressOf(room->creationCode));
        } else {
            Debug_WriteU32(b, DEBUG_MISSING);
        }
        const int32_t at = Debug_CountPlaceholder(b);
        uint32_t n = 0;
        const int32_t placed = room != nullptr ? room->InstanceDefinitionCount() : 0;
        for (int32_t i = 0; i < placed; ++i) {
            const SRoomInstanceDefinition d = room->InstanceDefinition(i);
            const CCode* code = d.object >= 0 ? Code_GetByIndex(d.code) : nullptr;
            if (code == nullptr || code->index == -1) continue;
            Debug_WriteU32(b, uint32_t(code->index));
            Debug_WriteU64(b, AddressOf(code));
            // Instance names come from a debug side file this runner does not ship.
            Debug_WriteString(b, nullptr);
            Debug_WriteU32(b, uint32_t(d.object));
            ++n;
        }
        Debug_PatchCount(b, at, n);
    }
}

void WriteTimeLines(IBuffer* b)
{
    Debug_WriteU32(b, kTagTimeLines);
    const int32_t count = TimeLine_Count();
    Debug_WriteU32(b, uint32_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const CTimeLine* line = TimeLine_ByIndex(i);
        if (line == nullptr) {
            Debug_WriteString(b, nullptr);
            Debug_WriteU32(b, 0);
            continue;
        }
        Debug_WriteString(b, TimeLine_NameOf(i));
        const int32_t moments = line->GetMomentCount();
        Debug_WriteU32(b, uint32_t(moments));
        for (int32_t m = 0; m < moments; ++m) {
            const CEvent* event = TimeLine_EntryEvent(line->GetMomentEvent(m));
            const CCode* code = event != nullptr ? event->code : nullptr;
            Debug_WriteU32(b, uint32_t(line->GetMomentTime(m)));
            Debug_WriteU32(b, uint32_t(code != nullptr ? code->index : -1));
            Debug_WriteU64(b, AddressOf(code));
        }
    }
}

}  // namespace

void Debug_SendGameStructure(qjSocket* connection, IBuffer* reply)
{
    Debug_WriteU32(reply, DEBUG_MAGIC);
    Debug_WriteU32(reply, 0);
    Debug_WriteU32(reply, 2);
    Debug_WriteU32(reply, kTagVersion);
    Debug_WriteU32(reply, kFormatVersion);
    Debug_WriteU32(reply, 0);   // the platform: the one the game was made for
    WriteCodeBlocks(reply);
    WriteObjects(reply);
    WriteScripts(reply);
    WriteNames(reply);
    WriteCreationCode(reply);
    WriteTimeLines(reply);
    DebugConsole.Output("Debug_SendGameStructure: packet size %d\n", reply->Position());
    Debug_FinishReply(connection, reply);
}
