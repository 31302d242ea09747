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
