#include "Files/Networking/Network_Rely.h"

#include <algorithm>
#include <array>
#include <list>
#include <string>
#include <vector>

#include "Files/Base/Timing.h"
#include "Files/Code/Code_Error.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/qjSocket.h"
#include "Files/Support/Support_Hash.h"

namespace {

constexpr float kAckInterval = 1.0f;
constexpr float kResendTimeout = 3.0f;
constexpr int32_t kRelyHeaderSize = 12;

// A packet not yet acknowledged, in the order of its last send.
struct SRelyPacket {
    uint32_t id;
    std::vector<uint8_t> bytes;
    int32_t entry;
    std::string ip;
    int32_t port;
    int64_t sendTime;
    int32_t resends;
};

// An endpoint that sent packets through an entry: the ids received and not
// yet acknowledged lie from read up to write in the ring.
struct SRelyPeer {
    std::string ip;
    int32_t port;
    int32_t entry;
    std::array<uint32_t, RELY_RING_SIZE> ring{};
    int32_t read = 0;
    int32_t write = 0;
    int64_t flushTime;
    int64_t heardTime;
};

std::list<SRelyPacket> g_RelyUnacked;
std::list<SRelyPeer> g_RelyPeers;
uint32_t g_RelyNextId = 1;
int64_t (*g_RelyClock)() = nullptr;

int64_t Rely_Now() { return g_RelyClock != nullptr ? g_RelyClock() : Timing_GetMicroseconds(); }

bool Rely_Due(int64_t stamp, float setting) { return float(double(Rely_Now() - stamp) / 1000000.0) > setting; }

std::vector<uint8_t> Rely_BuildPacket(uint8_t kind, uint32_t id, const uint8_t* payload, int32_t size)
{
    std::vector<uint8_t> packet(size_t(kRelyHeaderSize) + size_t(size));
    Network_WriteWord(packet.data() + 4, kind);
    Network_WriteWord(packet.data() + 8, id);
    if (size > 0) std::copy(payload, payload + size, packet.begin() + kRelyHeaderSize);
    Network_WriteWord(packet.data(), Rely_CheckValue(packet.data() + 4, int32_t(packet.size()) - 4));
    return packet;
}

void Rely_Remember(uint32_t id, std::vector<uint8_t> bytes, int32_t entry, const char* host, int32_t port)
{
    g_RelyUnacked.push_back(SRelyPacket{id, std::move(bytes), entry, host != nullptr ? host : "", port, Rely_Now(), 0});
}

SRelyPeer* Rely_FindPeer(int32_t entry, const char* ip, int32_t port)
{
    for (SRelyPeer& peer : g_RelyPeers)
        if (peer.entry == entry && peer.port == port && peer.ip == ip) return &peer;
    return nullptr;
}

int32_t Rely_SendAcks(int32_t entry, const std::string& ip, int32_t port, const std::vector<uint8_t>& list)
{
    const uint32_t id = g_RelyNextId++;
    std::vector<uint8_t> packet = Rely_BuildPacket(RELY_KIND_ACKS, id, list.data(), int32_t(list.size()));
    const int32_t r = Rely_SendRaw(entry, ip.c_str(), port, packet.data(), int32_t(packet.size()));
    Rely_Remember(id, std::move(packet), entry, ip.c_str(), port);
    return r;
}

void Rely_FlushAcks(SRelyPeer& peer)
{
    int32_t pending = peer.write - peer.read;
    if (pending < 0) pending += RELY_RING_SIZE;
    if (pending == 0) return;
    std::vector<uint8_t> list(size_t(pending) * 4);
    for (int32_t i = 0; i < pending; ++i)
        Network_WriteWord(list.data() + 4 * i, peer.ring[size_t((peer.read + i) % RELY_RING_SIZE)]);
    Rely_SendAcks(peer.entry, peer.ip, peer.port, list);
    peer.read = peer.write;
    peer.flushTime = Rely_Now();
}

// A new peer; an entry keeps at most RELY_MAX_PEERS, the longest silent
// giving way.
SRelyPeer& Rely_AddPeer(int32_t entry, const char* ip, int32_t port)
{
    int32_t count = 0;
    auto silent = g_RelyPeers.end();
    for (auto it = g_RelyPeers.begin(); it != g_RelyPeers.end(); ++it) {
        if (it->entry != entry) continue;
        ++count;
        if (silent == g_RelyPeers.end() || it->heardTime < silent->heardTime) silent = it;
    }
    if (count >= RELY_MAX_PEERS && silent != g_RelyPeers.end()) g_RelyPeers.erase(silent);
    SRelyPeer peer;
    peer.ip = ip;
    peer.port = port;
    peer.entry = entry;
    peer.flushTime = Rely_Now();
    peer.heardTime = peer.flushTime;
    g_RelyPeers.push_back(peer);
    return g_RelyPeers.back();
}

} // namespace

uint32_t Rely_CheckValue(const uint8_t* bytes, int32_t count)
{
    return Crc32_Bytes(bytes, count > 0 ? size_t(count) : 0);
}

