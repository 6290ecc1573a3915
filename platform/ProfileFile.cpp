/*
 * Keeps an INI file as an in-memory list of lines. Lines before the first section header go in a
 * preamble, and every later line belongs to the last header above it; each line is either a
 * key=value entry or kept raw. Every read calls refresh(), which reloads only when the file's size
 * or modification time differs from what was last loaded or written. Every write edits the list
 * and calls commit(), which saves the whole text unless an update block is open. beginUpdate() and
 * endUpdate() nest by a counter, and the file is saved once when the outermost block closes after
 * a change.
 */
#include "platform/ProfileFile.h"

#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {
bool sameName(const QString& a, const QString& b)
{
    // Section and key names are compared without regard to case everywhere, so "Main" and "MAIN"
    // find the same section.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Delphi-style integer text: optional sign, decimal digits or "$"/"0x" hexadecimal.
std::optional<int> parseInteger(const QString& text)
{
    QString t = text.trimmed();
    bool ok = false;
    int value = 0;
    // The sign is stripped before the prefix test, so "-$1F" gives -31 and "+0x10" gives 16; a
    // lone "-" leaves an empty body and gives nothing.
    bool negative = t.startsWith(u'-');
    QString body = (negative || t.startsWith(u'+')) ? t.mid(1) : t;
    if (body.startsWith(u'$'))
        value = body.mid(1).toInt(&ok, 16);
    else if (body.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = body.mid(2).toInt(&ok, 16);
    else
        value = body.toInt(&ok, 10);
    if (!ok || body.isEmpty())
        return std::nullopt;
    return negative ? -value : value;
}
} // namespace

ProfileFile::ProfileFile(const QString& path) : m_path(path)
{
    refresh();
}

void ProfileFile::refresh() const
{
    // Inside an update block memory holds unsaved changes, and a reload would drop them.
    if (m_updateDepth > 0)
        return;
    QFileInfo info(m_path);
    if (!info.exists()) {
        // A missing file reads as empty; m_loadedSize of -1 marks that state, so the clearing runs
        // once per disappearance.
        if (m_loadedSize != -1) {
            m_preamble.clear();
            m_sections.clear();
            m_loadedSize = -1;
        }
        return;
    }
    if (info.size() == m_loadedSize && info.lastModified() == m_loadedTime)
        return;
    // When read gives nothing the file loads as empty text, yet its size and time are still
    // recorded, so it is not read again until it changes.
    auto text = TextFile::read(m_path);
    m_loadedSize = info.size();
    m_loadedTime = info.lastModified();
    // refresh() is const so that reads can be const; the containers are mutable, but loadText() is
    // not const, hence the cast.
    const_cast<ProfileFile*>(this)->loadText(text.value_or(QString()));
}

void ProfileFile::loadText(const QString& text)
{
    m_preamble.clear();
    m_sections.clear();
    for (const QString& line : TextFile::splitLines(text)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.contains(u']')) {
            // The name is the text between '[' and the first ']', trimmed; anything after ']' is
            // dropped, so "[ Main ] ;x" names "Main".
            m_sections.append(Section{trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed(), {}});
            continue;
        }
        Entry entry;
        const qsizetype eq = line.indexOf(u'=');
        // A key line needs an '=' and a non-blank key before it; ";a=b" and "  =x" both stay raw
        // lines.
        if (!trimmed.startsWith(u';') && eq > 0 && !line.left(eq).trimmed().isEmpty()) {
            entry.key = line.left(eq).trimmed();
            entry.value = line.mid(eq + 1).trimmed();
        } else {
            entry.raw = line;
        }
        if (m_sections.isEmpty())
            m_preamble.append(entry);
        else
            m_sections.last().entries.append(entry);
    }
}

QString ProfileFile::toText() const
{
    QStringList lines;
    // Raw lines come back exactly as read; key lines are rebuilt as key=value with no blanks
    // around '='.
    auto put = [&lines](const Entry& e) { lines.append(e.key.isEmpty() ? e.raw : e.key + u'=' + e.value); };
    for (const Entry& e : m_preamble)
        put(e);
    for (const Section& s : m_sections) {
        lines.append(u'[' + s.name + u']');
        for (const Entry& e : s.entries)
            put(e);
    }
    return TextFile::joinLines(lines);
}

