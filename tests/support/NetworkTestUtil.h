// The fixture of the networking tests: the network built-ins in a private
// table over an empty socket table, a resolver that never asks the system,
// every networking event recorded (its map and the payload of its buffer,
// read while the handlers run), short connect waits, and everything put back
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Function/Function_Families.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Networking/Network_Rely.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/qjServer.h"
#include "Files/Networking/qjSocket.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "Port/Winsock/Winsock.h"
#include "support/BuiltinTestUtil.h"
#include "support/DebugConsoleLog.h"
#include "support/RawPeer.h"

struct NetEvent {
    int mapId = -1;
    int asyncLoad = -1;   // async_load while the event ran
    int type = -1, id = -1, socket = -1, buffer = -2, size = -1, succeeded = -1, port = -1;
    std::string ip;
    std::vector<std::string> keys;
    RawPeer::Bytes data;   // the buffer's bytes
};

class NetworkTest : public ::testing::Test {
protected:
    static std::vector<NetEvent>& Events()
    {
        static std::vector<NetEvent> events;
        return events;
    }

    // "example.invalid" resolves to nothing, "peer.test" to the loopback.
    static int FakeResolve(const char* host, uint32_t* address)
    {
        ++ResolverCalls();
        if (std::string(host) != "peer.test") return WSAHOST_NOT_FOUND;
        *address = htonl(0x7F000001);
        return 0;
    }
    static int& ResolverCalls()
    {
        static int calls = 0;
        return calls;
    }

    static double MapReal(CDS_HashMap* map, const char* key)
    {
        TestValue k;
        ScriptValue_SetString(&k.v, key);
        const SDsMapEntry* e = map->Find(&k.v);
        return e != nullptr && e->value.Kind() == KIND_REAL ? e->value.real : -99;
    }

    static void Record(int subtype, int32_t mapId)
    {
        if (subtype != NETWORK_EVENT_SUBTYPE) return;
        CDS_HashMap* map = DsMap_Get(mapId);
        NetEvent e;
        e.mapId = mapId;
        e.asyncLoad = g_AsyncLoadMapId;
        for (const ScriptValue* k = map->FindFirst(); k != nullptr; k = map->FindNext(k))
            e.keys.push_back(k->str != nullptr ? k->str : "");
        e.type = int(MapReal(map, "type"));
        e.id = int(MapReal(map, "id"));
        e.socket = int(MapReal(map, "socket"));
        e.buffer = int(MapReal(map, "buffer"));
        e.size = int(MapReal(map, "size"));
        e.succeeded = int(MapReal(map, "succeeded"));
        e.port = int(MapReal(map, "port"));
        TestValue k;
        ScriptValue_SetString(&k.v, "ip");
        if (const SDsMapEntry* ip = map->Find(&k.v); ip != nullptr && ip->value.str != nullptr) e.ip = ip->value.str;
        if (IBuffer* b = Buffer_Get(e.buffer)) {
            const uint8_t* d = Buffer_GetDataPointer(b);
            e.data.assign(d, d + b->Size());
        }
        Events().push_back(e);
        if (OnEvent()) OnEvent()(e);
    }
    // Runs in every event, after it was recorded (a handler's work).
    static std::function<void(const NetEvent&)>& OnEvent()
    {
        static std::function<void(const NetEvent&)> f;
        return f;
    }

    void SetUp() override
    {
        table = std::make_unique<BuiltinTableScope>();
        RegisterNetworkFunctions();
        Winsock_SetResolver(FakeResolve);
        ResolverCalls() = 0;
        Async_SetEventObserver(Record);
        Events().clear();
        OnEvent() = nullptr;
        g_NetworkSettings.connectTimeoutMs = 2000;
    }

    void TearDown() override
    {
        OnEvent() = nullptr;
        Network_ResetAll();
        Async_SetEventObserver(nullptr);
        Winsock_SetResolver(nullptr);
        Rely_SetClock(nullptr);
        for (int id : buffers) Buffer_Delete(id);
        Events().clear();
        table.reset();
    }

    // A buffer holding the bytes (deleted after the test).
    int Buffer(const RawPeer::Bytes& bytes)
    {
        const int id = Buffer_Create(int32_t(std::max<size_t>(bytes.size(), 1)), eBufferKind_Fixed, 1);
        if (!bytes.empty()) Buffer_Get(id)->CopyIn(bytes.data(), int32_t(bytes.size()), 0, int32_t(bytes.size()), 0);
        buffers.push_back(id);
        return id;
    }

    // Runs the per-frame service until the condition holds (at most ms).
    static bool PumpUntil(const std::function<bool()>& done, int ms = 3000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Network_Update();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    static void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }

    static std::vector<NetEvent> EventsOfType(int type)
    {
        std::vector<NetEvent> out;
        for (const NetEvent& e : Events())
            if (e.type == type) out.push_back(e);
        return out;
    }
    static bool HasEvents(int type, size_t count) { return EventsOfType(type).size() >= count; }

    static int ListeningPort(int serverId) { return g_NetworkSlots[serverId].server->m_listen->m_port; }

    // A server made by the built-in on a free port (type 0 TCP, 1 UDP).
    int Server(bool raw, int maxClients = 10, int type = 0)
    {
        const int id = int(CallReal(raw ? "network_create_server_raw" : "network_create_server", {type, 0, maxClients}));
        EXPECT_GE(id, 0);
        return id;
    }

    std::unique_ptr<BuiltinTableScope> table;
    std::vector<int> buffers;
};
