#pragma once

#include "db/CompanyConnection.h"
#include "db/CompanyFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Writes a file whole, replacing what was there (a broken database is a file of other bytes).
inline void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// 会社テーブル as the company tool makes it, or a stand-in where the tool makes none.
inline void ensureCompanyTable(const db::CompanyFiles& files) {
    db::CompanyConnection c;
    c.openFile(files.personnel());
    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS 会社テーブル (会社名 TEXT, 自由マスタ1 TEXT, 自由マスタ2 TEXT, "
                          "自由マスタ3 TEXT, 自由マスタ4 TEXT, 自由マスタ5 TEXT)"));
}
