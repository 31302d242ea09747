// Reliable datagrams: a thin layer over UDP for sockets that switch it on.
// Data packets carry a check value and an id, are kept until the receiver
// acknowledges them and are sent again meanwhile; received ids are
// collected per peer and acknowledged about once a second; duplicates are
// dropped. Packet order is not restored.
#pragma once

#include <cstdint>

// Packet kinds.
constexpr uint8_t RELY_KIND_PLAIN = 0;
constexpr uint8_t RELY_KIND_DATA = 1;
constexpr uint8_t RELY_KIND_ACKS = 2;
constexpr int32_t RELY_RING_SIZE = 255;
constexpr int32_t RELY_MAX_RESENDS = 10;
constexpr int32_t RELY_MAX_PEERS = 256;   // per socket entry

// The check value of a packet: the CRC-32 register after the bytes, without
// the final inversion.
uint32_t Rely_CheckValue(const uint8_t* bytes, int32_t count);

// Sends the payload as a data packet and keeps it for resending; the payload
// bytes sent, or a negative code (-4 when no payload byte went out).
int32_t Rely_Send(int32_t entry, const char* host, int32_t port, const uint8_t* payload, int32_t size);
// A finished packet as one unframed datagram through the entry.
int32_t Rely_SendRaw(int32_t entry, const char* host, int32_t port, const uint8_t* packet, int32_t size);
// Where the payload starts, or -1 when the datagram gives nothing.
int32_t Rely_FilterIncoming(int32_t entry, const uint8_t* datagram, int32_t length, const char* ip, int32_t port);
bool Rely_NoteReceived(int32_t entry, const char* ip, int32_t port, uint32_t id);
bool Rely_Acknowledge(uint32_t id);
void Rely_Update();
// The entry is gone: its packets and peers are forgotten.
void Rely_ForgetEntry(int32_t entry);
void Rely_Reset();

// Tests: the clock in microseconds (null: the runner's clock); counts.
void Rely_SetClock(int64_t (*clock)());
int32_t Rely_PendingCount();
int32_t Rely_PeerCount();
