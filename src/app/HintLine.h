#pragma once

#include <QObject>
#include <QString>
#include <map>

class QLabel;

// Who stands on the hint line. Each source holds at most one message.
enum class HintSource {
    Connection, // the connection panel: an open failure, a silent controller, a failed write of a file
    Checks,     // the settings check's count
    Changes,    // the settings not yet written to the controller
};

// How urgent a message is; the most urgent one is shown.
enum class HintPriority {
    Problem, // something failed or needs doing now
    Check,   // the settings break a rule
    Notice,  // worth knowing
};

// The one owner of the hint line under Controller Info: every source posts
// its message with a priority, and the line shows the most urgent (of equal
// ones, the latest), its full text as tooltip.
class HintLine : public QObject {
    Q_OBJECT
public:
    explicit HintLine(QLabel &label, QObject *parent = nullptr);

    // An empty text withdraws the source's message.
    void post(HintSource source, HintPriority priority, const QString &text);
    void withdraw(HintSource source);
    QString shown() const;

private:
    struct Message {
        HintPriority priority;
        QString text;
        quint64 order;
    };
    void show();

    QLabel &m_label;
    std::map<HintSource, Message> m_messages;
    quint64 m_posted = 0;
};
