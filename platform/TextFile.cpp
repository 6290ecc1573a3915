#include "platform/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace platform {

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t Cp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                     0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
} // namespace

namespace TextFile {
QString decodeWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(Cp1252High[b - 0x80]) : QChar(b));
    }
    return out;
}

QString decode(const QByteArray& bytes)
{
    QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(body);
}

std::optional<QString> read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(f.readAll());
}

QStringList splitLines(const QString& text)
{
    // Each line is cut out whole rather than grown character by character: a file of
    // several megabytes is split in one pass without a copy per character.
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

std::optional<QStringList> readLines(const QString& path)
{
    auto text = read(path);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

QString joinLines(const QStringList& lines)
{
    QString out;
    for (const QString& line : lines) {
        out += line;
        out += QStringLiteral("\r\n");
    }
    return out;
}

foundation::SaveResult writeBytes(const QString& path, const QByteArray& bytes)
{
    // A failure always names a file, so an empty name cannot pass for a save.
    if (path.isEmpty())
        return foundation::SaveResult::failed(QStringLiteral("(no file name)"),
                                              QStringLiteral("No file name was given."));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return foundation::SaveResult::failed(path, f.errorString());
    // Flushed here: commit() does not notice a buffer that fails to reach the disk (a full
    // disk, a size limit) and would put the cut-off file in place of the whole one.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return foundation::SaveResult::failed(path, why);
    }
    if (!f.commit())
        return foundation::SaveResult::failed(path, f.errorString());
    return foundation::SaveResult::saved();
}

foundation::SaveResult write(const QString& path, const QString& text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    normal.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return writeBytes(path, normal.toUtf8());
}

foundation::SaveResult writeLines(const QString& path, const QStringList& lines)
{
    return writeBytes(path, joinLines(lines).toUtf8());
}
} // namespace TextFile

} // namespace platform
