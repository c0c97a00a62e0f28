/*
 * Serves six code masters from one table of descriptions: the row query, the check of an entered
 * code, the map of dependent columns and the in-use test are all derived from an EditedMaster. Its
 * freeItem decides between the employee classes (0) and a free master (1 to 5). The map returned
 * has the form that carryCode and deleteCode take, while the check and the in-use test only read.
 */
#include "masters/MasterEditors.h"

#include "core/Numbers.h"
#include "db/CompanyConnection.h"

#include <QRegularExpression>

namespace masters {

namespace {

using db::CompanyFile;

QString u(const char* text) { return QString::fromUtf8(text); }

// The position in this array equals freeItem, and freeMaster relies on that by indexing with n
// directly.
const EditedMaster kMasters[6] = {
    {"社員区分マスタ", "社員区分", true, 0}, {"自由マスタ1", "自由1", false, 1}, {"自由マスタ2", "自由2", false, 2},
    {"自由マスタ3", "自由3", false, 3},     {"自由マスタ4", "自由4", false, 4}, {"自由マスタ5", "自由5", false, 5},
};

constexpr CompanyFile P = CompanyFile::Personnel;
constexpr CompanyFile S = CompanyFile::Bonus;
constexpr CodeForm N = CodeForm::Number;

// file, table, code column, name column, change order, deletion order, form
const CascadeEntry kEmployeeClassMap[] = {
    {P, "異動テーブル", "社員区分", nullptr, 1, 0},
    {S, "S係数社員区分", "社員区分", nullptr, 2, 1, N},
    {S, "IdoChuusyutsuMax2", "社員区分", nullptr, 3, 0},
    {S, "IdoChuusyutsuMax3", "社員区分", nullptr, 4, 0},
};
// Row n - 1 belongs to free item n. The employee record has deletion order 0, so a deletion
// touches only the coefficient table, where the Number form lets the code "05" find the key "5".
const CascadeEntry kFreeMaps[5][2] = {
    {{P, "履歴書テーブル", "自由1", nullptr, 1, 0}, {S, "S係数自由1", "自由1", nullptr, 2, 1, N}},
    {{P, "履歴書テーブル", "自由2", nullptr, 1, 0}, {S, "S係数自由2", "自由2", nullptr, 2, 1, N}},
    {{P, "履歴書テーブル", "自由3", nullptr, 1, 0}, {S, "S係数自由3", "自由3", nullptr, 2, 1, N}},
    {{P, "履歴書テーブル", "自由4", nullptr, 1, 0}, {S, "S係数自由4", "自由4", nullptr, 2, 1, N}},
    {{P, "履歴書テーブル", "自由5", nullptr, 1, 0}, {S, "S係数自由5", "自由5", nullptr, 2, 1, N}},
};

core::Message refusal(const QString& text) { return {text, QStringLiteral("入力エラー"), core::MsgIcon::Critical}; }

}  // namespace

const EditedMaster& employeeClassMaster() { return kMasters[0]; }

const EditedMaster& freeMaster(int n) { return kMasters[n]; }

QString masterRowsSql(const EditedMaster& master) {
    return QStringLiteral("SELECT Code, %1%2 FROM %3 ORDER BY CAST(Code AS INTEGER), Code")
        .arg(u(master.nameColumn), master.dated ? QStringLiteral(", 設定年月日") : QString(), u(master.table));
}

MasterCodeCheck checkMasterCode(db::CompanyConnection& connection, const EditedMaster& master, const QString& text,
                                bool adding, const QString& oldCode) {
    // The conversion comes first because the pattern below accepts only the ASCII digits. Until
    // the pattern has matched, a refusal returns the text as entered; after that it returns the
    // completed code.
    const QString digits = core::toNarrowAscii(text).trimmed();
    if (digits.isEmpty())
        return {text, refusal(QStringLiteral("未入力は許されません。･･･Code"))};
    // In this pattern $ would also match before a final newline, but trimmed() has already removed
    // one.
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{1,2}$"));
    const QString range = QStringLiteral("01～99を入力してください。･･･Code");
    if (!twoDigits.match(digits).hasMatch())
        return {text, refusal(range)};
    const QString code = digits.rightJustified(2, QLatin1Char('0'));
    const int number = code.toInt();
    // Both "0" and "00" pass the pattern and end here as "00"; the upper limit of 99 follows from
    // the two digits.
    if (number < 1)
        return {code, refusal(range)};
    // "1" and "01" are one code to every reader, which takes codes as numbers.
    bool oldIsNumber = false;
    const int oldNumber = oldCode.toInt(&oldIsNumber);
    // An edit that keeps the number, such as "5" to "05", skips the lookup, which would otherwise
    // find the row being edited. An old code that is not a number cannot be compared, so the
    // lookup then runs.
    if ((adding || !oldIsNumber || number != oldNumber) &&
        !connection
             .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE CAST(Code AS INTEGER) = ? LIMIT 1").arg(u(master.table)),
                     {number})
             .isNull())
        return {code, refusal(QStringLiteral("Codeが重複しています。"))};
    return {code, std::nullopt};
}

// The spans refer to constant arrays at namespace scope and stay valid after the call.
std::span<const CascadeEntry> masterCodeMap(const EditedMaster& master) {
    if (master.freeItem == 0)
        return kEmployeeClassMap;
    return kFreeMaps[master.freeItem - 1];
}

bool masterCodeInUse(db::CompanyConnection& connection, const EditedMaster& master, const QString& code) {
    // These are the columns of each map's first entry, which a deletion leaves untouched. Deleting
    // a code still found here would leave those rows naming a code the master no longer has.
    const QString sql = master.freeItem == 0
                            ? QStringLiteral("SELECT 1 FROM 異動テーブル WHERE 社員区分 = ? LIMIT 1")
                            : QStringLiteral("SELECT 1 FROM 履歴書テーブル WHERE %1 = ? LIMIT 1").arg(u(master.nameColumn));
    return !connection.scalar(sql, {code}).isNull();
}

}  // namespace masters
