/*
 * Builds a closable panel that shows one named page at a time, and the calculator pages placed in
 * it. BottomPanel keeps a name-to-widget map beside a stacked widget: addPage fills both, showPage
 * switches stack and caption and emits pageChanged, and the close button hides the panel and emits
 * closed. CalculatorPages::create builds pages by name, most as a row of unit fields from a
 * UnitConverter table, wrapped with notes and links that call back with a chart name.
 */
#include "conditions/ui/BottomPanel.h"

#include "conditions/core/Conversions.h"
#include "foundation/FloatFormat.h"
#include "foundation/UnitConverter.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace foundation;
using namespace platform;

namespace conditions {

BottomPanel::BottomPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pgBottom"));
    setStyleSheet(QStringLiteral("QFrame#pgBottom { background: #FFFFFF; border: 1px solid #D8DEE4;"
                                 " border-radius: 6px; }"
                                 "QLabel#bottomCaption { color: #1F3A4D; font-weight: 600; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 6, 6, 8);
    outer->setSpacing(4);
    auto* head = new QHBoxLayout();
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("bottomCaption"));
    head->addWidget(m_caption, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("btnBottomClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    head->addWidget(close);
    outer->addLayout(head);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack, 1);
    // Starting hidden means shownPage answers empty until a page is shown.
    hide();
}

void BottomPanel::addPage(const QString& name, QWidget* page)
{
    // A page that already has an object name keeps it; otherwise it gets "page" plus the name,
    // e.g. "pageNitrate".
    page->setObjectName(page->objectName().isEmpty() ? QStringLiteral("page") + name : page->objectName());
    m_pages.insert(name, page);
    m_stack->addWidget(page);
}

void BottomPanel::showPage(const QString& name)
{
    // An unknown name leaves the panel unchanged and emits nothing.
    QWidget* p = m_pages.value(name);
    if (!p)
        return;
    m_stack->setCurrentWidget(p);
    // Only the key "note" gets a different caption; other names show as they are.
    m_caption->setText(name == QStringLiteral("note") ? QStringLiteral("Note") : name);
    show();
    emit pageChanged(name);
}

QString BottomPanel::shownPage() const
{
    if (isHidden())
        return {};
    // Reverse lookup from the current widget to its name; if no name maps to it, an empty string
    // comes back.
    return m_pages.key(m_stack->currentWidget());
}

namespace {
// One converter page of the shared table as a row of fields with paired buttons between them.
QWidget* chain(QWidget* parent, const QString& name, const UnitConverter::Page& table, const QStringList& below = {})
{
    // Captions sit on row 0, fields on row 1 and optional below texts on row 2, all in even
    // columns, with pair i's buttons in column 2i+1. With three fields: fields in 0, 2 and 4,
    // buttons in 1 and 3, and column 6 takes the spare width.
    const QList<UnitConverter::Field>& fields = table.fields;
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("page") + name);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    QList<QLineEdit*> edits;
    for (int i = 0; i < fields.size(); ++i) {
        auto* label = new QLabel(fields[i].caption, page);
        label->setStyleSheet(QStringLiteral("color: #5B6B78;"));
        grid->addWidget(label, 0, i * 2);
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("calc%1_%2").arg(name).arg(i));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(110);
        edit->setText(UnitConverter::show(fields[i].initial, fields[i].decimals));
        grid->addWidget(edit, 1, i * 2);
        if (i < below.size()) {
            auto* under = new QLabel(below[i], page);
            under->setStyleSheet(QStringLiteral("color: #8795A1; font-size: 8pt;"));
            grid->addWidget(under, 2, i * 2);
        }
        edits.append(edit);
    }
    // Stops when either the table's pairs or the gaps between fields run out.
    for (int i = 0; i < table.pairs.size() && i + 1 < edits.size(); ++i) {
        auto* buttons = new QVBoxLayout();
        buttons->setSpacing(2);
        auto* fwd = new QToolButton(page);
        fwd->setObjectName(QStringLiteral("calc%1_fwd%2").arg(name).arg(i));
        fwd->setText(QStringLiteral("\u2192"));
        auto* back = new QToolButton(page);
        back->setObjectName(QStringLiteral("calc%1_back%2").arg(name).arg(i));
        back->setText(QStringLiteral("\u2190"));
        buttons->addWidget(fwd);
        buttons->addWidget(back);
        grid->addLayout(buttons, 1, i * 2 + 1);
        // Converts from's text with formula into to at the given decimals; on failure it shows the
        // converter's message as a warning and selects the source text for correction.
        const auto run = [](QLineEdit* from, QLineEdit* to, double (*formula)(double), int decimals) {
            const UnitConverter::Result r = UnitConverter::convert(from->text(), formula, decimals);
            if (r.ok) {
                to->setText(r.text);
                return;
            }
            Dialogs::instance().message(Dialogs::Warning, QString(), r.message);
            from->setFocus();
            from->selectAll();
        };
        QLineEdit* a = edits[i];
        QLineEdit* b = edits[i + 1];
        // Copied into locals because the handlers capture by value and run long after this loop.
        const UnitConverter::Pair pair = table.pairs[i];
        const int da = fields[i].decimals;
        const int db = fields[i + 1].decimals;
        // Forward fills field i+1 from field i at i+1's decimals; back does the reverse at field
        // i's decimals.
        QObject::connect(fwd, &QToolButton::clicked, page, [=] { run(a, b, pair.forward, db); });
        QObject::connect(back, &QToolButton::clicked, page, [=] { run(b, a, pair.backward, da); });
    }
    grid->setColumnStretch(fields.size() * 2, 1);
    return page;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #5B6B78;"));
    return label;
}

QLabel* link(const QString& text, QWidget* parent, const std::function<void()>& action)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"#\">") + text + QStringLiteral("</a>"), parent);
    // Spaces are dropped for the object name, so "Temperature Chart" gives "linkTemperatureChart";
    // the href is never followed, and a click only runs action.
    label->setObjectName(QStringLiteral("link") + QString(text).remove(u' '));
    QObject::connect(label, &QLabel::linkActivated, parent, [action] { action(); });
    return label;
}

