// Extension packages made in a test: one package whose functions are stubs
// (nothing is called), ids 0, 1, ... in order, prepared as the loader would.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Files/Extension/Extension_Main.h"

inline void InstallStubExtensions(const std::vector<std::pair<std::string, int>>& functions)
{
    auto package = std::make_unique<CExtensionPackage>();
    package->identifier = "test";
    auto file = std::make_unique<CExtensionFile>();
    file->kind = 4;
    for (const auto& [name, argCount] : functions) {
        auto f = std::make_unique<CExtensionFunction>();
        f->name = name;
        f->id = int32_t(file->functions.size());
        f->argCount = argCount;
        file->functions.push_back(std::move(f));
    }
    package->files.push_back(std::move(file));
    std::vector<std::unique_ptr<CExtensionPackage>> packages;
    packages.push_back(std::move(package));
    Extension_Adopt(std::move(packages));
    Extension_Prepare();
}
