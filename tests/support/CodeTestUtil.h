// A fixture for tests of code compiled at run time: a loaded game without
// code entries (texts compile at load) whose scripts are texts, the tree
// interpreter chosen, an object with two instances to run code for, and the
// globals, declarations and game options put back afterwards.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Files/Code/Code_Main.h"
#include "support/GameDataTestUtil.h"

struct CObjectInstance;

// The message of the last compile or run error ("" when none), without the
// line and position around it.
std::string CodeTextTest_Message();

class CodeTextTest : public GameDataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a game whose scripts are these {name, text} pairs and compiles
    // them; false when loading or a compilation failed.
    bool LoadScripts(const std::vector<std::pair<std::string, std::string>>& scripts);

    // Compiles a text into a new unit that lives until the test ends; the
    // unit whether or not compiling succeeded.
    CCode* Compile(const std::string& text, bool expression = false);
    // Compiles and runs a program for `self` (other: `other`); its result in
    // `result`. False when compiling or running failed.
    bool Run(const std::string& text, ScriptValue* result = nullptr);
    static std::string Message() { return CodeTextTest_Message(); }
    // The position (column, from 1) the last error names, or 0.
    static int Column();
    // The value of self's variable `name` (element 0) as a real.
    double Real(const char* name);
    std::string Text(const char* name);

    CObjectInstance* self = nullptr;
    CObjectInstance* other = nullptr;

private:
    std::vector<std::unique_ptr<std::string>> texts;
    std::vector<std::unique_ptr<CCode>> units;
    bool savedTree = false;
    bool savedAhead = true;
    bool savedUnsetIsError = false;
    int savedSlotCount = 0;
};
