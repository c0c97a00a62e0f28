/*
 * Checks the help books in two ways: as files and through the screens that open them. The file
 * tests read the pages of the source tree and follow their links, and compare the context numbers
 * found in the screens' sources with the table in screenCases. The other tests call showHelp with
 * a recording viewer, or click real help buttons and menu actions and look at the help window that
 * opens. The program folder, the current directory and the shared connection belong to the whole
 * process, so tests that change the directory save it first and restore it at the end.
 */
#include "support/ui/ScreenSupport.h"
#include "company/CompanySelection.h"
#include "core/ProgramFolder.h"
#include "support/TestSupport.h"
#include "ui/app/frmKaisyaJouhou.h"
#include "ui/app/frmMain.h"
#include "ui/app/frmMenu000.h"
#include "ui/bonus/annual/frmSNenkan.h"
#include "ui/bonus/auto/frmSHaibunjikkouK.h"
#include "ui/bonus/calc/frmSHaibunjikkouK2.h"
#include "ui/bonus/check/frmSJCheck.h"
#include "ui/bonus/input/frmSJikkou01.h"
#include "ui/bonus/input/frmSJikkou02.h"
#include "ui/bonus/input/frmSJikkou03.h"
#include "ui/bonus/input/frmSJikkou03Sub.h"
#include "ui/bonus/input/frmSJikkou04.h"
#include "ui/bonus/input/frmSJikkou04Sub.h"
#include "ui/bonus/input/frmSSanteishikiSub.h"
#include "ui/bonus/input/frmSSanteishitei.h"
#include "ui/bonus/input/frmSSanteishitei2.h"
#include "ui/bonus/menus/frmMenuSJikkou.h"
#include "ui/bonus/menus/frmMenuSSyouyo.h"
#include "ui/bonus/run/frmSAssignment.h"
#include "ui/bonus/run/frmSDatatorikomi.h"
#include "ui/common/Help.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/Variables.h"
#include "ui/masters/frmMastaGiyuu.h"
#include "ui/masters/frmMastaSyain.h"
#include "ui/masters/frmMenuMasta.h"
#include "ui/personnel/frmJinjiCheck.h"
#include "ui/personnel/frmJinjiIdou2.h"
#include "ui/personnel/frmJinjiKazoku.h"
#include "ui/personnel/frmJinjiSiborikomi.h"
#include "ui/personnel/frmJinjiSiborikomi2.h"
#include "ui/personnel/frmJinjiSikaku.h"
#include "ui/personnel/frmJinjiTaisyokusyori.h"
#include "ui/personnel/frmMenuJinji.h"
#include "ui/personnel/frmMenuJinjiSub.h"
#include "ui/personnel/frmMenuJinjiTaisyoku.h"
#include "ui/personnel/frmRireki.h"

#include <QAction>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using testing_support::ScriptedMessages;
using testing_support::TempCompany;

namespace {

const QString kSourceDir = QStringLiteral(HAIBUN_SOURCE_DIR);
// Built from kSourceDir, so it must stay below it: constants of one source file are initialized in
// the order they are written.
const QString kHelpDir = kSourceDir + QStringLiteral("/help");

// Gives an empty string if the file cannot be opened and then leaves *valid as it was. A caller
// must therefore start with false, or a missing file would count as good UTF-8.
QString readUtf8(const QString& path, bool* valid = nullptr) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    if (valid)
        *valid = !decoder.hasError();
    return text;
}

