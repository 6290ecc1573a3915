#include "planner/core/WrappedList.h"

namespace dayloom {
namespace WrappedList {

namespace {
bool isBreak(QChar c)
{
    return c == u'\t' || c == u' ' || c == u'-';
}
} // namespace

QStringList wrapLine(const QString& line, int columns)
{
    QStringList pieces;
    QString rest = line;
    while (rest.size() > columns) {
        // The break character stays at the end of the piece it closes.
        qsizetype cut = -1;
        for (qsizetype i = columns - 1; i >= 0; --i) {
            if (isBreak(rest.at(i))) {
                cut = i + 1;
                break;
            }
        }
        if (cut <= 0) {
            // No break within the width: the long word runs on to its first break.
            qsizetype i = columns;
            while (i < rest.size() && !isBreak(rest.at(i)))
                ++i;
            if (i >= rest.size())
                break;
            cut = i + 1;
        }
        pieces.append(rest.left(cut));
        rest = rest.mid(cut);
    }
    pieces.append(rest);
    return pieces;
}

QString wrap(const QStringList& lines, bool numbering)
{
    QStringList out;
    out.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString prefix = numbering ? QString::number(i + 1) + u' ' : QStringLiteral(" ");
        out.append(prefix + wrapLine(lines.at(i)).join(QStringLiteral("\r\n")));
    }
    return out.join(QStringLiteral("\r\n"));
}

} // namespace WrappedList
} // namespace dayloom
