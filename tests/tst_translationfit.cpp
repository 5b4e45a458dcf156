// Nothing cut off in any language: each shipped translation is loaded into
// the real window (offscreen), and every caption, list item, tab and button
// text must fit its control at the control's own font, where the window's
// places and sizes stay what they are in English. A pseudo-translation
// (every text 30 % longer, its letters accented) must fit too, in the
// window, its dialogs and the Check Settings and Journal windows, so that
// the next language fits.

#include "AboutForm.h"
#include "CheckMarkers.h"
#include "CheckSettingsWindow.h"
#include "JournalWindow.h"
#include "Language.h"
#include "RecordingComm.h"
#include "TermsForm.h"
#include "TestWindow.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QTranslator>
#include <QtTest>

namespace {

// Each text 30 % longer and accented, its placeholders (%1), markup and
// accelerators (&) left working.
class PseudoTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        const QString text = QString::fromUtf8(source);
        if (text.trimmed().isEmpty())
            return {};
        static const QString plain = QStringLiteral("aeiouAEIOUcnsyz");
        static const QString accented = QStringLiteral("áéîõüÅÉÎÕÜçñšýž");
        QString out;
        bool inTag = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'<')
                inTag = true;
            if (c == u'%' && i + 1 < text.size() && text.at(i + 1).isDigit()) {
                out += c;
                out += text.at(++i);
                continue;
            }
            const qsizetype k = inTag ? -1 : plain.indexOf(c);
            out += k >= 0 ? accented.at(k) : c;
            if (c == u'>')
                inTag = false;
        }
        const qsizetype extra = (text.size() * 3 + 9) / 10;
        return out + QString(extra, QChar(0x00B7)); // ·
    }
};

QString shown(const QString &text)
{
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return t;
}

// What has no room: "name: text (needs N px, has M px)".
QStringList crowded(const QWidget &top)
{
    QStringList found;
    auto report = [&](const QWidget *w, const QString &text, int needs, int has) {
        if (needs > has)
            found << QStringLiteral("%1 \"%2\": needs %3 px, has %4 px").arg(w->objectName(), text).arg(needs).arg(has);
    };
    QList<QWidget *> widgets = top.findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w->isWindow() || !w->parentWidget() || !w->isVisibleTo(&top))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText || label->wordWrap()
                || label->parentWidget()->layout())
                continue;
            // Placed by hand: its text runs from its left edge to the next
            // control on its row, or to the edge of its parent.
            const QRect g = label->geometry();
            int limit = label->parentWidget()->contentsRect().right() + 1;
            const QList<QWidget *> siblings = label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (QWidget *s : siblings) {
                const QRect sg = s->geometry();
                if (s != label && s->isVisibleTo(&top) && sg.left() > g.left() && sg.top() < g.bottom()
                    && sg.bottom() > g.top())
                    limit = std::min(limit, sg.left());
            }
            report(label, label->text(), g.left() + fm.horizontalAdvance(shown(label->text())), limit);
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            if (!button->text().isEmpty())
                report(button, button->text(), fm.horizontalAdvance(shown(button->text())) + 8, button->width());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            report(group, group->title(), fm.horizontalAdvance(shown(group->title())) + 12, group->width());
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            // The closed field shows the chosen item beside the arrow.
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = list->isEditable();
            option.frame = list->hasFrame();
            const int room =
                list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
            for (int i = 0; i < list->count(); ++i)
                report(list, list->itemText(i), fm.horizontalAdvance(list->itemText(i)), room);
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            int total = 0;
            for (int i = 0; i < tabs->count(); ++i) {
                report(tabs, tabs->tabText(i), fm.horizontalAdvance(shown(tabs->tabText(i))) + 8, tabs->tabRect(i).width());
                total += tabs->tabRect(i).width();
            }
            report(tabs, QStringLiteral("(all tabs)"), total, tabs->parentWidget()->width());
        }
    }
    return found;
}

// In a window laid out by layouts: a button, label or group title narrower
// than its text (the layout could not give it the room).
QStringList cutOff(const QWidget &top)
{
    QStringList found;
    for (const QWidget *w : top.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&top))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        QString text;
        int extra = 0;
        if (auto *button = qobject_cast<const QPushButton *>(w)) {
            text = button->text();
            extra = 8;
        } else if (auto *label = qobject_cast<const QLabel *>(w); label && !label->wordWrap() &&
                                                                    label->textFormat() != Qt::RichText) {
            text = label->text();
        } else if (auto *group = qobject_cast<const QGroupBox *>(w)) {
            text = group->title();
            extra = 12;
        }
        const int needs = fm.horizontalAdvance(shown(text)) + extra;
        if (!text.isEmpty() && needs > w->width())
            found << QStringLiteral("%1 \"%2\": needs %3 px, has %4 px").arg(w->objectName(), text).arg(needs).arg(w->width());
    }
    return found;
}

