/*
 * Holds the table definitions to what the queries take for granted about them: column positions,
 * names that do not clash in joins, starting values, unique keys and the file each table lives in.
 * positionalColumns builds the expected positions, and the first test compares them with the
 * columns that storedColumns reads back from a company's files. The join test needs no database
 * and reads the definitions alone. The remaining tests create companies, insert rows or drop
 * tables and look at the result.
 */
#include "db/CompanyConnection.h"
#include "bonus/settings/CoefficientKinds.h"
#include "db/Schema.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using db::CompanyConnection;
using db::CompanyFile;
using testing_support::TempCompany;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The stored columns of a table as the file holds them, in stored order.
QStringList storedColumns(CompanyConnection& c, const QString& table) {
    QStringList names;
    QSqlQuery q = c.exec(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// One expected place: the zero-based index of a column in the table's stored order. The second
// constructor takes column names that are already QString.
struct Pos {
    Pos(const char* t, int p, const char* c) : table(u(t)), position(p), column(u(c)) {}
    Pos(const char* t, int p, const QString& c) : table(u(t)), position(p), column(c) {}
    QString table;
    int position;
    QString column;
};

// Positions that readers and writers use with "select *" and field indexes.
std::vector<Pos> positionalColumns() {
    // Two entries repeat what the loops below derive from coefficientKinds: 年齢係数 at 7 and 入力3係数 at
    // 24. Written out here, they pin the first and the last kind, so moving either one in that
    // list makes two expectations contradict each other.
    std::vector<Pos> p = {
        {"履歴書テーブル", 19, "自由1"}, {"履歴書テーブル", 23, "自由5"},
        {"IdoChuusyutsuMax", 0, "社員Code"}, {"IdoChuusyutsuMax", 1, "MAXIdoubi"},
        {"IdoChuusyutsuMax3", 19, "配分区分Code"}, {"IdoChuusyutsuMax3", 20, "配分基準Code"},
        {"IdoChuusyutsuMax3", 21, "氏名"},
        {"S実行個人別計算", 7, "年齢係数"}, {"S実行総額配分", 24, "入力3係数"}, {"S係数自由1", 3, "自由1"},
        {"S配分基準対応社員", 1, "社員Code"}, {"S配分基準対応社員", 2, "配分区分"}, {"S配分基準対応社員", 3, "配分基準"},
        {"S配分基準対応社員", 4, "基準日"}, {"S配分基準対応社員", 5, "個人別計算"}, {"S配分基準対応社員", 6, "総額配分"},
        {"S配分基準対応社員", 7, "金一封"}, {"S配分基準対応社員", 8, "特別加算金"}, {"S配分基準対応社員", 9, "合計"},
        {"S実行個人別計算", 26, "支給係数"}, {"S実行個人別計算", 27, "計算額Ａ"}, {"S実行個人別計算", 28, "計算額Ｂ"},
        {"S実行個人別計算", 29, "合計"},
        {"S実行総額配分", 26, "賞与係数"}, {"S実行総額配分", 27, "点数Ａ"}, {"S実行総額配分", 28, "点数Ｂ"},
        {"S実行総額配分", 29, "支給対象額計"}, {"S実行総額配分", 30, "合計"},
        {"S実行個人別計算決定", 5, "基礎額Ａ"}, {"S実行個人別計算決定", 24, "基礎額Ｂ"}, {"S実行個人別計算決定", 43, "評価"},
        {"S実行個人別計算決定", 44, "支給係数"}, {"S実行個人別計算決定", 47, "合計"},
        {"S実行総額配分決定", 5, "基礎額Ａ"}, {"S実行総額配分決定", 24, "基礎額Ｂ"}, {"S実行総額配分決定", 43, "評価"},
        {"S実行総額配分決定", 44, "賞与係数"}, {"S実行総額配分決定", 47, "支給対象額計"}, {"S実行総額配分決定", 48, "合計"},
        {"S実行自動入力判定", 1, "社員Code"}, {"S実行自動入力判定", 2, "基礎額Ａ"}, {"S実行自動入力判定", 3, "基礎額Ｂ"},
        {"S実行自動入力判定", 19, "支給係数"},
        {"S実行予算", 1, "配分区分"}, {"S実行予算", 2, "配分基準"}, {"S実行予算", 3, "基準日"},
        {"S実行予算", 6, "個人別計算合計"}, {"S実行予算", 7, "総額配分合計"}, {"S実行予算", 8, "金一封合計"},
        {"S実行予算", 9, "特別加算金合計"},
        {"Tanka_hasuu", 0, "ID"}, {"Tanka_hasuu", 1, "単価"}, {"Tanka_hasuu", 2, "端数処理"}, {"Tanka_hasuu", 3, "基準日"},
        {"Sshikyuukeisuu", 3, "設定方法"}, {"Sshikyuukeisuu", 4, "評語タイプ"}, {"Sshikyuukeisuu", 5, "一律係数"},
        {"Sshikyuukeisuu", 6, "基準日"},
        {"SshikyuukeisuuHA", 3, "評価"}, {"SshikyuukeisuuHA", 4, "支給係数"}, {"SshikyuukeisuuHA", 5, "評価Code"},
        {"SshikyuukeisuuHA", 6, "基準日"},
        {"S配分基準", 5, "個人別計算"}, {"S配分基準", 6, "総額配分"}, {"S配分基準", 7, "金一封"}, {"S配分基準", 8, "特別加算金"},
        {"S係数設定", 3, "設定名称"}, {"S係数設定", 7, "係数"}, {"S係数設定", 9, "基礎額Ａ"}, {"S係数設定", 10, "基礎額Ｂ"},
        {"S係数名称設定", 3, "係数名称"},
        {"S係数評価", 3, "評価"}, {"S係数評価", 4, "係数値"},
        {"S支給係数設定", 3, "設定方法"}, {"S支給係数設定", 4, "評語タイプ"}, {"S支給係数設定", 5, "一律係数"},
        {"S支給係数評価あり", 3, "評価"}, {"S支給係数評価あり", 4, "支給係数"}, {"S支給係数評価あり", 5, "評価Code"},
        {"S係数評価段階設定", 3, "評語タイプ"},
        {"S基礎額設定", 6, "一律金額"}, {"S基礎額基本給", 5, "基本給"}, {"S基礎額手当", 5, "手当"},
        {"C改定シミュレーションテーブル", 2, "社員Code"}, {"C改定シミュレーションテーブル", 3, "氏名"},
        {"C改定テーブル", 1, "社員Code"}, {"C改定テーブル", 2, "氏名"},
        {"C新賃金体系基本給", 6, "金額"}, {"C新賃金体系手当", 7, "金額"},
        {"H評価シート対応グループ", 6, "１次評価者"}, {"H評価シート対応グループ", 8, "３次評価者"},
        {"H評価シート対応グループ", 9, "多面評価者１"}, {"H評価シート対応グループ", 15, "多面評価者７"},
    };
    // The snapshot and its roster copy share positions 0–18.
    const char* snapshot[] = {"社員Code", "MAXIdoubi", "社員区分", "所属大", "所属小", "役職", "職種",
                              "コース", "年齢", "勤続年数", "等級", "号俸", "評語", "社員区分名",
                              "所属大名", "所属小名", "役職名", "職種名", "コース名"};
    // The 19 names fill 0 to 18 in both tables. IdoChuusyutsuMax3 then adds its three columns at
    // 19 to 21, listed above, which gives the width of 22 checked later.
    for (int i = 0; i < 19; ++i) {
        p.push_back({"IdoChuusyutsuMax2", i, snapshot[i]});
        p.push_back({"IdoChuusyutsuMax3", i, snapshot[i]});
    }
    // Run rows: 1–4 the key columns, 5/6 the base amounts, kind nn at 6 + nn, 25 評価.
    // Decided rows: kind nn at 5 + nn for A and 24 + nn for B. Judgement rows: kind nn at 3 + nn.
    const auto& kinds = bonus::coefficientKinds();
    for (const char* run : {"S実行個人別計算", "S実行総額配分"}) {
        p.push_back({run, 1, "社員Code"});
        p.push_back({run, 2, "配分区分"});
        p.push_back({run, 3, "配分基準"});
        p.push_back({run, 4, "基準日"});
        p.push_back({run, 5, "基礎額Ａ"});
        p.push_back({run, 6, "基礎額Ｂ"});
        p.push_back({run, 25, "評価"});
        // nn counts from 1 and kinds from 0: nn = 1 puts kinds[0] at 7, nn = 18 puts kinds[17] at
        // 24, just before 評価 at 25.
        for (int nn = 1; nn <= 18; ++nn)
            p.push_back({run, 6 + nn, kinds[nn - 1].runColumn});
    }
    for (const char* decided : {"S実行個人別計算決定", "S実行総額配分決定"}) {
        // The A block runs from 6 to 23 after 基礎額Ａ at 5, the B block from 25 to 42 after 基礎額Ｂ at
        // 24, and 評価 follows at 43. decided(false) names the A column, decided(true) the B column.
        for (int nn = 1; nn <= 18; ++nn) {
            p.push_back({decided, 5 + nn, kinds[nn - 1].decided(false)});
            p.push_back({decided, 24 + nn, kinds[nn - 1].decided(true)});
        }
    }
    // Judgement rows take the first 15 kinds, at 4 to 18; 支給係数 comes straight after at 19, so the
    // loop stops short of kinds 16 to 18.
    for (int nn = 1; nn <= 15; ++nn)
        p.push_back({"S実行自動入力判定", 3 + nn, kinds[nn - 1].runColumn});
    // The coefficient tables: the key at 3, the coefficient at 4.
    for (const bonus::CoefficientKind& k : kinds) {
        if (!k.table)
            continue;
        p.push_back({k.table, 3, k.keyColumn});
        p.push_back({k.table, 4, "係数値"});
    }
    // The employee-code columns that the code cascade writes by position.
    for (const char* wage : {"C修正基本給", "C従前賃金", "C新賃金体系", "C新賃金体系基本給", "C新賃金体系手当",
                             "C改定ベア新賃金体系基本給", "C改定ベア新賃金体系手当", "C改定昇給修正基本給",
                             "C改定昇給新賃金体系基本給", "C改定昇給新賃金体系手当"})
        p.push_back({wage, 1, "社員Code"});
    for (const char* evaluation : {"H評価シート対応社員", "H評価入力", "H評価入力＿決定", "H評価入力計得点",
                                   "H評価入力計得点＿決定", "H評価入力要素グループ得点",
                                   "H評価入力要素グループ得点＿決定"})
        p.push_back({evaluation, 1, "社員Code"});
    // The evaluator column is checked in these three tables and not in their ＿決定 counterparts, for
    // which the list above covers the employee code alone.
    for (const char* evaluation : {"H評価入力", "H評価入力計得点", "H評価入力要素グループ得点"})
        p.push_back({evaluation, 2, "評価者Code"});
    return p;
}

TEST(Schema, TablesReadByPositionHaveTheirColumnsThere) {
    TempCompany company;
    auto c = company.connect();
    std::map<QString, QStringList> cache;
    for (const Pos& p : positionalColumns()) {
        if (!cache.count(p.table))
            cache[p.table] = storedColumns(*c, p.table);
        const QStringList& columns = cache[p.table];
        // The range is asserted first because the index on the next line must exist; a missing
        // table shows up here as an empty list.
        ASSERT_LT(p.position, columns.size()) << p.table.toStdString();
        EXPECT_EQ(columns[p.position], p.column) << p.table.toStdString() << " position " << p.position;
    }
    // Tables whose whole width is fixed.
    const std::pair<const char*, int> widths[] = {
        {"履歴書テーブル", 24}, {"IdoChuusyutsuMax2", 19}, {"IdoChuusyutsuMax3", 22}, {"S配分基準対応社員", 10},
        {"S実行個人別計算", 30}, {"S実行総額配分", 31}, {"S実行個人別計算決定", 48}, {"S実行総額配分決定", 49},
        {"S実行自動入力判定", 20}, {"Tanka_hasuu", 4}, {"Sshikyuukeisuu", 7}, {"SshikyuukeisuuHA", 7}};
    // The position checks would miss a column added at the end, which would still change what
    // select * returns and how many values an INSERT without a column list needs.
    for (const auto& [table, width] : widths)
        EXPECT_EQ(storedColumns(*c, u(table)).size(), width) << table;
}

// Queries join these tables with unqualified column names, so the names must not occur in both.
TEST(Schema, JoinedTablesShareNoAmbiguousColumnNames) {
    // Reads the definitions in code, so it needs no company. A name found in both tables makes
    // SQLite reject an unqualified use as ambiguous.
    const auto lacks = [](const char* table, std::initializer_list<const char*> names) {
        const QStringList columns = db::tableDef(u(table)).columnNames();
        for (const char* n : names)
            EXPECT_FALSE(columns.contains(u(n))) << table << " has " << n;
    };
    lacks("履歴書テーブル", {"基準日", "配分区分", "配分基準", "年齢", "勤続年数", "社員区分", "所属大", "所属小",
                             "役職", "職種", "コース", "MAXIdoubi"});
    lacks("IdoChuusyutsuMax3", {"基準日", "配分区分", "配分基準"});
    for (const char* snapshot : {"IdoChuusyutsuNen", "IdoChuusyutsuMax", "IdoChuusyutsuMax2"})
        lacks(snapshot, {"フリガナ", "性別", "退職フラグ"});
    for (const db::TableDef& t : db::allTables()) {
        if (t.name.endsWith(u("マスタ"))) {
            EXPECT_FALSE(t.columnNames().contains(u("退職フラグ"))) << t.name.toStdString();
        }
    }
}

TEST(Schema, CreateCompanyMakesEveryTableInItsFileAndTheOneRowTables) {
    TempCompany company(0, u("見本商事"));
    const db::CompanyFiles& files = company.files();
    std::map<CompanyFile, QStringList> tablesByFile;
    // Each file is opened by itself, without the others attached, so a table created in the wrong
    // file is noticed.
    for (CompanyFile file : db::CompanyFiles::allFiles()) {
        CompanyConnection c;
        c.openFile(files.path(file));
        QSqlQuery q = c.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (q.next())
            tablesByFile[file] << q.value(0).toString();
    }
    for (const db::TableDef& t : db::allTables())
        EXPECT_TRUE(tablesByFile[t.file].contains(t.name)) << t.name.toStdString();
    EXPECT_TRUE(tablesByFile[CompanyFile::Personnel].contains(u("Ｈ評価実績")));

    auto c = company.connect();
    EXPECT_EQ(c->scalar(u("SELECT count(*) FROM 入力可・不可テーブル")).toInt(), 1);
    QSqlQuery settings = c->exec(u("SELECT * FROM 入力可・不可テーブル"));
    ASSERT_TRUE(settings.next());
    for (int i = 0; i < 26; ++i)
        EXPECT_TRUE(db::isTrue(settings.value(i))) << "item " << i;
    EXPECT_EQ(c->scalar(u("SELECT count(*) FROM 会社テーブル")).toInt(), 1);
    QSqlQuery names = c->exec(u("SELECT 会社名,自由マスタ1,自由マスタ2,自由マスタ3,自由マスタ4,自由マスタ5 FROM 会社テーブル"));
    ASSERT_TRUE(names.next());
    EXPECT_EQ(names.value(0).toString(), u("見本商事"));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(names.value(i).toString(), u("未設定"));
    EXPECT_EQ(c->scalar(u("SELECT count(*) FROM 履歴書テーブル")).toInt(), 0);
}

TEST(Schema, NewRunRowsGetTheirStartingValuesAndDecidedPayCoefficientStaysNull) {
    TempCompany company;
    auto c = company.connect();
    // Just the four key columns are given, so the other values read below come from the schema.
    // The same employee and date are inserted again further down with 配分区分 02 and refused: 配分区分 is
    // not part of what makes a row unique.
    c->exec(u("INSERT INTO S実行個人別計算 (社員Code, 配分区分, 配分基準, 基準日) VALUES ('000001','01','01','2024-06-30')"));
    QSqlQuery run = c->exec(u("SELECT * FROM S実行個人別計算"));
    ASSERT_TRUE(run.next());
    EXPECT_EQ(run.value(5).toInt(), 10000);
    EXPECT_EQ(run.value(6).toInt(), 10000);
    for (int pos = 7; pos <= 24; ++pos)
        EXPECT_EQ(run.value(pos).toDouble(), 1.0) << pos;
    EXPECT_EQ(run.value(25).toString(), QString());
    // A NULL would also read as an empty string, so this line is what proves that 評価 starts as an
    // empty text.
    EXPECT_FALSE(run.value(25).isNull());
    EXPECT_EQ(run.value(26).toDouble(), 1.0);
    // 計算額Ａ stays NULL while the coefficients before it start at 1.0, so an amount not yet
    // calculated differs from zero.
    EXPECT_TRUE(run.value(27).isNull());

    c->exec(u("INSERT INTO S実行予算 (配分区分, 配分基準, 基準日) VALUES ('01','01','2024-06-30')"));
    QSqlQuery budget = c->exec(u("SELECT * FROM S実行予算"));
    ASSERT_TRUE(budget.next());
    for (int pos = 4; pos <= 9; ++pos)
        EXPECT_EQ(budget.value(pos).toInt(), 0) << pos;

    c->exec(u("INSERT INTO S実行個人別計算決定 (社員Code, 配分区分, 配分基準, 基準日) VALUES ('000001','01','01','2024-06-30')"));
    // 支給係数 starts at 1.0 in the run row but at NULL in the decided row, so the two must not share
    // a default.
    EXPECT_TRUE(c->scalar(u("SELECT 支給係数 FROM S実行個人別計算決定")).isNull());

    c->exec(u("INSERT INTO S実行自動入力判定 (社員Code) VALUES ('000001')"));
    // One row per employee and base date in the run tables and one row per date in the date list.
    EXPECT_THROW(c->exec(u("INSERT INTO S実行個人別計算 (社員Code, 配分区分, 配分基準, 基準日) "
                           "VALUES ('000001','02','01','2024-06-30')")),
                 db::DbError);
    c->exec(u("INSERT INTO Sデータ取込年月日運用 (基準日) VALUES ('2024-06-30')"));
    EXPECT_THROW(c->exec(u("INSERT INTO Sデータ取込年月日運用 (基準日) VALUES ('2024-06-30')")), db::DbError);
}

TEST(Schema, EnsureBonusTablesAddsMissingTablesAndKeepsExistingRows) {
    TempCompany company;
    {
        // The bonus file is opened alone and closed at the end of this block, before connect opens
        // the company with the tables missing.
        CompanyConnection bonus;
        bonus.openFile(company.files().bonus());
        bonus.exec(QStringLiteral("DROP TABLE Sshikyuukeisuu"));
        bonus.exec(QStringLiteral("DROP TABLE SshikyuukeisuuHA"));
        // This row is the witness that a table already present is not rebuilt.
        bonus.exec(u("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('2', '1', '2024-06-30')"));
    }
    auto c = company.connect();
    // Shows that connecting does not create the tables, so their return below is the work of
    // EnsureBonusTables.
    EXPECT_FALSE(c->tableExists(QStringLiteral("Sshikyuukeisuu")));
    db::EnsureBonusTables(*c);
    db::EnsureBonusTables(*c);  // a second selection changes nothing
    for (const QString& name : db::bonusTablesCreatedWhenMissing())
        EXPECT_EQ(storedColumns(*c, name), db::tableDef(name).columnNames()) << name.toStdString();
    // '2' joined to '1' reads 21 if the row inserted before is intact.
    EXPECT_EQ(c->scalar(u("SELECT 単価 || 端数処理 FROM Tanka_hasuu WHERE 基準日 = '2024-06-30'")).toString(),
              QStringLiteral("21"));
    EXPECT_EQ(c->scalar(u("SELECT count(*) FROM Sshikyuukeisuu")).toInt(), 0);
}

}  // namespace
