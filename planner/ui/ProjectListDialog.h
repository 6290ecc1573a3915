#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace dayloom {

// "Edit Categories": the project list as text, one entry a line. "Save" with a name that
// cannot name a folder keeps the dialog open with the text as typed and marks that line.
class ProjectListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProjectListDialog(const QStringList& entries, QWidget* parent = nullptr);

    QStringList entries() const;
    QPlainTextEdit* text() const { return m_text; }

    void done(int result) override;

private:
    void markLines(const QList<int>& lines);

    QPlainTextEdit* m_text;
    QList<int> m_marked;
};

} // namespace dayloom
