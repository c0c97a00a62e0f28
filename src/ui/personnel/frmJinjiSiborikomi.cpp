/*
 * Collects search conditions, lists the employees who match and hands the chosen ones to the
 * follow-up for the purpose set in the shared personnel variables. Command1_Click turns the fields
 * into SearchConditions and fills the target list. Both selection buttons go through select, which
 * looks up the purpose in kBlocks, lets the target list do the hand-off and then calls that
 * block's method. Reports and sheets read their rows through scopeOf, so they depend on the
 * hand-off having been made. The base date in Text_[0] governs the master lists and the search
 * and, as selectionDate_, heads the ledger.
 */
#include "ui/personnel/frmJinjiSiborikomi.h"

#include "core/Dates.h"
#include "core/TextCheck.h"
#include "personnel/SelectionLists.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Opener.h"
#include "ui/common/Placement.h"
#include "ui/common/RecordEditor.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Shell.h"
#include "ui/reports/ReportWindow.h"
#include "ui/personnel/DateBoxes.h"
#include "ui/personnel/TargetList.h"
#include "ui/personnel/frmJinjiTaisyokusyori.h"
#include "ui/personnel/frmRireki.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace personnel {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

const char* const kInputErrorTitle = "入力エラー";

// Limits typing in the code box and is also the length given to its check on leaving.
constexpr int kCodeDigits = 6;

const QColor kWhite(255, 255, 255);
const QColor kGrey(192, 192, 192);

// Sets two roles because it serves both text boxes, which paint with Base, and combos, which may
// use Button. Given without a colour group, they cover the disabled state too.
void setBackground(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    // A greyed field keeps its value, and shows it.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(96, 96, 96));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(96, 96, 96));
    w->setPalette(p);
}

// An empty box, or text that does not fit an int, gives no value, so the condition is left out. A
// typed 0 remains a real limit.
std::optional<int> number(const QLineEdit* box) {
    bool ok = false;
    const int n = box->text().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The order is that of the list index passed to searchMasterEntries and of masterCodes.
// refreshMasterList relies on 所属大 being at 1.
const char* const kMasterLabels[kSearchMasterCount] = {"社員区分:", "所属大:", "所属小:", "役職:", "職種:", "コース:"};

}  // namespace

// The follow-ups of the selection buttons, one per purpose of the search; a block without its
// follow-up yet does nothing after the hand-off.
const frmJinjiSiborikomi::Block frmJinjiSiborikomi::kBlocks[] = {
    {ui::SearchPurpose::Ledger, true, &frmJinjiSiborikomi::showEmployeeLedger},
    {ui::SearchPurpose::PlannedRetirees, true, &frmJinjiSiborikomi::showEmployeeLedger},
    {ui::SearchPurpose::Family, false, &frmJinjiSiborikomi::showFamilyList},
    {ui::SearchPurpose::Qualifications, false, &frmJinjiSiborikomi::showQualificationList},
    {ui::SearchPurpose::Edit, false, &frmJinjiSiborikomi::openRecordEditor},
    {ui::SearchPurpose::Retirement, false, &frmJinjiSiborikomi::openRetirement},
    {ui::SearchPurpose::ExcelEmployees, true, &frmJinjiSiborikomi::sendEmployeeSheet},
    {ui::SearchPurpose::ExcelFamily, false, &frmJinjiSiborikomi::sendFamilySheet},
    {ui::SearchPurpose::ExcelQualifications, false, &frmJinjiSiborikomi::sendQualificationSheet},
};

frmJinjiSiborikomi::frmJinjiSiborikomi(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    build();
    Form_Load();
}

// Defined here, where TargetList.h is included, because a std::unique_ptr needs the complete type
// to destroy its object.
frmJinjiSiborikomi::~frmJinjiSiborikomi() = default;

