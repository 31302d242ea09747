// Worker threads and locks. The runner's few workers (the debugger link's
// modal service, audio streaming and sync groups, audio group loading) run
// through one small thread record whose stop flag is guarded by its lock.
#pragma once

#include <atomic>
#include <cstdint>

struct PortThread;
struct PortMutex;

// A mutual-exclusion lock. The name only identifies it ("TermMutex",
// "OggMutex", ...).
class CNamedMutex {
public:
    explicit CNamedMutex(const char* name);
    ~CNamedMutex();
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    bool Lock();   // waits until the lock is held; true
    void Unlock();

    const char* name;
private:
    PortMutex* m_mutex;
};

struct SThread;
using SThreadRoutine = int32_t (*)(SThread* thread);

// The thread record. The owner creates it, starts it once, asks it to stop
// (stopRequested, written and read only while `lock` is held), joins it and
// deletes it.
struct SThread {
    PortThread* handle;                 // null until started (and after Join)
    int32_t lastError;                  // the platform error when starting failed
    uint8_t stopRequested;              // guarded by `lock`
    std::atomic<uint8_t> running;       // set while the routine runs; cleared by the thread at its end
    void* data;                         // the routine's data, owned by the owner
    SThreadRoutine routine;
    CNamedMutex* lock;                  // "TermMutex"

    SThread();
    // Joins a thread that is still started (so it never outlives its record),
    // then destroys the lock.
    ~SThread();
    SThread(const SThread&) = delete;
    SThread& operator=(const SThread&) = delete;

    // Stores data and routine, sets running and starts a platform thread that
    // calls routine(this), clears running and ends with the routine's result.
    // False when the thread could not be created: lastError holds the
    // platform's error code and running is clear.
    bool Start(SThreadRoutine routine, void* data);
    // Waits without a time-out until the thread has ended.
    void Join();
};
