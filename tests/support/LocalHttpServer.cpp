#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

LocalHttpServer::LocalHttpServer(Handler h) : handler(std::move(h))
{
    listenFd = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    listen(listenFd, 64);
    acceptThread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    stopping = true;
    acceptThread.join();
    for (std::thread& t : workers) t.join();
    close(listenFd);
}

std::string LocalHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

std::vector<LocalHttpRequest> LocalHttpServer::Requests()
{
    std::lock_guard<std::mutex> guard(lock);
    return seen;
}

void LocalHttpServer::Serve()
{
    while (!stopping) {
        pollfd p{listenFd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        const int fd = accept(listenFd, nullptr, nullptr);
        if (fd < 0) continue;
        workers.emplace_back([this, fd] { Answer(fd); });
    }
}

void LocalHttpServer::Answer(int fd)
{
    std::string data;
    char chunk[4096];
    size_t headerEnd = std::string::npos;
    while (headerEnd == std::string::npos) {
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            close(fd);
            return;
        }
        data.append(chunk, size_t(n));
        headerEnd = data.find("\r\n\r\n");
    }
    LocalHttpRequest request;
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const size_t sp1 = first.find(' ');
    const size_t sp2 = first.find(' ', sp1 + 1);
    request.method = first.substr(0, sp1);
    request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (at < head.size()) {
        size_t end = head.find("\r\n", at);
        if (end == std::string::npos) end = head.size();
        const std::string line = head.substr(at, end - at);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            request.headers[line.substr(0, colon)] = line.substr(v);
        }
        at = end + 2;
    }
    size_t bodyLength = 0;
    for (const auto& [k, v] : request.headers)
        if (strcasecmp(k.c_str(), "Content-Length") == 0) bodyLength = size_t(std::strtoul(v.c_str(), nullptr, 10));
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < bodyLength) {
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.body.append(chunk, size_t(n));
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        seen.push_back(request);
    }
    const LocalHttpResponse response = handler(request);
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    for (const auto& [k, v] : response.headers) out += k + ": " + v + "\r\n";
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    out += response.body;
    size_t sent = 0;
    while (sent < out.size()) {
        const ssize_t n = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
    }
    close(fd);
}
