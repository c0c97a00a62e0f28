// haibun-company: makes company folders for the program, empty or as a demonstration company.
#include "tools/company/CompanyTool.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

// Returns the exit status for a bad command line, so main can end with `return usage()`; 2 keeps
// it apart from the 1 given for a database error.
int usage() {
    std::fprintf(stderr,
                 "usage: haibun-company create DATA_DIR NAME [--demo] [--employees N] [--seed S]\n"
                 "  makes DATA_DIR/NAME with every company database file and table;\n"
                 "  --demo fills it as a demonstration company (60 employees unless --employees N).\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // The size test comes first so that args[0] to args[2] exist when they are read.
    if (args.size() < 3 || args[0] != QLatin1String("create"))
        return usage();
    const QString dataDir = args[1];
    const QString name = args[2];
    bool demo = false;
    int employees = 60;
    unsigned seed = 1;
    // An option that lacks its value, such as a trailing --employees, fails the i + 1 test and
    // ends in the else branch as a usage error.
    for (int i = 3; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == QLatin1String("--demo")) {
            demo = true;
        } else if (args[i] == QLatin1String("--employees") && i + 1 < args.size()) {
            // Asking for a head count implies --demo: "--employees 5" alone fills the company with
            // 5 employees.
            employees = args[++i].toInt(&ok);
            demo = true;
            ok = ok && employees > 0 && employees <= 999999;  // six-digit employee codes
        } else if (args[i] == QLatin1String("--seed") && i + 1 < args.size()) {
            // Unlike --employees, this leaves demo unchanged, and the seed is used only when demo
            // is set.
            seed = args[++i].toUInt(&ok);
        } else {
            ok = false;
        }
        if (!ok)
            return usage();
    }
    try {
        const db::CompanyFiles files = db::createCompany(dataDir, name, [&](const db::CompanyFiles& made) {
            if (demo)
                db::fillDemoCompany(made, employees, seed);
        });
        // Only the folder path goes to stdout, so a script can capture it; messages go to stderr.
        std::printf("%s\n", files.folderPath.toLocal8Bit().constData());
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "haibun-company: %s\n", e.what());
        return 1;
    }
    return 0;
}
