/*
 * Edits one employee's transfer rows on top of the shared RecordEditor, which is given the table,
 * the bindings and the checks and calls back through the overrides. The constructor takes the
 * employee and hire date from the shared personnel variables, builds the controls, then loads
 * settings, lists and rows. After that the date box drives the lists: showing a row or accepting a
 * date reads them again as of that date through refreshList, which remembers what each list was
 * last read for. An empty course master sets closing_, which stops further reading until the
 * queued close takes effect.
 */
#include "ui/personnel/frmJinjiIdou2.h"

#include "core/Dates.h"
#include "masters/MasterLists.h"
#include "personnel/Transfers.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Variables.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace personnel {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Built at the first call and kept for the life of the program. The transfer date is the part of
// the key that the user edits, so oldCode() can be read back as a date.
const ui::RecordEditor::Table& transferTable() {
    static const ui::RecordEditor::Table table{u("異動テーブル"), {u("社員Code"), u("異動日")}, u("異動日"), u("異動事由")};
    return table;
}

// The combos: label, master, its name column (also the bound column), and the input setting that
// makes the choice optional (none: always required).
struct Combo {
    const char* label;
    const char* master;
    const char* column;
    // With nullptr an empty choice is refused. With a name it passes unless that setting is true,
    // so a blank setting makes the choice optional as well.
    const char* setting;
};
// The position in this table is the combo's index everywhere: in DataCombo1_, listedFor_, the
// object names and the four constants below. A row inserted or moved here means changing those
// constants too.
const Combo kCombos[7] = {
    {"異動事由:", "異動事由マスタ", "異動事由", nullptr}, {"社員区分:", "社員区分マスタ", "社員区分", nullptr},
    {"所属大:", "所属大マスタ", "所属大", nullptr},       {"所属小:", "所属小マスタ", "所属小", "所属小"},
    {"役職:", "役職マスタ", "役職", nullptr},             {"職種:", "職種マスタ", "職種", nullptr},
    {"コース:", "コースマスタ", "コース", "コース"},
};
constexpr int kReason = 0;
constexpr int kDepartment = 2;
constexpr int kSection = 3;
constexpr int kCourse = 6;

// In twips: combo i stands at 1200 + 420 × i, so コース (6) is at 3720.
constexpr int kComboTop = 1200;
constexpr int kComboStep = 420;

}  // namespace

frmJinjiIdou2::frmJinjiIdou2(QWidget* parent, db::CompanyConnection& connection)
    : RecordEditor(transferTable(),
                   {QStringLiteral("frmJinjiIdou2"), u("異動履歴"), ui::Placement::Screen,
                    QString::fromUtf8(ui::kHelpPersonnel), kHelpContext, {7920, 60}, QStringLiteral("Command1")},
                   connection, parent) {
    const ui::PersonnelVariables& vars = ui::personnelVars();
    employeeCode_ = vars.CurrentEmployeeCode;
    hireDate_ = vars.CurrentHireDate;
    // The controls must exist before the labels are filled, and employeeCode_ must be set before
    // Form_Load, which passes it to the row query.
    buildScreen();
    Label1_->setText(employeeCode_);
    Label2_->setText(vars.CurrentEmployeeName);
    Form_Load();
}

