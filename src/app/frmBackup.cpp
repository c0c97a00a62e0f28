/*
 * Copies one company's database to a backup folder chosen by the user. The constructor adds the
 * destination controls to the shared company list screen. run then takes the company and
 * destination, asks for confirmation, asks again before replacing an existing backup, and only
 * after that closes the shared connection and hands the copy to backupCompany. A No at either
 * question leaves quietly, while a db::DbError ends in an error message. browse only fills in the
 * folder box, so the text is checked in run.
 */
#include "app/frmBackup.h"

#include "app/CompanySelection.h"
#include "app/Maintenance.h"
#include "common/BusyCursor.h"
#include "common/Controls.h"
#include "common/MessageBox.h"
#include "common/Placement.h"
#include "common/Shell.h"
#include "db/CompanyConnection.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace app {

namespace {

const QString kTitle = QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ");

}  // namespace

frmBackup::frmBackup(QWidget* parent)
    : CompanyListScreen(parent, QStringLiteral("frmBackup"), kTitle, QStringLiteral("バックアップする会社を選択してください。"),
                        QStringLiteral("実行(&E)"), QStringLiteral("閉じる(&C)"), 7320, 4560, 2100) {
    auto* frame = new QGroupBox(QStringLiteral("バックアップ先"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(common::twipsRect(240, 2820, 6840, 1500));
    toBackupFolder_ = new QRadioButton(QStringLiteral("BackupDB フォルダ（プログラムのフォルダ内）"), frame);
    toBackupFolder_->setObjectName(QStringLiteral("Option1_0"));
    toBackupFolder_->setGeometry(common::twipsRect(180, 330, 6300, 300));
    toBackupFolder_->setChecked(true);
    toChosenFolder_ = new QRadioButton(QStringLiteral("フォルダを指定する"), frame);
    toChosenFolder_->setObjectName(QStringLiteral("Option1_1"));
    toChosenFolder_->setGeometry(common::twipsRect(180, 720, 2400, 300));
    folder_ = common::addTextBox(frame, QStringLiteral("Text1"), 420, 1050, 4920, 330);
    browse_ = common::addButton(frame, QStringLiteral("Command3"), QStringLiteral("参照(&R)..."), 5460, 1020, 1215, 390);

    connect(browse_, &QPushButton::clicked, this, &frmBackup::browse);
    // The folder box and its button follow the second option. The two radio buttons have the same
    // parent and exclude each other, so the toggled signal of this one covers both directions. The
    // direct call below sets the starting state, for which no signal comes.
    auto follow = [this] {
        folder_->setEnabled(toChosenFolder_->isChecked());
        browse_->setEnabled(toChosenFolder_->isChecked());
    };
    connect(toChosenFolder_, &QRadioButton::toggled, this, follow);
    follow();
}

void frmBackup::browse() {
    // The dialog opens at the folder already entered, or at the program's folder when the box is
    // empty. Cancelling returns an empty string, and the box then keeps its text.
    const QString start = folder_->text().isEmpty() ? common::programFolder() : folder_->text();
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("バックアップ先の指定"), start);
    if (!chosen.isEmpty())
        folder_->setText(QDir::toNativeSeparators(chosen));
}

void frmBackup::run() {
    const QString name = requireCompany(QStringLiteral("バックアップする"));
    if (name.isEmpty())
        return;
    QString parentFolder = common::backupFolder();
    if (toChosenFolder_->isChecked()) {
        // The box accepts free typing, so the text is trimmed and must name an existing folder;
        // the path of a file is refused like a missing one.
        parentFolder = QDir::fromNativeSeparators(folder_->text().trimmed());
        if (parentFolder.isEmpty() || !QFileInfo(parentFolder).isDir()) {
            common::MessageBox::critical(QStringLiteral("バックアップ先のフォルダを指定してください。"),
                                         QStringLiteral("バックアップ先の確認"), this);
            folder_->setFocus();
            return;
        }
    }
    // Declared outside the try block because the closing message shows it too.
    QString target;
    try {
        const db::CompanyFiles source = companyFolder(common::dataFolder(), name);
        target = backupTarget(source, parentFolder);
        const QString shown = QDir::toNativeSeparators(target);
        if (!common::MessageBox::question(QStringLiteral("『%1』を次のフォルダにバックアップしますか？\n%2").arg(name, shown),
                                          QStringLiteral("バックアップの確認"), this))
            return;
        // Kept in a variable because it decides the second question and is also passed to
        // backupCompany.
        const bool exists = QFileInfo::exists(target);
        if (exists) {
            common::Message overwrite{QStringLiteral("バックアップ先にはすでに『%1』があります。上書きしますか？\n%2").arg(name, shown),
                                      QStringLiteral("上書きの確認"), common::MsgIcon::Exclamation,
                                      common::MsgButtons::YesNo, true};
            if (common::MessageBox::show(overwrite, this) != common::MsgResult::Yes)
                return;
        }
        // The open company is closed: select it again after the backup.
        closeCompany(db::sharedConnection());
        // Closing comes after both questions, so a No leaves the current company and its panels
        // alone. A copy that fails after this point does not bring them back.
        common::clearStatusPanels();
        // Destroyed on leaving the try block, so before the catch handler opens its message.
        common::BusyCursor busy;
        backupCompany(source, parentFolder, exists);
    } catch (const db::DbError& e) {
        common::MessageBox::critical(QStringLiteral("バックアップできませんでした。\n%1").arg(e.description()),
                                     QStringLiteral("バックアップのエラー"), this);
        return;
    }
    common::MessageBox::information(
        QStringLiteral("『%1』のバックアップが終わりました。\n%2").arg(name, QDir::toNativeSeparators(target)), kTitle, this);
}

}  // namespace app
