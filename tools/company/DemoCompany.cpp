// The demonstration company: masters, fictitious employees with their history, wages and
// evaluations, allocation settings and two earlier bonus runs. Everything follows from the seed, so
// the same seed gives the same company; the writing is set up for companies of 100,000 employees.
#include "bonus/settings/CoefficientKinds.h"
#include "core/Dates.h"
#include "db/CompanyConnection.h"
#include "tools/company/CompanyTool.h"

#include <QDate>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <latch>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

namespace db {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }
bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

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
QString iso(const QDate& d) {
    if (d.isNull())
        return QString();
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return QString::fromLatin1(text, 10);
}
QVariant isoOrNull(const QDate& d) { return d.isNull() ? QVariant() : QVariant(iso(d)); }

QVariant orNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QString code2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString num(int n) { return QString::number(n); }
double round4(double v) { return std::round(v * 10000.0) / 10000.0; }
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

using core::completedYears;

const QDate kMasterDate(1970, 4, 1);  // before anybody joined
const QDate kLastTransfer(2024, 10, 1);
const QDate kLatestNewHire(2025, 4, 1);

// ---- masters ----

struct Named {
    const char* code;
    const char* name;
    QDate since = kMasterDate;
};

const Named kDepartments[] = {{"1", "総務部"},   {"2", "経理部"},     {"3", "営業部"},
                              {"4", "製造部"},   {"5", "技術部"},     {"6", "品質管理部"},
                              {"7", "情報システム部", QDate(2018, 4, 1)}};
struct Section {
    const char* department;
    const char* code;
    const char* name;
    QDate since = kMasterDate;
};
const Section kSections[] = {{"1", "1", "総務課"},     {"1", "2", "人事課"},     {"2", "1", "経理課"},
                             {"2", "2", "財務課"},     {"3", "1", "営業一課"},   {"3", "2", "営業二課"},
                             {"3", "3", "営業企画課"}, {"4", "1", "製造一課"},   {"4", "2", "製造二課"},
                             {"4", "3", "生産管理課"}, {"5", "1", "開発課"},     {"5", "2", "設計課"},
                             {"6", "1", "品質保証課"}, {"6", "2", "検査課"},
                             {"7", "1", "システム課", QDate(2018, 4, 1)}};
const Named kPosts[] = {{"1", "部長"}, {"2", "次長"}, {"3", "課長"}, {"4", "係長"}, {"5", "主任"}, {"6", "一般"}};
const Named kJobs[] = {{"1", "事務職"}, {"2", "営業職"}, {"3", "技術職"}, {"4", "技能職"},
                       {"5", "研究職", QDate(2015, 4, 1)}};
const Named kCourses[] = {{"1", "総合職"}, {"2", "一般職"}, {"3", "専門職", QDate(2010, 4, 1)}};
const Named kClasses[] = {{"01", "正社員"}, {"02", "契約社員"}, {"03", "嘱託"}, {"04", "パートタイマー"}};
const Named kReasons[] = {{"1", "入社"}, {"2", "昇格"}, {"3", "昇進"}, {"4", "配置転換"}, {"5", "職種変更"}, {"6", "区分変更"}};
const Named kRelations[] = {{"1", "配偶者"}, {"2", "長男"}, {"3", "次男"}, {"4", "長女"},
                            {"5", "次女"},   {"6", "父"},   {"7", "母"}};
const Named kQualifications[] = {
    {"1", "普通自動車免許"},   {"2", "日商簿記検定２級"}, {"3", "日商簿記検定１級"},   {"4", "基本情報技術者"},
    {"5", "応用情報技術者"},   {"6", "第一種衛生管理者"}, {"7", "危険物取扱者乙種４類"}, {"8", "フォークリフト運転技能"},
    {"9", "ＴＯＥＩＣ７３０点以上"}, {"10", "社会保険労務士"}, {"11", "中小企業診断士"}, {"12", "第二種電気工事士"}};
const Named kEducation[] = {{"1", "中学校卒"}, {"2", "高等学校卒"}, {"3", "専門学校卒"},
                            {"4", "短期大学卒"}, {"5", "大学卒"},  {"6", "大学院修了"}};
const Named kBirthplaces[] = {{"1", "北海道"}, {"2", "青森県"}, {"3", "宮城県"}, {"4", "東京都"},
                              {"5", "神奈川県"}, {"6", "埼玉県"}, {"7", "千葉県"}, {"8", "静岡県"},
                              {"9", "愛知県"}, {"10", "大阪府"}, {"11", "広島県"}, {"12", "福岡県"}};
const Named kHousing[] = {{"1", "持家"}, {"2", "借家"}, {"3", "社宅"}, {"4", "独身寮"}};
const Named kRecruitment[] = {{"1", "新卒採用"}, {"2", "中途採用"}, {"3", "再雇用"}};
const Named kCommute[] = {{"01", "電車"}, {"02", "バス"}, {"03", "自動車"}, {"04", "自転車"}, {"05", "徒歩"}};
const Named kBlood[] = {{"01", "Ａ型"}, {"02", "Ｂ型"}, {"03", "Ｏ型"}, {"04", "ＡＢ型"}};
const Named kWorkplace[] = {{"01", "本社"}, {"02", "大阪支店"}, {"03", "名古屋工場"}};
// The free items the company has set up, in 会社テーブル; 4 and 5 are not set up.
const char* const kFreeItemNames[] = {"通勤方法", "血液型", "勤務地", "未設定", "未設定"};

// Option-group masters: "1" is the neutral "－".
struct Options {
    const char* table;
    const char* column;
    const char* two;
    const char* three;
};
const Options kOptionMasters[] = {{"性別マスタ", "性別", "男", "女"},
                                  {"婚姻区分マスタ", "婚姻区分", "既婚", "未婚"},
                                  {"世帯主区分マスタ", "世帯主区分", "世帯主", "非世帯主"},
                                  {"扶養マスタ", "扶養", "扶養", "非扶養"},
                                  {"同居マスタ", "同居", "同居", "別居"},
                                  {"障害マスタ", "障害", "有", "無"},
                                  {"業務必要性マスタ", "業務必要性", "有", "無"}};

// ---- names: written form and the reading in half-width katakana, as the record editor stores it ----

