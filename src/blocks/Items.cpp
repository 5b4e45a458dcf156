#include "BlockSpec.h"

#include <cmath>

namespace Items {

static const QString DisplayCommand = QStringLiteral("By Display's Command");

QStringList numberRange(int first, int last)
{
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << QString::number(n);
    return items;
}

QStringList assistLevels()
{
    return QStringList{DisplayCommand} + numberRange(0, 9);
}

QStringList speedLimits()
{
    QStringList items{DisplayCommand};
    for (int kmh = 15; kmh <= 40; ++kmh) {
        const double mph = std::round(kmh / 1.609344 * 10.0) / 10.0;
        items << QStringLiteral("%1 km/h | %2 mph").arg(kmh).arg(mph, 0, 'f', 1);
    }
    return items;
}

QStringList wheelDiameters()
{
    QStringList items = numberRange(16, 30);
    items.insert(items.indexOf(QStringLiteral("28")), QStringLiteral("700C"));
    return items;
}

QStringList speedMeterTypes()
{
    return {QStringLiteral("External, Wheel Sensor"), QStringLiteral("Internal, Motor Sensor"),
            QStringLiteral("By Motor Phase")};
}

QStringList pedalSensorTypes()
{
    return {QStringLiteral("None"), QStringLiteral("DH Sensor 12"), QStringLiteral("BB Sensor 32"),
            QStringLiteral("Double Signal 24")};
}

QStringList slowStartModes() { return numberRange(1, 8); }

QStringList workModes()
{
    return QStringList{QStringLiteral("Undeterminated")} + numberRange(10, 80);
}

QStringList throttleModes() { return {QStringLiteral("Speed"), QStringLiteral("Current")}; }

} // namespace Items
