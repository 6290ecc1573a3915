/*
 * Wraps a SQLite connection that opens every file with the engine's defensive settings, runs one
 * statement at a time with bound parameters and collects its rows into an in-memory QueryResult.
 * open configures the connection and installs onProgress, and exec resets the work counter before
 * each statement; a statement that goes past m_workLimit callbacks is interrupted and reported.
 * Each result column is converted by the kind kindOf derives from its declared type. Most failures
 * go through fail, which builds lastError from a message, the statement and SQLite's own text; a
 * successful exec clears it.
 */
#include "host/core/SqliteDb.h"

#include <QFile>
#include <sqlite3.h>

namespace tidewell {

namespace {
// How a result column becomes a QVariant, chosen once per column from its declared type rather
// than per value from SQLite's storage class.
enum class ColumnKind
{
    Integer,
    Real,
    Blob,
    Text
};

// Matches the whole declared type after trimming and upper-casing: " integer " maps to Integer,
// but "INT", "BIGINT", "VARCHAR(20)" or an empty declaration (an expression column) all fall
// through to Text.
ColumnKind kindOf(const QString& declared)
{
    const QString type = declared.trimmed().toUpper();
    if (type == QLatin1String("INTEGER") || type == QLatin1String("BOOLEAN"))
        return ColumnKind::Integer;
    if (type == QLatin1String("NUMERIC") || type == QLatin1String("FLOAT") || type == QLatin1String("DOUBLE") ||
        type == QLatin1String("REAL"))
        return ColumnKind::Real;
    if (type == QLatin1String("BLOB"))
        return ColumnKind::Blob;
    return ColumnKind::Text;
}

// NULL always comes back as an invalid QVariant; any other value is converted by SQLite to the
// column's kind, so a stored text "12" in an INTEGER column is returned as 12.
QVariant readColumn(sqlite3_stmt* statement, int i, ColumnKind kind)
{
    if (sqlite3_column_type(statement, i) == SQLITE_NULL)
        return QVariant();
    switch (kind) {
    case ColumnKind::Integer:
        return QVariant(qint64(sqlite3_column_int64(statement, i)));
    case ColumnKind::Real:
        return QVariant(sqlite3_column_double(statement, i));
    case ColumnKind::Blob: {
        // The byte count is asked after the blob pointer, as SQLite requires, so the length
        // belongs to the buffer just returned.
        const void* data = sqlite3_column_blob(statement, i);
        return QVariant(QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(statement, i)));
    }
    case ColumnKind::Text:
        break;
    }
    // Text is decoded with its byte length, so an embedded NUL does not cut the string short.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
    return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, i)));
}

// Finalises the statement on every way out.
struct Statement
{
    sqlite3_stmt* handle = nullptr;
    // sqlite3_finalize accepts a null handle, so a return before or after a failed prepare needs
    // no special case.
    ~Statement() { sqlite3_finalize(handle); }
};
} // namespace

