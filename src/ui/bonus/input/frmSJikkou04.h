#pragma once

#include "db/CompanyConnection.h"

#include "bonus/settings/EvaluationSettings.h"
#include "ui/bonus/input/PerPersonScreen.h"

namespace bonus {

// 評価結果の入力: the grade (評価) of every employee of the run, chosen from the words of the grade
// scale, for the tables whose settings need grades (the settings alone decide, not the basis's
// method flags). The rows come from S実行個人別計算 when the pay coefficient or the per-person
// evaluation coefficient needs grades, else from S実行総額配分; 更新 writes each grade into its own
// employee's row of each table that needs it, in a transaction of its own inside the take-in's.
// キャンセル closes it with kCancelled, which closes the take-in too; the close box closes only it.
// Opened by the evaluation take-in (frmSJikkou04Sub).
class frmSJikkou04 : public PerPersonScreen {
    Q_OBJECT

public:
    explicit frmSJikkou04(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 7013;
    static constexpr int kCancelled = 2;  // the result of キャンセル

protected:
    void prepare() override;
    void write(db::CompanyConnection& connection, const std::vector<RunValue>& values) override;

private:
    EvaluationNeeds needs_;
};

}  // namespace bonus
