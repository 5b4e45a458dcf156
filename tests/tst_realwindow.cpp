// The look in a real X window: an Xvfb screen at 96 DPI without scaling, the
// build installed into a temporary prefix.
//
// This program plays three parts. As the test it starts Xvfb and, on it,
// itself twice over:
//  --probe APPDIR OUTDIR  the main window as main() builds it, with the
//                          installed program folder, on the X server; writes
//                          each widget's on-screen rectangle per tab and a
//                          screenshot of each tab;
//  --grab WINDOW FILE     a screenshot of any X window;
// and the installed command itself. The probe also shows the comparison
// window (File > Compare with File...) and takes the manual's picture of it. The widget rectangles are checked against
// the layout to the pixel; the installed program's window is checked from
// the X server (size, place, fixed border) and its screenshot must equal the
// probe's, so the installed program lays itself out as the measured one.
#include "CheckMarkers.h"
#include "CheckSettingsWindow.h"
#include "CompareWindow.h"
#include "FakeDialogs.h"
#include "InstalledTree.h"
#include "ListField.h"
#include "MainForm.h"
#include "ProfileTesting.h"
#include "ProgramOptions.h"
#include "ControllerCommands.h"
#include "SerialComm.h"
#include "SpinField.h"
#include "Style.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

// Passed to Xvfb as the screen size, and used again to check the probe's report, the centring of
// the installed window and the place of the comparison window.
constexpr QSize ScreenSize(1280, 1024);
// The client area without the menu bar. Its width is the page control's 417 pixels plus the
// panel's 261, and both are 586 high, so a change to either part has to be made here too.
constexpr QSize ClientSize(678, 586);
// installedProgram() finds the window on the X server by this exact title. If the program's title
// changes, the search there runs into its timeout.
const QString Title = QStringLiteral("Torvik Programmer");
// Indexed by tab number, so it needs one name for each of the Tabs pages. The first picture also
// serves as the reference for the installed program's screenshot.
const QStringList ShotNames{QStringLiteral("tab-0-basic.png"), QStringLiteral("tab-1-pedal-assist.png"),
                            QStringLiteral("tab-2-throttle.png")};
constexpr int Tabs = 3;

// ---- the probe and the grabber, run on the X server -----------------------

