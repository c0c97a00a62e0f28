/*
 * Checks the employee search and the tables built around it. The first part feeds searchEmployees
 * with conditions and compares the codes found and the SearchForm chosen, then covers readings,
 * code padding and the master lists. The second part runs the builds: IdoChuusyutsuNen takes ages
 * and years of service, IdoChuusyutsuMax the employees with a transfer in force, and
 * IdoChuusyutsuMax2 is the snapshot, with names or without depending on the build.
 * handOverSelection fills 社員絞込 and, if asked, the snapshot, and a failure undoes both.
 */
#include "personnel/SearchFixture.h"
#include "db/RecordSet.h"
#include "personnel/PersonnelSearch.h"
#include "personnel/SearchSnapshot.h"

#include <gtest/gtest.h>

using namespace personnel;

namespace {

class SearchTest : public testing_support::SearchFixture {
protected:
    // Returns the codes in list order. The form that the search chose comes back through form when
    // the caller passes a pointer.
    QStringList search(const SearchConditions& c, SearchForm* form = nullptr, const QDate& date = baseDate()) {
        db::RecordSet list;
        const SearchForm f = searchEmployees(*cn, c, date, list);
        if (form)
            *form = f;
        QStringList found;
        for (int i = 0; i < list.count(); ++i)
            found << list.value(i, u("社員Code")).toString();
        return found;
    }
    // In the cases below list 0 is the employee class, 1 the department, 2 the section and 3 the
    // post. masterShown alone is enough to send the search through the transfers, as the case
    // without a code shows.
    static SearchConditions masters(int list, const char* code) {
        SearchConditions c;
        c.masterCodes[static_cast<size_t>(list)] = u(code);
        c.masterShown = true;
        return c;
    }
};

TEST_F(SearchTest, ConditionsFindTheirEmployees) {
    const auto with = [](auto set) {
        SearchConditions c;
        set(c);
        return c;
    };
    // The expected form follows from the conditions: none gives Plain, an employee code gives
    // CodeLookup even with a gender beside it, a shown master list gives Transfers, and gender,
    // age, service or reading without one give Ages. The last two differ for employees without a
    // transfer: with ages from 30, 000004 is found by Ages but not by Transfers.
    struct Case {
        const char* what;
        SearchConditions conditions;
        SearchForm form;
        QStringList codes;
    } cases[] = {
        {"nothing: joined by the base date, retirees left out", {}, SearchForm::Plain,
         {"000001", "000002", "000003", "000004", "000007"}},
        {"the code alone counts, joined after the base date too",
         with([](SearchConditions& c) { c.employeeCode = "000006"; c.gender = "3"; }), SearchForm::CodeLookup,
         {"000006"}},
        {"a retiree's code", with([](SearchConditions& c) { c.employeeCode = "000005"; }), SearchForm::CodeLookup, {}},
        {"gender, without a birth date too", with([](SearchConditions& c) { c.gender = "2"; }), SearchForm::Ages,
         {"000001", "000003", "000007"}},
        {"－ is a gender", with([](SearchConditions& c) { c.gender = "1"; }), SearchForm::Ages, {"000004"}},
        {"equal age bounds, the birthday on the base date",
         with([](SearchConditions& c) { c.ageFrom = 30; c.ageTo = 30; }), SearchForm::Ages, {"000001"}},
        {"a lower age bound alone", with([](SearchConditions& c) { c.ageFrom = 30; }), SearchForm::Ages,
         {"000001", "000003", "000004"}},
        {"an upper age bound alone", with([](SearchConditions& c) { c.ageTo = 29; }), SearchForm::Ages, {"000002"}},
        {"joined on the base date: service 0", with([](SearchConditions& c) { c.serviceTo = 0; }), SearchForm::Ages,
         {"000002"}},
        {"service range", with([](SearchConditions& c) { c.serviceFrom = 14; c.serviceTo = 28; }), SearchForm::Ages,
         {"000003", "000004", "000007"}},
        {"half-width reading", with([](SearchConditions& c) { c.reading = "ﾀﾅ"; }), SearchForm::Ages,
         {"000002", "000003"}},
        {"katakana reading", with([](SearchConditions& c) { c.reading = "タナカ"; }), SearchForm::Ages,
         {"000002", "000003"}},
        {"hiragana reading", with([](SearchConditions& c) { c.reading = "たな"; }), SearchForm::Ages,
         {"000002", "000003"}},
        {"ﾀ is no prefix of ﾀﾞ", with([](SearchConditions& c) { c.reading = "ﾀ"; }), SearchForm::Ages,
         {"000002", "000003"}},
        {"the reading's start only", with([](SearchConditions& c) { c.reading = "ﾀﾛｳ"; }), SearchForm::Ages, {}},
        {"department of the transfer on the base date", masters(1, "02"), SearchForm::Transfers,
         {"000001", "000007"}},
        {"a transfer after the base date is not in force", masters(1, "03"), SearchForm::Transfers, {}},
        {"employee class", masters(0, "02"), SearchForm::Transfers, {"000002"}},
        {"department and section",
         with([](SearchConditions& c) { c = masters(1, "01"); c.masterCodes[2] = "01"; }), SearchForm::Transfers,
         {"000002", "000003"}},
        {"post and age", with([](SearchConditions& c) { c = masters(3, "01"); c.ageFrom = 40; }),
         SearchForm::Transfers, {"000003"}},
        // A list showing an entry without a code: the transfers are searched, and whoever has none
        // has no age there either.
        {"shown master without a code",
         with([](SearchConditions& c) { c.masterShown = true; c.ageFrom = 30; }), SearchForm::Transfers,
         {"000001", "000003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SearchForm form{};
        EXPECT_EQ(search(c.conditions, &form), c.codes);
        EXPECT_EQ(form, c.form);
    }
}

TEST_F(SearchTest, ReadingsAreSearchedLiterally) {
    employee("000011", "100%ｶ", "2", "1990-01-01", "2010-04-01");
    employee("000012", "A_B", "2", "1990-01-01", "2010-04-01");
    employee("000013", "AXB", "2", "1990-01-01", "2010-04-01");
    employee("000014", "ｵ'ﾆｰﾙ", "2", "1990-01-01", "2010-04-01");
    employee("000015", "C\\D", "2", "1990-01-01", "2010-04-01");
    // A reading is matched from its start, with the wildcards of LIKE taken as plain characters:
    // A_ finds A_B (000012) but not AXB (000013), and % alone finds nothing, as no reading begins
    // with it.
    const struct {
        const char* reading;
        QStringList codes;
    } cases[] = {
        {"%", {}},
        {"100%", {"000011"}},
        {"_", {}},
        {"A_", {"000012"}},
        {"ｵ'", {"000014"}},
        {"'", {}},
        {"' OR '1'='1", {}},
        {"'; DELETE FROM 履歴書テーブル; --", {}},
        {"C\\", {"000015"}},
    };
    for (const auto& c : cases) {
        SearchConditions conditions;
        conditions.reading = u(c.reading);
        EXPECT_EQ(search(conditions), c.codes) << c.reading;
    }
    // The seven employees of the fixture and the five added here are still there, so the typed
    // DELETE was only searched for as text.
    EXPECT_EQ(cn->scalar(u("SELECT count(*) FROM 履歴書テーブル")).toInt(), 12);
}

TEST_F(SearchTest, ASpaceOfEitherWidthMatchesASpaceOfEitherWidth) {
    employee("000011", "ヤマダ　タロウ", "2", "1990-01-01", "2010-04-01");  // as an input method gives it
    employee("000012", "やまだ　はなこ", "3", "1990-01-01", "2010-04-01");
    // Kana form and space width may differ between the stored and the typed reading: hiragana やまだ,
    // a wide space and た find 000011, stored in katakana. The space itself still counts, so the
    // same letters without it find nothing.
    const struct {
        const char* reading;
        QStringList codes;
    } cases[] = {
        {"ﾔﾏﾀﾞ ﾀ", {"000001", "000011"}},
        {"やまだ　た", {"000001", "000011"}},
        {"ヤマダ　タ", {"000001", "000011"}},
        {"やまだ ", {"000001", "000011", "000012"}},
        {"ﾔﾏﾀﾞ　", {"000001", "000011", "000012"}},
        {"ﾔﾏﾀﾞﾀ", {}},  // a space is not nothing
        {"たなか　い", {"000003"}},
    };
    for (const auto& c : cases) {
        SearchConditions conditions;
        conditions.reading = u(c.reading);
        EXPECT_EQ(search(conditions), c.codes) << c.reading;
    }
}

TEST_F(SearchTest, CodesAreCompletedToSixDigits) {
    // Zeros are added on the left up to six digits. Empty input stays empty, so it does not become
    // the code 000000, and a longer text is returned whole instead of being cut.
    const struct {
        const char* typed;
        const char* padded;
    } cases[] = {{"", ""}, {"1", "000001"}, {"12", "000012"}, {"12345", "012345"}, {"123456", "123456"},
                 {"1234567", "1234567"}};
    for (const auto& c : cases)
        EXPECT_EQ(PadEmployeeCode(u(c.typed)), u(c.padded)) << c.typed;
}

TEST_F(SearchTest, MasterListsAsOfTheBaseDate) {
    const auto names = [](const std::vector<db::CodeName>& entries) {
        QStringList list;
        for (const db::CodeName& e : entries)
            list << e.code + u(":") + e.name;
        return list;
    };
    EXPECT_EQ(names(searchMasterEntries(*cn, 1)), (QStringList{"01:営業部", "02:総務部", "03:新設部"}));
    // 01 appears twice because sections are numbered within their department: 営業一課 belongs to
    // department 01 and 総務課 to 02.
    EXPECT_EQ(names(searchMasterEntries(*cn, kSectionList)), (QStringList{"01:営業一課", "01:総務課", "02:人事課"}));
    EXPECT_EQ(names(searchMasterEntries(*cn, 1, baseDate(), {})), (QStringList{"01:営業部", "02:総務部"}));
    // A null date lifts the date limit, so 03, which is not in force on the base date, is listed
    // again and the count is 3.
    EXPECT_EQ(names(searchMasterEntries(*cn, 1, QDate(), {})).size(), 3);
    EXPECT_EQ(names(searchMasterEntries(*cn, kSectionList, baseDate(), u("02"))), QStringList{"01:総務課"});
    EXPECT_EQ(names(searchMasterEntries(*cn, kSectionList, QDate(), u("02"))), (QStringList{"01:総務課", "02:人事課"}));
    // With an empty department code the section list is empty; it does not fall back to the
    // sections of all departments.
    EXPECT_TRUE(searchMasterEntries(*cn, kSectionList, baseDate(), {}).empty());
    EXPECT_TRUE(searchMasterEntries(*cn, 0, QDate(1999, 12, 31), {}).empty());
}

// ---- the builds ----

class SearchBuildTest : public testing_support::SearchFixture {
protected:
    QVariant snapshot(const char* column, const char* code) {
        return cn->scalar(u("SELECT %1 FROM IdoChuusyutsuMax2 WHERE 社員Code = ?").arg(u(column)), {u(code)});
    }
    // COALESCE is NULL only if all six names are, so a row counts as named with a single name
    // filled.
    int named() {
        return cn->scalar(u("SELECT count(*) FROM IdoChuusyutsuMax2 WHERE COALESCE(社員区分名, 所属大名, 所属小名, "
                            "役職名, 職種名, コース名) IS NOT NULL")).toInt();
    }
};

TEST_F(SearchBuildTest, TheWholeSnapshotOfTheCurrentEmployees) {
    // The snapshot ends up with the codes found in both other tables: 000004 and 000006 have years
    // of service but no transfer in force, and 000005 has a transfer but is retired, so these
    // three drop out.
    SelectIntoX(*cn, baseDate());
    EXPECT_EQ(tableCodes("IdoChuusyutsuNen"), (QStringList{"000001", "000002", "000003", "000004", "000006", "000007"}));
    // The retiree has his transfer found, but no snapshot row.
    EXPECT_EQ(tableCodes("IdoChuusyutsuMax"), (QStringList{"000001", "000002", "000003", "000005", "000007"}));
    EXPECT_EQ(tableCodes("IdoChuusyutsuMax2"), (QStringList{"000001", "000002", "000003", "000007"}));
    EXPECT_EQ(snapshot("所属大", "000001").toString(), "02");
    EXPECT_EQ(snapshot("MAXIdoubi", "000001").toString(), "2024-04-01");
    EXPECT_EQ(snapshot("年齢", "000001").toInt(), 30);
    EXPECT_TRUE(snapshot("年齢", "000007").isNull());
    EXPECT_EQ(snapshot("勤続年数", "000007").toInt(), 24);
    // 000006 joins after the base date, so the years of service fall below zero instead of
    // stopping at 0.
    EXPECT_EQ(cn->scalar(u("SELECT 勤続年数 FROM IdoChuusyutsuNen WHERE 社員Code = '000006'")).toInt(), -1);
    EXPECT_EQ(named(), 0);
}

TEST_F(SearchBuildTest, AgesAloneLeaveTheTransferTables) {
    // The full build is dated 2020 and SelectIntoY then refreshes the ages alone. IdoChuusyutsuNen
    // moves on to 30, while the snapshot keeps the age of four years earlier, 26, and the
    // department of that time, 01.
    SelectIntoX(*cn, QDate(2020, 4, 1));
    SelectIntoY(*cn, baseDate());
    EXPECT_EQ(cn->scalar(u("SELECT 年齢 FROM IdoChuusyutsuNen WHERE 社員Code = '000001'")).toInt(), 30);
    EXPECT_EQ(snapshot("年齢", "000001").toInt(), 26);
    EXPECT_EQ(snapshot("所属大", "000001").toString(), "01");
}

TEST_F(SearchBuildTest, ListedEmployeesNamedOnEveryRow) {
    SelectIntoX(*cn, baseDate());
    cn->exec(u("INSERT INTO 社員絞込 (社員Code) VALUES ('000005'), ('000001'), ('000004')"));
    // The codes come from 社員絞込, so it has to be filled before the call; an empty list gives an
    // empty snapshot. Names are looked up for the listed rows, but the age stays NULL in this
    // build.
    SelectIntoZ(*cn, baseDate());
    // The retiree is listed (the retiree search lists retirees); 000004 has no transfer.
    EXPECT_EQ(tableCodes("IdoChuusyutsuMax"), (QStringList{"000001", "000005"}));
    EXPECT_EQ(tableCodes("IdoChuusyutsuMax2"), (QStringList{"000001", "000005"}));
    // Section 01 of department 02 is 総務課, not 営業一課 of department 01.
    EXPECT_EQ(snapshot("所属大名", "000001").toString(), u("総務部"));
    EXPECT_EQ(snapshot("所属小名", "000001").toString(), u("総務課"));
    EXPECT_EQ(snapshot("所属小名", "000005").toString(), u("営業一課"));
    EXPECT_EQ(snapshot("社員区分名", "000001").toString(), u("正社員"));
    EXPECT_TRUE(snapshot("役職名", "000001").isNull());  // no post in that transfer
    EXPECT_EQ(snapshot("役職名", "000005").toString(), QString());
    EXPECT_EQ(snapshot("職種名", "000005").toString(), u("事務"));
    EXPECT_EQ(snapshot("等級", "000001").toString(), "3");
    EXPECT_TRUE(snapshot("年齢", "000001").isNull());

    cn->exec(u("DELETE FROM 社員絞込"));
    SelectIntoZ(*cn, baseDate());
    EXPECT_TRUE(tableCodes("IdoChuusyutsuMax2").isEmpty());
}

TEST_F(SearchBuildTest, AllEmployeesNamedOnTheSelectedRowOnly) {
    // Takes everyone with a transfer in force, the retired 000005 included, and fills the names
    // for the given code alone. If that code has no transfer, the five rows are built without a
    // single name.
    SelectIntoZZ(*cn, baseDate(), u("000003"));
    EXPECT_EQ(tableCodes("IdoChuusyutsuMax2"), (QStringList{"000001", "000002", "000003", "000005", "000007"}));
    EXPECT_EQ(named(), 1);
    EXPECT_EQ(snapshot("役職名", "000003").toString(), u("部長"));
    EXPECT_EQ(snapshot("コース名", "000003").toString(), u("総合"));
    // The selected employee without a transfer in force: every other row, no names.
    SelectIntoZZ(*cn, baseDate(), u("000004"));
    EXPECT_EQ(tableCodes("IdoChuusyutsuMax2").size(), 5);
    EXPECT_EQ(named(), 0);
}

TEST_F(SearchBuildTest, TheHandOverFillsTheSelectionInListOrderOrNothing) {
    handOverSelection(*cn, {u("000003"), u("000001"), u("000002")}, SelectionSnapshot::Listed, baseDate(), {});
    EXPECT_EQ(narrowed(), (QStringList{"000003", "000001", "000002"}));
    EXPECT_EQ(tableCodes("IdoChuusyutsuMax2"), (QStringList{"000001", "000002", "000003"}));
    EXPECT_EQ(named(), 3);

    // None replaces the selection but leaves the snapshot as it was: three named rows from the
    // call before, though only two codes are now selected.
    handOverSelection(*cn, {u("000002"), u("000007")}, SelectionSnapshot::None, baseDate(), {});
    EXPECT_EQ(narrowed(), (QStringList{"000002", "000007"}));
    EXPECT_EQ(named(), 3);  // the snapshot was not asked for

    // A failure half-way leaves the selection and the snapshot of the last hand-over.
    cn->exec(u("CREATE TRIGGER kihon.refuse AFTER INSERT ON 社員絞込 WHEN NEW.社員Code = '000003' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // 000001 comes before 000003 in the list, so the new selection is already begun when the
    // trigger refuses the second code. The call has to bring back the old rows and end its
    // transaction before the error reaches the caller.
    EXPECT_THROW(handOverSelection(*cn, {u("000001"), u("000003")}, SelectionSnapshot::Selected, baseDate(), u("000001")),
                 db::DbError);
    EXPECT_EQ(narrowed(), (QStringList{"000002", "000007"}));
    EXPECT_EQ(named(), 3);
    EXPECT_FALSE(cn->inTransaction());
}

}  // namespace
