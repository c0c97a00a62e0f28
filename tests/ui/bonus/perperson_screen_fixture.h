#pragma once

// The per-person screens on a small run, open on the shared connection: four employees, of whom
// 000003 has run rows but no snapshot row.

#include "bonus/perperson_fixture.h"
#include "support/ui/ScreenSupport.h"
#include "ui/bonus/input/PerPersonScreen.h"
#include "ui/common/Variables.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace perperson_testing {

class ScreenFixture : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        ui::RunVariables& v = ui::runVars();
        v.RunBaseDate = perperson_testing::kBase;
        v.AllocCategoryCode = kCategory;
        v.AllocCategoryName = QStringLiteral("夏季賞与");
        v.AllocBasisCode = kBasis;
        v.AllocBasisName = QStringLiteral("一般職");
        db::sharedConnection().open(company.files());
        department("01", "総務部");
        post("1", "部長");
        member("000001", "山田太郎", 1234567);
        member("000002", "佐藤花子", 20000);
        runRows("000003", 30000);  // on the run, not in the snapshot
        member("000004", "鈴木一郎", 40000);
    }
    void TearDown() override {
        db::sharedConnection().close();
        RunFixture::TearDown();
    }

    void setMethod(const char* method, const char* item = "") {
        ui::runVars().CalcMethodCode = QString::fromUtf8(method);
        ui::runVars().InputItemCode = QString::fromUtf8(item);
    }
    static QStringList boxTexts(const bonus::PerPersonScreen& s) {
        QStringList texts;
        for (int k = 0; k < s.page()->rowCount(); ++k)
            texts << s.page()->box(k)->text();
        return texts;
    }
    static void showActive(QDialog& d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }, 2000));
    }
    static void focus(QLineEdit* box) {
        box->setFocus();
        QCoreApplication::processEvents();
    }
    // A press through the window, as the pointer gives it.
    static void clickOn(QWidget* w) {
        QWidget* window = w->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window, w->rect().center()));
        QCoreApplication::processEvents();
    }

    testing_support::ScriptedMessages messages;
};

}  // namespace perperson_testing
