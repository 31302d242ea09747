// Questions the runner asks of the machine: the user's language and region,
// the screen's pixels per inch, and whether a network connection is up.
// Answered from the locale environment, SDL and the network interfaces.
#pragma once

#include <string>

// The user's locale as the environment gives it: LC_ALL, else LC_MESSAGES,
// else LANG (the first one set and not empty); "C" when none is.
std::string Port_GetUserLocale();
// The language and territory parts of a locale name such as "de_CH.UTF-8"
// ("de" and "CH"); "C", "POSIX" and empty names have neither.
std::string Port_LocaleLanguage(const std::string& locale);
std::string Port_LocaleTerritory(const std::string& locale);

// The display's logical pixels per inch across and down, 96 when there is
// no display to ask.
int Port_GetDisplayDpiX();
int Port_GetDisplayDpiY();

// True when an interface other than the loopback one is up and has an
// address.
bool Port_IsNetworkConnected();

// Test aid: answers that stand in for the machine's. A null field, or a
// negative number, leaves that question to the machine; null restores all.
struct PortSystemFake {
    const char* locale = nullptr;
    int dpiX = -1;
    int dpiY = -1;
    int network = -1;   // 0 or 1
};
void Port_SetSystemFake(const PortSystemFake* fake);
