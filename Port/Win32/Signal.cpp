#include "Port/Win32/Signal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_PortEndSignal = 0;
bool g_PortEndSignalsInstalled = false;

extern "C" void PortSignal_Handler(int /*signal*/)
{
    g_PortEndSignal = 1;
}

} // namespace

void Port_InstallEndSignals()
{
    if (g_PortEndSignalsInstalled) return;
    g_PortEndSignalsInstalled = true;
    struct sigaction action = {};
    action.sa_handler = PortSignal_Handler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool Port_TakeEndSignal()
{
    if (g_PortEndSignal == 0) return false;
    g_PortEndSignal = 0;
    return true;
}
