/*
 * Exercises the tank inventory: its text format both ways, its store on disk, the typed-cell
 * setters for livestock and equipment, and photo import. clownfish and heater give filled records
 * whose values are what a refused typed cell must leave in place, and bitmapHeader makes a tiny
 * file that claims to be a huge bitmap. Round trips go from record to text and back, then through
 * a store save and load. Other tests feed damaged lines, unsafe tank names, oversized files and
 * bad pictures and check that nothing is lost or written.
 */
#include "inventory/core/InventoryFile.h"
#include "inventory/core/InventoryStore.h"
#include "inventory/core/Photos.h"
#include "inventory/core/RecordFields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace inventory;

// Lets TankInventory be a QTest data column and go through QFETCH.
Q_DECLARE_METATYPE(inventory::TankInventory)

namespace {
Livestock clownfish()
{
    // Every field is set, so round trips and refusals cover each one; typedCells depends on its
    // count of 2, price of 24.5 and added date.
    Livestock l;
    l.category = Category::Fish;
    l.commonName = "Ocellaris clownfish";
    l.scientificName = "Amphiprion ocellaris";
    l.count = 2;
    l.added = QDate(2026, 11, 2);
    l.source = "Reef shop";
    l.price = 24.5;
    l.notes = "pair";
    l.photo = "clownfish.jpg";
    return l;
}

Equipment heater()
{
    // Hours per day stays unset, shown as 0, which a refused hours cell keeps.
    Equipment e;
    e.name = "Heater 200";
    e.kind = EquipmentKind::Heater;
    e.watts = 200;
    e.dutyPercent = 30;
    e.bought = QDate(2025, 3, 1);
    e.price = 39.99;
    return e;
}

// The header of a Windows bitmap of width x height pixels, 24-bit, without its pixels.
QByteArray bitmapHeader(int width, int height)
{
    // 54 bytes: the 14-byte file header plus the 40-byte info header of the BMP format, all else
    // zero.
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    auto put32 = [&b](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    // Offset 2 holds the file size the header claims, 54 plus 3 bytes per pixel; for 20000 x 20000
    // that is 1,200,000,054, still within 32 bits.
    put32(2, 54 + quint32(width) * 3 * quint32(height));
    // Pixel data would start at offset 54, right after the headers; offset 14 gives the info
    // header's size of 40, and offsets 18 and 22 take width and height.
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    // One colour plane at offset 26 and 24 bits per pixel at offset 28.
    b[26] = 1;
    b[28] = 24;
    return b;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // An unreadable file gives empty bytes, so any contains check on it fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestInventoryRecords : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<TankInventory>("inventory");
        TankInventory empty;
        QTest::newRow("empty") << empty;

        TankInventory one;
        one.livestock = {clownfish()};
        QTest::newRow("one fish") << one;

        TankInventory lost = one;
        // A lost record keeps its other fields; the photo is cleared to check that an empty photo
        // survives too.
        lost.livestock[0].lost = QDate(2026, 12, 1);
        lost.livestock[0].photo.clear();
        QTest::newRow("lost keeps its history") << lost;

        TankInventory each;
        // One bare record per category, named after it, checks that every category name parses
        // back.
        for (Category c : Categories) {
            Livestock l;
            l.category = c;
            l.commonName = categoryName(c) + " one";
            each.livestock.append(l);
        }
        QTest::newRow("every category, bare records") << each;

        TankInventory awkward;
        Livestock odd = clownfish();
        // Tabs, line breaks, backslashes and = are what the tab-separated key=value lines use, so
        // they must be escaped and restored; ü and the emoji check text beyond ASCII.
        odd.commonName = "Tab\there, line\nbreak, back\\slash, = sign, ü, 😀";
        // A literal backslash-t and backslash-n must come back as typed, not as a tab or a break.
        odd.notes = "\\t is not a tab\r\nand \\n not a break";
        // Fields the format does not know are carried in extra and written back.
        odd.extra = {{"grade", "A"}, {"tank-bred", "yes"}};
        awkward.livestock = {odd};
        QTest::newRow("escapes and unknown fields") << awkward;

        TankInventory power;
        Equipment light;
        light.name = "LED bar";
        light.kind = EquipmentKind::Light;
        light.watts = 90;
        light.hoursPerDay = 10;
        Equipment pump;
        pump.name = "Return pump";
        pump.kind = EquipmentKind::Pump;
        // A fraction of a watt checks that numbers are written without losing digits.
        pump.watts = 25.125;
        pump.hoursPerDay = 24;
        power.equipment = {heater(), light, pump};
        QTest::newRow("equipment") << power;

        TankInventory kept = power;
        kept.livestock = {clownfish()};
        // A comment, an unknown record type and a livestock line with a bad count all stay in
        // keptLines.
        kept.keptLines = {"# a note of my own", "gadget\tname=robot", "livestock\tcategory=Fish\tcount=lots"};
        QTest::newRow("lines it does not understand") << kept;
    }

    void roundTrip()
    {
        QFETCH(TankInventory, inventory);
        const QString text = InventoryFile::serialize(inventory);
        const TankInventory back = InventoryFile::parse(text);
        QCOMPARE(back, inventory);
        // Serializing the parsed copy gives the same text, so a load and save with no edits writes
        // identical text.
        QCOMPARE(InventoryFile::serialize(back), text);

        QTemporaryDir data;
        const InventoryStore store(data.path());
        // The tank name has a space, which the store accepts.
        QVERIFY(store.save("Reef 1", inventory).ok());
        const InventoryStore::Loaded loaded = store.load("Reef 1");
        QVERIFY(loaded.error.isEmpty());
        QVERIFY(loaded.writable);
        QCOMPARE(loaded.inventory, inventory);
    }

    // Damaged or foreign lines stay in the file; the records around them still read.
    void readsWhatItCanAndKeepsTheRest_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("count in letters") << "livestock\tcategory=Fish\tname=Tang\tcount=three";
        QTest::newRow("negative count") << "livestock\tcategory=Fish\tname=Tang\tcount=-1";
        QTest::newRow("count with decimals") << "livestock\tcategory=Fish\tname=Tang\tcount=1.5";
        QTest::newRow("unknown category") << "livestock\tcategory=Mammals\tname=Otter";
        QTest::newRow("no category") << "livestock\tname=Tang";
        // A photo must be a bare file name in the tank's folder; one with a path is refused.
        QTest::newRow("photo with a path") << "livestock\tcategory=Fish\tphoto=../../etc/passwd";
        QTest::newRow("bad date") << "livestock\tcategory=Fish\tadded=yesterday";
        // 1e400 is beyond the range of a double.
        QTest::newRow("huge watts") << "equipment\tkind=pump\twatts=1e400";
        QTest::newRow("hours beyond a day") << "equipment\tkind=light\thours=25";
        QTest::newRow("duty beyond 100") << "equipment\tkind=heater\tduty=101";
        QTest::newRow("unknown kind") << "equipment\tkind=toaster";
        QTest::newRow("field without =") << "equipment\tkind=pump\twatts";
        // Bytes read as Latin-1 put control and high characters into the line.
        QTest::newRow("binary") << QString::fromLatin1("\x01\x02livestock\xff\tcategory=Fish");
    }

