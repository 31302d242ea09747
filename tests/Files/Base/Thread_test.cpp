#include "Files/Base/Thread.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Files/Base/Timing.h"

namespace thread_test {

struct SCounterData {
    CNamedMutex* lock;
    int64_t counter;
    int passes;
};

struct SSeenData {
    SThread* record = nullptr;
    bool sawRunning = false;
};

int32_t Thread_TestRecordsWhatItSees(SThread* thread)
{
    auto* seen = static_cast<SSeenData*>(thread->data);
    seen->record = thread;
    seen->sawRunning = thread->running.load() == 1;
    return 7;
}

int32_t Thread_TestSleepsThenMarks(SThread* thread)
{
    Thread_Sleep(30);
    static_cast<SCounterData*>(thread->data)->passes = 1;
    return 0;
}

// The stoppable worker loop: one pass of work, then the stop flag read under
// the record's lock, then a short sleep.
int32_t Thread_TestWorkerLoop(SThread* thread)
{
    auto* data = static_cast<SCounterData*>(thread->data);
    for (;;) {
        ++data->passes;
        thread->lock->Lock();
        const bool stop = thread->stopRequested != 0;
        thread->lock->Unlock();
        if (stop) return 0;
        Thread_Sleep(1);
    }
}

int32_t Thread_TestIncrement(SThread* thread)
{
    auto* data = static_cast<SCounterData*>(thread->data);
    for (int i = 0; i < 200000; ++i) {
        data->lock->Lock();
        data->counter = data->counter + 1;
        data->lock->Unlock();
    }
    return 0;
}

TEST(ThreadTest, NewRecordIsClearWithItsTermMutex)
{
    SThread thread;
    EXPECT_EQ(thread.handle, nullptr);
    EXPECT_EQ(thread.lastError, 0);
    EXPECT_EQ(thread.stopRequested, 0);
    EXPECT_EQ(thread.running.load(), 0);
    EXPECT_EQ(thread.data, nullptr);
    EXPECT_EQ(thread.routine, nullptr);
    ASSERT_NE(thread.lock, nullptr);
    EXPECT_STREQ(thread.lock->name, "TermMutex");
}

TEST(ThreadTest, RoutineRunsWithTheRecordAndClearsRunningAtItsEnd)
{
    SThread thread;
    SSeenData seen;
    ASSERT_TRUE(thread.Start(Thread_TestRecordsWhatItSees, &seen));
    EXPECT_NE(thread.handle, nullptr);
    thread.Join();
    EXPECT_EQ(thread.handle, nullptr);
    EXPECT_EQ(thread.running.load(), 0);
    EXPECT_EQ(thread.data, &seen);
    EXPECT_EQ(thread.routine, &Thread_TestRecordsWhatItSees);
    EXPECT_EQ(seen.record, &thread);
    EXPECT_TRUE(seen.sawRunning);
}

TEST(ThreadTest, OwnerStopsTheWorkerThroughTheLockedFlag)
{
    auto* thread = new SThread;
    SCounterData data{nullptr, 0, 0};
    ASSERT_TRUE(thread->Start(Thread_TestWorkerLoop, &data));
    Thread_Sleep(20);
    thread->lock->Lock();
    thread->stopRequested = 1;
    thread->lock->Unlock();
    thread->Join();
    EXPECT_EQ(thread->running.load(), 0);
    EXPECT_GE(data.passes, 1);
    delete thread;
}

TEST(ThreadTest, NamedMutexExcludesTheOtherThread)
{
    CNamedMutex lock("OggMutex");
    EXPECT_STREQ(lock.name, "OggMutex");
    SCounterData data{&lock, 0, 0};
    SThread a;
    SThread b;
    ASSERT_TRUE(a.Start(Thread_TestIncrement, &data));
    ASSERT_TRUE(b.Start(Thread_TestIncrement, &data));
    a.Join();
    b.Join();
    EXPECT_EQ(data.counter, 400000);
}

TEST(ThreadTest, RecordDeletedWhileStartedWaitsForItsThread)
{
    SCounterData data{nullptr, 0, 0};
    {
        SThread thread;
        ASSERT_TRUE(thread.Start(Thread_TestSleepsThenMarks, &data));
    }
    EXPECT_EQ(data.passes, 1);
}

// Starting fails when the process has no address space left for the new
// thread's stack: the platform's error code is kept and running is clear.
TEST(ThreadDeathTest, StartThatCannotCreateAThreadKeepsTheError)
{
    EXPECT_EXIT(
        {
            SThread thread;
            SSeenData seen;
            long pages = 0;
            if (FILE* f = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
                std::fclose(f);
            }
            rlimit limit;
            // Room for small blocks (a sanitizer's own records of the new
            // thread) but not for the thread's stack.
            limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (1u << 20);
            limit.rlim_max = RLIM_INFINITY;
            if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
            const bool started = thread.Start(Thread_TestRecordsWhatItSees, &seen);
            if (started) std::_Exit(2);
            std::_Exit(thread.lastError == EAGAIN && thread.running.load() == 0 && thread.handle == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace thread_test
