// A private save folder (and game-file folder) for a test: a fresh temporary
// folder of this process that the save-location mapping uses while the scope
// lives; removed, and the program's folders restored, afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "Files/Support/LoadSave.h"

class SaveFolderScope {
public:
    explicit SaveFolderScope(const char* name)
        : folder((std::filesystem::temp_directory_path() /
                  (std::string(name) + "_" + std::to_string(::getpid()) + "/"))
                     .string())
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), nullptr);
    }
    ~SaveFolderScope()
    {
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    SaveFolderScope(const SaveFolderScope&) = delete;
    SaveFolderScope& operator=(const SaveFolderScope&) = delete;
    const std::string& Folder() const { return folder; }

private:
    std::string folder;
};
