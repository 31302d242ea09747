#include "Files/Support/Support_DsPriority.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DsTestUtil.h"

namespace dspriority_test {

class DsPriorityTest : public DsTest {};

void Add(CDS_Priority& q, const char* value, ScriptValue priority)
{
    ScriptValue v = DsText(value);
    q.Add(&v, &priority);
}

std::string TakeMin(CDS_Priority& q)
{
    ScriptValue out;
    q.DeleteMin(&out);
    std::string s = out.kind == KIND_STRING ? out.str : "#" + std::to_string(out.real);
    ScriptValue_Free(&out);
    return s;
}

std::string TakeMax(CDS_Priority& q)
{
    ScriptValue out;
    q.DeleteMax(&out);
    std::string s = out.kind == KIND_STRING ? out.str : "#" + std::to_string(out.real);
    ScriptValue_Free(&out);
    return s;
}

TEST_F(DsPriorityTest, EqualPrioritiesGoToTheLowestSlot)
{
    CDS_Priority q;
    Add(q, "a", DsReal(5));
    Add(q, "b", DsReal(3));
    Add(q, "c", DsReal(3));
    EXPECT_STREQ(q.FindMin()->str, "b");
    EXPECT_EQ(TakeMin(q), "b");
    EXPECT_STREQ(q.m_values[1].str, "c");   // the last pair moved into the hole
    EXPECT_EQ(TakeMin(q), "c");

    CDS_Priority x;
    Add(x, "x", DsReal(7));
    Add(x, "y", DsReal(7));
    EXPECT_STREQ(x.FindMax()->str, "x");

    CDS_Priority m;
    Add(m, "a", DsReal(1));
    Add(m, "b", DsReal(9));
    Add(m, "c", DsReal(5));
    Add(m, "d", DsReal(9));
    EXPECT_EQ(TakeMax(m), "b");
    EXPECT_STREQ(m.m_values[1].str, "d");
    EXPECT_EQ(TakeMax(m), "d");

    CDS_Priority t;
    Add(t, "first", DsReal(1));
    Add(t, "second", DsReal(1.000000001));
    EXPECT_STREQ(t.FindMin()->str, "first");
    EXPECT_STREQ(t.FindMax()->str, "first");
    Add(t, "text", DsText("0"));
    EXPECT_STREQ(t.FindMax()->str, "text");   // a string is greater than any real
}

TEST_F(DsPriorityTest, EmptyQueueAndMissingValues)
{
    CDS_Priority q;
    EXPECT_EQ(q.FindMin(), nullptr);
    EXPECT_EQ(q.FindMax(), nullptr);
    ScriptValue out;
    ScriptValue_SetUndefined(&out);
    q.DeleteMin(&out);
    EXPECT_EQ(out.kind, uint32_t(KIND_REAL));
    EXPECT_EQ(out.real, 0.0);
    Add(q, "a", DsReal(1));
    Add(q, "a", DsReal(2));
    ScriptValue a = DsText("a"), z = DsText("z"), p = DsReal(10);
    q.ChangePriority(&a, &p);   // only the first pair
    EXPECT_EQ(q.m_priorities[0].real, 10.0);
    EXPECT_EQ(q.m_priorities[1].real, 2.0);
    EXPECT_EQ(q.FindPriority(&z), nullptr);
    q.ChangePriority(&z, &p);
    q.DeleteValue(&z);
    EXPECT_EQ(q.Size(), 2);
    q.DeleteValue(&a);
    EXPECT_EQ(q.Size(), 1);
    EXPECT_EQ(q.FindPriority(&a)->real, 2.0);
}

// The reference: the plain scans over the slots.
int ScanSlot(const CDS_Priority& q, bool wantMax)
{
    int candidate = 0;
    for (int i = 1; i < q.m_count; ++i) {
        const int c = DsValue_Compare(&q.m_priorities[i], &q.m_priorities[candidate]);
        if (wantMax ? c > 0 : c < 0) candidate = i;
    }
    return candidate;
}

TEST_F(DsPriorityTest, LargeQueuesAnswerAsTheScan)
{
    std::mt19937 rng(3);
    const char* texts[] = {"k", "m", "a", "zz"};
    for (double precision : {1e-08, 0.0, 0.3, 1e-3}) {
        g_DsPrecision = precision;
        CDS_Priority q;
        for (int step = 0; step < 6000; ++step) {
            const unsigned op = rng() % 10;
            if (op < 5 || q.Size() < 40) {
                ScriptValue v = DsReal(step), p;
                const unsigned kind = rng() % 20;
                if (kind == 0) p = DsText(texts[rng() % 4]);
                else if (kind == 1 && step % 500 < 50) ScriptValue_SetUndefined(&p);   // now and then unindexable
                else if (kind == 2 && step % 1500 < 100) p = DsReal(double(rng() % 4) * 3e-9);   // within 1e-08
                else if (kind == 3 && step % 1500 >= 700 && step % 1500 < 800) p = DsReal(0.125 + 0.0004 * (rng() % 3));
                else p = DsReal(double(int(rng() % 50) - 10) / 4.0);
                p.flags = 0;
                q.Add(&v, &p);
                continue;
            }
            const bool wantMax = (op & 1) != 0;
            const int slot = ScanSlot(q, wantMax);
            const double expected = q.m_values[slot].real;
            ASSERT_EQ((wantMax ? q.FindMax() : q.FindMin())->real, expected) << precision << " step " << step;
            if (op >= 8) {
                ScriptValue out;
                if (wantMax) q.DeleteMax(&out);
                else q.DeleteMin(&out);
                ASSERT_EQ(out.real, expected);
            } else if (op == 7) {
                ScriptValue v = DsReal(q.m_values[rng() % q.Size()].real), p = DsReal(double(rng() % 50) / 4.0);
                q.ChangePriority(&v, &p);
            }
        }
        if (precision == 0.0) g_DsPrecision = 1e-08;   // a changed precision rebuilds the index
        for (int i = 0; i < 50 && q.Size() > 0; ++i) {
            const int slot = ScanSlot(q, false);
            ASSERT_EQ(q.FindMin()->real, q.m_values[slot].real);
            ScriptValue out;
            q.DeleteMin(&out);
        }
    }
}

// The queue as the plain model: two arrays in slot order, scans for the
// minimum and maximum, the last pair moved into a hole, everything dropped by
// a clear. Values and priorities kept as their texts ("#" + number for reals).
struct SModelQueue {
    std::vector<ScriptValue> values, priorities;   // owned copies

