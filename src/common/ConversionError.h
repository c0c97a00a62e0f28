#pragma once

#include "common/Error.h"

namespace common {

// A text or value that cannot be taken as a date or a number. Screens report it on their error
// path with its description, as they report a database error.
class ConversionError : public Error {
public:
    using Error::Error;
};

}  // namespace common
