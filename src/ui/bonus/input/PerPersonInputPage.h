#pragma once

#include "bonus/input/PerPersonEntry.h"
#include "bonus/input/PerPersonUpdate.h"
#include "bonus/run/RunRoster.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWheelEvent;

namespace bonus {

// The page of the per-person input screens: the heading line, the hint, the column headings and one
// row per employee (name, employee code on light green, department, post, one entry box) in a grid
// area that shows ten rows and is scrolled by moving the rows, so that what was typed stays in its
// box. The entry box's kind decides its format, what may be typed and its checks, or makes it a
// drop-down of the page's choices. Each row keeps its employee code, and values() pairs every box
// with its own employee.
class PerPersonInputPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kVisibleRows = 10;
    static constexpr int kScrollStep = 3;  // rows per click in the scroll bar's track
    static constexpr int kRowPitchTwips = 270;
    static constexpr int kGridTopTwips = 780;
    static constexpr int kGridHeightTwips = 2765;         // base amounts and coefficients
    static constexpr int kSpecialGridHeightTwips = 2745;  // special amounts

    // Stands at the top-left of `screen` and reaches down to the bottom of the grid area. The
    // boxes' checks run through the screen's input aids, installed here when it has none.
    PerPersonInputPage(QWidget* screen, const EntryKind& kind, int gridHeightTwips = kGridHeightTwips);

    // The words a drop-down box offers, in their order; set before setRows().
    void setChoices(const QStringList& choices) { choices_ = choices; }

    // One row per page row, in the given order (rows of an earlier call are dropped); then the
    // scroll range and the heading line "category／basis  n人".
    void setRows(const std::vector<PageRow>& rows, const QString& categoryName, const QString& basisName);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The entry box of a row (Text1_k, or DataCombo1_k for a drop-down kind).
    QWidget* field(int row) const;
    QLineEdit* box(int row) const;       // nullptr for a drop-down kind
    QComboBox* choiceBox(int row) const;  // nullptr for a text kind
    QString text(int row) const;
    QString employeeCode(int row) const;
    // The row at the top of the grid area: the scroll bar's position.
    int topRow() const;
    void setTopRow(int row);
    // Whether the whole row lies inside the grid area.
    bool isRowVisible(int row) const;

    QLabel* heading() const { return heading_; }
    QScrollBar* scrollBar() const { return scroll_; }
    QWidget* gridArea() const { return grid_; }
    const EntryKind& kind() const { return kind_; }

    // The check of 更新 over every box, top to bottom: the first refused box gets the kind's
    // message and the focus, the page is not scrolled, and the result is false.
    bool checkAllBoxes();
    // Every box's value paired with its row's employee code; throws ConversionError for a text that
    // the kind cannot read (checkAllBoxes refuses those first).
    std::vector<RunValue> values() const;

protected:
    // The wheel over the rows moves them as the scroll bar's arrows do, one row a notch, after the
    // check of the box that has the focus.
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Row {
        QString employeeCode;
        QLabel* name;
        QLabel* code;
        QLabel* department;
        QLabel* post;
        QWidget* box;
    };

    bool leaveBox(QLineEdit* box);
    void clearRows();
    QWidget* makeBox(const QVariant& value, int row, int top);

    EntryKind kind_;
    QLabel* heading_;
    QWidget* grid_;
    QWidget* rowsArea_;  // holds every row; moved up and down inside the grid area
    QScrollBar* scroll_;
    int wheelRest_ = 0;  // eighths of a degree not yet turned into a row
    std::vector<Row> rows_;
    QStringList choices_;
};

}  // namespace bonus
