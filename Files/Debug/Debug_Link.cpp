// The debugger link: one TCP connection, accepted by the debugger server,
// through which an external debugger pauses and resumes the game, steps
// through byte code, sets breakpoints, asks for data and restarts the game.
// The link is off unless "-debugger <port>" opened its server; it then listens
// on 127.0.0.1 only (another address only when "-debuggeraddress" names it).
#include "Files/Debug/Debug_Link.h"

#include <malloc.h>

#include <cstring>
#include <memory>

#include "Files/Base/Thread.h"
#include "Files/Base/Timing.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_VM.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Debug/Debug_NetworkLink.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Graphics/Graphics_DebugOverlay.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/IO/IO_Main.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/qjServer.h"
#include "Files/Networking/qjSocket.h"
#include "Platform/MemoryManager.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Room/Room_Start.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Win32/Window_Main.h"

const char* g_DebugPendingMessage = nullptr;
bool g_DebugStartupWait = false;
int32_t g_DebuggerPort = 0;
char* g_DebuggerAddress = nullptr;
bool g_DebugServerOpen = false;
int64_t g_DebugLastServiceTime = 0;
bool g_DebuggerOutput = false;
SDebugLinkState g_DebugLink;

namespace {

// The modal worker and its stop byte (guarded by the thread's lock).
std::unique_ptr<SThread> g_ModalWorker;

int32_t ModalWorker(SThread* thread)
{
    Debug_ServiceServer();
    for (;;) {
        thread->lock->Lock();
        const bool stop = thread->stopRequested != 0;
        thread->lock->Unlock();
        if (stop) return 0;
        Timing_SleepMicroseconds(16000);
        Debug_ServiceServer();
    }
}

// A request buffer over a packet's bytes, past its four header words.
struct SPacketReader {
    explicit SPacketReader(const uint8_t* packet, int32_t length)
        : buffer(const_cast<uint8_t*>(packet), length, eBufferKind_Fixed, 1, false)
    {
        buffer.m_usedSize = length;
        buffer.Seek(eBufferSeek_Start, length >= 16 ? 16 : length);
    }
    Buffer_Standard buffer;
};

}  // namespace

// ---- Link state --------------------------------------------------------------------------

bool Debug_IsConnected() { return g_DebugLink.connected; }

bool Debug_IsPaused() { return g_WaitingForDebugger != 0; }

void Debug_SetPaused(bool paused)
{
    g_FrameProfiler.SetPaused(paused);
    g_WaitingForDebugger = paused ? 1 : 0;
    g_VMStepLine = -1;
    g_VMStepCode = nullptr;
    if (!paused) Window_BringToFront();
}

void Debug_SetConnected(bool connected)
{
    g_DebugLink.connected = connected;
    if (connected) {
        ErrorConsole.Output("Debugger connected\n");
        return;
    }
    ErrorConsole.Output("Debugger disconnected\n");
    g_RoomSpeedSync = 1;
    g_FrameProfiler.SetEnabled(false);
}

void Debug_ClearBreakpoints()
{
    // Armed words (a pause or a dialog served the link) go back first.
    SavedWordTable_Restore();
    SavedWordTable_Clear();
}

void Debug_SetStepTarget(int32_t mode)
{
    const SVMFrame* frame = VM_CurrentFrame();
    if (frame != nullptr) {
        g_VMStepLine = VM_FrameLine(frame);
        g_VMStepCode = VM_FrameCode(frame);
        g_VMStepDepth = VM_CallDepth(frame);
    } else {
        g_VMStepCode = nullptr;
        g_VMStepDepth = 0;
        g_VMStepLine = -1;
    }
    g_WaitingForDebugger = 0;
    g_VMStepMode = mode;
}

void Debug_SetBreakpoints(const uint8_t* packet, int32_t length)
{
    SPacketReader reader(packet, length);
    IBuffer* request = &reader.buffer;
    const uint32_t n = Debug_ReadU32(request);
    // Every entry takes 12 bytes: a count beyond the data stops at its end.
    for (uint32_t i = 0; i < n && request->BytesLeft() >= 12; ++i) {
        const uint64_t address = Debug_ReadU64(request);
        if (Debug_ReadU32(request) != 0)
            SavedWordTable_Add(address);
        else
            SavedWordTable_Remove(address);
    }
}

void Debug_UpdatePickedInstance()
{
    const bool down = IO_MouseButtonDown(1, 0);
    if (down == g_DebugLink.leftButtonSeen) return;
    g_DebugLink.leftButtonSeen = down;
    if (!down) return;
    g_DebugLink.pickedInstance = -1;
    if (g_CurrentRoom == nullptr) return;
    const auto x = float(g_MouseRoomX);
    const auto y = float(g_MouseRoomY);
    for (CObjectInstance* inst = g_CurrentRoom->activeInstances.first; inst != nullptr; inst = inst->next) {
        if (!inst->IsActive()) continue;
        if (inst->CollidesWithPoint(x, y, true)) {
            g_DebugLink.pickedInstance = inst->id;
            return;
        }
    }
}

