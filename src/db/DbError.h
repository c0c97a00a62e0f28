#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure of the database, carrying the database's own description so that a handler can show it.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

private:
    QString description_;
};

}  // namespace db
