// A hash table keyed by 32-bit integers with a fixed power-of-two bucket
// count: new nodes go to the end of their bucket's chain and the first node
// with a key wins. The table owns its values only where Clear is asked to
// delete them.
#pragma once

#include <cstdint>
#include <vector>

template <typename T>
class Hash {
public:
    explicit Hash(int32_t bucketCount) : buckets_(static_cast<size_t>(bucketCount)), mask_(bucketCount - 1) {}
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;

    void Insert(int32_t key, T* value)
    {
        Bucket(key).push_back(Node{key, value});
    }
    T* Find(int32_t key) const
    {
        for (const Node& n : buckets_[static_cast<size_t>(key & mask_)])
            if (n.key == key) return n.value;
        return nullptr;
    }
    // Unlinks the first node with the key; false when there is none.
    bool Delete(int32_t key)
    {
        std::vector<Node>& chain = Bucket(key);
        for (size_t i = 0; i < chain.size(); ++i) {
            if (chain[i].key != key) continue;
            chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    }

    // Empties the table from the last bucket to the first; with deleteValues
    // every value is deleted as it goes.
    void Clear(bool deleteValues)
    {
        for (size_t b = buckets_.size(); b-- > 0;) {
            if (deleteValues)
                for (Node& n : buckets_[b]) delete n.value;
            buckets_[b].clear();
        }
    }

private:
    struct Node {
        int32_t key;
        T* value;
    };
    std::vector<Node>& Bucket(int32_t key) { return buckets_[static_cast<size_t>(key & mask_)]; }

    std::vector<std::vector<Node>> buckets_;
    int32_t mask_;
};
