// The data-structure built-ins called by name through the registry, as
// compiled code calls them: registration, argument handling, error texts and
// result presets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../Support/DsTestUtil.h"
#include "Files/Function/Function_DataStructures.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsTable.h"
#include "support/BuiltinTestUtil.h"

namespace dsbuiltin_test {

class DsBuiltinTest : public DsTest {
protected:
    void SetUp() override
    {
        DsTest::SetUp();
        RegisterDSFunctions();
    }
    BuiltinTableScope scope;
};

constexpr const char* kBadId = "Data structure with index does not exist.";

TEST_F(DsBuiltinTest, RegistersEveryBuiltinInOrderWithItsCount)
{
    const std::vector<std::pair<const char*, int>> expected = {
        {"ds_set_precision", 1}, {"ds_exists", 2},
        {"ds_stack_create", 0}, {"ds_stack_destroy", 1}, {"ds_stack_clear", 1}, {"ds_stack_copy", 2},
        {"ds_stack_size", 1}, {"ds_stack_empty", 1}, {"ds_stack_push", -1}, {"ds_stack_pop", 1},
        {"ds_stack_top", 1}, {"ds_stack_write", 1}, {"ds_stack_read", 2},
        {"ds_queue_create", 0}, {"ds_queue_destroy", 1}, {"ds_queue_clear", 1}, {"ds_queue_copy", 2},
        {"ds_queue_size", 1}, {"ds_queue_empty", 1}, {"ds_queue_enqueue", -1}, {"ds_queue_dequeue", 1},
        {"ds_queue_head", 1}, {"ds_queue_tail", 1}, {"ds_queue_write", 1}, {"ds_queue_read", 2},
        {"ds_list_create", 0}, {"ds_list_destroy", 1}, {"ds_list_clear", 1}, {"ds_list_copy", 2},
        {"ds_list_size", 1}, {"ds_list_empty", 1}, {"ds_list_add", -1}, {"ds_list_insert", 3},
        {"ds_list_replace", 3}, {"ds_list_delete", 2}, {"ds_list_find_index", 2}, {"ds_list_find_value", 2},
        {"ds_list_mark_as_list", 2}, {"ds_list_mark_as_map", 2}, {"ds_list_sort", 2}, {"ds_list_shuffle", 1},
        {"ds_list_write", 1}, {"ds_list_read", 2}, {"ds_list_set", 3}, {"ds_list_set_post", 3},
        {"ds_list_set_pre", 3},
        {"ds_map_create", 0}, {"ds_map_destroy", 1}, {"ds_map_clear", 1}, {"ds_map_copy", 2}, {"ds_map_size", 1},
        {"ds_map_empty", 1}, {"ds_map_add", 3}, {"ds_map_set", 3}, {"ds_map_set_pre", 3}, {"ds_map_set_post", 3},
        {"ds_map_add_list", 3}, {"ds_map_add_map", 3}, {"ds_map_replace", 3}, {"ds_map_replace_list", 3},
        {"ds_map_replace_map", 3}, {"ds_map_delete", 2}, {"ds_map_exists", 2}, {"ds_map_find_value", 2},
        {"ds_map_find_previous", 2}, {"ds_map_find_next", 2}, {"ds_map_find_first", 1}, {"ds_map_find_last", 1},
        {"ds_map_write", 1}, {"ds_map_read", 2}, {"ds_map_secure_save", 2}, {"ds_map_secure_load", 1},
        {"ds_priority_create", 0}, {"ds_priority_destroy", 1}, {"ds_priority_clear", 1}, {"ds_priority_copy", 2},
        {"ds_priority_size", 1}, {"ds_priority_empty", 1}, {"ds_priority_add", 3},
        {"ds_priority_change_priority", 3}, {"ds_priority_find_priority", 2}, {"ds_priority_delete_value", 2},
        {"ds_priority_delete_min", 1}, {"ds_priority_find_min", 1}, {"ds_priority_delete_max", 1},
        {"ds_priority_find_max", 1}, {"ds_priority_write", 1}, {"ds_priority_read", 2},
        {"ds_grid_create", 2}, {"ds_grid_destroy", 1}, {"ds_grid_copy", 2}, {"ds_grid_resize", 3},
        {"ds_grid_width", 1}, {"ds_grid_height", 1}, {"ds_grid_clear", 2}, {"ds_grid_set", 4},
        {"ds_grid_set_pre", 4}, {"ds_grid_set_post", 4}, {"ds_grid_add", 4}, {"ds_grid_multiply", 4},
        {"ds_grid_set_region", 6}, {"ds_grid_add_region", 6}, {"ds_grid_multiply_region", 6},
        {"ds_grid_set_disk", 5}, {"ds_grid_add_disk", 5}, {"ds_grid_multiply_disk", 5},
        {"ds_grid_set_grid_region", 8}, {"ds_grid_add_grid_region", 8}, {"ds_grid_multiply_grid_region", 8},
        {"ds_grid_get", 3}, {"ds_grid_get_sum", 5}, {"ds_grid_get_max", 5}, {"ds_grid_get_min", 5},
        {"ds_grid_get_mean", 5}, {"ds_grid_get_disk_sum", 4}, {"ds_grid_get_disk_max", 4},
        {"ds_grid_get_disk_min", 4}, {"ds_grid_get_disk_mean", 4}, {"ds_grid_value_exists", 6},
        {"ds_grid_value_x", 6}, {"ds_grid_value_y", 6}, {"ds_grid_value_disk_exists", 5},
        {"ds_grid_value_disk_x", 5}, {"ds_grid_value_disk_y", 5}, {"ds_grid_shuffle", 1}, {"ds_grid_write", 1},
        {"ds_grid_read", 2}, {"ds_grid_sort", 3},
    };
    ASSERT_EQ(expected.size(), 128u);
    ASSERT_EQ(g_BuiltinFunctionCount, 128);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(g_BuiltinFunctions[i].name, expected[i].first);
        EXPECT_EQ(g_BuiltinFunctions[i].argCount, expected[i].second) << expected[i].first;
        EXPECT_NE(g_BuiltinFunctions[i].handler, nullptr);
    }
    // ds_grid_set and ds_grid_get start on their checked handlers.
    int32_t set = -1, get = -1;
    ASSERT_TRUE(Function_FindId("ds_grid_set", &set));
    ASSERT_TRUE(Function_FindId("ds_grid_get", &get));
    EXPECT_EQ(g_BuiltinFunctions[set].handler, &DsGrid_SetChecked);
    EXPECT_EQ(g_BuiltinFunctions[get].handler, &DsGrid_GetChecked);
    DsGrid_SetChecking(false);
    EXPECT_EQ(g_BuiltinFunctions[set].handler, &DsGrid_SetUnchecked);
    DsGrid_SetChecking(true);
    EXPECT_EQ(g_BuiltinFunctions[get].handler, &DsGrid_GetChecked);
}

