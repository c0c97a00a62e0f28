/*
 * Serves as the menu for the steps of one bonus run and holds the run's unit and rounding. The
 * constructor builds the buttons and two option groups, then loads the rounding setting for the
 * run's base date and checks the matching options. The input steps set mode flags in the shared
 * run variables before their screen opens, because later screens read them. calculate() stores the
 * chosen options and only then opens the calculation.
 */
#include "ui/bonus/menus/frmMenuSJikkou.h"

#include "ui/bonus/auto/frmSHaibunjikkouK.h"
#include "ui/bonus/calc/frmSHaibunjikkouK2.h"
#include "ui/bonus/check/frmSJCheck.h"
#include "ui/bonus/input/frmSSanteishikiSub.h"
#include "ui/bonus/input/frmSSanteishitei.h"
#include "ui/bonus/run/frmSAssignment.h"
#include "ui/common/Controls.h"
#include "core/Dates.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/Opener.h"
#include "ui/common/Handler.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"
#include "db/CompanyConnection.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace bonus {

namespace {

// One option group in its frame, one button under the other; the index of a button is its code.
QButtonGroup* optionGroup(QDialog* screen, const QString& frameName, const QString& caption, const QString& name,
                          const QStringList& captions, int left, int top, int width) {
    auto* frame = new QGroupBox(caption, screen);
    frame->setObjectName(frameName);
    // The height follows the number of captions: five units give 300 + 1800 = 2100, three
    // roundings give 300 + 1080 = 1380.
    frame->setGeometry(ui::twipsRect(left, top, width, 300 + 360 * captions.size()));
    auto* group = new QButtonGroup(screen);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], frame);
        option->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        option->setGeometry(ui::twipsRect(240, 300 + 360 * i, width - 360, 300));
        // The explicit id ties the button to its stored code; choose() and chosenCode() both rely
        // on it, so the order of the captions must match the codes in the data.
        group->addButton(option, i);
    }
    return group;
}

// Chooses the button of a code; a code outside the group leaves it without a choice.
void choose(QButtonGroup* group, const QString& code) {
    bool ok = false;
    const int index = code.toInt(&ok);
    // "3" checks button 3. An empty code fails to parse, "10" is refused for its length, and "7"
    // finds no button in a group of five; in each case the group is left as it is.
    if (QAbstractButton* button = ok && code.size() == 1 ? group->button(index) : nullptr)
        button->setChecked(true);
}

QString chosenCode(const QButtonGroup* group) {
    // The reverse of choose(): checkedId() is -1 when no button is checked, which becomes an empty
    // code, while button 2 becomes "2".
    return group->checkedId() >= 0 ? QString::number(group->checkedId()) : QString();
}

}  // namespace

