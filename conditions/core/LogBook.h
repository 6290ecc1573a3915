#pragma once

#include "foundation/SaveResult.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace conditions {

// One log-book definition file (BooksDir + name + ".ini"): section "info" with units,
// recommended, acceptable, high and low, and the "Reef" section of helpful articles.
// A file that is not an INI reads as empty; nothing here throws.
class LogBook
{
public:
    LogBook(const QString& booksDir, const QString& name);

    const QString& name() const { return m_name; }
    const QString& fileName() const { return m_file; }

    QStringList units() const;   // Units::unitsOf(name)
    QString currentUnit() const; // the "units" key if it is one of the units, else the first
    bool setCurrentUnit(const QString& unit);
    QString recommended() const;
    bool setRecommended(const QString& text);
    QString acceptable() const;
    double high() const; // 0 when missing or not a number
    double low() const;
    foundation::SaveResult setLimits(double high, double low);
    // "Helpful Articles": (title, address) in file order.
    QList<QPair<QString, QString>> articles() const;

private:
    QString m_name;
    QString m_file;
};

} // namespace conditions