struct Kana {
    const char* written;
    const char* reading;
};
const Kana kSurnames[] = {
    {"佐藤", "ｻﾄｳ"},     {"鈴木", "ｽｽﾞｷ"},   {"高橋", "ﾀｶﾊｼ"},   {"田中", "ﾀﾅｶ"},     {"伊藤", "ｲﾄｳ"},
    {"渡辺", "ﾜﾀﾅﾍﾞ"},   {"山本", "ﾔﾏﾓﾄ"},   {"中村", "ﾅｶﾑﾗ"},   {"小林", "ｺﾊﾞﾔｼ"},   {"加藤", "ｶﾄｳ"},
    {"吉田", "ﾖｼﾀﾞ"},    {"山田", "ﾔﾏﾀﾞ"},   {"佐々木", "ｻｻｷ"},  {"山口", "ﾔﾏｸﾞﾁ"},   {"松本", "ﾏﾂﾓﾄ"},
    {"井上", "ｲﾉｳｴ"},    {"木村", "ｷﾑﾗ"},    {"林", "ﾊﾔｼ"},      {"斎藤", "ｻｲﾄｳ"},    {"清水", "ｼﾐｽﾞ"},
    {"山崎", "ﾔﾏｻﾞｷ"},   {"森", "ﾓﾘ"},       {"池田", "ｲｹﾀﾞ"},   {"橋本", "ﾊｼﾓﾄ"},    {"阿部", "ｱﾍﾞ"},
    {"石川", "ｲｼｶﾜ"},    {"前田", "ﾏｴﾀﾞ"},   {"藤田", "ﾌｼﾞﾀ"},   {"小川", "ｵｶﾞﾜ"},    {"岡田", "ｵｶﾀﾞ"}};
const Kana kMaleNames[] = {{"太郎", "ﾀﾛｳ"},   {"一郎", "ｲﾁﾛｳ"}, {"健太", "ｹﾝﾀ"},   {"大輔", "ﾀﾞｲｽｹ"},
                           {"翔太", "ｼｮｳﾀ"}, {"拓也", "ﾀｸﾔ"},  {"直樹", "ﾅｵｷ"},   {"誠", "ﾏｺﾄ"},
                           {"浩二", "ｺｳｼﾞ"}, {"隆", "ﾀｶｼ"},    {"和也", "ｶｽﾞﾔ"},  {"雄一", "ﾕｳｲﾁ"}};
const Kana kFemaleNames[] = {{"花子", "ﾊﾅｺ"}, {"陽子", "ﾖｳｺ"},   {"美咲", "ﾐｻｷ"}, {"恵子", "ｹｲｺ"},
                             {"由美", "ﾕﾐ"},  {"裕子", "ﾕｳｺ"},   {"真由美", "ﾏﾕﾐ"}, {"彩", "ｱﾔ"},
                             {"奈々", "ﾅﾅ"},  {"智子", "ﾄﾓｺ"},   {"愛", "ｱｲ"},    {"京子", "ｷｮｳｺ"}};
const char* const kCities[] = {"東京都千代田区神田", "東京都港区芝浦", "東京都世田谷区桜丘", "神奈川県横浜市中区本町",
                               "神奈川県川崎市中原区", "埼玉県さいたま市浦和区", "千葉県船橋市本町",
                               "愛知県名古屋市中区栄", "大阪府大阪市北区梅田", "福岡県福岡市中央区天神"};
const char* const kBuildings[] = {"コーポ青葉", "メゾン桜", "サンハイツ", "グリーンヒル"};

template <typename T, std::size_t N>
const T& pick(Rng& rng, const T (&items)[N]) {
    return items[rng.below(static_cast<int>(N))];
}

// ---- allocation settings ----

const QDate kRunDates[] = {QDate(2024, 6, 28), QDate(2024, 12, 10)};
const QDate kServiceDates[] = {QDate(2024, 4, 1), QDate(2024, 10, 1)};
// Unit and rounding of each run: 100 yen rounded down, then 1 yen rounded half up.
const char* const kUnits[] = {"2", "0"};
const char* const kRoundings[] = {"2", "0"};
const QDate kWageDates[] = {QDate(2024, 4, 1), QDate(2025, 4, 1)};
// Evaluation results: a pay-rise evaluation ("03") alone, then bonus evaluations ("01").
struct EvaluationDate {
    QDate date;
    bool bonus;
    bool payRise;
};
const EvaluationDate kEvaluationDates[] = {
    {QDate(2023, 3, 31), false, true}, {QDate(2024, 3, 31), true, true}, {QDate(2024, 9, 30), true, false}};

struct Category {
    const char* code;
    const char* name;
    bool shown;
};
const Category kCategories[] = {
    {"01", "一般社員", true}, {"02", "管理職", true}, {"03", "契約・嘱託", true}, {"04", "役員", false},
    {"05", "決算賞与", true}};  // 05 has no basis yet

struct Basis {
    const char* category;
    const char* code;
    const char* name;
    bool shown;
    bool methods[4];        // 個人別計算, 総額配分, 金一封, 特別加算金
    double unitPrice[2];    // amount per point of the total division, per earlier run
};
const Basis kBases[] = {{"01", "01", "一般・個人別計算", true, {true, false, false, true}, {0, 0}},
                        {"01", "02", "一般・営業総額配分", true, {false, true, true, false}, {1.25, 1.3}},
                        {"02", "01", "管理職", true, {true, true, false, false}, {1.1, 1.15}},
                        {"03", "01", "契約・嘱託一律", true, {true, true, true, false}, {1.0, 1.0}},
                        {"03", "02", "旧基準", false, {true, false, false, false}, {0, 0}},
                        // A basis set up but not yet used: no method, nobody assigned.
                        {"02", "02", "管理職・新設", true, {false, false, false, false}, {0, 0}}};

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
const KindSetting kKindSettings[] = {
    {"01", "01", "1", 1, true, true, false},  {"01", "01", "1", 2, true, true, false},
    {"01", "01", "1", 3, true, true, true},   {"01", "01", "1", 4, true, true, true},
    {"01", "01", "1", 6, true, false, true},  {"01", "01", "1", 7, true, false, true},
    {"01", "01", "1", 8, true, true, false},  {"01", "01", "1", 11, true, false, true},
    {"01", "01", "1", 16, false, true, false}, {"01", "02", "2", 3, true, true, false},
    {"01", "02", "2", 4, true, true, true},   {"01", "02", "2", 8, true, true, false},
    {"01", "02", "2", 17, false, false, true}, {"02", "01", "1", 4, true, true, false},
    {"02", "01", "1", 5, false, true, false}, {"02", "01", "1", 8, true, true, true},
    {"02", "01", "2", 3, true, true, false},  {"02", "01", "2", 4, false, true, true},
    {"03", "01", "1", 16, false, true, false}};

const char* const kKindNames[] = {"年齢", "勤続年数", "等級", "評価", "出勤", "社員区分", "所属大", "役職", "職種",
                                  "コース", "通勤方法", "血液型", "勤務地", "自由4", "自由5", "入力1", "入力2", "入力3"};
// How a base amount is obtained: "1" entered at run time, "2" uniform, "3" wage items.
struct BaseSetting {
    const char* category;
    const char* basis;
    const char* method;
    const char* slot;  // "1" A, "2" B
    const char* how;
    int uniform;
};
const BaseSetting kBaseSettings[] = {
    {"01", "01", "1", "1", "3", 0}, {"01", "01", "1", "2", "2", 50000}, {"01", "02", "2", "1", "3", 0},
    {"01", "02", "2", "2", "1", 0}, {"02", "01", "1", "1", "3", 0},     {"02", "01", "1", "2", "2", 100000},
    {"02", "01", "2", "1", "2", 200000}, {"02", "01", "2", "2", "1", 0}, {"03", "01", "1", "1", "1", 0},
    {"03", "01", "1", "2", "2", 30000}};
