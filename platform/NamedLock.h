#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

// A process-wide named lock (one running instance of something): a lock file in the
// user's runtime folder, released when the object goes or the process dies.
class NamedLock
{
public:
    explicit NamedLock(const QString& name);
    bool tryLock();
    bool isLocked() const;
    void unlock();
    QString fileName() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_file;
};

} // namespace platform
