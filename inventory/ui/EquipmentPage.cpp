/*
 * Shows a tank's equipment in an editable table with two computed columns, kWh a day and cost a
 * day, plus a summary of daily, monthly and yearly use and cost. Every cell edit, add and remove
 * changes m_inventory first, then commit saves it; a refused value or a failed save puts the
 * record or list back. The price per kWh and the currency are reread from the conditions tariff
 * each time the inventory is shown. rowText and summary then use them through Electricity.
 */
#include "inventory/ui/EquipmentPage.h"

#include "conditions/core/TConfig.h"
#include "inventory/core/RecordFields.h"
#include "inventory/ui/RecordTable.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace platform;

namespace inventory {

namespace {
// The computed columns sit right after the record's own fields, so EquipmentFields::set refuses
// them with its no-such-field message. They are also made read-only.
constexpr int KwhColumn = EquipmentFields::ColumnCount;
constexpr int CostColumn = EquipmentFields::ColumnCount + 1;

// The kind is picked from the six there are.
class KindDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lists the captions in EquipmentKinds order. setModelData hands the picked caption to the
    // table as typed text, which kindFromName accepts regardless of case.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        for (EquipmentKind k : EquipmentKinds)
            box->addItem(kindCaption(k));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // setCurrentText selects the item whose text matches the cell. A text not in the list
        // leaves the box's current item unchanged.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};
} // namespace

EquipmentPage::EquipmentPage(const QString& dataDir, foundation::TLevelLog* log, QWidget* parent)
    : InventoryPage(dataDir, log, parent),
      m_table(new RecordTable(EquipmentFields::captions() << tr("kWh a day") << tr("Cost a day"), this)),
      m_summary(new QLabel(this))
{
    setObjectName(QStringLiteral("frmEquipment"));
    m_table->setObjectName(QStringLiteral("gridEquipment"));
    m_table->setReadOnlyColumns({KwhColumn, CostColumn});
    m_table->setStretchColumn(EquipmentFields::Notes);
    m_table->setItemDelegateForColumn(EquipmentFields::Kind, new KindDelegate(m_table));
    m_summary->setObjectName(QStringLiteral("lblPower"));
    m_summary->setTextFormat(Qt::RichText);
    m_summary->setWordWrap(true);

    auto* add = new QPushButton(tr("Add"), this);
    add->setObjectName(QStringLiteral("btnAdd"));
    auto* remove = new QPushButton(tr("Remove"), this);
    remove->setObjectName(QStringLiteral("btnRemove"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_summary);
    // m_status is the base page's problem line, placed between the summary and the buttons.
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(m_table, &RecordTable::cellTyped, this, &EquipmentPage::cellTyped);
    connect(add, &QPushButton::clicked, this, &EquipmentPage::addRecord);
    connect(remove, &QPushButton::clicked, this, &EquipmentPage::removeSelected);
}

QStringList EquipmentPage::rowText(const Equipment& record) const
{
    QStringList cells;
    for (int column = 0; column < EquipmentFields::ColumnCount; ++column)
        cells << EquipmentFields::text(record, column);
    // The kWh and cost for one record come from Electricity::usage at the current price, which may
    // be unset.
    const Electricity::Usage u = Electricity::usage(record, m_price);
    return cells << Electricity::kwhText(u.kwhDay) << Electricity::costText(u.costDay, m_currency);
}

void EquipmentPage::showInventory()
{
    // The price may have changed in the conditions settings since the page was last shown.
    const conditions::TConfig::Tariff tariff = conditions::TConfig::readTariff(dataRoot());
    m_price = tariff.KwHPrice;
    m_currency = tariff.Currency;
    QList<QStringList> rows;
    for (const Equipment& e : m_inventory.equipment)
        rows.append(rowText(e));
    // A tank whose file cannot be written is shown read-only.
    m_table->setEditable(writable());
    m_table->fill(rows);
    showSummary();
}

QString EquipmentPage::summary() const
{
    const Electricity::Usage u = Electricity::usage(m_inventory.equipment, m_price);
    const QString cost =
        QStringLiteral("%1 a day, %2 a month, %3 a year")
            .arg(Electricity::costText(u.costDay, m_currency), Electricity::costText(u.costMonth(), m_currency),
                 Electricity::costText(u.costYear(), m_currency));
    // m_price is tested as an optional: when set, even to zero, the price is shown; when unset,
    // the hint about the Conditions settings is shown.
    const QString price = m_price ? tr("at %1 per kWh").arg(Electricity::costText(m_price, m_currency))
                                  : tr("(no price per kWh in the Conditions settings)");
    return tr("Electricity: %1 kWh a day, %2 kWh a month, %3 kWh a year.\nCost: %4 %5.")
        .arg(Electricity::kwhText(u.kwhDay), Electricity::kwhText(u.kwhMonth()), Electricity::kwhText(u.kwhYear()),
             cost, price);
}

void EquipmentPage::showSummary()
{
    // The summary is escaped before its newline becomes <br>, so a currency or other text
    // containing < or & cannot break the rich-text label.
    m_summary->setText(QStringLiteral("<b>") + summary().toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
                       QStringLiteral("</b>"));
}

void EquipmentPage::cellTyped(int row, int column, const QString& text)
{
    // A row the record list does not have is ignored, for example a stale edit arriving after a
    // removal.
    if (row < 0 || row >= m_inventory.equipment.size())
        return;
    Equipment& record = m_inventory.equipment[row];
    // This copy lets a failed save restore the record. A refused value needs no restore, because
    // set leaves the record unchanged.
    const Equipment before = record;
    const QString error = EquipmentFields::set(record, column, text);
    if (!error.isEmpty())
        showProblem(error);
    else if (!commit())
        record = before;
    // The row is redrawn in every case, so a refused text is replaced by what the record holds,
    // and the totals follow.
    m_table->refreshRow(row, rowText(record));
    showSummary();
}

void EquipmentPage::addRecord()
{
    if (!writable())
        return;
    Equipment record;
    record.name = tr("New equipment");
    record.bought = QDate::currentDate();
    m_inventory.equipment.append(record);
    // The new record is kept only if it saves. Otherwise it is dropped again and the table is not
    // refilled.
    if (!commit()) {
        m_inventory.equipment.removeLast();
        return;
    }
    showInventory();
    // Starts editing the new last row's name, so the placeholder can be typed over at once.
    m_table->setCurrentCell(int(m_inventory.equipment.size()) - 1, EquipmentFields::Name);
    m_table->editItem(m_table->currentItem());
}

void EquipmentPage::removeSelected()
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_inventory.equipment.size() || !writable())
        return;
    const Equipment removed = m_inventory.equipment[row];
    // Asks through the installed dialog seam; any answer but Yes keeps the record.
    if (Dialogs::instance().question(QString(), tr("Remove \"%1\" from the tank's equipment?").arg(removed.name)) !=
        Dialogs::Yes)
        return;
    m_inventory.equipment.removeAt(row);
    if (!commit())
        m_inventory.equipment.insert(row, removed);
    showInventory();
}

} // namespace inventory
