/*
 * Provides the plug-in's settings page on a ViewFrame, with two tabs: a log book list with Add and
 * Delete, and the currency and kWh price. Book operations go through LogBooks on the books
 * directory, and FillList refreshes the list after each one. Delete first tries a held removal,
 * which the undo bar can restore or discard. Price and currency live in the shared TConfig, which
 * SaveClick writes. closeEvent settles the undo bar and saves, then sets m_saved. The destructor
 * settles again but saves only when no close has happened.
 */
#include "conditions/ui/TfrmConfigure.h"

#include "conditions/ui/ReadingValidator.h"

#include "conditions/core/LogBooks.h"
#include "conditions/core/ReadingValue.h"
#include "conditions/core/TConfig.h"
#include "foundation/FloatFormat.h"
#include "foundation/SaveResult.h"
#include "foundation/TPluginDir.h"
#include "platform/Dialogs.h"
#include "platform/ui/Tones.h"
#include "platform/ui/UndoBar.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
const QString Caption = QStringLiteral("Conditions settings");

// Wrapping explanatory text in a muted colour, used on both pages.
QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(Tones::textRule(label->palette(), QColor(0x5B, 0x6B, 0x78)));
    return label;
}

// Bold 11pt section title.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(Tones::textRule(label->palette(), QColor(0x1F, 0x3A, 0x4D)) +
                         QStringLiteral(" font-weight: 600; font-size: 11pt;"));
    return label;
}
} // namespace

TfrmConfigure::TfrmConfigure(const TPluginDir& dir, TConfig& config, QWidget* parent)
    : ViewFrame(QStringLiteral("frmConfigure"), Caption, dir.PluginDir + QStringLiteral("icon.ico"), parent),
      m_dir(dir), m_config(config)
{
    // Both pages are built first, because FillList and the price and currency code below use
    // widgets those builders create.
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pgConfigure"));
    tabs->addTab(buildBooksPage(), QStringLiteral("Log Books"));
    tabs->addTab(buildOptionsPage(), QStringLiteral("Options"));
    body()->addWidget(tabs, 1);
    m_undoBar = new UndoBar(this);
    body()->addWidget(m_undoBar);
    // The rules are appended to ViewFrame's style sheet instead of replacing it. A button whose
    // primary property is "true" gets the blue style.
    setStyleSheet(
        styleSheet() +
        QStringLiteral("QPushButton { background: #FFFFFF; color: #1F3A4D; border: 1px solid #C9D3DC;"
                       " border-radius: 5px; padding: 4px 14px; }"
                       "QPushButton:hover { background: #EEF4FB; border-color: #8FB3DA; }"
                       "QPushButton[primary=\"true\"] { background: #2D7FF9; color: #FFFFFF;"
                       " border-color: #2468CC; }"
                       "QListWidget#lbox { background: #FFFFFF; color: #1F3A4D; border: 1px solid #DCE3EA; }"));

    FillList();
    // At least two decimals, and every one the price has: a closing rewrites it unchanged.
    m_edPrice->setText(
        ReadingValue::toDisplay(FloatFormat::format(QStringLiteral("0.00#############"), m_config.KwHPrice)));
    // A currency that is not one of the three items is put in as edit text, so a custom symbol
    // survives a round trip.
    const int entry = m_cboDollar->findText(m_config.Currency);
    if (entry >= 0)
        m_cboDollar->setCurrentIndex(entry);
    else
        m_cboDollar->setEditText(m_config.Currency);
    // Set directly because setCurrentIndex emits no text change when the index is already current
    // (for example "$" at index 0), which would leave the symbol label empty.
    m_symbol->setText(m_config.Currency);
}

TfrmConfigure::~TfrmConfigure()
{
    // A page freed with its host panel (the settings window closing) is closed too.
    m_undoBar->settle();
    // m_saved keeps a page that was closed normally from writing the configuration a second time.
    if (!m_saved)
        SaveClick();
}

