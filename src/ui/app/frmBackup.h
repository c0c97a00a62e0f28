#pragma once

#include "db/CompanyConnection.h"

#include "ui/app/CompanyList.h"

class QLineEdit;
class QRadioButton;

namespace app {

// Backup: copies a company folder to BackupDB beside the program or into a chosen folder.
class frmBackup : public CompanyListScreen {
    Q_OBJECT

public:
    explicit frmBackup(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    QRadioButton* toBackupFolder() const { return toBackupFolder_; }
    QRadioButton* toChosenFolder() const { return toChosenFolder_; }
    QLineEdit* chosenFolder() const { return folder_; }

public Q_SLOTS:
    void run() override;
    void browse();

private:
    QRadioButton* toBackupFolder_;
    QRadioButton* toChosenFolder_;
    QLineEdit* folder_;
    QPushButton* browse_;
    db::CompanyConnection& cn_;
};

}  // namespace app
