#pragma once

#include <QString>
#include <QVariantList>

namespace bonus {

// One allocation run: the base date and the chosen category and basis.
struct AllocationRun {
    QString baseDate;  // "yyyy/m/d", as RunBaseDate
    QString categoryCode;
    QString basisCode;

    // The bound values of "基準日 = ? AND 配分区分 = ? AND 配分基準 = ?"; throws ConversionError
    // when the base date is not a date.
    QVariantList bound() const;
};

}  // namespace bonus
