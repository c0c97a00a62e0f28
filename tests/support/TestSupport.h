#pragma once

#include "ui/common/MessageBox.h"
#include "db/CompanyConnection.h"
#include "db/CompanyFiles.h"

#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <ostream>
#include <vector>

namespace testing_support {

// A fresh company in a temporary Data folder, removed with the object.
class TempCompany {
public:
    // demoEmployees > 0 fills it as a demonstration company of that size.
    explicit TempCompany(int demoEmployees = 0, const QString& name = QStringLiteral("テスト会社"));
    const db::CompanyFiles& files() const { return *files_; }
    QString dataDir() const { return dir_.path(); }
    // Opens a connection on the company as company selection does.
    std::unique_ptr<db::CompanyConnection> connect() const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::CompanyFiles> files_;
};

// Records every message and answers questions from a script (Yes when the script is empty).
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    void answer(core::MsgResult result) { answers_.push_back(result); }
    const std::vector<core::Message>& messages() const { return messages_; }
    QStringList texts() const;
    const core::Message& last() const;
    void clear() { messages_.clear(); }

private:
    std::deque<core::MsgResult> answers_;
    std::vector<core::Message> messages_;
};

}  // namespace testing_support

// Failures show texts as texts rather than as lists of UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
