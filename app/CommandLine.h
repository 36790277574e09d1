#pragma once
// checkgrid's own options, --help and --version, answered before the
// application object exists: they need no display and open no window. Every
// other argument is left to Qt, which takes its own options (-platform,
// -style, -reverse, ...) and ignores the rest, as without these options.

#include <QString>
#include <QStringList>
#include <optional>

namespace checkgrid {

// What the program prints on standard output before it ends with exitCode.
struct CommandLineAnswer {
    QString text;
    int exitCode = 0;
};

// The answer to --help (-h) or --version (-v) among `arguments` (the program
// path first, as in argv), or nothing when the program goes on to its window.
// Help wins over version when both are given.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments);

// argv as text, in the local encoding.
QStringList argumentList(int argc, char** argv);

}  // namespace checkgrid
