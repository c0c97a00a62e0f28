#include "ui/common/QtDialogs.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QScrollBar>
#include <QStyle>
#include <QTranslator>
#include <QTreeView>
#include <cstring>

namespace ui {

namespace {

// Strings of Qt's dialogs that its Japanese translation does not hold, in the words it uses for
// the same things elsewhere.
struct MissingString {
    const char* context;
    const char* source;
    const char* japanese;
};
constexpr MissingString kMissing[] = {
    {"QAbstractFileIconProvider", "Drive", "ドライブ"},
    {"QAbstractFileIconProvider", "File", "ファイル"},
    {"QAbstractFileIconProvider", "Folder", "フォルダ"},
    {"QAbstractFileIconProvider", "File Folder", "ファイルフォルダ"},
    {"QAbstractFileIconProvider", "Shortcut", "ショートカット"},
    {"QAbstractFileIconProvider", "Alias", "エイリアス"},
    {"QAbstractFileIconProvider", "Unknown", "不明"},
    {"QPrintSettingsOutput", "Pages", "ページ指定"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "ページまたは範囲をカンマで区切って指定します。範囲は二つの番号をハイフンでつなぎます。例: 3,5-7,9 は 3、5、6、7、9 "
     "ページを印刷します。"},
    {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
    {"QPrintSettingsOutput", "Off", "なし"},
    {"QPrintSettingsOutput", "Long side binding", "長辺綴じ"},
    {"QPrintSettingsOutput", "Short side binding", "短辺綴じ"},
    {"QPrintPropertiesWidget", "Advanced", "詳細設定"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "いくつかのオプションが競合しています。修正してください。"},
};

class MissingStrings : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char*, int) const override {
        if (!context || !source)
            return {};
        for (const MissingString& m : kMissing)
            if (std::strcmp(m.context, context) == 0 && std::strcmp(m.source, source) == 0)
                return QString::fromUtf8(m.japanese);
        return {};
    }
    bool isEmpty() const override { return false; }
};

// The size and date columns of a file dialog in the program's (Japanese) locale: Qt's file model
// writes them in the system's, "27 Dec 2026 15:21:44" and "512 bytes".
class JapaneseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != kSizeColumn && index.column() != kDateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
    }

private:
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

// Shows each of Qt's file dialogs in Japanese the first time it is shown.
class DialogWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                makeJapanese(*dialog);
        return false;
    }
};

const char* const kDoneProperty = "haibunJapaneseDialog";

}  // namespace

void installJapaneseDialogs(QCoreApplication& application) {
    QCoreApplication::installTranslator(new MissingStrings(&application));
    application.installEventFilter(new DialogWatcher(&application));
}

void makeJapanese(QFileDialog& dialog) {
    if (dialog.property(kDoneProperty).toBool())
        return;
    dialog.setProperty(kDoneProperty, true);
    if (!dialog.proxyModel())  // a dialog of Qt's own, not one whose caller set a model
        dialog.setProxyModel(new JapaneseFileColumns(&dialog));
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Size, type and date as wide as what they show ("PDF ドキュメント", "2026/12/27 15:21"),
        // whatever state Qt restored from an earlier session; the name takes the rest, so that no
        // column lies beyond the view.
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // The sidebar no narrower than its places ("コンピュータ" and the home folder).
    if (auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        const int frame = 2 * sidebar->frameWidth();
        const int scrollBar = sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sidebar);
        sidebar->setMinimumWidth(sidebar->sizeHintForColumn(0) + frame + scrollBar);
    }
}

}  // namespace ui
