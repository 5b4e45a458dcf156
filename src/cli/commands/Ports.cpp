// torvik-cli ports: the window's port list, the same names, order and descriptions.

#include "Commands.h"

#include "Console.h"
#include "Report.h"
#include "Invocation.h"
#include "PortDescription.h"
#include "PortList.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace CommandLine {

Result ports(const Invocation &, Console &console)
{
    return guarded(console, [&](Result &result) {
        QJsonArray list;
        for (const PortDescription &port : DescribeSerialPorts(ListSerialPorts())) {
            QStringList details;
            QJsonObject entry{{QStringLiteral("name"), port.name}, {QStringLiteral("location"), port.location}};
            auto add = [&](const char *key, const QString &value, const QString &shown) {
                if (value.isEmpty())
                    return;
                entry.insert(QLatin1String(key), value);
                details << shown;
            };
            add("description", port.description, port.description);
            add("manufacturer", port.manufacturer, port.manufacturer);
            if (port.vendorId && port.productId) {
                const QString vendor = QStringLiteral("%1").arg(*port.vendorId, 4, 16, QLatin1Char('0'));
                const QString product = QStringLiteral("%1").arg(*port.productId, 4, 16, QLatin1Char('0'));
                entry.insert(QStringLiteral("vendorId"), vendor);
                entry.insert(QStringLiteral("productId"), product);
                details << vendor + u':' + product;
            }
            add("serialNumber", port.serialNumber, QStringLiteral("serial ") + port.serialNumber);
            list.append(entry);
            console.line(details.isEmpty() ? port.name : port.name + u'\t' + details.join(QStringLiteral(", ")));
        }
        result.fields.insert(QStringLiteral("ports"), list);
        result.summary = QCoreApplication::translate("Cli", "%1 serial port(s) found").arg(list.size());
    });
}

} // namespace CommandLine
