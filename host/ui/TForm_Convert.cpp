/*
 * Builds the "Convert" tool window from the page list that UnitConverter supplies, one stacked
 * page per entry, each holding a row of number fields. Each field's caption sits on grid row 0 and
 * its edit on row 1 at column 2×i. A pair of arrow buttons sits between neighbouring fields and
 * converts one into the other through `convert`, which writes the result or warns and puts the
 * user back in the source field. The Salinity and Alkalinity pages also get a reference chart and
 * text lines, and a right click on the Alkalinity page returns to the first page.
 */
#include "host/ui/TForm_Convert.h"

#include "foundation/ReferenceTables.h"
#include "foundation/UnitConverter.h"
#include "platform/Dialogs.h"
#include "platform/TablePicture.h"
#include "platform/ui/Tones.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace {
// A page that goes back to the first page on a right click.
class ReturningPage : public QWidget
{
public:
    ReturningPage(std::function<void()> back, QWidget* parent) : QWidget(parent), m_back(std::move(back)) {}

protected:
    // Accepting the event stops it from travelling on to the parent widgets, so no other context
    // menu opens after the page has switched.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        m_back();
        event->accept();
    }

private:
    std::function<void()> m_back;
};

// The picture is rendered once, at construction. `cellWidth` sets the column width of the drawn
// table: 64 for salinity and 96 for alkalinity.
QLabel* chart(const ReferenceTables::Table& table, int cellWidth, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("imgChart"));
    label->setPixmap(tablePicture(table.header, table.rows, cellWidth));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* lines(const QStringList& text, const QString& name, QWidget* parent)
{
    // Each list entry becomes one line of the label. The text colour is derived from the label's
    // palette so that it stays readable on dark and light desktops.
    auto* label = new QLabel(text.join(u'\n'), parent);
    label->setObjectName(name);
    label->setStyleSheet(platform::Tones::textRule(label->palette(), QColor(0x33, 0x42, 0x4F)));
    return label;
}
} // namespace

