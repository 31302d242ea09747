// Script and object resources for tests that need them without loading a
// whole game: scripts are read from a "SCPT" chunk built for them by the real
// reader; objects are made at chosen indexes (the count is not changed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CObjectDef;

namespace TestResources {

// Script i is named names[i] (an empty text leaves slot i empty) with code
// index codeIndexes[i] (i when not given). Replaces any earlier scripts.
void LoadScripts(const std::vector<std::string>& names, const std::vector<int32_t>& codeIndexes = {});
// Deletes every script.
void FreeScripts();

} // namespace TestResources

// A new object at `index` in the object table with the parent index; the
// parent's record is linked when it exists already (make parents first).
CObjectDef* Object_CreateSimple(int32_t index, int32_t parent);
// Deletes every object (destroy the instances first).
void Object_DeleteAllSimple();
