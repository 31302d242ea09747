// The network built-ins, their registration, the per-frame network service
// and the destruction of every socket at shut-down.
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Networking/Network_Rely.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/qjServer.h"
#include "Files/Networking/qjSocket.h"

namespace {

#define NETWORK_BUILTIN(name) \
    void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)

bool Net_IsNumber(const ScriptValue& v)
{
    const uint32_t kind = v.Kind();
    return kind == KIND_REAL || kind == KIND_INT32 || kind == KIND_INT64;
}

// The argument checks every built-in starts with: the count, then each
// argument's kind ('n' a number, 's' a text).
bool Net_CheckArgs(int argc, const ScriptValue* args, const char* kinds)
{
    if (argc != int(std::strlen(kinds))) {
        CodeError_ReportRuntime("Illegal argument count", false);
        return false;
    }
    for (int i = 0; i < argc; ++i) {
        const bool ok = kinds[i] == 's' ? args[i].IsString() : Net_IsNumber(args[i]);
        if (!ok) {
            CodeError_ReportRuntime("Illegal argument type", false);
            return false;
        }
    }
    return true;
}

int32_t Net_Int(const ScriptValue& v) { return Real_ToInt32(ScriptValue_ToReal(&v)); }
const char* Net_Text(const ScriptValue& v) { return v.str != nullptr ? v.str : ""; }

// The first size bytes of a buffer, or null when the buffer does not exist
// or does not hold that many (a negative size included).
const uint8_t* Net_BufferBytes(int32_t bufferId, int32_t size)
{
    IBuffer* buffer = Buffer_Get(bufferId);
    if (buffer == nullptr || size < 0 || size > buffer->Size()) return nullptr;
    return Buffer_GetDataPointer(buffer);
}

// The entry's own socket (not a server's), or null.
qjSocket* Net_OwnSocket(int32_t id)
{
    if (id < 0 || id >= NETWORK_SLOT_COUNT || !g_NetworkSlots[id].inUse) return nullptr;
    return g_NetworkSlots[id].socket;
}

int32_t Net_CreateSocket(int32_t type, bool withPort, int32_t port)
{
    Network_EnsureStarted();
    if (type == 2) CodeError_ReportRuntime("Error: Bluetooth not yet implemented", false);
    const int32_t entry = Network_AllocSlot();
    if (entry < 0) {
        CodeError_ReportRuntime("Cannot allocate any more sockets", false);
        return -1;
    }
    auto* socket = new qjSocket(type);
    socket->AllocBuffer(65536);
    socket->m_id = entry;
    if (type == 1 || withPort) socket->m_handle = socket->CreateDefaultHandle();
    if (withPort && socket->m_handle != INVALID_SOCKET) {
        SWinsockAddress any;
        any.port = uint16_t(port);
        socket->Bind(any);
    }
    g_NetworkSlots[entry].socket = socket;
    return entry;
}

NETWORK_BUILTIN(network_create_socket)
{
    ScriptValue_SetReal(result, -1);
    if (!Net_CheckArgs(argc, args, "n")) return;
    NetworkServiceScope scope;
    ScriptValue_SetReal(result, Net_CreateSocket(Net_Int(args[0]), false, 0));
}

NETWORK_BUILTIN(network_create_socket_ext)
{
    ScriptValue_SetReal(result, -1);
    if (!Net_CheckArgs(argc, args, "nn")) return;
    NetworkServiceScope scope;
    ScriptValue_SetReal(result, Net_CreateSocket(Net_Int(args[0]), true, Net_Int(args[1])));
}

void Network_CreateServer(ScriptValue* result, int argc, ScriptValue* args, bool raw)
{
    ScriptValue_SetReal(result, -1);
    if (!Net_CheckArgs(argc, args, "nnn")) return;
    NetworkServiceScope scope;
    const double maxClients = ScriptValue_ToReal(&args[2]);
    if (maxClients > qjServer::MAX_CLIENTS) {
        char text[128];
        std::snprintf(text, sizeof text, "Maximum number of clients for server must be less than %d on this platform",
                      qjServer::MAX_CLIENTS);
        CodeError_ReportRuntime(text, false);
        return;
    }
    if (maxClients < 1) {
        CodeError_ReportRuntime("Maximum number of clients for server cannot be less than 1", false);
        return;
    }
    const int32_t type = Net_Int(args[0]);
    if (type == 2) CodeError_ReportRuntime("Error: Bluetooth not yet implemented", false);
    const int32_t entry = Network_AllocSlot();
    if (entry < 0) {
        CodeError_ReportRuntime("Cannot allocate anymore sockets", false);
        return;
    }
    auto* server = new qjServer(raw);
    g_NetworkSlots[entry].server = server;
    if (server->Open(type, Net_Int(args[1]), Real_ToInt32(maxClients), false) < 0) {
        g_NetworkSlots[entry] = SNetworkSlot{};
        Network_Retire(server);
        return;
    }
    server->SetId(entry);
    ScriptValue_SetReal(result, entry);
}

