/*
 * Gives each test its own SQLite file in a temporary folder, with one table and three rows, and an
 * open connection through which the test reads them.
 */
#pragma once

#include "db/CompanyConnection.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <gtest/gtest.h>

// A bonus file holding the list of take-in dates, out of date order, one without a description.
class TakeInDateListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        connection.openFile(dir.filePath(QStringLiteral("賞与.sqlite")));
        connection.exec(QStringLiteral("CREATE TABLE Sデータ取込年月日運用 (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "基準日 TEXT, 年齢算出年月日 TEXT, 勤続年数算出年月日 TEXT, 賞与の内容 TEXT)"));
        // The IDs are assigned 1 to 3 in this order, so reading by ID gives the latest date first
        // and reading by 基準日 gives the reverse.
        const QVariantList rows[] = {
            {QStringLiteral("2024-12-10"), QStringLiteral("2024-12-01"), QStringLiteral("2024-11-30"), QStringLiteral("冬季賞与")},
            {QStringLiteral("2024-06-28"), QStringLiteral("2024-06-01"), QStringLiteral("2024-05-31"), QVariant()},
            {QStringLiteral("2023-12-08"), QStringLiteral("2023-12-01"), QStringLiteral("2023-11-30"), QStringLiteral("決算賞与")},
        };
        for (const QVariantList& row : rows)
            connection.exec(QStringLiteral("INSERT INTO Sデータ取込年月日運用 (基準日, 年齢算出年月日, 勤続年数算出年月日, 賞与の内容) "
                                           "VALUES (?, ?, ?, ?)"),
                            row);
    }

    // Declared before the connection, so it is destroyed after it and the folder goes once the
    // connection is gone.
    QTemporaryDir dir;
    db::CompanyConnection connection;
};
