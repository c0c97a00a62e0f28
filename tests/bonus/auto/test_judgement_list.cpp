/*
 * Checks the list of judged employees that is built from the database and one recorded
 * automatic-input run. The fixture stores judgement rows, employee records and kind names, and
 * fills a run record; the tests pass the connection and that record to judgementListReport and
 * look at the optional preview it returns. The rendered page is read back by section and label, so
 * the names and numbers used here must match the report's layout.
 */
#include "AutoInputFixture.h"
#include "bonus/auto/JudgementList.h"

namespace {

using namespace auto_testing;

// Three judged employees with records and one without; kind names "名称01" … "名称18" without "03".
class JudgementList : public AutoInputFixture {
protected:
    void SetUp() override {
        AutoInputFixture::SetUp();
        // Inserted out of code order, so that 000002, 000003, 000010 in the expected lines has to
        // come from sorting.
        for (const char* code : {"000010", "000002", "000003"})
            exec("INSERT INTO 履歴書テーブル (社員Code, 氏名) VALUES (?, ?)", {code, QStringLiteral("氏名") + code});
        exec("INSERT INTO S実行自動入力判定 (社員Code, 基礎額Ａ, 年齢係数, 等級係数, 支給係数) VALUES "
             "('000010', '○', '×', '○', '○'), ('000099', '○', '○', '○', '○'), ('000002', '×', '○', NULL, '○'), "
             "('000003', '○', '○', '○', '×')");
        for (int k = 1; k <= 18; ++k)
            if (k != 3)
                exec("INSERT INTO S係数名称設定 (Code, 係数名称) VALUES (?, ?)",
                     {QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("名称%1").arg(k, 2, 10, QLatin1Char('0'))});
        record.categoryName = QStringLiteral("一般社員");
        record.basisName = QStringLiteral("営業");
        record.methodCode = QStringLiteral("1");
        // Kind 03 stands in both lists but has one column, and kind 16 has no column among 3 to
        // 19, so neither may disturb the other headings.
        record.kinds = {{"01", "03", "16"}, {"03", "11"}};
        record.flags.set(bonus::ItemProducedFlags::BaseAmountA);
        record.flags.set(bonus::ItemProducedFlags::PayCoefficient);
    }
    // The headings of columns 3 to 19 on the first page.
    QStringList headings(const reports::RenderedReport& r) {
        const reports::DrawnBand& band = *r.pages.at(0).bandsOf(QStringLiteral("Section2")).at(0);
        QStringList texts;
        for (int label = 7; label <= 23; ++label)
            texts << band.text(QStringLiteral("Label%1").arg(label));
        return texts;
    }

    bonus::AutoInputRecord record;
};

TEST_F(JudgementList, HeadsTheItemsOfTheRecordedRunAndListsJudgedEmployeesWithRecords) {
    const std::optional<reports::ReportPreview> report = bonus::judgementListReport(*cn, record);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->caption(), QStringLiteral("自動入力判定"));
    const reports::RenderedReport r = report->render();
    // Columns 3 to 19: A, B, kinds 01–04 and 06–15, the pay coefficient. Kind 03 has no name row.
    QStringList expected(17);
    // The index is the column minus 3, and kind 05 has no column: kind 04 is at 5 and kind 06 at
    // 6, so kind 11 lands at 11. Entries left unset stay empty, as for B, which the record does
    // not mark as produced.
    expected[0] = QStringLiteral("基礎額Ａ");
    expected[2] = QStringLiteral("名称01係数");
    expected[4] = QStringLiteral("等級係数");
    expected[11] = QStringLiteral("名称11係数");
    expected[16] = QStringLiteral("支給係数");
    EXPECT_EQ(headings(r), expected);

    const reports::DrawnPage& page = r.pages.at(0);
    EXPECT_EQ(page.texts(QStringLiteral("Section4")),
              (QStringList{QStringLiteral("自動入力判定"), QStringLiteral("◆一般社員／営業")}));
    const auto details = page.bandsOf(QStringLiteral("Section1"));
    ASSERT_EQ(details.size(), 3u);
    QStringList lines;
    for (const reports::DrawnBand* band : details)
        lines << band->text("Text1") + band->text("Text2") + band->text("Text3") + band->text("Text5") +
                     band->text("Text7") + band->text("Text19");
    // Text number n is column n, so Text7 is the mark of kind 03. It is NULL for 000002, which
    // therefore shows three marks where the others show four.
    EXPECT_EQ(lines, (QStringList{"000002氏名000002×○○", "000003氏名000003○○○×", "000010氏名000010○×○○"}));

    record.methodCode = QStringLiteral("2");  // 総額配分 has no pay coefficient
    EXPECT_EQ(headings(bonus::judgementListReport(*cn, record)->render()).last(), QString());
    record.methodCode = QStringLiteral("1");
    record.flags = {};  // the run produced none
    EXPECT_EQ(headings(bonus::judgementListReport(*cn, record)->render()).last(), QString());
}

TEST_F(JudgementList, NothingToListWithoutJudgedEmployeesWithRecords) {
    // The one row left, 000099, is judged but has no record, so the result is as empty as with no
    // rows below.
    exec("DELETE FROM S実行自動入力判定 WHERE 社員Code <> '000099'");
    EXPECT_FALSE(bonus::judgementListReport(*cn, record));
    exec("DELETE FROM S実行自動入力判定");
    EXPECT_FALSE(bonus::judgementListReport(*cn, record));
}

}  // namespace