// Linear search that returns the first match, so with two columns of the same name (say "id" from
// a join) the leftmost wins.
int QueryResult::column(const QString& name) const
{
    for (int i = 0; i < Columns.size(); ++i) {
        if (Columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The checks run in a fixed order: an empty result is reported before an unknown name, and an
// unknown name before a bad row, so a missing column in an empty result gets the empty-dataset
// message.
std::optional<QVariant> QueryResult::field(int row, const QString& name, QString* error) const
{
    QString message;
    const int i = column(name);
    if (Rows.isEmpty())
        message = QStringLiteral("Field ") + name + QStringLiteral(" Not found. Empty dataset");
    else if (i < 0)
        message = QStringLiteral("Field not found in dataset: ") + name;
    else if (row < 0 || row >= Rows.size())
        message = QStringLiteral("Table is at End of File");
    if (!message.isEmpty()) {
        if (error)
            *error = message;
        return std::nullopt;
    }
    return Rows.at(row).value(i);
}

QString QueryResult::text(int row, const QString& name) const
{
    // Any failure in field turns into an empty string, so callers cannot tell a missing column
    // from NULL or an empty value.
    const QVariant value = field(row, name).value_or(QVariant());
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

SqliteDb::~SqliteDb()
{
    close();
}

bool SqliteDb::open(const QString& path, Mode mode)
{
    // Closing first lets one object be reopened on another file, dropping the earlier handle and
    // transaction flag.
    close();
    // Without SQLITE_OPEN_CREATE, ReadWrite fails on a missing file instead of creating an empty
    // database.
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::ReadWriteCreate ? SQLITE_OPEN_CREATE : 0);
    const QByteArray name = QFile::encodeName(path);
    // sqlite3_open_v2 can hand back a handle even when it fails, so fail reads the error text from
    // it before close releases it.
    if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        fail(QStringLiteral("Could not open database ") + path);
        close();
        return false;
    }
    // Another program holding the file briefly (a backup, a second window) is waited for.
    sqlite3_busy_timeout(m_db, 2000);
    // The file may come from someone else's tank file: nothing stored in it decides what
    // runs, and no statement may run or grow without bound.
    const bool guarded = sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) == SQLITE_OK &&
                         sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) == SQLITE_OK &&
                         sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr) == SQLITE_OK &&
                         sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr) == SQLITE_OK;
    // If any one setting is refused the connection is not used at all.
    if (!guarded) {
        fail(QStringLiteral("Could not open database ") + path);
        close();
        return false;
    }
    // Caps every string or BLOB at MaxValueBytes, 32 << 20 = 33554432 bytes, so one stored value
    // cannot be read into an unbounded buffer.
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, MaxValueBytes);
    // The handler runs every 1000 virtual machine steps, which is why the limit counts thousands:
    // the default 20000 allows about 20 million steps per statement.
    sqlite3_progress_handler(m_db, 1000, &SqliteDb::onProgress, this);
    // cell_size_check makes SQLite verify cell sizes as pages are read, so some damaged files fail
    // early; exec has already set lastError on failure.
    if (!exec(QStringLiteral("PRAGMA cell_size_check = ON"))) {
        close();
        return false;
    }
    return true;
}

int SqliteDb::onProgress(void* self)
{
    auto* db = static_cast<SqliteDb*>(self);
    // A non-zero return makes SQLite abandon the statement with SQLITE_INTERRUPT; exec checks the
    // counter again to tell this from other interrupts.
    return ++db->m_work > db->m_workLimit ? 1 : 0;
}

SqliteDb::Schema SqliteDb::checkSchema(const QString& table, const QStringList& columns)
{
    // Every schema row is examined, so a view or trigger anywhere in the database rejects it, even
    // one unrelated to table.
    const auto schema = query(QStringLiteral("SELECT type, name, sql FROM sqlite_schema"));
    if (!schema)
        return Schema::Unreadable;
    bool found = false;
    for (const QList<QVariant>& row : schema->Rows) {
        const QString type = row.at(0).toString();
        const QString name = row.at(1).toString();
        if (type == QLatin1String("view") || type == QLatin1String("trigger")) {
            m_error = QStringLiteral("it holds a %1 (%2)").arg(type, name);
            return Schema::Unexpected;
        }
        // Table names match without regard to case, as SQLite treats them; indexes and other
        // entries are skipped.
        if (type != QLatin1String("table") || name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        // A table whose CREATE statement is virtual is refused even though its type reads "table".
        if (row.at(2).toString().trimmed().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive)) {
            m_error = QStringLiteral("%1 is a virtual table").arg(name);
            return Schema::Unexpected;
        }
        found = true;
    }
    if (!found) {
        m_error = QStringLiteral("it has no table %1").arg(table);
        return Schema::Unexpected;
    }
    // The table name is bound rather than pasted into the SQL, so quotes in it cannot change the
    // statement.
    const auto info = query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    if (!info)
        return Schema::Unreadable;
    QStringList present;
    for (const QList<QVariant>& row : info->Rows)
        present.append(row.at(0).toString().toLower());
    // Only the required columns are checked and extra ones are allowed; both sides are
    // lower-cased, so a column "Name" satisfies "name".
    for (const QString& column : columns) {
        if (!present.contains(column.toLower())) {
            m_error = QStringLiteral("table %1 has no column %2").arg(table, column);
            return Schema::Unexpected;
        }
    }
    return Schema::Expected;
}

void SqliteDb::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    // An open transaction ends with the connection, so the flag is cleared too; m_db is reset,
    // which makes a second close do nothing.
    m_inTransaction = false;
}