// The amount an operator entered where a base amount is entered at run time.
constexpr int kEnteredBaseAmount = 20000;

// The wage items: two basic-pay items, then two allowances.
enum WageKind { Basic, Ability, PostAllowance, FamilyAllowance };
const char* const kWageItemNames[] = {"本給", "職能給", "役職手当", "家族手当"};
struct WageItem {
    const char* category;
    const char* basis;
    const char* method;
    const char* slot;
    WageKind item;
    bool allowance() const { return item >= PostAllowance; }
};
const WageItem kWageItems[] = {{"01", "01", "1", "1", Basic},         {"01", "01", "1", "1", Ability},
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
const PaySetting kPaySettings[] = {
    {"01", "01", "3", "1", 1.0}, {"02", "01", "2", "", 1.2}, {"03", "02", "1", "", 1.0}, {"03", "01", "1", "", 1.0}};

// Grade scales: 評語タイプ, the grades in order.
const std::pair<const char*, std::vector<const char*>> kScales[] = {
    {"1", {"S", "A", "B", "C", "D"}}, {"2", {"A", "B", "C"}}, {"3", {"５", "４", "３", "２", "１"}}};
const std::vector<const char*>& gradesOf(const char* scale) {
    static const std::vector<const char*> none;
    for (const auto& [type, grades] : kScales)
        if (same(type, scale))
            return grades;
    return none;
}
// The scale of the evaluation coefficient per category and basis.
const std::array<const char*, 3> kEvaluationScales[] = {{"01", "01", "1"}, {"01", "02", "2"}, {"02", "01", "1"}};

double evaluationCoefficient(const QString& grade) {
    static const std::map<QString, double> values = {{QStringLiteral("S"), 1.3}, {QStringLiteral("A"), 1.15},
                                                     {QStringLiteral("B"), 1.0}, {QStringLiteral("C"), 0.9},
                                                     {QStringLiteral("D"), 0.8}};
    const auto it = values.find(grade);
    return it == values.end() ? 1.0 : it->second;
}
double payCoefficient(const QString& grade) {
    static const std::map<QString, double> values = {{QStringLiteral("S"), 1.5}, {QStringLiteral("A"), 1.2},
                                                     {QStringLiteral("B"), 1.0}, {QStringLiteral("C"), 0.85},
                                                     {QStringLiteral("D"), 0.7}};
    const auto it = values.find(grade);
    return it == values.end() ? 1.0 : it->second;
}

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
    CoefficientTables() {
        for (int age = 18; age <= 65; ++age)
            add(1, 0, age, std::min(1.2, 0.8 + (age - 18) * 0.01));
        for (int years = 0; years <= 45; ++years)
            add(2, 0, years, std::min(1.3, 0.9 + years * 0.01));
        for (int basis : {0, 1, 2}) {
            for (int g = 1; g <= 20; ++g)
                add(3, basis, num(g), 0.8 + g * 0.03);
            const double posts[] = {1.5, 1.4, 1.3, 1.15, 1.05, 1.0};
            for (int p = 1; p <= 6; ++p)
                add(8, basis, num(p), posts[p - 1]);
        }
        const double classes[] = {1.0, 0.8, 0.7, 0.5};
        for (int k = 1; k <= 4; ++k)
            add(6, 0, code2(k), classes[k - 1]);
        // No row for department 7: its employees are marked as not found.
        for (int d = 1; d <= 6; ++d)
            add(7, 0, num(d), 1.0 + (d % 3) * 0.05);
        for (int j = 1; j <= 5; ++j)
            add(9, 0, num(j), j == 2 ? 1.05 : 1.0);
        const double courses[] = {1.05, 1.0, 1.02};
        for (int k = 1; k <= 3; ++k)
            add(10, 0, num(k), courses[k - 1]);
        const double commute[] = {1.0, 1.0, 0.98, 1.02, 1.02};
        for (int k = 1; k <= 5; ++k)
            add(11, 0, code2(k), commute[k - 1]);
        for (int k = 1; k <= 4; ++k)
            add(12, 0, code2(k), 1.0);
        for (int k = 1; k <= 3; ++k)
            add(13, 0, code2(k), k == 3 ? 1.03 : 1.0);
    }
    const std::vector<CoefficientRow>& rows(int kind) const {
        static const std::vector<CoefficientRow> none;
        const auto it = rows_.find(kind);
        return it == rows_.end() ? none : it->second;
    }
    std::optional<double> lookup(int kind, int basis, const QString& value) const {
        bool ok = false;
        const int key = value.toInt(&ok);
        if (!ok)
            return std::nullopt;
        const auto it = first_.find({kind, basis, key});
        return it == first_.end() ? std::nullopt : std::optional<double>(it->second);
    }

private:
    void add(int kind, int basis, const QVariant& key, double value) {
        rows_[kind].push_back({u(kBases[basis].category), u(kBases[basis].code), key, round3(value)});
        first_.emplace(std::make_tuple(kind, basis, key.toString().toInt()), round3(value));
    }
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

QString postForGrade(int grade) {
    if (grade >= 19)
        return QStringLiteral("1");
    if (grade >= 17)
        return QStringLiteral("2");
    if (grade >= 15)
        return QStringLiteral("3");
    if (grade >= 11)
        return QStringLiteral("4");
    if (grade >= 8)
        return QStringLiteral("5");
    return QStringLiteral("6");
}

// A department and a section of it that exist on `date`.
void placeIn(Rng& rng, const QDate& date, Transfer& t) {
    const int departments = date >= kDepartments[6].since ? 7 : 6;
    t.department = u(kDepartments[rng.below(departments)].code);
    std::vector<const Section*> sections;
    for (const Section& s : kSections)
        if (t.department == u(s.department) && s.since <= date)
            sections.push_back(&s);
    t.section = u(sections[rng.below(static_cast<int>(sections.size()))]->code);
}

QString jobFor(Rng& rng, const QString& department, const QDate& date) {
    switch (department.toInt()) {
    case 1:
    case 2:
        return QStringLiteral("1");
    case 3:
        return QStringLiteral("2");
    case 4:
        return QStringLiteral("4");
    case 5:
        return date >= kJobs[4].since && rng.chance(30) ? QStringLiteral("5") : QStringLiteral("3");
    default:
        return QStringLiteral("3");
    }
}

QString courseFor(Rng& rng, const Employee& e, const Transfer& t) {
    if (t.employeeClass != QLatin1String("01"))
        return QStringLiteral("2");
    if (t.job == QLatin1String("3") && t.date >= kCourses[2].since && rng.chance(20))
        return QStringLiteral("3");
    return e.education >= 5 ? QStringLiteral("1") : QStringLiteral("2");
}

QString ratingWord(Rng& rng) {
    const int r = rng.below(100);
    return r < 5 ? QStringLiteral("S") : r < 25 ? QStringLiteral("A") : r < 75 ? QStringLiteral("B")
                                                                         : r < 95 ? QStringLiteral("C")
                                                                                  : QStringLiteral("D");
}

Kana givenName(Rng& rng, bool male) { return male ? pick(rng, kMaleNames) : pick(rng, kFemaleNames); }

Employee makeEmployee(int index, int count, unsigned seed) {
    Rng rng(static_cast<std::uint64_t>(seed) * 1000003ull + static_cast<std::uint64_t>(index));
    Employee e;
    e.code = QStringLiteral("%1").arg(index + 1, 6, 10, QLatin1Char('0'));
    const bool male = rng.chance(60);
    e.sex = male ? QStringLiteral("2") : QStringLiteral("3");
    const Kana& surname = pick(rng, kSurnames);
    const Kana given = givenName(rng, male);
    e.name = u(surname.written) + u("　") + u(given.written);
    e.reading = u(surname.reading) + QLatin1Char(' ') + u(given.reading);

    // The last two of a larger company join after the earlier runs: they have no run rows yet.
    const bool newHire = count >= 30 && index >= count - 2;
    const int hireAges[] = {15, 18, 20, 20, 22, 24};
    e.education = newHire ? 5 : rng.between(2, 6);
    e.recruitment = newHire || rng.chance(70) ? QStringLiteral("1") : QStringLiteral("2");
    if (newHire) {
        e.birth = QDate(2002, rng.between(4, 12), rng.between(1, 28));
        e.hire = kLatestNewHire;
    } else {
        e.birth = QDate(rng.between(1960, 2001), rng.between(1, 12), 1).addDays(rng.below(28));
        int hireYear = e.birth.year() + hireAges[e.education - 1] + (e.birth.month() >= 4 ? 1 : 0);
        if (e.recruitment == QLatin1String("2"))
            hireYear += rng.between(2, 15);
        while (QDate(hireYear, 4, 1) > kLastTransfer && e.education > 2) {
            e.education = 2;
            hireYear = e.birth.year() + hireAges[1] + (e.birth.month() >= 4 ? 1 : 0);
        }
        hireYear = std::min(hireYear, 2024);
        e.hire = e.recruitment == QLatin1String("1") ? QDate(hireYear, 4, 1)
                                                     : QDate(hireYear, rng.between(1, 9), rng.chance(50) ? 1 : 16);
        if (e.hire > kLastTransfer)
            e.hire = QDate(2024, 4, 1);
    }
    const int age = completedYears(e.birth, QDate(2024, 12, 10));
    e.marital = age >= 30 ? (rng.chance(70) ? QStringLiteral("2") : QStringLiteral("3"))
                          : (rng.chance(20) ? QStringLiteral("2") : QStringLiteral("3"));
    e.household = rng.chance(3)                                             ? QStringLiteral("1")
                  : (male && e.marital == QLatin1String("2")) || age >= 40 ? QStringLiteral("2")
                                                                            : QStringLiteral("3");
    e.zip = QStringLiteral("%1-%2").arg(rng.between(100, 899)).arg(rng.between(0, 9999), 4, 10, QLatin1Char('0'));
    e.address1 = u(pick(rng, kCities)) + QStringLiteral("%1丁目%2-%3").arg(rng.between(1, 5)).arg(rng.between(1, 30)).arg(rng.between(1, 20));
    if (rng.chance(40))
        e.address2 = u(pick(rng, kBuildings)) + num(rng.between(1, 5) * 100 + rng.between(1, 9));
    e.phone = rng.chance(50) ? QStringLiteral("0%1-%2-%3").arg(rng.between(3, 6)).arg(rng.between(1000, 9999)).arg(rng.between(1000, 9999))
                             : QStringLiteral("090-%1-%2").arg(rng.between(1000, 9999)).arg(rng.between(1000, 9999));
    e.birthplace = u(pick(rng, kBirthplaces).code);
    e.housing = u(pick(rng, kHousing).code);
    if (e.recruitment == QLatin1String("2") && rng.chance(10))
        e.recruitment = QStringLiteral("3");
    if (rng.chance(90))
        e.freeItems[0] = u(pick(rng, kCommute).code);
    e.freeItems[1] = u(pick(rng, kBlood).code);
    e.freeItems[2] = u(pick(rng, kWorkplace).code);

    // A few have retired: before the first earlier run, on its very date, between the runs, or
    // after both.
    if (index % 12 == 7) {
        const QDate dates[] = {QDate(2023, 3, 31), kRunDates[0], QDate(2024, 9, 30), QDate(2024, 12, 20)};
        const QDate d = dates[(index / 12) % 4];
        if (e.hire.addYears(1) < d)
            e.retired = d;
    }

    // Transfers: joining, then up to five moves on 1 April or 1 October of later years.
    Transfer first;
    first.date = e.hire;
    first.reason = QStringLiteral("1");
    const bool regular = e.recruitment == QLatin1String("1") || rng.chance(70);
    first.employeeClass = regular ? QStringLiteral("01") : u(kClasses[rng.between(1, 3)].code);
    placeIn(rng, first.date, first);
    first.job = jobFor(rng, first.department, first.date);
    const int startGrades[] = {1, 1, 2, 2, 3, 4};
    first.grade = startGrades[e.education - 1];
    if (e.recruitment != QLatin1String("1"))
        first.grade = std::min(12, first.grade + completedYears(e.birth, e.hire) / 4 - 5);
    first.grade = std::max(1, regular ? first.grade : std::min(first.grade, 6));
    first.post = regular ? postForGrade(first.grade) : QStringLiteral("6");
    first.course = courseFor(rng, e, first);
    first.step = num(rng.between(1, 8));
    first.comment = e.recruitment == QLatin1String("1") ? u("新卒入社") : u("中途入社");
    e.transfers.push_back(first);

    const QDate limit = e.retired.isNull() ? kLastTransfer : std::min(kLastTransfer, e.retired.addDays(-1));
    std::vector<QDate> candidates;
    for (int y = e.hire.year() + 1; y <= limit.year(); ++y) {
        const QDate d(y, rng.chance(20) ? 10 : 4, 1);
        if (d <= limit && d > e.hire)
            candidates.push_back(d);
    }
    const int moves = std::min<int>(static_cast<int>(candidates.size() / 2), rng.between(3, 5));
    std::vector<QDate> chosen;
    for (int k = 0; k < moves && !candidates.empty(); ++k) {
        const int at = rng.below(static_cast<int>(candidates.size()));
        chosen.push_back(candidates[at]);
        candidates.erase(candidates.begin() + at);
    }
    std::sort(chosen.begin(), chosen.end());
    const double pace = 0.3 + rng.below(35) * 0.01;
    for (const QDate& d : chosen) {
        Transfer t = e.transfers.back();
        t.date = d;
        t.comment.clear();
        t.word = ratingWord(rng);
        t.reason = QStringLiteral("2");
        const bool isRegular = t.employeeClass == QLatin1String("01");
        if (!isRegular && rng.chance(20)) {
            t.employeeClass = QStringLiteral("01");
            t.reason = QStringLiteral("6");
        }
        // The grade follows the years since joining, at least one step per move.
        const int byTenure = first.grade + static_cast<int>(completedYears(e.hire, d) * pace);
        t.grade = std::min(t.employeeClass == QLatin1String("01") ? 20 : 6, std::max(t.grade + 1, byTenure));
        if (rng.chance(20)) {
            const QString before = t.department;
            placeIn(rng, d, t);
            if (t.department != before) {
                t.reason = QStringLiteral("4");
                t.comment = u("所属変更");
                t.job = jobFor(rng, t.department, d);
            }
        } else if (rng.chance(15)) {
            const QString before = t.section;
            Transfer moved = t;
            placeIn(rng, d, moved);
            if (moved.department == t.department && moved.section != before) {
                t.section = moved.section;
                t.reason = QStringLiteral("4");
            }
        }
        const QString post = t.employeeClass == QLatin1String("01") ? postForGrade(t.grade) : QStringLiteral("6");
        if (post != t.post) {
            t.post = post;
            t.reason = QStringLiteral("3");
        }
        t.course = courseFor(rng, e, t);
        t.step = num(rng.between(1, 20));
        e.transfers.push_back(t);
    }

    // Family: a spouse when married, children, now and then a parent.
    const QString surnameText = u(surname.written);
    const QString surnameReading = u(surname.reading);
    const QDate familyLimit(2024, 11, 30);
    auto member = [&](const char* relation, bool memberMale, const QDate& birth) {
        const Kana g = givenName(rng, memberMale);
        FamilyMember f;
        f.name = surnameText + u("　") + u(g.written);
        f.reading = surnameReading + QLatin1Char(' ') + u(g.reading);
        f.relation = u(relation);
        f.sex = memberMale ? QStringLiteral("2") : QStringLiteral("3");
        f.birth = std::min(birth, familyLimit);
        const int memberAge = completedYears(f.birth, QDate(2024, 12, 10));
        f.dependant = memberAge < 22 || rng.chance(30) ? QStringLiteral("2") : QStringLiteral("3");
        f.together = memberAge < 22 || rng.chance(40) ? QStringLiteral("2") : QStringLiteral("3");
        f.disability = rng.chance(3) ? QStringLiteral("2") : QStringLiteral("3");
        e.family.push_back(f);
    };
    if (e.marital == QLatin1String("2")) {
        member("1", !male, e.birth.addYears(rng.between(-4, 4)).addDays(rng.below(200)));
        if (age >= 28) {
            int sons = 0, daughters = 0;
            const int children = rng.below(3) + (rng.chance(30) ? 1 : 0);
            for (int k = 0; k < children; ++k) {
                const bool son = rng.chance(50);
                if ((son && sons == 2) || (!son && daughters == 2))
                    continue;
                const QDate birth = e.birth.addYears(rng.between(26, 38)).addDays(rng.below(300));
                if (birth > familyLimit)
                    continue;
                member(son ? (sons++ == 0 ? "2" : "3") : (daughters++ == 0 ? "4" : "5"), son, birth);
            }
        }
    }
    if (rng.chance(8)) {
        const bool father = rng.chance(50);
        member(father ? "6" : "7", father, e.birth.addYears(-rng.between(25, 32)).addDays(-rng.below(300)));
    }

    // Qualifications: most hold a driving licence, some a few more.
    const QDate adult = e.birth.addYears(18);
    const QDate qualificationLimit(2024, 10, 31);
    if (adult < qualificationLimit) {
        for (int k = 0; k < 12 && e.qualifications.size() < 3; ++k) {
            if (!rng.chance(k == 0 ? 70 : 8))
                continue;
            Qualification q;
            q.code = u(kQualifications[k].code);
            const bool fits = (k <= 2 && first.department == QLatin1String("2")) || (k == 3 || k == 4 || k == 11);
            q.need = rng.chance(5) ? QStringLiteral("1") : fits || k == 0 ? QStringLiteral("2") : QStringLiteral("3");
            q.acquired = rng.dateBetween(adult, qualificationLimit);
            e.qualifications.push_back(q);
        }
    }
    return e;
}

// ---- writing ----

void writeNamed(CompanyConnection& c, const char* table, const char* nameColumn, const Named* items, std::size_t n,
                bool dated) {
    QStringList columns = {QStringLiteral("Code"), u(nameColumn)};
    if (dated)
        columns << QStringLiteral("設定年月日");
    Inserter insert(c, u(table), columns);
    for (std::size_t i = 0; i < n; ++i) {
        QVariantList row = {u(items[i].code), u(items[i].name)};
        if (dated)
            row << items[i].since;
        insert(row);
    }
}

template <std::size_t N>
void writeNamed(CompanyConnection& c, const char* table, const char* nameColumn, const Named (&items)[N], bool dated) {
    writeNamed(c, table, nameColumn, items, N, dated);
}

void writePersonnelMasters(CompanyConnection& c) {
    for (const Options& o : kOptionMasters) {
        Inserter insert(c, u(o.table), {QStringLiteral("Code"), u(o.column)});
        insert({QStringLiteral("1"), u("－")});
        insert({QStringLiteral("2"), u(o.two)});
        insert({QStringLiteral("3"), u(o.three)});
    }
    writeNamed(c, "所属大マスタ", "所属大", kDepartments, true);
    {
        Inserter insert(c, "所属小マスタ", "所属大,Code,所属小,設定年月日");
        for (const Section& s : kSections)
            insert({u(s.department), u(s.code), u(s.name), s.since});
    }
    writeNamed(c, "役職マスタ", "役職", kPosts, true);
    writeNamed(c, "職種マスタ", "職種", kJobs, true);
    writeNamed(c, "コースマスタ", "コース", kCourses, true);
    writeNamed(c, "社員区分マスタ", "社員区分", kClasses, true);
    writeNamed(c, "異動事由マスタ", "異動事由", kReasons, false);
    writeNamed(c, "続柄マスタ", "続柄", kRelations, false);
    writeNamed(c, "資格・免許マスタ", "資格・免許", kQualifications, false);
    writeNamed(c, "最終学歴マスタ", "最終学歴", kEducation, false);
    writeNamed(c, "出身地マスタ", "出身地", kBirthplaces, false);
    writeNamed(c, "住宅区分マスタ", "住宅区分", kHousing, false);
    writeNamed(c, "採用区分マスタ", "採用区分", kRecruitment, false);
    writeNamed(c, "自由マスタ1", "自由1", kCommute, false);
    writeNamed(c, "自由マスタ2", "自由2", kBlood, false);
    writeNamed(c, "自由マスタ3", "自由3", kWorkplace, false);
    c.exec(u("UPDATE 会社テーブル SET 自由マスタ1 = ?, 自由マスタ2 = ?, 自由マスタ3 = ?, 自由マスタ4 = ?, 自由マスタ5 = ?"),
           {u(kFreeItemNames[0]), u(kFreeItemNames[1]), u(kFreeItemNames[2]), u(kFreeItemNames[3]),
            u(kFreeItemNames[4])});
}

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
                    s.automatic ? u("自動入力") : u("実行時入力"), u(kKindNames[s.kind - 1]) + u("係数"), s.a, s.b});
    }
    for (const bonus::CoefficientKind& k : bonus::coefficientKinds()) {
        if (!k.table)
            continue;
        Inserter insert(c, u(k.table), {u("配分区分"), u("配分基準"), u(k.keyColumn), u("係数値")});
        for (const CoefficientRow& r : tables.rows(k.number))
            insert({r.category, r.basis, r.key, r.value});
    }
    {
        Inserter insert(c, "S評価2テーブル", "評語タイプ,Code,評語");
        for (const auto& [scale, grades] : kScales)
            for (std::size_t g = 0; g < grades.size(); ++g)
                insert({u(scale), num(static_cast<int>(g) + 1), u(grades[g])});
    }
    {
        Inserter stages(c, "S係数評価段階設定", "配分区分,配分基準,評語タイプ");
        Inserter grades(c, "S係数評価", "配分区分,配分基準,評価,係数値,評価Code");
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
            if (!same(p.how, "3"))
                continue;
            const std::vector<const char*>& list = gradesOf(p.scale);
            for (std::size_t g = 0; g < list.size(); ++g)
                byGrade({u(p.category), u(p.basis), u(list[g]), payCoefficient(u(list[g])), num(static_cast<int>(g) + 1)});
        }
    }
    {
        Inserter insert(c, "S基礎額設定", "配分区分,配分基準,算定方式,処理区分,設定方法,一律金額");
        for (const BaseSetting& b : kBaseSettings)
            insert({u(b.category), u(b.basis), u(b.method), u(b.slot), u(b.how),
                    same(b.how, "2") ? QVariant(b.uniform) : QVariant()});
        Inserter basic(c, "S基礎額基本給", "配分区分,配分基準,算定方式,処理区分,基本給");
        Inserter allowance(c, "S基礎額手当", "配分区分,配分基準,算定方式,処理区分,手当");
        for (const WageItem& w : kWageItems)
            (w.allowance() ? allowance : basic)({u(w.category), u(w.basis), u(w.method), u(w.slot), u(kWageItemNames[w.item])});
    }
    {
        Inserter dates(c, "Sデータ取込年月日運用", "基準日,年齢算出年月日,勤続年数算出年月日,賞与の内容");
        Inserter units(c, "Tanka_hasuu", "単価,端数処理,基準日");
        Inserter groups(c, "S配分基準グループＹＮ", "基準日");
        const char* const contents[] = {"2024年夏季賞与", "2024年冬季賞与"};
        for (int r = 0; r < 2; ++r) {
            dates({kRunDates[r], kRunDates[r], kServiceDates[r], u(contents[r])});
            units({u(kUnits[r]), u(kRoundings[r]), kRunDates[r]});
            groups({kRunDates[r]});
        }
        Inserter design(c, "Sデータ取込年月日設計", "基準日,年齢算出年月日,勤続年数算出年月日");
        design({QDate(2024, 3, 15), QDate(2024, 3, 15), QDate(2024, 3, 1)});
    }
    {
        // The pay-coefficient setting as the per-person calculation of each earlier run used it.
        Inserter setting(c, "Sshikyuukeisuu", "配分区分,配分基準,設定方法,評語タイプ,一律係数,基準日");
        Inserter grades(c, "SshikyuukeisuuHA", "配分区分,配分基準,評価,支給係数,評価Code,基準日");
        for (const QDate& d : kRunDates) {
            for (const PaySetting& p : kPaySettings) {
                const bool used = std::any_of(std::begin(kBases), std::end(kBases), [&](const Basis& b) {
                    return same(b.category, p.category) && same(b.code, p.basis) && b.shown && b.methods[0];
                });
                if (!used)
                    continue;
                setting({u(p.category), u(p.basis), u(p.how), orNull(u(p.scale)), p.uniform, d});
                if (!same(p.how, "3"))
                    continue;
                const std::vector<const char*>& list = gradesOf(p.scale);
                for (std::size_t g = 0; g < list.size(); ++g)
                    grades({u(p.category), u(p.basis), u(list[g]), payCoefficient(u(list[g])),
                            num(static_cast<int>(g) + 1), d});
            }
        }
    }
}

