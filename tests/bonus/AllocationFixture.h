/*
 * Gives a test an open company and short functions that insert one setting each, so that a test
 * states just the rows it needs. SetUp must have opened the files before any of them is called,
 * and TearDown closes the shared connection again. Codes are stored as given, so settings belong
 * together only when a test passes the same category, basis and method to each call.
 */
#pragma once

#include "support/TestSupport.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>

// An empty company with hand-made allocation settings: categories, bases with their method flags,
// coefficient, base-amount and pay-coefficient settings, and employees assigned to bases. It is
// open on the shared connection.
class AllocationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cn = &db::sharedConnection();
        cn->open(company.files());
    }
    void TearDown() override { cn->close(); }

    void category(const QString& code, const QString& name, bool shown = true) {
        cn->exec(QStringLiteral("INSERT INTO S配分区分 (Code, 配分区分, 表示) VALUES (?, ?, ?)"), {code, name, shown});
    }
    // flags: "TFTF" for 個人別計算, 総額配分, 金一封, 特別加算金.
    void basis(const QString& category, const QString& code, const QString& name, const QString& flags = "TTTT",
               bool shown = true) {
        // Four characters are read without a length check, so flags must have at least four;
        // anything but 'T' counts as false. The code is bound before the category, the reverse of
        // the parameter order.
        cn->exec(QStringLiteral("INSERT INTO S配分基準 (Code, 配分区分, 配分基準, 表示, 個人別計算, 総額配分, 金一封, 特別加算金) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {code, category, name, shown, flags[0] == 'T', flags[1] == 'T', flags[2] == 'T', flags[3] == 'T'});
    }
    void coefficient(const QString& category, const QString& basis, const QString& method, const QString& kind,
                     const QString& inputKind, bool multipliesA = true, bool multipliesB = false) {
        // The kind is stored twice: "1" gives the 設定名称 "1" and the 係数 "係数1".
        cn->exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code, 係数, "
                                "基礎額Ａ, 基礎額Ｂ) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {category, basis, kind, method, inputKind, QStringLiteral("係数") + kind, multipliesA, multipliesB});
    }
    // slot "1" base amount A, "2" B; with its wage-table items.
    void baseAmount(const QString& category, const QString& basis, const QString& method, const QString& slot,
                    const QString& settingMethod) {
        // The same four values key all three inserts, which ties the base-pay item and the
        // allowance item, both '01', to their setting. The first insert appends the setting method
        // as a fifth value.
        const QVariantList key{category, basis, method, slot};
        cn->exec(QStringLiteral("INSERT INTO S基礎額設定 (配分区分, 配分基準, 算定方式, 処理区分, 設定方法, 一律金額) "
                                "VALUES (?, ?, ?, ?, ?, 0)"),
                 key + QVariantList{settingMethod});
        cn->exec(QStringLiteral("INSERT INTO S基礎額基本給 (配分区分, 配分基準, 算定方式, 処理区分, 基本給) VALUES (?, ?, ?, ?, '01')"),
                 key);
        cn->exec(QStringLiteral("INSERT INTO S基礎額手当 (配分区分, 配分基準, 算定方式, 処理区分, 手当) VALUES (?, ?, ?, ?, '01')"),
                 key);
    }
    void payCoefficient(const QString& category, const QString& basis, const QString& settingMethod) {
        cn->exec(QStringLiteral("INSERT INTO S支給係数設定 (配分区分, 配分基準, 設定方法, 評語タイプ, 一律係数) VALUES (?, ?, ?, '1', 1)"),
                 {category, basis, settingMethod});
    }
    void assigned(const QString& employee, const QString& category, const QString& basis, const QDate& date) {
        cn->exec(QStringLiteral("INSERT INTO S配分基準対応社員 (社員Code, 配分区分, 配分基準, 基準日) VALUES (?, ?, ?, ?)"),
                 {employee, category, basis, date});
    }
    // The default condition "1" is true for each row, so the whole table is counted. Both
    // arguments become SQL text, so values in a condition need their own quotes.
    int count(const QString& table, const QString& where = QStringLiteral("1")) {
        return cn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    testing_support::TempCompany company;
    // Points to the shared connection, which the fixture opens and closes but does not own; null
    // until SetUp.
    db::CompanyConnection* cn = nullptr;
};
