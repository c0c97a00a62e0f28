// The demonstration company's employees: drawn from the seed with their history, family,
// qualifications and evaluation results, and written to the personnel file.
#include "tools/company/DemoData.h"

#include <algorithm>

namespace db::demo {

namespace {

// ---- names: written form and the reading in half-width katakana, as the record editor stores it ----

struct Kana {
    const char* written;
    const char* reading;
};
// pick draws by position, so adding or reordering entries changes who gets which name for a given
// seed. Later draws stay as they were, because each pick uses up one number whatever the table's
// length.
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

// The array is taken by reference so that its length N is deduced and the index always stays in
// range.
template <typename T, std::size_t N>
const T& pick(Rng& rng, const T (&items)[N]) {
    return items[rng.below(static_cast<int>(N))];
}

// The thresholds are tested from the highest down, so the first match wins: grade 16 gives "3",
// grade 7 falls through to "6".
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
    // Relies on the newest department being the last of the seven entries: before its start date
    // the draw covers only the first six.
    const int departments = date >= kDepartments[6].since ? 7 : 6;
    t.department = u(kDepartments[rng.below(departments)].code);
    // At least one section of the drawn department must be open on the date, because below(0)
    // would divide by zero. The seventh department and its only section start on the same day,
    // which keeps this true.
    std::vector<const Section*> sections;
    for (const Section& s : kSections)
        if (t.department == u(s.department) && s.since <= date)
            sections.push_back(&s);
    t.section = u(sections[rng.below(static_cast<int>(sections.size()))]->code);
}

// Only department 5 involves a draw, and only from the date its second job exists; in the other
// cases the random sequence does not advance.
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

// Reads the class, job and date of the transfer, so those must be final before the call. A class
// other than "01" gives "2" whatever the education.
QString courseFor(Rng& rng, const Employee& e, const Transfer& t) {
    if (t.employeeClass != QLatin1String("01"))
        return QStringLiteral("2");
    if (t.job == QLatin1String("3") && t.date >= kCourses[2].since && rng.chance(20))
        return QStringLiteral("3");
    return e.education >= 5 ? QStringLiteral("1") : QStringLiteral("2");
}

Kana givenName(Rng& rng, bool male) { return male ? pick(rng, kMaleNames) : pick(rng, kFemaleNames); }

}  // namespace

// One draw from 0 to 99 split at 5, 25, 75 and 95: S 5%, A 20%, B 50%, C 20%, D 5%.
QString ratingWord(Rng& rng) {
    const int r = rng.below(100);
    return r < 5 ? QStringLiteral("S") : r < 25 ? QStringLiteral("A") : r < 75 ? QStringLiteral("B")
                                                                         : r < 95 ? QStringLiteral("C")
                                                                                  : QStringLiteral("D");
}

