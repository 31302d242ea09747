#include "Port/Win32/Process.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace process_test {

std::vector<std::string> Split(const char* text)
{
    const size_t length = std::strlen(text);
    std::vector<char> out(2 * length + 2);
    std::vector<const char*> starts(length / 2 + 1);
    const int n = Port_SplitCommandLine(text, out.data(), starts.data(), static_cast<int>(starts.size()));
    return std::vector<std::string>(starts.begin(), starts.begin() + n);
}

TEST(SplitCommandLineTest, BlanksSeparateAndQuotesGroup)
{
    const struct {
        const char* text;
        std::vector<std::string> arguments;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b", {"a", "b"}},
        {"  \"x y\"\tz ", {"x y", "z"}},
        {"say \\\"hi\\\"", {"say", "\"hi\""}},
        {"\"\" x", {"", "x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"open", {"open"}},
        {"c:\\dir\\file", {"c:\\dir\\file"}},
        {"; rm -rf $HOME", {";", "rm", "-rf", "$HOME"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Split(c.text), c.arguments) << c.text;
}

TEST(ProcessTest, AStartedProcessIsSeenRunningUntilItEnds)
{
    const char* const arguments[] = {"sleep", "0.2", nullptr};
    PortProcess* process = Port_StartProcess("sleep", arguments, nullptr);
    ASSERT_NE(process, nullptr);
    EXPECT_TRUE(Port_ProcessRunning(process));
    int polls = 0;
    while (Port_ProcessRunning(process) && polls < 1000) {
        usleep(10000);
        ++polls;
    }
    EXPECT_FALSE(Port_ProcessRunning(process));
    Port_CloseProcess(process);
    Port_CloseProcess(nullptr);
    EXPECT_FALSE(Port_ProcessRunning(nullptr));
    EXPECT_FALSE(Port_IsExecutableFile("/"));
    EXPECT_FALSE(Port_IsExecutableFile(nullptr));
    EXPECT_TRUE(Port_IsExecutableFile("/bin/sh"));
}

} // namespace process_test
