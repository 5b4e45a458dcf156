// The window's writes in the journal: a real serial port on a
// pseudo-terminal against torvik-sim, buttons clicked and fields typed into,
// the journal read back through File > Journal... and the library. Also the
// window and torvik-cli writing into one journal at once, a journal on a
// PostgreSQL server, and a journal that cannot be written.
#include "Backups.h"
#include "Checks.h"
#include "Journal.h"
#include "JournalSettings.h"
#include "JobListModel.h"
#include "JournalWindow.h"
#include "PostgresServer.h"
#include "QtSerialComm.h"
#include "SimProcess.h"
#include "SpinField.h"
#include "TestWindow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTextBrowser>
#include <QPlainTextEdit>
#include <QtTest>

Q_DECLARE_METATYPE(JobOutcome)

namespace {

const QString CliPath = QStringLiteral(TORVIK_APP_DIR "/torvik-cli");

// A window on the simulated controller's device, connected, and the
// controller's settings read into the editor.
struct SimWindow {
    explicit SimWindow(const QString &device, const QString &journal = {})
        : window(std::make_unique<QtSerialComm>(), ProgramOptions{{device}, false, false, {}, journal})
    {
        window.click(QStringLiteral("btnPortConnect"));
        QTRY_VERIFY_WITH_TIMEOUT(window.find<QPushButton>(QStringLiteral("btnReadFlash"))->isEnabled(), 20000);
        command(QStringLiteral("btnReadFlash"), QStringLiteral("Flash read successful"));
    }

    // Clicks a button and waits for the box that ends its command.
    void command(const QString &button, const QString &box)
    {
        const qsizetype seen = window.dialogs.boxes().size();
        window.click(button);
        QTRY_VERIFY_WITH_TIMEOUT(window.dialogs.boxes().size() > seen, 20000);
        QCOMPARE(window.dialogs.boxes().at(seen).text, box);
    }

    // Types a number into a spin field, as a user does, and leaves it
    // (or stays in it, the number not yet taken in).
    void type(const QString &spin, const QString &text, bool leave = true)
    {
        QLineEdit *edit = window.spin(spin)->findChild<QLineEdit *>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (leave)
            QTest::keyClick(edit, Qt::Key_Tab);
    }

    JournalWindow *openJournal()
    {
        window.find<QAction>(QStringLiteral("mnJournal"))->trigger();
        return window.form->journalWindow();
    }

    QString hint() const { return window.find<QLabel>(QStringLiteral("lbHint"))->text(); }

    TestWindow window;
};

QString cell(const QTableView *table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

QStringList rowTexts(const QTableView *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        texts << cell(table, row, column);
    return texts;
}

int rows(const QTableView *table)
{
    return table->model()->rowCount();
}

// A job of another program, straight into the journal.
qint64 otherProgramsJob(Journal &journal, const QString &label)
{
    JobStart start;
    start.program = QStringLiteral("torvik-cli");
    start.label = label;
    start.identity.model = QStringLiteral("K900");
    return journal.begin(start);
}

// Types into a field of the journal window.
// A PDF's text, through poppler's pdftotext.
QString pdfText(const QString &path)
{
    QProcess toText;
    toText.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!toText.waitForFinished(60000) || toText.exitCode() != 0)
        return QStringLiteral("pdftotext (poppler-utils) failed on ") + path;
    return QString::fromUtf8(toText.readAllStandardOutput());
}

void typeInto(JournalWindow *journal, const QString &name, const QString &text)
{
    auto *edit = journal->findChild<QLineEdit *>(name);
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class TestWindowJournal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void writeFlashIsRecordedWithItsChanges_data();
    void writeFlashIsRecordedWithItsChanges();
    void failedWritesAreRecordedAsSuch_data();
    void failedWritesAreRecordedAsSuch();
    void unwritableJournalIsSaidOnceAndTheWriteGoesOn();
    void windowAndCommandLineAtOnce();
    void journalWindowFiltersAndExports();
    void journalTakesTheFindingsOfTheValuesSent();
    void journalWindowPagesRefreshesAndKeepsTheChoice();
    void journalLocationRow_data();
    void journalLocationRow();

private:
    Journal localJournal() const { return Journal(JournalLocation::standard()); }

    QTemporaryDir m_home;
    std::unique_ptr<PostgresServer> m_postgres;
};

void TestWindowJournal::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Backups, the journal and the remembered label go to a temporary home.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
    // The documents folder, where Save as PDF suggests the sheet, too.
    QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("config")));
    QFile userDirs(m_home.filePath(QStringLiteral("config/user-dirs.dirs")));
    QVERIFY(userDirs.open(QIODevice::WriteOnly) &&
            userDirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(m_home.filePath(QStringLiteral("documents"))) + "\"\n") > 0);
    userDirs.close();
    QCoreApplication::setApplicationName(QStringLiteral("torvik-programmer"));
    QVERIFY(JournalLocation::standard().file.startsWith(m_home.path()));
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).startsWith(m_home.path()));
    QVERIFY2(QFileInfo(SimProcess::program()).isExecutable(), "torvik-sim is not built");
}

