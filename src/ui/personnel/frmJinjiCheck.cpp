#include "ui/personnel/frmJinjiCheck.h"

#include "company/CompanyInfo.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace personnel {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// The captions of the boxes by position; the free items (10 to 14) take the company's names.
const char* const kCaptions[InputSettings::kItems] = {
    "婚姻区分", "世帯主区分", "郵便番号", "住所1", "住所2", "ｔｅｌ", "ｆａｘ", "出身地", "住宅区分",
    "採用区分", "",          "",        "",      "",      "",      "等級", "所属小", "コース",
    "コメント", "フリガナ",   "氏名",    "性別",  "生年月日", "同居", "障害",  "取得年月日",
};

constexpr int kFirstFreeItem = 10;

// Where each box stands in its frame (twips): the frame, left, top.
struct Place {
    int frame;
    int left;
    int top;
};

constexpr int kRow = 300;

Place placeOf(int position) {
    if (position < 8)  // 履歴書テーブル, left column
        return {0, 120, 300 + kRow * position};
    if (position < 15)  // right column
        return {0, 1800, 300 + kRow * (position - 8)};
    switch (position) {
    case 16: return {1, 120, 300};         // 所属小
    case 15: return {1, 1800, 300};        // 等級
    case 17: return {1, 120, 300 + kRow};  // コース
    case 18: return {1, 1800, 300 + kRow}; // コメント
    case 25: return {3, 120, 300};         // 取得年月日
    default: break;
    }
    // 家族テーブル: 氏名, フリガナ, 性別, 生年月日, 同居, 障害 from the top.
    static const int family[] = {20, 19, 21, 22, 23, 24};
    int row = 0;
    while (family[row] != position)
        ++row;
    return {2, 120, 300 + kRow * row};
}

}  // namespace

frmJinjiCheck::frmJinjiCheck(QWidget* parent, db::CompanyConnection& connection) : QDialog(parent), cn_(connection) {
    ui::addLabel(this, QStringLiteral("Label1"), u("次の項目は、チェックマークをつけると入力できます。"), 120, 120, 5400,
                 300);
    const struct {
        const char* name;
        const char* caption;
        int left, top, width, height;
    } frames[4] = {
        {"Frame1", "履歴書テーブル", 120, 480, 3600, 2760},
        {"Frame2", "異動テーブル", 120, 3300, 3600, 960},
        {"Frame3", "家族テーブル", 3840, 480, 1920, 2160},
        {"Frame4", "資格・免許テーブル", 3840, 2760, 1920, 660},
    };
    QGroupBox* frameBoxes[4];
    for (int f = 0; f < 4; ++f) {
        frameBoxes[f] = new QGroupBox(u(frames[f].caption), this);
        frameBoxes[f]->setObjectName(u(frames[f].name));
        frameBoxes[f]->setGeometry(
            ui::twipsRect(frames[f].left, frames[f].top, frames[f].width, frames[f].height));
    }
    for (int p = 0; p < InputSettings::kItems; ++p) {
        const Place place = placeOf(p);
        auto* box = new QCheckBox(u(kCaptions[p]), frameBoxes[place.frame]);
        box->setObjectName(QStringLiteral("Check1_%1").arg(Check1Index(p)));
        box->setGeometry(ui::twipsRect(place.left, place.top, 1680, 285));
        boxes_[static_cast<size_t>(p)] = box;
    }

    Command1_ = ui::addButton(this, QStringLiteral("Command1"), u("更新(&U)"), 5940, 3000, 1575, 495);
    QPushButton* cancel = ui::addButton(this, QStringLiteral("Command2"), u("キャンセル(&C)"), 5940, 3660, 1575, 495);
    connect(Command1_, &QPushButton::clicked, this, &frmJinjiCheck::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(ui::twipsToPixels(7680), ui::twipsToPixels(4395));
    ui::setUpScreen(this,
                    {QStringLiteral("frmJinjiCheck"), u("入力項目の設定"), ui::Placement::Screen,
                     QString::fromUtf8(ui::kHelpPersonnel), kHelpContext, {6900, 60}, QStringLiteral("Command3")},
                    {cancel});
    Form_Load();
}

void frmJinjiCheck::Form_Load() {
    const bool loaded = ui::runHandler(this, [this] {
        InputSettings& settings = stored_;
        settings = readInputSettings(cn_);
        const company::CompanyInfo company = company::readCompanyInfo(cn_);
        for (int p = 0; p < InputSettings::kItems; ++p)
            box(p)->setChecked(settings.at(p) == true);
        // A free item that is not set up cannot be used: stored False at once, whatever follows.
        QStringList notSetUp;
        for (int n = 0; n < 5; ++n) {
            const int p = kFirstFreeItem + n;
            const QString& name = company.freeMasterNames[static_cast<size_t>(n)];
            box(p)->setText(name);
            if (name == QString::fromUtf8(company::kFreeMasterUnused)) {
                box(p)->setChecked(false);
                box(p)->setEnabled(false);
                settings.setAt(p, false);
                notSetUp << InputSettings::columns().at(p);
            }
        }
        if (!notSetUp.isEmpty())
            writeInputSettings(cn_, settings, notSetUp);
    });
    // Ticks that were never read are not saved over the stored ones.
    Command1_->setEnabled(loaded);
}

void frmJinjiCheck::Command1_Click() {
    setCursor(Qt::WaitCursor);
    const bool yes =
        ui::MessageBox::question(u("内容を変更します。\nよろしいですか。"), u("更新の確認"), this);
    unsetCursor();
    if (!yes)
        return;
    // A box left as it was shown keeps what is stored, a blank (Null) setting too.
    InputSettings settings = stored_;
    for (int p = 0; p < InputSettings::kItems; ++p)
        if (box(p)->isChecked() != (stored_.at(p) == true))
            settings.setAt(p, box(p)->isChecked());
    // A failed save leaves the screen open with the ticks as they are.
    if (ui::runHandler(this, [&] { writeInputSettings(cn_, settings); }))
        accept();
}

}  // namespace personnel
