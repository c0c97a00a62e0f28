// The shared pieces of the demonstration company: the random sequence, the row writer, the date and
// text helpers, the employee model and the data tables that more than one file's writer reads.
#pragma once

#include "core/Dates.h"
#include "db/CompanyConnection.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace db {

namespace demo {

inline QString u(const char* text) { return QString::fromUtf8(text); }
inline bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// splitmix64: small, fast, and the same sequence on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    QDate dateBetween(const QDate& from, const QDate& to) {
        return from.addDays(below(static_cast<int>(from.daysTo(to)) + 1));
    }

private:
    std::uint64_t state_;
};

// One prepared INSERT naming its columns, run once per row.
class Inserter {
public:
    Inserter(CompanyConnection& c, const QString& table, const QStringList& columns) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        query_ = c.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    }
    Inserter(CompanyConnection& c, const char* table, const char* columns)
        : Inserter(c, u(table), u(columns).split(QLatin1Char(','))) {}
    void operator()(const QVariantList& values) { CompanyConnection::run(query_, values); }

private:
    QSqlQuery query_;
};

// ISO text of a date, as the date columns hold it; written here without the general formatter,
// which is slow for millions of rows.
inline QString iso(const QDate& d) {
    if (d.isNull())
        return QString();
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return QString::fromLatin1(text, 10);
}
inline QVariant isoOrNull(const QDate& d) { return d.isNull() ? QVariant() : QVariant(iso(d)); }

inline QVariant orNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
inline QString code2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
inline QString num(int n) { return QString::number(n); }
inline double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

using core::completedYears;

inline const QDate kMasterDate(1970, 4, 1);  // before anybody joined
inline const QDate kLastTransfer(2024, 10, 1);
inline const QDate kLatestNewHire(2025, 4, 1);

// ---- masters the employees are drawn from ----

struct Named {
    const char* code;
    const char* name;
    QDate since = kMasterDate;
};

inline const Named kDepartments[] = {{"1", "総務部"},   {"2", "経理部"},     {"3", "営業部"},
                                     {"4", "製造部"},   {"5", "技術部"},     {"6", "品質管理部"},
                                     {"7", "情報システム部", QDate(2018, 4, 1)}};
struct Section {
    const char* department;
    const char* code;
    const char* name;
    QDate since = kMasterDate;
};
inline const Section kSections[] = {{"1", "1", "総務課"},     {"1", "2", "人事課"},     {"2", "1", "経理課"},
                                    {"2", "2", "財務課"},     {"3", "1", "営業一課"},   {"3", "2", "営業二課"},
                                    {"3", "3", "営業企画課"}, {"4", "1", "製造一課"},   {"4", "2", "製造二課"},
                                    {"4", "3", "生産管理課"}, {"5", "1", "開発課"},     {"5", "2", "設計課"},
                                    {"6", "1", "品質保証課"}, {"6", "2", "検査課"},
                                    {"7", "1", "システム課", QDate(2018, 4, 1)}};
inline const Named kJobs[] = {{"1", "事務職"}, {"2", "営業職"}, {"3", "技術職"}, {"4", "技能職"},
                              {"5", "研究職", QDate(2015, 4, 1)}};
inline const Named kCourses[] = {{"1", "総合職"}, {"2", "一般職"}, {"3", "専門職", QDate(2010, 4, 1)}};
inline const Named kClasses[] = {{"01", "正社員"}, {"02", "契約社員"}, {"03", "嘱託"}, {"04", "パートタイマー"}};
inline const Named kQualifications[] = {
    {"1", "普通自動車免許"},   {"2", "日商簿記検定２級"}, {"3", "日商簿記検定１級"},   {"4", "基本情報技術者"},
    {"5", "応用情報技術者"},   {"6", "第一種衛生管理者"}, {"7", "危険物取扱者乙種４類"}, {"8", "フォークリフト運転技能"},
    {"9", "ＴＯＥＩＣ７３０点以上"}, {"10", "社会保険労務士"}, {"11", "中小企業診断士"}, {"12", "第二種電気工事士"}};
inline const Named kBirthplaces[] = {{"1", "北海道"}, {"2", "青森県"}, {"3", "宮城県"}, {"4", "東京都"},
                                     {"5", "神奈川県"}, {"6", "埼玉県"}, {"7", "千葉県"}, {"8", "静岡県"},
                                     {"9", "愛知県"}, {"10", "大阪府"}, {"11", "広島県"}, {"12", "福岡県"}};
inline const Named kHousing[] = {{"1", "持家"}, {"2", "借家"}, {"3", "社宅"}, {"4", "独身寮"}};
inline const Named kCommute[] = {{"01", "電車"}, {"02", "バス"}, {"03", "自動車"}, {"04", "自転車"}, {"05", "徒歩"}};
inline const Named kBlood[] = {{"01", "Ａ型"}, {"02", "Ｂ型"}, {"03", "Ｏ型"}, {"04", "ＡＢ型"}};
inline const Named kWorkplace[] = {{"01", "本社"}, {"02", "大阪支店"}, {"03", "名古屋工場"}};

