// SEAM test aids for ResourceName_Seam.cpp (removed with it): the names the
// stand-in lookups answer from, per resource kind.
#pragma once

enum EResourceNameSeamKind {
    RESOURCE_NAME_SEAM_BACKGROUND,
    RESOURCE_NAME_SEAM_KIND_COUNT,
};

// The array is not copied: it must outlive its use; count 0 clears. A null
// entry stands for an empty slot.
void ResourceNameSeam_SetNames(EResourceNameSeamKind kind, const char* const* names, int count);
