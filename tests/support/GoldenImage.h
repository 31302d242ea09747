// Golden images: a rendered picture compared with a reference PNG kept under
// tests/golden. The reference is written (or rewritten) only when the
// environment variable LOOMCRAFT_UPDATE_GOLDEN is 1; otherwise a missing
// reference fails, so CI always compares against the committed file. On a
// mismatch the rendered picture is saved beside the test program as
// "<name>.actual.png" for a look.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct GoldenTolerance {
    int channel = 8;          // largest difference of one channel still counted as equal
    double share = 0.002;     // share of the pixels allowed to differ by more
};

// `argb` holds width x height pixels, 0xAARRGGBB, rows from the top.
::testing::AssertionResult Golden_Matches(const std::string& name, int width, int height,
                                          const std::vector<uint32_t>& argb, GoldenTolerance tolerance = {});
