#include "TfrmMonitor.h"

#include "conditions/core/LogBooks.h"
#include "foundation/TPluginDir.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QVBoxLayout>

TfrmMonitor::TfrmMonitor(const TPluginDir& dir, QWidget* parent)
    : ViewFrame(QStringLiteral("frmMonitor"), QStringLiteral("Chemistry"),
                dir.PluginDir + QStringLiteral("Chemistry.ico"), parent),
      m_dir(dir)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(16);
    auto* left = new QVBoxLayout();
    auto* caption = new QLabel(QStringLiteral("Log books"), this);
    caption->setStyleSheet(QStringLiteral("color: #1F3A4D; font-weight: 600;"));
    left->addWidget(caption);
    m_books = new QListWidget(this);
    m_books->setObjectName(QStringLiteral("cbo"));
    m_books->setFixedWidth(190);
    m_books->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFFF; border: 1px solid #DCE3EA; "
                                          "border-radius: 6px; padding: 4px; }"
                                          "QListWidget::item { padding: 4px 6px; }"));
    left->addWidget(m_books, 1);
    row->addLayout(left);
    m_right = new QVBoxLayout();
    row->addLayout(m_right, 1);
    body()->addLayout(row, 1);
}

QStringList TfrmMonitor::YearsOnFile() const
{
    QStringList years;
    if (tank().isEmpty())
        return years;
    const QRegularExpression form(QStringLiteral("^") + QRegularExpression::escape(tank()) +
                                  QStringLiteral("(\\d{4})$"));
    for (const QString& name : QDir(m_dir.DataDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QRegularExpressionMatch m = form.match(name);
        if (m.hasMatch())
            years.append(m.captured(1));
    }
    return years;
}

void TfrmMonitor::Open(const QString& tank)
{
    setTank(tank);
    QDir().mkpath(m_dir.DataDir + tank);
    m_books->clear();
    const QStringList books = LogBooks::list(m_dir.BooksDir);
    m_books->addItems(books);
    if (!books.isEmpty())
        m_books->setCurrentRow(0);

    delete m_empty;
    const QStringList years = YearsOnFile();
    const QString icon = m_dir.PluginDir + QStringLiteral("Chemistry.ico");
    if (years.isEmpty())
        m_empty = makeEmptyState(icon, QStringLiteral("No readings recorded for %1 yet").arg(tank),
                                 QStringLiteral("Daily readings of the log books on the left are kept per tank "
                                                "and year in the plug-in's data folder."));
    else
        m_empty = makeEmptyState(icon, QStringLiteral("Readings on file for %1").arg(tank),
                                 QStringLiteral("Years with readings: %1").arg(years.join(QStringLiteral(", "))));
    m_right->addWidget(m_empty, 1);
}

void TfrmMonitor::SetLayoutSize(int height, int width)
{
    LayoutHeight = height;
    LayoutWidth = width;
}

void TfrmMonitor::LayoutControls()
{
    // The book list never takes more than a third of a narrow page.
    if (LayoutWidth > 0)
        m_books->setFixedWidth(qBound(140, LayoutWidth / 3, 190));
}
