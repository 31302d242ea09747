// Tests that need what a machine may lack (a window with a GL context, the
// DejaVu fonts, the game data the build makes) skip where it is missing,
// except under CI (the environment variable CI set, as .ci/run sets it to
// "true"): there what is missing points to a broken driver or install step, so
// the test fails with the reason instead of passing silently.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

inline bool Requirement_UnderCI()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && ci[0] != 0 && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
}

// Returns from the calling function (a test body, SetUp or a helper they
// call): a fatal failure under CI, a skip elsewhere.
#define REQUIREMENT_MISSING(reason)                                                                        \
    do {                                                                                                   \
        if (Requirement_UnderCI()) GTEST_FAIL() << (reason) << " (under CI a missing requirement fails)"; \
        GTEST_SKIP() << (reason);                                                                          \
    } while (0)
