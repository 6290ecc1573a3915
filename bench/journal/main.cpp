// A journal of 5,000 entries: times opening the Notes view (list filled, newest entry
// shown) and writing the journal page. The goal is under 100 ms for each.
// Usage: QT_QPA_PLATFORM=offscreen bench_journal   (prints, never asserts)
#include "foundation/DateFormat.h"
#include "host/core/Journal.h"
#include "host/core/JournalMarkup.h"
#include "host/core/SqliteDb.h"
#include "host/ui/NotesPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <algorithm>

using namespace foundation;
using namespace tidewell;

using namespace tidewell;

namespace {
constexpr int Entries = 5000;
constexpr int Rounds = 7;

// Inserts every row inside one transaction that is committed at the end. Any failed step returns
// false without committing.
bool fill(const QString& blogDir)
{
    Journal journal(blogDir);
    if (!journal.ensureDatabase())
        return false;
    SqliteDb db;
    if (!db.open(journal.databasePath()) || !db.beginTransaction())
        return false;
    // The fixed seed gives the same journal on every run.
    QRandomGenerator rng(7);
    const QDate first(2010, 1, 1);
    // Starts at 1, so the last insert is entry 4999, whose title the view check expects. Entries
    // share days three at a time: i = 4999 falls 1666 days after the first day.
    for (int i = 1; i < Entries; ++i) {
        const QDate day = first.addDays(i / 3);
        QString notes = QStringLiteral("Water change of %1 litres, pH %2. [url=http://example.org/%3]log[/url] "
                                       "<b>corals</b> \"fine\".\n")
                            .arg(rng.bounded(100))
                            .arg(7.5 + rng.bounded(100) / 100.0)
                            .arg(i);
        // Each note holds one to four copies of the sentence, to vary entry sizes.
        notes = notes.repeated(1 + int(rng.bounded(4)));
        if (!db.exec(QStringLiteral("INSERT INTO TBlog(Title,OtherID,ADate,ADateName,Notes) VALUES (?,?,?,?,?)"),
                     {JournalMarkup::encode(QStringLiteral("Entry \"%1\"").arg(i)), qint64(rng.bounded(5000)),
                      double(DateFormat::toDaySerial(day)),
                      DateFormat::format(QStringLiteral("mmm d, yyyy"), day, DateFormat::Names::English),
                      JournalMarkup::encode(notes).toUtf8()}))
            return false;
    }
    return db.commit();
}

// Takes the list by value, so sorting does not reorder the caller's list. It returns the upper
// middle value, which is index 3 of Rounds = 7 values. An empty list is not handled.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString blogDir = dir.path() + QStringLiteral("/blog/");
    if (!fill(blogDir)) {
        out << "could not build the journal\n";
        return 1;
    }
    NotesPage page;
    page.resize(900, 600);
    page.show();
    QList<double> open;
    QList<double> write;
    QList<double> build;
    // Each round reopens the same journal in the same page, so the median covers repeated opens.
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        page.OpenJournal(blogDir);
        open.append(timer.nsecsElapsed() / 1e6);
        // The widgets are looked up by object name, and the result is used without a null check.
        const auto* list = page.findChild<QTreeWidget*>(QStringLiteral("vl"));
        const auto* title = page.findChild<QLineEdit*>(QStringLiteral("ebName"));
        // Requires every entry to be listed and the newest title to be shown before any timing
        // counts.
        if (list->topLevelItemCount() != Entries || title->text() != QStringLiteral("Entry \"%1\"").arg(Entries - 1)) {
            out << "the view did not show the journal\n";
            return 1;
        }
        timer.restart();
        if (const foundation::SaveResult saved = page.journal()->WriteJournalPage(); !saved) {
            out << "could not write the page: " << saved.message() << '\n';
            return 1;
        }
        write.append(timer.nsecsElapsed() / 1e6);
        timer.restart();
        // Built again under its own timer, to show how much of the page write is reading and
        // converting.
        if (!page.journal()->journalPage())
            return 1;
        build.append(timer.nsecsElapsed() / 1e6);
        // Lets pending events run between rounds, so they do not land in the next round's timing.
        QApplication::processEvents();
    }
    out << "journal of " << Entries << " entries, median of " << Rounds << " rounds\n";
    out << "  open the Notes view:    " << QString::number(median(open), 'f', 1) << " ms (goal < 100)\n";
    out << "  write the journal page: " << QString::number(median(write), 'f', 1) << " ms (goal < 100)\n";
    out << "    of which reading and converting: " << QString::number(median(build), 'f', 1) << " ms\n";
    return 0;
}
