/*
 * The journal page: a list of entries beside an editor for one entry, plus a preview tab of the
 * published page. OpenJournal() creates the Journal that the other methods need; without it they
 * return early or show nothing. The list keeps each entry's ID in a hidden first column, which
 * ShowEntry(), selectEntry() and DeleteEntry() read back. Adding switches the buttons into an
 * editing mode through setEditing(), and each successful add, update or delete reloads the list,
 * reselects an entry and rewrites the journal page.
 */
#include "host/ui/NotesPage.h"

#include "foundation/DateFormat.h"
#include "host/core/JournalMarkup.h"
#include "host/core/Thumbnail.h"
#include "host/ui/AddLinkDialog.h"
#include "host/ui/BrowserPage.h"
#include "host/ui/IntroWindow.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/ui/XmlHighlighter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace {
// Used both for the photo label's size and as the size passed when making the thumbnail from a
// chosen photo.
constexpr int ThumbnailSize = 128;

QLabel* linkLabel(const QString& text, const char* name, QWidget* parent)
{
    // The href is only a placeholder: linkActivated fires on a click or keyboard activation, and
    // the connected slots ignore the target.
    auto* label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

NotesPage::NotesPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pgNotes"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabsNotes"));
    m_tabs->addTab(buildEditPage(), QStringLiteral("Edit"));
    wbBlog = new BrowserPage(QStringLiteral("wbBlog"), m_tabs);
    wbBlog->showsLocalPages();
    m_tabs->addTab(wbBlog, QStringLiteral("Preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, &NotesPage::tabChanged);
    // The page is written first, so the outside browser opens it made from the current entries
    // rather than an older copy.
    connect(wbBlog, &BrowserPage::browserRequested, this, [this] {
        if (!m_journal)
            return;
        WriteJournalPage();
        Shell::openUrlOrTell(QUrl::fromLocalFile(m_journal->pagePath()).toString());
    });
}

NotesPage::~NotesPage() = default;

QWidget* NotesPage::buildEditPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgNotesEdit"));

    vl = new QTreeWidget(page);
    vl->setObjectName(QStringLiteral("vl"));
    vl->setColumnCount(3);
    vl->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Title"), QStringLiteral("Date")});
    // Column 0 holds the entry ID as text; it is hidden but read back as the key of the entry.
    vl->setColumnHidden(0, true);
    // Wide enough for the longest date in the font in use.
    const int dateWidth = qMax(68, vl->fontMetrics().horizontalAdvance(QStringLiteral("Mmm 00, 0000")) + 12);
    // Worked example: if the template date measures 80 pixels, dateWidth is 92 and the list is
    // fixed at 190 + 92 + 20 = 302 pixels; a font measuring under 56 pixels still gets the 68
    // floor.
    vl->setColumnWidth(1, 190);
    vl->setColumnWidth(2, dateWidth);
    vl->setFixedWidth(190 + dateWidth + 20);
    vl->setRootIsDecorated(false);
    vl->setUniformRowHeights(true);
    vl->setAllColumnsShowFocus(true);
    // Delete and Refresh appear as a right-click menu on the list because its actions serve as its
    // context menu.
    vl->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* deleteAction = new QAction(QStringLiteral("Delete"), vl);
    deleteAction->setObjectName(QStringLiteral("mnuDeleteEntry"));
    auto* refreshAction = new QAction(QStringLiteral("Refresh"), vl);
    refreshAction->setObjectName(QStringLiteral("mnuRefreshList"));
    vl->addActions({deleteAction, refreshAction});
    connect(deleteAction, &QAction::triggered, this, &NotesPage::DeleteEntry);
    connect(refreshAction, &QAction::triggered, this, [this] { LoadList(); });
    connect(vl, &QTreeWidget::itemClicked, this, [this] { ShowEntry(); });

    Blog_Photo = new QLabel(page);
    Blog_Photo->setObjectName(QStringLiteral("Blog_Photo"));
    Blog_Photo->setFixedSize(ThumbnailSize, ThumbnailSize);
    Blog_Photo->setAlignment(Qt::AlignCenter);
    Blog_Photo->setStyleSheet(QStringLiteral("background: #20303a; color: #c8d6de;"));
    Blog_Photo->setCursor(Qt::PointingHandCursor);
    Blog_Photo->setToolTip(QStringLiteral("Click to choose your photo"));
    // Clicks on the photo reach eventFilter(), which turns a left-button release into
    // changePhoto().
    Blog_Photo->installEventFilter(this);
    auto* editIntroLink = linkLabel(QStringLiteral("Edit Intro"), "lblEditIntro", page);
    auto* changePhotoLink = linkLabel(QStringLiteral("Change Photo"), "lblChangePhoto", page);
    auto* publishLink = linkLabel(QStringLiteral("Publish Online"), "lblPublishOnline", page);
    connect(editIntroLink, &QLabel::linkActivated, this, &NotesPage::editIntro);
    connect(changePhotoLink, &QLabel::linkActivated, this, &NotesPage::changePhoto);
    connect(publishLink, &QLabel::linkActivated, this, &NotesPage::publishRequested);
    auto* links = new QVBoxLayout;
    links->addWidget(editIntroLink);
    links->addWidget(changePhotoLink);
    links->addWidget(publishLink);
    links->addStretch();

    lblState = new QLabel(page);
    lblState->setObjectName(QStringLiteral("lblJournalState"));
    lblState->setWordWrap(true);
    lblState->setStyleSheet(QStringLiteral("color: #a33;"));
    // Hidden until showState() gets a non-empty message.
    lblState->setVisible(false);

    ebName = new QLineEdit(page);
    ebName->setObjectName(QStringLiteral("ebName"));
    ebName->setPlaceholderText(QStringLiteral("Title"));
    Post_Date = new QLabel(page);
    Post_Date->setObjectName(QStringLiteral("Post_Date"));
    Post_Date->setStyleSheet(QStringLiteral("color: #4f6d7a;"));

    auto* bold = button(QStringLiteral("B"), "btnBold", page);
    auto* italic = button(QStringLiteral("I"), "btnItalic", page);
    auto* link = button(QStringLiteral("link"), "btnLink", page);
    for (QPushButton* b : {bold, italic, link})
        b->setFixedWidth(44);
    QFont boldFont = bold->font();
    boldFont.setBold(true);
    bold->setFont(boldFont);
    QFont italicFont = italic->font();
    italicFont.setItalic(true);
    italic->setFont(italicFont);
    // Each button appends a tag pair with placeholder text at the end of the notes, not at the
    // cursor.
    connect(bold, &QPushButton::clicked, this, [this] { appendText(QStringLiteral("<b> your text here </b>")); });
    connect(italic, &QPushButton::clicked, this, [this] { appendText(QStringLiteral("<i>your text here </i>")); });
    connect(link, &QPushButton::clicked, this, &NotesPage::linkClick);

    memNotes = new QPlainTextEdit(page);
    memNotes->setObjectName(QStringLiteral("memNotes"));
    memNotes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    new XmlHighlighter(memNotes->document());

    btnNew = button(QStringLiteral("New"), "btnNew", page);
    btnSaveIt = button(QStringLiteral("Save It"), "btnSaveIt", page);
    btnSave = button(QStringLiteral("Save"), "btnSave", page);
    btnCancel = button(QStringLiteral("Cancel"), "btnCancel", page);
    btnDelete = button(QStringLiteral("Delete"), "btnDelete", page);
    // Save and Cancel belong to adding a new entry and Save It to changing the shown one, so all
    // three start hidden.
    btnSave->setVisible(false);
    btnCancel->setVisible(false);
    btnSaveIt->setVisible(false);
    connect(btnNew, &QPushButton::clicked, this, &NotesPage::newClick);
    connect(btnCancel, &QPushButton::clicked, this, &NotesPage::cancelClick);
    connect(btnSave, &QPushButton::clicked, this, &NotesPage::saveClick);
    connect(btnSaveIt, &QPushButton::clicked, this, &NotesPage::saveItClick);
    connect(btnDelete, &QPushButton::clicked, this, &NotesPage::DeleteEntry);

    auto* head = new QHBoxLayout;
    head->addWidget(Blog_Photo);
    head->addLayout(links);
    head->addStretch();
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(ebName, 1);
    titleRow->addWidget(Post_Date);
    auto* format = new QHBoxLayout;
    format->addWidget(bold);
    format->addWidget(italic);
    format->addWidget(link);
    format->addStretch();
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {btnNew, btnSave, btnCancel, btnSaveIt, btnDelete})
        actions->addWidget(b);
    actions->addStretch();

    auto* right = new QVBoxLayout;
    right->addLayout(head);
    right->addWidget(lblState);
    right->addLayout(titleRow);
    right->addLayout(format);
    right->addWidget(memNotes, 1);
    right->addLayout(actions);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(vl);
    layout->addLayout(right, 1);
    return page;
}

