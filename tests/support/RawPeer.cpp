#include "support/RawPeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace RawPeer {

namespace {

sockaddr_in Loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int BoundPort(int fd)
{
    sockaddr_in a{};
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
}

int BindLoopback(int type)
{
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    const sockaddr_in a = Loopback(0);
    bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    return fd;
}

bool Readable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0;
}

} // namespace

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

void AppendWord(Bytes& b, uint32_t w)
{
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(w >> (8 * i)));
}

Bytes Framed(const Bytes& payload)
{
    Bytes b;
    AppendWord(b, 0xDEADC0DE);
    AppendWord(b, 12);
    AppendWord(b, uint32_t(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

Listener::Listener() : fd_(BindLoopback(SOCK_STREAM))
{
    listen(fd_, 16);
    port_ = BoundPort(fd_);
}

Listener::~Listener() { close(fd_); }

int Listener::Accept(int timeoutMs)
{
    if (!Readable(fd_, timeoutMs)) return -1;
    return accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
}

int UnusedPort()
{
    const int fd = BindLoopback(SOCK_STREAM);
    const int port = BoundPort(fd);
    close(fd);
    return port;
}

Stream::~Stream() { Close(); }

Stream Stream::ConnectTo(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = Loopback(port);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return Stream(-1);
    }
    return Stream(fd);
}

void Stream::Send(const Bytes& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t r = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (r <= 0) return;
        sent += size_t(r);
    }
}

Bytes Stream::Receive(size_t count, int timeoutMs)
{
    Bytes out;
    while (out.size() < count && Readable(fd_, timeoutMs)) {
        uint8_t block[65536];
        const size_t want = std::min(sizeof block, count - out.size());
        const ssize_t r = recv(fd_, block, want, 0);
        if (r <= 0) break;
        out.insert(out.end(), block, block + r);
    }
    return out;
}

bool Stream::ClosedByPeer(int timeoutMs)
{
    if (!Readable(fd_, timeoutMs)) return false;
    uint8_t b;
    return recv(fd_, &b, 1, MSG_PEEK) <= 0;
}

void Stream::Close()
{
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

Datagrams::Datagrams() : fd_(BindLoopback(SOCK_DGRAM)), port_(BoundPort(fd_)) {}

Datagrams::~Datagrams() { close(fd_); }

void Datagrams::SendTo(int port, const Bytes& bytes)
{
    const sockaddr_in a = Loopback(port);
    sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
}

bool Datagrams::Receive(Bytes* out, int timeoutMs)
{
    if (!Readable(fd_, timeoutMs)) return false;
    out->resize(65536);
    const ssize_t r = recv(fd_, out->data(), out->size(), 0);
    if (r < 0) return false;
    out->resize(size_t(r));
    return true;
}

} // namespace RawPeer
