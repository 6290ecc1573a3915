#pragma once

#include "foundation/TPluginDir.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private install folder (no shipped defaults) and data root for the plug-in's folders.
struct CoreFixture
{
    CoreFixture();

    // Writes BooksDir + name + ".ini" with the given text.
    void book(const QString& name, const QString& text = {}) const;
    // The host's tank list (TaskLocations) in application.ini.
    void tanks(const QString& commaText) const;
    // Copies a fixture folder into folder.
    static void copyFixture(const QString& fixture, const QString& folder);

    QTemporaryDir temp;
    std::unique_ptr<foundation::TPluginDir> dir;
};
