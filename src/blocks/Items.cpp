/*
 * Builds the choice lists of the settings, where an entry's position is what gets stored, so
 * inserting, removing or reordering entries changes the meaning of existing profiles.
 */
#include "BlockSpec.h"

#include <cmath>

// The items' texts are marked for translation (context "Settings") and
// shown through settingItems(); profiles store the item's number.
namespace Items {

static const QString DisplayCommand = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "By Display's Command"));

// Includes both ends; first above last gives an empty list.
QStringList numberRange(int first, int last)
{
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << QString::number(n);
    return items;
}

QStringList assistLevels()
{
    // The display entry takes item 0, so level n is item n + 1: level 9 is item 10.
    return QStringList{DisplayCommand} + numberRange(0, 9);
}

QStringList speedLimits()
{
    QStringList items{DisplayCommand};
    // Item 1 is 15 km/h and item 26 is 40 km/h; speedLimitKmh depends on both.
    for (int kmh = 15; kmh <= 40; ++kmh) {
        const double mph = std::round(kmh / 1.609344 * 10.0) / 10.0;
        items << QStringLiteral("%1 km/h | %2 mph").arg(kmh).arg(mph, 0, 'f', 1);
    }
    return items;
}

QStringList wheelDiameters()
{
    QStringList items = numberRange(16, 30);
    // 700C takes index 12, the place of 28, and moves 28 to 30 up to 13 to 15.
    items.insert(items.indexOf(QStringLiteral("28")), QStringLiteral("700C"));
    return items;
}

QStringList speedMeterTypes()
{
    return {QStringLiteral(QT_TRANSLATE_NOOP("Settings", "External, Wheel Sensor")), QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Internal, Motor Sensor")),
            QStringLiteral(QT_TRANSLATE_NOOP("Settings", "By Motor Phase"))};
}

QStringList pedalSensorTypes()
{
    return {QStringLiteral(QT_TRANSLATE_NOOP("Settings", "None")), QStringLiteral(QT_TRANSLATE_NOOP("Settings", "DH Sensor 12")), QStringLiteral(QT_TRANSLATE_NOOP("Settings", "BB Sensor 32")),
            QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Double Signal 24"))};
}

QStringList slowStartModes() { return numberRange(1, 8); }

QStringList workModes()
{
    // Value v is item v - 9: 10 is item 1 and 80 is item 71.
    return QStringList{QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Undeterminated"))} + numberRange(10, 80);
}

QStringList throttleModes() { return {QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Speed")), QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Current"))}; }

} // namespace Items
