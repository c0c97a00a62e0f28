#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace db {
class CompanyConnection;
}

namespace personnel {

// The one row of 入力可・不可テーブル: for each optional item of the four personnel tables, True when
// the company enters it, False when it does not, and Null when the row holds nothing for it. The
// three are kept apart: a Null neither greys a field nor makes it required. Items are named by
// their columns.
class InputSettings {
public:
    static constexpr int kItems = 26;

    // The 26 columns in the order of the settings screen: the employee record's fifteen (婚姻区分 …
    // 自由5), the transfer's four (等級, 所属小, コース, コメント), the family's six (フリガナ, 氏名,
    // 性別, 生年月日, 同居, 障害) and the qualification's 取得年月日.
    static const QStringList& columns();

    // The setting of a column of columns(); a column that is not one is a program error.
    std::optional<bool> value(const QString& column) const;
    bool isTrue(const QString& column) const { return value(column) == true; }
    bool isFalse(const QString& column) const { return value(column) == false; }
    void set(const QString& column, std::optional<bool> value);

    std::optional<bool> at(int position) const { return values_.at(static_cast<size_t>(position)); }
    void setAt(int position, std::optional<bool> value) { values_.at(static_cast<size_t>(position)) = value; }

private:
    std::array<std::optional<bool>, kItems> values_{};
};

// The first row of the table; throws db::DbError when the table has no row.
InputSettings readInputSettings(db::CompanyConnection& connection);

// Writes the given columns of that row (every column when `columns` is empty), a Null as Null.
// Throws db::DbError when the table has no row.
void writeInputSettings(db::CompanyConnection& connection, const InputSettings& settings,
                        const QStringList& columns = {});

}  // namespace personnel
