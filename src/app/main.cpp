/*
 * Starts the Qt application, shows an empty main window under the application's title and returns
 * the event loop's exit code.
 */
#include "common/MessageBox.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("haibun"));
    QApplication::setApplicationDisplayName(common::applicationTitle());
    QMainWindow window;
    window.setWindowTitle(common::applicationTitle());
    window.resize(800, 600);
    window.show();
    return app.exec();
}
