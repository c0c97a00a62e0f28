/*
 * Calculates the bonus allocation of a chosen category and basis, shows the budgets and totals
 * that go with it, and passes the resulting payment list to a report or a sheet. A click in the
 * picker's lists stores the choice in the shared run variables, reads the method flags and shows
 * the budget row; the calculation then gathers budgets, method and panel values into one request.
 * The texts in the budget frame are themselves the working data, recomputed after each change. For
 * the per-person method the coefficient panel has to be prepared before the calculation button
 * appears.
 */
#include "ui/bonus/calc/frmSHaibunjikkouK2.h"

#include "bonus/calc/CalculationInput.h"
#include "bonus/calc/CalculationRun.h"
#include "bonus/calc/PaymentList.h"
#include "core/Dates.h"
#include "ui/bonus/picker/AllocationPicker.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Variables.h"
#include "ui/reports/ReportWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace bonus {

namespace {

// The method frame and the buttons share this left edge and width, so they stand in one column to
// the right of the lists and the budget frame.
constexpr int kColumnLeft = 5160;
constexpr int kColumnWidth = 2490;

// The frame of the budgets and totals, a row each: the values are as wide as the widest amount a
// total can hold, "-922,337,203,685,478", so that no digit is cut, and the budget boxes as wide,
// so that the amounts stand in one column.
constexpr int kCaptionLeft = 120;
constexpr int kCaptionWidth = 1140;
constexpr int kValueLeft = 1320;
constexpr int kValueWidth = 2160;
struct FrameRow {
    int top;
    int height;
};
// The two boxes leave room for a total under each: box 0 covers 60 to 360, total 0 375 to 630, box
// 1 645 to 945, and total 1 starts at 960. From there the totals follow at a pitch of 270. Moving
// one row means moving its neighbours in the other array.
constexpr FrameRow kBoxRow[2] = {{60, 300}, {645, 300}};
constexpr FrameRow kTotalRow[6] = {{375, 255}, {960, 255}, {1230, 255}, {1500, 255}, {1770, 255}, {2040, 255}};

QLabel* caption(QWidget* frame, const QString& name, const QString& text, FrameRow row) {
    return ui::addLabel(frame, name, text, kCaptionLeft, row.top, kCaptionWidth, row.height);
}

// The index names the label and matches its place in amounts_: 0 to 3 are the method totals, 4 the
// amount remaining for the division and 5 the grand total. It is not the row in the frame, since
// label 5 stands in total row 0.
QLabel* amountLabel(QWidget* frame, int index, FrameRow row) {
    QLabel* label = ui::addLabel(frame, QStringLiteral("Label6_%1").arg(index), QStringLiteral("0"), kValueLeft, row.top,
                                 kValueWidth, row.height);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* budgetBox(QWidget* frame, const QString& name, FrameRow row) {
    QLineEdit* box = ui::addTextBox(frame, name, kValueLeft, row.top, kValueWidth, row.height);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Hands on the optional as it comes from the parser, so a missing amount stays distinct from 0 in
// the calculation request; coefficientOf below does turn it into 0.
std::optional<core::Currency> amountOf(const QLineEdit* box) { return core::Currency::parse(box->text()); }

QString coefficientText(double value) { return core::formatNumber(value, 3); }

double coefficientOf(const QString& text) { return core::parseNumber(text).value_or(0); }

}  // namespace

frmSHaibunjikkouK2::frmSHaibunjikkouK2(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    picker_ = new AllocationPicker(this, AllocationPicker::Kind::TwoMethods, cn_);
    // basisClicked compares the picker's status line with this same text to recognise a basis
    // without calculation, so both places must keep using one source for it.
    picker_->setNoMethodText(basisStatusText(BasisStatus::NoCalculation));
    picker_->setOptionRule(&calculationMethodOptions);
    // The picker's controls, drawn smaller to leave room for the budgets.
    findChild<QWidget*>(QStringLiteral("Label1"))->setGeometry(ui::twipsRect(240, 60, 4800, 270));
    // From here on controls are moved by their object names, and the result of the lookup is used
    // directly. The picker must therefore be built first, and a name changed there has to be
    // changed here too.
    picker_->categoryList()->setGeometry(ui::twipsRect(240, 360, 2250, 1500));
    findChild<QWidget*>(QStringLiteral("Image1"))->move(ui::twipsRect(2640, 360, 0, 0).topLeft());
    findChild<QWidget*>(QStringLiteral("Label2"))->setGeometry(ui::twipsRect(2940, 360, 2550, 270));
    picker_->basisList()->setGeometry(ui::twipsRect(2640, 660, 2250, 1200));
    findChild<QWidget*>(QStringLiteral("Image2"))->move(ui::twipsRect(240, 1980, 0, 0).topLeft());
    picker_->statusLine()->setGeometry(ui::twipsRect(540, 1980, 4500, 300));
    // The column of the method and the buttons, wide enough for "　Excel　に　データを送る".
    findChild<QWidget*>(QStringLiteral("Frame1"))->setGeometry(ui::twipsRect(kColumnLeft, 720, kColumnWidth, 900));

    calculate_ = AllocationPicker::finishScreen(this, QStringLiteral("frmSHaibunjikkouK2"), QStringLiteral("配分計算"),
                                                kHelpContext);
    ui::setCaption(calculate_, QStringLiteral("計算(&K)"));
    calculate_->setGeometry(ui::twipsRect(kColumnLeft, 1740, kColumnWidth, 450));
    findChild<QWidget*>(QStringLiteral("Command2"))->setGeometry(ui::twipsRect(kColumnLeft, 4140, kColumnWidth, 450));

    budgetFrame_ = new QGroupBox(this);
    budgetFrame_->setObjectName(QStringLiteral("Frame3"));
    budgetFrame_->setGeometry(ui::twipsRect(240, 2340, 4800, 2370));
    caption(budgetFrame_, QStringLiteral("Label4_0"), QStringLiteral("予算総額"), kBoxRow[0]);
    totalBudget_ = budgetBox(budgetFrame_, QStringLiteral("Text1"), kBoxRow[0]);
    // The grand total under the total budget, in its brackets.
    const FrameRow sumRow = kTotalRow[0];
    ui::addLabel(budgetFrame_, QStringLiteral("Label8_0"), QStringLiteral("("), kValueLeft - 150, sumRow.top, 150,
                 sumRow.height);
    // Slots of amounts_ are filled in the order of the layout, not of the index. All six must be
    // set before the first showBudget or refreshTotals, which use them without a test.
    amounts_[5] = amountLabel(budgetFrame_, 5, sumRow);
    ui::addLabel(budgetFrame_, QStringLiteral("Label8_1"), QStringLiteral("円 )"), kValueLeft + kValueWidth + 60, sumRow.top,
                 480, sumRow.height);
    caption(budgetFrame_, QStringLiteral("Label4_1"), QStringLiteral("総額配分予算"), kBoxRow[1]);
    allocationBudget_ = budgetBox(budgetFrame_, QStringLiteral("Text2"), kBoxRow[1]);
    remainingCaption_ = caption(budgetFrame_, QStringLiteral("Label7_2"), QStringLiteral("総額配分予定"), kTotalRow[1]);
    amounts_[4] = amountLabel(budgetFrame_, 4, kTotalRow[1]);
    // The four method totals, the calculated methods first.
    caption(budgetFrame_, QStringLiteral("PerPersonTotalCaption"), AllocationPicker::methodCaption(PerPerson), kTotalRow[2]);
    amounts_[0] = amountLabel(budgetFrame_, 0, kTotalRow[2]);
    caption(budgetFrame_, QStringLiteral("AllocationTotalCaption"), AllocationPicker::methodCaption(TotalBudget),
            kTotalRow[3]);
    amounts_[1] = amountLabel(budgetFrame_, 1, kTotalRow[3]);
    lumpSumCaption_ = caption(budgetFrame_, QStringLiteral("Label7_0"), QStringLiteral("金一封"), kTotalRow[4]);
    amounts_[2] = amountLabel(budgetFrame_, 2, kTotalRow[4]);
    specialCaption_ = caption(budgetFrame_, QStringLiteral("Label7_1"), QStringLiteral("特別加算金"), kTotalRow[5]);
    amounts_[3] = amountLabel(budgetFrame_, 3, kTotalRow[5]);
    // Stays hidden until a basis that needs a calculation is clicked; basisClicked decides this
    // anew for each basis with a code.
    budgetFrame_->hide();

    ui::InputAids* aids = ui::InputAids::of(this);
    // Both boxes share one check, which tells them apart by pointer and validates each against the
    // other's text.
    for (QLineEdit* box : {totalBudget_, allocationBudget_}) {
        aids->setDigitsOnly(box);
        aids->setCheck(box, [this, box] { return checkBudget(box); });
    }

    // 支給係数修正 stands in 計算's place.
    prepare_ = ui::addButton(this, QStringLiteral("Command6"), QStringLiteral("支給係数修正(&S)"), kColumnLeft, 1740,
                             kColumnWidth, 450);
    prepare_->setFocusPolicy(Qt::ClickFocus);
    prepare_->hide();
    listMarker_ = ui::addLabel(this, QStringLiteral("Image3"), {}, 6285, 2250, 240, 255);
    listMarker_->setPixmap(style()->standardPixmap(QStyle::SP_ArrowDown).scaled(14, 14, Qt::KeepAspectRatio,
                                                                                 Qt::SmoothTransformation));
    list_ = ui::addButton(this, QStringLiteral("Command4"), QStringLiteral("一覧表"), kColumnLeft, 2550, kColumnWidth, 450);
    sheet_ = ui::addButton(this, QStringLiteral("Command5"), QStringLiteral("　Excel　に　データを送る"), kColumnLeft, 3090,
                           kColumnWidth, 450);
    for (QPushButton* button : {list_, sheet_})
        button->setFocusPolicy(Qt::ClickFocus);
    // Touches list_, sheet_ and listMarker_, so it can run only after all three are created.
    showListButtons(false);
    buildPanel();

    connect(calculate_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(prepare_, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(list_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(sheet_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(picker_->categoryList(), &PickerList::listClicked, this, [this] { categoryClicked(); });
    connect(picker_->basisList(), &PickerList::listClicked, this, [this] { basisClicked(); });
    for (int m : {PerPerson, TotalBudget})
        connect(picker_->methodOption(m), &QRadioButton::clicked, this, [this, m] { methodClicked(m); });
    // Comes last because it fixes the size at the height the dialog has by then; only the width
    // changes later.
    setPanelOpen(false);
}

// Places the panel beyond the narrow width, so that opening it needs nothing but a wider dialog.
// It starts at 7770 + 90 = 7860 and is 11055 - 7770 - 180 = 3105 wide, which ends it at 10965,
// again 90 short of the wide edge.
void frmSHaibunjikkouK2::buildPanel() {
    auto* frame = new QGroupBox(QStringLiteral("【支給係数シミュレーション】"), this);
    frame->setObjectName(QStringLiteral("Frame4"));
    frame->setGeometry(ui::twipsRect(kNarrowTwips + 90, 60, kWideTwips - kNarrowTwips - 180, 4530));
    ui::addLabel(frame, QStringLiteral("Label9"), QStringLiteral("評価"), 60, 300, 720, 270)->setAlignment(Qt::AlignCenter);
    ui::addLabel(frame, QStringLiteral("Label10"), QStringLiteral("登録値　【係数】　修正値"), 780, 300, 2280, 270);
    ui::InputAids* aids = ui::InputAids::of(this);
    // The box starts hidden, and showPanel reveals it when the prepared panel has a value for it.
    // The decimal point is admitted besides the digits because coefficients have decimals.
    const auto coefficientBox = [this, frame, aids](const QString& name, int top) {
        QLineEdit* box = ui::addTextBox(frame, name, 1920, top, 1020, 300);
        box->setAlignment(Qt::AlignRight);
        box->hide();
        aids->setDigitsOnly(box, QStringLiteral("."));
        aids->setCheck(box, [this, box] { return checkCoefficient(box); });
        return box;
    };
    const auto registeredLabel = [frame](const QString& name, int top) {
        QLabel* label = ui::addLabel(frame, name, {}, 780, top, 1020, 300);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    for (int i = 0; i < kPanelGradeRows; ++i) {
        // Row 0 stands at 600 and row 1 at 930; with a height of 300 that leaves 30 between rows.
        // The row without a grade is fixed at 3660, so more or taller grade rows must still end
        // above it.
        const int top = 600 + i * 330;
        const std::size_t row = static_cast<std::size_t>(i);
        grades_[row] = ui::addLabel(frame, QStringLiteral("Label12_%1").arg(i), {}, 60, top, 720, 300);
        grades_[row]->setAlignment(Qt::AlignCenter);
        registered_[row] = registeredLabel(QStringLiteral("Label13_%1").arg(i), top);
        corrected_[row] = coefficientBox(QStringLiteral("Text3_%1").arg(i), top);
    }
    ui::addLabel(frame, QStringLiteral("Label11"), QStringLiteral(" 評価 なし"), 60, 3660, 900, 300);
    uniformRegistered_ = registeredLabel(QStringLiteral("Label14"), 3660);
    uniformCorrected_ = coefficientBox(QStringLiteral("Text4"), 3660);
    QLabel* hint = ui::addLabel(frame, QStringLiteral("Label15"), QStringLiteral("係数は 0.000～999.999 を入力してください"),
                                120, 4020, 2880, 420);
    hint->setWordWrap(true);
}

// No separate flag is kept: the width is the state. The comparison is made in pixels with the
// conversion that setPanelOpen uses, so both must go through twipsToPixels.
bool frmSHaibunjikkouK2::panelOpen() const { return width() == ui::twipsToPixels(kWideTwips); }

void frmSHaibunjikkouK2::setPanelOpen(bool open) {
    // Fixed, so that no resize by the user closes the panel behind the values it shows.
    setFixedSize(ui::twipsToPixels(open ? kWideTwips : kNarrowTwips), height());
}

// Starts from a copy of the prepared panel, which carries the grade codes and registered values,
// and replaces only the open state and the corrected values by what the screen shows. Grade i is
// read from box i, so a prepared panel may hold no more grades than there are rows. A box whose
// text is no number counts as 0.
PayCoefficientPanel frmSHaibunjikkouK2::panelState() const {
    PayCoefficientPanel state = panel_;
    state.open = panelOpen();
    if (state.uniform)
        state.uniform->corrected = coefficientOf(uniformCorrected_->text());
    for (std::size_t i = 0; i < state.grades.size(); ++i)
        state.grades[i].corrected = coefficientOf(corrected_[i]->text());
    return state;
}

// Keeps the panel as the base for panelState and spreads it over the rows. With three grades, rows
// 0 to 2 are filled and the others are emptied and hidden, so nothing from an earlier basis
// remains visible. The width is set last, after the values are in place.
void frmSHaibunjikkouK2::showPanel(const PayCoefficientPanel& panel) {
    panel_ = panel;
    for (std::size_t i = 0; i < grades_.size(); ++i) {
        const bool filled = i < panel.grades.size();
        grades_[i]->setText(filled ? panel.grades[i].grade : QString());
        registered_[i]->setText(filled ? coefficientText(panel.grades[i].registered) : QString());
        corrected_[i]->setText(filled ? coefficientText(panel.grades[i].corrected) : QString());
        corrected_[i]->setVisible(filled);
    }
    uniformRegistered_->setText(panel.uniform ? coefficientText(panel.uniform->registered) : QString());
    // Without a uniform coefficient the old text may stay in the hidden box, as panelState reads
    // that box only when the panel has one.
    if (panel.uniform)
        uniformCorrected_->setText(coefficientText(panel.uniform->corrected));
    uniformCorrected_->setVisible(panel.uniform.has_value());
    setPanelOpen(panel.open);
}

// The two buttons lie on the same spot, so exactly one of them may be visible; switching both here
// keeps that rule.
void frmSHaibunjikkouK2::showCalculate(bool calculate) {
    calculate_->setVisible(calculate);
    prepare_->setVisible(!calculate);
}

// A panel prepared earlier is closed on any click of a method. The per-person method then offers
// the preparation button and has to go through it again, while the other goes straight to the
// calculation.
void frmSHaibunjikkouK2::methodClicked(int method) {
    setPanelOpen(false);
    showCalculate(method != PerPerson);
}

// A new category makes the list offer and the panel of the former basis stale, so the buttons go
// back to the state they had when the screen opened.
void frmSHaibunjikkouK2::categoryClicked() {
    showCalculate(true);
    showListButtons(false);
    setPanelOpen(false);
}

void frmSHaibunjikkouK2::showListButtons(bool shown) {
    list_->setVisible(shown);
    sheet_->setVisible(shown);
    listMarker_->setVisible(shown);
}

// Takes the choice from the lists again instead of relying on the last click, since the list
// buttons do not pass through acceptChoice. The method flags are read inside the transaction, not
// taken from flags_, so the rows are prepared from what the database holds at that moment.
bool frmSHaibunjikkouK2::prepareList() {
    ui::RunVariables& run = ui::runVars();
    run.AllocCategoryName = picker_->categoryList()->selectedText();
    run.AllocCategoryCode = picker_->categoryList()->boundCode();
    run.AllocBasisName = picker_->basisList()->selectedText();
    run.AllocBasisCode = picker_->basisList()->boundCode();
    const AllocationRun chosen = run.run();
    return ui::runInTransaction(this, cn_, [&chosen](db::CompanyConnection& cn) {
        ui::BusyCursor busy;
        preparePaymentList(cn, chosen, basisMethodFlags(cn, chosen.categoryCode, chosen.basisCode));
    });
}

// Works in two steps: the list rows are prepared and committed first, then read back for the
// report. If the first step fails, nothing is read or shown.
void frmSHaibunjikkouK2::Command4_Click() {
    if (!prepareList())
        return;
    ui::runHandler(this, [this] {
        const ui::RunVariables& run = ui::runVars();
        std::optional<ui::BusyCursor> busy(std::in_place);
        reports::ReportPreview report =
            paymentListReport(readPaymentList(cn_, run.run()), run.AllocCategoryName, run.AllocBasisName,
                              PayCoefficientLine(panelState(), LineWording::List));
        // Ends the busy cursor before the report window opens.
        busy.reset();
        ui::ReportWindow::show(report, this);
    });
}

// Follows the same two steps as the report, with the wording for a sheet; here the busy cursor
// lasts until the sheet has been shown.
void frmSHaibunjikkouK2::Command5_Click() {
    if (!prepareList())
        return;
    ui::runHandler(this, [this] {
        const ui::RunVariables& run = ui::runVars();
        ui::BusyCursor busy;
        paymentListSheet(readPaymentList(cn_, run.run()), run.AllocCategoryName, run.AllocBasisName,
                         PayCoefficientLine(panelState(), LineWording::Sheet))
            .show();
    });
}

// Prepares the simulation panel for the run held in the run variables, which the click on the
// basis has filled. Whether the panel opens is decided by the prepared panel itself.
void frmSHaibunjikkouK2::Command6_Click() {
    ui::runHandler(this, [this] {
        // Declared outside the inner block, whose end restores the cursor before a message box can
        // appear.
        PanelPreparation prepared;
        {
            ui::BusyCursor busy;
            prepared = preparePayCoefficientPanel(cn_, ui::runVars().run());
        }
        // Shown before the messages, so that the user sees the values they refer to.
        showPanel(prepared.panel);
        for (const core::Message& message : prepared.messages)
            ui::MessageBox::show(message, this);
        // The flag only switches the calculation button on. When it is false the preparation
        // button stays, and the user can prepare again.
        if (prepared.showCalculate)
            showCalculate(true);
    });
}

// A refused entry stays in the box as typed and the check returns false. An accepted one is parsed
// and formatted again, so that each box shows its coefficient in the same form as the registered
// value beside it.
bool frmSHaibunjikkouK2::checkCoefficient(QLineEdit* box) {
    QString text = box->text();
    if (const std::optional<core::Message> refusal = ValidateCalcInput(CalcBox::Coefficient, text)) {
        ui::MessageBox::show(*refusal, this);
        return false;
    }
    box->setText(coefficientText(coefficientOf(text)));
    return true;
}

// Order matters here: the run variables are set before the flags are read, and the flags before
// the budget is shown. The panel closes even when the clicked row has no code, because its values
// belong to the former basis.
void frmSHaibunjikkouK2::basisClicked() {
    setPanelOpen(false);
    if (picker_->basisList()->boundCode().isEmpty())
        return;  // the picker has said so
    ui::RunVariables& run = ui::runVars();
    run.AllocCategoryName = picker_->categoryList()->selectedText();
    run.AllocCategoryCode = picker_->categoryList()->boundCode();
    run.AllocBasisName = picker_->basisList()->selectedText();
    run.AllocBasisCode = picker_->basisList()->boundCode();
    // The picker's displayed text serves as the status, so the picker must have updated its line
    // for this click before this point is reached.
    const bool noCalculation = picker_->statusLine()->text() == basisStatusText(BasisStatus::NoCalculation);
    budgetFrame_->setVisible(!noCalculation);
    // A basis that needs no calculation offers its list at once.
    showListButtons(noCalculation);
    ui::runHandler(this, [this, &run] {
        // showBudget consults flags_ to decide what counts, so they must belong to the new basis
        // first.
        flags_ = basisMethodFlags(cn_, run.AllocCategoryCode, run.AllocBasisCode);
        showBudget(refreshBudgetRow(cn_, run.run()));
    });
    // For 個人別計算 the panel is prepared first.
    showCalculate(picker_->selectedMethod() != PerPerson);
}

// Shows a budget row through the filter of flags_. For a basis that uses only lump sums, labels 0,
// 1 and 3 show 0 whatever the row holds, both budget boxes show 0 and are disabled, and the
// remaining amount is hidden. Label 2 shows the lump-sum total.
void frmSHaibunjikkouK2::showBudget(const Budget& budget) {
    const auto used = [this](int method) { return flags_[static_cast<std::size_t>(method)]; };
    const auto shown = [](core::Currency amount) { return core::formatNumber(amount, 0); };
    const core::Currency zero;
    amounts_[0]->setText(shown(used(PerPerson) ? budget.perPersonTotal : zero));
    amounts_[1]->setText(shown(used(TotalBudget) ? budget.allocationTotal : zero));
    amounts_[2]->setText(shown(used(LumpSum) ? budget.lumpSumTotal : zero));
    amounts_[3]->setText(shown(used(SpecialAddition) ? budget.specialTotal : zero));
    // Without the division there are no budgets to enter: they show 0 and are stored as 0.
    const bool divides = used(TotalBudget);
    totalBudget_->setText(shown(divides ? budget.total : zero));
    allocationBudget_->setText(shown(divides ? budget.allocation : zero));
    totalBudget_->setEnabled(divides);
    allocationBudget_->setEnabled(divides);
    remainingCaption_->setText(divides ? QStringLiteral("総額配分予定") : QString());
    amounts_[4]->setVisible(divides);
    lumpSumCaption_->setVisible(used(LumpSum));
    specialCaption_->setVisible(used(SpecialAddition));
    // Has to come last, as the remaining amount and the grand total are worked out from the texts
    // just set.
    refreshTotals();
}

// Recomputes the frame from its own texts, not from the stored row. Amounts that showBudget
// replaced by 0 therefore enter the grand total as 0. All texts are written back, since
// BudgetTotalsRefresh may change the ones it was given as well as fill in the remaining amount and
// the sum.
void frmSHaibunjikkouK2::refreshTotals() {
    BudgetTexts texts{totalBudget_->text(), allocationBudget_->text(), {}, {}, {}};
    for (int i = 0; i < 4; ++i)
        texts.totals[static_cast<std::size_t>(i)] = amounts_[static_cast<std::size_t>(i)]->text();
    BudgetTotalsRefresh(texts);
    totalBudget_->setText(texts.total);
    allocationBudget_->setText(texts.allocation);
    for (int i = 0; i < 4; ++i)
        amounts_[static_cast<std::size_t>(i)]->setText(texts.totals[static_cast<std::size_t>(i)]);
    amounts_[4]->setText(texts.remaining);
    amounts_[5]->setText(texts.sum);
}

// Validates one budget against the text of the other. The text is written back before the refusal
// is looked at, so the box shows what the validation left in it in either case; the totals are
// recomputed only for an accepted amount.
bool frmSHaibunjikkouK2::checkBudget(QLineEdit* box) {
    const bool total = box == totalBudget_;
    QString text = box->text();
    const std::optional<core::Message> refusal = ValidateCalcInput(
        total ? CalcBox::TotalBudget : CalcBox::AllocationBudget, text, (total ? allocationBudget_ : totalBudget_)->text());
    box->setText(text);
    if (refusal) {
        ui::MessageBox::show(*refusal, this);
        return false;
    }
    refreshTotals();
    return true;
}

void frmSHaibunjikkouK2::Command1_Click() {
    if (!picker_->acceptChoice())
        return;
    ui::runHandler(this, [this] {
        // Everything the calculation needs is collected here once, so that the check and the run
        // work on the same values. The panel state carries the corrected coefficients and whether
        // the panel is open.
        const CalculationRequest request{ui::runVars().run(), picker_->selectedMethod(), amountOf(totalBudget_),
                                         amountOf(allocationBudget_), panelState()};
        // A refusal ends the press before anything is calculated; the message is shown first and
        // the focus then moves to the list it concerns.
        if (const std::optional<CalculationRefusal> refusal = checkCalculation(cn_, request)) {
            ui::MessageBox::show(refusal->message, this);
            if (refusal->focus == CalculationRefusal::Focus::CategoryList)
                picker_->categoryList()->setFocus();
            else if (refusal->focus == CalculationRefusal::Focus::BasisList)
                picker_->basisList()->setFocus();
            return;
        }
        if (!methodAnnouncement(request.method)) {
            showListButtons(true);  // 金一封 and 特別加算金 compute nothing
            return;
        }
        picker_->announceMethod(request.method);
        std::optional<core::Message> done;
        // Only CalculationFailure is handled here, because it needs the budgets restored; other
        // exceptions pass on to runHandler. The busy cursor lives inside the try block and is gone
        // before either message appears.
        try {
            ui::BusyCursor busy;
            done = runCalculation(cn_, request);
        } catch (const CalculationFailure& failure) {
            // Rolled back: the totals shown are the stored ones again; the budgets stay as typed,
            // for the user to calculate again once the cause is mended.
            const QString total = totalBudget_->text();
            const QString allocation = allocationBudget_->text();
            // showBudget overwrites both boxes, which is why the typed texts were saved first.
            // With 5,000,000 typed and 4,000,000 stored, the box briefly gets 4,000,000, then
            // 5,000,000 again, and the refresh below recomputes the remaining amount from the
            // latter. If no row is found, the totals on screen stay.
            if (const std::optional<Budget> stored = readBudget(cn_, request.run))
                showBudget(*stored);
            totalBudget_->setText(total);
            allocationBudget_->setText(allocation);
            refreshTotals();
            ui::MessageBox::show(failure.message(), this);
            return;
        }
        // Read back from the database rather than from the request, so the frame shows the stored
        // result before the closing message appears.
        if (const std::optional<Budget> stored = readBudget(cn_, request.run))
            showBudget(*stored);
        if (done)
            ui::MessageBox::show(*done, this);
        showListButtons(true);
    });
}

}  // namespace bonus
