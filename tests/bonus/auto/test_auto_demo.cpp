/*
 * Runs the automatic input on the demonstration company's own data instead of on rows built by the
 * test. A snapshot is built first, then four combinations of category, basis and method run one
 * after another on the same database. After each run the marks in the judgement table are counted
 * per column and compared with the settings stored for that combination.
 */
#include "bonus/auto/AutoInput.h"
#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/settings/CoefficientKinds.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

const QString kFound = QString(QChar(0x25CB));

// The demonstration company's later run, with the snapshot its take-in builds.
class AutoInputDemo : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        // The same day as the base date 2024/12/10 passed to the runs below.
        const QDate base(2024, 12, 10);
        bonus::BuildPersonnelSnapshot(*cn, base, base, QDate(2024, 10, 1));
    }
    // How many judgement rows hold each mark of a column: "○" count and "×" count.
    std::pair<int, int> marks(const QString& column) {
        // A row without a mark adds to neither sum, because comparing NULL yields NULL and SUM
        // skips it. On an empty table both sums are NULL and read as 0.
        QSqlQuery q = cn->exec(QStringLiteral("SELECT SUM(%1 = ?), SUM(%1 <> ?) FROM S実行自動入力判定").arg(column),
                               {kFound, kFound});
        q.next();
        return {q.value(0).toInt(), q.value(1).toInt()};
    }

    testing_support::TempCompany company{60};
    // Declared after company, so it is destroyed before it.
    std::unique_ptr<db::CompanyConnection> cn;
};

TEST_F(AutoInputDemo, EveryAutomaticSettingFindsValuesOnItsBasis) {
    struct Case {
        const char* category;
        const char* basis;
        const char* method;
    };
    for (const Case& c : {Case{"01", "01", "1"}, Case{"01", "02", "2"}, Case{"02", "01", "1"}, Case{"02", "01", "2"}}) {
        const QString name = QStringLiteral("%1/%2 method %3").arg(c.category, c.basis, c.method);
        const bonus::AutoInputOutcome outcome =
            bonus::runAutoInput(*cn, {QStringLiteral("2024/12/10"), c.category, c.basis}, c.method);
        const int rows = cn->scalar("SELECT COUNT(*) FROM S実行自動入力判定").toInt();
        // Without rows, the check that the two counts add up to the row count would pass as 0 = 0.
        ASSERT_GT(rows, 0) << name.toStdString();
        // Every kind set to automatic input is marked for every employee and found for some.
        QSqlQuery automatic = cn->exec("SELECT DISTINCT 設定名称 FROM S係数設定 WHERE 配分区分Code = ? AND 配分基準Code = ? "
                                       "AND 算定方式 = ? AND 入力区分Code = '2'",
                                       {c.category, c.basis, c.method});
        while (automatic.next()) {
            const bonus::CoefficientKind* kind = bonus::coefficientKindOfCode(automatic.value(0).toString());
            ASSERT_NE(kind, nullptr);
            const auto [found, notFound] = marks(kind->run());
            // The sum reaches the row count only if no employee was left without a mark.
            EXPECT_EQ(found + notFound, rows) << name.toStdString() << " " << kind->item;
            EXPECT_GT(found, 0) << name.toStdString() << " " << kind->item;
        }
        // Both base amounts of the demonstration are set under these methods.
        for (const char* column : {"基礎額Ａ", "基礎額Ｂ"}) {
            // Exactly one uniform or wage-item setting counts as set; a run-time setting or
            // several rows do not, and then no ○ is expected.
            const bool set = cn->scalar("SELECT COUNT(*) FROM S基礎額設定 WHERE 配分区分 = ? AND 配分基準 = ? AND 算定方式 = ? "
                                        "AND 処理区分 = ? AND 設定方法 IN ('2', '3')",
                                        {c.category, c.basis, c.method, QString::fromUtf8(column) == "基礎額Ａ" ? "1" : "2"})
                                 .toInt() == 1;
            EXPECT_EQ(marks(QString::fromUtf8(column)).first > 0, set) << name.toStdString() << " " << column;
        }
        EXPECT_TRUE(outcome.flags[bonus::ItemProducedFlags::BaseAmountA] ||
                    outcome.flags[bonus::ItemProducedFlags::BaseAmountB])
            << name.toStdString();
    }
}

}  // namespace
