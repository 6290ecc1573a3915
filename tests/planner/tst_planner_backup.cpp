/*
 * Exercises DatabaseBackup::create, which zips a list of folder trees into one target file and
 * returns a Result with ok(), a file count and a saved status carrying Path, Reason, Cancelled and
 * a message. Each test gets a new temporary directory with a documents tree, an application data
 * tree that shares one file name with it, and an empty output folder. readZip reads the archive
 * back with libzip directly, so the checks do not rest on the code under test. The failure tests
 * check that an earlier file at the target survives and that nothing else is left in the output
 * folder.
 */
#include "planner/core/DatabaseBackup.h"
#include "planner/core/PlannerContext.h"
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"
#include "platform/TextFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <zip.h>

using namespace dayloom;
using namespace platform;

namespace {
// Every entry of a zip file read back with the zip library: name -> content ("/" for folders).
QMap<QString, QByteArray> readZip(const QString& path, QMap<QString, quint32>* modes = nullptr)
{
    // An archive that fails to open or fails the consistency check gives an empty map, so every
    // key comparison after it fails.
    QMap<QString, QByteArray> out;
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        const QString name = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        // The buffer is sized from the entry's stat; if the entry cannot be opened, its content
        // stays all zero bytes of that size.
        QByteArray content(qsizetype(st.size), '\0');
        if (zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0)) {
            zip_fread(f, content.data(), st.size);
            zip_fclose(f);
        }
        out.insert(name, content);
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // Unix zip entries keep the file mode in the high 16 bits of the external attributes,
        // hence the shift. Entries made on other systems get no mode.
        if (modes && zip_file_get_external_attributes(z, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX)
            modes->insert(name, attributes >> 16);
    }
    zip_close(z);
    return out;
}

} // namespace

// "Backup Database": what the zip holds, and what a failed one leaves.
class TestPlannerBackup : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // All three paths end in "/", so names are joined on directly.
    QString m_docs;
    QString m_app;
    QString m_out;

