// Help > Save Support File...: one text file with the program, Qt and the
// system, the ports, the controller's identity, the values last read and
// the log, and nothing else about the user or the computer.
#include "BuildSettings.h"
#include "FileSizeLimit.h"
#include "FileTesting.h"
#include "ListField.h"
#include "SimSerialComm.h"
#include "TestWindow.h"
#include "ExchangeLog.h"
#include "TrafficLog.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSysInfo>
#include <QtTest>

namespace {

// Triggers the menu action in a test window with scripted dialogs, then reads back the written
// file and compares it with what the window, the traffic log and the simulated controller hold.
// save() queues the file name, triggers the action and returns the file's text, or a marker in
// angle brackets when the expected dialog did not come. section() cuts one part out of that text
// for the comparisons. Answers to dialogs have to be queued before the action is triggered,
// because the dialogs use them while it runs. The traffic log is a single instance for the whole
// process, so the test that checks it clears it first.
QString label(const TestWindow &w, const char *name) { return w.find<QLabel>(name)->text(); }

// The lines of a "[Section]" up to the next empty line.
QStringList section(const QString &text, const QString &title)
{
    const QStringList lines = text.split('\n');
    const qsizetype start = lines.indexOf(title);
    // A missing section gives one line that names it, so a failed comparison says which section
    // was absent instead of showing an empty list.
    if (start < 0)
        return {"<no section " + title + ">"};
    QStringList body;
    // The body ends at an empty line or at the end of the text, so the last section needs no empty
    // line after it.
    for (qsizetype i = start + 1; i < lines.size() && !lines.at(i).isEmpty(); ++i)
        body << lines.at(i);
    return body;
}

} // namespace

class TestSupportFile : public QObject {
    Q_OBJECT

private slots:
    void contentsAfterReadFlash();
    void beforeAnythingWasRead();
    void replaceCancelAndFailure();

private:
    QString save(TestWindow &w, const QString &path);
};

// The text returned is whatever lies at the path once the action is over, even when the save was
// refused or failed. That lets a caller check that an older file was kept.
QString TestSupportFile::save(TestWindow &w, const QString &path)
{
    w.dialogs.fileAnswers << path;
    w.find<QAction>("mnSaveSupportFile")->trigger();
    if (w.dialogs.fileRequests.isEmpty())
        return "<no dialog>";
    // The last request counts, since one window may save several times and the requests add up.
    const FileDialogRequest request = w.dialogs.fileRequests.constLast();
    if (request.kind != FileDialogRequest::Kind::Save || request.objectName != "SupportFileDialog")
        return "<not the save dialog>";
    return QString::fromUtf8(readFile(path));
}

void TestSupportFile::contentsAfterReadFlash()
{
    SimController controller;
    QByteArray basic = SimController::defaultBlock(bcBasic);
    // Set by hand so that the 17 expected in the file below is known here and does not hang on the
    // default block.
    basic[1] = 17; // battery current limit
    controller.setBlock(bcBasic, basic);
    TestWindow w(std::make_unique<SimSerialComm>(&controller), ProgramOptions{{"ttyTorvik9"}, false});
    TrafficLog::instance().clear();
    w.click("btnPortConnect");
    // The reply to Connect arrives through the event loop, so the test waits for the label it
    // fills before asking for the flash.
    QTRY_COMPARE_WITH_TIMEOUT(label(w, "lbManuf"), QString("TRVK"), 5000);
    w.click("btnReadFlash");
    QTRY_COMPARE_WITH_TIMEOUT(w.dialogs.texts(), QStringList{"Flash read successful"}, 10000);
    TrafficLog::instance().add(lcSession(), "last line before saving");

    QTemporaryDir dir;
    const QString text = save(w, dir.filePath("support.txt"));
    // Everything before the first empty line. value() gives an empty string for a line that is not
    // there, so a short file fails the comparison instead of stopping the test.
    const QStringList head = text.section("\n\n", 0, 0).split('\n');
    QCOMPARE(head.value(2), QString("Program: Torvik Programmer " TORVIK_VERSION));
    QCOMPARE(head.value(3), QString("Qt: %1 (built with %2)").arg(qVersion(), QT_VERSION_STR));
    QVERIFY(head.value(4).startsWith("Operating system: " + QSysInfo::prettyProductName() + ", "));

    const QStringList ports = section(text, "[Ports]");
    QCOMPARE(ports.value(0), QString("* ttyTorvik9: /dev/ttyTorvik9; Not reported by the system as a serial port"));

    QCOMPARE(section(text, "[Controller]"),
             (QStringList{"Connected: yes", "Manufacturer: TRVK", "Model: " + label(w, "lbModel"),
                          "Hardware Ver.: " + label(w, "lbHWVer"), "Firmware Ver.: " + label(w, "lbFWVer"),
                          "Nominal Voltage: 48-52V", "Max.Current: " + label(w, "lbMaxCurr")}));

    // Each block as the controller sent it, in hex and field by field.
    const QStringList values = section(text, "[Values last read]");
    // Block headers start at the margin and field lines with two spaces. Cutting a header after
    // its first ": " leaves just the hex bytes.
    QStringList headers;
    for (const QString &line : values)
        if (!line.startsWith("  "))
            headers << line.section(": ", 1);
    QCOMPARE(headers, (QStringList{hexBytes(basic), hexBytes(controller.block(bcPedalAssist)),
                                   hexBytes(controller.block(bcThrottle))}));
    QVERIFY(values.value(0).startsWith("Basic, read "));
    QVERIFY(values.contains("  speBasCurrLim (LC) = 17"));
    const ListField *wheel = w.list("cbbBasWheelDiam");
    // With nothing selected the index is negative, and the line expected next would prove nothing
    // about the value read.
    QVERIFY(wheel->itemIndex() >= 0);
    QVERIFY(values.contains(QString("  cbbBasWheelDiam (WD) = %1 (\"%2\")").arg(wheel->itemIndex()).arg(wheel->text())));
    // Three block headers plus one line for each field, so neither a missing nor an extra line
    // passes.
    QCOMPARE(values.size(), qsizetype(3 + basicBlock().fields.size() + pedalAssistBlock().fields.size() +
                                       throttleBlock().fields.size()));

    const QStringList log = section(text, "[Log, the newest 2000 lines]");
    // The log is read after the save, so this also fails if a line is added once the file's copy
    // has been taken.
    QCOMPARE(log, TrafficLog::instance().lines());
    QVERIFY(log.constLast().endsWith("last line before saving"));
    // One read request for each block: 11 52, 11 53 and 11 54. The $ keeps out longer lines that
    // merely begin like that.
    QCOMPARE(log.filter(QRegularExpression(" sent 11 5[234]$")).size(), 3);

    // Nothing else about the user or the computer.
    for (const QString &personal : {QDir::homePath(), QSysInfo::machineHostName(), qEnvironmentVariable("USER"),
                                    w.appDir(), dir.path()})
        if (personal.size() > 1)
            QVERIFY2(!text.contains(personal), qPrintable(personal));
}

