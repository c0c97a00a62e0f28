#include "support/ui/ScreenSupport.h"
#include "ui/app/Startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The pid of a process that has ended.
qint64 deadPid() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// A lock file as an instance leaves it when it is killed: Qt's own format, the owner's pid replaced.
void writeLockOf(qint64 pid, const QString& path, const QString& scratch) {
    QByteArray content;
    {
        QLockFile own(scratch);
        ASSERT_TRUE(own.tryLock(0));
        QFile f(scratch);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = f.readAll();
        own.unlock();
    }
    const qsizetype eol = content.indexOf('\n');
    content = QByteArray::number(pid) + content.mid(eol);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
}


// Every text a dialog shows: captions, titles, tabs, choices, tool tips, actions, and the headers
// and cells of its views.
QStringList textsOf(const QWidget& dialog) {
    QStringList texts;
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        texts << w->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            texts << group->title();
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        if (const auto* combo = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
    }
    for (const QAction* a : dialog.findChildren<QAction*>())
        texts << a->text() << a->toolTip();
    for (const QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
            texts << model->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
                texts << model->index(r, c, view->rootIndex()).data().toString();
    }
    texts.removeAll(QString());
    return texts;
}

// The texts that hold a Latin word other than those allowed.
QStringList englishIn(const QStringList& texts, const QStringList& allowed) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList english;
    for (const QString& text : texts)
        for (const QRegularExpressionMatch& m : word.globalMatch(text))
            if (!allowed.contains(m.captured()))
                english << text;
    english.removeDuplicates();
    return english;
}

}  // namespace

TEST(Startup, SecondInstanceIsRefusedEvenWhenTheFirstHasRunLong) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance.lock"));
    auto first = app::acquireInstanceLock(path);
    ASSERT_TRUE(first);
    EXPECT_FALSE(app::acquireInstanceLock(path));

    // An instance running for hours keeps its lock: age alone does not make it stale.
    QFile lockFile(path);
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3 * 3600), QFileDevice::FileModificationTime));
    lockFile.close();
    EXPECT_FALSE(app::acquireInstanceLock(path));

    first.reset();
    EXPECT_TRUE(app::acquireInstanceLock(path));
}

TEST(Startup, LockOfAKilledInstanceDoesNotBlock) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance.lock"));
    writeLockOf(deadPid(), path, dir.filePath(QStringLiteral("scratch.lock")));
    ASSERT_TRUE(QFile::exists(path));
    auto lock = app::acquireInstanceLock(path);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(app::acquireInstanceLock(path));
}

// Qt's own dialogs speak Japanese once the translation is installed.
TEST(Startup, QtDialogsAreInJapanese) {
    ASSERT_TRUE(app::installJapaneseTranslation(*QCoreApplication::instance()));
    EXPECT_TRUE(QCoreApplication::translate("QFileDialog", "File &name:").contains(QStringLiteral("ファイル名")));
    EXPECT_TRUE(QCoreApplication::translate("QPrintDialog", "Print").contains(QStringLiteral("印刷")));
}


// The save dialog of the reports in Japanese throughout: the strings Qt's translation lacks, the
// dates and sizes in the Japanese format, no English word left; its columns and sidebar hold their
// texts.
TEST(Startup, TheFileDialogHasNoEnglishWordLeft) {
    ASSERT_TRUE(app::installJapaneseTranslation(*QCoreApplication::instance()));
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Export")));
    QFile pdf(dir.filePath(QStringLiteral("list.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(QByteArray(2048, '%'));
    pdf.close();
    const QDateTime modified(QDate(2026, 12, 27), QTime(15, 21));
    ASSERT_TRUE(pdf.open(QIODevice::ReadWrite));
    ASSERT_TRUE(pdf.setFileTime(modified, QFileDevice::FileModificationTime));
    pdf.close();

    QFileDialog dialog(nullptr, QStringLiteral("PDF保存"), dir.path(), QStringLiteral("PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    // The sidebar as narrow as a state Qt restores from an earlier session may leave it.
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({40, 500});
    dialog.show();
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([details] { return details->model()->rowCount(details->rootIndex()) == 2; }, 5000));
    QTest::qWait(200);  // the types and times are gathered after the names

    const QStringList texts = textsOf(dialog);
    EXPECT_TRUE(texts.contains(QStringLiteral("フォルダ"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QLocale().toString(modified, QLocale::ShortFormat))) << texts.join(u'|').toStdString();
    EXPECT_EQ(QLocale().toString(modified, QLocale::ShortFormat), QStringLiteral("2026/12/27 15:21"));
    EXPECT_TRUE(texts.contains(QLocale().formattedDataSize(2048))) << texts.join(u'|').toStdString();
    // What may stay Latin: the names of the folder's entries and the home folder, the filter, units.
    const QStringList allowed = {QStringLiteral("Export"), QStringLiteral("list"), QStringLiteral("pdf"),
                                 QStringLiteral("PDF"), QStringLiteral("KiB"), QDir::home().dirName()};
    EXPECT_EQ(englishIn(QStringList(texts).replaceInStrings(dir.path(), QString()), allowed), QStringList());

    // Wide enough: each cell of the details and each place of the sidebar shows its text whole.
    QHeaderView* header = details->header();
    for (int r = 0; r < details->model()->rowCount(details->rootIndex()); ++r)
        for (int c = 1; c < header->count(); ++c) {
            const QModelIndex index = details->model()->index(r, c, details->rootIndex());
            EXPECT_GE(header->sectionSize(c), details->sizeHintForIndex(index).width()) << index.data().toString().toStdString();
        }
    EXPECT_LE(header->length(), details->viewport()->width());  // no column beyond the view
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_NE(sidebar, nullptr);
    for (int r = 0; r < sidebar->model()->rowCount(); ++r) {
        const QModelIndex place = sidebar->model()->index(r, 0);
        EXPECT_GE(sidebar->viewport()->width(), sidebar->sizeHintForIndex(place).width()) << place.data().toString().toStdString();
    }
}

TEST(Startup, ThePrintDialogHasNoEnglishWordLeft) {
    ASSERT_TRUE(app::installJapaneseTranslation(*QCoreApplication::instance()));
    QPrinter printer;
    QPrintDialog dialog(&printer);
    dialog.show();
    EXPECT_EQ(englishIn(textsOf(dialog), {QStringLiteral("PDF")}), QStringList());
}
