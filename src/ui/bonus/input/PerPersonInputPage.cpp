/*
 * Shows one row per employee with name, code, department, post and an entry field, and gives the
 * entered values back with their employee codes. The EntryKind decides what the field is, a text
 * box or a grade drop-down, and supplies the display, checking and conversion of its value. All
 * rows are real widgets on one tall area that the scroll bar moves inside a clipping grid, so no
 * entry is lost by scrolling. A caller fills the page with setRows, runs checkAllBoxes and then
 * takes values.
 */
#include "ui/bonus/input/PerPersonInputPage.h"

#include "ui/common/Controls.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <optional>

namespace bonus {

namespace {

using ui::twipsToPixels;

constexpr int kPageWidthTwips = 7770;
const QColor kHeadingText(255, 128, 0);
const QColor kBand(0, 0, 160);
const QColor kCodeGround(192, 255, 192);  // &H00C0FFC0

// A child widget normally lets its parent show through, so the colour needs the automatic fill to
// become visible.
void paintGround(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void paintText(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

// The widget's font, made smaller until `text` fits its width: the sizes in twips were drawn for a
// narrower font than ours.
QFont fittingFont(const QWidget* w, const QString& text) {
    QFont font = w->font();
    // Two pixels are kept free, and the size falls by half a point at a time until the text fits
    // or 6 points are reached; a text still too wide then is cut. A font set in pixels reports a
    // point size of -1 and is returned unchanged.
    while (QFontMetrics(font).horizontalAdvance(text) > w->width() - 2 && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

// The row's controls, in twips across and in pixels down: the pitch of 270 twips is 18 pixels, and
// the labels stand 30 twips (2 pixels) below the row's top so that the grid shows between rows.
constexpr int kPitch = PerPersonInputPage::kRowPitchTwips / ui::kTwipsPerPixel;
// Offset and height together make up the pitch: 2 + 16 = 18 pixels. A change to one of the three
// needs the others adjusted, or labels overlap the next row.
constexpr int kLabelOffset = 2;
constexpr int kLabelHeight = 16;

// Where the value column stands: a text box of amounts and coefficients, or the narrower drop-down
// of grades further right.
struct ValueColumn {
    int boxLeft;
    int boxWidth;
    int headingLeft;
    int headingWidth;
};
// Box positions count from the grid, heading positions from the page, and the grid starts 120
// twips in. The drop-down at 6360 thus stands at 6480 on the page and ends at 7095, centred under
// its heading from 6300 to 7275.
constexpr ValueColumn kTextColumn{5820, 1275, 6000, 1215};
constexpr ValueColumn kChoiceColumn{6360, 615, 6300, 975};

// A grade box leaves the wheel to the page, so that turning it over the rows scrolls them instead
// of changing the grade under the pointer.
class ChoiceBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

// Takes left and width in twips but top in pixels, because rows are stacked by the whole-pixel
// pitch and so gather no rounding error.
QLabel* rowLabel(QWidget* parent, const QString& name, const QString& text, int leftTwips, int widthTwips, int top,
                 const QColor& ground) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(twipsToPixels(leftTwips), top + kLabelOffset, twipsToPixels(widthTwips), kLabelHeight);
    paintGround(label, ground);
    return label;
}

}  // namespace

PerPersonInputPage::PerPersonInputPage(QWidget* screen, const EntryKind& kind, int gridHeightTwips)
    : QWidget(screen), kind_(kind) {
    setObjectName(QStringLiteral("PerPersonInputPage"));
    setGeometry(0, 0, twipsToPixels(kPageWidthTwips), twipsToPixels(kGridTopTwips + gridHeightTwips));
    // Must happen before any row is made: makeBox and wheelEvent look the aids up and go without
    // checks if there are none.
    ui::InputAids::install(screen->window());

    heading_ = ui::addLabel(this, QStringLiteral("Label1"), QString(), 120, 60, 4755, 195);
    paintText(heading_, kHeadingText);
    QLabel* hint = ui::addLabel(this, QStringLiteral("Label5"), kind_.instruction, 4980, 60, 2655, 195);
    hint->setFont(fittingFont(hint, hint->text()));
    hint->setVisible(!kind_.instruction.isEmpty());
    const ValueColumn& value = kind_.choice ? kChoiceColumn : kTextColumn;

    // Created before the headings, since later siblings are drawn on top and the headings have to
    // stand on the band.
    QLabel* band = ui::addLabel(this, QStringLiteral("Label8"), QString(), 120, 300, 7455, 495);
    paintGround(band, kBand);
    const struct {
        QString text;
        int left;
        int width;
    } headings[] = {{QStringLiteral("氏　　名"), 240, 1815},
                    {QStringLiteral("所属大"), 2160, 1815},
                    {QStringLiteral("役　　職"), 4080, 1815},
                    {kind_.valueHeading, value.headingLeft, value.headingWidth}};
    for (int i = 0; i < 4; ++i) {
        QLabel* h = ui::addLabel(this, QStringLiteral("Label99_%1").arg(i), headings[i].text, headings[i].left, 480,
                                     headings[i].width, 195);
        h->setAlignment(Qt::AlignCenter);
        paintText(h, Qt::white);
    }

    grid_ = new QWidget(this);
    grid_->setObjectName(QStringLiteral("Picture1"));
    grid_->setGeometry(ui::twipsRect(120, kGridTopTwips, 7215, gridHeightTwips));
    // The grid clips this area, so moving it upwards is all that scrolling does. Its height is 0
    // until setRows gives it one pitch per row.
    rowsArea_ = new QWidget(grid_);
    rowsArea_->setObjectName(QStringLiteral("PageRows"));
    rowsArea_->setGeometry(0, 0, grid_->width(), 0);

    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("VScroll1"));
    scroll_->setGeometry(ui::twipsRect(7320, kGridTopTwips, 255, gridHeightTwips));
    // Leaving a box for the scroll bar runs the box's check; the rows move when the thumb is let go.
    scroll_->setFocusPolicy(Qt::ClickFocus);
    scroll_->setTracking(false);
    scroll_->setSingleStep(1);
    scroll_->setPageStep(kScrollStep);
    scroll_->setRange(0, 0);
    scroll_->hide();
    // At value 5 the area moves to -5 * 18 = -90 pixels, which brings row 5 to the upper edge of
    // the grid.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int row) { rowsArea_->move(0, -row * kPitch); });
}

// Without a scroll bar the event is left to the parent. Otherwise small turns are added up until
// they make a whole notch of 120: three events of 50 give 150, which scrolls one row and keeps 30.
// The division rounds towards zero, so turning the other way works alike.
void PerPersonInputPage::wheelEvent(QWheelEvent* event) {
    if (scroll_->isHidden()) {
        event->ignore();
        return;
    }
    event->accept();
    wheelRest_ += event->angleDelta().y();
    const int notches = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0)
        return;
    wheelRest_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    // Scrolling by wheel takes no focus from the field, so its check is run here by hand. If it
    // refuses, the rows stay put and the notch is dropped, having been deducted already.
    if (ui::InputAids* aids = ui::InputAids::of(this); aids && !aids->checkFocusedField())
        return;
    // A positive turn means upwards, hence the subtraction; the scroll bar limits the result to
    // its range.
    scroll_->setValue(scroll_->value() - notches * scroll_->singleStep());
}

// Deletes the widgets of each row, which also takes them out of the area, and then drops the rows
// so that no pointer to them remains.
void PerPersonInputPage::clearRows() {
    for (const Row& r : rows_) {
        delete r.name;
        delete r.code;
        delete r.department;
        delete r.post;
        delete r.box;
    }
    rows_.clear();
}

void PerPersonInputPage::setRows(const std::vector<PageRow>& rows, const QString& categoryName,
                                 const QString& basisName) {
    clearRows();
    // Setting 0 emits no signal when the bar already stands at 0, so the area is also moved back
    // explicitly.
    scroll_->setValue(0);
    rowsArea_->move(0, 0);
    rowsArea_->resize(grid_->width(), static_cast<int>(rows.size()) * kPitch);
    rows_.reserve(rows.size());
    // Widgets added to a parent that is already visible stay hidden until shown, whereas those
    // added earlier appear together with it. Hence the explicit show below when the page is on
    // screen.
    const bool shown = rowsArea_->isVisible();
    // Fitting a font measures the text again and again, so each of the two fonts is worked out at
    // its first use and shared by the later rows.
    std::optional<QFont> codeFont;
    std::optional<QFont> longNameFont;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PageRow& source = rows[i];
        const int k = static_cast<int>(i);
        const int top = k * kPitch;
        Row row;
        row.employeeCode = source.employeeCode;
        row.name = rowLabel(rowsArea_, QStringLiteral("Label2_%1").arg(k), source.name, 60, 1320, top, Qt::white);
        // A name of ten full-width characters (the 20 bytes a record holds) is drawn smaller
        // rather than cut; the others keep the page's font.
        if (QFontMetrics(row.name->font()).horizontalAdvance(source.name) > row.name->width() - 2) {
            if (!longNameFont)
                longNameFont = fittingFont(row.name, QString(10, QChar(0x5B57)));
            row.name->setFont(*longNameFont);
        }
        row.code = rowLabel(rowsArea_, QStringLiteral("Label7_%1").arg(k), source.employeeCode, 1380, 555, top,
                            kCodeGround);
        row.code->setAlignment(Qt::AlignCenter);
        // Fitted to six digits rather than to the code itself, so that all codes are drawn in one
        // size.
        if (!codeFont)
            codeFont = fittingFont(row.code, QStringLiteral("000000"));
        row.code->setFont(*codeFont);
        row.department =
            rowLabel(rowsArea_, QStringLiteral("Label3_%1").arg(k), source.department, 1980, 1875, top, Qt::white);
        row.post = rowLabel(rowsArea_, QStringLiteral("Label4_%1").arg(k), source.post, 3900, 1875, top, Qt::white);
        row.box = makeBox(source.value, k, top);
        if (shown) {
            for (QWidget* w : {static_cast<QWidget*>(row.name), static_cast<QWidget*>(row.code),
                               static_cast<QWidget*>(row.department), static_cast<QWidget*>(row.post),
                               static_cast<QWidget*>(row.box)})
                w->show();
        }
        rows_.push_back(row);
    }
    const int n = rowCount();
    // The value is the index of the top row, so its maximum is the number of rows that do not fit:
    // with three more than kVisibleRows it is 3. With fewer rows than fit, qMax keeps the range at
    // 0 to 0.
    scroll_->setRange(0, qMax(0, n - kVisibleRows));
    scroll_->setVisible(n > kVisibleRows);
    heading_->setText(QStringLiteral("%1／%2  %3人").arg(categoryName, basisName).arg(n));
}

// Builds the entry field in the form the kind asks for. The row number goes into the object name,
// and the field is a full pitch high.
QWidget* PerPersonInputPage::makeBox(const QVariant& value, int row, int top) {
    const ValueColumn& column = kind_.choice ? kChoiceColumn : kTextColumn;
    const QRect place(twipsToPixels(column.boxLeft), top, twipsToPixels(column.boxWidth), kPitch);
    const QString shown = kind_.display(value);
    if (kind_.choice) {
        auto* combo = new ChoiceBox(rowsArea_);
        combo->setObjectName(QStringLiteral("DataCombo1_%1").arg(row));
        combo->setGeometry(place);
        combo->addItems(choices_);
        // A stored word the scale lacks is shown and kept, as the last choice of its own box.
        if (!shown.isEmpty() && !choices_.contains(shown))
            combo->addItem(shown);
        // An empty value that is not among the choices is not found, and the index -1 leaves the
        // drop-down without a selection.
        combo->setCurrentIndex(combo->findText(shown));
        return combo;
    }
    auto* box = new QLineEdit(rowsArea_);
    box->setObjectName(QStringLiteral("Text1_%1").arg(row));
    box->setGeometry(place);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setText(shown);
    // The check is bound to this box alone and runs leaveBox; drop-downs get none, as their
    // entries are picked from a list.
    if (ui::InputAids* aids = ui::InputAids::of(this)) {
        aids->setDigitsOnly(box, kind_.alsoTyped, kind_.maxTyped);
        aids->setCheck(box, [this, box] { return leaveBox(box); });
    }
    return box;
}

// Returns null for a row out of range. The accessors below build on this: the casts pass null
// through, as they do for a field of the other kind, and text then gives an empty string.
QWidget* PerPersonInputPage::field(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].box : nullptr;
}

