// The data views the debugger link writes into its replies: the field
// encodings, array references, data-structure pages and setters, variable
// lists, instances, the room's instance list, the globals, the paused frame
// and the surface list.
#include <cstring>
#include <vector>

#include "Files/Base/RefArray.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_VM.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsPriority.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Support/Support_DsTable.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int32_t kPageValues = 50;
constexpr int32_t kGridCells = 400;
constexpr uint64_t kArrayReferenceTag = uint64_t(0xA) << 60;

// Arrays handed to the debugger, by reference slot.
std::vector<const SRefArray*> g_ArrayReferences;

// How many values of a page follow, and its first index.
int32_t PageCount(int32_t size, int32_t* start)
{
    if (*start < 0) {
        *start = 0;
        return size <= kPageValues ? size : 0;
    }
    const int64_t left = int64_t(size) - *start;
    return int32_t(left < 0 ? 0 : left > kPageValues ? kPageValues : left);
}

void WritePageHeader(IBuffer* b, int32_t size, int32_t sent)
{
    Debug_WriteU32(b, uint32_t(size));
    Debug_WriteU32(b, uint32_t(sent));
}

// ---- Whether an array is still reachable from the game's variables ---------------------------

struct SReachWalk {
    const SRefArray* wanted;
    std::vector<const SRefArray*> seen;

    bool Value(const ScriptValue& v)
    {
        if (v.Kind() != KIND_ARRAY || v.arr == nullptr) return false;
        if (v.arr == wanted) return true;
        for (const SRefArray* a : seen)
            if (a == v.arr) return false;
        seen.push_back(v.arr);
        for (int32_t r = 0; r < v.arr->rowCount; ++r) {
            const SRefArrayRow& row = v.arr->rows[r];
            for (int32_t i = 0; i < row.length; ++i)
                if (Value(row.items[i])) return true;
        }
        return false;
    }
    bool List(const CVariableList* list)
    {
        if (list == nullptr) return false;
        for (const SVariableEntry* e = list->all; e != nullptr; e = e->nextInList)
            if (Value(e->value)) return true;
        return false;
    }
    bool Slots(const ScriptValue* slots, int32_t count)
    {
        for (int32_t i = 0; slots != nullptr && i < count; ++i)
            if (Value(slots[i])) return true;
        return false;
    }
    bool Anywhere()
    {
        if (List(Global_Variables()) || Slots(g_GlobalSlots, g_GlobalSlotCount)) return true;
        if (Slots(g_ArgumentSlots, SCRIPT_ARGUMENT_SLOTS)) return true;
        for (const SVMFrame* f = VM_CurrentFrame(); f != nullptr; f = VM_FrameCaller(f))
            if (List(VM_FrameLocals(f))) return true;
        const CIntHashMap& ids = g_InstanceIdTable;
        for (int32_t b = 0; b <= ids.mask; ++b) {
            for (const SIntHashNode* n = ids.buckets[b].first; n != nullptr; n = n->next) {
                const auto* inst = static_cast<const CObjectInstance*>(n->value);
                if (List(inst->variables) || Slots(inst->slots, g_InstanceSlotCount)) return true;
            }
        }
        return false;
    }
};

template <typename T>
T* DsFind(const SDsTable& table, int32_t id)
{
    return static_cast<T*>(DsTable_Find(&table, id));
}

// The n-th node of a map in iteration order, or null.
SHashNode* MapNode(const CDS_HashMap* map, int32_t n)
{
    SHashNode* node = map->FirstNode();
    for (int32_t i = 0; node != nullptr && i < n; ++i) node = map->NextNode(node);
    return node;
}

bool Replace(ScriptValue* slot, const ScriptValue* value)
{
    if (slot == nullptr) return false;
    ScriptValue_Free(slot);
    ScriptValue_Copy(slot, value);
    return true;
}

}  // namespace

// ---- Field encodings ------------------------------------------------------------------------

