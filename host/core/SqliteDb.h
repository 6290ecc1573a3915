#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

struct sqlite3;

namespace tidewell {

// A whole query result kept in memory. How a column is read follows its declared type:
// "INTEGER" and "BOOLEAN" as integers, "NUMERIC", "FLOAT", "DOUBLE" and "REAL" as
// floating-point numbers, "BLOB" as bytes, anything else as text.
class QueryResult
{
public:
    QStringList Columns;
    QStringList DeclaredTypes;
    QList<QList<QVariant>> Rows;

    int rowCount() const { return int(Rows.size()); }
    // Column index by name without regard to case; -1 when missing.
    int column(const QString& name) const;
    // The value of a named column in a row; on failure error gets "Field not found in
    // dataset: " + name, "Field " + name + " Not found. Empty dataset" or "Table is at End of File".
    std::optional<QVariant> field(int row, const QString& name, QString* error = nullptr) const;
    // A BLOB or text column as text (bytes read as UTF-8).
    QString text(int row, const QString& name) const;
};

// An open SQLite database; closed with the object. Statements take bound parameters only.
// Every file is opened as one that may come from someone else (a tank file): defensive mode,
// no functions from the schema but harmless ones, views and triggers never run, values over
// MaxValueBytes refused, and a statement stopped once it has done more work than WorkLimit.
class SqliteDb
{
public:
    // Steps of the database engine, in thousands, one statement may take.
    static constexpr int DefaultWorkLimit = 20000;
    static constexpr int MaxValueBytes = 32 << 20;

    enum class Mode
    {
        ReadWrite,      // the file must exist
        ReadWriteCreate // a missing file is created
    };

    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    bool open(const QString& path, Mode mode = Mode::ReadWrite);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // Thousands of engine steps a statement may take before it is stopped.
    void setWorkLimit(int thousands) { m_workLimit = thousands; }

    enum class Schema
    {
        Expected,   // table is a real table (not a view, not a virtual table) with at least
                    // the columns, and the database holds no view and no trigger
        Unexpected, // lastError() says what is not as expected
        Unreadable  // the schema could not be read; lastError() says why
    };
    Schema checkSchema(const QString& table, const QStringList& columns);

    // Runs a statement with its parameters bound in order (QByteArray binds as a BLOB,
    // a null QVariant as NULL). Rows go into result when given.
    bool exec(const QString& sql, const QVariantList& parameters = {}, QueryResult* result = nullptr);
    std::optional<QueryResult> query(const QString& sql, const QVariantList& parameters = {});

    // Fails with "Transaction already open" while one is open.
    bool beginTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const { return m_inTransaction; }

    qint64 lastInsertId() const;
    // What went wrong last, with the statement when one was involved.
    QString lastError() const { return m_error; }

private:
    bool fail(const QString& what, const QString& sql = QString());
    static int onProgress(void* self);

    sqlite3* m_db = nullptr;
    int m_workLimit = DefaultWorkLimit;
    int m_work = 0;
    bool m_inTransaction = false;
    QString m_error;
};

} // namespace tidewell
