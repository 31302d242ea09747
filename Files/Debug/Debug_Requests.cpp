// The debugger's data requests: status with the frame profile, instances,
// watches, the globals or the paused frame, arrays, data-structure pages,
// runner buffers, surface images and the change of one data-structure value.
// Each reads its request's fields and writes its answer into the reply.
#include <cstring>
#include <memory>

#include "Files/Base/RefArray.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Code/Code_VM.h"
#include "Files/Code/VM_Format.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Networking/qjServer.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int32_t kArrayRows = 10;
constexpr int32_t kBufferPage = 1024;
constexpr uint32_t kPushWatchString = 0xC0070000u;

// Frees a runner text when it goes out of scope.
struct SOwnedText {
    char* text;
    ~SOwnedText() { MemoryManager_Free(text); }
};

void WriteStatus(IBuffer* request, IBuffer* reply)
{
    const uint32_t echo = Debug_ReadU32(request);
    const int32_t flags = Debug_ReadS32(request);
    Debug_WriteU32(reply, Debug_IsPaused() ? 1 : 0);
    Debug_WriteU32(reply, echo);
    const int32_t average =
        g_DebugLink.frameCount > 0 ? int32_t(g_DebugLink.frameRateSum / float(g_DebugLink.frameCount)) : 0;
    Debug_WriteS32(reply, average);
    g_DebugLink.frameRateSum = 0;
    g_DebugLink.frameCount = 0;
    // What the link itself holds is not the game's.
    int64_t memory = int64_t(Debug_MemoryInUse()) - qjServer::DATAGRAM_BUFFER_SIZE - reply->Size() -
                     (g_DebugLink.output != nullptr ? DEBUG_OUTPUT_CAPACITY : 0);
    Debug_WriteU32(reply, uint32_t(memory < 0 ? 0 : memory));
    Debug_WriteU64(reply, 0);
    Debug_WriteOutputText(reply);
    g_FrameProfiler.SetEnabled((flags & 1) != 0);
    g_RoomSpeedSync = (flags & 2) != 0 ? 0 : 1;
    g_FrameProfiler.WriteToDebugger(reply);
}

void WriteInstances(IBuffer* request, IBuffer* reply)
{
    const uint32_t n = Debug_ReadU32(request);
    const int32_t at = Debug_CountPlaceholder(reply);
    uint32_t done = 0;
    for (; done < n && request->BytesLeft() >= 4; ++done) {
        const int32_t id = Debug_ReadS32(request);
        Debug_WriteU32(reply, uint32_t(id));
        CObjectInstance* inst = id >= 0 ? Instance_Find(id) : nullptr;
        if (inst == nullptr) {
            Debug_WriteU32(reply, 0);
            continue;
        }
        Debug_WriteU32(reply, 1);
        Debug_WriteInstance(reply, inst);
    }
    Debug_PatchCount(reply, at, done);
}

// ---- Watches --------------------------------------------------------------------------------

// The instance that is self and other for watches run outside a script.
CObjectInstance* WatchInstance()
{
    static CObjectInstance* instance = nullptr;
    if (instance == nullptr) instance = new CObjectInstance(0.0f, 0.0f, 0, 0, false);
    return instance;
}

void EvaluateWatch(VMBuffer* code, bool usable, ScriptValue* out)
{
    ScriptValue_SetReal(out, 0.0);
    const bool quietBefore = QuietErrors;
    const bool showBefore = g_ShowErrorForm;
    QuietErrors = true;
    g_ShowErrorForm = false;
    EvalErrorFlag = false;
    if (usable) {
        const SVMFrame* frame = VM_CurrentFrame();
        CObjectInstance* self = frame != nullptr ? VM_FrameSelf(frame) : WatchInstance();
        CObjectInstance* other = frame != nullptr ? VM_FrameOther(frame) : WatchInstance();
        VM_ExecuteWatch(code, self, other, frame != nullptr ? VM_FrameLocals(frame) : nullptr, out);
    }
    if (!usable || EvalErrorFlag) {
        ScriptValue_Free(out);
        ScriptValue_SetString(out, "Unable to evaluate");
    }
    QuietErrors = quietBefore;
    g_ShowErrorForm = showBefore;
    EvalErrorFlag = false;
}

