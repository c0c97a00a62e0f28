#pragma once

// A small company for the automatic input: employees put straight into the snapshot and the run
// tables, with the settings, coefficient tables and wage rows each case needs. Every basis of
// category "01" can stand for one case.

#include "bonus/auto/AutoInput.h"
#include "bonus/settings/CoefficientKinds.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <array>
#include <gtest/gtest.h>

namespace auto_testing {

inline const QString kBase = QStringLiteral("2024/6/30");
inline const QString kBaseIso = QStringLiteral("2024-06-30");
inline const QString kCategory = QStringLiteral("01");
inline const QString kFound = QString(QChar(0x25CB));
inline const QString kNotFound = QString(QChar(0x00D7));

// The snapshot values of an employee.
struct Person {
    QString code;
    QVariant age = 40;
    QVariant service = 10;
    QVariant grade = QStringLiteral("3");
    QVariant employeeClass = QStringLiteral("01");
    QVariant department = QStringLiteral("1");
    QVariant post = QStringLiteral("1");
    QVariant job = QStringLiteral("1");
    QVariant course = QStringLiteral("1");
    std::array<QVariant, 5> freeItems = {};  // 自由1 to 自由5 of the record
};

inline QString runTable(const QString& method) {
    return method == QLatin1String("1") ? QStringLiteral("S実行個人別計算") : QStringLiteral("S実行総額配分");
}

class AutoInputFixture : public ::testing::Test {
protected:
    void SetUp() override { cn = company.connect(); }

    bonus::AllocationRun run(const QString& basis) const { return {kBase, kCategory, basis}; }
    bonus::AutoInputOutcome autoInput(const QString& basis, const QString& method = QStringLiteral("1")) {
        return bonus::runAutoInput(*cn, run(basis), method);
    }

    void exec(const QString& sql, const QVariantList& values = {}) { cn->exec(sql, values); }

    // An employee of a basis: record, snapshot row and a run row in both run tables.
    void member(const QString& basis, const Person& p, bool inSnapshot = true, bool withRecord = true) {
        if (withRecord)
            exec(QStringLiteral("INSERT INTO 履歴書テーブル (社員Code, 氏名, 自由1, 自由2, 自由3, 自由4, 自由5) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {p.code, QStringLiteral("氏名") + p.code, p.freeItems[0], p.freeItems[1], p.freeItems[2],
                  p.freeItems[3], p.freeItems[4]});
        if (inSnapshot)
            exec(QStringLiteral("INSERT INTO IdoChuusyutsuMax2 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, "
                                "コース, 年齢, 勤続年数, 等級) VALUES (?, '2020-04-01', ?, ?, '1', ?, ?, ?, ?, ?, ?)"),
                 {p.code, p.employeeClass, p.department, p.post, p.job, p.course, p.age, p.service, p.grade});
        for (const QString& method : {QStringLiteral("1"), QStringLiteral("2")})
            exec(QStringLiteral("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日) VALUES (?, ?, ?, ?)").arg(runTable(method)),
                 {p.code, kCategory, basis, kBaseIso});
    }

    // A coefficient kind of S係数設定: input kind "2" automatic, "1" at run time.
    void kindSetting(const QString& basis, const QString& method, const QString& kind, bool a = true, bool b = false,
                     const QString& inputKind = QStringLiteral("2")) {
        exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code, 基礎額Ａ, 基礎額Ｂ) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {kCategory, basis, kind, method, inputKind, a, b});
    }
    // A row of the coefficient table of a kind.
    void coefficientRow(int kind, const QString& basis, const QVariant& key, const QVariant& value) {
        const bonus::CoefficientKind& k = bonus::coefficientKind(kind);
        exec(QStringLiteral("INSERT INTO %1 (配分区分, 配分基準, %2, 係数値) VALUES (?, ?, ?, ?)")
                 .arg(QString::fromUtf8(k.table), QString::fromUtf8(k.keyColumn)),
             {kCategory, basis, key, value});
    }

    // A row of a grade table: S係数評価 (value 係数値) or S支給係数評価あり (value 支給係数).
    void gradeRow(const QString& table, const QString& basis, const QVariant& order, const QVariant& grade,
                  const QVariant& value) {
        exec(QStringLiteral("INSERT INTO %1 (配分区分, 配分基準, 評価Code, 評価, %2) VALUES (?, ?, ?, ?, ?)")
                 .arg(table, table == QStringLiteral("S係数評価") ? QStringLiteral("係数値") : QStringLiteral("支給係数")),
             {kCategory, basis, order, grade, value});
    }
    // how "1" run time, "2" uniform, "3" by grade.
    void paySetting(const QString& basis, const QString& how, const QVariant& uniform = {}) {
        exec(QStringLiteral("INSERT INTO S支給係数設定 (配分区分, 配分基準, 設定方法, 一律係数) VALUES (?, ?, ?, ?)"),
             {kCategory, basis, how, uniform});
    }

    // slot "1" base amount A, "2" B; how "1" run time, "2" uniform, "3" wage items.
    void baseSetting(const QString& basis, const QString& method, const QString& slot, const QString& how,
                     const QVariant& uniform = {}) {
        exec(QStringLiteral("INSERT INTO S基礎額設定 (配分区分, 配分基準, 算定方式, 処理区分, 設定方法, 一律金額) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {kCategory, basis, method, slot, how, uniform});
    }
    void basicItem(const QString& basis, const QString& method, const QString& slot, const QVariant& item) {
        exec(QStringLiteral("INSERT INTO S基礎額基本給 (配分区分, 配分基準, 算定方式, 処理区分, 基本給) VALUES (?, ?, ?, ?, ?)"),
             {kCategory, basis, method, slot, item});
    }
    void allowanceItem(const QString& basis, const QString& method, const QString& slot, const QVariant& item) {
        exec(QStringLiteral("INSERT INTO S基礎額手当 (配分区分, 配分基準, 算定方式, 処理区分, 手当) VALUES (?, ?, ?, ?, ?)"),
             {kCategory, basis, method, slot, item});
    }
    void basicPay(const QString& code, const QString& isoDate, const QString& item, const QVariant& amount) {
        exec(QStringLiteral("INSERT INTO C新賃金体系基本給 (社員Code, 基準日, 基本給, 金額) VALUES (?, ?, ?, ?)"),
             {code, isoDate, item, amount});
    }
    void allowancePay(const QString& code, const QString& isoDate, const QString& item, const QVariant& amount) {
        exec(QStringLiteral("INSERT INTO C新賃金体系手当 (社員Code, 基準日, 手当, 金額) VALUES (?, ?, ?, ?)"),
             {code, isoDate, item, amount});
    }

    QVariant runValue(const QString& method, const QString& column, const QString& code) {
        return cn->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE 社員Code = ?").arg(column, runTable(method)), {code});
    }
    void setRunValue(const QString& method, const QString& column, const QString& code, const QVariant& value) {
        exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE 社員Code = ?").arg(runTable(method), column), {value, code});
    }
    // The mark of an employee; a null string when the row holds none, "(no row)" without a row.
    QString mark(const QString& column, const QString& code) {
        QSqlQuery q = cn->exec(QStringLiteral("SELECT %1 FROM S実行自動入力判定 WHERE 社員Code = ?").arg(column), {code});
        return q.next() ? q.value(0).toString() : QStringLiteral("(no row)");
    }
    int count(const QString& table) { return cn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    // Every row of a table as text, in its stored order.
    QStringList contents(const QString& table) {
        QStringList rows;
        QSqlQuery q = cn->exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    testing_support::TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
};

}  // namespace auto_testing
