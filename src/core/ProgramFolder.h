#pragma once

#include <QString>

// The folders beside the program: Data (one folder per company), BackupDB and Export.
namespace core {

// The folder of the program: Data, BackupDB, Export and the help books lie beside it.
QString programFolder();
// Tests put the program's folder elsewhere; an empty path returns to the real one.
void setProgramFolder(const QString& path);
QString dataFolder();    // programFolder()/Data
QString backupFolder();  // programFolder()/BackupDB

}  // namespace core
