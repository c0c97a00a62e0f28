#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace db {
class CompanyConnection;
}

// The database work of the take-in screen: the list of base dates, the date checks, the take-in of
// a new base date and the deletion of one.
namespace bonus {

struct TakeInDate {
    QDate baseDate;         // 基準日
    QDate ageCalcDate;      // 年齢算出年月日
    QDate serviceCalcDate;  // 勤続年数算出年月日
    QString description;    // 賞与の内容
};

// Every row of Sデータ取込年月日運用, in date order.
QList<TakeInDate> listTakeInDates(db::CompanyConnection& connection);

// The three date boxes of a new base date, in their order.
enum class TakeInBox { BaseDate = 0, AgeCalcDate = 1, ServiceCalcDate = 2 };

// The check of one date box: empty text when it passes, otherwise the message to show (critical
// icon, title "入力エラー"). A base date of a new entry must not stand in the run or design lists.
QString CheckTakeInDates(db::CompanyConnection& connection, TakeInBox box, const QString& text, bool newDateEntry);

// True when the snapshot just built holds somebody to take in.
bool snapshotHasEmployees(db::CompanyConnection& connection);

// Stores a new base date with its calculation dates and, when the date has no run rows yet,
// creates them from the snapshot — all in one transaction nested in the caller's. Throws on error.
void saveNewBaseDate(db::CompanyConnection& connection, const TakeInDate& date);

// Takes a new base date in: rebuilds the snapshot of its dates and, when the snapshot holds
// somebody, saves the date with its run rows (saveNewBaseDate). One transaction nested in the
// caller's, so that the snapshot and the date it belongs to change together. False when nobody is
// found: the snapshot is rebuilt and no date saved. `afterSnapshot` runs between the two steps
// (for tests that stop the take-in there). Throws on error.
bool takeInNewBaseDate(db::CompanyConnection& connection, const TakeInDate& date,
                       const std::function<void()>& afterSnapshot = {});

// Deletes a base date with all its run data in one transaction. Returns false, deleting nothing,
// when the date's row is not there exactly once.
bool deleteBaseDate(db::CompanyConnection& connection, const QDate& baseDate);

// The message when a new base date finds nobody to take in.
QString nobodyToTakeInMessage();

}  // namespace bonus