    ~SModelQueue() { Clear(); }
    void Clear()
    {
        for (ScriptValue& v : values) ScriptValue_Free(&v);
        for (ScriptValue& p : priorities) ScriptValue_Free(&p);
        values.clear();
        priorities.clear();
    }
    static ScriptValue Copy(const ScriptValue* v)
    {
        ScriptValue c;
        c.flags = 0;
        ScriptValue_Copy(&c, v);
        return c;
    }
    int Scan(bool wantMax) const
    {
        if (values.empty()) return -1;
        int candidate = 0;
        for (int i = 1; i < int(priorities.size()); ++i) {
            const int c = DsValue_Compare(&priorities[size_t(i)], &priorities[size_t(candidate)]);
            if (wantMax ? c > 0 : c < 0) candidate = i;
        }
        return candidate;
    }
    void Remove(int slot)
    {
        ScriptValue_Free(&values[size_t(slot)]);
        ScriptValue_Free(&priorities[size_t(slot)]);
        values[size_t(slot)] = values.back();
        priorities[size_t(slot)] = priorities.back();
        values.pop_back();
        priorities.pop_back();
    }
    int FindValue(const ScriptValue* v) const
    {
        for (int i = 0; i < int(values.size()); ++i) {
            if (DsValue_Compare(&values[size_t(i)], v) == 0) return i;
        }
        return -1;
    }
};

std::string ValueText(const ScriptValue& v)
{
    switch (v.Kind()) {
    case KIND_STRING: return v.str ? v.str : "";
    case KIND_REAL: return "#" + std::to_string(v.real);
    case KIND_UNDEFINED: return "undefined";
    default: return "?";
    }
}

// Random adds of reals, strings and undefined values (queues small and large),
// removals of every kind and clears: after every step the slots hold what the
// plain model holds, and every answer is the model's.
TEST_F(DsPriorityTest, SlotsFollowThePlainModel)
{
    std::mt19937 rng(11);
    const char* texts[] = {"k", "m", "a", "zz"};
    CDS_Priority q;
    SModelQueue model;
    // Strings are borrowed texts (DsText): the queue and the model copy them.
    auto randomValue = [&](int step, bool priority) {
        const unsigned kind = rng() % 12;
        if (kind == 0) return DsText(texts[rng() % 4]);
        ScriptValue u;
        if (kind == 1 && priority) {
            ScriptValue_SetUndefined(&u);
            u.flags = 0;
            return u;
        }
        return priority ? DsReal(double(int(rng() % 40) - 10) / 4.0) : DsReal(step % 25);
    };
    for (int step = 0; step < 20000; ++step) {
        const unsigned op = rng() % 100;
        const int limit = (step / 2000) % 2 == 0 ? 24 : 90;   // around the size where the index starts
        if (op < 2) {
            q.Clear();
            model.Clear();
            ASSERT_EQ(q.m_valueCapacity, 0);
            ASSERT_EQ(q.m_values, nullptr);
        } else if (op < 50 && int(model.values.size()) < limit) {
            ScriptValue v = randomValue(step, false), p = randomValue(step, true);
            q.Add(&v, &p);
            model.values.push_back(SModelQueue::Copy(&v));
            model.priorities.push_back(SModelQueue::Copy(&p));
            ASSERT_EQ(q.m_valueCapacity % 16, 0);
        } else if (op < 85) {
            const bool wantMax = op % 2 == 0;
            const int slot = model.Scan(wantMax);
            const ScriptValue* found = wantMax ? q.FindMax() : q.FindMin();
            ASSERT_EQ(found == nullptr, slot < 0);
            if (slot >= 0) {
                ASSERT_EQ(ValueText(*found), ValueText(model.values[size_t(slot)])) << step;
            }
            ScriptValue out;
            ScriptValue_SetUndefined(&out);
            if (wantMax) q.DeleteMax(&out);
            else q.DeleteMin(&out);
            ASSERT_EQ(ValueText(out), slot >= 0 ? ValueText(model.values[size_t(slot)]) : "#0.000000") << step;
            ScriptValue_Free(&out);
            if (slot >= 0) model.Remove(slot);
        } else if (op < 93) {
            ScriptValue v = DsReal(rng() % 25), p = randomValue(step, true);
            const int slot = model.FindValue(&v);
            q.ChangePriority(&v, &p);
            if (slot >= 0) {
                ScriptValue_Free(&model.priorities[size_t(slot)]);
                model.priorities[size_t(slot)] = SModelQueue::Copy(&p);
            }
        } else {
            ScriptValue v = DsReal(rng() % 25);
            const int slot = model.FindValue(&v);
            q.DeleteValue(&v);
            if (slot >= 0) model.Remove(slot);
        }
        ASSERT_EQ(q.Size(), int(model.values.size())) << step;
        for (int i = 0; i < q.Size(); ++i) {
            ASSERT_EQ(ValueText(q.m_values[i]), ValueText(model.values[size_t(i)])) << step << " slot " << i;
            ASSERT_EQ(ValueText(q.m_priorities[i]), ValueText(model.priorities[size_t(i)])) << step << " slot " << i;
        }
    }
}

TEST_F(DsPriorityTest, CopyAndClear)
{
    CDS_Priority q;
    Add(q, "a", DsReal(2));
    Add(q, "b", DsReal(1));
    CDS_Priority c;
    c.CopyFrom(&q);
    c.CopyFrom(&c);
    EXPECT_EQ(c.Size(), 2);
    EXPECT_STREQ(c.FindMin()->str, "b");
    q.Clear();
    EXPECT_EQ(q.Size(), 0);
    EXPECT_EQ(q.m_values, nullptr);
    EXPECT_STREQ(c.FindMax()->str, "a");
}

} // namespace dspriority_test
