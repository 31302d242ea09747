// A debugger for tests: connects to the runner's debugger server over
// 127.0.0.1, answers the handshake, sends packets and collects whole replies.
// The runner side is single-threaded in tests, so every wait pumps the link.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/RawPeer.h"

class DebuggerClient {
public:
    using Bytes = RawPeer::Bytes;
    // Connects and finishes the handshake, pumping the link meanwhile.
    explicit DebuggerClient(int port, std::function<void()> pump);
    bool Connected() const { return connected; }
    // A packet {magic, 44, length, command, data}.
    static Bytes Packet(uint32_t command, const Bytes& data = {});
    void Send(uint32_t command, const Bytes& data = {});
    void SendRaw(const Bytes& bytes) { stream.Send(bytes); }
    // The next whole reply (by its length word), pumping until it came or
    // the time passed (false then).
    bool Reply(Bytes* out, int ms = 3000);
    // Pumps until the condition holds (false when the time passed).
    bool PumpUntil(const std::function<bool()>& done, int ms = 3000);
    void Close() { stream.Close(); }

private:
    RawPeer::Stream stream;
    std::function<void()> pump;
    Bytes pending;
    bool connected = false;
};

// Reads little-endian fields of (its copy of) a reply in order.
class ReplyReader {
public:
    explicit ReplyReader(const std::vector<uint8_t>& bytes, size_t at = 12) : b(bytes), at(at) {}
    uint32_t U32();
    int32_t S32() { return int32_t(U32()); }
    uint64_t U64();
    double F64();
    std::string Text();
    // Skips a value in the debugger form; its kind.
    uint32_t SkipValue();
    size_t Position() const { return at; }
    bool AtEnd() const { return at == b.size(); }

private:
    std::vector<uint8_t> b;
    size_t at;
};

// Request fields.
void Put32(DebuggerClient::Bytes& b, uint32_t v);
void Put64(DebuggerClient::Bytes& b, uint64_t v);
void PutText(DebuggerClient::Bytes& b, const std::string& text);
