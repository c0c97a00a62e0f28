#pragma once

#include <QString>
#include <QVariantList>
#include <vector>

namespace db {

class CompanyConnection;

// A row of a list or combo: the bound code and the shown name.
struct CodeName {
    QString code;
    QString name;
};

// The rows of a list query whose first two columns are the code and the name (Null as empty text).
std::vector<CodeName> readCodeList(CompanyConnection& connection, const QString& sql, const QVariantList& values = {});

}  // namespace db
