#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Named controls placed at fixed positions, as the window's layout gives them.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, QPoint pos);
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                        const QString &tip = {});

// The font of the window's controls: Tahoma 8, bold for buttons and captions.
QFont controlFont(bool bold = false);
