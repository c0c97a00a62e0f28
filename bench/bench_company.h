#pragma once

// Generated companies for the benchmarks, one per size, made once and reused by every repetition.

#include "bonus/run/AllocationRun.h"
#include "bonus/settings/CoefficientKinds.h"
#include "db/CompanyConnection.h"
#include "tools/company/CompanyTool.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace bench {

struct Company {
    QTemporaryDir dir;
    std::unique_ptr<db::CompanyFiles> files;
    db::CompanyConnection connection;
};

// Made once per size; closed before the application object goes, as the SQL driver needs.
inline std::map<int, std::unique_ptr<Company>>& companies() {
    static std::map<int, std::unique_ptr<Company>> made;
    return made;
}

// HAIBUN_BENCH_COMPANIES names a folder where each size is generated once and copied from then on,
// which spares a minute per executable at 100,000 employees; the copy is what is measured.
inline void copyOrGenerate(Company& c, int employees) {
    const QString cache = qEnvironmentVariable("HAIBUN_BENCH_COMPANIES");
    if (cache.isEmpty()) {
        c.files = std::make_unique<db::CompanyFiles>(db::createCompany(c.dir.path(), QStringLiteral("bench")));
        db::fillDemoCompany(*c.files, employees);
        return;
    }
    const QString kept = QDir(cache).filePath(QString::number(employees));
    if (!QDir(kept).exists()) {
        // Made aside and renamed, so that another executable never copies half a company.
        const QString part = kept + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(part);
        db::fillDemoCompany(db::createCompany(part, QStringLiteral("bench")), employees);
        QDir().rename(part, kept);
    }
    const db::CompanyFiles source(QDir(kept).filePath(QStringLiteral("bench")));
    c.files = std::make_unique<db::CompanyFiles>(QDir(c.dir.path()).filePath(QStringLiteral("bench")));
    QDir().mkpath(c.files->folderPath);
    for (db::CompanyFile f : db::CompanyFiles::allFiles())
        if (QFile::exists(source.path(f)))
            QFile::copy(source.path(f), c.files->path(f));
}

inline Company& company(int employees) {
    auto& c = companies()[employees];
    if (!c) {
        c = std::make_unique<Company>();
        copyOrGenerate(*c, employees);
        c->connection.open(*c->files);
    }
    return *c;
}

// The run of the latest base date of the demonstration data (2024/12/10) whose basis has the most
// employees.
inline bonus::AllocationRun largestRun(Company& c) {
    QSqlQuery q = c.connection.exec(QStringLiteral("SELECT 配分区分, 配分基準 FROM S実行個人別計算 WHERE 基準日 = ? "
                                                   "GROUP BY 配分区分, 配分基準 ORDER BY count(*) DESC LIMIT 1"),
                                    {QDate(2024, 12, 10)});
    q.next();
    return {QStringLiteral("2024/12/10"), q.value(0).toString(), q.value(1).toString()};
}

// Every coefficient kind automatic for A and B under 個人別計算, both base amounts from the wage items
// 本給 + 職能給 and 役職手当 + 家族手当, the pay coefficient by grade and uniform 1.1: the settings
// the automatic-input benchmarks give their basis.
inline void setEveryKindAutomatic(db::CompanyConnection& cn, const QString& category, const QString& basis) {
    const QVariantList key{category, basis};
    db::Transaction tx(cn);
    cn.exec(QStringLiteral("DELETE FROM S係数設定 WHERE 配分区分Code = ? AND 配分基準Code = ? AND 算定方式 = '1'"), key);
    for (const bonus::CoefficientKind& k : bonus::coefficientKinds())
        cn.exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code, 基礎額Ａ, 基礎額Ｂ) "
                               "VALUES (?, ?, ?, '1', '2', 1, 1)"),
                key + QVariantList{k.code()});
    for (const char* table : {"S基礎額設定", "S基礎額基本給", "S基礎額手当"})
        cn.exec(QStringLiteral("DELETE FROM %1 WHERE 配分区分 = ? AND 配分基準 = ? AND 算定方式 = '1'").arg(QString::fromUtf8(table)),
                key);
    for (const char* slot : {"1", "2"}) {
        const QVariantList setting = key + QVariantList{QString::fromLatin1(slot)};
        cn.exec(QStringLiteral("INSERT INTO S基礎額設定 (配分区分, 配分基準, 算定方式, 処理区分, 設定方法) VALUES (?, ?, '1', ?, '3')"),
                setting);
        for (const char* item : {"本給", "職能給"})
            cn.exec(QStringLiteral("INSERT INTO S基礎額基本給 (配分区分, 配分基準, 算定方式, 処理区分, 基本給) VALUES (?, ?, '1', ?, ?)"),
                    setting + QVariantList{QString::fromUtf8(item)});
        for (const char* item : {"役職手当", "家族手当"})
            cn.exec(QStringLiteral("INSERT INTO S基礎額手当 (配分区分, 配分基準, 算定方式, 処理区分, 手当) VALUES (?, ?, '1', ?, ?)"),
                    setting + QVariantList{QString::fromUtf8(item)});
    }
    // Both pay modes: by grade from the generated grade table, then the uniform value.
    cn.exec(QStringLiteral("DELETE FROM S支給係数設定 WHERE 配分区分 = ? AND 配分基準 = ?"), key);
    for (const char* how : {"3", "2"})
        cn.exec(QStringLiteral("INSERT INTO S支給係数設定 (配分区分, 配分基準, 設定方法, 評語タイプ, 一律係数) VALUES (?, ?, ?, '1', 1.1)"),
                key + QVariantList{QString::fromLatin1(how)});
    tx.commit();
}

// The main of a benchmark executable: Qt's SQL driver wants an application object.
inline int runBenchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    companies().clear();
    return 0;
}

}  // namespace bench