void frmJinjiSiborikomi::build() {
    using ui::addButton;
    using ui::addLabel;
    using ui::addTextBox;

    addLabel(this, QStringLiteral("Label1"), u("社員Code:"), 240, 300, 1000, 300);
    txtFields_[0] = addTextBox(this, QStringLiteral("txtFields_0"), 1320, 240, 1100, 360);
    addLabel(this, QStringLiteral("Label2"), u("フリガナ:"), 240, 720, 1000, 300);
    txtFields_[1] = addTextBox(this, QStringLiteral("txtFields_1"), 1320, 660, 2700, 360);

    addLabel(this, QStringLiteral("Label3"), u("性別:"), 240, 1200, 1000, 300);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(ui::twipsRect(1320, 1080, 2700, 420));
    static const char* const genders[3] = {"－", "男", "女"};
    // Sharing one parent makes the buttons exclude each other. None is ticked at first, which
    // conditions() takes as no gender condition.
    for (int i = 0; i < 3; ++i) {
        Option_[static_cast<size_t>(i)] = new QRadioButton(u(genders[i]), frame);
        Option_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        Option_[static_cast<size_t>(i)]->setGeometry(ui::twipsRect(120 + i * 840, 60, 780, 300));
    }

    auto* picture = new QWidget(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(ui::twipsRect(240, 1620, 1000, 2460));
    for (int i = 0; i < kSearchMasterCount; ++i) {
        // The label's position counts from Picture1, which starts at 1620 like the first combo.
        // Label and combo therefore stay level at i × 420, with the label 30 lower.
        QLabel* l = addLabel(picture, QStringLiteral("Label%1").arg(4 + i), u(kMasterLabels[i]), 0, 30 + i * 420, 1000, 300);
        Q_UNUSED(l);
        auto* combo = new ui::CodeCombo(this);
        combo->setObjectName(QStringLiteral("DataCombo1_%1").arg(i));
        combo->setGeometry(ui::twipsRect(1320, 1620 + i * 420, 2700, 360));
        // Lets eventFilter see the focus arriving, which is what brings the list up to date.
        combo->installEventFilter(this);
        DataCombo1_[static_cast<size_t>(i)] = combo;
    }

    addLabel(this, QStringLiteral("Label10"), u("入力例： 2000/4/1"), 5280, 780, 2100, 300);
    addLabel(this, QStringLiteral("Label11"), u("基準日:"), 4440, 1140, 780, 300);
    Text_[0] = addTextBox(this, QStringLiteral("Text1"), 5280, 1080, 1500, 360);
    ui::InputAids::setInputMethodOff(Text_[0]);
    addLabel(this, QStringLiteral("Label12"), u("年齢:"), 4440, 1620, 780, 300);
    addLabel(this, QStringLiteral("Label13"), u("勤続:"), 4440, 2100, 780, 300);
    static const char* const units[2][2] = {{"歳～", "歳"}, {"年～", "年"}};
    // The index into Text_ is 1 + row × 2 + k: age from 1, age to 2, service from 3, service to 4.
    // Object names run one higher, so row 1 with k 0 is Text_[3], named Text4.
    for (int row = 0; row < 2; ++row) {
        const int top = 1560 + row * 480;
        for (int k = 0; k < 2; ++k) {
            QLineEdit* box = addTextBox(this, QStringLiteral("Text%1").arg(2 + row * 2 + k), 5280 + k * 1140, top, 540, 360);
            box->setAlignment(Qt::AlignRight);
            Text_[static_cast<size_t>(1 + row * 2 + k)] = box;
            addLabel(this, QStringLiteral("Label%1").arg(14 + row * 2 + k), u(units[row][k]), 5880 + k * 1140,
                     top + 60, 540, 300);
        }
    }

    Command1_ = addButton(this, QStringLiteral("Command1"), u("対象者リストの表示(&F)"), 5280, 2760, 2220, 495);
    Command2_ = addButton(this, QStringLiteral("Command2"), u("キャンセル(&C)"), 5280, 3360, 2220, 495);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(ui::twipsRect(120, 4200, 7500, 30));

    targets_ = std::make_unique<TargetList>(this, 240, 4380, 4440, 2160);
    Label18_ = addLabel(this, QStringLiteral("Label18"), {}, 4920, 4440, 2580, 300);
    Command4_ = addButton(this, QStringLiteral("Command4"), u("対象者全員を選択　次へ(&Z)"), 4920, 4860, 2580, 495);
    Command5_ = addButton(this, QStringLiteral("Command5"), u("対象者１名を選択　次へ(&I)"), 4920, 5460, 2580, 495);
    Command6_ = addButton(this, QStringLiteral("Command6"), u("閉じる(&B)"), 4920, 6060, 2580, 495);
    setFixedSize(ui::twipsToPixels(7740), ui::twipsToPixels(6735));

    connect(Command1_, &QPushButton::clicked, this, &frmJinjiSiborikomi::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &frmJinjiSiborikomi::Command2_Click);
    connect(Command4_, &QPushButton::clicked, this, &frmJinjiSiborikomi::Command4_Click);
    connect(Command5_, &QPushButton::clicked, this, &frmJinjiSiborikomi::Command5_Click);
    connect(Command6_, &QPushButton::clicked, this, &QDialog::reject);

    ui::ScreenSetup setup{QStringLiteral("frmJinjiSiborikomi"), u("検索条件"), ui::Placement::Screen,
                          QString::fromUtf8(ui::kHelpPersonnel), kHelpContext, {6900, 60}, QStringLiteral("Command3")};
    ui::setUpScreen(this, setup, {Command2_, Command6_});
    ui::InputAids* aids = ui::InputAids::of(this);
    aids->keepEnterAndSelection();
    // Typing and leaving are guarded separately: this line restricts the keys, while the check on
    // leaving also catches pasted text.
    aids->setDigitsOnly(txtFields_[0], {}, kCodeDigits);
    aids->setCheck(txtFields_[0], [this] { return checkEmployeeCode(); });
    aids->setCheck(Text_[0], [this] { return checkDateBox(Text_[0], true, this); });
    // Digits for Text_[1] to Text_[4]: age from, age to, service from, service to. The upper age
    // takes three, so it can reach 999, the others 99. The loop runs over the whole of Text_, so
    // another box there needs a length here.
    const int rangeLengths[] = {2, 3, 2, 2};
    for (size_t i = 1; i < Text_.size(); ++i) {
        QLineEdit* box = Text_[i];
        const int length = rangeLengths[i - 1];
        aids->setDigitsOnly(box, {}, length);
        aids->setCheck(box, [this, box, length] {
            // Refusal comes before formatting, so the user gets the rejected text back unchanged.
            if (!acceptDigits(box, length))
                return false;
            formatRange(box);
            return true;
        });
    }
}

void frmJinjiSiborikomi::Form_Load() {
    // A first filling without a base date. If it fails, the date and the focus are still set
    // below, and a list is read again when the user enters it.
    ui::runHandler(this, [this] {
        for (int i = 0; i < kSearchMasterCount; ++i)
            DataCombo1_[static_cast<size_t>(i)]->setList(searchMasterEntries(cn_, i));
    });
    // The search needs a base date, so the screen starts with today's.
    Text_[0]->setText(core::slashDate(QDate::currentDate()));
    // Retirement is processed one employee at a time.
    Command4_->setVisible(ui::personnelVars().Search != ui::SearchPurpose::Retirement);
    txtFields_[0]->setFocus();
}

bool frmJinjiSiborikomi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Entering a list, not the window or its own drop-down coming back to it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving out these two reasons avoids a new read, and a repeated message, when the user
        // only switches windows or closes the drop-down.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int i = 0; i < kSearchMasterCount; ++i)
                if (watched == DataCombo1_[static_cast<size_t>(i)])
                    refreshMasterList(i);
        }
    }
    // The event is passed on in either case; the refresh only goes before the normal handling of
    // the focus.
    return QDialog::eventFilter(watched, event);
}

