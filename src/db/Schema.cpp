#include "db/Schema.h"

#include "bonus/settings/CoefficientKinds.h"
#include "db/CompanyConnection.h"
#include "db/FileIdentity.h"

#include <QFileInfo>

namespace db {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

ColumnDef column(const char* name, ColumnKind kind, const char* defaultValue = nullptr) {
    static const char* const types[] = {"TEXT", "INTEGER", "REAL", "NUMERIC", "TEXT", "INTEGER",
                                        "INTEGER PRIMARY KEY AUTOINCREMENT"};
    return {u(name), QLatin1String(types[static_cast<int>(kind)]), kind,
            defaultValue ? u(defaultValue) : QString()};
}

// Short builders: text, date, whole number, double, currency, Yes/No, counter.
ColumnDef T(const char* name, const char* def = nullptr) { return column(name, ColumnKind::Text, def); }
ColumnDef D(const char* name) { return column(name, ColumnKind::Date); }
ColumnDef I(const char* name) { return column(name, ColumnKind::Integer); }
ColumnDef R(const char* name, const char* def = nullptr) { return column(name, ColumnKind::Real, def); }
ColumnDef C(const char* name, const char* def = nullptr) { return column(name, ColumnKind::Currency, def); }
ColumnDef B(const char* name, const char* def = nullptr) { return column(name, ColumnKind::YesNo, def); }
ColumnDef ID() { return column("ID", ColumnKind::Counter); }

using Columns = std::vector<ColumnDef>;

void append(Columns& to, const Columns& more) { to.insert(to.end(), more.begin(), more.end()); }

// The eighteen coefficient columns in kind order; the decided tables name them for A or B.
enum class CoefficientSet { Run, DecidedA, DecidedB };

Columns coefficientColumns(CoefficientSet set, const char* def) {
    Columns cols;
    for (const bonus::CoefficientKind& k : bonus::coefficientKinds()) {
        const QString name = set == CoefficientSet::Run ? k.run() : k.decided(set == CoefficientSet::DecidedB);
        cols.push_back(column(name.toUtf8().constData(), ColumnKind::Real, def));
    }
    return cols;
}

// Positions 0 to 25 shared by the two run tables of a base date; the defaults are the starting
// values of a new run row, so every writer of new rows gets the same ones.
Columns runHead() {
    Columns cols = {ID(), T("社員Code"), T("配分区分"), T("配分基準"), D("基準日"),
                    C("基礎額Ａ", "10000"), C("基礎額Ｂ", "10000")};
    append(cols, coefficientColumns(CoefficientSet::Run, "1"));
    cols.push_back(T("評価", "''"));
    return cols;
}

// Positions 0 to 43 shared by the two decided tables: base amount and coefficients for A, then B.
// No defaults: a value the calculation did not write stays Null.
Columns decidedHead() {
    Columns cols = {ID(), T("社員Code"), T("配分区分"), T("配分基準"), D("基準日"), C("基礎額Ａ")};
    append(cols, coefficientColumns(CoefficientSet::DecidedA, nullptr));
    cols.push_back(C("基礎額Ｂ"));
    append(cols, coefficientColumns(CoefficientSet::DecidedB, nullptr));
    cols.push_back(T("評価"));
    return cols;
}

TableDef table(CompanyFile file, const char* name, Columns columns, QStringList constraints = {},
               QStringList indexes = {}) {
    return {file, u(name), std::move(columns), std::move(constraints), std::move(indexes)};
}

QStringList list(std::initializer_list<const char*> items) {
    QStringList l;
    for (const char* s : items)
        l << u(s);
    return l;
}

// A master: Code and a name column named like the item, optionally the date from which a code may
// be used. Codes are not declared unique: the readers define what duplicates do.
TableDef master(const char* name, const char* nameColumn, bool dated) {
    Columns cols = {T("Code"), T(nameColumn)};
    if (dated)
        cols.push_back(D("設定年月日"));
    return table(CompanyFile::Personnel, name, cols);
}

// The layout of the coefficient tables: 0 ID, 1 配分区分, 2 配分基準, 3 the key, 4 係数値. The key
// is a whole number for age and service, a code text otherwise. Duplicate keys are allowed (the
// first in key order decides).
TableDef coefficientTable(const char* name, ColumnDef key) {
    return table(CompanyFile::Bonus, name,
                 {ID(), T("配分区分"), T("配分基準"), std::move(key), R("係数値")}, {},
                 list({"配分区分, 配分基準"}));
}

std::vector<TableDef> buildTables() {
    std::vector<TableDef> t;
    const CompanyFile P = CompanyFile::Personnel;
    const CompanyFile W = CompanyFile::Wage;
    const CompanyFile E = CompanyFile::Evaluation;
    const CompanyFile S = CompanyFile::Bonus;

    // ---- personnel file ----
    t.push_back(master("コースマスタ", "コース", true));
    t.push_back(master("世帯主区分マスタ", "世帯主区分", false));
    // The company name column is 会社名; the other columns are the display names of the free items.
    t.push_back(table(P, "会社テーブル",
                      {T("会社名"), T("自由マスタ1"), T("自由マスタ2"), T("自由マスタ3"), T("自由マスタ4"),
                       T("自由マスタ5")}));
    t.push_back(master("住宅区分マスタ", "住宅区分", false));
    {
        Columns cols;
        for (const char* c : {"婚姻区分", "世帯主区分", "郵便番号", "住所1", "住所2", "tel", "fax", "出身地",
                              "住宅区分", "採用区分", "自由1", "自由2", "自由3", "自由4", "自由5", "等級",
                              "所属小", "コース", "コメント", "フリガナ", "氏名", "性別", "生年月日", "同居",
                              "障害", "取得年月日"})
            cols.push_back(B(c));
        t.push_back(table(P, "入力可・不可テーブル", cols));
    }
    t.push_back(master("出身地マスタ", "出身地", false));
    t.push_back(master("同居マスタ", "同居", false));
    t.push_back(master("婚姻区分マスタ", "婚姻区分", false));
    t.push_back(table(P, "家族テーブル",
                      {T("社員Code"), T("氏名"), T("フリガナ"), T("続柄"), T("性別"), D("生年月日"), T("扶養"),
                       T("同居"), T("障害")},
                      list({"PRIMARY KEY (社員Code, 続柄)"})));
    // Stored order: the record editor's list with 退職日 after 退職フラグ, then 自由1–5 at 19–23.
    // 退職フラグ defaults to 0 so that a new employee is a current one.
    t.push_back(table(P, "履歴書テーブル",
                      {T("社員Code"), T("氏名"), T("フリガナ"), T("性別"), T("婚姻区分"), T("世帯主区分"),
                       D("生年月日"), D("入社日"), T("最終学歴"), T("郵便番号"), T("住所1"), T("住所2"),
                       T("電話番号"), T("fax番号"), T("出身地"), T("住宅区分"), T("採用区分"),
                       B("退職フラグ", "0"), D("退職日"), T("自由1"), T("自由2"), T("自由3"), T("自由4"),
                       T("自由5")},
                      list({"PRIMARY KEY (社員Code)"})));
    t.push_back(master("役職マスタ", "役職", true));
    t.push_back(master("性別マスタ", "性別", false));
    t.push_back(master("所属大マスタ", "所属大", true));
    // A section code means something only under its department: the key is (所属大, Code).
    t.push_back(table(P, "所属小マスタ", {T("所属大"), T("Code"), T("所属小"), D("設定年月日")},
                      list({"UNIQUE (所属大, Code)"})));
    t.push_back(master("扶養マスタ", "扶養", false));
    t.push_back(master("採用区分マスタ", "採用区分", false));
    t.push_back(master("最終学歴マスタ", "最終学歴", false));
    t.push_back(master("業務必要性マスタ", "業務必要性", false));
    // 等級 is the whole number as text without leading zeros; 号俸 and 評語 are kept as text.
    t.push_back(table(P, "異動テーブル",
                      {T("社員Code"), D("異動日"), T("異動事由"), T("社員区分"), T("所属大"), T("所属小"),
                       T("役職"), T("職種"), T("コース"), T("等級"), T("号俸"), T("評語"), T("コメント")},
                      list({"PRIMARY KEY (社員Code, 異動日)"})));
    t.push_back(master("異動事由マスタ", "異動事由", false));
    t.push_back(master("社員区分マスタ", "社員区分", true));
    // No key: the search may list an employee twice; ID keeps the list order.
    t.push_back(table(P, "社員絞込", {T("社員Code"), ID()}));
    t.push_back(master("続柄マスタ", "続柄", false));
    t.push_back(master("職種マスタ", "職種", true));
    t.push_back(master("自由マスタ1", "自由1", false));
    t.push_back(master("自由マスタ2", "自由2", false));
    t.push_back(master("自由マスタ3", "自由3", false));
    t.push_back(master("自由マスタ4", "自由4", false));
    t.push_back(master("自由マスタ5", "自由5", false));
    t.push_back(table(P, "資格・免許テーブル", {T("社員Code"), T("資格・免許"), T("業務必要性"), D("取得年月日")},
                      list({"PRIMARY KEY (社員Code, 資格・免許)"})));
    t.push_back(master("資格・免許マスタ", "資格・免許", false));
    t.push_back(master("障害マスタ", "障害", false));
    // Filled from outside; an employee may have several results on one date, so no key.
    t.push_back(table(P, "Ｈ評価実績", {ID(), T("社員Code"), D("基準日"), T("分類Code"), T("評価")}, {},
                      list({"基準日, 社員Code"})));

    // ---- wage file: employee code at 1 (2 in the simulation table), amounts at 6 and 7; the
    // other columns belong to the wage application, and 予備 columns keep the fixed places ----
    for (const char* name : {"C修正基本給", "C従前賃金", "C改定ベア新賃金体系基本給", "C改定ベア新賃金体系手当",
                             "C改定昇給修正基本給", "C改定昇給新賃金体系基本給", "C改定昇給新賃金体系手当", "C新賃金体系"})
        t.push_back(table(W, name, {ID(), T("社員Code")}));
    t.push_back(table(W, "C改定シミュレーションテーブル", {ID(), T("改定Code"), T("社員Code"), T("氏名")}));
    t.push_back(table(W, "C改定テーブル", {ID(), T("社員Code"), T("氏名")}));
    t.push_back(table(W, "C新賃金体系基本給",
                      {ID(), T("社員Code"), D("基準日"), T("基本給"), T("予備1"), T("予備2"), C("金額")}, {},
                      list({"社員Code, 基準日"})));
    t.push_back(table(W, "C新賃金体系手当",
                      {ID(), T("社員Code"), D("基準日"), T("手当"), T("予備1"), T("予備2"), T("予備3"), C("金額")},
                      {}, list({"社員Code, 基準日"})));

    // ---- evaluation file: employee and evaluator codes at 1 and 2, evaluators at 6–15; the rest
    // belongs to the evaluation application ----
    t.push_back(table(E, "H評価シート対応グループ",
                        {ID(), T("評価シートCode"), T("グループCode"), T("予備1"), T("予備2"), T("予備3"),
                         T("１次評価者"), T("２次評価者"), T("３次評価者"), T("多面評価者１"), T("多面評価者２"),
                         T("多面評価者３"), T("多面評価者４"), T("多面評価者５"), T("多面評価者６"),
                         T("多面評価者７")}));
    t.push_back(table(E, "H評価シート対応社員", {ID(), T("社員Code")}));
    t.push_back(table(E, "H評価入力", {ID(), T("社員Code"), T("評価者Code")}));
    t.push_back(table(E, "H評価入力要素グループ得点", {ID(), T("社員Code"), T("評価者Code")}));
    t.push_back(table(E, "H評価入力要素グループ得点＿決定", {ID(), T("社員Code")}));
    t.push_back(table(E, "H評価入力計得点", {ID(), T("社員Code"), T("評価者Code")}));
    t.push_back(table(E, "H評価入力計得点＿決定", {ID(), T("社員Code")}));
    t.push_back(table(E, "H評価入力＿決定", {ID(), T("社員Code")}));

    // ---- bonus file ----
    t.push_back(table(S, "IdoChuusyutsuMax", {T("社員Code"), D("MAXIdoubi")}, {}, list({"社員Code"})));
    const Columns snapshot = {T("社員Code"), D("MAXIdoubi"), T("社員区分"), T("所属大"), T("所属小"), T("役職"),
                              T("職種"), T("コース"), I("年齢"), I("勤続年数"), T("等級"), T("号俸"), T("評語"),
                              T("社員区分名"), T("所属大名"), T("所属小名"), T("役職名"), T("職種名"),
                              T("コース名")};
    t.push_back(table(S, "IdoChuusyutsuMax2", snapshot, {}, list({"社員Code"})));
    {
        Columns roster = snapshot;
        append(roster, {T("配分区分Code"), T("配分基準Code"), T("氏名")});
        t.push_back(table(S, "IdoChuusyutsuMax3", roster, {}, list({"社員Code"})));
    }
    t.push_back(table(S, "IdoChuusyutsuNen",
                      {T("社員Code"), D("生年月日"), D("入社日"), D("年齢算出年月日"), D("勤続年数算出年月日"),
                       I("年齢"), I("勤続年数")},
                      {}, list({"社員Code"})));
    // One row per category, basis and base date by convention; kept by delete-then-insert.
    t.push_back(table(S, "Sshikyuukeisuu",
                      {ID(), T("配分区分"), T("配分基準"), T("設定方法"), T("評語タイプ"), R("一律係数"), D("基準日")},
                      {}, list({"基準日"})));
    t.push_back(table(S, "SshikyuukeisuuHA",
                      {ID(), T("配分区分"), T("配分基準"), T("評価"), R("支給係数"), T("評価Code"), D("基準日")}, {},
                      list({"基準日"})));
    t.push_back(table(S, "Sデータ取込年月日設計", {D("基準日"), D("年齢算出年月日"), D("勤続年数算出年月日")}));
    t.push_back(table(S, "Sデータ取込年月日運用",
                      {D("基準日"), D("年齢算出年月日"), D("勤続年数算出年月日"), T("賞与の内容", "''")},
                      list({"UNIQUE (基準日)"})));
    for (const bonus::CoefficientKind& k : bonus::coefficientKinds())
        if (k.table)
            t.push_back(coefficientTable(k.table, k.keyType == bonus::KeyType::Number ? I(k.keyColumn) : T(k.keyColumn)));
    // Position 2 holds an unread remark; position 3 the kind's display name.
    t.push_back(table(S, "S係数名称設定", {ID(), T("Code"), T("備考"), T("係数名称")}));
    // The named columns fill the open places 1, 2, 4 and 5; 6 (入力区分, the input kind's name) and
    // 8 (備考) are not read.
    t.push_back(table(S, "S係数設定",
                      {ID(), T("配分区分Code"), T("配分基準Code"), T("設定名称"), T("算定方式"), T("入力区分Code"),
                       T("入力区分"), T("係数"), T("備考"), B("基礎額Ａ", "0"), B("基礎額Ｂ", "0")},
                      {}, list({"配分区分Code, 配分基準Code"})));
    // 評価Code stands at 5, as in S支給係数評価あり.
    t.push_back(table(S, "S係数評価", {ID(), T("配分区分"), T("配分基準"), T("評価"), R("係数値"), T("評価Code")}));
    t.push_back(table(S, "S係数評価段階設定", {ID(), T("配分区分"), T("配分基準"), T("評語タイプ")}));
    t.push_back(table(S, "S基礎額基本給", {ID(), T("配分区分"), T("配分基準"), T("算定方式"), T("処理区分"), T("基本給")}));
    t.push_back(table(S, "S基礎額手当", {ID(), T("配分区分"), T("配分基準"), T("算定方式"), T("処理区分"), T("手当")}));
    t.push_back(table(S, "S基礎額設定",
                      {ID(), T("配分区分"), T("配分基準"), T("算定方式"), T("処理区分"), T("設定方法"), C("一律金額")}));
    // Budgets and totals read as 0 in a row added with its key alone. The first row of a run is
    // used, so the key is not declared unique.
    t.push_back(table(S, "S実行予算",
                      {ID(), T("配分区分"), T("配分基準"), D("基準日"), C("予算総額", "0"), C("総額配分予算", "0"),
                       C("個人別計算合計", "0"), C("総額配分合計", "0"), C("金一封合計", "0"),
                       C("特別加算金合計", "0")},
                      {}, list({"基準日, 配分区分, 配分基準"})));
    {
        Columns cols = runHead();
        append(cols, {R("支給係数", "1"), R("計算額Ａ"), R("計算額Ｂ"), C("合計")});
        t.push_back(table(S, "S実行個人別計算", cols, list({"UNIQUE (社員Code, 基準日)"}),
                          list({"基準日, 配分区分, 配分基準"})));
    }
    {
        // 支給係数 has no default: a value the calculation did not write must stay Null.
        Columns cols = decidedHead();
        append(cols, {R("支給係数"), R("計算額Ａ"), R("計算額Ｂ"), C("合計")});
        t.push_back(table(S, "S実行個人別計算決定", cols, {}, list({"基準日, 配分区分, 配分基準", "社員Code"})));
    }
    {
        Columns cols = runHead();
        append(cols, {R("賞与係数", "1"), R("点数Ａ"), R("点数Ｂ"), R("支給対象額計"), C("合計")});
        t.push_back(table(S, "S実行総額配分", cols, list({"UNIQUE (社員Code, 基準日)"}),
                          list({"基準日, 配分区分, 配分基準"})));
    }
    {
        Columns cols = decidedHead();
        append(cols, {R("賞与係数"), R("点数Ａ"), R("点数Ｂ"), R("支給対象額計"), C("合計")});
        t.push_back(table(S, "S実行総額配分決定", cols, {}, list({"基準日, 配分区分, 配分基準", "社員Code"})));
    }
    {
        // Marks "○"/"×" of the last automatic input; kinds 01–15 at 3 + kind. A row with only its
        // employee code is allowed.
        Columns cols = {ID(), T("社員Code"), T("基礎額Ａ"), T("基礎額Ｂ")};
        for (const bonus::CoefficientKind& k : bonus::coefficientKinds())
            if (k.hasMark())
                cols.push_back(T(k.runColumn));
        cols.push_back(T("支給係数"));
        t.push_back(table(S, "S実行自動入力判定", cols));
    }
    t.push_back(table(S, "S支給係数設定",
                      {ID(), T("配分区分"), T("配分基準"), T("設定方法"), T("評語タイプ"), R("一律係数")}));
    t.push_back(table(S, "S支給係数評価あり",
                      {ID(), T("配分区分"), T("配分基準"), T("評価"), R("支給係数"), T("評価Code")}));
    // Read in the table's own order: ID gives that order.
    t.push_back(table(S, "S評価2テーブル", {ID(), T("評語タイプ"), T("Code"), T("評語")}));
    t.push_back(table(S, "S配分区分", {T("Code"), T("配分区分"), B("表示", "0")}));
    // Position 0 is the unread column; 5–8 the method flags of 個人別計算, 総額配分, 金一封, 特別加算金.
    t.push_back(table(S, "S配分基準",
                      {ID(), T("Code"), T("配分区分"), T("配分基準"), B("表示", "0"), B("個人別計算", "0"),
                       B("総額配分", "0"), B("金一封", "0"), B("特別加算金", "0")}));
    // Only 基準日 is used by this program.
    t.push_back(table(S, "S配分基準グループＹＮ", {ID(), D("基準日")}));
    t.push_back(table(S, "S配分基準対応社員",
                      {ID(), T("社員Code"), T("配分区分"), T("配分基準"), D("基準日"), C("個人別計算", "0"),
                       C("総額配分", "0"), C("金一封", "0"), C("特別加算金", "0"), C("合計", "0")},
                      list({"UNIQUE (社員Code, 基準日)"}), list({"基準日, 配分区分, 配分基準"})));
    t.push_back(table(S, "Tanka_hasuu", {ID(), T("単価"), T("端数処理"), D("基準日")}, {}, list({"基準日"})));
    return t;
}

}  // namespace