// ---- allocation settings ----

inline const QDate kRunDates[] = {QDate(2024, 6, 28), QDate(2024, 12, 10)};
inline const QDate kServiceDates[] = {QDate(2024, 4, 1), QDate(2024, 10, 1)};
inline const QDate kWageDates[] = {QDate(2024, 4, 1), QDate(2025, 4, 1)};
// Evaluation results: a pay-rise evaluation ("03") alone, then bonus evaluations ("01").
struct EvaluationDate {
    QDate date;
    bool bonus;
    bool payRise;
};
inline const EvaluationDate kEvaluationDates[] = {
    {QDate(2023, 3, 31), false, true}, {QDate(2024, 3, 31), true, true}, {QDate(2024, 9, 30), true, false}};

struct Basis {
    const char* category;
    const char* code;
    const char* name;
    bool shown;
    bool methods[4];        // 個人別計算, 総額配分, 金一封, 特別加算金
    int budgetPerHead[2];   // 総額配分予算 per employee of the basis in each earlier run; 0: no division
};
inline const Basis kBases[] = {{"01", "01", "一般・個人別計算", true, {true, false, false, true}, {0, 0}},
                               {"01", "02", "一般・営業総額配分", true, {false, true, true, false}, {400000, 330000}},
                               {"02", "01", "管理職", true, {true, true, false, false}, {320000, 350000}},
                               {"03", "01", "契約・嘱託一律", true, {true, true, true, false}, {0, 0}},
                               {"03", "02", "旧基準", false, {true, false, false, false}, {0, 0}},
                               // A basis set up but not yet used: no method, nobody assigned.
                               {"02", "02", "管理職・新設", true, {false, false, false, false}, {0, 0}},
                               // The pay coefficient by grade without the evaluation coefficient, which
                               // the simulation panel shows by grade; nobody assigned in the earlier runs.
                               {"02", "03", "管理職・評価別支給", true, {true, false, false, false}, {0, 0}},
                               // Lump sums only, which need no calculation: the part-timers.
                               {"03", "03", "パート・金一封", true, {false, false, true, false}, {0, 0}}};

// A coefficient kind used by a category, basis and method: filled automatically or entered at run
// time, multiplying base amount A and/or B.
struct KindSetting {
    const char* category;
    const char* basis;
    const char* method;
    int kind;
    bool automatic;
    bool a;
    bool b;
};
inline const KindSetting kKindSettings[] = {
    {"01", "01", "1", 1, true, true, false},  {"01", "01", "1", 2, true, true, false},
    {"01", "01", "1", 3, true, true, true},   {"01", "01", "1", 4, true, true, true},
    {"01", "01", "1", 6, true, false, true},  {"01", "01", "1", 7, true, false, true},
    {"01", "01", "1", 8, true, true, false},  {"01", "01", "1", 11, true, false, true},
    {"01", "01", "1", 12, true, true, false}, {"01", "01", "1", 13, true, false, true},
    {"01", "01", "1", 16, false, true, false}, {"01", "02", "2", 3, true, true, false},
    {"01", "02", "2", 4, true, true, true},   {"01", "02", "2", 8, true, true, false},
    {"01", "02", "2", 17, false, false, true}, {"02", "01", "1", 4, true, true, false},
    {"02", "01", "1", 5, false, true, false}, {"02", "01", "1", 8, true, true, true},
    {"02", "01", "2", 3, true, true, false},  {"02", "01", "2", 4, false, true, true},
    {"03", "01", "1", 16, false, true, false}, {"02", "01", "1", 9, true, true, false},
    {"02", "01", "2", 10, true, true, false}, {"02", "03", "1", 5, false, true, false},
    {"03", "01", "2", 16, false, true, false}};

// How a base amount is obtained: "1" entered at run time, "2" uniform, "3" wage items.
struct BaseSetting {
    const char* category;
    const char* basis;
    const char* method;
    const char* slot;  // "1" A, "2" B
    const char* how;
    int uniform;
};
inline const BaseSetting kBaseSettings[] = {
    {"01", "01", "1", "1", "3", 0}, {"01", "01", "1", "2", "2", 50000}, {"01", "02", "2", "1", "3", 0},
    {"01", "02", "2", "2", "1", 0}, {"02", "01", "1", "1", "3", 0},     {"02", "01", "1", "2", "2", 100000},
    {"02", "01", "2", "1", "2", 200000}, {"02", "01", "2", "2", "1", 0}, {"03", "01", "1", "1", "1", 0},
    {"03", "01", "1", "2", "2", 30000}, {"03", "01", "2", "1", "2", 30000}};

