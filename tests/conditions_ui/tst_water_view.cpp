/*
 * Tests the water-change view and dialog against a fresh data folder from MonitorFixture. History
 * lines written to the tank's water.txt and a change volume written to the aquariums ini feed the
 * view's model. Each test then reads the list, labels, score, sheet and the files the view writes.
 * Opening also writes a CSV sheet, two JPEG pictures and a report page. A file-size limit stands
 * in for a full disk, so the failure paths can be checked. Each test gets a new fixture in init(),
 * and cleanup() deletes the view before the fixture that owns its parent panel.
 */
#include "tests/conditions_ui/MonitorFixture.h"

#include "conditions/core/ReadingsStore.h"
#include "conditions/ui/TfrmChangeWater.h"
#include "conditions/ui/TfrmWater.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace conditions;
using namespace foundation;
using namespace platform;

using namespace conditions;

// The water-change page, tested against history files and tank values written straight to disk
// before each open.
class TestWaterView : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonitorFixture> f;
    // Parented to the fixture's panel but deleted by hand in open() and cleanup(), so it never
    // outlives the fixture.
    TfrmWater* view = nullptr;

    QString tankFile(const QString& tank, const QString& name) const
    {
        // The tank folder comes from ReadingsStore, so the tests write and read the same files the
        // view uses.
        return ReadingsStore(*f->dir, tank).TankFolder() + name;
    }
    // Creates the tank folder first, because writing the history fails when its folder is missing.
    void history(const QString& tank, const QStringList& lines)
    {
        QDir().mkpath(ReadingsStore(*f->dir, tank).TankFolder());
        QVERIFY(TextFile::writeLines(tankFile(tank, QStringLiteral("water.txt")), lines));
    }
    // Sets the tank's change volume and its unit under "Tank_<name>", which the view uses to
    // convert percentages into amounts.
    void volume(const QString& tank, int value, const QString& unit = QStringLiteral("Gallons"))
    {
        ProfileFile ini(f->dir->AquariumsIniFile);
        ini.writeInteger(QStringLiteral("Tank_") + tank, QStringLiteral("Change Volume"), value);
        ini.writeString(QStringLiteral("Tank_") + tank, QStringLiteral("Internal Volume_units"), unit);
    }
    TfrmWater* open(const QString& tank)
    {
        // Deleting the old view first makes every open() read its state from disk again.
        delete view;
        view = new TfrmWater(*f->dir, &f->panel, f->log.get());
        view->setGeometry(f->panel.rect());
        view->Open(tank, QStringLiteral("Water Change"));
        view->show();
        f->panel.show();
        return view;
    }
    QTreeWidget* list() const { return view->findChild<QTreeWidget*>(QStringLiteral("lvWater")); }

