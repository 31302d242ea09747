// A small HTTP/1.1 server on 127.0.0.1 for tests: one thread accepts
// connections, each request is read whole (headers and a Content-Length
// body) and answered by the test's handler, then the connection closes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct LocalHttpRequest {
    std::string method;
    std::string path;                             // with the query
    std::map<std::string, std::string> headers;   // as sent
    std::string body;
};

struct LocalHttpResponse {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

class LocalHttpServer {
public:
    using Handler = std::function<LocalHttpResponse(const LocalHttpRequest&)>;
    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port; }
    std::string Url(const std::string& path) const;
    // Requests answered so far, in arrival order.
    std::vector<LocalHttpRequest> Requests();

private:
    void Serve();
    void Answer(int fd);

    Handler handler;
    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptThread;
    std::vector<std::thread> workers;
    std::mutex lock;
    std::vector<LocalHttpRequest> seen;
};
