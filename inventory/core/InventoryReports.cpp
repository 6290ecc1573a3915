/*
 * Builds the inventory report pages as lists of HTML lines and writes them into the report folder.
 * Each page starts in begin, which opens a ReportPage with the stylesheet, title, heading and
 * crumb. The table helpers then append rows to page.Lines, and finish adds the footer and closes
 * the page. writeAll loads each tank through InventoryStore, writes that tank's pages and collects
 * it. The two site pages are built from that collection, so they must come after the tank loop.
 * Links use categoryFile and electricityFile, the same names the pages are saved under.
 */
#include "inventory/core/InventoryReports.h"

#include "foundation/DateFormat.h"
#include "foundation/FloatFormat.h"
#include "foundation/TLevelLog.h"
#include "inventory/core/Electricity.h"
#include "inventory/core/InventoryStore.h"
#include "inventory/core/Quantity.h"
#include "platform/StandardFolders.h"
#include "plugin_kit/ReportPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace foundation;
using namespace platform;
using plugin_kit::ReportPage;

namespace inventory {

namespace {
const QString StyleSheet = QStringLiteral("theme/inventory.css");

QString esc(const QString& text)
{
    return ReportPage::esc(text);
}

// An invalid or unset date gives an empty cell instead of a formatted text.
QString day(const QDate& date)
{
    return date.isValid() ? esc(DateFormat::format(QStringLiteral("mmm d, yyyy"), date)) : QString();
}

// No price gives an empty cell; a price is formatted with the tariff's currency and escaped.
QString money(const std::optional<double>& value, const QString& currency)
{
    return value ? esc(Electricity::costText(value, currency)) : QString();
}

// The html goes in as it is, so callers escape user text before passing it; cls only ever receives
// literal class names such as "num".
QString cell(const QString& html, const char* cls = nullptr)
{
    return (cls ? QStringLiteral("<td class=\"%1\">").arg(QLatin1String(cls)) : QStringLiteral("<td>")) + html +
           QStringLiteral("</td>");
}

// Captions go in unescaped; callers pass fixed texts or category names.
QString headRow(const QStringList& captions)
{
    QString row = QStringLiteral("<tr>");
    for (const QString& c : captions)
        row += QStringLiteral("<th>") + c + QStringLiteral("</th>");
    return row + QStringLiteral("</tr>");
}

// Title, heading and crumb are escaped here; the returned page's Lines is the list that every
// later helper appends to.
ReportPage begin(const QString& title, const QString& heading, const QString& crumb)
{
    ReportPage page(StyleSheet);
    page.BeginPage(esc(title));
    page.Lines.append(QStringLiteral("<div class=\"title\">") + esc(heading) + QStringLiteral("</div>"));
    page.Lines.append(QStringLiteral("<div class=\"crumb\">") + esc(crumb) + QStringLiteral("</div>"));
    return page;
}

// The footer must come before EndPage so it lands inside the page; the finished lines are returned
// to be saved.
QStringList finish(ReportPage& page)
{
    page.Footer();
    page.EndPage();
    return page.Lines;
}

// Counts individuals, not records: lost records are skipped and the rest add their count, so
// records of 3 and 2 plus a lost one of 4 give 5.
int heads(const QList<Livestock>& animals)
{
    int n = 0;
    for (const Livestock& a : animals)
        if (!a.isLost())
            n += a.count;
    return n;
}

// A heater with a duty cycle shows it in place of hours, e.g. duty 40 gives "40 % duty". Other
// equipment, or a heater without duty, shows hoursPerDay, e.g. 8 gives "8 h/day".
QString equipmentHours(const Equipment& e)
{
    if (e.kind == EquipmentKind::Heater && e.dutyPercent)
        return Quantity::store(*e.dutyPercent) + QStringLiteral(" % duty");
    return Quantity::store(e.hoursPerDay) + QStringLiteral(" h/day");
}
} // namespace

// The report folder gets a trailing slash here, so file names are appended directly; the store is
// held by reference and must outlive this object.
InventoryReports::InventoryReports(const QString& reportDir, const InventoryStore& store, Tariff tariff,
                                   const TLevelLog* log)
    : m_reportDir(StandardFolders::withSlash(reportDir)), m_store(store), m_tariff(std::move(tariff)), m_log(log)
{
}

// For example tank "Reef" and a category named "Fish" give "Reef-Fish.html", the name used both by
// the links and by writeAll.
QString InventoryReports::categoryFile(const QString& tank, Category category)
{
    return tank + u'-' + categoryName(category) + QStringLiteral(".html");
}

QString InventoryReports::electricityFile(const QString& tank)
{
    return tank + QStringLiteral("-electricity.html");
}

// The image path "images/<tank>-<photo>" is the target writeAll copies the photo to. A missing or
// non-file photo gives an empty cell, the same test writeAll uses to skip the copy.
QString InventoryReports::photoCell(const QString& tank, const Livestock& animal) const
{
    if (animal.photo.isEmpty() || !QFileInfo(m_store.tankFolder(tank) + animal.photo).isFile())
        return cell(QString());
    return cell(QStringLiteral("<img class=\"photo\" src=\"images/") + ReportPage::href(tank + u'-' + animal.photo) +
                QStringLiteral("\" alt=\"\">"));
}

// Records are split, keeping their order, into kept and lost. Kept ones get the full table with
// photo and price, lost ones a History table with the Lost date. With nothing kept, the "None kept
// now." note is written and the history still follows.
void InventoryReports::livestockTables(QStringList& lines, const QString& tank, const QList<Livestock>& animals) const
{
    QList<Livestock> kept;
    QList<Livestock> lost;
    for (const Livestock& a : animals)
        (a.isLost() ? lost : kept).append(a);
    if (kept.isEmpty())
        lines << QStringLiteral("<p class=\"empty\">None kept now.</p>");
    else {
        lines << QStringLiteral("<table class=\"inventory\">")
              << headRow({QStringLiteral("Photo"), QStringLiteral("Common name"), QStringLiteral("Scientific name"),
                          QStringLiteral("Count"), QStringLiteral("Added"), QStringLiteral("Source"),
                          QStringLiteral("Price"), QStringLiteral("Notes")});
        for (const Livestock& a : kept)
            lines << QStringLiteral("<tr>") + photoCell(tank, a) + cell(esc(a.commonName)) +
                         cell(QStringLiteral("<i>") + esc(a.scientificName) + QStringLiteral("</i>")) +
                         cell(QString::number(a.count), "num") + cell(day(a.added)) + cell(esc(a.source)) +
                         cell(money(a.price, m_tariff.currency), "num") + cell(esc(a.notes)) + QStringLiteral("</tr>");
        lines << QStringLiteral("</table>");
    }
    if (lost.isEmpty())
        return;
    lines << QStringLiteral("<h3>History</h3>") << QStringLiteral("<table class=\"inventory lost\">")
          << headRow({QStringLiteral("Common name"), QStringLiteral("Scientific name"), QStringLiteral("Count"),
                      QStringLiteral("Added"), QStringLiteral("Lost"), QStringLiteral("Notes")});
    for (const Livestock& a : lost)
        lines << QStringLiteral("<tr>") + cell(esc(a.commonName)) +
                     cell(QStringLiteral("<i>") + esc(a.scientificName) + QStringLiteral("</i>")) +
                     cell(QString::number(a.count), "num") + cell(day(a.added)) + cell(day(a.lost)) +
                     cell(esc(a.notes)) + QStringLiteral("</tr>");
    lines << QStringLiteral("</table>");
}

// States the price behind every cost on the page, or why the cost cells are blank.
void InventoryReports::tariffLine(QStringList& lines) const
{
    if (m_tariff.pricePerKwh)
        lines << QStringLiteral("<p class=\"tariff\">Electricity at ") +
                     esc(Electricity::costText(m_tariff.pricePerKwh, m_tariff.currency)) +
                     QStringLiteral(" per kWh (the Conditions settings).</p>");
    else
        lines << QStringLiteral("<p class=\"tariff\">No price per kWh is set in the Conditions settings: costs "
                                "show as —.</p>");
}

// Each row's kWh and cost come from Electricity::usage with the tariff's price, so a missing price
// reaches the cost cell through costText.
void InventoryReports::equipmentTable(QStringList& lines, const QList<Equipment>& equipment) const
{
    if (equipment.isEmpty()) {
        lines << QStringLiteral("<p class=\"empty\">No equipment recorded.</p>");
        return;
    }
    lines << QStringLiteral("<table class=\"inventory\">")
          << headRow({QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Watts"), QStringLiteral("Runs"),
                      QStringLiteral("kWh a day"), QStringLiteral("Cost a day"), QStringLiteral("Bought"),
                      QStringLiteral("Price"), QStringLiteral("Notes")});
    for (const Equipment& e : equipment) {
        const Electricity::Usage u = Electricity::usage(e, m_tariff.pricePerKwh);
        lines << QStringLiteral("<tr>") + cell(esc(e.name)) + cell(esc(kindCaption(e.kind))) +
                     cell(Quantity::store(e.watts), "num") + cell(esc(equipmentHours(e)), "num") +
                     cell(Electricity::kwhText(u.kwhDay), "num") +
                     cell(esc(Electricity::costText(u.costDay, m_tariff.currency)), "num") + cell(day(e.bought)) +
                     cell(money(e.price, m_tariff.currency), "num") + cell(esc(e.notes)) + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");
}

namespace {
// The day, month and year rows all come from one Usage; month and year figures come from its own
// methods.
void usageTable(QStringList& lines, const Electricity::Usage& u, const QString& currency)
{
    lines << QStringLiteral("<table class=\"inventory power\">")
          << headRow({QString(), QStringLiteral("kWh"), QStringLiteral("Cost")});
    const std::pair<const char*, std::pair<double, std::optional<double>>> rows[] = {
        {"A day", {u.kwhDay, u.costDay}},
        {"A month", {u.kwhMonth(), u.costMonth()}},
        {"A year", {u.kwhYear(), u.costYear()}}};
    for (const auto& [caption, figures] : rows)
        lines << QStringLiteral("<tr>") + cell(QLatin1String(caption)) +
                     cell(Electricity::kwhText(figures.first), "num") +
                     cell(esc(Electricity::costText(figures.second, currency)), "num") + QStringLiteral("</tr>");
    lines << QStringLiteral("</table>");
}
} // namespace

// The category name serves as both the title part and the heading, with the tank as crumb.
QStringList InventoryReports::categoryPage(const QString& tank, Category category, const TankInventory& inventory) const
{
    const QString name = categoryName(category);
    ReportPage page = begin(tank + QStringLiteral(" - ") + name, name, tank);
    livestockTables(page.Lines, tank, inventory.livestockIn(category));
    return finish(page);
}

QStringList InventoryReports::electricityPage(const QString& tank, const TankInventory& inventory) const
{
    ReportPage page = begin(tank + QStringLiteral(" - Electricity"), QStringLiteral("Electricity"), tank);
    tariffLine(page.Lines);
    equipmentTable(page.Lines, inventory.equipment);
    usageTable(page.Lines, Electricity::usage(inventory.equipment, m_tariff.pricePerKwh), m_tariff.currency);
    return finish(page);
}

// Unlike the other tank pages, the tank is the heading and "Inventory" the crumb. Each category
// heading links to its own page and shows its head count, followed by the same tables that page
// has. The equipment part repeats the electricity page under a link to it.
QStringList InventoryReports::tankPage(const QString& tank, const TankInventory& inventory) const
{
    ReportPage page = begin(tank + QStringLiteral(" - Inventory"), tank, QStringLiteral("Inventory"));
    for (Category c : Categories) {
        const QList<Livestock> animals = inventory.livestockIn(c);
        page.Lines << QStringLiteral("<h2><a href=\"") + ReportPage::href(categoryFile(tank, c)) +
                          QStringLiteral("\">") + categoryName(c) +
                          QStringLiteral("</a> (%1)</h2>").arg(heads(animals));
        livestockTables(page.Lines, tank, animals);
    }
    page.Lines << QStringLiteral("<h2><a href=\"") + ReportPage::href(electricityFile(tank)) +
                      QStringLiteral("\">Equipment</a></h2>");
    tariffLine(page.Lines);
    equipmentTable(page.Lines, inventory.equipment);
    usageTable(page.Lines, Electricity::usage(inventory.equipment, m_tariff.pricePerKwh), m_tariff.currency);
    return finish(page);
}

// One row per tank: per-category head counts linked to the category pages, then the number of
// equipment records. A Total row closes the table.
QStringList InventoryReports::inventoryPage(const QList<QPair<QString, TankInventory>>& tanks) const
{
    ReportPage page = begin(QStringLiteral("Inventory"), QStringLiteral("Inventory"), QStringLiteral("All tanks"));
    QStringList captions{QStringLiteral("Tank")};
    for (Category c : Categories)
        captions << categoryName(c);
    captions << QStringLiteral("Equipment");
    page.Lines << QStringLiteral("<table class=\"inventory\">") << headRow(captions);
    // One running total per category, in the order of Categories. They are filled by index i as
    // the columns are written, so the Total row lines up with the header captions.
    int total[4] = {0, 0, 0, 0};
    qsizetype pieces = 0;
    for (const auto& [tank, inventory] : tanks) {
        QString row = QStringLiteral("<tr>") + cell(QStringLiteral("<a href=\"") + ReportPage::href(tank + ".html") +
                                                    QStringLiteral("\">") + esc(tank) + QStringLiteral("</a>"));
        int i = 0;
        for (Category c : Categories) {
            const int n = heads(inventory.livestockIn(c));
            total[i++] += n;
            row += cell(QStringLiteral("<a href=\"") + ReportPage::href(categoryFile(tank, c)) + QStringLiteral("\">") +
                            QString::number(n) + QStringLiteral("</a>"),
                        "num");
        }
        // pieces counts equipment records, not watts or usage.
        pieces += inventory.equipment.size();
        page.Lines << row + cell(QString::number(inventory.equipment.size()), "num") + QStringLiteral("</tr>");
    }
    QString totals = QStringLiteral("<tr class=\"total\">") + cell(QStringLiteral("Total"));
    for (int n : total)
        totals += cell(QString::number(n), "num");
    page.Lines << totals + cell(QString::number(pieces), "num") + QStringLiteral("</tr>") << QStringLiteral("</table>");
    return finish(page);
}

QStringList InventoryReports::sitePowerPage(const QList<QPair<QString, TankInventory>>& tanks) const
{
    ReportPage page = begin(QStringLiteral("Electricity"), QStringLiteral("Electricity"), QStringLiteral("All tanks"));
    tariffLine(page.Lines);
    page.Lines << QStringLiteral("<table class=\"inventory power\">")
               << headRow({QStringLiteral("Tank"), QStringLiteral("kWh a day"), QStringLiteral("kWh a month"),
                           QStringLiteral("kWh a year"), QStringLiteral("Cost a day"), QStringLiteral("Cost a month"),
                           QStringLiteral("Cost a year")});
    const QString& cur = m_tariff.currency;
    // The same six cells serve each tank row and the Total row, so their columns always match the
    // header.
    auto figures = [&cur](const Electricity::Usage& u) {
        return cell(Electricity::kwhText(u.kwhDay), "num") + cell(Electricity::kwhText(u.kwhMonth()), "num") +
               cell(Electricity::kwhText(u.kwhYear()), "num") +
               cell(esc(Electricity::costText(u.costDay, cur)), "num") +
               cell(esc(Electricity::costText(u.costMonth(), cur)), "num") +
               cell(esc(Electricity::costText(u.costYear(), cur)), "num");
    };
    // The total starts at zero kWh, with a zero cost only when a price is set. This way the Total
    // row has a cost only when the tank rows can have one.
    Electricity::Usage total{0, m_tariff.pricePerKwh ? std::optional(0.0) : std::nullopt};
    for (const auto& [tank, inventory] : tanks) {
        const Electricity::Usage u = Electricity::usage(inventory.equipment, m_tariff.pricePerKwh);
        total = total + u;
        page.Lines << QStringLiteral("<tr>") +
                          cell(QStringLiteral("<a href=\"") + ReportPage::href(electricityFile(tank)) +
                               QStringLiteral("\">") + esc(tank) + QStringLiteral("</a>")) +
                          figures(u) + QStringLiteral("</tr>");
    }
    page.Lines << QStringLiteral("<tr class=\"total\">") + cell(QStringLiteral("Total")) + figures(total) +
                      QStringLiteral("</tr>")
               << QStringLiteral("</table>");
    return finish(page);
}

// A bare ReportPage only writes the already finished lines. On failure the full path is logged,
// when a log was given, and false is returned.
bool InventoryReports::save(const QStringList& lines, const QString& fileName)
{
    ReportPage page;
    page.Lines = lines;
    if (page.SaveTo(m_reportDir + fileName))
        return true;
    if (m_log)
        m_log->Error(QStringLiteral("Inventory.report could not be written: ") + m_reportDir + fileName);
    return false;
}

bool InventoryReports::writeAll(const QStringList& tanks)
{
    // The mkpath result seeds ok, so a missing images folder makes the result false while every
    // page is still attempted.
    bool ok = QDir().mkpath(m_reportDir + QStringLiteral("images"));
    QList<QPair<QString, TankInventory>> all;
    for (const QString& tank : tanks) {
        // "All" is the host's entry for what all tanks share, not a tank of its own.
        if (tank == QLatin1String("All"))
            continue;
        // A load error is logged but does not stop the tank: its inventory stays empty and its
        // pages show empty tables.
        const InventoryStore::Loaded loaded = m_store.load(tank);
        if (!loaded.error.isEmpty() && m_log)
            m_log->Error(QStringLiteral("Inventory.report: ") + loaded.error);
        // A name the store refuses has no folder, so it gets no pages and is left out of the site
        // pages.
        if (m_store.tankFolder(tank).isEmpty())
            continue;
        const TankInventory& inventory = loaded.inventory;
        all.append({tank, inventory});
        // save comes before "&& ok" so an earlier failure never skips a later write; ok can only
        // fall from true to false.
        ok = save(tankPage(tank, inventory), tank + QStringLiteral(".html")) && ok;
        for (Category c : Categories)
            ok = save(categoryPage(tank, c, inventory), categoryFile(tank, c)) && ok;
        ok = save(electricityPage(tank, inventory), electricityFile(tank)) && ok;
        for (const Livestock& a : inventory.livestock) {
            const QString source = m_store.tankFolder(tank) + a.photo;
            const QString target = m_reportDir + QStringLiteral("images/") + tank + u'-' + a.photo;
            if (a.photo.isEmpty() || !QFileInfo(source).isFile())
                continue;
            // A target of equal size is taken as up to date and not copied again.
            if (QFileInfo(target).exists() && QFileInfo(target).size() == QFileInfo(source).size())
                continue;
            // QFile::copy does not overwrite an existing file, so a stale target is removed first.
            QFile::remove(target);
            ok = QFile::copy(source, target) && ok;
        }
    }
    // The site pages use every tank gathered in all during the loop.
    ok = save(inventoryPage(all), QStringLiteral("Inventory.html")) && ok;
    ok = save(sitePowerPage(all), QStringLiteral("Electricity.html")) && ok;
    return ok;
}

} // namespace inventory