// ---- The server ---------------------------------------------------------------------------

bool Debug_OpenServer(const char* address, int32_t port)
{
    Debug_CloseServer();
    SWinsockAddress local;
    if (!Network_ResolveAddress(address != nullptr ? address : "127.0.0.1", &local)) {
        DebugConsole.Output("Debugger: cannot use address %s\n", address);
        return false;
    }
    auto* server = new qjServer(false);
    if (server->Open(0, port, 1, true, local.address) != 0) {
        delete server;
        return false;
    }
    server->SetId(-1);
    g_DebugLink.server = server;
    g_DebugServerOpen = true;
    g_DebuggerOutput = true;
    return true;
}

void Debug_CloseServer()
{
    Debug_StopModalService();
    if (g_DebugLink.server != nullptr) {
        qjServer* server = g_DebugLink.server;
        g_DebugLink.server = nullptr;
        Network_Retire(server);
        { NetworkServiceScope scope; }
    }
    if (g_DebugLink.connected) {
        Debug_ClearBreakpoints();
        g_DebugLink.connected = false;
    }
    g_DebugServerOpen = false;
    g_DebuggerOutput = false;
}

int32_t Debug_ServerPort()
{
    return g_DebugLink.server != nullptr && g_DebugLink.server->m_listen != nullptr ? g_DebugLink.server->m_listen->m_port
                                                                                    : 0;
}

void Debug_ServiceServer()
{
    if (g_DebugLink.server == nullptr) return;
    NetworkServiceScope scope;
    g_DebugLink.server->Service();
}

void Debug_Shutdown()
{
    Debug_CloseServer();
    MemoryManager_Free(g_DebugLink.output);
    g_DebugLink = SDebugLinkState{};
    g_DebugPendingMessage = nullptr;
    Debug_ForgetReferences();
}

// What the debugger server reports.
void DebugLink_Connected(qjSocket*)
{
    Debug_SetConnected(true);
}

void DebugLink_Disconnected(qjSocket*)
{
    Debug_ClearBreakpoints();
    Debug_SetPaused(false);
    Debug_SetConnected(false);
    Debug_ForgetReferences();
}

// ---- Start-up and service ------------------------------------------------------------------

void Debug_InitRemoteInterface()
{
    if (g_DebuggerPort <= 0) return;
    if (!Debug_OpenServer(g_DebuggerAddress, g_DebuggerPort)) return;
    // The debugger collects the frame profile unless a dump file was asked for.
    if (!g_FrameProfiler.IsInitialised()) g_FrameProfiler.Init(nullptr, 0);
}

void Debug_UpdateFrame()
{
    if (g_DebugLink.server == nullptr) return;
    g_DebugLastServiceTime = Timing_GetMicroseconds();
    // Packets are handled while the code holds its own words.
    SavedWordTable_Restore();
    Debug_ServiceServer();
    SavedWordTable_Arm();
    if (g_DebugStartupWait && !Debug_IsPaused()) {
        g_DebugStartupWait = false;
        g_NewRoom = Room_FirstInOrder();
        StartRoom(g_NewRoom, true);
        g_WaitingForDebugger = 0;
    }
    if (Debug_IsPaused()) {
        Debug_UpdatePickedInstance();
        if (Debug_IsPaused()) return;
    }
    g_DebugLink.frameRateSum += DebugOverlay_GetFrameRate();
    ++g_DebugLink.frameCount;
}

int Debug_WaitWhilePaused()
{
    g_WaitingForDebugger = 1;
    do {
        Debug_UpdatePickedInstance();
        g_DebugLastServiceTime = Timing_GetMicroseconds();
        PumpWindowMessages();
        Debug_ServiceServer();
        if (g_VMStepMode >= 0) return 1;
        // Without a server nothing could resume the game.
    } while (Debug_IsPaused() && g_DebugLink.server != nullptr && g_DebugLink.connected);
    return 0;
}

// ---- Modal dialogs ----------------------------------------------------------------------------

void Debug_StartModalService()
{
    g_FrameProfiler.SetPaused(true);
    if (g_ModalWorker != nullptr) return;
    auto worker = std::make_unique<SThread>();
    if (!worker->Start(ModalWorker, nullptr)) return;
    g_ModalWorker = std::move(worker);
}

void Debug_StopModalService()
{
    if (g_ModalWorker == nullptr) return;
    g_FrameProfiler.SetPaused(false);
    g_ModalWorker->lock->Lock();
    g_ModalWorker->stopRequested = 1;
    g_ModalWorker->lock->Unlock();
    g_ModalWorker->Join();
    g_ModalWorker.reset();
}

// ---- Output ---------------------------------------------------------------------------------