void TestWindowJournal::init()
{
    QFile::remove(JournalLocation::standard().file);
    QDir(Backups::folder()).removeRecursively();
}

void TestWindowJournal::cleanupTestCase()
{
    m_postgres.reset();
}

void TestWindowJournal::writeFlashIsRecordedWithItsChanges_data()
{
    QTest::addColumn<bool>("postgresql");
    QTest::newRow("sqlite") << false;
    QTest::newRow("postgresql") << true;
}

void TestWindowJournal::writeFlashIsRecordedWithItsChanges()
{
    QFETCH(bool, postgresql);
    QString url;
    if (postgresql) {
        if (const QString why = PostgresServer::unavailable(); !why.isEmpty())
            QSKIP(qPrintable(why));
        if (!m_postgres) {
            m_postgres = std::make_unique<PostgresServer>();
            QVERIFY2(m_postgres->start(), qPrintable(m_postgres->error()));
        }
        url = m_postgres->url();
    }
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    SimWindow w(device, url);

    // The label and operator for the next writes, in the journal window.
    JournalWindow *journal = w.openJournal();
    QVERIFY(journal && journal->isVisible());
    QVERIFY(!journal->isModal());
    typeInto(journal, QStringLiteral("edJnlLabel"), QStringLiteral("FR 5"));
    typeInto(journal, QStringLiteral("edJnlOperator"), QStringLiteral("Ada"));

    w.type(QStringLiteral("speBasCurrLim"), QStringLiteral("30"));
    // Still being typed: the frame carries its low eight bits, 268 - 256.
    w.type(QStringLiteral("speThrStartVolt"), QStringLiteral("268"), false);
    w.command(QStringLiteral("btnWriteFlash"), QStringLiteral("Flash write successful"));

    Journal reader(url.isEmpty() ? JournalLocation::standard() : JournalLocation::parse(url));
    const std::vector<JobRecord> jobs = reader.jobs({.label = QStringLiteral("FR 5")});
    QCOMPARE(jobs.size(), std::size_t(1));
    const JobRecord &job = jobs.front();
    QCOMPARE(job.result, JobOutcome::Accepted);
    QCOMPARE(job.start.program, QStringLiteral("torvik-programmer"));
    QCOMPARE(job.start.port, device); // the port the connection uses
    QCOMPARE(job.start.operatorName, QStringLiteral("Ada"));
    QCOMPARE(job.start.identity.model, QStringLiteral("M350"));
    QCOMPARE(job.blocks, (QStringList{"Basic: accepted", "Pedal Assist: accepted", "Throttle: accepted"}));
    QCOMPARE(job.changes.size(), std::size_t(2));
    QCOMPARE(job.changes[0].caption, QStringLiteral("Current Limit [Amps]"));
    QCOMPARE(job.changes[0].before, QStringLiteral("20"));
    QCOMPARE(job.changes[0].after, QStringLiteral("30"));
    QCOMPARE(job.changes[1].key, QStringLiteral("[Throttle Handle] SV"));
    QCOMPARE(job.changes[1].after, QStringLiteral("12"));
    // The automatic backup of what was read, named with the label.
    QVERIFY2(QFileInfo(job.start.backup).fileName().endsWith(QStringLiteral(" FR_5.el")), qPrintable(job.start.backup));
    QVERIFY(QFileInfo(job.start.backup).isFile());

    // Verify afterwards is the job's read-back: the editor still holds the
    // number being typed, the controller what the frame carried.
    w.window.find<QAction>(QStringLiteral("mnVerify"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!reader.job(job.id)->readBack.isEmpty(), 20000);
    QCOMPARE(reader.job(job.id)->readBack, QStringLiteral("1 field(s) differ"));
    QVERIFY(reader.job(job.id)->readBackDetail.startsWith(QStringLiteral("Throttle Start Voltage [x100mV]: editor")));

    // The journal window lists it, newest first, and shows its record.
    w.openJournal();
    auto *table = journal->findChild<QTableView *>(QStringLiteral("tblJnlJobs"));
    QCOMPARE(rows(table), int(reader.jobs().size()));
    const QStringList row = rowTexts(table, 0);
    QCOMPARE(row.mid(1), (QStringList{"FR 5", "M350 V2.1.0.3", "accepted",
                                      "Current Limit [Amps] 20 -> 30; Start Voltage [x100mV] 11 -> 12"}));
    table->selectRow(0);
    const QString record = journal->findChild<QTextBrowser *>(QStringLiteral("edJnlRecord"))->toPlainText();
    QVERIFY2(record.contains(QStringLiteral("FR 5")) && record.contains(QStringLiteral("Ada")), qPrintable(record));
    QVERIFY2(record.contains(QStringLiteral("Port")) && record.contains(device), qPrintable(record));
}

void TestWindowJournal::failedWritesAreRecordedAsSuch_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<QString>("box"); // the box Write Flash ends with; empty: none
    QTest::addColumn<JobOutcome>("result");
    QTest::addColumn<QString>("detail");

    QTest::newRow("rejection") << QStringList{"--answer-code", "pas=3"} << "Start Current out of range, please reset!"
                               << JobOutcome::Rejected << "Pedal Assist refused with code 3: Start Current [%]";
    QTest::newRow("silence") << QStringList{"--silent-to", "write"} << "" << JobOutcome::NoAnswer << "";
}

