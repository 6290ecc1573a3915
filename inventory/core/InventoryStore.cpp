/*
 * Loads and saves each tank's inventory file under the data folder. Every path goes through
 * tankFolder, which returns an empty string for a refused name, so load and save both stop before
 * touching the disk. load parses the file with InventoryFile and marks the result not writable
 * when the file exists but was not read. save refuses to overwrite an oversized file and skips
 * writing when the text is unchanged.
 */
#include "inventory/core/InventoryStore.h"

#include "foundation/SafeName.h"
#include "inventory/core/InventoryFile.h"
#include "platform/StandardFolders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace inventory {

InventoryStore::InventoryStore(const QString& dataDir) : m_dataDir(StandardFolders::withSlash(dataDir))
{
}

QString InventoryStore::tankFolder(const QString& tank) const
{
    if (!SafeName::isSafe(tank))
        return {};
    return SafeName::folderIn(m_dataDir, tank);
}

QString InventoryStore::fileOf(const QString& tank) const
{
    const QString folder = tankFolder(tank);
    return folder.isEmpty() ? QString() : folder + InventoryFile::FileName;
}

InventoryStore::Loaded InventoryStore::load(const QString& tank) const
{
    Loaded loaded;
    const QString path = fileOf(tank);
    if (path.isEmpty()) {
        loaded.error = QStringLiteral("\"%1\" cannot be a folder name.").arg(tank);
        loaded.writable = false;
        return loaded;
    }
    const QFileInfo info(path);
    // A missing file is a new tank: an empty inventory, writable and without error.
    if (!info.exists())
        return loaded;
    if (info.size() > MaxFileBytes) {
        loaded.error = QStringLiteral("%1 is too large to be an inventory (%2 bytes); it is left as it is.")
                           .arg(path)
                           .arg(info.size());
        // Not writable, because saving the empty inventory would replace what the file holds.
        loaded.writable = false;
        return loaded;
    }
    const auto text = TextFile::read(path);
    if (!text) {
        loaded.error = QStringLiteral("%1 could not be read.").arg(path);
        loaded.writable = false;
        return loaded;
    }
    loaded.inventory = InventoryFile::parse(*text);
    return loaded;
}

SaveResult InventoryStore::save(const QString& tank, const TankInventory& inventory) const
{
    const QString path = fileOf(tank);
    // The path in the failure joins the data folder and the raw name only for the message.
    if (path.isEmpty())
        return SaveResult::failed(m_dataDir + tank, QStringLiteral("The tank name cannot be a folder name."));
    const QFileInfo info(path);
    // The same limit as load, so a file that load would not read is never replaced.
    if (info.exists() && info.size() > MaxFileBytes)
        return SaveResult::failed(path,
                                  QStringLiteral("The file is too large to be an inventory; it is left as it is."));
    const QByteArray bytes = InventoryFile::serialize(inventory).toUtf8();
    QFile current(path);
    // Identical bytes count as saved without a write; a missing file fails to open and the write
    // goes ahead.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return SaveResult::saved();
    current.close();
    // Makes the tank folder on a first save.
    if (!QDir().mkpath(info.absolutePath()))
        return SaveResult::failed(path, QStringLiteral("The folder could not be made."));
    return TextFile::writeBytes(path, bytes);
}

} // namespace inventory
