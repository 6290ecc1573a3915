#pragma once

#include <QString>
#include <QStringList>

namespace conditions {

// Builds one report page line by line and saves it (CR LF, written only when it changed).
// Callers escape what the user or a file supplied with TWebpage::esc.
class TWebpage
{
public:
    QStringList Lines;
    QString StyleSheet = QStringLiteral("theme/conditions.css");
    bool TitlePicture = false;
    QString Caption; // set by callers, read by nothing
    QString Category;
    QString MadeByAddress; // the maker's site, linked from the footer

    void BeginPage(const QString& title);
    void TitleBlock(const QString& heading, const QString& crumb1, const QString& crumb2, const QString& picture);
    void Add(const QString& line) { Lines.append(line); }
    void Row(const QString& name, const QString& value);
    void Footer();
    void EndPage();
    void Clear() { Lines.clear(); }
    // Replaces the file (unchanged files are left alone). False when it cannot be written.
    bool SaveTo(const QString& fileName) const;

    // HTML text and attribute escaping; plain names come out unchanged.
    static QString esc(const QString& text);
    // A file name for an href: escaped, and "%", "#", "?" percent-encoded.
    static QString href(const QString& fileName);
};

} // namespace conditions
