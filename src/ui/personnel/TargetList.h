#pragma once

#include "db/RecordSet.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

class QLineEdit;
class QTableView;
class QWidget;

namespace db {
class CompanyConnection;
}

namespace personnel {

// The target list of a search screen: the rows of its last search in the grid DataGrid1, which
// shows the code and the name (1875 twips each, headed by their column names) and moves the
// current row; and the frame of the two 次へ buttons that hand the list on.
class TargetList {
public:
    // The grid, placed in twips on the screen.
    TargetList(QWidget* screen, int left, int top, int width, int height);
    ~TargetList();

    QTableView* grid() const { return grid_; }
    const db::RecordSet& list() const { return *list_; }

    // A search's rows in place of the last ones; with rows, the first is current and
    // CurrentEmployeeCode. Returns the number of rows.
    int show(std::unique_ptr<db::RecordSet> list);
    // No rows shown and none current.
    void clear();

    // The frame of the 次へ buttons: with no current row "処理する人を選択してください。" (title
    // "選択エラー") and nothing else; otherwise CurrentEmployeeCode takes the current row's code
    // (the one-employee button), the date box is settled, 社員絞込 receives every listed employee
    // and the snapshot the follow-up reads is built (one transaction, committed first), the
    // follow-up runs with the date, and the list is back on its row.
    void select(db::CompanyConnection& connection, bool allListed, QLineEdit* dateBox, bool readsSnapshot,
                const std::function<void(const QDate& date)>& followUp);

private:
    void moveTo(int row);

    QWidget* screen_;
    QTableView* grid_;
    std::unique_ptr<db::RecordSet> list_;
};

}  // namespace personnel
