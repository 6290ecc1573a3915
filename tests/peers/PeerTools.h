#pragma once

#include <QString>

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
