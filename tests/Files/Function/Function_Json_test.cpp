// JSON text to and from maps and lists, through json_decode / json_encode
// called by name as compiled code calls them, and the secure map files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../Support/DsTestUtil.h"
#include "Files/Function/Function_DataStructures.h"
#include "Files/Function/Function_Json.h"
#include "Files/Function/Function_SecureMap.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsTable.h"
#include "Port/Win32/MachineId.h"
#include "support/BuiltinTestUtil.h"

namespace json_test {

class JsonTest : public DsTest {
protected:
    void SetUp() override
    {
        DsTest::SetUp();
        RegisterDSFunctions();
        Function_Add("json_decode", Json_DecodeBuiltin, 1);
        Function_Add("json_encode", Json_EncodeBuiltin, 1);
    }
    // The value of a string key of a map, or null.
    static const ScriptValue* Member(int32_t mapId, const char* key)
    {
        CDS_HashMap* map = DsMap_Get(mapId);
        if (map == nullptr) return nullptr;
        ScriptValue k;
        ScriptValue_SetString(&k, key);
        const SDsMapEntry* e = map->Find(&k);
        ScriptValue_Free(&k);
        return e != nullptr ? &e->value : nullptr;
    }
    static std::string Text(const ScriptValue* v) { return v != nullptr && v->Kind() == KIND_STRING ? v->str : "?"; }
    static std::string Encode(double id) { return CallText("json_encode", {id}); }
    BuiltinTableScope scope;
};

TEST_F(JsonTest, DecodeBuildsNestedMapsAndLists)
{
    const int32_t id = int32_t(CallReal("json_decode", {"{ \"a\": 1, \"b\": [1, 2, 3], \"c\": { \"d\": \"x\" }, "
                                                        "\"n\": null, \"t\": true, \"f\": 2.5 }"}));
    ASSERT_GE(id, 0);
    const ScriptValue* a = Member(id, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, uint32_t(KIND_REAL));
    EXPECT_EQ(a->real, 1.0);
    const ScriptValue* b = Member(id, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind & DS_MARK_BITS, DS_MARK_LIST);
    CDS_List* list = DsList_Get(int32_t(b->real));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Size(), 3);
    EXPECT_EQ(list->At(2)->real, 3.0);
    const ScriptValue* c = Member(id, "c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind & DS_MARK_BITS, DS_MARK_MAP);
    EXPECT_EQ(Text(Member(int32_t(c->real), "d")), "x");
    // Inner structures are registered before the map that holds them.
    EXPECT_LT(int32_t(c->real), id);
    EXPECT_EQ(Member(id, "n"), nullptr);
    EXPECT_EQ(Member(id, "t")->real, 1.0);
    EXPECT_EQ(Member(id, "f")->real, 2.5);
    EXPECT_EQ(DsMap_Get(id)->Size(), 5);
}

TEST_F(JsonTest, DecodeWrapsWhatIsNotAnObject)
{
    struct Case {
        TestArg arg;
        const char* expected;   // the string under "default", or null for a list
    };
    const Case cases[] = {{"hello", "hello"}, {"123", "123"}, {5.0, "5.00"}, {"  [1, null, 2]  ", nullptr}};
    for (const Case& c : cases) {
        const int32_t id = int32_t(CallReal("json_decode", {c.arg}));
        ASSERT_GE(id, 0);
        const ScriptValue* d = Member(id, "default");
        ASSERT_NE(d, nullptr);
        if (c.expected != nullptr) {
            EXPECT_EQ(Text(d), c.expected);
        } else {
            EXPECT_EQ(d->kind & DS_MARK_BITS, DS_MARK_LIST);
            CDS_List* list = DsList_Get(int32_t(d->real));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->Size(), 3);
            EXPECT_EQ(list->At(1)->real, 0.0);   // null inside an array is 0
        }
    }
    // Neither form parses: an unbalanced quote inside a bare word.
    EXPECT_EQ(CallReal("json_decode", {"a\"b"}), -1.0);
    // "{ broken" fails as an object, then parses once wrapped as a string.
    EXPECT_EQ(Text(Member(int32_t(CallReal("json_decode", {"{ broken"})), "default")), "{ broken");
}