QJsonArray rectJson(const QRect &r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The widget's own area in screen coordinates, whatever its parents are. All positions in the
// report share this origin; the tests subtract the client area's or the tab sheet's corner to get
// the places in the layout.
QRect globalRect(const QWidget *w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

// Returns a different exit code for each step that can fail, and initTestCase() prints it: 2 wrong
// arguments, 4 main window not exposed, 5 a tab's screenshot, 6 the report, 7 and 8 the comparison
// window and its picture, 9 and 10 the same for Check Settings. The report is written last, so 6
// comes after all the others.
int runProbe(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    // The pack and region chosen below stay out of the user's settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QString::fromLocal8Bit(argv[3]) + QStringLiteral("/config")));
    QApplication app(argc, argv);
    const QString appDir = QString::fromLocal8Bit(argv[2]);
    const QDir out(QString::fromLocal8Bit(argv[3]));

    // The same start as the program's main().
    QApplication::setApplicationName(QStringLiteral("torvik-programmer"));
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    // A failure is recorded instead of ending the probe, so that visualStyle() can report it by
    // itself.
    const bool styled = applyVisualStyle(app, QStringLiteral("Emerald Light Slate"));

    // The pointer rests in a corner, away from every window, so that no
    // widget is drawn hovered, here or in the installed program after us.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // For a screen of 1280 by 1024 this is the pixel (1279, 1023), as QRect::bottomRight() is the
    // last pixel inside.
    QCursor::setPos(screen.bottomRight());

    // Declared before the form, and so destroyed after it: the form goes on using this object,
    // which is how the file answer added further down reaches it.
    FakeDialogs dialogs;
    const ProgramOptions options;
    TMainForm form(dialogs, createSerialComm(options), AppPaths(appDir), options);
    form.show();
    // Positions and pixels mean nothing until the X server has mapped the window, so everything
    // below waits for this.
    if (!QTest::qWaitForWindowExposed(&form, 30000))
        return 4;

    QJsonObject report;
    report[QStringLiteral("screen")] = rectJson(screen);
    report[QStringLiteral("window")] = rectJson(form.geometry());
    report[QStringLiteral("menuBar")] = rectJson(globalRect(form.menuBar()));
    // Read before the tabs are switched, as it has to be the field that holds the focus right
    // after the start. installedProgram() leaves this rectangle out of its comparison. Without a
    // focus widget the empty array becomes a null rectangle, which masks nothing.
    QWidget *focus = QApplication::focusWidget();
    report[QStringLiteral("focus")] = focus ? rectJson(globalRect(focus)) : QJsonArray();
    // Counts the message boxes raised up to here, during the start. initTestCase() demands 0.
    report[QStringLiteral("boxes")] = static_cast<int>(dialogs.boxes().size());
    report[QStringLiteral("styled")] = styled;

    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("pctrlProfile"));
    QJsonArray tabs;
    for (int tab = 0; tab < Tabs; ++tab) {
        pages->setCurrentIndex(tab);
        // Switching the page leaves layout and paint events in the queue. They are handled first,
        // then the form is painted at once, and the second round handles what the painting has
        // queued, so that both the rectangles and the screenshot show the finished page.
        QCoreApplication::processEvents();
        form.repaint();
        QCoreApplication::processEvents();
        // Keyed by object name: if two visible widgets shared a name, the later one would replace
        // the earlier one.
        QJsonObject widgets;
        QJsonObject fonts;
        QJsonArray captions;
        QJsonArray controls;
        // The search is recursive and also finds the widgets Qt creates itself, such as the tab
        // bar that fonts_data() asks for.
        const QList<QWidget *> all = form.findChildren<QWidget *>();
        for (const QWidget *w : all) {
            // A widget that is hidden or wholly clipped gets no entry. The tests rely on this: a
            // name missing from a tab's report means that the widget is not on screen with that
            // tab.
            if (w->objectName().isEmpty() || !w->isVisible() || w->visibleRegion().isEmpty())
                continue;
            widgets[w->objectName()] = rectJson(globalRect(w));
            // The font really in use after substitution, not the one the widget asked for.
            const QFontInfo shown(w->font());
            fonts[w->objectName()] = QJsonArray{shown.pixelSize(), shown.bold()};
            // The fields and buttons that could cover a caption; captionsAreWhole() tests each
            // caption of the tab against them.
            if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
                qobject_cast<const QAbstractButton *>(w))
                controls.append(w->objectName());
            const auto *label = qobject_cast<const QLabel *>(w);
            // Labels without text have nothing that could be cut off. For the others the size hint
            // gives the width the text needs, to be compared with the width the label got.
            if (label && !label->text().isEmpty()) {
                const QString font = QStringLiteral("%1 %2 px").arg(shown.family()).arg(shown.pixelSize());
                captions.append(QJsonObject{{QStringLiteral("name"), label->objectName()},
                                            {QStringLiteral("text"), label->text()},
                                            {QStringLiteral("needs"), label->sizeHint().width()},
                                            {QStringLiteral("font"), font}});
            }
        }
        // Appended in tab order, so the place in the array is the tab number that tabReport()
        // looks up.
        tabs.append(QJsonObject{{QStringLiteral("widgets"), widgets},
                                {QStringLiteral("fonts"), fonts},
                                {QStringLiteral("captions"), captions},
                                {QStringLiteral("controls"), controls}});
        // Reads the pixels back from the X server instead of rendering the widget again, so the
        // picture is made the same way as the one runGrab() takes of the installed program. Its
        // origin is the window's corner, not the screen's.
        const QPixmap shot = form.screen()->grabWindow(form.winId());
        if (shot.isNull() || !shot.save(out.filePath(ShotNames.at(tab))))
            return 5;
    }
    report[QStringLiteral("tabs")] = tabs;

    // The comparison window as the manual shows it: the editor changed in a
    // few settings since it was saved, two rows checked.
    const QString profile = out.filePath(QStringLiteral("touring.el"));
    // The file keeps the values from before the four changes that follow. Each change gives one
    // row in the comparison, hence the 4 rows expected in comparisonWindow(). Adding or dropping a
    // change here means changing that number.
    SaveProfile(profile, EditorFields(form));
    form.findChild<SpinField *>(QStringLiteral("speBasCurrLim"))->setFieldValue(18);
    form.findChild<SpinField *>(QStringLiteral("speBasAssist3SpdLim"))->setFieldValue(45);
    form.findChild<ListField *>(QStringLiteral("cbbPASSpdLim"))->setItemIndex(11);
    form.findChild<SpinField *>(QStringLiteral("speThrStartCurr"))->setFieldValue(20);
    // Has to be queued before the action is triggered, because the action asks for the file while
    // trigger() runs, and the window is fetched right after it.
    dialogs.fileAnswers << profile;
    form.findChild<QAction *>(QStringLiteral("mnCompareFile"))->trigger();
    CompareWindow *compare = form.compareWindow();
    if (!compare || !QTest::qWaitForWindowExposed(compare, 30000))
        return 7;
    QTableWidget *table = compare->table();
    // Both rows must exist, as item() returns null beyond the last row; the four changed settings
    // provide rows 0 to 3.
    for (int row : {0, 2})
        table->item(row, 0)->setCheckState(Qt::Checked);
    table->setCurrentCell(2, 0);
    QCoreApplication::processEvents();
    compare->repaint();
    QCoreApplication::processEvents();
    QJsonArray columns;
    // Two numbers for each column: the width it has and the width it needs, which is the larger of
    // its cells' and its header's hints. The cast is needed because sizeHintForColumn() is public
    // in QAbstractItemView but protected in QTableView.
    for (int column = 0; column < table->columnCount(); ++column)
        columns.append(QJsonArray{table->columnWidth(column),
                                  std::max(static_cast<QAbstractItemView *>(table)->sizeHintForColumn(column),
                                           table->horizontalHeader()->sectionSizeHint(column))});
    // The frame counts here, unlike for the main window, since the test asks whether the whole
    // window fits on the screen.
    report[QStringLiteral("compare")] = QJsonObject{{QStringLiteral("window"), rectJson(compare->frameGeometry())},
                                                    {QStringLiteral("rows"), table->rowCount()},
                                                    {QStringLiteral("columns"), columns}};
    const QPixmap compareShot = compare->screen()->grabWindow(compare->winId());
    if (compareShot.isNull() || !compareShot.save(out.filePath(QStringLiteral("compare-window.png"))))
        return 8;
    // Closed before the next window opens, since a grab from the X server also picks up whatever
    // lies over the grabbed window.
    compare->close();

    // The Check Settings window as the manual shows it: a falling assist
    // level, a pack of 13 Li-ion cells and the EU chosen.
    form.findChild<SpinField *>(QStringLiteral("speBasAssist5CurrLim"))->setFieldValue(40);
    form.findChild<QAction *>(QStringLiteral("mnCheckSettings"))->trigger();
    CheckSettingsWindow *check = form.checkWindow();
    if (!check || !QTest::qWaitForWindowExposed(check, 30000))
        return 9;
    check->move(form.frameGeometry().topLeft() + QPoint(40, 40));
    check->findChild<QSpinBox *>(QStringLiteral("speChkCells"))->setValue(13);
    check->findChild<QComboBox *>(QStringLiteral("cbbChkRegion"))->setCurrentIndex(1);
    // Selects the first entry below the first group. The list must hold at least one group by now.
    check->list()->setCurrentItem(check->list()->topLevelItem(0)->child(0));
    QCoreApplication::processEvents();
    check->repaint();
    QCoreApplication::processEvents();
    const QPixmap checkShot = check->screen()->grabWindow(check->winId());
    if (checkShot.isNull() || !checkShot.save(out.filePath(QStringLiteral("check-settings-window.png"))))
        return 10;

    // Written when every picture has been saved, so a layout.json in the folder means that the
    // probe got through all its steps.
    QFile file(out.filePath(QStringLiteral("layout.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(report).toJson()) < 0)
        return 6;
    return 0;
}

// Runs as a process of its own because the test itself has no connection to the X server. Returns
// 0 when the picture is saved, 1 when the grab or the saving fails, 2 for wrong arguments.
int runGrab(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    QGuiApplication app(argc, argv);
    bool ok = false;
    // Base 0 makes the prefix decide the number's base, so the hexadecimal id from xwininfo can be
    // passed on as it is: "0x200007" is read as 2097159.
    const WId window = QString::fromLatin1(argv[2]).toULongLong(&ok, 0);
    if (!ok)
        return 2;
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window);
    return !shot.isNull() && shot.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}

// ---- helpers of the test ---------------------------------------------------

QRect toRect(const QJsonValue &v)
{
    // The way back from rectJson(). A missing key, or an array without exactly four numbers, gives
    // a null rectangle, and the tests take its isValid() being false as "not on screen".
    const QJsonArray a = v.toArray();
    return a.size() == 4 ? QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()) : QRect();
}

// Pixels that differ between two screenshots, outside `ignore`.
struct Difference {
    // The number of differing pixels, or -1 if the two sizes differ. Callers therefore test for 0,
    // not for a positive count.
    int count = 0;
    // The smallest rectangle around all differing pixels: with differences at (10,5) and (14,9) it
    // is 10,5 5x5. Stays null if there are none.
    QRect bounds;
};

// `ignore` is in the pictures' own coordinates, not the screen's. `diff` may be null; otherwise it
// receives a grey copy of `a` with the differing pixels in red. With pictures of different sizes
// it is left as it was.
Difference compareShots(const QImage &a, const QImage &b, const QRect &ignore, QImage *diff)
{
    Difference d;
    if (a.size() != b.size()) {
        d.count = -1;
        return d;
    }
    // One common format, so that pixel() values can be compared directly and neither a different
    // storage format nor an alpha channel counts as a difference.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // Through grey and back: the first conversion drops the colours so that the red marks stand
    // out, the second is needed because a grey picture cannot hold red.
    if (diff) {
        *diff = x.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    }
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            if (ignore.contains(col, row) || x.pixel(col, row) == y.pixel(col, row))
                continue;
            ++d.count;
            // Uniting with a null rectangle gives the other one, so the first difference needs no
            // special case.
            d.bounds |= QRect(col, row, 1, 1);
            if (diff)
                diff->setPixel(col, row, qRgb(255, 0, 0));
        }
    }
    return d;
}

} // namespace

