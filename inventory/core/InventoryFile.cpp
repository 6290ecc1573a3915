/*
 * Reads and writes a tank's inventory as text. Each line holds a kind word, then tab-separated
 * key=value fields whose backslash, tab, newline and CR are escaped. parse skips blank lines and
 * lines equal to a header line, turns livestock and equipment lines into records through fieldsOf
 * and the per-kind readers, and keeps every other line verbatim in keptLines. serialize writes the
 * header, then livestock, then equipment, then the kept lines, so lines that could not be read
 * survive a save. Unknown keys ride along in extra and are written after the known fields.
 */
#include "inventory/core/InventoryFile.h"

#include "foundation/SafeName.h"
#include "inventory/core/Quantity.h"
#include "platform/TextFile.h"

#include <QHash>

using namespace foundation;
using namespace platform;

namespace inventory {

namespace {
const QStringList Header = {
    QStringLiteral("# Tidewell inventory: one record a line, fields \"key=value\" separated by tabs."),
    QStringLiteral("# Kinds: livestock (category, name, scientific, count, added, source, price, photo, lost, notes),"),
    QStringLiteral("# equipment (kind, name, watts, hours, duty, bought, price, notes). Dates yyyy-MM-dd."),
};
const QString DateForm = QStringLiteral("yyyy-MM-dd");
const QString LivestockKind = QStringLiteral("livestock");
const QString EquipmentKindWord = QStringLiteral("equipment");

// The fields of one line in their order, or nothing when a field has no "=".
std::optional<QList<QPair<QString, QString>>> fieldsOf(const QStringList& parts)
{
    QList<QPair<QString, QString>> fields;
    // Index 0 is the kind word, so fields start at 1.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype eq = parts[i].indexOf(u'=');
        // -1 means no "=", and 0 means an empty key ("=x"); either way the whole line is not a
        // record. Splitting on raw tabs is possible because escape never leaves a tab inside a
        // value.
        if (eq <= 0)
            return std::nullopt;
        fields.append({parts[i].left(eq).trimmed().toLower(), InventoryFile::unescape(parts[i].mid(eq + 1))});
    }
    return fields;
}

// Reads the field values a record understands; false when one of them does not read.
class FieldReader
{
public:
    bool ok = true;

    QDate date(const QString& text)
    {
        // An empty value gives a null date and is not a failure.
        if (text.isEmpty())
            return {};
        const QDate d = QDate::fromString(text.trimmed(), DateForm);
        // ok only ever goes from true to false, so one bad field rejects the whole record.
        ok = ok && d.isValid();
        return d;
    }
    std::optional<double> number(const QString& text, const Quantity& q)
    {
        if (text.isEmpty())
            return std::nullopt;
        const auto v = q.read(text);
        ok = ok && v.has_value();
        return v;
    }
};

std::optional<Livestock> livestockFrom(const QList<QPair<QString, QString>>& fields)
{
    Livestock l;
    FieldReader r;
    bool hasCategory = false;
    for (const auto& [key, value] : fields) {
        if (key == QLatin1String("category")) {
            const auto c = categoryFromName(value.trimmed());
            r.ok = r.ok && c.has_value();
            // The last category field decides; a line with no category field is rejected at the
            // end too.
            hasCategory = c.has_value();
            if (c)
                l.category = *c;
        } else if (key == QLatin1String("name"))
            l.commonName = value;
        else if (key == QLatin1String("scientific"))
            l.scientificName = value;
        else if (key == QLatin1String("count"))
            l.count = int(r.number(value, Quantities::Count).value_or(0));
        else if (key == QLatin1String("added"))
            l.added = r.date(value);
        else if (key == QLatin1String("source"))
            l.source = value;
        else if (key == QLatin1String("price"))
            l.price = r.number(value, Quantities::Price);
        else if (key == QLatin1String("photo")) {
            // Only a plain file name beside the data file: a path could lead anywhere.
            r.ok = r.ok && (value.isEmpty() || SafeName::isSafe(value));
            // Kept even when rejected, since r.ok being false drops the whole record anyway.
            l.photo = value;
        } else if (key == QLatin1String("lost"))
            l.lost = r.date(value);
        else if (key == QLatin1String("notes"))
            l.notes = value;
        else
            l.extra.append({key, value});
    }
    // parse puts a rejected line into keptLines unchanged.
    if (!r.ok || !hasCategory)
        return std::nullopt;
    return l;
}

// Unlike livestock, equipment needs no kind field; without one, the Equipment default kind stands.
std::optional<Equipment> equipmentFrom(const QList<QPair<QString, QString>>& fields)
{
    Equipment e;
    FieldReader r;
    for (const auto& [key, value] : fields) {
        if (key == QLatin1String("kind")) {
            const auto k = kindFromName(value);
            r.ok = r.ok && k.has_value();
            if (k)
                e.kind = *k;
        } else if (key == QLatin1String("name"))
            e.name = value;
        else if (key == QLatin1String("watts"))
            e.watts = r.number(value, Quantities::Watts).value_or(0);
        else if (key == QLatin1String("hours"))
            e.hoursPerDay = r.number(value, Quantities::Hours).value_or(0);
        else if (key == QLatin1String("duty"))
            e.dutyPercent = r.number(value, Quantities::Duty);
        else if (key == QLatin1String("bought"))
            e.bought = r.date(value);
        else if (key == QLatin1String("price"))
            e.price = r.number(value, Quantities::Price);
        else if (key == QLatin1String("notes"))
            e.notes = value;
        else
            e.extra.append({key, value});
    }
    if (!r.ok)
        return std::nullopt;
    return e;
}

class LineWriter
{
public:
    explicit LineWriter(const QString& kind) : m_line(kind) {}
    void text(const char* key, const QString& value)
    {
        // Empty values are not written; on reading, a missing key and an empty one give the same
        // result.
        if (!value.isEmpty())
            m_line += u'\t' + QLatin1String(key) + u'=' + InventoryFile::escape(value);
    }
    void number(const char* key, const std::optional<double>& value)
    {
        if (value)
            text(key, Quantity::store(*value));
    }
    void date(const char* key, const QDate& value)
    {
        if (value.isValid())
            text(key, value.toString(DateForm));
    }
    void extra(const ExtraFields& fields)
    {
        for (const auto& [key, value] : fields)
            m_line += u'\t' + key + u'=' + InventoryFile::escape(value);
    }
    const QString& line() const { return m_line; }

private:
    QString m_line;
};
} // namespace

