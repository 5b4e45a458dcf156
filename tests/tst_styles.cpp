// The program's two styles read on any desktop: text against its background
// measured in the pixels the window shows (WCAG's 4.5:1), under a light and
// a dark desktop palette; the dark style chosen, remembered and offered.
#include "FakeDialogs.h"
#include "RecordingComm.h"
#include "Style.h"
#include "TestWindow.h"
#include "WindowSettings.h"

#include <cmath>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

namespace {

// A dark desktop as a platform theme gives it (Breeze Dark's colours):
// light text on dark surfaces.
QPalette darkDesktop()
{
    QPalette p(QColor("#31363b"), QColor("#2a2e32"));
    p.setColor(QPalette::WindowText, QColor("#fcfcfc"));
    p.setColor(QPalette::Text, QColor("#fcfcfc"));
    p.setColor(QPalette::ButtonText, QColor("#fcfcfc"));
    p.setColor(QPalette::Base, QColor("#1b1e20"));
    p.setColor(QPalette::ToolTipBase, QColor("#31363b"));
    p.setColor(QPalette::ToolTipText, QColor("#fcfcfc"));
    return p;
}

double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of text in an area of pixels: its background is the colour
// most pixels have, its text the pixel that stands out most from it.
double textContrast(const QImage &image, const QRect &area)
{
    QMap<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(it.key(), background));
    return best;
}

// The area a widget covers in a picture of its window.
QRect areaIn(const QWidget *widget, const QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

} // namespace

class TestStyles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textReads_data();
    void textReads();
    void chosenAndRemembered();
    void offeredOnADarkDesktop();

private:
    QPalette m_qtPalette;
};

void TestStyles::init()
{
    m_qtPalette = QApplication::palette();
    WindowSettings::setStyle({});
}

void TestStyles::cleanup()
{
    qApp->setStyleSheet({});
    QApplication::setPalette(m_qtPalette);
}

void TestStyles::textReads_data()
{
    QTest::addColumn<bool>("darkDesktop");
    QTest::addColumn<QString>("style");
    for (const QString &style : visualStyles()) {
        QTest::addRow("%s, light desktop", qPrintable(style)) << false << style;
        QTest::addRow("%s, dark desktop", qPrintable(style)) << true << style;
    }
}

void TestStyles::textReads()
{
    QFETCH(bool, darkDesktop);
    QFETCH(QString, style);
    if (darkDesktop)
        QApplication::setPalette(::darkDesktop());
    QVERIFY(applyVisualStyle(*qApp, style));
    TestWindow w(std::make_unique<RecordingComm>());
    if (darkDesktop)
        w.dialogs.answers << BoxAnswer::No; // the offer of the dark style, made once
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    QCoreApplication::processEvents();
    const QImage shot = w.form->grab().toImage();

    // Field labels on the tabs and in the panel, the Controller Info
    // titles, the group captions and the menu bar.
    QStringList labels{"lbCOMPort", "lbManufTitle", "lbModelTitle", "lbMaxCurrTitle"};
    for (QLabel *label : w.find<QTabWidget>("pctrlProfile")->currentWidget()->findChildren<QLabel *>())
        if (!label->text().isEmpty() && label->isVisible() && labels.size() < 8)
            labels << label->objectName();
    for (const QString &name : labels) {
        auto *label = w.find<QLabel>(name);
        QVERIFY2(label, qPrintable(name));
        const double ratio = textContrast(shot, areaIn(label, w.form.get()));
        QVERIFY2(ratio >= 4.5, qPrintable(QString("%1: %2:1").arg(name).arg(ratio, 0, 'f', 2)));
    }
    // The built-in logo's name, drawn as a picture.
    const QRect logo = areaIn(w.find<QLabel>("imgLogo"), w.form.get());
    const double logoRatio = textContrast(shot, QRect(logo.topLeft() + QPoint(102, 22), QSize(152, 40)));
    QVERIFY2(logoRatio >= 4.5, qPrintable(QString("logo: %1:1").arg(logoRatio, 0, 'f', 2)));
    QMenuBar *bar = w.form->menuBar();
    const double barRatio = textContrast(shot, bar->actionGeometry(bar->actions().constFirst()).translated(bar->pos()));
    QVERIFY2(barRatio >= 4.5, qPrintable(QString("menu bar: %1:1").arg(barRatio, 0, 'f', 2)));
    // The arrow to the menus a menu bar has no room for (3:1, as for any
    // graphic that carries meaning).
    QMenuBar narrow;
    for (const QAction *action : bar->actions())
        narrow.addMenu(action->text());
    narrow.resize(80, bar->height());
    narrow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&narrow));
    auto *arrow = narrow.findChild<QToolButton *>("qt_menubar_ext_button");
    QVERIFY(arrow);
    QTRY_VERIFY(arrow->isVisible());
    const double arrowRatio = textContrast(narrow.grab().toImage(), areaIn(arrow, &narrow).adjusted(2, 2, -2, -2));
    QVERIFY2(arrowRatio >= 3, qPrintable(QString("menu bar's overflow arrow: %1:1").arg(arrowRatio, 0, 'f', 2)));

    // The labels of the Check Settings window, another top-level window.
    w.form->findChild<QAction *>("mnCheckSettings")->trigger();
    QWidget *check = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == "CheckSettingsForm" && top->isVisible())
            check = top;
    QVERIFY(check);
    QVERIFY(QTest::qWaitForWindowExposed(check));
    const QImage checkShot = check->grab().toImage();
    int checked = 0;
    for (QLabel *label : check->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->isVisible())
            continue;
        const double ratio = textContrast(checkShot, areaIn(label, check));
        QVERIFY2(ratio >= 4.5, qPrintable(QString("%1: %2:1").arg(label->objectName()).arg(ratio, 0, 'f', 2)));
        ++checked;
    }
    QVERIFY(checked > 0);
    check->close();

    // The File menu's items, as the open menu shows them.
    auto *file = w.form->findChild<QMenu *>("mnFile");
    file->popup(w.form->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    const QImage menu = file->grab().toImage();
    for (QAction *action : file->actions()) {
        if (action->isSeparator() || !action->isEnabled())
            continue;
        const double ratio = textContrast(menu, file->actionGeometry(action));
        QVERIFY2(ratio >= 4.5, qPrintable(QString("%1: %2:1").arg(action->objectName()).arg(ratio, 0, 'f', 2)));
    }
    file->hide();

    // A tooltip, as it shows over the Connect button.
    auto *connect = w.find<QWidget>("btnPortConnect");
    QToolTip::showText(connect->mapToGlobal(QPoint(5, 5)), connect->toolTip(), connect);
    QWidget *tip = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            tip = top;
    QVERIFY(tip);
    const QImage tipShot = tip->grab().toImage();
    const double tipRatio = textContrast(tipShot, tipShot.rect().adjusted(2, 2, -2, -2));
    QToolTip::hideText();
    QVERIFY2(tipRatio >= 4.5, qPrintable(QString("tooltip: %1:1").arg(tipRatio, 0, 'f', 2)));
}