const ProfileFile::Section* ProfileFile::findSection(const QString& name) const
{
    for (const Section& s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

ProfileFile::Section* ProfileFile::findSection(const QString& name)
{
    for (Section& s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

ProfileFile::Section& ProfileFile::ensureSection(const QString& name)
{
    if (Section* s = findSection(name))
        return *s;
    m_sections.append(Section{name, {}});
    return m_sections.last();
}

QString ProfileFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    refresh();
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty() && sameName(e.key, key))
                return e.value;
    return defaultValue;
}

int ProfileFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    // Empty or unparsable text gives defaultValue, the same as a missing key; "$10" reads as 16.
    return parseInteger(readString(section, key)).value_or(defaultValue);
}

bool ProfileFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The default goes in as 1 or 0, so a missing or unparsable value gives defaultValue back; a
    // stored "2" or "-1" reads as true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool ProfileFile::writeString(const QString& section, const QString& key, const QString& value)
{
    refresh();
    // Writing into a missing section appends that section at the end of the file.
    Section& s = ensureSection(section);
    for (Entry& e : s.entries) {
        if (!e.key.isEmpty() && sameName(e.key, key)) {
            e.value = value;
            return commit();
        }
    }
    // New keys go after the last key of the section, before trailing blank lines.
    qsizetype at = s.entries.size();
    // Only blank raw lines are skipped back over. With entries "a=1", "", "" the new key goes in
    // at index 1, so the blank lines stay at the end of the section; a trailing comment is not
    // blank, so the key goes after it.
    while (at > 0 && s.entries.at(at - 1).key.isEmpty() && s.entries.at(at - 1).raw.trimmed().isEmpty())
        --at;
    s.entries.insert(at, Entry{key, value, {}});
    return commit();
}

bool ProfileFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool ProfileFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList ProfileFile::sections() const
{
    refresh();
    QStringList names;
    for (const Section& s : m_sections)
        names.append(s.name);
    return names;
}

QStringList ProfileFile::keys(const QString& section) const
{
    refresh();
    QStringList names;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                names.append(e.key);
    return names;
}

bool ProfileFile::sectionExists(const QString& section) const
{
    refresh();
    return findSection(section) != nullptr;
}

bool ProfileFile::valueExists(const QString& section, const QString& key) const
{
    return keys(section).contains(key, Qt::CaseInsensitive);
}

bool ProfileFile::eraseSection(const QString& section)
{
    refresh();
    const auto before = m_sections.size();
    m_sections.removeIf([&](const Section& s) { return sameName(s.name, section); });
    // When nothing was removed there is nothing to save, and the result is true; every section
    // with a matching name is removed.
    return before == m_sections.size() || commit();
}

bool ProfileFile::deleteKey(const QString& section, const QString& key)
{
    refresh();
    Section* s = findSection(section);
    // A missing section counts as success without touching the file; otherwise the file is
    // rewritten even when no key matched.
    if (!s)
        return true;
    s->entries.removeIf([&](const Entry& e) { return !e.key.isEmpty() && sameName(e.key, key); });
    return commit();
}

void ProfileFile::setOwnerOnly(bool ownerOnly)
{
    m_ownerOnly = ownerOnly;
    // Only an existing file is changed here; commit() applies the mode again after each save.
    if (ownerOnly && QFile::exists(m_path))
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

void ProfileFile::beginUpdate()
{
    refresh();
    ++m_updateDepth;
}

bool ProfileFile::endUpdate()
{
    if (m_updateDepth > 0)
        --m_updateDepth;
    // True while still nested or when nothing changed; only the outermost end with pending changes
    // saves.
    return m_updateDepth > 0 || !m_dirty || commit();
}

bool ProfileFile::commit()
{
    // Set first, so that a save deferred by an open block, or one that failed, is still pending at
    // endUpdate().
    m_dirty = true;
    if (m_updateDepth > 0)
        return true;
    const bool ok = TextFile::writeBytes(m_path, toText().toUtf8()).ok();
    if (ok) {
        if (m_ownerOnly)
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        QFileInfo info(m_path);
        // Recording the new size and time keeps the next refresh() from reading back what was just
        // written.
        m_loadedSize = info.size();
        m_loadedTime = info.lastModified();
        m_dirty = false;
    }
    return ok;
}

} // namespace platform
