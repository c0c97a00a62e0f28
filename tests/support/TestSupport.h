#pragma once

#include "db/CompanyConnection.h"
#include "db/CompanyFiles.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

namespace testing_support {

// A fresh company in a temporary Data folder, removed with the object.
class TempCompany {
public:
    // demoEmployees > 0 fills it as a demonstration company of that size.
    explicit TempCompany(int demoEmployees = 0, const QString& name = QStringLiteral("テスト会社"));
    const db::CompanyFiles& files() const { return *files_; }
    QString dataDir() const { return dir_.path(); }
    // Opens a connection on the company as company selection does.
    std::unique_ptr<db::CompanyConnection> connect() const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::CompanyFiles> files_;
};

// Puts every process-wide state back as a fresh start leaves it: the program's folder, the shared
// connection (closed), the export opener, and whatever the screen tests registered. Runs after
// every test.
void resetProcessState();
// A reset that resetProcessState() runs too (the screen tests register theirs).
void addProcessStateReset(void (*reset)());

// For the test mains: the offscreen platform unless another is set (before the application is
// made), then GoogleTest with resetProcessState() after every test.
void useOffscreenPlatform();
void initTests(int& argc, char** argv);

}  // namespace testing_support

// Failures show texts as texts rather than as lists of UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
