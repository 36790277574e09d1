// The program's own options: --help and --version answer and end the program
// with exit code 0; Qt's options, and no options at all, go on to the window.

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "tests/app/QStringPrinter.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace {

enum class Expected { Window, Help, Version };

struct CommandLineCase {
    QStringList arguments;  // after the program's path
    Expected expected;
};

void PrintTo(const CommandLineCase& test, std::ostream* out) {
    *out << '"' << test.arguments.join(u' ').toStdString() << '"';
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, AnswersItsOwnOptionsAndLeavesQtsToQt) {
    const CommandLineCase& test = GetParam();
    const std::optional<CommandLineAnswer> answer =
        answerCommandLine(QStringList{QStringLiteral("/usr/bin/checkgrid")} + test.arguments);
    switch (test.expected) {
        case Expected::Window:
            EXPECT_FALSE(answer.has_value()) << answer->text.toStdString();
            break;
        case Expected::Help:
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(answer->exitCode, 0);
            EXPECT_TRUE(answer->text.startsWith(QStringLiteral("Usage: checkgrid [options]\n")))
                << answer->text.toStdString();
            EXPECT_TRUE(answer->text.contains(QStringLiteral("--version")))
                << answer->text.toStdString();
            break;
        case Expected::Version:
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(answer->exitCode, 0);
            EXPECT_EQ(answer->text, QStringLiteral("checkgrid " CHECKGRID_VERSION "\n"));
            break;
    }
}

QStringList words(const char* text) {
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(CommandLineCase{{}, Expected::Window},
                    CommandLineCase{words("--help"), Expected::Help},
                    CommandLineCase{words("-h"), Expected::Help},
                    CommandLineCase{words("--version"), Expected::Version},
                    CommandLineCase{words("-v"), Expected::Version},
                    CommandLineCase{words("--version --help"), Expected::Help},
                    // Qt's options before or after the program's own.
                    CommandLineCase{words("-platform offscreen --version"), Expected::Version},
                    CommandLineCase{words("--help -style Fusion"), Expected::Help},
                    // Qt's options alone open the window; "-reverse" holds a
                    // "v" but is not the version option.
                    CommandLineCase{words("-platform offscreen"), Expected::Window},
                    CommandLineCase{words("-reverse -style Fusion"), Expected::Window},
                    CommandLineCase{words("-qwindowtitle Tasks"), Expected::Window}),
    // "r1_help", "r9_reverse_style_Fusion"; "r0_empty" has no arguments.
    testrows::NameByPlace{
        [](const CommandLineCase& c) { return c.arguments.join(u' ').toStdString(); }});

}  // namespace
