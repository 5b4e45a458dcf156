// Records write jobs into a journal as fast as it can, the way both programs
// do (WriteJournal: begun, each block answered, the read-back), for tests of
// many programs writing one journal at once.
//
//     torvik-journalwriter LOCATION JOBS PROGRAM
//
// Prints each job's id on a line; exit code 1 when any job or any part of
// one is not recorded (the notice goes to standard error).
#include "BlockSpec.h"
#include "WriteJournal.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs("usage: torvik-journalwriter LOCATION JOBS PROGRAM\n", stderr);
        return 2;
    }
    bool failed = false;
    auto notice = [&failed](const QString &text) {
        failed = true;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    };
    std::shared_ptr<Journal> journal;
    try {
        journal = std::make_shared<Journal>(JournalLocation::parse(args.at(1)));
    } catch (const JournalError &error) {
        notice(error.text());
        return 1;
    }
    WriteJournal record(journal, notice);
    const int jobs = args.at(2).toInt();
    for (int n = 0; n < jobs; ++n) {
        WriteJournal::Facts facts;
        facts.program = args.at(3);
        facts.label = QStringLiteral("bike %1 of %2").arg(n).arg(QCoreApplication::applicationPid());
        facts.identity.model = QStringLiteral("M350");
        for (const BlockSpec *block : allBlocks())
            facts.sent[block->code] = std::vector<int>(block->fields.size(), 1);
        facts.before = facts.sent;
        record.begin(facts);
        for (const BlockSpec *block : allBlocks())
            record.answered(block->code, block->acceptCode(), block == allBlocks().back());
        record.readBack({});
        std::printf("%lld\n", static_cast<long long>(record.lastJob()));
    }
    return failed ? 1 : 0;
}
