/*
 * Tests DeletionHold, which moves files and folders into a dot-named hold folder inside the
 * documents root instead of deleting them. Each hold becomes a slot that records a kind, a label,
 * string values and the original paths, and the slot can later be put back or discarded. A slot's
 * record lives on disk, so leftovers() can rebuild slots in a later run without the object that
 * made them. init() empties the root before every test, while the QTemporaryDir lives as long as
 * the test object. The tests also check that restores never overwrite, that links are discarded as
 * links, and that paths outside the root are refused.
 */
#include "platform/DeletionHold.h"
#include "platform/TextFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QTest>

using namespace platform;

class TestDeletionHold : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The root ends in a slash, so relative names are appended directly. Because the hold folder's
    // name starts with a dot, QDir listings without the Hidden flag leave it out.
    QString root() const { return m_dir.path() + "/docs/"; }
    QString holdFolder() const { return root() + ".deleted/"; }

    // A project-like folder with a nested file, and a single file beside it.
    void makeThings()
    {
        QVERIFY(QDir().mkpath(root() + "Work/calendar"));
        QVERIFY(TextFile::writeBytes(root() + "Work/calendar/Dec-13-2026.txt", "water the plants\r\n"));
        QVERIFY(TextFile::writeBytes(root() + "pH.ini", "[info]\r\nhigh=8.4\r\n"));
    }

