/*
 * Shows the program's title, version and purpose with a single OK button; everything is laid out
 * in the constructor and nothing is read from a company.
 */
#include "ui/app/frmVersion.h"

#include "ui/common/Controls.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace app {

frmVersion::frmVersion(QWidget* parent) : QDialog(parent) {
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    // The picture comes from the current style, so it follows the style that main() sets.
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setGeometry(ui::twipsRect(240, 240, 540, 540));

    QLabel* product = ui::addLabel(this, QStringLiteral("lblTitle"), core::applicationTitle(), 1050, 240, 4200, 420);
    product->setFont(ui::titleFont(product, 1.3));
    ui::addLabel(this, QStringLiteral("lblVersion"), QStringLiteral("バージョン %1").arg(QStringLiteral(HAIBUN_VERSION)),
                     1050, 780, 4200, 300);
    ui::addLabel(this, QStringLiteral("lblDescription"), QStringLiteral("人事情報の管理と賞与の配分計算"), 1050, 1140,
                     4200, 300);
    QPushButton* ok = ui::addButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), 4080, 1800, 1215, 435);
    // As the default button, OK also answers Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The fixed size leaves the same margin of 285 twips to the right of OK (5580 - 5295) and
    // below it (2520 - 2235).
    setFixedSize(ui::twipsToPixels(5580), ui::twipsToPixels(2520));
    ui::setUpScreen(this, {QStringLiteral("frmVersion"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"), ui::Placement::FreeScreen});
}

}  // namespace app
