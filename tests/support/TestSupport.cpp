#include "TestSupport.h"

#include "tools/company/CompanyTool.h"

#include <stdexcept>

namespace testing_support {

TempCompany::TempCompany(int demoEmployees, const QString& name) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    files_ = std::make_unique<db::CompanyFiles>(db::createCompany(dir_.path(), name));
    if (demoEmployees > 0)
        db::fillDemoCompany(*files_, demoEmployees);
}

std::unique_ptr<db::CompanyConnection> TempCompany::connect() const {
    auto c = std::make_unique<db::CompanyConnection>();
    c->open(*files_);
    return c;
}

ScriptedMessages::ScriptedMessages() {
    ui::MessageBox::setHandler([this](const core::Message& m) {
        messages_.push_back(m);
        if (m.buttons == core::MsgButtons::Ok)
            return core::MsgResult::Ok;
        if (answers_.empty())
            return m.buttons == core::MsgButtons::YesNo ? core::MsgResult::Yes : core::MsgResult::Ok;
        const core::MsgResult r = answers_.front();
        answers_.pop_front();
        return r;
    });
}

ScriptedMessages::~ScriptedMessages() { ui::MessageBox::setHandler({}); }

QStringList ScriptedMessages::texts() const {
    QStringList list;
    for (const core::Message& m : messages_)
        list << m.text;
    return list;
}

const core::Message& ScriptedMessages::last() const {
    if (messages_.empty())
        throw std::runtime_error("no message was shown");
    return messages_.back();
}

}  // namespace testing_support
