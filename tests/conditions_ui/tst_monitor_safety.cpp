/*
 * Checks that readings typed into the window survive failures and switches: failed saves, year
 * changes with notes, Quick Add, decimal separators, impossible dates, the grid's place between
 * books, a process killed after the autosave, answering No after an autosave, unit changes, CSV
 * export and import, untouched files and note printing. Each test gets a new MonitorFixture with
 * fresh data and reads results back both from the window and straight from the files through
 * ReadingsStore. The binary has its own main: with MONITOR_TYPING_CHILD set it runs runTypingChild
 * instead of the tests, and autosaveSurvivesAKill starts it that way as a second process and kills
 * it once it has typed.
 */
#include "tests/conditions_ui/MonitorFixture.h"

#include "conditions/core/LogBook.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/ui/GridPrinter.h"
#include "conditions/ui/NotePage.h"
#include "conditions/ui/ReadingsGrid.h"
#include "conditions/ui/TfrmMonitor.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "platform/ui/WidgetDialogs.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace conditions;
using namespace foundation;
using namespace platform;

// What the user typed into the readings window is never lost, moved or misread: failed
// saves, year switches, Quick Add, a crash after the autosave, units and CSV files.
class TestMonitorSafety : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonitorFixture> f;
    // The data rows below rely on Year - 1 being a leap year and Year not.
    static constexpr int Year = MonitorFixture::Year;

    // A new store per call, for Reef unless another tank is named.
    ReadingsStore store(const QString& tank = QStringLiteral("Reef")) const { return ReadingsStore(*f->dir, tank); }
    void click(const QString& name) { QTest::mouseClick(f->find<QPushButton>(name), Qt::LeftButton); }
    // Loads what is already stored for that tank, book and year and changes one cell, so earlier
    // readings in the file stay.
    void saveTable(const QString& tank, const QString& book, int year, int month, int day, const QString& text)
    {
        ReadingsTable t = store(tank).loadReadings(book, year);
        t.setReading(month, day, text);
        QVERIFY(store(tank).saveWithUnitFiles(t, book, year));
    }
    // Reads one cell straight from a file, apart from what the window shows.
    QString reading(const QString& file, int month, int day) const
    {
        return ReadingsStore::readTable(file).reading(month, day);
    }

public:
    // The other half of the crash test, run as a child process: type a reading, then wait
    // to be killed. "editor" leaves it in the cell editor, typed key by key without Enter.
    static int runTypingChild(const QByteArray& how)
    {
        // A fixture of its own, with no freshData call. The parent checks the files at its own
        // fixture's paths, which only works if both processes see the same data folder.
        MonitorFixture fixture;
        fixture.open(QStringLiteral("Reef"));
        if (how == "editor") {
            // Activated and focused so the key goes to the grid. Row 13, column 3 is 14 March:
            // rows are days counted from 0, and columns are months.
            fixture.activate();
            ReadingsGrid* grid = fixture.grid();
            grid->setFocus();
            grid->setCurrentCell(13, 3);
            QTest::keyClick(grid, Qt::Key_8); // opens the editor with the first key
            QLineEdit* editor = nullptr;
            // The cell editor is the visible line edit in the viewport. Return codes 2 and 3 end
            // the child early, which the parent sees as a child no longer running.
            for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible())
                    editor = e;
            if (!editor)
                return 2;
            // ".4" is typed into the editor without Enter, so 8.4 exists only as uncommitted
            // editor text.
            QTest::keyClicks(editor, QStringLiteral(".4"));
            if (editor->text() != QStringLiteral("8.4"))
                return 3;
        } else {
            fixture.grid()->typeReading(3, 14, QStringLiteral("8.4"));
        }
        // stdout to a pipe is fully buffered, so the flush sends "typed" at once. The event loop
        // then keeps the window and its autosave running until the parent kills the process.
        std::puts("typed");
        std::fflush(stdout);
        return QApplication::exec();
    }

