/*
 * Builds the Help page: a title and an acceptable-range label above two lists, the glossary lines
 * and the log book's articles. refresh rebuilds both lists for a log book. Clicking a row opens
 * its address in the browser through HelpLinks. The page keeps a reference to the plug-in folders,
 * so that TPluginDir object has to outlive it.
 */
#include "conditions/ui/MonitorHelpPage.h"

#include "conditions/core/HelpLinks.h"
#include "conditions/core/LogBook.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace foundation;

namespace conditions {

MonitorHelpPage::MonitorHelpPage(const TPluginDir& dir, TLevelLog* log, QWidget* parent)
    : QWidget(parent), m_dir(dir), m_log(log)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_helpTitle = new QLabel(this);
    m_helpTitle->setObjectName(QStringLiteral("lblHelpTitle"));
    m_helpTitle->setStyleSheet(QStringLiteral("color: #1F3A4D; font-size: 15pt; font-weight: 600;"));
    column->addWidget(m_helpTitle);
    m_acceptable = new QLabel(this);
    m_acceptable->setObjectName(QStringLiteral("lblAcceptable"));
    m_acceptable->setStyleSheet(QStringLiteral("color: #3E7C59;"));
    column->addWidget(m_acceptable);
    auto* lists = new QHBoxLayout();
    auto* glossaryColumn = new QVBoxLayout();
    auto* glossaryCaption = new QLabel(QStringLiteral("Online Information"), this);
    glossaryCaption->setStyleSheet(QStringLiteral("font-weight: 600; color: #1F3A4D;"));
    m_glossary = new QListWidget(this);
    m_glossary->setObjectName(QStringLiteral("lstGlossary"));
    glossaryColumn->addWidget(glossaryCaption);
    glossaryColumn->addWidget(m_glossary, 1);
    auto* articlesColumn = new QVBoxLayout();
    auto* articlesCaption = new QLabel(QStringLiteral("Helpful Articles"), this);
    articlesCaption->setStyleSheet(QStringLiteral("font-weight: 600; color: #1F3A4D;"));
    m_articles = new QListWidget(this);
    m_articles->setObjectName(QStringLiteral("lstArticles"));
    articlesColumn->addWidget(articlesCaption);
    articlesColumn->addWidget(m_articles, 1);
    lists->addLayout(glossaryColumn, 1);
    lists->addLayout(articlesColumn, 1);
    column->addLayout(lists, 1);
    connect(m_glossary, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { GlossaryClick(item->text()); });
    connect(m_articles, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ArticleClick(item->data(Qt::UserRole).toString()); });
}

void MonitorHelpPage::refresh(const QString& parameter)
{
    m_helpTitle->setText(parameter + QStringLiteral(" Help"));
    m_glossary->clear();
    m_glossary->addItems(HelpLinks::glossaryFor(parameter));
    m_articles->clear();
    // Each article's address is kept in the row's user data for the click and shown as its
    // tooltip.
    for (const auto& [title, address] : LogBook(m_dir.BooksDir, parameter).articles()) {
        auto* item = new QListWidgetItem(title, m_articles);
        item->setData(Qt::UserRole, address);
        item->setToolTip(address);
    }
}

void MonitorHelpPage::setAcceptable(const QString& range)
{
    // The range is shown as given, after "Acceptable at " and followed by a space.
    m_acceptable->setText(QStringLiteral("Acceptable at ") + range + u' ');
}

void MonitorHelpPage::GlossaryClick(const QString& line)
{
    // The glossary line itself is turned into an article address under the encyclopedia base found
    // in the application folder.
    const QUrl url = HelpLinks::articleUrl(HelpLinks::encyclopediaBase(m_dir.AppDir), line);
    // A browser that cannot be started is told by a message; only a bad address is logged.
    if (!HelpLinks::isWebAddress(url) && m_log)
        m_log->Warning(QStringLiteral("Not a web address: ") + url.toString());
    // The address is opened even when it was logged as not a web address.
    HelpLinks::open(url);
}

void MonitorHelpPage::ArticleClick(const QString& address)
{
    // Parsed strictly after trimming, so an address with invalid characters gives an invalid URL
    // rather than a corrected one.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!HelpLinks::isWebAddress(url) && m_log)
        m_log->Warning(QStringLiteral("Not a web address: ") + address);
    HelpLinks::open(url);
}

} // namespace conditions
