/*
 * Builds the main window and routes its menu items to the other screens, handing the shared
 * company connection to those that need it. Status texts do not come through direct calls: the
 * constructor registers a callback with the shell, which writes a text into one of the four
 * panels, and the destructor withdraws it. Closing the window, from the menu or the frame, goes
 * through closeEvent(), which asks first and then closes the company and the help.
 */
#include "ui/app/frmMain.h"

#include "company/CompanySelection.h"
#include "ui/app/frmBackup.h"
#include "ui/app/frmKaisyaShitei.h"
#include "ui/app/frmMenu000.h"
#include "ui/app/frmSaitekika.h"
#include "ui/app/frmVersion.h"
#include "ui/common/Controls.h"
#include "ui/common/Help.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Opener.h"
#include "ui/common/Placement.h"
#include "ui/common/Shell.h"
#include "db/CompanyConnection.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace app {

namespace {

// A status-bar panel: as much of its text as fits, ending in "…" when it does not (never half a
// character).
class PanelLabel : public QLabel {
public:
    using QLabel::QLabel;

    // A plain label's minimum width grows with its text, so a long text could force the whole
    // window wider; 40 pixels lets the panel shrink and the text be cut instead.
    QSize minimumSizeHint() const override { return {40, QLabel::minimumSizeHint().height()}; }

protected:
    // The QFrame painting is called, not QLabel's, so that only the border is drawn; QLabel would
    // also draw the full text under the shortened one. The text keeps 3 pixels clear on either
    // side.
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect area = contentsRect().adjusted(3, 0, -3, 0);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

}  // namespace

frmMain::frmMain(QWidget* parent, db::CompanyConnection& connection) : QMainWindow(parent), cn_(connection) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(core::applicationTitle());

    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // The slot parameter is generic so that an item can take either a member function or a lambda;
    // the object name is set apart from the caption.
    auto addItem = [this](QMenu* menu, const QString& name, const QString& caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addItem(file, QStringLiteral("mnuSelectCompany"), QStringLiteral("会社指定(&O)..."), &frmMain::selectCompany);
    addItem(file, QStringLiteral("mnuBackup"), QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ(&B)..."), &frmMain::backUp);
    addItem(file, QStringLiteral("mnuCompact"), QStringLiteral("最適化(&S)..."), &frmMain::compact);
    file->addSeparator();
    // Exit only asks the window to close, so the question in closeEvent() applies here too.
    addItem(file, QStringLiteral("mnuExit"), QStringLiteral("終了(&X)"), &QWidget::close);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    const struct {
        const char* name;
        const char* caption;
        const char* family;
    } books[] = {{"mnuHelpMenu", "メニューのヘルプ(&M)", ui::kHelpMenu},
                 {"mnuHelpPersonnel", "人事情報のヘルプ(&J)", ui::kHelpPersonnel},
                 {"mnuHelpBonus", "賞与配分のヘルプ(&S)", ui::kHelpBonus}};
    // The family is captured by value because the loop's variables are gone by the time the item
    // is clicked.
    for (const auto& book : books) {
        const QString family = QString::fromUtf8(book.family);
        addItem(help, QString::fromUtf8(book.name), QString::fromUtf8(book.caption),
                [this, family] { ui::showHelp(this, family, 0); });
    }
    help->addSeparator();
    addItem(help, QStringLiteral("mnuVersion"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."), &frmMain::showVersion);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(core::applicationTitle(), central);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(ui::titleFont(title, 2.4));
    title->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    title->setStyleSheet(QStringLiteral("color: #8a94a6;"));
    layout->addStretch();
    layout->addWidget(title);
    setCentralWidget(central);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    // Panels 1 to 3 keep their widths, panel 4 (category and basis while a choice is open) takes
    // the rest; a text too long for its panel ends in "…".
    const int widthTwips[] = {3000, 3300, 2100, 0};
    // Width 0 marks the panel that stretches: it gets no fixed width and stretch factor 1, while
    // the other three get factor 0 and keep their size.
    for (int i = 0; i < 4; ++i) {
        auto* label = new PanelLabel(bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        if (widthTwips[i] > 0)
            label->setFixedWidth(ui::twipsToPixels(widthTwips[i]));
        bar->addPermanentWidget(label, widthTwips[i] > 0 ? 0 : 1);
        panels_[i] = label;
    }
    resize(ui::twipsToPixels(15000), ui::twipsToPixels(10500));
    // A long text (panel 4's category and basis) may not fit its panel: the tip shows it whole.
    ui::registerMainWindow(this, [this](int panel, const QString& text) {
        // Panel numbers start at 1 and the array at 0, so panel 4 is panels_[3].
        panels_[panel - 1]->setText(text);
        panels_[panel - 1]->setToolTip(text);
    });
}

// The registered callback holds this window's pointer and writes to its panels, so it must be
// withdrawn before they go.
frmMain::~frmMain() { ui::registerMainWindow(nullptr); }

// The main menu opens only after a company was opened; cancelling the selection returns straight
// to the main window.
void frmMain::selectCompany() {
    if (ui::openScreen<frmKaisyaShitei>(this, cn_) == QDialog::Accepted)
        ui::openScreen<frmMenu000>(this, cn_);
}

void frmMain::backUp() { ui::openScreen<frmBackup>(this, cn_); }

// Compaction takes no connection, as it works on the files of whichever company is chosen in its
// own list.
void frmMain::compact() { ui::openScreen<frmSaitekika>(this); }

void frmMain::showVersion() { ui::openScreen<frmVersion>(this); }

// Refusing the question ignores the event, which keeps the window and the open company as they
// are. Otherwise the company is closed before the shell forgets it.
void frmMain::closeEvent(QCloseEvent* event) {
    if (!ui::MessageBox::question(QStringLiteral("終了しますか？"), QStringLiteral("終了の確認"), this)) {
        event->ignore();
        return;
    }
    company::closeCompany(cn_);
    ui::forgetCompany();
    ui::closeAllHelp();
    event->accept();
}

}  // namespace app
