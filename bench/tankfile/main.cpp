// Saves and opens a data root of about 50 MB (text and JPEG files, a few thousand of them)
// as a tank file, and times `zip -9 -r` and `unzip` on the same folder side by side.
// Usage: bench_tankfile   (prints, never asserts)
#include "host/core/TankArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tidewell;

namespace {
// Writes 3000 text files into 25 year folders chosen by i % 25 (i = 27 goes to 2002), then 260
// JPEG pictures of 640 by 480 at quality 85.
void makeDataRoot(const QString& root)
{
    // A fixed seed makes every run generate the same files, so timings from separate runs compare
    // like for like.
    QRandomGenerator rng(42);
    const QStringList words = {"pH",    "alkalinity", "calcium", "nitrate",  "water", "change",
                               "coral", "fish",       "feeding", "salinity", "light", "pump"};
    for (int i = 0; i < 3000; ++i) {
        const QString dir = root + QStringLiteral("/user_data/conditions_data/%1").arg(2000 + i % 25);
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/book%1.txt").arg(i));
        f.open(QIODevice::WriteOnly);
        QByteArray text;
        // The loop stops at the first line that reaches 4000 bytes, so each file ends a little
        // over 4000 bytes.
        while (text.size() < 4000)
            text += words.at(int(rng.bounded(words.size()))).toUtf8() + ',' +
                    QByteArray::number(rng.bounded(1000) / 100.0) + "\r\n";
        f.write(text);
    }
    QDir().mkpath(root + QStringLiteral("/user_data/Report/images"));
    for (int i = 0; i < 260; ++i) {
        QImage img(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = qRgb(int(rng.bounded(256)), (x + i) % 256, (y * 3) % 256);
        }
        img.save(root + QStringLiteral("/user_data/Report/images/photo%1.jpg").arg(i), "JPG", 85);
    }
}

// Adds up the sizes of regular files in every subdirectory; directories themselves count nothing.
qint64 folderSize(const QString& root)
{
    qint64 total = 0;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// Returns the milliseconds the work took, or -1 when the work reports failure, so a failed step
// prints as -1 instead of a time.
qint64 timed(const std::function<bool()>& work)
{
    QElapsedTimer t;
    t.start();
    if (!work())
        return -1;
    return t.elapsed();
}

bool run(const QString& program, const QStringList& args, const QString& cwd)
{
    QProcess p;
    p.setWorkingDirectory(cwd);
    p.start(program, args);
    // False when the program runs past ten minutes or exits with a non-zero code.
    return p.waitForFinished(600000) && p.exitCode() == 0;
}
} // namespace

int main(int argc, char* argv[])
{
    // Set before the QGuiApplication is built, because the platform plugin is chosen then;
    // offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const QString zip = QStandardPaths::findExecutable("zip");
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (zip.isEmpty() || unzip.isEmpty()) {
        out << "zip and unzip are needed (apt-get install zip unzip)\n";
        return 1;
    }
    // Everything below, the data root, the archives and the extracted copies, lives here and is
    // removed when main returns.
    QTemporaryDir work;
    const QString src = work.path() + "/src";
    makeDataRoot(src);
    out << "data root: " << folderSize(src) / (1024 * 1024) << " MB\n";

    const qint64 ourSave = timed([&] { return TankArchive::pack(src + "/user_data", work.path() + "/ours.aqu").ok(); });
    const qint64 zipSave = timed([&] {
        // zip runs inside src with the relative name user_data, so both archives hold the same
        // tree as pack gets.
        return run(zip, {"-q", "-9", "-r", work.path() + "/theirs.zip", "user_data"}, src);
    });
    const qint64 ourOpen =
        timed([&] { return TankArchive::extract(work.path() + "/ours.aqu", work.path() + "/o1").ok; });
    // The same with a progress callback, as the window passes one: it must cost next to nothing.
    int told = 0;
    // One counter serves both progress runs, so told ends as the total number of reports from the
    // save and the open together.
    const auto count = [&told](int) {
        ++told;
        return true;
    };
    const qint64 ourSaveTold =
        timed([&] { return TankArchive::pack(src + "/user_data", work.path() + "/told.aqu", count).ok(); });
    const qint64 ourOpenTold =
        timed([&] { return TankArchive::extract(work.path() + "/told.aqu", work.path() + "/o3", {}, count).ok; });
    // unzip extracts into its working directory, which has to exist before the process starts.
    QDir().mkpath(work.path() + "/o2");
    const qint64 zipOpen = timed([&] { return run(unzip, {"-q", work.path() + "/theirs.zip"}, work.path() + "/o2"); });

    // Gives a over b with two decimals, such as 1200 and 800 giving 1.50; "?" when b is zero or -1
    // from a failed step.
    auto ratio = [](qint64 a, qint64 b) {
        return b > 0 ? QString::number(double(a) / double(b), 'f', 2) : QString("?");
    };
    out << "save: tidewell " << ourSave << " ms, zip -9 -r " << zipSave << " ms, ratio " << ratio(ourSave, zipSave)
        << "\n";
    out << "with progress: save " << ourSaveTold << " ms, open " << ourOpenTold << " ms (" << told << " reports)\n";
    out << "open: tidewell " << ourOpen << " ms, unzip " << zipOpen << " ms, ratio " << ratio(ourOpen, zipOpen) << "\n";
    // Sizes are whole kilobytes by integer division.
    out << "archive sizes: tidewell " << QFileInfo(work.path() + "/ours.aqu").size() / 1024 << " KB, zip "
        << QFileInfo(work.path() + "/theirs.zip").size() / 1024 << " KB\n";
    return 0;
}
