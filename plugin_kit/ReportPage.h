#pragma once

#include <QString>
#include <QStringList>

namespace plugin_kit {

// One report page of a plug-in, built line by line and saved as UTF-8 with CR LF, written
// only when its bytes changed. The frame is the same for every plug-in: head with the
// plug-in's style sheet and "theme/print.css", a title block with crumbs, a footer linking
// the maker's site. Callers escape what the user or a file supplied with esc (and href for
// file names in links).
class ReportPage
{
public:
    explicit ReportPage(const QString& styleSheet = QString()) : StyleSheet(styleSheet) {}

    QStringList Lines;
    QString StyleSheet;        // relative to the page, for example "theme/todo.css"
    bool TitlePicture = false; // TitleBlock shows "theme/" + picture
    QString Caption;           // set by callers, read by nothing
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
    // A file name for an href: escaped, and "%", "#", "?" percent-encoded, a blank kept.
    static QString href(const QString& fileName);
};

} // namespace plugin_kit
