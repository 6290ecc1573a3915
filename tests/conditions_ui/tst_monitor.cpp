/*
 * Drives the readings window through its widgets and checks what each action leaves on disk under
 * a private data root. Each test gets a new MonitorFixture from init, opens a tank, types into the
 * grid or clicks buttons, then reads the files back through ReadingsStore or the fixture's
 * readings helper. ScopedScriptedDialogs answers queued questions and records every message and
 * question. Dialogs that run modally are handled by arming whenModal before the click that opens
 * them. Data-driven tests pair a _data slot with its test slot, and QTest runs the test once per
 * row.
 */
#include "tests/conditions_ui/MonitorFixture.h"

#include "conditions/core/ReadingsStore.h"
#include "conditions/ui/DosePage.h"
#include "conditions/ui/NotePage.h"
#include "conditions/ui/ReadingsChart.h"
#include "conditions/ui/ReadingsGrid.h"
#include "conditions/ui/TQuickAdd.h"
#include "conditions/ui/TfrmMonitor.h"
#include "conditions/ui/Tfrmnote.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace conditions;
using namespace foundation;
using namespace platform;

// The readings window driven through its widgets against a private data root.
class TestMonitor : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonitorFixture> f;

    // A new store over the fixture's data root for the named tank, Reef unless another is given.
    ReadingsStore store(const QString& tank = QStringLiteral("Reef")) const { return ReadingsStore(*f->dir, tank); }
    void click(const QString& name) { QTest::mouseClick(f->find<QPushButton>(name), Qt::LeftButton); }

    // Runs action once the next modal dialog is up.
    template <typename Action> static void whenModal(Action action)
    {
        // Must be armed before the click that opens the dialog, because a modal dialog holds that
        // click until the action closes it. The action gets the dialog as a widget pointer and is
        // expected to accept or reject it.
        ModalScript::onNext<QDialog>([action](QDialog& modal) { action(&modal); });
    }

