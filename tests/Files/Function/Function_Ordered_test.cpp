#include "Files/Function/Function_Ordered.h"

#include <gtest/gtest.h>

#include "Files/Function/Function_Families.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "support/BuiltinTestUtil.h"

namespace {
void OrderedTestA(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, 7.0);
}
} // namespace

TEST(FunctionOrdered, NamesKeepTheirPlacesAliasesShareAndMissingHandlersAreMarked)
{
    BuiltinTableScope scope;
    const SOrderedBuiltin list[] = {
        {"ordered_missing", 1, nullptr},
        {"ordered_a", 2, nullptr},
        {"ordered_a_alias", 2, "ordered_a"},
    };
    Builtin_Offer("ordered_a", OrderedTestA);
    Builtin_RegisterInOrder(list, 3);
    ASSERT_EQ(g_BuiltinFunctionCount, 3);
    int32_t id = -1;
    ASSERT_TRUE(Function_FindId("ordered_a_alias", &id));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(g_BuiltinFunctions[1].handler, g_BuiltinFunctions[2].handler);
    EXPECT_EQ(g_BuiltinFunctions[0].argCount, 1);
    EXPECT_TRUE(Builtin_IsNotBuilt("ordered_missing"));
    EXPECT_FALSE(Builtin_IsNotBuilt("ordered_a"));

    SeamLog_Clear();
    EXPECT_DOUBLE_EQ(CallReal("ordered_missing", {1}), 0.0);
    EXPECT_EQ(SeamLog_CountOf("Builtin_NotBuiltYet"), 1);
    EXPECT_DOUBLE_EQ(CallReal("ordered_a_alias", {1, 2}), 7.0);

    // Offers are used once: a second family registers without them.
    const SOrderedBuiltin again[] = {{"ordered_b", 0, "ordered_a"}};
    Builtin_RegisterInOrder(again, 1);
    EXPECT_TRUE(Builtin_IsNotBuilt("ordered_b"));
}

TEST(FunctionOrdered, GraphicsFamilyRegistersItsFixedOrder)
{
    BuiltinTableScope scope;
    RegisterGraphicFunctions();
    ASSERT_EQ(g_BuiltinFunctionCount, 282);
    EXPECT_STREQ(g_BuiltinFunctions[0].name, "display_get_width");
    EXPECT_STREQ(g_BuiltinFunctions[281].name, "draw_get_swf_aa_level");
    int32_t color = -1, colour = -1;
    ASSERT_TRUE(Function_FindId("draw_set_color", &color));
    ASSERT_TRUE(Function_FindId("draw_set_colour", &colour));
    EXPECT_EQ(colour, color + 1);
    EXPECT_EQ(g_BuiltinFunctions[color].handler, g_BuiltinFunctions[colour].handler);
    EXPECT_FALSE(Builtin_IsNotBuilt("window_set_caption"));
}
