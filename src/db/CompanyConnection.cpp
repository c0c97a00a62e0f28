/*
 * Keeps one SQLite connection over a company's files: the bonus file is opened as main and the
 * others are attached under fixed schema names, so one statement or transaction can reach them
 * together. Statements pass through prepare and run, which turn driver errors into DbError.
 * Transactions are savepoints counted in level_, so they nest, and the Transaction guard rolls
 * back what was not committed. A connection must be opened before statements or function
 * definitions, and closing it drops its transactions and functions.
 */
#include "db/CompanyConnection.h"

#include "core/Dates.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>
#include <sqlite3.h>
#include <utility>

namespace db {

namespace {

QString errorText(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    return text;
}

// The level is part of the name, so an inner savepoint is never mistaken for an outer one.
QString savepointName(int level) { return QStringLiteral("haibun_tx%1").arg(level); }

// A value as the SQLite driver of Qt delivers a column.
QVariant argumentOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return QVariant::fromValue<qint64>(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    // A null keeps its place in the argument list as a null text, so the function can test it with
    // isNull.
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    default:
        // SQLite gives the length in bytes, QString wants UTF-16 units.
        return QString(static_cast<const QChar*>(sqlite3_value_text16(value)),
                       sqlite3_value_bytes16(value) / qsizetype(sizeof(QChar)));
    }
}

// A result as the driver binds a value.
void setResult(sqlite3_context* context, const QVariant& result) {
    if (result.isNull()) {
        sqlite3_result_null(context);
        return;
    }
    switch (result.typeId()) {
    case QMetaType::Bool: sqlite3_result_int(context, result.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: sqlite3_result_int64(context, result.toLongLong()); break;
    case QMetaType::Double: sqlite3_result_double(context, result.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = result.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes before the local array is destroyed; the
        // text result below needs the same.
        sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QString text = result.toString();
        sqlite3_result_text16(context, text.constData(), int(text.size() * qsizetype(sizeof(QChar))), SQLITE_TRANSIENT);
    }
    }
}

// The one callback registered for all SQL functions. The C++ function to run travels as the user
// data pointer that defineFunction passed in.
void callFunction(sqlite3_context* context, int count, sqlite3_value** values) {
    const auto function = reinterpret_cast<SqlFunction>(sqlite3_user_data(context));
    QVariantList arguments;
    arguments.reserve(count);
    for (int i = 0; i < count; ++i)
        arguments << argumentOf(values[i]);
    // An exception must not unwind through SQLite's C code, so it becomes an error of the running
    // statement, which run then reports as a DbError.
    try {
        setResult(context, function(arguments));
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

}  // namespace

CompanyConnection::CompanyConnection() {
    // Qt finds connections by name, so each object takes a number of its own.
    static std::atomic<int> counter{0};
    connectionName_ = QStringLiteral("company-%1").arg(++counter);
    // Brings Qt's registry of connections into being before this object, so that it outlives even
    // the static shared connection, whose destructor closes through it.
    QSqlDatabase::contains(connectionName_);
}

CompanyConnection::~CompanyConnection() { close(); }

bool CompanyConnection::isOpen() const {
    // The name is tested first because Qt warns when asked for an unknown connection; false keeps
    // the lookup from opening the database.
    return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

QSqlDatabase CompanyConnection::database() const { return QSqlDatabase::database(connectionName_, false); }

void CompanyConnection::openDatabase(const QString& path) {
    close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db.setDatabaseName(path);
        // A locked file is waited for up to 5000 milliseconds before a statement fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const QString text = errorText(db.lastError());
            // The local handle has to let go before removeDatabase, or Qt warns that the
            // connection is still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName_);
            throw DbError::ofFile(QFileInfo(path).fileName(), text);
        }
    }
    try {
        checkIsDatabase(QStringLiteral("main"), path);
        applyPragmas(QStringLiteral("main"), path);
    } catch (...) {
        close();
        throw;
    }
}

// Opens a single file without a company around it: files_ stays empty, so hasFile answers false
// for every kind.
void CompanyConnection::openFile(const QString& path) {
    files_.reset();
    openDatabase(path);
}

void CompanyConnection::open(const CompanyFiles& files) {
    // Tested before anything is opened, since SQLite would create a missing file as an empty
    // database. A failure here leaves the present connection as it was.
    for (const QString& required : {files.bonus(), files.personnel()}) {
        if (!QFileInfo(required).isFile())
            throw DbError(QStringLiteral("ファイルが見つかりません: %1").arg(required));
    }
    openDatabase(files.bonus());
    try {
        attach(files.personnel(), schemaOf(CompanyFile::Personnel));
        // The wage and evaluation files are optional; a missing one is only noted, for hasFile to
        // report.
        hasWage_ = QFileInfo(files.wage()).isFile();
        if (hasWage_)
            attach(files.wage(), schemaOf(CompanyFile::Wage));
        hasEvaluation_ = QFileInfo(files.evaluation()).isFile();
        if (hasEvaluation_)
            attach(files.evaluation(), schemaOf(CompanyFile::Evaluation));
    } catch (...) {
        close();
        throw;
    }
    // Set last, so hasFile knows of a company only after all its files were attached.
    files_ = files;
}

bool CompanyConnection::hasFile(CompanyFile file) const {
    if (!files_)
        return false;
    switch (file) {
    case CompanyFile::Bonus:
    case CompanyFile::Personnel:
        return true;
    case CompanyFile::Wage:
        return hasWage_;
    case CompanyFile::Evaluation:
        return hasEvaluation_;
    default:
        return false;
    }
}

void CompanyConnection::attach(const QString& path, const QString& schema) {
    try {
        // The schema name is ours; the path is bound.
        exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema), {path});
    } catch (const DbError& e) {
        throw e.inFile(QFileInfo(path).fileName());
    }
    checkIsDatabase(schema, path);
    applyPragmas(schema, path);
}

