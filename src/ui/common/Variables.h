#pragma once

#include "bonus/run/AllocationRun.h"

#include <QString>

// Module-level state that one screen sets and the next reads, under the names the screens use.
namespace ui {

// The bonus run the bonus screens work on.
struct RunVariables {
    QString RunBaseDate;           // "yyyy/m/d"
    QString BonusAgeCalcDate;      // "yyyy/m/d"
    QString BonusServiceCalcDate;  // "yyyy/m/d"
    bool DesignMode = false;
    bool OperationMode = false;
    bool CorrectionMode = false;
    QString AllocCategoryCode;
    QString AllocCategoryName;
    QString AllocBasisCode;
    QString AllocBasisName;
    QString CalcMethodCode;  // "1" … "4"
    QString CalcMethodName;
    QString InputItemCode;  // "1" base amount A, "2" base amount B, "3" a coefficient, "4" pay coefficient
    QString CoefficientCode;
    QString CoefficientName;
    bool NeedEvalPayCoefficient = false;
    bool NeedEvalCoefficientPerPerson = false;
    bool NeedEvalCoefficientTotal = false;

    // The run of RunBaseDate, AllocCategoryCode and AllocBasisCode.
    bonus::AllocationRun run() const { return {RunBaseDate, AllocCategoryCode, AllocBasisCode}; }
};

// What the personnel search is opened for: the personnel menus choose one before opening the
// search (the nine purposes of the personnel search) or the retiree search (the last two).
enum class SearchPurpose {
    None,
    Edit,                  // 追加・編集
    Ledger,                // 社員台帳
    ExcelEmployees,        // 社員データを Excel へ
    Family,                // 家族情報の確認
    ExcelFamily,           // 家族データを Excel へ
    Qualifications,        // 資格・免許保有状況の確認
    ExcelQualifications,   // 資格・免許データを Excel へ
    PlannedRetirees,       // 退職予定者一覧
    Retirement,            // 退職処理
    RetireeList,           // 退職者一覧
    RetireeRestore,        // 復活処理
};

// The employee the personnel editors show, and the modes set by the personnel menus.
struct PersonnelVariables {
    QString CurrentEmployeeCode;
    QString CurrentEmployeeName;
    QString CurrentHireDate;
    QString CurrentBirthDate;
    bool ShowAllEmployees = false;
    bool ShowNarrowedEmployees = false;
    SearchPurpose Search = SearchPurpose::None;
    QString AgeCalcDate;
    QString ServiceCalcDate;
    QString SelectedShozokuDaiCode;

    // What a personnel menu's search button sets before it opens its search: the purpose. The nine
    // purposes of the personnel search also end ShowAllEmployees, so that an editor opened from the
    // search shows the employees selected there; the retiree search's two leave it as it is.
    void chooseSearch(SearchPurpose purpose);
};

// The company and help book of the shell.
struct ShellVariables {
    QString CompanyFolderName;
    QString MainDbFileName;
    QString CurrentHelpFamily;  // "menu", "jin" or "syo"
    int FuriganaFormat = 0;     // 8 half-width katakana (0 acts as 8), 4 katakana, 36 hiragana
};

RunVariables& runVars();
PersonnelVariables& personnelVars();
ShellVariables& shellVars();

// Back to the state of a fresh start.
void resetVariables();

}  // namespace ui