// The window and the dialogs with fixed places: every text that has no room.
QStringList crowdedEverywhere()
{
    TestWindow window(std::make_unique<RecordingComm>());
    QStringList found = crowded(*window.form);
    // The windows beside the main window, as the menus open them.
    window.find<QAction>(QStringLiteral("mnCheckSettings"))->trigger();
    window.find<QAction>(QStringLiteral("mnJournal"))->trigger();
    for (QWidget *beside : {static_cast<QWidget *>(window.form->checkWindow()),
                            static_cast<QWidget *>(window.form->journalWindow())}) {
        if (!beside) {
            found << QStringLiteral("a window did not open");
            continue;
        }
        found += crowded(*beside);
        found += cutOff(*beside);
    }
    TAboutForm about(window.dialogs);
    about.show();
    found += crowded(about);
    TTermsForm terms;
    terms.show();
    found += crowded(terms);
    return found;
}

} // namespace

class TestTranslationFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { Language::install(QStringLiteral("en")); }
    void english();
    void shipped_data();
    void shipped();
    void accelerators_data() { shipped_data(); }
    void accelerators();
    void pseudo();
};

void TestTranslationFit::initTestCase()
{
    // The faces the program draws with, as its main() substitutes them.
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
}

// The yardstick itself: English fits, and the window keeps its size.
void TestTranslationFit::english()
{
    const QStringList found = crowdedEverywhere();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

void TestTranslationFit::shipped_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : Language::available())
        QTest::newRow(qPrintable(code)) << code;
}

void TestTranslationFit::shipped()
{
    QFETCH(QString, code);
    const QSize englishSize = TestWindow(std::make_unique<RecordingComm>()).form->size();
    QVERIFY(Language::install(code));
    TestWindow window(std::make_unique<RecordingComm>());
    QCOMPARE(window.form->size(), englishSize);
    const QStringList found = crowdedEverywhere();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

// Each menu's accelerators (and the menu bar's) stay unique and as many as
// in English, so that every command is still reached with Alt and a letter.
void TestTranslationFit::accelerators()
{
    QFETCH(QString, code);
    auto letters = [](const QWidget &window) {
        QMap<QString, QStringList> perMenu;
        for (QMenu *menu : window.findChildren<QMenu *>()) {
            // The menu bar's overflow menu (unnamed) lists the bar's own menus
            // that did not fit while it was laid out narrow.
            if (menu->objectName().isEmpty() && qobject_cast<QMenuBar *>(menu->parent()))
                continue;
            for (QAction *action : menu->actions()) {
                const qsizetype at = action->text().indexOf(QRegularExpression(QStringLiteral("&[^&]")));
                if (at >= 0)
                    perMenu[menu->objectName()] << action->text().mid(at + 1, 1).toLower();
            }
        }
        for (QMenuBar *bar : window.findChildren<QMenuBar *>())
            for (QAction *action : bar->actions())
                perMenu[QStringLiteral("menu bar")] << action->text().mid(action->text().indexOf(u'&') + 1, 1).toLower();
        return perMenu;
    };
    const QMap<QString, QStringList> english = letters(*TestWindow(std::make_unique<RecordingComm>()).form);
    QVERIFY(Language::install(code));
    TestWindow window(std::make_unique<RecordingComm>());
    const QMap<QString, QStringList> translated = letters(*window.form);
    QCOMPARE(translated.keys(), english.keys());
    for (auto it = translated.begin(); it != translated.end(); ++it) {
        QCOMPARE(it->size(), english.value(it.key()).size());
        QStringList unique = *it;
        unique.removeDuplicates();
        QVERIFY2(unique.size() == it->size(), qPrintable(it.key() + QStringLiteral(": ") + it->join(u' ')));
    }
}

void TestTranslationFit::pseudo()
{
    PseudoTranslator pseudo;
    QCoreApplication::installTranslator(&pseudo);
    TestWindow window(std::make_unique<RecordingComm>());
    // The translation is in effect: READ is longer and accented.
    QVERIFY(window.find<QPushButton>(QStringLiteral("btnBasRead"))->text().startsWith(QStringLiteral("RÉÅD")));
    const QStringList found = crowdedEverywhere();
    QCoreApplication::removeTranslator(&pseudo);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("no room at 130 %:\n") + found.join(u'\n')));
}

QTEST_MAIN(TestTranslationFit)
#include "tst_translationfit.moc"