// Help > Style applies a style at once and remembers it for the next start.
void TestStyles::chosenAndRemembered()
{
    QVERIFY(applyVisualStyle(*qApp, startStyle()));
    QCOMPARE(appliedVisualStyle(), LightStyle); // the default
    TestWindow w(std::make_unique<RecordingComm>());
    auto *menu = w.form->findChild<QMenu *>("mnStyle");
    QVERIFY(menu);
    QVERIFY(w.form->findChild<QMenu *>("mnHelp")->actions().contains(menu->menuAction()));
    const QColor lightWindow = w.form->palette().color(QPalette::Window);
    const qint64 lightLogo = w.find<QLabel>("imgLogo")->pixmap().cacheKey();
    const qint64 lightRescan = w.find<QLabel>("imgSearchPorts")->pixmap().cacheKey();
    w.form->findChild<QAction *>("mnStyleDark")->trigger();
    // The built-in pictures are drawn again in the style's colours.
    QVERIFY(w.find<QLabel>("imgLogo")->pixmap().cacheKey() != lightLogo);
    QVERIFY(w.find<QLabel>("imgSearchPorts")->pixmap().cacheKey() != lightRescan);
    QCOMPARE(appliedVisualStyle(), DarkStyle);
    QVERIFY(isDarkPalette(w.form->palette()));
    QVERIFY(w.form->palette().color(QPalette::Window) != lightWindow);
    QCOMPARE(startStyle(), DarkStyle);
    emit menu->aboutToShow();
    QVERIFY(w.form->findChild<QAction *>("mnStyleDark")->isChecked());
    QVERIFY(!w.form->findChild<QAction *>("mnStyleLight")->isChecked());

    w.form->findChild<QAction *>("mnStyleLight")->trigger();
    QCOMPARE(startStyle(), LightStyle);
    QCOMPARE(w.form->palette().color(QPalette::Window), lightWindow);
}

// On a dark desktop the first start asks once, after the window is painted.
void TestStyles::offeredOnADarkDesktop()
{
    QApplication::setPalette(darkDesktop());
    QVERIFY(applyVisualStyle(*qApp, startStyle()));
    QVERIFY(desktopPaletteIsDark());
    {
        TestWindow w(std::make_unique<RecordingComm>());
        w.dialogs.answers << BoxAnswer::Yes;
        QTRY_COMPARE(w.dialogs.boxes().size(), 1);
        QCOMPARE(w.dialogs.boxes().constFirst().icon, BoxIcon::Question);
        QCOMPARE(w.dialogs.texts().constFirst(),
                 QString("Your desktop is dark. Use the dark style \"Emerald Dark Slate\"? "
                         "(Help > Style changes it at any time.)"));
        QCOMPARE(appliedVisualStyle(), DarkStyle);
        QCOMPARE(startStyle(), DarkStyle);
    }
    TestWindow again(std::make_unique<RecordingComm>());
    QVERIFY(QTest::qWaitForWindowExposed(again.form.get()));
    QTest::qWait(200);
    QCOMPARE(again.dialogs.boxes().size(), 0); // asked once
}

QTEST_MAIN(TestStyles)
#include "tst_styles.moc"
