#pragma once

#include <QString>

namespace foundation {

// The system description the uploader writes at the top of its log, in the fields of
// the version record it has always logged.
namespace WindowsVersion {
struct Record
{
    bool readable = true;
    int platform = 0; // 0: not a Windows platform, 1: the 95 family, 2: NT
    int major = 0;
    int minor = 0;
    quint32 build = 0;
    QString servicePack;
};

QString text(const Record& record);
// This system: platform 0, the kernel's version numbers, the distribution's name.
Record current();
} // namespace WindowsVersion

} // namespace foundation
