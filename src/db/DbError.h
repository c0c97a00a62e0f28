#pragma once

#include "core/Error.h"

namespace db {

// A failure of the database, carrying the database's own description so that a handler can show it.
// An error of one file names that file once, before the reason ("A賞与db.sqlite: …").
class DbError : public core::Error {
public:
    explicit DbError(const QString& description) : Error(description), reason_(description) {}

    // The error of one file.
    static DbError ofFile(const QString& fileName, const QString& reason) {
        DbError e(QStringLiteral("%1: %2").arg(fileName, reason));
        e.fileName_ = fileName;
        e.reason_ = reason;
        return e;
    }
    // This error as the error of a file: unchanged when it names a file already.
    DbError inFile(const QString& fileName) const { return fileName_.isEmpty() ? ofFile(fileName, reason_) : *this; }

    // The file the error names; empty when it names none.
    const QString& fileName() const { return fileName_; }
    // The description without the file's name.
    const QString& reason() const { return reason_; }

private:
    QString fileName_;
    QString reason_;
};

}  // namespace db