void Debug_WriteU32(IBuffer* b, uint32_t v) { b->Write(eBuffer_U32, v); }
void Debug_WriteS32(IBuffer* b, int32_t v) { b->Write(eBuffer_S32, v); }
void Debug_WriteF32(IBuffer* b, float v) { b->Write(eBuffer_F32, v); }
void Debug_WriteF64(IBuffer* b, double v) { b->Write(eBuffer_F64, v); }
void Debug_WriteU64(IBuffer* b, uint64_t v) { b->WriteU64(v); }

void Debug_WriteString(IBuffer* b, const char* text)
{
    if (text == nullptr) text = "<null>";
    const auto n = int32_t(std::strlen(text));
    Debug_WriteU32(b, uint32_t(n) + 1);
    b->WriteBlock(text, 1, n + 1);
}

void Debug_WriteBlock(IBuffer* b, const uint8_t* bytes, int32_t length)
{
    Debug_WriteU32(b, uint32_t(length));
    if (length > 0) b->WriteBlock(bytes, 1, length);
    static const uint8_t zeros[4] = {};
    const int32_t pad = (4 - (length & 3)) & 3;
    if (pad > 0) b->WriteBlock(zeros, 1, pad);
}

int32_t Debug_CountPlaceholder(IBuffer* b)
{
    const int32_t at = b->Position();
    Debug_WriteU32(b, 0);
    return at;
}

void Debug_PatchCount(IBuffer* b, int32_t at, uint32_t count)
{
    const int32_t end = b->Position();
    b->Seek(eBufferSeek_Start, at);
    Debug_WriteU32(b, count);
    b->Seek(eBufferSeek_Start, end);
}

uint32_t Debug_ReadU32(IBuffer* request) { return uint32_t(int64_t(request->Read(eBuffer_U32))); }
int32_t Debug_ReadS32(IBuffer* request) { return int32_t(request->Read(eBuffer_S32)); }
uint64_t Debug_ReadU64(IBuffer* request) { return request->BytesLeft() >= 8 ? request->ReadU64() : 0; }
double Debug_ReadF64(IBuffer* request) { return request->Read(eBuffer_F64); }

char* Debug_ReadString(IBuffer* request)
{
    uint32_t n = Debug_ReadU32(request);
    // A length beyond the packet takes only what is there.
    if (n > request->BytesLeft()) n = uint32_t(request->BytesLeft());
    auto* text = static_cast<char*>(MEM_ALLOC_CLEAR(int64_t(n) + 1));
    if (n > 0) request->ReadBlock(text, 1, int32_t(n));
    return text;
}

// ---- References ------------------------------------------------------------------------------

uint64_t Debug_ArrayReference(const void* array)
{
    if (array == nullptr) return 0;
    for (size_t i = 0; i < g_ArrayReferences.size(); ++i)
        if (g_ArrayReferences[i] == array) return kArrayReferenceTag | (i + 1);
    g_ArrayReferences.push_back(static_cast<const SRefArray*>(array));
    return kArrayReferenceTag | g_ArrayReferences.size();
}

const void* Debug_FollowArrayReference(uint64_t reference)
{
    if ((reference & ~uint64_t(0xFFFFFFFF)) != kArrayReferenceTag) return nullptr;
    const uint64_t slot = reference & 0xFFFFFFFF;
    if (slot == 0 || slot > g_ArrayReferences.size()) return nullptr;
    SReachWalk walk{g_ArrayReferences[slot - 1], {}};
    return walk.Anywhere() ? walk.wanted : nullptr;
}

void Debug_ForgetReferences()
{
    g_ArrayReferences.clear();
    g_ArrayReferences.shrink_to_fit();
}

void Debug_WriteValue(IBuffer* b, const ScriptValue* v)
{
    Debug_WriteU32(b, v->kind);
    switch (v->kind & 0x0FFFFFFF) {
    case KIND_REAL: Debug_WriteF64(b, v->real); break;
    case KIND_STRING: Debug_WriteString(b, v->str != nullptr ? v->str : ""); break;
    case KIND_ARRAY: Debug_WriteU64(b, Debug_ArrayReference(v->arr)); break;
    // Pointers are never followed: the debugger only sees whether one is set.
    case KIND_PTR: Debug_WriteU64(b, v->ptr != nullptr ? 1 : 0); break;
    case KIND_INT64: Debug_WriteU64(b, uint64_t(v->i64)); break;
    case KIND_INT32: Debug_WriteS32(b, v->i32); break;
    default: break;
    }
}

