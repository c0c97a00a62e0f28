#pragma once

#include <QString>
#include <stdexcept>

namespace common {

// A text or value that cannot be taken as a date or a number. Screens report it on their error
// path with its description, as they report a database error.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

private:
    QString description_;
};

}  // namespace common
