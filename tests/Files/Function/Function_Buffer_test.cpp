// The buffer built-ins called by name through the registry: registration,
// the family's argument checks and error texts, files, and the asynchronous
// save and load groups with their event.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../Support/LoadSaveTestUtil.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Function/Function_Buffer.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsTable.h"
#include "support/BuiltinTestUtil.h"

namespace bufferbuiltin_test {

struct AsyncSeen {
    int subtype;
    double id, status, error;
};
std::vector<AsyncSeen> g_BufferEvents;

double BufferTestMapReal(CDS_HashMap* m, const char* key)
{
    ScriptValue k;
    k.kind = KIND_STRING;
    k.str = const_cast<char*>(key);
    const SDsMapEntry* e = m->Find(&k);
    return e != nullptr ? e->value.real : -99.0;
}

void BufferTestObserve(int subtype, int32_t map)
{
    CDS_HashMap* m = DsMap_Get(map);
    ASSERT_NE(m, nullptr);
    g_BufferEvents.push_back({subtype, BufferTestMapReal(m, "id"), BufferTestMapReal(m, "status"),
                              BufferTestMapReal(m, "error")});
}

class BufferBuiltinTest : public LoadSaveTest {
protected:
    void SetUp() override
    {
        LoadSaveTest::SetUp();
        Buffer_DeleteAll();   // buffer indices count from 0
        DsTable_ResetAll();
        RegisterBufferFunctions();
        g_BufferEvents.clear();
        Async_SetEventObserver(BufferTestObserve);
    }
    void TearDown() override
    {
        Async_ProcessRequestList();
        Async_SetEventObserver(nullptr);
        BufferAsync_ResetGroup();
        Buffer_DeleteAll();
        DsTable_ResetAll();
        CodeError_Reset();
        LoadSaveTest::TearDown();
    }
    BuiltinTableScope scope;
};

SeenReport CallSeen(const char* name, TestValue& r, std::initializer_list<TestArg> args)
{
    return ReportSeenDuring([&] { CallBuiltin(name, r, args); });
}

TEST_F(BufferBuiltinTest, RegistersTheFamilyInOrder)
{
    const std::vector<std::pair<const char*, int>> expected = {
        {"buffer_create", 3}, {"buffer_delete", 1}, {"buffer_write", 3}, {"buffer_read", 2}, {"buffer_poke", 4},
        {"buffer_peek", 3}, {"buffer_seek", 3}, {"buffer_save", 2}, {"buffer_save_ext", 4}, {"buffer_load", 1},
        {"buffer_load_ext", 3}, {"buffer_load_partial", 5}, {"buffer_save_async", 4}, {"buffer_load_async", 4},
        {"buffer_async_group_begin", 1}, {"buffer_async_group_end", 0}, {"buffer_async_group_option", 2},
        {"buffer_copy", 5}, {"buffer_fill", 5}, {"buffer_get_size", 1}, {"buffer_tell", 1}, {"buffer_resize", 2},
        {"buffer_md5", 3}, {"buffer_sha1", 3}, {"buffer_base64_encode", 3}, {"buffer_base64_decode", 1},
        {"buffer_base64_decode_ext", 3}, {"buffer_sizeof", 1}, {"buffer_get_address", 1},
        {"buffer_get_surface", 5}, {"buffer_set_surface", 5}, {"buffer_create_from_vertex_buffer", 3},
        {"buffer_create_from_vertex_buffer_ext", 5}, {"buffer_copy_from_vertex_buffer", 5},
    };
    ASSERT_EQ(g_BuiltinFunctionCount, 34);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(g_BuiltinFunctions[i].name, expected[i].first);
        EXPECT_EQ(g_BuiltinFunctions[i].argCount, expected[i].second) << expected[i].first;
    }
}

