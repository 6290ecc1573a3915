#pragma once

#include <QString>

namespace foundation {

// Values that belong to the deployment (site and storage hosts, the storage account,
// the maker's addresses), read from "deployment.ini" in the install folder. The
// QUILLFEN_* environment variables override the storage values.
namespace Deployment {
QString value(const QString& installDir, const QString& section, const QString& key);

QString siteHost(const QString& installDir);
QString storageHost(const QString& installDir); // host or host:port
QString accessKeyId(const QString& installDir);
QString secretKey(const QString& installDir);
QString webAddress(const QString& installDir, const QString& key); // [Web] HomePage, Forum, ...
} // namespace Deployment

} // namespace foundation
