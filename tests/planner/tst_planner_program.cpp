#include "platform/StandardFolders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <csignal>

using namespace platform;

namespace {
// Real keyboard and mouse input for a program on an X display, through the XTEST
// extension. The libraries are loaded at run time (they come with Qt's X support),
// so the test needs no X development files.
class XInput
{
public:
    using Display = void;
    using Window = unsigned long;

    bool open(const QString& display)
    {
        m_x11.setFileNameAndVersion(QStringLiteral("X11"), 6);
        m_xtst.setFileNameAndVersion(QStringLiteral("Xtst"), 6);
        if (!m_x11.load() || !m_xtst.load())
            return false;
        openDisplay = reinterpret_cast<decltype(openDisplay)>(m_x11.resolve("XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype(closeDisplay)>(m_x11.resolve("XCloseDisplay"));
        sync = reinterpret_cast<decltype(sync)>(m_x11.resolve("XSync"));
        rootWindow = reinterpret_cast<decltype(rootWindow)>(m_x11.resolve("XDefaultRootWindow"));
        queryTree = reinterpret_cast<decltype(queryTree)>(m_x11.resolve("XQueryTree"));
        getGeometry = reinterpret_cast<decltype(getGeometry)>(m_x11.resolve("XGetGeometry"));
        translate = reinterpret_cast<decltype(translate)>(m_x11.resolve("XTranslateCoordinates"));
        xfree = reinterpret_cast<decltype(xfree)>(m_x11.resolve("XFree"));
        stringToKeysym = reinterpret_cast<decltype(stringToKeysym)>(m_x11.resolve("XStringToKeysym"));
        keysymToKeycode = reinterpret_cast<decltype(keysymToKeycode)>(m_x11.resolve("XKeysymToKeycode"));
        fakeKey = reinterpret_cast<decltype(fakeKey)>(m_xtst.resolve("XTestFakeKeyEvent"));
        fakeButton = reinterpret_cast<decltype(fakeButton)>(m_xtst.resolve("XTestFakeButtonEvent"));
        fakeMotion = reinterpret_cast<decltype(fakeMotion)>(m_xtst.resolve("XTestFakeMotionEvent"));
        if (!openDisplay || !closeDisplay || !sync || !rootWindow || !queryTree || !getGeometry || !translate ||
            !xfree || !stringToKeysym || !keysymToKeycode || !fakeKey || !fakeButton || !fakeMotion)
            return false;
        m_display = openDisplay(display.toLocal8Bit().constData());
        return m_display != nullptr;
    }

    ~XInput()
    {
        if (m_display)
            closeDisplay(m_display);
    }

    // The biggest top-level window on the display, in screen coordinates.
    QRect biggestWindow()
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!queryTree(m_display, rootWindow(m_display), &root, &parent, &children, &count))
            return {};
        QRect best;
        for (unsigned int i = 0; i < count; ++i) {
            Window r = 0;
            int x = 0, y = 0;
            unsigned int w = 0, h = 0, border = 0, depth = 0;
            if (!getGeometry(m_display, children[i], &r, &x, &y, &w, &h, &border, &depth))
                continue;
            int ax = 0, ay = 0;
            Window child = 0;
            translate(m_display, children[i], root, 0, 0, &ax, &ay, &child);
            const QRect rect(ax, ay, int(w), int(h));
            if (qint64(w) * h > qint64(best.width()) * best.height())
                best = rect;
        }
        if (children)
            xfree(children);
        return best;
    }

    void click(const QPoint& at)
    {
        fakeMotion(m_display, 0, at.x(), at.y(), 0);
        fakeButton(m_display, 1, 1, 0);
        fakeButton(m_display, 1, 0, 0);
        sync(m_display, 0);
    }

    void rightClick(const QPoint& at)
    {
        fakeMotion(m_display, 0, at.x(), at.y(), 0);
        fakeButton(m_display, 3, 1, 0);
        fakeButton(m_display, 3, 0, 0);
        sync(m_display, 0);
    }

    // One key by its X name ("Down", "Return").
    void key(const char* name)
    {
        const unsigned char code = keysymToKeycode(m_display, stringToKeysym(name));
        fakeKey(m_display, code, 1, 0);
        fakeKey(m_display, code, 0, 0);
        sync(m_display, 0);
        QThread::msleep(15);
    }

    // Lower-case letters, digits and spaces.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            const QByteArray name = c == u' ' ? QByteArray("space") : QString(c).toLatin1();
            const unsigned char code = keysymToKeycode(m_display, stringToKeysym(name.constData()));
            fakeKey(m_display, code, 1, 0);
            fakeKey(m_display, code, 0, 0);
            sync(m_display, 0);
            QThread::msleep(15);
        }
    }

private:
    QLibrary m_x11;
    QLibrary m_xtst;
    Display* m_display = nullptr;
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    int (*sync)(Display*, int) = nullptr;
    Window (*rootWindow)(Display*) = nullptr;
    int (*queryTree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    int (*getGeometry)(Display*, Window, Window*, int*, int*, unsigned int*, unsigned int*, unsigned int*,
                       unsigned int*) = nullptr;
    int (*translate)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    int (*xfree)(void*) = nullptr;
    unsigned long (*stringToKeysym)(const char*) = nullptr;
    unsigned char (*keysymToKeycode)(Display*, unsigned long) = nullptr;
    int (*fakeKey)(Display*, unsigned int, int, unsigned long) = nullptr;
    int (*fakeButton)(Display*, unsigned int, int, unsigned long) = nullptr;
    int (*fakeMotion)(Display*, int, int, int, unsigned long) = nullptr;
};

