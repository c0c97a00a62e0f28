/*
 * Edits the qualifications of one employee, with RecordEditor supplying the record handling. The
 * constructor takes the employee code from the shared variables, builds the widgets and then calls
 * Form_Load, which binds them and therefore has to come second. Two record sets are loaded for the
 * same code: records() holds the rows being edited and adoListRS_ feeds the grid. The validation
 * methods are registered as field checks, and the remaining overrides supply the employee code for
 * new rows and the wording of the deletion question.
 */
#include "ui/personnel/frmJinjiSikaku.h"

#include "core/Dates.h"
#include "masters/MasterLists.h"
#include "personnel/Qualifications.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Variables.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace personnel {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Built on the first call and kept until the program ends, so the reference handed to the base
// class stays valid for every instance.
const ui::RecordEditor::Table& qualificationTable() {
    static const ui::RecordEditor::Table table{u("資格・免許テーブル"), {u("社員Code"), u("資格・免許")}, u("資格・免許"),
                                               u("資格・免許")};
    return table;
}

}  // namespace

frmJinjiSikaku::frmJinjiSikaku(QWidget* parent, db::CompanyConnection& connection)
    : RecordEditor(qualificationTable(),
                   {QStringLiteral("frmJinjiSikaku"), u("資格・免許保有状況"), ui::Placement::Screen,
                    QString::fromUtf8(ui::kHelpPersonnel), kHelpContext, {5040, 60}, QStringLiteral("Command1")},
                   connection, parent) {
    // Kept as a member so that later queries and new rows stay with this employee even if the
    // shared variable moves on to another.
    employeeCode_ = ui::personnelVars().CurrentEmployeeCode;
    buildScreen();
    Form_Load();
}

void frmJinjiSikaku::buildScreen() {
    const ui::PersonnelVariables& vars = ui::personnelVars();
    ui::addLabel(this, QStringLiteral("lblLabels_1"), u("社員Code:"), 120, 180, 960, 300);
    ui::addLabel(this, QStringLiteral("Label1"), vars.CurrentEmployeeCode, 1200, 180, 960, 300);
    ui::addLabel(this, QStringLiteral("lblLabels_5"), u("社員氏名:"), 2220, 180, 960, 300);
    ui::addLabel(this, QStringLiteral("Label2"), vars.CurrentEmployeeName, 3180, 180, 1800, 300);

    ui::addLabel(this, QStringLiteral("lblLabels_2"), u("資格・免許:"), 120, 750, 1080, 300);
    DataCombo1_ = new ui::CodeCombo(this);
    DataCombo1_->setObjectName(QStringLiteral("DataCombo1"));
    DataCombo1_->setGeometry(ui::twipsRect(1200, 720, 3000, 345));
    ui::addLabel(this, QStringLiteral("lblLabels_4"), u("取得年月日:"), 120, 1230, 1080, 300);
    Text1_ = ui::addTextBox(this, QStringLiteral("Text1"), 1200, 1200, 1800, 330);
    ui::addLabel(this, QStringLiteral("Label3"), u("入力例： 2000/4/1"), 3120, 1230, 1800, 300);

    ui::addLabel(this, QStringLiteral("lblLabels_3"), u("業務必要性:"), 120, 1710, 1080, 300);
    Frame1_ = new ui::OptionGroup(0, {}, {u("－"), u("有"), u("無")}, this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    for (int b = 0; b < 3; ++b)
        Frame1_->button(b)->setObjectName(QStringLiteral("Option%1").arg(b + 1));
    Frame1_->setGeometry(ui::twipsRect(1200, 1620, 1200, 1020));
    // A value outside 1–3 shows nothing rather than the row shown before.
    Frame1_->setClearedByOtherValues(true);

    // Stays hidden: it carries the birth date text that Form_Load puts into the shared variables.
    Label4_ = ui::addLabel(this, QStringLiteral("Label4"), {}, 3120, 1710, 1800, 300);
    Label4_->setVisible(false);

    DataGrid1_ = new QTableView(this);
    DataGrid1_->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1_->setGeometry(ui::twipsRect(120, 2760, 5535, 3180));
    DataGrid1_->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(285));

    picButtons()->setGeometry(ui::twipsRect(120, 6090, 5535, 375));
    picStatBox()->setGeometry(ui::twipsRect(120, 6540, 5535, 375));

    resize(ui::twipsToPixels(5775), ui::twipsToPixels(7035));
}