// Reads nothing from the database. The checks and drop-down hooks registered here run later, which
// is why they may use settings_ although Form_Load has yet to fill it.
void frmJinjiIdou2::buildScreen() {
    ui::addLabel(this, QStringLiteral("lblLabels_0"), u("社員Code:"), 240, 180, 1000, 300);
    Label1_ = ui::addLabel(this, QStringLiteral("Label1"), {}, 1320, 180, 1200, 300);
    ui::addLabel(this, QStringLiteral("lblLabels_1"), u("氏名:"), 2760, 180, 700, 300);
    Label2_ = ui::addLabel(this, QStringLiteral("Label2"), {}, 3480, 180, 3000, 300);

    ui::addLabel(this, QStringLiteral("lblLabels_2"), u("異動日:"), 240, 720, 1000, 330);
    txtFields_[0] = ui::addTextBox(this, QStringLiteral("txtFields_0"), 1320, 720, 1800, 330);
    ui::addLabel(this, QStringLiteral("Label5"), u("入力例： 2000/4/1"), 3240, 750, 2000, 300);

    for (int i = 0; i < 7; ++i) {
        const int top = kComboTop + kComboStep * i;
        ui::addLabel(this, QStringLiteral("lblLabels_%1").arg(3 + i), u(kCombos[i].label), 240, top + 30, 1000, 300);
        DataCombo1_[i] = new ui::CodeCombo(this);
        DataCombo1_[i]->setObjectName(QStringLiteral("DataCombo1_%1").arg(i));
        DataCombo1_[i]->setGeometry(ui::twipsRect(1320, top, 2700, 345));
    }
    // The bracket over 社員区分 … コース and its notice.
    auto* bracket = new QFrame(this);
    bracket->setObjectName(QStringLiteral("Line1"));
    bracket->setStyleSheet(QStringLiteral("QFrame#Line1 { border: 1px solid #404040; border-left: none; }"));
    // Starts at 1200 + 420 + 150 = 1770, beside 社員区分, and runs 5 × 420 = 2100 down to 3870, which
    // is inside the コース row beginning at 3720.
    bracket->setGeometry(ui::twipsRect(4140, kComboTop + kComboStep + 150, 180, kComboStep * 5));
    QLabel* notice = ui::addLabel(
        this, QStringLiteral("Label6"),
        u("「新しく異動履歴を追加したとき」「異動日を過去の日付に変更したとき」は、これらの項目について今一度必ず確認してください。"),
        4500, kComboTop + kComboStep + 300, 3960, 1500);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // 1200 + 420 × 7 + 120 = 4260; the pay step and rating follow at 4680 and 5100.
    const int gradeTop = kComboTop + kComboStep * 7 + 120;
    ui::addLabel(this, QStringLiteral("lblLabels_10"), u("等級:"), 240, gradeTop + 30, 1000, 300);
    txtFields_[2] = ui::addTextBox(this, QStringLiteral("txtFields_2"), 1320, gradeTop, 700, 330);
    ui::addLabel(this, QStringLiteral("Label4"), u("1～20"), 2100, gradeTop + 30, 800, 300);
    QLabel* payStep = nullptr;
    QLabel* rating = nullptr;
    for (int i = 1; i <= 2; ++i) {
        const int top = gradeTop + 420 * i;
        ui::addLabel(this, QStringLiteral("lblLabels_%1").arg(10 + i), i == 1 ? u("号俸:") : u("評語:"), 240, top + 30,
                     1000, 300);
        // Pay step and rating are labels, so the row's values are shown here but cannot be typed.
        QLabel* shown = ui::addLabel(this, QStringLiteral("Label3_%1").arg(i), {}, 1320, top, 1200, 330);
        shown->setFrameShape(QFrame::Panel);
        shown->setFrameShadow(QFrame::Sunken);
        (i == 1 ? payStep : rating) = shown;
    }
    comment_ = new QPlainTextEdit(this);
    comment_->setObjectName(QStringLiteral("txtFields_1"));
    comment_->setGeometry(ui::twipsRect(4500, gradeTop, 4035, 2205));

    picStatBox()->setGeometry(ui::twipsRect(120, 6570, 4200, 375));
    picButtons()->setGeometry(ui::twipsRect(4440, 6570, 4155, 375));

    // Bindings in the order the focus enters them; each box and combo carries its check.
    bindDate(txtFields_[0], u("異動日"), u("異動日"));
    for (int i = 0; i < 7; ++i)
        bindCombo(DataCombo1_[i], u(kCombos[i].column), u(kCombos[i].column));
    bindText(txtFields_[2], u("等級"), u("等級"));
    bindMultiLine(comment_, u("コメント"), 200);
    bindLabel(payStep, u("号俸"));
    bindLabel(rating, u("評語"));
    // An accepted date limits the lists to what was set up by then; an empty one keeps the focus.
    setFieldCheck(txtFields_[0], [this] { return CheckField(0) && !listsAsOfDate(); });
    setFieldCheck(txtFields_[2], [this] { return CheckField(2); });
    for (int i = 0; i < 7; ++i)
        setFieldCheck(DataCombo1_[i], [this, i] { return DataCombo1_Validate(i); });
    // Leaving 所属大 with a choice (not the checks of 更新) clears 所属小, which lists the sections of
    // the department chosen.
    inputAids()->setCheck(DataCombo1_[kDepartment], [this] {
        if (!DataCombo1_Validate(kDepartment))
            return false;
        // The old section goes first, because it belonged to the department chosen before. The
        // answer of refreshList is not used: an empty section list is reported there, but the
        // department itself is still accepted.
        DataCombo1_[kSection]->setCode({});
        refreshList(kSection);
        return true;
    });
    inputAids()->setDigitsOnly(txtFields_[2]);

    // 異動事由 (0) is left out and keeps the whole master read at opening. For the others the list is
    // brought up to date before it drops down; closing_ is tested after refreshList because that
    // call may set it.
    for (int i = 1; i < 7; ++i) {
        if (i == kSection)
            DataCombo1_[i]->setBeforePopup([this] { return sectionPopupAllowed(); });
        else
            DataCombo1_[i]->setBeforePopup([this, i] { return !refreshList(i) && !closing_; });
    }
    // Newest first, also right after a save.
    const int date = static_cast<int>(transferColumns().indexOf(u("異動日")));
    setRowOrder([date](const QVariantList& a, const QVariantList& b) {
        return core::dateFromSql(a.at(date)) > core::dateFromSql(b.at(date));
    });

    QList<QWidget*> order = {txtFields_[0]};
    for (ui::CodeCombo* c : DataCombo1_)
        order << c;
    order << txtFields_[2] << comment_;
    // Chains neighbours: date, the seven combos in table order, grade, comment.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    resize(ui::twipsToPixels(8715), ui::twipsToPixels(7035));
}

