/*
 * Prepares style, font and translation, then runs the main window if start-up succeeds.
 */
#include "ui/app/Startup.h"
#include "ui/app/frmMain.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBox.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("haibun"));
    QApplication::setStyle(ui::newProgramStyle());
    ui::installProgramFont();
    app::installJapaneseTranslation(app);
    // Declared before the window, so a lock stored here outlives it.
    std::unique_ptr<QLockFile> instanceLock;
    if (!app::startUp(instanceLock))
        return 0;
    app::frmMain window;
    window.show();
    return app.exec();
}
