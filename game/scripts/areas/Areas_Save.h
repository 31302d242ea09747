// What the save-file scripts share: log lines, the failed-handle test, whole
// files written and read back, and the checks that tell a save line from a
// damaged one.
#pragma once

#include <vector>

#include "game/support/Support_Script.h"

namespace qvx_units {

// The save version written into every character and stash file.
inline constexpr double kSaveVersion = 0.653;


struct SaveSteps : qvx::Script {
    using Script::Script;

    // One line of the run's log.
    void Log(const qvx::Value& text);

    // A value as a number for tests and comparisons: a missing value, a text
    // or an array is 0 (the plain conversion would stop the game on them).
    static qvx::Real Num(const qvx::Value& v)
    {
        return v.IsUndefined() || v.IsString() || v.IsArray() ? qvx::Real(0) : v.AsReal();
    }
    static bool True(const qvx::Value& v) { return qvx::Truth(Num(v)); }

    // A handle equal to -1 (within the epsilon) is a failed open.
    static bool Failed(const qvx::Value& handle) { return handle.AsReal() == qvx::Real(-1); }

    // Writes the lines with a line end after each but the last (after the
    // last too when endLast) and closes the handle.
    void WriteLines(const qvx::Value& handle, const std::vector<qvx::Value>& lines, bool endLast);

    // True when the file at path reads back with the expected lines from
    // line 1 on (an undefined entry is not compared, a number is compared
    // with the number the line starts with). The runner writes a
    // file at its close and cannot report a failure there, so every save
    // reads its work back before it calls itself successful.
    bool ReadsBack(const qvx::Value& path, const std::vector<qvx::Value>& expected);

    // The first `count` lines of a file (missing lines read as ""); false
    // when it does not open.
    bool ReadLines(const qvx::Value& path, int count, std::vector<qvx::Value>* lines);

    // Renames a damaged file that has no backup to "<path>.damaged" (an older
    // one of that name goes) and logs it, so that the next save does not
    // overwrite what might still be rescued.
    void SetAsideDamaged(const qvx::Value& path);

    // The text forms as the write built-ins make them: hexadecimal digits
    // behind the kind code of a list or grid, typed key:value entries joined
    // by "," for a map (the empty map writes the empty text).
    static bool IsListText(const qvx::Value& text);
    static bool IsGridText(const qvx::Value& text);
    static bool IsMapText(const qvx::Value& text);
};

} // namespace qvx_units
