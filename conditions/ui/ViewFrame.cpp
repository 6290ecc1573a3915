/*
 * Supplies the shared look of the views: a style sheet whose rules match object names, a header
 * band with a 32-pixel icon and a heading, and a margined body layout that subclasses fill through
 * body(). setTank keeps the tank name and adds it to the heading. The helpers build a styled
 * button, a frameless scroll area around a page, and a centred empty-state card whose widgets
 * carry the object names the style sheet targets.
 */
#include "conditions/ui/ViewFrame.h"

#include <QPushButton>

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace conditions {

namespace {
// The label keeps its fixed size even when the icon file cannot be loaded, so the layout keeps the
// space.
QLabel* iconLabel(const QString& iconFile, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    const QIcon icon(iconFile);
    if (!icon.isNull())
        label->setPixmap(icon.pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
}
} // namespace

ViewFrame::ViewFrame(const QString& objectName, const QString& title, const QString& iconFile, QWidget* parent)
    : QWidget(parent), m_title(title)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    // These rules apply only to widgets given the matching object names ("header", "heading",
    // "card", "cardHeading", "cardText"), as the constructor and makeEmptyState do.
    setStyleSheet(QStringLiteral("ViewFrame { background: #F6F8FA; }"
                                 "QFrame#header { background: #FFFFFF; border-bottom: 1px solid #D8DEE4; }"
                                 "QLabel#heading { color: #1F3A4D; font-size: 15pt; font-weight: 600; }"
                                 "QFrame#card { background: #FFFFFF; border: 1px solid #DCE3EA; border-radius: 8px; }"
                                 "QLabel#cardHeading { color: #1F3A4D; font-size: 12pt; font-weight: 600; }"
                                 "QLabel#cardText { color: #5B6B78; }"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("header"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(14, 10, 14, 10);
    headerRow->setSpacing(10);
    headerRow->addWidget(iconLabel(iconFile, 32, header));
    m_heading = new QLabel(title, header);
    m_heading->setObjectName(QStringLiteral("heading"));
    headerRow->addWidget(m_heading, 1);
    outer->addWidget(header);

    m_body = new QVBoxLayout();
    m_body->setContentsMargins(16, 16, 16, 16);
    m_body->setSpacing(12);
    outer->addLayout(m_body, 1);
}

// An empty tank shows the title alone. Otherwise the heading reads, for example, "Water Change  –
// Tank1".
void ViewFrame::setTank(const QString& tank)
{
    m_tank = tank;
    m_heading->setText(tank.isEmpty() ? m_title : m_title + QStringLiteral("  \u2013  ") + tank);
}

// The area takes the content's name plus "Scroll" (for "pgWater", "pgWaterScroll"). A resizable
// widget makes the content fill the viewport when it is bigger than the content's smallest size.
QWidget* ViewFrame::scrolling(QWidget* content)
{
    auto* area = new QScrollArea(this);
    area->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    // The page's own background shows through.
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

// A stretch of 1 above the card and 2 below places the card above the middle. The card is fixed at
// 440 pixels wide and its texts wrap.
QWidget* ViewFrame::makeEmptyState(const QString& iconFile, const QString& heading, const QString& text)
{
    auto* holder = new QWidget(this);
    auto* centre = new QVBoxLayout(holder);
    centre->addStretch(1);
    auto* card = new QFrame(holder);
    card->setObjectName(QStringLiteral("card"));
    card->setFixedWidth(440);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(28, 24, 28, 24);
    cardLayout->setSpacing(10);
    cardLayout->addWidget(iconLabel(iconFile, 48, card), 0, Qt::AlignHCenter);
    auto* title = new QLabel(heading, card);
    title->setObjectName(QStringLiteral("cardHeading"));
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    cardLayout->addWidget(title);
    auto* body = new QLabel(text, card);
    body->setObjectName(QStringLiteral("cardText"));
    body->setAlignment(Qt::AlignHCenter);
    body->setWordWrap(true);
    cardLayout->addWidget(body);
    centre->addWidget(card, 0, Qt::AlignHCenter);
    centre->addStretch(2);
    return holder;
}

QPushButton* ViewFrame::button(const QString& text, const QString& name, QWidget* parent, bool primary)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    // Only a dynamic "primary" property is set; any styling that keys on it is not in this style
    // sheet.
    if (primary)
        b->setProperty("primary", true);
    return b;
}

} // namespace conditions
