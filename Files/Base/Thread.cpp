#include "Files/Base/Thread.h"

#include "Port/Win32/System.h"

CNamedMutex::CNamedMutex(const char* name) : name(name), m_mutex(Port_CreateMutex()) {}

CNamedMutex::~CNamedMutex()
{
    Port_DestroyMutex(m_mutex);
}

bool CNamedMutex::Lock()
{
    Port_LockMutex(m_mutex);
    return true;
}

void CNamedMutex::Unlock()
{
    Port_UnlockMutex(m_mutex);
}

namespace {

void* Thread_Entry(void* argument)
{
    auto* thread = static_cast<SThread*>(argument);
    const int32_t result = thread->routine(thread);
    thread->running.store(0, std::memory_order_release);
    return reinterpret_cast<void*>(static_cast<intptr_t>(result));
}

} // namespace

SThread::SThread()
    : handle(nullptr), lastError(0), stopRequested(0), running(0), data(nullptr), routine(nullptr),
      lock(new CNamedMutex("TermMutex"))
{
}

SThread::~SThread()
{
    Join();
    delete lock;
}

bool SThread::Start(SThreadRoutine newRoutine, void* newData)
{
    data = newData;
    routine = newRoutine;
    running.store(1, std::memory_order_release);
    const int error = Port_CreateThread(&handle, Thread_Entry, this);
    if (error != 0) {
        lastError = error;
        running.store(0, std::memory_order_release);
        return false;
    }
    return true;
}

void SThread::Join()
{
    PortThread* h = handle;
    handle = nullptr;
    Port_JoinThread(h);
}
