/*
 * Decision page of a topic book: two numbered ItemEdit lists for and against sit side by side
 * above a plain editor for the final decision, and the vertical splitter gives them heights in a
 * 3:1 ratio. Texts travel as a key-to-text map. showTexts fills the three editors from "plus",
 * "minus" and "made" and keeps every other key in m_kept, and shownTexts merges those keys back,
 * so lists without a page survive a load and save unchanged. Any edit marks the page dirty, and
 * losing focus in any of the three editors saves the current topic.
 */
#include "planner/ui/TDecision.h"

#include "planner/ui/ItemEdit.h"

#include <QEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace dayloom {

namespace {
// Puts the editor under a bold caption with no margins; stretch 1 gives the editor all spare
// height.
QWidget* captioned(const QString& caption, QWidget* editor, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, box);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    column->addWidget(label);
    column->addWidget(editor, 1);
    return box;
}

ItemEdit* reasonsEdit(const QString& name, QWidget* parent)
{
    auto* edit = new ItemEdit(parent);
    edit->setObjectName(name);
    edit->setShowNumbers(true);
    // Gutter width 4 for a numbered list whose lines carry no check marks.
    edit->setGutterWidth(4); // numbers only: reasons carry no check marks
    return edit;
}
} // namespace

TDecision::TDecision(DayPageHost* host, QWidget* parent) : TopicBookPage(TopicBook::decisions(), host, parent)
{
    setObjectName(QStringLiteral("Decision"));
    setWindowTitle(tr("Decisions"));
    auto* hint = new QLabel(QStringLiteral("make a decisions"), this);
    hint->setStyleSheet(QStringLiteral("color: #6b7b8a;"));
    body()->addWidget(hint);
    auto* vertical = new QSplitter(Qt::Vertical, this);
    auto* sides = new QSplitter(Qt::Horizontal, vertical);
    sides->setObjectName(QStringLiteral("splReasons"));
    m_plus = reasonsEdit(QStringLiteral("memPlus"), this);
    m_minus = reasonsEdit(QStringLiteral("memMinus"), this);
    sides->addWidget(captioned(QStringLiteral("Reasons For  "), m_plus, sides));
    sides->addWidget(captioned(QStringLiteral("Reasons Against"), m_minus, sides));
    m_made = new QPlainTextEdit(this);
    m_made->setObjectName(QStringLiteral("memMade"));
    vertical->addWidget(sides);
    vertical->addWidget(captioned(QStringLiteral("Final Decison"), m_made, vertical));
    vertical->setStretchFactor(0, 3);
    vertical->setStretchFactor(1, 1);
    body()->addWidget(vertical, 1);
    // The casts let both editor types share one initializer list.
    for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(m_plus), static_cast<QPlainTextEdit*>(m_minus), m_made}) {
        connect(edit, &QPlainTextEdit::textChanged, this, &TDecision::markDirty);
        edit->installEventFilter(this);
    }
}

QMap<QString, QString> TDecision::shownTexts() const
{
    // Starting from m_kept writes unshown lists back as they were read; the three shown keys
    // always take the editors' text.
    QMap<QString, QString> texts = m_kept;
    texts.insert(QStringLiteral("plus"), m_plus->toPlainText());
    texts.insert(QStringLiteral("minus"), m_minus->toPlainText());
    texts.insert(QStringLiteral("made"), m_made->toPlainText());
    return texts;
}

void TDecision::showTexts(const QMap<QString, QString>& texts)
{
    // Stripping the shown keys leaves m_kept holding only the other lists.
    m_kept = texts;
    m_kept.remove(QStringLiteral("plus"));
    m_kept.remove(QStringLiteral("minus"));
    m_kept.remove(QStringLiteral("made"));
    // A missing key gives an empty string, which splits into a single empty line.
    m_plus->setLines(texts.value(QStringLiteral("plus")).split(u'\n'));
    m_minus->setLines(texts.value(QStringLiteral("minus")).split(u'\n'));
    m_made->setPlainText(texts.value(QStringLiteral("made")));
}

bool TDecision::eventFilter(QObject* watched, QEvent* event)
{
    // The topic is saved before the base filter runs, and the event is never consumed here.
    if (event->type() == QEvent::FocusOut && (watched == m_plus || watched == m_minus || watched == m_made))
        saveCurrent();
    return TopicBookPage::eventFilter(watched, event);
}

} // namespace dayloom
