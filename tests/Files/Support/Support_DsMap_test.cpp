#include "Files/Support/Support_DsMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "DsTestUtil.h"
#include "Files/Support/Support_DsList.h"

namespace dsmap_test {

class DsMapTest : public DsTest {};

std::vector<std::string> KeyTexts(const CDS_HashMap& m)
{
    std::vector<std::string> keys;
    for (const ScriptValue* k = m.FindFirst(); k != nullptr; k = m.FindNext(k)) {
        keys.push_back(k->kind == KIND_STRING ? std::string(k->str) : std::to_string(k->real));
    }
    return keys;
}

TEST_F(DsMapTest, IterationFollowsTheBuckets)
{
    CDS_HashMap m;
    ScriptValue a = DsText("a"), b = DsText("b"), c = DsText("c"), one = DsReal(1);
    EXPECT_EQ(CDS_HashMap::HashKey(&a) & 4095, 444u);
    EXPECT_EQ(CDS_HashMap::HashKey(&b) & 4095, 6u);
    EXPECT_EQ(CDS_HashMap::HashKey(&c) & 4095, 144u);
    m.Add(&a, &one);
    m.Add(&b, &one);
    m.Add(&c, &one);
    EXPECT_EQ(KeyTexts(m), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(m.FindNext(&a), nullptr);
    EXPECT_EQ(m.FindPrevious(&b), nullptr);
    EXPECT_STREQ(m.FindPrevious(&a)->str, "c");
    EXPECT_STREQ(m.FindLast()->str, "a");

    CDS_HashMap r;
    ScriptValue k0 = DsReal(0), k1 = DsReal(1), k2 = DsReal(2);
    EXPECT_EQ(CDS_HashMap::HashKey(&k0) & 4095, 150u);
    EXPECT_EQ(CDS_HashMap::HashKey(&k1) & 4095, 3094u);
    EXPECT_EQ(CDS_HashMap::HashKey(&k2) & 4095, 262u);
    for (ScriptValue* k : {&k0, &k1, &k2}) r.Add(k, &one);
    std::vector<double> order;
    for (const ScriptValue* k = r.FindFirst(); k != nullptr; k = r.FindNext(k)) order.push_back(k->real);
    EXPECT_EQ(order, (std::vector<double>{0, 2, 1}));
}

TEST_F(DsMapTest, SmallBucketCountsAndClamping)
{
    CDS_HashMap m(16);
    EXPECT_EQ(m.BucketCount(), 16);
    ScriptValue one = DsReal(1);
    std::vector<std::pair<uint32_t, std::string>> expected;
    for (const char* t : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
        ScriptValue k = DsText(t);
        m.Add(&k, &one);
        expected.push_back({CDS_HashMap::HashKey(&k) & 15, t});
    }
    std::stable_sort(expected.begin(), expected.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<std::string> want;
    for (auto& e : expected) want.push_back(e.second);
    EXPECT_EQ(KeyTexts(m), want);

    for (int n : {0, -5}) {
        CDS_HashMap tiny(n);
        EXPECT_EQ(tiny.BucketCount(), 1);
        ScriptValue k = DsText("x");
        EXPECT_TRUE(tiny.Add(&k, &one));
        EXPECT_TRUE(tiny.Exists(&k));
    }
}

TEST_F(DsMapTest, AddSetReplaceAndDelete)
{
    CDS_HashMap m(1);   // one bucket: every key in insertion order
    ScriptValue a = DsText("a"), b = DsText("b"), v1 = DsReal(1), v2 = DsReal(2), vs = DsText("s");
    EXPECT_TRUE(m.Add(&a, &v1));
    EXPECT_TRUE(m.Add(&b, &v1));
    EXPECT_FALSE(m.Add(&a, &v2));
    EXPECT_EQ(m.Find(&a)->value.real, 1.0);
    m.Set(&a, &v2);
    EXPECT_EQ(m.Find(&a)->value.real, 2.0);
    EXPECT_EQ(KeyTexts(m), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(m.Replace(&a, &vs));
    EXPECT_STREQ(m.Find(&a)->value.str, "s");
    ScriptValue c = DsText("c");
    EXPECT_FALSE(m.Replace(&c, &v1));
    EXPECT_EQ(m.Size(), 3);
    // Deleting the first of a bucket and adding it again puts it last.
    m.Delete(&a);
    m.Add(&a, &v1);
    EXPECT_EQ(KeyTexts(m), (std::vector<std::string>{"b", "c", "a"}));
    m.Delete(&c);
    m.Delete(&c);
    EXPECT_EQ(KeyTexts(m), (std::vector<std::string>{"b", "a"}));
    ScriptValue out;
    ScriptValue d = DsText("d");
    m.Set(&d, &v2, &out);   // a new key: the new value
    EXPECT_EQ(out.real, 2.0);
    m.Set(&d, &v1, &out);   // an existing key: the old value
    EXPECT_EQ(out.real, 2.0);
    EXPECT_EQ(m.Find(&d)->value.real, 1.0);
}

TEST_F(DsMapTest, StringAndRealKeysDiffer)
{
    CDS_HashMap m;
    ScriptValue s1 = DsText("1"), r1 = DsReal(1), va = DsText("text"), vb = DsReal(5);
    EXPECT_TRUE(m.Add(&s1, &va));
    EXPECT_TRUE(m.Add(&r1, &vb));
    EXPECT_EQ(m.Size(), 2);
    EXPECT_STREQ(m.Find(&s1)->value.str, "text");
    EXPECT_EQ(m.Find(&r1)->value.real, 5.0);
    // A nearby real has other bytes: another hash, and no exact match.
    ScriptValue near = DsReal(1.0000000001);
    EXPECT_FALSE(m.Exists(&near));
    EXPECT_EQ(m.FindNext(&near), nullptr);
}

TEST_F(DsMapTest, ZeroAndNegativeZeroAreTwoKeysButMatchExactly)
{
    CDS_HashMap m(4096);
    ScriptValue pz = DsReal(0.0), nz = DsReal(-0.0), one = DsReal(1), x = DsText("x");
    m.Add(&pz, &one);
    m.Add(&nz, &one);
    m.Add(&x, &one);
    EXPECT_EQ(m.Size(), 3);
    // find_next from either zero starts at the first zero in iteration order.
    const ScriptValue* first = m.FindFirst();
    std::vector<const ScriptValue*> order;
    for (SHashNode* n = m.FirstNode(); n != nullptr; n = m.NextNode(n)) order.push_back(&n->entry.key);
    size_t firstZero = 0;
    while (order[firstZero]->kind != KIND_REAL) ++firstZero;
    const ScriptValue* expectNext = firstZero + 1 < order.size() ? order[firstZero + 1] : nullptr;
    EXPECT_EQ(m.FindNext(&pz), expectNext);
    EXPECT_EQ(m.FindNext(&nz), expectNext);
    (void)first;
}

// The lookup index of crowded maps must answer exactly as the bucket walk.
TEST_F(DsMapTest, CrowdedMapsFindAndIterateAsTheBucketWalk)
{
    CDS_HashMap m(16);
    std::map<std::string, double> model;
    std::mt19937 rng(7);
    for (int step = 0; step < 20000; ++step) {
        const std::string key = "k" + std::to_string(rng() % 3000);
        ScriptValue k = DsText(key.c_str());
        ScriptValue v = DsReal(step);
        switch (rng() % 3) {
        case 0:
            if (m.Add(&k, &v)) model[key] = step;
            break;
        case 1:
            m.Set(&k, &v);
            model[key] = step;
            break;
        default:
            m.Delete(&k);
            model.erase(key);
            break;
        }
    }
    ASSERT_EQ(m.Size(), int32_t(model.size()));
    for (auto& [key, value] : model) {
        ScriptValue k = DsText(key.c_str());
        ASSERT_NE(m.Find(&k), nullptr) << key;
        EXPECT_EQ(m.Find(&k)->value.real, value);
    }
    // Walking with find_next visits every node in node order.
    std::vector<const ScriptValue*> nodes;
    for (SHashNode* n = m.FirstNode(); n != nullptr; n = m.NextNode(n)) nodes.push_back(&n->entry.key);
    std::vector<const ScriptValue*> walked;
    for (const ScriptValue* k = m.FindFirst(); k != nullptr; k = m.FindNext(k)) walked.push_back(k);
    EXPECT_EQ(walked, nodes);
    std::vector<const ScriptValue*> back;
    for (const ScriptValue* k = m.FindLast(); k != nullptr; k = m.FindPrevious(k)) back.insert(back.begin(), k);
    EXPECT_EQ(back, nodes);
    // Buckets ascending, insertion order inside.
    uint32_t lastBucket = 0;
    for (const ScriptValue* k : nodes) {
        const uint32_t bucket = CDS_HashMap::HashKey(k) & 15;
        EXPECT_GE(bucket, lastBucket);
        lastBucket = bucket;
    }
}

// find_next and find_previous as the plain procedure: a walk from the first
// entry to the first key that matches exactly, then one step.
const ScriptValue* WalkedNeighbour(const CDS_HashMap& m, const ScriptValue* key, bool next)
{
    auto matches = [key](const ScriptValue* e) {
        if (e->Kind() != key->kind) return false;
        switch (key->kind) {
        case KIND_REAL: return e->real == key->real;
        case KIND_STRING: return std::strcmp(e->str ? e->str : "", key->str ? key->str : "") == 0;
        case KIND_INT64: return e->i64 == key->i64;
        default: return false;
        }
    };
    for (SHashNode* n = m.FirstNode(); n != nullptr; n = m.NextNode(n)) {
        if (!matches(&n->entry.key)) continue;
        SHashNode* to = next ? m.NextNode(n) : m.PrevNode(n);
        return to ? &to->entry.key : nullptr;
    }
    return nullptr;
}

// Walks that find their place again without hashing answer as the plain
// procedure, whatever changes between the steps and whatever keys repeat.
TEST_F(DsMapTest, FindNextAndPreviousAnswerAsTheWalkFromTheFirstEntry)
{
    std::mt19937 rng(11);
    const char* texts[] = {"a", "b", "", "zz", "item_7", "q"};
    auto randomKey = [&](ScriptValue* k) {
        switch (rng() % 4) {
        case 0: *k = DsText(texts[rng() % 6]); break;
        case 1: *k = DsText(nullptr); break;
        case 2: *k = DsReal(rng() % 2 ? 0.0 : -0.0); break;
        default: *k = DsReal(double(rng() % 40) / 2.0); break;
        }
    };
    for (int round = 0; round < 40; ++round) {
        CDS_HashMap m(round % 2 ? 4 : 4096);
        ScriptValue one = DsReal(1);
        for (int i = 0; i < 30; ++i) {
            ScriptValue k;
            randomKey(&k);
            m.Add(&k, &one);
        }
        CDS_HashMap copy(4);
        if (round % 3 == 0) {
            // Appended beside equal keys, then copied with the repeats.
            for (int i = 0; i < 5; ++i) {
                ScriptValue k;
                randomKey(&k);
                m.Append(&k, &one);
            }
            copy.CopyFrom(&m);
        }
        CDS_HashMap& walked = round % 3 == 0 && round % 2 ? copy : m;
        const bool forward = rng() % 2;
        const ScriptValue* k = forward ? walked.FindFirst() : walked.FindLast();
        for (int step = 0; k != nullptr && step < 200; ++step) {
            const ScriptValue* expected = WalkedNeighbour(walked, k, forward);
            const ScriptValue* got = forward ? walked.FindNext(k) : walked.FindPrevious(k);
            ASSERT_EQ(got, expected) << "round " << round << " step " << step;
            if (rng() % 8 == 0 && got != nullptr) {
                // The key handed out is looked for through a copy of its own.
                ScriptValue own = *got;
                ASSERT_EQ(forward ? walked.FindNext(&own) : walked.FindPrevious(&own),
                          WalkedNeighbour(walked, &own, forward));
            }
            if (rng() % 10 == 0) {
                ScriptValue other;
                randomKey(&other);
                const SDsMapEntry* found = walked.Find(&other);
                if (rng() % 2 == 0) walked.Add(&other, &one);
                else if (found == nullptr || &found->key != got) walked.Delete(&other);   // the walk's key stays
            }
            k = got;
        }
    }
}

TEST_F(DsMapTest, NestedMarksCopiesAndClear)
{
    const int32_t id = DsMap_Create();
    const int32_t list = DsList_Create();
    int32_t nested = -1;
    ScriptValue listId = DsReal(list);
    ASSERT_TRUE(DsMap_CheckNestedId(&listId, DS_MARK_LIST, &nested));
    EXPECT_EQ(nested, list);
    ScriptValue missing = DsReal(3);
    EXPECT_FALSE(DsMap_CheckNestedId(&missing, DS_MARK_LIST, &nested));
    EXPECT_NE(TakeError().find("Invalid list index for value"), std::string::npos);
    ScriptValue asText = DsText("0");
    EXPECT_FALSE(DsMap_CheckNestedId(&asText, DS_MARK_LIST, &nested));
    EXPECT_NE(TakeError().find("Invalid list index for value"), std::string::npos);
    CodeError_Reset();

    ScriptValue key = DsText("list");
    EXPECT_TRUE(DsMap_AddList(id, "list", list));
    EXPECT_FALSE(DsMap_AddList(id, "list", list));   // existing key keeps its entry
    const ScriptValue& stored = DsMap_Get(id)->Find(&key)->value;
    EXPECT_EQ(stored.kind, KIND_REAL | DS_MARK_LIST);
    ScriptValue out;
    DsValue_CopyOut(&out, &stored);
    EXPECT_EQ(out.kind, uint32_t(KIND_REAL));
    // A copy carries the mark: destroying the copy destroys the list.
    const int32_t copy = DsMap_Create();
    DsMap_Get(copy)->CopyFrom(DsMap_Get(id));
    DsMap_Get(copy)->CopyFrom(DsMap_Get(copy));   // onto itself: unchanged
    EXPECT_EQ(DsMap_Get(copy)->Size(), 1);
    DsMap_DestroyId(copy);
    EXPECT_EQ(DsList_Get(list), nullptr);
    DsMap_Clear(id);   // the mark now names nothing: skipped
    EXPECT_EQ(DsMap_Get(id)->Size(), 0);
    EXPECT_FALSE(TakeBadIdError());
    DsMap_Clear(42);
    EXPECT_TRUE(TakeBadIdError());
}

TEST_F(DsMapTest, DirectEntriesAndCreateFrom)
{
    const int32_t id = DsMap_CreateFrom(3, "id", 7.0, (const char*)nullptr, "url", 0.0, "http://x", "status", 1.0,
                                        (const char*)nullptr);
    CDS_HashMap* m = DsMap_Get(id);
    ASSERT_NE(m, nullptr);
    ScriptValue k = DsText("url");
    EXPECT_STREQ(m->Find(&k)->value.str, "http://x");
    EXPECT_TRUE(DsMap_AddInt64(id, "big", int64_t(1) << 40));
    ScriptValue big = DsText("big");
    EXPECT_EQ(m->Find(&big)->value.kind, uint32_t(KIND_INT64));
    EXPECT_TRUE(DsMap_AddString(id, "s", "t"));
    EXPECT_TRUE(DsMap_AddInt(id, "i", 3));
    EXPECT_FALSE(DsMap_AddReal(id, "i", 4));
    EXPECT_TRUE(DsMap_InsertReal(id, "r", 2.5));
    EXPECT_TRUE(DsMap_InsertString(id, "t", "u"));
    EXPECT_EQ(m->Size(), 8);
    EXPECT_FALSE(DsMap_AddReal(55, "x", 1));
    EXPECT_TRUE(TakeBadIdError());
    EXPECT_EQ(DsMap_NewIndex(), 1);
    EXPECT_EQ(DsMap_NewIndex(), 1);   // reserved, not yet stored
    DsMap_StoreAt(1, new CDS_HashMap());
    EXPECT_EQ(DsMap_NewIndex(), 2);
    // The iteration step of the debugger views visits every value once.
    SHashIterator it;
    HashIterator_Start(&it, m);
    int seen = 0;
    while (HashIterator_Next(&it) != nullptr) ++seen;
    EXPECT_EQ(seen, 8);
    EXPECT_EQ(it.bucket, -1);
}

TEST_F(DsMapTest, IntegerKeysHashOnlyTheirMeaningfulBytes)
{
    ScriptValue a, b;
    a.i64 = 0x1111111100000000ll;   // garbage in the unused half
    b.i64 = 0x2222222200000000ll;
    a.kind = b.kind = KIND_INT32;
    a.i32 = b.i32 = 5;
    EXPECT_EQ(CDS_HashMap::HashKey(&a), CDS_HashMap::HashKey(&b));
    ScriptValue u1, u2;
    u1.kind = u2.kind = KIND_UNDEFINED;
    u1.i64 = 1;
    u2.i64 = 2;
    EXPECT_EQ(CDS_HashMap::HashKey(&u1), CDS_HashMap::HashKey(&u2));
}

} // namespace dsmap_test
