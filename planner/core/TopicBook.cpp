#include "planner/core/TopicBook.h"

#include "foundation/SafeName.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace {
// Topic stems are cut here: with three bytes a character and "_NextStep.txt" they stay
// under the 255 bytes a file name may have.
constexpr int MaxStem = 80;
} // namespace

const TopicBook::Kind& TopicBook::plans()
{
    // Built once on the first call and shared by every book of this kind.
    static const Kind kind = {
        QStringLiteral("Journal_Topics.txt"),
        {QStringLiteral("todo")},
        {QStringLiteral("I Want To Accomplish This Year"), QStringLiteral("Things I need to buy"),
         QStringLiteral("Books I Want To Read"), QStringLiteral("Classes I Want To Take"),
         QStringLiteral("Concerts I Want To See"), QStringLiteral("Foods I Want To Try"),
         QStringLiteral("Hobbies I Would Like To Try"), QStringLiteral("Jobs I Would Like To Try"),
         QStringLiteral("Memories I Want To Make"), QStringLiteral("Places I Want To Drive To"),
         QStringLiteral("Places I Want To Visit"), QStringLiteral("Places I Want To Walk To"),
         QStringLiteral("This I Would Do If I Had Time"), QStringLiteral("Tricks I Want  To Learn"),
         QStringLiteral("Ways I can be Healthier"), QStringLiteral("I Want To Accomplish In 5 Years")},
    };
    return kind;
}

const TopicBook::Kind& TopicBook::decisions()
{
    static const Kind kind = {
        QStringLiteral("Decision_Topics.txt"),
        {QStringLiteral("plus"), QStringLiteral("minus"), QStringLiteral("made"), QStringLiteral("Done"),
         QStringLiteral("NextStep"), QStringLiteral("Links"), QStringLiteral("Other")},
        {QStringLiteral("Ask for a raise"), QStringLiteral("Buy a New car"), QStringLiteral("Buy a New House"),
         QStringLiteral("Switch Schools"), QStringLiteral("Switch Job"), QStringLiteral("Take a vacation"),
         QStringLiteral("Move to a new place"), QStringLiteral("Get married"), QStringLiteral("Home School kids")},
    };
    return kind;
}

QString TopicBook::fileStem(const QString& topic)
{
    QString stem;
    for (QChar c : topic)
        if (c.unicode() >= u' ' && !QStringLiteral("\"*./:<>?[]\\|").contains(c))
            stem.append(c);
    if (stem.size() > MaxStem)
        stem.truncate(stem.at(MaxStem - 1).isHighSurrogate() ? MaxStem - 1 : MaxStem);
    return stem;
}

QString TopicBook::fileName(const QString& topic, const QString& list)
{
    // Example: topic "Buy a New car" and list "plus" give "Buy a New car_plus.txt".
    return fileStem(topic) + u'_' + list + QStringLiteral(".txt");
}

TopicBook::TopicBook(const Kind& kind, const QString& configDir, const QString& folder)
    : m_kind(kind), m_configDir(configDir), m_folder(folder)
{
}

// Callers treat an empty path as a topic name that cannot be used as a file name.
QString TopicBook::listPath(const QString& topic, const QString& list) const
{
    // The stem holds no separator and no dot, so the name never leaves the folder.
    return SafeName::childPath(m_folder, fileName(topic, list));
}

void TopicBook::loadTopics()
{
    m_topics = m_kind.preset;
    // No file, or one that cannot be read, leaves the preset topics. A readable file replaces them
    // entirely, even when every line is blank.
    if (!QFileInfo::exists(topicsPath()))
        return;
    const std::optional<QStringList> lines = TextFile::readLines(topicsPath());
    if (!lines)
        return;
    m_topics.clear();
    for (const QString& line : *lines)
        if (!line.trimmed().isEmpty())
            m_topics.append(line);
}

SaveResult TopicBook::saveTopics() const
{
    QDir().mkpath(m_configDir);
    return TextFile::writeLines(topicsPath(), m_topics);
}

TopicBook::Change TopicBook::addTopic(const QString& name)
{
    // Names with line breaks are refused because each topic is one line of the topics file;
    // duplicates are checked without regard to case.
    if (name.trimmed().isEmpty() || name.contains(u'\n') || name.contains(u'\r'))
        return {};
    for (const QString& topic : std::as_const(m_topics))
        if (topic.compare(name, Qt::CaseInsensitive) == 0)
            return {};
    // The topic stays added even when saving the list fails; the returned pair holds its index and
    // that save's result.
    m_topics.append(name);
    return {int(m_topics.size() - 1), saveTopics()};
}

TopicBook::Change TopicBook::deleteTopic(int index)
{
    if (index < 0 || index >= m_topics.size())
        return {};
    const QString topic = m_topics.takeAt(index);
    // Every list file of the deleted topic is removed, whichever of them exist.
    for (const QString& list : m_kind.lists) {
        const QString path = listPath(topic, list);
        if (!path.isEmpty())
            QFile::remove(path);
    }
    if (m_current == topic)
        m_current.clear();
    const SaveResult saved = saveTopics();
    if (m_topics.isEmpty())
        return {-1, saved};
    // Returns the index to select next: the same position, or the new last one. Example: deleting
    // index 2 of 3 topics returns 1.
    return {std::min(index, int(m_topics.size() - 1)), saved};
}

int TopicBook::moveTopic(int index, int delta)
{
    const int to = index + delta;
    if (index < 0 || index >= m_topics.size() || to < 0 || to >= m_topics.size())
        return index;
    // Only the order in memory changes; nothing is written until the topics are saved.
    m_topics.swapItemsAt(index, to);
    return to;
}

QMap<QString, QString> TopicBook::open(const QString& topic)
{
    QMap<QString, QString> texts;
    m_current = topic;
    for (const QString& list : m_kind.lists) {
        const QString path = listPath(topic, list);
        QString text;
        // Each list of the kind gets an entry, which is empty when its file is missing or
        // unreadable; lines are joined by "\n".
        if (!path.isEmpty() && QFileInfo(path).isFile())
            text = TextFile::readLines(path).value_or(QStringList()).join(u'\n');
        texts.insert(list, text);
    }
    return texts;
}

SaveResult TopicBook::saveCurrent(const QMap<QString, QString>& texts) const
{
    // Nothing is written before a topic has been opened.
    if (m_current.isEmpty())
        return SaveResult::saved();
    QDir().mkpath(m_folder);
    SaveResult result;
    // Writes the lists named by the keys of texts, not the kind's lists. A failure is kept only if
    // none came before, and the remaining lists are still written.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const QString path = listPath(m_current, it.key());
        if (path.isEmpty()) {
            if (result.ok())
                result = SaveResult::failed(m_folder + fileName(m_current, it.key()),
                                            QStringLiteral("The topic's name cannot be used as a file name."));
            continue;
        }
        if (SaveResult saved = TextFile::writeLines(path, TextFile::splitLines(it.value())); !saved && result.ok())
            result = saved;
    }
    return result;
}

} // namespace dayloom
