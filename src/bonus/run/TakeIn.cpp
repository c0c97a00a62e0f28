/*
 * Registers, lists and deletes bonus base dates. A take-in goes from the snapshot build through
 * the check for employees to the date row and then, by way of datasakusei, to its run rows; a
 * deletion removes the run rows first and the date row last. The snapshot table is the state these
 * steps share: datasakusei reads its employees, so the snapshot has to be built for a date before
 * saveNewBaseDate is called with it. The date checks only read and hand back a message.
 */
#include "bonus/run/TakeIn.h"

#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/run/RunRows.h"
#include "core/Dates.h"
#include "db/CompanyConnection.h"

namespace bonus {

QList<TakeInDate> listTakeInDates(db::CompanyConnection& cn) {
    QList<TakeInDate> dates;
    QSqlQuery q = cn.exec(QStringLiteral("SELECT 基準日, 年齢算出年月日, 勤続年数算出年月日, 賞与の内容 "
                                         "FROM Sデータ取込年月日運用 ORDER BY 基準日"));
    while (q.next())
        dates.append({core::dateFromSql(q.value(0)), core::dateFromSql(q.value(1)),
                      core::dateFromSql(q.value(2)), db::fieldText(q, 3)});
    return dates;
}

QString CheckTakeInDates(db::CompanyConnection& cn, TakeInBox box, const QString& text, bool newDateEntry) {
    static const char* const items[] = {"基準日", "年齢算出年月日", "勤続年数算出年月日"};
    // The enum value is the index, so the names must stay in the order of TakeInBox: AgeCalcDate
    // is 1 and gives 年齢算出年月日.
    const QString item = QString::fromUtf8(items[static_cast<int>(box)]);
    if (text.trimmed().isEmpty())
        return QStringLiteral("未入力は許されません。･･･") + item;
    const QDate date = core::parseDate(text);
    if (!date.isValid())
        return QStringLiteral("日付の入力が正しくありません。･･･") + item;
    // Only a base date being newly entered has to be unique. The two calculation dates may repeat,
    // and so may the base date of an existing entry, which would otherwise collide with its own
    // row.
    if (box == TakeInBox::BaseDate && newDateEntry) {
        if (cn.scalar(QStringLiteral("SELECT count(*) FROM Sデータ取込年月日運用 WHERE 基準日 = ?"), {date}).toInt() > 0)
            return QStringLiteral("基準日が重複しています。");
        if (cn.scalar(QStringLiteral("SELECT count(*) FROM Sデータ取込年月日設計 WHERE 基準日 = ?"), {date}).toInt() > 0)
            return QStringLiteral("賞与設計に同じ基準日が存在します。");
    }
    return {};
}

bool snapshotHasEmployees(db::CompanyConnection& cn) {
    return cn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM IdoChuusyutsuMax2)")).toInt() != 0;
}

void saveNewBaseDate(db::CompanyConnection& cn, const TakeInDate& date) {
    db::Transaction tx(cn);
    // 賞与の内容 is not among the columns, so date.description is not stored by this insert.
    cn.exec(QStringLiteral("INSERT INTO Sデータ取込年月日運用 (基準日, 年齢算出年月日, 勤続年数算出年月日) VALUES (?, ?, ?)"),
            {date.baseDate, date.ageCalcDate, date.serviceCalcDate});
    // One row of the date in S配分基準対応社員 is enough to skip datasakusei for the whole date, whoever
    // that row belongs to.
    const bool hasRunRows =
        cn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM S配分基準対応社員 WHERE 基準日 = ?)"), {date.baseDate})
            .toInt() != 0;
    if (!hasRunRows)
        datasakusei(cn, date.baseDate);
    tx.commit();
}

bool takeInNewBaseDate(db::CompanyConnection& cn, const TakeInDate& date, const std::function<void()>& afterSnapshot) {
    db::Transaction tx(cn);
    BuildPersonnelSnapshot(cn, date.baseDate, date.ageCalcDate, date.serviceCalcDate);
    // The default is an empty std::function, and calling that would throw, hence the test. An
    // exception from the callback leaves before the commit.
    if (afterSnapshot)
        afterSnapshot();
    const bool anybody = snapshotHasEmployees(cn);
    if (anybody)
        saveNewBaseDate(cn, date);
    // Reached with nobody found as well, so the rebuilt snapshot is committed even though no date
    // was saved.
    tx.commit();
    return anybody;
}

bool deleteBaseDate(db::CompanyConnection& cn, const QDate& baseDate) {
    db::Transaction tx(cn);
    // Both 0 and 2 rows end here, before the first DELETE and without a commit.
    if (cn.scalar(QStringLiteral("SELECT count(*) FROM Sデータ取込年月日運用 WHERE 基準日 = ?"), {baseDate}).toInt() != 1)
        return false;
    sakusyuukei(cn, baseDate);
    cn.exec(QStringLiteral("DELETE FROM Sデータ取込年月日運用 WHERE 基準日 = ?"), {baseDate});
    tx.commit();
    return true;
}

QString nobodyToTakeInMessage() {
    static const char* const lines[] = {
        "この基準日で取り込むことができる人事データはありません。",
        " ",
        "①社員データを登録していない。",
        "　は　い → 社員データを登録してください",
        "　いいえ → ②へ",
        "②各社員の異動履歴が作成されていない",
        "　は　い → 異動履歴を作成してください（初登録）",
        "　いいえ → ③へ",
        "③基準日以前の異動履歴を持つ社員が一人もいない",
        "　は　い → 基準日を変更してください",
        "　いいえ → お問い合わせください",
    };
    QStringList text;
    for (const char* line : lines)
        text << QString::fromUtf8(line);
    // One line each; a line break is what shows as a new line here.
    return text.join(QLatin1Char('\n'));
}

}  // namespace bonus
