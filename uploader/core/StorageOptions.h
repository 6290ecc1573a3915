#pragma once

#include <QString>

namespace skylift {

// How requests reach the storage service: the signing scheme, its region, HTTPS and the
// certificate authorities to trust. Read from deployment.ini's [Storage] section, each
// value overridden by its QUILLFEN_STORAGE_* variable.
struct StorageOptions
{
    enum class Signature
    {
        V2, // the original scheme, for storage that speaks only it
        V4  // AWS4-HMAC-SHA256
    };

    Signature signature = Signature::V2;
    QString region = QStringLiteral("us-east-1");
    bool secure = false;
    QString caFile; // empty: the system's authorities

    // A value that is junk leaves the defaults and gives a message naming the setting.
    static StorageOptions fromDeployment(const QString& installDir, QString* error);

    // False for anything but "v2"/"v4" (any case) and "1"/"0".
    static bool parseSignature(const QString& text, Signature* out);
    static bool parseSecure(const QString& text, bool* out);
};

// skylift's "Transfers" setting: how many files are sent at once.
namespace TransferCount {
constexpr int Default = 4;
constexpr int Max = 16;
// 1 to Max; nothing else is accepted.
bool parse(const QString& text, int* out);
} // namespace TransferCount

} // namespace skylift
