/*
 * Builds the HTML report pages (chemistry, calculations and water change) for the tanks listed in
 * the application ini file. Each builder starts from tanks(), and TankMenu turns that list into a
 * menu that links every tank's page of the same kind. Pages are assembled in one TWebpage that is
 * cleared for each page and written through save(), which records a failure in m_error and the log
 * while the builder carries on with the remaining tanks. Chemistry pages are only rebuilt when the
 * PageStamps fingerprint of their inputs no longer matches the one stored for the file.
 */
#include "conditions/core/ReportPages.h"

#include "conditions/core/LogBooks.h"
#include "conditions/core/PageStamps.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/core/ReadingsTable.h"
#include "conditions/core/TWebpage.h"

#include "foundation/CommaText.h"
#include "foundation/DateFormat.h"
#include "foundation/Deployment.h"
#include "foundation/SafeName.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
// The "All" entry gets no page of its own and no menu link.
const QString All = QStringLiteral("All");
const QString Separator = QStringLiteral("&nbsp;|&nbsp;");

QString esc(const QString& text)
{
    return TWebpage::esc(text);
}

QString yearText(int year)
{
    return QString::number(year);
}

// Row names of the calculations table, in display order. Each is also the ini key of its value,
// and the units sit under that key plus "_units".
const char* const Figures[] = {"Internal Volume", "External Volume", "Surface Area",      "Water Depth", "Water Volume",
                               "Weight of Water", "Empty Weight",    "Total Tank Weight", "Evaporation", "Level Drop",
                               "Pressure",        "Light Drop",      "Light Needed",      "Water Flow",  "Heat",
                               "Heater Size",     "Heat Day"};
} // namespace

ReportPages::ReportPages(const TPluginDir& dir, const TLevelLog* log) : m_dir(dir), m_log(log)
{
}

