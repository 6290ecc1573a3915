#pragma once

#include "planner/core/TopicBook.h"

#include <QMap>
#include <QWidget>
#include <memory>

class QLabel;
class QListWidget;
class QToolButton;
class QVBoxLayout;

namespace dayloom {

class DayPageHost;

// What the plans and decisions books share: the topic list on the left with "+", "-", up
// and down above it, and a title. The page beside the list shows the current topic's
// lists. Like the note lists they are written when they changed and something switches
// away (another topic, a delete, leaving the editor, Save All, exit); a list that cannot be
// written keeps its topic on screen and the status line says so.
class TopicBookPage : public QWidget
{
    Q_OBJECT

public:
    TopicBookPage(const TopicBook::Kind& kind, DayPageHost* host, QWidget* parent = nullptr);

    // Loads the topic list (from its file, or the preset topics) and shows the first topic.
    void startUp(const QString& configDir, const QString& folder);
    bool isStarted() const { return m_book != nullptr; }

    // Shows the selected topic (the first when none is selected); the current one is written first.
    void showTopic();
    void addTopic();    // asks for the name
    void deleteTopic(); // asks first
    void moveTopic(int delta);
    // Writes the current topic's lists when they changed; false when one could not be written.
    bool saveCurrent();
    // At exit: the current topic's lists and the topic list file; false when one could not
    // be written (the status line names it).
    bool closeBook();

    QListWidget* topicList() const { return m_topics; }
    QLabel* title() const { return m_title; }
    const TopicBook* book() const { return m_book.get(); }
    bool isDirty() const { return m_dirty; }

protected:
    // The lists of the current topic as shown, by list name.
    virtual QMap<QString, QString> shownTexts() const = 0;
    virtual void showTexts(const QMap<QString, QString>& texts) = 0;
    virtual QString titleFor(const QString& topic) const = 0;
    // Where the derived page puts its editors.
    QVBoxLayout* body() const { return m_body; }
    void markDirty();
    bool isLoading() const { return m_loading; }
    DayPageHost* host() const { return m_host; }

private:
    void fillTopicList(int select);
    void openTopic(const QString& topic);
    // A topic list that could not be written goes to the log and the status line.
    void reportTopicsSave(const foundation::SaveResult& saved);

    TopicBook::Kind m_kind;
    DayPageHost* m_host;
    std::unique_ptr<TopicBook> m_book;
    QListWidget* m_topics;
    QLabel* m_title;
    QVBoxLayout* m_body;
    bool m_dirty = false;
    bool m_loading = false;
};

} // namespace dayloom
