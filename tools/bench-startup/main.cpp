// A bare Qt Widgets window of the main window's size and nothing else: the
// yardstick for the program's start-up time and memory.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Torvik Bare Window"));
    window.setFixedSize(678, 604);
    window.show();
    return app.exec();
}