private slots:
    // Runs before each test and row: a new fixture on fresh data.
    void init()
    {
        f = std::make_unique<MonitorFixture>();
        f->freshData();
    }
    void cleanup() { f.reset(); }

    void aFailedSaveKeepsTheEditsAndNamesTheFile()
    {
        ScopedScriptedDialogs dialogs;
        f->open("Reef");
        // A folder where the readings file belongs: nothing can be written there.
        const QString readings = store().ReadingsFileName("Alkalinity", Year);
        QVERIFY(QDir().mkpath(readings));
        f->type(3, 14, "8.4");
        // The failed save keeps the window dirty and the typed 8.4, and raises one error message
        // naming the path.
        QVERIFY(!f->window->FullSave());
        QVERIFY(f->window->dirty());
        QCOMPARE(f->grid()->table().reading(3, 14), QString("8.4"));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].kind, Dialogs::Error);
        QVERIFY2(dialogs.messages[0].text.startsWith("Could not save: " + readings),
                 qPrintable(dialogs.messages[0].text));

        // "Yes" to "Save Changes?" that fails again keeps the book and its edits on screen.
        dialogs.queueAnswer(Dialogs::Yes);
        // Switching book triggers the save question. With the save failing again, the book stays
        // Alkalinity and a second message is shown.
        f->chooseBook("Calcium");
        QCOMPARE(f->window->Parameter(), QString("Alkalinity"));
        QCOMPARE(f->grid()->table().reading(3, 14), QString("8.4"));
        QVERIFY(f->window->dirty());
        QCOMPARE(dialogs.messages.size(), 2);

        // Closing tries once more and says so once; nothing goes silently.
        f->closeWindow();
        QCOMPARE(dialogs.messages.size(), 3);
        QVERIFY(dialogs.messages[2].text.startsWith("Could not save: " + readings));
    }

    void aSaveThatWorksAgainClearsTheFailure()
    {
        ScopedScriptedDialogs dialogs;
        f->open("Reef");
        const QString readings = store().ReadingsFileName("Alkalinity", Year);
        QVERIFY(QDir().mkpath(readings));
        f->type(3, 14, "8.4");
        QVERIFY(!f->window->FullSave());
        // With the folder gone the same path is writable again; Save writes 8.4, clears dirty and
        // adds no message to the first.
        QVERIFY(QDir(readings).removeRecursively());
        click("btnSave");
        QVERIFY(!f->window->dirty());
        QCOMPARE(reading(readings, 3, 14), QString("8.4"));
        QCOMPARE(dialogs.messages.size(), 1);
    }

    void yearButtonsKeepANoteInItsYear_data()
    {
        // Each row gives the year button, the year it leads to, and whether that year already has
        // a note on 3 March.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("other");
        QTest::addColumn<bool>("otherHasNote");
        QTest::newRow("next year with a note") << "btnYearNext" << Year + 1 << true;
        QTest::newRow("next year without") << "btnYearNext" << Year + 1 << false;
        QTest::newRow("last year with a note") << "btnYearPrev" << Year - 1 << true;
    }
    void yearButtonsKeepANoteInItsYear()
    {
        QFETCH(QString, button);
        QFETCH(int, other);
        QFETCH(bool, otherHasNote);
        // A note on 3 March this year, and optionally one in the other year, set up before
        // opening.
        QVERIFY(store().SaveNote("Alkalinity", Year, 3, 3, "this year") == ReadingsStore::NoteResult::Saved);
        if (otherHasNote)
            QVERIFY(store().SaveNote("Alkalinity", other, 3, 3, "that year") == ReadingsStore::NoteResult::Saved);
        f->open("Reef");
        f->grid()->selectDay(3, 3);
        click("btnNote");
        auto* page = f->find<NotePage>("pagenote");
        QCOMPARE(page->Memo->toPlainText(), QString("this year"));
        // The memo is edited but not saved; clicking the year button must still store it under
        // this year.
        page->Memo->setPlainText("this year, corals open");
        QTest::mouseClick(f->find<QWidget>(button), Qt::LeftButton);
        QCOMPARE(f->window->Year(), other);
        QCOMPARE(store().LoadNote("Alkalinity", Year, 3, 3), QString("this year, corals open"));
        // The other year's note is neither created nor overwritten.
        QCOMPARE(store().hasNote("Alkalinity", other, 3, 3), otherHasNote);
        if (otherHasNote)
            QCOMPARE(store().LoadNote("Alkalinity", other, 3, 3), QString("that year"));
        // Closing with the other year shown writes no note there either.
        f->closeWindow();
        QCOMPARE(store().hasNote("Alkalinity", other, 3, 3), otherHasNote);
    }

    void quickAddMovesTheYearOnlyWithItsTable()
    {
        ScopedScriptedDialogs dialogs;
        // Last year has 7.1 on 1 January and this year 8.1; the window is then moved to last year.
        saveTable("Reef", "Alkalinity", Year - 1, 1, 1, "7.1");
        saveTable("Reef", "Alkalinity", Year, 1, 1, "8.1");
        f->open("Reef");
        QTest::mouseClick(f->find<QWidget>("btnYearPrev"), Qt::LeftButton);
        QCOMPARE(f->window->Year(), Year - 1);

        // No usable row: nothing moves.
        f->window->applyQuickAdd(QDate(Year, 2, 20), {{"Nitrate", "lots"}, {"pH", "8.1.2"}});
        // Both entries are refused, one message each; the year, its label and last year's grid
        // stay as they were.
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(f->window->Year(), Year - 1);
        QCOMPARE(f->find<QLabel>("lblYear")->text(), QString::number(Year - 1));
        QCOMPARE(f->grid()->table().reading(1, 1), QString("7.1"));
        // A full save now must leave both years' files as they were.
        QVERIFY(f->window->FullSave());
        QCOMPARE(f->readings("Reef", "Alkalinity", Year).reading(1, 1), QString("8.1"));
        QCOMPARE(f->readings("Reef", "Alkalinity", Year - 1).reading(1, 1), QString("7.1"));

        // A usable row brings its year and that year's table together.
        f->window->applyQuickAdd(QDate(Year, 2, 20), {{"Alkalinity", "8,3"}});
        // "8,3" is accepted with its comma. The window moves to this year, and the file already
        // holds 8.3 on 20 February next to the earlier 8.1 with no save in between, while last
        // year's file gets nothing.
        QCOMPARE(f->window->Year(), Year);
        QCOMPARE(f->find<QLabel>("lblYear")->text(), QString::number(Year));
        const ReadingsTable now = f->readings("Reef", "Alkalinity", Year);
        QCOMPARE(now.reading(1, 1), QString("8.1"));
        QCOMPARE(now.reading(2, 20), QString("8.3"));
        QCOMPARE(f->readings("Reef", "Alkalinity", Year - 1).reading(2, 20), QString());
    }

    void readingsTakeEitherSeparator_data()
    {
        // Typed text and what the cell must store: a comma becomes a point, while two separators
        // or an exponent are refused and leave the cell empty.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("comma") << "1,025"
                               << "1.025";
        QTest::newRow("point") << "0.025"
                               << "0.025";
        QTest::newRow("two separators") << "1.234,5"
                                        << "";
        QTest::newRow("exponent") << "1e3"
                                  << "";
    }
    void readingsTakeEitherSeparator()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ScopedScriptedDialogs dialogs;
        f->open("Reef");
        f->chooseBook("Salinity");
        f->type(5, 6, typed);
        // A refused entry in the grid raises no message; the only one counted below comes from
        // Quick Add.
        QCOMPARE(f->grid()->table().reading(5, 6), stored);
        // Quick Add reads the same way: refused entries say so, the others are stored.
        f->window->applyQuickAdd(QDate(Year, 5, 7), {{"Salinity", typed}});
        QCOMPARE(f->readings("Reef", "Salinity", Year).reading(5, 7), stored);
        QCOMPARE(dialogs.messages.size(), stored.isEmpty() ? 1 : 0);
        // And so do dose amounts.
        f->grid()->selectDay(5, 6);
        click("btnDose");
        f->find<QComboBox>("cboSubstance1")->setCurrentText("Salt");
        f->find<QLineEdit>("edtAmount1")->setText("0,5");
        click("btnDoseSave");
        // The dose amount "0,5" is stored as 0.50, with two decimal places.
        QCOMPARE(store().LoadDose("Salinity", Year, 5, 6).Amount1, QString("0.50"));
    }

    void onlyDaysOfTheYearTakeReadings_data()
    {
        // Year is not a leap year and Year - 1 is, so 29 February is refused in one and taken in
        // the other.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("exists");
        // clang-format off
        QTest::newRow("30 February")           << Year     << 2  << 30 << false;
        QTest::newRow("31 November")           << Year     << 11 << 31 << false;
        QTest::newRow("29 February, no leap")  << Year     << 2  << 29 << false;
        QTest::newRow("29 February, leap year") << Year - 1 << 2  << 29 << true;
        QTest::newRow("31 December")           << Year     << 12 << 31 << true;
        // clang-format on
    }
    void onlyDaysOfTheYearTakeReadings()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, exists);
        f->open("Reef");
        // The leap-year row goes back one year with the button before the check.
        if (year != Year)
            QTest::mouseClick(f->find<QWidget>("btnYearPrev"), Qt::LeftButton);
        QCOMPARE(f->window->Year(), year);
        ReadingsGrid* grid = f->grid();
        // The grid row is day - 1 and the column is the month, so 30 February is row 29, column 2;
        // its item must lack ItemIsEditable.
        QCOMPARE(bool(grid->item(day - 1, month)->flags() & Qt::ItemIsEditable), exists);
        grid->setCurrentCell(day - 1, month);
        // editItem opens an editor only for a day that exists.
        grid->editItem(grid->item(day - 1, month));
        bool editorOpen = false;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            editorOpen = editorOpen || e->isVisible();
        QCOMPARE(editorOpen, exists);
        // Text that reaches the cell anyway is not taken either.
        grid->item(day - 1, month)->setText("8.4");
        QCOMPARE(grid->table().reading(month, day), exists ? QString("8.4") : QString());
        // After a full save the file agrees: the day holds 8.4 only if the day exists.
        QVERIFY(f->window->FullSave());
        QCOMPARE(reading(store().ReadingsFileName("Alkalinity", year), month, day),
                 exists ? QString("8.4") : QString());
    }

    // A click aimed at a day hits that day whichever log book is shown: the grid keeps its
    // place between books with several units, one unit or none.
    void gridKeepsItsPlaceBetweenBooks_data()
    {
        QTest::addColumn<QString>("book");
        QTest::newRow("several units") << "Calcium";
        QTest::newRow("two units") << "Temperature";
        QTest::newRow("no units") << "pH";
        QTest::newRow("Auto Calculate") << "CO2";
        QTest::newRow("Import from History") << "Water Change";
    }
    void gridKeepsItsPlaceBetweenBooks()
    {
        QFETCH(QString, book);
        f->open("Reef");
        QApplication::processEvents();
        // Maps the top-left of 14 March's cell from the viewport into window coordinates.
        // processEvents before each call lets the grid lay out after a book change.
        auto place = [this] {
            ReadingsGrid* grid = f->grid();
            return grid->viewport()->mapTo(f->window, grid->visualItemRect(grid->item(13, 3)).topLeft());
        };
        const QPoint alkalinity = place();
        f->chooseBook(book);
        QCOMPARE(f->window->Parameter(), book);
        QApplication::processEvents();
        QCOMPARE(place(), alkalinity);
        if (book == "pH")
            QVERIFY(Screenshot::save(f->panel, "conditions-monitor-data-no-units.png"));
    }

    void autosaveSurvivesAKill_data()
    {
        // "entered" commits the reading with typeReading; "editor" leaves it in the cell editor.
        QTest::addColumn<QString>("how");
        QTest::newRow("entered") << "entered";
        QTest::newRow("left in its cell editor") << "editor";
    }
    void autosaveSurvivesAKill()
    {
        QFETCH(QString, how);
        // Starts this same executable with MONITOR_TYPING_CHILD set, so main runs runTypingChild;
        // the child's errors are forwarded to this process's stderr.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MONITOR_TYPING_CHILD"), how);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
        QByteArray said;
        // Polls for up to 30 s, adding each read to said, until "typed" arrives or the child
        // stops. It must still be running, or it failed before typing.
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += child.readAllStandardOutput()).contains("typed") || child.state() != QProcess::Running, 30000);
        QCOMPARE(child.state(), QProcess::Running);
        const QString readings = store().ReadingsFileName("Alkalinity", Year);
        const QString picture = store().ChartPictureName("Alkalinity", Year);
        // Waits up to 20 s for the autosave to put 8.4 in the readings file while the child is
        // alive.
        QTRY_COMPARE_WITH_TIMEOUT(reading(readings, 3, 14), QString("8.4"), 20000);
        // Written by the autosave, not by a full save.
        QVERIFY(!QFile::exists(picture));
        // kill ends the child without a chance to save, which is reported as CrashExit.
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // The parent's window then opens what the autosave left.
        f->open("Reef");
        QCOMPARE(f->grid()->table().reading(3, 14), QString("8.4"));
        // The one-shot save after opening keeps it in every file.
        f->window->StartSaveTimer(10);
        // Once the chart picture appears the save has run; the dKH unit file then holds 8.4 and
        // the ppm one 150.4.
        QTRY_VERIFY(QFile::exists(picture));
        QCOMPARE(reading(readings, 3, 14), QString("8.4"));
        QCOMPARE(reading(store().UnitFileName("Alkalinity", Year, "dKH"), 3, 14), QString("8.4"));
        QCOMPARE(reading(store().UnitFileName("Alkalinity", Year, "ppm"), 3, 14), QString("150.4"));
    }

    void noAfterTheAutosavePutsTheFilesBack()
    {
        ScopedScriptedDialogs dialogs;
        // 1 January holds 8.1 before opening; the 8.4 typed on 14 March reaches the file through
        // the autosave.
        saveTable("Reef", "Alkalinity", Year, 1, 1, "8.1");
        f->open("Reef");
        f->type(3, 14, "8.4");
        const QString readings = store().ReadingsFileName("Alkalinity", Year);
        QTRY_COMPARE_WITH_TIMEOUT(reading(readings, 3, 14), QString("8.4"), 20000);
        // Answering No to the save question on switching book must undo the autosave: both the
        // readings file and the dKH unit file lose 8.4 and keep 8.1.
        dialogs.queueAnswer(Dialogs::No);
        f->chooseBook("Calcium");
        QCOMPARE(dialogs.questions.size(), 1);
        for (const QString& file : {readings, store().UnitFileName("Alkalinity", Year, "dKH")}) {
            QCOMPARE(reading(file, 3, 14), QString());
            QCOMPARE(reading(file, 1, 1), QString("8.1"));
        }
    }

    void unitSwitchSaysReadingsAreNotConverted_data()
    {
        // Rows give where an Alkalinity reading exists, the answer queued, whether the question
        // must appear, and the unit the book ends with.
        QTest::addColumn<QString>("where"); // where Alkalinity holds a reading
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("unit");
        QTest::newRow("nowhere") << "" << int(Dialogs::No) << false << "ppm";
        QTest::newRow("in the grid, yes") << "grid" << int(Dialogs::Yes) << true << "ppm";
        QTest::newRow("in the grid, no") << "grid" << int(Dialogs::No) << true << "dKH";
        QTest::newRow("another tank and year, no") << "file" << int(Dialogs::No) << true << "dKH";
    }
    void unitSwitchSaysReadingsAreNotConverted()
    {
        QFETCH(QString, where);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, unit);
        ScopedScriptedDialogs dialogs;
        // The answer is kept as int in the data table and cast back here.
        dialogs.queueAnswer(Dialogs::Answer(answer));
        // "file" stores a reading for the Lagoon tank three years back, outside the window
        // entirely; it still triggers the question.
        if (where == "file")
            saveTable("Lagoon", "Alkalinity", Year - 3, 6, 1, "7.9");
        f->open("Reef");
        if (where == "grid")
            f->type(3, 14, "8.4");
        auto* box = f->find<QComboBox>("cboUnit");
        const int ppm = box->findText("ppm");
        box->setCurrentIndex(ppm);
        // setCurrentIndex does not emit activated, so it is emitted by hand.
        emit box->activated(ppm);
        QCOMPARE(dialogs.questions.size(), asked ? 1 : 0);
        if (asked) {
            QVERIFY2(dialogs.questions[0].contains("not converted"), qPrintable(dialogs.questions[0]));
            QVERIFY(dialogs.questions[0].contains("dKH") && dialogs.questions[0].contains("ppm"));
        }
        // The book's stored unit, the combo box and the shown unit must all agree; after No the
        // combo goes back to dKH.
        QCOMPARE(LogBook(f->dir->BooksDir, "Alkalinity").currentUnit(), unit);
        QCOMPARE(box->currentText(), unit);
        QCOMPARE(f->window->shownUnit(), unit);
    }

    void unitQuestionScreenshot()
    {
        bool grabbed = false;
        // Runs on the real widget dialog once it is shown, saves a picture and closes it. Closing
        // it is not a Yes, so dKH stays.
        ModalScript::ShownWidgetDialogs widgets([&grabbed](QDialog& modal) {
            grabbed = Screenshot::save(modal, "conditions-unit-question.png");
            modal.close();
        });
        f->open("Reef");
        f->type(3, 14, "8.4");
        auto* box = f->find<QComboBox>("cboUnit");
        box->setCurrentIndex(box->findText("ppm"));
        emit box->activated(box->findText("ppm"));
        QVERIFY(grabbed);
        QCOMPARE(LogBook(f->dir->BooksDir, "Alkalinity").currentUnit(), QString("dKH"));
    }

    void csvRoundTripFromAConvertedPage()
    {
        ScopedScriptedDialogs dialogs;
        f->open("Reef");
        f->type(3, 14, "8.2");
        auto* pages = f->find<QTabWidget>("pgParam");
        // The ppm page's index depends on which tabs are visible, so it is found by its text.
        int ppm = -1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->isTabVisible(i) && pages->tabText(i) == " > ppm")
                ppm = i;
        QVERIFY(ppm > 0);
        pages->setCurrentIndex(ppm);
        const QString file = QDir::tempPath() + "/alkalinity-ppm.csv";
        dialogs.queueFileName(file);
        f->window->ExportClick();
        QStringList lines = TextFile::readLines(file).value_or(QStringList());
        QCOMPARE(lines.size(), 32);
        QVERIFY(lines[0].startsWith("Date (ppm),Jan,"));
        QCOMPARE(lines[14].section(u',', 3, 3), QString("146.8"));

        dialogs.queueFileName(file);
        // Importing the ppm file converts back: the view returns to dKH and 14 March reads 8.2,
        // with no message.
        f->window->ImportClick();
        QCOMPARE(f->window->shownUnit(), QString("dKH"));
        QCOMPARE(f->grid()->table().reading(3, 14), QString("8.2"));
        QVERIFY(dialogs.messages.isEmpty());

        // A file in a unit this log book cannot take is refused whole.
        lines[0].replace("Date (ppm)", "Date (lbs)");
        lines[15] = " 15,,,99,,,,,,,,,";
        QVERIFY(TextFile::writeLines(file, lines));
        dialogs.queueFileName(file);
        f->window->ImportClick();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text,
                 QString("alkalinity-ppm.csv holds readings in lbs, which cannot be converted to dKH. "
                         "Nothing was imported."));
        QCOMPARE(f->grid()->table().reading(3, 15), QString());
        QCOMPARE(f->grid()->table().reading(3, 14), QString("8.2"));
    }

    void unchangedReadingsFilesAreLeftAlone()
    {
        // A file as another program wrote it: LF line ends, a comma, junk and a 14th line.
        const QString readings = store().ReadingsFileName("Alkalinity", Year);
        QVERIFY(store().createYearFolder(Year));
        // The lines of an empty table, with the January line replaced by tab-separated quoted
        // fields: "7,9" for day 1 and "abc" for day 2.
        QStringList lines = ReadingsTable().toLines();
        lines[1] = "\"Jan\"\t\"7,9\"\t\"abc\"";
        lines.append("junk that no one reads");
        // Joined with LF only and written byte for byte, so the file can be compared after a save.
        const QByteArray original = lines.join(u'\n').toUtf8();
        {
            QFile out(readings);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(original), original.size());
        }
        f->open("Reef");
        QCOMPARE(f->grid()->table().reading(1, 1), QString("7.9"));
        // The save timer runs a save, and the chart picture shows it has finished. The readings
        // file must still be the original bytes, since no reading changed.
        f->window->StartSaveTimer(10);
        QTRY_VERIFY(QFile::exists(store().ChartPictureName("Alkalinity", Year)));
        QCOMPARE(TestFiles::read(readings), original);
        // An edit is saved as usual.
        f->type(1, 3, "8");
        // An edit on 3 January does rewrite the file, and 7.9 on 1 January is kept.
        QVERIFY(f->window->FullSave());
        QVERIFY(TestFiles::read(readings) != original);
        QCOMPARE(reading(readings, 1, 3), QString("8"));
        QCOMPARE(reading(readings, 1, 1), QString("7.9"));
    }

    void everyNoteIsPrinted()
    {
        // 51 notes, one a week, two lines each.
        for (int i = 0; i < 51; ++i) {
            // Weekly from 1 January: the 51st note falls on 17 December.
            const QDate day = QDate(Year, 1, 1).addDays(7 * i);
            QVERIFY(store().SaveNote("Alkalinity", Year, day.month(), day.day(),
                                     QString("Note %1\nCorals open").arg(i + 1)) == ReadingsStore::NoteResult::Saved);
        }
        const QStringList lines = store().allNotesText("Alkalinity", Year, ReadingsTable(), "dKH").split(u'\n');
        // Each note contributes one line starting with "["; 51 of them means none was left out.
        QCOMPARE(lines.filter(QRegularExpression("^\\[")).size(), 51);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = QDir::tempPath() + "/notes.pdf";
        printer.setOutputFileName(pdf);
        QVERIFY(GridPrinter::printLines(printer, "2025 Alkalinity (dKH)", lines));
        // Counts page objects in the PDF; the trailing newline keeps "/Type /Pages" out of the
        // count.
        const int printed = int(TestFiles::read(pdf).count("/Type /Page\n"));

        // paginate gets the page height in pixels at 600 dpi and the line height of 13-point Times
        // New Roman on the printer; its page count must equal the PDF's.
        const QRect page = printer.pageLayout().paintRectPixels(600);
        const QFontMetrics metrics(QFont("Times New Roman", 13), &printer);
        const QList<QStringList> pages = GridPrinter::paginate(lines, page.height(), metrics.height());
        QVERIFY(pages.size() > 1);
        QCOMPARE(printed, pages.size());
        QStringList all;
        for (int p = 0; p < pages.size(); ++p) {
            const int top = p == 0 ? 320 : 100;
            QVERIFY(top + 150 * (pages[p].size() - 1) + metrics.height() <= page.height());
            all += pages[p];
        }
        // All pages joined equal the input lines, so nothing is lost or reordered.
        QCOMPARE(all, lines);
        QVERIFY(all.contains("Note 51"));
    }
};

int main(int argc, char** argv)
{
    // The application is built before either branch, since both create the fixture's window.
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("MONITOR_TYPING_CHILD"))
        return TestMonitorSafety::runTypingChild(qgetenv("MONITOR_TYPING_CHILD"));
    TestMonitorSafety test;
    // Lets QFINDTESTDATA find files relative to this source file, as QTEST_MAIN would.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monitor_safety.moc"
