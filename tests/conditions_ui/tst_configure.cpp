/*
 * Drives the plug-in's settings page, TfrmConfigure, inside a throwaway host panel, against one
 * plug-in folder made from STAGE_DIR for the whole run. Log books are added and deleted through
 * the page's buttons, then checked against the .ini files in BooksDir, the list box, and the
 * messages captured by ScopedScriptedDialogs. A deleted book is held for undo by an UndoBar, and
 * the deletion becomes final when the offer settles or the page is freed. The currency and kWh
 * price are checked by reading config.ini directly after the page is saved, closed or destroyed.
 * Because the folder is shared, each test removes the books and readings it made.
 */
#include "conditions/core/LogBooks.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/core/TConfig.h"
#include "conditions/ui/TfrmConfigure.h"
#include "foundation/TPluginDir.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"
#include "platform/ui/UndoBar.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace conditions;
using namespace foundation;
using namespace platform;

// The plug-in's settings page: log books added and deleted, currency and kWh price kept.
class TestConfigure : public QObject
{
    Q_OBJECT

    std::unique_ptr<TPluginDir> dir;
    // Made anew by each open(), so a reopened page reads its options from disk.
    std::unique_ptr<TConfig> config;
    std::unique_ptr<QWidget> panel;
    // Owned by panel as its parent; freeing panel, in cleanup or in a test, destroys the page.
    TfrmConfigure* window = nullptr;

