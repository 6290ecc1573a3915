#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

// What the loopback test servers share.
namespace PeerTools {
// On CI a peer that cannot start fails its test; elsewhere the test is skipped.
bool mustRun();
// A loopback port free at the time of asking (0 when none could be found).
quint16 freePort();
// A self-signed certificate for 127.0.0.1 (and "localhost"), valid two days, made with openssl:
// the key in keyFile, the certificate in certFile. False with the reason in error.
bool makeCertificate(const QString& keyFile, const QString& certFile, QString* error);
} // namespace PeerTools

// Starts peer with the given arguments; when it cannot start, the running test fails on CI and
// is skipped elsewhere, with what (the server's name) and the reason.
#define PEER_START_OR_SKIP(peer, what, ...)                                                                            \
    do {                                                                                                               \
        if (!(peer).start(__VA_ARGS__)) {                                                                              \
            const QByteArray why = (QStringLiteral(what " is not available: ") + (peer).errorString()).toUtf8();       \
            if (PeerTools::mustRun())                                                                                  \
                QFAIL(why.constData());                                                                                \
            QSKIP(why.constData());                                                                                    \
        }                                                                                                              \
    } while (false)