QStringList helpPages() {
    QStringList pages;
    QDirIterator it(kHelpDir, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pages << it.next();
    // The directory iterator promises no order; sorting keeps the order of failures the same from
    // run to run.
    pages.sort();
    return pages;
}

// The targets of a page's href and src attributes, as written.
QStringList linksOf(const QString& html) {
    // Matches values in double quotes and captures what is between them: href="../Jhelp/3001.html"
    // gives ../Jhelp/3001.html. A link written with single quotes would not be checked.
    static const QRegularExpression link(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""));
    QStringList links;
    for (auto it = link.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

// Drops the anchor and cleans the path, so that a link's target can be compared as a string with
// the paths from helpPages.
QString pageOf(const QUrl& url) { return QDir::cleanPath(url.adjusted(QUrl::RemoveFragment).toLocalFile()); }

}  // namespace

// Every page is UTF-8 with a title; every link and style sheet stays inside the books and finds its
// file (and its anchor); every topic of a book is in the book's contents.
TEST(HelpBooks, EveryLinkOfEveryPageResolves) {
    const QStringList pages = helpPages();
    // Without this an empty or misplaced help folder would pass, as the loops below would have
    // nothing to check.
    ASSERT_FALSE(pages.isEmpty()) << kHelpDir.toStdString();
    QHash<QString, QSet<QString>> inContents;  // book folder -> pages its index links to
    for (const QString& page : pages) {
        bool valid = false;
        const QString html = readUtf8(page, &valid);
        EXPECT_TRUE(valid) << page.toStdString();
        static const QRegularExpression title(QStringLiteral("<title>([^<]+)</title>"));
        EXPECT_TRUE(title.match(html).hasMatch()) << page.toStdString();
        const QUrl base = QUrl::fromLocalFile(page);
        for (const QString& link : linksOf(html)) {
            SCOPED_TRACE((page + QStringLiteral(" -> ") + link).toStdString());
            // Resolved against the page itself, as a browser does: a bare #anchor stays on the
            // page, and ../ leads to a neighbouring book.
            const QUrl url = base.resolved(QUrl(link));
            // A link to a web address stops the test here, before its path is used as a file name.
            ASSERT_TRUE(url.isLocalFile());
            const QString target = pageOf(url);
            // The slash at the end matters: without it a folder whose name merely begins with help
            // would be accepted.
            EXPECT_TRUE(target.startsWith(kHelpDir + QLatin1Char('/')));
            EXPECT_TRUE(QFileInfo(target).isFile());
            if (url.hasFragment()) {
                // The anchor must be written as a name attribute in double quotes; an id alone
                // does not satisfy the check.
                EXPECT_TRUE(readUtf8(target).contains(QStringLiteral("name=\"%1\"").arg(url.fragment())));
            }
        }
        // The contents are the links under the headings of a book's index.
        if (QFileInfo(page).fileName() == QLatin1String("index.html")) {
            // Links above the first h2 do not count as contents, so a topic mentioned just there
            // is still reported below.
            for (const QString& link : linksOf(html.mid(html.indexOf(QStringLiteral("<h2")))))
                inContents[QFileInfo(page).absolutePath()].insert(pageOf(base.resolved(QUrl(link))));
        }
    }
    // A second pass, because the contents have to be complete first: 7009.html sorts before the
    // index.html of its folder.
    for (const QString& page : pages) {
        const QFileInfo info(page);
        // An index is not expected to list itself, and pages directly in the help folder belong to
        // no book. A book without an index gives an empty set, so its topics fail.
        if (info.fileName() != QLatin1String("index.html") && info.absolutePath() != kHelpDir) {
            EXPECT_TRUE(inContents.value(info.absolutePath()).contains(page)) << page.toStdString() << " is in no contents";
        }
    }
}

namespace {

// Stands in for the real viewer and opens no window. It keeps the folder's name without its path,
// since the temporary program folder has a different path in each run.
struct RecordingViewer : ui::HelpViewer {
    QStringList calls;
    void closeBook(const QString& folder) override { calls << QStringLiteral("close ") + QFileInfo(folder).fileName(); }
    bool showTopic(QWidget*, const QString& folder, int context) override {
        calls << QStringLiteral("show %1 %2").arg(QFileInfo(folder).fileName()).arg(context);
        return true;
    }
};

}  // namespace

TEST(Help, FamilyChangeClosesTheOtherBooksAndAMissingBookOrTopicIsReported) {
    QTemporaryDir program;
    // Jhelp and the topic 7004 are left out on purpose; the calls further down need them to be
    // missing.
    for (const char* page : {"Mhelp/index.html", "Shelp/index.html", "Shelp/7009.html", "Shelp/7010.html"}) {
        const QString path = QDir(program.path()).filePath(QStringLiteral("help/") + QString::fromLatin1(page));
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Opening for writing creates an empty page. That is enough, because the recording viewer
        // does not read it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Taken before the first showHelp, after which the current directory is expected to be the
    // program folder.
    const QString cwd = QDir::currentPath();
    core::setProgramFolder(program.path());
    RecordingViewer viewer;
    ui::setHelpViewer(&viewer);
    ScriptedMessages messages;

    // The other two books are closed before the topic is shown. Jhelp gets its close call although
    // it has no folder here.
    ui::showHelp(nullptr, QStringLiteral("syo"), 7009);
    EXPECT_EQ(viewer.calls, (QStringList{QStringLiteral("close Mhelp"), QStringLiteral("close Jhelp"),
                                         QStringLiteral("show Shelp 7009")}));
    EXPECT_EQ(ui::shellVars().CurrentHelpFamily, QStringLiteral("syo"));
    // The canonical path is compared because a temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir::currentPath(), QDir(program.path()).canonicalPath());

    viewer.calls.clear();
    ui::showHelp(nullptr, QStringLiteral("syo"), 7010);  // same family: nothing closed
    EXPECT_EQ(viewer.calls, QStringList{QStringLiteral("show Shelp 7010")});

    viewer.calls.clear();
    // The family is still syo, so nothing is closed, and the missing topic is found before the
    // viewer is asked to show it.
    ui::showHelp(nullptr, QStringLiteral("syo"), 7004);  // a topic the book lacks
    EXPECT_TRUE(viewer.calls.isEmpty());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("ヘルプファイル「Shelp」にこの画面の説明（7004）がありません。"));

    // Closing comes before the search for the book: both other books are closed, no show call
    // follows, and jin still becomes the current family.
    ui::showHelp(nullptr, QStringLiteral("jin"), 3004);  // Jhelp is not there
    EXPECT_EQ(viewer.calls, (QStringList{QStringLiteral("close Mhelp"), QStringLiteral("close Shelp")}));
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("ヘルプファイル「Jhelp」が見つかりません。")));
    EXPECT_EQ(ui::shellVars().CurrentHelpFamily, QStringLiteral("jin"));
    // Done before the temporary folder is removed at the end of the test; some systems refuse to
    // delete a current directory.
    QDir::setCurrent(cwd);
}

