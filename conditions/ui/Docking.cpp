/*
 * Embeds a form in its parent panel and later takes it out. Dock strips the form's window flags,
 * sizes it to the parent and attaches a FillParent filter that resizes it with the parent. Close
 * closes and deletes the form, which also deletes the filter it owns.
 */
#include "conditions/ui/Docking.h"

#include "foundation/TLevelLog.h"

#include <QEvent>
#include <QWidget>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
// Keeps a docked form the size of its parent, as a client-aligned control does.
class FillParent : public QObject
{
public:
    // The filter is a child of the form, so it is destroyed along with the form.
    FillParent(QWidget* form) : QObject(form), m_form(form) { form->parentWidget()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == m_form->parentWidget())
            m_form->setGeometry(m_form->parentWidget()->rect());
        // Returning false lets the parent still handle its own resize.
        return false;
    }

private:
    QWidget* m_form;
};
} // namespace

namespace Docking {
QWidget* parentFromHandle(Com::WindowHandle handle)
{
    return handle ? QWidget::find(static_cast<WId>(handle)) : nullptr;
}

bool Dock(QWidget* form, TLevelLog* log)
{
    if (!form || !form->parentWidget()) {
        if (log)
            log->Error(QStringLiteral("Could not dock form ") + (form ? form->objectName() : QString()));
        return false;
    }
    // Qt::Widget makes the form a child rather than a window; changing the flags hides it, which
    // is why show() follows.
    form->setWindowFlags(Qt::Widget);
    form->setGeometry(form->parentWidget()->rect());
    new FillParent(form);
    form->show();
    return true;
}

bool Close(QWidget* form, TLevelLog* log)
{
    if (!form) {
        if (log)
            log->Error(QStringLiteral("Could not close form "));
        return false;
    }
    form->close();
    delete form;
    return true;
}
} // namespace Docking

} // namespace conditions