private slots:
    void init()
    {
        f = std::make_unique<MonitorFixture>();
        f->freshData();
    }
    void cleanup()
    {
        delete view;
        view = nullptr;
        f.reset();
    }

    void openShowsTheModel()
    {
        // After 50% and then 50%, the expected 75% clean water for two changes matches each change
        // replacing that share of the water.
        history(QStringLiteral("Reef"), {"2025/01/01=50%", "2025/01/08=50%", "2025/01/15=90%"});
        volume(QStringLiteral("Reef"), 100);
        open(QStringLiteral("Reef"));
        QCOMPARE(list()->topLevelItemCount(), 3);
        QCOMPARE(list()->headerItem()->text(0), QStringLiteral("#   Date"));
        QCOMPARE(list()->topLevelItem(1)->text(0), QStringLiteral(" 2.  Jan 8, 2025"));
        // The amount is the row's percentage of the 100-gallon volume: 50% gives 50 Gallons.
        QCOMPARE(list()->topLevelItem(1)->text(1), QStringLiteral("50%    50 Gallons"));
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("lblBasedOn"))->text(),
                 QStringLiteral("Based on tank volume of 100 Gallons"));
        // The last row is selected: 90 % after 25 % left brings the model back to a fresh tank.
        QCOMPARE(view->cleanText(), QStringLiteral("Clean Water: 100%"));
        QVERIFY(view->summary().startsWith(QStringLiteral("After 3 changes, in 14 days, the water is 100% clean.")));
        // S = 190, V = 100, D = 14: about 407 % a month.
        QCOMPARE(view->score(), QStringLiteral("A+"));

        // A click on the second row evaluates the first two changes.
        QTreeWidgetItem* second = list()->topLevelItem(1);
        // Clicks the centre of the second row's rectangle, so selection goes through the list's
        // own mouse handling.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(second).center());
        QCOMPARE(view->cleanText(), QStringLiteral("Clean Water: 75%"));
        QCOMPARE(view->chartTitle(),
                 QStringLiteral("2 changes: 75% clean water, 75 Gallons of pure clean water remaining"));

        // Opening saved the sheet, both pictures and the report page.
        QVERIFY(QFileInfo::exists(tankFile(QStringLiteral("Reef"), QStringLiteral("water.csv"))));
        // Both pictures must really be JPEG data of useful width; a file that merely exists would
        // not pass.
        for (const QString& suffix : {QStringLiteral("_watergraph.jpg"), QStringLiteral("_tanklevel.jpg")}) {
            QImageReader reader(f->dir->ReportImageDir + QStringLiteral("Reef") + suffix);
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            QVERIFY(reader.size().width() > 100);
        }
        QVERIFY(QFileInfo::exists(f->dir->ReportDir + QStringLiteral("Reef-waterchange.html")));
        // The view is resized with its panel, and events are processed before each shot so the
        // layout settles first.
        f->panel.resize(1100, 700);
        view->setGeometry(f->panel.rect());
        QApplication::processEvents();
        QVERIFY(Screenshot::save(*view, QStringLiteral("water_view.png")));
        f->panel.resize(1400, 900);
        view->setGeometry(f->panel.rect());
        QApplication::processEvents();
        QVERIFY(Screenshot::save(*view, QStringLiteral("water_view_1400.png")));
    }

    // The page the host gives a view in its first window (821 x 608) scrolls rather than cut.
    void fitsTheHostsFirstWindow()
    {
        // Uses the same three-change history as above, in a 620 x 500 panel that forces the page
        // to scroll.
        history(QStringLiteral("Reef"), {"2025/01/01=50%", "2025/01/08=50%", "2025/01/15=90%"});
        volume(QStringLiteral("Reef"), 100);
        f->panel.resize(620, 500);
        open(QStringLiteral("Reef"));
        QApplication::processEvents();
        QVERIFY(Screenshot::save(*view, QStringLiteral("water_view_host_default.png")));
        const QStringList squeezed = LayoutCheck::squeezed(*view);
        QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join(u'\n')));
        auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("pgWaterScroll"));
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(Screenshot::save(*view, QStringLiteral("water_view_host_default_end.png")));
    }

    // The new changes must be placed in date order. A change on a date already in the history goes
    // after the existing entry, as 10% follows 30% on March 1.
    void addKeepsDateOrderAndReport()
    {
        history(QStringLiteral("Reef"), {"2025/01/01=20%", "2025/03/01=30%"});
        volume(QStringLiteral("Reef"), 50);
        open(QStringLiteral("Reef"));
        view->AddChange(QDate(2025, 2, 1), 25);
        view->AddChange(QDate(2025, 3, 1), 10);
        QCOMPARE(
            TextFile::readLines(tankFile(QStringLiteral("Reef"), QStringLiteral("water.txt"))).value_or(QStringList()),
            (QStringList{"2025/01/01=20%", "2025/02/01=25%", "2025/03/01=30%", "2025/03/01=10%"}));
        // The entry added last is the one selected, even though it lands inside the list.
        QCOMPARE(list()->currentItem(), list()->topLevelItem(3));
        const QString page = MonitorFixture::fileText(f->dir->ReportDir + QStringLiteral("Reef-waterchange.html"));
        const qsizetype jan = page.indexOf(QStringLiteral("<tr><td>Jan 1, 2025</td><td>20%</td></tr>"));
        const qsizetype feb = page.indexOf(QStringLiteral("<tr><td>Feb 1, 2025</td><td>25%</td></tr>"));
        const qsizetype mar = page.indexOf(QStringLiteral("<tr><td>Mar 1, 2025</td><td>10%</td></tr>"));
        // Positions must be above 0 and increase, so the rows must both appear in the report and
        // appear in date order.
        QVERIFY(jan > 0 && feb > jan && mar > feb);
        // The sheet follows the history.
        QCOMPARE(view->sheet().cell(2, 5), QStringLiteral("Feb 1, 2025"));
        // 25% of 50 gallons is 12.5, which the sheet shows as 13.
        QCOMPARE(view->sheet().cell(4, 5), QStringLiteral("13")); // 25 % of 50 gallons
        QCOMPARE(view->sheet().cell(8, 3), QStringLiteral("85 Gallons"));
    }

    // A disk that takes no more: the change stays in the list, the history file keeps what it
    // held, and the message names it.
    void failedSaveNamesTheFile()
    {
        // 28 dated lines make a history file large enough that one more line must push it past the
        // size limit.
        QStringList lines;
        for (int day = 1; day <= 28; ++day)
            lines << QStringLiteral("2024/01/%1=10%").arg(day, 2, 10, QLatin1Char('0'));
        history(QStringLiteral("Reef"), lines);
        open(QStringLiteral("Reef"));
        const QString file = tankFile(QStringLiteral("Reef"), QStringLiteral("water.txt"));
        const QByteArray before = TestFiles::read(file);
        ScopedScriptedDialogs answers;
        {
            // The limit is set to the file's current size for this block only, so writing the
            // longer history fails and the limit is lifted when the block ends.
            FileSizeLimit limit(before.size());
            QVERIFY(limit.active());
            view->AddChange(QDate(2025, 2, 1), 25);
        }
        QCOMPARE(list()->topLevelItemCount(), lines.size() + 1);
        // The file must be byte for byte what it was, so a failed save may not truncate or partly
        // overwrite it.
        QCOMPARE(TestFiles::read(file), before);
        QVERIFY(!answers.messages.isEmpty());
        QVERIFY2(answers.messages.first().text.startsWith(QStringLiteral("Could not save: ") + file),
                 qPrintable(answers.messages.first().text));
        // The next save, with room again, writes the change.
        view->Save();
        QCOMPARE(TextFile::readLines(file).value_or(QStringList()).size(), lines.size() + 1);
    }

    // Tank values from the change dialog that the disk does not take: the change is taken,
    // the message names "aquariums.ini", which keeps the values it had.
    void tankValuesThatCannotBeWrittenAreReported()
    {
        volume(QStringLiteral("Reef"), 200);
        TfrmChangeWater dialog(*f->dir, QStringLiteral("Reef"), &f->panel);
        dialog.setPercent(30);
        dialog.setTankVolume(150);
        ScopedScriptedDialogs answers;
        {
            // An 8-byte limit leaves no room to rewrite the aquariums ini while the dialog
            // accepts.
            FileSizeLimit limit(8);
            QVERIFY(limit.active());
            dialog.accept();
        }
        // The dialog still closes as accepted, and the stored change volume stays at 200 instead
        // of the typed 150.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(answers.messages.size(), 1);
        QCOMPARE(answers.messages.at(0).text, QStringLiteral("Could not save: ") + f->dir->AquariumsIniFile);
        QCOMPARE(ProfileFile(f->dir->AquariumsIniFile)
                     .readString(QStringLiteral("Tank_Reef"), QStringLiteral("Change Volume")),
                 QStringLiteral("200"));
    }

    void deletingTheLastEntryEmptiesTheFile()
    {
        history(QStringLiteral("Reef"), {"2025/01/01=20%"});
        open(QStringLiteral("Reef"));
        // With one entry, a delete must leave an empty history file, not remove it.
        view->DeleteClick();
        QCOMPARE(list()->topLevelItemCount(), 0);
        // The "x" fallback means a missing or unreadable file fails this check; only an existing,
        // empty file passes.
        QCOMPARE(
            TextFile::read(tankFile(QStringLiteral("Reef"), QStringLiteral("water.txt"))).value_or(QStringLiteral("x")),
            QString());
        view->DeleteClick(); // nothing left: nothing happens
        // Reopened, the tank has no history, and opening writes no history file.
        QFile::remove(tankFile(QStringLiteral("Reef"), QStringLiteral("water.txt")));
        open(QStringLiteral("Reef"));
        QVERIFY(!QFileInfo::exists(tankFile(QStringLiteral("Reef"), QStringLiteral("water.txt"))));
        // With no changes there is nothing to grade, so the score is "?".
        QCOMPARE(view->score(), QStringLiteral("?"));
    }

    void junkHistoryLinesAreSkippedAndLogged()
    {
        QDir().mkpath(ReadingsStore(*f->dir, QStringLiteral("Reef")).TankFolder());
        QByteArray junk("2025/01/01=20%\r\n\xff\xfe junk\r\n2025/99/99=abc%\r\n2025/02/01=500%\r\n");
        QVERIFY(TextFile::writeBytes(tankFile(QStringLiteral("Reef"), QStringLiteral("water.txt")), junk));
        // The saved sheet is also made unreadable, with a very long row and an unterminated quote;
        // opening must still succeed.
        QVERIFY(TextFile::writeBytes(tankFile(QStringLiteral("Reef"), QStringLiteral("water.csv")),
                                     QByteArray(5000, ',') + "\r\n\"unterminated\r\n"));
        volume(QStringLiteral("Reef"), 100);
        open(QStringLiteral("Reef"));
        QCOMPARE(list()->topLevelItemCount(), 1);
        const QString logged = MonitorFixture::fileText(f->log->CurrentFile());
        for (const char* line : {"line 2 skipped", "line 3 skipped", "line 4 skipped"})
            QVERIFY2(logged.contains(QLatin1String(line)), qPrintable(logged));
        // Opening changes nothing in the history, so its file is left as it is.
        QCOMPARE(TestFiles::read(tankFile(QStringLiteral("Reef"), QStringLiteral("water.txt"))), junk);
        // The sheet page and the save run after the junk is skipped, and the saved sheet must
        // contain no non-finite number.
        view->ChartClick();
        view->Save();
        const QString saved = MonitorFixture::fileText(tankFile(QStringLiteral("Reef"), QStringLiteral("water.csv")));
        QVERIFY(!saved.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
        QVERIFY(!saved.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
        // After the save, the history file must still load as the single valid change.
        QCOMPARE(WaterLog::load(tankFile(QStringLiteral("Reef"), QStringLiteral("water.txt"))).size(), 1);
    }

    void unsafeTankNameWritesNothing()
    {
        // A tank name that climbs out of the data folder must write nothing there. The added
        // change is not kept in the list either.
        open(QStringLiteral("../escape"));
        view->AddChange(QDate(2025, 1, 1), 20);
        view->Save();
        QVERIFY(!QFileInfo::exists(f->dir->DataDir + QStringLiteral("../escape")));
        QCOMPARE(list()->topLevelItemCount(), 0);
    }

    void sheetPage()
    {
        history(QStringLiteral("Reef"), {"2025/01/01=20%", "2025/01/31=40%"});
        volume(QStringLiteral("Reef"), 100, QStringLiteral("Litres"));
        open(QStringLiteral("Reef"));
        view->ChartClick();
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("lblSheetTitle"))->text(),
                 QStringLiteral("Water Change History"));
        auto* grid = view->findChild<QTableWidget*>(QStringLiteral("gridWater"));
        // The grid is read at row 2, column 9 here, while the comment gives the sheet cell as (10,
        // 3).
        QCOMPARE(grid->item(2, 9)->text(), QStringLiteral("1"));     // Times Changed, (10, 3)
        // 20% plus 40% of 100 litres is 60 litres, spread over the 30 days from Jan 1 to Jan 31,
        // which gives 2.00 a day.
        QCOMPARE(grid->item(2, 11)->text(), QStringLiteral("2.00")); // 60 litres in 30 days
        QCOMPARE(grid->columnWidth(1), 128);
        // A cell typed by the user survives Calculate and the save.
        grid->setItem(20, 20, new QTableWidgetItem(QStringLiteral("my note")));
        view->CalculateClick();
        view->Save();
        QVERIFY(MonitorFixture::fileText(tankFile(QStringLiteral("Reef"), QStringLiteral("water.csv")))
                    .contains(QStringLiteral("my note")));
        QVERIFY(Screenshot::save(*view, QStringLiteral("water_sheet.png")));
        view->BackClick();
        QCOMPARE(view->PageControl()->currentIndex(), 0);
    }

    void dialog()
    {
        volume(QStringLiteral("Reef"), 200);
        ProfileFile(f->dir->AquariumsIniFile)
            .writeString(QStringLiteral("Tank_Reef"), QStringLiteral("Kind"), QStringLiteral("Saltwater"));
        TfrmChangeWater dialog(*f->dir, QStringLiteral("Reef"), &f->panel);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Water Change"));
        // A new dialog starts at 5%, with the fixture's fixed today of June 15 as its date.
        QCOMPARE(dialog.percent(), 5);
        QCOMPARE(dialog.changeDate(), QDate(MonitorFixture::Year, 6, 15));
        QCOMPARE(dialog.tankSizeText(), QStringLiteral("200 Gallons"));
        dialog.setPercent(25);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblPercent"))->text(), QStringLiteral("25%"));
        // 25% of the 200-gallon tank is shown with one decimal as 50.0 Gallons.
        QCOMPARE(dialog.changedText(), QStringLiteral("50.0 Gallons"));
        QCOMPARE(dialog.saltText(), QStringLiteral("To maintain salinity at 35ppt add 14.6 lbs of salt mix"));
        dialog.show();
        QVERIFY(Screenshot::save(dialog, QStringLiteral("water_dialog.png")));

        // The date picker goes no further than today; a change of nothing is refused with a
        // message and the dialog stays open.
        ScopedScriptedDialogs answers;
        // June 16 is after the fixture's today, so the date picker keeps June 15.
        dialog.setChangeDate(QDate(MonitorFixture::Year, 6, 16));
        QCOMPARE(dialog.changeDate(), QDate(MonitorFixture::Year, 6, 15));
        dialog.setPercent(0);
        dialog.setChangeDate(QDate(MonitorFixture::Year, 6, 1));
        // A 0% change makes accept() show one message and leave the dialog rejected instead of
        // accepted.
        dialog.accept();
        QCOMPARE(answers.messages.size(), 1);
        QCOMPARE(answers.messages.at(0).text, QStringLiteral("Drag the bar down to set water change size"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.setPercent(30);
        dialog.setTankVolume(150);
        // An accepted change writes the typed tank volume of 150 and leaves the tank's Kind as it
        // was.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(ProfileFile(f->dir->AquariumsIniFile)
                     .readInteger(QStringLiteral("Tank_Reef"), QStringLiteral("Change Volume"), 0),
                 150);
        QCOMPARE(ProfileFile(f->dir->AquariumsIniFile).readString(QStringLiteral("Tank_Reef"), QStringLiteral("Kind")),
                 QStringLiteral("Saltwater"));
    }
};

QTEST_MAIN(TestWaterView)

#include "tst_water_view.moc"
