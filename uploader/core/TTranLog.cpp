#include "uploader/core/TTranLog.h"

#include "platform/TextFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>

using namespace platform;

namespace skylift {

namespace {
// A name may itself hold "=", so the signature is what follows the last one.
qsizetype splitAt(const QString& line)
{
    return line.lastIndexOf(u'=');
}

QString fromDigest(const QByteArray& digest)
{
    return QString::number(qFromLittleEndian<qint32>(digest.constData()));
}
} // namespace

TTranLog::TTranLog() = default;
TTranLog::~TTranLog() = default;

bool TTranLog::isLoggable(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'\r') && !name.contains(u'\n');
}

void TTranLog::Open(const QString& path)
{
    m_appending.reset();
    m_path = path;
    m_entries.clear();
    m_nextOrder = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Read back exactly as written: a name may itself begin with U+FEFF, so a leading
    // byte-order mark is part of the first line, not a marker to drop.
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) // not written by us: read the way other text files are
        text = TextFile::decode(bytes);
    // Lines that are no entry (a damaged file) are dropped at the next save; a name
    // recorded again during a run takes its last value.
    m_entries.reserve(text.count(u'\n') + 1);
    for (const QString& line : TextFile::splitLines(text)) {
        const qsizetype at = splitAt(line);
        if (at > 0)
            WriteSignature(line.left(at), line.mid(at + 1));
    }
}

QStringList TTranLog::lines() const
{
    QList<std::pair<qint64, QString>> ordered;
    ordered.reserve(m_entries.size());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        ordered.append({it->order, it.key() + u'=' + it->value});
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    out.reserve(ordered.size());
    for (auto& [order, line] : ordered)
        out.append(std::move(line));
    return out;
}

bool TTranLog::Save() const
{
    if (m_path.isEmpty())
        return false;
    // The file is replaced whole: the handle used for appending would write to the old one.
    const_cast<TTranLog*>(this)->m_appending.reset();
    return TextFile::writeLines(m_path, lines()).ok();
}

bool TTranLog::Record(const QString& name, const QString& value)
{
    if (!WriteSignature(name, value) || m_path.isEmpty() || value.isEmpty())
        return false;
    // Appending costs far less than writing the whole file after every one of a thousand
    // files, and a torn last line only makes its file be sent once more.
    QByteArray text;
    if (!m_appending) {
        m_appending = std::make_unique<QFile>(m_path);
        if (!m_appending->open(QIODevice::ReadWrite)) {
            m_appending.reset();
            return false;
        }
        const qint64 size = m_appending->size();
        if (size > 0 && (!m_appending->seek(size - 1) || m_appending->read(1) != "\n"))
            text = "\r\n"; // a file that does not end its last line
        if (!m_appending->seek(size)) {
            m_appending.reset();
            return false;
        }
    }
    text += (name + u'=' + value).toUtf8() + "\r\n";
    // Flushed at once: what was stored must be known even if the program is killed next.
    return m_appending->write(text) == text.size() && m_appending->flush();
}

QString TTranLog::ReadSignature(const QString& name) const
{
    const auto it = m_entries.constFind(name);
    return it == m_entries.cend() ? QString() : it->value;
}

bool TTranLog::WriteSignature(const QString& name, const QString& value)
{
    if (value.isEmpty()) {
        m_entries.remove(name);
        return true;
    }
    // The value is what follows the last "=", so it can hold none, nor a line break.
    if (!isLoggable(name) || value.contains(u'=') || value.contains(u'\r') || value.contains(u'\n'))
        return false;
    const auto it = m_entries.find(name);
    if (it != m_entries.end())
        it->value = value;
    else
        m_entries.insert(name, Entry{value, m_nextOrder++});
    return true;
}

bool TTranLog::HasChanged(const QString& name, const QString& signature) const
{
    return signature.isEmpty() || ReadSignature(name) != signature;
}

QString TTranLog::signatureOf(const QByteArray& content)
{
    return fromDigest(QCryptographicHash::hash(content, QCryptographicHash::Md5));
}

std::optional<QString> TTranLog::FileSignature(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file) || file.error() != QFile::NoError)
        return std::nullopt;
    return fromDigest(hash.result());
}

} // namespace skylift