QStringList ReportPages::tanks() const
{
    // TaskLocations holds the tank names as one comma-separated list.
    const QString text =
        ProfileFile(m_dir.AppIniFile).readString(QStringLiteral("Application"), QStringLiteral("TaskLocations"));
    QStringList tanks;
    for (const QString& name : CommaText::split(text)) {
        if (name.isEmpty())
            continue;
        // Names that fail SafeName are skipped and logged, so they never become part of a file
        // path.
        if (!SafeName::isSafe(name)) {
            if (m_log)
                m_log->Error(QStringLiteral("reports.tank name skipped: ") + name);
            continue;
        }
        tanks.append(name);
    }
    // Sorted case-insensitively: "reef" comes before "Salt", whereas a case-sensitive compare
    // would put "Salt" first.
    std::sort(tanks.begin(), tanks.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return tanks;
}

QString ReportPages::TankMenu(const QStringList& tanks, const QString& suffix, bool lastSeparator)
{
    QString links;
    const int last = int(tanks.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const QString& tank = tanks.at(i);
        if (tank == All)
            continue;
        links += QStringLiteral("<a href=\"") + TWebpage::href(tank + suffix) + QStringLiteral("\" >") + esc(tank) +
                 QStringLiteral("</a>");
        // A separator follows every link except the one at the last index, unless lastSeparator
        // asks for one there too.
        if (lastSeparator || i != last)
            links += Separator;
        // Breaks the menu after indexes 8, 16, 24 and so on, e.g. after the 9th and the 17th tank.
        // The index counts a skipped "All" entry as well.
        if (i > 1 && i % 8 == 0)
            links += QStringLiteral("<br>");
    }
    return QStringLiteral("<div class=menu_tank > <b>Tank: &nbsp;") + links + QStringLiteral("</div>");
}

bool ReportPages::save(const TWebpage& page, const QString& fileName)
{
    // A failure overwrites m_error, so after a run it names the last page that could not be saved.
    if (page.SaveTo(fileName))
        return true;
    m_error = QStringLiteral("Could not save report page ") + fileName;
    if (m_log)
        m_log->Error(m_error);
    return false;
}

QString ReportPages::dataTable(const QString& readingsFile, const QString& p, int year) const
{
    // A missing or unreadable readings file gives an empty string, and the caller then leaves the
    // table out of the page.
    const std::optional<QStringList> lines = TextFile::readLines(readingsFile);
    if (!lines)
        return {};
    QList<QStringList> columns;
    for (int i = 0; i < ReadingsTable::Columns && i < lines->size(); ++i)
        columns.append(ReadingsTable::splitLine(lines->at(i)));
    QStringList out;
    out.append(QStringLiteral("<table class=\"table_chemistry\" style=\"width: 275px;\" >"));
    out.append(QStringLiteral("<caption>") + esc(p) + QStringLiteral(" Data ") + yearText(year) +
               QStringLiteral("</caption>"));
    // The file is stored column by column, so the HTML table transposes it: row j takes field j of
    // every line and shows one day across the months. Row 0 is the heading row, odd rows use etd
    // and even rows use etd2; for example, row 3 uses etd.
    for (int j = 0; j < ReadingsTable::Rows; ++j) {
        const QString cls = j == 0       ? QStringLiteral("class=\"edtdheading\" style=\"font-size: 9px;\"")
                            : j % 2 == 1 ? QStringLiteral("class=\"etd\" style=\"font-size: 9px;\"")
                                         : QStringLiteral("class=\"etd2\" style=\"font-size: 9px;\"");
        QString row = QStringLiteral("<tr>");
        for (const QStringList& fields : columns)
            if (j < fields.size())
                row += QStringLiteral("<td ") + cls + u'>' + esc(fields.at(j).trimmed()) + QStringLiteral("</td>");
        out.append(row + QStringLiteral("</tr>"));
    }
    out.append(QStringLiteral("</table>"));
    out.append(QStringLiteral("</font>"));
    return out.join(QStringLiteral("\r\n"));
}

bool ReportPages::Chemistry(int year, int openedYear)
{
    m_error.clear();
    const QStringList tanks = this->tanks();
    // With no tanks the message is set but true is returned; Calculations and WaterChange return
    // false in the same case.
    if (tanks.isEmpty()) {
        m_error = QStringLiteral("No Aquariums found. Add an aquarium first ");
        return true;
    }
    const QString menu = TankMenu(tanks, QStringLiteral("-chemistry.html"), false);
    // The log books are listed once, and every tank is checked against that same list.
    const QStringList books = LogBooks::list(m_dir.BooksDir);
    // Makes sure the report folder exists before any save; if a save still fails, save() reports
    // it.
    QDir().mkpath(m_dir.ReportDir);
    TWebpage page;
    page.MadeByAddress = Deployment::webAddress(m_dir.AppDir, QStringLiteral("HomePage"));
    page.Caption = page.Category = QStringLiteral("Chemistry");
    bool ok = true;
    const QString y = yearText(year);
    for (const QString& tank : tanks) {
        if (tank == All)
            continue;
        const ReadingsStore store(m_dir, tank);
        page.Clear();
        page.BeginPage(esc(tank) + u' ');
        page.TitleBlock(QStringLiteral("Chemistry > ") + esc(tank), esc(tank), QString(),
                        QStringLiteral("chemistry.gif"));
        page.Add(menu);
        page.Add(QStringLiteral("<hr>"));
        const QString entry = m_dir.ReportDir + tank + QStringLiteral("-chemistry.html");
        // The tank's entry page, holding only the header and the menu, is written only when it is
        // missing, so the menu link works even for a tank without data. The first log book's page
        // of the opened year may overwrite it further down.
        if (!QFileInfo::exists(entry))
            ok = save(page, entry) && ok;
        // Without a year folder this tank gets no log book pages for this year.
        if (!QFileInfo(store.YearFolder(year)).isDir())
            continue;

        QList<bool> pictures;
        QString side;
        for (const QString& p : books) {
            // A log book gets a page and a side link only when its chart picture exists; pictures
            // keeps that answer at the same index as the book in books.
            const bool has = QFileInfo::exists(store.ChartPictureName(p, year));
            pictures.append(has);
            if (has)
                side += QStringLiteral("<a href=\"") +
                        TWebpage::href(tank + u'-' + p + u'-' + y + QStringLiteral(".html")) + QStringLiteral("\" >") +
                        esc(p) + QStringLiteral("</a>") + QStringLiteral("<br>");
        }
        side = QStringLiteral("<div class=menu_side >") + side + QStringLiteral("</div>");

        // What every page of this tank and year is built from, besides its own readings.
        const QByteArray common = QByteArray::number(qHash(menu)) + '|' + QByteArray::number(qHash(side)) + '|' +
                                  QByteArray::number(qHash(page.MadeByAddress));
        for (int k = 0; k < books.size(); ++k) {
            const QString& p = books.at(k);
            const QString base = tank + u'-' + p + u'-';
            const QString file = m_dir.ReportDir + base + y + QStringLiteral(".html");
            const QString previous = base + yearText(year - 1) + QStringLiteral(".html");
            const QString next = base + yearText(year + 1) + QStringLiteral(".html");
            // A neighbouring year is linked only when its page already exists. Both answers are
            // part of the fingerprint, so a page is rebuilt once a neighbour's page appears.
            const bool hasPrevious = QFileInfo::exists(m_dir.ReportDir + previous);
            const bool hasNext = QFileInfo::exists(m_dir.ReportDir + next);
            // The first log book's page in the opened year also serves as the tank's entry page.
            const bool isEntry = year == openedYear && k == 0;
            const QString readings = store.ReadingsFileName(p, year);
            // The fingerprint is the shared part, then three 0/1 digits (picture, previous page,
            // next page), then the readings file's stamp when there is a picture. For example, a
            // picture with only a previous year page gives common + "|110|" + stamp.
            const QByteArray inputs = common + '|' + char('0' + pictures.at(k)) + char('0' + hasPrevious) +
                                      char('0' + hasNext) + '|' +
                                      (pictures.at(k) ? PageStamps::fileStamp(readings) : QByteArray());
            // The entry page gets its own fingerprint, with "|entry" appended, so it is tracked
            // apart from the book's page.
            const QByteArray entryInputs = inputs + QByteArrayLiteral("|entry");
            // Skips the book when nothing is due. Its own page is needed only when there is a
            // picture and its fingerprint has changed; the entry page only for the entry book,
            // when its fingerprint has changed.
            if ((!pictures.at(k) || PageStamps::upToDate(file, inputs)) &&
                (!isEntry || PageStamps::upToDate(entry, entryInputs)))
                continue;

            page.Clear();
            page.BeginPage(esc(tank) + u' ' + esc(p));
            page.TitleBlock(QStringLiteral("Chemistry > ") + esc(p), esc(tank), esc(p),
                            QStringLiteral("chemistry.gif"));
            page.Add(menu);
            page.Add(QStringLiteral("<hr>"));
            page.Add(QStringLiteral("<table valign=top ><tr><td width=40 valign=top >"));
            page.Add(side);
            page.Add(QStringLiteral("</td><td>"));
            page.Add(QStringLiteral("<table>"));
            page.Add(QStringLiteral("<tr>"));
            page.Add(QStringLiteral("<td><center>"));
            if (pictures.at(k)) {
                page.Add(QStringLiteral("<img src=\"images/") + TWebpage::href(base + y + QStringLiteral(".jpg")) +
                         QStringLiteral("\"") + QStringLiteral(" /> "));
                const QString table = dataTable(readings, p, year);
                if (!table.isEmpty())
                    page.Add(table);
            }
            page.Add(QStringLiteral("</center> </td>"));
            page.Add(QStringLiteral("</tr>"));
            page.Add(QStringLiteral("</table>"));
            page.Add(QStringLiteral("</td></tr></table>"));
            page.Add(QStringLiteral("<hr>"));
            page.Add(QStringLiteral("<div class=yearlink width=500><b>Year: &nbsp; "));
            if (hasPrevious)
                page.Add(QStringLiteral("<a align=left href=\"") + TWebpage::href(previous) +
                         QStringLiteral("\" >&lt;&lt&nbsp;") + yearText(year - 1) + QStringLiteral("</a>"));
            page.Add(QStringLiteral("&nbsp;&nbsp; "));
            if (hasNext)
                page.Add(QStringLiteral("<a align=right href=\"") + TWebpage::href(next) + QStringLiteral("\" >") +
                         yearText(year + 1) + QStringLiteral("&nbsp;&gt&gt</a>"));
            page.Add(QStringLiteral("</div>"));
            page.EndPage();
            // The entry copy is saved before Footer is called, so it lacks the footer that the
            // book's own page gets. A fingerprint is remembered only after a successful save, so a
            // failed page is tried again on the next run.
            if (isEntry && save(page, entry))
                PageStamps::remember(entry, entryInputs);
            else if (isEntry)
                ok = false;
            page.Footer();
            if (pictures.at(k)) {
                if (save(page, file))
                    PageStamps::remember(file, inputs);
                else
                    ok = false;
            }
        }
    }
    return ok;
}

bool ReportPages::chemistryAround(int year, int openedYear)
{
    // Builds the year, then year + 1, then year - 1. All three always run, and the result is true
    // only if all three succeed. Each run clears m_error first, so afterwards it holds only the
    // messages of the last run.
    bool ok = Chemistry(year, openedYear);
    ok = Chemistry(year + 1, openedYear) && ok;
    return Chemistry(year - 1, openedYear) && ok;
}

bool ReportPages::Calculations()
{
    m_error.clear();
    const QStringList tanks = this->tanks();
    if (tanks.isEmpty()) {
        m_error = QStringLiteral("No Aquariums found. Add an aquarium first ");
        return false;
    }
    // Unlike the chemistry menu, a separator follows the last link too.
    const QString menu = TankMenu(tanks, QStringLiteral("-calculations.html"), true);
    const ProfileFile ini(m_dir.AquariumsIniFile);
    QDir().mkpath(m_dir.ReportDir);
    TWebpage page;
    page.MadeByAddress = Deployment::webAddress(m_dir.AppDir, QStringLiteral("HomePage"));
    page.Caption = page.Category = QStringLiteral("Calculations");
    bool ok = true;
    for (int k = 0; k < tanks.size(); ++k) {
        const QString& tank = tanks.at(k);
        page.Clear();
        page.TitlePicture = true;
        page.BeginPage(QStringLiteral("Calculations"));
        page.TitleBlock(QStringLiteral("Calculations"), esc(tank), QStringLiteral("Calculations"),
                        QStringLiteral("Calculations.gif"));
        page.Add(menu);
        page.Add(QStringLiteral("<hr>"));
        // The tank's notes file is added when it is not blank.
        const std::optional<QString> notes = TextFile::read(m_dir.NotesDir + tank + QStringLiteral(".txt"));
        if (notes && !notes->trimmed().isEmpty())
            page.Add(QStringLiteral("<p>") + esc(*notes) + QStringLiteral("</p>"));
        const QString section = QStringLiteral("Tank_") + tank;
        // A tank without a "Tank_" section in the aquariums ini gets no page: continue also skips
        // the save below.
        if (!ini.sectionExists(section))
            continue;
        auto value = [&](const QString& key) { return ini.readString(section, key); };
        QString shape = value(QStringLiteral("Shape"));
        // Spaces become dashes for the shape picture name, e.g. "Bow Front" gives
        // theme/Bow-Front.gif; an empty shape gives "-".
        shape.replace(u' ', u'-');
        if (shape.isEmpty())
            shape = QStringLiteral("-");
        page.Add(QStringLiteral("<table class=calculations_tb ><th colspan=2>") + esc(tank) + QStringLiteral("</th>"));
        page.Add(QStringLiteral("<tr>"));
        page.Add(QStringLiteral("<tr><td><img src=\"theme/") + TWebpage::href(shape) +
                 QStringLiteral(".gif\" ></td></td>"));
        page.Row(QStringLiteral("Kind"), esc(value(QStringLiteral("Kind"))));
        page.Row(QStringLiteral("Material"), esc(value(QStringLiteral("Material"))));
        page.Row(QStringLiteral("Shape"), esc(value(QStringLiteral("Shape"))));
        page.Row(QStringLiteral("Substrate"),
                 esc(value(QStringLiteral("Substrate")) + u' ' + value(QStringLiteral("SubstrateUnit")) +
                     QStringLiteral(" deep ") + value(QStringLiteral("SubstrateType"))));
        page.Row(QStringLiteral("FlowRate"),
                 esc(value(QStringLiteral("FlowRate")) + u' ' + value(QStringLiteral("FlowRateUnit"))));
        page.Row(QStringLiteral("Power Use"),
                 esc(value(QStringLiteral("Light")) + u' ' + value(QStringLiteral("LightUnit"))));
        for (const char* figure : Figures) {
            const QString name = QString::fromLatin1(figure);
            // The calculations window stores the heater figure as "Min. Heater Size".
            const QString key = name == QLatin1String("Heater Size") ? QStringLiteral("Min. Heater Size") : name;
            page.Row(name, esc(value(key) + u' ' + value(key + QStringLiteral("_units"))));
        }
        page.Add(QStringLiteral("</table></br>"));
        page.Add(QStringLiteral("</br>"));
        for (const auto& [kind, heading] :
             {std::pair{QStringLiteral("-Plumbing"), QStringLiteral("<h3>Plumbing Diagram </h3> ")},
              std::pair{QStringLiteral("-Wiring"), QStringLiteral("<br clear=all><h3>Wiring Diagram </h3>")}}) {
            QString file = tank + kind + QStringLiteral(".jpg");
            // A .jpg picture is preferred and a .gif is the fallback; when neither exists, the
            // heading is left out as well.
            if (!QFileInfo::exists(m_dir.ReportImageDir + file))
                file = tank + kind + QStringLiteral(".gif");
            if (QFileInfo::exists(m_dir.ReportImageDir + file))
                page.Add(heading + QStringLiteral("<img src=\"images/") + TWebpage::href(file) +
                         QStringLiteral("\" border=0 >"));
        }
        page.Footer();
        page.EndPage();
        // The first tank's page is also saved as calculations.html, the entry point of this
        // report.
        if (k == 0)
            ok = save(page, m_dir.ReportDir + QStringLiteral("calculations.html")) && ok;
        ok = save(page, m_dir.ReportDir + tank + QStringLiteral("-calculations.html")) && ok;
    }
    return ok;
}

QString ReportPages::historyDate(const QString& text)
{
    // Expects year/month/day in the first 10 characters: "2009/03/04 10:00" gives "Mar 4, 2009".
    // Anything else, or a month outside 1..12, is returned unchanged.
    const QStringList parts = text.left(10).split(u'/');
    if (parts.size() != 3)
        return text;
    bool okMonth = false;
    const int month = parts.at(1).toInt(&okMonth);
    if (!okMonth || month < 1 || month > 12)
        return text;
    QString day = parts.at(2);
    // Only one leading zero is removed, and the day itself is not range-checked.
    if (day.startsWith(u'0'))
        day.remove(0, 1);
    return DateFormat::shortMonthName(month, DateFormat::Names::English) + u' ' + day + QStringLiteral(", ") +
           parts.at(0);
}

bool ReportPages::WaterChange()
{
    m_error.clear();
    const QStringList tanks = this->tanks();
    if (tanks.isEmpty()) {
        m_error = QStringLiteral("No Aquariums found. Add an aquarium first ");
        return false;
    }
    const QString menu = TankMenu(tanks, QStringLiteral("-waterchange.html"), true);
    QDir().mkpath(m_dir.ReportDir);
    TWebpage page;
    page.MadeByAddress = Deployment::webAddress(m_dir.AppDir, QStringLiteral("HomePage"));
    page.Caption = page.Category = QStringLiteral("Water Change");
    bool ok = true;
    for (const QString& tank : tanks) {
        page.Clear();
        page.TitlePicture = true;
        page.BeginPage(QStringLiteral("Water Change"));
        page.TitleBlock(QStringLiteral("Water Change"), esc(tank), QStringLiteral("Water Change"),
                        QStringLiteral("waterchange.gif"));
        page.Add(menu);
        page.Add(QStringLiteral("<hr>"));
        page.Add(QStringLiteral("<h3>") + esc(tank) + QStringLiteral("</h3><br>"));
        page.Add(QStringLiteral("<table>"));
        page.Add(QStringLiteral("<tr><td valign=top >"));
        page.Add(QStringLiteral("<table class=tb_waterchange ><title>Water Change Histrory</title><th>date</th>"
                                "<th>%&nbsp;changed</th>"));
        QString rows;
        const ReadingsStore store(m_dir, tank);
        // water.txt holds one date=percent line per change; a missing file simply gives a table
        // with no rows.
        const std::optional<QStringList> history =
            TextFile::readLines(store.TankFolder() + QStringLiteral("water.txt"));
        for (const QString& line : history.value_or(QStringList())) {
            const QStringList parts = line.split(u'=');
            // Lines without "=" are skipped, and any text after a second "=" is not shown.
            if (parts.size() < 2)
                continue;
            rows += QStringLiteral("<tr><td>") + esc(historyDate(parts.at(0))) + QStringLiteral("</td><td>") +
                    esc(parts.at(1)) + QStringLiteral("</td></tr>");
        }
        page.Add(rows);
        page.Add(QStringLiteral("</table></td>"));
        page.Add(QStringLiteral("<td>"));
        const QString graph = tank + QStringLiteral("_watergraph.jpg");
        // The water graph is added only when its picture exists in the report image folder.
        if (QFileInfo::exists(m_dir.ReportImageDir + graph))
            page.Add(QStringLiteral("<img src=\"images/") + TWebpage::href(graph) + QStringLiteral("\" /></td> "));
        page.Add(QStringLiteral("</tr>"));
        page.Add(QStringLiteral("</table></br>"));
        page.Add(QStringLiteral("</br>"));
        page.Add(QStringLiteral("</br>"));
        page.Footer();
        page.EndPage();
        // Every tank's page is saved under its own name; a failure is recorded and the loop
        // continues with the next tank.
        ok = save(page, m_dir.ReportDir + tank + QStringLiteral("-waterchange.html")) && ok;
    }
    return ok;
}

} // namespace conditions