void NotesPage::OpenJournal(const QString& blogDir)
{
    // Replaces any journal open before; the old one is destroyed here.
    m_journal = std::make_unique<Journal>(blogDir);
    // No entry is shown yet, so setEditing(false) keeps Save It hidden until the first entry
    // loads.
    m_shownId = 0;
    ebName->clear();
    memNotes->clear();
    Post_Date->clear();
    setEditing(false);
    showPhoto();
    showState(QString());
    // On a load failure the fields stay empty and the error stays in the state label.
    if (LoadList())
        selectEntry(0);
}

void NotesPage::showState(const QString& text)
{
    lblState->setText(text);
    // An empty text hides the label, which is how callers clear an earlier error.
    lblState->setVisible(!text.isEmpty());
}

void NotesPage::showPhoto()
{
    const QString photo = m_journal ? m_journal->photoPath() : QString();
    // A missing file and one that does not load as an image both lead to the "No photo" text.
    const QPixmap picture = QFileInfo::exists(photo) ? QPixmap(photo) : QPixmap();
    if (picture.isNull()) {
        Blog_Photo->setPixmap(QPixmap());
        Blog_Photo->setText(QStringLiteral("No photo"));
    } else {
        Blog_Photo->setPixmap(picture);
    }
}

bool NotesPage::LoadList()
{
    // The list is cleared and disabled first, so on failure it stays empty and cannot be clicked.
    vl->setEnabled(false);
    vl->clear();
    const auto rows = m_journal ? m_journal->LoadList() : std::nullopt;
    if (!rows) {
        // Without an open journal the error is empty, so the state label hides.
        const QString error = m_journal ? m_journal->lastError() : QString();
        showState(error);
        // The label always keeps the error; the dialog is shown only while the page is visible, so
        // a load while it is hidden only sets the label.
        if (isVisible())
            Dialogs::instance().error(error);
        btnDelete->setEnabled(false);
        return false;
    }
    showState(QString());
    QList<QTreeWidgetItem*> items;
    items.reserve(rows->size());
    for (const JournalRow& row : *rows)
        items.append(new QTreeWidgetItem({QString::number(row.ID), row.Title, row.ADateName}));
    vl->addTopLevelItems(items);
    vl->setEnabled(true);
    // The last entry is never deleted.
    btnDelete->setEnabled(rows->size() > 1);
    return true;
}

