/*
 * Shows the published log: a bar with the current address as a link, "Open" and "upload again"
 * links, an optional summary line, and an embedded BrowserPage. None of the links navigates by
 * itself; each click emits a signal for the owner to act on. m_address drives openRequested and is
 * set both by showAddress and by the browser's URL changes, so the label follows navigation inside
 * the page.
 */
#include "host/ui/PublishPage.h"

#include "host/ui/BrowserPage.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace tidewell {

namespace {
// The href is a dummy "#" so that linkActivated fires without opening anything. The text is
// HTML-escaped, so a "<" or "&" shows as written.
QLabel* link(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}
} // namespace

PublishPage::PublishPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pagePublish"));
    auto* title = new QLabel(QStringLiteral("Your log online:"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    friends_url = new QLabel(this);
    friends_url->setObjectName(QStringLiteral("friends_url"));
    friends_url->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    friends_url->setToolTip(QStringLiteral("Open this address in your web browser"));
    Blog_Open = link(QStringLiteral("Open"), "Blog_Open", this);
    blog_uploadall = link(QStringLiteral("upload again"), "blog_uploadall", this);
    blog_uploadall->setToolTip(QStringLiteral("Publish every file of your log again"));
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 2);
    bar->addWidget(title);
    bar->addSpacing(6);
    bar->addWidget(friends_url, 1);
    bar->addSpacing(12);
    bar->addWidget(Blog_Open);
    bar->addSpacing(12);
    bar->addWidget(blog_uploadall);

    lblLastRun = new QLabel(this);
    lblLastRun->setObjectName(QStringLiteral("lblLastRun"));
    lblLastRun->setContentsMargins(8, 0, 8, 4);
    lblLastRun->setStyleSheet(QStringLiteral("color: #5a6270;"));
    lblLastRun->setTextFormat(Qt::PlainText);
    lblLastRun->hide();

    Friends = new BrowserPage(QStringLiteral("Friends"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(lblLastRun);
    layout->addWidget(Friends, 1);

    // The address label, "Open" and the browser's request all share this one handler. Before any
    // address is known it emits nothing.
    const auto open = [this] {
        if (!m_address.isEmpty())
            emit openRequested(m_address);
    };
    connect(friends_url, &QLabel::linkActivated, this, open);
    connect(Blog_Open, &QLabel::linkActivated, this, open);
    connect(Friends, &BrowserPage::browserRequested, this, open);
    connect(blog_uploadall, &QLabel::linkActivated, this, &PublishPage::uploadAgainRequested);
    // The label names the page now shown.
    connect(Friends, &BrowserPage::urlChanged, this, [this](const QUrl& url) {
        if (!url.isEmpty())
            setAddress(url.toString());
    });
}

void PublishPage::showAddress(const QString& address)
{
    setAddress(address);
    browse(address);
}

// Only loads the page. The label and m_address change later, when the browser reports the URL
// through urlChanged.
void PublishPage::browse(const QString& address)
{
    Friends->load(QUrl(address));
}

void PublishPage::showRunSummary(const QString& summary)
{
    lblLastRun->setText(summary);
    // An empty summary hides the line so it takes no space in the layout.
    lblLastRun->setVisible(!summary.isEmpty());
}

QString PublishPage::address() const
{
    return m_address;
}

// The address is escaped into the link text while the href stays "#", so a click still goes to the
// shared handler and not to the address itself.
void PublishPage::setAddress(const QString& address)
{
    m_address = address;
    friends_url->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(address.toHtmlEscaped()));
}

} // namespace tidewell