// SQLite opens a file without reading it, so one that is no database shows itself only at the
// first read, which this count forces.
void CompanyConnection::checkIsDatabase(const QString& schema, const QString& path) {
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(schema)))
        throw DbError::ofFile(QFileInfo(path).fileName(), errorText(q.lastError()));
}

void CompanyConnection::applyPragmas(const QString& schema, const QString& path) {
    try {
        // The rollback journal keeps a transaction over attached files atomic; WAL would not.
        exec(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema));
        exec(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(schema));
        // Up to 64 MiB of pages per file: the set-based work on a large company reads its tables
        // several times in one run, and the default of 2 MiB would read each page from the file again.
        exec(QStringLiteral("PRAGMA %1.cache_size=-65536").arg(schema));
    } catch (const DbError& e) {
        throw e.inFile(QFileInfo(path).fileName());
    }
}

// Exchanging the names exchanges the databases, because handles are looked up by name at each use.
// The savepoint level and the defined functions belong to the database and have to move with it.
void CompanyConnection::swap(CompanyConnection& other) noexcept {
    std::swap(connectionName_, other.connectionName_);
    std::swap(files_, other.files_);
    std::swap(hasWage_, other.hasWage_);
    std::swap(hasEvaluation_, other.hasEvaluation_);
    std::swap(level_, other.level_);
    std::swap(functions_, other.functions_);
}

void CompanyConnection::close() {
    if (QSqlDatabase::contains(connectionName_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
            if (db.isOpen()) {
                // A plain ROLLBACK ends all nested savepoints at once, whatever the level.
                if (level_ > 0) {
                    QSqlQuery q(db);
                    q.exec(QStringLiteral("ROLLBACK"));
                }
                db.close();
            }
        }
        // Stands outside the block above so that the local handle is gone by then.
        QSqlDatabase::removeDatabase(connectionName_);
    }
    files_.reset();
    hasWage_ = hasEvaluation_ = false;
    level_ = 0;
    // Functions live in the SQLite connection, so a newly opened one must be given them again.
    functions_.clear();
}

// The outermost savepoint starts a transaction by itself, as none is open. The level rises only
// after SQLite has accepted the savepoint, so a failure leaves the count right.
void CompanyConnection::BeginTrans() {
    exec(QStringLiteral("SAVEPOINT ") + savepointName(level_ + 1));
    ++level_;
}

void CompanyConnection::CommitTrans() {
    if (level_ == 0)
        throw DbError(QStringLiteral("トランザクションが開始されていません。"));
    // Releasing an inner level only hands its changes to the level around it; releasing level 1
    // commits to the files. If that fails, level_ is unchanged and the level can still be rolled
    // back.
    exec(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(level_));
    --level_;
}

