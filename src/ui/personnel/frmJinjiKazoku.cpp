/*
 * Edits an employee's family members one row at a time, with a grid listing them. The constructor
 * takes the employee from the shared variables and places the controls, but the bindings wait for
 * Form_Load, because the input settings read there decide which boxes are used. RecordEditor then
 * works through the overrides: readRows fills the editing rows and the grid's list together, and
 * extraValues and deletionQuestion supply what it needs to save and delete. Enter in the last
 * option group is caught by the event filter and leads back to the first field in use.
 */
#include "ui/personnel/frmJinjiKazoku.h"

#include "masters/MasterLists.h"
#include "personnel/Family.h"
#include "ui/common/Controls.h"
#include "ui/common/Furigana.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/TextFields.h"
#include "ui/common/Variables.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace personnel {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Built at the first call and kept. The relationship is the part of the key the user edits, so an
// employee has one row per 続柄, which DataCombo1_Validate guards.
const ui::RecordEditor::Table& familyTable() {
    static const ui::RecordEditor::Table table{u("家族テーブル"), {u("社員Code"), u("続柄")}, u("続柄"), u("氏名")};
    return table;
}

// The option groups: frame caption, column, captions.
struct Group {
    const char* title;
    const char* column;
    const char* captions[3];
};
// The position is the index into Frame1_. 障害 must stay last at 3, since Form_Load and eventFilter
// attach the Enter handling to Frame1_[3].
const Group kGroups[4] = {
    {"性別", "性別", {"－", "男", "女"}},
    {"扶養", "扶養", {"－", "扶養", "非扶養"}},
    {"同居", "同居", {"－", "同居", "別居"}},
    {"障害", "障害", {"－", "有", "無"}},
};

}  // namespace

frmJinjiKazoku::frmJinjiKazoku(QWidget* parent, db::CompanyConnection& connection)
    : RecordEditor(familyTable(),
                   {QStringLiteral("frmJinjiKazoku"), u("家族情報"), ui::Placement::Screen,
                    QString::fromUtf8(ui::kHelpPersonnel), kHelpContext, {5040, 60}, QStringLiteral("Command1")},
                   connection, parent) {
    // Needed before Form_Load, whose queries take it as their parameter.
    employeeCode_ = ui::personnelVars().CurrentEmployeeCode;
    buildScreen();
    Form_Load();
}

void frmJinjiKazoku::buildScreen() {
    const ui::PersonnelVariables& vars = ui::personnelVars();
    ui::addLabel(this, QStringLiteral("lblLabels_1"), u("社員Code:"), 120, 180, 960, 300);
    ui::addLabel(this, QStringLiteral("Label1"), vars.CurrentEmployeeCode, 1080, 180, 960, 300);
    ui::addLabel(this, QStringLiteral("lblLabels_5"), u("社員氏名:"), 2100, 180, 960, 300);
    ui::addLabel(this, QStringLiteral("Label2"), vars.CurrentEmployeeName, 3060, 180, 1900, 300);

    // Box and label numbers differ: 氏名 is box 2 with label 3, フリガナ box 3 with label 2. The box
    // number is also the index into txtFields_, whose other slots stay null, so that array cannot
    // simply be looped over.
    const struct {
        int box;
        int label;
        const char* caption;
        int top;
        int width;
    } boxes[3] = {{2, 3, "氏名:", 720, 2400}, {3, 2, "フリガナ:", 1140, 2400}, {6, 6, "生年月日:", 1980, 1800}};
    for (const auto& b : boxes) {
        ui::addLabel(this, QStringLiteral("lblLabels_%1").arg(b.label), u(b.caption), 120, b.top + 30, 960, 300);
        txtFields_[b.box] = ui::addTextBox(this, QStringLiteral("txtFields_%1").arg(b.box), 1080, b.top, b.width, 330);
    }
    ui::addLabel(this, QStringLiteral("Label3"), u("入力例： 2000/4/1"), 3000, 2010, 1800, 300);
    ui::addLabel(this, QStringLiteral("lblLabels_4"), u("続柄:"), 120, 1590, 960, 300);
    DataCombo1_ = new ui::CodeCombo(this);
    DataCombo1_->setObjectName(QStringLiteral("DataCombo1"));
    DataCombo1_->setGeometry(ui::twipsRect(1080, 1560, 2400, 345));

    QGroupBox* reading = ui::makeFuriganaFormatFrame(this);
    reading->setGeometry(ui::twipsRect(3600, 600, 2055, 1260));

    for (int g = 0; g < 4; ++g) {
        const Group& def = kGroups[g];
        Frame1_[g] = new ui::OptionGroup(g, u(def.title), {u(def.captions[0]), u(def.captions[1]), u(def.captions[2])},
                                         this);
        // Frames start at 120, 1515, 2910 and 4305; a width of 1320 leaves 75 twips between them.
        Frame1_[g]->setGeometry(ui::twipsRect(120 + 1395 * g, 2460, 1320, 1140));
        // A value outside 1–3 shows nothing rather than the row shown before.
        Frame1_[g]->setClearedByOtherValues(true);
    }

    DataGrid1_ = new QTableView(this);
    DataGrid1_->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1_->setGeometry(ui::twipsRect(120, 3720, 5535, 2280));
    DataGrid1_->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(285));

    picButtons()->setGeometry(ui::twipsRect(120, 6120, 5535, 375));
    picStatBox()->setGeometry(ui::twipsRect(120, 6570, 5535, 375));

    resize(ui::twipsToPixels(5775), ui::twipsToPixels(7035));
}

