/*
 * Builds the top band: a date panel with back and forward buttons around a date picker, a row of
 * page icons that emit iconClicked with their index, and a right-aligned category label above a
 * heading. Only the date panel's own row uses a layout manager. layOut places every other child by
 * hand and runs on each resize and after each text change, because caption and heading widths
 * decide the icon slot width and whether the heading is shown. paintEvent only draws the gradient
 * background and a darker bottom strip.
 */
#include "planner/ui/TopBar.h"

#include "planner/ui/PlannerIcons.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

namespace dayloom {

TopBar::TopBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("topBar"));
    setFixedHeight(78);
    m_datePanel = new QWidget(this);
    m_datePanel->setObjectName(QStringLiteral("datePanel"));
    auto* row = new QHBoxLayout(m_datePanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_previous = new QToolButton(m_datePanel);
    m_previous->setObjectName(QStringLiteral("previousWeek"));
    m_previous->setText(QStringLiteral("<"));
    m_previous->setToolTip(tr("One day back"));
    m_date = new QDateEdit(m_datePanel);
    m_date->setObjectName(QStringLiteral("datePicker"));
    m_date->setDisplayFormat(QStringLiteral("MMMM d, yyyy"));
    m_date->setCalendarPopup(true);
    m_date->setMinimumWidth(170);
    m_next = new QToolButton(m_datePanel);
    m_next->setObjectName(QStringLiteral("nextWeek"));
    m_next->setText(QStringLiteral(">"));
    m_next->setToolTip(tr("One day on"));
    row->addWidget(m_previous);
    row->addWidget(m_date);
    row->addWidget(m_next);
    // Sizes the panel to its row so that layOut can read its sizeHint.
    m_datePanel->adjustSize();

    using K = PlannerIcons::Kind;
    // The three arrays follow the order of TopBar::Icon, so index i is also the enum value that
    // iconClicked reports.
    const K kinds[IconCount] = {K::ToDo, K::Schedule, K::Costs, K::TimeTrack, K::Notes, K::Files};
    const QString captions[IconCount] = {tr("To Do"),      tr("Schedule"), tr("Costs"),
                                         tr("Time Track"), tr("Notes"),    tr("Files")};
    const QString names[IconCount] = {"iconToDo",      "iconSchedule", "iconCosts",
                                      "iconTimeTrack", "iconNotes",    "iconFiles"};
    for (int i = 0; i < IconCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(names[i]);
        b->setIcon(PlannerIcons::icon(kinds[i], Qt::white));
        b->setIconSize(QSize(30, 30));
        b->setText(captions[i]);
        b->setToolTip(captions[i]);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        // i is captured by value, so each button emits its own index.
        connect(b, &QToolButton::clicked, this, [this, i] { emit iconClicked(i); });
        m_icons[i] = b;
    }
    m_category = new QLabel(this);
    m_category->setObjectName(QStringLiteral("categoryLabel"));
    m_category->setAlignment(Qt::AlignRight);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setAlignment(Qt::AlignRight);
}

void TopBar::setCaption(Icon which, const QString& caption)
{
    // which indexes m_icons directly and must be below IconCount.
    m_icons[which]->setText(caption);
    m_icons[which]->setToolTip(caption);
    // A new caption changes the button's sizeHint, so the slots and the heading's visibility are
    // worked out again.
    layOut();
}

void TopBar::setCategory(const QString& category)
{
    m_category->setText(category);
    layOut();
}

void TopBar::setHeading(const QString& heading)
{
    m_heading->setText(heading);
    layOut();
}

QString TopBar::heading() const
{
    return m_heading->text();
}

void TopBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x23, 0x7a, 0x96));
    g.setColorAt(1, QColor(0x17, 0x5c, 0x74));
    p.fillRect(rect(), g);
    p.fillRect(QRect(0, height() - 2, width(), 2), QColor(0x11, 0x48, 0x5a));
}

void TopBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void TopBar::layOut()
{
    // The panel sits 10 pixels from the left, vertically centred at its natural size.
    const int panelWidth = m_datePanel->sizeHint().width();
    m_datePanel->setGeometry(10, (height() - m_datePanel->sizeHint().height()) / 2, panelWidth,
                             m_datePanel->sizeHint().height());
    // Six slots, each a twelfth of what is right of the date panel.
    const int start = 10 + panelWidth + 10;
    int widest = 0;
    for (QToolButton* b : m_icons) {
        // Captions are restored before measuring. A bar that grew wider after an icon-only pass
        // gets its captions back, and widest is the captioned width.
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        widest = std::max(widest, b->sizeHint().width() + 4);
    }
    // never narrower than the widest caption, so project names are not cut; where six such
    // slots do not fit (the small calendar), the icons go without captions (their tool tips
    // keep them) rather than leave the window
    int slot = std::max((width() - panelWidth) / 12 + 1, widest);
    // Example: width 1000 with a 250 panel gives start 270 and slot max(63, widest). With widest
    // 80, six slots end at 750, so captions stay. At width 600 they would end at 750 > 600, so
    // slot becomes (600 - 270) / 6 = 55.
    if (start + IconCount * slot > width()) {
        slot = std::max(1, (width() - start) / IconCount);
        for (QToolButton* b : m_icons)
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    int lastRight = start;
    for (int k = 0; k < IconCount; ++k) {
        QToolButton* b = m_icons[k];
        const QSize hint = b->sizeHint();
        // Each button is at least 60 wide where its slot allows, never wider than the slot, and
        // centred in it.
        const int w = std::min(std::max(hint.width(), 60), slot);
        const int left = start + k * slot + (slot - w) / 2;
        b->setGeometry(left, (height() - hint.height()) / 2, w, hint.height());
        // Only visible buttons count toward lastRight, the point the heading must stay clear of.
        if (b->isVisible())
            lastRight = left + w;
    }
    const int headingWidth = std::max(m_heading->sizeHint().width(), m_category->sizeHint().width());
    // Both labels share one left edge 20 pixels from the right, at the width of the wider one. The
    // category sits 14 pixels down, with the heading directly below it.
    const int headingLeft = width() - 20 - headingWidth;
    m_category->setGeometry(headingLeft, 14, headingWidth, m_category->sizeHint().height());
    m_heading->setGeometry(headingLeft, 14 + m_category->sizeHint().height(), headingWidth,
                           m_heading->sizeHint().height());
    // When the labels would reach the icons, both are hidden together rather than overlapping
    // them.
    const bool fits = headingLeft > lastRight;
    m_heading->setVisible(fits);
    m_category->setVisible(fits);
}

} // namespace dayloom
