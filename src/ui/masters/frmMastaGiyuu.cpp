/*
 * Opens the master editor for one free master under the name the company gave it. The public
 * constructor reads the stored name, turns it into a display name and delegates to the private
 * one, which uses it as both caption and item name.
 */
#include "ui/masters/frmMastaGiyuu.h"

#include "company/CompanyInfo.h"
#include "ui/common/Handler.h"

namespace masters {

namespace {

QString storedName(db::CompanyConnection& connection, int item) {
    QString name;
    // item counts from 1, the array from 0. A failed read leaves the name empty, and itemName then
    // gives "自由マスタN".
    ui::runHandler(nullptr, [&] { name = company::readCompanyInfo(connection).freeMasterNames[static_cast<size_t>(item - 1)]; });
    return name;
}

}  // namespace

frmMastaGiyuu::frmMastaGiyuu(QWidget* parent, db::CompanyConnection& connection, int item)
    : frmMastaGiyuu(parent, connection, item, itemName(storedName(connection, item), item)) {}

frmMastaGiyuu::frmMastaGiyuu(QWidget* parent, db::CompanyConnection& connection, int item, const QString& name)
    : MasterEditor(freeMaster(item), QStringLiteral("frmMastaGiyuu%1").arg(item), name, name, connection, parent) {}

QString frmMastaGiyuu::itemName(const QString& storedName, int item) {
    if (storedName.isEmpty() || storedName == QString::fromUtf8(company::kFreeMasterUnused))
        return QStringLiteral("自由マスタ%1").arg(item);
    return storedName;
}

}  // namespace masters