void frmJinjiKazoku::Form_Load() {
    const bool loaded = ui::runHandler(this, [this] {
        // Must be first: uses() below answers from these settings, and a box bound by mistake
        // would write its column.
        settings_ = readInputSettings(connection());
        DataCombo1_->setList(masters::readMaster(connection(), u("続柄マスタ"), u("続柄")));

        // Bindings in the order the focus enters them. A box whose item is not used is grey and
        // unbound: it neither shows nor writes the column, and stays disabled.
        const struct {
            int box;
            const char* column;
        } named[2] = {{2, "氏名"}, {3, "フリガナ"}};
        for (const auto& n : named) {
            QLineEdit* box = txtFields_[n.box];
            // Three cases: True binds the box and requires a value, blank binds it and lets it
            // stay empty (see CheckField), False leaves it unbound.
            if (uses(n.column)) {
                bindText(box, u(n.column), u(n.column));
                // n is captured by value because the array it comes from is gone when the load
                // ends, while the check runs much later.
                setFieldCheck(box, [this, n] { return CheckField(n.box); });
            } else {
                ui::setGreyBackground(box);
                box->setEnabled(false);
            }
        }
        bindCombo(DataCombo1_, u("続柄"), u("続柄"));
        setFieldCheck(DataCombo1_, [this] { return DataCombo1_Validate(); });
        if (uses("生年月日")) {
            bindDate(txtFields_[6], u("生年月日"), u("生年月日"));
            setFieldCheck(txtFields_[6], [this] { return CheckField(6); });
        } else {
            ui::setGreyBackground(txtFields_[6]);
            txtFields_[6]->setEnabled(false);
        }
        for (int g = 0; g < 4; ++g)
            bindOptions(Frame1_[g], u(kGroups[g].column));
        // Captures the reading while the name is typed, so it makes sense only with both boxes in
        // use; an unused フリガナ box must not be filled.
        if (uses("氏名") && uses("フリガナ"))
            ui::StartFuriganaCapture(txtFields_[2], txtFields_[3]);
        for (int b = 0; b < 3; ++b)
            Frame1_[3]->button(b)->installEventFilter(this);

        QList<QWidget*> order = {txtFields_[2], txtFields_[3], DataCombo1_, txtFields_[6]};
        for (ui::OptionGroup* g : Frame1_)
            for (int b = 0; b < 3; ++b)
                order << g->button(b);
        // Links neighbours in the list: four fields, then three buttons for each group. Disabled
        // boxes may stay in the chain, as Qt passes over them.
        for (int i = 1; i < order.size(); ++i)
            setTabOrder(order[i - 1], order[i]);

        // Comes before the grid is set up, because the loop below needs the columns of the list
        // just read.
        readRows();
        setGrid(DataGrid1_, &adoListRS_, {u("社員Code"), u("続柄Code")});
        // Shows columns 3 and 6 only. These are positions in the result of familyListSql(), so a
        // column added before them there shifts what is visible.
        for (int c = 0; c < adoListRS_.columns().size(); ++c)
            DataGrid1_->setColumnHidden(c, c != 3 && c != 6);
        DataGrid1_->setColumnWidth(3, ui::twipsToPixels(1875));
        DataGrid1_->setColumnWidth(6, ui::twipsToPixels(1350));
        finishLoad();
    });
    // On failure the screen still opens, but without the possibility of adding a row.
    if (!loaded) {
        finishLoad();
        button("cmdAdd")->setEnabled(false);
    }
}

