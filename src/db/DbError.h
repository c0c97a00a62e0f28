#pragma once

#include "core/Error.h"

namespace db {

// A failure of the database, carrying the database's own description so that a handler can show it.
class DbError : public core::Error {
public:
    using Error::Error;
};

}  // namespace db