private slots:
    // QtTest runs init before each test function. Removing and recreating the root keeps holds and
    // files from earlier tests out of the next one.
    void init()
    {
        QDir(root()).removeRecursively();
        QVERIFY(QDir().mkpath(root()));
    }

    void heldThingsComeBackWhole()
    {
        makeThings();
        DeletionHold hold(holdFolder());
        // hold returns an optional slot, and the values map is kept with the slot.
        const auto slot =
            hold.hold("project", "Work", {root() + "Work", root() + "pH.ini"}, {{"row", "3"}, {"note", "a b"}});
        QVERIFY(slot);
        QVERIFY(!QFileInfo::exists(root() + "Work"));
        QVERIFY(!QFileInfo::exists(root() + "pH.ini"));
        // What the user's lists show of the folder no longer includes the held things.
        QCOMPARE(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});

        QVERIFY(hold.putBack(*slot));
        // Discarding after a put-back removes the slot's record. Once the last slot is gone, the
        // empty hold folder is removed too.
        hold.discard(*slot);
        QCOMPARE(TestFiles::read(root() + "Work/calendar/Dec-13-2026.txt"), QByteArray("water the plants\r\n"));
        QCOMPARE(TestFiles::read(root() + "pH.ini"), QByteArray("[info]\r\nhigh=8.4\r\n"));
        QVERIFY(!QFileInfo::exists(holdFolder()));
    }

    void discardedThingsAreGone()
    {
        makeThings();
        DeletionHold hold(holdFolder());
        const auto slot = hold.hold("project", "Work", {root() + "Work"});
        QVERIFY(slot);
        QVERIFY(hold.discard(*slot));
        QVERIFY(!QFileInfo::exists(root() + "Work"));
        QVERIFY(!QFileInfo::exists(holdFolder()));
        QVERIFY(QFileInfo::exists(root() + "pH.ini"));
    }

    // The inner scope destroys the first DeletionHold, so only files on disk carry the slot into
    // the second instance. The originals come back as absolute paths.
    void aLaterStartFindsWhatWasHeld()
    {
        makeThings();
        QString id;
        {
            DeletionHold hold(holdFolder());
            const auto slot = hold.hold("logbook", "pH", {root() + "pH.ini"}, {{"row", "7"}});
            QVERIFY(slot);
            id = slot->id;
        }
        // A new program run: only the disk knows.
        const QList<DeletionHold::Slot> found = DeletionHold(holdFolder()).leftovers();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().id, id);
        QCOMPARE(found.first().kind, QString("logbook"));
        QCOMPARE(found.first().label, QString("pH"));
        QCOMPARE(found.first().values.value("row"), QString("7"));
        QCOMPARE(found.first().originals, QStringList{QFileInfo(root() + "pH.ini").absoluteFilePath()});
        QVERIFY(DeletionHold(holdFolder()).putBack(found.first()));
        QVERIFY(QFileInfo::exists(root() + "pH.ini"));
    }

    // putBack checks every target before moving anything, so one occupied place blocks the whole
    // slot. The reason text names the conflicting path.
    void aTakenPlaceIsNeverOverwritten()
    {
        makeThings();
        DeletionHold hold(holdFolder());
        const auto slot = hold.hold("project", "Work", {root() + "Work", root() + "pH.ini"});
        QVERIFY(slot);
        QVERIFY(TextFile::writeBytes(root() + "pH.ini", "new book"));
        QString why;
        QVERIFY(!hold.putBack(*slot, &why));
        QVERIFY(why.contains("pH.ini"));
        // Nothing moved: the new file is untouched and the held folder still waits.
        QCOMPARE(TestFiles::read(root() + "pH.ini"), QByteArray("new book"));
        QVERIFY(!QFileInfo::exists(root() + "Work"));
        // After the failed put-back, the slot is still found by a fresh instance.
        QCOMPARE(DeletionHold(holdFolder()).leftovers().size(), 1);
    }

    // The link points at a folder outside the root. Discarding must remove the link itself and
    // leave the target's contents unchanged.
    void aHeldLinkIsDiscardedAsALink()
    {
        QTemporaryDir outside;
        QVERIFY(TextFile::writeBytes(outside.path() + "/keep.txt", "not ours"));
        QVERIFY(QFile::link(outside.path(), root() + "Linked"));
        DeletionHold hold(holdFolder());
        const auto slot = hold.hold("project", "Linked", {root() + "Linked"});
        QVERIFY(slot);
        QVERIFY(hold.discard(*slot));
        QVERIFY(!QFileInfo(root() + "Linked").isSymLink());
        QCOMPARE(TestFiles::read(outside.path() + "/keep.txt"), QByteArray("not ours"));
    }

    // The slot is built by hand: an item0 file plus a slot.ini whose path0 names a place outside
    // the root. putBack must refuse it and create nothing there.
    void aRecordNeverSendsAnythingElsewhere()
    {
        // A slot as someone else's data could bring it: its record names a place outside.
        QTemporaryDir outside;
        const QString slot = holdFolder() + "20261213-000000000-123456/";
        QVERIFY(QDir().mkpath(slot));
        QVERIFY(TextFile::writeBytes(slot + "item0", "planted"));
        QVERIFY(TextFile::writeBytes(slot + "slot.ini", "[slot]\r\nkind=logbook\r\nlabel=x\r\ncount=1\r\npath0=" +
                                                            QFile::encodeName(outside.path()) + "/planted\r\n"));
        const QList<DeletionHold::Slot> found = DeletionHold(holdFolder()).leftovers();
        QCOMPARE(found.size(), 1);
        QVERIFY(!DeletionHold(holdFolder()).putBack(found.first()));
        QVERIFY(!QFileInfo::exists(outside.path() + "/planted"));
        // Nor can anything outside be held.
        QVERIFY(TextFile::writeBytes(outside.path() + "/mine.txt", "mine"));
        // Sources outside the root are refused and stay where they are.
        QVERIFY(!DeletionHold(holdFolder()).hold("logbook", "mine", {outside.path() + "/mine.txt"}));
        QVERIFY(QFileInfo::exists(outside.path() + "/mine.txt"));
    }

    // A slot directory without its slot.ini yields no slot. The scan also removes that directory
    // and the hold folder left empty behind it.
    void aSlotWithoutItsRecordHoldsNothing()
    {
        QVERIFY(QDir().mkpath(holdFolder() + "20261213-000000000-123456"));
        QVERIFY(DeletionHold(holdFolder()).leftovers().isEmpty());
        QVERIFY(!QFileInfo::exists(holdFolder()));
    }
};

QTEST_GUILESS_MAIN(TestDeletionHold)
#include "tst_deletionhold.moc"
