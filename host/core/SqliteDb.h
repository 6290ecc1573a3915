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
class SqliteDb
{
public:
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

    sqlite3* m_db = nullptr;
    bool m_inTransaction = false;
    QString m_error;
};

} // namespace tidewell