NETWORK_BUILTIN(network_create_server) { Network_CreateServer(result, argc, args, false); }
NETWORK_BUILTIN(network_create_server_raw) { Network_CreateServer(result, argc, args, true); }

void Net_Connect(ScriptValue* result, int argc, ScriptValue* args, bool handshake)
{
    ScriptValue_SetReal(result, 0);
    if (!Net_CheckArgs(argc, args, "nsn")) return;
    NetworkServiceScope scope;
    Network_EnsureStarted();
    qjSocket* socket = Net_OwnSocket(Net_Int(args[0]));
    if (socket == nullptr) {
        // Not a socket of the table: a failed connect, not a success.
        CodeError_ReportRuntime("Illegal socket index", false);
        ScriptValue_SetReal(result, -1);
        return;
    }
    const char* host = Net_Text(args[1]);
    const int32_t port = Net_Int(args[2]);
    ScriptValue_SetReal(result, handshake ? socket->ConnectWithHandshake(host, port) : socket->Connect(host, port));
}

NETWORK_BUILTIN(network_connect) { Net_Connect(result, argc, args, true); }
NETWORK_BUILTIN(network_connect_raw) { Net_Connect(result, argc, args, false); }

void Net_SendStream(ScriptValue* result, int argc, ScriptValue* args, bool framed)
{
    ScriptValue_SetReal(result, -1);
    if (!Net_CheckArgs(argc, args, "nnn")) return;
    NetworkServiceScope scope;
    qjSocket* socket = Network_SocketOfSlot(Net_Int(args[0]));
    const int32_t size = Net_Int(args[2]);
    const uint8_t* bytes = Net_BufferBytes(Net_Int(args[1]), size);
    if (socket == nullptr || bytes == nullptr) return;
    ScriptValue_SetReal(result, framed ? socket->SendPacket(bytes, size) : socket->Write(bytes, size));
}

NETWORK_BUILTIN(network_send_packet) { Net_SendStream(result, argc, args, true); }
NETWORK_BUILTIN(network_send_raw) { Net_SendStream(result, argc, args, false); }

NETWORK_BUILTIN(network_send_broadcast)
{
    ScriptValue_SetReal(result, -1);
    if (!Net_CheckArgs(argc, args, "nnnn")) return;
    NetworkServiceScope scope;
    Network_EnsureStarted();
    const int32_t bufferId = Net_Int(args[2]);
    if (Buffer_Get(bufferId) == nullptr) {
        CodeError_ReportRuntime("Illegal Buffer ID", false);
        return;
    }
    qjSocket* socket = Network_SocketOfSlot(Net_Int(args[0]));
    const int32_t size = Net_Int(args[3]);
    const uint8_t* bytes = Net_BufferBytes(bufferId, size);
    if (socket == nullptr || bytes == nullptr) return;
    const int r = socket->SendBroadcast(Net_Int(args[1]), bytes, size);
    ScriptValue_SetReal(result, r == 0 ? size : r);
}

void Net_SendUdp(ScriptValue* result, int argc, ScriptValue* args, bool framed)
{
    ScriptValue_SetReal(result, -1);
    if (!Net_CheckArgs(argc, args, "nsnnn")) return;
    NetworkServiceScope scope;
    const int32_t size = Net_Int(args[4]);
    const uint8_t* bytes = Net_BufferBytes(Net_Int(args[3]), size);
    if (bytes == nullptr) return;
    ScriptValue_SetReal(result,
                        Network_SendUdpBytes(Net_Int(args[0]), Net_Text(args[1]), Net_Int(args[2]), bytes, size, framed));
}

NETWORK_BUILTIN(network_send_udp) { Net_SendUdp(result, argc, args, true); }
NETWORK_BUILTIN(network_send_udp_raw) { Net_SendUdp(result, argc, args, false); }

NETWORK_BUILTIN(network_resolve)
{
    ScriptValue_SetString(result, "");
    if (!Net_CheckArgs(argc, args, "s")) return;
    Network_EnsureStarted();
    char text[16];
    if (Network_ResolveToText(Net_Text(args[0]), text)) ScriptValue_SetString(result, text);
}

NETWORK_BUILTIN(network_receive_packet)
{
    ScriptValue_SetReal(result, 0);
    if (!Net_CheckArgs(argc, args, "nnn")) return;
    if (Buffer_Get(Net_Int(args[1])) == nullptr) CodeError_ReportRuntime("Illegal Buffer ID", false);
}

NETWORK_BUILTIN(network_destroy)
{
    ScriptValue_SetReal(result, -1);
    if (!Net_CheckArgs(argc, args, "n")) return;
    NetworkServiceScope scope;
    Network_DestroySlot(Net_Int(args[0]));
}

NETWORK_BUILTIN(network_set_timeout)
{
    ScriptValue_SetReal(result, 0);
    if (!Net_CheckArgs(argc, args, "nnn")) return;
    qjSocket* socket = Network_SocketOfSlot(Net_Int(args[0]));
    if (socket != nullptr) ScriptValue_SetReal(result, socket->SetTimeouts(Net_Int(args[1]), Net_Int(args[2])));
}

