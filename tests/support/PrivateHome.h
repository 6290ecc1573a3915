#pragma once

#include <QString>

// The private home every test program runs in (tests/run_isolated.sh makes it and points
// HOME, the XDG folders and TMPDIR into it): the folders the programs use inside it, and
// a way to empty them between tests. Emptying refuses to touch a home that is not a test's.
namespace PrivateHome {
// True when HOME is a private test home.
bool isPrivate();
// XDG_DATA_HOME (the per-user application-data folder), with a trailing "/".
QString dataHome();
// The documents folder, with a trailing "/".
QString documents();
// The host's data root ("<data>/Quillfen/Tidewell/user_data/").
QString hostUserData();
// Removes everything the suite wrote under the data home (its "Quillfen" folder).
void clearSuiteData();
// Removes the whole data home and the planner's documents folder.
void clearAll();
// Writes a tank list (TaskLocations) into an application.ini, making its folder.
void writeTanks(const QString& applicationIni, const QString& commaText);
// Makes the data folders of every plug-in the install ships in a data root (the host's when
// none is named), as a past start would have: a start then asks nothing about them.
void makePluginDataFolders(const QString& dataRoot = QString());
// Writes the host's own tank list (its config folder's application.ini).
void writeHostTanks(const QString& commaText);
} // namespace PrivateHome
