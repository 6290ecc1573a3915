#include "host/ui/BrowserPage.h"

#include "host/ui/WebSettings.h"
#include "platform/Dialogs.h"
#include "platform/ui/PrintTarget.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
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
    browser->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    browser->setToolTip(tr("Open this page in your web browser"));
    auto* printButton = new QToolButton(this);
    printButton->setObjectName(QStringLiteral("btnPrint"));
    printButton->setText(tr("Print"));
    printButton->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    printButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* pdfButton = new QToolButton(this);
    pdfButton->setObjectName(QStringLiteral("btnSavePdf"));
    pdfButton->setText(tr("Save as PDF…"));
    pdfButton->setIcon(QIcon::fromTheme(QStringLiteral("document-save-as")));
    pdfButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addSpacing(10);
    bar->addWidget(browser);
    bar->addStretch();
    bar->addWidget(printButton);
    bar->addWidget(pdfButton);

    // The keys work wherever the focus is inside the page, the web view included.
    const auto pageKey = [this](QKeySequence::StandardKey key, auto handler) {
        auto* action = new QAction(this);
        action->setShortcuts(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const QAction* printKey = pageKey(QKeySequence::Print, [this] { print(); });
    pageKey(QKeySequence::Refresh, [this] { refresh(); });
    printButton->setToolTip(tr("Print this page (%1)").arg(printKey->shortcut().toString(QKeySequence::NativeText)));
    pdfButton->setToolTip(tr("Save this page as a PDF file"));

    // Until a page has painted, the user sees that it is on its way and from where: a line over
    // the page and the busy pointer. Nothing in it moves: an animation would make the window
    // repaint the browser's surface on every frame, which slows the page itself down.
    m_busy = new QWidget(this);
    m_busy->setObjectName(QStringLiteral("busyBar"));
    auto* busyRow = new QHBoxLayout(m_busy);
    busyRow->setContentsMargins(8, 3, 8, 3);
    m_busyText = new QLabel(m_busy);
    m_busyText->setObjectName(QStringLiteral("lblLoading"));
    m_busyText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_busyText->setTextFormat(Qt::PlainText);
    busyRow->addWidget(m_busyText, 1);
    // Laid over the top of the view, so showing and hiding it never resizes the page; drawn in
    // the desktop's colours for notes.
    m_busy->setAutoFillBackground(true);
    m_busy->setBackgroundRole(QPalette::ToolTipBase);
    m_busyText->setForegroundRole(QPalette::ToolTipText);
    m_busy->hide();

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_barWidget);
    // Holds the bar at the top until the view takes the space.
    m_layout->addStretch(1);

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
    connect(pdfButton, &QToolButton::clicked, this, &BrowserPage::saveAsPdf);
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
        delete m_layout->takeAt(m_layout->count() - 1);
        m_layout->addWidget(m_view, 1);
        connect(m_view, &QWebEngineView::loadStarted, this, [this] { m_loading = true; });
        connect(m_view, &QWebEngineView::urlChanged, this, &BrowserPage::urlChanged);
        connect(m_view->page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
            if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
                showBusy(info.url());
        });
        connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
            m_loading = false;
            // The sign stays until the page has painted (or, where nothing paints, a moment).
            m_awaitingPaint = true;
            if (QWidget* surface = m_view->focusProxy())
                surface->installEventFilter(this);
            QTimer::singleShot(isVisible() ? 3000 : 0, this, [this] {
                if (m_awaitingPaint)
                    hideBusy();
            });
            emit loadFinished(ok);
        });
    }
    return m_view;
}

void BrowserPage::load(const QUrl& url)
{
    m_target = url;
    m_loading = true;
    // The engine's first start holds the window for a while: the sign is painted before it.
    showBusy(url);
    if (!m_view && m_busy->isVisible())
        m_busy->repaint();
    view()->load(url);
}

void BrowserPage::showBusy(const QUrl& url)
{
    m_awaitingPaint = false;
    const bool shown = url.isLocalFile() || url.scheme().startsWith(QLatin1String("http"));
    const QString address = !shown ? QString() : url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    m_busyText->setText(address.isEmpty() ? tr("Loading…") : tr("Loading %1 …").arg(address));
    m_busyText->setToolTip(address);
    placeBusy();
    m_busy->show();
    m_busy->raise();
    setCursor(Qt::BusyCursor);
}

void BrowserPage::placeBusy()
{
    const int top = m_barWidget->isHidden() ? 0 : m_barWidget->geometry().bottom() + 1;
    m_busy->setGeometry(0, top, width(), m_busy->sizeHint().height());
}

void BrowserPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBusy();
}

void BrowserPage::hideBusy()
{
    m_awaitingPaint = false;
    m_busy->hide();
    unsetCursor();
}

bool BrowserPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_awaitingPaint && m_view && watched == m_view->focusProxy())
        QTimer::singleShot(0, this, [this] {
            if (m_awaitingPaint)
                hideBusy();
        });
    return QWidget::eventFilter(watched, event);
}

void BrowserPage::refresh()
{
    if (!m_view || m_view->url().isEmpty())
        return;
    emit refreshRequested();
    reload();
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
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Links sit after "Browser", before the stretch and the print buttons.
    m_bar->insertWidget(m_bar->count() - 3, link);
    return link;
}

void BrowserPage::hideBar()
{
    m_barWidget->hide();
}

void BrowserPage::print()
{
    printOrSave(false);
}

void BrowserPage::saveAsPdf()
{
    printOrSave(true);
}

void BrowserPage::printOrSave(bool toPdf)
{
    if (!m_view || m_view->url().isEmpty() || m_printing)
        return;
    QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    if (chosen.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        chosen = QPrinterInfo::availablePrinters().constFirst();
    if (!toPdf && !chosen.isNull()) {
        printTo(std::make_shared<QPrinter>(chosen, QPrinter::HighResolution));
        return;
    }
    // No printer to print on without a dialog: the page goes to a PDF file (asked first when
    // the user meant to print).
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    const QString name = m_view->title().isEmpty() ? m_view->url().fileName() : m_view->title();
    if (PrintTarget::choose(*printer, toPdf ? PrintTarget::Pdf : PrintTarget::Printer, name))
        printTo(printer);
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
            if (!ok && printer->outputFormat() == QPrinter::PdfFormat)
                Dialogs::instance().error(tr("The page could not be saved as %1.").arg(printer->outputFileName()));
            else if (!ok)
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