// Wage items of an employee on a wage date.
std::array<int, 4> wageOn(const Employee& e, const Transfer& t, const QDate& d) {
    std::array<int, 4> w = {0, 0, 0, 0};
    const int age = completedYears(e.birth, d);
    if (t.employeeClass == QLatin1String("01")) {
        w[Basic] = (140000 + t.grade * 8500 + std::max(0, age - 18) * 1200) / 100 * 100;
        w[Ability] = t.grade * 5000;
        const int posts[] = {80000, 60000, 50000, 20000, 10000, 0};
        w[PostAllowance] = posts[t.post.toInt() - 1];
        w[FamilyAllowance] = e.dependants() * 8000;
    } else {
        w[Basic] = 160000 + t.grade * 3000;
    }
    return w;
}

// The allocation basis (index into kBases) of an employee in a run.
int assignment(const Transfer& t) {
    if (t.employeeClass != QLatin1String("01"))
        return 3;
    if (t.post.toInt() <= 3)
        return 2;
    return t.department == QLatin1String("3") ? 1 : 0;
}

double roundAmount(double v, int run) { return run == 0 ? std::floor(v / 100.0) * 100.0 : std::floor(v + 0.5); }

// What the settings say for one basis and calculation method, resolved once.
struct MethodSetup {
    struct Kind {
        bool set = false, automatic = false, a = false, b = false;
    } kinds[18];
    bool usesA = false, usesB = false;
    const BaseSetting* base[2] = {nullptr, nullptr};  // A, B
    std::vector<WageKind> items[2];
};

