/*
 * Qt Test suite that drives the main window's Notes page and its Edit Intro window end to end,
 * against a private home folder and a staged install. Each test gets its window from start().
 * Message boxes, questions and file choosers go through ScopedScriptedDialogs: answers and file
 * names are queued before the action that needs them, and the recorded messages, questions and
 * modal counts are checked afterwards. Modal windows are driven by ModalScript::onNext callbacks,
 * which must be registered before the action that opens them. init wipes the suite's data before
 * every test, and file URLs the program would open are collected by OpenedAddresses instead of
 * reaching a browser.
 */
#include "host/core/Journal.h"
#include "host/ui/BrowserPage.h"
#include "host/ui/IntroWindow.h"
#include "host/ui/MainMenus.h"
#include "host/ui/NotesPage.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ModalScript.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StagedInstall.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <functional>
#include <memory>

using namespace foundation;
using namespace platform;
using namespace tidewell;

using namespace tidewell;

// Takes what the program would open in the user's browser.
class OpenedAddresses : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to open, in call order; init empties it so each test sees only its own
    // calls.
    QList<QUrl> urls;
public slots:
    // Reached by name: initTestCase registers this slot as the handler for the file scheme, so
    // QDesktopServices::openUrl lands here.
    void open(const QUrl& url) { urls.append(url); }
};

// QTest runs the private slots in declaration order, calling init before each test function; tests
// with a _data partner run once per row.
class TestNotesView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the install copied into m_dir once for the whole suite; each window is constructed
    // with it.
    QString m_install;
    // Must outlive every window, since it stays registered as the file URL handler until
    // cleanupTestCase.
    OpenedAddresses m_opened;

    // Journal folder under the private home; blog.db, intro.txt, blog.html and user.jpg are all
    // checked here.
    static QString blog() { return PrivateHome::hostUserData() + "blog/"; }

    // The two tank names are written before the window is constructed. LoadTimerTimer is called
    // directly so the startup load has run before the Notes button switches pages. The returned
    // pointer owns the window, which is destroyed when a test returns.
    std::unique_ptr<TfrmMain> start()
    {
        PrivateHome::writeHostTanks("Reef,Lagoon");
        auto w = std::make_unique<TfrmMain>(m_install, QStringList());
        w->LoadTimerTimer();
        w->findChild<QToolButton*>("btnNotes")->click();
        return w;
    }

    // qFatal ends the whole run when a name is missing, so callers dereference the result without
    // checking it.
    template <typename T> static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no child %s", name);
        return c;
    }
    // Reads column 1 of each top-level row of the entry tree "vl", in shown order; after an insert
    // the tests expect the new title before the welcome entry.
    static QStringList titles(QWidget& w)
    {
        QStringList list;
        auto* vl = child<QTreeWidget>(w, "vl");
        for (int i = 0; i < vl->topLevelItemCount(); ++i)
            list << vl->topLevelItem(i)->text(1);
        return list;
    }
    static void click(QWidget& w, const char* name) { child<QPushButton>(w, name)->click(); }

    // Opens Edit Intro from the Reports menu of w and runs body on the window, after typing
    // typed at the end of the text it showed; a window body leaves open is closed as Exit
    // closes it (a question about changes is answered No unless one is queued).
    static void withIntro(ScriptedDialogs& dialogs, TfrmMain& w, const QString& typed,
                          std::function<void(IntroWindow&)> body)
    {
        // The callback runs once the window is shown modally. Typing at the end first means a
        // non-empty typed leaves the window modified before body starts.
        ModalScript::onNext<IntroWindow>(dialogs, [typed, body](IntroWindow& window) {
            auto* editor = child<QPlainTextEdit>(window, "memIntro");
            editor->moveCursor(QTextCursor::End);
            editor->insertPlainText(typed);
            body(window);
        });
        // Comparing the modal count before and after shows that exactly one modal came from the
        // trigger, so a body that never ran fails the test instead of passing quietly.
        const int before = dialogs.modalsShown;
        child<QAction>(w, "mnuEditIntro")->trigger();
        QCOMPARE(dialogs.modalsShown, before + 1);
    }
    // The intro file as the editor shows it (lines ended with LF).
    static QString introText() { return TextFile::read(blog() + "intro.txt").value().replace("\r\n", "\n"); }

