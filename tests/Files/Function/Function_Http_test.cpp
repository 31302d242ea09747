// The HTTP built-ins against a server on 127.0.0.1 that the test starts:
// requests run on worker threads, results arrive through the asynchronous
// stage on the calling thread as (7, 62) maps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "../Support/DsTestUtil.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Function/Function_Http.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/LoadSave_Http.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "support/BuiltinTestUtil.h"
#include "support/LocalHttpServer.h"

namespace http_test {

// One delivered result map, copied out before the map is destroyed.
struct HttpResult {
    int subtype = 0;
    std::thread::id thread;   // where the event ran
    std::map<std::string, std::string> text;
    std::map<std::string, double> real;
    std::map<std::string, std::string> headers;   // from "response_headers"
};

// A deque: results found earlier stay where they are while later ones arrive.
std::deque<HttpResult> g_HttpResults;

void HttpCopyMap(int32_t id, std::map<std::string, std::string>* text, std::map<std::string, double>* real)
{
    CDS_HashMap* map = DsMap_Get(id);
    if (map == nullptr) return;
    for (SHashNode* n = map->FirstNode(); n != nullptr; n = map->NextNode(n)) {
        const std::string key = n->entry.key.Kind() == KIND_STRING ? n->entry.key.str : "?";
        if (n->entry.value.Kind() == KIND_STRING)
            (*text)[key] = n->entry.value.str;
        else if (real != nullptr)
            (*real)[key] = n->entry.value.real;
    }
}

void HttpObserve(int subtype, int32_t mapId)
{
    HttpResult r;
    r.subtype = subtype;
    r.thread = std::this_thread::get_id();
    HttpCopyMap(mapId, &r.text, &r.real);
    if (r.real.count("response_headers") != 0) HttpCopyMap(int32_t(r.real["response_headers"]), &r.headers, nullptr);
    g_HttpResults.push_back(r);
}

class HttpTest : public DsTest {
protected:
    void SetUp() override
    {
        DsTest::SetUp();
        Function_Add("http_get", Http_GetBuiltin, 1);
        Function_Add("http_get_file", Http_GetFileBuiltin, 2);
        Function_Add("http_post_string", Http_PostStringBuiltin, 2);
        Function_Add("http_request", Http_RequestBuiltin, 4);
        g_HttpResults.clear();
        Async_SetEventObserver(HttpObserve);
        folder = (std::filesystem::temp_directory_path() / ("loomcraft_http_" + std::to_string(getpid()) + "/"))
                     .string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), nullptr);
    }
    void TearDown() override
    {
        // Let every worker end and every context be delivered.
        RunUntil([] { return LoadSave_HttpWorkerCount() == 0 && g_AsyncRequestList == nullptr; });
        // Every result event, and the maps it carries, ran on this (the
        // calling) thread, never on a worker.
        for (const HttpResult& r : g_HttpResults) EXPECT_EQ(r.thread, std::this_thread::get_id());
        Async_SetEventObserver(nullptr);
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        std::filesystem::remove_all(folder);
        Buffer_DeleteAll();
        DsTest::TearDown();
    }
    // Runs the asynchronous stage (poll, then the list walk) until done() or 20 s.
    template <typename Done>
    static bool RunUntil(Done done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            LoadSave_PollHttpThreads();
            Async_ProcessRequestList();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // The final result (status not 1) of a request id.
    static const HttpResult* ResultOf(double id)
    {
        RunUntil([id] {
            for (const HttpResult& r : g_HttpResults)
                if (r.real.count("id") && r.real.at("id") == id && r.real.at("status") != 1.0) return true;
            return false;
        });
        for (const HttpResult& r : g_HttpResults)
            if (r.real.count("id") && r.real.at("id") == id && r.real.at("status") != 1.0) return &r;
        return nullptr;
    }
    BuiltinTableScope scope;
    std::string folder;
};

