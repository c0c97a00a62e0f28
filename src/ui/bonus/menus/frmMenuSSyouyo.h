#pragma once

#include <QDialog>

namespace bonus {

// 賞与配分メニュー: starts a bonus run through the take-in and the execution menu.
class frmMenuSSyouyo : public QDialog {
    Q_OBJECT

public:
    explicit frmMenuSSyouyo(QWidget* parent = nullptr);

    static constexpr int kHelpContext = 7503;

private:
    void startRun();
};

}  // namespace bonus
