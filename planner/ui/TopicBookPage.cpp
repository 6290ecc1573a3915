/*
 * Base page for a topic book: a topic list with add, delete and move buttons, shown beside a title
 * and a body that the derived page fills with editors through shownTexts, showTexts and titleFor.
 * The TopicBook created by startUp holds the topics and the current topic; until it exists, every
 * action returns early. Two flags carry the editing state. m_loading is up while texts are loaded
 * into the editors, so markDirty ignores those changes. m_dirty decides whether saveCurrent writes
 * anything before another topic opens, a topic is deleted or the book closes. Write failures go to
 * the host's log and status line.
 */
#include "planner/ui/TopicBookPage.h"

#include "planner/core/PlannerLog.h"
#include "planner/ui/DayPageHost.h"
#include "planner/ui/PlannerIcons.h"
#include "planner/ui/TAddTopic.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace dayloom {

TopicBookPage::TopicBookPage(const TopicBook::Kind& kind, DayPageHost* host, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_host(host)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(split);

    auto* side = new QWidget(split);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(6, 6, 0, 6);
    auto* buttons = new QHBoxLayout;
    // A button gets the icon when there is one and the text otherwise; each is appended to the
    // button row in call order.
    const auto button = [side, buttons](const QString& name, const QString& tip, const QIcon& icon,
                                        const QString& text) {
        auto* b = new QToolButton(side);
        b->setObjectName(name);
        b->setToolTip(tip);
        if (icon.isNull())
            b->setText(text);
        else
            b->setIcon(icon);
        b->setAutoRaise(true);
        buttons->addWidget(b);
        return b;
    };
    QToolButton* add = button(QStringLiteral("btnAddTopic"), tr("Add Topic"), {}, QStringLiteral("+"));
    QToolButton* remove = button(QStringLiteral("btnDeleteTopic"), tr("Delete Topic"), {}, QStringLiteral("-"));
    QToolButton* up =
        button(QStringLiteral("btnTopicUp"), tr("Move up"), style()->standardIcon(QStyle::SP_ArrowUp), {});
    QToolButton* down =
        button(QStringLiteral("btnTopicDown"), tr("Move down"), style()->standardIcon(QStyle::SP_ArrowDown), {});
    buttons->addStretch(1);
    sideLayout->addLayout(buttons);
    m_topics = new QListWidget(side);
    m_topics->setObjectName(QStringLiteral("lstTopics"));
    sideLayout->addWidget(m_topics, 1);
    connect(add, &QToolButton::clicked, this, &TopicBookPage::addTopic);
    connect(remove, &QToolButton::clicked, this, &TopicBookPage::deleteTopic);
    connect(up, &QToolButton::clicked, this, [this] { moveTopic(-1); });
    connect(down, &QToolButton::clicked, this, [this] { moveTopic(1); });
    // showTopic reopens nothing when the clicked topic is already the current one.
    connect(m_topics, &QListWidget::itemClicked, this, [this] { showTopic(); });

    auto* page = new QWidget(split);
    m_body = new QVBoxLayout(page);
    m_body->setContentsMargins(10, 6, 10, 6);
    m_title = new QLabel(page);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = m_title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_title->setFont(big);
    m_title->setStyleSheet(QStringLiteral("color: #2f4858;"));
    m_body->addWidget(m_title);
    split->addWidget(side);
    split->addWidget(page);
    // Only the page side grows when the splitter widens.
    split->setStretchFactor(1, 1);
    split->setSizes({230, 900});
}

void TopicBookPage::startUp(const QString& configDir, const QString& folder)
{
    m_book = std::make_unique<TopicBook>(m_kind, configDir, folder);
    m_book->loadTopics();
    // Row 0 is selected when the list is not empty, and showTopic then opens it.
    fillTopicList(0);
    showTopic();
}

void TopicBookPage::fillTopicList(int select)
{
    // Blocking the list's signals keeps the clear and refill from reaching listeners as selection
    // changes.
    const QSignalBlocker block(m_topics);
    m_topics->clear();
    m_topics->addItems(m_book->topics());
    // Out-of-range rows, such as -1, leave nothing selected.
    if (select >= 0 && select < m_topics->count())
        m_topics->setCurrentRow(select);
}

void TopicBookPage::markDirty()
{
    // Edits made while openTopic loads texts are not changes made by the user.
    if (!m_loading)
        m_dirty = true;
}