NETWORK_BUILTIN(network_set_config)
{
    ScriptValue_SetReal(result, 0);
    if (!Net_CheckArgs(argc, args, "nn")) return;
    const double value = ScriptValue_ToReal(&args[1]);
    switch (Net_Int(args[0])) {
    case 0: g_NetworkSettings.connectTimeoutMs = Real_ToInt32(value); break;
    case 1: g_NetworkSettings.nonBlockingConnect = value > 0.5; break;
    case 2:
    case 3:
        if (qjSocket* socket = Net_OwnSocket(Real_ToInt32(value))) socket->m_rely = Net_Int(args[0]) == 2;
        break;
    default:
        CodeError_ReportRuntime("network_set_config : unknown parameter", false);
        ScriptValue_SetReal(result, -1);
        break;
    }
}

struct SNetworkBuiltin {
    const char* name;
    BuiltinFunction handler;
    int argCount;
};
constexpr SNetworkBuiltin kNetworkBuiltins[] = {
    {"network_create_socket", network_create_socket, 1},
    {"network_create_socket_ext", network_create_socket_ext, 2},
    {"network_create_server", network_create_server, 3},
    {"network_create_server_raw", network_create_server_raw, 3},
    {"network_connect", network_connect, 3},
    {"network_connect_raw", network_connect_raw, 3},
    {"network_send_packet", network_send_packet, 3},
    {"network_send_raw", network_send_raw, 3},
    {"network_send_broadcast", network_send_broadcast, 4},
    {"network_send_udp", network_send_udp, 5},
    {"network_send_udp_raw", network_send_udp_raw, 5},
    {"network_resolve", network_resolve, 1},
    {"network_receive_packet", network_receive_packet, 3},
    {"network_destroy", network_destroy, 1},
    {"network_set_timeout", network_set_timeout, 3},
    {"network_set_config", network_set_config, 2},
};

} // namespace

int32_t Network_SendUdpBytes(int32_t id, const char* host, int32_t port, const uint8_t* bytes, int32_t size,
                             bool framed)
{
    qjSocket* own = Net_OwnSocket(id);
    qjSocket* socket = Network_SocketOfSlot(id);
    if (socket == nullptr) return -1;
    if (framed && own != nullptr && own->m_rely) return Rely_Send(id, host, port, bytes, size);
    return socket->SendDatagram(host, port, bytes, size, framed);
}

void Network_DestroySlot(int32_t id)
{
    if (id < 0 || id >= NETWORK_SLOT_COUNT || !g_NetworkSlots[id].inUse) return;
    SNetworkSlot& slot = g_NetworkSlots[id];
    slot.inUse = false;
    slot.accepted = false;
    if (slot.server != nullptr) {
        // The server's connections live on as plain sockets of their entries.
        for (SNetworkSlot& other : g_NetworkSlots)
            if (other.accepted && other.socket != nullptr && slot.server->RemoveClient(other.socket))
                other.accepted = false;
        Network_Retire(slot.server);
    } else if (slot.socket != nullptr) {
        for (SNetworkSlot& other : g_NetworkSlots)
            if (other.inUse && other.server != nullptr) other.server->RemoveClient(slot.socket);
        slot.socket->Close();
        slot.socket->m_state = 3;
        Network_Retire(slot.socket);
    }
    slot.server = nullptr;
    slot.socket = nullptr;
    Rely_ForgetEntry(id);
}

void Network_Update()
{
    NetworkServiceScope scope;
    for (int32_t i = 0; i < NETWORK_SLOT_COUNT; ++i) {
        SNetworkSlot& slot = g_NetworkSlots[i];
        if (!slot.inUse) continue;
        if (slot.server != nullptr) {
            slot.server->Service();
            continue;
        }
        qjSocket* socket = slot.socket;
        if (socket == nullptr) continue;
        socket->FlushUnsent();
        socket->Poll();
        // An event handler may have destroyed the entry meanwhile.
        if (!slot.inUse || slot.socket != socket || !socket->Usable()) continue;
        if (socket->m_data.empty() || slot.accepted || socket->m_connecting || socket->m_handshaking) continue;
        if (socket->m_type == 0)
            socket->ReceiveStream(nullptr);
        else if (socket->m_type == 1)
            socket->ReceiveDatagrams();
    }
    Rely_Update();
}

void Network_DestroyAllSockets()
{
    NetworkServiceScope scope;
    for (int32_t id = 0; id < NETWORK_SLOT_COUNT; ++id) Network_DestroySlot(id);
}

void Network_ResetAll()
{
    Network_DestroyAllSockets();
    for (SNetworkSlot& slot : g_NetworkSlots) slot = SNetworkSlot{};
    Rely_Reset();
    g_NetworkSettings.connectTimeoutMs = 50000;
    g_NetworkSettings.nonBlockingConnect = false;
    g_NetworkLastError = 0;
}

void RegisterNetworkFunctions()
{
    Network_ResetAll();
    for (const SNetworkBuiltin& b : kNetworkBuiltins) Function_Add(b.name, b.handler, b.argCount);
}
