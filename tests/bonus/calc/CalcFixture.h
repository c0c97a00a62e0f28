#pragma once

// A small run for the calculation tests: one category "01" with basis "01" (all four methods), its
// employees with their run rows, and the run's unit and rounding.

#include "AllocationFixture.h"
#include "bonus/calc/CalculationError.h"
#include "bonus/calc/CalculationRun.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

class CalcFixture : public AllocationFixture {
protected:
    static inline const QString kBase = QStringLiteral("2024/6/30");
    static inline const QDate kDate = QDate(2024, 6, 30);

    void SetUp() override {
        AllocationFixture::SetUp();
        category("01", "一般社員");
        basis("01", "01", "一般", "TTTT");
        rounding("0", "0");
        payCoefficient("01", "01", "2");  // uniform, 一律係数 1
    }

    bonus::AllocationRun run(const QString& basisCode = QStringLiteral("01")) const { return {kBase, "01", basisCode}; }
    bonus::CalculationRequest request(int method = bonus::PerPerson) const { return {run(), method, {}, {}, {}}; }

    void rounding(const QString& unit, const QString& mode) {
        cn->exec("DELETE FROM Tanka_hasuu");
        cn->exec("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES (?, ?, ?)", {unit, mode, kDate});
    }
    void person(const QString& code, const QString& name) {
        cn->exec("INSERT INTO 履歴書テーブル (社員Code, 氏名) VALUES (?, ?)", {code, name});
    }
    // A run row of `table` (S実行個人別計算 or S実行総額配分) with the starting values but for the
    // columns given, e.g. {{"基礎額Ａ", 120000}, {"年齢係数", 1.188}}.
    void runRow(const QString& table, const QString& code, const std::map<QString, QVariant>& values = {},
                const QString& basisCode = QStringLiteral("01")) {
        QStringList columns{"社員Code", "配分区分", "配分基準", "基準日"};
        QVariantList bound{code, "01", basisCode, kDate};
        for (const auto& [column, value] : values) {
            columns << column;
            bound << value;
        }
        cn->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                 bound);
    }
    // An employee of basis "01" on the run date: the record, the per-person run row and the
    // assignment row.
    void member(const QString& code, const QString& name, const std::map<QString, QVariant>& values = {},
                const QString& table = QStringLiteral("S実行個人別計算")) {
        person(code, name);
        runRow(table, code, values);
        assigned(code, "01", "01", kDate);
    }
    void payGrade(const QString& grade, double coefficient, const QString& gradeCode) {
        cn->exec("INSERT INTO S支給係数評価あり (配分区分, 配分基準, 評価, 支給係数, 評価Code) VALUES ('01', '01', ?, ?, ?)",
                 {grade, coefficient, gradeCode});
    }

    QVariant value(const QString& table, const QString& column, const QString& code) {
        return cn->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE 社員Code = ? AND 基準日 = ?").arg(column, table),
                          {code, kDate});
    }
    double number(const QString& table, const QString& column, const QString& code) {
        return value(table, column, code).toDouble();
    }
    // Every row of the tables a calculation writes, as text, to compare before and after.
    QString tables() {
        QString all;
        for (const char* table : {"S実行個人別計算", "S実行個人別計算決定", "S実行総額配分", "S実行総額配分決定",
                                  "S配分基準対応社員", "S実行予算", "Sshikyuukeisuu", "SshikyuukeisuuHA"}) {
            QSqlQuery q = cn->exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromUtf8(table)));
            all += QString::fromUtf8(table) + ":";
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    all += q.value(i).toString() + "|";
            all += "\n";
        }
        return all;
    }
    // Runs the calculation; the failure's message text, or empty when it completed.
    QString calculate(const bonus::CalculationRequest& r) {
        try {
            bonus::runCalculation(*cn, r);
            return {};
        } catch (const bonus::CalculationFailure& f) {
            return f.message().text;
        }
    }
};