QWidget* withNotes(QWidget* calc, const QList<QWidget*>& extras)
{
    // The wrapper takes the converter page's parent and object name and adopts it and every extra,
    // so the page added to the panel still carries "page" plus the calculator name.
    auto* page = new QWidget(calc->parentWidget());
    page->setObjectName(calc->objectName());
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    calc->setParent(page);
    column->addWidget(calc);
    for (QWidget* w : extras) {
        w->setParent(page);
        column->addWidget(w);
    }
    column->addStretch(1);
    return page;
}
} // namespace

namespace CalculatorPages {
QStringList names()
{
    return {QStringLiteral("Temperature"), QStringLiteral("Salinity"), QStringLiteral("Calcium"),
            QStringLiteral("Alkalinity"), QStringLiteral("Nitrate")};
}

QWidget* create(const QString& name, QWidget* parent, const std::function<void(const QString&)>& chartRequested)
{
    // Each converter row reads the UnitConverter table of its own name, except Nitrate, which
    // reads "Nitrogen".
    if (name == QStringLiteral("Temperature"))
        return withNotes(chain(parent, name, *UnitConverter::page(name)), {});
    if (name == QStringLiteral("Salinity"))
        return withNotes(chain(parent, name, *UnitConverter::page(name)),
                         {note(QStringLiteral("NaCl = sodium chloride"), parent),
                          note(QStringLiteral("Specific Gravity needs to be temperature corrected. Natural seawater "
                                              "has a value of 35 ppt (1.0251) "),
                               parent),
                          link(QStringLiteral("Temperature Chart"), parent,
                               [chartRequested] { chartRequested(QStringLiteral("Salinity Chart")); })});
    // Calcium has no converter row, only two notes.
    if (name == QStringLiteral("Calcium")) {
        auto* page = new QWidget(parent);
        page->setObjectName(QStringLiteral("pageCalcium"));
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(note(QStringLiteral("Ca = calcium"), page));
        column->addWidget(note(QStringLiteral("Calcium levels of natural surface seawater are around 420 ppm Ca++ "
                                              "(10.5 mM)."),
                               page));
        column->addStretch(1);
        return page;
    }
    if (name == QStringLiteral("Alkalinity"))
        return withNotes(chain(parent, name, *UnitConverter::page(name)),
                         {link(QStringLiteral("Conversion Chart"), parent,
                               [chartRequested] { chartRequested(QStringLiteral("Alkalinity Chart")); })});
    // Five captions go under the fields; any beyond the table's field count are not shown.
    if (name == QStringLiteral("Nitrate"))
        return withNotes(chain(parent, name, *UnitConverter::page(QStringLiteral("Nitrogen")),
                               {QStringLiteral("Nitrogen"), QStringLiteral("Nitrogen"), QStringLiteral("Ammonia"),
                                QStringLiteral("Nitrite"), QStringLiteral("Nitrate")}),
                         {});
    // A name outside the list gives nullptr.
    return nullptr;
}
} // namespace CalculatorPages

} // namespace conditions
