#pragma once

#include <QWidget>
#include <array>
#include <optional>

// The ten assist levels as bars: the current and the speed percentage of
// each level side by side, and above them the speed in km/h the level
// allows where the speed limit is a fixed number.
class AssistChart : public QWidget {
    Q_OBJECT
public:
    explicit AssistChart(QWidget *parent = nullptr);

    struct Level {
        std::optional<int> current; // percent
        std::optional<int> speed;   // percent
    };
    void setLevels(const std::array<Level, 10> &levels, std::optional<int> speedLimitKmh);

    QSize sizeHint() const override { return {440, 200}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<Level, 10> m_levels{};
    std::optional<int> m_speedLimit;
};
