// Shared set-up of the data-structure tests: empty tables, default precision
// and grid checks, a clean error state; console lines captured through the
// "-output" and "-debugoutput" files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Support/Support_DsTable.h"

class DsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DsTable_ResetAll();
        CodeError_Reset();
        savedForm = g_ShowErrorForm;
        g_ShowErrorForm = false;
        g_DsPrecision = 1e-08;
        g_DsGridChecks = 1;
    }
    void TearDown() override
    {
        DsTable_ResetAll();
        CodeError_Reset();
        g_ShowErrorForm = savedForm;
        g_DsPrecision = 1e-08;
        g_DsGridChecks = 1;
    }
    // True once when a bad-id error was reported since the last call.
    static bool TakeBadIdError()
    {
        const bool reported = error_last != nullptr &&
                              std::string(error_last).find("Data structure with index does not exist.") != std::string::npos;
        CodeError_Reset();
        return reported;
    }
    static std::string TakeError()
    {
        std::string text = error_last != nullptr ? error_last : "";
        CodeError_Reset();
        return text;
    }
    bool savedForm = false;
};

// Runs body and gives what it wrote to the error console (debug: the debug console).
template <typename F>
std::string DsCaptureConsole(bool debug, F&& body)
{
    static int s_counter = 0;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("loomcraft_ds_console_" + std::to_string(getpid()) + "_" + std::to_string(s_counter++)))
                                 .string();
    std::filesystem::remove(path);   // a death test's leftovers or an older run's
    char*& target = debug ? g_DebugOutputFileName : g_OutputFileName;
    char* saved = target;
    target = const_cast<char*>(path.c_str());
    body();
    target = saved;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    in.close();
    std::remove(path.c_str());
    return ss.str();
}

inline ScriptValue DsReal(double d)
{
    ScriptValue v;
    v.flags = 0;
    ScriptValue_SetReal(&v, d);
    return v;
}

// A string value borrowing a text (never freed: for arguments only).
inline ScriptValue DsText(const char* s)
{
    ScriptValue v;
    v.flags = 0;
    v.kind = KIND_STRING;
    v.str = const_cast<char*>(s);
    return v;
}
