/*
 * Builds a chain of choices in which a click on one level reads the next from the database: a
 * category fills the basis list, and a basis sets the method options and the status line. The
 * category code of the last click is kept in categoryCode_, so the basis queries run for the
 * category that filled the list. The status line also carries state: acceptChoice() compares its
 * text with the refusal texts to learn whether the basis can be used. The results leave through
 * the run variables, written by acceptChoice() and announceMethod(); selectedMethod() just reads
 * the options.
 */
#include "ui/bonus/picker/AllocationPicker.h"

#include "ui/bonus/picker/ChoiceScreen.h"
#include "ui/common/Handler.h"
#include "ui/common/Controls.h"
#include "core/Dates.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Variables.h"
#include "db/CompanyConnection.h"

#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace bonus {

namespace {

// Indexed by method number, in the same order as options_. TwoMethods builds the first two entries
// only, so those two have to stay in front.
const char* const kMethodCaptions[kCalcMethodCount] = {"個人別計算", "総額配分", "金一封(実行時)", "特別加算金(実行時)"};

// The arrow comes from the style of the screen, so no image file is needed; it is scaled to fit 14
// by 14 pixels with its proportions kept.
QLabel* marker(QWidget* screen, const QString& name, int left, int top) {
    QLabel* label = ui::addLabel(screen, name, {}, left, top, 240, 300);
    label->setPixmap(screen->style()->standardPixmap(QStyle::SP_ArrowRight).scaled(14, 14, Qt::KeepAspectRatio,
                                                                                   Qt::SmoothTransformation));
    return label;
}

PickerList* list(QWidget* screen, const QString& name, int left, int top) {
    return PickerList::create(screen, name, left, top, 3000, 1800);
}

}  // namespace

