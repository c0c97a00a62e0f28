#pragma once

#include "ui/masters/MasterEditor.h"

namespace masters {

// 社員区分マスタ: the employee classes (Code, 社員区分, 設定年月日).
class frmMastaSyain : public MasterEditor {
    Q_OBJECT

public:
    explicit frmMastaSyain(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());
};

}  // namespace masters
