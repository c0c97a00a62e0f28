// The demonstration company's wage file and evaluation file.
#include "tools/company/DemoData.h"

#include <algorithm>

namespace db::demo {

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

namespace {

QString employeeCode(int number) { return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')); }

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

}  // namespace

void writeWages(CompanyConnection& c, int employees, unsigned seed) {
    WageWriter writer(c);
    for (int i = 0; i < employees; ++i)
        writer.write(makeEmployee(i, employees, seed));
}

void writeEvaluationFile(CompanyConnection& c, int employees) {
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
}

}  // namespace db::demo