TForm_Convert::TForm_Convert(QWidget* parent)
    : ToolWindow(QStringLiteral("Form_Convert"), QStringLiteral("Convert"), QStringLiteral("Convert"),
                 QStringLiteral("QLabel.caption { %1 }")
                     .arg(platform::Tones::textRule(QApplication::palette(), QColor(0x5B, 0x6B, 0x78))),
                 parent)
{
    // The stacked widget takes the stretch factor of 1 in the body, so it receives the extra room
    // when the window grows.
    QStackedWidget* stack = pages();
    body()->addWidget(stack, 1);

    for (const UnitConverter::Page& table : UnitConverter::pages()) {
        const bool alkalinity = table.caption == QStringLiteral("Alkalinity");
        // Only the Alkalinity page is a ReturningPage. Its callback captures `this`, which is safe
        // here because the page is a child of the window and dies with it.
        QWidget* page = alkalinity ? new ReturningPage([this] { showFirstPage(); }, stack) : new QWidget(stack);
        page->setObjectName(QStringLiteral("page") + table.caption);
        auto* column = new QVBoxLayout(page);
        auto* grid = new QGridLayout();
        grid->setHorizontalSpacing(6);
        QList<QLineEdit*> edits;
        for (int i = 0; i < table.fields.size(); ++i) {
            const UnitConverter::Field& f = table.fields[i];
            auto* label = new QLabel(f.caption, page);
            label->setProperty("class", QStringLiteral("caption"));
            grid->addWidget(label, 0, i * 2);
            // The field starts with the page's initial value, already formatted to that field's
            // number of decimals.
            auto* edit = new QLineEdit(UnitConverter::show(f.initial, f.decimals), page);
            edit->setObjectName(f.name);
            edit->setAlignment(Qt::AlignRight);
            edit->setMinimumWidth(90);
            edit->setMaximumWidth(130);
            // A number that reads shows in the field's own decimals once typing ends.
            connect(edit, &QLineEdit::editingFinished, edit, [edit, decimals = f.decimals] {
                if (const auto v = UnitConverter::parse(edit->text()))
                    edit->setText(UnitConverter::show(*v, decimals));
            });
            grid->addWidget(edit, 1, i * 2);
            edits.append(edit);
        }
        // Pair i joins field i and field i+1, so every page needs at least one field more than it
        // has pairs. For example, three fields allow at most two pairs.
        for (int i = 0; i < table.pairs.size(); ++i) {
            QLineEdit* a = edits[i];
            QLineEdit* b = edits[i + 1];
            auto* buttons = new QVBoxLayout();
            buttons->setSpacing(2);
            auto* forward = new QToolButton(page);
            // The object names follow the direction of conversion. With fields named edtC and
            // edtF, the forward button is btnedtC_edtF and the backward button is btnedtF_edtC.
            forward->setObjectName(QStringLiteral("btn%1_%2").arg(a->objectName(), b->objectName()));
            forward->setText(QStringLiteral("\u25B6"));
            forward->setToolTip(QStringLiteral("%1 to %2")
                                    .arg(table.fields[i].caption.trimmed(), table.fields[i + 1].caption.trimmed()));
            auto* backward = new QToolButton(page);
            backward->setObjectName(QStringLiteral("btn%1_%2").arg(b->objectName(), a->objectName()));
            backward->setText(QStringLiteral("\u25C0"));
            backward->setToolTip(QStringLiteral("%1 to %2")
                                     .arg(table.fields[i + 1].caption.trimmed(), table.fields[i].caption.trimmed()));
            buttons->addWidget(forward);
            buttons->addWidget(backward);
            grid->addLayout(buttons, 1, i * 2 + 1);
            const UnitConverter::Pair pair = table.pairs[i];
            const int da = table.fields[i].decimals;
            const int db = table.fields[i + 1].decimals;
            // The edits, the pair and the decimals are copied into the lambdas, so each button
            // keeps its own targets. The target field's decimals (db forward, da backward) format
            // the result.
            connect(forward, &QToolButton::clicked, this, [=, this] { convert(a, b, pair.forward, db); });
            connect(backward, &QToolButton::clicked, this, [=, this] { convert(b, a, pair.backward, da); });
        }
        // The column just past the last field takes all the spare width. With three fields, the
        // edits sit in columns 0, 2 and 4, the buttons in 1 and 3, and the stretch in column 6,
        // which keeps the row packed to the left.
        grid->setColumnStretch(table.fields.size() * 2, 1);
        column->addLayout(grid);
        if (table.caption == QStringLiteral("Salinity")) {
            column->addWidget(chart(ReferenceTables::salinity(), 64, page));
            column->addWidget(lines({QStringLiteral("Specific Gravity needs to be temperature corrected. Natural "
                                                    "seawater has a value of 35 ppt (1.0251) ")},
                                    QStringLiteral("lblNote"), page));
            column->addWidget(lines(ReferenceTables::salinitySteps(), QStringLiteral("lblSteps"), page));
        } else if (alkalinity) {
            column->addWidget(chart(ReferenceTables::alkalinity(), 96, page));
            column->addWidget(lines(ReferenceTables::alkalinitySteps(), QStringLiteral("lblSteps"), page));
        }
        column->addStretch(1);
        addPage(page, table.caption);
    }
    finish({}, 1000);
    resize(860, 600);
}

QString TForm_Convert::paramText(const QString& caption) const
{
    // For the caption Salinity this gives the text Convert 'Salinity'.
    return QStringLiteral("Convert '") + caption + u'\'';
}

QLineEdit* TForm_Convert::field(const QString& name) const
{
    // The lookup uses the object name given to each edit, which is the field's `name` from
    // UnitConverter. It returns nullptr when no field has that name.
    return findChild<QLineEdit*>(name);
}

void TForm_Convert::showFirstPage()
{
    // Through the topic list, so the header names the page shown.
    Department->setCurrentRow(0);
    DepartmentClick();
}

// `decimals` is the target field's precision. `formula` is the one-way function taken from the
// page's pair.
void TForm_Convert::convert(QLineEdit* from, QLineEdit* to, double (*formula)(double), int decimals)
{
    // An empty field is no value: nothing to convert, and nothing to complain about.
    if (from->text().trimmed().isEmpty()) {
        to->clear();
        return;
    }
    // Parsing, applying the formula and formatting all happen in UnitConverter. Here only the
    // outcome is routed: the text on success, the message on failure.
    const UnitConverter::Result r = UnitConverter::convert(from->text(), formula, decimals);
    if (r.ok) {
        to->setText(r.text);
        return;
    }
    Dialogs::instance().message(Dialogs::Warning, windowTitle(), r.message);
    // The source field keeps focus with its text selected, so the user can type a new value over
    // the one that was rejected.
    from->setFocus();
    from->selectAll();
}

void TForm_Convert::open(QWidget* parent)
{
    // The form lives on the stack. `runModal` is expected to block until the window closes, after
    // which the form is destroyed when this function returns.
    TForm_Convert form(parent);
    Dialogs::instance().runModal(form);
}

} // namespace tidewell