// QtTest calls initTestCase() first, which starts Xvfb and runs the probe once. After that most
// tests just compare the stored report with the expected layout, without touching the X server;
// installedProgram() is the one that starts the program and looks at it there. A skip or failure
// in initTestCase() keeps the other tests from running.
class TestRealWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void visualStyle();
    void clientArea();
    void panel_data();
    void panel();
    void tabs_data();
    void tabs();
    void captionsAreWhole();
    void fonts_data();
    void fonts();
    void installedProgram();
    void comparisonWindow();

private:
    QProcessEnvironment xEnvironment() const;
    QJsonObject tabReport(int tab) const;
    QRect widget(int tab, const QString &name) const;
    QString windowInfo(const QString &args) const;

    InstalledTree m_tree;
    // Runs from initTestCase() to cleanupTestCase(), as the probe, the installed program and the
    // grabs all use the same server.
    QProcess m_xvfb;
    // The display name with its colon, such as ":7". Empty until Xvfb has reported its number.
    QString m_display;
    // Emptied of files at the start and kept after the run, so the pictures can be looked at when
    // a test fails.
    QDir m_artifacts;
    // The probe's layout.json, read once and not changed afterwards.
    QJsonObject m_report;
};

// For every process that has to reach the test's X server. Call it after m_display is set, or
// DISPLAY will be empty.
QProcessEnvironment TestRealWindow::xEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    // Set explicitly, since the surrounding test run may have chosen another platform such as
    // offscreen.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // One Qt pixel has to be one X pixel: the positions Qt reports are compared with those from
    // xwininfo, and the screenshots pixel by pixel.
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"), QStringLiteral("0"));
    env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
    // Removed rather than set, because any value inherited from the user's session could change
    // the scale, the font size, the style or the display in use.
    for (const char *name : {"QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_STYLE_OVERRIDE", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    // The X and font libraries keep memory until exit; leaks are the
    // offscreen tests' business.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

void TestRealWindow::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb is not installed (package xvfb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        QSKIP("xwininfo and xprop are not installed (package x11-utils)");

    // Returns the error text; empty means that the installation worked.
    const QString error = m_tree.install();
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Xvfb picks a free display and writes its number to the given fd.
    const QString screen = QStringLiteral("%1x%2x24").arg(ScreenSize.width()).arg(ScreenSize.height());
    // The fd given is 1, so the number arrives on the process's standard output, which is read
    // below. The screen argument becomes "1280x1024x24". With -noreset the server keeps its state
    // when its last client leaves, which happens here between the probe, the installed program and
    // the grabs.
    m_xvfb.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), screen, QStringLiteral("-dpi"), QStringLiteral("96"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QVERIFY2(m_xvfb.waitForStarted(), qPrintable(m_xvfb.errorString()));
    QElapsedTimer clock;
    clock.start();
    QByteArray number;
    // The number may come in pieces and is complete only with its newline. The loop also ends
    // after 30 seconds or when Xvfb exits, for example because it could not start a screen; the
    // check below then fails and shows its error output.
    while (!number.endsWith('\n') && clock.elapsed() < 30000 && m_xvfb.state() == QProcess::Running) {
        m_xvfb.waitForReadyRead(1000);
        number += m_xvfb.readAllStandardOutput();
    }
    bool isNumber = false;
    number.trimmed().toInt(&isNumber);
    QVERIFY2(isNumber, qPrintable("Xvfb did not report its display: " +
                                  QString::fromLocal8Bit(m_xvfb.readAllStandardError())));
    // "7" and a newline become ":7".
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    m_artifacts.setPath(QStringLiteral(TORVIK_BIN_DIR "/artifacts/realwindow"));
    QVERIFY(m_artifacts.mkpath(QStringLiteral(".")));
    // Pictures left from an earlier run must not pass for new ones when a later step fails to
    // write its own. Subfolders stay.
    for (const QString &old : m_artifacts.entryList(QDir::Files))
        m_artifacts.remove(old);

    // The test program starts itself again, this time with the X environment, and waits for the
    // result.
    const ProcessResult probe = runProcess(QCoreApplication::applicationFilePath(),
                                           {QStringLiteral("--probe"), m_tree.appDir(), m_artifacts.path()},
                                           xEnvironment());
    QVERIFY2(probe.exitCode == 0,
             qPrintable(QStringLiteral("probe exit %1: %2").arg(probe.exitCode).arg(probe.output)));
    QFile layout(m_artifacts.filePath(QStringLiteral("layout.json")));
    QVERIFY(layout.open(QIODevice::ReadOnly));
    m_report = QJsonDocument::fromJson(layout.readAll()).object();
    // Also shows that no scaling is at work: with a factor of 2, for instance, Qt would report a
    // smaller screen than the one Xvfb was given.
    QCOMPARE(toRect(m_report[QStringLiteral("screen")]), QRect(QPoint(0, 0), ScreenSize));
    QCOMPARE(m_report[QStringLiteral("tabs")].toArray().size(), Tabs);
    QCOMPARE(m_report[QStringLiteral("boxes")].toInt(), 0);
}

void TestRealWindow::cleanupTestCase()
{
    // If Xvfb was not started, for example because it is not installed, there is nothing to stop.
    // Otherwise it gets ten seconds to end by itself before it is killed.
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(10000))
            m_xvfb.kill();
    }
}