// ---- Data structures ---------------------------------------------------------------------------

void Debug_WriteDsCounts(IBuffer* b)
{
    Debug_WriteU32(b, uint32_t(g_DsListTable.count));
    Debug_WriteU32(b, uint32_t(g_DsStackTable.count));
    Debug_WriteU32(b, uint32_t(g_DsMapTable.count));
    Debug_WriteU32(b, uint32_t(g_DsQueueTable.count));
    Debug_WriteU32(b, uint32_t(g_DsPriorityTable.count));
    Debug_WriteU32(b, uint32_t(g_DsGridTable.count));
}

void Debug_WriteDsList(IBuffer* b, int32_t id, int32_t start)
{
    const auto* list = DsFind<CDS_List>(g_DsListTable, id);
    if (list == nullptr) {
        Debug_WriteU32(b, DEBUG_MISSING);
        return;
    }
    const int32_t sent = PageCount(list->Size(), &start);
    WritePageHeader(b, list->Size(), sent);
    for (int32_t i = 0; i < sent; ++i) Debug_WriteValue(b, list->At(start + i));
}

void Debug_WriteDsStack(IBuffer* b, int32_t id, int32_t start)
{
    const auto* stack = DsFind<CDS_Stack>(g_DsStackTable, id);
    if (stack == nullptr) {
        Debug_WriteU32(b, DEBUG_MISSING);
        return;
    }
    const int32_t sent = PageCount(stack->Size(), &start);
    WritePageHeader(b, stack->Size(), sent);
    for (int32_t i = 0; i < sent; ++i) Debug_WriteValue(b, &stack->m_values[stack->m_count - 1 - (start + i)]);
}

void Debug_WriteDsQueue(IBuffer* b, int32_t id, int32_t start)
{
    const auto* queue = DsFind<CDS_Queue>(g_DsQueueTable, id);
    if (queue == nullptr) {
        Debug_WriteU32(b, DEBUG_MISSING);
        return;
    }
    const int32_t sent = PageCount(queue->Size(), &start);
    WritePageHeader(b, queue->Size(), sent);
    for (int32_t i = 0; i < sent; ++i) Debug_WriteValue(b, &queue->m_values[queue->m_head + start + i]);
}

void Debug_WriteDsPriority(IBuffer* b, int32_t id, int32_t start)
{
    const auto* priority = DsFind<CDS_Priority>(g_DsPriorityTable, id);
    if (priority == nullptr) {
        Debug_WriteU32(b, DEBUG_MISSING);
        return;
    }
    const int32_t sent = PageCount(priority->Size(), &start);
    WritePageHeader(b, priority->Size(), sent);
    for (int32_t i = 0; i < sent; ++i) {
        Debug_WriteValue(b, &priority->m_values[start + i]);
        Debug_WriteF64(b, ScriptValue_ToReal(&priority->m_priorities[start + i]));
    }
}

void Debug_WriteDsMap(IBuffer* b, int32_t id, int32_t start)
{
    const auto* map = DsFind<CDS_HashMap>(g_DsMapTable, id);
    if (map == nullptr) {
        Debug_WriteU32(b, DEBUG_MISSING);
        return;
    }
    const int32_t sent = PageCount(map->Size(), &start);
    WritePageHeader(b, map->Size(), sent);
    const SHashNode* node = MapNode(map, start);
    for (int32_t i = 0; i < sent; ++i) {
        if (node == nullptr) {
            DebugConsole.Output("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n", map->Size(), start, i);
            // The page still holds as many pairs as announced.
            ScriptValue zero;
            ScriptValue_SetReal(&zero, 0.0);
            Debug_WriteValue(b, &zero);
            Debug_WriteValue(b, &zero);
            continue;
        }
        Debug_WriteValue(b, &node->entry.key);
        Debug_WriteValue(b, &node->entry.value);
        node = map->NextNode(node);
    }
}