void TestWindowJournal::failedWritesAreRecordedAsSuch()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QString, box);
    QFETCH(JobOutcome, result);
    QFETCH(QString, detail);
    SimProcess sim;
    const QString device = sim.start(simArguments);
    QVERIFY(!device.isEmpty());
    SimWindow w(device);
    // Connecting and reading open no journal; the first write does.
    QVERIFY(!QFileInfo::exists(JournalLocation::standard().file));
    w.window.click(QStringLiteral("btnWriteFlash"));

    Journal reader = localJournal();
    QTRY_VERIFY_WITH_TIMEOUT(!reader.jobs().empty() && reader.jobs().front().result != JobOutcome::Incomplete, 30000);
    const JobRecord job = reader.jobs().front();
    QCOMPARE(job.result, result);
    QVERIFY2(job.resultDetail.startsWith(detail), qPrintable(job.resultDetail));
    if (!box.isEmpty())
        QVERIFY2(w.window.dialogs.texts().contains(box), qPrintable(w.window.dialogs.texts().join(u'\n')));
    else
        QVERIFY2(!w.hint().isEmpty() && job.resultDetail == w.hint(), qPrintable(job.resultDetail));
}

void TestWindowJournal::unwritableJournalIsSaidOnceAndTheWriteGoesOn()
{
    // A journal file whose folder cannot be made: its parent is a file.
    const QString blocker = m_home.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    SimWindow w(device, blocker + QStringLiteral("/journal.sqlite"));

    for (int write = 0; write < 2; ++write) {
        w.type(QStringLiteral("speBasCurrLim"), QString::number(25 + write));
        w.command(QStringLiteral("btnWriteFlash"), QStringLiteral("Flash write successful"));
        QVERIFY2(w.hint().contains(QStringLiteral("This write is not recorded in the journal")), qPrintable(w.hint()));
        QCOMPARE(w.hint().count(QStringLiteral("not recorded")), 1);
    }
    // The controller holds what was written all the same.
    w.command(QStringLiteral("btnReadFlash"), QStringLiteral("Flash read successful"));
    QCOMPARE(w.window.spin(QStringLiteral("speBasCurrLim"))->value(), 26);
    QVERIFY(!QFileInfo::exists(JournalLocation::standard().file));
}

