#include "host/ui/TForm_Convert.h"

#include "foundation/ReferenceTables.h"
#include "foundation/UnitConverter.h"
#include "platform/Dialogs.h"
#include "platform/TablePicture.h"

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
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        m_back();
        event->accept();
    }

private:
    std::function<void()> m_back;
};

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
    auto* label = new QLabel(text.join(u'\n'), parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: #33424F;"));
    return label;
}
} // namespace

TForm_Convert::TForm_Convert(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Convert"));
    setWindowTitle(QStringLiteral("Convert"));
    setStyleSheet(QStringLiteral("QDialog#Form_Convert { background: #F4F7FA; }"
                                 "QLabel#lblHeader { font-size: 15pt; font-weight: 600; color: #1F3A4D; }"
                                 "QLabel#lblParam { font-size: 11pt; color: #2D6F9F; }"
                                 "QLabel.caption { color: #5B6B78; }"
                                 "QListWidget#Department { background: #FFFFFF; border: 1px solid #D8DEE4;"
                                 " font-size: 10pt; outline: 0; }"
                                 "QListWidget#Department::item { height: 28px; }"
                                 "QListWidget#Department::item:selected { background: #2D7FF9; color: white; }"));
    auto* outer = new QHBoxLayout(this);
    Department = new QListWidget(this);
    Department->setObjectName(QStringLiteral("Department"));
    Department->setFixedWidth(150);
    outer->addWidget(Department);

    auto* right = new QVBoxLayout();
    outer->addLayout(right, 1);
    auto* head = new QHBoxLayout();
    auto* header = new QLabel(QStringLiteral("Convert"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    head->addWidget(header);
    lblParam = new QLabel(this);
    lblParam->setObjectName(QStringLiteral("lblParam"));
    head->addWidget(lblParam, 1);
    right->addLayout(head);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    right->addWidget(m_pages, 1);

    for (const UnitConverter::Page& table : UnitConverter::pages()) {
        Department->addItem(table.caption);
        const bool alkalinity = table.caption == QStringLiteral("Alkalinity");
        QWidget* page = alkalinity ? new ReturningPage([this] { showFirstPage(); }, m_pages) : new QWidget(m_pages);
        page->setObjectName(QStringLiteral("page") + table.caption);
        page->setProperty("caption", table.caption);
        auto* column = new QVBoxLayout(page);
        auto* grid = new QGridLayout();
        grid->setHorizontalSpacing(6);
        QList<QLineEdit*> edits;
        for (int i = 0; i < table.fields.size(); ++i) {
            const UnitConverter::Field& f = table.fields[i];
            auto* label = new QLabel(f.caption, page);
            label->setProperty("class", QStringLiteral("caption"));
            grid->addWidget(label, 0, i * 2);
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
        for (int i = 0; i < table.pairs.size(); ++i) {
            QLineEdit* a = edits[i];
            QLineEdit* b = edits[i + 1];
            auto* buttons = new QVBoxLayout();
            buttons->setSpacing(2);
            auto* forward = new QToolButton(page);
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
            connect(forward, &QToolButton::clicked, this, [=, this] { convert(a, b, pair.forward, db); });
            connect(backward, &QToolButton::clicked, this, [=, this] { convert(b, a, pair.backward, da); });
        }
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
        m_pages->addWidget(page);
    }

    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(close);
    right->addLayout(bottom);

    connect(Department, &QListWidget::itemSelectionChanged, this, &TForm_Convert::DepartmentClick);
    // The first page is chosen a moment after the window shows, as if the user had clicked it.
    m_startTimer = new QTimer(this);
    m_startTimer->setObjectName(QStringLiteral("StartTimer"));
    m_startTimer->setInterval(1000);
    connect(m_startTimer, &QTimer::timeout, this, [this] {
        m_startTimer->stop();
        Department->setCurrentRow(0);
        DepartmentClick();
    });
    m_startTimer->start();
    resize(860, 600);
}

void TForm_Convert::DepartmentClick()
{
    const QListWidgetItem* item = Department->currentItem();
    if (!item || !item->isSelected())
        return;
    lblParam->setText(QStringLiteral("Convert '") + item->text() + u'\'');
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->widget(i)->property("caption").toString() == item->text())
            m_pages->setCurrentIndex(i);
    }
}

QLineEdit* TForm_Convert::field(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

void TForm_Convert::showFirstPage()
{
    m_pages->setCurrentIndex(0);
}

void TForm_Convert::convert(QLineEdit* from, QLineEdit* to, double (*formula)(double), int decimals)
{
    const UnitConverter::Result r = UnitConverter::convert(from->text(), formula, decimals);
    if (r.ok) {
        to->setText(r.text);
        return;
    }
    Dialogs::instance().message(Dialogs::Warning, windowTitle(), r.message);
    from->setFocus();
    from->selectAll();
}

void TForm_Convert::open(QWidget* parent)
{
    TForm_Convert form(parent);
    Dialogs::instance().runModal(form);
}

} // namespace tidewell
