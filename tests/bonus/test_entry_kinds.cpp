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
    const char* after;
    const char* message;  // nullptr: none
    const char* title;
    MsgIcon icon;
};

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

const char* const kBaseRange = "1～99,999,999円を入力してください。";
const char* const kSpecialRange = "0～99,999,999円を入力してください。";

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto refusal = c.kind.updateCheck(QString::fromUtf8(c.text));
        ASSERT_EQ(refusal.has_value(), c.message != nullptr);
        if (refusal) {
            EXPECT_EQ(refusal->text, QString::fromUtf8(c.message));
            EXPECT_EQ(refusal->icon, MsgIcon::Critical);
            EXPECT_EQ(refusal->title, QString::fromUtf8(*c.text ? "入力エラー" : "未入力"));
        } else {
            EXPECT_NO_THROW(c.kind.value(QString::fromUtf8(c.text)));
        }
    }
    EXPECT_EQ(bonus::baseAmountEntry().value(QStringLiteral("1,234,567")).toLongLong(), 1234567);
    EXPECT_EQ(bonus::baseAmountEntry().display(QVariant(1234567)), "1,234,567");
    EXPECT_EQ(bonus::specialAmountEntry().display(QVariant(0)), "0");
    EXPECT_EQ(bonus::specialAmountEntry().display(QVariant()), "");
}
}  // namespace
