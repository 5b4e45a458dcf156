#include "ProgramOptions.h"

#include "Language.h"
#include "RoutingComm.h"
#include "SimSerialComm.h"
#include "SystemSerialComm.h"

#include <QCommandLineParser>
#include <QCoreApplication>

ProgramOptions parseProgramOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("Options", "Reads and writes the settings of an electric-bicycle motor controller over a serial port."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port(
        QStringLiteral("port"),
        QCoreApplication::translate("Options", "Put DEVICE (a name such as ttyUSB0 or a path such as /dev/rfcomm0) at the top of the port "
                       "list. Repeatable; the first one given comes first."),
        QStringLiteral("DEVICE"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QCoreApplication::translate("Options", "Offer a simulated controller, \"Demo controller\", at the top of "
                                                 "the port list."));
    const QCommandLineOption verboseStartup(QStringLiteral("verbose-startup"),
                                            QCoreApplication::translate("Options", "Print the time each phase of the start takes."));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QCoreApplication::translate("Options", "Append every frame sent and received and every step of the exchanges "
                                                "with the controller to FILE, with time stamps."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption journal(QStringLiteral("journal"),
                                     QCoreApplication::translate("Options", "Record the writes in this journal: a PostgreSQL database "
                                                    "(postgresql://user@host[:port]/dbname) or a SQLite file."),
                                     QStringLiteral("URL"));
    // Read before the parser by Language::choose; here for --help and so that it is no unknown option.
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  QCoreApplication::translate("Options", "Show the program in this language (%1).")
                                      .arg((QStringList{QStringLiteral("en")} + Language::available()).join(u',')),
                                  QStringLiteral("CODE"));
    // --help lists the options in the order they are added here.
    parser.addOption(port);
    parser.addOption(demo);
    parser.addOption(journal);
    parser.addOption(verboseStartup);
    parser.addOption(log);
    parser.addOption(lang);
    // An unknown option or a missing value prints an error and ends the process here, so the lines
    // below see only accepted input. The list must begin with the program name, which the parser
    // skips.
    parser.process(arguments);

    ProgramOptions options;
    // values() keeps each --port in order: "--port a --port b" gives {a, b}. value() below takes
    // the last one when an option is repeated and gives an empty string when it is absent.
    options.extraPorts = parser.values(port);
    options.demo = parser.isSet(demo);
    options.verboseStartup = parser.isSet(verboseStartup);
    options.logFile = parser.value(log);
    options.journal = parser.value(journal);
    return options;
}

std::unique_ptr<SerialComm> createSerialComm(const ProgramOptions &options)
{
    if (!options.demo)
        return std::make_unique<SystemSerialComm>();
    return std::make_unique<RoutingComm>(std::make_unique<SystemSerialComm>(), std::make_unique<SimSerialComm>());
}
