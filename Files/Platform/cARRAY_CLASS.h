// Owning pointer arrays {length, items} whose storage comes from the memory
// manager. Grown slots read null. Shrinking to a non-zero length neither
// destroys the objects in the cut slots nor shrinks the storage.
#pragma once

#include <cstring>

#include "Platform/MemoryManager.h"

namespace detail {
// How each kind releases the element held in a slot when the array is emptied.
struct DeleteObject {
    template <typename T> static void Release(T* p) { delete p; }
};
struct FreeOwnBlock {
    template <typename T> static void Release(T* p)
    {
        // Elements may point into loaded game data, which is never freed.
        if (MemoryManager_IsOwn(p)) MemoryManager_Free(const_cast<void*>(static_cast<const void*>(p)));
    }
};
} // namespace detail

template <typename T, typename ReleasePolicy>
struct cARRAY_BASE {
    int length = 0;
    T** items = nullptr;

    cARRAY_BASE() = default;
    cARRAY_BASE(const cARRAY_BASE&) = delete;
    cARRAY_BASE& operator=(const cARRAY_BASE&) = delete;
    ~cARRAY_BASE() { SetLength(0); }

    int GetLength() const { return length; }
    // The length of an array that may be absent.
    static int LengthOf(const cARRAY_BASE* a) { return a == nullptr ? 0 : a->length; }

    T*& operator[](int i) { return items[i]; }
    T* Get(int i) const { return (i >= 0 && i < length) ? items[i] : nullptr; }

    void SetLength(int n)
    {
        if (n == length) return;
        if (n == 0) {
            if (items != nullptr) {
                for (int i = 0; i < length; ++i) {
                    if (items[i] != nullptr) ReleasePolicy::Release(items[i]);
                    items[i] = nullptr;
                }
                MemoryManager_Free(items);
            }
            items = nullptr;
            length = 0;
            return;
        }
        if (n < 0) n = 0;
        if (static_cast<size_t>(n) * sizeof(T*) == 0) {
            MemoryManager_Free(items);
            items = nullptr;
        } else {
            items = static_cast<T**>(
                MemoryManager_ReAlloc(items, static_cast<size_t>(n) * sizeof(T*), "Files/Platform/cARRAY_CLASS", 136));
        }
        length = n;
    }

    void Insert(int index, T* object)
    {
        SetLength(length + 1);
        for (int i = length - 1; i > index; --i) items[i] = items[i - 1];
        items[index] = object;
    }
};

// Slots hold objects with destructors.
template <typename T> using cARRAY_CLASS = cARRAY_BASE<T, detail::DeleteObject>;
// Slots hold plain memory-manager blocks (or pointers into game data).
template <typename T> using cARRAY_MEMORY = cARRAY_BASE<T, detail::FreeOwnBlock>;
// Slots hold plain records allocated with new.
template <typename T> using cARRAY_STRUCTURE = cARRAY_BASE<T, detail::DeleteObject>;

// A plain array record {count, items}; clearing frees its storage.
template <typename T>
struct cARRAY_PLAIN {
    int count = 0;
    T* items = nullptr;
    void Clear()
    {
        MemoryManager_Free(items);
        items = nullptr;
        count = 0;
    }
};
