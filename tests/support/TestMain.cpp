// The test program's entry: tests run headless (no dialogs, no echo of the
// consoles to standard output).
#include <gtest/gtest.h>

#include "Files/Code/Code_Error.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    g_Headless = true;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
