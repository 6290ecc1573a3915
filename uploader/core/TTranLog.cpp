#include "TTranLog.h"

#include "platform/TextFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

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
    // Lines that are no entry (a damaged file) are dropped at the next save.
    for (const QString& line : *lines)
        if (splitAt(line) > 0)
            m_lines.append(line);
}

bool TTranLog::Save() const
{
    if (m_path.isEmpty())
        return false;
    return TextFile::writeLines(m_path, m_lines);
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

QString TTranLog::SignatureOf(const QByteArray& content)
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