namespace InventoryFile {
QString escape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        // E.g. a value a, tab, b is stored as a, backslash, t, b, and a single backslash is stored
        // as two.
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

QString unescape(const QString& stored)
{
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        // A backslash at the very end has nothing to escape, so it is kept as it is.
        if (c != u'\\' || i + 1 == stored.size()) {
            out += c;
            continue;
        }
        const QChar next = stored.at(++i);
        if (next == u't')
            out += u'\t';
        else if (next == u'n')
            out += u'\n';
        else if (next == u'r')
            out += u'\r';
        else
            out += next;
    }
    return out;
}

TankInventory parse(const QString& text)
{
    TankInventory inventory;
    for (const QString& line : TextFile::splitLines(text)) {
        // Only exact copies of the header are skipped; any other comment line fails as a record
        // and is kept.
        if (line.trimmed().isEmpty() || Header.contains(line))
            continue;
        const QStringList parts = line.split(u'\t');
        // The kind word is trimmed and lower-cased, so "Livestock" reads too.
        const QString kind = parts.first().trimmed().toLower();
        const auto fields = fieldsOf(parts);
        bool understood = false;
        if (fields && kind == LivestockKind) {
            if (auto l = livestockFrom(*fields)) {
                inventory.livestock.append(std::move(*l));
                understood = true;
            }
        } else if (fields && kind == EquipmentKindWord) {
            if (auto e = equipmentFrom(*fields)) {
                inventory.equipment.append(std::move(*e));
                understood = true;
            }
        }
        // Covers a bad field syntax, an unknown kind and a record that failed to read.
        if (!understood)
            inventory.keptLines.append(line);
    }
    return inventory;
}

QString serialize(const TankInventory& inventory)
{
    QStringList lines = Header;
    for (const Livestock& l : inventory.livestock) {
        LineWriter w(LivestockKind);
        w.text("category", categoryName(l.category));
        w.text("name", l.commonName);
        w.text("scientific", l.scientificName);
        // The count is always written, even when it is 0.
        w.text("count", QString::number(l.count));
        w.date("added", l.added);
        w.text("source", l.source);
        w.number("price", l.price);
        w.text("photo", l.photo);
        w.date("lost", l.lost);
        w.text("notes", l.notes);
        w.extra(l.extra);
        lines.append(w.line());
    }
    for (const Equipment& e : inventory.equipment) {
        LineWriter w(EquipmentKindWord);
        w.text("kind", kindName(e.kind));
        w.text("name", e.name);
        w.number("watts", e.watts);
        w.number("hours", e.hoursPerDay);
        w.number("duty", e.dutyPercent);
        w.date("bought", e.bought);
        w.number("price", e.price);
        w.text("notes", e.notes);
        w.extra(e.extra);
        lines.append(w.line());
    }
    // Kept lines move to the end of the file on every save, whatever their place before.
    lines += inventory.keptLines;
    return TextFile::joinLines(lines);
}
} // namespace InventoryFile

} // namespace inventory