QWidget* TfrmConfigure::buildBooksPage()
{
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    m_lbox = new QListWidget(page);
    m_lbox->setObjectName(QStringLiteral("lbox"));
    m_lbox->setFixedWidth(200);
    row->addWidget(m_lbox);

    auto* right = new QVBoxLayout();
    right->addWidget(heading(QStringLiteral("Log Book List"), page));
    right->addWidget(
        note(QStringLiteral("A log book stores chart data for a specific parameter like temperature"), page));

    auto* add = new QGroupBox(QStringLiteral("Add New Log Book"), page);
    auto* addRow = new QHBoxLayout(add);
    addRow->addWidget(new QLabel(QStringLiteral("Log Book Name"), add));
    m_edName = new QLineEdit(add);
    m_edName->setObjectName(QStringLiteral("edName"));
    addRow->addWidget(m_edName, 1);
    auto* addButton = button(QStringLiteral("Add"), QStringLiteral("btnAdd"), add, true);
    addRow->addWidget(addButton);
    right->addWidget(add);

    auto* remove = new QGroupBox(QStringLiteral("Delete Log Book"), page);
    auto* removeRow = new QHBoxLayout(remove);
    removeRow->addWidget(new QLabel(QStringLiteral("Delete Selected Log Book"), remove));
    removeRow->addStretch(1);
    auto* deleteButton = button(QStringLiteral("Delete"), QStringLiteral("btnDelete"), remove);
    removeRow->addWidget(deleteButton);
    right->addWidget(remove);
    right->addStretch(1);
    row->addLayout(right, 1);

    // editingFinished cleans the name whenever the field loses focus or Enter is pressed.
    connect(m_edName, &QLineEdit::editingFinished, this, &TfrmConfigure::NameExit);
    connect(addButton, &QPushButton::clicked, this, &TfrmConfigure::AddClick);
    connect(deleteButton, &QPushButton::clicked, this, &TfrmConfigure::DeleteClick);
    return page;
}

QWidget* TfrmConfigure::buildOptionsPage()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->addWidget(heading(QStringLiteral("Currency"), page));
    column->addWidget(note(QStringLiteral("Select or enter the currency sumbol"), page));
    m_cboDollar = new QComboBox(page);
    m_cboDollar->setObjectName(QStringLiteral("cboDollar"));
    m_cboDollar->setEditable(true);
    m_cboDollar->addItems({QStringLiteral("$"), QStringLiteral("\u00A3"), QStringLiteral("\u20AC")});
    m_cboDollar->setMaximumWidth(120);
    column->addWidget(m_cboDollar);
    column->addSpacing(12);

    column->addWidget(heading(QStringLiteral("Price per kWh"), page));
    column->addWidget(
        note(QStringLiteral("The inventory plugin calculates power consumption of electrical devices"), page));
    column->addWidget(note(QStringLiteral("Enter the price of electricty  for 1 kWh"), page));
    auto* priceRow = new QHBoxLayout();
    m_symbol = new QLabel(page);
    m_symbol->setObjectName(QStringLiteral("lblSymbol"));
    m_edPrice = new QLineEdit(page);
    m_edPrice->setObjectName(QStringLiteral("edPrice"));
    m_edPrice->setMaximumWidth(120);
    m_edPrice->setValidator(new ReadingValidator(false, m_edPrice));
    priceRow->addWidget(m_symbol);
    priceRow->addWidget(m_edPrice);
    priceRow->addStretch(1);
    column->addLayout(priceRow);
    column->addSpacing(12);
    auto* save = button(QStringLiteral("Save"), QStringLiteral("btnSave"), page, true);
    save->setMinimumWidth(90);
    column->addWidget(save, 0, Qt::AlignLeft);
    column->addStretch(1);

    // The symbol label follows the combo's text live, including text the user types.
    connect(m_cboDollar, &QComboBox::currentTextChanged, m_symbol, &QLabel::setText);
    connect(save, &QPushButton::clicked, this, &TfrmConfigure::SaveClick);
    return page;
}