TEST_F(BufferBuiltinTest, CreateChecks)
{
    struct Case {
        std::vector<TestArg> args;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{0, eBufferKind_Fixed, 1}, "buffer_create: Illegal size"},
        {{8, eBufferKind_Fixed, 2000}, "buffer_create: Illegal alignment size"},
        {{8, eBufferKind_Fixed, 0}, "buffer_create: Illegal alignment size"},
        {{8, eBufferKind_Fixed}, "buffer_create: Illegal argument count"},
        {{8, "grow", 1}, "buffer_create: Illegal argument type"},
    };
    for (const Case& c : cases) {
        TestValue r;
        const SeenReport seen = ReportSeenDuring([&] {
            int32_t id = -1;
            ASSERT_TRUE(Function_FindId("buffer_create", &id));
            std::deque<TestValue> values(c.args.size());
            std::vector<ScriptValue*> pointers;
            for (size_t i = 0; i < c.args.size(); ++i) {
                c.args[i].MakeInto(values[i]);
                pointers.push_back(&values[i].v);
            }
            Script_CallBuiltin(nullptr, nullptr, &r.v, int(pointers.size()), id, pointers.data());
        });
        EXPECT_TRUE(seen.Contains(c.error)) << seen.text;
        EXPECT_FALSE(seen.fatal);
        EXPECT_EQ(r->real, -1.0);
    }
    TestValue r;
    const SeenReport unknown = CallSeen("buffer_create", r, {8, 9, 1});
    EXPECT_TRUE(unknown.Contains("Unknown buffer type")) << unknown.text;
    EXPECT_TRUE(unknown.fatal);
    EXPECT_EQ(CallReal("buffer_create", {8, eBufferKind_Grow, 1}), 0.0);   // the slot stayed free
}

TEST_F(BufferBuiltinTest, TypedAccessAndTheFamilyChecks)
{
    const double b = CallReal("buffer_create", {5, eBufferKind_Wrap, 2});
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(CallReal("buffer_write", {b, eBuffer_U8, i}), 0.0);
    EXPECT_EQ(CallReal("buffer_peek", {b, 0, eBuffer_U8}), 6.0);
    EXPECT_EQ(CallReal("buffer_peek", {b, 1, eBuffer_U8}), 4.0);
    EXPECT_EQ(CallReal("buffer_tell", {b}), 1.0);   // after the sixth write, at 0
    EXPECT_EQ(CallReal("buffer_seek", {b, eBufferSeek_Start, 2}), 2.0);
    EXPECT_EQ(CallReal("buffer_read", {b, eBuffer_U8}), 2.0);
    EXPECT_EQ(CallReal("buffer_get_size", {b}), 5.0);
    EXPECT_EQ(CallReal("buffer_sizeof", {eBuffer_F64}), 8.0);
    EXPECT_EQ(CallReal("buffer_poke", {b, 4, eBuffer_U8, 9}), 0.0);
    EXPECT_EQ(CallReal("buffer_peek", {b, 4, eBuffer_U8}), 9.0);

    TestValue r;
    EXPECT_TRUE(CallSeen("buffer_write", r, {b, eBuffer_String, 1}).Contains("Wrong qvx type for buffer type"));
    EXPECT_TRUE(CallSeen("buffer_write", r, {b, eBuffer_U8, "1"}).Contains("Wrong qvx type for buffer type"));
    EXPECT_EQ(r->real, -1.0);
    EXPECT_TRUE(CallSeen("buffer_tell", r, {b, 1}).Contains("Illegal argument count"));
    EXPECT_TRUE(CallSeen("buffer_tell", r, {"0"}).Contains("Illegal argument type"));
    EXPECT_TRUE(CallSeen("buffer_tell", r, {7}).Contains("Illegal Buffer Index"));
    EXPECT_EQ(r->real, -1.0);

    // A string needs a text; a text type poked with a number writes nothing.
    const double g = CallReal("buffer_create", {1, eBufferKind_Grow, 1});
    EXPECT_EQ(CallReal("buffer_write", {g, eBuffer_String, "héllo"}), 0.0);
    CallBuiltin("buffer_poke", r, {g, 0, eBuffer_String, 65});
    CallBuiltin("buffer_seek", r, {g, eBufferSeek_Start, 0});
    EXPECT_EQ(CallText("buffer_read", {g, eBuffer_String}), "héllo");

    // Deleting: a never-made id is silent, a buffer in use is kept.
    EXPECT_EQ(CallSeen("buffer_delete", r, {40}).text, "");
    Buffer_Get(int32_t(g))->AddUser();
    EXPECT_TRUE(CallSeen("buffer_delete", r, {g}).Contains("Cannot delete buffer, it's in use"));
    EXPECT_NE(Buffer_Get(int32_t(g)), nullptr);
    Buffer_Get(int32_t(g))->RemoveUser();
    CallBuiltin("buffer_delete", r, {g});
    EXPECT_EQ(Buffer_Get(int32_t(g)), nullptr);

    TestValue address;
    CallBuiltin("buffer_get_address", address, {b});
    EXPECT_EQ(address->Kind(), uint32_t(KIND_PTR));
    EXPECT_EQ(address->ptr, Buffer_Get(int32_t(b))->Data());
    EXPECT_TRUE(CallSeen("buffer_get_address", r, {9}).Contains("buffer_get_address: Illegal Buffer Index"));
    EXPECT_TRUE(CallSeen("buffer_resize", r, {b, 0}).Contains("buffer_resize: Illegal size"));
}

