/*
 * Lays a report out into pages, then hands it to an installed handler or shows it in a modal
 * dialog with page, zoom, print and PDF commands. ReportWindow::show owns the pages for the whole
 * call; the dialog and its page view hold only references to them and to the report, so neither
 * may outlive that call. The view fetches one drawn page at a time and paints it scaled from twips
 * to pixels. Printing uses the pages already laid out, while saving a PDF starts from the report
 * itself. However the call ends, by return or by exception, the report is reset.
 */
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
#include <QPrinter>
#include <QPageSize>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace ui {

namespace {

// A function-local static is built on first use, so a handler can be set even while other statics
// are still being initialised. Empty means that the dialog is shown.
ReportWindow::ShowHandler& showHandler() {
    static ReportWindow::ShowHandler handler;
    return handler;
}

}  // namespace

namespace {

// One page of the report on screen, drawn when it is shown: the paper at the zoom, the page's
// bands inside its margins. Only the page shown is laid out into texts.
class PageView : public QWidget {
public:
    PageView(const reports::ReportLayout& layout, const reports::ReportPages& pages, QWidget* parent)
        : QWidget(parent), pages_(pages) {
        setObjectName(QStringLiteral("page"));
        // Qt does not clear the widget before painting, so paintEvent must cover every pixel
        // itself; it does so by filling the whole rectangle first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        const QSizeF paper = layout.pageSize.size(QPageSize::Point);
        // A point is 20 twips: paper of 595 x 842 points becomes 11900 x 16840 twips.
        paperTwips_ = QSizeF(paper.width() * 20, paper.height() * 20);
        margin_ = QPointF(layout.leftMargin, layout.topMargin);
        // current_ is still 0 here, so page 1 counts as a change and is fetched.
        showPage(1);
    }

    int current() const { return current_; }
    int count() const { return pages_.pageCount(); }
    void showPage(int number) {
        // The toolbar may ask for one page too few or too many: with 3 pages, 0 becomes 1 and 4
        // becomes 3. The inner max keeps the upper bound at 1 for an empty report, as std::clamp
        // needs bounds in order.
        number = std::clamp(number, 1, std::max(1, count()));
        if (number == current_)
            return;
        current_ = number;
        // Page numbers start at 1 here but at 0 in ReportPages. A report without pages gets a
        // blank page.
        drawn_ = count() > 0 ? pages_.page(number - 1) : reports::DrawnPage();
        update();
    }
    // Screen pixels per twip.
    double zoom() const { return zoom_; }
    void setZoom(double zoom) {
        // The lower limit also catches the zero or negative zoom that fit() computes when the
        // window leaves no room for the paper.
        zoom_ = std::clamp(zoom, 0.01, 1.0);
        const QSize size(int(paperTwips_.width() * zoom_) + 2 * kGap, int(paperTwips_.height() * zoom_) + 2 * kGap);
        setFixedSize(size);
        update();
    }
    const QSizeF& paperTwips() const { return paperTwips_; }
    static constexpr int kGap = 10;  // pixels of grey around the paper

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        const QRectF paper(kGap, kGap, paperTwips_.width() * zoom_, paperTwips_.height() * zoom_);
        painter.fillRect(paper, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The move to the corner inside the margins comes before the scaling, so it is given in
        // screen pixels.
        painter.translate(paper.topLeft() + margin_ * zoom_);
        // Fonts are sized for the printer's resolution: the painter is scaled from it to the zoom.
        const double dpi = logicalDpiY();
        // The resolution cancels out: dpi / 1440 units per twip times this scale is the zoom. At
        // 96 dpi and zoom 0.1 the scale is 1.5, and 1440 twips become 96 units, then 144 pixels.
        const double scale = zoom_ * 1440.0 / dpi;
        painter.scale(scale, scale);
        reports::ReportPreview::paintPage(painter, drawn_, dpi / 1440.0, dpi / 1440.0);
    }

private:
    const reports::ReportPages& pages_;
    QSizeF paperTwips_;
    QPointF margin_;
    int current_ = 0;
    // One pixel for 15 twips, the paper's real size at 96 dpi; the first fit() replaces it.
    double zoom_ = 96.0 / 1440.0;
    reports::DrawnPage drawn_;
};

class PreviewDialog : public QDialog {
public:
    PreviewDialog(const reports::ReportPreview& report, const reports::ReportPages& pages, QWidget* parent)
        : QDialog(parent), report_(report), pages_(pages), printer_(QPrinter::HighResolution) {
        setObjectName(report.layoutName());
        setWindowTitle(report.caption().isEmpty() ? report.title() : report.caption());
        setWindowFlag(Qt::WindowMaximizeButtonHint, true);
        report.applyPageLayout(printer_);
        printer_.setDocName(report.title());

        page_ = new PageView(report_.layout(), pages_, this);
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("preview"));
        scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        scroll_->setBackgroundRole(QPalette::Dark);
        // The scroll area takes ownership of the view here and deletes it; page_ is only a pointer
        // to it.
        scroll_->setWidget(page_);

