#include "Port/Win32/System.h"

#include <pthread.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

struct PortThread {
    pthread_t id;
};

struct PortMutex {
    pthread_mutex_t mutex;
};

bool Port_QueryPerformanceFrequency(int64_t* frequency)
{
    timespec ts;
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) {
        *frequency = 0;
        return false;
    }
    *frequency = 1000000000;
    return true;
}

bool Port_QueryPerformanceCounter(int64_t* count)
{
    timespec ts;
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) {
        *count = 0;
        return false;
    }
    *count = static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    return true;
}

uint32_t Port_GetTickCount()
{
    timespec ts;
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0 && clock_gettime(CLOCK_REALTIME, &ts) != 0) return 0;
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

void Port_Sleep(uint32_t milliseconds)
{
    timespec ts;
    ts.tv_sec = static_cast<time_t>(milliseconds / 1000u);
    ts.tv_nsec = static_cast<long>(milliseconds % 1000u) * 1000000L;
    // Resume after a signal until the whole time has passed.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

int Port_CreateThread(PortThread** thread, void* (*entry)(void*), void* argument)
{
    *thread = nullptr;
    pthread_t id;
    const int error = pthread_create(&id, nullptr, entry, argument);
    if (error != 0) return error;
    *thread = new PortThread{id};
    return 0;
}

void Port_JoinThread(PortThread* thread)
{
    if (thread == nullptr) return;
    pthread_join(thread->id, nullptr);
    delete thread;
}

PortMutex* Port_CreateMutex()
{
    auto* m = new PortMutex;
    pthread_mutex_init(&m->mutex, nullptr);
    return m;
}

void Port_DestroyMutex(PortMutex* mutex)
{
    if (mutex == nullptr) return;
    pthread_mutex_destroy(&mutex->mutex);
    delete mutex;
}

void Port_LockMutex(PortMutex* mutex)
{
    pthread_mutex_lock(&mutex->mutex);
}

void Port_UnlockMutex(PortMutex* mutex)
{
    pthread_mutex_unlock(&mutex->mutex);
}

const char* Port_GetEnvironmentVariable(const char* name)
{
    if (name == nullptr) return nullptr;
    return std::getenv(name);
}
