// Times the readings window's full save (chart picture, readings file, chemistry pages of
// three years for every tank, unit files) and a rebuild of the chemistry report pages, on a
// data root of 20 tanks x 10 log books x 3 years with a chart picture for each.
// Also opens the "Water Change" view of a tank with 20 years of weekly water changes and
// the graph window of a log book among the 10.
// Usage: QT_QPA_PLATFORM=offscreen bench_readings [runs] [folder to keep the data root in]
// (prints, never asserts)
#include "conditions/core/ChartImage.h"
#include "conditions/core/ChartPicture.h"
#include "conditions/core/FullSave.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/core/ReportPages.h"
#include "conditions/core/WaterLog.h"
#include "conditions/ui/TfrmGraph.h"
#include "conditions/ui/TfrmWater.h"
#include "foundation/TPluginDir.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace conditions;
using namespace foundation;
using namespace platform;

namespace {
// Together with Years and Books, sets the data root size at 20 × 3 × 10 = 600 log books.
const int Tanks = 20;
const int Years[] = {2008, 2009, 2010};
const QStringList Books = {"Alkalinity", "Ammonia", "Calcium",  "CO2",         "Magnesium",
                           "Nitrate",    "pH",      "Salinity", "Temperature", "Water Change"};

// Pads to two digits: i = 3 gives "Tank 04".
QString tankName(int i)
{
    return QStringLiteral("Tank %1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// Each of 12 × 28 days gets a reading with chance one in three. Values run from 7.00 to 8.99 with
// two decimals.
ReadingsTable randomTable(QRandomGenerator& rng)
{
    ReadingsTable t;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 28; ++d)
            if (rng.bounded(3) == 0)
                t.setReading(m, d, QString::number(7 + rng.bounded(200) / 100.0, 'f', 2));
    return t;
}

// Returns 0 for an empty list, and otherwise the upper middle value after sorting.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// Passes the run index to the work, so each run can change its input. Each run is timed alone and
// the median is returned.
double timeIt(int runs, const std::function<void(int)>& work)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work(i);
        ms.append(t.nsecsElapsed() / 1e6);
    }
    return median(ms);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // atoi turns nonsense into 0, and max(1, …) still makes one run. The default is 11 runs.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    QTemporaryDir temp;
    // A folder given as the second argument keeps the data root after exit. Otherwise the
    // temporary folder is removed.
    const QString root = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();
    QDir().mkpath(root + QStringLiteral("/install"));
    TPluginDir dir(root + QStringLiteral("/install"), QStringLiteral("Conditions"));
    dir.SetDataRoot(root);
    QDir().mkpath(dir.BooksDir);
    QDir().mkpath(dir.ConfigDir);

    QStringList tanks;
    for (int i = 0; i < Tanks; ++i)
        tanks.append(tankName(i));
    // The tank list is stored as quoted names joined by commas, as in "Tank 01","Tank 02".
    ProfileFile(dir.AppIniFile)
        .writeString(QStringLiteral("Application"), QStringLiteral("TaskLocations"),
                     QLatin1Char('"') + tanks.join(QStringLiteral("\",\"")) + QLatin1Char('"'));
    for (const QString& b : Books)
        if (!TextFile::write(dir.BooksDir + b + QStringLiteral(".ini"), QString()))
            return 1;

    QRandomGenerator rng(7);
    const ReadingsTable sample = randomTable(rng);
    // One picture is rendered once, then copied for every tank, year and log book: 600 copies.
    const QImage picture = ChartImage::render(ChartData::fromTable(sample, QStringLiteral("pH"), 2009));
    const QString pictureFile = temp.filePath(QStringLiteral("sample.jpg"));
    ChartPicture::write(picture, pictureFile);
    for (const QString& tank : tanks) {
        const ReadingsStore store(dir, tank);
        for (int year : Years) {
            for (const QString& b : Books) {
                if (!store.saveWithUnitFiles(randomTable(rng), b, year))
                    return 1;
                QFile::copy(pictureFile, store.ChartPictureName(b, year));
            }
        }
    }
    QTextStream out(stdout);
    ReportPages pages(dir);
    QElapsedTimer first;
    first.start();
    // The first build writes every page, so it is timed apart from the rebuilds below.
    pages.chemistryAround(2009, 2009);
    out << "data root: " << Tanks << " tanks x " << Books.size() << " log books x 3 years\n";
    out << "chemistry pages, first build (every page written): " << first.nsecsElapsed() / 1e6 << " ms\n";