// Always returns false so callers can write return fail(...); SQLite's message is added only with
// a connection, e.g. "Error executing SQL: INSERT ... (UNIQUE constraint failed: t.id)".
bool SqliteDb::fail(const QString& what, const QString& sql)
{
    m_error = what;
    if (!sql.isEmpty())
        m_error += QStringLiteral(": ") + sql;
    if (m_db)
        m_error += QStringLiteral(" (") + QString::fromUtf8(sqlite3_errmsg(m_db)) + u')';
    return false;
}

bool SqliteDb::exec(const QString& sql, const QVariantList& parameters, QueryResult* result)
{
    if (!m_db)
        return fail(QStringLiteral("Could not prepare SQL statement"), sql);
    // The counter restarts for each statement, so the limit applies per statement and not over the
    // connection's life.
    m_work = 0;
    Statement statement;
    const QByteArray text = sql.toUtf8();
    // Only the first statement in sql is prepared; text after it is ignored. Whitespace or
    // comments alone prepare with SQLITE_OK but no handle, which is treated as a failure.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement.handle, nullptr) != SQLITE_OK ||
        !statement.handle)
        return fail(QStringLiteral("Could not prepare SQL statement"), sql);
    // SQLite numbers parameters from 1, hence i + 1. SQLITE_TRANSIENT makes SQLite copy the bytes,
    // needed because bytes and utf8 are gone once their branch ends.
    for (int i = 0; i < parameters.size(); ++i) {
        const QVariant& value = parameters.at(i);
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(statement.handle, i + 1);
        } else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(statement.handle, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
        } else if (value.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(statement.handle, i + 1, value.toDouble());
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(statement.handle, i + 1, value.toLongLong());
        } else {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text64(statement.handle, i + 1, utf8.constData(), sqlite3_uint64(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK)
            return fail(QStringLiteral("Error executing SQL"), sql);
    }
    const int columns = sqlite3_column_count(statement.handle);
    QList<ColumnKind> kinds;
    // Names and declared types are read before stepping; kinds stays empty when no result is
    // wanted, since rows are then never converted.
    if (result) {
        *result = QueryResult();
        for (int i = 0; i < columns; ++i) {
            result->Columns.append(QString::fromUtf8(sqlite3_column_name(statement.handle, i)));
            const char* declared = sqlite3_column_decltype(statement.handle, i);
            result->DeclaredTypes.append(declared ? QString::fromUtf8(declared) : QString());
            kinds.append(kindOf(result->DeclaredTypes.last()));
        }
    }
    for (;;) {
        const int rc = sqlite3_step(statement.handle);
        if (rc == SQLITE_DONE)
            break;
        // Only an interrupt that onProgress caused gets the runaway message; any other gets the
        // generic one.
        if (rc == SQLITE_INTERRUPT && m_work > m_workLimit)
            return fail(QStringLiteral("Stopped a statement that ran far longer than it should"), sql);
        if (rc != SQLITE_ROW)
            return fail(QStringLiteral("Error executing SQL"), sql);
        if (!result)
            continue;
        QList<QVariant> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(readColumn(statement.handle, i, kinds.at(i)));
        result->Rows.append(std::move(row));
    }
    // Success clears the previous error, so lastError always describes the latest failure only.
    m_error.clear();
    return true;
}

std::optional<QueryResult> SqliteDb::query(const QString& sql, const QVariantList& parameters)
{
    QueryResult result;
    if (!exec(sql, parameters, &result))
        return std::nullopt;
    return result;
}

bool SqliteDb::beginTransaction()
{
    // Only one level is kept; a nested request is refused before any SQL is sent.
    if (m_inTransaction) {
        m_error = QStringLiteral("Transaction already open");
        return false;
    }
    if (!exec(QStringLiteral("BEGIN TRANSACTION")))
        return false;
    m_inTransaction = true;
    return true;
}

bool SqliteDb::commit()
{
    const bool ok = exec(QStringLiteral("COMMIT"));
    // When COMMIT fails, for example while the file is busy, the flag stays set so the caller can
    // retry or roll back.
    if (ok)
        m_inTransaction = false;
    return ok;
}

bool SqliteDb::rollback()
{
    // The flag is cleared before ROLLBACK runs, so it reads false even when ROLLBACK itself fails.
    m_inTransaction = false;
    return exec(QStringLiteral("ROLLBACK"));
}

qint64 SqliteDb::lastInsertId() const
{
    // 0 without a connection, the same value SQLite gives when nothing has been inserted.
    return m_db ? qint64(sqlite3_last_insert_rowid(m_db)) : 0;
}

} // namespace tidewell