TEST_F(HttpTest, GetDeliversBodyStatusAndHeaders)
{
    LocalHttpServer server([](const LocalHttpRequest& r) {
        LocalHttpResponse out;
        if (r.path == "/missing") {
            out.status = 404;
            out.reason = "Not Found";
            out.body = "no such page";
        } else if (r.path == "/empty") {
            out.body = "";
        } else {
            out.headers.push_back({"X-Test", "yes"});
            out.body = "hello " + r.path;
        }
        return out;
    });
    const double a = CallReal("http_get", {server.Url("/page?x=1").c_str()});
    const double b = CallReal("http_get", {server.Url("/missing").c_str()});
    const double c = CallReal("http_get", {server.Url("/empty").c_str()});
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, a + 2);

    const HttpResult* ok = ResultOf(a);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->subtype, 62);
    EXPECT_EQ(ok->text.at("result"), "hello /page?x=1");
    EXPECT_EQ(ok->text.at("url"), server.Url("/page?x=1"));
    EXPECT_EQ(ok->real.at("status"), 0.0);
    EXPECT_EQ(ok->real.at("http_status"), 200.0);
    EXPECT_EQ(ok->headers.at("X-Test"), "yes");

    const HttpResult* missing = ResultOf(b);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->real.at("status"), 0.0);
    EXPECT_EQ(missing->real.at("http_status"), 404.0);
    EXPECT_EQ(missing->text.at("result"), "no such page");

    const HttpResult* empty = ResultOf(c);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->real.at("status"), -1.0);
    EXPECT_EQ(empty->real.at("http_status"), 200.0);
}

TEST_F(HttpTest, OnlyHttpAndHttpsUrlsAreRequested)
{
    const int32_t before = g_AsyncRequestNextId;
    for (const char* url : {"HTTP://127.0.0.1/", "ftp://127.0.0.1/file", "file:///etc/passwd", ""})
        EXPECT_EQ(CallReal("http_get", {url}), -1.0) << url;
    EXPECT_EQ(CallReal("http_get", {5.0}), -1.0);
    EXPECT_EQ(g_AsyncRequestNextId, before);
    EXPECT_EQ(g_AsyncRequestList, nullptr);
}

// The state of the context of a request id, or 0 once it is gone.
int32_t HttpStateOf(double id)
{
    for (HTTP_REQ_CONTEXT* c = g_AsyncRequestList; c != nullptr; c = c->next)
        if (c->id == int32_t(id)) return c->state.load();
    return 0;
}