// A list shows the master as it stood on the base date when the user enters it; the section list
// only the sections of the chosen department.
void frmJinjiSiborikomi::refreshMasterList(int list) {
    const QString text = Text_[0]->text().trimmed();
    const QDate asOf = core::parseDate(text);
    // An empty box is allowed and goes on as an invalid QDate, meaning no base date. Text that is
    // not a date is refused, and the list stays as it was.
    if (!text.isEmpty() && !asOf.isValid()) {
        showBadDate(this);
        return;
    }
    ListBaseDate_ = Text_[0]->text();
    QString department;
    // The other lists are read with an empty department and leave the shared variable alone.
    if (list == kSectionList) {
        department = DataCombo1_[1]->code();
        ui::personnelVars().SelectedShozokuDaiCode = department;
    }
    ui::CodeCombo* combo = DataCombo1_[static_cast<size_t>(list)];
    ui::runHandler(this, [&] {
        combo->setList(searchMasterEntries(cn_, list, asOf, department));
        // A chosen entry no longer offered is no longer chosen: the search uses what is shown.
        if (combo->currentIndex() < 0)
            combo->setCode({});
        if (combo->count() == 0)
            ui::MessageBox::critical(u("条件に合致するデータはありません。"), u(kInputErrorTitle), this);
    });
}

