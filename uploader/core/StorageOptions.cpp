/*
 * Reads the storage settings, each from its QUILLFEN_STORAGE_* variable or else from
 * deployment.ini [Storage], and checks them one by one. A missing value keeps the default. A value
 * that does not parse also keeps the default and produces a message naming the setting; only the
 * first such message is kept.
 */
#include "uploader/core/StorageOptions.h"

#include "foundation/Deployment.h"
#include "uploader/core/SignatureV4.h"

#include <QFileInfo>

using namespace foundation;

namespace skylift {

namespace {
struct Source
{
    QString text;
    QString name; // "Signature in deployment.ini" or the variable
};

// The variable when set and not empty, else the file's value.
Source lookUp(const char* variable, const QString& installDir, const QString& key)
{
    // A variable holding only blanks counts as unset, so the file's value is used.
    const QString env = qEnvironmentVariable(variable).trimmed();
    if (!env.isEmpty())
        return {env, QString::fromLatin1(variable)};
    return {Deployment::value(installDir, QStringLiteral("Storage"), key).trimmed(),
            key + QStringLiteral(" in deployment.ini [Storage]")};
}

void fail(QString* error, const Source& source, const QString& expected)
{
    // Later failures leave an earlier message alone, so the first bad setting is the one reported.
    // The offending value is cut to 80 characters.
    if (error && error->isEmpty())
        *error = QStringLiteral("The storage setting %1 is \"%2\"; it must be %3. Nothing was sent.")
                     .arg(source.name, source.text.left(80), expected);
}
} // namespace

bool StorageOptions::parseSignature(const QString& text, Signature* out)
{
    // Any case is accepted: "V4" and "v4" both select version 4. *out is written only on success.
    if (text.compare(QLatin1String("v2"), Qt::CaseInsensitive) == 0)
        *out = Signature::V2;
    else if (text.compare(QLatin1String("v4"), Qt::CaseInsensitive) == 0)
        *out = Signature::V4;
    else
        return false;
    return true;
}

bool StorageOptions::parseSecure(const QString& text, bool* out)
{
    // Only the exact texts "1" and "0" are accepted; "true" or "yes" are refused.
    if (text == QLatin1String("1"))
        *out = true;
    else if (text == QLatin1String("0"))
        *out = false;
    else
        return false;
    return true;
}

StorageOptions StorageOptions::fromDeployment(const QString& installDir, QString* error)
{
    StorageOptions options;
    const Source signature = lookUp("QUILLFEN_STORAGE_SIGNATURE", installDir, QStringLiteral("Signature"));
    if (!signature.text.isEmpty() && !parseSignature(signature.text, &options.signature))
        fail(error, signature, QStringLiteral("v2 or v4"));
    const Source region = lookUp("QUILLFEN_STORAGE_REGION", installDir, QStringLiteral("Region"));
    if (!region.text.isEmpty()) {
        // An invalid name keeps the default "us-east-1" and records a message.
        if (SignatureV4::isValidRegion(region.text))
            options.region = region.text;
        else
            fail(error, region, QStringLiteral("a region name such as us-east-1 (lower-case letters, digits, \"-\")"));
    }
    const Source secure = lookUp("QUILLFEN_STORAGE_SECURE", installDir, QStringLiteral("Secure"));
    if (!secure.text.isEmpty() && !parseSecure(secure.text, &options.secure))
        fail(error, secure, QStringLiteral("1 (HTTPS) or 0"));
    const Source caFile = lookUp("QUILLFEN_STORAGE_CA_FILE", installDir, QStringLiteral("CaFile"));
    if (!caFile.text.isEmpty()) {
        // Only an existing regular file is accepted; a directory of certificates is refused.
        if (QFileInfo(caFile.text).isFile())
            options.caFile = caFile.text;
        else
            fail(error, caFile, QStringLiteral("a certificate file that exists"));
    }
    return options;
}

namespace TransferCount {
bool parse(const QString& text, int* out)
{
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    // "16" gives 16. "0", "17", "4x" and "" return false and leave *out as it was.
    if (!number || value < 1 || value > Max)
        return false;
    *out = value;
    return true;
}
} // namespace TransferCount

} // namespace skylift
