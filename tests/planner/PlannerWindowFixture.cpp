/*
 * Sets up and tears down the planner's window tests and gives them paths into the planner's
 * documents folder. prepareApplication runs once per program. resetHome runs before each test,
 * startWindow builds the main window from the staged tree, and closeWindow takes everything down
 * in reverse. The PlannerDays helpers build day-file paths under the documents folder and read or
 * write those files through DayFile.
 */
#include "tests/planner/PlannerWindowFixture.h"

#include "planner/core/DayFile.h"
#include "planner/ui/PlannerStyle.h"
#include "planner/ui/TMyEdit.h"
#include "platform/StandardFolders.h"
#include "tests/support/PrivateHome.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace dayloom;
using namespace platform;

void PlannerWindowFixture::prepareApplication()
{
    // Set before any window exists, so the started window keeps the size startWindow gives it and
    // is not maximised.
    qputenv("QUILLFEN_NO_MAXIMIZE", "1");
    PlannerStyle::apply(*qApp);
}

void PlannerWindowFixture::resetHome(const QDateTime& now)
{
    m_clock = std::make_unique<PinnedClock>(now);
    m_dialogs = std::make_unique<ScopedScriptedDialogs>();
    PrivateHome::clearAll();
}

void PlannerWindowFixture::closeWindow()
{
    // The window is closed, then destroyed, and only then are the dialogs and clock restored, so
    // anything it does on close still meets the scripted dialogs and the pinned clock.
    if (m_form)
        m_form->close();
    m_form.reset();
    m_dialogs.reset();
    m_clock.reset();
}

TForm1& PlannerWindowFixture::startWindow(const QStringList& args)
{
    m_form = std::make_unique<TForm1>(QString(STAGE_DIR), args);
    m_form->resize(1400, 820);
    m_form->startUp();
    return *m_form;
}

namespace PlannerDays {
QString docs()
{
    return StandardFolders::documents() + QStringLiteral("@Planner/");
}

QString configDir()
{
    return StandardFolders::userData() + QStringLiteral("Quillfen/Dayloom/Config/");
}

TMyEdit* generalPage(TForm1& form, const QDate& day)
{
    // Linear search over the strip; the first page whose document date matches wins.
    for (TMyEdit* page : form.generalStrip())
        if (page->document().date() == day)
            return page;
    return nullptr;
}

QString dayPath(const QString& project, const QDate& day)
{
    return DayFile::path(docs() + project + QStringLiteral("/calendar/"), day);
}

void put(const QString& project, const QDate& day, const QStringList& lines)
{
    // The calendar folder is made first so the day file has a place to go. QVERIFY in this void
    // helper only returns from the helper, not from the calling test.
    QDir().mkpath(docs() + project + QStringLiteral("/calendar"));
    QVERIFY(DayFile::write(dayPath(project, day), lines));
}

QStringList get(const QString& project, const QDate& day)
{
    // A missing or unreadable file becomes the single line "<missing>", so a QCOMPARE failure
    // shows it plainly.
    return DayFile::read(dayPath(project, day)).value_or(QStringList{QStringLiteral("<missing>")});
}
} // namespace PlannerDays