int32_t Rely_SendRaw(int32_t entry, const char* host, int32_t port, const uint8_t* packet, int32_t size)
{
    return Network_SendUdpBytes(entry, host, port, packet, size, false);
}

int32_t Rely_Send(int32_t entry, const char* host, int32_t port, const uint8_t* payload, int32_t size)
{
    const uint32_t id = g_RelyNextId++;
    std::vector<uint8_t> packet = Rely_BuildPacket(RELY_KIND_DATA, id, payload, size);
    const int32_t r = Rely_SendRaw(entry, host, port, packet.data(), int32_t(packet.size()));
    Rely_Remember(id, std::move(packet), entry, host, port);
    if (r > kRelyHeaderSize) return r - kRelyHeaderSize;
    return r < 0 ? r : -4;
}

int32_t Rely_FilterIncoming(int32_t entry, const uint8_t* datagram, int32_t length, const char* ip, int32_t port)
{
    if (length < 8) {
        DebugConsole.Output("RELY: malformed packet from %s:%d (too short).  discarding!\n", ip, port);
        return -1;
    }
    if (Rely_CheckValue(datagram + 4, length - 4) != Network_ReadWord(datagram)) {
        DebugConsole.Output("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", ip, port);
        return -1;
    }
    const uint8_t kind = datagram[4];
    if (kind == RELY_KIND_PLAIN) return 8;
    if (kind != RELY_KIND_DATA && kind != RELY_KIND_ACKS) {
        DebugConsole.Output("RELY: malformed packet from %s:%d (unknown type).  discarding!\n", ip, port);
        return -1;
    }
    if (length < kRelyHeaderSize) {
        DebugConsole.Output("RELY: malformed packet from %s:%d (too short).  discarding!\n", ip, port);
        return -1;
    }
    const bool fresh = Rely_NoteReceived(entry, ip, port, Network_ReadWord(datagram + 8));
    if (kind == RELY_KIND_DATA) return fresh ? kRelyHeaderSize : -1;
    if (fresh)
        for (int32_t at = kRelyHeaderSize; at + 4 <= length; at += 4) Rely_Acknowledge(Network_ReadWord(datagram + at));
    return -1;
}

bool Rely_NoteReceived(int32_t entry, const char* ip, int32_t port, uint32_t id)
{
    SRelyPeer* peer = Rely_FindPeer(entry, ip, port);
    if (peer == nullptr) {
        peer = &Rely_AddPeer(entry, ip, port);
    } else {
        peer->heardTime = Rely_Now();
        if (std::find(peer->ring.begin(), peer->ring.end(), id) != peer->ring.end()) {
            DebugConsole.Output("Already received packet %d from %s:%d\n", int(id), ip, port);
            return false;
        }
    }
    peer->ring[size_t(peer->write)] = id;
    peer->write = (peer->write + 1) % RELY_RING_SIZE;
    int32_t pending = peer->write - peer->read;
    if (pending < 0) pending += RELY_RING_SIZE;
    if (pending == RELY_RING_SIZE - 1) Rely_FlushAcks(*peer);
    return true;
}

bool Rely_Acknowledge(uint32_t id)
{
    for (auto it = g_RelyUnacked.begin(); it != g_RelyUnacked.end(); ++it) {
        if (it->id != id) continue;
        g_RelyUnacked.erase(it);
        return true;
    }
    return false;
}

void Rely_Update()
{
    for (SRelyPeer& peer : g_RelyPeers)
        if (Rely_Due(peer.flushTime, kAckInterval)) Rely_FlushAcks(peer);
    if (g_RelyUnacked.empty() || !Rely_Due(g_RelyUnacked.front().sendTime, kResendTimeout)) return;
    SRelyPacket packet = std::move(g_RelyUnacked.front());
    g_RelyUnacked.pop_front();
    if (packet.resends >= RELY_MAX_RESENDS) {
        DebugConsole.Output("RELY: packet %d to %s:%d not acknowledged after %d resends, dropping\n",
                            int(packet.id), packet.ip.c_str(), packet.port, RELY_MAX_RESENDS);
        return;
    }
    Rely_SendRaw(packet.entry, packet.ip.c_str(), packet.port, packet.bytes.data(), int32_t(packet.bytes.size()));
    packet.sendTime = Rely_Now();
    ++packet.resends;
    g_RelyUnacked.push_back(std::move(packet));
}

void Rely_ForgetEntry(int32_t entry)
{
    g_RelyUnacked.remove_if([entry](const SRelyPacket& p) { return p.entry == entry; });
    g_RelyPeers.remove_if([entry](const SRelyPeer& p) { return p.entry == entry; });
}

void Rely_Reset()
{
    g_RelyUnacked.clear();
    g_RelyPeers.clear();
    g_RelyNextId = 1;
}

void Rely_SetClock(int64_t (*clock)()) { g_RelyClock = clock; }
int32_t Rely_PendingCount() { return int32_t(g_RelyUnacked.size()); }
int32_t Rely_PeerCount() { return int32_t(g_RelyPeers.size()); }
