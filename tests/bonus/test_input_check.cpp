/*
 * Checks the sheet that shows which base amounts and coefficients of a bonus run have been
 * entered. The settings rows choose its columns, and the run rows of one method, category, basis
 * and date fill it from row 4 down. The tests store such rows through small helpers, then either
 * look at the sheet object from inputStatusCheck or call kojinbetsu, which exports a file, and
 * read that file back. The last test makes source tables disappear to show that a failed check
 * leaves neither temporary tables nor another file.
 */
#include "AllocationFixture.h"
#include "bonus/check/InputStatusCheck.h"
#include "core/ConversionError.h"
#include "db/RecordSet.h"
#include "support/ExportSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using reports::CellValue;
using reports::SpreadsheetExport;
using testing_support::cellRef;

const QDate kBase(2024, 6, 28);
// The date is the same day as kBase, but as text. The two must change together, or the run rows
// stored under kBase no longer belong to this run.
const bonus::AllocationRun kRun{QStringLiteral("2024/6/28"), QStringLiteral("1"), QStringLiteral("1")};

// Category 1 賞与 with basis 1 一般職; every kind has a display name but 12 (no row) and 13 (an
// empty one).
class InputCheck : public AllocationFixture {
protected:
    void SetUp() override {
        AllocationFixture::SetUp();
        category("1", "賞与");
        basis("1", "1", "一般職");
        for (int k = 1; k <= 18; ++k) {
            if (k == 12)
                continue;
            cn->exec("INSERT INTO S係数名称設定 (Code, 係数名称) VALUES (?, ?)",
                     {QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')), k == 13 ? QString("") : QStringLiteral("名称%1").arg(k)});
        }
        cn->exec("UPDATE S係数名称設定 SET 係数名称 = '人事評価' WHERE Code = '04'");
    }
    void employee(const QString& code, const QString& name) {
        cn->exec("INSERT INTO 履歴書テーブル (社員Code, 氏名) VALUES (?, ?)", {code, name});
    }
    // A run row of a method's table with some columns set; the others keep their defaults.
    void runRow(const char* table, const QString& code, const db::ColumnValues& values = {},
                const QString& basis = "1", const QDate& date = kBase) {
        // The two lists grow in step, so that each placeholder meets the value of its own column.
        // Names go into the SQL text, values are bound; an invalid QVariant stores Null instead of
        // the column's default.
        QStringList columns = {"社員Code", "配分区分", "配分基準", "基準日"};
        QVariantList bound = {code, "1", basis, date};
        for (const auto& [column, value] : values) {
            columns << column;
            bound << value;
        }
        cn->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QString::fromUtf8(table), columns.join(','), QStringList(columns.size(), "?").join(',')),
                 bound);
    }
    // Stores a decided pay coefficient, always for category 1 and the date kBase. Calling it twice
    // for one employee adds a second row on purpose.
    void decided(const QString& code, double pay, const QString& basis = "1") {
        cn->exec("INSERT INTO S実行個人別計算決定 (社員Code, 配分区分, 配分基準, 基準日, 支給係数) VALUES (?, '1', ?, ?, ?)",
                 {code, basis, kBase, pay});
    }
    // Row 3 of the sheet, joined with "|".
    static QString headings(const SpreadsheetExport& sheet) {
        QStringList texts;
        for (int c = 1; c <= sheet.lastColumn(); ++c)
            texts << sheet.cell(3, c).displayText();
        return texts.join('|');
    }
    // SQLite lists temporary tables per connection, so this counts what a check run on cn has left
    // behind; 0 means that its work tables were dropped.
    int tempTables() { return cn->scalar("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table'").toInt(); }

    testing_support::CapturedExports exports;
};

