#pragma once

#include "foundation/SaveResult.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace dayloom {

// A book of topics, each with a few lists kept as text files: the plans book (one list,
// "todo") and the decisions book ("plus", "minus", "made", "Done", "NextStep", "Links",
// "Other"). The topic names live in a list file in the Config folder; each topic's lists
// live in the book's own folder as topic + "_" + list + ".txt".
class TopicBook
{
public:
    struct Kind
    {
        QString topicsFile; // "Journal_Topics.txt"
        QStringList lists;  // "todo"
        QStringList preset; // the topics used while the list file is missing
    };
    static const Kind& plans();
    static const Kind& decisions();

    // The file stem of a topic: the name without " * . / : < > ? [ ] \ |" (and without
    // control characters), cut so the file name stays within what a disk takes.
    static QString fileStem(const QString& topic);
    static QString fileName(const QString& topic, const QString& list);

    TopicBook(const Kind& kind, const QString& configDir, const QString& folder);

    const Kind& kind() const { return m_kind; }
    const QString& folder() const { return m_folder; }
    QString topicsPath() const { return m_configDir + m_kind.topicsFile; }
    QString listPath(const QString& topic, const QString& list) const;

    // The list file when it exists (blank lines dropped), else the preset topics.
    void loadTopics();
    // Writes the topic list.
    foundation::SaveResult saveTopics() const;
    const QStringList& topics() const { return m_topics; }

    // What adding or deleting a topic came to: the row to show and the write of the list file.
    struct [[nodiscard]] Change
    {
        int index = -1;
        foundation::SaveResult saved;
    };
    // Appends a non-empty name that is not yet in the list (letter case ignored) and writes
    // the list file. The new index, or -1 when nothing was added.
    Change addTopic(const QString& name);
    // Removes the topic and every one of its files, forgets it as the current topic and
    // writes the list file. The index to show next (the same row, or the last one), -1 when
    // the book is empty.
    Change deleteTopic(int index);
    // Swaps the topic with its neighbour; returns its new index (unchanged at the ends).
    int moveTopic(int index, int delta);

    // The topic whose lists are shown; empty before the first one.
    const QString& current() const { return m_current; }
    // Makes topic the current one and returns its lists (missing files are empty).
    QMap<QString, QString> open(const QString& topic);
    // Writes the given lists of the current topic (no current topic: nothing), each file
    // whole; the first file that could not be written is named in the result.
    foundation::SaveResult saveCurrent(const QMap<QString, QString>& texts) const;
    void forgetCurrent() { m_current.clear(); }

private:
    Kind m_kind;
    QString m_configDir;
    QString m_folder;
    QStringList m_topics;
    QString m_current;
};

} // namespace dayloom