void CompanyConnection::RollbackTrans() {
    if (level_ == 0)
        throw DbError(QStringLiteral("トランザクションが開始されていません。"));
    const QString name = savepointName(level_);
    // Lowered before the statements run, so the level counts as ended even when one of them
    // throws.
    --level_;
    exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
    // ROLLBACK TO undoes the changes but leaves the savepoint standing, so it has to be released
    // as well.
    exec(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

// Brings a value into a form the tables hold: dates and date-times as isoDate text, truth values
// as 1 or 0. Nulls and other types pass through.
QVariant CompanyConnection::sqlValue(const QVariant& value) {
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return core::isoDate(core::dateFromSql(value));  // a null date: a null text, bound as NULL
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QSqlQuery CompanyConnection::prepare(const QString& sql) {
    if (!isOpen())
        throw DbError(QStringLiteral("データベースが開かれていません。"));
    QSqlQuery q(database());
    // Rows can be walked once with next() only, which spares Qt from caching the result.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()));
    return q;
}

// Values are bound by position, the first to the first placeholder. A query from prepare can be
// run again with other values.
void CompanyConnection::run(QSqlQuery& query, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, sqlValue(values[i]));
    if (!query.exec())
        throw DbError(errorText(query.lastError()));
}

QSqlQuery CompanyConnection::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery q = prepare(sql);
    run(q, values);
    return q;
}

// The first column of the first row. No row gives an invalid QVariant, so isNull is true both for
// no row and for a stored null.
QVariant CompanyConnection::scalar(const QString& sql, const QVariantList& values) {
    QSqlQuery q = exec(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

void CompanyConnection::defineFunction(const char* name, int arity, SqlFunction function) {
    if (!isOpen())
        throw DbError(QStringLiteral("データベースが開かれていません。"));
    // The first definition of a name stays for as long as the connection is open; a later one is
    // ignored, even with another arity.
    if (functions_.count(name))
        return;
    const QVariant handle = database().driver()->handle();
    // The driver hands out its handle inside a QVariant, so the type name is checked before the
    // pointer is read from it.
    sqlite3* db = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                      ? *static_cast<sqlite3* const*>(handle.constData())
                      : nullptr;
    if (!db)
        throw DbError(QStringLiteral("関数 %1 を定義できません。").arg(QString::fromLatin1(name)));
    // Declared deterministic, which lets SQLite reuse a result: the function must give the same
    // answer for the same arguments.
    if (sqlite3_create_function_v2(db, name, arity, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   reinterpret_cast<void*>(function), callFunction, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    functions_.insert(name);
}

bool CompanyConnection::tableExists(const QString& name) {
    // These two go first and are searched even if the list does not name them, as SQLite may leave
    // out an unused temp schema.
    QStringList schemas = {QStringLiteral("temp"), QStringLiteral("main")};
    QSqlQuery list = exec(QStringLiteral("PRAGMA database_list"));
    while (list.next()) {
        const QString schema = list.value(1).toString();
        if (!schemas.contains(schema))
            schemas << schema;
    }
    for (const QString& schema : schemas) {
        const QString master = schema == QLatin1String("temp") ? QStringLiteral("sqlite_temp_master")
                                                                : schema + QStringLiteral(".sqlite_master");
        // Views count as tables here. The name is compared with its case, unlike in SQLite's own
        // lookup of tables.
        if (scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE type IN ('table','view') AND name = ?").arg(master),
                   {name}).toInt() > 0)
            return true;
    }
    return false;
}

// These names are spliced into SQL text, and open attaches the files under them, so queries with
// qualified table names depend on them.
QString CompanyConnection::schemaOf(CompanyFile file) {
    switch (file) {
    case CompanyFile::Personnel:
        return QStringLiteral("kihon");
    case CompanyFile::Wage:
        return QStringLiteral("chingin");
    case CompanyFile::Evaluation:
        return QStringLiteral("hyouka");
    default:
        return QStringLiteral("main");
    }
}

// Column 1 of the list is the schema, column 2 its file. An unknown schema gives an empty text.
QString CompanyConnection::fileOf(const QString& schema) {
    QSqlQuery list = exec(QStringLiteral("PRAGMA database_list"));
    while (list.next())
        if (list.value(1).toString() == schema)
            return list.value(2).toString();
    return {};
}

CompanyConnection& sharedConnection() {
    static CompanyConnection connection;
    return connection;
}

// If BeginTrans throws, the guard was never built and its destructor does not run, so no outer
// level is rolled back by mistake.
Transaction::Transaction(CompanyConnection& connection) : connection_(connection) { connection_.BeginTrans(); }

Transaction::~Transaction() {
    if (open_) {
        // The destructor may run while another exception is on its way, and a second one leaving
        // it would end the program.
        try {
            connection_.RollbackTrans();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    // When this throws, open_ is still true and the destructor rolls the level back.
    connection_.CommitTrans();
    open_ = false;
}

void Transaction::rollback() {
    // Cleared first because RollbackTrans lowers the level even when it fails; a second try from
    // the destructor would hit the level around this one.
    open_ = false;
    connection_.RollbackTrans();
}

QVariant field(const QSqlQuery& query, int position) {
    const QSqlRecord record = query.record();
    // Qt answers a wrong position with an invalid value, which would pass for a null; here it
    // becomes an error.
    if (position < 0 || position >= record.count())
        throw DbError(QStringLiteral("項目 %1 は存在しません。").arg(position));
    return query.value(position);
}

QVariant field(const QSqlQuery& query, const QString& name) {
    const int position = query.record().indexOf(name);
    if (position < 0)
        throw DbError(QStringLiteral("項目 %1 は存在しません。").arg(name));
    return query.value(position);
}

QString fieldText(const QSqlQuery& query, int position) {
    const QVariant v = field(query, position);
    // Nulls are caught before toString, which can turn a null number into "0".
    return v.isNull() ? QString() : v.toString();
}

QString fieldText(const QSqlQuery& query, const QString& name) {
    const QVariant v = field(query, name);
    return v.isNull() ? QString() : v.toString();
}

// Numbers and numeric texts are true when not zero, so -1 and "1" are true while "0.0" is false.
// Other texts follow QVariant's rule, by which "false" and the empty text are false.
bool isTrue(const QVariant& value) {
    if (value.isNull())
        return false;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (ok)
        return d != 0.0;
    return value.toBool();
}

}  // namespace db