    void readsWhatItCanAndKeepsTheRest()
    {
        QFETCH(QString, line);
        // The bad line sits between a good livestock line and a good equipment line, so a parser
        // that stopped or skipped ahead would lose one of them.
        const QString text =
            "livestock\tcategory=Corals\tname=Zoanthus\r\n" + line + "\r\nequipment\tkind=pump\twatts=25\r\n";
        const TankInventory inventory = InventoryFile::parse(text);
        QCOMPARE(inventory.livestock.size(), 1);
        QCOMPARE(inventory.livestock[0].commonName, "Zoanthus");
        QCOMPARE(inventory.equipment.size(), 1);
        // The bad line is kept verbatim and written back, neither dropped nor half-read into a
        // record.
        QCOMPARE(inventory.keptLines, QStringList{line});
        QVERIFY(InventoryFile::serialize(inventory).contains(line));
    }

    void commaOrPointInTheFile()
    {
        const TankInventory inventory = InventoryFile::parse(
            "equipment\tkind=heater\twatts=150,5\tduty=33.3\r\nlivestock\tcategory=Plants\tprice=4,25\n");
        // Commas and points both read as decimal separators in the file.
        QCOMPARE(inventory.equipment[0].watts, 150.5);
        QCOMPARE(*inventory.equipment[0].dutyPercent, 33.3);
        QCOMPARE(*inventory.livestock[0].price, 4.25);
    }

