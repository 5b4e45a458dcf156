#pragma once

#include "UserDialogs.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

struct RecordedBox {
    QString title;
    QString text;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
};

// Records every box and dialog the program shows and answers as the test
// says. A box "stays open" while `whileOpen` runs, so a test can deliver a
// reply at that moment.
//
// Every box must be accounted for by the test: expected beforehand
// (expectBoxes), looked at afterwards (boxes(), texts()), or answered from
// `answers`. A box the test did none of that for fails the test when the
// double goes away, OK boxes included, as an unanswered question or file
// dialog fails it at once.
class FakeDialogs : public UserDialogs {
public:
    FakeDialogs() = default;
    FakeDialogs(const FakeDialogs &) = delete;
    FakeDialogs &operator=(const FakeDialogs &) = delete;
    ~FakeDialogs() override;

    // The boxes shown so far; looking at them accounts for them.
    const QList<RecordedBox> &boxes() const;
    // Forgets the boxes shown so far, which the test has thereby seen.
    void clearBoxes();

    QList<FileDialogRequest> fileRequests;
    QList<QUrl> openedUrls;

    // Answers for boxes with a choice, taken in order. A Yes/No question
    // asked when none is left fails the test; other boxes answer OK.
    QList<BoxAnswer> answers;
    // What the user confirms in each file dialog, in order; nullopt cancels.
    QList<std::optional<QString>> fileAnswers;
    // Adds to fileAnswers. (Appending an empty optional with << makes GCC 12
    // at -O3 warn that a moved-from copy may be used uninitialised.)
    void answerFileDialog(const std::optional<QString> &answer)
    {
        fileAnswers.resize(fileAnswers.size() + 1);
        fileAnswers.last() = answer;
    }
    // Runs inside messageBox before it returns.
    std::function<void(const RecordedBox &)> whileOpen;
    // Set when `whileOpen` logs each box where the test checks it.
    bool whileOpenAccounts = false;

    // The boxes the test expects, by their text, in order. Once set, any
    // other box fails the test at once.
    void expectBoxes(const QStringList &texts) { m_expected = texts; }
    // Whether every expected box has been shown.
    bool allExpectedShown() const { return !m_expected || m_expected->isEmpty(); }

    BoxAnswer messageBox(QWidget *parent, const QString &title, const QString &text, BoxIcon icon,
                         BoxButtons buttons) override;
    void fileDialog(QWidget *parent, const FileDialogRequest &request,
                    const std::function<void(const QString &path)> &canClose) override;
    void openUrl(const QUrl &url) override { openedUrls << url; }
    // Prints into the next of `printAnswers` (a PDF file standing in for
    // the printer the user chose); nullopt cancels; none left fails the test.
    bool printDialog(QWidget *parent, QPrinter &printer) override;
    QList<std::optional<QString>> printAnswers;
    int printDialogs = 0;

    // The texts of the boxes shown so far; accounts for them as boxes() does.
    QStringList texts() const;

private:
    QList<RecordedBox> m_boxes;
    mutable QList<bool> m_accounted; // one per box
    std::optional<QStringList> m_expected;
};