struct BasisSetup {
    QString category, code;
    MethodSetup methods[2];
    const PaySetting* pay = nullptr;
};

std::vector<BasisSetup> resolveSettings() {
    std::vector<BasisSetup> setups;
    for (const Basis& b : kBases) {
        BasisSetup s;
        s.category = u(b.category);
        s.code = u(b.code);
        for (int m = 0; m < 2; ++m) {
            const char* method = m == 0 ? "1" : "2";
            MethodSetup& ms = s.methods[m];
            for (const KindSetting& k : kKindSettings) {
                if (!same(k.category, b.category) || !same(k.basis, b.code) || !same(k.method, method))
                    continue;
                ms.kinds[k.kind - 1] = {true, k.automatic, k.a, k.b};
                ms.usesA = ms.usesA || k.a;
                ms.usesB = ms.usesB || k.b;
            }
            for (const BaseSetting& bs : kBaseSettings)
                if (same(bs.category, b.category) && same(bs.basis, b.code) && same(bs.method, method))
                    ms.base[bs.slot[0] - '1'] = &bs;
            for (const WageItem& w : kWageItems)
                if (same(w.category, b.category) && same(w.basis, b.code) && same(w.method, method))
                    ms.items[w.slot[0] - '1'].push_back(w.item);
        }
        for (const PaySetting& p : kPaySettings)
            if (same(p.category, b.category) && same(p.basis, b.code))
                s.pay = &p;
        setups.push_back(std::move(s));
    }
    return setups;
}