namespace {

// The books of the source tree, a demonstration company on the shared connection, and a run date.
class HelpScreens : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = QDir::currentPath();
        // The screens are tested against the real pages, so a missing topic file fails here too.
        core::setProgramFolder(kSourceDir);
        // Uses the shared connection because the screens in the table are built on it.
        company::selectCompany(db::sharedConnection(), company_.dataDir(), company_.files().folderName);
        ui::runVars().RunBaseDate = QStringLiteral("2024/6/28");
    }
    void TearDown() override {
        // The help windows go first, then the company, then the directory. The company must be
        // closed here, as company_ is destroyed only after TearDown.
        ui::closeAllHelp();
        // No event loop runs in these tests, so objects given to deleteLater stay alive until
        // their events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        company::closeCompany(db::sharedConnection());
        QDir::setCurrent(cwd_);
    }

    // Finds the button by its tooltip and returns null if the screen has none, so a screen whose
    // button has another tooltip fails the test.
    static QPushButton* helpButtonOf(QWidget* screen) {
        for (QPushButton* button : screen->findChildren<QPushButton*>())
            if (button->toolTip() == QStringLiteral("ヘルプ"))
                return button;
        return nullptr;
    }

    // Builds the address from the same ui functions that name the book folder and topic file.
    // Context 0 gives the book's contents page.
    static QUrl topicUrl(const char* book, int context) {
        return QUrl::fromLocalFile(ui::helpBookFolder(QString::fromLatin1(book)) + QLatin1Char('/') + ui::helpTopicFile(context));
    }

    TempCompany company_{12};
    QString cwd_;
};

