#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
namespace foundation {
class TLevelLog;
}
namespace foundation {
class TPluginDir;
}

namespace conditions {

// The Help page of the readings window: the log book's acceptable range, the glossary
// lines that name it (opening encyclopedia articles) and its helpful articles.
class MonitorHelpPage : public QWidget
{
    Q_OBJECT

public:
    MonitorHelpPage(const foundation::TPluginDir& dir, foundation::TLevelLog* log, QWidget* parent);

    // Title, glossary and articles of the log book.
    void refresh(const QString& parameter);
    void setAcceptable(const QString& range);

    void GlossaryClick(const QString& line);
    void ArticleClick(const QString& address);

private:
    const foundation::TPluginDir& m_dir;
    foundation::TLevelLog* m_log;
    QLabel* m_helpTitle = nullptr;
    QLabel* m_acceptable = nullptr;
    QListWidget* m_glossary = nullptr;
    QListWidget* m_articles = nullptr;
};

} // namespace conditions