void TestSupportFile::beforeAnythingWasRead()
{
    TestWindow w(std::make_unique<SimSerialComm>(), ProgramOptions{{"ttyTorvik9"}, true});
    QTemporaryDir dir;
    const QString text = save(w, dir.filePath("support.txt"));
    // The computer's own ports may follow, so just the first two lines are compared.
    QCOMPARE(section(text, "[Ports]").mid(0, 2),
             (QStringList{"* Demo controller: The simulated controller built into this program",
                          "  ttyTorvik9: /dev/ttyTorvik9; Not reported by the system as a serial port"}));
    QCOMPARE(section(text, "[Controller]").value(0), QString("Connected: no"));
    // The line is there without a connection too, with nothing after the label.
    QCOMPARE(section(text, "[Controller]").value(1), QString("Manufacturer: "));
    QCOMPARE(section(text, "[Values last read]"), QStringList{"(none read since the program started)"});
}

void TestSupportFile::replaceCancelAndFailure()
{
    TestWindow w(std::make_unique<SimSerialComm>());
    QTemporaryDir dir;
    const QString path = dir.filePath("support.txt");
    writeFile(path, "keep me");

    // Queued before the save because the question comes up while the action runs.
    w.dialogs.answers << BoxAnswer::No;
    QCOMPARE(save(w, path), QString("keep me"));
    QCOMPARE(w.dialogs.texts(), QStringList{"File already exists. Do you want to replace it?"});

    // save() needs a path to answer with, so the cancelled dialog is scripted here directly.
    w.dialogs.fileAnswers << std::nullopt; // Cancel
    w.find<QAction>("mnSaveSupportFile")->trigger();
    QCOMPARE(readFile(path), QByteArray("keep me"));

    w.dialogs.clearBoxes();
    w.dialogs.answers << BoxAnswer::Yes;
    QVERIFY(save(w, path).startsWith("Torvik Programmer support file\n"));
    QCOMPARE(w.dialogs.texts(), QStringList{"File already exists. Do you want to replace it?"});

    w.dialogs.clearBoxes();
    // No file exists at this path, so no question about replacing comes first and the error is the
    // single box.
    const QString nowhere = dir.filePath("no-such-folder/support.txt");
    save(w, nowhere);
    QCOMPARE(w.dialogs.texts(), QStringList{"Unable to write to " + nowhere + ": No such file or directory."});
    QCOMPARE(w.dialogs.boxes().constFirst().title, QString("Torvik Programmer"));
    QVERIFY(!QFileInfo::exists(nowhere));

    // A full disk (a size limit shows it): the reason, and the old file whole.
    w.dialogs.clearBoxes();
    w.dialogs.answers << BoxAnswer::Yes;
    // The save before this one replaced the content, so it is put back, and before the limit is
    // set, since the limit would stop this write too.
    writeFile(path, "keep me");
    {
        // At a limit of 0 not even one byte can be written. The scope keeps the limit to the save
        // alone.
        const FileSizeLimit full(0);
        QCOMPARE(save(w, path), QString("keep me"));
    }
    QCOMPARE(w.dialogs.texts(), (QStringList{"File already exists. Do you want to replace it?",
                                             "Unable to write to " + path + ": File too large."}));
}

QTEST_MAIN(TestSupportFile)
#include "tst_supportfile.moc"