// The result depends only on the three arguments, since each employee has a generator of its own.
// That lets the writers of different files draw the same person again, in any order, without
// sharing anything. The draws form one sequence: adding, removing or moving one changes everything
// drawn after it for that employee, and so the data that a given seed produces.
Employee makeEmployee(int index, int count, unsigned seed) {
    // The factor is larger than the highest index, 999998, so no two pairs of seed and index start
    // from the same state.
    Rng rng(static_cast<std::uint64_t>(seed) * 1000003ull + static_cast<std::uint64_t>(index));
    Employee e;
    // Index 0 becomes "000001". Six digits hold up to 999999, the largest count fillDemoCompany
    // accepts.
    e.code = QStringLiteral("%1").arg(index + 1, 6, 10, QLatin1Char('0'));
    const bool male = rng.chance(60);
    e.sex = male ? QStringLiteral("2") : QStringLiteral("3");
    const Kana& surname = pick(rng, kSurnames);
    const Kana given = givenName(rng, male);
    e.name = u(surname.written) + u("　") + u(given.written);
    e.reading = u(surname.reading) + QLatin1Char(' ') + u(given.reading);

    // The last two of a larger company join after the earlier runs: they have no run rows yet.
    const bool newHire = count >= 30 && index >= count - 2;
    // Indexed by education minus one: education 5 joins at 22.
    const int hireAges[] = {15, 18, 20, 20, 22, 24};
    e.education = newHire ? 5 : rng.between(2, 6);
    e.recruitment = newHire || rng.chance(70) ? QStringLiteral("1") : QStringLiteral("2");
    if (newHire) {
        e.birth = QDate(2002, rng.between(4, 12), rng.between(1, 28));
        e.hire = kLatestNewHire;
    } else {
        e.birth = QDate(rng.between(1960, 2001), rng.between(1, 12), 1).addDays(rng.below(28));
        // Joining is on 1 April, so those born from April on wait one more year to reach the age.
        // Born in June 1980 with education 5 gives 1980 + 22 + 1 = 2003; born in February 1980
        // gives 2002.
        int hireYear = e.birth.year() + hireAges[e.education - 1] + (e.birth.month() >= 4 ? 1 : 0);
        if (e.recruitment == QLatin1String("2"))
            hireYear += rng.between(2, 15);
        // Someone too young for a long education is given the shorter one instead, which also
        // drops the extra years of a later joiner. Born in May 2001 with education 6 gives 2026,
        // which becomes 2001 + 18 + 1 = 2020. Setting education to 2 ends the loop after one pass.
        while (QDate(hireYear, 4, 1) > kLastTransfer && e.education > 2) {
            e.education = 2;
            hireYear = e.birth.year() + hireAges[1] + (e.birth.month() >= 4 ? 1 : 0);
        }
        // Still needed for those who had education 2 from the start: the loop skips them, and up
        // to 15 added years can take them past 2024.
        hireYear = std::min(hireYear, 2024);
        e.hire = e.recruitment == QLatin1String("1") ? QDate(hireYear, 4, 1)
                                                     : QDate(hireYear, rng.between(1, 9), rng.chance(50) ? 1 : 16);
        if (e.hire > kLastTransfer)
            e.hire = QDate(2024, 4, 1);
    }
    // Age on the date of the second earlier run rather than today, so the data does not depend on
    // when the tool is run.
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
    // Comes after the joining date, which was worked out by testing for "2". The tests further
    // down compare with "1", so "3" is treated like "2" from here on.
    if (e.recruitment == QLatin1String("2") && rng.chance(10))
        e.recruitment = QStringLiteral("3");
    // The last two free items are never filled here and are stored as null.
    if (rng.chance(90))
        e.freeItems[0] = u(pick(rng, kCommute).code);
    e.freeItems[1] = u(pick(rng, kBlood).code);
    e.freeItems[2] = u(pick(rng, kWorkplace).code);

    // A few have retired: before the first earlier run, on its very date, between the runs, or
    // after both.
    if (index % 12 == 7) {
        const QDate dates[] = {QDate(2023, 3, 31), kRunDates[0], QDate(2024, 9, 30), QDate(2024, 12, 20)};
        // Indexes 7, 19, 31 and 43 take the four dates in turn, and 55 starts over.
        const QDate d = dates[(index / 12) % 4];
        // Anyone with a year or less of service by that date stays employed, which also keeps
        // retirement after joining.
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
    // Later joiners get credit for age. At 40 with education 5 the grade is 3 + 40 / 4 - 5 = 8,
    // and 12 is the ceiling. At 19 with education 2 it is 1 + 4 - 5 = 0, which the next statement
    // raises to 1.
    if (e.recruitment != QLatin1String("1"))
        first.grade = std::min(12, first.grade + completedYears(e.birth, e.hire) / 4 - 5);
    first.grade = std::max(1, regular ? first.grade : std::min(first.grade, 6));
    first.post = regular ? postForGrade(first.grade) : QStringLiteral("6");
    first.course = courseFor(rng, e, first);
    first.step = num(rng.between(1, 8));
    first.comment = e.recruitment == QLatin1String("1") ? u("新卒入社") : u("中途入社");
    e.transfers.push_back(first);

    // The last possible move is the day before retirement, so no transfer falls on or after the
    // retirement date.
    const QDate limit = e.retired.isNull() ? kLastTransfer : std::min(kLastTransfer, e.retired.addDays(-1));
    std::vector<QDate> candidates;
    for (int y = e.hire.year() + 1; y <= limit.year(); ++y) {
        const QDate d(y, rng.chance(20) ? 10 : 4, 1);
        if (d <= limit && d > e.hire)
            candidates.push_back(d);
    }
    // At most half of the candidate dates are used, so a short career has few moves: four
    // candidates allow two, a single one allows none.
    const int moves = std::min<int>(static_cast<int>(candidates.size() / 2), rng.between(3, 5));
    std::vector<QDate> chosen;
    for (int k = 0; k < moves && !candidates.empty(); ++k) {
        const int at = rng.below(static_cast<int>(candidates.size()));
        chosen.push_back(candidates[at]);
        // A chosen date is taken out of the list, so no employee has two transfers on one day.
        candidates.erase(candidates.begin() + at);
    }
    // Each move below builds on the one before it, and Employee::inForce returns the last entry
    // not after a date, so the transfers must be in ascending order.
    std::sort(chosen.begin(), chosen.end());
    // Grades gained per year of service, from 0.30 to 0.64, fixed for the whole career.
    const double pace = 0.3 + rng.below(35) * 0.01;
    for (const QDate& d : chosen) {
        // Starts as a copy of the previous state, so whatever a move does not change carries over.
        // The comment belongs to a single move and is cleared.
        Transfer t = e.transfers.back();
        t.date = d;
        t.comment.clear();
        t.word = ratingWord(rng);
        // The reason is overwritten as the steps below find something more specific: "6" for a
        // change of class, "4" for a new placement and finally "3" for a new post, which wins over
        // the others.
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
            // The draw is made on a copy and only a different section of the same department is
            // taken from it. Any other outcome leaves the transfer as it was, so such moves happen
            // less often than the 15% suggests.
            Transfer moved = t;
            placeIn(rng, d, moved);
            if (moved.department == t.department && moved.section != before) {
                t.section = moved.section;
                t.reason = QStringLiteral("4");
            }
        }
        // Worked out after class and grade are settled. Someone who has just moved to class "01"
        // at grade 9 goes from post "6" to "5", and the reason becomes "3".
        const QString post = t.employeeClass == QLatin1String("01") ? postForGrade(t.grade) : QStringLiteral("6");
        if (post != t.post) {
            t.post = post;
            t.reason = QStringLiteral("3");
        }
        // Must follow the changes of class and job, which courseFor reads.
        t.course = courseFor(rng, e, t);
        t.step = num(rng.between(1, 20));
        e.transfers.push_back(t);
    }

    // Family: a spouse when married, children, now and then a parent.
    const QString surnameText = u(surname.written);
    const QString surnameReading = u(surname.reading);
    const QDate familyLimit(2024, 11, 30);
    // Appends one relative with the employee's surname, drawing from the employee's own sequence,
    // so the order of the calls matters.
    auto member = [&](const char* relation, bool memberMale, const QDate& birth) {
        const Kana g = givenName(rng, memberMale);
        FamilyMember f;
        f.name = surnameText + u("　") + u(g.written);
        f.reading = surnameReading + QLatin1Char(' ') + u(g.reading);
        f.relation = u(relation);
        f.sex = memberMale ? QStringLiteral("2") : QStringLiteral("3");
        f.birth = std::min(birth, familyLimit);
        const int memberAge = completedYears(f.birth, QDate(2024, 12, 10));
        // Below 22 a relative is always a dependant living in the household, and no number is
        // drawn for either. From 22 on the chances are 30% and 40%. Employee::dependants counts
        // the value "2".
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
                // Relation codes exist for two sons and two daughters only, so a third child of
                // the same sex is left out and the family ends up smaller than the number drawn.
                if ((son && sons == 2) || (!son && daughters == 2))
                    continue;
                const QDate birth = e.birth.addYears(rng.between(26, 38)).addDays(rng.below(300));
                if (birth > familyLimit)
                    continue;
                // The counters are raised while the code is chosen: the first son gets "2" and the
                // second "3", the daughters "4" and "5".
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
    // dateBetween needs a start that is not after its end, because it draws below the number of
    // days plus one.
    if (adult < qualificationLimit) {
        // Each entry is considered once, so no qualification repeats, and the walk stops after
        // three. The first has a 70% chance, the others 8% each.
        for (int k = 0; k < 12 && e.qualifications.size() < 3; ++k) {
            if (!rng.chance(k == 0 ? 70 : 8))
                continue;
            Qualification q;
            q.code = u(kQualifications[k].code);
            // Compares positions in kQualifications, not codes, so reordering that table changes
            // the meaning. The department is the one at joining, whatever moves followed.
            const bool fits = (k <= 2 && first.department == QLatin1String("2")) || (k == 3 || k == 4 || k == 11);
            q.need = rng.chance(5) ? QStringLiteral("1") : fits || k == 0 ? QStringLiteral("2") : QStringLiteral("3");
            q.acquired = rng.dateBetween(adult, qualificationLimit);
            e.qualifications.push_back(q);
        }
    }
    return e;
}

// A date on which the person was not employed leaves both grades empty, and an empty grade means
// that there is no result. The same employee, index and seed must be passed wherever the results
// are needed again.
Evaluations::Evaluations(const Employee& e, int index, unsigned seed) {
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

// Keeps overwriting the grade, so the dates must be in ascending order for the latest to win. The
// run of 2024-12-10 takes the grade of 2024-09-30 or, when that is empty, the one of 2024-03-31.
// With no earlier grade the result is empty.
QString Evaluations::before(const QDate& run) const {
    QString grade;
    for (std::size_t i = 0; i < std::size(kEvaluationDates); ++i)
        if (kEvaluationDates[i].date < run && !bonus[i].isEmpty())
            grade = bonus[i];
    return grade;
}

namespace {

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
        // The date texts are the same for everybody, so they are formatted once here instead of
        // once per row.
        for (std::size_t i = 0; i < std::size(kEvaluationDates); ++i)
            evaluationDates_[i] = iso(kEvaluationDates[i].date);
    }

    void write(const Employee& e, int index) {
        // The values are bound by position and must keep the order of the column list in the
        // constructor. The bare QVariant() is the fax number, stored as null.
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
        // Built with the same index as the employee, so that another writer can draw identical
        // grades.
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
    // Each statement is prepared once on the connection given to the constructor and reused for
    // every row, so the writer must not outlive that connection.
    Inserter person_, transfer_, family_, qualification_, evaluation_;
};

}  // namespace

// Employees are drawn and written one at a time, so memory does not grow with their number. The
// full count is passed along because makeEmployee turns the last two into new hires: with 60
// employees, indexes 58 and 59. Committing is left to the caller.
void writeEmployees(CompanyConnection& c, int employees, unsigned seed) {
    PersonnelWriter writer(c, seed);
    for (int i = 0; i < employees; ++i)
        writer.write(makeEmployee(i, employees, seed), i);
}

}  // namespace db::demo
