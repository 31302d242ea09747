#include "Files/Support/Support_DsStack.h"

#include <gtest/gtest.h>

#include "DsTestUtil.h"

namespace dsstack_test {

class DsStackTest : public DsTest {};

TEST_F(DsStackTest, StackPopsLastInFirstOut)
{
    CDS_Stack s;
    for (double d : {1.0, 2.0, 3.0}) {
        ScriptValue v = DsReal(d);
        s.Push(&v);
    }
    EXPECT_EQ(s.Top()->real, 3.0);
    EXPECT_EQ(s.Pop()->real, 3.0);
    EXPECT_EQ(s.Pop()->real, 2.0);
    ScriptValue* last = s.Pop();
    EXPECT_EQ(last->real, 1.0);
    EXPECT_EQ(s.Pop(), nullptr);
    EXPECT_EQ(s.Top(), nullptr);
    EXPECT_EQ(s.m_capacity, 16);
    s.Clear();
    EXPECT_EQ(s.m_values, nullptr);
    ScriptValue v = DsReal(1);
    s.Push(&v);
    EXPECT_EQ(s.m_capacity, 16);
}

TEST_F(DsStackTest, DirectEntriesOfCompiledCode)
{
    const int32_t a = DsStack_Create();
    const int32_t b = DsStack_Create();
    ScriptValue id = DsReal(a + 0.9);   // truncated
    ScriptValue one = DsText("one"), two = DsReal(2);
    ScriptValue* args[] = {&id, &one, &two};
    DsStack_Push(3, args);
    EXPECT_EQ(DsStack_Get(a)->Size(), 2);
    // Popped straight into a push onto another stack, as compiled code does.
    ScriptValue* popped = DsStack_Pop(a);
    ScriptValue idb = DsReal(b);
    ScriptValue* args2[] = {&idb, popped};
    DsStack_Push(2, args2);
    EXPECT_EQ(DsStack_Get(b)->Top()->real, 2.0);
    DsStack_Push(1, args2);
    EXPECT_TRUE(TakeBadIdError());
    // Popping an empty stack or a bad id gives a slot holding 0, not null.
    DsStack_Pop(a);
    ScriptValue* empty = DsStack_Pop(a);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->kind, uint32_t(KIND_REAL));
    EXPECT_EQ(empty->real, 0.0);
    EXPECT_FALSE(TakeBadIdError());
    ScriptValue* bad = DsStack_Pop(50);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->real, 0.0);
    EXPECT_TRUE(TakeBadIdError());
}

TEST_F(DsStackTest, QueueHeadTailAndCompaction)
{
    CDS_Queue q;
    for (double d : {1.0, 2.0, 3.0}) {
        ScriptValue v = DsReal(d);
        q.Enqueue(&v);
    }
    EXPECT_EQ(q.Head()->real, 1.0);
    EXPECT_EQ(q.Tail()->real, 3.0);
    EXPECT_EQ(q.Size(), 3);

    CDS_Queue big;
    for (int i = 0; i < 40; ++i) {
        ScriptValue v = DsReal(i);
        big.Enqueue(&v);
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(big.Dequeue()->real, double(i));
        EXPECT_EQ(big.m_head, i + 1);
    }
    ScriptValue* twentieth = big.Dequeue();   // head 21: the 19 live values move to the front
    EXPECT_EQ(twentieth->real, 20.0);
    EXPECT_EQ(big.m_head, 0);
    EXPECT_EQ(big.m_end, 19);
    EXPECT_EQ(big.Head()->real, 21.0);
    EXPECT_EQ(big.Tail()->real, 39.0);
    EXPECT_EQ(big.m_values[19].real, 19.0);   // slots left behind keep their copies
}

TEST_F(DsStackTest, QueueCopyTakesEverySlot)
{
    CDS_Queue q;
    for (int i = 0; i < 16; ++i) {
        ScriptValue v = DsText(i == 15 ? "last" : "x");
        q.Enqueue(&v);
    }
    q.Dequeue();
    CDS_Queue c;
    ScriptValue v = DsReal(5);
    c.Enqueue(&v);
    c.CopyFrom(&q);
    EXPECT_EQ(c.m_slotCount, 16);
    EXPECT_EQ(c.m_head, 1);
    EXPECT_STREQ(c.Tail()->str, "last");
    EXPECT_STREQ(c.m_values[0].str, "x");   // the dequeued slot too
    c.CopyFrom(&c);
    EXPECT_STREQ(c.Tail()->str, "last");
    c.Clear();
    EXPECT_EQ(c.Size(), 0);
    EXPECT_EQ(c.Dequeue(), nullptr);
}

TEST_F(DsStackTest, QueueDirectEntries)
{
    const int32_t q = DsQueue_Create();
    DsQueue_EnqueueValues(q, 2, 1.5, (const char*)nullptr, 0.0, "text");
    EXPECT_EQ(DsQueue_Size(q), 2);
    ScriptValue out;
    DsQueue_Dequeue(q, &out);
    EXPECT_EQ(out.real, 1.5);
    DsQueue_Dequeue(q, &out);
    EXPECT_STREQ(out.str, "text");
    ScriptValue_Free(&out);
    DsQueue_Dequeue(q, &out);
    EXPECT_EQ(out.kind, uint32_t(KIND_REAL));
    EXPECT_EQ(out.real, 0.0);
    EXPECT_EQ(DsQueue_Size(-1), 0);
    DsQueue_Clear(-1);
    EXPECT_FALSE(TakeBadIdError());
    EXPECT_EQ(DsQueue_Size(9), 0);
    EXPECT_TRUE(TakeBadIdError());
    DsQueue_DestroyId(q);
    DsQueue_DestroyId(q);
    EXPECT_TRUE(TakeBadIdError());
}

TEST_F(DsStackTest, LongStacksGrowInLinearTime)
{
    CDS_Stack s;
    ScriptValue v = DsReal(1);
    for (int i = 0; i < 300000; ++i) s.Push(&v);
    EXPECT_EQ(s.Size(), 300000);
    EXPECT_EQ(s.m_capacity, 300000);   // 16 at a time: 300000 is a multiple of 16
}

} // namespace dsstack_test
