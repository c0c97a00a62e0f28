#pragma once

#include "bonus/calc/CalculationError.h"
#include "bonus/calc/PayCoefficientPanel.h"
#include "bonus/run/AllocationRun.h"
#include "bonus/settings/AllocationSettings.h"
#include "core/Message.h"
#include "core/Numbers.h"

#include <QDate>
#include <optional>

namespace db {
class CompanyConnection;
}

// The calculation run of the calculation screen's 計算: its checks, the one transaction, the steps
// of the chosen method, the totals, and the messages the screen shows.
namespace bonus {

// The method options of the calculation screen: the calculated methods the basis uses (a Null flag
// is none), 個人別計算 selected before 総額配分; a basis that uses neither offers no option.
MethodOptions calculationMethodOptions(const StoredMethodFlags& flags);

// The status line of a chosen basis, which decides whether it is calculated.
enum class BasisStatus {
    ChooseMethod,   // "算定方式を指定してください｡"
    NoCalculation,  // "配分計算は必要ありません。": employees, but the basis uses neither 個人別計算 nor 総額配分
    NoEmployees,    // "この配分基準に対応する社員はいません。"
};
BasisStatus basisStatus(db::CompanyConnection& connection, const QDate& baseDate, const QString& categoryCode,
                        const QString& basisCode);
QString basisStatusText(BasisStatus status);

// What the screen hands to the run.
struct CalculationRequest {
    AllocationRun run;
    int method = 0;  // CalcMethodIndex of the selected option; -1 when none is
    // The budgets as entered (予算総額, 総額配分予算), stored with the calculation of a basis that
    // divides a budget; nullopt, and any value for a basis that divides none, keeps what the
    // budget row holds, which the division of a total budget then takes.
    std::optional<core::Currency> totalBudget;
    std::optional<core::Currency> allocationBudget;
    PayCoefficientPanel panel;
};

// A refusal before anything is written, with the list that gets the focus.
struct CalculationRefusal {
    enum class Focus { None, CategoryList, BasisList };
    core::Message message;
    Focus focus = Focus::None;
};
// Steps 2 to 4 and the zero budget of the division: no category, no basis, a basis without
// employees or without a calculation, 総額配分 with a budget of 0.
std::optional<CalculationRefusal> checkCalculation(db::CompanyConnection& connection, const CalculationRequest& request);

// "『個人別計算』を指定します。" (title "算定方式指定の確認"), shown before 個人別計算 and 総額配分 run;
// nullopt for the other methods.
std::optional<core::Message> methodAnnouncement(int method);

// The calculation of a request that checkCalculation let through, in one transaction (nested in the
// caller's when there is one): the budgets entered into the run's budget row (a basis that divides
// one); for 個人別計算 the pay-coefficient snapshot and the per-person steps, for 総額配分 the
// division of the stored 総額配分予算; then the assignment totals and the run's total in the budget
// row. After the commit, the message "『個人別計算』の処理を終了しました。" (title "処理終了の確認") is returned;
// nullopt for a method that computes nothing (金一封, 特別加算金, none). On any error the
// transaction is rolled back and CalculationFailure carries the message to show: "処理中にエラーが
// 発生しました。処理を取り消します。" (title "取消") with the error's description (the employee or
// grade that stopped it) on the next line. A failure to begin the transaction reaches the caller
// as it is.
std::optional<core::Message> runCalculation(db::CompanyConnection& connection, const CalculationRequest& request);

}  // namespace bonus
