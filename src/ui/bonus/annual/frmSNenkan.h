#pragma once

#include "bonus/annual/AnnualTable.h"
#include "db/CompanyConnection.h"

#include <QComboBox>
#include <QDialog>
#include <array>

namespace bonus {

// A base-date combo of the annual table: an empty first row, then the take-in dates as long
// dates; Delete or Backspace empties it.
class BaseDateCombo : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;
    void setDates(const QList<QDate>& dates);
    // The chosen date, a null date while empty.
    QDate date() const;
    bool isEmpty() const { return currentIndex() <= 0; }
    void empty() { setCurrentIndex(0); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// 年間支給額: up to four base dates of earlier take-ins, then the annual table printed (一覧表) or
// sent to a sheet; a date chosen twice is refused when its combo is left.
class frmSNenkan : public QDialog {
    Q_OBJECT

public:
    explicit frmSNenkan(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    BaseDateCombo* combo(int index) const { return combos_[static_cast<std::size_t>(index)]; }
    AnnualDates chosenDates() const;

    // The focus to the first empty combo; nothing when none is empty.
    void Text入力();

    static constexpr int kHelpContext = 7027;

private:
    // True, after the message, when the combo holds a date another combo holds too.
    bool CheckDuplicateBaseDate(int index);
    void runCommand(AnnualStyle style);

    std::array<BaseDateCombo*, kAnnualDateCount> combos_{};
    db::CompanyConnection& cn_;
};

}  // namespace bonus
