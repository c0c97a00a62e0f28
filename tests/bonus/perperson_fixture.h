/*
 * Gives each test a fresh company and helpers that insert rows one table at a time, by default
 * under one base date, category and basis. member() makes an employee complete in the record,
 * snapshot and run tables, and the single helpers let a test leave one of those out. member()
 * refers to department 01 and post 1 without adding them to the masters, so a test that checks
 * those names calls department() and post() itself. value() and runValue() read the result back
 * over the same connection.
 */
#pragma once

// A small run for the per-person tests: employees put straight into the snapshot, their run rows
// and the masters that name them.

#include "support/TestSupport.h"
#include "bonus/run/RunRoster.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace perperson_testing {

// The same day in two spellings: run() hands over the slashed one, while the rows are stored under
// the ISO one, so code that looks rows up by run() has to convert it.
inline const QString kBase = QStringLiteral("2024/6/30");
inline const QString kBaseIso = QStringLiteral("2024-06-30");
inline const QString kCategory = QStringLiteral("01");
inline const QString kBasis = QStringLiteral("02");

class RunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
    }

    bonus::AllocationRun run() const { return {kBase, kCategory, kBasis}; }

    // The name is a QVariant so that a test can store Null for a code that exists.
    void department(const QString& code, const QVariant& name) {
        cn->exec(QStringLiteral("INSERT INTO 所属大マスタ (Code, 所属大) VALUES (?, ?)"), {code, name});
    }
    void post(const QString& code, const QVariant& name) {
        cn->exec(QStringLiteral("INSERT INTO 役職マスタ (Code, 役職) VALUES (?, ?)"), {code, name});
    }
    void person(const QString& code, const QString& name) {
        cn->exec(QStringLiteral("INSERT INTO 履歴書テーブル (社員Code, 氏名) VALUES (?, ?)"), {code, name});
    }
    // A snapshot row; its own name columns hold texts the roster must not take.
    void snapshot(const QString& code, const QVariant& dept, const QVariant& postCode, int age = 40) {
        cn->exec(QStringLiteral("INSERT INTO IdoChuusyutsuMax2 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, "
                                "コース, 年齢, 勤続年数, 等級, 号俸, 評語, 所属大名, 役職名) "
                                "VALUES (?, '2020-04-01', '01', ?, '1', ?, '1', '1', ?, 10, '3', '12', 'A', "
                                "'スナップ所属', 'スナップ役職')"),
                 {code, dept, postCode, age});
    }
    // Run rows of every table for one employee, with the given amounts.
    void runRows(const QString& code, qint64 amount = 50000, const QString& basis = kBasis,
                 const QString& date = kBaseIso) {
        // Each column gets its own amount, 50000, 50001, 50002 and 50003 by default, so a value
        // read from the wrong column shows. The two tables of this loop hold equal amounts and
        // cannot be told apart by them.
        for (const char* table : {"S実行個人別計算", "S実行総額配分"})
            cn->exec(QStringLiteral("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日, 基礎額Ａ, 基礎額Ｂ) "
                                    "VALUES (?, ?, ?, ?, ?, ?)")
                         .arg(QString::fromUtf8(table)),
                     {code, kCategory, basis, date, amount, amount + 1});
        cn->exec(QStringLiteral("INSERT INTO S配分基準対応社員 (社員Code, 配分区分, 配分基準, 基準日, 金一封, 特別加算金) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {code, kCategory, basis, date, amount + 2, amount + 3});
    }
    // A fully named employee of the run.
    void member(const QString& code, const QString& name, qint64 amount = 50000) {
        person(code, name);
        snapshot(code, QStringLiteral("01"), QStringLiteral("1"));
        runRows(code, amount);
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return cn->scalar(sql, values); }
    QVariant runValue(const QString& table, const QString& column, const QString& code) {
        // Reads the kBaseIso row only; a row that runRows() stored under another date is not found
        // here.
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE 社員Code = ? AND 基準日 = ?").arg(column, table),
                     {code, kBaseIso});
    }

    // Declared before cn, so the connection is destroyed before the company it was opened on.
    testing_support::TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
};

}  // namespace perperson_testing