void TfrmConfigure::FillList()
{
    m_lbox->clear();
    m_lbox->addItems(LogBooks::list(m_dir.BooksDir));
}

void TfrmConfigure::NameExit()
{
    const QString cleaned = LogBooks::cleanName(m_edName->text());
    if (cleaned != m_edName->text())
        m_edName->setText(cleaned);
}

void TfrmConfigure::AddClick()
{
    // Cleaning is run here as well, so Add always uses the cleaned name even when editingFinished
    // has not fired.
    NameExit();
    const QString name = m_edName->text();
    const LogBooks::CreateResult result = LogBooks::create(m_dir.BooksDir, name);
    // The typed name is kept on failure, so the user can correct it.
    if (result != LogBooks::CreateResult::Created) {
        // An existing log book keeps its definition; nothing is written over it.
        Dialogs::instance().message(Dialogs::Warning, Caption, LogBooks::createMessage(result, m_dir.BooksDir, name));
        return;
    }
    m_edName->clear();
    FillList();
}

void TfrmConfigure::DeleteClick()
{
    QListWidgetItem* item = m_lbox->currentItem();
    // A current item that is not selected counts as nothing selected.
    if (!item || !item->isSelected()) {
        Dialogs::instance().message(Dialogs::Information, Caption, QStringLiteral("Nothing Selected"));
        return;
    }
    const QString name = item->text();
    // The directory and the held slot are copied into the lambdas by value.
    const QString books = m_dir.BooksDir;
    QString why;
    if (const auto held = LogBooks::removeHeld(books, name, &why)) {
        FillList();
        const DeletionHold::Slot slot = *held;
        // The restore callback returns false and warns when the book cannot come back; the last
        // callback discards the held copy.
        m_undoBar->offer(
            QStringLiteral("Deleted log book '%1'.").arg(name),
            [this, books, slot] {
                QString refused;
                if (!LogBooks::restore(books, slot, &refused)) {
                    // The book stays held; the next start brings it back once its place is free.
                    Dialogs::instance().message(Dialogs::Warning, Caption, refused);
                    return false;
                }
                FillList();
                // After a restore, the returned book is selected again by its label.
                if (const QList<QListWidgetItem*> found = m_lbox->findItems(slot.label, Qt::MatchExactly);
                    !found.isEmpty())
                    m_lbox->setCurrentItem(found.first());
                return true;
            },
            [books, slot] { (void)LogBooks::hold(books).discard(slot); });
        return;
    }
    // A book that could not be held cannot come back: that is said before it goes.
    if (!why.isEmpty() &&
        Dialogs::instance().confirm(Caption, QStringLiteral("%1\n\nDelete the log book %2 for good?").arg(why, name)) !=
            Dialogs::Yes)
        return;
    // The list is refilled whether or not the removal worked, so it matches what is on disk.
    if (!LogBooks::remove(books, name))
        Dialogs::instance().error(LogBooks::removeMessage(books, name));
    FillList();
}

bool TfrmConfigure::SaveClick()
{
    // Read as a reading is: "0,025" is 0.025 in every locale, never 25.
    const std::optional<double> price = ReadingValue::read(m_edPrice->text());
    // Text that cannot be read, or a negative price such as "-1", leaves the stored price
    // unchanged, while the currency is still saved.
    if (price && *price >= 0)
        m_config.KwHPrice = *price;
    m_config.Currency = m_cboDollar->currentText();
    const SaveResult saved = m_config.Save();
    if (saved)
        return true;
    Dialogs::instance().error(saved.message());
    return false;
}

void TfrmConfigure::closeEvent(QCloseEvent* event)
{
    // The undo offer is settled before the settings are written.
    m_undoBar->settle();
    SaveClick();
    // m_saved is set even when SaveClick failed, so the destructor neither writes nor reports an
    // error a second time.
    m_saved = true;
    ViewFrame::closeEvent(event);
}

} // namespace conditions
