// The front phases of code compiled at run time: tokens, names, the parse
// tree and constant folding.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Phase1.h"
#include "Files/Code/Code_Phase2.h"
#include "Files/Code/Code_Phase3.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Main.h"
#include "support/CodeTestUtil.h"
#include "support/ValueTestUtil.h"

namespace code_compiler_test {

struct Token {
    int32_t kind;
    int32_t position;
    std::string text;
    bool operator==(const Token& o) const { return kind == o.kind && position == o.position && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const Token& t)
{
    return os << "{" << t.kind << "," << t.position << ",\"" << t.text << "\"}";
}

// The tokens of a text, or the tokens read before the error.
std::vector<Token> Tokens(const char* text, bool* ok = nullptr)
{
    CCode code(text, false);
    SCodeTokenList list;
    CodeError_Reset();
    const bool result = Code_Tokenize(&code, &list);
    if (ok != nullptr) *ok = result;
    std::vector<Token> out;
    for (int32_t i = 0; i < list.count; ++i) {
        const SCodeToken& t = list.tokens[i];
        out.push_back({t.kind, t.position, t.text != nullptr ? t.text : ""});
    }
    Code_FreeTokens(&list);
    return out;
}

std::vector<int32_t> Kinds(const char* text)
{
    std::vector<int32_t> kinds;
    for (const Token& t : Tokens(text)) kinds.push_back(t.kind);
    return kinds;
}

TEST(CodeTokeniser, ReadsEachFormIntoItsKind)
{
    EXPECT_EQ(Tokens(""), (std::vector<Token>{{TOKEN_END, 3, ""}}));
    EXPECT_EQ(Tokens("a=1"), (std::vector<Token>{{0, 0, "a"}, {101, 1, "="}, {1, 2, "1"}, {-2, 6, ""}}));
    EXPECT_EQ(Kinds("a:=1"), (std::vector<int32_t>{0, 101, 1, -2}));
    EXPECT_EQ(Kinds("<> != << <= =< /="), (std::vector<int32_t>{207, 207, 221, 205, 101, 204, 105, -2}));
    EXPECT_EQ(Kinds("If BEGIN begin globalvar globalvars and xor div mod not or end"),
              (std::vector<int32_t>{0, 0, 11, 30, 0, 201, 216, 214, 215, 203, 202, 12, -2}));
    EXPECT_EQ(Kinds("{}()[];,.:|=&=^= && || ^^ ! % & | ^ ~ >> >= > < == + - * / += -= *="),
              (std::vector<int32_t>{11, 12, 106, 107, 110, 111, 108, 109, 112, 113, 114, 115, 116, 201, 202, 216, 203,
                                    215, 218, 217, 219, 220, 222, 208, 209, 204, 206, 210, 211, 212, 213, 102, 103,
                                    104, -2}));
    // No "0x" form; a number has one point and no exponent.
    EXPECT_EQ(Tokens("0x1F"), (std::vector<Token>{{1, 0, "0"}, {0, 1, "x1F"}, {-2, 7, ""}}));
    EXPECT_EQ(Tokens("1.2.3 5e2"), (std::vector<Token>{{1, 0, "1.2"}, {1, 3, ".3"}, {1, 6, "5"}, {0, 7, "e2"},
                                                       {-2, 12, ""}}));
    EXPECT_EQ(Tokens("$ff $"), (std::vector<Token>{{1, 0, "$ff"}, {1, 4, "$"}, {-2, 8, ""}}));
}

TEST(CodeTokeniser, StringsCommentsAndWhiteSpace)
{
    EXPECT_EQ(Tokens("'say \"hi\"' \"it's\""), (std::vector<Token>{{2, 1, "say \"hi\""}, {2, 12, "it's"}, {-2, 20, ""}}));
    // An unterminated string runs to the buffer's end, less its last space.
    EXPECT_EQ(Tokens("\"ab"), (std::vector<Token>{{2, 1, "ab  "}, {-2, 6, ""}}));
    EXPECT_EQ(Kinds("a // note\nb /* c */ d"), (std::vector<int32_t>{0, 0, 0, -2}));
    EXPECT_EQ(Kinds("/*/ a"), (std::vector<int32_t>{0, -2}));   // "/*/" is already a whole comment
    EXPECT_EQ(Kinds("a // last line"), (std::vector<int32_t>{0, -2}));
    // A non-ASCII letter is skipped like a space and cuts the word.
    EXPECT_EQ(Tokens("na\xC3\xAFve"), (std::vector<Token>{{0, 0, "na"}, {0, 4, "ve"}, {-2, 9, ""}}));
    // A word of any length is read whole.
    const std::string longWord(2000, 'w');
    EXPECT_EQ(Tokens(longWord.c_str())[0].text, longWord);
}

TEST(CodeTokeniser, AStrayCharacterFailsAtItsOffset)
{
    for (const char* text : {"a = #", "a = ?", "x @", "`", "\\", "a\x7f"}) {
        bool ok = true;
        const std::vector<Token> read = Tokens(text, &ok);
        EXPECT_FALSE(ok) << text;
        ASSERT_NE(LastCompileError, nullptr);
        EXPECT_NE(std::string(LastCompileError).find("Unexpected symbol."), std::string::npos) << text;
        EXPECT_EQ(read.back().kind, TOKEN_ERROR);
        EXPECT_EQ(read.back().position, static_cast<int32_t>(std::string(text).size()) - 1) << text;
    }
    CodeError_Reset();
}

TEST(CodeTokeniser, AUnitWithoutTextGetsOneEndToken)
{
    EXPECT_EQ(Tokens(nullptr), (std::vector<Token>{{TOKEN_END, 0, ""}}));
}

// ---- Names, parse trees and folding need the registries of a loaded game ----------------------

class CodeCompilerTest : public CodeTextTest {
protected:
    // The resolved tokens of a text.
    std::vector<SResolvedToken> Resolve(const char* text, bool* ok)
    {
        CCode code(text, false);
        SCodeTokenList tokens;
        SResolvedTokenList resolved;
        CodeError_Reset();
        *ok = Code_Tokenize(&code, &tokens) && Code_ResolveNames(&code, &tokens, &resolved);
        std::vector<SResolvedToken> out;
        for (int32_t i = 0; i < resolved.count; ++i) {
            out.push_back(resolved.tokens[i]);
            ScriptValue_SetReal(&out.back().value, 0.0);
            if (resolved.tokens[i].value.IsReal()) out.back().value.real = resolved.tokens[i].value.real;
        }
        Code_FreeTokens(&tokens);
        Code_FreeResolvedTokens(&resolved);
        return out;
    }