void Debug_WriteDsGrid(IBuffer* b, int32_t id, int32_t start)
{
    const auto* grid = DsFind<CDS_Grid>(g_DsGridTable, id);
    if (grid == nullptr) {
        Debug_WriteU32(b, DEBUG_MISSING);
        return;
    }
    const int32_t w = grid->m_width;
    const int32_t h = grid->m_height;
    Debug_WriteU32(b, uint32_t(w));
    Debug_WriteU32(b, uint32_t(h));
    int32_t first = 0;
    int32_t columns = 0;
    if (start < 0) {
        columns = int64_t(w) * h <= kGridCells ? w : 0;
    } else if (start < w) {
        first = start;
        columns = 1;
    }
    Debug_WriteU32(b, uint32_t(columns));
    for (int32_t x = first; x < first + columns; ++x)
        for (int32_t y = 0; y < h; ++y) Debug_WriteValue(b, grid->Cell(x, y));
}

bool Debug_SetDsListValue(int32_t id, int32_t position, const ScriptValue* value)
{
    const auto* list = DsFind<CDS_List>(g_DsListTable, id);
    return list != nullptr && Replace(list->At(position), value);
}

bool Debug_SetDsMapValue(int32_t id, int32_t n, const ScriptValue* value)
{
    const auto* map = DsFind<CDS_HashMap>(g_DsMapTable, id);
    if (map == nullptr || n < 0) return false;
    SHashNode* node = MapNode(map, n);
    return node != nullptr && Replace(&node->entry.value, value);
}

bool Debug_SetDsStackValue(int32_t id, int32_t position, const ScriptValue* value)
{
    const auto* stack = DsFind<CDS_Stack>(g_DsStackTable, id);
    if (stack == nullptr || position < 0 || position >= stack->Size()) return false;
    return Replace(&stack->m_values[stack->m_count - 1 - position], value);
}

bool Debug_SetDsQueueValue(int32_t id, int32_t position, const ScriptValue* value)
{
    const auto* queue = DsFind<CDS_Queue>(g_DsQueueTable, id);
    if (queue == nullptr || position < 0 || position >= queue->Size()) return false;
    return Replace(&queue->m_values[queue->m_head + position], value);
}

bool Debug_SetDsPriorityValue(int32_t id, int32_t position, const ScriptValue* value)
{
    const auto* priority = DsFind<CDS_Priority>(g_DsPriorityTable, id);
    if (priority == nullptr || position < 0 || position >= priority->Size()) return false;
    return Replace(&priority->m_values[position], value);
}

bool Debug_SetDsGridValue(int32_t id, int32_t x, int32_t y, const ScriptValue* value)
{
    auto* grid = DsFind<CDS_Grid>(g_DsGridTable, id);
    if (grid == nullptr || x < 0 || y < 0 || x >= grid->m_width || y >= grid->m_height) return false;
    DSGrid_SetCell(grid, x, y, value);
    return true;
}

// ---- Variables, instances and the room --------------------------------------------------------

void Debug_WriteVariables(IBuffer* b, const CVariableList* list, bool wanted)
{
    const int32_t at = Debug_CountPlaceholder(b);
    if (list == nullptr || !wanted) return;
    uint32_t n = 0;
    for (int bucket = 0; bucket < CVariableList::BUCKETS; ++bucket) {
        for (const SVariableEntry* e = list->buckets[bucket]; e != nullptr; e = e->nextInBucket, ++n) {
            Debug_WriteU32(b, uint32_t(e->id));
            Debug_WriteValue(b, &e->value);
        }
    }
    Debug_PatchCount(b, at, n);
}