void TestWindowJournal::windowAndCommandLineAtOnce()
{
    SimProcess windowSim;
    SimProcess cliSim;
    const QString windowDevice = windowSim.start({});
    const QString cliDevice = cliSim.start({});
    QVERIFY(!windowDevice.isEmpty() && !cliDevice.isEmpty());
    const QString profile = m_home.filePath(QStringLiteral("script.el"));
    QProcess read;
    read.start(CliPath, {"read", "--port", cliDevice, "--output", profile});
    QVERIFY(read.waitForFinished(60000) && read.exitCode() == 0);

    SimWindow w(windowDevice);
    // Both write at the same time: each job's start, answers and end go in
    // while the other program's are going in.
    QProcess script;
    script.start(CliPath, {"write", "--port", cliDevice, profile, "--label", "script"});
    QVERIFY(script.waitForStarted());
    w.command(QStringLiteral("btnWriteFlash"), QStringLiteral("Flash write successful"));
    QVERIFY(script.waitForFinished(60000));
    QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());

    const std::vector<JobRecord> jobs = localJournal().jobs();
    QCOMPARE(jobs.size(), std::size_t(2));
    QStringList programs;
    for (const JobRecord &job : jobs) {
        QCOMPARE(job.result, JobOutcome::Accepted);
        programs << job.start.program;
    }
    programs.sort();
    QCOMPARE(programs, (QStringList{"torvik-cli", "torvik-programmer"}));
}

void TestWindowJournal::journalWindowFiltersAndExports()
{
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    SimWindow w(device);
    JournalWindow *journal = w.openJournal();
    for (const char *label : {"FR-1", "Shop bike"}) {
        typeInto(journal, QStringLiteral("edJnlLabel"), QLatin1String(label));
        w.command(QStringLiteral("btnWriteFlash"), QStringLiteral("Flash write successful"));
    }
    w.openJournal();
    auto *table = journal->findChild<QTableView *>(QStringLiteral("tblJnlJobs"));
    QCOMPARE(rows(table), 2);
    QCOMPARE(cell(table, 0, 1), QStringLiteral("Shop bike"));

    typeInto(journal, QStringLiteral("edJnlFilterLabel"), QStringLiteral("fr-"));
    QCOMPARE(rows(table), 1);
    QCOMPARE(cell(table, 0, 1), QStringLiteral("FR-1"));

    // Export CSV writes the jobs shown.
    const QString csv = m_home.filePath(QStringLiteral("shown.csv"));
    w.window.dialogs.answerFileDialog(csv);
    QTest::mouseClick(journal->findChild<QPushButton *>(QStringLiteral("btnJnlExportCsv")), Qt::LeftButton);
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = exported.readAll().split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[1].contains(",FR-1,"));

    // The shop, typed once, heads every sheet (and is remembered).
    auto *shop = journal->findChild<QPlainTextEdit *>(QStringLiteral("edJnlShop"));
    QVERIFY(shop);
    shop->setFocus();
    QTest::keyClicks(shop, QStringLiteral("Velo Nord"));
    QTest::keyClick(shop, Qt::Key_Return);
    QTest::keyClicks(shop, QStringLiteral("Hafenstrasse 3, 24103 Kiel"));
    QCOMPARE(JournalSettings::shop(), QStringLiteral("Velo Nord\nHafenstrasse 3, 24103 Kiel"));

    // Print Sheet and Save as PDF want a job.
    auto *sheet = journal->findChild<QPushButton *>(QStringLiteral("btnJnlPrintSheet"));
    auto *save = journal->findChild<QPushButton *>(QStringLiteral("btnJnlSaveSheet"));
    QVERIFY(!sheet->isEnabled() && !save->isEnabled());
    table->selectRow(0);
    QVERIFY(sheet->isEnabled() && save->isEnabled());

    // Print Sheet opens the print dialog; cancelled, nothing is printed.
    const QString printed = m_home.filePath(QStringLiteral("printer.pdf"));
    w.window.dialogs.printAnswers = {std::nullopt, printed};
    QTest::mouseClick(sheet, Qt::LeftButton);
    QCOMPARE(w.window.dialogs.printDialogs, 1);
    QVERIFY(!QFileInfo::exists(printed));
    // The printer chosen (a PDF printer here) gets the sheet.
    QTest::mouseClick(sheet, Qt::LeftButton);
    QCOMPARE(w.window.dialogs.printDialogs, 2);
    const QString onPaper = pdfText(printed);
    for (const char *expected : {"Velo Nord", "Hafenstrasse 3, 24103 Kiel", "FR-1", "Signature"})
        QVERIFY2(onPaper.contains(QLatin1String(expected)), qPrintable(expected + QStringLiteral("\n") + onPaper));

    // Save as PDF suggests "<label> <date>.pdf" in the documents folder and
    // says where it saved.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString pdf = QDir(documents).filePath(QStringLiteral("FR-1 %1.pdf").arg(QDate::currentDate().toString(Qt::ISODate)));
    QVERIFY(QDir().mkpath(documents));
    w.window.dialogs.answerFileDialog(pdf);
    w.window.dialogs.answers = {BoxAnswer::Ok};
    QTest::mouseClick(save, Qt::LeftButton);
    const FileDialogRequest &asked = w.window.dialogs.fileRequests.last();
    QCOMPARE(asked.objectName, QStringLiteral("SheetDialog"));
    QCOMPARE(asked.startFolder, documents);
    QCOMPARE(QDir(asked.startFolder).filePath(asked.suggestedName), pdf);
    QCOMPARE(w.window.dialogs.texts().last(), QStringLiteral("The setup sheet was saved to\n%1").arg(QDir::toNativeSeparators(pdf)));
    QVERIFY(pdfText(pdf).contains(QStringLiteral("Velo Nord")));
}

