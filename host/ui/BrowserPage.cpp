#include "host/ui/BrowserPage.h"

#include "host/ui/WebSettings.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

using namespace platform;

namespace tidewell {

namespace {
// Sends a page or frame whose local file is missing to a page of ours.
class MissingFileInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    MissingFileInterceptor(const QUrl& page, QObject* parent) : QWebEngineUrlRequestInterceptor(parent), m_page(page) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const auto type = info.resourceType();
        if (type != QWebEngineUrlRequestInfo::ResourceTypeMainFrame &&
            type != QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
            return;
        const QUrl url = info.requestUrl();
        if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
            info.redirect(m_page);
    }

private:
    QUrl m_page;
};
} // namespace

BrowserPage::BrowserPage(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    m_barWidget = new QWidget(this);
    auto* bar = new QHBoxLayout(m_barWidget);
    m_bar = bar;
    bar->setContentsMargins(6, 4, 6, 4);
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("btnBack"));
    back->setArrowType(Qt::LeftArrow);
    back->setToolTip(tr("Back"));
    auto* forward = new QToolButton(this);
    forward->setObjectName(QStringLiteral("btnForward"));
    forward->setArrowType(Qt::RightArrow);
    forward->setToolTip(tr("Forward"));
    auto* browser = new QLabel(QStringLiteral("<a href=\"#\">Browser</a>"), this);
    browser->setObjectName(QStringLiteral("lnkBrowser"));
    browser->setToolTip(tr("Open this page in your web browser"));
    auto* printButton = new QToolButton(this);
    printButton->setObjectName(QStringLiteral("btnPrint"));
    printButton->setText(tr("Print"));
    printButton->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    printButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addSpacing(10);
    bar->addWidget(browser);
    bar->addStretch();
    bar->addWidget(printButton);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_barWidget);

    connect(back, &QToolButton::clicked, this, [this] {
        if (m_view)
            m_view->back();
    });
    connect(forward, &QToolButton::clicked, this, [this] {
        if (m_view)
            m_view->forward();
    });
    connect(browser, &QLabel::linkActivated, this, &BrowserPage::browserRequested);
    connect(printButton, &QToolButton::clicked, this, &BrowserPage::print);
}

QWebEngineView* BrowserPage::view()
{
    if (!m_view) {
        m_view = new QWebEngineView(this);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        if (m_missingFilePage.isValid())
            m_view->page()->setUrlRequestInterceptor(new MissingFileInterceptor(m_missingFilePage, m_view));
        if (m_localPages)
            WebSettings::forLocalPages(m_view->page()->settings(), WebSettings::Scripts::Off);
        m_layout->addWidget(m_view, 1);
        connect(m_view, &QWebEngineView::loadStarted, this, [this] { m_loading = true; });
        connect(m_view, &QWebEngineView::urlChanged, this, &BrowserPage::urlChanged);
        connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
            m_loading = false;
            emit loadFinished(ok);
        });
    }
    return m_view;
}

void BrowserPage::load(const QUrl& url)
{
    m_target = url;
    m_loading = true;
    view()->load(url);
}

void BrowserPage::reload()
{
    // A page still on its way is not replaced by the one before it.
    if (m_view && !m_loading && !m_view->url().isEmpty())
        m_view->reload();
}

QUrl BrowserPage::url() const
{
    return m_view ? m_view->url() : QUrl();
}

void BrowserPage::showHtml(const QString& html)
{
    m_target = QUrl();
    view()->setHtml(html);
}

void BrowserPage::setMissingFilePage(const QUrl& page)
{
    m_missingFilePage = page;
    if (m_view)
        m_view->page()->setUrlRequestInterceptor(new MissingFileInterceptor(page, m_view));
}

void BrowserPage::showsLocalPages()
{
    m_localPages = true;
    if (m_view)
        WebSettings::forLocalPages(m_view->page()->settings(), WebSettings::Scripts::Off);
}

QLabel* BrowserPage::addLink(const QString& text, const QString& objectName)
{
    auto* link = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), m_barWidget);
    link->setObjectName(objectName);
    // Links sit after "Browser", before the stretch and the print button.
    m_bar->insertWidget(m_bar->count() - 2, link);
    return link;
}

void BrowserPage::hideBar()
{
    m_barWidget->hide();
}

void BrowserPage::print()
{
    if (!m_view || m_view->url().isEmpty())
        return;
    QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    if (chosen.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        chosen = QPrinterInfo::availablePrinters().constFirst();
    if (chosen.isNull()) {
        Dialogs::instance().error(tr("No printer is installed, so the page cannot be printed.\n\n"
                                     "Add a printer in your system's printer settings and print again."));
        return;
    }
    printTo(std::make_shared<QPrinter>(chosen, QPrinter::HighResolution));
}

bool BrowserPage::printTo(std::shared_ptr<QPrinter> printer)
{
    if (!m_view || m_printing || !printer)
        return false;
    m_printing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The engine prints the page's own content: no address, title, date or page number
    // lines are added, and the printer stays alive until the engine is done with it.
    connect(
        m_view, &QWebEngineView::printFinished, this,
        [this, printer](bool ok) {
            m_printing = false;
            QApplication::restoreOverrideCursor();
            if (!ok)
                Dialogs::instance().error(tr("The page could not be printed on %1.").arg(printer->printerName()));
            emit printFinished(ok);
        },
        Qt::SingleShotConnection);
    // The engine hands back each sheet without its margins and draws it over the printer's
    // whole page from the corner of the printable area, so with margins the content ends up
    // a margin's width off the sheet. So the sheet is printed whole, and the margins become
    // the page's own, for printing only.
    const QMarginsF margins = printer->pageLayout().margins(QPageLayout::Millimeter);
    printer->setFullPage(true);
    const QString rule = QStringLiteral("@media print { body { margin: %1mm %2mm %3mm %4mm !important; } }")
                             .arg(margins.top())
                             .arg(margins.right())
                             .arg(margins.bottom())
                             .arg(margins.left());
    const QString script = QStringLiteral("(function() {"
                                          " var s = document.getElementById('printMargins');"
                                          " if (!s) { s = document.createElement('style'); s.id = 'printMargins';"
                                          " (document.head || document.documentElement).appendChild(s); }"
                                          " s.textContent = '%1'; })();")
                               .arg(rule);
    QPointer<QWebEngineView> view = m_view;
    // In the page's own world, which runs also when the page's scripts are off.
    m_view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [view, printer](const QVariant&) {
        if (view)
            view->print(printer.get());
    });
    return true;
}

} // namespace tidewell