void Debug_WriteInstance(IBuffer* b, CObjectInstance* inst)
{
    const auto f32 = [b](double v) { Debug_WriteF32(b, float(v)); };
    const auto u32 = [b](int64_t v) { Debug_WriteU32(b, uint32_t(v)); };
    u32(inst->id);
    u32(inst->object_index);
    for (float v : {inst->x, inst->y, inst->direction, inst->friction, inst->gravity, inst->gravity_direction,
                    inst->hspeed, inst->vspeed, inst->speed, inst->xprevious, inst->yprevious})
        f32(v);
    u32(inst->sprite_index);
    f32(inst->image_alpha);
    f32(inst->image_angle);
    u32(inst->image_blend);
    f32(inst->image_index);
    u32(inst->GetImageNumber());
    f32(inst->image_speed);
    f32(inst->image_xscale);
    f32(inst->image_yscale);
    for (int32_t a : inst->alarm) u32(a);
    u32(inst->path_index);
    f32(inst->path_position);
    f32(inst->path_positionprevious);
    u32(inst->path_endaction);
    f32(inst->path_scale);
    f32(inst->path_speed);
    f32(inst->path_orientation);
    f32(inst->xstart);
    f32(inst->ystart);
    u32(inst->persistent);
    f32(inst->depth);
    u32(inst->visible);
    Debug_WriteS32(b, inst->mask_index);
    u32(inst->solid);
    inst->UpdateBoundingBox();
    Debug_WriteS32(b, inst->bboxTop);
    Debug_WriteS32(b, inst->bboxBottom);
    Debug_WriteS32(b, inst->bboxLeft);
    Debug_WriteS32(b, inst->bboxRight);
    float sw = 0, sh = 0, sx = 0, sy = 0;
    if (const CSprite* sprite = Sprite_ByIndex(inst->sprite_index)) {
        sw = float(sprite->width) * inst->image_xscale;
        sh = float(sprite->height) * inst->image_yscale;
        sx = float(sprite->xOrigin) * inst->image_xscale;
        sy = float(sprite->yOrigin) * inst->image_yscale;
    }
    for (float v : {sw, sh, sx, sy}) f32(v);
    // Physics: each field 0 without a body.
    const auto phy = [inst](int variable) {
        double v = 0;
        if (inst->physicsBody == nullptr || !Physics_GetVariable(inst, variable, ARRAY_INDEX_NONE, &v)) return 0.0;
        return v;
    };
    u32(int64_t(phy(PHY_ACTIVE)));
    u32(int64_t(phy(PHY_FIXED_ROTATION)));
    f32(phy(PHY_ANGULAR_VELOCITY));
    f32(phy(PHY_LINEAR_VELOCITY_X));
    f32(phy(PHY_LINEAR_VELOCITY_Y));
    f32(phy(PHY_SPEED_X));
    f32(phy(PHY_SPEED_Y));
    f32(phy(PHY_POSITION_X));
    f32(phy(PHY_POSITION_Y));
    f32(phy(PHY_ROTATION));
    u32(int64_t(phy(PHY_BULLET)));
    f32(phy(PHY_COM_X));
    f32(phy(PHY_COM_Y));
    u32(int64_t(phy(PHY_DYNAMIC)));
    u32(int64_t(phy(PHY_KINEMATIC)));
    f32(phy(PHY_INERTIA));
    f32(phy(PHY_MASS));
    u32(int64_t(phy(PHY_SLEEPING)));
    u32(inst->timeline_index);
    u32(inst->timeline_running);
    f32(inst->timeline_speed);
    f32(inst->timeline_position);
    u32(inst->timeline_loop);
    Debug_WriteVariables(b, inst->variables, true);
}

void Debug_WriteRoomInstances(IBuffer* b, bool wanted)
{
    const int32_t at = Debug_CountPlaceholder(b);
    if (!wanted || g_CurrentRoom == nullptr) return;
    uint32_t n = 0;
    for (const CObjectInstance* inst = g_CurrentRoom->activeInstances.first; inst != nullptr; inst = inst->next, ++n) {
        Debug_WriteU32(b, uint32_t(inst->id));
        Debug_WriteU32(b, uint32_t(inst->object_index));
    }
    Debug_PatchCount(b, at, n);
}

void Debug_WriteGlobals(IBuffer* b, int32_t flags)
{
    Debug_WriteVariables(b, Global_Variables(), (flags & 8) != 0);
    Debug_WriteDsCounts(b);
    Debug_WriteRoomInstances(b, (flags & 1) != 0);
}

