#pragma once

#include <QWidget>

class QLabel;

namespace tidewell {

class BrowserPage;

// The "Publish" view: the published log in a browser, its address, "Open", "upload again"
// and what the last publish sent.
class PublishPage : public QWidget
{
    Q_OBJECT
public:
    explicit PublishPage(QWidget* parent = nullptr);

    // Shows address in the label and opens it in the browser.
    void showAddress(const QString& address);
    // Opens address in the browser; the label follows once the page is there.
    void browse(const QString& address);
    QString address() const;
    // The uploader's account of the last publish, under the address; empty hides it.
    void showRunSummary(const QString& summary);

    BrowserPage* Friends;
    QLabel* friends_url;
    QLabel* Blog_Open;
    QLabel* blog_uploadall;
    QLabel* lblLastRun;

signals:
    // "Open", the address label and the browser's own link: open the address in the user's browser.
    void openRequested(const QString& address);
    void uploadAgainRequested();

private:
    void setAddress(const QString& address);
    QString m_address;
};

} // namespace tidewell
