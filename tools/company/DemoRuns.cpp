// The demonstration company's two earlier bonus runs: assignment rows, run rows and budgets.
#include "bonus/settings/CoefficientKinds.h"
#include "tools/company/DemoData.h"

namespace db::demo {

namespace {

// The amount an operator entered where a base amount is entered at run time.
constexpr int kEnteredBaseAmount = 20000;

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

void writeEarlierRuns(CompanyConnection& c, const CoefficientTables& tables, int employees, unsigned seed) {
    {
        RunWriter writer(c, tables, seed);
        for (int i = 0; i < employees; ++i)
            writer.write(makeEmployee(i, employees, seed), i);
    }
    // The budget and totals of each earlier run, from its assignment rows.
    c.exec(u("INSERT INTO S実行予算 (配分区分,配分基準,基準日,予算総額,総額配分予算,個人別計算合計,総額配分合計,金一封合計,"
             "特別加算金合計) SELECT 配分区分, 配分基準, 基準日, SUM(合計), SUM(総額配分), SUM(個人別計算), SUM(総額配分), "
             "SUM(金一封), SUM(特別加算金) FROM S配分基準対応社員 GROUP BY 基準日, 配分区分, 配分基準"));
}

}  // namespace db::demo
