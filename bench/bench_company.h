#pragma once

// Generated companies for the benchmarks, one per size, made once and reused by every repetition.

#include "bonus/run/AllocationRun.h"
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