// The wage items: two basic-pay items, then two allowances.
enum WageKind { Basic, Ability, PostAllowance, FamilyAllowance };
inline const char* const kWageItemNames[] = {"本給", "職能給", "役職手当", "家族手当"};
struct WageItem {
    const char* category;
    const char* basis;
    const char* method;
    const char* slot;
    WageKind item;
    bool allowance() const { return item >= PostAllowance; }
};
inline const WageItem kWageItems[] = {{"01", "01", "1", "1", Basic},         {"01", "01", "1", "1", Ability},
                                      {"01", "01", "1", "1", PostAllowance}, {"01", "01", "1", "1", FamilyAllowance},
                                      {"01", "02", "2", "1", Basic},         {"02", "01", "1", "1", Basic},
                                      {"02", "01", "1", "1", Ability},       {"02", "01", "1", "1", PostAllowance}};

struct PaySetting {
    const char* category;
    const char* basis;
    const char* how;    // "1" run time, "2" uniform, "3" by grade
    const char* scale;
    double uniform;
};
inline const PaySetting kPaySettings[] = {
    {"01", "01", "3", "1", 1.0}, {"02", "01", "2", "", 1.2}, {"03", "02", "1", "", 1.0}, {"03", "01", "1", "", 1.0},
    {"02", "03", "3", "1", 1.0}};

double evaluationCoefficient(const QString& grade);
double payCoefficient(const QString& grade);

// A coefficient table row: category, basis, key, coefficient.
struct CoefficientRow {
    QString category;
    QString basis;
    QVariant key;
    double value;
};

// The coefficient tables per kind (1–3 and 6–15), as written to the file and as looked up for the
// earlier runs: the first row of the category and basis whose key equals the value as a number.
class CoefficientTables {
public:
    CoefficientTables();
    const std::vector<CoefficientRow>& rows(int kind) const;
    std::optional<double> lookup(int kind, int basis, const QString& value) const;

private:
    void add(int kind, int basis, const QVariant& key, double value);
    std::map<int, std::vector<CoefficientRow>> rows_;
    std::map<std::tuple<int, int, int>, double> first_;
};

// ---- employees ----

struct Transfer {
    QDate date;
    QString reason, employeeClass, department, section, post, job, course;
    int grade = 1;
    QString step, word, comment;
};

struct FamilyMember {
    QString name, reading, relation, sex;
    QDate birth;
    QString dependant, together, disability;
};

struct Qualification {
    QString code, need;
    QDate acquired;
};

struct Employee {
    QString code, name, reading, sex, marital, household;
    QDate birth, hire;
    int education = 5;
    QString zip, address1, address2, phone, birthplace, housing, recruitment;
    QString freeItems[5];
    QDate retired;  // null while employed
    std::vector<Transfer> transfers;
    std::vector<FamilyMember> family;
    std::vector<Qualification> qualifications;

    bool employedOn(const QDate& d) const { return hire <= d && (retired.isNull() || retired >= d); }
    const Transfer* inForce(const QDate& d) const {
        const Transfer* found = nullptr;
        for (const Transfer& t : transfers)
            if (t.date <= d)
                found = &t;
        return found;
    }
    int dependants() const {
        int n = 0;
        for (const FamilyMember& f : family)
            n += f.dependant == QLatin1String("2");
        return n;
    }
};

QString ratingWord(Rng& rng);
Employee makeEmployee(int index, int count, unsigned seed);

// Wage items of an employee on a wage date.
std::array<int, 4> wageOn(const Employee& e, const Transfer& t, const QDate& d);

// The evaluation results of an employee: the bonus grade per date ("01") and, for some, a
// pay-rise grade ("03"). Drawn from their own sequence, so that the personnel file (which stores
// them) and the bonus file (which copies the grade into the earlier runs) agree.
struct Evaluations {
    QString bonus[std::size(kEvaluationDates)];
    QString payRise[std::size(kEvaluationDates)];

    Evaluations(const Employee& e, int index, unsigned seed);
    // The grade of the latest bonus evaluation before a run.
    QString before(const QDate& run) const;
};

// ---- what each file's writer writes ----

// The personnel file's masters and the free items of 会社テーブル.
void writePersonnelMasters(CompanyConnection& c);
// The personnel file's employees: records, history, family, qualifications and evaluation results.
void writeEmployees(CompanyConnection& c, int employees, unsigned seed);
// The wage file.
void writeWages(CompanyConnection& c, int employees, unsigned seed);
// The evaluation file.
void writeEvaluationFile(CompanyConnection& c, int employees);
// The bonus file's settings, the coefficient tables among them.
void writeSettings(CompanyConnection& c, const CoefficientTables& tables);
// The bonus file's two earlier runs: the assignment and run rows as the operator left them before
// calculating, and the budget rows.
void writeEarlierRuns(CompanyConnection& c, const CoefficientTables& tables, int employees, unsigned seed);
// The earlier runs calculated by the program's own calculation, on the filled company.
void calculateEarlierRuns(const CompanyFiles& files);

}  // namespace demo

}  // namespace db
