#include "Files/Support/Support_Async.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DsTestUtil.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Support/Support_DsMap.h"

namespace async_test {

struct SeenEvent {
    int subtype;
    int32_t map;
    std::string tag;   // the map's "tag" text while the event runs
    double status;
};
std::vector<SeenEvent> g_Seen;

void Observe(int subtype, int32_t map)
{
    SeenEvent e{subtype, map, "", -1};
    if (CDS_HashMap* m = DsMap_Get(map)) {
        ScriptValue tag = DsText("tag"), status = DsText("status");
        if (const SDsMapEntry* t = m->Find(&tag); t && t->value.kind == KIND_STRING) e.tag = t->value.str;
        if (const SDsMapEntry* s = m->Find(&status)) e.status = s->value.real;
    }
    g_Seen.push_back(e);
}

class AsyncTest : public DsTest {
protected:
    void SetUp() override
    {
        DsTest::SetUp();
        g_Seen.clear();
        SeamLog_Clear();
        Async_SetEventObserver(Observe);
    }
    void TearDown() override
    {
        // Whatever a test left complete is delivered; the rest is forgotten.
        Async_ProcessRequestList();
        HTTP_REQ_CONTEXT* c = g_AsyncRequestList;
        Async_ForgetRequests();
        while (c != nullptr) {
            HTTP_REQ_CONTEXT* next = c->next;
            delete c;
            c = next;
        }
        Async_SetEventObserver(nullptr);
        Buffer_DeleteAll();
        DsTest::TearDown();
    }
    static int32_t TaggedMap(const char* tag) { return DsMap_CreateFrom(1, "tag", 0.0, tag); }
};

TEST_F(AsyncTest, APostedEventRunsOnceWithItsMapThenTheMapIsFreed)
{
    const int32_t map = TaggedMap("one");
    Async_PostEvent(map, 72);
    EXPECT_TRUE(g_Seen.empty());   // nothing before the stage
    Async_ProcessRequestList();
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_EQ(g_Seen[0].subtype, 72);
    EXPECT_EQ(g_Seen[0].map, map);
    EXPECT_EQ(g_Seen[0].tag, "one");
    EXPECT_EQ(DsMap_Get(map), nullptr);
    EXPECT_EQ(g_AsyncLoadMapId, -1);
    EXPECT_EQ(g_AsyncRequestList, nullptr);
    Async_ProcessRequestList();
    EXPECT_EQ(g_Seen.size(), 1u);
    EXPECT_EQ(DsMap_Create(), map);   // the id is free again
}

TEST_F(AsyncTest, PostsOfOneFrameArriveNewestFirstInOneStage)
{
    Async_PostEvent(TaggedMap("first"), 72);
    Async_PostEvent(TaggedMap("second"), 74);
    Async_ProcessRequestList();
    ASSERT_EQ(g_Seen.size(), 2u);
    EXPECT_EQ(g_Seen[0].tag, "second");
    EXPECT_EQ(g_Seen[0].subtype, 74);
    EXPECT_EQ(g_Seen[1].tag, "first");
}

TEST_F(AsyncTest, SubtypesBelowSixtyRaiseNothingAndLeakNothing)
{
    const int32_t map = TaggedMap("quiet");
    Async_PostEvent(map, 50);
    Async_ProcessRequestList();
    EXPECT_TRUE(g_Seen.empty());
    EXPECT_EQ(DsMap_Get(map), nullptr);
    EXPECT_EQ(g_AsyncRequestList, nullptr);
}

TEST_F(AsyncTest, APostedBufferIsDeletedAfterItsEvent)
{
    const int32_t buffer = Buffer_Create(8, eBufferKind_Fixed, 1);
    Async_PostEventWithBuffer(TaggedMap("rec"), buffer, 73);
    Async_ProcessRequestList();
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_EQ(Buffer_Get(buffer), nullptr);
}

TEST_F(AsyncTest, EveryContextTakesARequestId)
{
    const int32_t before = g_AsyncRequestNextId;
    Async_PostEvent(TaggedMap("a"), 72);
    EXPECT_EQ(g_AsyncRequestList->id, before);
    auto* request = new HTTP_REQ_CONTEXT("http://example.invalid/", 4, nullptr, nullptr, nullptr);
    EXPECT_EQ(request->id, before + 1);
    EXPECT_EQ(g_AsyncRequestNextId, before + 2);
    EXPECT_EQ(request->state, ASYNC_STATE_STARTED);
    EXPECT_EQ(request->httpStatus, 200);
    EXPECT_EQ(request->contentLength, -1);
    ASSERT_NE(request->buffer, nullptr);
    EXPECT_EQ(request->buffer[3], 0xFF);
    EXPECT_STREQ(request->url, "http://example.invalid/");
    request->state = ASYNC_STATE_COMPLETE;   // no process callback: no event
    Async_ProcessRequestList();
    EXPECT_EQ(g_Seen.size(), 1u);
    EXPECT_EQ(g_AsyncRequestList, nullptr);
}

int32_t DownloadProcess(HTTP_REQ_CONTEXT*, void*, int32_t*) { return 62; }

TEST_F(AsyncTest, ADownloadRaisesProgressOncePerVisit)
{
    auto* download = new HTTP_REQ_CONTEXT("http://example.invalid/file", 0, DownloadProcess, nullptr, nullptr);
    download->state = ASYNC_STATE_DOWNLOADING;
    download->contentLength = 100;
    download->bytesReceived = 40;
    download->headerMap = TaggedMap("headers");
    Async_ProcessRequestList();
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_EQ(g_Seen[0].subtype, 62);
    EXPECT_EQ(g_Seen[0].status, 1.0);
    EXPECT_EQ(DsMap_Get(g_Seen[0].map), nullptr);   // the progress map is gone after its event

    // Two completed posts lie behind it (posted before it would have been
    // newer; these are older): each delivery restarts the walk at the head,
    // which passes the download again.
    g_Seen.clear();
    HTTP_REQ_CONTEXT* head = g_AsyncRequestList;
    Async_ForgetRequests();
    Async_PostEvent(TaggedMap("older"), 72);
    Async_PostEvent(TaggedMap("old"), 72);
    download->next = g_AsyncRequestList;
    g_AsyncRequestList = download;
    ASSERT_EQ(head, download);
    Async_ProcessRequestList();
    std::vector<int> subtypes;
    for (const SeenEvent& e : g_Seen) subtypes.push_back(e.subtype);
    EXPECT_EQ(subtypes, (std::vector<int>{62, 72, 62, 72, 62}));

    // Completing it delivers its event; its header map goes with it.
    const int32_t headers = download->headerMap;
    download->state = ASYNC_STATE_COMPLETE;
    Async_ProcessRequestList();
    EXPECT_EQ(DsMap_Get(headers), nullptr);
    EXPECT_EQ(g_AsyncRequestList, nullptr);
}

int g_Frames = 0;
void CountFrame(HTTP_REQ_CONTEXT* context)
{
    if (++g_Frames == 2) context->state = ASYNC_STATE_COMPLETE;
}
int32_t NoMapProcess(HTTP_REQ_CONTEXT*, void*, int32_t*) { return 72; }

TEST_F(AsyncTest, FrameCallbacksAndInactiveContexts)
{
    g_Frames = 0;
    auto* work = new HTTP_REQ_CONTEXT(nullptr, 0, NoMapProcess, nullptr, nullptr);
    work->frame = CountFrame;
    auto* idle = new HTTP_REQ_CONTEXT(nullptr, 0, NoMapProcess, nullptr, nullptr);
    idle->active = 0;
    idle->state = ASYNC_STATE_COMPLETE;
    Async_ProcessRequestList();
    EXPECT_EQ(g_Frames, 1);
    EXPECT_TRUE(g_Seen.empty());
    Async_ProcessRequestList();
    EXPECT_EQ(g_Frames, 2);
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_EQ(g_Seen[0].map, -1);   // no map built: async_load stays -1
    EXPECT_EQ(g_AsyncRequestList, idle);   // skipped while inactive
    idle->active = 1;
    Async_ProcessRequestList();
    EXPECT_EQ(g_Seen.size(), 2u);
}

} // namespace async_test
