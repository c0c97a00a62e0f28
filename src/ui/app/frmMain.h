#pragma once

#include "db/CompanyConnection.h"

#include <QMainWindow>
#include <array>

class QLabel;

namespace app {

// The main window: the File and Help menus and the four panels of the status bar. It stays open
// while the program runs; every other screen opens modally over it.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());
    ~frmMain() override;

    QLabel* panel(int number) const { return panels_.at(number - 1); }

public Q_SLOTS:
    void selectCompany();
    void backUp();
    void compact();
    void showVersion();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::array<QLabel*, 4> panels_{};
    db::CompanyConnection& cn_;
};

}  // namespace app