// The evaluation results of an employee: the bonus grade per date ("01") and, for some, a
// pay-rise grade ("03"). Drawn from their own sequence, so that the personnel file (which stores
// them) and the bonus file (which copies the grade into the earlier runs) agree.
struct Evaluations {
    QString bonus[std::size(kEvaluationDates)];
    QString payRise[std::size(kEvaluationDates)];

    Evaluations(const Employee& e, int index, unsigned seed) {
        Rng rng(static_cast<std::uint64_t>(seed) * 7919ull + static_cast<std::uint64_t>(index) + 17ull);
        for (std::size_t i = 0; i < std::size(kEvaluationDates); ++i) {
            const EvaluationDate& ed = kEvaluationDates[i];
            if (!e.employedOn(ed.date))
                continue;
            if (ed.bonus)
                bonus[i] = ratingWord(rng);
            if (ed.payRise && rng.chance(15))
                payRise[i] = ratingWord(rng);
        }
    }
    // The grade of the latest bonus evaluation before a run.
    QString before(const QDate& run) const {
        QString grade;
        for (std::size_t i = 0; i < std::size(kEvaluationDates); ++i)
            if (kEvaluationDates[i].date < run && !bonus[i].isEmpty())
                grade = bonus[i];
        return grade;
    }
};

QString employeeCode(int number) { return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')); }

// The personnel file: the employee records and their sub-tables, and the evaluation results.
class PersonnelWriter {
public:
    PersonnelWriter(CompanyConnection& c, unsigned seed)
        : seed_(seed),
          person_(c, "履歴書テーブル",
                  "社員Code,氏名,フリガナ,性別,婚姻区分,世帯主区分,生年月日,入社日,最終学歴,郵便番号,住所1,住所2,"
                  "電話番号,fax番号,出身地,住宅区分,採用区分,退職フラグ,退職日,自由1,自由2,自由3,自由4,自由5"),
          transfer_(c, "異動テーブル", "社員Code,異動日,異動事由,社員区分,所属大,所属小,役職,職種,コース,等級,号俸,評語,コメント"),
          family_(c, "家族テーブル", "社員Code,氏名,フリガナ,続柄,性別,生年月日,扶養,同居,障害"),
          qualification_(c, "資格・免許テーブル", "社員Code,資格・免許,業務必要性,取得年月日"),
          evaluation_(c, "Ｈ評価実績", "社員Code,基準日,分類Code,評価") {
        for (std::size_t i = 0; i < std::size(kEvaluationDates); ++i)
            evaluationDates_[i] = iso(kEvaluationDates[i].date);
    }

    void write(const Employee& e, int index) {
        person_({e.code, e.name, e.reading, e.sex, e.marital, e.household, iso(e.birth), iso(e.hire), num(e.education),
                 e.zip, e.address1, orNull(e.address2), e.phone, QVariant(), e.birthplace, e.housing, e.recruitment,
                 e.retired.isNull() ? 0 : 1, isoOrNull(e.retired), orNull(e.freeItems[0]),
                 orNull(e.freeItems[1]), orNull(e.freeItems[2]), orNull(e.freeItems[3]), orNull(e.freeItems[4])});
        for (const Transfer& t : e.transfers)
            transfer_({e.code, iso(t.date), t.reason, t.employeeClass, t.department, t.section, t.post, t.job, t.course,
                       num(t.grade), t.step, orNull(t.word), orNull(t.comment)});
        for (const FamilyMember& f : e.family)
            family_({e.code, f.name, f.reading, f.relation, f.sex, iso(f.birth), f.dependant, f.together, f.disability});
        for (const Qualification& q : e.qualifications)
            qualification_({e.code, q.code, q.need, iso(q.acquired)});
        const Evaluations results(e, index, seed_);
        for (std::size_t i = 0; i < std::size(kEvaluationDates); ++i) {
            if (!results.bonus[i].isEmpty())
                evaluation_({e.code, evaluationDates_[i], QStringLiteral("01"), results.bonus[i]});
            if (!results.payRise[i].isEmpty())
                evaluation_({e.code, evaluationDates_[i], QStringLiteral("03"), results.payRise[i]});
        }
    }

private:
    unsigned seed_;
    QString evaluationDates_[std::size(kEvaluationDates)];
    Inserter person_, transfer_, family_, qualification_, evaluation_;
};

// The wage file: the basic-pay and allowance items on each wage date.
class WageWriter {
public:
    explicit WageWriter(CompanyConnection& c)
        : basicPay_(c, "C新賃金体系基本給", "社員Code,基準日,基本給,金額"),
          allowance_(c, "C新賃金体系手当", "社員Code,基準日,手当,金額") {
        for (const char* name : kWageItemNames)
            itemNames_ << u(name);
        for (std::size_t i = 0; i < std::size(kWageDates); ++i)
            wageDates_[i] = iso(kWageDates[i]);
    }

    void write(const Employee& e) {
        for (std::size_t i = 0; i < std::size(kWageDates); ++i) {
            const QDate& d = kWageDates[i];
            if (!e.employedOn(d))
                continue;
            const std::array<int, 4> w = wageOn(e, *e.inForce(d), d);
            for (int item = Basic; item <= FamilyAllowance; ++item)
                if (item == Basic || w[item] != 0)
                    (item >= PostAllowance ? allowance_ : basicPay_)({e.code, wageDates_[i], itemNames_[item], w[item]});
        }
    }

private:
    QStringList itemNames_;
    QString wageDates_[std::size(kWageDates)];
    Inserter basicPay_, allowance_;
};

// The bonus file: the run rows of the two earlier base dates.
class RunWriter {
public:
    RunWriter(CompanyConnection& c, const CoefficientTables& tables, unsigned seed)
        : seed_(seed),
          tables_(tables),
          setups_(resolveSettings()),
          assignment_(c, "S配分基準対応社員", "社員Code,配分区分,配分基準,基準日,個人別計算,総額配分,金一封,特別加算金,合計"),
          perPerson_(c, u("S実行個人別計算"), runColumns(QStringLiteral("支給係数,計算額Ａ,計算額Ｂ,合計"))),
          total_(c, u("S実行総額配分"), runColumns(QStringLiteral("賞与係数,点数Ａ,点数Ｂ,支給対象額計,合計"))) {
        for (int r = 0; r < 2; ++r)
            runDates_[r] = iso(kRunDates[r]);
    }

    void write(const Employee& e, int index) {
        const Evaluations results(e, index, seed_);
        Rng rng(static_cast<std::uint64_t>(seed_) * 104729ull + static_cast<std::uint64_t>(index) + 5ull);
        for (int r = 0; r < 2; ++r)
            if (e.employedOn(kRunDates[r]))
                writeRun(e, r, results.before(kRunDates[r]), rng);
    }

private:
    static QStringList runColumns(const QString& tail) {
        QStringList columns = u("社員Code,配分区分,配分基準,基準日,基礎額Ａ,基礎額Ｂ").split(QLatin1Char(','));
        for (const bonus::CoefficientKind& k : bonus::coefficientKinds())
            columns << k.run();
        columns << QStringLiteral("評価");
        columns << tail.split(QLatin1Char(','));
        return columns;
    }

    static int baseAmount(const Employee& e, const MethodSetup& ms, int slot, const QDate& d) {
        const BaseSetting* s = ms.base[slot];
        if (!s)
            return 10000;
        if (same(s->how, "2"))
            return s->uniform;
        if (same(s->how, "1"))
            return kEnteredBaseAmount;
        // Wage items at the latest wage date on or before the run.
        const QDate* wageDate = nullptr;
        for (const QDate& w : kWageDates)
            if (w <= d && e.employedOn(w))
                wageDate = &w;
        if (!wageDate)
            return 0;
        const std::array<int, 4> w = wageOn(e, *e.inForce(*wageDate), *wageDate);
        int sum = 0;
        for (WageKind item : ms.items[slot])
            sum += w[item];
        return sum;
    }

    void writeRun(const Employee& e, int run, const QString& grade, Rng& rng) {
        const QDate d = kRunDates[run];
        const Transfer& t = *e.inForce(d);
        const int basisIdx = assignment(t);
        const Basis& basis = kBases[basisIdx];
        const BasisSetup& setup = setups_[basisIdx];
        const QString keys[] = {num(completedYears(e.birth, d)), num(completedYears(e.hire, kServiceDates[run])),
                                num(t.grade), QString(), QString(), t.employeeClass, t.department, t.post, t.job,
                                t.course, e.freeItems[0], e.freeItems[1], e.freeItems[2], e.freeItems[3],
                                e.freeItems[4]};
        double amounts[2] = {0, 0};
        for (int m = 0; m < 2; ++m) {
            if (!basis.methods[m])
                continue;
            const MethodSetup& ms = setup.methods[m];
            const int baseA = baseAmount(e, ms, 0, d);
            const int baseB = baseAmount(e, ms, 1, d);
            double productA = 1, productB = 1;
            QVariantList row = {e.code, setup.category, setup.code, runDates_[run], baseA, baseB};
            for (int k = 1; k <= 18; ++k) {
                const MethodSetup::Kind& kind = ms.kinds[k - 1];
                double v = 1;
                if (kind.set) {
                    if (!kind.automatic)  // entered at run time
                        v = k == 5 ? (rng.chance(10) ? 0.95 : 1.0) : round3(0.9 + rng.below(21) * 0.01);
                    else if (k == 4)
                        v = grade.isEmpty() ? 1.0 : evaluationCoefficient(grade);
                    else
                        v = tables_.lookup(k, basisIdx, keys[k - 1]).value_or(1.0);
                    productA *= kind.a ? v : 1.0;
                    productB *= kind.b ? v : 1.0;
                }
                row << v;
            }
            row << grade;
            const double partA = ms.usesA ? round4(baseA * productA) : 0;
            const double partB = ms.usesB ? round4(baseB * productB) : 0;
            if (m == 0) {
                double pay = 1.0;
                if (setup.pay)
                    pay = same(setup.pay->how, "3") ? payCoefficient(grade) : setup.pay->uniform;
                amounts[0] = roundAmount((partA + partB) * pay, run);
                row << pay << partA << partB << qint64(amounts[0]);
                perPerson_(row);
            } else {
                const double points = round4(partA + partB);
                amounts[1] = roundAmount(points * basis.unitPrice[run], run);
                row << basis.unitPrice[run] << partA << partB << points << qint64(amounts[1]);
                total_(row);
            }
        }
        const qint64 lump = basis.methods[2] ? (basisIdx == 3 ? (run == 0 ? 30000 : 50000) : 10000) : 0;
        const qint64 special = basis.methods[3] && rng.chance(15) ? (rng.chance(50) ? 5000 : 10000) : 0;
        const qint64 perPerson = qint64(amounts[0]), total = qint64(amounts[1]);
        assignment_({e.code, setup.category, setup.code, runDates_[run], perPerson, total, lump, special,
                     perPerson + total + lump + special});
    }

    unsigned seed_;
    const CoefficientTables& tables_;
    const std::vector<BasisSetup> setups_;
    QString runDates_[2];
    Inserter assignment_, perPerson_, total_;
};

}  // namespace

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
        writePersonnelMasters(c);
        PersonnelWriter writer(c, seed);
        for (int i = 0; i < employees; ++i)
            writer.write(makeEmployee(i, employees, seed), i);
    });
    fill.run(files.wage(), [&](CompanyConnection& c) {
        WageWriter writer(c);
        for (int i = 0; i < employees; ++i)
            writer.write(makeEmployee(i, employees, seed));
    });
    fill.run(files.evaluation(), [&](CompanyConnection& c) {
        // Every employee on an evaluation sheet, evaluated by one of the twenty before.
        Inserter sheet(c, "H評価シート対応社員", "社員Code");
        Inserter input(c, "H評価入力", "社員Code,評価者Code");
        for (int n = 1; n <= employees; ++n) {
            sheet({employeeCode(n)});
            if (n > 1)
                input({employeeCode(n), employeeCode((n - 2) % std::min(n - 1, 20) + 1)});
        }
        // Evaluation sheet groups, one per department, with evaluators from the first employees.
        Inserter groups(c, "H評価シート対応グループ", "評価シートCode,グループCode,１次評価者,２次評価者");
        for (int d = 1; d <= 6; ++d)
            groups({QStringLiteral("01"), code2(d), employeeCode(std::min(d, employees)),
                    employeeCode(std::min(d + 6, employees))});
    });
    fill.run(files.bonus(), [&](CompanyConnection& c) {
        const CoefficientTables tables;
        writeSettings(c, tables);
        {
            RunWriter writer(c, tables, seed);
            for (int i = 0; i < employees; ++i)
                writer.write(makeEmployee(i, employees, seed), i);
        }
        // The budget and totals of each earlier run, from its assignment rows.
        c.exec(u("INSERT INTO S実行予算 (配分区分,配分基準,基準日,予算総額,総額配分予算,個人別計算合計,総額配分合計,金一封合計,"
                 "特別加算金合計) SELECT 配分区分, 配分基準, 基準日, SUM(合計), SUM(総額配分), SUM(個人別計算), SUM(総額配分), "
                 "SUM(金一封), SUM(特別加算金) FROM S配分基準対応社員 GROUP BY 基準日, 配分区分, 配分基準"));
    });
    fill.finish();
}

}  // namespace db
