/*
 * Paints ten pairs of percentage bars with a legend and an axis. setLevels only stores its
 * arguments and asks for a repaint; paintEvent derives the whole layout from the stored values,
 * the widget's size and the font, so a resize needs no further step.
 */
#include "AssistChart.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

const QColor CurrentColour(0x2f, 0x6f, 0xb0);
const QColor SpeedColour(0x3f, 0xa0, 0x5a);

} // namespace

AssistChart::AssistChart(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(360, 180);
}

void AssistChart::setLevels(const std::array<Level, 10> &levels, std::optional<int> speedLimitKmh)
{
    m_levels = levels;
    m_speedLimit = speedLimitKmh;
    update();
}

void AssistChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const QFontMetrics fm(font());
    const int line = fm.height();
    // Room on the left for the axis numbers, two text lines on top for the legend and for a speed
    // standing over a full bar, and one line below for the level numbers.
    const QRect plot = rect().adjusted(34, 2 * line + 6, -8, -line - 6);

    // the legend
    int x = plot.left();
    for (const auto &[colour, text] : {std::pair(CurrentColour, tr("Current Limit [%]")),
                                       std::pair(SpeedColour, m_speedLimit
                                                                  ? tr("Speed Limit [%] (km/h above)")
                                                                  : tr("Speed Limit [%]"))}) {
        p.fillRect(QRect(x, 4, 10, 10), colour);
        p.setPen(palette().text().color());
        p.drawText(x + 14, 4 + fm.ascent() - 1, text);
        x += 14 + fm.horizontalAdvance(text) + 16;
    }

    // the axis: 0, 50 and 100 percent
    p.setPen(palette().mid().color());
    for (int percent : {0, 50, 100}) {
        const int y = plot.bottom() - plot.height() * percent / 100;
        p.drawLine(plot.left(), y, plot.right(), y);
        p.drawText(QRect(0, y - line / 2, plot.left() - 4, line), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(percent));
    }

    // Two bars are centred in each slot. At the minimum width of 360 the plot is 318 wide, so a
    // slot is 31, a bar 10, and the pair starts 5 pixels in.
    const int slot = plot.width() / 10;
    const int bar = std::max(3, slot / 3);
    for (int level = 0; level < 10; ++level) {
        const int left = plot.left() + level * slot + (slot - 2 * bar) / 2;
        const Level &l = m_levels.at(std::size_t(level));
        // Returns the height drawn, or 0 for a missing percentage, so that the caller can put text
        // on top of the bar.
        auto drawBar = [&](std::optional<int> percent, int x0, const QColor &colour) {
            if (!percent)
                return 0;
            // Percentages outside 0 to 100 are drawn as an empty or a full bar, which keeps them
            // inside the plot.
            const int h = plot.height() * std::clamp(*percent, 0, 100) / 100;
            p.fillRect(QRect(x0, plot.bottom() - h, bar, h), colour);
            return h;
        };
        drawBar(l.current, left, CurrentColour);
        const int speedHeight = drawBar(l.speed, left + bar, SpeedColour);
        p.setPen(palette().text().color());
        p.drawText(QRect(plot.left() + level * slot, plot.bottom() + 4, slot, line), Qt::AlignCenter,
                   QString::number(level));
        if (m_speedLimit && l.speed) {
            // Whole-number division drops the fraction: a limit of 25 km/h at 50 percent is shown
            // as 12.
            const QString kmh = QString::number(*m_speedLimit * *l.speed / 100);
            p.drawText(QRect(left + bar - slot / 2, plot.bottom() - speedHeight - line, slot + bar, line),
                       Qt::AlignHCenter | Qt::AlignBottom, kmh);
        }
    }
}
