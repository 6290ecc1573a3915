/*
 * Loads the uploader's settings from application.ini [s3], then writes them back in one update, so
 * a first run leaves a file holding every key and the folder it chose. The password is taken
 * through the secret store, and the transfer count may come from the environment instead of the
 * file.
 */
#include "uploader/core/TConfig.h"

#include "foundation/TLevelLog.h"
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"
#include "uploader/core/StorageOptions.h"

#include <QRandomGenerator>

using namespace foundation;
using namespace platform;

namespace skylift {

namespace {
const QString Section = QStringLiteral("s3");
const QString SecretOwner = QStringLiteral("skylift");
const QString PasswordKey = QStringLiteral("s3_password");
} // namespace

TConfig::TConfig(const QString& path, const TLevelLog* log) : m_path(path), m_log(log)
{
}

bool TConfig::Load()
{
    ProfileFile file(m_path);
    // The settings stay private to their owner, as they were while they held the password.
    file.setOwnerOnly(true);
    // bounded(3000) gives 0 to 2999, e.g. "Log1234". The folder is written back below, so later
    // runs reuse it.
    const QString defaultFolder = QStringLiteral("Log") + QString::number(QRandomGenerator::global()->bounded(3000));
    s3_folder = file.readString(Section, QStringLiteral("s3_folder"), defaultFolder);
    // The password lives in the secret store; one still in the file moves there.
    s3_password = Secrets::takeFromFile(SecretOwner, file, Section, PasswordKey);
    s3_pubtimes = file.readInteger(Section, QStringLiteral("s3_pubtimes"), 0);
    const QString transfersKey = QStringLiteral("Transfers");
    const QString fromFile = file.readString(Section, transfersKey, QString::number(TransferCount::Default));
    const QString fromEnv = qEnvironmentVariable("QUILLFEN_STORAGE_TRANSFERS").trimmed();
    const QString transfers = fromEnv.isEmpty() ? fromFile : fromEnv;
    transfersError.clear();
    // Transfers is reset before parsing because parse writes only on success. The first arg fills
    // %1 and %2 and the second fills %3 with Max. For example, a value of "0" leaves 4 and a
    // message naming where the value came from.
    Transfers = TransferCount::Default;
    if (!TransferCount::parse(transfers, &Transfers))
        transfersError = QStringLiteral("The setting %1 is \"%2\"; it must be a number from 1 to %3. Nothing was sent.")
                             .arg(fromEnv.isEmpty() ? QStringLiteral("Transfers in application.ini [s3]")
                                                    : QStringLiteral("QUILLFEN_STORAGE_TRANSFERS"),
                                  transfers.left(80))
                             .arg(TransferCount::Max);

    file.beginUpdate();
    file.writeString(Section, QStringLiteral("s3_folder"), s3_folder);
    // The password key and Transfers are added only when absent, so a value already in the file is
    // left as it was.
    if (!file.valueExists(Section, PasswordKey))
        file.writeString(Section, PasswordKey, QString());
    file.writeInteger(Section, QStringLiteral("s3_pubtimes"), s3_pubtimes);
    if (!file.valueExists(Section, transfersKey))
        file.writeInteger(Section, transfersKey, TransferCount::Default);
    // The values already read stay in memory; only the write-back failed.
    if (!file.endUpdate()) {
        if (m_log)
            m_log->Error(QStringLiteral("Config.eror when saving"));
        return false;
    }
    return true;
}

} // namespace skylift
