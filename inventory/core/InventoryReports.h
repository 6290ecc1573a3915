#pragma once

#include "inventory/core/Records.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace foundation {
class TLevelLog;
}

namespace inventory {

class InventoryStore;

// The report pages in the report folder ("inventory_report/"), for the links the host's
// report menu holds: per tank "<tank>.html" (everything), "<tank>-Fish.html" and the other
// categories, "<tank>-electricity.html"; for all tanks "Inventory.html" and
// "Electricity.html" with totals. Every text from the user or a file is escaped.
class InventoryReports
{
public:
    struct Tariff
    {
        std::optional<double> pricePerKwh; // nothing: costs show as "—"
        QString currency;
    };

    InventoryReports(const QString& reportDir, const InventoryStore& store, Tariff tariff,
                     const foundation::TLevelLog* log = nullptr);

    // Every page of every tank (the host's list; its "All" is left out), then the two site pages. False when a page
    // could not be written (the others are still written; the log says which).
    bool writeAll(const QStringList& tanks);

    // The pages' text, for one tank's inventory.
    QStringList tankPage(const QString& tank, const TankInventory& inventory) const;
    QStringList categoryPage(const QString& tank, Category category, const TankInventory& inventory) const;
    QStringList electricityPage(const QString& tank, const TankInventory& inventory) const;
    QStringList inventoryPage(const QList<QPair<QString, TankInventory>>& tanks) const;
    QStringList sitePowerPage(const QList<QPair<QString, TankInventory>>& tanks) const;

    static QString categoryFile(const QString& tank, Category category);
    static QString electricityFile(const QString& tank);

private:
    bool save(const QStringList& lines, const QString& fileName);
    QString photoCell(const QString& tank, const Livestock& animal) const;
    void livestockTables(QStringList& lines, const QString& tank, const QList<Livestock>& animals) const;
    void equipmentTable(QStringList& lines, const QList<Equipment>& equipment) const;
    void tariffLine(QStringList& lines) const;

    QString m_reportDir;
    const InventoryStore& m_store;
    Tariff m_tariff;
    const foundation::TLevelLog* m_log;
};

} // namespace inventory
