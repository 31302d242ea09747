// A peer of the runner's networking that speaks plain POSIX sockets over
// 127.0.0.1, for tests that feed the runner's sockets exactly the bytes they
// choose (malformed, oversized, split) and read back exactly what it sent.
// Ports are chosen by the system. Every wait is bounded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace RawPeer {

using Bytes = std::vector<uint8_t>;
Bytes Text(const std::string& s);
// The 12-byte packet header and its payload.
Bytes Framed(const Bytes& payload);
void AppendWord(Bytes& b, uint32_t w);

// A TCP listener on a free loopback port.
class Listener {
public:
    Listener();
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    int port() const { return port_; }
    // A connection accepted within the time (-1 when none).
    int Accept(int timeoutMs = 2000);

private:
    int fd_ = -1;
    int port_ = 0;
};

// A free loopback port with nothing listening on it.
int UnusedPort();

// One TCP connection (accepted by a Listener, or made to a port).
class Stream {
public:
    explicit Stream(int fd = -1) : fd_(fd) {}
    ~Stream();
    Stream(Stream&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Stream& operator=(Stream&& other) noexcept
    {
        if (this != &other) {
            Close();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    static Stream ConnectTo(int port);
    bool Valid() const { return fd_ >= 0; }
    void Send(const Bytes& bytes);
    // Up to count bytes, waiting at most timeoutMs for each piece; fewer when
    // the time passed or the connection closed.
    Bytes Receive(size_t count, int timeoutMs = 2000);
    // True when the other side closed (within the time).
    bool ClosedByPeer(int timeoutMs = 2000);
    void Close();

private:
    int fd_;
};

// A UDP socket on a free loopback port.
class Datagrams {
public:
    Datagrams();
    ~Datagrams();
    Datagrams(const Datagrams&) = delete;
    Datagrams& operator=(const Datagrams&) = delete;
    int port() const { return port_; }
    void SendTo(int port, const Bytes& bytes);
    // The next datagram within the time (false when none).
    bool Receive(Bytes* out, int timeoutMs = 2000);

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace RawPeer