// open is a function and not a finished screen: the table can then be read without a company, and
// a screen is built only when its turn comes.
struct ScreenCase {
    const char* book;
    int context;
    const char* topicTitle;
    std::function<std::unique_ptr<QWidget>()> open;
};

// Each call of the returned function makes a new screen without a parent, owned by the caller.
template <class Screen>
std::function<std::unique_ptr<QWidget>()> screen() {
    return [] { return std::make_unique<Screen>(nullptr, db::sharedConnection()); };
}

// This editor takes an item number as well. It is captured by value because the function is called
// long after freeMaster has returned.
std::function<std::unique_ptr<QWidget>()> freeMaster(int item) {
    return [item] { return std::make_unique<masters::frmMastaGiyuu>(nullptr, db::sharedConnection(), item); };
}

// Every screen with a help button: its book, its context number and the title of its topic.
const std::vector<ScreenCase>& screenCases() {
    // Built once and returned by reference. Two tests read it: one opens the screens, the other
    // needs just the context numbers.
    static const std::vector<ScreenCase> cases = {
        {"Mhelp", 1001, "メインメニュー", screen<app::frmMenu000>()},
        {"Mhelp", 1002, "人事情報メニュー", screen<personnel::frmMenuJinji>()},
        {"Mhelp", 1003, "人事情報登録メニュー", screen<personnel::frmMenuJinjiSub>()},
        {"Mhelp", 1004, "退職処理メニュー", screen<personnel::frmMenuJinjiTaisyoku>()},
        {"Mhelp", 1005, "マスタ管理メニュー", screen<masters::frmMenuMasta>()},
        {"Mhelp", 7500, "配分実行メニュー", screen<bonus::frmMenuSJikkou>()},
        {"Mhelp", 7503, "賞与配分メニュー", screen<bonus::frmMenuSSyouyo>()},
        {"Jhelp", 2001, "会社情報", screen<app::frmKaisyaJouhou>()},
        {"Jhelp", 3001, "入力項目の設定", screen<personnel::frmJinjiCheck>()},
        {"Jhelp", 3002, "異動履歴", screen<personnel::frmJinjiIdou2>()},
        {"Jhelp", 3003, "家族情報", screen<personnel::frmJinjiKazoku>()},
        {"Jhelp", 3004, "検索条件", screen<personnel::frmJinjiSiborikomi>()},
        {"Jhelp", 3005, "退職者検索", screen<personnel::frmJinjiSiborikomi2>()},
        {"Jhelp", 3006, "資格・免許保有状況", screen<personnel::frmJinjiSikaku>()},
        {"Jhelp", 3007, "退職処理", screen<personnel::frmJinjiTaisyokusyori>()},
        {"Jhelp", 3028, "履歴書", screen<personnel::frmRireki>()},
        // The master editors have no topic of their own: they open the book's contents.
        {"Jhelp", 0, "人事情報のヘルプ", screen<masters::frmMastaSyain>()},
        {"Jhelp", 0, "人事情報のヘルプ", freeMaster(1)},
        {"Shelp", 7001, "人事データ取込", screen<bonus::frmSDatatorikomi>()},
        {"Shelp", 7003, "自動入力", screen<bonus::frmSHaibunjikkouK>()},
        {"Shelp", 7004, "配分計算", screen<bonus::frmSHaibunjikkouK2>()},
        {"Shelp", 7009, "金一封・特別加算金", screen<bonus::frmSJikkou01>()},
        {"Shelp", 7010, "基礎額の入力", screen<bonus::frmSJikkou02>()},
        {"Shelp", 7011, "係数の入力", screen<bonus::frmSJikkou03>()},
        {"Shelp", 7012, "係数の指定", screen<bonus::frmSJikkou03Sub>()},
        {"Shelp", 7013, "評価結果の入力", screen<bonus::frmSJikkou04>()},
        {"Shelp", 7014, "評価結果取込", screen<bonus::frmSJikkou04Sub>()},
        {"Shelp", 7027, "年間支給額", screen<bonus::frmSNenkan>()},
        {"Shelp", 7029, "配分基準指定", screen<bonus::frmSSanteishikiSub>()},
        {"Shelp", 7030, "算定方式指定", screen<bonus::frmSSanteishitei>()},
        {"Shelp", 7031, "算定方式", screen<bonus::frmSSanteishitei2>()},
        {"Shelp", 7032, "対象者　⇔　配分基準の対応", screen<bonus::frmSAssignment>()},
        {"Shelp", 7200, "入力状況チェック", screen<bonus::frmSJCheck>()},
    };
    return cases;
}

}  // namespace

