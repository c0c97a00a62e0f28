#pragma once

#include "core/Error.h"
#include "core/Message.h"

#include <QString>

namespace db {
class CompanyConnection;
}

namespace bonus {

// A calculation that cannot go on, said in the user's terms (an employee's missing value, a
// registered pay coefficient of 0, a sum of points of 0). The calculation is rolled back.
class CalculationError : public core::Error {
public:
    using core::Error::Error;
};

// A calculation that failed and was rolled back: the message the screen shows for it.
class CalculationFailure : public core::Error {
public:
    explicit CalculationFailure(core::Message message) : core::Error(message.text), message_(std::move(message)) {}
    const core::Message& message() const { return message_; }

private:
    core::Message message_;
};

// "社員Code 000012（山田 太郎）": how a calculation message names an employee (the code alone
// without a record).
QString employeeLabel(db::CompanyConnection& connection, const QString& employeeCode);

}  // namespace bonus