bool TopicBookPage::saveCurrent()
{
    // Having nothing to write counts as success: no book, no change, or no current topic.
    if (!m_book || !m_dirty || m_book->current().isEmpty())
        return true;
    const SaveResult result = m_book->saveCurrent(shownTexts());
    if (!result.ok()) {
        m_host->log().error(QStringLiteral("topic.save ") + result.Path);
        m_host->showStatus(QStringLiteral("not saved: ") + result.Path);
        return false;
    }
    m_dirty = false;
    return true;
}

void TopicBookPage::openTopic(const QString& topic)
{
    // The loading flag is up only around showTexts, and the dirty flag is cleared after it, so the
    // new topic starts clean.
    m_loading = true;
    showTexts(m_book->open(topic));
    m_loading = false;
    m_dirty = false;
    m_title->setText(titleFor(topic));
}

void TopicBookPage::showTopic()
{
    if (!m_book)
        return;
    int row = m_topics->currentRow();
    // With nothing selected, the first row is used.
    if (row < 0 && m_topics->count() > 0)
        row = 0;
    const QString topic = row >= 0 ? m_topics->item(row)->text() : QString();
    if (topic.trimmed().isEmpty())
        return;
    if (topic == m_book->current())
        return;
    // A list that could not be written keeps its topic on screen, so its text is not lost.
    if (!saveCurrent()) {
        const QSignalBlocker block(m_topics);
        // The row of the topic still open is selected again, with signals blocked so this does not
        // start another switch.
        const int current = int(m_book->topics().indexOf(m_book->current()));
        m_topics->setCurrentRow(current);
        return;
    }
    openTopic(topic);
}

void TopicBookPage::addTopic()
{
    if (!m_book)
        return;
    TAddTopic dialog(this);
    if (Dialogs::instance().runModal(dialog) != QDialog::Accepted)
        return;
    const TopicBook::Change added = m_book->addTopic(dialog.topicName());
    // A negative index means the book did not add the topic, so there is nothing to report or
    // refill.
    if (added.index < 0)
        return;
    reportTopicsSave(added.saved);
    fillTopicList(m_topics->currentRow());
}

void TopicBookPage::deleteTopic()
{
    if (!m_book)
        return;
    const int row = m_topics->currentRow();
    if (row < 0)
        return;
    const QString topic = m_topics->item(row)->text();
    if (Dialogs::instance().question(QString(), QStringLiteral("Are you sure you wan to delete'") + topic +
                                                    QStringLiteral("'")) != Dialogs::Yes)
        return;
    // When another topic is shown, its edits are written first, and a failed write stops the
    // delete. The shown topic itself is not saved, since it is about to go.
    if (topic != m_book->current() && !saveCurrent())
        return;
    const bool wasShown = topic == m_book->current();
    const TopicBook::Change deleted = m_book->deleteTopic(row);
    reportTopicsSave(deleted.saved);
    const int next = deleted.index;
    if (wasShown) {
        // The shown topic's unsaved edits are dropped. The editors are emptied under the loading
        // flag, so emptying them does not mark the page dirty.
        m_dirty = false;
        m_loading = true;
        showTexts({});
        m_loading = false;
        m_title->clear();
    }
    // The index returned by the book picks the row to select; showTopic then opens it unless it is
    // already current.
    fillTopicList(next);
    showTopic();
}

void TopicBookPage::moveTopic(int delta)
{
    if (!m_book)
        return;
    const int row = m_topics->currentRow();
    if (row < 0) {
        Dialogs::instance().info(delta < 0 ? QStringLiteral("Select a topic to move up")
                                           : QStringLiteral("Select a topic to move down"));
        return;
    }
    // The book returns the row the topic moved to, and that row stays selected.
    fillTopicList(m_book->moveTopic(row, delta));
}

bool TopicBookPage::closeBook()
{
    if (!m_book)
        return true;
    // Both writes are tried even when the first fails. The result is true only when both
    // succeeded.
    const bool ok = saveCurrent();
    const SaveResult topics = m_book->saveTopics();
    reportTopicsSave(topics);
    return ok && topics.ok();
}

void TopicBookPage::reportTopicsSave(const SaveResult& saved)
{
    // The topic list stays as shown; it is written again when the book closes.
    if (saved)
        return;
    m_host->log().error(QStringLiteral("topic.save ") + saved.Path);
    m_host->showStatus(QStringLiteral("not saved: ") + saved.Path);
}

} // namespace dayloom
