/*
 * Decides whether a basis can be calculated, words the answers for the user, and runs the
 * calculation itself. checkCalculation refuses a request before anything is written;
 * runCalculation does not repeat those checks, so a caller who needs the refusals must ask for
 * them first. The run does its writing in one transaction, in which later steps read what earlier
 * ones stored. A failure there undoes the whole and reaches the caller as a CalculationFailure.
 */
#include "bonus/calc/CalculationRun.h"

#include "bonus/calc/AssignmentTotals.h"
#include "bonus/calc/BudgetRow.h"
#include "bonus/calc/CalculationError.h"
#include "bonus/calc/PerPersonCalculation.h"
#include "bonus/calc/TotalAllocation.h"
#include "bonus/settings/AllocationSettings.h"
#include "bonus/settings/RoundingSetting.h"
#include "core/Dates.h"
#include "db/CompanyConnection.h"

namespace bonus {

namespace {

// Indexed by method number, so caption() is valid only for a method that computes() accepts.
const char* const kMethodCaptions[] = {"個人別計算", "総額配分"};

bool computes(int method) { return method == PerPerson || method == TotalBudget; }

QString caption(int method) { return QString::fromUtf8(kMethodCaptions[method]); }

core::Message critical(const char* text, const char* title) {
    return {QString::fromUtf8(text), QString::fromUtf8(title), core::MsgIcon::Critical};
}

// The rollback message with the error's description under it, as every rolled-back handler shows it.
core::Message failureMessage(const std::exception& error) {
    return {QString::fromUtf8(core::kCancelledText) + QLatin1Char('\n') + core::describe(error),
            QString::fromUtf8(core::kCancelledTitle), core::MsgIcon::Information};
}

}  // namespace

MethodOptions calculationMethodOptions(const StoredMethodFlags& flags) { return optionsOfUsed(usedMethods(flags)); }

BasisStatus basisStatus(db::CompanyConnection& cn, const QDate& baseDate, const QString& categoryCode,
                        const QString& basisCode) {
    // Employees are counted first, so a basis with nobody in it reports that even when it needs no
    // calculation either.
    if (basisEmployeeCount(cn, baseDate, categoryCode, basisCode) == 0)
        return BasisStatus::NoEmployees;
    const MethodFlags used = basisMethodFlags(cn, categoryCode, basisCode);
    if (!used[PerPerson] && !used[TotalBudget])
        return BasisStatus::NoCalculation;
    return BasisStatus::ChooseMethod;
}

QString basisStatusText(BasisStatus status) {
    switch (status) {
    case BasisStatus::ChooseMethod: return QStringLiteral("算定方式を指定してください｡");
    case BasisStatus::NoCalculation: return QStringLiteral("配分計算は必要ありません。");
    case BasisStatus::NoEmployees: return QStringLiteral("この配分基準に対応する社員はいません。");
    }
    return {};
}

std::optional<CalculationRefusal> checkCalculation(db::CompanyConnection& cn, const CalculationRequest& request) {
    using Focus = CalculationRefusal::Focus;
    const AllocationRun& run = request.run;
    if (run.categoryCode.isEmpty())
        return CalculationRefusal{critical("配分区分を指定してください。", "配分区分指定の確認"), Focus::CategoryList};
    if (run.basisCode.isEmpty())
        return CalculationRefusal{critical("配分基準を指定してください。", "配分基準指定の確認"), Focus::BasisList};
    // Both codes are known to be filled in by now, and the two other statuses get the same
    // refusal.
    if (basisStatus(cn, core::toDate(run.baseDate), run.categoryCode, run.basisCode) != BasisStatus::ChooseMethod)
        return CalculationRefusal{critical("この処理は必要ありません。", "確認"), Focus::BasisList};
    if (request.method == TotalBudget) {
        core::Currency budget;
        // A budget given in the request wins even when it is 0; the stored one is read only when
        // none was given. With neither, the budget stays 0 and is refused.
        if (request.allocationBudget)
            budget = *request.allocationBudget;
        else if (const std::optional<Budget> stored = readBudget(cn, run))
            budget = stored->allocation;
        if (budget == core::Currency())
            return CalculationRefusal{critical("総額配分予算を入力してください。", "未入力"), Focus::None};
    }
    return std::nullopt;
}

std::optional<core::Message> methodAnnouncement(int method) {
    if (!computes(method))
        return std::nullopt;
    return core::Message{QStringLiteral("『%1』を指定します。").arg(caption(method)), QStringLiteral("算定方式指定の確認")};
}

std::optional<core::Message> runCalculation(db::CompanyConnection& cn, const CalculationRequest& request) {
    if (!computes(request.method))
        return std::nullopt;
    const AllocationRun& run = request.run;
    db::Transaction tx(cn);
    try {
        const MethodFlags flags = basisMethodFlags(cn, run.categoryCode, run.basisCode);
        // Comes before storeBudgets, whose UPDATE would otherwise find no row to change on a first
        // run.
        ensureBudgetRow(cn, run);
        // Only a basis that divides a budget has budgets to enter; the others keep what is stored.
        if (flags[TotalBudget])
            storeBudgets(cn, run, request.totalBudget, request.allocationBudget);
        const RoundingSetting rounding = loadRoundingSetting(cn, core::toDate(run.baseDate));
        int calculated = 0;
        if (request.method == PerPerson) {
            writePaySnapshot(cn, run, request.panel);
            calculated = calculatePerPerson(cn, run, request.panel, rounding);
        } else {
            // Read back inside the transaction, so a budget entered just now is used, and
            // otherwise the one stored earlier.
            const std::optional<Budget> stored = readBudget(cn, run);
            calculated = calculateTotalBudget(cn, run, stored ? stored->allocation : core::Currency(), rounding);
        }
        refreshAssignmentTotals(cn, run, flags);
        // Follows the refresh because the total sums the assignment rows, where the refresh has
        // just zeroed the methods not in use. When nobody was calculated the stored total stays.
        if (calculated > 0)
            storeBudgetTotal(cn, run, request.method == PerPerson ? BudgetTotal::PerPerson : BudgetTotal::Allocation);
        tx.commit();
    } catch (const std::exception& e) {
        // A rollback that fails is swallowed, so the user sees the error that stopped the
        // calculation.
        try {
            tx.rollback();
        } catch (...) {
        }
        throw CalculationFailure(failureMessage(e));
    }
    return core::Message{QStringLiteral("『%1』の処理を終了しました。").arg(caption(request.method)),
                         QStringLiteral("処理終了の確認")};
}

}  // namespace bonus