private slots:
    // The install is copied once per suite, not per test.
    void initTestCase()
    {
        m_install = StagedInstall::copyForHost(m_dir.path());
        QDesktopServices::setUrlHandler("file", &m_opened, "open");
    }
    // Unregisters the handler so QDesktopServices keeps no reference to m_opened after the suite
    // ends.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }
    void init()
    {
        PrivateHome::clearSuiteData();
        m_opened.urls.clear();
    }

    // On a cleared home, startup must create the database and intro file and show the one welcome
    // entry; Delete stays disabled while that entry is the only one.
    void startupOpensTheJournal()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        QCOMPARE(w->pages()->currentIndex(), int(TfrmMain::PageNotes));
        QVERIFY(QFile::exists(blog() + "blog.db"));
        QVERIFY(QFile::exists(blog() + "intro.txt"));
        QCOMPARE(titles(*w), QStringList({Journal::welcomeTitle()}));
        QCOMPARE(child<QLineEdit>(*w, "ebName")->text(), Journal::welcomeTitle());
        QCOMPARE(child<QPlainTextEdit>(*w, "memNotes")->toPlainText(), Journal::welcomeText());
        QVERIFY(!child<QPushButton>(*w, "btnDelete")->isEnabled());
        QVERIFY(child<QAction>(*w, "mnuEditIntro")->isEnabled());
        QVERIFY(dialogs.messages.isEmpty());
        // The shipped photo has the size of the ones the program makes.
        QCOMPARE(QImage(blog() + "user.jpg").size(), QSize(128, 128));
    }

    // New hides Delete and locks the list until Save or Cancel.
    void newSaveAndSaveIt()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        w->show();
        click(*w, "btnNew");
        QVERIFY(child<QPushButton>(*w, "btnSave")->isVisible());
        QVERIFY(!child<QPushButton>(*w, "btnDelete")->isVisible());
        QVERIFY(!child<QTreeWidget>(*w, "vl")->isEnabled());
        QCOMPARE(child<QLineEdit>(*w, "ebName")->text(), QString());
        // A blank title is refused and what was typed stays.
        child<QPlainTextEdit>(*w, "memNotes")->setPlainText("typed text");
        click(*w, "btnSave");
        // Exact message text, trailing space included.
        QCOMPARE(dialogs.messages.last().text, "Error : Title is blank! ");
        QCOMPARE(child<QPlainTextEdit>(*w, "memNotes")->toPlainText(), "typed text");
        QVERIFY(child<QPushButton>(*w, "btnSave")->isVisible());

        // A title holding quotes and an equals sign must come back unchanged in the list and in
        // the written page.
        child<QLineEdit>(*w, "ebName")->setText("x\", Notes=\"");
        click(*w, "btnBold");
        click(*w, "btnSave");
        QCOMPARE(titles(*w), QStringList({"x\", Notes=\"", Journal::welcomeTitle()}));
        // Bold appends its placeholder tag to the end of the notes text.
        QCOMPARE(child<QPlainTextEdit>(*w, "memNotes")->toPlainText(), "typed text<b> your text here </b>");
        QVERIFY(child<QPushButton>(*w, "btnSaveIt")->isVisible());
        QVERIFY(child<QPushButton>(*w, "btnDelete")->isEnabled());
        // The title is followed by a closing bold tag in blog.html.
        QVERIFY(TextFile::read(blog() + "blog.html")->contains("x\", Notes=\"</b>"));

        // After the first save, SaveIt updates that entry in place: the list still has two rows
        // and the title is changed.
        child<QLineEdit>(*w, "ebName")->setText("Renamed");
        click(*w, "btnItalic");
        click(*w, "btnSaveIt");
        QCOMPARE(titles(*w), QStringList({"Renamed", Journal::welcomeTitle()}));
        QVERIFY(TextFile::read(blog() + "blog.html")->contains("<i>your text here </i>"));
    }

    // Cancel after New unlocks the list and shows the selected entry again.
    void cancelBringsTheEntryBack()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        click(*w, "btnNew");
        click(*w, "btnCancel");
        QVERIFY(child<QPushButton>(*w, "btnNew")->isEnabled());
        QVERIFY(child<QTreeWidget>(*w, "vl")->isEnabled());
        QCOMPARE(child<QLineEdit>(*w, "ebName")->text(), Journal::welcomeTitle());
    }

    void linkWindowAppendsTheTag()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        w->show();
        auto* notes = child<QPlainTextEdit>(*w, "memNotes");
        notes->setPlainText("see ");
        ModalScript::onNext<QDialog>(dialogs, [](QDialog& shown) {
            QDialog* dialog = &shown;
            QCOMPARE(dialog->windowTitle(), "Add Link");
            auto* url = dialog->findChild<QLineEdit*>("edtLinkUrl");
            QCOMPARE(url->text(), "http://");
            url->setText("  http://reef.example/tank  ");
            dialog->findChild<QLineEdit*>("edtLinkDescription")->setText("my tank");
            dialog->accept();
        });
        click(*w, "btnLink");
        QCOMPARE(notes->toPlainText(), "see [url=http://reef.example/tank]my tank[/url]");
        // Closing without accept must leave the text as it was; modalsShown of 2 proves the second
        // dialog really appeared.
        ModalScript::onNext<QDialog>(dialogs, [](QDialog& dialog) { dialog.close(); });
        click(*w, "btnLink");
        QCOMPARE(dialogs.modalsShown, 2);
        QCOMPARE(notes->toPlainText(), "see [url=http://reef.example/tank]my tank[/url]");
    }

    // The Journal is scoped so it is destroyed before the window opens the same database.
    void deleteKeepsTheLastEntry()
    {
        ScopedScriptedDialogs dialogs;
        {
            Journal journal(blog());
            QVERIFY(journal.InsertEntry("second", "2") > 0);
        }
        auto w = start();
        QCOMPARE(titles(*w), QStringList({"second", Journal::welcomeTitle()}));
        // Yes answers the delete confirmation.
        dialogs.queueAnswer(Dialogs::Yes);
        click(*w, "btnDelete");
        QCOMPARE(titles(*w), QStringList({Journal::welcomeTitle()}));
        QCOMPARE(child<QLineEdit>(*w, "ebName")->text(), Journal::welcomeTitle());
        QVERIFY(!child<QPushButton>(*w, "btnDelete")->isEnabled());
        // With only the welcome entry left, the menu action must not remove it either; no answer
        // is queued for it.
        child<QAction>(*w, "mnuDeleteEntry")->trigger();
        QCOMPARE(titles(*w), QStringList({Journal::welcomeTitle()}));
    }

    // "junk, not a database " is 21 bytes, so 40 repeats give 840 bytes, which must still be on
    // disk byte for byte at the end.
    void damagedDatabaseIsShownNotReplaced()
    {
        ScopedScriptedDialogs dialogs;
        QDir().mkpath(blog());
        const QByteArray junk = QByteArray("junk, not a database ").repeated(40);
        QVERIFY(TextFile::writeBytes(blog() + "blog.db", junk));
        auto w = start();
        // An unreadable database shows no entries, and a label naming the file is visible.
        QVERIFY(titles(*w).isEmpty());
        auto* state = child<QLabel>(*w, "lblJournalState");
        QVERIFY(!state->isHidden());
        QVERIFY2(state->text().contains("blog.db"), qPrintable(state->text()));
        child<QLineEdit>(*w, "ebName")->setText("lost?");
        click(*w, "btnNew");
        child<QLineEdit>(*w, "ebName")->setText("kept");
        click(*w, "btnSave");
        // The failed save names blog.db in its message and keeps the typed title.
        QVERIFY2(dialogs.messages.last().text.contains("blog.db"), qPrintable(dialogs.messages.last().text));
        QCOMPARE(child<QLineEdit>(*w, "ebName")->text(), "kept");
        QFile file(blog() + "blog.db");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), junk);
    }

    // A queued file name feeds the photo chooser opened by the change-photo link.
    void changePhotoMakesTheThumbnail()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        QImage picture(1024, 768, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QString chosen = m_dir.filePath("photo.jpg");
        QVERIFY(picture.save(chosen));
        dialogs.queueFileName(chosen);
        emit child<QLabel>(*w, "lblChangePhoto")->linkActivated("#");
        // Fitted to 128 wide, a 1024 by 768 picture is 96 high, leaving 16 rows above and below
        // when centred; the test expects row 4 dark and the centre white.
        const QImage photo(blog() + "user.jpg");
        QCOMPARE(photo.size(), QSize(128, 128));
        QVERIFY(qGray(photo.pixel(64, 4)) < 24);
        QVERIFY(qGray(photo.pixel(64, 64)) > 230);
        QVERIFY(!child<QLabel>(*w, "Blog_Photo")->pixmap().isNull());

        // A text file named .jpg cannot be read as an image. Clicking the photo itself also opens
        // the chooser, and the old thumbnail must stay.
        const QString text = m_dir.filePath("notaphoto.jpg");
        QVERIFY(TextFile::write(text, "hello"));
        dialogs.queueFileName(text);
        QTest::mouseClick(child<QLabel>(*w, "Blog_Photo"), Qt::LeftButton);
        QVERIFY(dialogs.messages.last().text.startsWith("The photo was not changed."));
        QCOMPARE(QImage(blog() + "user.jpg").pixel(64, 64), photo.pixel(64, 64));
    }

    // With nothing typed the window opens unmodified, and its title holds the file's native path.
    void editIntroShowsTheText()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        QVERIFY(TextFile::write(blog() + "intro.txt", "My <b>reef</b> pages"));
        withIntro(dialogs, *w, QString(), [](IntroWindow& window) {
            QVERIFY(window.isVisible());
            QVERIFY(window.windowTitle().contains(QDir::toNativeSeparators(blog() + "intro.txt")));
            QVERIFY(!window.isWindowModified());
            QCOMPARE(child<QPlainTextEdit>(window, "memIntro")->toPlainText(), "My <b>reef</b> pages");
            child<QPushButton>(window, "btnExit")->click();
            QVERIFY(!window.isVisible());
        });
        // Exiting an unchanged window asks no question and leaves the file as written.
        QVERIFY(dialogs.questions.isEmpty());
        QCOMPARE(introText(), "My <b>reef</b> pages");
    }

    // File > Save writes the text, and the journal page (what the report site shows as its
    // introduction) is made again with it.
    void editIntroSaves()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        withIntro(dialogs, *w, " <i>Fresh</i> from the shop.", [&dialogs](IntroWindow& window) {
            QVERIFY(window.isWindowModified());
            child<QAction>(window, "mnuIntroSave")->trigger();
            QVERIFY(dialogs.messages.isEmpty());
            QVERIFY(!window.isWindowModified());
            QVERIFY(introText().endsWith(" <i>Fresh</i> from the shop."));
            // Saving rebuilds blog.html, which must contain the typed text.
            QVERIFY(QString::fromUtf8(TestFiles::read(blog() + "blog.html")).contains(" <i>Fresh</i> from the shop."));
            child<QPushButton>(window, "btnExit")->click();
            QVERIFY(!window.isVisible());
        });
        QVERIFY(dialogs.questions.isEmpty());
    }

    // Every way of closing with changes asks: Yes saves, No leaves the file as it was, Cancel
    // keeps the window with the text.
    void closingWithChangesAsks_data()
    {
        // way chooses how the window is closed: button, title bar close, Escape or menu.
        QTest::addColumn<QString>("way");
        // The queued Dialogs::Answer, stored as int for the data column.
        QTest::addColumn<int>("answer");
        // saved and closed are the expected results: whether the file holds the typed text, and
        // whether the window went away.
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("closed");
        // clang-format off
        QTest::newRow("exit, yes")         << "exit"   << int(Dialogs::Yes)    << true  << true;
        QTest::newRow("title bar, no")     << "close"  << int(Dialogs::No)     << false << true;
        QTest::newRow("escape, cancel")    << "escape" << int(Dialogs::Cancel) << false << false;
        QTest::newRow("menu exit, cancel") << "menu"   << int(Dialogs::Cancel) << false << false;
        // clang-format on
    }
    void closingWithChangesAsks()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, closed);
        ScopedScriptedDialogs dialogs;
        auto w = start();
        const QString before = introText();
        withIntro(dialogs, *w, " Typed.", [&](IntroWindow& window) {
            // The full editor text, the old intro plus " Typed.", which Yes must write.
            const QString typed = child<QPlainTextEdit>(window, "memIntro")->toPlainText();
            dialogs.queueAnswer(Dialogs::Answer(answer));
            if (way == "exit")
                child<QPushButton>(window, "btnExit")->click();
            else if (way == "close")
                window.close();
            else if (way == "escape")
                QTest::keyClick(&window, Qt::Key_Escape);
            else
                child<QAction>(window, "mnuIntroExit")->trigger();
            // Each way of closing asks exactly this one question.
            QCOMPARE(dialogs.questions, QStringList{"Do you want to save changes to 'intro.txt'?"});
            QCOMPARE(introText(), saved ? typed : before);
            QCOMPARE(window.isVisible(), !closed);
            // The window stays marked modified unless the answer saved, and the editor keeps the
            // typed text in every row.
            QCOMPARE(window.isWindowModified(), !saved);
            QCOMPARE(child<QPlainTextEdit>(window, "memIntro")->toPlainText(), typed);
        });
    }

    // A save that fails says which file, keeps the text unsaved and the window open, and
    // leaves the old file whole.
    void failedIntroSaveKeepsTheText()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        const QString before = introText();
        withIntro(dialogs, *w, QString(4096, u'x'), [&](IntroWindow& window) {
            const QString typed = child<QPlainTextEdit>(window, "memIntro")->toPlainText();
            {
                // With the intro at N bytes, the limit is N + 100 while the text to write is about
                // N + 4096, so the write fails. The scope lifts the limit before the later
                // successful save.
                FileSizeLimit limit(before.toUtf8().size() + 100);
                QVERIFY(limit.active());
                QVERIFY(!window.save());
                QCOMPARE(dialogs.messages.size(), 1);
                QVERIFY(dialogs.messages.first().text.startsWith("Could not save: " + blog() + "intro.txt\n"));
                // Yes to the question on closing tries again, fails again, and the window stays.
                dialogs.queueAnswer(Dialogs::Yes);
                child<QPushButton>(window, "btnExit")->click();
                // The retry after Yes adds a second message.
                QCOMPARE(dialogs.messages.size(), 2);
            }
            QVERIFY(window.isVisible());
            QVERIFY(window.isWindowModified());
            QCOMPARE(child<QPlainTextEdit>(window, "memIntro")->toPlainText(), typed);
            QCOMPARE(introText(), before);
            // With the limit gone, the same text saves.
            QVERIFY(window.save());
            QCOMPARE(introText(), typed);
        });
    }

    // "Browser" over the Notes preview and over the Edit Intro preview opens the journal page
    // in the user's browser.
    void browserLinksOpenTheJournalPage_data()
    {
        QTest::addColumn<bool>("inIntro");
        QTest::newRow("notes preview") << false;
        QTest::newRow("intro preview") << true;
    }
    // follow emits the lnkBrowser signal directly, just as a click on that label's link would.
    void browserLinksOpenTheJournalPage()
    {
        QFETCH(bool, inIntro);
        ScopedScriptedDialogs dialogs;
        auto w = start();
        const auto follow = [](QWidget& page) { emit child<QLabel>(page, "lnkBrowser")->linkActivated("#"); };
        if (inIntro)
            withIntro(dialogs, *w, QString(),
                      [&](IntroWindow& window) { follow(*child<BrowserPage>(window, "wbIntro")); });
        else
            follow(*child<BrowserPage>(*w, "wbBlog"));
        // Exactly one open, of blog.html as a local file URL, through the handler from
        // initTestCase.
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(blog() + "blog.html")});
        QVERIFY(dialogs.messages.isEmpty());
    }

    // New File moves the journal to a folder of its own, which starts with its own welcome entry.
    void journalFollowsTheTankFile()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        NotesPage* notes = w->notes();
        const QString defaultBlog = notes->journal()->blogDir();
        // No is queued for the question New File raises.
        dialogs.queueAnswer(Dialogs::No);
        w->menus()->NewFile->trigger();
        const QString fileBlog = notes->journal()->blogDir();
        QVERIFY(fileBlog != defaultBlog);
        QCOMPARE(titles(*w), QStringList({Journal::welcomeTitle()}));
        // An entry added in the file's journal must not appear after Default File switches back.
        QVERIFY(notes->journal()->InsertEntry("only in the file", "") > 0);
        w->menus()->DefaultFile->trigger();
        QCOMPARE(notes->journal()->blogDir(), defaultBlog);
        QCOMPARE(titles(*w), QStringList({Journal::welcomeTitle()}));
    }

    // Switching to the preview tab writes blog.html again before the view loads it.
    void previewShowsTheWrittenPage()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        w->show();
        QFile::remove(blog() + "blog.html");
        auto* tabs = child<QTabWidget>(*w, "tabsNotes");
        tabs->setCurrentIndex(1);
        QVERIFY(QFile::exists(blog() + "blog.html"));
        auto* view = w->findChild<QWebEngineView*>();
        QVERIFY(view);
        // Loading in the web engine is asynchronous, so these checks poll for up to 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl::fromLocalFile(blog() + "blog.html"), 20000);
        // The page runs no scripts of its own; its title is what the engine read from it.
        QTRY_COMPARE_WITH_TIMEOUT(view->title().trimmed(), QString("Aquarium Notes"), 20000);
        // The settings of the view's page must have JavaScript disabled.
        QVERIFY(!view->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    }

    void screenshots()
    {
        ScopedScriptedDialogs dialogs;
        // A gradient keeps every channel in range: red is 20 to 119, green 80 to 179, blue 160 to
        // 229, the last from (799 + 599) / 20 = 69.
        QImage picture(800, 600, QImage::Format_RGB32);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                picture.setPixel(x, y, qRgb(20 + x / 8, 80 + y / 6, 160 + (x + y) / 20));
        QVERIFY(picture.save(m_dir.filePath("tank.jpg")));
        auto w = start();
        {
            // Entries written through a separate Journal; LoadList then reloads the page's list so
            // they show, and entry 0 is selected.
            Journal journal(blog());
            journal.InsertEntry("New corals for the reef",
                                "Added a <b>green star polyp</b> and two zoanthid frags. "
                                "Notes from the shop: [url=https://example.org]care sheet[/url].");
            journal.InsertEntry("Water change \"Sunday\"",
                                "Changed 20 litres; salinity 1.025, pH 8.2.\n[CODE]kH 8.1[/CODE]");
        }
        w->notes()->LoadList();
        w->notes()->selectEntry(0);
        w->showNormal();
        w->resize(821, 608);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(Screenshot::save(*w, "tidewell-notes-shipped-photo.png"));
        // The queued gradient file replaces the shipped photo before the second shot.
        dialogs.queueFileName(m_dir.filePath("tank.jpg"));
        w->notes()->changePhoto();
        QVERIFY(Screenshot::save(*w, "tidewell-notes.png"));
        w->resize(1400, 900);
        QVERIFY(Screenshot::save(*w, "tidewell-notes-1400.png"));
        child<QTabWidget>(*w, "tabsNotes")->setCurrentIndex(1);
        auto* view = w->findChild<QWebEngineView*>();
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl::fromLocalFile(blog() + "blog.html"), 20000);
        // The engine paints a moment after the page has loaded.
        QTRY_VERIFY_WITH_TIMEOUT(view->grab().toImage().pixel(40, 40) != view->grab().toImage().pixel(5, 5) ||
                                     view->grab().toImage().pixelColor(60, 30).lightness() < 200,
                                 20000);
        QVERIFY(Screenshot::save(*w, "tidewell-notes-preview.png"));

        // The intro is saved before switching to its preview tab, so the preview shows the typed
        // paragraph.
        withIntro(dialogs, *w, "\n<p>Typed and not saved yet.</p>", [](IntroWindow& intro) {
            QVERIFY(QTest::qWaitForWindowExposed(&intro));
            QVERIFY(Screenshot::save(intro, "tidewell-intro.png"));
            intro.resize(1400, 900);
            QVERIFY(Screenshot::save(intro, "tidewell-intro-1400.png"));
            QVERIFY(intro.save());
            child<QTabWidget>(intro, "tabsIntro")->setCurrentIndex(1);
            auto* view = intro.findChild<QWebEngineView*>();
            QVERIFY(view);
            QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl::fromLocalFile(blog() + "blog.html"), 20000);
            QVERIFY(Screenshot::save(intro, "tidewell-intro-preview-1400.png"));
            intro.resize(640, 480);
            QVERIFY(Screenshot::save(intro, "tidewell-intro-preview.png"));
        });
    }
};

// QTEST_MAIN creates the QApplication that the widgets and web engine need, then runs the slots.
QTEST_MAIN(TestNotesView)

#include "tst_notesview.moc"
