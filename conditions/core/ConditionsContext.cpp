#include "conditions/core/ConditionsContext.h"

#include "conditions/core/LogBooks.h"

using namespace foundation;

namespace conditions {

void ConditionsContext::restoreHeldBooks()
{
    // A deletion still on offer when the program ended was never final: the book comes back.
    for (const QString& name : LogBooks::restoreLeftovers(dir()->BooksDir))
        log()->Info(QStringLiteral("Log book brought back: ") + name +
                    QStringLiteral(" (the program ended before its deletion was final)"));
}

void ConditionsContext::start(const QString& hostInstallDir)
{
    release();
    m_folders.start(hostInstallDir, QStringLiteral("Conditions"), QStringLiteral("Conditions"));
    m_config = std::make_unique<TConfig>(*dir());
    // No window is open yet: the log says which file could not be written.
    if (const SaveResult saved = m_config->Save(); !saved)
        log()->Error(saved.message());
    m_folders.setDataRoot(QString());
    log()->Info(QStringLiteral("Conditions.Config.Initialzed"));
    restoreHeldBooks();
}

bool ConditionsContext::setDataRoot(const QString& base)
{
    if (!ready())
        return false;
    m_folders.setDataRoot(base);
    m_config->Load();
    restoreHeldBooks();
    return true;
}

void ConditionsContext::release()
{
    m_config.reset();
    m_folders.release();
}

} // namespace conditions
