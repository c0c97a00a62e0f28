#include "ui/reports/ReportWindow.h"

#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace ui {

namespace {

ReportWindow::ShowHandler& showHandler() {
    static ReportWindow::ShowHandler handler;
    return handler;
}

}  // namespace

namespace {

class PreviewDialog : public QDialog {
public:
    PreviewDialog(const reports::ReportPreview& report, const reports::RenderedReport& rendered, QWidget* parent)
        : QDialog(parent), report_(report), rendered_(rendered), printer_(QPrinter::HighResolution) {
        setObjectName(report.layoutName());
        setWindowTitle(report.caption().isEmpty() ? report.title() : report.caption());
        setWindowFlag(Qt::WindowMaximizeButtonHint, true);
        report.applyPageLayout(printer_);
        printer_.setDocName(report.title());

        view_ = new QPrintPreviewWidget(&printer_, this);
        view_->setObjectName(QStringLiteral("preview"));
        connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
            BusyCursor busy;
            QPainter painter(printer);
            report_.paint(*printer, painter, rendered_);
        });

        auto* bar = new QToolBar(this);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Moving to a page does not tell the view's listeners: the page label follows each move.
        const auto goTo = [this](auto page) {
            return [this, page] {
                view_->setCurrentPage(page(view_));
                updatePageLabel();
            };
        };
        bar->addAction(QStringLiteral("先頭"), this, goTo([](QPrintPreviewWidget*) { return 1; }));
        bar->addAction(QStringLiteral("前頁"), this, goTo([](QPrintPreviewWidget* v) { return v->currentPage() - 1; }));
        pageLabel_ = new QLabel(this);
        pageLabel_->setMinimumWidth(90);
        pageLabel_->setAlignment(Qt::AlignCenter);
        bar->addWidget(pageLabel_);
        bar->addAction(QStringLiteral("次頁"), this, goTo([](QPrintPreviewWidget* v) { return v->currentPage() + 1; }));
        bar->addAction(QStringLiteral("最終"), this, goTo([](QPrintPreviewWidget* v) { return v->pageCount(); }));
        bar->addSeparator();
        bar->addAction(QStringLiteral("拡大"), this, [this] { view_->zoomIn(); });
        bar->addAction(QStringLiteral("縮小"), this, [this] { view_->zoomOut(); });
        bar->addAction(QStringLiteral("幅に合わせる"), this, [this] { view_->fitToWidth(); });
        bar->addAction(QStringLiteral("ページ全体"), this, [this] { view_->fitInView(); });
        bar->addSeparator();
        // The commands with an access key are buttons, which show it and take Alt and the letter.
        const auto command = [this, bar](const char* name, const char* caption, auto slot) {
            auto* button = new QPushButton(bar);
            button->setObjectName(QString::fromLatin1(name));
            button->setFlat(true);
            button->setAutoDefault(false);
            setCaption(button, QString::fromUtf8(caption));
            connect(button, &QPushButton::clicked, this, slot);
            bar->addWidget(button);
        };
        command("cmdPrint", "印刷(&P)...", [this] { print(); });
        command("cmdPdf", "PDF保存(&S)...", [this] { savePdf(); });
        bar->addSeparator();
        command("cmdClose", "閉じる(&C)", [this] { accept(); });

        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        box->addWidget(bar);
        box->addWidget(view_, 1);

        connect(view_, &QPrintPreviewWidget::previewChanged, this, [this] { updatePageLabel(); });
        view_->setViewMode(QPrintPreviewWidget::SinglePageView);
        view_->fitToWidth();

        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        resize(std::min(900, free.width()), std::min(1000, free.height() * 9 / 10));
    }

private:
    void updatePageLabel() {
        pageLabel_->setText(QStringLiteral("%1 / %2 頁").arg(view_->currentPage()).arg(view_->pageCount()));
    }

    void print() {
        QPrintDialog dialog(&printer_, this);
        dialog.setWindowTitle(QStringLiteral("印刷"));
        if (dialog.exec() == QDialog::Accepted)
            view_->print();
    }

    void savePdf() {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString suggested = QDir(folder).filePath(windowTitle() + QStringLiteral(".pdf"));
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF保存"), suggested,
                                                    QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        try {
            report_.renderToPdf(path);
        } catch (const reports::ReportError& e) {
            ui::MessageBox::critical(e.description(), QStringLiteral("PDF保存"), this);
        }
    }

    const reports::ReportPreview& report_;
    const reports::RenderedReport& rendered_;
    QPrinter printer_;
    QPrintPreviewWidget* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace

void ReportWindow::setShowHandler(ShowHandler handler) { showHandler() = std::move(handler); }

void ReportWindow::show(reports::ReportPreview& report, QWidget* parent) {
    struct ResetAfter {
        reports::ReportPreview& report;
        ~ResetAfter() { report.reset(); }
    } resetAfter{report};

    reports::RenderedReport rendered;
    {
        BusyCursor busy;
        rendered = report.render();
    }
    if (showHandler()) {
        showHandler()(report);
        return;
    }
    PreviewDialog dialog(report, rendered, parent ? parent : QApplication::activeWindow());
    dialog.exec();
}

}  // namespace ui
