#pragma once

#include "bonus/settings/AllocationSettings.h"

#include <QListWidget>
#include <QObject>
#include <QString>
#include <array>

class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace db {
class CompanyConnection;
}

namespace bonus {

// A list that reports every click on it, also on its empty part (which keeps the selection), and
// every move of its selection by the keyboard, as one "clicked".
class PickerList : public QListWidget {
    Q_OBJECT

public:
    using QListWidget::QListWidget;
    // A list of single choices on a screen, at a place given in twips.
    static PickerList* create(QWidget* screen, const QString& name, int left, int top, int width, int height);
    // The bound value (code) and the shown text of the selected row; empty when none is selected.
    QString boundCode() const;
    QString selectedText() const;
    void fill(const std::vector<db::CodeName>& rows);

Q_SIGNALS:
    void listClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressedHere_ = false;
};

// The choice of allocation category, basis and, where offered, calculation method, built into a
// screen: the category list, the basis list of the clicked category, the method options of the
// clicked basis, and the status line of its employee check. The screen adds its own buttons and
// calls acceptChoice() from its "次へ(&F)".
class AllocationPicker : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        WithMethods,  // category, basis and method; the status line appears with the basis
        BasisOnly,    // category and basis; the status line is always there, empty or the refusal
        TwoMethods,   // as WithMethods, with the options of 個人別計算 and 総額配分 only
    };

    // Builds the controls into the screen (Label1, DataList1, Label2, Image1, DataList2, Label3,
    // Image2, Frame1 with Option1_0 … Option1_3, or Option1_0 and Option1_1 for TwoMethods) and
    // fills the category list. A failure to read
    // is reported with its description; the screen stays open.
    AllocationPicker(QWidget* screen, Kind kind, db::CompanyConnection& connection);

    // With TwoMethods: a basis with employees that offers neither option shows this text in red in
    // the status line, and acceptChoice refuses it as a basis without employees.
    void setNoMethodText(const QString& text) { noMethodText_ = text; }
    // The options that a basis's stored flags offer; MethodOptionCascade unless a screen has its own.
    using OptionRule = MethodOptions (*)(const StoredMethodFlags&);
    void setOptionRule(OptionRule rule) { optionRule_ = rule; }

    // The first steps of "次へ(&F)": copies the lists' choice into the run variables, then refuses
    // with its message (focus to the list in question) a missing category, a missing basis and a
    // basis without employees on the run's base date (or without a method, see setNoMethodText).
    // True when the choice stands.
    bool acceptChoice();
    // The selected method option (CalcMethodIndex), -1 when none is selected.
    int selectedMethod() const;
    static QString methodCaption(int method);
    // A calculated method ("1" or "2") confirmed: "『…』を指定します。" (title "算定方式指定の確認"), then
    // CalcMethodCode and CalcMethodName set from it.
    void announceMethod(int method);

    // "閉じる(&Ｃ)": the basis of the run variables is emptied; category and method stay.
    static void clearBasisVariables();

    // The buttons of a picker screen (finishChoiceScreen), its "閉じる(&Ｃ)" clearing the basis and
    // closing; returns "次へ(&F)" for the screen to connect.
    static QPushButton* finishScreen(QDialog* screen, const QString& objectName, const QString& caption,
                                     int helpContext);

    PickerList* categoryList() const { return categories_; }
    PickerList* basisList() const { return bases_; }
    // nullptr for an option the kind does not have.
    QRadioButton* methodOption(int method) const { return options_[method]; }
    QLabel* statusLine() const { return status_; }

    static QString noEmployeesText();

private:
    void categoryClicked();
    void basisClicked();
    void setStatus(const QString& text, bool refusal);
    bool hasMethods() const { return kind_ != Kind::BasisOnly; }

    QWidget* screen_;
    Kind kind_;
    db::CompanyConnection& cn_;
    PickerList* categories_ = nullptr;
    PickerList* bases_ = nullptr;
    QLabel* basisPrompt_ = nullptr;
    QLabel* basisMarker_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* statusMarker_ = nullptr;
    QGroupBox* methods_ = nullptr;
    std::array<QRadioButton*, kCalcMethodCount> options_{};
    QString categoryCode_;  // of the last click on the category list
    QString noMethodText_;
    OptionRule optionRule_ = &MethodOptionCascade;
};

}  // namespace bonus
