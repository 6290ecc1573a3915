/*
 * Builds the About window from three strings passed in by the caller. It shows a styled title, the
 * version line, and a home-page link that opens through Shell::openUrlOrTell. A read-only box
 * holds the plug-in credits followed by the fixed acknowledgements, and the OK button accepts the
 * dialog.
 */
#include "host/ui/AboutDialog.h"

#include "platform/Shell.h"
#include "platform/ui/Tones.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace platform;

namespace tidewell {

AboutDialog::AboutDialog(const QString& versionText, const QString& homePage, const QString& pluginCredits,
                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    auto* title = new QLabel(QStringLiteral("Tidewell"), this);
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600; ") +
                         platform::Tones::textRule(palette(), QColor(0x0b, 0x4f, 0x6c)));
    auto* version = new QLabel(QStringLiteral("Version ") + versionText, this);
    version->setObjectName(QStringLiteral("lblVersion"));
    // The address is HTML-escaped and used as both the href and the shown text; linkActivated
    // hands that href back as url.
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(homePage.toHtmlEscaped()), this);
    link->setObjectName(QStringLiteral("lblHome"));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this, [](const QString& url) { Shell::openUrlOrTell(url); });
    auto* credits = new QPlainTextEdit(this);
    credits->setObjectName(QStringLiteral("memCredits"));
    credits->setReadOnly(true);
    // A newline is added only when there are plug-in credits, so empty credits leave no blank
    // first line.
    credits->setPlainText(pluginCredits + (pluginCredits.isEmpty() ? QString() : QStringLiteral("\n")) +
                          acknowledgements());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(link);
    // Stretch factor 1 gives the credits box any extra height when the dialog is resized.
    layout->addWidget(credits, 1);
    layout->addWidget(buttons);
    resize(460, 340);
}

QString AboutDialog::acknowledgements()
{
    return QStringLiteral("Tank, page and tool icons drawn for Tidewell.\n"
                          "The print button's icon comes from the desktop's icon theme.\n"
                          "Built with Qt and libzip.");
}

} // namespace tidewell
