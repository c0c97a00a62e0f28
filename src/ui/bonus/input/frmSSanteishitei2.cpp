/*
 * Offers the per-person values that can be entered for the chosen setting and opens the input page
 * of the selected one. The constructor takes the setting from the shared run variables and shows
 * only the items available in the current mode; next() stores the item's code and
 * openInputScreen() picks the page. Closing passes through done(), which clears the status panel
 * and offers to delete unused base amounts.
 */
#include "ui/bonus/input/frmSSanteishitei2.h"

#include "ui/bonus/picker/ChoiceScreen.h"
#include "ui/common/Handler.h"
#include "ui/bonus/input/frmSJikkou02.h"
#include "ui/bonus/input/frmSJikkou03.h"
#include "ui/bonus/input/frmSJikkou03Sub.h"
#include "ui/common/Opener.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"
#include "db/CompanyConnection.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace bonus {

namespace {

// The position is the item number used throughout: for the button, the offered flags,
// inputItemCode() and the cases of openInputScreen(). Reordering the captions alone would open the
// wrong page.
const char* const kItemCaptions[kInputItemCount] = {"基礎額Ａ", "基礎額Ｂ", "係数", "支給係数"};

}  // namespace

QString frmSSanteishitei2::statusText(const QString& categoryName, const QString& basisName) {
    return QStringLiteral("配分区分: %1／配分基準: %2").arg(categoryName, basisName);
}

frmSSanteishitei2::frmSSanteishitei2(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    heading_ = ui::addLabel(this, QStringLiteral("Label1"), {}, 240, 240, 6300, 300);
    ui::addLabel(this, QStringLiteral("Label3"), QStringLiteral("次の処理を指定してください。"), 480, 780, 4000, 300);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(ui::twipsRect(480, 1140, 3000, 1740));
    for (int i = 0; i < kInputItemCount; ++i) {
        options_[i] = new QRadioButton(QString::fromUtf8(kItemCaptions[i]), frame);
        options_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The last button, i = 3, starts at 180 + 1080 = 1260 and ends at 1560, inside the frame's
        // height of 1740. A further item would need a taller frame.
        options_[i]->setGeometry(ui::twipsRect(360, 180 + i * 360, 2400, 300));
    }
    const ChoiceButtons buttons =
        finishChoiceScreen(this, QStringLiteral("frmSSanteishitei2"), QStringLiteral("算定方式"), kHelpContext);
    connect(buttons.next, &QPushButton::clicked, this, [this] { next(); });
    connect(buttons.close, &QPushButton::clicked, this, &QDialog::reject);

    const ui::RunVariables& run = ui::runVars();
    // Kept as a member because done() needs the same key again when the dialog closes, after other
    // screens have been open.
    setting_ = {run.AllocCategoryCode, run.AllocBasisCode, run.CalcMethodCode};
    heading_->setText(run.CalcMethodName);
    ui::runHandler(this, [this, &run] {
        const InputItems offered = availableInputItems(cn_, setting_, run.CorrectionMode);
        for (int i = 0; i < kInputItemCount; ++i)
            options_[i]->setVisible(offered[i]);
        // If only 係数 and 支給係数 are offered, the result is 2 and 係数 is checked. A negative result
        // means nothing is offered: the heading then says so in place of the method's name, and no
        // button is checked.
        const int first = firstInputItem(offered);
        if (first >= 0)
            options_[first]->setChecked(true);
        else
            heading_->setText(run.CorrectionMode ? QStringLiteral("一律金額・係数又は自動入力はありません。")
                                                 : QStringLiteral("実行時入力はありません。"));
        ui::setStatusPanel(ui::PanelAllocation, statusText(run.AllocCategoryName, run.AllocBasisName));
    });
}

// Buttons in one frame exclude each other, so at most one matches. With none checked the click
// does nothing.
void frmSSanteishitei2::next() {
    for (int i = 0; i < kInputItemCount; ++i) {
        if (options_[i]->isChecked()) {
            ui::runVars().InputItemCode = inputItemCode(i);
            openInputScreen(i);
            return;
        }
    }
}

void frmSSanteishitei2::openInputScreen(int item) {
    switch (item) {
    case BaseAmountA:
    case BaseAmountB: ui::openScreen<frmSJikkou02>(this, cn_); break;
    case Coefficient: ui::openScreen<frmSJikkou03Sub>(this, cn_); break;
    case PayCoefficient: ui::openScreen<frmSJikkou03>(this, cn_); break;
    default: break;
    }
}

// QDialog sends accept(), reject() and the close box through done(), so the clean-up hangs here
// and not on a button.
void frmSSanteishitei2::done(int result) {
    if (!unloaded_) {
        // Set before the questions below, whose message boxes run an event loop: a second call of
        // done() meanwhile must not ask again.
        unloaded_ = true;
        ui::setStatusPanel(ui::PanelAllocation, QString());
        offerBaseAmountDeletion(QStringLiteral("1"));
        offerBaseAmountDeletion(QStringLiteral("2"));
    }
    QDialog::done(result);
}

// Slot "1" is 基礎額Ａ and "2" is 基礎額Ｂ. The setting is deleted only if the look finds it unused and
// the user agrees.
void frmSSanteishitei2::offerBaseAmountDeletion(const QString& slot) {
    bool unused = false;
    try {
        unused = baseAmountUnused(cn_, setting_, slot);
    } catch (const db::DbError&) {
        return;  // closing goes on; a failed look offers nothing
    }
    if (!unused)
        return;
    const QString item = slot == QLatin1String("1") ? QStringLiteral("基礎額Ａ") : QStringLiteral("基礎額Ｂ");
    // One arg() call fills both places marked %1.
    if (!ui::MessageBox::question(QStringLiteral("%1を利用する係数の設定がありません。\n %1の設定データを削除しますか？").arg(item),
                                      QStringLiteral("削除の確認"), this, core::MsgIcon::None))
        return;
    // The result is not used, since the dialog closes whether or not the deletion succeeds.
    ui::runInTransaction(this, cn_, [this, &slot](db::CompanyConnection& cn) { deleteBaseAmountSetting(cn, setting_, slot); });
}

}  // namespace bonus
