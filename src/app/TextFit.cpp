#include "TextFit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace {

constexpr double SmallestScale = 0.75;

// The text as drawn: an ampersand not followed by another marks a shortcut.
QString shown(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] != u'&' || (i + 1 < text.size() && text[i + 1] == u'&'))
            t += text[i];
    return t;
}

// How wide the widget's text is at `font` and how much room it has; 0 when
// it is not a caption placed by hand.
struct Need {
    int needs = 0;
    int has = 0;
};

Need need(const QWidget &w, const QFont &font)
{
    const QFontMetrics fm(font);
    if (auto *label = qobject_cast<const QLabel *>(&w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText || label->wordWrap())
            return {};
        // From its left edge to the next control on its row, or its parent's edge.
        const QRect g = label->geometry();
        int limit = label->parentWidget()->contentsRect().right() + 1;
        const QList<QWidget *> siblings = label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *s : siblings) {
            const QRect sg = s->geometry();
            if (s != label && !s->isHidden() && sg.left() > g.left() && sg.top() < g.bottom() && sg.bottom() > g.top())
                limit = std::min(limit, sg.left());
        }
        return {fm.horizontalAdvance(shown(label->text())), limit - g.left()};
    }
    if (auto *button = qobject_cast<const QPushButton *>(&w))
        return button->text().isEmpty() ? Need{} : Need{fm.horizontalAdvance(shown(button->text())) + 8, button->width()};
    if (auto *group = qobject_cast<const QGroupBox *>(&w))
        return {fm.horizontalAdvance(shown(group->title())) + 12, group->width()};
    if (auto *list = qobject_cast<const QComboBox *>(&w)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.frame = list->hasFrame();
        const int room = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(list->itemText(i)));
        return {widest, room};
    }
    return {};
}

} // namespace

void fitTexts(QWidget &top)
{
    const QList<QWidget *> widgets = top.findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Widgets in a layout get the room their text asks for.
        if (w->isWindow() || !w->parentWidget() || w->parentWidget()->layout())
            continue;
        const Need at = need(*w, w->font());
        if (at.needs <= at.has || at.has <= 0)
            continue;
        QFont font = w->font();
        // A font given in pixels shrinks in pixels.
        const bool pixels = font.pointSizeF() <= 0;
        const double full = pixels ? font.pixelSize() : font.pointSizeF();
        if (full <= 0)
            continue;
        const double step = pixels ? 1.0 : 0.25;
        for (double size = std::floor(full * at.has / at.needs / step) * step; size >= full * SmallestScale; size -= step) {
            if (pixels)
                font.setPixelSize(int(size));
            else
                font.setPointSizeF(size);
            if (need(*w, font).needs <= at.has)
                break;
        }
        w->setFont(font);
        // A style sheet of the widget's own sets its font again when it is polished.
        if (!w->styleSheet().isEmpty())
            w->setStyleSheet(w->styleSheet() + (pixels ? QStringLiteral("; font-size: %1px").arg(font.pixelSize())
                                                        : QStringLiteral("; font-size: %1pt").arg(font.pointSizeF())));
    }
}
