#pragma once

#include "bonus/input/PerPersonUpdate.h"
#include "bonus/settings/AllocationSettings.h"
#include "db/CodeList.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class CompanyConnection;
}

// The per-person input of coefficients: which kinds the chooser offers, the column a coefficient
// page shows and writes, the offer to copy the values to the other calculation method, and the
// ratio calculator of the page. No widgets here.
namespace bonus {

// The kinds of S係数設定 that a category, basis and method ("1" or "2") use, for the mode: run-time
// input lists the kinds entered at run time (入力区分Code '1'), correction the others (a Null input
// kind is in neither list). Code 設定名称, name 係数, in the numeric order of the code.
std::vector<db::CodeName> coefficientChoices(db::CompanyConnection& connection, const SettingKey& setting,
                                             bool correctionMode);

// The column of the coefficient page, by the first rule that holds: item "3" of method "1" with a
// kind "01" to "18": the kind's column of S実行個人別計算; item "4" of method "1": 支給係数 of
// S実行個人別計算; method "2" with a kind: the kind's column of S実行総額配分. nullopt otherwise.
std::optional<RunColumn> coefficientColumn(const QString& calcMethodCode, const QString& inputItemCode,
                                           const QString& coefficientCode);

// The same coefficient kind's column in the other method's run table; nullopt for the pay
// coefficient and anything that is not a kind's column.
std::optional<RunColumn> otherMethodColumn(const RunColumn& column);

// `copy`: whether the other calculation method of the setting enters the kind at run time, so that
// the page's values are offered to it.
bool otherMethodEntersKind(db::CompanyConnection& connection, const SettingKey& setting,
                           const QString& coefficientCode);

// The question of the copy, for the method ("1" or "2") of the page.
QString copyQuestion(const QString& calcMethodCode);

// `keisan`: the quotient of two whole numbers of the ratio calculator, formatted "##,##0.000". Each
// text is read as a whole number (thousands separators allowed, a fraction rounded half to even);
// when either is zero or no number, the quotient is 0.000.
QString keisan(const QString& dividend, const QString& divisor);

}  // namespace bonus