// Typing takes digits only; a pasted text that is not as many digits as the box holds is refused,
// never cut down to them.
bool frmJinjiSiborikomi::acceptDigits(QLineEdit* box, int length) {
    const core::DigitsCheck check = core::checkDigitsField(box->text(), length);
    if (check.refusal) {
        ui::MessageBox::show(*check.refusal, this);
        return false;
    }
    // Written back only when it differs, since setText moves the cursor to the end and drops the
    // selection even for equal text.
    if (check.text != box->text())
        box->setText(check.text);
    return true;
}

bool frmJinjiSiborikomi::checkEmployeeCode() {
    if (!acceptDigits(txtFields_[0], kCodeDigits))
        return false;
    const bool empty = txtFields_[0]->text().isEmpty();
    // Runs for an empty code as well, so that deleting the code makes the other conditions
    // available again.
    setConditionsEnabled(empty);
    if (!empty)
        txtFields_[0]->setText(PadEmployeeCode(txtFields_[0]->text()));
    return true;
}

// Drops leading zeros: 05 becomes 5 and 007 becomes 7. An empty box stays empty.
void frmJinjiSiborikomi::formatRange(QLineEdit* box) {
    if (const std::optional<int> n = number(box))
        box->setText(QString::number(*n));
}

// While a code is given the other conditions are ignored, and shown so.
void frmJinjiSiborikomi::setConditionsEnabled(bool enabled) {
    // The base date is among these fields, but greying it does not put it out of use:
    // Command1_Click and select still take it from the box.
    QList<QWidget*> fields;
    for (QLineEdit* box : Text_)
        fields << box;
    fields << txtFields_[1];
    for (ui::CodeCombo* combo : DataCombo1_)
        fields << combo;
    for (QWidget* w : fields) {
        w->setEnabled(enabled);
        setBackground(w, enabled ? kWhite : kGrey);
    }
    for (QRadioButton* option : Option_)
        option->setEnabled(enabled);
}

// Greyed fields are read like the others, so with a code given the result may hold further
// conditions beside it.
SearchConditions frmJinjiSiborikomi::conditions() const {
    SearchConditions c;
    c.employeeCode = txtFields_[0]->text();
    c.reading = txtFields_[1]->text();
    for (int i = 0; i < 3; ++i) {
        if (Option_[static_cast<size_t>(i)]->isChecked()) {
            // Codes count from 1 in the order of the buttons: 男 is the second, so i = 1 gives "2".
            // With none ticked, gender keeps its initial value.
            c.gender = QString::number(i + 1);
            break;
        }
    }
    for (int i = 0; i < kSearchMasterCount; ++i) {
        const ui::CodeCombo* combo = DataCombo1_[static_cast<size_t>(i)];
        c.masterCodes[static_cast<size_t>(i)] = combo->code();
        // Becomes true as soon as one combo shows text, even if that text has no code behind it.
        c.masterShown = c.masterShown || !combo->currentText().isEmpty();
    }
    c.ageFrom = number(Text_[1]);
    c.ageTo = number(Text_[2]);
    c.serviceFrom = number(Text_[3]);
    c.serviceTo = number(Text_[4]);
    return c;
}

