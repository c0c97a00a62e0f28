#include "ui/bonus/input/frmSJikkou03.h"

#include "bonus/input/CoefficientInput.h"
#include "core/Numbers.h"
#include "ui/common/Controls.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Variables.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace bonus {

namespace {

constexpr int kRatioDigits = 5;

PerPersonSetup coefficientSetup() {
    const ui::RunVariables& v = ui::runVars();
    PerPersonSetup s;
    s.objectName = QStringLiteral("frmSJikkou03");
    s.helpContext = frmSJikkou03::kHelpContext;
    s.kind = coefficientEntry();
    s.rosterSource = runTableOfMethod(v.CalcMethodCode);
    s.column = coefficientColumn(v.CalcMethodCode, v.InputItemCode, v.CoefficientCode);
    if (s.column) {
        const bool pay = s.column->name == QStringLiteral("支給係数");
        s.caption = methodCaption(s.column->table, pay ? s.column->name : v.CoefficientName);
    }
    return s;
}

}  // namespace

frmSJikkou03::frmSJikkou03(QWidget* parent, db::CompanyConnection& connection)
    : PerPersonScreen(parent, connection, coefficientSetup()) {
    auto* frame = new QGroupBox(QStringLiteral("【計算】"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(ui::twipsRect(960, 3660, 3975, 615));
    // 60 twips lower than drawn, so that the boxes stand inside the frame's line, which starts
    // below the title here.
    text2_ = ui::addTextBox(frame, QStringLiteral("Text2"), 120, 300, 1035, 270);
    ui::addLabel(frame, QStringLiteral("Label9"), QStringLiteral("÷"), 1200, 360, 240, 195);
    text3_ = ui::addTextBox(frame, QStringLiteral("Text3"), 1440, 300, 1035, 270);
    ui::addLabel(frame, QStringLiteral("Label10"), QStringLiteral("＝"), 2520, 360, 240, 195);
    label6_ = ui::addLabel(frame, QStringLiteral("Label6"), QStringLiteral("0"), 2760, 360, 1095, 195);
    label6_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label6_->setAutoFillBackground(true);
    QPalette ground = label6_->palette();
    ground.setColor(QPalette::Window, Qt::white);
    label6_->setPalette(ground);

    ui::InputAids* aids = ui::InputAids::of(this);
    for (QLineEdit* box : {text2_, text3_}) {
        box->setText(QStringLiteral("0"));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Reached with the mouse only: Tab and Enter walk through the page's boxes.
        box->setFocusPolicy(Qt::ClickFocus);
        aids->setDigitsOnly(box, {}, kRatioDigits);
        // After the input aids' filter was installed, so this one sees Enter first.
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box] { ratioChanged(box); });
    }
    load();
}

void frmSJikkou03::keisan() { label6_->setText(bonus::keisan(text2_->text(), text3_->text())); }

void frmSJikkou03::ratioChanged(QLineEdit* box) {
    if (PageLoaded()) {
        const bool blank = box->text().isEmpty();
        // More digits than may be typed can only be pasted: refused like any text that is no number.
        if (blank || !core::isNumeric(box->text()) || ui::digitCount(box->text()) > kRatioDigits) {
            if (blank)
                ui::MessageBox::information(QStringLiteral("空欄なので0にします。"), QStringLiteral("空欄0表示"), this);
            else
                ui::MessageBox::information(QStringLiteral("不正な入力がありました。0にします。"), QStringLiteral("入力エラー"),
                                            this);
            box->setText(QStringLiteral("0"));
        }
    }
    keisan();
}

bool frmSJikkou03::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == text2_ || box == text3_) {
        if (ui::isEnterKey(event)) {
            (box == text2_ ? text3_ : text2_)->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            if (const auto value = core::parseNumber(box->text()))
                box->setText(core::formatNumber(*value, 0));
        }
    }
    return PerPersonScreen::eventFilter(watched, event);
}

void frmSJikkou03::write(db::CompanyConnection& cn, const std::vector<RunValue>& values) {
    PerPersonScreen::write(cn, values);
    // `copy`: a kind's values are offered to the other method when it enters the kind at run time.
    const std::optional<RunColumn> other = otherMethodColumn(*setup().column);
    const ui::RunVariables& v = ui::runVars();
    if (!other ||
        !otherMethodEntersKind(cn, {v.AllocCategoryCode, v.AllocBasisCode, v.CalcMethodCode}, v.CoefficientCode))
        return;
    if (!ui::MessageBox::question(copyQuestion(v.CalcMethodCode), QStringLiteral("係数コピーの確認"), this,
                                  core::MsgIcon::None))
        return;
    // By employee, for those who have a run row of the other method too.
    WriteRunValues(cn, *other, run(), values, MissingRunRow::Skip);
}

}  // namespace bonus