TEST_F(JsonTest, EncodeWritesThePlainSpacedForm)
{
    const int32_t id = DsMap_Create();
    DsMap_AddReal(id, "x", 1.0);
    EXPECT_EQ(Encode(id), "{ \"x\": 1.000000 }");

    const int32_t empty = DsMap_Create();
    EXPECT_EQ(Encode(empty), "{ }");

    // Nested list, numeric key, undefined, nested map, a 2-D array flattened.
    const int32_t m = DsMap_Create();
    const int32_t list = DsList_Create();
    const int32_t inner = DsMap_Create();
    DsMap_AddList(m, "l", list);
    ScriptValue k, v;
    ScriptValue_SetReal(&k, 7.9);
    ScriptValue_SetString(&v, "seven");
    DsMap_Get(m)->Add(&k, &v);
    ScriptValue_Free(&v);
    ScriptValue_SetString(&k, "u");
    ScriptValue_SetUndefined(&v);
    DsMap_Get(m)->Add(&k, &v);
    ScriptValue_Free(&k);
    ScriptValue_SetString(&k, "m");
    DsMap_Get(m)->AddNested(&k, inner, DS_MARK_MAP);
    ScriptValue_Free(&k);
    const std::string text = Encode(m);
    EXPECT_NE(text.find("\"l\": [ ]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"7\": \"seven\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"u\": { }"), std::string::npos) << text;
    EXPECT_NE(text.find("\"m\": { }"), std::string::npos) << text;

    // Ids that name no map give the empty string.
    EXPECT_EQ(Encode(-1), "");
    EXPECT_EQ(Encode(999), "");
    DsMap_DestroyId(empty);
    EXPECT_EQ(Encode(empty), "");
}

TEST_F(JsonTest, RoundTripTurnsIntegersIntoDoubles)
{
    const int32_t id = int32_t(CallReal("json_decode", {"{ \"n\": 3, \"l\": [ 1, \"a\" ] }"}));
    const std::string text = Encode(id);
    EXPECT_NE(text.find("\"n\": 3.000000"), std::string::npos) << text;
    EXPECT_NE(text.find("\"l\": [ 1.000000, \"a\" ]"), std::string::npos) << text;
}

TEST_F(JsonTest, InfinitiesAndNaNAreWrittenAsNullAndReadBack)
{
    // A number too large for a double decodes as an infinity.
    const int32_t decoded = int32_t(CallReal("json_decode", {"[1e999, -1e999, 2]"}));
    ASSERT_GE(decoded, 0);
    const std::string text = Encode(decoded);
    EXPECT_EQ(text, "{ \"default\": [ null, null, 2.000000 ] }");
    const int32_t again = int32_t(CallReal("json_decode", {text.c_str()}));
    ASSERT_GE(again, 0);
    CDS_List* list = DsList_Get(int32_t(Member(again, "default")->real));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Size(), 3);
    EXPECT_EQ(list->At(0)->real, 0.0);   // null inside an array reads as 0
    EXPECT_EQ(list->At(2)->real, 2.0);

    // Map members: null is written, and a member that is null is skipped
    // when the text is read.
    const int32_t m = DsMap_Create();
    DsMap_AddReal(m, "nan", std::nan(""));
    DsMap_AddReal(m, "inf", HUGE_VAL);
    DsMap_AddReal(m, "one", 1.0);
    const std::string mapText = Encode(m);
    EXPECT_NE(mapText.find("\"nan\": null"), std::string::npos) << mapText;
    EXPECT_NE(mapText.find("\"inf\": null"), std::string::npos) << mapText;
    const int32_t back = int32_t(CallReal("json_decode", {mapText.c_str()}));
    ASSERT_GE(back, 0);
    EXPECT_EQ(DsMap_Get(back)->Size(), 1);
    EXPECT_EQ(Member(back, "one")->real, 1.0);
}

TEST_F(JsonTest, AMapThatHoldsItselfIsWrittenWithoutEndlessRecursion)
{
    const int32_t m = DsMap_Create();
    ScriptValue k;
    ScriptValue_SetString(&k, "self");
    DsMap_Get(m)->AddNested(&k, m, DS_MARK_MAP);
    ScriptValue_Free(&k);
    EXPECT_EQ(Encode(m), "{ \"self\": null }");
    DsMap_Get(m)->RemoveAll();   // the mark must not destroy the map it sits in
}

TEST_F(JsonTest, DecodeIntoAnExistingMapKeepsFirstValues)
{
    const int32_t m = DsMap_Create();
    DsMap_AddReal(m, "a", 9.0);
    EXPECT_EQ(Json_DecodeToMap("{ \"a\": 1, \"b\": { \"c\": 2 } }", m), -1);
    EXPECT_EQ(Member(m, "a")->real, 9.0);
    ASSERT_NE(Member(m, "b"), nullptr);
    EXPECT_EQ(Json_DecodeToMap("not json", -1), -1);
    EXPECT_EQ(Json_DecodeToMap("[1]", -1), -1);
}