QString TableDef::createSql(const QString& schema) const {
    QStringList parts;
    for (const ColumnDef& c : columns) {
        QString part = c.name + QLatin1Char(' ') + c.type;
        if (!c.defaultValue.isEmpty())
            part += QStringLiteral(" DEFAULT ") + c.defaultValue;
        parts << part;
    }
    parts << constraints;
    const QString qualified = schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(qualified, parts.join(QStringLiteral(", ")));
}

QStringList TableDef::indexSql(const QString& schema) const {
    QStringList statements;
    for (int i = 0; i < indexes.size(); ++i) {
        QString indexName = QStringLiteral("idx_%1_%2").arg(name).arg(i + 1);
        if (!schema.isEmpty())
            indexName = schema + QLatin1Char('.') + indexName;
        statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(indexName, name, indexes[i]);
    }
    return statements;
}

QStringList TableDef::columnNames() const {
    QStringList names;
    for (const ColumnDef& c : columns)
        names << c.name;
    return names;
}

int TableDef::position(const QString& column) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == column)
            return static_cast<int>(i);
    return -1;
}

const std::vector<TableDef>& allTables() {
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

const TableDef& tableDef(const QString& name) {
    for (const TableDef& t : allTables())
        if (t.name == name)
            return t;
    throw DbError(QStringLiteral("テーブル %1 の定義がありません。").arg(name));
}

void createTables(CompanyConnection& connection, CompanyFile file) {
    Transaction tx(connection);
    if (applicationId(file) != 0)
        writeFileIdentity(connection, file, QStringLiteral("main"));
    for (const TableDef& t : allTables()) {
        if (t.file != file)
            continue;
        connection.exec(t.createSql());
        for (const QString& index : t.indexSql())
            connection.exec(index);
    }
    tx.commit();
}

const QStringList& bonusTablesCreatedWhenMissing() {
    static const QStringList names = {QStringLiteral("Sshikyuukeisuu"), QStringLiteral("SshikyuukeisuuHA"),
                                      QStringLiteral("Tanka_hasuu")};
    return names;
}

void EnsureBonusTables(CompanyConnection& connection) {
    const QString main = QStringLiteral("main");
    const QString fileName = QFileInfo(connection.fileOf(main)).fileName();
    try {
        // Only a bonus file: one of an older build is known by its tables and gets its identity.
        const bool identified = hasFileIdentity(connection, CompanyFile::Bonus, main);
        if (!identified && !holdsTablesOf(connection, CompanyFile::Bonus, main))
            throw DbError::ofFile(fileName, QStringLiteral("%1のテーブルがありません。会社のデータベースではありません。")
                                                .arg(kindName(CompanyFile::Bonus)));
        Transaction tx(connection);
        if (!identified)
            writeFileIdentity(connection, CompanyFile::Bonus, main);
        for (const QString& name : bonusTablesCreatedWhenMissing()) {
            const TableDef& t = tableDef(name);
            connection.exec(t.createSql(main));
            for (const QString& index : t.indexSql(main))
                connection.exec(index);
        }
        tx.commit();
    } catch (const DbError& e) {
        throw e.inFile(fileName);
    }
}

}  // namespace db
