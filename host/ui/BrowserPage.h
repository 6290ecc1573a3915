#pragma once

#include <QUrl>
#include <QWidget>

#include <memory>

class QLabel;
class QPrinter;
class QWebEngineView;
class QVBoxLayout;
class QHBoxLayout;

namespace tidewell {

// An embedded browser page with back and forward buttons, a "Browser" link and a print
// button. The engine is created on first use, so start-up does not pay for it. No context
// menu, no new windows.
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

    // Prints the shown page on the user's default printer, without a dialog; with no
    // printer installed it offers to save a PDF file instead.
    void print();
    // Saves the shown page as a PDF file the user names.
    void saveAsPdf();
    // Prints the shown page on printer, without page header or footer (the page's own
    // content only). False when nothing is shown or a print is still running.
    bool printTo(std::shared_ptr<QPrinter> printer);
    // Shows a page of our own (a message in place of a browser error).
    void showHtml(const QString& html);
    // A page or frame whose local file is missing shows page instead of the browser's error.
    void setMissingFilePage(const QUrl& page);
    // The view shows pages from a data root: no access to other local files or the network
    // from them, and no scripts.
    void showsLocalPages();
    // A link on the bar, after "Browser"; its activation is the owner's to handle.
    QLabel* addLink(const QString& text, const QString& objectName);
    // Hides the bar for a page that offers no links (the view fills the page).
    void hideBar();

signals:
    void loadFinished(bool ok);
    // The address of the page now shown.
    void urlChanged(const QUrl& url);
    // The "Browser" link: what to open in the user's browser is the owner's choice.
    void browserRequested();
    void printFinished(bool ok);
    // F5: the owner may bring the page's files up to date; the page is loaded again after.
    void refreshRequested();

private:
    void printOrSave(bool toPdf);
    void refresh();
    // The busy sign: shown with the address from a load until the page has painted.
    void showBusy(const QUrl& url);
    void hideBusy();
    void placeBusy();
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWebEngineView* m_view = nullptr;
    QWidget* m_busy;
    QLabel* m_busyText;
    bool m_awaitingPaint = false;
    QVBoxLayout* m_layout;
    QHBoxLayout* m_bar;
    QWidget* m_barWidget;
    QUrl m_target;
    bool m_loading = false;
    bool m_printing = false;
    QUrl m_missingFilePage;
    bool m_localPages = false;
};

} // namespace tidewell