private slots:
    void init()
    {
        // A new fixture per test keeps one test's files out of the next; cleanup destroys it
        // again.
        f = std::make_unique<MonitorFixture>();
        f->freshData();
    }
    void cleanup() { f.reset(); }

    void opensOnTheFirstLogBookOfThisYear()
    {
        // Opening picks this year and the first log book, Alkalinity, and creates the tank folder
        // under the data root.
        TfrmMonitor* w = f->open("Reef");
        QCOMPARE(w->Year(), MonitorFixture::Year);
        QCOMPARE(w->Parameter(), QString("Alkalinity"));
        QVERIFY(w->Loaded());
        QVERIFY(!w->dirty());
        QVERIFY(QDir(f->dir->DataDir + "Reef").exists());
        // Alkalinity has units, so the unit box starts on dKH and the convert button is shown.
        QCOMPARE(f->find<QComboBox>("cboUnit")->currentText(), QString("dKH"));
        QCOMPARE(f->find<QLineEdit>("recommended1")->text(), QString("8 - 11 dKH"));
        QVERIFY(!f->find<QPushButton>("btnConvert")->isHidden());
        // pH has no units: no unit bar, no converted pages.
        f->chooseBook("pH");
        QCOMPARE(w->Parameter(), QString("pH"));
        QVERIFY(f->find<QWidget>("cboUnit")->isHidden());
        QVERIFY(f->find<QPushButton>("btnConvert")->isHidden());
    }

    void typedCellsAreChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("number") << "8.2"
                                << "8.2";
        QTest::newRow("comma") << "8,2"
                               << "8.2";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("negative") << "-2"
                                  << "-2";
        QTest::newRow("text") << "abc"
                              << "";
        QTest::newRow("-999") << "-999"
                              << "";
    }
    // Each row types into March 14. Accepted input is stored with a point, so "8,2" becomes "8.2".
    // Text and -999 both leave the cell empty.
    void typedCellsAreChecked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        f->open("Reef");
        f->type(3, 14, typed);
        QCOMPARE(f->grid()->table().reading(3, 14), stored);
        // March 14 appears at grid item row 13, column 3, so item indices differ from
        // reading(month, day).
        QCOMPARE(f->grid()->item(13, 3)->text(), stored);
        QVERIFY(f->window->dirty());
        // Every edit reaches the current unit's file at once.
        const ReadingsTable unitFile =
            ReadingsStore::readTable(store().UnitFileName("Alkalinity", MonitorFixture::Year, "dKH"));
        QCOMPARE(unitFile.reading(3, 14), stored);
    }

    void leavingTheGridSavesEverything()
    {
        f->open("Reef");
        f->activate();
        f->type(3, 14, "8.2");
        f->type(3, 15, "0");
        f->type(3, 16, "-2");
        QVERIFY(f->window->dirty());
        // Leaving the grid runs the full save: the readings file, every unit file, the chart
        // picture and both reports. It then clears the dirty flag.
        f->leaveGrid();
        QVERIFY(!f->window->dirty());
        const int y = MonitorFixture::Year;
        const ReadingsStore s = store();
        QCOMPARE(f->readings("Reef", "Alkalinity", y).reading(3, 14), QString("8.2"));
        // The 8.2 dKH reading is converted into the other unit files and rounded there: 146.8 ppm
        // and 2.95 mEq/L.
        QCOMPARE(ReadingsStore::readTable(s.UnitFileName("Alkalinity", y, "ppm")).reading(3, 14), QString("146.8"));
        QCOMPARE(ReadingsStore::readTable(s.UnitFileName("Alkalinity", y, "mEq/L")).reading(3, 14), QString("2.95"));
        QVERIFY(QFile::exists(s.ChartPictureName("Alkalinity", y)));
        QVERIFY(QFile::exists(f->dir->ReportDir + QString("Reef-Alkalinity-%1.html").arg(y)));
        QVERIFY(QFile::exists(f->dir->ReportDir + "Reef-chemistry.html"));
        // Zero is plotted, a negative reading is kept but not plotted.
        QCOMPARE(f->readings("Reef", "Alkalinity", y).reading(3, 16), QString("-2"));
        // Two points are plotted, 8.2 on the 14th and 0 on the 15th; the -2 on the 16th is left
        // out.
        QCOMPARE(f->window->Chart()->readings().size(), 2);
    }

    void closingOrHidingSavesUnsavedEdits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close") << "close";
        QTest::newRow("hide") << "hide";
        QTest::newRow("delete") << "delete";
        QTest::newRow("panel hidden") << "panel";
    }
    // The readings file must not exist before the window goes, so only the save triggered by
    // closing, hiding, deleting or hiding the panel can have written the 7.7.
    void closingOrHidingSavesUnsavedEdits()
    {
        QFETCH(QString, how);
        f->open("Reef");
        // The panel is shown first so that hiding it in the "panel" row is a real change.
        f->panel.show();
        f->type(5, 2, "7.7");
        const QString readings = store().ReadingsFileName("Alkalinity", MonitorFixture::Year);
        QVERIFY(!QFile::exists(readings));
        if (how == "close")
            f->window->close();
        else if (how == "hide")
            f->window->hide();
        else if (how == "panel")
            f->panel.hide();
        else
            f->closeWindow();
        QCOMPARE(f->readings("Reef", "Alkalinity", MonitorFixture::Year).reading(5, 2), QString("7.7"));
    }

    void switchingBooksAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes saves") << true;
        QTest::newRow("no forgets") << false;
    }
    // One queued answer covers the single save question asked before Calcium loads.
    void switchingBooksAsksFirst()
    {
        QFETCH(bool, yes);
        ScopedScriptedDialogs dialogs;
        dialogs.queueAnswer(yes ? Dialogs::Yes : Dialogs::No);
        f->open("Reef");
        f->type(5, 2, "7.7");
        f->chooseBook("Calcium");
        QCOMPARE(dialogs.questions, QStringList{QString("Alkalinity %1: Save Changes?").arg(MonitorFixture::Year)});
        QCOMPARE(f->window->Parameter(), QString("Calcium"));
        QVERIFY(!f->window->dirty());
        // The Alkalinity readings file exists only after a Yes; either way the new book starts
        // clean.
        QCOMPARE(QFile::exists(store().ReadingsFileName("Alkalinity", MonitorFixture::Year)), yes);
        // A "No" is final: closing afterwards writes nothing more.
        f->closeWindow();
        QCOMPARE(QFile::exists(store().ReadingsFileName("Alkalinity", MonitorFixture::Year)), yes);
    }

    void yearButtonsLoadOtherYears()
    {
        // A 2024 book with one reading is written before opening, so the previous-year button has
        // data to load.
        ReadingsTable old;
        old.setReading(1, 1, "9.1");
        QVERIFY(store().createYearFolder(2024));
        QVERIFY(ReadingsStore::SaveTable(old, store().ReadingsFileName("Alkalinity", 2024)));
        f->open("Reef");
        QTest::mouseClick(f->find<QWidget>("btnYearPrev"), Qt::LeftButton);
        QCOMPARE(f->window->Year(), 2024);
        QCOMPARE(f->grid()->table().reading(1, 1), QString("9.1"));
        QTest::mouseClick(f->find<QWidget>("btnYearNext"), Qt::LeftButton);
        // Going forward again leaves 2024, and the table no longer holds its 9.1.
        QCOMPARE(f->grid()->table().reading(1, 1), QString());
    }

    void notesAreWrittenShownAndDeleted()
    {
        ScopedScriptedDialogs dialogs;
        f->open("Reef");
        // With no cell selected, the note button only shows a message; that message is checked by
        // its prefix.
        click("btnNote");
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].text.startsWith("Select a cell in the table first."));
        // Typing 8 first lets the note viewer later show the day's reading next to the note.
        f->type(4, 9, "8");
        f->grid()->selectDay(4, 9);
        click("btnNote");
        auto* page = f->find<NotePage>("pagenote");
        QVERIFY(page->isVisible());
        QCOMPARE(page->Caption->text(), QString("Apr 09, %1 note:").arg(MonitorFixture::Year));
        page->Memo->setPlainText("Dosed a little buffer\nCorals open");
        click("btnNoteSave");
        const QString file = store().NoteFileName("Alkalinity", MonitorFixture::Year, 4, 9);
        QVERIFY(QFile::exists(file));
        // Saving a note sets the day's hasNote flag and gives the cell the note background.
        QVERIFY(f->grid()->table().flags(4, 9).hasNote);
        QCOMPARE(f->grid()->backgroundOf(4, 9), QColor(204, 231, 255));

        QString shownTitle;
        QString shownText;
        // Records the viewer's title and text, then rejects it so the view-all click returns.
        whenModal([&](QWidget* modal) {
            auto* notes = qobject_cast<Tfrmnote*>(modal);
            QVERIFY(notes);
            shownTitle = notes->title();
            shownText = notes->text();
            notes->reject();
        });
        click("btnNoteViewAll");
        // The title is year, parameter and unit. Each entry is headed by its date and carries the
        // day's reading with its unit.
        QCOMPARE(shownTitle, QString("%1 Alkalinity (dKH)").arg(MonitorFixture::Year));
        QVERIFY2(shownText.contains(QString("[Apr 9, %1]").arg(MonitorFixture::Year)), qPrintable(shownText));
        QVERIFY(shownText.contains("Reading: 8 dKH"));
        QVERIFY(shownText.contains("Corals open"));

        // Deleting removes the note file, clears the flag and confirms with a message.
        click("btnNoteDelete");
        QVERIFY(!QFile::exists(file));
        QVERIFY(!f->grid()->table().flags(4, 9).hasNote);
        QCOMPARE(dialogs.messages.last().text, QString("Note has been Deleted"));
    }

    void aNoteLeftOpenIsKeptOnClose()
    {
        f->open("Reef");
        f->grid()->selectDay(2, 3);
        click("btnNote");
        f->find<NotePage>("pagenote")->Memo->setPlainText("Cloudy water");
        // A memo typed but never saved is still written when the window closes.
        f->closeWindow();
        QCOMPARE(store().LoadNote("Alkalinity", MonitorFixture::Year, 2, 3), QString("Cloudy water"));
    }

    void doses_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("amount1");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("written");
        QTest::newRow("saved") << 3 << 14 << "12.5"
                               << "" << true;
        QTest::newRow("no such day") << 2 << 30 << "12.5"
                                     << "Not a valid date for this month" << false;
        QTest::newRow("zero amounts") << 3 << 14 << "0"
                                      << "Not Saved....Amounts are Zero. Enter a non zero value." << false;
    }
    // The rows cover a saved dose, February 30, and a zero amount. Each rejection shows exactly
    // one message and writes no dose file.
    void doses()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, amount1);
        QFETCH(QString, message);
        QFETCH(bool, written);
        ScopedScriptedDialogs dialogs;
        f->open("Reef");
        f->grid()->selectDay(month, day);
        click("btnDose");
        auto* page = f->find<DosePage>("pageDose");
        // Only a visible page is filled; the message and file checks below hold either way.
        if (page->isVisible()) {
            QCOMPARE(page->Question->text(), QString("What did you dose this day to change 'Alkalinity'?"));
            page->Substance1->setCurrentText("Buffer");
            page->Amount1->setText(amount1);
            click("btnDoseSave");
        }
        const QStringList shown = [&] {
            QStringList texts;
            for (const auto& m : dialogs.messages)
                texts.append(m.text);
            return texts;
        }();
        QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
        const QString file = store().DoseFileName("Alkalinity", MonitorFixture::Year);
        QCOMPARE(QFile::exists(file), written);
        if (!written)
            return;
        QVERIFY(page->DateLabel->text().endsWith(" data saved "));
        QVERIFY(f->grid()->table().flags(month, day).HasDose);
        const DoseRecord record = store().LoadDose("Alkalinity", MonitorFixture::Year, month, day);
        QCOMPARE(record.Substance1, QString("Buffer"));
        // The amount is stored with two decimals, so 12.5 becomes 12.50.
        QCOMPARE(record.Amount1, QString("12.50"));
        // "clear" unmarks the day but leaves the file alone.
        click("btnDoseClear");
        QVERIFY(!f->grid()->table().flags(month, day).HasDose);
        QCOMPARE(store().LoadDose("Alkalinity", MonitorFixture::Year, month, day).Amount1, QString("12.50"));
    }

    // One quick-add entry on February 20 feeds several books. pH and Temperature are saved, the
    // blank Calcium is skipped without a message, and Nitrate's "lots" is refused with the one
    // message checked below.
    void quickAddSavesEachBook()
    {
        ScopedScriptedDialogs dialogs;
        f->open("Reef");
        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TQuickAdd*>(modal);
            QVERIFY(dialog);
            dialog->setDate(QDate(MonitorFixture::Year, 2, 20));
            dialog->valueEdit("pH")->setText("8.1");
            dialog->valueEdit("Calcium")->setText("  ");
            dialog->valueEdit("Nitrate")->setText("lots");
            dialog->valueEdit("Temperature")->setText("25.5");
            dialog->accept();
        });
        click("btnQuickAdd");
        const int y = MonitorFixture::Year;
        QCOMPARE(f->readings("Reef", "pH", y).reading(2, 20), QString("8.1"));
        QCOMPARE(f->readings("Reef", "Temperature", y).reading(2, 20), QString("25.5"));
        // Temperature's second unit file gets 77.9, the converted 25.5.
        QCOMPARE(ReadingsStore::readTable(store().UnitFileName("Temperature", y, "\u00B0F")).reading(2, 20),
                 QString("77.9"));
        // Neither skipped book gets a readings file.
        QVERIFY(!QFile::exists(store().ReadingsFileName("Calcium", y)));
        QVERIFY(!QFile::exists(store().ReadingsFileName("Nitrate", y)));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text,
                 QString("Entry for Nitrate is not valid. Needs to be an integer or real number 'lots'"));
    }

    void quickAddRowKeys_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("key");
        QTest::newRow("unit") << "Alkalinity"
                              << "dKH"
                              << "Alkalinity (dKH)";
        QTest::newRow("no unit") << "pH"
                                 << ""
                                 << "pH ";
        QTest::newRow("unit is the name") << "ppm"
                                          << "ppm"
                                          << "ppm ";
    }
    // A row key is the name plus the unit in brackets. With no unit, or a unit equal to the name,
    // it is the name followed by a space.
    void quickAddRowKeys()
    {
        QFETCH(QString, parameter);
        QFETCH(QString, unit);
        QFETCH(QString, key);
        QCOMPARE(TQuickAdd::rowKey(parameter, unit), key);
    }

    void exportAndImport()
    {
        ScopedScriptedDialogs dialogs;
        f->open("Reef");
        f->type(1, 1, "8.5");
        f->type(12, 31, "9");
        const QString out = QDir::tempPath() + "/alk.csv";
        // The queued name has no extension; export adds .csv, which is the file read back below.
        dialogs.queueFileName(QDir::tempPath() + "/alk");
        f->window->ExportClick();
        const QStringList lines = TextFile::readLines(out).value_or(QStringList());
        // There are 32 lines: a header, then one line for each day from 1 to 31. Each line has the
        // day padded to two characters, then twelve month columns.
        QCOMPARE(lines.size(), 32);
        QCOMPARE(lines[0], QString("Date (dKH),Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec"));
        QCOMPARE(lines[1], QString(" 1,8.5,,,,,,,,,,,"));
        QCOMPARE(lines[31], QString(" 31,,,,,,,,,,,,9"));

        // Back in through another book (kept in ppm, so the dKH numbers are converted); a
        // short line ends the import with a message.
        f->chooseBook("Calcium");
        QStringList in = lines;
        in[2] = " 2,410,,,,,,,,,,,420";
        in[3] = " 3,415,416";
        in[4] = " 4,999,,,,,,,,,,,";
        QVERIFY(TextFile::writeLines(out, in));
        dialogs.queueFileName(out);
        // Calcium's file dialog gets the edited CSV. The rows above it in the file are still
        // imported.
        f->window->ImportClick();
        const ReadingsTable& t = f->grid()->table();
        // Each expected value is the dKH figure times 17.9, rounded to one decimal. For example,
        // 8.5 gives 152.15, shown as 152.2, and 420 in the December column gives 7518.0.
        QCOMPARE(t.reading(1, 1), QString("152.2"));
        QCOMPARE(t.reading(12, 2), QString("7518.0"));
        // The fourth line of the file, counting the header, has only two fields. The import stops
        // there, so neither that day nor the 999 on the next line is read.
        QCOMPARE(t.reading(1, 3), QString());
        QCOMPARE(t.reading(1, 4), QString());
        QVERIFY(f->window->dirty());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].kind, Dialogs::Error);
        QVERIFY(dialogs.messages[0].text.contains("Line 4"));
    }

    void unsafeTankNamesWriteNothing_data()
    {
        QTest::addColumn<QString>("tank");
        QTest::newRow("parent") << "..";
        QTest::newRow("separator") << "a/b";
    }
    // For tank names that would leave the data root or nest inside it, nothing loads and saving
    // fails. Quick add, export and close write nothing and show nothing, so the data root lists
    // the same entries as the default one.
    void unsafeTankNamesWriteNothing()
    {
        QFETCH(QString, tank);
        ScopedScriptedDialogs dialogs;
        TfrmMonitor* w = f->open(tank);
        QVERIFY(!w->Loaded());
        QVERIFY(!w->FullSave());
        w->QuickAddClick();
        w->ExportClick();
        f->closeWindow();
        QCOMPARE(QDir(f->dir->DataDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QDir(f->dir->DefaultDataDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void noLogBooksShowsAnEmptyPage()
    {
        // Removing every .ini book file leaves the window with no book to load.
        QDir books(f->dir->BooksDir);
        for (const QString& name : books.entryList({"*.ini"}, QDir::Files))
            QVERIFY(books.remove(name));
        TfrmMonitor* w = f->open("Reef");
        QVERIFY(!w->Loaded());
        QVERIFY(!f->find<QWidget>("pgMain")->isVisible());
        ScopedScriptedDialogs dialogs;
        w->NoteClick();
        w->ImportClick();
        f->closeWindow();
        // The note and import actions stay silent, and the tank folder gains nothing.
        QVERIFY(QDir(f->dir->DataDir + "Reef").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QVERIFY(dialogs.messages.isEmpty());
    }

    void clearChartEmptiesTheTable()
    {
        ScopedScriptedDialogs dialogs;
        f->open("Reef");
        f->type(1, 2, "8");
        // A full save is run first so the chart picture exists before clearing.
        QVERIFY(f->window->FullSave());
        const QString picture = store().ChartPictureName("Alkalinity", MonitorFixture::Year);
        QVERIFY(QFile::exists(picture));
        dialogs.queueAnswer(Dialogs::No);
        f->window->ClearChartClick();
        // Answering No leaves the table untouched.
        QCOMPARE(f->grid()->table().reading(1, 2), QString("8"));
        dialogs.queueAnswer(Dialogs::Yes);
        f->window->ClearChartClick();
        QCOMPARE(dialogs.questions.last(), QString("Are you sure you want to clear the table of all data?"));
        // Answering Yes empties the table and deletes the chart picture at once.
        QVERIFY(!QFile::exists(picture));
        QCOMPARE(f->grid()->table().reading(1, 2), QString());
        // Not on disk until the next save.
        QCOMPARE(f->readings("Reef", "Alkalinity", MonitorFixture::Year).reading(1, 2), QString("8"));
        QVERIFY(f->window->FullSave());
        QCOMPARE(f->readings("Reef", "Alkalinity", MonitorFixture::Year).reading(1, 2), QString());
    }

    void oneShotSaveAfterOpening()
    {
        f->open("Reef");
        // A 10 ms one-shot timer runs the save. QTRY_VERIFY keeps the event loop turning until the
        // picture appears or its default timeout passes.
        f->window->StartSaveTimer(10);
        const QString picture = store().ChartPictureName("Alkalinity", MonitorFixture::Year);
        QTRY_VERIFY(QFile::exists(picture));
        QVERIFY(QFile::exists(f->dir->ReportDir + "Reef-chemistry.html"));
    }
};

// Expands to a main that creates the QApplication the widgets need and runs every private slot.
QTEST_MAIN(TestMonitor)

#include "tst_monitor.moc"