void Debug_WriteSurfaceList(IBuffer* b, bool wanted)
{
    if (!wanted) {
        Debug_WriteU32(b, 0);
        return;
    }
    Debug_WriteS32(b, g_TexturePageCount);
    if (g_TexturePageCount <= 0) return;
    Debug_WriteS32(b, AppSurfaceId);
    const int32_t at = Debug_CountPlaceholder(b);
    uint32_t n = 0;
    for (int id = 0; id < g_NextSurfaceId; ++id) {
        if (!Surface_Exists(id)) continue;
        Debug_WriteU32(b, uint32_t(id));
        ++n;
    }
    Debug_PatchCount(b, at, n);
}

namespace {

void WriteGraphicsState(IBuffer* b, bool wanted)
{
    if (!wanted) {
        Debug_WriteU32(b, 0);
        return;
    }
    Debug_WriteU32(b, 35);
    for (int i = 1; i < STATE_COUNT; ++i) Debug_WriteU32(b, g_StateCache.pending[i]);
    Debug_WriteU32(b, DrawState_GetColour());
    Debug_WriteU32(b, uint32_t(DrawState_GetAlpha() * 255.0));
    Debug_WriteU32(b, g_PerspectiveFlag ? 1 : 0);
}

void WriteCallStack(IBuffer* b, const SVMFrame* frame)
{
    Debug_WriteU32(b, uint32_t(g_ArgumentCount));
    for (int32_t i = 0; i < g_ArgumentCount && i < SCRIPT_ARGUMENT_SLOTS; ++i) Debug_WriteValue(b, &g_ArgumentSlots[i]);
    const int32_t at = Debug_CountPlaceholder(b);
    uint32_t n = 0;
    // The arguments of outer calls are kept by their callers, out of reach:
    // each record carries none.
    for (const SVMFrame* f = VM_FrameCaller(frame); f != nullptr; f = VM_FrameCaller(f), ++n) {
        Debug_WriteU64(b, VM_CodeAddress(VM_FrameCode(f)));
        Debug_WriteU32(b, uint32_t(VM_FrameOffset(f)));
        Debug_WriteU32(b, uint32_t(VM_FrameSelf(f) != nullptr ? VM_FrameSelf(f)->id : 0));
        Debug_WriteU32(b, uint32_t(VM_FrameOther(f) != nullptr ? VM_FrameOther(f)->id : 0));
        Debug_WriteU32(b, 0);
        Debug_WriteVariables(b, VM_FrameLocals(f), true);
    }
    Debug_PatchCount(b, at, n);
}

}  // namespace

void Debug_WriteFrameState(IBuffer* b, int32_t flags)
{
    const SVMFrame* frame = VM_CurrentFrame();
    if (frame != nullptr) {
        Debug_WriteU64(b, VM_CodeAddress(VM_FrameCode(frame)));
        Debug_WriteU32(b, uint32_t(VM_FrameOffset(frame)));
        CObjectInstance* self = VM_FrameSelf(frame);
        Debug_WriteU32(b, uint32_t(self != nullptr ? self->id : 0));
        Debug_WriteU32(b, uint32_t(VM_FrameOther(frame) != nullptr ? VM_FrameOther(frame)->id : 0));
        Debug_WriteVariables(b, VM_FrameLocals(frame), (flags & 16) != 0);
        if ((flags & 32) != 0 && self != nullptr) {
            Debug_WriteU32(b, 1);
            Debug_WriteInstance(b, self);
        } else {
            Debug_WriteU32(b, 0);
        }
        if ((flags & 64) != 0)
            WriteCallStack(b, frame);
        else
            Debug_WriteU32(b, DEBUG_MISSING);
    } else {
        Debug_WriteU64(b, VM_NO_ADDRESS);
    }
    Debug_WriteVariables(b, Global_Variables(), (flags & 8) != 0);
    Debug_WriteOutputText(b);
    Debug_WriteDsCounts(b);
    Debug_WriteRoomInstances(b, (flags & 1) != 0);
    WriteGraphicsState(b, (flags & 2) != 0);
    Debug_WriteSurfaceList(b, (flags & 4) != 0);
    Debug_WritePendingMessage(b);
}