void NotesPage::selectEntry(qint64 id)
{
    // Falls back to the first row when id is 0 or no row has that ID; with an empty list nothing
    // is selected and the fields keep what they held.
    QTreeWidgetItem* item = vl->topLevelItemCount() > 0 ? vl->topLevelItem(0) : nullptr;
    for (int i = 0; id != 0 && i < vl->topLevelItemCount(); ++i) {
        if (vl->topLevelItem(i)->text(0).toLongLong() == id) {
            item = vl->topLevelItem(i);
            break;
        }
    }
    vl->setCurrentItem(item);
    if (item)
        ShowEntry();
}

void NotesPage::ShowEntry()
{
    QTreeWidgetItem* item = vl->currentItem();
    if (!m_journal || !item)
        return;
    const auto entry = m_journal->ShowEntry(item->text(0).toLongLong());
    // A failure is reported as information, and the fields keep the entry shown before.
    if (!entry) {
        Dialogs::instance().info(m_journal->lastError());
        return;
    }
    // Save It updates m_shownId, the entry last shown here, not whatever row is current later.
    btnSaveIt->setVisible(true);
    m_shownId = entry->ID;
    ebName->setText(entry->Title);
    memNotes->setPlainText(entry->Notes);
    // ADate is a day serial, converted to a date and shown as month name, day and year.
    Post_Date->setText(DateFormat::format(QStringLiteral("mmm d, yyyy"), DateFormat::fromDaySerial(int(entry->ADate))));
}

void NotesPage::setEditing(bool adding)
{
    // With adding true, New and the list are locked, Save and Cancel show and Delete hides; false
    // reverses this, and Save It shows only once an entry has been shown.
    btnNew->setEnabled(!adding);
    vl->setEnabled(!adding);
    btnCancel->setVisible(adding);
    btnSave->setVisible(adding);
    btnDelete->setVisible(!adding);
    btnSaveIt->setVisible(!adding && m_shownId != 0);
}

void NotesPage::newClick()
{
    // The fields clear at once; the entry they held is still m_shownId and comes back on Cancel.
    ebName->clear();
    memNotes->clear();
    Post_Date->clear();
    setEditing(true);
    ebName->setFocus();
}

void NotesPage::cancelClick()
{
    setEditing(false);
    // The entry shown before comes back into the cleared fields.
    ShowEntry();
}