    TfrmConfigure* open(const QSize& size = QSize(720, 460))
    {
        // Replacing panel destroys any page opened before, so each open() leaves exactly one page.
        panel = std::make_unique<QWidget>();
        panel->resize(size);
        config = std::make_unique<TConfig>(*dir);
        window = new TfrmConfigure(*dir, *config, panel.get());
        window->setGeometry(panel->rect());
        window->show();
        panel->show();
        return window;
    }
    template <typename T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    void click(const QString& name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    QStringList listed() const
    {
        QStringList names;
        // The names in list order, as the user sees them.
        for (int i = 0; i < find<QListWidget>("lbox")->count(); ++i)
            names.append(find<QListWidget>("lbox")->item(i)->text());
        return names;
    }
    void typeName(const QString& text)
    {
        QLineEdit* name = find<QLineEdit>("edName");
        name->setFocus();
        // The raw text goes in unchanged, so any cleaning seen afterwards was done by Add.
        name->setText(text);
    }
    QString stored(const QString& key) const
    {
        // "missing" comes back when the key is absent, and no value stored by these tests equals
        // it.
        return ProfileFile(dir->OwnConfigDir + "config.ini").readString("Conditions", key, "missing");
    }

private slots:
    void initTestCase()
    {
        dir = std::make_unique<TPluginDir>(QStringLiteral(STAGE_DIR), QStringLiteral("Conditions"));
        dir->SetDataRoot(QString());
    }
    // Freeing the panel after every test destroys the page, which, as everyCloseWritesTheOptions
    // shows, writes its options.
    void cleanup() { panel.reset(); }

    void addCleansTheName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Each row gives the typed name and the file stem expected: blanks, path signs and the
        // other forbidden signs are dropped, while dots stay.
        QTest::newRow("blanks") << "My Tank pH"
                                << "MyTankpH";
        QTest::newRow("slash") << "a/b"
                               << "ab";
        QTest::newRow("question mark and blanks") << " Redox? "
                                                  << "Redox";
        QTest::newRow("every forbidden sign") << "N\\i/t:r?a*t\"e<2>|;"
                                              << "Nitrate2";
        QTest::newRow("dots stay") << "K.H"
                                   << "K.H";
    }
    void addCleansTheName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ScopedScriptedDialogs dialogs;
        open();
        typeName(typed);
        click("btnAdd");
        // An accepted name shows no message; if one appears, its text explains the failure.
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.value(0).text));
        QVERIFY(QFileInfo::exists(dir->BooksDir + stored + ".ini"));
        QVERIFY(listed().contains(stored));
        QVERIFY(find<QLineEdit>("edName")->text().isEmpty());
        // Removed again because every test and row shares the plug-in folder.
        QFile::remove(dir->BooksDir + stored + ".ini");
    }

    void addRefusesWithAMessage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Cleaned down to nothing, this text is refused as if nothing were typed.
        QTest::newRow("only forbidden signs") << "?*/ ;"
                                              << "Enter a name for the new log book.";
        QTest::newRow("empty") << ""
                               << "Enter a name for the new log book.";
        QTest::newRow("existing") << "pH"
                                  << "A log book named pH exists already.";
        // Names are compared without regard to case, and the message names the book as it exists,
        // so PH is refused as pH.
        QTest::newRow("existing in another case") << "PH"
                                                  << "A log book named pH exists already.";
        // ".." survives the cleaning because dots stay, so it is refused by a rule of its own.
        QTest::newRow("leaves the folder") << ".."
                                           << ".. cannot be the name of a log book.";
    }
    void addRefusesWithAMessage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScopedScriptedDialogs dialogs;
        // pH.ini must come from the stage. Its bytes and the book list are taken before and
        // compared after, to show that a refusal writes nothing.
        const QByteArray before = TextFile::read(dir->BooksDir + "pH.ini").value_or(QString()).toUtf8();
        QVERIFY(!before.isEmpty());
        const QStringList books = LogBooks::list(dir->BooksDir);
        open();
        typeName(typed);
        click("btnAdd");
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().text, message);
        QCOMPARE(TextFile::read(dir->BooksDir + "pH.ini").value_or(QString()).toUtf8(), before);
        QCOMPARE(LogBooks::list(dir->BooksDir), books);
    }

    void deleteTakesOnlyTheDefinition()
    {
        ScopedScriptedDialogs dialogs;
        open();
        click("btnDelete");
        QCOMPARE(dialogs.messages.size(), 1);
        // Delete with nothing selected is refused with this message.
        QCOMPARE(dialogs.messages.first().text, QString("Nothing Selected"));

        typeName("Silicate");
        click("btnAdd");
        // A reading of the log book in a tank's year folder.
        const ReadingsStore store(*dir, "Reef");
        const QString readings = store.ReadingsFileName("Silicate", 2025);
        ReadingsTable table;
        // setReading(3, 4) here and reading(3, 4) below address the same cell, so the 1.5 read
        // back after re-adding is this reading.
        table.setReading(3, 4, "1.5");
        store.createTankFolder();
        // The readings are written into Reef's folder before the book is deleted, so the test can
        // show that the deletion leaves them.
        QVERIFY(store.saveWithUnitFiles(table, "Silicate", 2025));
        QListWidget* list = find<QListWidget>("lbox");
        list->setCurrentItem(list->findItems("Silicate", Qt::MatchExactly).first());
        click("btnDelete");
        QVERIFY(!QFileInfo::exists(dir->BooksDir + "Silicate.ini"));
        QVERIFY(!listed().contains("Silicate"));
        // Deleting a book removes only its definition file; the readings kept under its name stay.
        QVERIFY(QFileInfo::exists(readings));
        // Still the single earlier message: the deletion asked nothing and reported nothing.
        QCOMPARE(dialogs.messages.size(), 1);
        // Made again under the same name, the log book finds its readings.
        typeName("Silicate");
        click("btnAdd");
        // Added again under the same name, the book reads the kept 1.5 back.
        QCOMPARE(store.loadReadings("Silicate", 2025).reading(3, 4), QString("1.5"));
        QFile::remove(dir->BooksDir + "Silicate.ini");
        QFile::remove(readings);
    }

    void deletedBookComesBackFromTheUndoBar()
    {
        ScopedScriptedDialogs dialogs;
        // A definition with CRLF line ends, so the undo can be checked byte for byte.
        const QByteArray definition = "[info]\r\nhigh=450\r\nlow=380\r\n";
        QVERIFY(TextFile::writeBytes(dir->BooksDir + "Calcium.ini", definition));
        open();
        auto* bar = find<UndoBar>("undoBar");
        const auto deleteCalcium = [&] {
            QListWidget* list = find<QListWidget>("lbox");
            list->setCurrentItem(list->findItems("Calcium", Qt::MatchExactly).first());
            click("btnDelete");
            QVERIFY(!QFileInfo::exists(dir->BooksDir + "Calcium.ini"));
            QVERIFY(!listed().contains("Calcium"));
            // Right after the click the offer is both pending and visible.
            QVERIFY(bar->isPending() && !bar->isHidden());
            QCOMPARE(bar->text(), QString("Deleted log book 'Calcium'."));
        };
        deleteCalcium();
        // Neither the deletion nor the undo offer shows a message or asks for confirmation.
        QVERIFY(dialogs.messages.isEmpty() && dialogs.confirmations.isEmpty());
        QVERIFY(Screenshot::save(*panel, "conditions-settings-undo.png"));
        // The panel is enlarged and the page refitted so the bar is pictured at a second size.
        panel->resize(1400, 900);
        window->setGeometry(panel->rect());
        QVERIFY(Screenshot::save(*panel, "conditions-settings-undo-1400.png"));

        bar->undoButton()->click();
        QVERIFY(bar->isHidden());
        // Undo restores the file byte for byte, selects the book again and leaves no .deleted
        // folder behind.
        QCOMPARE(TestFiles::read(dir->BooksDir + "Calcium.ini"), definition);
        QCOMPARE(find<QListWidget>("lbox")->currentItem()->text(), QString("Calcium"));
        QVERIFY(!QFileInfo::exists(dir->BooksDir + ".deleted"));

        // The offer running out makes the deletion final.
        deleteCalcium();
        // Ends the offer without an undo, as if its time had run out.
        bar->settle();
        QVERIFY(!QFileInfo::exists(dir->BooksDir + "Calcium.ini"));
        QVERIFY(!QFileInfo::exists(dir->BooksDir + ".deleted"));

        // So does closing the page while the offer is pending.
        QVERIFY(TextFile::writeBytes(dir->BooksDir + "Calcium.ini", definition));
        // Refilled so the rewritten Calcium.ini is listed and can be selected again.
        window->FillList();
        deleteCalcium();
        // Freeing the page while the offer is pending must also make the deletion final and clear
        // .deleted.
        panel.reset();
        QVERIFY(!QFileInfo::exists(dir->BooksDir + "Calcium.ini"));
        QVERIFY(!QFileInfo::exists(dir->BooksDir + ".deleted"));
    }

    void aBookHeldWhenTheProgramEndedComesBack()
    {
        QVERIFY(TextFile::writeBytes(dir->BooksDir + "Iodine.ini", "[info]\r\n"));
        QVERIFY(TextFile::writeBytes(dir->BooksDir + "Strontium.ini", "[info]\r\n"));
        // Both books are held the way a pending deletion holds them.
        QVERIFY(LogBooks::removeHeld(dir->BooksDir, "Iodine"));
        QVERIFY(LogBooks::removeHeld(dir->BooksDir, "Strontium"));
        // Meanwhile a new book took one of the names: that one stays held, nothing is replaced.
        QVERIFY(TextFile::writeBytes(dir->BooksDir + "strontium.ini", "new"));
        // Only books whose names are free come back, and the return value lists them.
        QCOMPARE(LogBooks::restoreLeftovers(dir->BooksDir), QStringList{"Iodine"});
        QVERIFY(QFileInfo::exists(dir->BooksDir + "Iodine.ini"));
        QCOMPARE(TestFiles::read(dir->BooksDir + "strontium.ini"), QByteArray("new"));
        // The blocked Strontium stays held for a later restore.
        QCOMPARE(LogBooks::hold(dir->BooksDir).leftovers().size(), 1);
        QFile::remove(dir->BooksDir + "strontium.ini");
        // With the newcomer gone, the held book comes back and the hold folder is removed.
        QCOMPARE(LogBooks::restoreLeftovers(dir->BooksDir), QStringList{"Strontium"});
        QVERIFY(QFileInfo::exists(dir->BooksDir + "Strontium.ini"));
        QVERIFY(!QFileInfo::exists(dir->BooksDir + ".deleted"));
        QFile::remove(dir->BooksDir + "Iodine.ini");
        QFile::remove(dir->BooksDir + "Strontium.ini");
    }

    void currencyAndPriceRoundTrip_data()
    {
        QTest::addColumn<QString>("currency");
        // Whether the symbol is one of the combo box's own items; a typed CHF is not.
        QTest::addColumn<bool>("listed");
        QTest::newRow("pound") << QString::fromUtf8("£") << true;
        QTest::newRow("euro") << QString::fromUtf8("€") << true;
        QTest::newRow("dollar") << "$" << true;
        QTest::newRow("typed") << "CHF" << false;
    }
    void currencyAndPriceRoundTrip()
    {
        QFETCH(QString, currency);
        QFETCH(bool, listed);
        open();
        find<QTabWidget>("pgConfigure")->setCurrentIndex(1);
        find<QComboBox>("cboDollar")->setEditText(currency);
        // The symbol label follows the edit text at once, before any save.
        QCOMPARE(find<QLabel>("lblSymbol")->text(), currency);
        find<QLineEdit>("edPrice")->setText("0.27");
        window->close(); // closing saves like "Save"
        QCOMPARE(stored("Currency"), currency);
        QCOMPARE(stored("KwHPrice"), QString("0.27"));
        open();
        QCOMPARE(find<QComboBox>("cboDollar")->currentText(), currency);
        // The reopened box shows the stored text either way, but only listed symbols are found
        // among its items.
        QCOMPARE(find<QComboBox>("cboDollar")->findText(currency) >= 0, listed);
        QCOMPARE(find<QLabel>("lblSymbol")->text(), currency);
        QCOMPARE(find<QLineEdit>("edPrice")->text(), QString("0.27"));
    }

    // The price is read as the grid reads a reading: "0,025" is never 25.
    void priceReadsLikeAReading_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Each row gives what is typed, what config.ini keeps, and what the reopened field shows.
        QTest::newRow("decimal comma") << "0,025"
                                       << "0.025"
                                       << "0.025";
        QTest::newRow("decimal point") << "0.025"
                                       << "0.025"
                                       << "0.025";
        // 1.025 stays 1.025, not 1025: a point before three digits is not read as a thousands
        // separator.
        QTest::newRow("point before three digits") << "1.025"
                                                   << "1.025"
                                                   << "1.025";
        // A whole number is kept as typed, 2, but shown with two decimals, 2.00.
        QTest::newRow("whole") << "2"
                               << "2"
                               << "2.00";
    }
    void priceReadsLikeAReading()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        open();
        find<QTabWidget>("pgConfigure")->setCurrentIndex(1);
        auto* price = find<QLineEdit>("edPrice");
        price->clear();
        QTest::keyClicks(price, typed);
        // The field keeps the text exactly as typed, comma included; the stored value is checked
        // only after Save.
        QCOMPARE(price->text(), typed);
        click("btnSave");
        QCOMPARE(this->stored("KwHPrice"), stored);
        // Opened and closed again, the price is shown and kept as it is.
        window->close();
        open();
        QCOMPARE(find<QLineEdit>("edPrice")->text(), shown);
        window->close();
        // Closing while 2.00 is shown writes 2 again, so the shown form is read back as the same
        // value.
        QCOMPARE(this->stored("KwHPrice"), stored);
    }

    void everyCloseWritesTheOptions()
    {
        open();
        find<QComboBox>("cboDollar")->setEditText(QString::fromUtf8("€"));
        find<QLineEdit>("edPrice")->setText("0.31");
        click("btnSave");
        // The file is deleted after Save, so what is read below can only come from the page's
        // destruction.
        QFile::remove(dir->OwnConfigDir + "config.ini");
        // Freed with the host's panel, without a close: written all the same.
        panel.reset();
        // Destroying the page without a close still writes both options.
        QCOMPARE(stored("Currency"), QString::fromUtf8("€"));
        QCOMPARE(stored("KwHPrice"), QString("0.31"));
    }

    void screenshots()
    {
        // Pictures are made only when Screenshot::wanted() allows them; otherwise the test is
        // skipped.
        if (!Screenshot::wanted())
            QSKIP("pictures only: SCREENSHOT_DIR names no folder");
        open();
        QVERIFY(Screenshot::save(*panel, "conditions-settings-books.png"));
        find<QTabWidget>("pgConfigure")->setCurrentIndex(1);
        QVERIFY(Screenshot::save(*panel, "conditions-settings-options.png"));
    }
};

QTEST_MAIN(TestConfigure)

#include "tst_configure.moc"
