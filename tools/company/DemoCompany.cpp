// The demonstration company: masters, fictitious employees with their history, wages and
// evaluations, allocation settings and two earlier bonus runs. Everything follows from the seed, so
// the same seed gives the same company; the writing is set up for companies of 100,000 employees.
#include "tools/company/CompanyTool.h"
#include "tools/company/DemoData.h"

#include <atomic>
#include <functional>
#include <latch>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace db {

namespace {

// Fills one file on a connection of its own. The files are filled side by side, each in one
// transaction, and every transaction commits only when all have succeeded.
class ParallelFill {
public:
    explicit ParallelFill(int files) : done_(files) {}

    void run(const QString& path, const std::function<void(CompanyConnection&)>& work) {
        threads_.emplace_back([this, path, work] {
            CompanyConnection c;
            std::optional<Transaction> tx;
            try {
                c.openFile(path);
                tx.emplace(c);
                work(c);
            } catch (const std::exception& e) {
                fail(e);
            } catch (...) {
                fail(std::runtime_error("unknown error"));
            }
            done_.arrive_and_wait();
            try {
                if (!failed_ && tx)
                    tx->commit();
            } catch (const std::exception& e) {
                fail(e);
            }
        });
    }

    void finish() {
        for (std::thread& t : threads_)
            t.join();
        if (failed_)
            throw DbError(error_);
    }

private:
    void fail(const std::exception& e) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!failed_)
            error_ = core::describe(e);
        failed_ = true;
    }

    std::latch done_;
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    QString error_;
    std::vector<std::thread> threads_;
};

}  // namespace

void fillDemoCompany(const CompanyFiles& files, int employees, unsigned seed) {
    if (employees < 1 || employees > 999999)
        throw DbError(QStringLiteral("社員数は 1～999999 で指定してください: %1").arg(employees));
    // Each file's writer draws the same employees again: drawing is cheap, and nothing is shared.
    ParallelFill fill(4);
    fill.run(files.personnel(), [&](CompanyConnection& c) {
        demo::writePersonnelMasters(c);
        demo::writeEmployees(c, employees, seed);
    });
    fill.run(files.wage(), [&](CompanyConnection& c) { demo::writeWages(c, employees, seed); });
    fill.run(files.evaluation(), [&](CompanyConnection& c) { demo::writeEvaluationFile(c, employees); });
    fill.run(files.bonus(), [&](CompanyConnection& c) {
        const demo::CoefficientTables tables;
        demo::writeSettings(c, tables);
        demo::writeEarlierRuns(c, tables, employees, seed);
    });
    fill.finish();
    demo::calculateEarlierRuns(files);
}

}  // namespace db