TEST_F(InputCheck, UsedItemsBecomeColumnsInTheirFixedOrder) {
    struct Setting {
        const char* method;
        // A nullptr kind is numbered by the countdown in the loop below.
        const char* kind;
        // Whether the coefficient multiplies base amount A or B. One method-1 row with the flag is
        // enough to bring in that amount's column.
        bool a, b;
    };
    struct Case {
        const char* name;
        std::vector<Setting> settings;
        const char* headings;  // of the method-1 check
    };
    // Four leading columns, 18 kinds and three closing ones make 25, which puts 評価 in column 23
    // and 合計 in column 25. Kinds 12 and 13 fall back to 自由2係数 and 自由3係数 because they have no
    // usable name.
    const QString allHeadings = [] {
        QStringList h = {"社員Code", "氏名", "基礎額Ａ", "基礎額Ｂ"};
        for (int k = 1; k <= 18; ++k)
            h << (k == 4 ? QString("人事評価") : k == 12 ? QString("自由2係数") : k == 13 ? QString("自由3係数")
                                                                               : QStringLiteral("名称%1").arg(k));
        return (h << "評価" << "支給係数" << "合計").join('|');
    }();
    const Case cases[] = {
        {"B and kind 04", {{"1", "04", false, true}}, "社員Code|氏名|基礎額Ｂ|人事評価|評価|支給係数|合計"},
        {"a kind of the other method only", {{"1", "02", true, false}, {"2", "07", false, false}},
         "社員Code|氏名|基礎額Ａ|名称2|評価|支給係数|合計"},
        {"two rows of one kind, other input kinds",
         {{"1", "10", false, false}, {"1", "10", false, false}, {"1", "03", false, false}},
         "社員Code|氏名|名称3|名称10|評価|支給係数|合計"},
        {"nothing used", {}, "社員Code|氏名|評価|支給係数|合計"},
        {"kinds without a name", {{"1", "13", false, false}, {"1", "12", false, false}, {"1", "14", false, false}},
         "社員Code|氏名|自由2係数|自由3係数|名称14|評価|支給係数|合計"},
        {"all twenty", {}, nullptr},
    };
    int b = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString basisCode = QString::number(++b);
        basis("1", basisCode, "基準");
        std::vector<Setting> settings = c.settings;
        if (!c.headings) {  // stored from the last kind to the first; A and B multiplied by some
            for (int k = 18; k >= 1; --k)
                settings.push_back({"1", nullptr, k == 5, k == 9});
        }
        int k = 19;
        for (const Setting& s : settings) {
            // The countdown starts at 19 and is lowered before use, so the first unnamed setting
            // becomes kind 18 and the last 01. This matches the order in which they were pushed,
            // which keeps the A flag on kind 05 and the B flag on kind 09.
            const QString kind = s.kind ? QString::fromLatin1(s.kind) : QStringLiteral("%1").arg(--k, 2, 10, QLatin1Char('0'));
            coefficient("1", basisCode, s.method, kind, "1", s.a, s.b);
        }
        // No run rows exist for these bases; the headings must come from the settings alone.
        const SpreadsheetExport sheet =
            bonus::inputStatusCheck(*cn, "1", {kRun.baseDate, "1", basisCode}, "賞与", "基準");
        EXPECT_EQ(headings(sheet), c.headings ? QString::fromUtf8(c.headings) : allHeadings);
        if (!c.headings) {
            EXPECT_EQ(sheet.cell(3, 23).displayText(), "評価");
            EXPECT_EQ(sheet.cell(3, 25).displayText(), "合計");
        }
    }
}

// The employees are stored as 000012 before 000007 and must come out sorted by code. The run row's
// own pay coefficient of 7.0 must not appear: the sheet shows 1.2, from the first decided row of
// the same basis.
TEST_F(InputCheck, PerPersonSheetReadsBackWithTheDecidedPayCoefficient) {
    coefficient("1", "1", "1", "04", "1", false, true);
    employee("000012", "山田　太郎");
    employee("000007", "佐藤　花子");
    employee("000003", "別基準");
    runRow("S実行個人別計算", "000012",
           {{"基礎額Ｂ", 250000}, {"評価係数", 1.05}, {"評価", "A"}, {"支給係数", 7.0}, {"合計", 262500}});
    runRow("S実行個人別計算", "000007", {{"基礎額Ｂ", QVariant()}, {"評価係数", 0.9}, {"評価", ""}, {"合計", 9000}});
    runRow("S実行個人別計算", "000003", {}, "2");              // another basis
    runRow("S実行個人別計算", "000003", {}, "1", QDate(2023, 12, 8));  // another date
    runRow("S実行個人別計算", "000099");                         // no record row
    decided("000012", 1.2);
    decided("000012", 9.9);  // only the first row counts
    decided("000007", 5.0, "2");

    const QString path = bonus::kojinbetsu(*cn, kRun, "賞与", "一般職");
    EXPECT_EQ(exports.opened(), QStringList{path});
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("基礎額・係数の入力状況チェック【個人別計算】_"));
    const auto cells = testing_support::readSheet(path);
    auto text = [&cells](int row, int column) {
        const auto it = cells.find(cellRef(row, column));
        return it == cells.end() ? QString("<none>") : it->second.type == "s" ? it->second.value : QString("<number>");
    };
    auto number = [&cells](int row, int column) {
        const auto it = cells.find(cellRef(row, column));
        return it == cells.end() || it->second.type == "s" ? QString("<none>") : it->second.value + " " + it->second.format;
    };
    EXPECT_EQ(text(1, 1), "◆賞与／一般職◆基礎額・係数の入力状況チェック【個人別計算】");
    EXPECT_EQ(cells.count("A2"), 0u);
    QStringList row3;
    for (int c = 1; c <= 7; ++c)
        row3 << text(3, c);
    EXPECT_EQ(row3.join('|'), "社員Code|氏名|基礎額Ｂ|人事評価|評価|支給係数|合計");

    EXPECT_EQ(text(4, 1), "000007");
    EXPECT_EQ(text(4, 2), "佐藤　花子");
    EXPECT_EQ(number(4, 3), "<none>");  // Null
    EXPECT_EQ(number(4, 4), "0.9 #,##0.000");
    EXPECT_EQ(cells.count(cellRef(4, 5)), 0u);  // no grade
    EXPECT_EQ(cells.count(cellRef(4, 6)), 0u);  // not decided for this basis
    EXPECT_EQ(number(4, 7), "9000 #,##0");

    EXPECT_EQ(text(5, 1), "000012");
    EXPECT_EQ(text(5, 2), "山田　太郎");
    EXPECT_EQ(number(5, 3), "250000 #,##0");
    EXPECT_EQ(number(5, 4), "1.05 #,##0.000");
    EXPECT_EQ(text(5, 5), "A");
    EXPECT_EQ(number(5, 6), "1.2 #,##0.000");
    EXPECT_EQ(number(5, 7), "262500 #,##0");
    // Only two employees remain: 000003 has rows for another basis or date only, and 000099 has no
    // record row.
    EXPECT_EQ(cells.count(cellRef(6, 1)), 0u);
    EXPECT_EQ(tempTables(), 0);
}

