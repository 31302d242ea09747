// SEAM: the name lookups of the resource tables that are not built yet. Each
// resource module replaces its function here when it is built: backgrounds
// (Background_IndexOfName) of the resource subsystem. Until then no resource
// has a name, unless a test gives some.
#include "Files/Code/ResourceName_Seam.h"

#include <cstdint>
#include <cstring>

#include "Files/Background/Background_Main.h"

namespace {

struct SResourceNameSeamTable {
    const char* const* names;
    int count;
};
SResourceNameSeamTable g_ResourceNameSeamTables[RESOURCE_NAME_SEAM_KIND_COUNT] = {};

int32_t ResourceNameSeam_Find(EResourceNameSeamKind kind, const char* name)
{
    if (name == nullptr) return -1;
    const SResourceNameSeamTable& table = g_ResourceNameSeamTables[kind];
    for (int i = 0; i < table.count; ++i) {
        if (table.names[i] != nullptr && std::strcmp(table.names[i], name) == 0) return i;
    }
    return -1;
}

} // namespace

void ResourceNameSeam_SetNames(EResourceNameSeamKind kind, const char* const* names, int count)
{
    const bool any = names != nullptr && count > 0;
    g_ResourceNameSeamTables[kind] = {any ? names : nullptr, any ? count : 0};
}

int32_t Background_IndexOfName(const char* name) { return ResourceNameSeam_Find(RESOURCE_NAME_SEAM_BACKGROUND, name); }