QLineEdit* PerPersonInputPage::box(int row) const { return qobject_cast<QLineEdit*>(field(row)); }

QComboBox* PerPersonInputPage::choiceBox(int row) const { return qobject_cast<QComboBox*>(field(row)); }

QString PerPersonInputPage::text(int row) const {
    if (const QLineEdit* b = box(row))
        return b->text();
    if (const QComboBox* c = choiceBox(row))
        return c->currentText();
    return {};
}

QString PerPersonInputPage::employeeCode(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].employeeCode : QString();
}

int PerPersonInputPage::topRow() const { return scroll_->value(); }

void PerPersonInputPage::setTopRow(int row) { scroll_->setValue(row); }

// Counts a row as visible only when its field lies wholly inside the grid. With row 5 on top the
// area stands at -90, so row 5 has top -90 + 90 = 0 and counts, while row 4 has -18 and does not.
bool PerPersonInputPage::isRowVisible(int row) const {
    const QWidget* b = field(row);
    if (!b)
        return false;
    const int top = rowsArea_->y() + b->y();
    return top >= 0 && top + b->height() <= grid_->height();
}

// The verdict carries three separate answers: a message to show, the text the box is to hold, and
// whether it may be left. The text is replaced even if leaving is refused, and only when it
// differs, so that an unchanged box keeps its cursor position.
bool PerPersonInputPage::leaveBox(QLineEdit* box) {
    const EntryVerdict verdict = kind_.leaveCheck(box->text());
    if (verdict.message)
        ui::MessageBox::show(*verdict.message, window());
    if (box->text() != verdict.text)
        box->setText(verdict.text);
    return verdict.leave;
}

// Applies the stricter moment of updating, with updateCheck instead of leaveCheck, to the rows
// from top to bottom. It stops at the first refusal and puts the focus there, so the user sees one
// message at a time.
bool PerPersonInputPage::checkAllBoxes() {
    for (int k = 0; k < rowCount(); ++k) {
        const Row& row = rows_[static_cast<std::size_t>(k)];
        if (const auto refusal = kind_.updateCheck(text(k))) {
            ui::MessageBox::show(*refusal, window());
            row.box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// Gives one value per row in the order of the rows, changed or not, converted from the text now
// shown. It runs no check of its own, so checkAllBoxes has to be called beforehand.
std::vector<RunValue> PerPersonInputPage::values() const {
    std::vector<RunValue> values;
    values.reserve(rows_.size());
    for (int k = 0; k < rowCount(); ++k)
        values.push_back({employeeCode(k), kind_.value(text(k))});
    return values;
}

}  // namespace bonus
