/*
 * Copies the company chosen in the inherited list into a folder, either the standard backup folder
 * or one the user names. run checks the choice and the folder, asks for confirmation, asks again
 * before overwriting, closes the open company and only then copies. A refusal at one of these
 * questions ends the run before the open company is closed.
 */
#include "ui/app/frmBackup.h"

#include "company/CompanySelection.h"
#include "company/Maintenance.h"
#include "core/ProgramFolder.h"
#include "db/CompanyConnection.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Shell.h"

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

// The frame starts at 2820, 180 below the end of the list at 540 + 2100, and ends at 4320, inside
// the height of 4560.
frmBackup::frmBackup(QWidget* parent, db::CompanyConnection& connection)
    : CompanyListScreen(parent, QStringLiteral("frmBackup"), kTitle, QStringLiteral("バックアップする会社を選択してください。"),
                        QStringLiteral("実行(&E)"), QStringLiteral("閉じる(&C)"), 7320, 4560, 2100),
      cn_(connection) {
    auto* frame = new QGroupBox(QStringLiteral("バックアップ先"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(ui::twipsRect(240, 2820, 6840, 1500));
    toBackupFolder_ = new QRadioButton(QStringLiteral("BackupDB フォルダ（プログラムのフォルダ内）"), frame);
    toBackupFolder_->setObjectName(QStringLiteral("Option1_0"));
    toBackupFolder_->setGeometry(ui::twipsRect(180, 330, 6300, 300));
    toBackupFolder_->setChecked(true);
    toChosenFolder_ = new QRadioButton(QStringLiteral("フォルダを指定する"), frame);
    toChosenFolder_->setObjectName(QStringLiteral("Option1_1"));
    toChosenFolder_->setGeometry(ui::twipsRect(180, 720, 2400, 300));
    folder_ = ui::addTextBox(frame, QStringLiteral("Text1"), 420, 1050, 4920, 330);
    browse_ = ui::addButton(frame, QStringLiteral("Command3"), QStringLiteral("参照(&R)..."), 5460, 1020, 1215, 390);

    connect(browse_, &QPushButton::clicked, this, &frmBackup::browse);
    auto follow = [this] {
        folder_->setEnabled(toChosenFolder_->isChecked());
        browse_->setEnabled(toChosenFolder_->isChecked());
    };
    // The two radio buttons share a parent and so exclude each other; the toggled signal of this
    // one reports both directions. The direct call after it sets the starting state, as this
    // button has not been toggled yet.
    connect(toChosenFolder_, &QRadioButton::toggled, this, follow);
    follow();
}

void frmBackup::browse() {
    const QString start = folder_->text().isEmpty() ? core::programFolder() : folder_->text();
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("バックアップ先の指定"), start);
    // A cancelled dialog returns an empty text, and the folder entered before is kept.
    if (!chosen.isEmpty())
        folder_->setText(QDir::toNativeSeparators(chosen));
}

void frmBackup::run() {
    const QString name = requireCompany(QStringLiteral("バックアップする"));
    if (name.isEmpty())
        return;
    QString parentFolder = core::backupFolder();
    if (toChosenFolder_->isChecked()) {
        parentFolder = QDir::fromNativeSeparators(folder_->text().trimmed());
        // A typed folder must already exist, as the text box can hold anything; the standard
        // backup folder skips this test.
        if (parentFolder.isEmpty() || !QFileInfo(parentFolder).isDir()) {
            ui::MessageBox::critical(QStringLiteral("バックアップ先のフォルダを指定してください。"),
                                         QStringLiteral("バックアップ先の確認"), this);
            folder_->setFocus();
            return;
        }
    }
    QString target;
    // Stays false when a question is answered with no or the work throws, so the closing message
    // appears only after a finished copy. The handler takes this flag and target by reference
    // because both are read afterwards.
    bool backedUp = false;
    ui::runHandler(
        this,
        [&] {
            const db::CompanyFiles source = company::companyFolder(core::dataFolder(), name);
            target = company::backupTarget(source, parentFolder);
            const QString shown = QDir::toNativeSeparators(target);
            if (!ui::MessageBox::question(QStringLiteral("『%1』を次のフォルダにバックアップしますか？\n%2").arg(name, shown),
                                          QStringLiteral("バックアップの確認"), this))
                return;
            // Handed on to backupCompany, where it can be true only once the user has agreed to
            // overwriting.
            const bool exists = QFileInfo::exists(target);
            if (exists) {
                const core::Message overwrite{
                    QStringLiteral("バックアップ先にはすでに『%1』があります。上書きしますか？\n%2").arg(name, shown),
                    QStringLiteral("上書きの確認"), core::MsgIcon::Exclamation, core::MsgButtons::YesNo, true};
                if (ui::MessageBox::show(overwrite, this) != core::MsgResult::Yes)
                    return;
            }
            // The open company is closed: select it again after the backup.
            company::closeCompany(cn_);
            ui::forgetCompany();
            // Created after the questions, so that it does not cover the time spent waiting for an
            // answer, and destroyed at the end of this block, before the closing message.
            ui::BusyCursor busy;
            company::backupCompany(source, parentFolder, exists);
            backedUp = true;
        },
        [](const QString& description) {
            return core::Message{QStringLiteral("バックアップできませんでした。\n%1").arg(description),
                                 QStringLiteral("バックアップのエラー"), core::MsgIcon::Critical};
        });
    if (!backedUp)
        return;
    ui::MessageBox::information(
        QStringLiteral("『%1』のバックアップが終わりました。\n%2").arg(name, QDir::toNativeSeparators(target)), kTitle, this);
}

}  // namespace app
