#pragma once

#include "support/TestSupport.h"
#include "ui/common/Opener.h"
#include "ui/common/Variables.h"

#include <QDate>
#include <QAbstractButton>
#include <QListWidget>
#include <QString>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Records the screens opened through the opener instead of running them; each is answered with
// `result`, after `onOpen` has had its look at it.
class OpenedScreens {
public:
    explicit OpenedScreens(int result = QDialog::Rejected) : result_(result) {
        ui::Opener::setHook([this](QDialog& screen) {
            names_ << screen.objectName();
            if (onOpen)
                onOpen(screen);
            return result_;
        });
    }
    ~OpenedScreens() { ui::Opener::setHook({}); }
    const QStringList& names() const { return names_; }
    std::function<void(QDialog&)> onOpen;
    void setResult(int result) { result_ = result; }

private:
    int result_;
    QStringList names_;
};

// A user's clicks on a screen's controls, found by name.
template <class Widget>
Widget* child(QWidget* screen, const QString& name) {
    Widget* w = screen->findChild<Widget*>(name);
    if (!w)
        throw std::runtime_error(("no control " + name).toStdString());
    return w;
}
// An option takes a click on its mark or caption, not beside them.
inline void click(QWidget* screen, const QString& buttonName) {
    auto* button = child<QAbstractButton>(screen, buttonName);
    const QPoint at = button->inherits("QRadioButton") ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}
// A click on a row of a list, or on the list below its rows with row -1.
inline void clickRow(QWidget* screen, const QString& listName, int row) {
    auto* list = child<QListWidget>(screen, listName);
    const QPoint at = row >= 0 ? list->visualItemRect(list->item(row)).center()
                               : QPoint(list->viewport()->width() / 2, list->viewport()->height() - 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// An empty company with hand-made allocation settings: categories, bases with their method flags,
// coefficient, base-amount and pay-coefficient settings, and employees assigned to bases. It is
// open on the shared connection, which the screens use.
class AllocationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cn = &db::sharedConnection();
        cn->open(company.files());
        ui::resetVariables();
    }
    void TearDown() override { cn->close(); }

    void category(const QString& code, const QString& name, bool shown = true) {
        cn->exec(QStringLiteral("INSERT INTO S配分区分 (Code, 配分区分, 表示) VALUES (?, ?, ?)"), {code, name, shown});
    }
    // flags: "TFTF" for 個人別計算, 総額配分, 金一封, 特別加算金.
    void basis(const QString& category, const QString& code, const QString& name, const QString& flags = "TTTT",
               bool shown = true) {
        cn->exec(QStringLiteral("INSERT INTO S配分基準 (Code, 配分区分, 配分基準, 表示, 個人別計算, 総額配分, 金一封, 特別加算金) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {code, category, name, shown, flags[0] == 'T', flags[1] == 'T', flags[2] == 'T', flags[3] == 'T'});
    }
    void coefficient(const QString& category, const QString& basis, const QString& method, const QString& kind,
                     const QString& inputKind, bool multipliesA = true, bool multipliesB = false) {
        cn->exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code, 係数, "
                                "基礎額Ａ, 基礎額Ｂ) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {category, basis, kind, method, inputKind, QStringLiteral("係数") + kind, multipliesA, multipliesB});
    }
    // slot "1" base amount A, "2" B; with its wage-table items.
    void baseAmount(const QString& category, const QString& basis, const QString& method, const QString& slot,
                    const QString& settingMethod) {
        const QVariantList key{category, basis, method, slot};
        cn->exec(QStringLiteral("INSERT INTO S基礎額設定 (配分区分, 配分基準, 算定方式, 処理区分, 設定方法, 一律金額) "
                                "VALUES (?, ?, ?, ?, ?, 0)"),
                 key + QVariantList{settingMethod});
        cn->exec(QStringLiteral("INSERT INTO S基礎額基本給 (配分区分, 配分基準, 算定方式, 処理区分, 基本給) VALUES (?, ?, ?, ?, '01')"),
                 key);
        cn->exec(QStringLiteral("INSERT INTO S基礎額手当 (配分区分, 配分基準, 算定方式, 処理区分, 手当) VALUES (?, ?, ?, ?, '01')"),
                 key);
    }
    void payCoefficient(const QString& category, const QString& basis, const QString& settingMethod) {
        cn->exec(QStringLiteral("INSERT INTO S支給係数設定 (配分区分, 配分基準, 設定方法, 評語タイプ, 一律係数) VALUES (?, ?, ?, '1', 1)"),
                 {category, basis, settingMethod});
    }
    void assigned(const QString& employee, const QString& category, const QString& basis, const QDate& date) {
        cn->exec(QStringLiteral("INSERT INTO S配分基準対応社員 (社員Code, 配分区分, 配分基準, 基準日) VALUES (?, ?, ?, ?)"),
                 {employee, category, basis, date});
    }
    int count(const QString& table, const QString& where = QStringLiteral("1")) {
        return cn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    testing_support::TempCompany company;
    db::CompanyConnection* cn = nullptr;
};