// Method 2 reads the other run table and heads its coefficient column 賞与係数 instead of 支給係数. That
// value comes from the run row itself, so no decided row is stored here.
TEST_F(InputCheck, TotalBudgetSheetShowsTheRunRowsBonusCoefficient) {
    coefficient("1", "1", "2", "01", "2", true, false);
    coefficient("1", "1", "1", "05", "1", true, false);  // method 1 plays no part
    for (const char* code : {"000010", "000002", "000001"}) {
        employee(code, QStringLiteral("社員") + code);
        runRow("S実行総額配分", code);  // as the take-in makes it
    }
    const SpreadsheetExport sheet = bonus::inputStatusCheck(*cn, "2", kRun, "賞与", "一般職");
    EXPECT_EQ(sheet.cell(1, 1).displayText(), "◆賞与／一般職◆基礎額・係数の入力状況チェック【総額配分】");
    EXPECT_EQ(headings(sheet), "社員Code|氏名|基礎額Ａ|名称1|評価|賞与係数|合計");
    const char* order[] = {"000001", "000002", "000010"};
    for (int r = 4; r <= 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(sheet.cell(r, 1).displayText(), order[r - 4]);
        // runRow set only the key columns, so the 10000 here and the coefficients of 1 are the
        // table's defaults.
        EXPECT_EQ(sheet.cell(r, 3), CellValue::ofNumber(10000, "#,##0"));
        EXPECT_EQ(sheet.cell(r, 4), CellValue::ofNumber(1, "#,##0.000"));
        EXPECT_EQ(sheet.cell(r, 6), CellValue::ofNumber(1, "#,##0.000"));
        EXPECT_TRUE(sheet.cell(r, 7).isEmpty());  // no calculation yet
    }
    EXPECT_EQ(sheet.lastRow(), 6);
    EXPECT_THROW(bonus::inputStatusCheck(*cn, "3", kRun, "賞与", "一般職"), core::Error);
}

TEST_F(InputCheck, AFailingStatementStopsTheCheckAndLeavesNoTable) {
    coefficient("1", "1", "1", "04", "1");
    employee("000001", "山田");
    runRow("S実行個人別計算", "000001");
    // A table left by a run that crashed, of another shape: dropped before the check makes its own.
    cn->exec("CREATE TEMP TABLE SJCheck (古い項目 TEXT)");
    cn->exec("CREATE TEMP TABLE SJCheck2 (古い項目 TEXT)");
    EXPECT_NO_THROW(bonus::kojinbetsu(*cn, kRun, "賞与", "一般職"));
    EXPECT_EQ(tempTables(), 0);
    EXPECT_EQ(exports.files().size(), 1);

    for (const char* table : {"S実行個人別計算", "S実行個人別計算決定"}) {
        SCOPED_TRACE(table);
        // Renaming makes the statement that reads this table fail. The name 退避 serves both rounds,
        // so the table must get its own name back before the next one.
        cn->exec(QStringLiteral("ALTER TABLE %1 RENAME TO 退避").arg(QString::fromUtf8(table)));
        try {
            bonus::kojinbetsu(*cn, kRun, "賞与", "一般職");
            // Records the failure without leaving the test, so the table is still renamed back
            // below.
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(table))) << e.description().toStdString();
        }
        cn->exec(QStringLiteral("ALTER TABLE 退避 RENAME TO %1").arg(QString::fromUtf8(table)));
        EXPECT_EQ(tempTables(), 0);
        EXPECT_EQ(exports.files().size(), 1);
    }
    // February 2024 has 29 days, so this text is no date. The conversion must fail before a file
    // is opened: the count stays at the one from the successful run.
    EXPECT_THROW(bonus::kojinbetsu(*cn, {"2024/2/30", "1", "1"}, "賞与", "一般職"), core::ConversionError);
    EXPECT_EQ(exports.opened().size(), 1);
}

}  // namespace
