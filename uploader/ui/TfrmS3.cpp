/*
 * Shows the progress of one UploadRun in a modal dialog and starts that run once the dialog first
 * appears. The run's signals land in pending fields (lines, message, file name, address,
 * progress), and a 100 ms single-shot timer copies them to the widgets, so a burst of reports
 * costs one update. Status replacements and error text skip this and go straight to their views. A
 * zero-delay timer armed in showEvent calls the run, flushes what is pending, emits runFinished
 * and accepts. While the run is working, the Close button, Escape and the window's close button
 * cancel it but keep the dialog open.
 */
#include "uploader/ui/TfrmS3.h"

#include "platform/ui/XmlHighlighter.h"
#include "uploader/core/UploadRun.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace platform;

namespace skylift {

namespace {
// Right after showing: everything the run needs was set up before the window opened.
constexpr int StartDelayMs = 0;

QLabel* captionLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: #5a6270;"));
    return label;
}

// Read-only, unwrapped and in the system's fixed-width font, so that log columns line up and long
// lines scroll sideways instead of breaking.
QPlainTextEdit* textView(const QString& name, QWidget* parent)
{
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return view;
}
} // namespace

TfrmS3::TfrmS3(UploadRun& run, QWidget* parent) : QDialog(parent), m_run(run)
{
    setObjectName(QStringLiteral("frmS3"));
    setWindowTitle(QStringLiteral("S3"));
    // Keeps a title bar with a close button but leaves out minimize and maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The widgets must exist before connectRun, because its handlers write to ui_status, ui_error
    // and btnDetails; connectRun also creates m_showTimer before any signal can call scheduleShow.
    buildControls();
    connectRun();

    PublishFilesTimer = new QTimer(this);
    PublishFilesTimer->setSingleShot(true);
    PublishFilesTimer->setInterval(StartDelayMs);
    connect(PublishFilesTimer, &QTimer::timeout, this, &TfrmS3::PublishFilesTimerTimer);

    // At least 620 by 460, or larger if the layout asks for more; the fixed size keeps later text
    // changes from resizing the dialog.
    setFixedSize(sizeHint().expandedTo(QSize(620, 460)));
}

void TfrmS3::buildControls()
{
    label_status = new QLabel(QStringLiteral("Upload Status"), this);
    label_status->setObjectName(QStringLiteral("label_status"));
    QFont title = label_status->font();
    title.setPointSizeF(title.pointSizeF() * 1.5);
    title.setBold(true);
    label_status->setFont(title);
    label_status->setStyleSheet(QStringLiteral("color: #1f3b63;"));

    pages = new QStackedWidget(this);
    ui_status = textView(QStringLiteral("ui_status"), pages);
    ui_error = textView(QStringLiteral("ui_error"), pages);
    ui_error->setPlainText(QStringLiteral("ui_error"));
    new XmlHighlighter(ui_error->document());
    pages->addWidget(ui_status);
    pages->addWidget(ui_error);
    // Lines the run reported before this window existed are shown first, so the log starts
    // complete.
    for (const QString& line : m_run.statusLines())
        ui_status->appendPlainText(line);

    Label1 = captionLabel(QStringLiteral("Sending:"), QStringLiteral("Label1"), this);
    lblFileName = new QLabel(this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    Label2 = captionLabel(QStringLiteral("uploaded to:"), QStringLiteral("Label2"), this);
    lblFilename2 = new QLabel(this);
    lblFilename2->setObjectName(QStringLiteral("lblFilename2"));
    lblFilename2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* label : {lblFileName, lblFilename2})
        label->setMinimumWidth(420);

    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    // A 0..0 range makes Qt show a busy indicator until the first progress report sets a real
    // maximum.
    pBar->setRange(0, 0);
    pBar->setValue(0);
    pBar->setTextVisible(false);
    pBar->setFixedHeight(14);

    m_message = QStringLiteral("Status:");
    lbMessage = new QLabel(m_message, this);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    lbMessage->setStyleSheet(QStringLiteral("color: #5a6270;"));
    // A summary or refusal is a sentence: it wraps, in room kept for it from the start.
    lbMessage->setWordWrap(true);
    lbMessage->setMinimumHeight(2 * lbMessage->fontMetrics().lineSpacing());

    btnDetails = new QPushButton(QStringLiteral("Show errors"), this);
    btnDetails->setObjectName(QStringLiteral("btnDetails"));
    // Stays disabled until the run reports error text.
    btnDetails->setEnabled(false);
    connect(btnDetails, &QPushButton::clicked, this, &TfrmS3::btnDetailsClick);
    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfrmS3::Button1Click);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addWidget(lblFileName, 0, 1);
    fields->addWidget(Label2, 1, 0, Qt::AlignRight);
    fields->addWidget(lblFilename2, 1, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lbMessage, 1);
    buttons->addWidget(btnDetails);
    buttons->addWidget(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(label_status);
    layout->addWidget(pages, 1);
    layout->addLayout(fields);
    layout->addWidget(pBar);
    layout->addLayout(buttons);
}

