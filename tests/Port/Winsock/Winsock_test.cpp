// The socket layer: the version granted, error codes from errno, readiness
// of handles above 1023, and sends to a closed peer that do not raise
// SIGPIPE.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Port/Winsock/Winsock.h"

namespace winsock_test {

TEST(WinsockTest, StartupGrantsVersionTwoTwo)
{
    WSADATA data{};
    EXPECT_EQ(WSAStartup(0x0202, &data), 0);
    EXPECT_EQ(data.wVersion, 0x0202);
}

TEST(WinsockTest, ErrnoValuesBecomeTheInterfaceCodes)
{
    const struct {
        int error;
        int code;
    } cases[] = {
        {ECONNREFUSED, WSAECONNREFUSED}, {EWOULDBLOCK, WSAEWOULDBLOCK}, {EINPROGRESS, WSAEWOULDBLOCK},
        {EAGAIN, WSAEWOULDBLOCK},        {ETIMEDOUT, WSAETIMEDOUT},     {EMFILE, WSAEMFILE},
        {ENOTSOCK, WSAENOTSOCK},         {EPIPE, WSAECONNRESET},        {EADDRINUSE, WSAEADDRINUSE},
        {EINTR, WSAEINTR},               {EINVAL, WSAEINVAL},           {EMSGSIZE, WSAEMSGSIZE},
    };
    for (const auto& c : cases) EXPECT_EQ(Winsock_CodeOfErrno(c.error), c.code) << c.error;
}

TEST(WinsockTest, ReadinessIsAskedOfHandlesAbove1023AndSendsToAClosedPeerFailQuietly)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    int high = -1;
    if (limit.rlim_cur > 1200) high = fcntl(pair[0], F_DUPFD_CLOEXEC, 1100);
    const SOCKET watched = high >= 0 ? high : pair[0];
    if (high >= 0) {
        EXPECT_GE(watched, 1100);
    }

    std::vector<uint8_t> ready;
    EXPECT_EQ(Winsock_PollReadable({watched}, 100, &ready), 0);
    EXPECT_EQ(ready, std::vector<uint8_t>{0});
    ASSERT_EQ(Winsock_Send(pair[1], "x", 1, 0), 1);
    EXPECT_EQ(Winsock_PollReadable({pair[1], watched}, 100, &ready), 1);
    EXPECT_EQ(ready, (std::vector<uint8_t>{0, 1}));
    int32_t pending = 0;
    EXPECT_EQ(Winsock_BytesPending(watched, &pending), 0);
    EXPECT_EQ(pending, 1);

    if (high >= 0) close(high);
    close(pair[0]);
    // Without the no-signal flag this would end the process.
    EXPECT_EQ(Winsock_Send(pair[1], "y", 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
    close(pair[1]);
    EXPECT_EQ(Winsock_Recv(pair[1], &pending, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEBADF);
}

} // namespace winsock_test
