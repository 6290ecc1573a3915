#include "TfrmConfigure.h"

#include "conditions/core/LogBooks.h"
#include "conditions/core/TConfig.h"
#include "foundation/FloatFormat.h"
#include "foundation/TPluginDir.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TfrmConfigure::TfrmConfigure(const TPluginDir& dir, const TConfig& config, QWidget* parent)
    : ViewFrame(QStringLiteral("frmConfigure"), QStringLiteral("Conditions settings"),
                dir.PluginDir + QStringLiteral("icon.ico"), parent)
{
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("card"));
    auto* form = new QFormLayout(card);
    form->setContentsMargins(20, 16, 20, 16);
    auto* books = new QListWidget(card);
    books->setObjectName(QStringLiteral("lstBooks"));
    books->addItems(LogBooks::list(dir.BooksDir));
    books->setMaximumHeight(180);
    form->addRow(QStringLiteral("Log books:"), books);
    form->addRow(QStringLiteral("Currency:"), new QLabel(config.Currency, card));
    form->addRow(
        QStringLiteral("Price of one kWh:"),
        new QLabel(config.Currency + FloatFormat::formatLocale(QStringLiteral("0.00"), config.KwHPrice), card));
    form->addRow(QStringLiteral("Units:"),
                 new QLabel(config.US ? QStringLiteral("US") : QStringLiteral("Metric"), card));
    body()->addWidget(card);
    body()->addStretch(1);
}
