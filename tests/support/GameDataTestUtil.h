// A fixture for tests that load game data: puts the registries, the loader
// state and the globals it touches back as it found them, captures the debug
// console in a file, and loads blocks through the real path (the compiled
// test game's embedded block, or a file).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FormBuilder.h"

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads `block` as the embedded block of the compiled test game and runs
    // the header pass; the loaded copy is g_pGameFileBuffer.
    void LoadEmbedded(const std::vector<uint8_t>& block);
    // LoadEmbedded, then LoadGameData; its result.
    bool LoadAndWalk(const std::vector<uint8_t>& block);

    // The debug console's lines since SetUp (or the last ClearLog).
    std::string Log() const;
    void ClearLog();
    // The position of `text` in the log at or after `from`; npos when absent.
    size_t LogFind(const std::string& text, size_t from = 0) const;

    // A new empty folder for files of this test.
    std::string TempFolder();
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
    static void WriteText(const std::string& path, const std::string& text);

    // A block with a general information (version `version`, an empty room
    // order unless given), default options and the strings they use.
    static std::vector<uint8_t> MinimalBlock(int version = 14, std::vector<uint32_t> rooms = {});

    std::vector<uint8_t> embedded;   // kept alive while loaded

private:
    std::string logPath;
    std::string steamFolder;   // an empty program folder: no platform library
    std::vector<std::string> folders;
    void* savedFunctions = nullptr;
    int savedFunctionCount = 0;
    int savedFunctionCapacity = 0;
    int savedCodeVariables = 0;
    int savedBuiltinVariables = 0;
    char* savedDebugOutput = nullptr;
    char* savedWorkingDirectory = nullptr;
    char* savedGameFileFolder = nullptr;
    bool savedChild = false;
    int32_t savedNewRoom = 0;
    bool savedNoExternal = false;
};