// Both sets are read here for the same employee; reading just one would let the grid and the
// edited rows drift apart.
void frmJinjiKazoku::readRows() {
    records().load(connection(), familyRowsSql(), {employeeCode_});
    adoListRS_.load(connection(), familyListSql(), {employeeCode_});
}

bool frmJinjiKazoku::CheckField(int box) {
    const QString text = txtFields_[box]->text();
    if (box == 6) {
        // Checked only where the company enters it; a blank setting leaves the date optional.
        if (!settings_.isTrue(u("生年月日")))
            return true;
        // Today is passed in with the text, so the verdict on a date can depend on the day it is
        // checked.
        if (const auto refusal = familyBirthDateRefusal(text, QDate::currentDate())) {
            ui::MessageBox::show(*refusal, this);
            return false;
        }
        return true;
    }
    // Any box other than 2 and 6 is treated as フリガナ here.
    const char* item = box == 2 ? "氏名" : "フリガナ";
    // Required while the company enters it; a name never takes quotes or more than 20 bytes.
    return ui::CheckTextField(text, 20, !settings_.isTrue(u(item)), u("･･･") + u(item), this);
}

bool frmJinjiKazoku::DataCombo1_Validate() {
    const QString title = u("続柄選択エラー");
    // The empty choice is refused before the duplicate test, which needs a code to look for.
    if (DataCombo1_->currentText().isEmpty()) {
        ui::MessageBox::critical(u("続柄を選択してください。"), title, this);
        return false;
    }
    const QString code = DataCombo1_->code();
    // The first argument says whether the relationship was changed. A row left on its own 続柄 is in
    // the table already and would otherwise count as its own duplicate.
    return keyIsFree(code != OldRelationCode(), [&] { return relationTaken(connection(), employeeCode_, code); },
                     u("続柄が重複しています。"), title);
}

db::ColumnValues frmJinjiKazoku::extraValues(bool adding) const {
    // The employee code has no bound control, so a new row gets it here; an existing row keeps its
    // own.
    if (adding)
        return {{u("社員Code"), employeeCode_}};
    return {};
}

// The name comes from the record and not from its box, because that box is unbound when 氏名 is not
// used and would leave a gap in the question.
QString frmJinjiKazoku::deletionQuestion() const {
    // The relationship's name and the member's name as stored.
    return u(" ") + DataCombo1_->currentText() + u(" ") + records().value(u("氏名")).toString() + u(" を削除しますか？");
}

bool frmJinjiKazoku::eventFilter(QObject* watched, QEvent* event) {
    if (ui::isEnterKey(event)) {
        for (int b = 0; b < 3; ++b) {
            if (watched == Frame1_[3]->button(b)) {
                enterFromLastGroup(Frame1_[3]->button(b));
                // Consumes the key, so the base class does not move the focus a second time.
                return true;
            }
        }
    }
    return RecordEditor::eventFilter(watched, event);
}

// Where Enter goes depends on which name boxes are enabled: with both it acts as Tab, with one it
// goes to that box, with neither to 続柄.
void frmJinjiKazoku::enterFromLastGroup(QWidget* from) {
    const bool name = txtFields_[2]->isEnabled();
    const bool reading = txtFields_[3]->isEnabled();
    if (name && reading) {
        // As Tab: the way Tab takes from the last group.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // sendEvent delivers at once, so an event on the stack is enough. It passes through
        // eventFilter again, but as Tab and not Enter, so it does not loop.
        QCoreApplication::sendEvent(from, &tab);
        return;
    }
    QWidget* next = DataCombo1_;
    if (reading)
        next = txtFields_[3];
    else if (name)
        next = txtFields_[2];
    // With the Tab reason a line edit selects its text, just as if it had been reached by Tab.
    next->setFocus(Qt::TabFocusReason);
}

}  // namespace personnel
