#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

class CompanyConnection;

// The TEMP tables one command makes for a report or an export. Tables of these names left by an
// earlier, interrupted run are dropped when the object is made, and all are dropped again when it
// goes, whatever happened meanwhile; only the names given here are ever created or dropped.
class WorkTables {
public:
    // Throws DbError when a left-over table cannot be dropped.
    WorkTables(CompanyConnection& connection, QStringList names);
    ~WorkTables();
    WorkTables(const WorkTables&) = delete;
    WorkTables& operator=(const WorkTables&) = delete;

    // CREATE TEMP TABLE name (columns). `columns` is the program's own text; throws DbError.
    void create(const QString& name, const QString& columns);
    // CREATE TEMP TABLE name AS the program's SELECT with its bound values; throws DbError.
    void createAs(const QString& name, const QString& select, const QVariantList& values = {});
    // Drops the tables now (DROP TABLE IF EXISTS); throws DbError. The destructor's own drop
    // passes a failure over, as it may run while another error is on its way to the user.
    void drop();

    // The name of a work table in SQL: temp.SJCheck, never a stored table of the same name.
    static QString qualified(const QString& name);

private:
    void dropAll();

    CompanyConnection& connection_;
    QStringList names_;
    bool dropped_ = false;
};

}  // namespace db
