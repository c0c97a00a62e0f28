// The demonstration company's masters: the code masters of the personnel file and the free items.
#include "tools/company/DemoData.h"

namespace db::demo {

namespace {

// Fills the code masters that the personnel tables refer to, then names the free items in 会社テーブル.
// Code and name pairs, from the arrays here and those shared with the other writers, pass through
// writeNamed, which opens one Inserter per table. The option masters are built separately, since
// their code 1 has the same text everywhere. The closing step is an UPDATE, which adds no rows, so
// 会社テーブル must already hold its row.
const Named kPosts[] = {{"1", "部長"}, {"2", "次長"}, {"3", "課長"}, {"4", "係長"}, {"5", "主任"}, {"6", "一般"}};
const Named kReasons[] = {{"1", "入社"}, {"2", "昇格"}, {"3", "昇進"}, {"4", "配置転換"}, {"5", "職種変更"}, {"6", "区分変更"}};
const Named kRelations[] = {{"1", "配偶者"}, {"2", "長男"}, {"3", "次男"}, {"4", "長女"},
                            {"5", "次女"},   {"6", "父"},   {"7", "母"}};
const Named kEducation[] = {{"1", "中学校卒"}, {"2", "高等学校卒"}, {"3", "専門学校卒"},
                            {"4", "短期大学卒"}, {"5", "大学卒"},  {"6", "大学院修了"}};
const Named kRecruitment[] = {{"1", "新卒採用"}, {"2", "中途採用"}, {"3", "再雇用"}};
// The free items the company has set up, in 会社テーブル; 4 and 5 are not set up.
const char* const kFreeItemNames[] = {"通勤方法", "血液型", "勤務地", "未設定", "未設定"};

// Option-group masters: "1" is the neutral "－".
struct Options {
    // The table and its text column, then the texts stored under codes 2 and 3.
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

// Writes one row per item in array order. With dated set, each row also carries the item's since
// value; kPosts gives none, so its rows take the default of Named.
void writeNamed(CompanyConnection& c, const char* table, const char* nameColumn, const Named* items, std::size_t n,
                bool dated) {
    QStringList columns = {QStringLiteral("Code"), u(nameColumn)};
    if (dated)
        columns << QStringLiteral("設定年月日");
    Inserter insert(c, u(table), columns);
    for (std::size_t i = 0; i < n; ++i) {
        QVariantList row = {u(items[i].code), u(items[i].name)};
        // Tests the same flag as the column list above, so that the number of values matches the
        // number of columns.
        if (dated)
            row << items[i].since;
        insert(row);
    }
}

// Takes the row count from the array type, so adding an entry to a table above needs no change at
// the call.
template <std::size_t N>
void writeNamed(CompanyConnection& c, const char* table, const char* nameColumn, const Named (&items)[N], bool dated) {
    writeNamed(c, table, nameColumn, items, N, dated);
}

}  // namespace

void writePersonnelMasters(CompanyConnection& c) {
    for (const Options& o : kOptionMasters) {
        Inserter insert(c, u(o.table), {QStringLiteral("Code"), u(o.column)});
        insert({QStringLiteral("1"), u("－")});
        insert({QStringLiteral("2"), u(o.two)});
        insert({QStringLiteral("3"), u(o.three)});
    }
    writeNamed(c, "所属大マスタ", "所属大", kDepartments, true);
    {
        // The section row names its department first, so a section is identified by department and
        // code together.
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
    // Masters 1 to 3 follow the order of kFreeItemNames: 通勤方法, 血液型, 勤務地. Moving one means moving
    // the other, or a list appears under the wrong name.
    writeNamed(c, "自由マスタ1", "自由1", kCommute, false);
    writeNamed(c, "自由マスタ2", "自由2", kBlood, false);
    writeNamed(c, "自由マスタ3", "自由3", kWorkplace, false);
    c.exec(u("UPDATE 会社テーブル SET 自由マスタ1 = ?, 自由マスタ2 = ?, 自由マスタ3 = ?, 自由マスタ4 = ?, 自由マスタ5 = ?"),
           {u(kFreeItemNames[0]), u(kFreeItemNames[1]), u(kFreeItemNames[2]), u(kFreeItemNames[3]),
            u(kFreeItemNames[4])});
}

}  // namespace db::demo