TEST_F(HttpTest, ANinthRequestWaitsAndTheOldestWaitingStartsFirst)
{
    std::mutex m;
    std::condition_variable cv;
    int allowed = 0;   // slow requests that may answer
    LocalHttpServer server([&](const LocalHttpRequest& r) {
        if (r.path == "/slow") {
            std::unique_lock<std::mutex> guard(m);
            cv.wait(guard, [&] { return allowed > 0; });
            --allowed;
        }
        LocalHttpResponse out;
        out.body = r.path;
        return out;
    });
    auto allow = [&](int n) {
        {
            std::lock_guard<std::mutex> guard(m);
            allowed += n;
        }
        cv.notify_all();
    };
    for (int i = 0; i < 8; ++i) CallReal("http_get", {server.Url("/slow").c_str()});
    const double ninth = CallReal("http_get", {server.Url("/ninth").c_str()});
    const double tenth = CallReal("http_get", {server.Url("/tenth").c_str()});
    EXPECT_EQ(LoadSave_HttpWorkerCount(), 8);
    EXPECT_EQ(HttpStateOf(ninth), ASYNC_STATE_GET_WAITING);
    EXPECT_EQ(HttpStateOf(tenth), ASYNC_STATE_GET_WAITING);
    // All eight reach the server; the ninth is not sent while they run.
    EXPECT_TRUE(RunUntil([&] { return server.Requests().size() == 8; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    LoadSave_PollHttpThreads();
    EXPECT_EQ(server.Requests().size(), 8u);

    // One worker ends: the request made first of the two waiting starts.
    allow(1);
    EXPECT_TRUE(RunUntil([&] { return HttpStateOf(ninth) != ASYNC_STATE_GET_WAITING; }));
    EXPECT_EQ(HttpStateOf(tenth), ASYNC_STATE_GET_WAITING);
    EXPECT_EQ(LoadSave_HttpWorkerCount(), 8);

    allow(7);
    const HttpResult* n = ResultOf(ninth);
    const HttpResult* t = ResultOf(tenth);
    ASSERT_NE(n, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(n->text.at("result"), "/ninth");
    EXPECT_EQ(t->text.at("result"), "/tenth");
}

TEST_F(HttpTest, RequestSendsHeadersAndBodiesAndFillsBuffers)
{
    LocalHttpServer server([](const LocalHttpRequest& r) {
        LocalHttpResponse out;
        out.body = r.method + "|" + (r.headers.count("X-Key") ? r.headers.at("X-Key") : "") + "|" + r.body;
        return out;
    });
    const int32_t headers = DsMap_Create();
    DsMap_AddString(headers, "X-Key", "k1");

    // A text body; the answer as text.
    const double text = CallReal("http_request", {server.Url("/t").c_str(), "PUT", double(headers), "payload"});
    const HttpResult* t = ResultOf(text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text.at("result"), "PUT|k1|payload");

    // A buffer at position 0 receives the answer.
    const int32_t into = Buffer_Create(4, eBufferKind_Grow, 1);
    const double got = CallReal("http_request", {server.Url("/b").c_str(), "GET", double(headers), double(into)});
    const HttpResult* g = ResultOf(got);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->real.at("result"), 7.0);   // "GET|k1|"
    EXPECT_EQ(g->real.at("sizeDownloaded"), 7.0);
    EXPECT_EQ(Buffer_Get(into)->Position(), 7);
    EXPECT_EQ(std::memcmp(Buffer_GetDataPointer(Buffer_Get(into)), "GET|k1|", 7), 0);

    // A buffer at position 10 with "Content-Length" 5 sends exactly 5 bytes.
    const int32_t from = Buffer_Create(16, eBufferKind_Fixed, 1);
    std::memcpy(Buffer_GetDataPointer(Buffer_Get(from)), "abcdefghijklmnop", 16);
    Buffer_Get(from)->Seek(eBufferSeek_Start, 10);
    DsMap_AddString(headers, "Content-Length", "5");
    const double sent = CallReal("http_request", {server.Url("/p").c_str(), "POST", double(headers), double(from)});
    const HttpResult* s = ResultOf(sent);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->text.at("result"), "POST|k1|abcde");

    // A header value that carries a line break is refused: no request.
    const int32_t bad = DsMap_Create();
    DsMap_AddString(bad, "X-Key", "k\r\nX-Injected: 1");
    EXPECT_EQ(CallReal("http_request", {server.Url("/x").c_str(), "GET", double(bad), "body"}), -1.0);
    // A buffer deleted before the answer arrives is left alone.
    const int32_t gone = Buffer_Create(4, eBufferKind_Grow, 1);
    const int32_t plain = DsMap_Create();
    const double lost = CallReal("http_request", {server.Url("/g").c_str(), "GET", double(plain), double(gone)});
    Buffer_Delete(gone);
    const HttpResult* l = ResultOf(lost);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->real.at("result"), 0.0);
}

TEST_F(HttpTest, GetFileWritesIntoANewSubfolderAndPostSendsAForm)
{
    LocalHttpServer server([](const LocalHttpRequest& r) {
        LocalHttpResponse out;
        out.body = r.method == "POST" ? r.headers.at("Content-Type") + "|" + r.body : "file bytes";
        return out;
    });
    const double id = CallReal("http_get_file", {server.Url("/f").c_str(), "sub/dir/got.txt"});
    EXPECT_TRUE(std::filesystem::is_directory(folder + "sub/dir"));
    const HttpResult* r = ResultOf(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->real.at("status"), 0.0);
    EXPECT_EQ(r->text.at("result"), folder + "sub/dir/got.txt");
    std::ifstream in(folder + "sub/dir/got.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "file bytes");

    const double post = CallReal("http_post_string", {server.Url("/post").c_str(), "a=1&b=2"});
    const HttpResult* p = ResultOf(post);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->text.at("result"), "application/x-www-form-urlencoded|a=1&b=2");
}

TEST_F(HttpTest, AFailedConnectionCompletesWithNoBytes)
{
    int port = 0;
    {
        LocalHttpServer closed([](const LocalHttpRequest&) { return LocalHttpResponse(); });
        port = closed.Port();
    }
    const double id = CallReal("http_get", {("http://127.0.0.1:" + std::to_string(port) + "/").c_str()});
    const HttpResult* r = ResultOf(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->real.at("status"), -1.0);
    EXPECT_EQ(r->real.at("http_status"), 200.0);
    EXPECT_EQ(r->real.at("response_headers"), -1.0);
}

} // namespace http_test