void frmJinjiSikaku::Form_Load() {
    // The whole load is one handler call, so an error at any step skips the remaining ones and
    // leads to the fallback at the end.
    const bool loaded = ui::runHandler(this, [this] {
        // The employee's stored birth date is the lower bound, shown as the date box shows dates.
        Label4_->setText(core::longDate(storedBirthDate(connection(), employeeCode_)));
        // Text1_Validate reads this shared value later, so it has to be set before a date can be
        // checked.
        ui::personnelVars().CurrentBirthDate = Label4_->text();
        settings_ = readInputSettings(connection());
        DataCombo1_->setList(masters::readMaster(connection(), u("資格・免許マスタ"), u("資格・免許")));

        bindCombo(DataCombo1_, u("資格・免許"), u("資格・免許"));
        setFieldCheck(DataCombo1_, [this] { return DataCombo1_Validate(); });
        // Out of use, the date box is grey and unbound: it neither shows nor writes a date.
        if (settings_.isFalse(u("取得年月日"))) {
            ui::setGreyBackground(Text1_);
            Text1_->setEnabled(false);
        } else {
            // A blank setting also comes here, since only an explicit false takes the box out of
            // use. The date is then shown and written, but Text1_Validate accepts it unchecked.
            bindDate(Text1_, u("取得年月日"), u("取得年月日"));
            setFieldCheck(Text1_, [this] { return Text1_Validate(); });
        }
        bindOptions(Frame1_, u("業務必要性"));
        setTabOrder(DataCombo1_, Text1_);
        setTabOrder(Text1_, Frame1_->button(0));

        // Has to come before the grid is set up, because the loop below goes through the columns
        // that this load brings.
        readRows();
        setGrid(DataGrid1_, &adoListRS_, {u("社員Code"), u("資格・免許Code")});
        // Widths are in twips, and 0 hides the column. With five columns, 1 and 2 are shown while
        // 0, 3 and 4 are hidden; for column 4 the test c >= 4 decides first, so the array is not
        // read past its end.
        const int widths[4] = {0, 1875, 1350, 0};
        for (int c = 0; c < adoListRS_.columns().size(); ++c)
            DataGrid1_->setColumnHidden(c, c >= 4 || widths[c] == 0);
        DataGrid1_->setColumnWidth(1, ui::twipsToPixels(widths[1]));
        DataGrid1_->setColumnWidth(2, ui::twipsToPixels(widths[2]));
        finishLoad();
        // Without rows nothing moves, and the position label stays empty.
        if (records().isEmpty())
            lblStatus()->clear();
    });
    // After a failed load the screen is still brought to its finished state. The add button is
    // switched off after finishLoad, so that nothing done there to the buttons can enable it
    // again.
    if (!loaded) {
        finishLoad();
        button("cmdAdd")->setEnabled(false);
    }
}

// Both queries take the same employee code and are loaded together, which keeps the edited rows
// and the grid in step.
void frmJinjiSikaku::readRows() {
    records().load(connection(), qualificationRowsSql(), {employeeCode_});
    adoListRS_.load(connection(), qualificationListSql(), {employeeCode_});
}

// An empty choice is refused before the code is looked at. The first argument of keyIsFree tells
// whether the key has changed: with an old code of 05, choosing 05 gives false and 07 gives true.
// This matters because an unchanged row would otherwise count as its own duplicate. The lookup
// captures the local code by reference, so it has to run before this method returns.
bool frmJinjiSikaku::DataCombo1_Validate() {
    const QString title = u("資格・免許選択エラー");
    if (DataCombo1_->currentText().isEmpty()) {
        ui::MessageBox::critical(u("資格・免許を選択してください。"), title, this);
        return false;
    }
    const QString code = DataCombo1_->code();
    return keyIsFree(code != OldQualificationCode(),
                     [&] { return qualificationTaken(connection(), employeeCode_, code); },
                     u("資格・免許が重複しています。"), title);
}

bool frmJinjiSikaku::Text1_Validate() {
    // Checked only where the company enters it; a blank setting leaves the date optional.
    if (!settings_.isTrue(u("取得年月日")))
        return true;
    // An empty result means the date is accepted; otherwise it holds the message to show. The
    // birth date goes in as text, in the form Form_Load stored it.
    if (const auto refusal = acquisitionDateRefusal(Text1_->text(), ui::personnelVars().CurrentBirthDate)) {
        ui::MessageBox::show(*refusal, this);
        return false;
    }
    return true;
}

// No input field is bound to the employee code, so a new row gets it here. An existing row already
// has it and needs nothing extra.
db::ColumnValues frmJinjiSikaku::extraValues(bool adding) const {
    if (adding)
        return {{u("社員Code"), employeeCode_}};
    return {};
}

// The code comes from the stored record and the name from the combo's text: code 12 with 簿記 gives
// " 12 簿記 を削除しますか？".
QString frmJinjiSikaku::deletionQuestion() const {
    return u(" ") + records().value(u("資格・免許")).toString() + u(" ") + DataCombo1_->currentText() +
           u(" を削除しますか？");
}

}  // namespace personnel
