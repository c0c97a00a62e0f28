/*
 * Checks the two amount kinds and the coefficient kind on plain texts, without a window or stored
 * data. The leave check answers with a verdict that may rewrite the text, the update check with a
 * refusal or nothing. Tables of cases drive both, the first through a shared helper. The last test
 * also passes accepted texts on to value() and formats values with display().
 */
#include "core/ProgramFolder.h"
#include "perperson_fixture.h"

#include "bonus/input/PerPersonEntry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using bonus::EntryKind;
using core::MsgIcon;
using perperson_testing::kBaseIso;
using perperson_testing::kBasis;
using perperson_testing::kCategory;

namespace {

// ---- the checks of the two amount kinds, on texts alone ----

struct LeaveCase {
    const char* text;
    bool leave;
    // Compared in every case: an accepted text comes back formatted, a refused one either as typed
    // or with the default in its place.
    const char* after;
    const char* message;  // nullptr: none
    const char* title;
    MsgIcon icon;
};

// Runs one kind's leave check over a list. A failed ASSERT returns from this helper alone, so the
// remaining cases of that list are skipped while the calling test goes on.
void expectLeaveChecks(const EntryKind& kind, std::initializer_list<LeaveCase> cases) {
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.text);
        const bonus::EntryVerdict v = kind.leaveCheck(QString::fromUtf8(c.text));
        EXPECT_EQ(v.leave, c.leave);
        EXPECT_EQ(v.text, QString::fromUtf8(c.after));
        ASSERT_EQ(v.message.has_value(), c.message != nullptr);
        if (v.message) {
            EXPECT_EQ(v.message->text, QString::fromUtf8(c.message));
            EXPECT_EQ(v.message->title, QString::fromUtf8(c.title));
            EXPECT_EQ(v.message->icon, c.icon);
        }
    }
}

// The two ranges differ only at the bottom: 0 is refused as a base amount and accepted as a
// special amount.
const char* const kBaseRange = "1～99,999,999円を入力してください。";
const char* const kSpecialRange = "0～99,999,999円を入力してください。";

// Accepted amounts come back grouped and in ASCII digits, so 10000 becomes 10,000 and full-width
// １２３ becomes 123. A blank becomes 10000 without a separator and still gives leave false. Refused
// texts stay as typed.
TEST(EntryKinds, BaseAmountLeaveCheck) {
    expectLeaveChecks(bonus::baseAmountEntry(),
                      {
                          {"", false, "10000", "空欄なので10000にします。", "空欄10000表示", MsgIcon::Information},
                          {"10000", true, "10,000", nullptr, nullptr, MsgIcon::None},
                          {"1", true, "1", nullptr, nullptr, MsgIcon::None},
                          {"99999999", true, "99,999,999", nullptr, nullptr, MsgIcon::None},
                          {"1,234,567", true, "1,234,567", nullptr, nullptr, MsgIcon::None},
                          {"１２３", true, "123", nullptr, nullptr, MsgIcon::None},
                          {"0", false, "0", kBaseRange, "入力エラー", MsgIcon::Critical},
                          {"100000000", false, "100000000", kBaseRange, "入力エラー", MsgIcon::Critical},
                          {"abc", false, "abc", kBaseRange, "入力エラー", MsgIcon::Critical},  // pasted
                          {"-5", false, "-5", kBaseRange, "入力エラー", MsgIcon::Critical},
                          {"1.5", false, "1.5", kBaseRange, "入力エラー", MsgIcon::Critical},
                      });
}

// Zero is a valid entry, yet a blank is not taken as zero silently: it becomes 0 with an
// information message and leave false. A minus sign, a decimal point or a stray letter gets the
// range message.
TEST(EntryKinds, SpecialAmountLeaveCheck) {
    expectLeaveChecks(bonus::specialAmountEntry(),
                      {
                          {"", false, "0", "空欄なので0にします。", "空欄0表示", MsgIcon::Information},
                          {"0", true, "0", nullptr, nullptr, MsgIcon::None},
                          {"99999999", true, "99,999,999", nullptr, nullptr, MsgIcon::None},
                          {"1,234,567", true, "1,234,567", nullptr, nullptr, MsgIcon::None},
                          {"100000000", false, "100000000", kSpecialRange, "入力エラー", MsgIcon::Critical},
                          {"-1", false, "-1", kSpecialRange, "入力エラー", MsgIcon::Critical},  // pasted
                          {"0.5", false, "0.5", kSpecialRange, "入力エラー", MsgIcon::Critical},
                          {"1,2,3x", false, "1,2,3x", kSpecialRange, "入力エラー", MsgIcon::Critical},
                      });
}

