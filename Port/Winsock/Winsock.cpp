#include "Port/Winsock/Winsock.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

thread_local int t_LastError = 0;
WinsockResolver g_Resolver = nullptr;

// Records the errno of a failed call and gives the call's failure value.
int Winsock_Fail()
{
    t_LastError = Winsock_CodeOfErrno(errno);
    return SOCKET_ERROR;
}

sockaddr_in Winsock_ToSockaddr(const SWinsockAddress& a)
{
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = htons(a.port);
    in.sin_addr.s_addr = a.address;
    return in;
}

void Winsock_FromSockaddr(const sockaddr_in& in, SWinsockAddress* out)
{
    if (out == nullptr) return;
    out->address = in.sin_addr.s_addr;
    out->port = ntohs(in.sin_port);
}

int Winsock_SetOption(SOCKET s, int level, int name, const void* value, socklen_t size)
{
    return setsockopt(s, level, name, value, size) == 0 ? 0 : Winsock_Fail();
}

int Winsock_WaitFor(SOCKET s, short events, int32_t timeoutMs)
{
    pollfd p{s, events, 0};
    const int r = poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    if (r < 0) return Winsock_Fail();
    return r > 0 ? 1 : 0;
}

int Winsock_SystemResolve(const char* host, uint32_t* address)
{
    addrinfo* list = nullptr;
    const int r = getaddrinfo(host, nullptr, nullptr, &list);
    if (r != 0) {
        switch (r) {
        case EAI_AGAIN: return WSATRY_AGAIN;
        case EAI_FAIL: return WSANO_RECOVERY;
        case EAI_NONAME: return WSAHOST_NOT_FOUND;
        default: return WSANO_DATA;
        }
    }
    int result = WSANO_DATA;
    for (addrinfo* a = list; a != nullptr; a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addr == nullptr) continue;
        *address = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
        result = 0;
        break;
    }
    freeaddrinfo(list);
    return result;
}

} // namespace

int WSAStartup(uint16_t, WSADATA* data)
{
    if (data != nullptr) {
        data->wVersion = 0x0202;
        data->wHighVersion = 0x0202;
    }
    return 0;
}

int WSAGetLastError() { return t_LastError; }
void WSASetLastError(int code) { t_LastError = code; }

int Winsock_CodeOfErrno(int error)
{
    switch (error) {
    case EINTR: return WSAEINTR;
    case EBADF: return WSAEBADF;
    case EPERM:
    case EACCES: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case ENFILE:
    case EMFILE: return WSAEMFILE;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EINPROGRESS: return WSAEWOULDBLOCK;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ECONNABORTED: return WSAECONNABORTED;
    case EPIPE:
    case ECONNRESET: return WSAECONNRESET;
    case ENOBUFS: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    default: return error;
    }
}