void Debug_AppendOutput(const char* text)
{
    if (text == nullptr) return;
    if (g_DebugLink.output == nullptr) {
        g_DebugLink.output = static_cast<char*>(MEM_ALLOC(DEBUG_OUTPUT_CAPACITY));
        g_DebugLink.output[0] = '\0';
        g_DebugLink.outputLength = 0;
    }
    const auto length = int64_t(std::strlen(text));
    // Text that no longer fits is dropped whole, never cut.
    if (g_DebugLink.outputLength + length > DEBUG_OUTPUT_CAPACITY - 2) return;
    std::memcpy(g_DebugLink.output + g_DebugLink.outputLength, text, size_t(length) + 1);
    g_DebugLink.outputLength += int32_t(length);
}

void Debug_WriteOutputText(IBuffer* reply)
{
    if (g_DebugLink.output == nullptr) {
        Debug_WriteString(reply, "");
        return;
    }
    Debug_WriteString(reply, g_DebugLink.output);
    g_DebugLink.outputLength = 0;
    g_DebugLink.output[0] = '\0';
}

void Debug_WritePendingMessage(IBuffer* reply)
{
    Debug_WriteString(reply, g_DebugPendingMessage != nullptr ? g_DebugPendingMessage : "");
    g_DebugPendingMessage = nullptr;
}

uint32_t Debug_MemoryInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(info.uordblks);
}

// ---- Packets -----------------------------------------------------------------------------------

void Debug_SendBytes(qjSocket* connection, const uint8_t* bytes, int32_t length)
{
    if (connection != nullptr) connection->Write(bytes, length);
}

void Debug_FinishReply(qjSocket* connection, IBuffer* reply)
{
    const int32_t length = reply->Position();
    reply->Seek(eBufferSeek_Start, 4);
    Debug_WriteU32(reply, uint32_t(length));
    reply->Seek(eBufferSeek_Start, length);
    Debug_SendBytes(connection, reply->Data(), length);
}

void Debug_ReplyCommand(uint32_t command, qjSocket* connection, IBuffer* reply, const uint8_t* packet,
                        int32_t length)
{
    SPacketReader reader(packet, length);
    IBuffer* request = &reader.buffer;
    Debug_WriteU32(reply, DEBUG_MAGIC);
    Debug_WriteU32(reply, 0);
    Debug_WriteU32(reply, command);
    if (command == 18) {
        const int32_t n = Debug_ReadS32(request);
        const int32_t at = Debug_CountPlaceholder(reply);
        // Every entry starts with its command word: a count beyond the data
        // stops at its end.
        uint32_t done = 0;
        for (int32_t i = 0; i < n && request->BytesLeft() >= 4; ++i, ++done) {
            const int32_t c = Debug_ReadS32(request);
            Debug_WriteU32(reply, uint32_t(c));
            Debug_ReadCommand(c, reply, request);
        }
        Debug_PatchCount(reply, at, done);
    } else {
        Debug_ReadCommand(int32_t(command), reply, request);
    }
    Debug_FinishReply(connection, reply);
}

void ProcessDebugPacket(qjSocket* connection, IBuffer* reply, const uint8_t* packet, int32_t length)
{
    if (packet == nullptr || length < 16) return;
    uint32_t command;
    std::memcpy(&command, packet + 12, 4);
    switch (command) {
    case 1: case 7: case 9: case 10: case 11: case 12: case 15: case 16: case 17: case 18:
        Debug_ReplyCommand(command, connection, reply, packet, length);
        break;
    case 2: Debug_SendGameStructure(connection, reply); break;
    case 3:
        g_FrameProfiler.SetPaused(true);
        g_VMStepCode = nullptr;
        g_WaitingForDebugger = 1;
        g_VMStepLine = -1;
        break;
    case 4:
        g_FrameProfiler.SetPaused(false);
        g_WaitingForDebugger = 0;
        g_VMStepCode = nullptr;
        g_VMStepLine = -1;
        Window_BringToFront();
        break;
    case 6: {
        uint32_t mode = 0;
        if (length >= 20) std::memcpy(&mode, packet + 16, 4);
        // Only the three step modes; anything else steps into.
        Debug_SetStepTarget(mode <= 2 ? int32_t(mode) : 0);
        break;
    }
    case 8: Debug_SetBreakpoints(packet, length); break;
    case 13: g_NewRoom = ROOM_RESTART_GAME; break;
    case 14:
        Debug_WriteU32(reply, DEBUG_MAGIC);
        Debug_WriteU32(reply, 0);
        Debug_WriteU32(reply, 14);
        Debug_WriteU32(reply, uint32_t(g_DebugLink.pickedInstance));
        Debug_FinishReply(connection, reply);
        break;
    default:
        ErrorConsole.Output("ProcessDebugPacket called with unknown command %d\n", int(command));
        break;
    }
}
