/*
 * Turns a name into a lock file in the runtime folder, replacing every character other than
 * letters, digits, '-', '_' and '.' with '_'; "my app/1" becomes "my_app_1.lock".
 */
#include "platform/NamedLock.h"

#include "platform/StandardFolders.h"

namespace platform {

NamedLock::NamedLock(const QString& name)
{
    QString safe = name;
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_' && c != u'.')
            c = u'_';
    m_file = StandardFolders::runtime() + safe + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(m_file);
    m_lock->setStaleLockTime(0);
}

bool NamedLock::tryLock()
{
    // A zero timeout returns at once: false when another holder has the file.
    return m_lock->tryLock(0);
}

bool NamedLock::isLocked() const
{
    return m_lock->isLocked();
}

void NamedLock::unlock()
{
    m_lock->unlock();
}

QString NamedLock::fileName() const
{
    return m_file;
}

} // namespace platform
