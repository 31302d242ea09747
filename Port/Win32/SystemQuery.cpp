#include "Port/Win32/SystemQuery.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cmath>
#include <cstdlib>

namespace {

bool g_SystemFakeSet = false;
PortSystemFake g_SystemFake;

int SystemQuery_Dpi(bool across)
{
    constexpr int kDefaultDpi = 96;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return kDefaultDpi;
    float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0) return kDefaultDpi;
    const float dpi = across ? horizontal : vertical;
    if (!(dpi > 0.0f) || dpi > 100000.0f) return kDefaultDpi;
    return static_cast<int>(std::lrint(dpi));
}

} // namespace

void Port_SetSystemFake(const PortSystemFake* fake)
{
    g_SystemFakeSet = fake != nullptr;
    g_SystemFake = fake != nullptr ? *fake : PortSystemFake{};
}

std::string Port_GetUserLocale()
{
    if (g_SystemFakeSet && g_SystemFake.locale != nullptr) return g_SystemFake.locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "C";
}

std::string Port_LocaleLanguage(const std::string& locale)
{
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return std::string();
    return locale.substr(0, locale.find_first_of("_.@"));
}

std::string Port_LocaleTerritory(const std::string& locale)
{
    if (Port_LocaleLanguage(locale).empty()) return std::string();
    const size_t underscore = locale.find('_');
    if (underscore == std::string::npos) return std::string();
    const size_t end = locale.find_first_of(".@", underscore + 1);
    return locale.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
}

int Port_GetDisplayDpiX()
{
    if (g_SystemFakeSet && g_SystemFake.dpiX >= 0) return g_SystemFake.dpiX;
    return SystemQuery_Dpi(true);
}

int Port_GetDisplayDpiY()
{
    if (g_SystemFakeSet && g_SystemFake.dpiY >= 0) return g_SystemFake.dpiY;
    return SystemQuery_Dpi(false);
}

bool Port_IsNetworkConnected()
{
    if (g_SystemFakeSet && g_SystemFake.network >= 0) return g_SystemFake.network != 0;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool connected = false;
    for (const ifaddrs* a = list; a != nullptr && !connected; a = a->ifa_next) {
        if (a->ifa_addr == nullptr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if ((a->ifa_flags & IFF_UP) == 0 || (a->ifa_flags & IFF_LOOPBACK) != 0) continue;
        connected = true;
    }
    freeifaddrs(list);
    return connected;
}