    // The message of compiling a text that must fail.
    std::string Failure(const std::string& text, bool expression = false)
    {
        Compile(text, expression);
        EXPECT_TRUE(EvalErrorFlag) << text;
        return Message();
    }
};

TEST_F(CodeCompilerTest, NamesResolveToFunctionsConstantsAndVariables)
{
    ASSERT_TRUE(LoadScripts({{"scrFirst", "return 1"}, {"scrSecond", "return 2"}}));
    bool ok = false;
    std::vector<SResolvedToken> r = Resolve("$1F $ff $FF .5 5. scrSecond() scrSecond is_real(noone) newName x", &ok);
    ASSERT_TRUE(ok) << Message();
    ASSERT_EQ(r.size(), 16u);
    for (int i : {0, 1, 2, 3, 4}) EXPECT_EQ(r[i].kind, TOKEN_CONSTANT) << i;
    EXPECT_EQ(r[0].value.real, 31.0);
    EXPECT_EQ(r[1].value.real, 255.0);
    EXPECT_EQ(r[2].value.real, 255.0);
    EXPECT_EQ(r[3].value.real, 0.5);
    EXPECT_EQ(r[4].value.real, 5.0);
    EXPECT_EQ(r[5].kind, TOKEN_FUNCTION);
    EXPECT_EQ(r[5].id, FUNCTION_ID_SCRIPT_BASE + 1);
    EXPECT_EQ(r[8].kind, TOKEN_CONSTANT);   // a script name without "(" is its index
    EXPECT_EQ(r[8].value.real, 1.0);
    EXPECT_EQ(r[9].kind, TOKEN_FUNCTION);
    EXPECT_LT(r[9].id, FUNCTION_ID_SCRIPT_BASE);
    EXPECT_EQ(r[11].kind, TOKEN_CONSTANT);
    EXPECT_EQ(r[11].value.real, -4.0);
    EXPECT_EQ(r[13].kind, TOKEN_VARIABLE);
    EXPECT_EQ(r[13].id, Variable_FindId("newName"));
    EXPECT_GE(r[13].id, CODE_VARIABLE_ID_BASE);
    EXPECT_EQ(r[14].kind, TOKEN_VARIABLE);
    EXPECT_LT(r[14].id, CODE_VARIABLE_ID_BASE);   // a built-in variable
    EXPECT_EQ(r[15].kind, TOKEN_END);

    r = Resolve("a = foo (1)", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Message(), "Unknown function or script: foo");
    EXPECT_EQ(Column(), 5);
}

TEST_F(CodeCompilerTest, ProgramsParseIntoTheirTrees)
{
    const SCodeTreeNode* root = &Compile("")->root;
    EXPECT_EQ(root->kind, CodeNode_EmptyProgram);
    EXPECT_EQ(Compile("", true)->kind, CODE_KIND_CONSTANT);

    // A program that is one block is that block.
    root = &Compile("{ a = 1; b = 2 }")->root;
    EXPECT_EQ(root->kind, CodeNode_Block);
    EXPECT_EQ(root->childCount, 2);

    root = &Compile("; a = 1;;; exit")->root;
    ASSERT_EQ(root->childCount, 3);
    EXPECT_EQ(root->children[0].kind, CodeNode_Empty);
    EXPECT_EQ(root->children[1].kind, CodeNode_Assign);
    EXPECT_EQ(root->children[2].kind, CodeNode_Exit);

    // The else belongs to the inner if.
    root = &Compile("if a if b x = 1 else x = 2")->root;
    ASSERT_EQ(root->children[0].kind, CodeNode_If);
    EXPECT_EQ(root->children[0].childCount, 2);
    EXPECT_EQ(root->children[0].children[1].kind, CodeNode_If);
    EXPECT_EQ(root->children[0].children[1].childCount, 3);

    root = &Compile("var a, b c")->root;
    ASSERT_EQ(root->children[0].kind, CodeNode_Var);
    EXPECT_EQ(root->children[0].childCount, 3);

    // Labels are statements of the switch body, in written order.
    root = &Compile("switch x begin case 1: y = 1 case n: break default: y = 3 end")->root;
    const SCodeTreeNode& sw = root->children[0];
    ASSERT_EQ(sw.kind, CodeNode_Switch);
    ASSERT_EQ(sw.childCount, 7);
    EXPECT_EQ(sw.children[1].kind, CodeNode_ConstantCase);
    EXPECT_EQ(sw.children[3].kind, CodeNode_Case);
    EXPECT_EQ(sw.children[5].kind, CodeNode_Default);

    root = &Compile("a[1, 2] = 3; b[] = 1; f[0,] = 2")->root;
    EXPECT_EQ(root->children[0].children[0].childCount, 3);
    EXPECT_EQ(root->children[1].children[0].childCount, 1);
    EXPECT_EQ(root->children[2].children[0].childCount, 2);

    // a - b - c is (a - b) - c; prefix operators bind tighter than binary ones.
    root = &Compile("r = a - b - c", true)->root;
    EXPECT_EQ(root->kind, CodeNode_Binary);
    EXPECT_EQ(root->id, TOKEN_ASSIGN);   // "=" inside an expression compares
    root = &Compile("-a * b - c", true)->root;
    ASSERT_EQ(root->kind, CodeNode_Binary);
    EXPECT_EQ(root->id, TOKEN_MINUS);
    EXPECT_EQ(root->children[0].id, TOKEN_TIMES);
    EXPECT_EQ(root->children[0].children[0].kind, CodeNode_Unary);

    // a.b.c: c's target is b, whose target is a.
    root = &Compile("a.b.c", true)->root;
    ASSERT_EQ(root->kind, CodeNode_Variable);
    EXPECT_EQ(root->id, Variable_FindId("c"));
    EXPECT_EQ(root->children[0].id, Variable_FindId("b"));
    EXPECT_EQ(root->children[0].children[0].kind, CodeNode_SimpleVariable);
}

TEST_F(CodeCompilerTest, ParseErrorsNameTheirFaultAtTheOffendingToken)
{
    ASSERT_TRUE(LoadScripts({{"scrAny", "return 0"}}));
    struct Case {
        const char* text;
        const char* message;
        int column;
    };
    const std::string seventeen = "scrAny(" + std::string("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1") + ")";
    const Case cases[] = {
        {"{ } ;", "Program ends before end of the code.", 5},
        {"{ a = 1", "Symbol  } expected.", 8},
        {"var x", "Cannot redeclare a builtin variable.", 5},
        {"a[1,2,3] = 1", "Only 1- and 2-dimensional arrays are supported.", 10},
        {seventeen.c_str(), "Wrong number of arguments to function or script.", 41},
        {"is_real(1, 2)", "Wrong number of arguments to function or script.", 13},
        {"a + 1", "Assignment operator expected.", 3},
        {"for (;;) {}", "Unexpected symbol in expression.", 8},
        {"return;", "Unexpected symbol in expression.", 7},
        {"var a = 1", "Unexpected symbol in expression.", 7},
        {"scrAny().y = 1", "Unexpected symbol in expression.", 9},
        {"a.scrAny() = 1", "Variable name expected.", 3},
        {"1 = 2", "Variable name expected.", 3},
        {"do a = 1 b = 2", "Keyword until expected.", 10},
        {"for a = 1", "Symbol ( expected.", 5},
        {"switch a b = 1", "Symbol {  expected.", 10},
        {"case 1 a = 2", "Symbol : expected.", 8},
        {"a = (1", "Symbol ) expected.", 7},
        {"a = scrAny(1", "Symbol , or ) expected.", 13},
        {"a = scrAny(", "Symbol ) expected.", 12},
        {"a = b[1 2]", "Symbol , or ] expected.", 9},
        {"a = b[", "Symbol ] expected.", 7},
        {"if a", "Unexpected end of code reached.", 5},
        {"\"t\".x = 1", "Left hand side must be a real value.", 2},
        {"a = 1 / 0", "Division by 0.", 9},
        {"a = 1 - \"s\"", "Wrong type of arguments to -.", 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Failure(c.text), c.message) << c.text;
        EXPECT_EQ(Column(), c.column) << c.text;
    }
}

TEST_F(CodeCompilerTest, ConstantsFoldAndTargetsSettle)
{
    struct Folded {
        const char* text;
        double value;
    };
    for (const Folded& f : {Folded{"2 + 3 * 4", 14}, Folded{"!0.7", 0}, Folded{"-(2)", -2}, Folded{"~0", -1},
                            Folded{"7 mod -3", 1}, Folded{"1 < 2 < 3", 1}}) {
        CCode* code = Compile(f.text, true);
        ASSERT_EQ(code->kind, CODE_KIND_CONSTANT) << f.text;
        EXPECT_EQ(code->constant.real, f.value) << f.text;
    }
    CCode* joined = Compile("\"a\" + \"b\"", true);
    ASSERT_EQ(joined->kind, CODE_KIND_CONSTANT);
    EXPECT_EQ(TextOf(&joined->constant), "ab");

    // Targets: -5 global, -6 none written, -7 after a "var" anywhere before.
    const SCodeTreeNode* root =
        &Compile("global.s = 1; s = 2; if 1 { var s } s = 3; a[1] = 4; var a; a[1] = 5; (1 + 1).s = 6; self.s = 7")->root;
    auto target = [&](int statement) { return root->children[statement].children[0]; };
    EXPECT_EQ(target(0).kind, CodeNode_SimpleVariable);
    EXPECT_EQ(target(0).target, TARGET_GLOBAL);
    EXPECT_EQ(target(1).target, TARGET_AS_SELF);
    EXPECT_EQ(target(3).target, TARGET_LOCAL);
    EXPECT_EQ(target(4).kind, CodeNode_Variable);   // an index keeps kind 7
    EXPECT_EQ(target(4).children[0].value.real, TARGET_AS_SELF);
    EXPECT_EQ(target(6).children[0].value.real, TARGET_LOCAL);
    EXPECT_EQ(target(7).kind, CodeNode_SimpleVariable);
    EXPECT_EQ(target(7).target, 2);
    EXPECT_EQ(target(8).target, TARGET_SELF);
    // A name declared in one unit is not local in the next.
    EXPECT_EQ(Compile("s = 1")->root.children[0].children[0].target, TARGET_AS_SELF);
}

TEST_F(CodeCompilerTest, NestingIsLimitedAndCompilingIsLinear)
{
    // The end token lies past the text: errors there name the text's end.
    std::string terms = "a = 1";
    std::string nestedIndexes;
    std::string dots = "x = a";
    for (int i = 0; i < 50000; ++i) {
        terms += "+1";
        dots += ".b";
        nestedIndexes += "a[";
    }
    const std::string deep[] = {"r = " + std::string(100000, '(') + "1" + std::string(100000, ')'),
                                "r = " + std::string(100000, '-') + "1", terms, dots, std::string(100000, '{'),
                                "r = " + nestedIndexes};
    for (const std::string& program : deep)
        EXPECT_EQ(Failure(program), "Code is nested too deeply.") << program.substr(0, 8);
    // Nesting up to the limit compiles.
    EXPECT_EQ(Compile(std::string(900, '(') + "1" + std::string(900, ')'), true)->kind, CODE_KIND_CONSTANT);

    // A megabyte of statements compiles well within a second.
    std::string big;
    while (big.size() < (1u << 20)) big += "value = value + 1; text = \"word\"; ";
    const auto start = std::chrono::steady_clock::now();
    CCode* code = Compile(big);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(code->root.kind, CodeNode_Block);
    EXPECT_FALSE(EvalErrorFlag) << Message();
    EXPECT_LT(seconds, 10.0);   // quadratic growth would take minutes
}

} // namespace code_compiler_test
