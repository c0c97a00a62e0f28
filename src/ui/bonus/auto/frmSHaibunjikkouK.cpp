/*
 * Runs the automatic input for the category, basis and method chosen in the picker and afterwards
 * offers a list of what was found. The run works in one transaction, and its record goes into
 * lastRun_ only after the commit, so the list is headed by stored work. The list button and its
 * marker appear after a committed run and vanish again when a picker list is clicked.
 */
#include "ui/bonus/auto/frmSHaibunjikkouK.h"

#include "bonus/auto/AutoInput.h"
#include "ui/bonus/picker/AllocationPicker.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Variables.h"
#include "ui/reports/ReportWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace bonus {

frmSHaibunjikkouK::frmSHaibunjikkouK(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    picker_ = new AllocationPicker(this, AllocationPicker::Kind::TwoMethods, cn_);
    picker_->setNoMethodText(QStringLiteral("自動入力はありません。"));
    QPushButton* run =
        AllocationPicker::finishScreen(this, QStringLiteral("frmSHaibunjikkouK"), QStringLiteral("自動入力"), kHelpContext);
    ui::setCaption(run, QStringLiteral("自動入力(&A)"));
    run->setGeometry(ui::twipsRect(5880, 2460, 1575, 495));
    // The list of the last run, offered once a run has been made.
    list_ = ui::addButton(this, QStringLiteral("Command4"), QStringLiteral("一覧表"), 5880, 3240, 1575, 495);
    list_->setFocusPolicy(Qt::ClickFocus);
    list_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    listMarker_ = ui::addLabel(this, QStringLiteral("Image3"), {}, 6555, 2970, 240, 255);
    listMarker_->setPixmap(style()->standardPixmap(QStyle::SP_ArrowDown).scaled(14, 14, Qt::KeepAspectRatio,
                                                                                 Qt::SmoothTransformation));
    hideList();

    connect(run, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(list_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(picker_->categoryList(), &PickerList::listClicked, this, [this] { hideList(); });
    // A basis row with an empty code chooses no basis, so the offer of the list stands.
    connect(picker_->basisList(), &PickerList::listClicked, this, [this] {
        if (!picker_->basisList()->boundCode().isEmpty())
            hideList();
    });
}

void frmSHaibunjikkouK::hideList() {
    list_->hide();
    listMarker_->hide();
}

void frmSHaibunjikkouK::Command1_Click() {
    if (!picker_->acceptChoice())
        return;
    const int method = picker_->selectedMethod();
    if (method != PerPerson && method != TotalBudget)
        return;  // a basis of lump sums only offers neither option and is refused above
    picker_->announceMethod(method);
    const QString caption = AllocationPicker::methodCaption(method);
    const ui::RunVariables& vars = ui::runVars();
    // Taken before the transaction starts, so that the run and the names in the record come from
    // the same state of the run variables.
    const AllocationRun chosen = vars.run();
    AutoInputRecord record{vars.AllocCategoryName, vars.AllocBasisName, calcMethodCode(method), {}, {}};
    // The lambda fills kinds and flags, the two fields left empty above; they count only if done
    // comes back true.
    const bool done = ui::runInTransaction(this, cn_, [&](db::CompanyConnection& cn) {
        ui::BusyCursor busy;
        const AutoInputOutcome outcome = runAutoInput(cn, chosen, record.methodCode);
        record.kinds = outcome.kinds;
        record.flags = outcome.flags;
    });
    if (!done)
        return;  // the list keeps naming the last committed run
    lastRun_ = record;
    // Told after the commit, so that what it announces is stored.
    ui::MessageBox::plain(QStringLiteral("『%1』の処理を終了しました。").arg(caption), QStringLiteral("処理終了の確認"), this);
    list_->show();
    listMarker_->show();
}

void frmSHaibunjikkouK::Command4_Click() {
    // hideList does not clear the record, so lastRun_ is empty only until the first commit made in
    // this dialog.
    if (!lastRun_)
        return;
    ui::runHandler(this, [this] {
        // Held in an optional so that reset can end the busy cursor before the message or the
        // report window opens, while an exception still ends it through the destructor.
        std::optional<ui::BusyCursor> busy(std::in_place);
        std::optional<reports::ReportPreview> report = judgementListReport(cn_, *lastRun_);
        busy.reset();
        if (!report) {
            ui::MessageBox::information(QStringLiteral("データがありません。"), QStringLiteral("データなし"), this);
            return;
        }
        ui::ReportWindow::show(*report, this);
    });
}

}  // namespace bonus
