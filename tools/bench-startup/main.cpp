// A bare Qt Widgets window of the main window's size and nothing else: the
// yardstick for the program's start-up time and memory. With --text it also
// shows one line of text, so that the font system's start is counted too:
// the least any window with a caption costs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool text = QCoreApplication::arguments().contains(QStringLiteral("--text"));
    QWidget window;
    window.setWindowTitle(text ? QStringLiteral("Torvik Text Window") : QStringLiteral("Torvik Bare Window"));
    window.setFixedSize(678, 604);
    if (text) {
        auto *label = new QLabel(QStringLiteral("Torvik Programmer"), &window);
        label->move(12, 12);
        label->adjustSize();
    }
    window.show();
    return app.exec();
}