TEST_F(DsBuiltinTest, BadIdsReportAndKeepTheirPresets)
{
    struct Case {
        const char* name;
        std::vector<TestArg> args;
        int presetKind;   // the result's kind afterwards
        double preset;    // and its value when it is a real
    };
    const std::vector<Case> cases = {
        {"ds_stack_size", {5}, KIND_UNDEFINED, 0},       {"ds_stack_destroy", {5}, KIND_UNDEFINED, 0},
        {"ds_stack_push", {5, 1}, KIND_UNDEFINED, 0},    {"ds_stack_push", {0}, KIND_UNDEFINED, 0},
        {"ds_queue_dequeue", {5}, KIND_UNDEFINED, 0},    {"ds_list_add", {5, 1}, KIND_UNDEFINED, 0},
        {"ds_list_find_value", {5, 0}, KIND_UNDEFINED, 0}, {"ds_map_add", {5, "k", 1}, KIND_REAL, 0},
        {"ds_map_replace", {5, "k", 1}, KIND_REAL, 0},   {"ds_map_add_list", {5, "k", 0}, KIND_REAL, 0},
        {"ds_priority_add", {5, 1, 1}, KIND_UNDEFINED, 0}, {"ds_grid_width", {5}, KIND_REAL, 0},
        {"ds_grid_height", {"x"}, KIND_REAL, 0},          {"ds_grid_get_sum", {5, 0, 0, 1, 1}, KIND_UNDEFINED, 0},
        {"ds_stack_write", {-1}, KIND_UNDEFINED, 0},     {"ds_map_read", {5, ""}, KIND_UNDEFINED, 0},
    };
    for (const Case& c : cases) {
        TestValue r;
        const SeenReport seen = ReportSeenDuring([&] {
            int32_t id = -1;
            ASSERT_TRUE(Function_FindId(c.name, &id));
            std::deque<TestValue> values(c.args.size());
            std::vector<ScriptValue*> pointers;
            for (size_t i = 0; i < c.args.size(); ++i) {
                c.args[i].MakeInto(values[i]);
                pointers.push_back(&values[i].v);
            }
            Script_CallBuiltin(nullptr, nullptr, &r.v, int(pointers.size()), id, pointers.data());
        });
        EXPECT_TRUE(seen.Contains(kBadId)) << c.name << ": " << seen.text;
        EXPECT_FALSE(seen.fatal) << c.name;
        EXPECT_EQ(int(r->Kind()), c.presetKind) << c.name;
        if (c.presetKind == KIND_REAL) {
            EXPECT_EQ(r->real, c.preset) << c.name;
        }
    }
    // A freed list or map id inside the table is ignored; a freed stack id is not.
    const double list = CallReal("ds_list_create", {});
    const double stack = CallReal("ds_stack_create", {});
    TestValue r;
    CallBuiltin("ds_list_destroy", r, {list});
    CallBuiltin("ds_stack_destroy", r, {stack});
    EXPECT_EQ(ReportSeenDuring([&] { CallBuiltin("ds_list_destroy", r, {list}); }).text, "");
    EXPECT_TRUE(ReportSeenDuring([&] { CallBuiltin("ds_stack_destroy", r, {stack}); }).Contains(kBadId));
}

