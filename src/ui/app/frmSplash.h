#pragma once

#include <QDialog>

class QEventLoop;

namespace app {

// The start-up window: stands while the program starts, at least for a while; a key closes it.
class frmSplash : public QDialog {
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Shows a splash for at least `ms` milliseconds, with the hourglass, unless a key ends it.
    static void showFor(int ms);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QEventLoop* loop_ = nullptr;
};

}  // namespace app
