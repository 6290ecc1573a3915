/*
 * Edits the project list as plain text, one entry per line. entries splits the current text back
 * into lines. done intercepts Save and checks the lines with ProjectList::refusedLines. If any
 * line is refused, those lines are marked with extra selections, an error lists them, and the
 * dialog stays open. Any later edit clears the marks.
 */
#include "planner/ui/ProjectListDialog.h"

#include "planner/core/ProjectList.h"
#include "platform/Dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace platform;

namespace dayloom {

ProjectListDialog::ProjectListDialog(const QStringList& entries, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("editCategories"));
    setWindowTitle(tr("Edit Categories"));
    resize(360, 460);
    auto* layout = new QVBoxLayout(this);
    auto* headline = new QLabel(tr("Edit Projects"), this);
    QFont f = headline->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    headline->setFont(f);
    layout->addWidget(headline);
    layout->addWidget(
        new QLabel(tr("List project names on each line.\nCategory names must start with the @ symbol."), this));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("projectsText"));
    // Entries are joined with newlines, so entries() returns the same list if nothing is edited.
    m_text->setPlainText(entries.join(u'\n'));
    layout->addWidget(m_text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // A mark belongs to the text it was made for.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_marked.isEmpty())
            markLines({});
    });
}

QStringList ProjectListDialog::entries() const
{
    // Empty lines are kept. For example, "a\nb\n" gives "a", "b" and "".
    return m_text->toPlainText().split(u'\n');
}

void ProjectListDialog::done(int result)
{
    // Every accept passes through done, whether from the Save button or Enter. Cancel skips the
    // check.
    if (result == QDialog::Accepted) {
        const QList<int> refused = ProjectList::refusedLines(entries());
        if (!refused.isEmpty()) {
            markLines(refused);
            Dialogs::instance().error(tr("These names cannot be used for projects (no slashes, \".\" or \"..\"):\n") +
                                      ProjectList::refusedNames(entries()).join(u'\n') +
                                      tr("\n\nThe marked lines need another name."));
            // The caret moves to the end of the first refused line so the user can fix it right
            // away.
            QTextCursor at(m_text->document()->findBlockByNumber(refused.first()));
            at.movePosition(QTextCursor::EndOfBlock);
            m_text->setTextCursor(at);
            m_text->setFocus();
            // Returning without QDialog::done keeps the dialog open with the text as typed.
            return;
        }
    }
    QDialog::done(result);
}

void ProjectListDialog::markLines(const QList<int>& lines)
{
    // The lines are remembered so the next text change knows there are marks to clear.
    m_marked = lines;
    QList<QTextEdit::ExtraSelection> marks;
    for (int line : lines) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(m_text->document()->findBlockByNumber(line));
        mark.format.setBackground(QColor(0xff, 0xd7, 0xd7));
        // FullWidthSelection tints the whole line width, not just its characters.
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    }
    m_text->setExtraSelections(marks);
}

} // namespace dayloom