        auto* bar = new QToolBar(this);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Makes a slot from a function that works out the page at the click, not when the bar is
        // built. On page 5 of 5, 次頁 asks for 6 and showPage keeps 5.
        const auto goTo = [this](auto page) {
            return [this, page] {
                page_->showPage(page(page_));
                scroll_->verticalScrollBar()->setValue(0);
                updatePageLabel();
            };
        };
        bar->addAction(QStringLiteral("先頭"), this, goTo([](PageView*) { return 1; }));
        bar->addAction(QStringLiteral("前頁"), this, goTo([](PageView* v) { return v->current() - 1; }));
        pageLabel_ = new QLabel(this);
        pageLabel_->setMinimumWidth(90);
        pageLabel_->setAlignment(Qt::AlignCenter);
        bar->addWidget(pageLabel_);
        bar->addAction(QStringLiteral("次頁"), this, goTo([](PageView* v) { return v->current() + 1; }));
        bar->addAction(QStringLiteral("最終"), this, goTo([](PageView* v) { return v->count(); }));
        bar->addSeparator();
        // The two factors multiply to 1, so a step in and a step out give the old zoom again,
        // unless a limit of setZoom cut one of them.
        bar->addAction(QStringLiteral("拡大"), this, [this] { zoomBy(1.25); });
        bar->addAction(QStringLiteral("縮小"), this, [this] { zoomBy(0.8); });
        bar->addAction(QStringLiteral("幅に合わせる"), this, [this] { fit(false); });
        bar->addAction(QStringLiteral("ページ全体"), this, [this] { fit(true); });
        bar->addSeparator();
        // The commands with an access key are buttons, which show it and take Alt and the letter.
        const auto command = [this, bar](const char* name, const char* caption, auto slot) {
            auto* button = new QPushButton(bar);
            button->setObjectName(QString::fromLatin1(name));
            button->setFlat(true);
            // Push buttons in a dialog are auto-default otherwise, and Enter could start a print.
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
        box->addWidget(scroll_, 1);

        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // At most 900 x 1000, and a tenth of the height stays free: a 1024 x 768 area gives 900 x
        // 691.
        resize(std::min(900, free.width()), std::min(1000, free.height() * 9 / 10));
        updatePageLabel();
    }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // The scroll area has its laid-out size only once the dialog is shown, so the fit waits
        // for that. The flag keeps a later show event from undoing the zoom the user chose.
        if (!fitted_) {
            fitted_ = true;
            fit(false);
        }
    }

private:
    void updatePageLabel() {
        pageLabel_->setText(QStringLiteral("%1 / %2 頁").arg(page_->current()).arg(page_->count()));
    }

    void zoomBy(double factor) { page_->setZoom(page_->zoom() * factor); }

    // The paper's width, or the whole paper, in the visible part of the view (beside the vertical
    // scroll bar that a page wider than it is tall leaves).
    void fit(bool wholePage) {
        // Room for the vertical bar is kept back when fitting the width: 900 pixels less a 16
        // pixel bar and two gaps of 10 leave 864, a zoom of about 0.073 on 11900 twips.
        const int bar = wholePage ? 0 : scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QSize room = scroll_->contentsRect().size() - QSize(2 * PageView::kGap + bar, 2 * PageView::kGap);
        const QSizeF paper = page_->paperTwips();
        double zoom = room.width() / paper.width();
        if (wholePage)
            zoom = std::min(zoom, room.height() / paper.height());
        page_->setZoom(zoom);
    }

    void print() {
        QPrintDialog dialog(&printer_, this);
        dialog.setWindowTitle(QStringLiteral("印刷"));
        dialog.setMinMax(1, std::max(1, pages_.pageCount()));
        if (dialog.exec() != QDialog::Accepted)
            return;
        BusyCursor busy;
        QPainter painter;
        if (!painter.begin(&printer_)) {
            ui::MessageBox::critical(QStringLiteral("印刷を開始できません。"), QStringLiteral("印刷"), this);
            return;
        }
        // The printer's page numbers are read only when the user chose a range; otherwise 1 and 0
        // are passed.
        const bool range = printer_.printRange() == QPrinter::PageRange;
        report_.paint(printer_, painter, pages_, range ? printer_.fromPage() : 1, range ? printer_.toPage() : 0);
        painter.end();
    }

    void savePdf() {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString suggested = QDir(folder).filePath(windowTitle() + QStringLiteral(".pdf"));
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF保存"), suggested,
                                                    QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        // A name typed as "report" becomes "report.pdf", while "report.PDF" stays as it is.
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        try {
            // Declared inside the try, so the busy cursor is gone before a failure shows its
            // message.
            BusyCursor busy;
            report_.renderToPdf(path);
        } catch (const reports::ReportError& e) {
            ui::MessageBox::critical(e.description(), QStringLiteral("PDF保存"), this);
        }
    }

    const reports::ReportPreview& report_;
    const reports::ReportPages& pages_;
    // Kept for the dialog's lifetime, so choices made in the print dialog are still set at the
    // next print.
    QPrinter printer_;
    PageView* page_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    bool fitted_ = false;
};

}  // namespace

void ReportWindow::setShowHandler(ShowHandler handler) { showHandler() = std::move(handler); }

void ReportWindow::show(reports::ReportPreview& report, QWidget* parent) {
    // Stands before the layout step so that the reset also happens when paginate() throws.
    struct ResetAfter {
        reports::ReportPreview& report;
        ~ResetAfter() { report.reset(); }
    } resetAfter{report};

    // Laid out before anything shows, so that a report that cannot be shown is refused; the pages
    // are drawn as they are shown.
    reports::ReportPages pages;
    {
        BusyCursor busy;
        pages = report.paginate();
    }
    // The handler is asked only after the layout, so a report that cannot be laid out throws with
    // a handler too.
    if (showHandler()) {
        showHandler()(report);
        return;
    }
    // Declared last and so destroyed first, before the pages and the reset of the report it refers
    // to.
    PreviewDialog dialog(report, pages, parent ? parent : QApplication::activeWindow());
    dialog.exec();
}

}  // namespace ui
