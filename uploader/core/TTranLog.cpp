#include "uploader/core/TTranLog.h"

#include "platform/TextFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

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

void TTranLog::Open(const QString& path)
{
    m_path = path;
    m_lines.clear();
    if (!QFileInfo::exists(path))
        return;
    const std::optional<QStringList> lines = TextFile::readLines(path);
    if (!lines)
        return;
    // Lines that are no entry (a damaged file) are dropped at the next save; a name
    // recorded again during a run takes its last value.
    for (const QString& line : *lines) {
        const qsizetype at = splitAt(line);
        if (at > 0)
            WriteSignature(line.left(at), line.mid(at + 1));
    }
}

bool TTranLog::Save() const
{
    if (m_path.isEmpty())
        return false;
    return TextFile::writeLines(m_path, m_lines);
}

bool TTranLog::Record(const QString& name, const QString& value)
{
    WriteSignature(name, value);
    if (m_path.isEmpty() || value.isEmpty())
        return false;
    // Appending costs far less than writing the whole file after every one of a thousand
    // files, and a torn last line only makes its file be sent once more.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray text;
    const qint64 size = file.size();
    if (size > 0 && (!file.seek(size - 1) || file.read(1) != "\n"))
        text = "\r\n"; // a file that does not end its last line
    text += (name + u'=' + value).toUtf8() + "\r\n";
    return file.seek(size) && file.write(text) == text.size();
}

qsizetype TTranLog::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (QStringView(m_lines.at(i)).left(splitAt(m_lines.at(i))) == name)
            return i;
    return -1;
}

QString TTranLog::ReadSignature(const QString& name) const
{
    const qsizetype i = indexOf(name);
    return i < 0 ? QString() : m_lines.at(i).mid(splitAt(m_lines.at(i)) + 1);
}

void TTranLog::WriteSignature(const QString& name, const QString& value)
{
    const qsizetype i = indexOf(name);
    if (value.isEmpty()) {
        if (i >= 0)
            m_lines.removeAt(i);
        return;
    }
    const QString line = name + u'=' + value;
    if (i >= 0)
        m_lines[i] = line;
    else
        m_lines.append(line);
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