// If reading fails the screen still opens: finishLoad runs on that path too, and adding is then
// switched off.
void frmJinjiIdou2::Form_Load() {
    const bool loaded = ui::runHandler(this, [this] {
        // Comes first, since the greying below and refreshList both ask these settings.
        settings_ = readInputSettings(connection());
        // Every code of each master; the sections out of use keep this list.
        for (int i = 0; i < 7; ++i)
            DataCombo1_[i]->setList(masters::readMaster(connection(), u(kCombos[i].master), u(kCombos[i].column)));
        records().load(connection(), transferRowsSql(), {employeeCode_});
        // Greys a field only on an explicit False; a blank setting leaves it as it is. Nothing but
        // the background changes here, and the bindings made in buildScreen stay.
        for (const auto& [column, grey] : {std::pair{"所属小", static_cast<QWidget*>(DataCombo1_[kSection])},
                                           std::pair{"コース", static_cast<QWidget*>(DataCombo1_[kCourse])},
                                           std::pair{"コメント", static_cast<QWidget*>(comment_)},
                                           std::pair{"等級", static_cast<QWidget*>(txtFields_[2])}})
            if (settings_.isFalse(u(column)))
                ui::setGreyBackground(grey);
        finishLoad();
    });
    if (!loaded) {
        finishLoad();
        button("cmdAdd")->setEnabled(false);
    }
}

QDate frmJinjiIdou2::OldTransferDate() const { return core::dateFromSql(oldCode()); }

// The base decides first, then closing_ overrides it. The close is only queued at that point, so
// without this a new row could be started before the screen goes.
void frmJinjiIdou2::updateAvailability() {
    RecordEditor::updateAvailability();
    if (closing_)
        button("cmdAdd")->setEnabled(false);
}

// The answer is dropped on purpose: a stored row is shown even if a list for its date is empty,
// and the user has been told by then.
void frmJinjiIdou2::rowShown() { listsAsOfDate(); }

bool frmJinjiIdou2::listsAsOfDate() {
    bool reported = false;
    // refreshList stands left of the "or" so that it runs for every combo; the other way round,
    // the first empty list would stop the later ones from being read.
    for (int i = 1; i < 7 && !closing_; ++i)
        reported = refreshList(i) || reported;
    return reported;
}

