/*
 * Checks the payment list from the stored amounts to its two outputs. Preparation updates the
 * assignment rows of one basis and date, zeroing the amounts of methods not in use and filling the
 * total; reading then returns the rows of employees with a record, and both the printed report and
 * the spreadsheet are built from that data. Preparation has to run before reading, because the
 * fixture seeds the totals of basis 01/01 with -1. The coefficient line is made separately from a
 * panel and given to either output as text.
 */
#include "CalcFixture.h"
#include "bonus/calc/PaymentList.h"
#include "support/ExportSupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Employees of basis 01/01: 000002 with amounts of every method, 000010 with a Null 特別加算金,
// 000003 without a record row; 000001 of another basis.
class PaymentList : public CalcFixture {
protected:
    void SetUp() override {
        CalcFixture::SetUp();
        // 000010 goes in first, so the list has to put the codes in order itself. An empty name,
        // as for 000003, makes amounts skip the record row.
        amounts("000010", "山田 花子", 1000000, 200, 30, QVariant());
        amounts("000002", "佐藤 太郎", 100, 200, 30, 4);
        amounts("000003", "", 5, 6, 7, 8);
        person("000001", "他の基準");
        // 合計 is left out here and reads 0 although 個人別計算 is 1, so a total of 1 would show that
        // preparation had touched another basis.
        cn->exec("INSERT INTO S配分基準対応社員 (社員Code, 配分区分, 配分基準, 基準日, 個人別計算) VALUES ('000001', '01', '09', ?, 1)",
                 {kDate});
    }
    void amounts(const QString& code, const QString& name, const QVariant& a, const QVariant& b, const QVariant& c,
                 const QVariant& d) {
        if (!name.isEmpty())
            person(code, name);
        cn->exec("INSERT INTO S配分基準対応社員 (社員Code, 配分区分, 配分基準, 基準日, 個人別計算, 総額配分, 金一封, 特別加算金, 合計) "
                 "VALUES (?, '01', '01', ?, ?, ?, ?, ?, -1)",
                 {code, kDate, a, b, c, d});
    }
    // Each assignment row as "code:a/b/c/d=total", Null as "-".
    QStringList stored() {
        QSqlQuery q = cn->exec("SELECT 社員Code, 個人別計算, 総額配分, 金一封, 特別加算金, 合計 FROM S配分基準対応社員 "
                               "ORDER BY 社員Code");
        QStringList rows;
        while (q.next()) {
            QStringList v;
            for (int i = 1; i < 6; ++i)
                v << (q.value(i).isNull() ? QString("-") : q.value(i).toString());
            rows << q.value(0).toString() + ":" + v.mid(0, 4).join('/') + "=" + v[4];
        }
        return rows;
    }
};

TEST_F(PaymentList, PreparationZeroesTheUnusedMethodsAndAddsTheFour) {
    struct Case {
        bonus::MethodFlags flags;
        QStringList rows;
    };
    const QString other = "000001:1/0/0/0=0";  // another basis: untouched
    // The flags stand in the order of the four amounts. With 100/200/30/4 and the first and last
    // in use, 200 and 30 become 0 and the total is 104. A Null in a method in use makes the total
    // Null; in an unused method it becomes 0, so 000010 gets 30 in the last case.
    const Case cases[] = {
        {{true, true, true, true}, {other, "000002:100/200/30/4=334", "000003:5/6/7/8=26", "000010:1000000/200/30/-=-"}},
        {{true, false, false, true}, {other, "000002:100/0/0/4=104", "000003:5/0/0/8=13", "000010:1000000/0/0/-=-"}},
        {{false, false, true, false}, {other, "000002:0/0/30/0=30", "000003:0/0/7/0=7", "000010:0/0/30/0=30"}},
    };
    for (const Case& c : cases) {
        // Preparation works inside this open transaction, and the rollback undoes it. Otherwise
        // the second case would already have zeroed the 金一封 that the third expects to be 30.
        cn->BeginTrans();  // each case from the same rows
        bonus::preparePaymentList(*cn, run(), c.flags);
        EXPECT_EQ(stored(), c.rows);
        bonus::preparePaymentList(*cn, run(), c.flags);  // a second time changes nothing
        EXPECT_EQ(stored(), c.rows);
        cn->RollbackTrans();
    }
}