TEST_F(DsBuiltinTest, ArgumentRulesOfTheFamily)
{
    // Nested ids must be plain reals naming a live structure.
    const double m = CallReal("ds_map_create", {});
    EXPECT_TRUE(ReportSeenDuring([&] { EXPECT_EQ(CallReal("ds_map_add_list", {m, "k", 3}), 0.0); })
                    .Contains("Invalid list index for value"));
    EXPECT_TRUE(ReportSeenDuring([&] { EXPECT_EQ(CallReal("ds_map_replace_map", {m, "k", "0"}), 0.0); })
                    .Contains("Invalid map index for value"));
    EXPECT_EQ(CallReal("ds_map_size", {m}), 0.0);

    // ds_grid_resize to a dimension of 0 is fatal; 0.3 passes the check.
    const double g = CallReal("ds_grid_create", {3, 2});
    TestValue r;
    const SeenReport fatal = ReportSeenDuring([&] { CallBuiltin("ds_grid_resize", r, {g, 0, 3}); });
    EXPECT_TRUE(fatal.Contains("Error: Can not resize a grid with a dimension of 0")) << fatal.text;
    EXPECT_TRUE(fatal.fatal);
    EXPECT_EQ(CallReal("ds_grid_width", {g}), 3.0);
    CallBuiltin("ds_grid_resize", r, {g, 0.3, 3});
    EXPECT_EQ(CallReal("ds_grid_width", {g}), 0.0);
    EXPECT_EQ(CallReal("ds_grid_height", {g}), 3.0);

    // _read takes its text through the string fetcher.
    const double l = CallReal("ds_list_create", {});
    CallBuiltin("ds_list_add", r, {l, 7});
    const SeenReport typeError = ReportSeenDuring([&] { CallBuiltin("ds_list_read", r, {l, 12}); });
    EXPECT_TRUE(typeError.Contains("argument 2 incorrect type expecting a String")) << typeError.text;
    EXPECT_EQ(CallReal("ds_list_size", {l}), 1.0);

    // Silent cases: enqueue without values, grid sort with the wrong arguments.
    const double q = CallReal("ds_queue_create", {});
    EXPECT_EQ(ReportSeenDuring([&] { CallBuiltin("ds_queue_enqueue", r, {q}); }).text, "");
    EXPECT_EQ(ReportSeenDuring([&] {
                  CallBuiltin("ds_grid_sort", r, {g, 0});
                  CallBuiltin("ds_grid_sort", r, {99, 0, 1});
                  CallBuiltin("ds_grid_sort", r, {g, "0", 1});
              }).text,
              "");
}