QJsonObject TestRealWindow::tabReport(int tab) const
{
    // A number outside the array gives an empty object, and every lookup in it then ends as "not
    // on screen".
    return m_report[QStringLiteral("tabs")].toArray().at(tab).toObject();
}

// In screen coordinates as seen with the given tab in front. An invalid rectangle means that the
// probe did not find the widget visible there.
QRect TestRealWindow::widget(int tab, const QString &name) const
{
    return toRect(tabReport(tab)[QStringLiteral("widgets")].toObject().value(name));
}

void TestRealWindow::visualStyle()
{
    // Without it the program starts with an error box and the default look.
    QVERIFY2(m_report[QStringLiteral("styled")].toBool(),
             "the style \"Emerald Light Slate\" is not in the program's resources");
}

void TestRealWindow::clientArea()
{
    // The client area sits right under the menu bar, as wide as the window.
    const QRect window = toRect(m_report[QStringLiteral("window")]);
    const QRect menuBar = toRect(m_report[QStringLiteral("menuBar")]);
    const QRect client = widget(0, QStringLiteral("client"));
    QCOMPARE(client.size(), ClientSize);
    QCOMPARE(menuBar.topLeft(), window.topLeft());
    QCOMPARE(client.topLeft(), window.topLeft() + QPoint(0, menuBar.height()));
    // The menu bar's height depends on font and style, so it is taken from the report: with a bar
    // of 22 pixels the window must be 678 by 608.
    QCOMPARE(window.size(), ClientSize + QSize(0, menuBar.height()));
}

