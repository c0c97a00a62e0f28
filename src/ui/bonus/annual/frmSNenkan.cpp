/*
 * Collects up to four base dates and turns them into the annual table, as a previewed list or a
 * sheet. The constructor fills all combos with the same take-in dates; runCommand() passes the
 * choice to the build, which either refuses it or leaves work tables that are read back, shown and
 * then dropped. Whenever a combo is emptied, the focus moves to the first empty one.
 */
#include "ui/bonus/annual/frmSNenkan.h"

#include "bonus/run/TakeIn.h"
#include "core/Dates.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/reports/ReportWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <optional>

namespace bonus {

void BaseDateCombo::setDates(const QList<QDate>& dates) {
    // Signals are blocked because clearing and refilling change the current index, which would
    // otherwise move the focus once per combo while the screen is being filled.
    const QSignalBlocker block(this);
    clear();
    addItem(QString(), QDate());
    for (const QDate& d : dates)
        addItem(core::longDate(d), d);
    setCurrentIndex(0);
}

// A combo without rows has index -1 and counts as empty too, so the null date covers both cases.
QDate BaseDateCombo::date() const { return isEmpty() ? QDate() : currentData().toDate(); }

void BaseDateCombo::keyPressEvent(QKeyEvent* event) {
    // Only the plain keys empty the combo; with a modifier, which includes the keypad flag, the
    // key goes to QComboBox.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && event->modifiers() == Qt::NoModifier) {
        empty();
        return;
    }
    QComboBox::keyPressEvent(event);
}

frmSNenkan::frmSNenkan(QWidget* parent, db::CompanyConnection& connection) : QDialog(parent), cn_(connection) {
    QLabel* prompt = ui::addLabel(this, QStringLiteral("Label4"), QStringLiteral("基準日を指定してください（複数可）。"),
                                  1740, 840, 2835, 195);
    prompt->adjustSize();
    for (int i = 0; i < kAnnualDateCount; ++i) {
        auto* combo = new BaseDateCombo(this);
        combo->setObjectName(QStringLiteral("DataCombo%1").arg(i + 1));
        // The combos stand 420 twips apart, the first at 1200 and the fourth at 2460, beside the
        // tall redo button that spans them.
        combo->setGeometry(ui::twipsRect(1740, 1200 + 420 * i, 2775, 300));
        combos_[static_cast<std::size_t>(i)] = combo;
        // An emptied combo sends the focus to the first empty one.
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int index) {
            // Index 0 is the empty row and -1 means no row; choosing a date leaves the focus where
            // it is.
            if (index <= 0)
                Text入力();
        });
    }
    QPushButton* redo = ui::addButton(this, QStringLiteral("Command6"), QStringLiteral("やり直し"), 4620, 1200, 855, 1575);
    QPushButton* excel =
        ui::addWrappingButton(this, QStringLiteral("Command5"), QStringLiteral("　Excel　に　データを送る"), 6360, 1500, 1215, 1035);
    QPushButton* list = ui::addButton(this, QStringLiteral("Command4"), QStringLiteral("一覧表"), 6360, 2580, 1215, 1035);
    QPushButton* close =
        ui::addButton(this, QStringLiteral("Command2"), QStringLiteral("閉じる(&Ｃ)"), 6360, 3720, 1215, 555);

    connect(redo, &QPushButton::clicked, this, [this] {
        for (BaseDateCombo* combo : combos_)
            combo->empty();
        Text入力();  // also when every combo was empty already
    });
    connect(excel, &QPushButton::clicked, this, [this] { runCommand(AnnualStyle::Export); });
    connect(list, &QPushButton::clicked, this, [this] { runCommand(AnnualStyle::List); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    ui::ScreenSetup setup{QStringLiteral("frmSNenkan"), QStringLiteral("年間支給額"), ui::Placement::Menu,
                          QString::fromUtf8(ui::kHelpBonus), kHelpContext};
    setup.helpName = QStringLiteral("Command3");
    QPushButton* help = ui::setUpScreen(this, setup, {redo, close});
    // The check must return true for an acceptable value, while CheckDuplicateBaseDate() returns
    // true for a duplicate, hence the negation.
    for (int i = 0; i < kAnnualDateCount; ++i)
        ui::InputAids::of(this)->setCheck(combo(i), [this, i] { return !CheckDuplicateBaseDate(i); });

    // The order Tab and Enter take.
    QWidget* const order[] = {combo(0), close, help, list, excel, combo(1), combo(2), combo(3), redo};
    // Nine widgets give eight pairs. This has to follow setUpScreen(), which returns the help
    // button used in the order.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The dates are read completely before a combo is filled; if reading fails, the combos stay
    // without rows and count as empty.
    ui::runHandler(this, [this] {
        QList<QDate> dates;
        for (const TakeInDate& d : listTakeInDates(cn_))
            dates << d.baseDate;
        for (BaseDateCombo* combo : combos_)
            combo->setDates(dates);
    });
}

// The array keeps the combo positions, gaps included: dates in the first and third combos only
// give a null date at index 1.
AnnualDates frmSNenkan::chosenDates() const {
    AnnualDates dates;
    for (int i = 0; i < kAnnualDateCount; ++i)
        dates[static_cast<std::size_t>(i)] = combo(i)->date();
    return dates;
}

void frmSNenkan::Text入力() {
    for (BaseDateCombo* combo : combos_) {
        if (combo->isEmpty()) {
            combo->setFocus();
            return;
        }
    }
}

bool frmSNenkan::CheckDuplicateBaseDate(int index) {
    if (!duplicateBaseDate(chosenDates(), index))
        return false;
    ui::MessageBox::show(duplicateBaseDateMessage(), this);
    return true;
}

void frmSNenkan::runCommand(AnnualStyle style) {
    const AnnualDates dates = chosenDates();
    ui::runHandler(this, [this, &dates, style] {
        // Held in an optional so that the busy cursor can be ended before a message or the preview
        // waits for the user; otherwise it lasts until the work ends.
        std::optional<ui::BusyCursor> busy(std::in_place);
        AnnualBuild built = BuildAnnualTables(cn_, dates, style);
        if (built.refusal) {
            busy.reset();
            ui::MessageBox::show(built.refusal->message, this);
            // A negative combo number means the refusal concerns no single combo, so the focus
            // stays put.
            if (built.refusal->combo >= 0)
                combo(built.refusal->combo)->setFocus();
            return;
        }
        const reports::ReportData rows = readAnnualTable(cn_);
        if (style == AnnualStyle::List) {
            reports::ReportPreview report = annualReport(rows, built.headings);
            busy.reset();
            // The work tables stay while the preview is open.
            ui::ReportWindow::show(report, this);
        } else {
            annualSheet(rows, built.headings).show();
        }
        // Dropped only here, after the rows were read and the preview or sheet was shown.
        built.tables->drop();
    });
}

}  // namespace bonus
