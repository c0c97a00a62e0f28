#pragma once

#include <QDate>
#include <QString>

namespace db {
class CompanyConnection;
}

namespace bonus {

// The unit and rounding of the amounts of one run: the Tanka_hasuu row of its base date.
struct RoundingSetting {
    qint64 id = 0;
    QString unit;  // 単価: "0" 1円, "1" 10円, "2" 100円, "3" 1000円, "4" 10000円
    QString mode;  // 端数処理: "0" 四捨五入, "1" 切り上げ, "2" 切り捨て
};

// The first row of the base date; a date without one gets the row "0", "0" (1円, 四捨五入) first.
RoundingSetting loadRoundingSetting(db::CompanyConnection& connection, const QDate& baseDate);

// Writes the codes into the row of setting.id; an empty code leaves its column as it was. Throws
// when the row is gone.
void storeRoundingSetting(db::CompanyConnection& connection, const RoundingSetting& setting);

}  // namespace bonus