TEST_F(BufferBuiltinTest, CopyFillDigestsAndBase64)
{
    const double a = CallReal("buffer_create", {10, eBufferKind_Fixed, 4});
    const double b = CallReal("buffer_create", {10, eBufferKind_Grow, 1});
    TestValue r;
    CallBuiltin("buffer_fill", r, {a, 0, eBuffer_U8, 255, 10});
    const uint8_t* d = Buffer_Get(int32_t(a))->Data();
    EXPECT_EQ(std::vector<uint8_t>(d, d + 10), (std::vector<uint8_t>{0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0}));
    EXPECT_TRUE(CallSeen("buffer_copy", r, {a, 0, 10, a, 0}).Contains("Source and Destination buffers can't be the same"));
    EXPECT_TRUE(CallSeen("buffer_copy", r, {a, 0, 10, 7, 0}).Contains("Illegal Source Buffer Index"));
    CallBuiltin("buffer_copy", r, {a, 4, 2, b, 8});
    EXPECT_EQ(CallReal("buffer_peek", {b, 8, eBuffer_U8}), 255.0);

    EXPECT_EQ(CallText("buffer_md5", {a, 0, 0}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CallText("buffer_sha1", {b, 0, -1}).size(), 40u);
    TestValue bad;
    CallSeen("buffer_md5", bad, {9, 0, 0});
    EXPECT_EQ(bad->Kind(), uint32_t(KIND_STRING));   // a string without a text
    EXPECT_EQ(bad->str, nullptr);

    const std::string text = CallText("buffer_base64_encode", {a, 0, 5});
    EXPECT_EQ(text, "/wAAAP8=");
    const double decoded = CallReal("buffer_base64_decode", {text.c_str()});
    EXPECT_EQ(CallReal("buffer_get_size", {decoded}), 10.0);   // the whole block: 5 bytes and 5 zeros
    EXPECT_EQ(CallReal("buffer_peek", {decoded, 4, eBuffer_U8}), 255.0);
    CallBuiltin("buffer_base64_decode_ext", r, {b, "AQID", 0});
    EXPECT_EQ(CallReal("buffer_peek", {b, 2, eBuffer_U8}), 3.0);
}

TEST_F(BufferBuiltinTest, Files)
{
    TestValue r;
    const SeenReport missing = CallSeen("buffer_load", r, {"none.bin"});
    EXPECT_TRUE(missing.Contains("Cannot load buffer file")) << missing.text;
    EXPECT_EQ(r->real, -1.0);

    WriteText(gameFolder + "empty.bin", "");
    const double empty = CallReal("buffer_load", {"empty.bin"});
    EXPECT_GE(empty, 0.0);
    EXPECT_EQ(CallReal("buffer_get_size", {empty}), 0.0);
    TestValue md5;
    CallBuiltin("buffer_md5", md5, {empty, 0, -1});
    EXPECT_EQ(md5->str, nullptr);

    const double b = CallReal("buffer_create", {4, eBufferKind_Fixed, 1});
    CallBuiltin("buffer_write", r, {b, eBuffer_U32, 0x64636261});
    CallBuiltin("buffer_save", r, {b, "dir/out.bin"});
    EXPECT_EQ(Saved("dir/out.bin"), "abcd");
    CallBuiltin("buffer_save_ext", r, {b, "part.bin", 1, 2});
    EXPECT_EQ(Saved("part.bin"), "bc");
    const double loaded = CallReal("buffer_load", {"dir/out.bin"});
    EXPECT_EQ(CallReal("buffer_get_size", {loaded}), 4.0);
    CallBuiltin("buffer_load_partial", r, {b, "part.bin", 1, 1, 0});
    EXPECT_EQ(CallReal("buffer_peek", {b, 0, eBuffer_U8}), double('c'));
    CallBuiltin("buffer_load_ext", r, {b, "part.bin", 3});
    EXPECT_EQ(CallReal("buffer_peek", {b, 3, eBuffer_U8}), double('b'));
}

TEST_F(BufferBuiltinTest, SurfacesAndVertexBuffersThatDoNotExist)
{
    const double b = CallReal("buffer_create", {64, eBufferKind_Fixed, 1});
    TestValue r;
    EXPECT_TRUE(CallSeen("buffer_get_surface", r, {b, 0, 0, 0, 0})
                    .Contains("Error in buffer_get_surface(): surface does not exist"));
    EXPECT_EQ(r->real, -1.0);
    EXPECT_TRUE(CallSeen("buffer_set_surface", r, {b, 0, 0, 0})
                    .Contains("Error in buffer_set_surface(): Illegal argument count"));
    EXPECT_TRUE(CallSeen("buffer_set_surface", r, {9, 0, 0, 0, 0})
                    .Contains("Error in buffer_set_surface(): Illegal Buffer Index"));
    EXPECT_TRUE(CallSeen("buffer_create_from_vertex_buffer", r, {0, eBufferKind_Fixed, 1})
                    .Contains("buffer_create_from_vertex_buffer: Specified vertex buffer doesn't exist."));
    EXPECT_EQ(r->real, -1.0);
    EXPECT_TRUE(CallSeen("buffer_copy_from_vertex_buffer", r, {0, 0, 1, b, 0})
                    .Contains("buffer_copy_from_vertex_buffer: Illegal Vertex Buffer Index"));
}

TEST_F(BufferBuiltinTest, AsyncSaveWithoutAGroupGoesToTheDefaultFolder)
{
    const double b = CallReal("buffer_create", {4, eBufferKind_Fixed, 1});
    TestValue r;
    CallBuiltin("buffer_write", r, {b, eBuffer_U32, 0x64636261});
    const int32_t expectedId = g_AsyncRequestNextId;
    EXPECT_EQ(CallReal("buffer_save_async", {b, "slot.dat", 1, 2}), double(expectedId));
    // The bytes were taken at the call.
    CallBuiltin("buffer_poke", r, {b, 1, eBuffer_U8, 0});
    EXPECT_FALSE(std::filesystem::exists(savePrefix + "default/slot.dat"));
    Async_ProcessRequestList();
    EXPECT_EQ(Saved("default/slot.dat"), "bc");
    ASSERT_EQ(g_BufferEvents.size(), 1u);
    EXPECT_EQ(g_BufferEvents[0].subtype, 72);
    EXPECT_EQ(g_BufferEvents[0].id, double(expectedId));
    EXPECT_EQ(g_BufferEvents[0].status, 1.0);
    EXPECT_EQ(g_BufferEvents[0].error, 0.0);
}

TEST_F(BufferBuiltinTest, AsyncGroups)
{
    const double b = CallReal("buffer_create", {2, eBufferKind_Fixed, 1});
    TestValue r;
    // A group whose folder cannot be made: status 0.
    WriteText(savePrefix + "blocked", "a file where the folder would go");
    CallBuiltin("buffer_async_group_begin", r, {"blocked"});
    EXPECT_EQ(CallReal("buffer_save_async", {b, "a.dat", 0, -1}), -1.0);
    EXPECT_TRUE(CallSeen("buffer_load_async", r, {b, "a.dat", 0, -1}).Contains("mixing async save and loads in the same group"));
    const double id = CallReal("buffer_async_group_end", {});
    EXPECT_GE(id, 0.0);
    Async_ProcessRequestList();
    ASSERT_EQ(g_BufferEvents.size(), 1u);
    EXPECT_EQ(g_BufferEvents[0].id, id);
    EXPECT_EQ(g_BufferEvents[0].status, 0.0);

    // A load group: found under the group's folder, else by its bare name.
    WriteText(savePrefix + "grp/one.dat", "XY");
    WriteText(gameFolder + "two.dat", "Z");
    const double target = CallReal("buffer_create", {1, eBufferKind_Fixed, 1});
    CallBuiltin("buffer_async_group_begin", r, {"grp"});
    CallBuiltin("buffer_load_async", r, {target, "one.dat", 0, -1});
    CallBuiltin("buffer_load_async", r, {b, "two.dat", 1, 1});
    CallBuiltin("buffer_async_group_end", r, {});
    Async_ProcessRequestList();
    ASSERT_EQ(g_BufferEvents.size(), 2u);
    EXPECT_EQ(g_BufferEvents[1].status, 1.0);
    EXPECT_EQ(CallReal("buffer_get_size", {target}), 2.0);   // even a fixed buffer grows to hold it
    EXPECT_EQ(CallReal("buffer_peek", {target, 1, eBuffer_U8}), double('Y'));
    EXPECT_EQ(CallReal("buffer_peek", {b, 1, eBuffer_U8}), double('Z'));

    // A target deleted before the stage is not written to.
    const double gone = CallReal("buffer_create", {4, eBufferKind_Fixed, 1});
    CallBuiltin("buffer_load_async", r, {gone, "two.dat", 0, -1});
    CallBuiltin("buffer_delete", r, {gone});
    const double reused = CallReal("buffer_create", {4, eBufferKind_Fixed, 1});
    EXPECT_EQ(reused, gone);
    Async_ProcessRequestList();
    EXPECT_EQ(g_BufferEvents.back().status, 0.0);
    EXPECT_EQ(CallReal("buffer_peek", {reused, 0, eBuffer_U8}), 0.0);
}

TEST_F(BufferBuiltinTest, AsyncGroupErrorsAndOptions)
{
    TestValue r;
    const SeenReport spaced = CallSeen("buffer_async_group_begin", r, {"my group"});
    EXPECT_TRUE(spaced.Contains("Group name should not contain whitespace or slash characters.")) << spaced.text;
    EXPECT_TRUE(spaced.fatal);
    EXPECT_TRUE(CallSeen("buffer_async_group_end", r, {}).Contains("no matching buffer_group_begin"));
    CallBuiltin("buffer_async_group_begin", r, {"g"});
    EXPECT_TRUE(CallSeen("buffer_async_group_begin", r, {"h"}).Contains("only one buffer group at a time"));
    EXPECT_TRUE(CallSeen("buffer_async_group_end", r, {}).Contains("no content in group to save"));
    EXPECT_TRUE(CallSeen("buffer_async_group_end", r, {}).Contains("no matching buffer_group_begin"));

    EXPECT_EQ(CallReal("buffer_async_group_option", {"subtitle", "Saving"}), 1.0);
    EXPECT_EQ(CallReal("buffer_async_group_option", {"showdialog", 1}), 1.0);
    EXPECT_EQ(CallReal("buffer_async_group_option", {"saveslotsize", 4}), 0.0);
    // "temprloc" allows a place for writing only inside the save folder.
    EXPECT_EQ(CallReal("buffer_async_group_option", {"temprloc", (root + "/elsewhere").c_str()}), 0.0);
    EXPECT_FALSE(PathList_Matches(&AllowedSavePaths, (root + "/elsewhere/x.dat").c_str()));
    EXPECT_EQ(SavePath((root + "/elsewhere/x.dat").c_str()), "");
    EXPECT_EQ(CallReal("buffer_async_group_option", {"temprloc", (savePrefix + "slots").c_str()}), 0.0);
    EXPECT_TRUE(PathList_Matches(&AllowedSavePaths, (savePrefix + "slots/x.dat").c_str()));
    EXPECT_EQ(CallReal("buffer_async_group_option", {"whatever", 1}), 0.0);
}

} // namespace bufferbuiltin_test
