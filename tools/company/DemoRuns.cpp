// The demonstration company's two earlier bonus runs: assignment rows, run rows and budgets, then
// their amounts from the calculation of the program.
#include "bonus/calc/CalculationRun.h"
#include "bonus/settings/AllocationSettings.h"
#include "bonus/settings/CoefficientKinds.h"
#include "core/Dates.h"
#include "tools/company/DemoData.h"

namespace db::demo {

namespace {

// The amount an operator entered where a base amount is entered at run time.
constexpr int kEnteredBaseAmount = 20000;

// The allocation basis (index into kBases) of an employee in a run.
int assignment(const Transfer& t) {
    // Has to come before the next test, because class 04 also differs from 01 and would otherwise
    // end up in basis 3.
    if (t.employeeClass == QLatin1String("04"))
        return 7;
    if (t.employeeClass != QLatin1String("01"))
        return 3;
    // Posts 1 to 3 go to basis 2 whatever the department. A post that is not a number converts to
    // 0 and lands there too. Class 01 with post 4 in department 3 gets basis 1, and in department
    // 2 basis 0.
    if (t.post.toInt() <= 3)
        return 2;
    return t.department == QLatin1String("3") ? 1 : 0;
}

// What the settings say for one basis and calculation method, resolved once.
struct MethodSetup {
    // A kind left unset gives coefficient 1 in the run row; automatic matters only when set is
    // true.
    struct Kind {
        bool set = false, automatic = false;
    } kinds[18];
    // Points into kBaseSettings and stays null where the slot has no setting, which baseAmount
    // answers with a fixed amount.
    const BaseSetting* base[2] = {nullptr, nullptr};  // A, B
    std::vector<WageKind> items[2];
};

struct BasisSetup {
    QString category, code;
    MethodSetup methods[2];
    const PaySetting* pay = nullptr;
};

// Returns one setup per entry of kBases in the same order, so the index from assignment() fits
// both lists.
std::vector<BasisSetup> resolveSettings() {
    std::vector<BasisSetup> setups;
    for (const Basis& b : kBases) {
        BasisSetup s;
        s.category = u(b.category);
        s.code = u(b.code);
        for (int m = 0; m < 2; ++m) {
            // Settings name the method as text: index 0 is "1", per person, and index 1 is "2",
            // total allocation.
            const char* method = m == 0 ? "1" : "2";
            MethodSetup& ms = s.methods[m];
            for (const KindSetting& k : kKindSettings) {
                if (!same(k.category, b.category) || !same(k.basis, b.code) || !same(k.method, method))
                    continue;
                // Kinds count from 1 and the array from 0, so kind 18 fills the last element.
                ms.kinds[k.kind - 1] = {true, k.automatic};
            }
            // Slot "1" becomes index 0 (A) and "2" index 1 (B); no other leading character fits
            // the array. A second setting for the same slot would replace the first, while wage
            // items below accumulate.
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

// The bonus file: the run rows of the two earlier base dates, as entered before the calculation.
class RunWriter {
public:
    // Keeps only a reference to the tables, so they must outlive the writer.
    RunWriter(CompanyConnection& c, const CoefficientTables& tables, unsigned seed)
        : seed_(seed),
          tables_(tables),
          setups_(resolveSettings()),
          assignment_(c, "S配分基準対応社員", "社員Code,配分区分,配分基準,基準日,個人別計算,総額配分,金一封,特別加算金,合計"),
          perPerson_(c, u("S実行個人別計算"), runColumns(QStringLiteral("支給係数"))),
          total_(c, u("S実行総額配分"), runColumns(QString())) {
        for (int r = 0; r < 2; ++r)
            runDates_[r] = iso(kRunDates[r]);
    }

    // Writes the employee's rows for the runs in which he or she was employed. That test must stay
    // ahead of writeRun, which dereferences the transfer in force without checking it.
    void write(const Employee& e, int index) {
        const Evaluations results(e, index, seed_);
        // Seeding by index keeps one employee's draws independent of how many others were written.
        // Seed 1 and index 0 give 104734. Both runs share this generator, so an extra draw in the
        // first run changes the values of the second.
        Rng rng(static_cast<std::uint64_t>(seed_) * 104729ull + static_cast<std::uint64_t>(index) + 5ull);
        for (int r = 0; r < 2; ++r)
            if (e.employedOn(kRunDates[r]))
                writeRun(e, r, results.before(kRunDates[r]), rng);
    }

private:
    // The order here must match the values writeRun appends: six fixed columns, one per
    // coefficient kind, the grade, then the optional tail. writeRun appends 18 coefficients, so
    // coefficientKinds() has to supply 18 columns.
    static QStringList runColumns(const QString& tail) {
        QStringList columns = u("社員Code,配分区分,配分基準,基準日,基礎額Ａ,基礎額Ｂ").split(QLatin1Char(','));
        for (const bonus::CoefficientKind& k : bonus::coefficientKinds())
            columns << k.run();
        columns << QStringLiteral("評価");
        if (!tail.isEmpty())
            columns << tail;
        return columns;
    }

    // Without a setting the amount is 10000; "2" takes the uniform amount, "1" the entered one,
    // and anything else adds up wage items.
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
        // Keeps the last match, so kWageDates must be in ascending order for this to be the latest
        // date.
        for (const QDate& w : kWageDates)
            if (w <= d && e.employedOn(w))
                wageDate = &w;
        // Someone hired after the last wage date before the run has no wages yet, and the base
        // amount is 0.
        if (!wageDate)
            return 0;
        // Uses the transfer in force on the wage date, not on the run date, so the sum agrees with
        // the rows of the wage file. Class 01, grade 5, age 30 has Basic 196900 and Ability 25000;
        // a slot listing both yields 221900.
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
        // The same index selects the basis, its resolved setup and its coefficient rows.
        const Basis& basis = kBases[basisIdx];
        const BasisSetup& setup = setups_[basisIdx];
        // Lookup keys for kinds 1 to 15, in kind order: kind 6 reads keys[5], the employee class.
        // Kinds 4 and 5 have no key here. Age counts to the run date, but service to the run's own
        // service date.
        const QString keys[] = {num(completedYears(e.birth, d)), num(completedYears(e.hire, kServiceDates[run])),
                                num(t.grade), QString(), QString(), t.employeeClass, t.department, t.post, t.job,
                                t.course, e.freeItems[0], e.freeItems[1], e.freeItems[2], e.freeItems[3],
                                e.freeItems[4]};
        for (int m = 0; m < 2; ++m) {
            if (!basis.methods[m])
                continue;
            const MethodSetup& ms = setup.methods[m];
            QVariantList row = {e.code, setup.category, setup.code, runDates_[run], baseAmount(e, ms, 0, d),
                                baseAmount(e, ms, 1, d)};
            // Appends a value for every kind, set or not, because the column list has all of them.
            for (int k = 1; k <= 18; ++k) {
                const MethodSetup::Kind& kind = ms.kinds[k - 1];
                double v = 1;
                if (kind.set) {
                    // Draws happen only for entered kinds. Kind 5 is 0.95 or 1.0; the others start
                    // at 0.9 and rise in steps of 0.01, so a draw of 7 gives 0.97. Kind 4 takes
                    // its value from the grade, as the tables have no rows for it, and a key
                    // without a row counts as 1.0.
                    if (!kind.automatic)  // entered at run time
                        v = k == 5 ? (rng.chance(10) ? 0.95 : 1.0) : round3(0.9 + rng.below(21) * 0.01);
                    else if (k == 4)
                        v = grade.isEmpty() ? 1.0 : evaluationCoefficient(grade);
                    else
                        v = tables_.lookup(k, basisIdx, keys[k - 1]).value_or(1.0);
                }
                row << v;
            }
            row << grade;
            // Only the per-person table has the 支給係数 column, so the total row ends with the grade.
            if (m == 0) {
                double pay = 1.0;
                if (setup.pay)
                    pay = same(setup.pay->how, "3") ? payCoefficient(grade) : setup.pay->uniform;
                row << pay;
                perPerson_(row);
            } else {
                total_(row);
            }
        }
        // The amounts of the two calculated methods come from the calculation.
        const qint64 lump = basis.methods[2] ? (basisIdx == 3 ? (run == 0 ? 30000 : 50000) : 10000) : 0;
        // The chance is drawn only where the basis has the special addition, so changing that flag
        // also shifts the employee's later draws.
        const qint64 special = basis.methods[3] && rng.chance(15) ? (rng.chance(50) ? 5000 : 10000) : 0;
        // The total covers just the two entered amounts: lump 50000 and special 5000 give 55000.
        assignment_({e.code, setup.category, setup.code, runDates_[run], 0, 0, lump, special, lump + special});
    }

    unsigned seed_;
    const CoefficientTables& tables_;
    const std::vector<BasisSetup> setups_;
    QString runDates_[2];
    Inserter assignment_, perPerson_, total_;
};

}  // namespace

void writeEarlierRuns(CompanyConnection& c, const CoefficientTables& tables, int employees, unsigned seed) {
    {
        // The writer and its inserters end with this block, before the budget statement reads the
        // assignment rows. Employees are made with the same arguments as in writeWages, so that
        // both describe the same people.
        RunWriter writer(c, tables, seed);
        for (int i = 0; i < employees; ++i)
            writer.write(makeEmployee(i, employees, seed), i);
    }
    // The budget row of each earlier run with the totals of what was entered per person.
    c.exec(u("INSERT INTO S実行予算 (配分区分, 配分基準, 基準日, 金一封合計, 特別加算金合計) "
             "SELECT 配分区分, 配分基準, 基準日, SUM(金一封), SUM(特別加算金) FROM S配分基準対応社員 "
             "GROUP BY 基準日, 配分区分, 配分基準"));
}

// Works through a connection of its own on the rows writeEarlierRuns has stored, so it has to run
// after that.
void calculateEarlierRuns(const CompanyFiles& files) {
    CompanyConnection c;
    c.open(files);
    Transaction tx(c);
    for (std::size_t r = 0; r < std::size(kRunDates); ++r) {
        for (const Basis& b : kBases) {
            const bonus::AllocationRun run{core::slashDate(kRunDates[r]), u(b.category), u(b.code)};
            const int employees = bonus::basisEmployeeCount(c, kRunDates[r], run.categoryCode, run.basisCode);
            // A basis nobody is assigned to has no budget row either, since those come from
            // grouping the assignments.
            if (employees == 0)
                continue;
            if (b.methods[0])
                bonus::runCalculation(c, {run, bonus::PerPerson, {}, {}, {}});
            // The budget is the per-head amount times the head count: 50000 for 12 employees makes
            // 600000 yen. Widening before the multiplication keeps large products from overflowing
            // int.
            if (b.methods[1] && b.budgetPerHead[r] > 0)
                bonus::runCalculation(
                    c, {run, bonus::TotalBudget, {}, core::Currency::fromYen(qint64(b.budgetPerHead[r]) * employees), {}});
        }
    }
    // The total budget leaves the division its budget: 総額配分予定 = 総額配分予算.
    c.exec(u("UPDATE S実行予算 SET 予算総額 = 個人別計算合計 + 総額配分予算 + 金一封合計 + 特別加算金合計"));
    // Reached only after all calculations and the budget update, so they are committed together.
    tx.commit();
}

}  // namespace db::demo
