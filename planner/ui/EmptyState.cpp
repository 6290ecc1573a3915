/*
 * Builds a placeholder widget with a larger bold title over a wrapped body text, both centred.
 */
#include "planner/ui/EmptyState.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dayloom {

EmptyState::EmptyState(const QString& title, const QString& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyState"));
    auto* layout = new QVBoxLayout(this);
    // The stretches above and below push the two labels to the vertical middle of the page.
    layout->addStretch();
    auto* heading = new QLabel(title, this);
    heading->setAlignment(Qt::AlignCenter);
    QFont f = heading->font();
    // The title is five points above the label's default size.
    f.setPointSize(f.pointSize() + 5);
    f.setBold(true);
    heading->setFont(f);
    heading->setStyleSheet(QStringLiteral("color: #5b6b7a;"));
    auto* body = new QLabel(text, this);
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("color: #8a98a5;"));
    layout->addWidget(heading);
    layout->addWidget(body);
    layout->addStretch();
}

} // namespace dayloom
