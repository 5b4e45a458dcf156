/*
 * Turns the raw bytes of an information reply into the controller's identity and into the texts
 * and cut-off lists that follow from it. decodeControllerInfo() reads fixed positions of the
 * receive buffer, and the nominal-voltage code it finds selects a row of one table. That row's
 * text later leads back to the same row in lowBatteryItems(), so the text serves as a key and must
 * stay untranslated.
 */
#include "ControllerInfo.h"

#include <QCoreApplication>

#include "BlockSpec.h"

#include <algorithm>
#include <array>

namespace {

// One row per code: the text shown for it and the lowest and highest cut-off in whole volts, both
// included.
struct NominalVoltage {
    const char *text;
    int lowest;
    int highest;
};

// Indexed by the nominal-voltage code; codes past the end use the last row.
constexpr std::array<NominalVoltage, 6> NominalVoltages{{
    {"24V", 18, 22},
    {"36V", 28, 32},
    {"48-52V", 38, 45},
    {"60V", 48, 55},
    {"24-52V", 18, 45},
    {"24-60V", 18, 55},
}};

QChar latin1(std::uint8_t byte) { return QChar(static_cast<char16_t>(byte)); }

} // namespace

QString CopyBytesAsText(const ReceiveBuffer &buffer, int start, int count)
{
    QString text;
    if (start < 0 || start >= ReceiveBuffer::Size)
        return text;
    const int available = ReceiveBuffer::Size - start;
    // A count of 0 or less, or one past the end, is cut to what the buffer still holds: asking for
    // 4 bytes with 2 left gives 2 characters.
    const int n = (count <= 0 || count > available) ? available : count;
    text.reserve(n);
    for (int i = start; i < start + n; ++i)
        text += latin1(buffer[i]);
    return text;
}

QString nominalVoltageText(int code)
{
    // Clamping keeps the index inside the table: code 9 reads as "24-60V", and a negative code as
    // "24V".
    const auto index = static_cast<std::size_t>(std::clamp(code, 0, int(NominalVoltages.size()) - 1));
    return QLatin1String(NominalVoltages[index].text);
}

QStringList lowBatteryItems(const QString &nominalVoltage)
{
    // The comparison is exact, so "48-52V" gives "38" to "45" while "48V" finds no row and gives
    // an empty list.
    for (const NominalVoltage &nv : NominalVoltages)
        if (nominalVoltage == QLatin1String(nv.text))
            return Items::numberRange(nv.lowest, nv.highest);
    return {};
}

QStringList initialLowBatteryItems() { return Items::numberRange(18, 60); }

ControllerInfo decodeControllerInfo(const ReceiveBuffer &buffer)
{
    ControllerInfo info;
    info.manufacturer = CopyBytesAsText(buffer, 2, 4);
    info.model = CopyBytesAsText(buffer, 6, 4);
    // Version bytes are taken as characters, not as numbers: bytes 0x31 and 0x32 give "V1.2".
    info.hardwareVersion = QStringLiteral("V") + latin1(buffer[10]) + u'.' + latin1(buffer[11]);
    info.firmwareVersion = QStringLiteral("V") + latin1(buffer[12]) + u'.' + latin1(buffer[13]) + u'.' +
                           latin1(buffer[14]) + u'.' + latin1(buffer[15]);
    info.nominalVoltage = nominalVoltageText(buffer[16]);
    info.maxCurrent = QString::number(buffer[17]) + QStringLiteral("Amps");
    info.nominalVoltageCode = buffer[16];
    info.maxCurrentAmps = buffer[17];
    return info;
}

QString shownIdentity(const ControllerInfo &info, const IdentityField &field)
{
    if (field.value != &ControllerInfo::maxCurrent)
        return info.*field.value;
    // Composed here from byte 17; a journal keeps only the text.
    int amps = info.maxCurrentAmps;
    // With no number at hand, "25Amps" yields 25. The comparison below rebuilds the text from that
    // number, so "025Amps" or a text without a number differs from it and is shown unchanged.
    if (amps < 0 && info.maxCurrent.endsWith(QLatin1String("Amps")))
        amps = info.maxCurrent.chopped(4).toInt(nullptr);
    return amps >= 0 && QString::number(amps) + QLatin1String("Amps") == info.maxCurrent
               ? QCoreApplication::translate("ControllerInfo", "%1Amps").arg(amps)
               : info.maxCurrent;
}

// The labels are marked for translation (context "Settings") and shown through
// settingText(); the keys stay as they are.
const std::vector<IdentityField> &identityFields()
{
    static const std::vector<IdentityField> fields{
        {QT_TRANSLATE_NOOP("Settings", "Manufacturer"), "lbManuf", "manufacturer", &ControllerInfo::manufacturer},
        {QT_TRANSLATE_NOOP("Settings", "Model"), "lbModel", "model", &ControllerInfo::model},
        {QT_TRANSLATE_NOOP("Settings", "Hardware Ver."), "lbHWVer", "hardwareVersion", &ControllerInfo::hardwareVersion},
        {QT_TRANSLATE_NOOP("Settings", "Firmware Ver."), "lbFWVer", "firmwareVersion", &ControllerInfo::firmwareVersion},
        {QT_TRANSLATE_NOOP("Settings", "Nominal Voltage"), "lbNomVolt", "nominalVoltage", &ControllerInfo::nominalVoltage},
        {QT_TRANSLATE_NOOP("Settings", "Max.Current"), "lbMaxCurr", "maxCurrent", &ControllerInfo::maxCurrent},
    };
    return fields;
}
