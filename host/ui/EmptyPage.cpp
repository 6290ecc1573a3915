/*
 * Shows a centred title and explanation: a heading and a word-wrapped text sit between two
 * stretches, so the pair stays in the middle of the page at any size.
 */
#include "host/ui/EmptyPage.h"

#include "platform/ui/Tones.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tidewell {

EmptyPage::EmptyPage(const QString& title, const QString& explanation, QWidget* parent) : QWidget(parent)
{
    auto* heading = new QLabel(title, this);
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600; ") +
                           platform::Tones::textRule(palette(), QColor(0x0b, 0x4f, 0x6c)));
    heading->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(explanation, this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(platform::Tones::textRule(palette(), QColor(0x4f, 0x6d, 0x7a)));
    // The text is held at 420 pixels wide, and its minimum height is what heightForWidth gives at
    // that width, so every wrapped line keeps its room.
    text->setFixedWidth(420);
    text->setMinimumHeight(text->heightForWidth(420));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(heading);
    layout->addSpacing(6);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch();
}

} // namespace tidewell