private slots:
    void init()
    {
        // A new directory for each test, so one test's output never reaches the next.
        m_dir = std::make_unique<QTemporaryDir>();
        m_docs = m_dir->path() + QStringLiteral("/docs/");
        m_app = m_dir->path() + QStringLiteral("/app/");
        m_out = m_dir->path() + QStringLiteral("/out/");
        QDir().mkpath(m_out);
        TestFiles::write(m_docs + QStringLiteral("Work/money.txt"), "Item name,Date,Debit,Credit\r\n");
        TestFiles::write(m_docs + QStringLiteral("Work/collect/report.txt"), "report");
        // An empty folder, to check that folders are stored as entries too.
        QDir().mkpath(m_docs + QStringLiteral("Empty"));
        // Both trees hold same.txt with different text, to show which tree wins.
        TestFiles::write(m_docs + QStringLiteral("same.txt"), "from documents");
        TestFiles::write(m_app + QStringLiteral("config/application.ini"), "[Email]\r\n");
        TestFiles::write(m_app + QStringLiteral("same.txt"), "from data");
    }

    void contents()
    {
        // Mode 0700, checked later in the zip's Unix attributes.
        QFile::setPermissions(m_docs + QStringLiteral("Work/collect/report.txt"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A symbolic link, which the backup is expected to leave out.
        QVERIFY(QFile::link(m_docs + QStringLiteral("same.txt"), m_docs + QStringLiteral("link.txt")));
        const QString target = m_out + QStringLiteral("backup.zip");
        const DatabaseBackup::Result result = DatabaseBackup::create(target, {m_docs, m_app});
        QVERIFY2(result.ok(), qPrintable(result.saved.message()));
        // 4 = money.txt + report.txt + application.ini + one same.txt; the link and the second
        // same.txt are not counted.
        QCOMPARE(result.files, 4);
        QMap<QString, quint32> modes;
        const QMap<QString, QByteArray> zip = readZip(target, &modes);
        // Each tree relative to its own folder, folders included; a name both hold comes from
        // the first; links are left out.
        QCOMPARE(zip.keys(), (QStringList{"Empty/", "Work/", "Work/collect/", "Work/collect/report.txt",
                                          "Work/money.txt", "config/", "config/application.ini", "same.txt"}));
        QCOMPARE(zip.value(QStringLiteral("same.txt")), QByteArray("from documents"));
        QCOMPARE(zip.value(QStringLiteral("Work/collect/report.txt")), QByteArray("report"));
        // 0777 masks the permission bits out of the stored mode.
        QCOMPARE(modes.value(QStringLiteral("Work/collect/report.txt")) & 0777, 0700u);
        // The backup file itself must be readable by neither group nor others.
        QCOMPARE(QFileInfo(target).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        // Only the zip is left in the output folder, with no temporary file beside it.
        QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList{"backup.zip"});
    }

    // The mail password is kept in the secrets store: a backup of the planner's folders
    // never holds it, also when it was first found in the settings file.
    void noPasswordInside()
    {
        // The file backend keeps the secrets store a plain file, which the last check places
        // outside the backed-up data folder.
        Secrets::useBackend(Secrets::Backend::File);
        const QString password = QStringLiteral("s3cret-Mail-pw-7781");
        PlannerContext context{QString(STAGE_DIR)};
        QVERIFY(context.createCore());
        const QString ini = context.dir().ConfigDir + QStringLiteral("application.ini");
        // A password left in the settings file by an older version moves to the store at start.
        QVERIFY(ProfileFile(ini).writeString(QStringLiteral("Email"), QStringLiteral("smtp_password"), password));
        QVERIFY(TextFile::read(ini).value().contains(password));
        // A second start reads the password back from the store, so the move has happened by the
        // time the backup runs.
        PlannerContext again{QString(STAGE_DIR)};
        QVERIFY(again.createCore());
        QCOMPARE(again.config().smtpPassword, password);

        const QString target = m_out + QStringLiteral("planner.zip");
        const DatabaseBackup::Result result =
            DatabaseBackup::create(target, {again.documentsDir(), again.dir().UserAppDir});
        QVERIFY2(result.ok(), qPrintable(result.saved.message()));
        const QMap<QString, QByteArray> zip = readZip(target);
        // The settings file is still in the zip with its Email section; only the password is gone.
        QVERIFY(zip.value(QStringLiteral("Config/application.ini")).contains("[Email]"));
        for (auto it = zip.cbegin(); it != zip.cend(); ++it)
            QVERIFY2(!it.value().contains(password.toUtf8()), qPrintable(it.key()));
        // Encoded path prefixes are compared, so the store file cannot lie inside the data folder
        // that is zipped.
        QVERIFY(!QFile::encodeName(Secrets::fallbackFile()).startsWith(QFile::encodeName(again.dir().UserAppDir)));
    }

    void unwritableTarget()
    {
        // Three targets that cannot be written: a path under a plain file, a path under a missing
        // folder, and the output folder itself.
        TestFiles::write(m_out + QStringLiteral("file"), "x");
        for (const QString& target :
             {m_out + QStringLiteral("file/backup.zip"), m_out + QStringLiteral("missing/b.zip"), m_out}) {
            const DatabaseBackup::Result result = DatabaseBackup::create(target, {m_docs, m_app});
            QVERIFY(!result.ok());
            QCOMPARE(result.saved.Path, target);
            // Each failure names the target it could not save.
            QVERIFY(result.saved.message().startsWith(QStringLiteral("Could not save: ") + target));
        }
        // No failed attempt created anything, so the output folder holds only the plain file.
        QCOMPARE(QDir(m_out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"file"});
    }

    // A disk that fills up while the zip is written: the earlier backup stays whole and no
    // half-written file is left beside it.
    void fullDisk()
    {
        // Random bytes do not compress, so 512 KiB cannot shrink below the 64 KiB limit. A fixed
        // seed keeps runs alike, and fillRange counts in quint32 words: 524288 / 4 = 131072.
        QByteArray noise(512 * 1024, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        TestFiles::write(m_docs + QStringLiteral("photo.raw"), noise);
        const QString target = m_out + QStringLiteral("backup.zip");
        TestFiles::write(target, "the earlier backup");

        // RLIMIT_FSIZE makes a write past 64 KiB fail, like a full disk would. SIGXFSZ would end
        // the process, so it is ignored. Limit and handler are both put back right after create,
        // before any check that could return early.
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const DatabaseBackup::Result result = DatabaseBackup::create(target, {m_docs, m_app});
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!result.ok());
        QCOMPARE(result.saved.Path, target);
        // A disk failure must come with a reason, not an empty one.
        QVERIFY2(!result.saved.Reason.isEmpty(), qPrintable(result.saved.message()));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the earlier backup"));
        // Hidden is included so a dot-named temporary file would also be caught.
        QCOMPARE(QDir(m_out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"backup.zip"});
    }

    // Cancelled half-way: the earlier backup stays whole and nothing is left beside it.
    void stoppedHalfWay()
    {
        // 2 MiB, so the progress callback is called at many percents before the end.
        QByteArray noise(2 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(11).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        TestFiles::write(m_docs + QStringLiteral("photo.raw"), noise);
        const QString target = m_out + QStringLiteral("backup.zip");
        TestFiles::write(target, "the earlier backup");
        int last = -1;
        // The callback returns false to stop; it lets the backup go on while the percent is below
        // 50.
        const DatabaseBackup::Result result = DatabaseBackup::create(target, {m_docs, m_app}, [&last](int percent) {
            last = percent;
            return percent < 50;
        });
        QVERIFY(result.saved.Cancelled);
        // The last percent seen is the one that stopped the backup: at least 50 and short of 100.
        QVERIFY(last >= 50 && last < 100);
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the earlier backup"));
        QCOMPARE(QDir(m_out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"backup.zip"});
    }

    // A backup saved inside a folder being backed up does not take itself in.
    void targetInsideTree()
    {
        // The target lies inside the documents tree. The second run finds the first zip in that
        // tree and must not put it into the new one.
        const QString target = m_docs + QStringLiteral("backup.zip");
        QVERIFY(DatabaseBackup::create(target, {m_docs, m_app}).ok());
        QVERIFY(DatabaseBackup::create(target, {m_docs, m_app}).ok());
        QVERIFY(!readZip(target).contains(QStringLiteral("backup.zip")));
        QVERIFY(readZip(target).contains(QStringLiteral("same.txt")));
    }
};

QTEST_GUILESS_MAIN(TestPlannerBackup)

#include "tst_planner_backup.moc"
