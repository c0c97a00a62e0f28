#include "bonus/run/RunRows.h"

#include "db/CompanyConnection.h"

namespace bonus {

namespace {

// Inserts into `table` a row for each employee of the snapshot that has an earlier row of the
// table and no row of the run date yet, copying category and basis from the latest earlier row
// (the unique key (社員Code, 基準日) makes that row one). The run date is the one bound value.
void carryOver(db::CompanyConnection& cn, const QString& table, const QString& columns, const QString& values,
               const QDate& runBaseDate) {
    cn.exec(QStringLiteral(
                "WITH run AS (SELECT ? AS d) "
                "INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日, %2) "
                "SELECT s.社員Code, s.配分区分, s.配分基準, run.d, %3 "
                "FROM run, (SELECT DISTINCT 社員Code FROM IdoChuusyutsuMax2) e "
                "JOIN (SELECT 社員Code, MAX(基準日) AS 前回 FROM %1 "
                "      WHERE 基準日 < (SELECT d FROM run) GROUP BY 社員Code) p ON p.社員Code = e.社員Code "
                "JOIN %1 s ON s.社員Code = p.社員Code AND s.基準日 = p.前回 "
                "WHERE NOT EXISTS (SELECT 1 FROM %1 x WHERE x.社員Code = e.社員Code AND x.基準日 = run.d)")
                .arg(table, columns, values),
            {runBaseDate});
}

const QString kCoefficientColumns = QStringLiteral(
    "年齢係数, 勤続年数係数, 等級係数, 評価係数, 出勤係数, 社員区分係数, 所属大係数, 役職係数, 職種係数, "
    "コース係数, 自由1係数, 自由2係数, 自由3係数, 自由4係数, 自由5係数, 入力1係数, 入力2係数, 入力3係数");
const QString kCoefficientStarts = QStringLiteral("1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1");

}  // namespace

void datasakusei(db::CompanyConnection& cn, const QDate& runBaseDate) {
    carryOver(cn, QStringLiteral("S配分基準対応社員"), QStringLiteral("個人別計算, 総額配分, 金一封, 特別加算金, 合計"),
              QStringLiteral("0, 0, 0, 0, 0"), runBaseDate);
    const QString starts = QStringLiteral("10000, 10000, ") + kCoefficientStarts + QStringLiteral(", '', 1");
    carryOver(cn, QStringLiteral("S実行個人別計算"),
              QStringLiteral("基礎額Ａ, 基礎額Ｂ, ") + kCoefficientColumns + QStringLiteral(", 評価, 支給係数"), starts,
              runBaseDate);
    carryOver(cn, QStringLiteral("S実行総額配分"),
              QStringLiteral("基礎額Ａ, 基礎額Ｂ, ") + kCoefficientColumns + QStringLiteral(", 評価, 賞与係数"), starts,
              runBaseDate);
}

void sakusyuukei(db::CompanyConnection& cn, const QDate& runBaseDate) {
    static const char* const tables[] = {"S実行個人別計算", "S実行個人別計算決定", "S実行総額配分",
                                         "S実行総額配分決定", "S実行予算", "S配分基準グループＹＮ",
                                         "S配分基準対応社員", "Sshikyuukeisuu", "SshikyuukeisuuHA"};
    for (const char* table : tables)
        cn.exec(QStringLiteral("DELETE FROM %1 WHERE 基準日 = ?").arg(QString::fromUtf8(table)), {runBaseDate});
}

}  // namespace bonus