void frmJinjiSiborikomi::Command1_Click() {
    const SearchConditions c = conditions();
    const std::optional<QDate> baseDate = settleDateBox(Text_[0], this);
    // No date means the box was not accepted; the earlier list is then left standing.
    if (!baseDate)
        return;
    ListBaseDate_ = Text_[0]->text();
    // The rows go into a new set that is handed over only after the search has succeeded, so a
    // failed search does not disturb the list on show.
    auto list = std::make_unique<db::RecordSet>();
    const bool searched = ui::runHandler(this, [&] {
        // Lives inside the handler's function, so the cursor is back to normal before a message
        // box below appears.
        ui::BusyCursor busy;
        searchEmployees(cn_, c, *baseDate, *list);
    });
    if (!searched)
        return;
    // The list takes over the record set and returns the number of rows. With 0 the previous
    // result has been replaced too, and the count reads 0.
    const int found = targets_->show(std::move(list));
    Label18_->setText(QStringLiteral("対象者数： %1 人").arg(found));
    if (found == 0) {
        ui::MessageBox::critical(u("該当する社員データはありません。"), u("検索結果"), this);
        return;
    }
    // Puts the user in the grid, ready to choose the row that Command5 will use.
    targets_->grid()->setFocus();
}

void frmJinjiSiborikomi::Command2_Click() {
    // clear() does not run the check made on leaving the code box, so the fields greyed by a code
    // have to be enabled here.
    setConditionsEnabled(true);
    // Text_[0] is missing on purpose: the base date survives a cancel.
    for (QLineEdit* box : {txtFields_[0], txtFields_[1], Text_[1], Text_[2], Text_[3], Text_[4]})
        box->clear();
    for (QRadioButton* option : Option_) {
        // Qt does not let the ticked button of an exclusive group be unticked, so exclusivity is
        // lifted for the moment and then restored.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    for (ui::CodeCombo* combo : DataCombo1_)
        combo->setCode({});
    targets_->clear();
    Label18_->setText(u("対象者数："));
}

void frmJinjiSiborikomi::Command4_Click() { select(true); }

void frmJinjiSiborikomi::Command5_Click() { select(false); }

// The frame of both selection buttons: 社員絞込 holds every listed employee (for the one-employee
// button too), CurrentEmployeeCode the one of the current row (that button only), the snapshot is
// built for the follow-ups that read it, and the follow-up of the search's purpose runs. The list
// is back on its row afterwards.
void frmJinjiSiborikomi::select(bool allListed) {
    // Stays null when the purpose has no row in kBlocks. The tests below then ask for no snapshot
    // and run nothing after the hand-off.
    const Block* block = nullptr;
    for (const Block& b : kBlocks)
        if (b.purpose == ui::personnelVars().Search)
            block = &b;
    targets_->select(cn_, allListed, Text_[0], block && block->readsSnapshot, [&](const QDate& date) {
        // Stored before the follow-up runs, because showEmployeeLedger builds its heading line
        // from it.
        selectionDate_ = date;
        if (block && block->run)
            (this->*block->run)(allListed);
    });
}

// For one employee this depends on CurrentEmployeeCode, which the hand-off sets; called before it,
// the scope would be that of an earlier choice.
ListScope frmJinjiSiborikomi::scopeOf(bool allListed) const {
    return allListed ? ListScope::all() : ListScope::one(ui::personnelVars().CurrentEmployeeCode);
}

// Blocks 1 and 2: the employee ledger and the planned-retiree list, one list under two titles.
void frmJinjiSiborikomi::showEmployeeLedger(bool allListed) {
    ui::runHandler(this, [&] {
        EmployeeListText text;
        // Two purposes share this method, so the title is taken from the shared variable and not
        // from an argument.
        text.title = ui::personnelVars().Search == ui::SearchPurpose::PlannedRetirees ? u("退職予定者一覧") : u("社員台帳");
        text.headerLine = baseDateLine(selectionDate_);
        text.companyName = ui::statusPanel(ui::PanelCompanyName);
        // Built in an inner function so that the busy cursor ends with the reading and is gone
        // when the report window opens.
        reports::ReportPreview report = [&] {
            ui::BusyCursor busy;
            return employeeListReport(readEmployeeLedger(cn_, scopeOf(allListed)), text);
        }();
        ui::ReportWindow::show(report, this);
    });
}

// Blocks 3 and 4: the family and qualification lists.
void frmJinjiSiborikomi::showFamilyList(bool allListed) {
    ui::runHandler(this, [&] {
        // As in the ledger, the inner function limits the busy cursor to reading and building.
        reports::ReportPreview report = [&] {
            ui::BusyCursor busy;
            return familyListReport(readFamilyList(cn_, scopeOf(allListed)), ui::statusPanel(ui::PanelCompanyName));
        }();
        ui::ReportWindow::show(report, this);
    });
}

void frmJinjiSiborikomi::showQualificationList(bool allListed) {
    ui::runHandler(this, [&] {
        // Follows the same pattern: the window is shown only after the cursor object has been
        // destroyed.
        reports::ReportPreview report = [&] {
            ui::BusyCursor busy;
            return qualificationListReport(readQualificationList(cn_, scopeOf(allListed)),
                                           ui::statusPanel(ui::PanelCompanyName));
        }();
        ui::ReportWindow::show(report, this);
    });
}

// Block 6: retirement processing of the selected employee (the all-listed button is hidden in
// this mode). The list is not read again afterwards.
void frmJinjiSiborikomi::openRetirement(bool allListed) {
    if (allListed)
        return;
    // Cleared because openRecordEditor may have left it true from an earlier selection.
    ui::personnelVars().ShowNarrowedEmployees = false;
    ui::openScreen<frmJinjiTaisyokusyori>(this, cn_);
}

// Blocks 7 to 9: the employee, family and qualification sheets, each a new workbook.
void frmJinjiSiborikomi::sendEmployeeSheet(bool allListed) {
    ui::runHandler(this, [&] {
        // Here the busy cursor lasts until the sheet has been shown, unlike in the reports, where
        // it ends before the window.
        ui::BusyCursor busy;
        // The headings of the free items are read from the company's data on every call, so a
        // renamed item appears in the next sheet.
        employeeSheet(readEmployeeSheetRows(cn_, scopeOf(allListed)), freeItemHeadings(cn_)).show();
    });
}

void frmJinjiSiborikomi::sendFamilySheet(bool allListed) {
    ui::runHandler(this, [&] {
        ui::BusyCursor busy;
        // Reads the same rows as the family report. Alone among the three sheets it is also told
        // whether all were selected.
        familySheet(readFamilyList(cn_, scopeOf(allListed)), allListed).show();
    });
}

void frmJinjiSiborikomi::sendQualificationSheet(bool allListed) {
    ui::runHandler(this, [&] {
        ui::BusyCursor busy;
        qualificationSheet(readQualificationList(cn_, scopeOf(allListed))).show();
    });
}

// Block 5: the record editor on the listed employees (ShowNarrowedEmployees) or on the one.
void frmJinjiSiborikomi::openRecordEditor(bool allListed) {
    // Written for both buttons, so the choice made last time does not carry over, and before the
    // screen opens, so that it is in place from the start.
    ui::personnelVars().ShowNarrowedEmployees = allListed;
    ui::openScreen<frmRireki>(this, cn_);
}

}  // namespace personnel
