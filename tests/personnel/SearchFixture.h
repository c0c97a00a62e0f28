#pragma once

// A small company for the personnel search, as of the base date 2024/4/1: employees whose readings
// are stored in the three kana forms, a retiree, one who joins after the base date, one without a
// birth date, one without a transfer, and a section code used under two departments.

#include "support/TestSupport.h"
#include "db/CompanyConnection.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

class SearchFixture : public ::testing::Test {
protected:
    static QString u(const char* text) { return QString::fromUtf8(text); }
    static QDate baseDate() { return {2024, 4, 1}; }

    void SetUp() override {
        cn = company.connect();
        master("社員区分マスタ", "社員区分", "01", "正社員", "2000-01-01");
        master("社員区分マスタ", "社員区分", "02", "嘱託", "2000-01-01");
        master("所属大マスタ", "所属大", "01", "営業部", "2000-01-01");
        master("所属大マスタ", "所属大", "02", "総務部", "2000-01-01");
        master("所属大マスタ", "所属大", "03", "新設部", "2024-05-01");
        section("01", "01", "営業一課", "2000-01-01");
        section("02", "01", "総務課", "2000-01-01");
        section("02", "02", "人事課", "2024-04-02");
        master("役職マスタ", "役職", "01", "部長", "2000-01-01");
        master("職種マスタ", "職種", "01", "事務", "2000-01-01");
        master("コースマスタ", "コース", "01", "総合", "2000-01-01");

        // code, reading, gender, birth, hired; age and service on 2024/4/1 in the comments.
        employee("000001", "ﾔﾏﾀﾞ ﾀﾛｳ", "2", "1994-04-01", "2014-04-01");      // 30 (birthday), 10
        employee("000002", "タナカ ハナコ", "3", "1994-04-02", "2024-04-01");  // 29, 0 (joined that day)
        employee("000003", "たなか いちろう", "2", "1974-01-01", "1996-04-01");  // 50, 28
        employee("000004", "ﾀﾞｲｺﾞ", "1", "1990-01-01", "2010-04-01");          // 34, 14; no transfer
        employee("000005", "ﾀﾅｶ ｼﾞﾛｳ", "2", "1980-01-01", "2000-04-01", true, "2023-03-31");
        employee("000006", "ﾔﾏﾓﾄ", "2", "1990-01-01", "2024-04-02");           // joins after the base date
        employee("000007", "ﾔｷﾞ", "2", QString(), "2000-04-01");               // no birth date; 24
        // E1: an earlier transfer, one on the base date (in force) and a later one.
        transfer("000001", "2020-04-01", "01", "01", "01", "01");
        transfer("000001", "2024-04-01", "01", "02", "01", "");
        transfer("000001", "2024-05-01", "02", "03", "", "");
        transfer("000002", "2024-04-01", "02", "01", "01", "");
        transfer("000003", "2000-04-01", "01", "01", "01", "01");
        transfer("000005", "2020-04-01", "01", "01", "01", "");
        transfer("000006", "2024-04-02", "01", "01", "01", "");
        transfer("000007", "2000-04-01", "01", "02", "02", "");
    }

    void master(const char* table, const char* column, const char* code, const char* name, const char* from) {
        cn->exec(u("INSERT INTO %1 (Code, %2, 設定年月日) VALUES (?, ?, ?)").arg(u(table), u(column)),
                 {u(code), u(name), u(from)});
    }
    void section(const char* department, const char* code, const char* name, const char* from) {
        cn->exec(u("INSERT INTO 所属小マスタ (所属大, Code, 所属小, 設定年月日) VALUES (?, ?, ?, ?)"),
                 {u(department), u(code), u(name), u(from)});
    }
    void employee(const QString& code, const char* reading, const char* gender, const QString& birth,
                  const QString& hired, bool retired = false, const QVariant& retiredOn = {}) {
        cn->exec(u("INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 性別, 生年月日, 入社日, 退職フラグ, 退職日) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {code, u("社員") + code, u(reading), u(gender), birth.isEmpty() ? QVariant() : QVariant(birth),
                  hired, retired, retiredOn});
    }
    void transfer(const QString& code, const char* date, const char* kind, const char* department,
                  const char* section, const char* post) {
        cn->exec(u("INSERT INTO 異動テーブル (社員Code, 異動日, 社員区分, 所属大, 所属小, 役職, 職種, コース, 等級, 号俸, 評語) "
                   "VALUES (?, ?, ?, ?, ?, ?, '01', '01', '3', '12', 'B')"),
                 {code, u(date), u(kind), u(department), u(section), u(post)});
    }
    QStringList codes(const QString& sql, const QVariantList& values = {}) {
        QStringList list;
        QSqlQuery q = cn->exec(sql, values);
        while (q.next())
            list << q.value(0).toString();
        return list;
    }
    QStringList tableCodes(const char* table) {
        return codes(u("SELECT 社員Code FROM %1 ORDER BY 社員Code").arg(u(table)));
    }
    // 社員絞込 in the order its rows were added.
    QStringList narrowed() { return codes(u("SELECT 社員Code FROM 社員絞込 ORDER BY ID")); }

    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
};

}  // namespace testing_support
