#pragma once

#include "core/Error.h"

namespace core {

// A text or value that cannot be taken as a date or a number. Screens report it on their error
// path with its description, as they report a database error.
class ConversionError : public Error {
public:
    using Error::Error;
};

}  // namespace core