SOCKET Winsock_Socket(bool datagram, bool streamProtocolZero)
{
    const int protocol = datagram ? IPPROTO_UDP : (streamProtocolZero ? 0 : IPPROTO_TCP);
    const SOCKET s = socket(AF_INET, (datagram ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, protocol);
    if (s < 0) {
        Winsock_Fail();
        return INVALID_SOCKET;
    }
    return s;
}

int Winsock_Close(SOCKET s) { return close(s) == 0 ? 0 : Winsock_Fail(); }
int Winsock_Shutdown(SOCKET s) { return shutdown(s, SHUT_RDWR) == 0 ? 0 : Winsock_Fail(); }

int Winsock_SetNonBlocking(SOCKET s, bool on)
{
    const int flags = fcntl(s, F_GETFL, 0);
    if (flags < 0) return Winsock_Fail();
    return fcntl(s, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0 ? 0 : Winsock_Fail();
}

int Winsock_BytesPending(SOCKET s, int32_t* count)
{
    int n = 0;
    if (ioctl(s, FIONREAD, &n) != 0) {
        *count = 0;
        return Winsock_Fail();
    }
    *count = n;
    return 0;
}

int Winsock_SetNoDelay(SOCKET s)
{
    const int on = 1;
    return Winsock_SetOption(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int Winsock_SetLingerOff(SOCKET s)
{
    const linger off{0, 0};
    return Winsock_SetOption(s, SOL_SOCKET, SO_LINGER, &off, sizeof off);
}

int Winsock_SetTimeouts(SOCKET s, int32_t receiveMs, int32_t sendMs, bool sendToo)
{
    // The interface takes milliseconds, where 0 means no time-out.
    const auto toTimeval = [](int32_t ms) {
        if (ms < 0) ms = 0;
        return timeval{ms / 1000, (ms % 1000) * 1000};
    };
    const timeval receive = toTimeval(receiveMs);
    const int r = Winsock_SetOption(s, SOL_SOCKET, SO_RCVTIMEO, &receive, sizeof receive);
    if (r != 0 || !sendToo) return r;
    const timeval send = toTimeval(sendMs);
    return Winsock_SetOption(s, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof send);
}

int Winsock_SetBroadcast(SOCKET s)
{
    const int on = 1;
    return Winsock_SetOption(s, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
}

int Winsock_SetReuseAddress(SOCKET s)
{
    const int on = 1;
    return Winsock_SetOption(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

int Winsock_PendingError(SOCKET s, int* code)
{
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
        *code = WSAGetLastError();
        return Winsock_Fail();
    }
    *code = error == 0 ? 0 : Winsock_CodeOfErrno(error);
    return 0;
}

int Winsock_Bind(SOCKET s, const SWinsockAddress& at)
{
    const sockaddr_in in = Winsock_ToSockaddr(at);
    return bind(s, reinterpret_cast<const sockaddr*>(&in), sizeof in) == 0 ? 0 : Winsock_Fail();
}

int Winsock_Listen(SOCKET s, int backlog) { return listen(s, backlog) == 0 ? 0 : Winsock_Fail(); }

SOCKET Winsock_Accept(SOCKET s, SWinsockAddress* peer)
{
    sockaddr_in in{};
    socklen_t size = sizeof in;
    const SOCKET c = accept4(s, reinterpret_cast<sockaddr*>(&in), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (c < 0) {
        Winsock_Fail();
        return INVALID_SOCKET;
    }
    Winsock_FromSockaddr(in, peer);
    return c;
}

int Winsock_Connect(SOCKET s, const SWinsockAddress& to)
{
    const sockaddr_in in = Winsock_ToSockaddr(to);
    int r;
    do {
        r = connect(s, reinterpret_cast<const sockaddr*>(&in), sizeof in);
    } while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : Winsock_Fail();
}

int Winsock_PeerAddress(SOCKET s, SWinsockAddress* peer)
{
    sockaddr_in in{};
    socklen_t size = sizeof in;
    if (getpeername(s, reinterpret_cast<sockaddr*>(&in), &size) != 0) return Winsock_Fail();
    Winsock_FromSockaddr(in, peer);
    return 0;
}

int Winsock_LocalAddress(SOCKET s, SWinsockAddress* local)
{
    sockaddr_in in{};
    socklen_t size = sizeof in;
    if (getsockname(s, reinterpret_cast<sockaddr*>(&in), &size) != 0) return Winsock_Fail();
    Winsock_FromSockaddr(in, local);
    return 0;
}

int Winsock_Recv(SOCKET s, void* block, int32_t size, int flags)
{
    if (size < 0) size = 0;
    const ssize_t r = recv(s, block, size_t(size), flags | MSG_DONTWAIT);
    return r < 0 ? Winsock_Fail() : int(r);
}

int Winsock_RecvFrom(SOCKET s, void* block, int32_t size, int flags, SWinsockAddress* from)
{
    if (size < 0) size = 0;
    sockaddr_in in{};
    socklen_t length = sizeof in;
    const ssize_t r = recvfrom(s, block, size_t(size), flags | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&in), &length);
    if (r < 0) return Winsock_Fail();
    Winsock_FromSockaddr(in, from);
    return int(r);
}

int Winsock_Send(SOCKET s, const void* block, int32_t size, int flags)
{
    if (size < 0) size = 0;
    const ssize_t r = send(s, block, size_t(size), flags | MSG_NOSIGNAL | MSG_DONTWAIT);
    return r < 0 ? Winsock_Fail() : int(r);
}

int Winsock_SendTo(SOCKET s, const void* block, int32_t size, int flags, const SWinsockAddress& to)
{
    if (size < 0) size = 0;
    const sockaddr_in in = Winsock_ToSockaddr(to);
    const ssize_t r = sendto(s, block, size_t(size), flags | MSG_NOSIGNAL | MSG_DONTWAIT,
                             reinterpret_cast<const sockaddr*>(&in), sizeof in);
    return r < 0 ? Winsock_Fail() : int(r);
}

int Winsock_WaitReadable(SOCKET s, int32_t timeoutMs) { return Winsock_WaitFor(s, POLLIN, timeoutMs); }
int Winsock_WaitWritable(SOCKET s, int32_t timeoutMs) { return Winsock_WaitFor(s, POLLOUT, timeoutMs); }

int Winsock_PollReadable(const std::vector<SOCKET>& handles, int32_t timeoutUs, std::vector<uint8_t>* ready)
{
    std::vector<pollfd> set(handles.size());
    for (size_t i = 0; i < handles.size(); ++i) set[i] = pollfd{handles[i], POLLIN, 0};
    const timespec wait{timeoutUs / 1000000, (timeoutUs > 0 ? timeoutUs % 1000000 : 0) * 1000L};
    const int r = ppoll(set.data(), set.size(), &wait, nullptr);
    ready->assign(handles.size(), 0);
    if (r < 0) return Winsock_Fail();
    for (size_t i = 0; i < set.size(); ++i)
        (*ready)[i] = (set[i].revents & (POLLIN | POLLERR | POLLHUP)) != 0 ? 1 : 0;
    return r;
}

int Winsock_ResolveName(const char* host, uint32_t* address)
{
    return g_Resolver != nullptr ? g_Resolver(host, address) : Winsock_SystemResolve(host, address);
}

void Winsock_SetResolver(WinsockResolver resolver) { g_Resolver = resolver; }
