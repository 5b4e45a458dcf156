/*
 * Creates labels and buttons at the positions their callers give, and the font they share. The
 * parent passed in owns each new control.
 */
#include "Controls.h"

#include <QLabel>
#include <QPushButton>

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, QPoint pos)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // a controller's bytes are never markup
    label->move(pos);
    // No size comes from the caller, so the label takes that of its caption.
    label->adjustSize();
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                        const QString &tip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setToolTip(tip);
    return button;
}

QFont controlFont(bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}