TEST_F(DsBuiltinTest, StacksQueuesAndTheirTexts)
{
    const double s = CallReal("ds_stack_create", {});
    const double s2 = CallReal("ds_stack_create", {});
    const double s3 = CallReal("ds_stack_create", {});
    TestValue r;
    CallBuiltin("ds_stack_push", r, {s3 - 0.1, 1, 2, 3});   // the id is truncated: s2
    EXPECT_EQ(CallReal("ds_stack_size", {s2}), 3.0);
    CallBuiltin("ds_stack_push", r, {s, "a", 2});
    EXPECT_EQ(CallReal("ds_stack_pop", {s}), 2.0);
    EXPECT_EQ(CallText("ds_stack_top", {s}), "a");
    EXPECT_EQ(CallText("ds_stack_pop", {s}), "a");
    EXPECT_EQ(CallReal("ds_stack_pop", {s}), 0.0);   // empty: real 0
    EXPECT_EQ(CallReal("ds_stack_empty", {s}), 1.0);

    const std::string text = CallText("ds_stack_write", {s2});
    CallBuiltin("ds_stack_read", r, {s, text.c_str()});
    EXPECT_EQ(CallReal("ds_stack_pop", {s}), 3.0);
    EXPECT_EQ(CallText("ds_stack_write", {s2}), text);

    const double q = CallReal("ds_queue_create", {});
    CallBuiltin("ds_queue_enqueue", r, {q, 1, 2, 3});
    EXPECT_EQ(CallReal("ds_queue_head", {q}), 1.0);
    EXPECT_EQ(CallReal("ds_queue_tail", {q}), 3.0);
    EXPECT_EQ(CallReal("ds_queue_dequeue", {q}), 1.0);
    const double q2 = CallReal("ds_queue_create", {});
    CallBuiltin("ds_queue_read", r, {q2, CallText("ds_queue_write", {q}).c_str()});
    EXPECT_EQ(CallReal("ds_queue_size", {q2}), 2.0);
    EXPECT_EQ(CallReal("ds_queue_dequeue", {q2}), 2.0);

    // The legacy flag is used only with exactly three arguments above 0.
    const std::string legacy = "6500000001000000" "01000000" "0000000000000000" "02000000" "6869";
    CallBuiltin("ds_stack_read", r, {s, legacy.c_str(), 1});
    EXPECT_EQ(CallText("ds_stack_top", {s}), "hi");
    CallBuiltin("ds_stack_read", r, {s, legacy.c_str(), 0});   // packed: a text of length 0
    EXPECT_EQ(CallText("ds_stack_top", {s}), "");
}

TEST_F(DsBuiltinTest, ListsAndMapsGiveValuesWithoutMarks)
{
    const double l = CallReal("ds_list_create", {});
    const double inner = CallReal("ds_map_create", {16});
    EXPECT_EQ(DsMap_Get(int32_t(inner))->BucketCount(), 16);
    TestValue r;
    CallBuiltin("ds_list_add", r, {l, inner, "b"});
    EXPECT_EQ(CallReal("ds_list_mark_as_map", {l, 0}), inner);
    TestValue v;
    CallBuiltin("ds_list_find_value", v, {l, 0});
    EXPECT_EQ(v->kind, uint32_t(KIND_REAL));   // the mark bits are not handed out
    EXPECT_EQ(CallText("ds_list_set_post", {l, 1, "c"}), "b");
    EXPECT_EQ(CallText("ds_list_set_pre", {l, 1, "d"}), "d");
    EXPECT_EQ(CallReal("ds_list_find_index", {l + 0.9, "d"}), 1.0);   // truncated id
    CallBuiltin("ds_list_destroy", r, {l});
    EXPECT_EQ(DsMap_Get(int32_t(inner)), nullptr);   // the marked map went with its list

    const double m = CallReal("ds_map_create", {});
    EXPECT_EQ(CallReal("ds_map_add", {m, "a", 1}), 1.0);
    EXPECT_EQ(CallReal("ds_map_add", {m, "a", 2}), 0.0);
    EXPECT_EQ(CallReal("ds_map_set_post", {m, "a", 3}), 1.0);
    EXPECT_EQ(CallReal("ds_map_set_post", {m, "b", 4}), 4.0);
    EXPECT_EQ(CallReal("ds_map_replace", {m, "b", 5}), 1.0);
    EXPECT_EQ(CallText("ds_map_write", {m}), "1:62:4014,1:61:4008");
    const double m2 = CallReal("ds_map_create", {});
    CallBuiltin("ds_map_read", r, {m2, "1:62:4014,1:61:4008", 1});
    EXPECT_EQ(CallText("ds_map_find_first", {m2}), "b");
    EXPECT_EQ(CallReal("ds_map_find_value", {m2, "a"}), 3.0);
    TestValue none;
    CallBuiltin("ds_map_find_next", none, {m2, "a"});
    EXPECT_TRUE(none->IsUndefined());
    // ds_map_set_pre gives the value even for a bad id.
    EXPECT_TRUE(ReportSeenDuring([&] { EXPECT_EQ(CallReal("ds_map_set_pre", {77, "k", 6}), 6.0); }).Contains(kBadId));
}