class SecureMapTest : public JsonTest {
protected:
    void SetUp() override
    {
        JsonTest::SetUp();
        folder = (std::filesystem::temp_directory_path() / ("loomcraft_securemap_" + std::to_string(getpid()) + "/"))
                     .string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), nullptr);
        idFile = folder + "machine-id";
        std::ofstream(idFile) << "0123456789abcdef0123456789abcdef\n";
        Platform_SetMachineIdFiles(idFile.c_str(), nullptr);
    }
    void TearDown() override
    {
        Platform_SetMachineIdFiles(nullptr, nullptr);
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        std::filesystem::remove_all(folder);
        JsonTest::TearDown();
    }
    std::string ReadFile(const std::string& name)
    {
        std::ifstream in(folder + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder + name, std::ios::binary) << bytes;
    }
    std::string folder, idFile;
};

TEST_F(SecureMapTest, SavedMapLoadsBackOnlyOnTheSameMachine)
{
    const int32_t m = int32_t(CallReal("json_decode", {"{ \"name\": \"hero\", \"level\": 12, \"bag\": [ 1, 2 ] }"}));
    EXPECT_EQ(CallReal("ds_map_secure_save", {double(m), "save.dat"}), 0.0);
    const std::string file = ReadFile("save.dat");
    ASSERT_GT(file.size(), 80u);
    EXPECT_EQ(file.substr(0, 80).find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=", 80),
              std::string::npos);
    EXPECT_EQ(file.find("hero"), std::string::npos);

    const int32_t loaded = int32_t(CallReal("ds_map_secure_load", {"save.dat"}));
    ASSERT_GE(loaded, 0);
    EXPECT_NE(loaded, m);
    EXPECT_EQ(Text(Member(loaded, "name")), "hero");
    EXPECT_EQ(Member(loaded, "level")->real, 12.0);
    EXPECT_EQ(Member(loaded, "bag")->kind & DS_MARK_BITS, DS_MARK_LIST);

    // Any changed tag byte, a short file, a missing file, another machine.
    for (size_t at = 0; at < 80; ++at) {
        std::string bad = file;
        bad[at] = bad[at] == '0' ? '1' : '0';
        WriteFile("bad.dat", bad);
        EXPECT_EQ(CallReal("ds_map_secure_load", {"bad.dat"}), -1.0) << at;
    }
    WriteFile("short.dat", file.substr(0, 79));
    EXPECT_EQ(CallReal("ds_map_secure_load", {"short.dat"}), -1.0);
    EXPECT_EQ(CallReal("ds_map_secure_load", {"missing.dat"}), -1.0);
    std::ofstream(idFile) << "another-machine\n";
    EXPECT_EQ(CallReal("ds_map_secure_load", {"save.dat"}), -1.0);
}

TEST_F(SecureMapTest, DestroyedMapSavesAnEmptyObjectAndMissingIdFallsBack)
{
    const int32_t m = DsMap_Create();
    DsMap_DestroyId(m);
    CallReal("ds_map_secure_save", {double(m), "empty.dat"});
    const int32_t loaded = int32_t(CallReal("ds_map_secure_load", {"empty.dat"}));
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(DsMap_Get(loaded)->Size(), 0);

    const std::string none = folder + "none";
    Platform_SetMachineIdFiles(none.c_str(), nullptr);
    EXPECT_EQ(Platform_GetMachineId(), "NOT SUPPORTED");
    const std::string a = DsMap_MachineTag();
    EXPECT_EQ(a, DsMap_MachineTag());
    EXPECT_EQ(a.size(), 80u);
}

TEST_F(SecureMapTest, TheTagHashesTheMachineWithTheGamesOwnKey)
{
    const int32_t m = int32_t(CallReal("json_decode", {"{ \"coins\": 3 }"}));
    CallReal("ds_map_secure_save", {double(m), "coins.dat"});
    const std::string file = ReadFile("coins.dat");
    // The machine identifier itself is never written.
    EXPECT_EQ(file.find("0123456789abcdef0123456789abcdef"), std::string::npos);

    // Another game on the same machine has another tag and cannot read the file.
    uint8_t savedGuid[16];
    std::memcpy(savedGuid, g_GameGuidBytes, sizeof savedGuid);
    const std::string tag = DsMap_MachineTag();
    g_GameGuidBytes[5] ^= 0x01;
    EXPECT_NE(DsMap_MachineTag(), tag);
    EXPECT_EQ(CallReal("ds_map_secure_load", {"coins.dat"}), -1.0);
    std::memcpy(g_GameGuidBytes, savedGuid, sizeof savedGuid);
    EXPECT_GE(CallReal("ds_map_secure_load", {"coins.dat"}), 0.0);
}

} // namespace json_test
