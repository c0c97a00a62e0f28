/*
 * Checks how the input settings travel between one table row and an InputSettings object: a test
 * prepares the row by SQL, reads it, changes the object and writes it back. set changes the object
 * alone; the database follows at writeInputSettings, either for the columns named or for the whole
 * object.
 */
#include "support/TestSupport.h"
#include "db/CompanyConnection.h"
#include "personnel/InputSettings.h"

#include <gtest/gtest.h>

using personnel::InputSettings;
using testing_support::TempCompany;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

class InputSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { cn = company.connect(); }
    QVariant stored(const char* column, const char* where = "") {
        return cn->scalar(u("SELECT %1 FROM 入力可・不可テーブル %2 ORDER BY rowid LIMIT 1").arg(u(column), u(where)));
    }

    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
};

TEST_F(InputSettingsTest, TrueFalseAndNullAreKeptApartAndOnlyTheNamedColumnsAreWritten) {
    // Sets up the three states to be read: 0 gives false, -1 gives true, and NULL gives no value,
    // which is neither true nor false.
    cn->exec(u("UPDATE 入力可・不可テーブル SET 郵便番号 = 0, 出身地 = NULL, 取得年月日 = -1"));
    InputSettings settings = personnel::readInputSettings(*cn);
    EXPECT_EQ(settings.value(u("郵便番号")), false);
    EXPECT_EQ(settings.value(u("出身地")), std::nullopt);
    EXPECT_FALSE(settings.isTrue(u("出身地")));
    EXPECT_FALSE(settings.isFalse(u("出身地")));
    EXPECT_EQ(settings.value(u("取得年月日")), true);  // Yes as the other files store it
    EXPECT_EQ(settings.at(25), true);
    EXPECT_EQ(InputSettings::columns().size(), InputSettings::kItems);

    settings.set(u("自由3"), false);
    settings.set(u("郵便番号"), true);
    personnel::writeInputSettings(*cn, settings, {u("自由3")});
    EXPECT_EQ(stored("自由3").toInt(), 0);
    EXPECT_EQ(stored("郵便番号").toInt(), 0);  // not named: as it was
    EXPECT_TRUE(stored("出身地").isNull());

    // Without a list of names the whole object is written: 郵便番号, set to true above but left at 0
    // by the first write, now becomes 1.
    personnel::writeInputSettings(*cn, settings);
    EXPECT_EQ(stored("郵便番号").toInt(), 1);
    EXPECT_TRUE(stored("出身地").isNull());
}

TEST_F(InputSettingsTest, OnlyTheFirstRowCountsAndATableWithoutOneIsAnError) {
    cn->exec(u("INSERT INTO 入力可・不可テーブル (fax) VALUES (NULL)"));
    InputSettings settings = personnel::readInputSettings(*cn);
    EXPECT_EQ(settings.value(u("fax")), true);
    settings.set(u("fax"), false);
    personnel::writeInputSettings(*cn, settings, {u("fax")});
    // group_concat skips NULL, so coalesce turns the second row's NULL into 'n'; "0,n" shows that
    // the write changed the first row alone.
    EXPECT_EQ(cn->scalar(u("SELECT group_concat(coalesce(fax, 'n')) FROM "
                             "(SELECT fax FROM 入力可・不可テーブル ORDER BY rowid)")).toString(),
              u("0,n"));

    cn->exec(u("DELETE FROM 入力可・不可テーブル"));
    EXPECT_THROW(personnel::readInputSettings(*cn), db::DbError);
    EXPECT_THROW(personnel::writeInputSettings(*cn, settings), db::DbError);
    // The failed write must not leave a transaction open on the connection.
    EXPECT_FALSE(cn->inTransaction());
}

}  // namespace
