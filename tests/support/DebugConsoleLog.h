// The lines written to the debug console while a DebugConsoleLog lives (the
// console's log file pointed at a private file, put back afterwards).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Files/Code/Code_Error.h"

class DebugConsoleLog {
public:
    DebugConsoleLog()
        : path(::testing::TempDir() + "debug_console_" + std::to_string(::getpid()) + ".txt"),
          saved(g_DebugOutputFileName)
    {
        std::remove(path.c_str());
        g_DebugOutputFileName = const_cast<char*>(path.c_str());
    }
    ~DebugConsoleLog()
    {
        g_DebugOutputFileName = saved;
        std::remove(path.c_str());
    }
    DebugConsoleLog(const DebugConsoleLog&) = delete;
    DebugConsoleLog& operator=(const DebugConsoleLog&) = delete;
    std::string Text() const
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Has(const std::string& part) const { return Text().find(part) != std::string::npos; }
    // Forgets what was written so far.
    void Clear() const { std::remove(path.c_str()); }

private:
    std::string path;
    char* saved;
};
