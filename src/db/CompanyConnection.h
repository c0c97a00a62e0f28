#pragma once

#include "db/CompanyFiles.h"
#include "db/DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace db {

// A scalar SQL function written in C++, so that a set-based statement reads a value exactly as the
// program's C++ code reads it. The arguments arrive as a query delivers values (qint64, double,
// QString, QByteArray; Null as a null QString); the result is taken as a bound value is (an invalid
// or null QVariant is Null).
using SqlFunction = QVariant (*)(const QVariantList& arguments);

// The one database connection of an open company: the bonus file, with the personnel, wage and
// evaluation files attached so that every table is reached by its plain name. Transactions nest:
// an inner commit hands its changes to the enclosing one, an inner rollback undoes only its own,
// and nothing is durable before the outermost commit.
class CompanyConnection {
public:
    CompanyConnection();
    ~CompanyConnection();
    CompanyConnection(const CompanyConnection&) = delete;
    CompanyConnection& operator=(const CompanyConnection&) = delete;

    // Opens a company folder. The bonus and personnel files must exist and be databases; the wage
    // and evaluation files are attached when present. Throws DbError and leaves the connection
    // closed on failure.
    void open(const CompanyFiles& files);
    // Opens one database file alone (the company tool creates each file this way).
    void openFile(const QString& path);
    void close();
    // Exchanges the open files, transactions and all with another connection: a company opened
    // and made ready on a spare connection takes the place of this one's.
    void swap(CompanyConnection& other) noexcept;

    bool isOpen() const;
    QSqlDatabase database() const;
    const std::optional<CompanyFiles>& files() const { return files_; }
    bool hasWageFile() const { return hasWage_; }
    bool hasEvaluationFile() const { return hasEvaluation_; }
    // Whether a file's tables are reached through the connection: the bonus and personnel files
    // while a company is open, the wage and evaluation files when they were attached.
    bool hasFile(CompanyFile file) const;

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int transactionLevel() const { return level_; }
    bool inTransaction() const { return level_ > 0; }

    // Runs one statement with bound values; the result is forward-only. Throws DbError.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // A prepared statement for repeated use with run().
    QSqlQuery prepare(const QString& sql);
    static void run(QSqlQuery& query, const QVariantList& values);

    // Makes `function` callable by `name` in the connection's statements, with `arity` arguments (-1:
    // any number). Defined once per open database; a later call with the same name changes nothing.
    // The name is ours. Throws DbError.
    void defineFunction(const char* name, int arity, SqlFunction function);

    // True when a table (or view) of that name is reachable through the connection.
    bool tableExists(const QString& name);

    // The schema of a company file on a connection opened by open(): main for the bonus file,
    // kihon, chingin and hyouka for the personnel, wage and evaluation files.
    static QString schemaOf(CompanyFile file);
    // The path of the file of a schema; empty when no file is attached as that schema.
    QString fileOf(const QString& schema);

    // Binding form of a value: dates as ISO text, Booleans as 0/1.
    static QVariant sqlValue(const QVariant& value);

private:
    void openDatabase(const QString& path);
    void applyPragmas(const QString& schema, const QString& path);
    void attach(const QString& path, const QString& schema);
    void checkIsDatabase(const QString& schema, const QString& path);

    QString connectionName_;
    std::optional<CompanyFiles> files_;
    bool hasWage_ = false;
    bool hasEvaluation_ = false;
    int level_ = 0;
    std::set<std::string> functions_;  // defined on the open database
};

// The program's shared connection (the one every screen works on).
CompanyConnection& sharedConnection();

// Rolls back unless committed: the one way of writing a transaction in a procedure.
class Transaction {
public:
    explicit Transaction(CompanyConnection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    CompanyConnection& connection_;
    bool open_ = true;
};

// Row access by position and by name; a missing column is an error, not a silent null.
QVariant field(const QSqlQuery& query, int position);
QVariant field(const QSqlQuery& query, const QString& name);
// A field as text, with Null as empty text.
QString fieldText(const QSqlQuery& query, int position);
QString fieldText(const QSqlQuery& query, const QString& name);
// Yes/No columns: any non-zero value reads as True.
bool isTrue(const QVariant& value);

}  // namespace db