// A patch inside the code: false when the word at the offset lies outside it.
bool PatchWord(VMWriteBuffer* code, int64_t offset, uint32_t word, uint32_t keepMask)
{
    if (offset < 0 || offset + 4 > code->size) return false;
    const uint32_t old = code->WordAt(int32_t(offset));
    code->SetWordAt(int32_t(offset), (old & keepMask) | (word & ~keepMask));
    return true;
}

// Reads one watch entry, runs it and writes its id and value.
void WriteWatch(IBuffer* request, IBuffer* reply)
{
    const uint32_t id = Debug_ReadU32(request);
    MemoryManager_Free(Debug_ReadString(request));
    uint32_t size = Debug_ReadU32(request);
    if (size > request->BytesLeft()) size = uint32_t(request->BytesLeft());
    auto code = std::make_unique<VMWriteBuffer>(int32_t(size));
    request->ReadBlock(code->bytes, 1, int32_t(size));
    code->cursor = code->bytes + size;
    code->Finish();
    bool usable = true;
    const uint32_t variables = Debug_ReadU32(request);
    for (uint32_t v = 0; v < variables && request->BytesLeft() > 0; ++v) {
        SOwnedText name{Debug_ReadString(request)};
        int32_t varId = Variable_FindId(name.text);
        if (varId < 0) varId = CodeVariable_FindOrAdd(name.text);
        const uint32_t sites = Debug_ReadU32(request);
        for (uint32_t s = 0; s < sites && request->BytesLeft() >= 4; ++s)
            usable &= PatchWord(code.get(), int64_t(Debug_ReadU32(request)) + 4, uint32_t(varId), ~VMREF_ID_MASK);
    }
    const uint32_t functions = Debug_ReadU32(request);
    for (uint32_t f = 0; f < functions && request->BytesLeft() > 0; ++f) {
        SOwnedText name{Debug_ReadString(request)};
        int32_t functionId = -1;
        Function_FindId(name.text, &functionId);
        const uint32_t sites = Debug_ReadU32(request);
        for (uint32_t s = 0; s < sites && request->BytesLeft() >= 4; ++s)
            usable &= PatchWord(code.get(), int64_t(Debug_ReadU32(request)) + 4, uint32_t(functionId), 0);
    }
    const uint32_t strings = Debug_ReadU32(request);
    for (uint32_t i = 0; i < strings && request->BytesLeft() > 0; ++i) {
        SOwnedText text{Debug_ReadString(request)};
        code->AddText(text.text);
    }
    const uint32_t stringSites = Debug_ReadU32(request);
    for (uint32_t i = 0; i < stringSites && request->BytesLeft() >= 4; ++i)
        usable &= PatchWord(code.get(), int64_t(Debug_ReadU32(request)) - 4, kPushWatchString, 0);
    ScriptValue value;
    EvaluateWatch(code.get(), usable, &value);
    Debug_WriteU32(reply, id);
    Debug_WriteValue(reply, &value);
    ScriptValue_Free(&value);
}

void WriteWatches(IBuffer* request, IBuffer* reply)
{
    const uint32_t n = Debug_ReadU32(request);
    const int32_t at = Debug_CountPlaceholder(reply);
    uint32_t done = 0;
    for (; done < n && request->BytesLeft() > 0; ++done) WriteWatch(request, reply);
    Debug_PatchCount(reply, at, done);
}

void WriteUpdate(IBuffer* request, IBuffer* reply)
{
    const int32_t flags = Debug_ReadS32(request);
    const bool paused = Debug_IsPaused();
    Debug_WriteU32(reply, paused ? 1 : 0);
    if (!paused) {
        Debug_WriteGlobals(reply, flags);
        return;
    }
    Debug_WriteU32(reply, Debug_MemoryInUse());
    Debug_WriteU64(reply, 0);
    Debug_WriteFrameState(reply, flags);
}