// A Load that changes only a list field, and Write Flash at once: the job
// keeps the findings of the values it sent.
void TestWindowJournal::journalTakesTheFindingsOfTheValuesSent()
{
    CheckPreferences eu;
    eu.region = Region::EU;
    eu.save();
    const auto restore = qScopeGuard([] { CheckPreferences{}.save(); });
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    SimWindow w(device);

    // The shipped profile with the pedal assist's speed limit at 30 km/h.
    QFile shipped(QStringLiteral(TORVIK_APP_DIR "/profiles/defaultprofile.el"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QByteArray text = shipped.readAll();
    const qsizetype speed = text.indexOf("\nSL=0");
    QVERIFY(speed > 0 && text.lastIndexOf("[Pedal Assist]", speed) > text.lastIndexOf("[Basic]", speed));
    text.replace(speed, 5, "\nSL=16");
    const QString path = m_home.filePath(QStringLiteral("fast.el"));
    QFile fast(path);
    QVERIFY(fast.open(QIODevice::WriteOnly));
    QCOMPARE(fast.write(text), text.size());
    fast.close();
    // The shipped profile first, checked; then the one that differs from it
    // only there, and Write Flash at once.
    w.window.dialogs.answerFileDialog(shipped.fileName());
    w.window.find<QAction>(QStringLiteral("mnLoad"))->trigger();
    QCoreApplication::processEvents(); // the event loop between two commands
    w.window.dialogs.answerFileDialog(path);
    w.window.find<QAction>(QStringLiteral("mnLoad"))->trigger();
    w.command(QStringLiteral("btnWriteFlash"), QStringLiteral("Flash write successful"));

    const std::vector<JobRecord> jobs = localJournal().jobs({});
    QCOMPARE(jobs.size(), std::size_t(1));
    QVERIFY2(jobs.front().checks.contains(QStringLiteral("30 km/h is above 25 km/h")), qPrintable(jobs.front().checks));
}

// A journal of more jobs than a page: the list reads them as it scrolls,
// counts them all, and is read afresh on F5 and after this program's own
// write, the chosen job still chosen.
void TestWindowJournal::journalWindowPagesRefreshesAndKeepsTheChoice()
{
    Journal other(JournalLocation::standard());
    const int stored = 450;
    for (int n = 0; n < stored; ++n)
        otherProgramsJob(other, QStringLiteral("job %1").arg(n));
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    SimWindow w(device);
    JournalWindow *journal = w.openJournal();
    auto *table = journal->findChild<QTableView *>(QStringLiteral("tblJnlJobs"));
    auto *status = journal->findChild<QLabel *>(QStringLiteral("lbJnlStatus"));
    QVERIFY(rows(table) < stored);
    QCOMPARE(cell(table, 0, 1), QStringLiteral("job 449"));
    QTRY_VERIFY2(status->text().startsWith(QStringLiteral("450 job(s) in ")), qPrintable(status->text()));

    // To the end with the keys: the rows come as the list reaches them.
    table->setFocus();
    for (int tries = 0; tries < 10 && rows(table) < stored; ++tries) {
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    QCOMPARE(rows(table), stored);
    QCOMPARE(cell(table, stored - 1, 1), QStringLiteral("job 0"));

    // A job chosen; another bench records one; F5.
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 1);
    auto *record = journal->findChild<QTextBrowser *>(QStringLiteral("edJnlRecord"));
    QVERIFY2(record->toPlainText().contains(QStringLiteral("job 448")), qPrintable(record->toPlainText()));
    otherProgramsJob(other, QStringLiteral("from another bench"));
    QTest::keyClick(table, Qt::Key_F5);
    QCOMPARE(cell(table, 0, 1), QStringLiteral("from another bench"));
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 2);
    QVERIFY(record->toPlainText().contains(QStringLiteral("job 448")));
    QTRY_VERIFY2(status->text().startsWith(QStringLiteral("451 job(s) in ")), qPrintable(status->text()));

    // This program's own write shows without a refresh.
    typeInto(journal, QStringLiteral("edJnlLabel"), QStringLiteral("written here"));
    w.command(QStringLiteral("btnWriteFlash"), QStringLiteral("Flash write successful"));
    QTRY_COMPARE(cell(table, 0, 1), QStringLiteral("written here"));
    QTRY_COMPARE(cell(table, 0, JobListModel::Result), QStringLiteral("accepted"));
    QCOMPARE(cell(table, table->selectionModel()->selectedRows().value(0).row(), 1), QStringLiteral("job 448"));

    // A stored label of a megabyte (no program of ours writes one) shows cut.
    otherProgramsJob(other, QString(1 << 20, u'W'));
    QTest::keyClick(table, Qt::Key_F5);
    QCOMPARE(cell(table, 0, 1), QString(MaxLabelLength, u'W') + QChar(0x2026));
}

void TestWindowJournal::journalLocationRow_data()
{
    QTest::addColumn<bool>("fixed"); // --journal given
    QTest::newRow("the setting") << false;
    QTest::newRow("--journal") << true;
}

// The row's label takes the location field as its buddy (no literal "&"),
// and under --journal the field shows the journal in use.
void TestWindowJournal::journalLocationRow()
{
    QFETCH(bool, fixed);
    const QString given = m_home.filePath(QStringLiteral("shop/journal.sqlite"));
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    SimWindow w(device, fixed ? given : QString());
    JournalWindow *journal = w.openJournal();
    auto *location = journal->findChild<QLineEdit *>(QStringLiteral("edJnlLocation"));
    QLabel *label = nullptr;
    for (QLabel *l : journal->findChildren<QLabel *>())
        if (l->buddy() == location)
            label = l;
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("&Journal:"));
    QCOMPARE(location->isEnabled(), !fixed);
    QCOMPARE(location->text(), fixed ? QDir::toNativeSeparators(given) : QString());
    if (!fixed) {
        QApplication::setActiveWindow(journal);
        QVERIFY(QTest::qWaitForWindowActive(journal));
        journal->findChild<QLineEdit *>(QStringLiteral("edJnlLabel"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::AltModifier);
        QTRY_VERIFY(location->hasFocus());
    }
}

QTEST_MAIN(TestWindowJournal)
#include "tst_windowjournal.moc"