void TfrmS3::connectRun()
{
    m_showTimer = new QTimer(this);
    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(100);
    connect(m_showTimer, &QTimer::timeout, this, &TfrmS3::showPending);

    connect(&m_run, &UploadRun::statusLineAdded, this, [this](const QString& line) {
        m_pendingLines.append(line);
        scheduleShow();
    });
    // Buffered lines are older than the replacement, so they are dropped rather than appended
    // after it; the new text is shown at once, not on the timer.
    connect(&m_run, &UploadRun::statusReplaced, this, [this](const QStringList& lines) {
        m_pendingLines.clear();
        ui_status->setPlainText(lines.join(u'\n'));
    });
    connect(&m_run, &UploadRun::messageChanged, this, [this](const QString& text) {
        m_message = text;
        scheduleShow();
    });
    connect(&m_run, &UploadRun::fileNameChanged, this, [this](const QString& name) {
        m_fileName = name;
        scheduleShow();
    });
    connect(&m_run, &UploadRun::fileAddressChanged, this, [this](const QString& address) {
        m_fileAddress = address;
        scheduleShow();
    });
    connect(&m_run, &UploadRun::progressChanged, this, [this](int position, int maximum) {
        m_position = position;
        m_maximum = maximum;
        scheduleShow();
    });
    // Shown at once, outside the throttled update, and from then on the errors page can be opened.
    connect(&m_run, &UploadRun::errorTextChanged, this, [this](const QStringList& lines) {
        ui_error->setPlainText(lines.join(u'\n'));
        btnDetails->setEnabled(true);
    });
}

void TfrmS3::scheduleShow()
{
    // The timer is not restarted while it runs: a steady stream of reports still gets an update
    // every 100 ms instead of being postponed forever.
    if (!m_showTimer->isActive())
        m_showTimer->start();
}

void TfrmS3::showPending()
{
    // Also called directly when the run ends; stopping the timer prevents a second, redundant
    // refresh.
    m_showTimer->stop();
    if (!m_pendingLines.isEmpty()) {
        ui_status->appendPlainText(m_pendingLines.join(u'\n'));
        m_pendingLines.clear();
    }
    lbMessage->setText(m_message);
    lblFileName->setText(m_fileName);
    lblFilename2->setText(m_fileAddress);
    // A position of -1 means no progress was reported, so the busy indicator is kept. Example:
    // position 2 with maximum 2 gives value 3 of 3, a full bar.
    if (m_position >= 0) {
        // Shown as "file n of count", so the bar is full on the last file.
        pBar->setMaximum(m_maximum + 1);
        pBar->setValue(m_position + 1);
    }
}

void TfrmS3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent fires again after a restore or a re-show; the flag makes the run start only once.
    if (!m_started) {
        m_started = true;
        // With a zero interval the run starts from the event loop right after this event, so the
        // dialog gets to appear first.
        PublishFilesTimer->start();
    }
}

void TfrmS3::PublishFilesTimerTimer()
{
    PublishFilesTimer->stop();
    // The run is awaited here; its reports up to this point are still in the pending fields, and
    // showPending puts them on screen before the dialog closes.
    m_run.Run();
    showPending();
    // A maximum of 0 means no progress report ever arrived; a 0..1 range with value 0 turns the
    // busy indicator into an empty bar.
    if (pBar->maximum() == 0) // nothing was sent: the bar stops showing work
        pBar->setRange(0, 1);
    emit runFinished();
    // A run that went well closes at once: its summary goes to the caller (the host shows
    // it). Any other run has already said why in a message.
    accept();
}

void TfrmS3::requestClose()
{
    // While the run is working the window stays; the run's end closes it.
    if (m_run.isRunning())
        m_closeRequested = true;
    else
        accept();
}

void TfrmS3::Button1Click()
{
    // After the run "Close" only closes: the finished run stays a success.
    if (m_run.isRunning())
        m_run.Cancel();
    requestClose();
}

void TfrmS3::btnDetailsClick()
{
    // Flips between the two pages; the button label always names the page a click will open.
    const bool showErrors = pages->currentWidget() == ui_status;
    pages->setCurrentWidget(showErrors ? ui_error : ui_status);
    btnDetails->setText(showErrors ? QStringLiteral("Show status") : QStringLiteral("Show errors"));
}

void TfrmS3::closeEvent(QCloseEvent* event)
{
    // Cancelling only asks the run to stop: the close is ignored so the dialog stays up until the
    // run returns.
    if (m_run.isRunning()) {
        m_run.Cancel();
        m_closeRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmS3::reject()
{
    // QDialog calls reject for the Escape key; while running it cancels like the close button and
    // does not close.
    if (m_run.isRunning()) {
        m_run.Cancel();
        m_closeRequested = true;
        return;
    }
    QDialog::reject();
}

} // namespace skylift