PickerList* PickerList::create(QWidget* screen, const QString& name, int left, int top, int width, int height) {
    auto* list = new PickerList(screen);
    list->setObjectName(name);
    list->setGeometry(ui::twipsRect(left, top, width, height));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QString PickerList::boundCode() const {
    // Asks for the selection and not for the current item, because a list can have a current row
    // that is not selected.
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->data(Qt::UserRole).toString();
}

QString PickerList::selectedText() const {
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

// Replaces the rows, with the name as the shown text and the code as hidden data. It does not emit
// listClicked(), so whatever depends on this list has to be refreshed by the caller.
void PickerList::fill(const std::vector<db::CodeName>& rows) {
    clear();
    for (const db::CodeName& row : rows) {
        auto* item = new QListWidgetItem(row.name, this);
        item->setData(Qt::UserRole, row.code);
    }
    // A refilled list starts without a choice: boundCode() is empty until a row is picked, which
    // is how acceptChoice() notices that a basis is missing after a change of category.
    setCurrentRow(-1);
    clearSelection();
}

void PickerList::mousePressEvent(QMouseEvent* event) {
    // Remembers that the left button went down on this list; a release that follows a press
    // elsewhere is then not reported as a click.
    pressedHere_ = event->button() == Qt::LeftButton;
    // A press beside the rows keeps the row chosen before.
    if (!itemAt(event->position().toPoint())) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QListWidget::mousePressEvent(event);
}

void PickerList::mouseReleaseEvent(QMouseEvent* event) {
    // The base class finishes first, so a slot on listClicked() reads the settled selection. The
    // flag is cleared before the signal because a slot may open a message box, which runs its own
    // event loop.
    QListWidget::mouseReleaseEvent(event);
    if (pressedHere_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        pressedHere_ = false;
        Q_EMIT listClicked();
    }
}

void PickerList::keyPressEvent(QKeyEvent* event) {
    QListWidgetItem* before = currentItem();
    const bool wasSelected = before && before->isSelected();
    // With nothing chosen the list may stand on its first row already: Down chooses that row
    // rather than the second.
    if (!wasSelected && event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && count() > 0) {
        setCurrentRow(0);
        item(0)->setSelected(true);
        Q_EMIT listClicked();
        return;
    }
    // The base class moves the selection, and comparing before and after tells whether anything
    // changed. Down from the third row to the fourth is reported; Down on the last row leaves the
    // same item selected and stays silent.
    QListWidget::keyPressEvent(event);
    QListWidgetItem* now = currentItem();
    if (now && (now != before || now->isSelected() != wasSelected)) {
        now->setSelected(true);
        Q_EMIT listClicked();
    }
}

// Builds the controls for the kind, hides what depends on a later choice and loads the categories
// last, when the click handlers are connected. The picker is a child of the screen and is deleted
// with it.
AllocationPicker::AllocationPicker(QWidget* screen, Kind kind, db::CompanyConnection& connection)
    : QObject(screen), screen_(screen), kind_(kind), cn_(connection) {
    ui::addLabel(screen, QStringLiteral("Label1"), QStringLiteral("処理する配分区分をを指定してください。"), 240, 240,
                     3300, 300);
    categories_ = list(screen, QStringLiteral("DataList1"), 240, 600);
    basisMarker_ = marker(screen, QStringLiteral("Image1"), 3840, 240);
    basisPrompt_ = ui::addLabel(screen, QStringLiteral("Label2"), QStringLiteral("配分基準を指定してください。"), 4140,
                                    240, 2700, 300);
    bases_ = list(screen, QStringLiteral("DataList2"), 3840, 600);
    status_ = ui::addLabel(screen, QStringLiteral("Label3"), {}, 540, 2580, 5200, 300);
    if (hasMethods()) {
        const int optionCount = kind == Kind::TwoMethods ? 2 : kCalcMethodCount;
        statusMarker_ = marker(screen, QStringLiteral("Image2"), 240, 2580);
        methods_ = new QGroupBox(screen);
        methods_->setObjectName(QStringLiteral("Frame1"));
        // The frame grows with its options: 260 + 2 * 340 = 940 twips for two, 260 + 4 * 340 =
        // 1620 for four. Entries of options_ that are not built stay nullptr, so loops over the
        // array test for it.
        methods_->setGeometry(ui::twipsRect(240, 2940, 3300, 260 + optionCount * 340));
        for (int m = 0; m < optionCount; ++m) {
            options_[m] = new QRadioButton(methodCaption(m), methods_);
            options_[m]->setObjectName(QStringLiteral("Option1_%1").arg(m));
            options_[m]->setGeometry(ui::twipsRect(240, 180 + m * 340, 2900, 300));
        }
        setStatus(QStringLiteral("算定方式を指定してください。"), false);
        status_->hide();
        statusMarker_->hide();
        methods_->hide();
        // Until a basis is clicked selectedMethod() therefore returns PerPerson, but
        // acceptChoice() still refuses for want of a basis.
        options_[PerPerson]->setChecked(true);
    }
    basisMarker_->hide();
    basisPrompt_->hide();
    bases_->hide();

    connect(categories_, &PickerList::listClicked, this, [this] { categoryClicked(); });
    connect(bases_, &PickerList::listClicked, this, [this] { basisClicked(); });

    ui::runHandler(screen_, [this] { categories_->fill(allocationCategories(cn_)); });
}

// Needs an index from 0 to kCalcMethodCount - 1, so the -1 of selectedMethod() has to be handled
// before this call.
QString AllocationPicker::methodCaption(int method) { return QString::fromUtf8(kMethodCaptions[method]); }

// The box informs and does not ask: its result is not read, and the run variables are set once it
// is closed.
void AllocationPicker::announceMethod(int method) {
    const QString caption = methodCaption(method);
    ui::MessageBox::plain(QStringLiteral("『%1』を指定します。").arg(caption), QStringLiteral("算定方式指定の確認"), screen_);
    ui::runVars().CalcMethodCode = calcMethodCode(method);
    ui::runVars().CalcMethodName = caption;
}

// Both the text shown and the mark by which acceptChoice() recognises the refusal, so the two uses
// have to share this one function.
QString AllocationPicker::noEmployeesText() { return QStringLiteral("この配分基準に対応する社員はいません。"); }

void AllocationPicker::setStatus(const QString& text, bool refusal) {
    status_->setText(text);
    QPalette palette = status_->palette();
    // The normal colour is taken from the screen and not from the label, whose own palette may
    // still hold the red of an earlier refusal.
    palette.setColor(QPalette::WindowText,
                     refusal ? QColor(Qt::red) : screen_->palette().color(QPalette::ButtonText));
    status_->setPalette(palette);
}

// A click beside the rows also lands here and reads the bases again, which drops the chosen basis.
// The controls are shown after the read, so a failed first read leaves them hidden.
void AllocationPicker::categoryClicked() {
    categoryCode_ = categories_->boundCode();
    ui::runHandler(screen_, [this] {
        bases_->fill(allocationBases(cn_, categoryCode_));
        bases_->show();
        basisPrompt_->show();
        basisMarker_->show();
    });
}

void AllocationPicker::basisClicked() {
    const QString basisCode = bases_->boundCode();
    // Reached by a click on a list without rows or without a chosen row; the status line and the
    // options stay as they were.
    if (basisCode.isEmpty()) {
        ui::MessageBox::information(QStringLiteral("設定した配分基準はありません。"), QStringLiteral("未設定"), screen_);
        return;
    }
    ui::runHandler(screen_, [this, &basisCode] {
        if (hasMethods()) {
            const MethodOptions offered = optionRule_(storedMethodFlags(cn_, categoryCode_, basisCode));
            for (int m = 0; m < kCalcMethodCount; ++m)
                if (options_[m])
                    options_[m]->setVisible(offered.shown[m]);
            // The group may be left without a chosen option, which a radio group refuses by itself.
            for (QRadioButton* option : options_) {
                if (!option)
                    continue;
                option->setAutoExclusive(false);
                option->setChecked(false);
                option->setAutoExclusive(true);
            }
            // A negative value leaves every option unchecked, and selectedMethod() then returns -1
            // until the user picks one.
            if (offered.selected >= 0)
                options_[offered.selected]->setChecked(true);
            status_->show();
            statusMarker_->show();
            methods_->show();
        }
        const QDate baseDate = core::toDate(ui::runVars().RunBaseDate);
        const bool hasEmployees = basisEmployeeCount(cn_, baseDate, categoryCode_, basisCode) != 0;
        // isHidden() gives the option's own state. isVisible() would also depend on the frame and
        // the screen being shown.
        const bool methodOffered = std::any_of(options_.begin(), options_.end(),
                                               [](const QRadioButton* option) { return option && !option->isHidden(); });
        // Missing employees outrank missing methods: a basis with 0 employees and no option gets
        // the employee text. An empty noMethodText_ switches the second test off.
        if (!hasEmployees)
            setStatus(noEmployeesText(), true);
        else if (!noMethodText_.isEmpty() && !methodOffered)
            setStatus(noMethodText_, true);
        else
            setStatus(hasMethods() ? QStringLiteral("算定方式を指定してください｡") : QString(), false);
    });
}

bool AllocationPicker::acceptChoice() {
    // The choice is copied before it is checked, so after a refusal the run variables hold the
    // incomplete choice, with empty strings for what is missing.
    ui::RunVariables& run = ui::runVars();
    run.AllocCategoryName = categories_->selectedText();
    run.AllocCategoryCode = categories_->boundCode();
    run.AllocBasisName = bases_->selectedText();
    run.AllocBasisCode = bases_->boundCode();
    if (run.AllocCategoryCode.isEmpty()) {
        ui::MessageBox::critical(QStringLiteral("配分区分を指定してください。"), QStringLiteral("配分区分指定の確認"),
                                     screen_);
        categories_->setFocus();
        return false;
    }
    if (run.AllocBasisCode.isEmpty()) {
        ui::MessageBox::critical(QStringLiteral("配分基準を指定してください。"), QStringLiteral("配分基準指定の確認"),
                                     screen_);
        bases_->setFocus();
        return false;
    }
    // Runs after the test for a missing basis, because the line may still describe a basis that
    // was clicked before the category changed.
    if (status_->text() == noEmployeesText() || (!noMethodText_.isEmpty() && status_->text() == noMethodText_)) {
        ui::MessageBox::critical(QStringLiteral("この処理は必要ありません。"), QStringLiteral("確認"), screen_);
        bases_->setFocus();
        return false;
    }
    return true;
}

// Returns an index into options_, skipping options the kind does not have; BasisOnly has none and
// gives -1.
int AllocationPicker::selectedMethod() const {
    if (!hasMethods())
        return -1;
    // The lump sums come first, as the choice is acted on in that order.
    for (int m : {LumpSum, SpecialAddition, PerPerson, TotalBudget})
        if (options_[m] && options_[m]->isChecked())
            return m;
    return -1;
}

// Name and code are emptied together so that they cannot describe different bases. Static, as it
// touches the run variables and no picker.
void AllocationPicker::clearBasisVariables() {
    ui::runVars().AllocBasisName.clear();
    ui::runVars().AllocBasisCode.clear();
}

QPushButton* AllocationPicker::finishScreen(QDialog* screen, const QString& objectName, const QString& caption,
                                           int helpContext) {
    // The close button is connected here and the next button is left to the caller, since what
    // follows a choice differs between screens.
    const ChoiceButtons buttons = finishChoiceScreen(screen, objectName, caption, helpContext);
    QObject::connect(buttons.close, &QPushButton::clicked, screen, [screen] {
        clearBasisVariables();
        screen->reject();
    });
    return buttons.next;
}

}  // namespace bonus
