#include "tests/planner/PlannerWindowFixture.h"

#include "foundation/Clock.h"
#include "planner/core/PlannerLog.h"
#include "planner/ui/PlannerStyle.h"
#include "platform/StandardFolders.h"

#include <QApplication>
#include <QDir>

using namespace dayloom;
using namespace foundation;
using namespace platform;

void PlannerWindowFixture::prepareApplication()
{
    qputenv("QUILLFEN_NO_MAXIMIZE", "1");
    PlannerStyle::apply(*qApp);
}

void PlannerWindowFixture::resetHome(const QDateTime& now)
{
    m_now = now;
    Clock::setNow([this] { return m_now; });
    m_dialogs = std::make_unique<ScopedScriptedDialogs>();
    QDir(StandardFolders::userData()).removeRecursively();
    QDir(StandardFolders::documents() + QStringLiteral("@Planner/")).removeRecursively();
    PlannerLog::instance().clear();
}

void PlannerWindowFixture::closeWindow()
{
    if (m_form)
        m_form->close();
    m_form.reset();
    m_dialogs.reset();
    Clock::setNow({});
}

TForm1& PlannerWindowFixture::startWindow(const QStringList& args)
{
    m_form = std::make_unique<TForm1>(QString(STAGE_DIR), args);
    m_form->resize(1400, 820);
    m_form->startUp();
    return *m_form;
}