void NotesPage::saveClick()
{
    if (!m_journal)
        return;
    // A returned ID of 0 means the insert failed.
    const qint64 id = m_journal->InsertEntry(ebName->text(), memNotes->toPlainText());
    if (id == 0) {
        // What was typed stays, so nothing is lost.
        Dialogs::instance().error(m_journal->lastError());
        return;
    }
    // Leaving editing mode restores the buttons; the reload then selects the new entry by its ID
    // and shows it.
    setEditing(false);
    if (LoadList())
        selectEntry(id);
    WriteJournalPage();
}

void NotesPage::saveItClick()
{
    if (!m_journal)
        return;
    // Updates the entry last shown, whatever row is current; the returned ID, 0 on failure, is
    // used to reselect it after the reload.
    const qint64 id = m_journal->UpdateEntry(m_shownId, ebName->text(), memNotes->toPlainText());
    if (id == 0) {
        Dialogs::instance().error(m_journal->lastError());
        return;
    }
    if (LoadList())
        selectEntry(id);
    WriteJournalPage();
}

void NotesPage::DeleteEntry()
{
    QTreeWidgetItem* item = vl->currentItem();
    // The guard matches LoadList(): with one row left the Delete button is disabled, and this
    // check also stops the context-menu action.
    if (!m_journal || !item || vl->topLevelItemCount() < 2)
        return;
    if (Dialogs::instance().confirm(QString(), QStringLiteral("Delete the entry \"%1\"?").arg(item->text(1))) !=
        Dialogs::Yes)
        return;
    if (!m_journal->DeleteEntry(item->text(0).toLongLong())) {
        Dialogs::instance().error(m_journal->lastError());
        return;
    }
    // Cleared before the reload so a failed reload leaves no deleted entry on show; on success
    // selectEntry(0) shows the first entry and brings Save It back.
    m_shownId = 0;
    btnSaveIt->setVisible(false);
    ebName->clear();
    memNotes->clear();
    Post_Date->clear();
    if (LoadList())
        selectEntry(0);
    WriteJournalPage();
}

void NotesPage::WriteJournalPage()
{
    if (!m_journal)
        return;
    // The entries are safe in the database; only the published page stays as it was.
    const SaveResult saved = m_journal->WriteJournalPage();
    if (!saved)
        Dialogs::instance().error(saved.message());
}

void NotesPage::appendText(const QString& text)
{
    // The whole text is replaced and the cursor moved to the end; setPlainText also clears the
    // editor's undo history.
    memNotes->setPlainText(memNotes->toPlainText() + text);
    memNotes->moveCursor(QTextCursor::End);
}

void NotesPage::linkClick()
{
    AddLinkDialog dialog(this);
    if (Dialogs::instance().runModal(dialog) != QDialog::Accepted)
        return;
    // Only an accepted dialog adds anything; JournalMarkup builds the tag from the address and
    // description typed.
    appendText(JournalMarkup::linkTag(dialog.address(), dialog.description()));
}

void NotesPage::tabChanged(int index)
{
    // Every tab switch, in either direction, rewrites the page; switching to Preview then loads it
    // again, so the preview shows the page just written.
    WriteJournalPage();
    if (m_journal && m_tabs->widget(index) == wbBlog)
        wbBlog->load(QUrl::fromLocalFile(m_journal->pagePath()));
}

void NotesPage::changePhoto()
{
    if (!m_journal)
        return;
    const QString chosen = Dialogs::instance().openFileName(QStringLiteral("Select a photo"), QDir::homePath(),
                                                            QStringLiteral("jpeg (*.jpg)"));
    // A cancelled dialog gives an empty name; a name that is not a regular file is ignored too.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    QString error;
    // The thumbnail is written straight to the journal's photo path at ThumbnailSize on each side;
    // on failure showPhoto() is not called, so the label keeps the picture it had.
    if (!Thumbnail::MakeThumbnail(chosen, m_journal->photoPath(), ThumbnailSize, ThumbnailSize, &error)) {
        Dialogs::instance().error(QStringLiteral("The photo was not changed.\n\n") + error);
        return;
    }
    showPhoto();
}

void NotesPage::editIntro()
{
    // Does nothing, without a message, when there is no intro file.
    if (!m_journal || !QFileInfo::exists(m_journal->introPath()))
        return;
    // The preview shows the page as the text is now.
    WriteJournalPage();
    // Modal: the data it edits cannot change or go while it is open.
    IntroWindow window(m_journal->introPath(), m_journal->pagePath(), this);
    // IntroWindow emits saved() before reloading its preview, so the page is rewritten first and
    // the preview then shows it.
    connect(&window, &IntroWindow::saved, this, &NotesPage::WriteJournalPage);
    Dialogs::instance().runModal(window);
}

bool NotesPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the photo is taken; every other event goes on to the base
    // filter.
    if (watched == Blog_Photo && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        changePhoto();
        // Returning true consumes the release.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tidewell
