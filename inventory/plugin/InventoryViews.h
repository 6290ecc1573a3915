#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

class QWidget;

namespace inventory {

class EquipmentPage;
class InventoryContext;
class LivestockPage;

// The page one loaded copy of the plug-in has docked into the host's panel: "Livestock"
// or "Equipment" of the tank last asked for.
class InventoryViews
{
public:
    explicit InventoryViews(InventoryContext& context) : m_context(context) {}
    InventoryViews(const InventoryViews&) = delete;
    InventoryViews& operator=(const InventoryViews&) = delete;
    ~InventoryViews() { closeAll(); }

    // Other nodes show nothing.
    void showTrack(QWidget* host, const QString& tank, const QString& node);
    void hideTrack();
    void resizeTrack(std::int32_t width, std::int32_t height);
    void closeAll();

private:
    InventoryContext& m_context;
    QPointer<QWidget> m_page;
};

} // namespace inventory