void TestRealWindow::panel_data()
{
    // Origins in the client area, composed from the places each control has
    // in its parent.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QSize>("size"); // -1: follows the text
    // The panel starts where the page control ends. Controls in a group add up their parents'
    // places: the port list is expected at 417 + 12 + 81 = 510 across and 116 + 30 = 146 down.
    const QPoint panel(417, 0);
    const QPoint comm = panel + QPoint(12, 116);
    const QPoint info = panel + QPoint(12, 242);
    QTest::newRow("page control") << "pctrlProfile" << QPoint(0, 0) << QSize(417, 586);
    QTest::newRow("panel") << "pGeneral" << panel << QSize(261, 586);
    QTest::newRow("logo") << "imgLogo" << panel + QPoint(3, 0) << QSize(254, 113);
    QTest::newRow("communication group") << "gbCommIF" << comm << QSize(237, 113);
    QTest::newRow("port list") << "cbbPort" << comm + QPoint(81, 30) << QSize(120, 21);
    QTest::newRow("rescan picture") << "imgSearchPorts" << comm + QPoint(208, 32) << QSize(16, 16);
    QTest::newRow("connect") << "btnPortConnect" << comm + QPoint(18, 66) << QSize(100, 25);
    QTest::newRow("disconnect") << "btnPortDisconnect" << comm + QPoint(124, 66) << QSize(100, 25);
    QTest::newRow("info group") << "gbControllerInfo" << info << QSize(237, 217);
    QTest::newRow("first info value") << "lbManuf" << info + QPoint(107, 32) << QSize(110, -1);
    QTest::newRow("last info value") << "lbMaxCurr" << info + QPoint(107, 182) << QSize(110, -1);
    QTest::newRow("hint line") << "lbHint" << panel + QPoint(12, 464) << QSize(237, 70);
    QTest::newRow("read flash") << "btnReadFlash" << panel + QPoint(20, 538) << QSize(100, 25);
    QTest::newRow("write flash") << "btnWriteFlash" << panel + QPoint(141, 538) << QSize(100, 25);
}

void TestRealWindow::panel()
{
    QFETCH(QString, name);
    QFETCH(QPoint, origin);
    QFETCH(QSize, size);
    const QPoint client = widget(0, QStringLiteral("client")).topLeft();
    // The panel does not change with the tab.
    for (int tab = 0; tab < Tabs; ++tab) {
        const QRect r = widget(tab, name);
        QVERIFY2(r.isValid(), qPrintable(QStringLiteral("%1 not on screen with tab %2").arg(name).arg(tab)));
        // Relative to the client area, so the result does not depend on where the window stands or
        // how high its menu bar is.
        QCOMPARE(r.topLeft() - client, origin);
        QCOMPARE(r.width(), size.width());
        if (size.height() >= 0)
            QCOMPARE(r.height(), size.height());
    }
}

