/*
 * Plays scripted typing into a name box and checks the kana reading that the capture writes into a
 * second box. The case tables hold lists of steps; expectReading sets the output format, starts a
 * capture on two new line edits, passes the steps to send as Qt events and compares the final
 * reading. The format outlives the boxes, so the fixture puts it back to 0 after each test. The
 * last test sets no format and relies on that; it covers deletion, changes made by the program and
 * the end of the capture.
 */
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
    QString released = {};   // the key whose release the input method lets through first
};

Step pre(const char* t) { return {Step::Preedit, QString::fromUtf8(t)}; }
Step commit(const char* t, const char* rest = "") { return {Step::Commit, QString::fromUtf8(t), QString::fromUtf8(rest)}; }
Step key(const char* t) { return {Step::Key, QString::fromUtf8(t)}; }
// A key typed with the input method on: the box gets its release, then the new composition.
Step typed(const char* k, const char* preedit) { return {Step::Preedit, QString::fromUtf8(preedit), {}, QString::fromUtf8(k)}; }

// Delivers a step with sendEvent, which returns after the box has handled the event, so steps
// cannot overlap. A release goes first: typed("n", "けｎ") sends the release of n, then the
// composition けｎ.
void send(QLineEdit& box, const Step& step) {
    if (!step.released.isEmpty()) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, step.released);
        QCoreApplication::sendEvent(&box, &release);
    }
    if (step.kind == Step::Key) {
        // One press per character: key("Smith") makes five events. The key code is unknown, so the
        // box has to take the character from the event's text.
        for (QChar c : step.text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&box, &press);
        }
        return;
    }
    // A commit carries two strings: commit("山田", "はなこ") commits 山田 and leaves はなこ as the new
    // preedit. Without a remainder the preedit is empty, which ends the composition.
    const QString preedit = step.kind == Step::Preedit ? step.text : step.remaining;
    QInputMethodEvent event(preedit, {});
    if (step.kind == Step::Commit)
        event.setCommitString(step.text);
    QCoreApplication::sendEvent(&box, &event);
}

// The reading is compared once, after the last step; what names the case in a failure.
struct Typing {
    const char* what;
    int format;
    std::vector<Step> steps;
    const char* reading;
};

void expectReading(const Typing& c) {
    SCOPED_TRACE(c.what);
    ui::SetFuriganaFormat(c.format);
    // New boxes for each case, so that neither text nor reading carries over from the case before.
    QLineEdit name, reading;
    ui::StartFuriganaCapture(&name, &reading);
    for (const Step& step : c.steps)
        send(name, step);
    EXPECT_EQ(reading.text(), QString::fromUtf8(c.reading));
}

class Furigana : public ::testing::Test {
protected:
    void TearDown() override { ui::SetFuriganaFormat(0); }
};

}  // namespace

// The form of the typed kana does not decide the form of the reading, the format does: コウノ typed
// under 36 gives こうの, こうの under 4 gives コウノ.
TEST_F(Furigana, ReadingOfWhatIsTyped) {
    // In the partial commit, はなこ is composed twice: first inside やまだはなこ, then again as the rest
    // after 山田 is committed. The expected ﾔﾏﾀﾞﾊﾅｺ has it once, so the capture must not add up
    // both.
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
    for (const Typing& c : cases)
        expectReading(c);
}

// As the input method sends them: the last n stays a letter until the conversion, and the romaji
// of an unfinished kana stays in the composition.
TEST_F(Furigana, ReadingOfWhatTheInputMethodComposes) {
    // The last kana seen before the conversion is けｎ, not けん, so the capture itself has to turn
    // the final n into ん. The same steps run under three formats.
    const std::vector<Step> ken = {typed("k", "ｋ"), typed("e", "け"), typed("n", "けｎ"), typed(" ", "県"), commit("県")};
    // Not every letter becomes kana: the ｋ of たかｋ is dropped and leaves ﾀｶ, while ｊｏｈｎ committed
    // as John stays John.
    const std::vector<Typing> cases = {
        {"a last n in half-width", 8, ken, "ｹﾝ"},
        {"a last n in katakana", 4, ken, "ケン"},
        {"a last n in hiragana", 36, ken, "けん"},
        {"family and given name, the space between committed on its own", 8,
         {pre("ｓ"), pre("さ"), pre("さｔ"), pre("さと"), pre("さとう"), pre("佐藤"), commit("佐藤"), commit("　"),
          pre("ｋ"), pre("け"), pre("けｎ"), pre("県"), pre("健"), commit("健")},
         "ｻﾄｳ ｹﾝ"},
        {"a half-width or capital N", 4, {pre("じゅN"), pre("純"), commit("純")}, "ジュン"},
        {"romaji left unfinished before the conversion", 8, {pre("たか"), pre("たかｋ"), pre("高ｋ"), commit("高ｋ")}, "ﾀｶ"},
        {"an n back to a kana by Backspace", 8, {pre("けｎ"), pre("け"), pre("毛"), commit("毛")}, "ｹ"},
        {"committed unconverted: the input method writes the ん", 36, {pre("けｎ"), commit("けん")}, "けん"},
        {"an n after romaji is no ん", 8, {pre("ｊｏｈｎ"), commit("John")}, "John"},
        {"a name with ん inside", 8, {pre("けんた"), pre("健太"), commit("健太")}, "ｹﾝﾀ"},
    };
    for (const Typing& c : cases)
        expectReading(c);
}

TEST_F(Furigana, ReadingFollowsTheNameBoxAndStopsWithTheCapture) {
    QLineEdit name, reading;
    ui::StartFuriganaCapture(&name, &reading);
    send(name, pre("きむら"));
    send(name, commit("木村"));
    EXPECT_EQ(name.text(), QStringLiteral("木村"));
    EXPECT_EQ(reading.text(), QStringLiteral("ｷﾑﾗ"));
    name.setFocus();
    // 木村 has two characters: the first Backspace leaves 木, the second empties the box and the
    // reading with it.
    QTest::keyClick(&name, Qt::Key_Backspace);
    EXPECT_EQ(reading.text(), QStringLiteral("ｷﾑﾗ"));  // the name is not empty yet
    QTest::keyClick(&name, Qt::Key_Backspace);
    EXPECT_TRUE(reading.text().isEmpty());

    // The reading was just cleared, so it is filled again to give the next check something to
    // lose.
    reading.setText(QStringLiteral("ｷﾑﾗ"));
    name.setText(QString());  // the program's own change, not the user's: the reading stays
    EXPECT_EQ(reading.text(), QStringLiteral("ｷﾑﾗ"));

    // From here the name box still takes text, but neither typing nor emptying it may touch the
    // reading.
    ui::StopFuriganaCapture(&name);
    send(name, pre("すずき"));
    send(name, commit("鈴木"));
    EXPECT_EQ(reading.text(), QStringLiteral("ｷﾑﾗ"));
    // The name is now 鈴木a, three characters, so the three Backspaces below empty it. With the
    // capture running that would clear the reading.
    QTest::keyClick(&name, Qt::Key_A);
    QTest::keyClick(&name, Qt::Key_Backspace);
    QTest::keyClick(&name, Qt::Key_Backspace);
    QTest::keyClick(&name, Qt::Key_Backspace);
    EXPECT_EQ(reading.text(), QStringLiteral("ｷﾑﾗ"));
}