// ---- Arrays, data structures, buffers --------------------------------------------------------

void WriteArrays(IBuffer* request, IBuffer* reply)
{
    const uint32_t n = Debug_ReadU32(request);
    const int32_t at = Debug_CountPlaceholder(reply);
    uint32_t done = 0;
    for (; done < n && request->BytesLeft() >= 12; ++done) {
        const uint64_t reference = Debug_ReadU64(request);
        const int32_t firstRow = Debug_ReadS32(request);
        const auto* array = static_cast<const SRefArray*>(Debug_FollowArrayReference(reference));
        const int32_t rows = array != nullptr && array->rows != nullptr ? array->rowCount : 0;
        int32_t first = firstRow < 0 ? 0 : firstRow;
        int32_t sent;
        if (firstRow >= 0) {
            const int64_t left = int64_t(rows) - firstRow;
            sent = int32_t(left < 0 ? 0 : left > kArrayRows ? kArrayRows : left);
        } else {
            sent = rows <= kArrayRows ? rows : 0;
        }
        Debug_WriteU64(reply, reference);
        Debug_WriteU32(reply, uint32_t(rows));
        Debug_WriteU32(reply, uint32_t(first));
        Debug_WriteU32(reply, uint32_t(sent));
        for (int32_t r = first; r < first + sent; ++r) {
            const SRefArrayRow& row = array->rows[r];
            Debug_WriteU32(reply, uint32_t(row.length));
            for (int32_t i = 0; i < row.length; ++i) Debug_WriteValue(reply, &row.items[i]);
        }
    }
    Debug_PatchCount(reply, at, done);
}

void WriteDsPages(IBuffer* request, IBuffer* reply)
{
    const uint32_t n = Debug_ReadU32(request);
    const int32_t at = Debug_CountPlaceholder(reply);
    uint32_t done = 0;
    for (; done < n && request->BytesLeft() >= 12; ++done) {
        const uint32_t kind = Debug_ReadU32(request);
        const int32_t id = Debug_ReadS32(request);
        const int32_t start = Debug_ReadS32(request);
        Debug_WriteU32(reply, kind);
        Debug_WriteU32(reply, uint32_t(id));
        Debug_WriteU32(reply, uint32_t(start < 0 ? 0 : start));
        switch (kind) {
        case 0: Debug_WriteDsList(reply, id, start); break;
        case 1: Debug_WriteDsMap(reply, id, start); break;
        case 2: Debug_WriteDsStack(reply, id, start); break;
        case 3: Debug_WriteDsQueue(reply, id, start); break;
        case 4: Debug_WriteDsPriority(reply, id, start); break;
        case 5: Debug_WriteDsGrid(reply, id, start); break;
        default: break;
        }
    }
    Debug_PatchCount(reply, at, done);
}

void WriteBuffers(IBuffer* request, IBuffer* reply)
{
    const int32_t n = Debug_ReadS32(request);
    const int32_t at = Debug_CountPlaceholder(reply);
    uint32_t done = 0;
    for (; int64_t(done) < n && request->BytesLeft() >= 8; ++done) {
        const int32_t id = Debug_ReadS32(request);
        const uint32_t page = Debug_ReadU32(request);
        Debug_WriteU32(reply, uint32_t(id));
        IBuffer* buffer = Buffer_Get(id);
        if (buffer == nullptr || buffer == request || buffer == reply) {
            Debug_WriteU32(reply, DEBUG_MISSING);
            continue;
        }
        const int32_t size = buffer->Size();
        Debug_WriteU32(reply, uint32_t(size));
        Debug_WriteU32(reply, uint32_t(buffer->Kind()));
        Debug_WriteU32(reply, uint32_t(buffer->Alignment()));
        Debug_WriteU32(reply, uint32_t(buffer->Position()));
        int64_t start = int64_t(page) * kBufferPage;
        if (start >= size) start = int64_t((size - 1) / kBufferPage) * kBufferPage;
        int64_t length = size - start;
        if (length < 0) length = 0;
        if (length > kBufferPage) length = kBufferPage;
        Debug_WriteU32(reply, uint32_t(start));
        Debug_WriteU32(reply, uint32_t(length));
        if (length > 0) reply->WriteBlock(Buffer_GetDataPointer(buffer) + start, 1, int32_t(length));
    }
    Debug_PatchCount(reply, at, done);
}

