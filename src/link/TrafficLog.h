#pragma once

#include <QByteArrayView>
#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;

// Frames sent and chunks received, in hex with direction.
Q_DECLARE_LOGGING_CATEGORY(lcLink)

// The log of what the program and the controller said to each other. Every
// line is kept in memory (the newest KeptLines, for the support file) whether
// or not its category is on; a category that is on passes it to Qt's
// message handling, stderr unless a file was given with writeTo().
class TrafficLog {
public:
    static constexpr int KeptLines = 2000;

    static TrafficLog &instance();

    // Adds "<category>: hh:mm:ss.zzz <text>".
    void add(const QLoggingCategory &category, const QString &text);
    void sent(QByteArrayView bytes);
    void received(QByteArrayView chunk);

    QStringList lines() const;
    void clear();

    // Turns both categories on and sends what they say to the file (appended),
    // from any thread; other messages go where they went before. False, with
    // the reason in `error`, when the file cannot be opened (openLogFile).
    // A write that fails (a full disk) ends the log: standard error says so
    // once, and so does the handler given to onWriteFailure.
    static bool writeTo(const QString &path, QString *error);

    // Opens a log file for appending without ever blocking: a regular file
    // (created when missing), or a named pipe or terminal opened
    // non-blocking (a pipe that no program reads is refused at once).
    // Anything else (a folder, another device) is refused. Null, with the
    // reason in `error`, when refused or not opened.
    static std::unique_ptr<QFile> openLogFile(const QString &path, QString *error);

    // Called once, on the thread that wrote, with a sentence saying that the
    // log could not be written and why. Replaces an earlier handler.
    static void onWriteFailure(std::function<void(const QString &)> handler);

private:
    TrafficLog() = default;

    mutable QMutex m_mutex;
    QStringList m_lines;
};

// "11 51 04 B0 05".
QString hexBytes(QByteArrayView bytes);
