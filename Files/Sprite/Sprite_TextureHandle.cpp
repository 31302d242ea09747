#include "Files/Sprite/Sprite_TextureHandle.h"

#include <unordered_map>
#include <vector>

#include "Files/Graphics/Graphics_Services.h"

namespace {

struct STPItemHandles {
    std::vector<STexturePageItem*> items;                       // by number - base; null: forgotten
    std::unordered_map<const STexturePageItem*, int64_t> numbers;
};

STPItemHandles& TPItemHandles()
{
    static STPItemHandles handles;
    return handles;
}

} // namespace

int64_t TPItem_ToHandle(STexturePageItem* item)
{
    if (item == nullptr) return -1;
    STPItemHandles& h = TPItemHandles();
    const auto found = h.numbers.find(item);
    if (found != h.numbers.end()) return found->second;
    const int64_t number = TPITEM_HANDLE_BASE + static_cast<int64_t>(h.items.size());
    h.items.push_back(item);
    h.numbers.emplace(item, number);
    return number;
}

void TPItem_ForgetHandle(const STexturePageItem* item)
{
    STPItemHandles& h = TPItemHandles();
    const auto found = h.numbers.find(item);
    if (found == h.numbers.end()) return;
    h.items[static_cast<size_t>(found->second - TPITEM_HANDLE_BASE)] = nullptr;
    h.numbers.erase(found);
}

void TPItem_ForgetAllHandles()
{
    STPItemHandles& h = TPItemHandles();
    h.items.clear();
    h.numbers.clear();
}

STexturePageItem* TPItem_FromHandle(int64_t value)
{
    const STPItemHandles& h = TPItemHandles();
    if (value < TPITEM_HANDLE_BASE || value - TPITEM_HANDLE_BASE >= static_cast<int64_t>(h.items.size())) return nullptr;
    return h.items[static_cast<size_t>(value - TPITEM_HANDLE_BASE)];
}
