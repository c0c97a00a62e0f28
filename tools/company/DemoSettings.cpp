// The demonstration company's allocation settings in the bonus file, the coefficient tables among them.
#include "bonus/settings/CoefficientKinds.h"
#include "tools/company/DemoData.h"

#include <algorithm>

namespace db::demo {

namespace {

// Unit and rounding of each run: 100 yen rounded down, then 1 yen rounded half up.
const char* const kUnits[] = {"2", "0"};
// Read with kUnits under the same run index, so both arrays must follow the order of kRunDates.
const char* const kRoundings[] = {"2", "0"};

struct Category {
    const char* code;
    const char* name;
    bool shown;
};
const Category kCategories[] = {
    {"01", "一般社員", true}, {"02", "管理職", true}, {"03", "契約・嘱託", true}, {"04", "役員", false},
    {"05", "決算賞与", true}};  // 05 has no basis yet

// Indexed by kind number minus 1, so the order is fixed: kind 4 is 評価 at index 3. The names go
// into both the name table and the coefficient settings.
const char* const kKindNames[] = {"年齢", "勤続年数", "等級", "評価", "出勤", "社員区分", "所属大", "役職", "職種",
                                  "コース", "通勤方法", "血液型", "勤務地", "自由4", "自由5", "入力1", "入力2", "入力3"};

// Grade scales: 評語タイプ, the grades in order.
const std::pair<const char*, std::vector<const char*>> kScales[] = {
    {"1", {"S", "A", "B", "C", "D"}}, {"2", {"A", "B", "C"}}, {"3", {"５", "４", "３", "２", "１"}}};
// An unknown scale gives an empty list, and the loops over it then write nothing. Both lists are
// static, so the returned reference stays valid.
const std::vector<const char*>& gradesOf(const char* scale) {
    static const std::vector<const char*> none;
    for (const auto& [type, grades] : kScales)
        if (same(type, scale))
            return grades;
    return none;
}
// The scale of the evaluation coefficient per category and basis.
const std::array<const char*, 3> kEvaluationScales[] = {{"01", "01", "1"}, {"01", "02", "2"}, {"02", "01", "1"}};

}  // namespace

// Used for the stored grade table and for the run rows alike, which keeps the two in agreement. A
// grade not listed, such as the digits of scale 3, gives 1.0.
double evaluationCoefficient(const QString& grade) {
    static const std::map<QString, double> values = {{QStringLiteral("S"), 1.3}, {QStringLiteral("A"), 1.15},
                                                     {QStringLiteral("B"), 1.0}, {QStringLiteral("C"), 0.9},
                                                     {QStringLiteral("D"), 0.8}};
    const auto it = values.find(grade);
    return it == values.end() ? 1.0 : it->second;
}
// Like evaluationCoefficient, but with a wider spread; it feeds the per-grade pay rows and the
// 支給係数 of the runs.
double payCoefficient(const QString& grade) {
    static const std::map<QString, double> values = {{QStringLiteral("S"), 1.5}, {QStringLiteral("A"), 1.2},
                                                     {QStringLiteral("B"), 1.0}, {QStringLiteral("C"), 0.85},
                                                     {QStringLiteral("D"), 0.7}};
    const auto it = values.find(grade);
    return it == values.end() ? 1.0 : it->second;
}

// Builds the rows in memory, so that writeSettings stores the same values the runs look up. The
// second argument of add is the index into kBases; a combination without rows here is simply not
// found.
CoefficientTables::CoefficientTables() {
    // Rises by 0.01 a year until the cap: 18 gives 0.80, 30 gives 0.92, and from 58 on it stays at
    // 1.20.
    for (int age = 18; age <= 65; ++age)
        add(1, 0, age, std::min(1.2, 0.8 + (age - 18) * 0.01));
    // Starts at 0 for those in their first year: 0 gives 0.90, 10 gives 1.00, and the cap of 1.30
    // is reached at 40.
    for (int years = 0; years <= 45; ++years)
        add(2, 0, years, std::min(1.3, 0.9 + years * 0.01));
    // Bases 0 to 2 get identical rows for grade and post. Grade 5 gives 0.95 and grade 20 gives
    // 1.40.
    for (int basis : {0, 1, 2}) {
        for (int g = 1; g <= 20; ++g)
            add(3, basis, num(g), 0.8 + g * 0.03);
        const double posts[] = {1.5, 1.4, 1.3, 1.15, 1.05, 1.0};
        for (int p = 1; p <= 6; ++p)
            add(8, basis, num(p), posts[p - 1]);
    }
    // Class keys are written as two-digit codes, unlike the plain numbers of departments and
    // posts; lookup treats both forms alike.
    const double classes[] = {1.0, 0.8, 0.7, 0.5};
    for (int k = 1; k <= 4; ++k)
        add(6, 0, code2(k), classes[k - 1]);
    // No row for department 7: its employees are marked as not found.
    for (int d = 1; d <= 6; ++d)
        add(7, 0, num(d), 1.0 + (d % 3) * 0.05);
    // Job type and course also for 管理職, whose automatic input uses them.
    const double courses[] = {1.05, 1.0, 1.02};
    for (int basis : {0, 2}) {
        for (int j = 1; j <= 5; ++j)
            add(9, basis, num(j), j == 2 ? 1.05 : 1.0);
        for (int k = 1; k <= 3; ++k)
            add(10, basis, num(k), courses[k - 1]);
    }
    const double commute[] = {1.0, 1.0, 0.98, 1.02, 1.02};
    for (int k = 1; k <= 5; ++k)
        add(11, 0, code2(k), commute[k - 1]);
    // The rows change no amount, but they let a lookup succeed instead of reporting a missing key.
    for (int k = 1; k <= 4; ++k)
        add(12, 0, code2(k), 1.0);
    for (int k = 1; k <= 3; ++k)
        add(13, 0, code2(k), k == 3 ? 1.03 : 1.0);
}

// A kind without rows gives a shared empty list, so callers can loop over the result without a
// test.
const std::vector<CoefficientRow>& CoefficientTables::rows(int kind) const {
    static const std::vector<CoefficientRow> none;
    const auto it = rows_.find(kind);
    return it == rows_.end() ? none : it->second;
}

// Compares keys as numbers, so "03" and "3" find the same row. For kind 6 and basis 0 either one
// gives 0.7.
std::optional<double> CoefficientTables::lookup(int kind, int basis, const QString& value) const {
    bool ok = false;
    const int key = value.toInt(&ok);
    // Without this test an empty key would convert to 0, which is a real key for years of service.
    if (!ok)
        return std::nullopt;
    const auto it = first_.find({kind, basis, key});
    return it == first_.end() ? std::nullopt : std::optional<double>(it->second);
}

// Stores each value twice: in rows_ with the key as it is to be written, and in first_ with the
// key as a number for lookup. Both are rounded alike, so the file and the runs hold the same
// coefficient.
void CoefficientTables::add(int kind, int basis, const QVariant& key, double value) {
    rows_[kind].push_back({u(kBases[basis].category), u(kBases[basis].code), key, round3(value)});
    // emplace keeps the existing entry, so for a repeated key lookup returns the first value while
    // rows_ holds both.
    first_.emplace(std::make_tuple(kind, basis, key.toString().toInt()), round3(value));
}

// Pass the same tables as to writeEarlierRuns, or the run rows will not match the stored
// coefficients. The blocks close each group of inserters before the next is opened.
void writeSettings(CompanyConnection& c, const CoefficientTables& tables) {
    {
        Inserter insert(c, "S配分区分", "Code,配分区分,表示");
        for (const Category& k : kCategories)
            insert({u(k.code), u(k.name), k.shown});
    }
    {
        Inserter insert(c, "S配分基準", "Code,配分区分,配分基準,表示,個人別計算,総額配分,金一封,特別加算金");
        for (const Basis& b : kBases)
            insert({u(b.code), u(b.category), u(b.name), b.shown, b.methods[0], b.methods[1], b.methods[2], b.methods[3]});
    }
    {
        Inserter insert(c, "S係数名称設定", "Code,係数名称");
        for (int k = 0; k < 18; ++k)
            insert({code2(k + 1), u(kKindNames[k])});
    }
    {
        Inserter insert(c, "S係数設定", "配分区分Code,配分基準Code,設定名称,算定方式,入力区分Code,入力区分,係数,基礎額Ａ,基礎額Ｂ");
        for (const KindSetting& s : kKindSettings)
            insert({u(s.category), u(s.basis), code2(s.kind), u(s.method), s.automatic ? u("2") : u("1"),
                    s.automatic ? u("自動入力") : u("実行時入力"), u(kKindNames[s.kind - 1]), s.a, s.b});
    }
    for (const bonus::CoefficientKind& k : bonus::coefficientKinds()) {
        // Kinds without a coefficient table of their own are skipped; the evaluation grades, for
        // one, are written further down.
        if (!k.table)
            continue;
        // The key column has a different name in each table, so it comes from the kind.
        Inserter insert(c, u(k.table), {u("配分区分"), u("配分基準"), u(k.keyColumn), u("係数値")});
        for (const CoefficientRow& r : tables.rows(k.number))
            insert({r.category, r.basis, r.key, r.value});
    }
    {
        // A grade's Code is its position in the scale, counted from 1: in scale 1, S is 1 and D is
        // 5. The grade rows below number the same way, so the order within kScales matters.
        Inserter insert(c, "S評価2テーブル", "評語タイプ,Code,評語");
        for (const auto& [scale, grades] : kScales)
            for (std::size_t g = 0; g < grades.size(); ++g)
                insert({u(scale), num(static_cast<int>(g) + 1), u(grades[g])});
    }
    {
        Inserter stages(c, "S係数評価段階設定", "配分区分,配分基準,評語タイプ");
        Inserter grades(c, "S係数評価", "配分区分,配分基準,評価,係数値,評価Code");
        // Each entry gives one row for the scale chosen and one row for each grade of that scale.
        for (const auto& s : kEvaluationScales) {
            stages({u(s[0]), u(s[1]), u(s[2])});
            const std::vector<const char*>& list = gradesOf(s[2]);
            for (std::size_t g = 0; g < list.size(); ++g)
                grades({u(s[0]), u(s[1]), u(list[g]), evaluationCoefficient(u(list[g])), num(static_cast<int>(g) + 1)});
        }
    }
    {
        Inserter pay(c, "S支給係数設定", "配分区分,配分基準,設定方法,評語タイプ,一律係数");
        Inserter byGrade(c, "S支給係数評価あり", "配分区分,配分基準,評価,支給係数,評価Code");
        for (const PaySetting& p : kPaySettings) {
            pay({u(p.category), u(p.basis), u(p.how), orNull(u(p.scale)), p.uniform});
            // Only method "3" pays by grade; the others are complete with the uniform coefficient
            // in the row above. writeRun makes the same distinction.
            if (!same(p.how, "3"))
                continue;
            const std::vector<const char*>& list = gradesOf(p.scale);
            for (std::size_t g = 0; g < list.size(); ++g)
                byGrade({u(p.category), u(p.basis), u(list[g]), payCoefficient(u(list[g])), num(static_cast<int>(g) + 1)});
        }
    }
    {
        // The amount is filled in only for method "2" and is null otherwise, so an unused figure
        // never reaches the table.
        Inserter insert(c, "S基礎額設定", "配分区分,配分基準,算定方式,処理区分,設定方法,一律金額");
        for (const BaseSetting& b : kBaseSettings)
            insert({u(b.category), u(b.basis), u(b.method), u(b.slot), u(b.how),
                    same(b.how, "2") ? QVariant(b.uniform) : QVariant()});
        Inserter basic(c, "S基礎額基本給", "配分区分,配分基準,算定方式,処理区分,基本給");
        Inserter allowance(c, "S基礎額手当", "配分区分,配分基準,算定方式,処理区分,手当");
        // Sorts each wage item into one of two tables with the same key columns, depending on
        // whether it is an allowance.
        for (const WageItem& w : kWageItems)
            (w.allowance() ? allowance : basic)({u(w.category), u(w.basis), u(w.method), u(w.slot), u(kWageItemNames[w.item])});
    }
    {
        Inserter dates(c, "Sデータ取込年月日運用", "基準日,年齢算出年月日,勤続年数算出年月日,賞与の内容");
        Inserter units(c, "Tanka_hasuu", "単価,端数処理,基準日");
        Inserter groups(c, "S配分基準グループＹＮ", "基準日");
        const char* const contents[] = {"2024年夏季賞与", "2024年冬季賞与"};
        for (int r = 0; r < 2; ++r) {
            // Age is counted to the run date itself and service to kServiceDates, the same dates
            // writeRun uses for its keys.
            dates({kRunDates[r], kRunDates[r], kServiceDates[r], u(contents[r])});
            units({u(kUnits[r]), u(kRoundings[r]), kRunDates[r]});
            groups({kRunDates[r]});
        }
        // A single design row with dates of its own, separate from the two runs.
        Inserter design(c, "Sデータ取込年月日設計", "基準日,年齢算出年月日,勤続年数算出年月日");
        design({QDate(2024, 3, 15), QDate(2024, 3, 15), QDate(2024, 3, 1)});
    }
}

}  // namespace db::demo
