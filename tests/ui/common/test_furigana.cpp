#include "support/ui/ScreenSupport.h"
#include "core/Kana.h"
#include "ui/common/Furigana.h"
#include "ui/common/Variables.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One step of typing into the name box: the input method's composition (preedit), its commit
// with what stays composed, or a key typed with the input method off.
struct Step {
    enum Kind { Preedit, Commit, Key } kind;
    QString text;
    QString remaining = {};  // preedit left after a commit
};

Step pre(const char* t) { return {Step::Preedit, QString::fromUtf8(t)}; }
Step commit(const char* t, const char* rest = "") { return {Step::Commit, QString::fromUtf8(t), QString::fromUtf8(rest)}; }
Step key(const char* t) { return {Step::Key, QString::fromUtf8(t)}; }

void send(QLineEdit& box, const Step& step) {
    if (step.kind == Step::Key) {
        for (QChar c : step.text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&box, &press);
        }
        return;
    }
    const QString preedit = step.kind == Step::Preedit ? step.text : step.remaining;
    QInputMethodEvent event(preedit, {});
    if (step.kind == Step::Commit)
        event.setCommitString(step.text);
    QCoreApplication::sendEvent(&box, &event);
}

struct Typing {
    const char* what;
    int format;
    std::vector<Step> steps;
    const char* reading;
};

class Furigana : public ::testing::Test {
protected:
    void TearDown() override { ui::SetFuriganaFormat(0); }
};

}  // namespace

TEST_F(Furigana, ReadingOfWhatIsTyped) {
    const std::vector<Typing> cases = {
        {"converted name, start value 0 is half-width", 0,
         {pre("や"), pre("やま"), pre("やまだ"), pre("山田"), commit("山田")}, "ﾔﾏﾀﾞ"},
        {"romaji on the way is not a reading", 8,
         {pre("ｓ"), pre("さ"), pre("さt"), pre("さと"), pre("さとう"), pre("佐藤"), commit("佐藤")}, "ｻﾄｳ"},
        {"full-width katakana", 4, {pre("こうの"), pre("河野"), commit("河野")}, "コウノ"},
        {"hiragana", 36, {pre("コウノ"), commit("コウノ")}, "こうの"},
        {"long vowel kept in every form", 36, {pre("らーめん"), pre("ラーメン"), commit("ラーメン")}, "らーめん"},
        {"long vowel in half-width", 8, {pre("おおの"), pre("大野"), commit("大野"), pre("ゆーこ"), pre("ユーコ"), commit("ユーコ")},
         "ｵｵﾉﾕｰｺ"},
        {"two words in turn", 4, {pre("やまだ"), pre("山田"), commit("山田"), pre("はなこ"), pre("花子"), commit("花子")},
         "ヤマダハナコ"},
        {"commit of the first part, the rest still composed", 8,
         {pre("やまだはなこ"), pre("山田花子"), commit("山田", "はなこ"), pre("花子"), commit("花子")}, "ﾔﾏﾀﾞﾊﾅｺ"},
        {"abandoned composition adds nothing", 8, {pre("たなか"), pre(""), pre("すずき"), pre("鈴木"), commit("鈴木")}, "ｽｽﾞｷ"},
        {"kana committed as typed", 4, {pre("ひらがな"), commit("ひらがな")}, "ヒラガナ"},
        {"input method off: the typed characters", 8, {key("Smith")}, "Smith"},
        {"half-width kana typed with the input method off", 36, {key("ｶﾞｰﾃﾞﾝ")}, "がーでん"},
        {"a committed name without any reading adds nothing", 8, {commit("漢字")}, ""},
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.what);
        ui::SetFuriganaFormat(c.format);
        QLineEdit name, reading;
        ui::StartFuriganaCapture(&name, &reading);
        for (const Step& step : c.steps)
            send(name, step);
        EXPECT_EQ(reading.text(), QString::fromUtf8(c.reading));
    }
}

TEST_F(Furigana, ReadingFollowsTheNameBoxAndStopsWithTheCapture) {
    QLineEdit name, reading;
    ui::StartFuriganaCapture(&name, &reading);
    send(name, pre("きむら"));
    send(name, commit("木村"));
    EXPECT_EQ(name.text(), QStringLiteral("木村"));
    EXPECT_EQ(reading.text(), QStringLiteral("ｷﾑﾗ"));
    name.setFocus();
    QTest::keyClick(&name, Qt::Key_Backspace);
    EXPECT_EQ(reading.text(), QStringLiteral("ｷﾑﾗ"));  // the name is not empty yet
    QTest::keyClick(&name, Qt::Key_Backspace);
    EXPECT_TRUE(reading.text().isEmpty());

    reading.setText(QStringLiteral("ｷﾑﾗ"));
    name.setText(QString());  // the program's own change, not the user's: the reading stays
    EXPECT_EQ(reading.text(), QStringLiteral("ｷﾑﾗ"));

    ui::StopFuriganaCapture(&name);
    send(name, pre("すずき"));
    send(name, commit("鈴木"));
    EXPECT_EQ(reading.text(), QStringLiteral("ｷﾑﾗ"));
    QTest::keyClick(&name, Qt::Key_A);
    QTest::keyClick(&name, Qt::Key_Backspace);
    QTest::keyClick(&name, Qt::Key_Backspace);
    QTest::keyClick(&name, Qt::Key_Backspace);
    EXPECT_EQ(reading.text(), QStringLiteral("ｷﾑﾗ"));
}