// False means more than a filled list: it is also the answer for no valid date, no department, an
// unchanged key, a failed read and a closing screen. Callers may take it only as "no empty list
// was reported now".
bool frmJinjiIdou2::refreshList(int combo) {
    if (closing_)
        return false;
    // Out of use, the sections keep the whole list of the opening.
    if (combo == kSection && settings_.isFalse(u("所属小")))
        return false;
    const QDate date = core::parseDate(txtFields_[0]->text());
    if (!date.isValid())
        return false;
    QString department;
    if (combo == kSection) {
        department = DataCombo1_[kDepartment]->code();
        // Written even when no department is chosen, so the shared variable does not keep an
        // earlier one.
        ui::personnelVars().SelectedShozokuDaiCode = department;
        if (department.isEmpty())
            return false;  // the drop-down asks for the department first
    }
    // Read once per date (and department): moving back to a row or opening the list again reports
    // nothing twice.
    const QString readFor = core::isoDate(date) + QLatin1Char('|') + department;
    if (listedFor_[static_cast<size_t>(combo)] == readFor)
        return false;
    const Combo& def = kCombos[combo];
    std::vector<db::CodeName> list;
    // Tells a finished read from the early return for an empty course master, where the handler
    // may succeed although there is no list to show.
    bool read = false;
    const bool ok = ui::runHandler(this, [&] {
        if (combo == kCourse && masters::masterIsEmpty(connection(), u(def.master))) {
            closeWithoutCourses();
            return;
        }
        list = combo == kSection ? masters::readSectionsAsOf(connection(), department, date)
                                 : masters::readMasterAsOf(connection(), u(def.master), u(def.column), date);
        read = true;
    });
    if (!ok || !read)
        return false;
    // Set only after a successful read, so a failed one is tried again, and before the empty test,
    // so an empty list is reported once per key.
    listedFor_[static_cast<size_t>(combo)] = readFor;
    DataCombo1_[combo]->setList(list);
    if (!list.empty())
        return false;
    ui::MessageBox::critical(u("この異動日以前に設定された%1はありません。").arg(u(def.column)), u("入力エラー"), this);
    // During construction the screen is not visible yet, and there is no focus to move.
    if (txtFields_[0]->isEnabled() && txtFields_[0]->isVisible())
        txtFields_[0]->setFocus();
    return true;
}

bool frmJinjiIdou2::sectionPopupAllowed() {
    // Asked here first because refreshList answers false without a department, which would let the
    // empty list drop down.
    if (DataCombo1_[kDepartment]->currentText().isEmpty()) {
        ui::MessageBox::critical(u("先に所属大を選択してください。"), u("所属小選択エラー"), this);
        DataCombo1_[kDepartment]->setFocus();
        return false;
    }
    return !refreshList(kSection);
}

void frmJinjiIdou2::closeWithoutCourses() {
    ui::MessageBox::critical(u("コースマスタが未設定です。"), u("入力エラー"), this);
    // Set before the cancel, so that a row shown again by it finds refreshList switched off and
    // the message is not repeated.
    closing_ = true;
    // Nothing that was being added or edited is written.
    if (EditMode() || AddNewMode())
        cmdCancel_Click();
    // Queued because this can be reached from a focus check, a drop-down hook or the constructor;
    // those calls return before the dialog closes.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

bool frmJinjiIdou2::CheckField(int box) {
    const QString text = txtFields_[box]->text();
    if (box == 2) {
        const GradeCheck grade = checkGrade(text);
        if (grade.refusal) {
            ui::MessageBox::show(*grade.refusal, this);
            return false;
        }
        // The box takes the text returned by the check, which is therefore what gets saved.
        txtFields_[2]->setText(grade.text);
        return true;
    }
    QDate date;
    // Fills date as well as judging the text, so the duplicate test below must come after it.
    if (const auto refusal = transferDateRefusal(text, hireDate_, date)) {
        ui::MessageBox::show(*refusal, this);
        return false;
    }
    // No two rows of the employee on one date; a row keeps its own date.
    return keyIsFree(date != OldTransferDate(), [&] { return transferDateTaken(connection(), employeeCode_, date); },
                     u("異動日が重複しています。"), u("入力エラー"));
}

bool frmJinjiIdou2::DataCombo1_Validate(int index) {
    if (!DataCombo1_[index]->currentText().isEmpty())
        return true;
    const Combo& def = kCombos[index];
    // 所属小 and コース may stay empty unless their setting is true; the other five have no setting and
    // go on to the refusal.
    if (def.setting && !settings_.isTrue(u(def.setting)))
        return true;
    const QString name = u(def.column);
    ui::MessageBox::critical(name + u("を選択してください。"), name + u("の選択"), this);
    return false;
}

db::ColumnValues frmJinjiIdou2::extraValues(bool adding) const {
    // No control is bound to the employee code, so a new row has to get it here. An existing row
    // already has it.
    if (adding)
        return {{u("社員Code"), employeeCode_}};
    return {};
}

QString frmJinjiIdou2::deletionQuestion() const {
    return u(" ") + txtFields_[0]->text() + u(" ") + DataCombo1_[kReason]->currentText() + u(" を削除しますか？");
}

}  // namespace personnel
