#pragma once

#include <QString>

namespace tidewell {

// The keeper's answer, per FTP server, to logging in without TLS: asked once, kept in the
// publish settings folder ("plainlogin.ini"), so the question does not come at every run.
class PlainLogins
{
public:
    enum Answer
    {
        NotAsked,
        Allowed,
        Refused
    };
    explicit PlainLogins(const QString& settingsFolder);

    Answer answer(const QString& host) const;
    void remember(const QString& host, bool allowed);

private:
    QString m_file;
};

} // namespace tidewell