// A new screen with a context number of its own is in the table above, so that its topic is
// checked too.
TEST(HelpBooks, EveryContextNumberOfTheScreensIsChecked) {
    QSet<int> declared;
    // Reads the number from the source text, so that kHelpContext = 7009 gives 7009. A constant
    // defined through another name or an expression would not be found.
    static const QRegularExpression constant(QStringLiteral("kHelpContext\\s*=\\s*(\\d+)"));
    QDirIterator it(kSourceDir + QStringLiteral("/src/ui"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        for (auto m = constant.globalMatch(readUtf8(it.next())); m.hasNext();)
            declared.insert(m.next().captured(1).toInt());
    // Context 0 is left out because it stands for a book's contents and not for a topic. A screen
    // that declared kHelpContext = 0 would therefore make the sets differ.
    QSet<int> checked;
    for (const ScreenCase& c : screenCases())
        if (c.context != 0)
            checked.insert(c.context);
    // Equality works both ways: it catches a new constant without a row and a row whose constant
    // is gone.
    EXPECT_EQ(declared, checked);
}

TEST_F(HelpScreens, EachHelpButtonOpensItsOwnTopic) {
    ScriptedMessages messages;
    for (const ScreenCase& c : screenCases()) {
        SCOPED_TRACE(c.topicTitle);
        std::unique_ptr<QWidget> screen = c.open();
        QPushButton* help = helpButtonOf(screen.get());
        ASSERT_NE(help, nullptr);
        // Forgets what the screen may have shown while it opened; the next check is about the
        // click.
        messages.clear();
        help->click();
        EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
        ui::HelpWindow* window = ui::openHelpWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        // The window has to be a child of the screen, which is also why it goes away with it
        // below.
        EXPECT_EQ(window->parentWidget(), screen->window());  // over the screen, not blocked by it
        EXPECT_EQ(window->page()->source(), topicUrl(c.book, c.context));
        EXPECT_EQ(window->page()->documentTitle(), QString::fromUtf8(c.topicTitle));
        EXPECT_GT(window->contents()->topLevelItemCount(), 0);
        // Deleting the screen deletes its child windows at once, so no deferred events need to be
        // sent before the check.
        screen.reset();  // the help window goes with the screen it belongs to
        EXPECT_EQ(ui::openHelpWindow(), nullptr);
    }
}

TEST_F(HelpScreens, TheHelpMenuOpensEachBookAtItsContentsAndAnotherBookClosesTheOpenOne) {
    ScriptedMessages messages;
    app::frmMain main;
    const struct {
        const char* action;
        const char* book;
        const char* title;
    } books[] = {{"mnuHelpMenu", "Mhelp", "メニューのヘルプ"},
                 {"mnuHelpPersonnel", "Jhelp", "人事情報のヘルプ"},
                 {"mnuHelpBonus", "Shelp", "賞与配分のヘルプ"}};
    // A QPointer turns null when its object is deleted. It is null in the first round too, so the
    // check below has meaning from the second book on.
    QPointer<ui::HelpWindow> previous;
    for (const auto& b : books) {
        main.findChild<QAction*>(QString::fromLatin1(b.action))->trigger();
        // The old window may be waiting for its deferred delete, so it is carried out before the
        // pointer is looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(previous.isNull()) << b.book;  // the book of the other family was closed
        ui::HelpWindow* window = ui::openHelpWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->page()->source(), topicUrl(b.book, 0));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(b.title));
        previous = window;
    }
    EXPECT_TRUE(messages.messages().empty());

    // At exit every book is closed.
    messages.answer(core::MsgResult::Yes);
    // The answer Yes is scripted beforehand, as nobody is there to click. close() returns true
    // only if the window accepted it.
    EXPECT_TRUE(main.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Holds the window of the last book opened, Shelp.
    EXPECT_TRUE(previous.isNull());
}

TEST_F(HelpScreens, TheHelpWindowFollowsLinksWithItsContentsBackAndForward) {
    ScriptedMessages messages;
    personnel::frmMenuJinji menu;
    helpButtonOf(&menu)->click();
    ui::HelpWindow* window = ui::openHelpWindow();
    ASSERT_NE(window, nullptr);
    // On a topic the title is the book's title and the page's title; on the contents page it is
    // the book's title alone, as the menu test expects.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("メニューのヘルプ - 人事情報メニュー"));
    QTreeWidget* contents = window->contents();
    ASSERT_NE(contents->currentItem(), nullptr);
    EXPECT_EQ(contents->currentItem()->text(0), QStringLiteral("人事情報メニュー"));
    QPushButton* back = window->findChild<QPushButton*>(QStringLiteral("cmdBack"));
    QPushButton* forward = window->findChild<QPushButton*>(QStringLiteral("cmdForward"));
    // The page opened by the button is the start of the history.
    EXPECT_FALSE(back->isEnabled());

    // A link into another book: its page and that book's contents.
    window->page()->setSource(topicUrl("Mhelp", 1002).resolved(QUrl(QStringLiteral("../Jhelp/3001.html"))));
    EXPECT_EQ(window->page()->documentTitle(), QStringLiteral("入力項目の設定"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("人事情報のヘルプ - 入力項目の設定"));
    EXPECT_EQ(contents->currentItem()->text(0), QStringLiteral("入力項目の設定"));
    EXPECT_TRUE(back->isEnabled());

    // Going back crosses from Jhelp to Mhelp, so the window title has to change books along with
    // the page.
    back->click();
    EXPECT_EQ(window->page()->source(), topicUrl("Mhelp", 1002));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("メニューのヘルプ - 人事情報メニュー"));
    EXPECT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(window->page()->documentTitle(), QStringLiteral("入力項目の設定"));

    // A page chosen in the contents, and the contents page itself.
    QTreeWidgetItem* rireki = contents->findItems(QStringLiteral("履歴書"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    // The search is recursive because a topic may lie below a heading in the tree; value(0) gives
    // null when nothing matches.
    ASSERT_NE(rireki, nullptr);
    // Sends the signal itself in place of a double click or the Enter key, so the test does not
    // depend on where the item is drawn.
    Q_EMIT contents->itemActivated(rireki, 0);
    EXPECT_EQ(window->page()->source(), topicUrl("Jhelp", 3028));
    // Leads to the contents of Jhelp, the book now being read, and not of Mhelp, where the window
    // was opened.
    window->findChild<QPushButton*>(QStringLiteral("cmdContents"))->click();
    EXPECT_EQ(window->page()->source(), topicUrl("Jhelp", 0));
    EXPECT_TRUE(messages.messages().empty());
}
