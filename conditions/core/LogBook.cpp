/*
 * Reads and writes the settings of one log-book INI file. Only the name and path are held. Every
 * getter and setter opens a fresh ProfileFile on the path, so each call sees what is on disk at
 * that moment, and nothing is cached between calls. The unit list is derived from the book's name
 * through Units and not from the file. The stored "units" key only picks the current unit among
 * them.
 */
#include "conditions/core/LogBook.h"

#include "conditions/core/Units.h"

#include "foundation/FloatFormat.h"
#include "platform/ProfileFile.h"

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
// Name of the settings section in the book file. ReadingsStore's dose files use a separate "Info"
// constant.
const QString Info = QStringLiteral("info");
}

LogBook::LogBook(const QString& booksDir, const QString& name)
    : m_name(name), m_file(booksDir + name + QStringLiteral(".ini"))
{
}

QStringList LogBook::units() const
{
    return Units::unitsOf(m_name);
}

QString LogBook::currentUnit() const
{
    // The stored key is passed through Units::currentUnit, which chooses the unit actually used
    // from the stored text.
    return Units::currentUnit(m_name, ProfileFile(m_file).readString(Info, QStringLiteral("units")));
}

bool LogBook::setCurrentUnit(const QString& unit)
{
    return ProfileFile(m_file).writeString(Info, QStringLiteral("units"), unit);
}

QString LogBook::recommended() const
{
    return ProfileFile(m_file).readString(Info, QStringLiteral("recommended"));
}

bool LogBook::setRecommended(const QString& text)
{
    return ProfileFile(m_file).writeString(Info, QStringLiteral("recommended"), text);
}

QString LogBook::acceptable() const
{
    return ProfileFile(m_file).readString(Info, QStringLiteral("acceptable"));
}

double LogBook::high() const
{
    // A missing key or text that does not parse falls back to 0, the same as a stored limit of 0.
    return FloatFormat::parseStored(ProfileFile(m_file).readString(Info, QStringLiteral("high")), 0);
}

double LogBook::low() const
{
    return FloatFormat::parseStored(ProfileFile(m_file).readString(Info, QStringLiteral("low")), 0);
}

SaveResult LogBook::setLimits(double high, double low)
{
    ProfileFile ini(m_file);
    // Both limits are written inside one update, and only the endUpdate result decides success.
    // Failures of the single writeString calls are therefore not checked separately.
    ini.beginUpdate();
    ini.writeString(Info, QStringLiteral("high"), FloatFormat::store(high));
    ini.writeString(Info, QStringLiteral("low"), FloatFormat::store(low));
    if (!ini.endUpdate())
        return SaveResult::failed(m_file);
    return SaveResult::saved();
}

QList<QPair<QString, QString>> LogBook::articles() const
{
    const ProfileFile ini(m_file);
    const QString section = QStringLiteral("Reef");
    QList<QPair<QString, QString>> out;
    // Every key of the "Reef" section becomes a (key, value) pair, in the order ProfileFile::keys
    // returns them.
    for (const QString& key : ini.keys(section))
        out.append({key, ini.readString(section, key)});
    return out;
}

} // namespace conditions