    const double rebuild = timeIt(runs, [&](int) { pages.chemistryAround(2009, 2009); });
    out << "chemistry pages, rebuild of all three years (median of " << runs << "): " << rebuild << " ms\n";

    ReadingsTable table = randomTable(rng);
    const ChartRenderer render = [](const ChartData& d) { return ChartImage::render(d); };
    const double full = timeIt(runs, [&](int i) {
        // Changes one reading per run, so each save sees a different table. Run 2 stores "8.02".
        table.setReading(6, 15, QString::number(8 + i / 100.0));
        FullSave::run(dir, nullptr, {tankName(3), QStringLiteral("Alkalinity"), 2009, 2009, &table}, render);
    });
    out << "full save of one log book (median of " << runs << "): " << full << " ms (goal: under 100 ms)\n";

    // Renders and writes only the chart picture for the same table, to show its share of the full
    // save.
    const double picture650 = timeIt(runs, [&](int) {
        ChartPicture::write(render(ChartData::fromTable(table, QStringLiteral("Alkalinity"), 2009)),
                            temp.filePath(QStringLiteral("x.jpg")));
    });
    out << "  of which the chart picture (median): " << picture650 << " ms\n";

    // 20 years of weekly water changes for one tank.
    const QString waterTank = tankName(5);
    QList<conditions::WaterChange> changes;
    // Weekly changes from 6 January 1990 through the end of 2009.
    for (QDate day(1990, 1, 6); day.year() < 2010; day = day.addDays(7))
        changes.append(conditions::WaterLog::makeChange(day, 10 + rng.bounded(30)));
    if (!conditions::WaterLog::save(ReadingsStore(dir, waterTank).TankFolder() + QStringLiteral("water.txt"), changes))
        return 1;
    // Sets the tank's change volume in its "Tank_" section of the aquariums file.
    ProfileFile(dir.AquariumsIniFile)
        .writeInteger(QStringLiteral("Tank_") + waterTank, QStringLiteral("Change Volume"), 75);
    // The parent gives the view a fixed size to lay itself out in under the offscreen platform.
    QWidget panel;
    panel.resize(1100, 700);
    TfrmWater water(dir, &panel);
    water.setGeometry(panel.rect());
    const double waterOpen = timeIt(runs, [&](int) { water.Open(waterTank, QStringLiteral("Water Change")); });
    out << "opening \"Water Change\" with " << changes.size() << " changes (median of " << runs << "): " << waterOpen
        << " ms (goal: under 100 ms)\n";

    const conditions::GraphInputs graphInputs{waterTank, QStringLiteral("pH"),       2009, Books,
                                              QString(), QStringLiteral("8.1 - 8.4")};
    bool limitsWritten = true;
    // The graph window is built inside each timed run, so construction counts toward the time.
    const double graphOpen = timeIt(runs, [&](int) {
        conditions::TfrmGraph graph(dir, graphInputs, &panel);
        graph.ReadLimits();
        graph.Prepare();
        // Combined with AND across runs, so one failed write ends with 1 after the timing.
        limitsWritten = graph.WriteLimits().ok() && limitsWritten;
    });
    if (!limitsWritten)
        return 1;
    out << "opening \"Graph\" (median of " << runs << "): " << graphOpen << " ms (goal: under 100 ms)\n";
    return 0;
}