void TestRealWindow::tabs_data()
{
    // Places on the tab sheet: the first and last field of each tab with
    // their labels, and the READ and WRITE buttons.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    // Relative to the tab sheet, not to the client area as in panel_data(), so the height of the
    // tab captions does not enter into it.
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QSize>("size"); // -1: follows the text
    // Neither width nor height is checked for labels, just their place; captionsAreWhole() sees to
    // their width.
    const QSize label(-1, -1);
    const QSize button(89, 25);
    QTest::newRow("basic first label") << 0 << "lbBasLowBatProt" << QPoint(12, 16) << label;
    QTest::newRow("basic first field") << 0 << "cbbBasLowBat" << QPoint(147, 12) << QSize(100, 21);
    QTest::newRow("basic last label") << 0 << "lbBasWheelDiam" << QPoint(12, 466) << label;
    QTest::newRow("basic last field") << 0 << "cbbBasWheelDiam" << QPoint(147, 462) << QSize(100, 21);
    QTest::newRow("basic last speed limit") << 0 << "speBasAssist9SpdLim" << QPoint(283, 372) << QSize(100, 22);
    QTest::newRow("basic speed meter type") << 0 << "cbbBasSpdMtrType" << QPoint(147, 402) << QSize(150, 21);
    QTest::newRow("basic read") << 0 << "btnBasRead" << QPoint(85, 502) << button;
    QTest::newRow("basic write") << 0 << "btnBasWrite" << QPoint(235, 502) << button;
    QTest::newRow("pas first label") << 1 << "lbPASPedalSensType" << QPoint(12, 16) << label;
    QTest::newRow("pas first field") << 1 << "cbbPASPedalSensType" << QPoint(245, 12) << QSize(148, 21);
    QTest::newRow("pas last label") << 1 << "lbPASKeepCurr" << QPoint(12, 316) << label;
    QTest::newRow("pas last field") << 1 << "spePASKeepCurr" << QPoint(245, 312) << QSize(148, 22);
    QTest::newRow("pas read") << 1 << "btnPASRead" << QPoint(85, 502) << button;
    QTest::newRow("pas write") << 1 << "btnPASWrite" << QPoint(235, 502) << button;
    QTest::newRow("throttle first label") << 2 << "lbThrStartVolt" << QPoint(12, 16) << label;
    QTest::newRow("throttle first field") << 2 << "speThrStartVolt" << QPoint(147, 12) << QSize(148, 22);
    QTest::newRow("throttle last label") << 2 << "lbThrStartCurr" << QPoint(12, 165) << label;
    QTest::newRow("throttle last field") << 2 << "speThrStartCurr" << QPoint(147, 162) << QSize(148, 22);
    QTest::newRow("throttle read") << 2 << "btnThrRead" << QPoint(85, 502) << button;
    QTest::newRow("throttle write") << 2 << "btnThrWrite" << QPoint(235, 502) << button;
}

