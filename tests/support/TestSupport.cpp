/*
 * Makes temporary companies for tests and keeps one test from leaving process-wide state to the
 * next. A test main calls useOffscreenPlatform() before it makes the application, then
 * initTests(), whose listener runs resetProcessState() once a test has ended. Resets registered
 * with addProcessStateReset() run in their order of registration, ahead of the built-in ones.
 */
#include "support/TestSupport.h"

#include "core/ProgramFolder.h"
#include "reports/SpreadsheetExport.h"

#include "tools/company/CompanyTool.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace testing_support {

TempCompany::TempCompany(int demoEmployees, const QString& name) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    files_ = std::make_unique<db::CompanyFiles>(db::createCompany(dir_.path(), name));
    if (demoEmployees > 0)
        db::fillDemoCompany(*files_, demoEmployees);
}

std::unique_ptr<db::CompanyConnection> TempCompany::connect() const {
    auto c = std::make_unique<db::CompanyConnection>();
    c->open(*files_);
    return c;
}

namespace {

std::vector<void (*)()>& resets() {
    // A static inside the function is built on its first use, so a reset can be registered even
    // while other statics are still being initialised.
    static std::vector<void (*)()> list;
    return list;
}

}  // namespace

void addProcessStateReset(void (*reset)()) { resets().push_back(reset); }

void resetProcessState() {
    for (void (*reset)() : resets())
        reset();
    db::sharedConnection().close();
    reports::SpreadsheetExport::setOpener({});
    core::setProgramFolder({});
}

namespace {

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { resetProcessState(); }
};

}  // namespace

void useOffscreenPlatform() {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void initTests(int& argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
}

}  // namespace testing_support
