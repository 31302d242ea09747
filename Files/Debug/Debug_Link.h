// Inside the debugger link: the wire encodings, the link state the data
// requests read and change, the data requests, the game-structure packet and
// the data views. Main thread (or the modal worker while a dialog blocks it).
#pragma once

#include <cstdint>

class IBuffer;
class qjSocket;
class qjServer;
struct CObjectInstance;
struct ScriptValue;

constexpr uint32_t DEBUG_MAGIC = 0xBE11C0DEu;
constexpr int32_t DEBUG_OUTPUT_CAPACITY = 32768;
// "Missing structure" in place of a view.
constexpr uint32_t DEBUG_MISSING = 0xFFFFFFFFu;

// ---- Link state ---------------------------------------------------------------------
struct SDebugLinkState {
    qjServer* server = nullptr;
    bool connected = false;
    int32_t pickedInstance = -1;
    bool leftButtonSeen = false;
    float frameRateSum = 0.0f;
    int32_t frameCount = 0;
    char* output = nullptr;        // DEBUG_OUTPUT_CAPACITY bytes once used
    int32_t outputLength = 0;
};
extern SDebugLinkState g_DebugLink;

// Paused by the debugger (the frame loop skips the game step meanwhile).
bool Debug_IsPaused();
void Debug_SetPaused(bool paused);
void Debug_SetConnected(bool connected);
void Debug_ClearBreakpoints();
void Debug_SetStepTarget(int32_t mode);
// Reads the breakpoint list of a packet (command 8) and sets or clears each.
void Debug_SetBreakpoints(const uint8_t* packet, int32_t length);
void Debug_UpdatePickedInstance();
// Opens the debugger server on the address and port (0: a free port); false
// when it could not be opened. Debug_CloseServer closes it.
bool Debug_OpenServer(const char* address, int32_t port);
void Debug_CloseServer();
// The port the open server listens on (0 when none).
int32_t Debug_ServerPort();
// Services the debugger server once (accept, read, route packets).
void Debug_ServiceServer();

// ---- Packets ------------------------------------------------------------------------------
void ProcessDebugPacket(qjSocket* connection, IBuffer* reply, const uint8_t* packet, int32_t length);
void Debug_ReplyCommand(uint32_t command, qjSocket* connection, IBuffer* reply, const uint8_t* packet,
                        int32_t length);
void Debug_SendBytes(qjSocket* connection, const uint8_t* bytes, int32_t length);
// Seeks to 4, writes the reply's length there and sends the reply.
void Debug_FinishReply(qjSocket* connection, IBuffer* reply);

// ---- Field encodings ------------------------------------------------------------------
void Debug_WriteU32(IBuffer* b, uint32_t v);
void Debug_WriteS32(IBuffer* b, int32_t v);
void Debug_WriteF32(IBuffer* b, float v);
void Debug_WriteF64(IBuffer* b, double v);
void Debug_WriteU64(IBuffer* b, uint64_t v);
// u32 length + 1, the bytes, a zero byte; null is "<null>".
void Debug_WriteString(IBuffer* b, const char* text);
// u32 length, the bytes, zero bytes up to a multiple of 4.
void Debug_WriteBlock(IBuffer* b, const uint8_t* bytes, int32_t length);
// Writes a u32 placeholder; Debug_PatchCount writes the count there.
int32_t Debug_CountPlaceholder(IBuffer* b);
void Debug_PatchCount(IBuffer* b, int32_t at, uint32_t count);
// A request's fields: 0 once the data ends (a request cut short reads zeros).
uint32_t Debug_ReadU32(IBuffer* request);
int32_t Debug_ReadS32(IBuffer* request);
uint64_t Debug_ReadU64(IBuffer* request);
double Debug_ReadF64(IBuffer* request);
// u32 n, then n bytes into a new zero-filled block of n + 1 bytes (freed with
// MemoryManager_Free); n is bounded by the bytes left in the request.
char* Debug_ReadString(IBuffer* request);

void Debug_WriteOutputText(IBuffer* reply);
void Debug_WritePendingMessage(IBuffer* reply);
// glibc's in-use heap bytes (clamped to 32 bits).
uint32_t Debug_MemoryInUse();

// ---- Data requests ----------------------------------------------------------------------
void Debug_ReadCommand(int32_t command, IBuffer* reply, IBuffer* request);

// ---- The game-structure packet -------------------------------------------------------------
void Debug_SendGameStructure(qjSocket* connection, IBuffer* reply);

// ---- Data views ----------------------------------------------------------------------------
// References the debugger may send back: arrays announced in replies. Only an
// array still reachable from the game's variables is followed.
uint64_t Debug_ArrayReference(const void* array);
const void* Debug_FollowArrayReference(uint64_t reference);
void Debug_ForgetReferences();
// A value in the debugger form (array references through the table above).
void Debug_WriteValue(IBuffer* b, const ScriptValue* v);

void Debug_WriteDsCounts(IBuffer* b);
void Debug_WriteDsList(IBuffer* b, int32_t id, int32_t start);
void Debug_WriteDsMap(IBuffer* b, int32_t id, int32_t start);
void Debug_WriteDsStack(IBuffer* b, int32_t id, int32_t start);
void Debug_WriteDsQueue(IBuffer* b, int32_t id, int32_t start);
void Debug_WriteDsPriority(IBuffer* b, int32_t id, int32_t start);
void Debug_WriteDsGrid(IBuffer* b, int32_t id, int32_t start);
bool Debug_SetDsListValue(int32_t id, int32_t position, const ScriptValue* value);
bool Debug_SetDsMapValue(int32_t id, int32_t n, const ScriptValue* value);
bool Debug_SetDsStackValue(int32_t id, int32_t position, const ScriptValue* value);
bool Debug_SetDsQueueValue(int32_t id, int32_t position, const ScriptValue* value);
bool Debug_SetDsPriorityValue(int32_t id, int32_t position, const ScriptValue* value);
bool Debug_SetDsGridValue(int32_t id, int32_t x, int32_t y, const ScriptValue* value);
class CVariableList;
void Debug_WriteVariables(IBuffer* b, const CVariableList* list, bool wanted);
void Debug_WriteInstance(IBuffer* b, CObjectInstance* instance);
void Debug_WriteRoomInstances(IBuffer* b, bool wanted);
void Debug_WriteGlobals(IBuffer* b, int32_t flags);
void Debug_WriteFrameState(IBuffer* b, int32_t flags);
void Debug_WriteSurfaceList(IBuffer* b, bool wanted);