TEST_F(PaymentList, AFailedPreparationLeavesEveryRow) {
    // RAISE(ABORT) undoes only the failing statement and leaves an open transaction open, so the
    // preparation itself has to roll back and close it.
    cn->exec("CREATE TRIGGER refuse BEFORE UPDATE ON S配分基準対応社員 WHEN NEW.社員Code = '000010' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QStringList before = stored();
    EXPECT_THROW(bonus::preparePaymentList(*cn, run(), {true, false, false, false}), db::DbError);
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(cn->inTransaction());
}

TEST_F(PaymentList, PayCoefficientLineInBothWordings) {
    using bonus::LineWording;
    // Of the two coefficients in each row the line shows the second, to three decimals: S gives
    // 1.200, not 1.500.
    const bonus::PanelGradeRow s{"S", "1", 1.5, 1.2}, a{"A", "2", 1.2, 1.0}, b{"B", "3", 1.0, 0.85};
    struct Case {
        const char* name;
        bonus::PayCoefficientPanel panel;
        const char* list;
        const char* sheet;
    };
    // A closed panel gives no text even when it holds a uniform row, and neither does an open one
    // without rows. The sheet wording adds ★ and puts spaces around the equals sign of each grade.
    const Case cases[] = {
        {"closed with the uniform row", {false, bonus::PanelUniformRow{1, 1.1}, {}, {}}, "", ""},
        {"uniform", {true, bonus::PanelUniformRow{1, 1.1}, {}, {}}, "支給係数 = 1.100", "★支給係数 = 1.100"},
        {"grades S and A", {true, {}, {s, a}, "1"}, "支給係数  S=1.200  A=1.000", "★支給係数  S = 1.200  A = 1.000"},
        {"three grades", {true, {}, {s, a, b}, "1"}, "支給係数  S=1.200  A=1.000  B=0.850",
         "★支給係数  S = 1.200  A = 1.000  B = 0.850"},
        {"open and empty", {true, {}, {}, "1"}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bonus::PayCoefficientLine(c.panel, LineWording::List), QString::fromUtf8(c.list)) << c.name;
        EXPECT_EQ(bonus::PayCoefficientLine(c.panel, LineWording::Sheet), QString::fromUtf8(c.sheet)) << c.name;
    }
}

TEST_F(PaymentList, TheListShowsTheListedEmployees) {
    bonus::preparePaymentList(*cn, run(), {true, true, true, true});
    const reports::ReportData rows = bonus::readPaymentList(*cn, run());
    const reports::RenderedReport r = bonus::paymentListReport(rows, "一般社員", "一般", "").render();
    const reports::DrawnPage& page = r.pages.at(0);
    const reports::DrawnBand* header = page.bandsOf("Section4").at(0);
    EXPECT_EQ(header->text("Label4"), "賞与支給額");
    EXPECT_EQ(header->text("Label6"), "◆一般社員／一般");
    EXPECT_TRUE(header->text("Label9").isNull());
    EXPECT_EQ(page.texts("Section2"),
              (QStringList{"社員Code", "氏名", "個人別計算", "総額配分", "金一封", "特別加算金", "合計"}));
    ASSERT_EQ(page.detailCount(), 2);  // 000003 has no record row
    EXPECT_EQ(page.bandsOf("Section1").at(0)->texts(),
              (QStringList{"000002", "佐藤 太郎", "100", "200", "30", "4", "334"}));
    EXPECT_EQ(page.bandsOf("Section1").at(1)->texts(), (QStringList{"000010", "山田 花子", "1,000,000", "200", "30", "", ""}));
    // 100 + 1,000,000: the 5 of 000003 is not counted, as that employee is not listed.
    EXPECT_EQ(page.bandsOf("Section5").at(0)->text("Function1"), "1,000,100");

    // No rows: the notice, or the pay-coefficient line in its place.
    const reports::ReportData none = bonus::readPaymentList(*cn, run("07"));
    EXPECT_EQ(bonus::paymentListReport(none, "一般社員", "空", "").render().pages.at(0).bandsOf("Section4").at(0)->text("Label9"),
              "該当者はいません。");
    EXPECT_EQ(bonus::paymentListReport(none, "一般社員", "空", "支給係数 = 1.100")
                  .render()
                  .pages.at(0)
                  .bandsOf("Section4")
                  .at(0)
                  ->text("Label9"),
              "支給係数 = 1.100");
}

TEST_F(PaymentList, TheSheetHoldsTheSameRowsCellByCell) {
    bonus::preparePaymentList(*cn, run(), {true, true, true, true});
    const reports::ReportData rows = bonus::readPaymentList(*cn, run());
    QTemporaryDir folder;
    const auto written = testing_support::readSheet(
        bonus::paymentListSheet(rows, "一般社員", "一般", "★支給係数 = 1.100").write(folder.path()));
    // A missing cell gives a marker text, which keeps it apart from a cell that exists but is
    // empty.
    const auto text = [&](const char* ref) { return written.count(ref) ? written.at(ref).value : QStringLiteral("<none>"); };
    EXPECT_EQ(text("A1"), "◆一般社員／一般");
    EXPECT_EQ(text("A2"), "★支給係数 = 1.100");
    EXPECT_EQ(text("G3"), "合計");
    EXPECT_EQ(written.at("A4").type, "s");  // codes are texts, zeros kept
    EXPECT_EQ(text("A4"), "000002");
    EXPECT_EQ(text("A5"), "000010");
    EXPECT_EQ(written.at("C5").type, "");
    EXPECT_EQ(text("C5"), "1000000");
    // The value stays the plain number 1000000; the thousands separators come from the cell format
    // alone.
    EXPECT_EQ(written.at("C5").format, "#,##0");
    EXPECT_EQ(text("F5"), "<none>");  // Null: no cell
    EXPECT_EQ(text("A6"), "<none>");  // no totals row
    // The list's rows and the sheet's rows are the same, in the same order.
    for (int r = 0; r < rows.rowCount(); ++r)
        EXPECT_EQ(text(testing_support::cellRef(4 + r, 1).toLatin1().constData()), rows.value(r, 0).toString());

    const auto empty = testing_support::readSheet(
        bonus::paymentListSheet(bonus::readPaymentList(*cn, run("07")), "一般社員", "空", "").write(folder.path()));
    QStringList refs;
    for (const auto& [ref, cell] : empty)
        refs << ref;
    // Only the caption in row 1 and the headings in row 3: an empty coefficient line leaves row 2
    // without a cell, and the notice of the printed list does not appear in the sheet.
    EXPECT_EQ(refs, (QStringList{"A1", "A3", "B3", "C3", "D3", "E3", "F3", "G3"}));
}

}  // namespace
