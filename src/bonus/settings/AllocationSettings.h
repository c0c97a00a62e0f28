#pragma once

#include "db/CodeList.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace db {
class CompanyConnection;
}

// What the bonus screens read of the allocation settings: the offered categories and bases, a
// basis's calculation methods, its employees on a base date, and which per-person values of a
// setting are entered at run time or corrected.
namespace bonus {

// The offered categories of S配分区分 (表示 True), ordered by the number of their code.
std::vector<db::CodeName> allocationCategories(db::CompanyConnection& connection);
// The offered bases of one category in S配分基準, ordered the same way.
std::vector<db::CodeName> allocationBases(db::CompanyConnection& connection, const QString& categoryCode);

// The calculation methods in option order; a method's code is its index + 1.
enum CalcMethodIndex { PerPerson = 0, TotalBudget = 1, LumpSum = 2, SpecialAddition = 3 };
inline constexpr int kCalcMethodCount = 4;
using MethodFlags = std::array<bool, kCalcMethodCount>;
inline QString calcMethodCode(int index) { return QString::number(index + 1); }

// A method flag as S配分基準 holds it; Null is neither True nor False.
enum class MethodFlag { False, True, Null };
using StoredMethodFlags = std::array<MethodFlag, kCalcMethodCount>;

// The four method flags (positions 5 to 8) of an offered basis, as stored. Throws DbError when
// the category has no such offered basis.
StoredMethodFlags storedMethodFlags(db::CompanyConnection& connection, const QString& categoryCode,
                                    const QString& basisCode);
// The methods a basis uses: those whose flag is True (a Null flag is no method).
MethodFlags usedMethods(const StoredMethodFlags& flags);
// usedMethods of the stored flags of an offered basis; throws as storedMethodFlags.
MethodFlags basisMethodFlags(db::CompanyConnection& connection, const QString& categoryCode, const QString& basisCode);

// The method options a basis offers on the pickers: the options of its methods, with 個人別計算
// selected when the basis uses it, else 総額配分, else none (金一封 and 特別加算金 are never chosen
// for the user). Flags that match none of the fifteen combinations of True and False with a method
// (all four False, or any of them Null) offer all four with 個人別計算 selected.
struct MethodOptions {
    std::array<bool, kCalcMethodCount> shown{};
    int selected = PerPerson;  // -1: none
};
MethodOptions MethodOptionCascade(const StoredMethodFlags& flags);
// The options of the methods a basis uses: those shown, 個人別計算 selected where used, else 総額配分,
// else none.
MethodOptions optionsOfUsed(const MethodFlags& used);

// The employees that a basis covers on a base date (its rows of S配分基準対応社員).
int basisEmployeeCount(db::CompanyConnection& connection, const QDate& baseDate, const QString& categoryCode,
                       const QString& basisCode);

// One setting of the per-person values: category, basis and calculation method ("1" or "2").
struct SettingKey {
    QString categoryCode;
    QString basisCode;
    QString methodCode;
};

// The per-person values of a run in option order; InputItemCode is the index + 1.
enum InputItem { BaseAmountA = 0, BaseAmountB = 1, Coefficient = 2, PayCoefficient = 3 };
inline constexpr int kInputItemCount = 4;
inline QString inputItemCode(int item) { return QString::number(item + 1); }

// Which values the mode deals with. Run-time input: base amounts whose setting method is "1",
// coefficients whose input kind is "1", the pay coefficient of 個人別計算 with method "1".
// Correction: base amounts and the pay coefficient with another method, coefficients of input
// kind "2". A setting without any coefficient row offers nothing.
using InputItems = std::array<bool, kInputItemCount>;
InputItems availableInputItems(db::CompanyConnection& connection, const SettingKey& setting, bool correctionMode);
// The first offered item, -1 when none is.
int firstInputItem(const InputItems& items);

// Base amount A (slot "1") or B ("2") of a setting that has a base-amount setting and no
// coefficient multiplying it, whatever the coefficient's input kind.
bool baseAmountUnused(db::CompanyConnection& connection, const SettingKey& setting, const QString& slot);
// Deletes the base-amount setting of the slot with its wage-table items, in one transaction;
// throws after rolling back.
void deleteBaseAmountSetting(db::CompanyConnection& connection, const SettingKey& setting, const QString& slot);

}  // namespace bonus
