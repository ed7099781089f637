/*
 * Turns the argument list into a CommandLine without printing or ending anything itself.
 * ParseCommandLine() fills exitText and exitCode when the program is to stop at once and the other
 * fields when it is to go on, so a caller has to look at exitText first. MissingDisplay() is a
 * separate check that reads only the environment.
 */
#include "mainwindow/commandline.h"

#include "core/config.h"
#include "core/messages.h"
#include "session/displaytext.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QtGlobal>

namespace karvel {

// The first argument has to be the program's own name, as QCommandLineParser skips it.
CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "karvel::CommandLine", "Karvel, a viewer for the turn reports of Rizad Vantor. Opens REPORT, if given."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("karvel::CommandLine", "Prints this text and ends."));
    const QCommandLineOption version(
        QStringList{QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("karvel::CommandLine", "Prints Karvel's version and ends."));
    const QCommandLineOption showHelp(
        QStringLiteral("show-help"),
        QCoreApplication::translate("karvel::CommandLine", "Opens Karvel's help at start."));
    const QCommandLineOption printHelpPath(
        QStringLiteral("print-help-path"),
        QCoreApplication::translate("karvel::CommandLine", "Prints where Karvel finds its help file and ends."));
    parser.addOptions({help, version, showHelp, printHelpPath});
    parser.addPositionalArgument(QCoreApplication::translate("karvel::CommandLine", "REPORT"),
                                 QCoreApplication::translate("karvel::CommandLine", "The turn report to open."),
                                 QCoreApplication::translate("karvel::CommandLine", "[REPORT]"));

    CommandLine line;
    // parse() only reads and reports failure, where process() would print the error and end the
    // program itself. An unknown option ends up here with status 2.
    if (!parser.parse(arguments)) {
        line.exitText = parser.errorText() + QLatin1Char('\n') + parser.helpText();
        line.exitCode = 2;
        return line;
    }
    // Help is tested before the version and before the reports are counted, so "--help a b" prints
    // the help with status 0 instead of failing over two reports.
    if (parser.isSet(help)) {
        line.exitText = parser.helpText();
        return line;
    }
    if (parser.isSet(version)) {
        // The length is passed along with the data, so the version text needs no closing zero.
        line.exitText = QStringLiteral("Karvel ")
            + QString::fromLatin1(config::Version.data(), static_cast<qsizetype>(config::Version.size()))
            + QLatin1Char('\n');
        return line;
    }
    const QStringList reports = parser.positionalArguments();
    if (reports.size() > 1) {
        line.exitText = MessageText(messages::OnlyOneReport) + QLatin1Char('\n') + parser.helpText();
        line.exitCode = 2;
        return line;
    }
    // value(0) gives an empty string for an empty list, which stands for no report.
    line.report = reports.value(0);
    line.showHelp = parser.isSet(showHelp);
    line.printHelpPath = parser.isSet(printHelpPath);
    return line;
}

QString MissingDisplay()
{
    // A variable that is set but empty counts as missing. One that is filled is enough:
    // QT_QPA_PLATFORM=offscreen passes without a display. No connection is tried.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return MessageText(messages::NoGraphicalSession) + QLatin1Char('\n');
}

} // namespace karvel
