#include "planner/core/ItemDetails.h"

#include "foundation/CommaText.h"
#include "planner/core/TodoItem.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace ItemDetails {
namespace {
QString basePath(const QString& calendarFolder, const QString& item)
{
    // calendarFolder is joined without a separator. "." and ".." are refused so that the path
    // cannot name the folder itself or its parent.
    const QString base = TodoItem::detailsBaseName(item);
    if (calendarFolder.isEmpty() || base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return {};
    return calendarFolder + base;
}

SaveResult removeIfPresent(const QString& path)
{
    QFile file(path);
    // A file that is not there counts as removed.
    if (!file.exists() || file.remove())
        return SaveResult::saved();
    return SaveResult::failed(path, file.errorString());
}
} // namespace

QString stepsPath(const QString& calendarFolder, const QString& item)
{
    const QString base = basePath(calendarFolder, item);
    return base.isEmpty() ? base : base + QStringLiteral(".txt");
}

QString gridPath(const QString& calendarFolder, const QString& item)
{
    const QString base = basePath(calendarFolder, item);
    return base.isEmpty() ? base : base + QStringLiteral(".csv");
}

bool hasSteps(const QString& calendarFolder, const QString& item)
{
    const QString path = stepsPath(calendarFolder, item);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString loadSteps(const QString& path)
{
    // A missing or unreadable file gives empty text.
    return path.isEmpty() ? QString() : TextFile::read(path).value_or(QString());
}

SaveResult saveSteps(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return TextFile::write(path, text); // refused: no file name
    // Whitespace-only steps remove the file instead of writing it.
    if (text.trimmed().isEmpty())
        return removeIfPresent(path);
    return TextFile::write(path, text);
}

Grid loadGrid(const QString& path)
{
    Grid grid;
    // A missing or unreadable file gives an all-empty grid.
    const QStringList lines = path.isEmpty() ? QStringList() : TextFile::readLines(path).value_or(QStringList());
    // Each call yields GridRows rows of GridColumns cells. Extra lines and cells are dropped, and
    // missing ones are filled with empty strings.
    for (int r = 0; r < GridRows; ++r) {
        QStringList cells = r < lines.size() ? CommaText::split(lines.at(r)) : QStringList();
        cells.resize(GridColumns);
        grid.append(cells);
    }
    return grid;
}

SaveResult saveGrid(const QString& path, const Grid& grid)
{
    if (path.isEmpty())
        return TextFile::writeLines(path, {}); // refused: no file name
    QStringList lines;
    bool blank = true;
    for (const QStringList& row : grid) {
        // A single non-blank cell anywhere makes the grid worth writing.
        for (const QString& cell : row)
            blank = blank && cell.trimmed().isEmpty();
        lines.append(CommaText::join(row));
    }
    if (blank)
        return removeIfPresent(path);
    return TextFile::writeLines(path, lines);
}
} // namespace ItemDetails

} // namespace dayloom
