#pragma once

#include "ui/masters/MasterEditor.h"

namespace masters {

// The free masters 自由マスタ1 to 5 (Code, 自由N), one screen frmMastaGiyuu1 … frmMastaGiyuu5 each,
// captioned and labelled with the name the company gave the item in 会社テーブル.
class frmMastaGiyuu : public MasterEditor {
    Q_OBJECT

public:
    // item: 1 to 5.
    frmMastaGiyuu(QWidget* parent, db::CompanyConnection& connection, int item);

    // The display name of a free item: its name in 会社テーブル, "自由マスタN" while it is "未設定".
    static QString itemName(const QString& storedName, int item);

private:
    frmMastaGiyuu(QWidget* parent, db::CompanyConnection& connection, int item, const QString& name);
};

}  // namespace masters
