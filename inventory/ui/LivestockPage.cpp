/*
 * Shows one tank's livestock records of the selected category in a RecordTable and turns the
 * user's edits and button clicks into changes of m_inventory.livestock, each followed by commit().
 * m_rows maps every table row to the index of its record in m_inventory.livestock. It is rebuilt
 * by each showInventory, so rows and records stay matched only until the next rebuild. A change
 * that commit() refuses is undone in memory, and the table is then redrawn or its row refreshed
 * from the record. Photos are stored in the tank's folder by Photos::store and shown as thumbnails
 * in an extra last column.
 */
#include "inventory/ui/LivestockPage.h"

#include "inventory/core/Photos.h"
#include "inventory/core/RecordFields.h"
#include "inventory/ui/RecordTable.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

using namespace platform;

namespace inventory {

namespace {
// The photo column comes after every field column, so the table has ColumnCount + 1 columns; the
// constructor appends its caption and rowText adds an empty cell for it.
constexpr int PhotoColumn = LivestockFields::ColumnCount; // shown after the fields
}

LivestockPage::LivestockPage(const QString& dataDir, foundation::TLevelLog* log, QWidget* parent)
    : InventoryPage(dataDir, log, parent), m_tabs(new QTabBar(this)), m_showLost(new QCheckBox(tr("Show lost"), this)),
      m_table(new RecordTable(LivestockFields::captions() << tr("Photo"), this))
{
    setObjectName(QStringLiteral("frmLivestock"));
    m_tabs->setObjectName(QStringLiteral("tabCategories"));
    for (Category c : Categories)
        m_tabs->addTab(categoryName(c));
    m_showLost->setObjectName(QStringLiteral("chkShowLost"));
    m_table->setObjectName(QStringLiteral("gridLivestock"));
    // The photo cell holds only an icon, so it stays uneditable even when the page is writable.
    m_table->setReadOnlyColumns({PhotoColumn});
    m_table->setStretchColumn(LivestockFields::Notes);
    // Rows are made 6 pixels taller than a thumbnail so the icon fits with a margin.
    m_table->verticalHeader()->setDefaultSectionSize(Photos::ThumbHeight + 6);
    m_table->setIconSize(QSize(Photos::ThumbWidth, Photos::ThumbHeight));

    auto* add = new QPushButton(tr("Add"), this);
    add->setObjectName(QStringLiteral("btnAdd"));
    auto* lost = new QPushButton(tr("Mark lost"), this);
    lost->setObjectName(QStringLiteral("btnLost"));
    lost->setToolTip(tr("Keeps the record in the tank's history with today's date"));
    auto* photo = new QPushButton(tr("Photo..."), this);
    photo->setObjectName(QStringLiteral("btnPhoto"));

    auto* top = new QHBoxLayout;
    top->addWidget(m_tabs);
    top->addStretch();
    top->addWidget(m_showLost);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(lost);
    buttons->addWidget(photo);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    // Switching tab or toggling the check box rebuilds the table, so setCategory and setShowLost
    // also reload it whenever they change the value.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { showInventory(); });
    connect(m_showLost, &QCheckBox::toggled, this, [this] { showInventory(); });
    connect(m_table, &RecordTable::cellTyped, this, &LivestockPage::cellTyped);
    connect(add, &QPushButton::clicked, this, &LivestockPage::addRecord);
    connect(lost, &QPushButton::clicked, this, &LivestockPage::markLost);
    connect(photo, &QPushButton::clicked, this, &LivestockPage::choosePhoto);
}

Category LivestockPage::category() const
{
    // With no current tab, currentIndex() is -1 and the first category is used; indices above 3
    // are capped at 3.
    return Categories[qBound(0, m_tabs->currentIndex(), 3)];
}

void LivestockPage::setCategory(Category category)
{
    m_tabs->setCurrentIndex(int(category));
}

void LivestockPage::setShowLost(bool show)
{
    m_showLost->setChecked(show);
}

QStringList LivestockPage::rowText(const Livestock& record) const
{
    QStringList cells;
    for (int column = 0; column < LivestockFields::ColumnCount; ++column)
        cells << LivestockFields::text(record, column);
    return cells << QString();
}

void LivestockPage::showInventory()
{
    // m_rows and rows grow together, so table row n shows the record at
    // m_inventory.livestock[m_rows[n]].
    m_rows.clear();
    QList<QStringList> rows;
    for (int i = 0; i < m_inventory.livestock.size(); ++i) {
        const Livestock& record = m_inventory.livestock[i];
        if (record.category != category() || (record.isLost() && !m_showLost->isChecked()))
            continue;
        m_rows.append(i);
        rows.append(rowText(record));
    }
    // Editability is set before fill because setRow reads it to give each new item its flags.
    m_table->setEditable(writable());
    m_table->fill(rows);
    for (int row = 0; row < m_rows.size(); ++row) {
        const Livestock& record = m_inventory.livestock[m_rows[row]];
        // Lost records reach this point only while the check box is on, and they are drawn in the
        // palette's disabled text colour.
        if (record.isLost())
            for (int column = 0; column < m_table->columnCount(); ++column)
                m_table->item(row, column)->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        if (record.photo.isEmpty())
            continue;
        // The photo name is appended directly to the tank folder's path.
        QImageReader reader(store().tankFolder(tank()) + record.photo);
        // Only a picture of the size this page writes is shown; anything else is left alone.
        if (reader.size().width() > Photos::Width || reader.size().height() > Photos::Height)
            continue;
        const QImage picture = reader.read();
        // The picture is scaled to fit the thumbnail box with its proportions kept, so one side
        // may be shorter than the box.
        if (!picture.isNull())
            m_table->item(row, PhotoColumn)
                ->setIcon(QIcon(QPixmap::fromImage(picture.scaled(Photos::ThumbWidth, Photos::ThumbHeight,
                                                                  Qt::KeepAspectRatio, Qt::SmoothTransformation))));
    }
    // Set after fill, because fill sizes every column to its text and the photo cell has none.
    m_table->setColumnWidth(PhotoColumn, Photos::ThumbWidth + 12);
}

void LivestockPage::cellTyped(int row, int column, const QString& text)
{
    // A row beyond m_rows is ignored, so a stale row index never reaches the record list.
    if (row < 0 || row >= m_rows.size())
        return;
    Livestock& record = m_inventory.livestock[m_rows[row]];
    // A whole copy is kept so that a refused save can restore every field, not only the typed one.
    const Livestock before = record;
    const QString error = LivestockFields::set(record, column, text);
    if (!error.isEmpty())
        showProblem(error);
    else if (!commit())
        record = before;
    // The row is always rewritten from the record, so rejected or unsaved text is replaced by the
    // stored value; refreshRow does not re-emit cellTyped.
    m_table->refreshRow(row, rowText(record));
}

int LivestockPage::selectedRecord() const
{
    const int row = m_table->currentRow();
    // Gives -1 when no row is current, so callers can test for a selection.
    return row >= 0 && row < m_rows.size() ? m_rows[row] : -1;
}

void LivestockPage::addRecord()
{
    if (!writable())
        return;
    Livestock record;
    record.category = category();
    record.added = QDate::currentDate();
    m_inventory.livestock.append(record);
    if (!commit()) {
        // The record was just appended, so removing the last one undoes exactly that record.
        m_inventory.livestock.removeLast();
        return;
    }
    showInventory();
    // Appended after every other record and in the shown category, the new record is the last row,
    // and its name cell is opened for typing.
    m_table->setCurrentCell(int(m_rows.size()) - 1, LivestockFields::CommonName);
    m_table->editItem(m_table->currentItem());
}

void LivestockPage::markLost()
{
    const int index = selectedRecord();
    if (index < 0 || !writable())
        return;
    Livestock& record = m_inventory.livestock[index];
    // An already lost record keeps its first lost date and nothing is saved.
    if (record.isLost())
        return;
    record.lost = QDate::currentDate();
    if (!commit())
        record.lost = QDate();
    // Redrawn either way; with lost records hidden, the row disappears from the table.
    showInventory();
}

bool LivestockPage::setPhoto(const QString& picture)
{
    const int index = selectedRecord();
    if (index < 0 || !writable())
        return false;
    QString error;
    // Photos::store gives the stored file's name, or an empty string with error set.
    const QString name = Photos::store(picture, store().tankFolder(tank()), &error);
    if (name.isEmpty()) {
        showProblem(error);
        return false;
    }
    Livestock& record = m_inventory.livestock[index];
    const QString before = record.photo;
    record.photo = name;
    if (!commit()) {
        // The previous name is put back, so the record keeps pointing at its old photo.
        record.photo = before;
        return false;
    }
    showInventory();
    return true;
}

void LivestockPage::choosePhoto()
{
    // Checked before the dialog so the user is not asked for a file with nowhere to put it;
    // setPhoto checks again.
    if (selectedRecord() < 0) {
        showProblem(tr("Select the record the photo belongs to first."));
        return;
    }
    const QString picture =
        Dialogs::instance().openFileName(tr("Photo"), QString(), tr("Pictures (*.jpg *.jpeg *.png *.bmp *.gif)"));
    // A cancelled dialog gives an empty name and nothing happens.
    if (!picture.isEmpty())
        setPhoto(picture);
}

} // namespace inventory
