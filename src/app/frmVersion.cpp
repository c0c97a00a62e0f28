/*
 * Shows the application's title, version and a short description in a small dialog of fixed size.
 * Everything is set up in the constructor, and the OK button, which Enter also presses, closes it.
 */
#include "app/frmVersion.h"

#include "common/Controls.h"
#include "common/MessageBox.h"
#include "common/Placement.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace app {

frmVersion::frmVersion(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVersion"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setGeometry(common::twipsRect(240, 240, 540, 540));

    QLabel* product = common::addLabel(this, QStringLiteral("lblTitle"), common::applicationTitle(), 1050, 240, 4200, 420);
    product->setFont(common::titleFont(product, 1.3));
    // HAIBUN_VERSION has to be a string literal at compile time, since QStringLiteral accepts
    // nothing else.
    common::addLabel(this, QStringLiteral("lblVersion"), QStringLiteral("バージョン %1").arg(QStringLiteral(HAIBUN_VERSION)),
                     1050, 780, 4200, 300);
    common::addLabel(this, QStringLiteral("lblDescription"), QStringLiteral("人事情報の管理と賞与の配分計算"), 1050, 1140,
                     4200, 300);
    QPushButton* ok = common::addButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), 4080, 1800, 1215, 435);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The size leaves the same margin right of and below the OK button: 5580 - (4080 + 1215) = 285
    // and 2520 - (1800 + 435) = 285 twips.
    setFixedSize(common::twipsToPixels(5580), common::twipsToPixels(2520));
    common::installPlacement(this, common::Placement::FreeScreen);
}

}  // namespace app
