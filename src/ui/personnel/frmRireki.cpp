#include "ui/personnel/frmRireki.h"

#include "company/CompanyInfo.h"
#include "core/Dates.h"
#include "ui/common/Controls.h"
#include "ui/common/Furigana.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Opener.h"
#include "ui/common/TextFields.h"
#include "ui/common/Variables.h"
#include "db/CompanyConnection.h"
#include "masters/MasterLists.h"
#include "personnel/EmployeeCodeMap.h"
#include "ui/personnel/frmJinjiIdou2.h"
#include "ui/personnel/frmJinjiKazoku.h"
#include "ui/personnel/frmJinjiSikaku.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace personnel {

namespace {

// The mode of the personnel variables, the first that applies: ShowAllEmployees, then
// ShowNarrowedEmployees, else the one employee CurrentEmployeeCode. ShowNarrowedEmployees is left
// True only in the narrowed mode.
RirekiLoadMode chooseRirekiLoadMode(ui::PersonnelVariables& vars) {
    if (vars.ShowAllEmployees) {
        vars.ShowNarrowedEmployees = false;
        return RirekiLoadMode::AllEmployees;
    }
    if (vars.ShowNarrowedEmployees)
        return RirekiLoadMode::Narrowed;
    return RirekiLoadMode::OneEmployee;
}


QString u(const char* text) { return QString::fromUtf8(text); }

const ui::RecordEditor::Table& rirekiTable() {
    static const ui::RecordEditor::Table table{u("履歴書テーブル"), {u("社員Code")}, u("社員Code"), u("氏名")};
    return table;
}

// The text boxes: column, label, whether the input method is on, the item its messages name and
// the most bytes a text box takes.
struct TextField {
    const char* column;
    const char* label;
    bool inputMethod;
    const char* item;
    int maxBytes;
};
const TextField kTextFields[10] = {
    {"社員Code", "社員Code:", false, "社員Code", 6}, {"氏名", "氏名:", true, "氏名", 20},
    {"フリガナ", "フリガナ:", true, "フリガナ", 20},  {"生年月日", "生年月日:", false, "生年月日", 0},
    {"入社日", "入社日:", false, "入社日", 0},        {"郵便番号", "郵便番号:", false, "郵便番号", 8},
    {"住所1", "住所１:", true, "住所１", 40},         {"住所2", "住所２:", true, "住所２", 40},
    {"電話番号", "ｔｅｌ:", false, "tel", 13},        {"fax番号", "fax:", false, "fax", 13},
};

// The input settings of the record's fields, in the order of the settings row: the text boxes of
// positions 2 to 6, then the combos of 出身地 … 自由5. The settings of 婚姻区分 and 世帯主区分 govern
// nothing here.
struct SettingField {
    const char* column;
    int box;    // txtFields index, -1 for a combo
    int combo;  // DataCombo1 index, -1 for a box
};
const SettingField kSettingFields[13] = {
    {"郵便番号", 5, -1}, {"住所1", 6, -1}, {"住所2", 7, -1}, {"tel", 8, -1}, {"fax", 9, -1},
    {"出身地", -1, 1},   {"住宅区分", -1, 2}, {"採用区分", -1, 3},
    {"自由1", -1, 4},    {"自由2", -1, 5},  {"自由3", -1, 6}, {"自由4", -1, 7}, {"自由5", -1, 8},
};

const char* settingOfCombo(int combo) {
    for (const SettingField& f : kSettingFields)
        if (f.combo == combo)
            return f.column;
    return nullptr;
}

QString itemSuffix(int box) { return QStringLiteral("･･･") + QString::fromUtf8(kTextFields[box].item); }

const char* const kComboLabels[4] = {"最終学歴:", "出身地:", "住宅区分:", "採用区分:"};

struct Group {
    const char* column;
    const char* title;
    const char* captions[3];
};
const Group kGroups[3] = {
    {"性別", "性別", {"－", "男", "女"}},
    {"婚姻区分", "婚姻区分", {"－", "既婚", "未婚"}},
    {"世帯主区分", "世帯主区分", {"－", "世帯主", "非世帯主"}},
};

constexpr int px(int twips) { return (twips + 7) / 15; }

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

frmRireki::frmRireki(QWidget* parent, db::CompanyConnection& connection)
    : RecordEditor(rirekiTable(), {QStringLiteral("frmRireki"), u("履歴書")}, connection, parent) {
    buildScreen();
    Form_Load();
}

void frmRireki::buildScreen() {
    // ---- the record's fields ----
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(4);
    for (int i = 0; i < 10; ++i) {
        txtFields_[i] = new QLineEdit(this);
        txtFields_[i]->setObjectName(QStringLiteral("txtFields_%1").arg(i));
        if (!kTextFields[i].inputMethod)
            ui::InputAids::setInputMethodOff(txtFields_[i]);
        lblLabels_[i] = label(QStringLiteral("lblLabels_%1").arg(i), u(kTextFields[i].label), this);
        lblLabels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    txtFields_[0]->setFixedWidth(px(1000));
    txtFields_[3]->setFixedWidth(px(1800));
    txtFields_[4]->setFixedWidth(px(1800));
    for (int i : {5, 8, 9})
        txtFields_[i]->setFixedWidth(px(1800));
    for (int i : {1, 2})
        txtFields_[i]->setFixedWidth(px(2700));
    for (int i : {6, 7})
        txtFields_[i]->setFixedWidth(px(4300));

    const auto addRow = [&](int row, int box, QWidget* hint = nullptr) {
        fields->addWidget(lblLabels_[box], row, 0);
        if (hint) {
            auto* line = new QHBoxLayout;
            line->addWidget(txtFields_[box]);
            line->addWidget(hint);
            line->addStretch();
            fields->addLayout(line, row, 1);
        } else {
            fields->addWidget(txtFields_[box], row, 1);
        }
    };
    addRow(0, 0, label(QStringLiteral("lblCodeHint"), u("数字で1～999999"), this));
    addRow(1, 1);
    addRow(2, 2);
    auto* groups = new QHBoxLayout;
    for (int g = 0; g < 3; ++g) {
        const Group& def = kGroups[g];
        Frame1_[g] = new ui::OptionGroup(g, u(def.title), {u(def.captions[0]), u(def.captions[1]), u(def.captions[2])},
                                             this);
        groups->addWidget(Frame1_[g]);
    }
    fields->addLayout(groups, 3, 0, 1, 2);
    auto* birthHint = label(QStringLiteral("Label2_0"), u("入力例： 1960/4/1"), this);
    auto* hireHint = label(QStringLiteral("Label2_1"), u("入力例： 1990/4/1"), this);
    addRow(4, 3, birthHint);
    addRow(5, 4, hireHint);
    for (int box = 5; box < 10; ++box)
        addRow(box + 1, box);
    fields->setRowStretch(11, 1);

    // ---- the combos ----
    auto* combos = new QGridLayout;
    combos->setHorizontalSpacing(6);
    combos->setVerticalSpacing(4);
    for (int i = 0; i < 9; ++i) {
        DataCombo1_[i] = new ui::CodeCombo(this);
        DataCombo1_[i]->setObjectName(QStringLiteral("DataCombo1_%1").arg(i));
        DataCombo1_[i]->setFixedWidth(px(2300));
        const QString caption = i < 4 ? u(kComboLabels[i]) : QString();
        lblLabels_[10 + i] = label(QStringLiteral("lblLabels_%1").arg(10 + i), caption, this);
        lblLabels_[10 + i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        combos->addWidget(lblLabels_[10 + i], i, 0);
        combos->addWidget(DataCombo1_[i], i, 1);
    }

    auto* years = new QGroupBox(u("年齢＆勤続年数"), this);
    years->setObjectName(QStringLiteral("Frame3"));
    auto* yearsLayout = new QGridLayout(years);
    Label5_ = label(QStringLiteral("Label5"), {}, years);
    Label6_ = label(QStringLiteral("Label6"), {}, years);
    for (QLabel* l : {Label5_, Label6_}) {
        l->setMinimumWidth(px(600));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    yearsLayout->addWidget(label(QStringLiteral("Label3"), u("年齢："), years), 0, 0);
    yearsLayout->addWidget(Label5_, 0, 1);
    yearsLayout->addWidget(label(QStringLiteral("Label4"), u("勤続年数："), years), 1, 0);
    yearsLayout->addWidget(Label6_, 1, 1);

    QGroupBox* reading = ui::makeFuriganaFormatFrame(this);

    auto* middle = new QVBoxLayout;
    middle->addLayout(combos);
    auto* frames = new QHBoxLayout;
    frames->addWidget(years);
    frames->addWidget(reading);
    middle->addLayout(frames);
    middle->addStretch();

    // ---- the grid, help and sub-editors ----
    DataGrid1_ = new QTableView(this);
    DataGrid1_->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1_->verticalHeader()->setDefaultSectionSize(px(285));
    DataGrid1_->verticalHeader()->setFixedWidth(px(250));
    DataGrid1_->setMinimumWidth(px(4600));

    Command1_ = ui::makeHelpButton(this, u(ui::kHelpPersonnel), kHelpContext, QStringLiteral("Command1"));
    Command1_->setFixedSize(Command1_->size());

    auto* subs = new QHBoxLayout;
    subs->addWidget(label(QStringLiteral("Label7"), u("サブテーブル"), this));
    const char* const subCaptions[3] = {"異動(&I)", "家族(&K)", "資格・免許(&S)"};
    for (int i = 0; i < 3; ++i) {
        subButtons_[i] = new QPushButton(u(subCaptions[i]), this);
        subButtons_[i]->setObjectName(QStringLiteral("Command%1").arg(i + 2));
        subButtons_[i]->setAutoDefault(false);
        subs->addWidget(subButtons_[i]);
    }
    connect(subButtons_[0], &QPushButton::clicked, this, &frmRireki::Command2_Click);
    connect(subButtons_[1], &QPushButton::clicked, this, &frmRireki::Command3_Click);
    connect(subButtons_[2], &QPushButton::clicked, this, &frmRireki::Command4_Click);

    auto* right = new QVBoxLayout;
    auto* helpRow = new QHBoxLayout;
    helpRow->addStretch();
    helpRow->addWidget(Command1_);
    right->addLayout(helpRow);
    right->addWidget(DataGrid1_, 1);
    right->addLayout(subs);

    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addSpacing(8);
    top->addLayout(middle);
    top->addSpacing(8);
    top->addLayout(right, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(picStatBox(), 1);
    bottom->addSpacing(12);
    bottom->addWidget(picButtons());

    auto* page = new QVBoxLayout(this);
    page->addLayout(top, 1);
    page->addLayout(bottom);

    // ---- bindings, in the order the focus enters them ----
    // Each box and combo carries its own check, run when it is left and again by 更新.
    bindText(txtFields_[0], u("社員Code"), u("社員Code"));
    bindText(txtFields_[1], u("氏名"), u("氏名"));
    bindText(txtFields_[2], u("フリガナ"), u("フリガナ"));
    for (int g = 0; g < 3; ++g)
        bindOptions(Frame1_[g], u(kGroups[g].column));
    bindDate(txtFields_[3], u("生年月日"), u("生年月日"));
    bindDate(txtFields_[4], u("入社日"), u("入社日"));
    for (int i = 5; i < 10; ++i)
        bindText(txtFields_[i], u(kTextFields[i].column), u(kTextFields[i].item));
    for (int i = 0; i < 9; ++i)
        bindCombo(DataCombo1_[i], u(rirekiMasters()[i].nameColumn), u(rirekiMasters()[i].nameColumn));
    for (int i = 0; i < 10; ++i)
        setFieldCheck(txtFields_[i], [this, i] { return CheckField(i); });
    for (int i = 0; i < 9; ++i)
        setFieldCheck(DataCombo1_[i], [this, i] { return DataCombo1_Validate(i); });

    // Tab order: code, name, reading, the nine option buttons, the dates and other boxes, combos.
    QList<QWidget*> order = {txtFields_[0], txtFields_[1], txtFields_[2]};
    for (ui::OptionGroup* g : Frame1_)
        for (int b = 0; b < 3; ++b)
            order << g->button(b);
    for (int i = 3; i < 10; ++i)
        order << txtFields_[i];
    for (ui::CodeCombo* c : DataCombo1_)
        order << c;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Six digits typed; a longer paste stays whole for the code check to refuse.
    inputAids()->setDigitsOnly(txtFields_[0], {}, 6);
    ui::StartFuriganaCapture(txtFields_[1], txtFields_[2]);
    connect(txtFields_[0], &QLineEdit::textEdited, this, &frmRireki::codeEdited);
    connect(txtFields_[3], &QLineEdit::textChanged, this, [this] { showYears(3); });
    connect(txtFields_[4], &QLineEdit::textChanged, this, [this] { showYears(4); });
    // By the code's number, also right after a code is changed or an employee added.
    setRowOrder([](const QVariantList& a, const QVariantList& b) {
        return a.at(0).toString().toLongLong() < b.at(0).toString().toLongLong();
    });

    resize(px(10410), px(7035));
}

void frmRireki::Form_Load() {
    ui::PersonnelVariables& vars = ui::personnelVars();
    mode_ = chooseRirekiLoadMode(vars);
    const bool loaded = ui::runHandler(this, [this, &vars] {
        settings_ = readInputSettings(connection());
        const company::CompanyInfo company = company::readCompanyInfo(connection());
        for (int i = 0; i < 9; ++i)
            DataCombo1_[i]->setList(
                masters::readMaster(connection(), u(rirekiMasters()[i].table), u(rirekiMasters()[i].nameColumn)));
        const RirekiQuery query = rirekiQuery(mode_, vars.CurrentEmployeeCode);
        records().load(connection(), query.sql, query.values);
        setGrid(DataGrid1_);
        for (int c = 0; c < records().columns().size(); ++c)
            DataGrid1_->setColumnHidden(c, c > 2);
        DataGrid1_->setColumnWidth(0, px(1000));
        // A name and a reading of 20 bytes, ten full-width characters, are shown whole: ten ems, as
        // wide as the widest of them in a proportional face.
        const int fullWidth = DataGrid1_->fontMetrics().horizontalAdvance(QString(10, QChar(0x3000))) +
                              2 * DataGrid1_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
        for (int c : {1, 2})
            DataGrid1_->setColumnWidth(c, std::max(px(1500), fullWidth));
        // The three columns side by side, without a horizontal scroll.
        int shown = DataGrid1_->verticalHeader()->width() + DataGrid1_->verticalScrollBar()->sizeHint().width() +
                    2 * DataGrid1_->frameWidth();
        for (int c = 0; c < 3; ++c)
            shown += DataGrid1_->columnWidth(c);
        DataGrid1_->setMinimumWidth(std::max(px(4600), shown));
        finishLoad();
        greyUnusedItems();
        for (int i = 0; i < 5; ++i)
            lblLabels_[14 + i]->setText(company.freeMasterNames[static_cast<size_t>(i)]);
        // Employees are added only in the all-employees mode.
        button("cmdAdd")->setEnabled(mode_ == RirekiLoadMode::AllEmployees);
    });
    if (!loaded) {
        // What could not be read cannot be edited: the screen only shows what it has.
        finishLoad();
        button("cmdAdd")->setEnabled(false);
    }
}

void frmRireki::greyUnusedItems() {
    for (const SettingField& f : kSettingFields) {
        if (!settings_.isFalse(u(f.column)))
            continue;
        ui::setGreyBackground(f.box >= 0 ? static_cast<QWidget*>(txtFields_[f.box]) : DataCombo1_[f.combo]);
    }
    // Nothing can be chosen from a master without codes: shown as an item out of use.
    for (ui::CodeCombo* combo : DataCombo1_)
        if (combo->count() == 0)
            ui::setGreyBackground(combo);
}

void frmRireki::updateAvailability() {
    RecordEditor::updateAvailability();
    // The sub-editors work on a saved employee: not while one is being added or edited.
    for (QPushButton* b : subButtons_)
        b->setEnabled(!records().isEmpty() && !EditMode() && !AddNewMode());
}

void frmRireki::rowShown() {
    showYears(3);
    showYears(4);
}

void frmRireki::showYears(int box) {
    QLabel* target = box == 3 ? Label5_ : Label6_;
    const QDate from = core::parseDate(txtFields_[box]->text());
    target->setText(from.isValid() ? (box == 3 ? core::CalcAge(from, QDate::currentDate())
                                               : core::CalcServiceYears(from, QDate::currentDate()))
                                   : QString());
}

void frmRireki::codeEdited(const QString& text) {
    // While a code is typed, the option groups show the employee of the code typed so far.
    try {
        if (const auto codes = optionCodesOf(connection(), text))
            for (int g = 0; g < 3; ++g)
                Frame1_[g]->setFromValue((*codes)[static_cast<size_t>(g)]);
    } catch (const std::exception&) {
        // A failed look-up leaves the groups as they were.
    }
}

bool frmRireki::checkCode() {
    QLineEdit* box = txtFields_[0];
    EmployeeCodeCheck check;
    if (!ui::runHandler(this, [&] { check = checkEmployeeCode(connection(), box->text(), AddNewMode(), oldCode()); }))
        return false;
    // While adding, the new row counts as a row, so an empty code is refused whenever it is checked.
    if (check.code != box->text())
        box->setText(check.code);
    if (check.refusal.isEmpty())
        return true;
    ui::MessageBox::critical(check.refusal, u("入力エラー"), this);
    return false;
}

bool frmRireki::CheckField(int box) {
    const QString text = txtFields_[box]->text();
    std::optional<core::Message> refusal;
    switch (box) {
    case 0:
        return checkCode();
    case 1:
    case 2:
        return ui::CheckTextField(text, kTextFields[box].maxBytes, false, itemSuffix(box), this);
    case 3:
        refusal = birthDateRefusal(text, QDate::currentDate());
        break;
    case 4:
        refusal = hireDateRefusal(text, txtFields_[3]->text());
        break;
    default:
        return ui::CheckTextField(text, kTextFields[box].maxBytes, true, itemSuffix(box), this);
    }
    if (refusal)
        ui::MessageBox::show(*refusal, this);
    return !refusal;
}

bool frmRireki::DataCombo1_Validate(int index) {
    // A master without codes offers nothing to choose; requiring a choice would block every save.
    if (!DataCombo1_[index]->currentText().isEmpty() || DataCombo1_[index]->count() == 0)
        return true;
    QString name;
    if (index == 0) {
        name = u(rirekiMasters()[0].nameColumn);  // always required
    } else {
        if (!settings_.isTrue(u(settingOfCombo(index))))
            return true;
        // A free item is named by its label; one that the company has not set up is never required.
        name = index < 4 ? u(rirekiMasters()[index].nameColumn) : lblLabels_[10 + index]->text();
        if (index >= 4 && name == QString::fromUtf8(company::kFreeMasterUnused))
            return true;
    }
    ui::MessageBox::critical(name + u("を選択してください。"), name + u("の選択"), this);
    return false;
}

bool frmRireki::checkRecord() {
    // A changed code takes the employee's rows along; one that already stands in another table
    // (rows left by others) would merge them, so it is not taken.
    const QString code = txtFields_[0]->text();
    if (AddNewMode() || code == oldCode())
        return true;
    std::optional<QString> table;
    if (!ui::runHandler(this, [&] { table = tableHoldingEmployeeCode(connection(), code); }))
        return false;
    if (!table)
        return true;
    ui::MessageBox::critical(u("この社員Codeは『%1』で使われています。･･･社員Code").arg(*table), u("入力エラー"), this);
    txtFields_[0]->setFocus();
    return false;
}

void frmRireki::carryCodeChange(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode) {
    // The name as saved goes into the wage file's revision tables.
    carryEmployeeCode(connection, oldCode, newCode, txtFields_[1]->text());
}

void frmRireki::carryDeletion(db::CompanyConnection& connection, const QString& code) {
    deleteEmployeeRows(connection, code);
}

db::ColumnValues frmRireki::extraValues(bool adding) const {
    // A new employee is a current one.
    if (adding)
        return {{u("退職フラグ"), 0}};
    return {};
}

void frmRireki::passEmployee(SubEditor editor) {
    ui::PersonnelVariables& vars = ui::personnelVars();
    vars.CurrentEmployeeCode = txtFields_[0]->text();
    vars.CurrentEmployeeName = txtFields_[1]->text();
    // The dates go as the boxes show them (1990年4月1日); the sub-editors read them as dates.
    if (editor == SubEditor::Transfers)
        vars.CurrentHireDate = txtFields_[4]->text();
    if (editor == SubEditor::Qualifications)
        vars.CurrentBirthDate = txtFields_[3]->text();
}

void frmRireki::Command2_Click() {
    passEmployee(SubEditor::Transfers);
    ui::openScreen<frmJinjiIdou2>(this, connection());
}

void frmRireki::Command3_Click() {
    passEmployee(SubEditor::Family);
    ui::openScreen<frmJinjiKazoku>(this, connection());
}

void frmRireki::Command4_Click() {
    passEmployee(SubEditor::Qualifications);
    ui::openScreen<frmJinjiSikaku>(this, connection());
}

}  // namespace personnel
