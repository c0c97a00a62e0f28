#pragma once

#include "db/CompanyConnection.h"

#include "bonus/settings/AllocationSettings.h"

#include <QDialog>
#include <array>

class QLabel;
class QRadioButton;

namespace bonus {

// 算定方式: which per-person value of the chosen category, basis and method ("1" or "2") to enter
// next. Offers the items the mode deals with (CorrectionMode) and selects the first; "次へ(&F)"
// keeps the item in InputItemCode and opens its input page. Status-bar panel 4 names category and
// basis while the screen is open. On closing it offers to delete base-amount settings that no
// coefficient uses.
class frmSSanteishitei2 : public QDialog {
    Q_OBJECT

public:
    explicit frmSSanteishitei2(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    QRadioButton* itemOption(int item) const { return options_[item]; }
    QLabel* heading() const { return heading_; }

    static constexpr int kHelpContext = 7031;
    static QString statusText(const QString& categoryName, const QString& basisName);

    void done(int result) override;

private:
    void next();
    void openInputScreen(int item);
    void offerBaseAmountDeletion(const QString& slot);

    QLabel* heading_;
    std::array<QRadioButton*, kInputItemCount> options_{};
    SettingKey setting_;
    bool unloaded_ = false;
    db::CompanyConnection& cn_;
};

}  // namespace bonus
