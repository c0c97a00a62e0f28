#include "personnel/SearchFixture.h"
#include "support/ui/ScreenSupport.h"
#include "ui/common/RecordEditor.h"
#include "ui/common/Variables.h"
#include "ui/personnel/frmJinjiIdou2.h"
#include "ui/personnel/frmJinjiKazoku.h"
#include "ui/personnel/frmJinjiSiborikomi.h"
#include "ui/personnel/frmJinjiSiborikomi2.h"
#include "ui/personnel/frmJinjiSikaku.h"
#include "ui/personnel/frmJinjiTaisyokusyori.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace personnel;
using testing_support::child;
using testing_support::ScriptedMessages;
using testing_support::takesInputMethod;

namespace {

class InputMethodBoxes : public testing_support::SearchFixture {
protected:
    template <class Screen>
    std::function<std::unique_ptr<QDialog>()> screen() {
        return [this] { return std::make_unique<Screen>(nullptr, *cn); };
    }
    ScriptedMessages messages;  // what the screens say of the data is not looked at here
};

}  // namespace

// The boxes of dates and numbers of the personnel screens take no input method; the boxes of names
// and readings beside them do. The editors are adding a row, their boxes open for typing.
TEST_F(InputMethodBoxes, DatesAndNumbersOffNamesOn) {
    ui::personnelVars().CurrentEmployeeCode = u("000001");
    ui::personnelVars().CurrentEmployeeName = u("社員000001");
    const struct {
        const char* what;
        std::function<std::unique_ptr<QDialog>()> open;
        QStringList off;
        QStringList on;
    } screens[] = {
        {"transfers", screen<frmJinjiIdou2>(), {u("txtFields_0"), u("txtFields_2")}, {u("txtFields_1")}},
        {"family", screen<frmJinjiKazoku>(), {u("txtFields_6")}, {u("txtFields_2"), u("txtFields_3")}},
        {"qualifications", screen<frmJinjiSikaku>(), {u("Text1")}, {}},
        {"retirement", screen<frmJinjiTaisyokusyori>(), {u("Text1")}, {}},
        {"search", screen<frmJinjiSiborikomi>(),
         {u("txtFields_0"), u("Text1"), u("Text2"), u("Text3"), u("Text4"), u("Text5")}, {u("txtFields_1")}},
        {"retirees", screen<frmJinjiSiborikomi2>(), {u("Text1"), u("Text2")}, {}},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.what);
        std::unique_ptr<QDialog> opened = s.open();
        if (auto* editor = dynamic_cast<ui::RecordEditor*>(opened.get()))
            editor->cmdAdd_Click();
        for (const QString& name : s.off)
            EXPECT_FALSE(takesInputMethod(child<QWidget>(opened.get(), name))) << name.toStdString();
        for (const QString& name : s.on)
            EXPECT_TRUE(takesInputMethod(child<QWidget>(opened.get(), name))) << name.toStdString();
    }
}