frmMenuSJikkou::frmMenuSJikkou(QWidget* parent, db::CompanyConnection& connection) : QDialog(parent), cn_(connection) {
    // Names and captions come in as UTF-8 bytes and are converted here, so the calls below can
    // pass plain literals.
    auto button = [this](const char* name, const char* caption, int left, int top, int width, int height) {
        return ui::addButton(this, QString::fromUtf8(name), QString::fromUtf8(caption), left, top, width, height);
    };
    QPushButton* evaluation = button("Command2", "評価結果の取込(&Z)", 240, 240, 2550, 450);
    QPushButton* automatic = button("Command3", "自動入力(&A)", 240, 840, 2550, 450);
    QPushButton* correction = button("Command4", "修正(&S)", 240, 1440, 2550, 450);
    QPushButton* runTime = button("Command5", "実行時入力(&Y)", 240, 2040, 2550, 450);
    QPushButton* check = button("Command6", "基礎額・係数の入力状況チェック（Excel）", 240, 3060, 4200, 450);
    QPushButton* assignment = button("Command1", "　　対象者　⇔　配分基準の対応(&X)", 240, 3660, 4200, 450);
    QPushButton* calculation = button("Command7", "配分計算(&K)", 5280, 2340, 2250, 540);
    QPushButton* back = button("Command10", "人事評価メニューへ戻る(&B)", 4680, 3660, 2850, 450);

    QLabel* note = ui::addLabel(this, QStringLiteral("Label1"),
                                    QStringLiteral("個人別計算と総額配分について、単位と端数処理を設定できます"), 3000,
                                    180, 3780, 480);
    // The note is a single long sentence in a box two lines or so high, so it has to wrap.
    note->setWordWrap(true);
    units_ = optionGroup(this, QStringLiteral("Frame2"), QStringLiteral("単位"), QStringLiteral("Option1"),
                         {QStringLiteral("1円"), QStringLiteral("10円"), QStringLiteral("100円"),
                          QStringLiteral("1000円"), QStringLiteral("10000円")},
                         3000, 720, 2100);
    roundings_ = optionGroup(this, QStringLiteral("Frame3"), QStringLiteral("端数処理"), QStringLiteral("Option2"),
                             {QStringLiteral("四捨五入"), QStringLiteral("切り上げ"), QStringLiteral("切り捨て")}, 5280,
                             720, 2250);

    connect(evaluation, &QPushButton::clicked, this, [this] {
        // The same two modes that openPicker() sets; the take-in does not go through it because it
        // has its own picker without a calculation method.
        ui::runVars().DesignMode = false;
        ui::runVars().OperationMode = true;
        ui::openScreen<frmSSanteishikiSub>(this, cn_);
    });
    connect(correction, &QPushButton::clicked, this, [this] { openPicker(true); });
    connect(runTime, &QPushButton::clicked, this, [this] { openPicker(false); });
    connect(automatic, &QPushButton::clicked, this, [this] { ui::openScreen<frmSHaibunjikkouK>(this, cn_); });
    connect(check, &QPushButton::clicked, this, [this] { ui::openScreen<frmSJCheck>(this, cn_); });
    connect(assignment, &QPushButton::clicked, this, [this] { ui::openScreen<frmSAssignment>(this, cn_); });
    connect(calculation, &QPushButton::clicked, this, [this] { calculate(); });
    connect(back, &QPushButton::clicked, this, [this] {
        // The run's text is taken off the status bar before the menu closes, as the run is left
        // with it.
        ui::setStatusPanel(ui::PanelRunContext, QString());
        accept();
    });

    ui::setUpScreen(this, {QStringLiteral("frmMenuSJikkou"), QStringLiteral("配分実行メニュー"), ui::Placement::Menu,
                           QString::fromUtf8(ui::kHelpMenu), kHelpContext},
                    {back});

    // Comes after both groups exist, since choose() needs their buttons. If the load throws, no
    // option is checked here.
    ui::runHandler(this, [this] {
        setting_ = loadRoundingSetting(cn_, core::toDate(ui::runVars().RunBaseDate));
        choose(units_, setting_.unit);
        choose(roundings_, setting_.mode);
    });
}

// The correction and run-time buttons share one picker and differ only in this flag. It is set
// before the opening because frmSSanteishitei2, further down the path, reads it to decide which
// items to offer.
void frmMenuSJikkou::openPicker(bool correction) {
    ui::RunVariables& run = ui::runVars();
    run.DesignMode = false;
    run.OperationMode = true;
    run.CorrectionMode = correction;
    ui::openScreen<frmSSanteishitei>(this, cn_);
}

void frmMenuSJikkou::calculate() {
    // Works on a copy of the loaded setting, so whatever else it holds besides unit and mode is
    // stored back as it was read, and setting_ itself stays unchanged.
    RoundingSetting chosen = setting_;
    // With 100円 and 四捨五入 checked, the unit becomes "2" and the mode "0". A group without a choice
    // gives an empty code, which is handed on as it is.
    chosen.unit = chosenCode(units_);
    chosen.mode = chosenCode(roundings_);
    // If storing fails the calculation does not open; it would otherwise work with a row that
    // differs from the options on the screen.
    if (!ui::runHandler(this, [this, &chosen] { storeRoundingSetting(cn_, chosen); }))
        return;
    // The calculation reads the stored row itself.
    ui::openScreen<frmSHaibunjikkouK2>(this, cn_);
}

}  // namespace bonus