TEST_F(DsBuiltinTest, PriorityQueuesAndGrids)
{
    const double p = CallReal("ds_priority_create", {});
    TestValue r;
    TestValue found;
    CallBuiltin("ds_priority_find_min", found, {p});
    EXPECT_TRUE(found->IsUndefined());
    EXPECT_EQ(CallReal("ds_priority_delete_min", {p}), 0.0);
    CallBuiltin("ds_priority_add", r, {p, "a", 5});
    CallBuiltin("ds_priority_add", r, {p, "b", 3});
    CallBuiltin("ds_priority_add", r, {p, "c", 3});
    EXPECT_EQ(CallText("ds_priority_find_min", {p}), "b");
    EXPECT_EQ(CallText("ds_priority_delete_max", {p}), "a");
    EXPECT_EQ(CallReal("ds_priority_find_priority", {p, "c"}), 3.0);
    const double p2 = CallReal("ds_priority_create", {});
    CallBuiltin("ds_priority_read", r, {p2, CallText("ds_priority_write", {p}).c_str()});
    EXPECT_EQ(CallReal("ds_priority_size", {p2}), 2.0);

    const double g = CallReal("ds_grid_create", {3, 2});
    EXPECT_EQ(CallReal("ds_grid_set_pre", {g, 1, 1, 4}), 4.0);
    TestValue outside;
    const std::string log = DsCaptureConsole(false, [&] { CallBuiltin("ds_grid_set_pre", outside, {g, 3, 0, 5}); });
    EXPECT_EQ(log, "Grid 0, index out of bounds writing [3,0] - size is [3,2]\n");
    EXPECT_TRUE(outside->IsUndefined());
    EXPECT_EQ(CallReal("ds_grid_set_post", {g, 1, 1, 6}), 4.0);
    CallBuiltin("ds_grid_add_region", r, {g, 5, 5, -1, -1, 1});
    EXPECT_EQ(CallReal("ds_grid_get_sum", {g, 0, 0, 2, 1}), 12.0);
    EXPECT_EQ(CallReal("ds_grid_get_max", {g, 0, 0, 2, 1}), 7.0);
    EXPECT_EQ(CallReal("ds_grid_value_x", {g, 0, 0, 2, 1, 7}), 1.0);
    EXPECT_EQ(CallReal("ds_grid_value_y", {g, 0, 0, 2, 1, 8}), -1.0);
    EXPECT_EQ(CallReal("ds_grid_value_disk_exists", {g, 1, 1, 0, 7}), 1.0);
    const double g2 = CallReal("ds_grid_create", {1, 1});
    CallBuiltin("ds_grid_read", r, {g2, CallText("ds_grid_write", {g}).c_str()});
    EXPECT_EQ(CallReal("ds_grid_get", {g2, 1, 1}), 7.0);
    EXPECT_EQ(CallReal("ds_grid_width", {g2}), 3.0);
    CallBuiltin("ds_grid_set_grid_region", r, {g2, g, 1, 1, 1, 1, 0, 0});
    EXPECT_EQ(CallReal("ds_grid_get", {g2, 0, 0}), 7.0);
    EXPECT_EQ(CallReal("ds_exists", {g2, DS_KIND_GRID}), 1.0);
}

} // namespace dsbuiltin_test
