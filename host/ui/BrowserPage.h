#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;
class QVBoxLayout;
class QHBoxLayout;

// An embedded browser page with back and forward buttons, a "Browser" link that opens
// the current address in the user's browser, and a print button. The engine is created
// on first use, so start-up does not pay for it. No context menu, no new windows.
class BrowserPage : public QWidget
{
    Q_OBJECT
public:
    explicit BrowserPage(const QString& objectName, QWidget* parent = nullptr);

    void load(const QUrl& url);
    // Loads the current page again, unless one is still loading.
    void reload();
    QUrl url() const;
    // The address last asked for (url() follows once it has arrived).
    QUrl target() const { return m_target; }
    QWebEngineView* view();
    bool hasView() const { return m_view != nullptr; }

signals:
    void loadFinished(bool ok);

private:
    void print();

    QWebEngineView* m_view = nullptr;
    QVBoxLayout* m_layout;
    QUrl m_target;
    bool m_loading = false;
};