void TestRealWindow::tabs()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QPoint, origin);
    QFETCH(QSize, size);
    // In the order of the tab numbers; each is the object name of a page.
    static const QStringList sheets{QStringLiteral("tabGeneral"), QStringLiteral("tabPedalAssist"),
                                    QStringLiteral("tabThrottleHandle")};
    const QRect sheet = widget(tab, sheets.at(tab));
    const QRect pages = widget(tab, QStringLiteral("pctrlProfile"));
    QVERIFY2(sheet.isValid(), qPrintable(sheets.at(tab) + " not on screen"));
    QVERIFY2(pages.contains(sheet), "the tab sheet reaches out of the page control");
    // The other tabs' sheets are hidden.
    for (int other = 0; other < Tabs; ++other)
        if (other != tab)
            QVERIFY(!widget(tab, sheets.at(other)).isValid());

    const QRect r = widget(tab, name);
    QVERIFY2(r.isValid(), qPrintable(name + " not on screen"));
    QCOMPARE(r.topLeft() - sheet.topLeft(), origin);
    if (size.width() >= 0)
        QCOMPARE(r.width(), size.width());
    if (size.height() >= 0)
        QCOMPARE(r.height(), size.height());
    // Whole on the sheet, not cut off by the page control's edge.
    QVERIFY2(sheet.contains(r), qPrintable(QStringLiteral("%1 %2,%3 %4x%5 leaves the sheet")
                                              .arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
}

void TestRealWindow::captionsAreWhole()
{
    // Every caption shows all its text, and no field or button covers it
    // (captions are drawn from their left edge).
    QStringList faults;
    // Faults are collected over all tabs instead of stopping at the first, so one run names every
    // caption that needs work.
    for (int tab = 0; tab < Tabs; ++tab) {
        const QJsonObject report = tabReport(tab);
        const QJsonArray controls = report[QStringLiteral("controls")].toArray();
        for (const QJsonValue &value : report[QStringLiteral("captions")].toArray()) {
            const QJsonObject caption = value.toObject();
            const QString name = caption[QStringLiteral("name")].toString();
            const QRect r = widget(tab, name);
            const QString what = QStringLiteral("tab %1: %2 \"%3\" (%4)")
                                     .arg(tab)
                                     .arg(name, caption[QStringLiteral("text")].toString(),
                                          caption[QStringLiteral("font")].toString());
            const int needs = caption[QStringLiteral("needs")].toInt();
            if (needs > r.width())
                faults << QStringLiteral("%1 needs %2 pixels, has %3").arg(what).arg(needs).arg(r.width());
            for (const QJsonValue &control : controls) {
                // Tests the area the text takes up, not the whole label, as an empty end of a
                // label may lie under a field. A label at 12 that is 200 wide but needs 120 covers
                // 12 to 131 with text, so a field starting at 147 is no fault.
                const QRect c = widget(tab, control.toString());
                if (c.intersects(QRect(r.topLeft(), QSize(needs, r.height()))))
                    faults << QStringLiteral("%1 lies under %2").arg(what, control.toString());
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestRealWindow::fonts_data()
{
    // 8 and 16 points at 96 DPI; titles, group captions and buttons bold.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    // A point is 1/72 inch: 8 points at 96 DPI are 10.67 pixels, shown as 11, and 16 points are
    // 21.33, shown as 21.
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    // The name Qt itself gives to the tab bar inside a QTabWidget.
    QTest::newRow("tab captions") << 0 << "qt_tabwidget_tabbar" << 21 << false;
    QTest::newRow("group caption") << 0 << "gbCommIF" << 11 << true;
    QTest::newRow("panel label") << 0 << "lbCOMPort" << 11 << false;
    QTest::newRow("port list") << 0 << "cbbPort" << 11 << false;
    QTest::newRow("info value") << 0 << "lbManuf" << 11 << false;
    QTest::newRow("panel button") << 0 << "btnPortConnect" << 11 << true;
    QTest::newRow("flash button") << 0 << "btnReadFlash" << 11 << true;
    QTest::newRow("basic column title") << 0 << "lbBasAssistTitle" << 11 << true;
    QTest::newRow("basic speed title") << 0 << "lbBasSpdLimTitle" << 11 << true;
    QTest::newRow("basic label") << 0 << "lbBasLowBatProt" << 11 << false;
    QTest::newRow("basic field") << 0 << "speBasCurrLim" << 11 << false;
    QTest::newRow("basic button") << 0 << "btnBasRead" << 11 << true;
    QTest::newRow("pas label") << 1 << "lbPASWorkMode" << 11 << false;
    QTest::newRow("pas first label") << 1 << "lbPASPedalSensType" << 11 << false;
    QTest::newRow("pas list label") << 1 << "lbPASSlowStartMode" << 11 << false;
    QTest::newRow("pas spin label") << 1 << "lbPASStopDelay" << 11 << false;
    QTest::newRow("throttle label") << 2 << "lbThrStartVolt" << 11 << false;
    QTest::newRow("pas field") << 1 << "cbbPASWorkMode" << 11 << false;
    QTest::newRow("throttle field") << 2 << "speThrStartCurr" << 11 << false;
    QTest::newRow("throttle button") << 2 << "btnThrWrite" << 11 << true;
}

void TestRealWindow::fonts()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    // The pair written by the probe, pixel size and bold. A widget that was not visible has no
    // entry and gives an empty array.
    const QJsonArray shown = tabReport(tab)[QStringLiteral("fonts")].toObject().value(name).toArray();
    QVERIFY2(shown.size() == 2, qPrintable(name + " not on screen"));
    QCOMPARE(shown[0].toInt(), pixels);
    QCOMPARE(shown[1].toBool(), bold);
}

// Runs a shell command line on the test's display, so quotes and redirections in `args` work.
// Returns the standard output alone; a command that fails shows up as text that lacks what the
// caller looks for.
QString TestRealWindow::windowInfo(const QString &args) const
{
    QProcess process;
    process.setProcessEnvironment(xEnvironment());
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), args});
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void TestRealWindow::installedProgram()
{
    QProcess program;
    program.setProcessEnvironment(xEnvironment());
    // What the program prints appears in the test's own output.
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(m_tree.path(QStringLiteral("bin/torvik-programmer")), {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    // Stops the program on every way out, including the early return of a failed check. Declared
    // after `program`, so it runs while that object still exists. The last wait collects the
    // process after a kill.
    auto stop = qScopeGuard([&program] {
        program.terminate();
        if (!program.waitForFinished(10000))
            program.kill();
        program.waitForFinished();
    });

    // The X server's own view of the main window once it is mapped.
    QString info;
    // Repeats the query until the window exists and is mapped. The assignment inside the condition
    // leaves the last answer in `info`, from which the fields below are read.
    QTRY_VERIFY_WITH_TIMEOUT(
        (info = windowInfo(QStringLiteral("xwininfo -name '%1' 2>/dev/null").arg(Title)))
            .contains(QLatin1String("Map State: IsViewable")),
        60000);
    // Returns the first word after the key: "Width: 678" gives "678", and the window id comes with
    // its 0x. The optional minus allows for a window that reaches off the left or upper edge. A
    // missing key gives an empty string, which toInt() turns into 0.
    auto field = [&info](const char *key) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\w+)").arg(QLatin1String(key)));
        return re.match(info).captured(1);
    };
    const QString id = field("Window id");
    const QRect onScreen(field("Absolute upper-left X").toInt(), field("Absolute upper-left Y").toInt(),
                         field("Width").toInt(), field("Height").toInt());
    const QRect probed = toRect(m_report[QStringLiteral("window")]);
    QCOMPARE(onScreen, probed);
    // Centred on the screen.
    QVERIFY2(qAbs(onScreen.x() - (ScreenSize.width() - onScreen.width()) / 2) <= 1, qPrintable(info));
    QVERIFY2(qAbs(onScreen.y() - (ScreenSize.height() - onScreen.height()) / 2) <= 1, qPrintable(info));

    // A fixed border: the window asks for one size as both minimum and maximum.
    const QString hints = windowInfo(QStringLiteral("xprop -id %1 WM_NORMAL_HINTS").arg(id));
    // Written the way xprop prints sizes, for example "678 by 608".
    const QString size = QStringLiteral("%1 by %2").arg(onScreen.width()).arg(onScreen.height());
    QVERIFY2(hints.contains(QStringLiteral("minimum size: ") + size), qPrintable(hints));
    QVERIFY2(hints.contains(QStringLiteral("maximum size: ") + size), qPrintable(hints));

    // What the installed program shows is what the probe measured, pixel for
    // pixel, but for the focused field whose caret blinks. The window paints
    // soon after it is mapped: grab until it matches or time runs out.
    const QImage expected(m_artifacts.filePath(ShotNames.at(0)));
    QVERIFY(!expected.isNull());
    QRect ignore = toRect(m_report[QStringLiteral("focus")]);
    // From screen to window coordinates, as the screenshots start at the window's corner: a field
    // at 730,300 in a window at 301,208 is masked at 429,92.
    ignore.translate(-probed.topLeft());
    const QString shotPath = m_artifacts.filePath(QStringLiteral("installed-program.png"));
    Difference difference;
    QImage diff;
    QElapsedTimer clock;
    clock.start();
    // Each round overwrites the same screenshot, so the files left behind belong to the last
    // attempt. A different size counts as -1 and is retried as well.
    do {
        const ProcessResult grab = runProcess(QCoreApplication::applicationFilePath(),
                                              {QStringLiteral("--grab"), id, shotPath}, xEnvironment());
        QVERIFY2(grab.exitCode == 0, qPrintable(grab.output));
        difference = compareShots(QImage(shotPath), expected, ignore, &diff);
    } while (difference.count != 0 && clock.elapsed() < 30000);
    if (difference.count != 0)
        diff.save(m_artifacts.filePath(QStringLiteral("installed-program-differences.png")));
    QVERIFY2(difference.count == 0,
             qPrintable(QStringLiteral("%1 pixels differ from the probe's window within (%2,%3 %4x%5); "
                                       "see installed-program-differences.png")
                            .arg(difference.count)
                            .arg(difference.bounds.x())
                            .arg(difference.bounds.y())
                            .arg(difference.bounds.width())
                            .arg(difference.bounds.height())));
}

void TestRealWindow::comparisonWindow()
{
    // On the screen, every row there, and no column narrower than its texts.
    const QJsonObject compare = m_report[QStringLiteral("compare")].toObject();
    const QRect window = toRect(compare[QStringLiteral("window")]);
    QVERIFY2(QRect(QPoint(0, 0), ScreenSize).contains(window), "the comparison window reaches off the screen");
    // One row for each setting the probe changed after saving the profile.
    QCOMPARE(compare[QStringLiteral("rows")].toInt(), 4);
    const QJsonArray columns = compare[QStringLiteral("columns")].toArray();
    QCOMPARE(columns.size(), 4);
    for (qsizetype column = 0; column < columns.size(); ++column) {
        const QJsonArray widths = columns.at(column).toArray();
        // First the width the column has, then the width it needs, as the probe stored them.
        QVERIFY2(widths.at(0).toInt() >= widths.at(1).toInt(),
                 qPrintable(QStringLiteral("column %1: %2 px for %3 px of text")
                                .arg(column)
                                .arg(widths.at(0).toInt())
                                .arg(widths.at(1).toInt())));
    }
    // The manual's pictures of it and of Check Settings were taken.
    QVERIFY(!QImage(m_artifacts.filePath(QStringLiteral("compare-window.png"))).isNull());
    QVERIFY(!QImage(m_artifacts.filePath(QStringLiteral("check-settings-window.png"))).isNull());
}

// The two helper modes are recognised before any application object exists, since each creates the
// kind it needs itself. They count only as the first argument; everything else goes to QtTest.
int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--probe") == 0)
        return runProbe(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--grab") == 0)
        return runGrab(argc, argv);
    // No GUI application, so the test can start without a display. It must exist before the tests
    // run, because they ask it for the path of this program.
    QCoreApplication app(argc, argv);
    TestRealWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_realwindow.moc"
