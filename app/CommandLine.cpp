#include "app/CommandLine.h"

#include <QCommandLineParser>

namespace checkgrid {

namespace {

const QString kProgramName = QStringLiteral("checkgrid");

}  // namespace

std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are single-dash words: read as one long option each, so
    // that "-reverse" is not taken for "-r -e -v ..." and so for --version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Shows fields that are not Boolean as check boxes in a data-aware grid,\n"
                       "in one window over an in-memory record set."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    // Qt's own options are unknown here and make parse() report an error;
    // the options it knows are read all the same, and Qt reads the rest.
    parser.parse(arguments);

    if (parser.isSet(help)) {
        // The parser's usage line names the program by the application
        // object's first argument, and by a placeholder without one: the
        // program's own name replaces it.
        QString text = parser.helpText();
        text = QStringLiteral("Usage: ") + kProgramName + QStringLiteral(" [options]") +
               text.mid(text.indexOf(u'\n'));
        text += QStringLiteral(
            "\nQt's own options, such as -platform NAME, -style NAME and -reverse, are\n"
            "passed to Qt. Without options the window opens.\n");
        return CommandLineAnswer{text, 0};
    }
    if (parser.isSet(version)) {
        return CommandLineAnswer{kProgramName + u' ' + QStringLiteral(CHECKGRID_VERSION) + u'\n',
                                 0};
    }
    return std::nullopt;
}

QStringList argumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

}  // namespace checkgrid
