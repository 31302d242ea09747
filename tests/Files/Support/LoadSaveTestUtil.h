// A private folder tree for the mapping tests: root/work (the working folder
// during the test), root/share/game/ (the save prefix) and root/gamefiles/
// (the game-file folder). The working folder and the folder overrides are put
// back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Files/Code/Code_Error.h"
#include "Files/IO/IO_Path.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

class LoadSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/loomcraft_loadsave_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = std::filesystem::canonical(pattern).string();
        work = root + "/work";
        savePrefix = root + "/share/game/";
        gameFolder = root + "/gamefiles/";
        std::filesystem::create_directories(work);
        std::filesystem::create_directories(gameFolder);
        char* cwd = File_WorkingDirectory();
        savedCwd = cwd;
        MemoryManager_Free(cwd);
        ASSERT_EQ(chdir(work.c_str()), 0);
        LoadSave_OverrideFolders(savePrefix.c_str(), gameFolder.c_str(), nullptr);
        CodeError_Reset();
    }
    void TearDown() override
    {
        [[maybe_unused]] const int rc = chdir(savedCwd.c_str());
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        PathList_Clear(&AllowedSavePaths);
        PathList_Clear(&AllowedOpenPaths);
        std::error_code ec;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(root, ec);
    }
    static void WriteText(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The bytes of a file below the save prefix (empty when there is none).
    std::string Saved(const std::string& name) const
    {
        std::ifstream in(savePrefix + name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static std::string SavePath(const char* name)
    {
        char out[4096];
        LoadSave_SavePath(out, sizeof out, name);
        return out;
    }
    static std::string BundlePath(const char* name)
    {
        char out[4096];
        LoadSave_BundlePath(out, sizeof out, name);
        return out;
    }
    std::string root, work, savePrefix, gameFolder, savedCwd;
};
