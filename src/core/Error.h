#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace core {

// A failure that the user is told of in its own words: a database error, a text that is not a
// date or number, a report or export that cannot be made. Handlers show its description.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

private:
    QString description_;
};

// The text a handler shows for any failure.
inline QString describe(const std::exception& error) {
    if (const auto* e = dynamic_cast<const Error*>(&error))
        return e->description();
    return QString::fromUtf8(error.what());
}

}  // namespace core
