/*
 * A frameless, fixed-size white splash window showing a picture, the title, a status line, the
 * version and a thin progress bar along the bottom edge, centred on the primary screen. Callers
 * drive it through setStatus and setProgress, and progress reads back the bar's value.
 */
#include "host/ui/SplashWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace tidewell {

SplashWindow::SplashWindow(const QString& versionText, const QString& pictureFile)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(737, 194);
    // Without auto-fill, the white Window color set in the palette would not be painted behind the
    // labels.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* picture = new QLabel(this);
    QPixmap pix(pictureFile);
    // A missing or unreadable file leaves the picture label empty. Otherwise the picture is scaled
    // to 150 px high while keeping its proportions.
    if (!pix.isNull())
        picture->setPixmap(pix.scaledToHeight(150, Qt::SmoothTransformation));
    auto* title = new QLabel(QStringLiteral("Tidewell"), this);
    title->setStyleSheet(QStringLiteral("font-size: 30px; font-weight: 600; color: #0b4f6c;"));
    auto* tagline = new QLabel(QStringLiteral("The aquarium keeper's log"), this);
    tagline->setStyleSheet(QStringLiteral("font-size: 14px; color: #4f6d7a;"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setStyleSheet(QStringLiteral("color: #4f6d7a;"));
    lblVersion =
        new QLabel(QStringLiteral("Version %1  \u00b7  Free software for aquarium keepers").arg(versionText), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setStyleSheet(QStringLiteral("color: #8a9ba8; font-size: 11px;"));
    pgBar = new QProgressBar(this);
    pgBar->setObjectName(QStringLiteral("pgBar"));
    pgBar->setTextVisible(false);
    // With its text hidden and a height of 4 px, the bar shows as a thin strip under the content.
    pgBar->setFixedHeight(4);
    pgBar->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: #e6eef2; }"
                                        "QProgressBar::chunk { background: #1b8fb5; }"));

    auto* text = new QVBoxLayout;
    text->addStretch();
    text->addWidget(title);
    text->addWidget(tagline);
    text->addSpacing(18);
    text->addWidget(lblStatus);
    text->addWidget(lblVersion);
    text->addStretch();
    auto* row = new QHBoxLayout;
    row->setContentsMargins(22, 12, 22, 8);
    row->addWidget(picture);
    row->addSpacing(20);
    row->addLayout(text, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(row, 1);
    outer->addWidget(pgBar);

    // availableGeometry leaves out taskbars. The window is fixed at 737 by 194, so its rect centre
    // is (368, 96). Without a primary screen the window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The bar keeps QProgressBar's default range of 0 to 100, and a value outside that range leaves
// the current value unchanged.
void SplashWindow::setProgress(int value)
{
    pgBar->setValue(value);
}

int SplashWindow::progress() const
{
    return pgBar->value();
}

void SplashWindow::setStatus(const QString& text)
{
    lblStatus->setText(text);
}

} // namespace tidewell