    void savesOnlyWhenChanged()
    {
        QTemporaryDir data;
        const InventoryStore store(data.path());
        TankInventory inventory;
        inventory.equipment = {heater()};
        QVERIFY(store.save("Reef", inventory).ok());
        const QString file = store.fileOf("Reef");
        QCOMPARE(file, data.path() + "/Reef/inventory.txt");
        // The file's time set back shows whether an unchanged save replaced it.
        const QDateTime past = QFileInfo(file).lastModified().addSecs(-3600);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // setFileTime needs the file open, hence the ReadWrite open.
        QVERIFY(f.setFileTime(past, QFileDevice::FileModificationTime));
        f.close();
        QVERIFY(store.save("Reef", inventory).ok());
        // An unchanged save leaves the time set back, so the file was not rewritten.
        QCOMPARE(QFileInfo(file).lastModified(), past);
        inventory.equipment[0].watts = 300;
        QVERIFY(store.save("Reef", inventory).ok());
        // One changed value is enough for the next save to replace the file.
        QVERIFY(QFileInfo(file).lastModified() != past);
        QVERIFY(bytesOf(file).contains("watts=300"));
    }

    void refusesNamesThatLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("tank");
        QTest::newRow("parent") << "..";
        QTest::newRow("separator") << "a/b";
        QTest::newRow("empty") << "";
    }

    void refusesNamesThatLeaveTheFolder()
    {
        QFETCH(QString, tank);
        QTemporaryDir root;
        const QString data = root.path() + "/inventory_data";
        QVERIFY(QDir().mkpath(data));
        const InventoryStore store(data);
        const foundation::SaveResult result = store.save(tank, TankInventory{{clownfish()}, {}, {}});
        QVERIFY(!result.ok());
        // Loading refuses the same names and reports them as not writable.
        QVERIFY(!store.load(tank).writable);
        // Only the data folder exists at the root, and it stays empty, so nothing was created
        // anywhere.
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"inventory_data"});
        QVERIFY(QDir(data).isEmpty());
    }

    // A file too large to be an inventory is neither read nor written over.
    void leavesAHugeFileAlone()
    {
        QTemporaryDir data;
        const InventoryStore store(data.path());
        QVERIFY(QDir().mkpath(data.path() + "/Reef"));
        QFile f(store.fileOf("Reef"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize makes a 10 MiB file of zero bytes.
        QVERIFY(f.resize(10 * 1024 * 1024));
        f.close();
        const InventoryStore::Loaded loaded = store.load("Reef");
        QVERIFY(!loaded.writable);
        // The refusal is reported through error, and the inventory is marked not writable.
        QVERIFY(loaded.error.contains("too large"));
        QVERIFY(!store.save("Reef", TankInventory{{clownfish()}, {}, {}}).ok());
        // The size is unchanged, so the refused save wrote nothing.
        QCOMPARE(QFileInfo(store.fileOf("Reef")).size(), 10 * 1024 * 1024);
    }

    void missingFileIsAnEmptyInventory()
    {
        QTemporaryDir data;
        const InventoryStore::Loaded loaded = InventoryStore(data.path()).load("New tank");
        QVERIFY(loaded.error.isEmpty());
        QVERIFY(loaded.writable);
        QCOMPARE(loaded.inventory, TankInventory());
        // Loading alone creates no folder or file.
        QVERIFY(QDir(data.path()).isEmpty());
    }

    // Typed cells: the value is taken, or the record stays as it was and the user reads why.
    void typedCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // the cell afterwards
        QTest::addColumn<QString>("message"); // part of the message, empty when accepted
        using L = LivestockFields::Column;
        // Refused values leave the cell as clownfish had it: count 2, price 24.5 and its added
        // date.
        QTest::newRow("count") << int(L::Count) << "3"
                               << "3"
                               << "";
        QTest::newRow("count letters") << int(L::Count) << "three"
                                       << "2"
                                       << "Count must be a whole number";
        QTest::newRow("count negative") << int(L::Count) << "-1"
                                        << "2"
                                        << "from 0 to 100,000";
        QTest::newRow("count huge") << int(L::Count) << "99999999999999999999"
                                    << "2"
                                    << "Count must";
        // 2,5 is refused as a fraction, although a comma reads as a decimal point for prices.
        QTest::newRow("count fraction") << int(L::Count) << "2,5"
                                        << "2"
                                        << "whole number";
        QTest::newRow("price comma") << int(L::Price) << "12,50"
                                     << "12.5"
                                     << "";
        QTest::newRow("price point") << int(L::Price) << "12.50"
                                     << "12.5"
                                     << "";
        QTest::newRow("price cleared") << int(L::Price) << ""
                                       << ""
                                       << "";
        // 1,234.5 is refused: a comma with a point after it is not taken as a thousands separator,
        // so the price stays 24.5.
        QTest::newRow("price thousands") << int(L::Price) << "1,234.5"
                                         << "24.5"
                                         << "Price must be a number";
        QTest::newRow("added") << int(L::Added) << "2026-12-24"
                               << "2026-12-24"
                               << "";
        QTest::newRow("added junk") << int(L::Added) << "soon"
                                    << "2026-11-02"
                                    << "must be a date";
        QTest::newRow("lost") << int(L::Lost) << "2026-12-13"
                              << "2026-12-13"
                              << "";
    }

    void typedCells()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Livestock record = clownfish();
        const Livestock before = record;
        const QString error = LivestockFields::set(record, column, typed);
        // The cell is read back with text, so 12,50 must come out as 12.5.
        QCOMPARE(LivestockFields::text(record, column), stored);
        if (message.isEmpty())
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else {
            QVERIFY2(error.contains(message), qPrintable(error));
            // A refusal leaves the whole record unchanged, not just the cell.
            QCOMPARE(record, before);
        }
    }

    // A photo is fitted into the tank's folder as a JPEG; what is no picture, or far too large
    // a one, leaves nothing behind.
    void photos_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: a real 800 x 300 picture
        QTest::addColumn<QString>("message");  // part of the error, empty when stored
        QTest::newRow("picture") << QByteArray() << "";
        QTest::newRow("not a picture") << QByteArray("just some text") << "is not a picture";
        // The header alone claims 20000 x 20000 pixels, so the file stays tiny while the picture
        // it announces is refused.
        QTest::newRow("20000 x 20000") << bitmapHeader(20000, 20000) << "picture";
    }

    void photos()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString source = dir.path() + "/picked.bmp";
        if (bytes.isEmpty()) {
            // Written as BMP, so the import also converts the format.
            QImage picture(800, 300, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(source, "BMP"));
        } else {
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // The tank folder does not exist yet; store creates it when a photo is kept.
        const QString tank = dir.path() + "/inventory_data/Reef/";
        QString error;
        const QString name = Photos::store(source, tank, &error);
        if (!message.isEmpty()) {
            QVERIFY(name.isEmpty());
            QVERIFY2(error.contains(message), qPrintable(error));
            // No file is left in the tank folder after a refusal.
            QCOMPARE(QDir(tank).entryList(QDir::Files), QStringList());
            return;
        }
        QCOMPARE(name, "photo-1.jpg");
        QImageReader stored(tank + name);
        QCOMPARE(stored.format(), QByteArray("jpeg"));
        // The stored JPEG has exactly Photos::Width x Photos::Height, whatever the source's 800 x
        // 300.
        QCOMPARE(stored.size(), QSize(Photos::Width, Photos::Height));
        // The next photo of the tank gets a name of its own.
        QCOMPARE(Photos::store(source, tank, &error), "photo-2.jpg");
    }

    void typedEquipmentCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("accepted");
        using E = EquipmentFields::Column;
        // Refusals keep heater's values: 200 W, no hours set, 30 % duty and kind Heater.
        QTest::newRow("watts comma") << int(E::Watts) << "37,5"
                                     << "37.5" << true;
        QTest::newRow("watts negative") << int(E::Watts) << "-5"
                                        << "200" << false;
        QTest::newRow("watts letters") << int(E::Watts) << "lots"
                                       << "200" << false;
        QTest::newRow("hours") << int(E::Hours) << "10"
                               << "10" << true;
        // 25 hours is more than a day and refused.
        QTest::newRow("hours too many") << int(E::Hours) << "25"
                                        << "0" << false;
        QTest::newRow("duty") << int(E::Duty) << "45"
                              << "45" << true;
        // A blank duty clears it to none and counts as accepted.
        QTest::newRow("duty cleared") << int(E::Duty) << " "
                                      << "" << true;
        QTest::newRow("duty over") << int(E::Duty) << "150"
                                   << "30" << false;
        QTest::newRow("kind") << int(E::Kind) << "Chiller"
                              << "Chiller" << true;
        QTest::newRow("kind unknown") << int(E::Kind) << "toaster"
                                      << "Heater" << false;
    }

    void typedEquipmentCells()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, accepted);
        Equipment record = heater();
        const QString error = EquipmentFields::set(record, column, typed);
        // The error is empty exactly when the value was accepted.
        QCOMPARE(error.isEmpty(), accepted);
        QCOMPARE(EquipmentFields::text(record, column), stored);
    }
};

QTEST_GUILESS_MAIN(TestInventoryRecords)
#include "tst_inventory_records.moc"