// Every day file of the planner's documents folder that holds the line.
QStringList filesHolding(const QString& line)
{
    QStringList found;
    QDirIterator it(StandardFolders::documents() + QStringLiteral("@Planner"), {QStringLiteral("*.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (TextFile::readLines(path).value_or(QStringList()).contains(line))
            found.append(path);
    }
    return found;
}
} // namespace

// The staged planner on a virtual X display, typed into with real key events and then
// ended the way a logout (SIGTERM) or a crash (SIGKILL) ends it.
class TestPlannerProgram : public QObject
{
    Q_OBJECT

    QProcess m_xvfb;
    QString m_display;

private slots:
    void initTestCase()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("Xvfb is not installed");
            QSKIP("Xvfb is not installed");
        }
        // -displayfd 1: Xvfb picks a free display and prints its number.
        m_xvfb.start(xvfb,
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1400x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(m_xvfb.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine(), 20000);
        m_display = u':' + QString::fromLatin1(m_xvfb.readLine().trimmed());
        QVERIFY(m_display.size() > 1);
    }

    void cleanupTestCase()
    {
        if (m_xvfb.state() != QProcess::NotRunning) {
            m_xvfb.terminate();
            m_xvfb.waitForFinished(10000);
        }
    }

    void typedItemOutlivesTheProgram_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<QString>("text");
        // Ended before the page's own timer could write it: only the signal path saves it.
        QTest::newRow("SIGTERM right after typing") << int(SIGTERM) << 300 << QStringLiteral("buy milk 42");
        QTest::newRow("SIGTERM two seconds after typing") << int(SIGTERM) << 2000 << QStringLiteral("call bob 7");
        // Nothing runs at SIGKILL: the page must already have written itself.
        QTest::newRow("SIGKILL two seconds after typing") << int(SIGKILL) << 2000 << QStringLiteral("water plants");
    }

    // Starts the staged planner on the display and waits for its window: the window appears
    // when start-up has built the week. Answers the middle of the project strip's first day
    // (right of the project list, halfway down the list).
    void startPlanner(QProcess& planner, XInput& x, QPoint& firstDay)
    {
        QDir(StandardFolders::documents() + QStringLiteral("@Planner")).removeRecursively();
        QVERIFY2(x.open(m_display), "cannot reach the X display through XTEST");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QUILLFEN_NO_MAXIMIZE"), QStringLiteral("1"));
        env.remove(QStringLiteral("XAUTHORITY"));
        planner.setProcessEnvironment(env);
        planner.setProcessChannelMode(QProcess::ForwardedChannels);
        planner.start(QStringLiteral(STAGE_DIR "/dayloom"), {});
        QVERIFY(planner.waitForStarted(10000));
        QRect window;
        QTRY_VERIFY_WITH_TIMEOUT((window = x.biggestWindow()).width() >= 600, 30000);
        QTest::qWait(1000);
        window = x.biggestWindow();
        const int listWidth = 170;
        firstDay = QPoint(window.left() + listWidth + (window.width() - listWidth) / 14,
                          window.top() + window.height() * 6 / 10);
    }

    void typedItemOutlivesTheProgram()
    {
        QFETCH(int, signal);
        QFETCH(int, waitMs);
        QFETCH(QString, text);

        XInput x;
        QProcess planner;
        const auto stop = qScopeGuard([&planner] {
            if (planner.state() != QProcess::NotRunning) {
                planner.kill();
                planner.waitForFinished(10000);
            }
        });
        QPoint firstDay;
        startPlanner(planner, x, firstDay);
        if (QTest::currentTestFailed())
            return;
        x.click(firstDay);
        QTest::qWait(300);
        x.type(text);
        QTest::qWait(waitMs);
        QVERIFY(filesHolding(text).isEmpty() || waitMs > 1000); // not written per keystroke

        ::kill(pid_t(planner.processId()), signal);
        QVERIFY(planner.waitForFinished(20000));
        if (signal == SIGTERM) {
            QCOMPARE(planner.exitStatus(), QProcess::NormalExit);
            QCOMPARE(planner.exitCode(), 0);
        }
        const QStringList files = filesHolding(text);
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.first().contains(QStringLiteral("/@Life/calendar/")), qPrintable(files.first()));
    }

    // An item typed into the "New Task" dialog and left there: the dialog's autosave writes
    // the day's line too, so a kill while the dialog is open loses nothing.
    void newItemInTheOpenDialogOutlivesAKill()
    {
        const QString text = QStringLiteral("feed the cat 9");
        XInput x;
        QProcess planner;
        const auto stop = qScopeGuard([&planner] {
            if (planner.state() != QProcess::NotRunning) {
                planner.kill();
                planner.waitForFinished(10000);
            }
        });
        QPoint firstDay;
        startPlanner(planner, x, firstDay);
        if (QTest::currentTestFailed())
            return;
        // The page's menu; its first command, "Add Reminder", opens the dialog the "+" opens,
        // with the name field focused.
        x.click(firstDay);
        QTest::qWait(300);
        x.rightClick(firstDay);
        QTest::qWait(500);
        x.key("Down");
        x.key("Return");
        QTest::qWait(1000);
        x.type(text);
        QTest::qWait(3000);

        ::kill(pid_t(planner.processId()), SIGKILL);
        QVERIFY(planner.waitForFinished(20000));
        const QStringList files = filesHolding(text);
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.first().contains(QStringLiteral("/@Life/calendar/")), qPrintable(files.first()));
    }
};

QTEST_GUILESS_MAIN(TestPlannerProgram)

#include "tst_planner_program.moc"
