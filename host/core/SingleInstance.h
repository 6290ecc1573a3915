#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace platform {
class NamedLock;
}

namespace tidewell {

// One running program per default data root, as desktop programs do: the first one holds a
// lock named after the root and listens on a local socket beside it; a later one finds the
// lock taken and may hand over, asking the first to bring its window forward.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString& dataRoot, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other program runs on the data root; this one then listens for later ones.
    bool claim();
    // Asks the first program to bring its window forward; true once it confirmed.
    bool handOver();
    // What a later program asks its user.
    static QString question();

signals:
    void raiseRequested();

private:
    void answer();

    QString m_socket;
    std::unique_ptr<platform::NamedLock> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace tidewell
