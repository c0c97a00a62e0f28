/*
 * Rebuilds the personnel snapshot through the two bonus builders and hands the chosen employees on
 * in 社員絞込. The two full builds pass the base date for all three dates and differ only in agesOnly.
 * handOverSelection replaces the list first, then builds at most one transfer snapshot before it
 * commits.
 */
#include "personnel/SearchSnapshot.h"

#include "bonus/run/PersonnelSnapshot.h"
#include "db/CompanyConnection.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace personnel {

namespace {

bonus::SnapshotOptions searchOptions(bool agesOnly) {
    bonus::SnapshotOptions options;
    options.employees = bonus::SnapshotEmployees::Current;
    options.agesOnly = agesOnly;
    options.missingDateStops = false;
    return options;
}

}  // namespace

void SelectIntoX(db::CompanyConnection& cn, const QDate& baseDate) {
    bonus::BuildPersonnelSnapshot(cn, baseDate, baseDate, baseDate, searchOptions(false));
}

void SelectIntoY(db::CompanyConnection& cn, const QDate& baseDate) {
    bonus::BuildPersonnelSnapshot(cn, baseDate, baseDate, baseDate, searchOptions(true));
}

void SelectIntoZ(db::CompanyConnection& cn, const QDate& baseDate) {
    bonus::BuildTransferSnapshot(cn, baseDate, bonus::TransferEmployees::Listed);
}

void SelectIntoZZ(db::CompanyConnection& cn, const QDate& baseDate, const QString& selectedCode) {
    bonus::BuildTransferSnapshot(cn, baseDate, bonus::TransferEmployees::All, selectedCode);
}

void handOverSelection(db::CompanyConnection& cn, const QStringList& listedCodes, SelectionSnapshot snapshot,
                       const QDate& baseDate, const QString& selectedCode) {
    db::Transaction tx(cn);
    // The list is replaced before the switch because SelectIntoZ works on the employees in 社員絞込;
    // built earlier, it would use the previous selection. json_each gives the array index as key,
    // so ["12","3"] is inserted as 12, then 3, and an empty list leaves the table empty.
    cn.exec(QStringLiteral("DELETE FROM 社員絞込"));
    // The codes in their order, bound as one list.
    cn.exec(QStringLiteral("INSERT INTO 社員絞込 (社員Code) SELECT value FROM json_each(?) ORDER BY key"),
            {QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(listedCodes)).toJson(QJsonDocument::Compact))});
    switch (snapshot) {
    case SelectionSnapshot::None:
        break;
    case SelectionSnapshot::Listed:
        SelectIntoZ(cn, baseDate);
        break;
    case SelectionSnapshot::Selected:
        SelectIntoZZ(cn, baseDate, selectedCode);
        break;
    }
    tx.commit();
}

}  // namespace personnel