// The range is judged on the value rounded to three decimals: 0.0004 counts as 0.000 and is reset
// to 1, 0.0005 passes as 0.001, and 999.9999 would become 1000.000 and is refused. Blank, zero and
// unreadable texts are replaced by 1 with an information icon; numbers outside the range stay as
// typed with a critical one.
TEST(EntryKinds, CoefficientLeaveCheck) {
    const char* const blankTitle = "空欄1.000表示";
    const char* const notNumber = "不正な入力がありました。暫定的に1.000にします。";
    const char* const zero = "0.000は暫定的に1.000にします。";
    const char* const least = "0.001以上を入力してください。";
    const char* const most = "999.999以下を入力してください。";
    const MsgIcon info = MsgIcon::Information;
    const MsgIcon critical = MsgIcon::Critical;
    expectLeaveChecks(bonus::coefficientEntry(),
                      {
                          {"", false, "1", "空欄なので1.000にします。", blankTitle, info},
                          {"1", true, "1.000", nullptr, nullptr, MsgIcon::None},
                          {"0", false, "1", zero, "入力エラー", info},
                          {"0.000", false, "1", zero, "入力エラー", info},
                          {"0.0004", false, "1", zero, "入力エラー", info},  // shown as 0.000
                          {"0.0005", true, "0.001", nullptr, nullptr, MsgIcon::None},
                          {"1.2.3", false, "1", notNumber, "入力エラー", info},
                          {".", false, "1", notNumber, "入力エラー", info},
                          {"12.3456", true, "12.346", nullptr, nullptr, MsgIcon::None},
                          {"1,234.5", false, "1,234.5", most, "入力エラー", critical},
                          {"999.999", true, "999.999", nullptr, nullptr, MsgIcon::None},
                          {"999.9994", true, "999.999", nullptr, nullptr, MsgIcon::None},
                          {"999.9999", false, "999.9999", most, "入力エラー", critical},  // would show 1,000.000
                          {"1000", false, "1000", most, "入力エラー", critical},
                          {"-5", false, "-5", least, "入力エラー", critical},  // pasted
                          {"-0.5", false, "-0.5", least, "入力エラー", critical},
                          {".5", true, "0.500", nullptr, nullptr, MsgIcon::None},
                      });
}

// The update check offers no replacement: a blank or 0.000, which the leave check turns into 1 for
// a coefficient, is refused here. Grouped texts such as 99,999,999 must pass, since the leave
// check produces that form.
TEST(EntryKinds, UpdateChecksAndValues) {
    const struct {
        const EntryKind& kind;
        const char* text;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {bonus::baseAmountEntry(), "", "未入力ヶ所があります"},
        {bonus::baseAmountEntry(), "0", kBaseRange},
        {bonus::baseAmountEntry(), "100,000,000", kBaseRange},
        {bonus::baseAmountEntry(), "12.5", kBaseRange},
        {bonus::baseAmountEntry(), "x", kBaseRange},
        {bonus::baseAmountEntry(), "10000", nullptr},
        {bonus::specialAmountEntry(), "", "未入力ヶ所があります"},
        {bonus::specialAmountEntry(), "0", nullptr},
        {bonus::specialAmountEntry(), "-1", kSpecialRange},
        {bonus::specialAmountEntry(), "99,999,999", nullptr},
        {bonus::coefficientEntry(), "", "未入力ヶ所があります"},
        {bonus::coefficientEntry(), "0.000", "0.001以上を入力してください。"},
        {bonus::coefficientEntry(), "-1.000", "0.001以上を入力してください。"},
        {bonus::coefficientEntry(), "0.001", nullptr},
        {bonus::coefficientEntry(), "999.999", nullptr},
        {bonus::coefficientEntry(), "1,000.000", "999.999以下を入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto refusal = c.kind.updateCheck(QString::fromUtf8(c.text));
        ASSERT_EQ(refusal.has_value(), c.message != nullptr);
        if (refusal) {
            EXPECT_EQ(refusal->text, QString::fromUtf8(c.message));
            EXPECT_EQ(refusal->icon, MsgIcon::Critical);
            // The first character picks the title: a blank text starts with its terminating zero
            // and expects 未入力, any other text 入力エラー.
            EXPECT_EQ(refusal->title, QString::fromUtf8(*c.text ? "入力エラー" : "未入力"));
        } else {
            // Passing the update check must guarantee a conversion that does not throw, so value()
            // is tried on accepted texts only.
            EXPECT_NO_THROW(c.kind.value(QString::fromUtf8(c.text)));
        }
    }
    // A text that is no number can only be left in a box by the program: its own description.
    const auto unreadable = bonus::coefficientEntry().updateCheck(QStringLiteral("x"));
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->icon, MsgIcon::None);
    EXPECT_TRUE(unreadable->title.isEmpty());
    EXPECT_EQ(bonus::coefficientEntry().value(QStringLiteral("12.346")).toDouble(), 12.346);
    // display() does not check the range: 1234.5 is above the 999.999 limit and is still shown,
    // grouped and with three decimals.
    EXPECT_EQ(bonus::coefficientEntry().display(QVariant(1234.5)), "1,234.500");
    EXPECT_EQ(bonus::coefficientEntry().display(QVariant(1)), "1.000");
    EXPECT_EQ(bonus::baseAmountEntry().value(QStringLiteral("1,234,567")).toLongLong(), 1234567);
    EXPECT_EQ(bonus::baseAmountEntry().display(QVariant(1234567)), "1,234,567");
    EXPECT_EQ(bonus::specialAmountEntry().display(QVariant(0)), "0");
    // An invalid QVariant gives an empty text, unlike 0, so a missing amount is not shown as zero.
    EXPECT_EQ(bonus::specialAmountEntry().display(QVariant()), "");
}
}  // namespace