void SetDsValue(IBuffer* request, IBuffer* reply)
{
    const uint32_t kind = Debug_ReadU32(request);
    const int32_t id = Debug_ReadS32(request);
    const int32_t index = Debug_ReadS32(request);
    const int32_t second = Debug_ReadS32(request);
    const uint32_t valueKind = Debug_ReadU32(request);
    ScriptValue value;
    if (valueKind == 1) {
        char* text = Debug_ReadString(request);
        ScriptValue_TakeString(&value, text);
    } else {
        ScriptValue_SetReal(&value, Debug_ReadF64(request));
    }
    bool done = false;
    switch (kind) {
    case 0: done = Debug_SetDsListValue(id, index, &value); break;
    case 1: done = Debug_SetDsMapValue(id, index, &value); break;
    case 2: done = Debug_SetDsStackValue(id, index, &value); break;
    case 3: done = Debug_SetDsQueueValue(id, index, &value); break;
    case 4: done = Debug_SetDsPriorityValue(id, index, &value); break;
    case 5: done = Debug_SetDsGridValue(id, index, second, &value); break;
    default: break;
    }
    ScriptValue_Free(&value);
    Debug_WriteU32(reply, done ? 1 : 0);
}

// ---- Images -------------------------------------------------------------------------------------

// A surface's pixels, or nothing for a texture page, a missing surface or a
// failed read-back (s32 -1 only).
void WriteImage(IBuffer* reply, int32_t id, uint32_t kind)
{
    const SSurface* surface = kind == 0 ? Surface_FindById(id) : nullptr;
    const int32_t w = surface != nullptr ? surface->width : 0;
    const int32_t h = surface != nullptr ? surface->height : 0;
    std::unique_ptr<TBitmap> bitmap(surface != nullptr && w > 0 && h > 0 ? Surface_ToBitmap(id, 0, 0, w, h) : nullptr);
    uint8_t* row0 = nullptr;
    int32_t pitch = 0;
    uint8_t* pixels = bitmap != nullptr ? bitmap->Lock(0, &row0, &pitch) : nullptr;
    if (pixels == nullptr || pitch < w * 4) {
        Debug_WriteS32(reply, -1);
        return;
    }
    Debug_WriteS32(reply, surface->page);
    Debug_WriteS32(reply, id);
    Debug_WriteU32(reply, uint32_t(w));
    Debug_WriteU32(reply, uint32_t(h));
    Debug_WriteU32(reply, uint32_t(w) * uint32_t(h) * 4);
    for (int32_t y = 0; y < h; ++y) reply->WriteBlock(row0 + int64_t(y) * pitch, 1, w * 4);
}

void WriteImages(IBuffer* request, IBuffer* reply)
{
    const int32_t n = Debug_ReadS32(request);
    const int32_t at = Debug_CountPlaceholder(reply);
    uint32_t done = 0;
    for (; int64_t(done) < n && request->BytesLeft() >= 8; ++done) {
        const int32_t id = Debug_ReadS32(request);
        WriteImage(reply, id, Debug_ReadU32(request));
    }
    Debug_PatchCount(reply, at, done);
}

}  // namespace

void Debug_ReadCommand(int32_t command, IBuffer* reply, IBuffer* request)
{
    switch (command) {
    case 1: WriteStatus(request, reply); break;
    case 7: WriteInstances(request, reply); break;
    case 9: WriteWatches(request, reply); break;
    case 10: WriteUpdate(request, reply); break;
    case 11: WriteArrays(request, reply); break;
    case 12: WriteDsPages(request, reply); break;
    case 15: WriteBuffers(request, reply); break;
    case 16: SetDsValue(request, reply); break;
    case 17: WriteImages(request, reply); break;
    default: DebugConsole.Output("Debug_ReadCommand: unknown command %d\n", command); break;
    }
}
