#include "support/DebuggerClient.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "Files/Networking/qjSocket.h"

namespace {

uint32_t Word(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t w = 0;
    if (at + 4 <= b.size()) std::memcpy(&w, b.data() + at, 4);
    return w;
}

} // namespace

void Put32(DebuggerClient::Bytes& b, uint32_t v) { RawPeer::AppendWord(b, v); }

void Put64(DebuggerClient::Bytes& b, uint64_t v)
{
    Put32(b, uint32_t(v));
    Put32(b, uint32_t(v >> 32));
}

void PutText(DebuggerClient::Bytes& b, const std::string& text)
{
    Put32(b, uint32_t(text.size()) + 1);
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
}

DebuggerClient::DebuggerClient(int port, std::function<void()> pumpFunction)
    : stream(RawPeer::Stream::ConnectTo(port)), pump(std::move(pumpFunction))
{
    if (!stream.Valid()) return;
    Bytes greeting;
    if (!PumpUntil([&] {
            const Bytes part = stream.Receive(NETWORK_GREETING_SIZE - greeting.size(), 1);
            greeting.insert(greeting.end(), part.begin(), part.end());
            return greeting.size() >= size_t(NETWORK_GREETING_SIZE);
        }))
        return;
    Bytes reply;
    Put32(reply, NETWORK_REPLY_WORD0);
    Put32(reply, NETWORK_REPLY_WORD1);
    Put32(reply, NETWORK_REPLY_SIZE);
    Put32(reply, 0);
    stream.Send(reply);
    Bytes confirm;
    connected = PumpUntil([&] {
        const Bytes part = stream.Receive(12 - confirm.size(), 1);
        confirm.insert(confirm.end(), part.begin(), part.end());
        return confirm.size() >= 12;
    });
}

DebuggerClient::Bytes DebuggerClient::Packet(uint32_t command, const Bytes& data)
{
    Bytes p;
    Put32(p, NETWORK_DEBUG_TAG);
    Put32(p, NETWORK_DEBUG_WORD);
    Put32(p, uint32_t(16 + data.size()));
    Put32(p, command);
    p.insert(p.end(), data.begin(), data.end());
    return p;
}

void DebuggerClient::Send(uint32_t command, const Bytes& data) { stream.Send(Packet(command, data)); }

bool DebuggerClient::PumpUntil(const std::function<bool()>& done, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (pump) pump();
    }
    return true;
}

bool DebuggerClient::Reply(Bytes* out, int ms)
{
    const auto whole = [&] { return pending.size() >= 12 && pending.size() >= Word(pending, 4); };
    const bool got = PumpUntil(
        [&] {
            if (whole()) return true;
            const Bytes part = stream.Receive(65536, 1);
            pending.insert(pending.end(), part.begin(), part.end());
            return whole();
        },
        ms);
    if (!got) return false;
    const size_t length = Word(pending, 4);
    out->assign(pending.begin(), pending.begin() + long(length));
    pending.erase(pending.begin(), pending.begin() + long(length));
    return true;
}

uint32_t ReplyReader::U32()
{
    const uint32_t w = Word(b, at);
    at += 4;
    return w;
}

uint64_t ReplyReader::U64()
{
    const uint64_t lo = U32();
    return lo | uint64_t(U32()) << 32;
}

double ReplyReader::F64()
{
    const uint64_t bits = U64();
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

std::string ReplyReader::Text()
{
    const uint32_t n = U32();
    std::string s;
    if (n > 0 && at + n <= b.size()) s.assign(reinterpret_cast<const char*>(b.data() + at), n - 1);
    at += n;
    return s;
}

uint32_t ReplyReader::SkipValue()
{
    const uint32_t kind = U32();
    switch (kind & 0x0FFFFFFF) {
    case 0: case 2: case 3: case 6: at += 8; break;
    case 1: Text(); break;
    case 4: at += 4; break;
    default: break;
    }
    return kind;
}
