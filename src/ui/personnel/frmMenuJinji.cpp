/*
 * Lays out a menu of four buttons and wires each one in the constructor, which is all the code
 * there is. Three of them open a further screen through ui::openScreen, with this dialog as parent
 * and the same company connection; the fourth closes the menu as accepted.
 */
#include "ui/personnel/frmMenuJinji.h"

#include "ui/common/Controls.h"
#include "ui/common/Help.h"
#include "ui/common/Opener.h"
#include "ui/common/ScreenSetup.h"
#include "ui/personnel/frmJinjiCheck.h"
#include "ui/personnel/frmMenuJinjiSub.h"
#include "ui/personnel/frmMenuJinjiTaisyoku.h"

#include <QPushButton>

namespace personnel {

frmMenuJinji::frmMenuJinji(QWidget* parent, db::CompanyConnection& connection) : QDialog(parent), cn_(connection) {
    QPushButton* settings =
        ui::addWrappingButton(this, QStringLiteral("Command1"), QStringLiteral("入力項目設定(&J)"), 240, 840, 1455, 1095);
    QPushButton* registration =
        ui::addWrappingButton(this, QStringLiteral("Command2"), QStringLiteral("人事情報登録(&T)"), 1920, 840, 1455, 1095);
    // The same access key as 人事情報登録: pressing it moves between the two.
    QPushButton* retirement =
        ui::addWrappingButton(this, QStringLiteral("Command4"), QStringLiteral("退職処理(&T)"), 3600, 840, 1455, 1095);
    QPushButton* back =
        ui::addWrappingButton(this, QStringLiteral("Command3"), QStringLiteral("メニューへ戻る(&B)"), 6120, 3420, 1455, 1095);

    // cn_ is a reference and is used only when a button is clicked, so the connection passed to
    // the constructor must outlive this dialog.
    connect(settings, &QPushButton::clicked, this, [this] { ui::openScreen<frmJinjiCheck>(this, cn_); });
    connect(registration, &QPushButton::clicked, this, [this] { ui::openScreen<frmMenuJinjiSub>(this, cn_); });
    connect(retirement, &QPushButton::clicked, this, [this] { ui::openScreen<frmMenuJinjiTaisyoku>(this, cn_); });
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    // Runs last, since back must already exist to be passed in.
    ui::setUpScreen(this, {QStringLiteral("frmMenuJinji"), QStringLiteral("人事情報メニュー"), ui::Placement::Menu,
                           QString::fromUtf8(ui::kHelpMenu), kHelpContext},
                    {back});
}

}  // namespace personnel
