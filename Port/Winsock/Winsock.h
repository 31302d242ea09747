// The socket calls the runner's networking makes, under the names and error
// codes of the sockets interface it was written for, over BSD sockets. Every
// failing call leaves its error, mapped to that interface's code, for
// WSAGetLastError. Handles are non-blocking where the runner asks for it,
// readiness is asked with poll (handles above 1023 occur), and sends never
// raise SIGPIPE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using SOCKET = int;
constexpr SOCKET INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;

// Error codes of the interface.
constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEDESTADDRREQ = 10039;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAEPROTOTYPE = 10041;
constexpr int WSAENOPROTOOPT = 10042;
constexpr int WSAEPROTONOSUPPORT = 10043;
constexpr int WSAEOPNOTSUPP = 10045;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSASERVICE_NOT_FOUND = 10108;
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSATRY_AGAIN = 11002;
constexpr int WSANO_RECOVERY = 11003;
constexpr int WSANO_DATA = 11004;

struct WSADATA {
    uint16_t wVersion;
    uint16_t wHighVersion;
};
// Grants version 2.2 (result 0); the version asked for is granted when it
// is lower, as the interface does.
int WSAStartup(uint16_t requested, WSADATA* data);
int WSAGetLastError();
void WSASetLastError(int code);
// The interface's code of an errno value (unlisted values pass through).
int Winsock_CodeOfErrno(int error);

// An IPv4 endpoint: the address in network order and the port in host order.
struct SWinsockAddress {
    uint32_t address = 0;
    uint16_t port = 0;
};

// Handles. Each returns INVALID_SOCKET or SOCKET_ERROR on failure.
SOCKET Winsock_Socket(bool datagram, bool streamProtocolZero = false);
int Winsock_Close(SOCKET s);                     // closesocket
int Winsock_Shutdown(SOCKET s);                  // both directions
int Winsock_SetNonBlocking(SOCKET s, bool on);   // ioctlsocket FIONBIO
int Winsock_BytesPending(SOCKET s, int32_t* count);   // ioctlsocket FIONREAD
int Winsock_SetNoDelay(SOCKET s);
int Winsock_SetLingerOff(SOCKET s);
int Winsock_SetTimeouts(SOCKET s, int32_t receiveMs, int32_t sendMs, bool sendToo);
int Winsock_SetBroadcast(SOCKET s);
int Winsock_SetReuseAddress(SOCKET s);
// SO_ERROR as the interface's code (0 none); SOCKET_ERROR when unreadable.
int Winsock_PendingError(SOCKET s, int* code);
int Winsock_Bind(SOCKET s, const SWinsockAddress& at);
int Winsock_Listen(SOCKET s, int backlog);
// The accepted handle is non-blocking, as the listening one is.
SOCKET Winsock_Accept(SOCKET s, SWinsockAddress* peer);
int Winsock_Connect(SOCKET s, const SWinsockAddress& to);
int Winsock_PeerAddress(SOCKET s, SWinsockAddress* peer);
int Winsock_LocalAddress(SOCKET s, SWinsockAddress* local);

// Transfers. flags are added to the call's own; none of them waits.
int Winsock_Recv(SOCKET s, void* block, int32_t size, int flags);
int Winsock_RecvFrom(SOCKET s, void* block, int32_t size, int flags, SWinsockAddress* from);
int Winsock_Send(SOCKET s, const void* block, int32_t size, int flags);
int Winsock_SendTo(SOCKET s, const void* block, int32_t size, int flags, const SWinsockAddress& to);

// Readiness. Wait for one handle: 1 ready, 0 time-out, SOCKET_ERROR. A handle
// with an error or a hang-up counts as ready.
int Winsock_WaitReadable(SOCKET s, int32_t timeoutMs);
int Winsock_WaitWritable(SOCKET s, int32_t timeoutMs);
// The handles of the list that are readable within the time-out in
// microseconds, as flags in ready (same length): the count, or SOCKET_ERROR.
int Winsock_PollReadable(const std::vector<SOCKET>& handles, int32_t timeoutUs, std::vector<uint8_t>* ready);

// Host names: the first IPv4 address of the system resolver. 0 or the
// interface's resolver code (WSAHOST_NOT_FOUND, ...).
int Winsock_ResolveName(const char* host, uint32_t* address);
// Tests: a resolver used in place of the system's (null puts it back).
using WinsockResolver = int (*)(const char* host, uint32_t* address);
void Winsock_SetResolver(WinsockResolver resolver);
