#pragma once

#include "conditions/core/ReadingsTable.h"

#include <QPointer>
#include <QTableWidget>

namespace conditions {

// A year table of readings on screen: the months as columns, the days as rows, numbers in
// the user's locale. The data grid accepts typed readings; converted grids only show.
class ReadingsGrid : public QTableWidget
{
    Q_OBJECT

public:
    // Which day flag the grid marks in light blue.
    enum class Mark
    {
        None,
        Notes,
        doses
    };

    ReadingsGrid(bool editable, QWidget* parent);

    void setTable(const ReadingsTable& table);
    const ReadingsTable& table() const { return m_table; }
    // Changes the kept table; call refresh() afterwards.
    ReadingsTable& table() { return m_table; }
    void refresh();

    void setYear(int year);
    void setMark(Mark mark);
    Mark mark() const { return m_mark; }
    void setDrawingEnabled(bool enabled);
    bool drawingEnabled() const { return m_drawing; }
    void setColumnWidthAll(int width);
    bool isEditableGrid() const { return m_editable; }

    // The selected reading cell as month (1..12) and day (1..31); false when none.
    bool selectedDay(int* month, int* day) const;
    void selectDay(int month, int day);
    // Takes the text of a cell editor that is still open into the table and closes it.
    void commitOpenEditor();
    // Takes the text of an open cell editor into the table and leaves the editor open, so
    // the user types on where they were.
    void takeOpenEditorText();
    void setOpenEditor(QWidget* editor, const QModelIndex& index);
    // An editor's text went into its cell: the table follows the cell even when the text
    // is the one the cell held (the autosave may have taken other text meanwhile).
    void cellCommitted(int month, int day);

    // Enters text into a day's cell as if typed and committed.
    void typeReading(int month, int day, const QString& text);

    // Painting rules shared with the delegate.
    QColor backgroundOf(int month, int day) const;
    bool dayExists(int month, int day) const;

signals:
    // A key typed into the grid or into its open cell editor.
    void keyTyped();
    // A reading cell was edited; its text is already checked (invalid text emptied).
    void readingEdited(int month, int day);
    void dayClicked(int month, int day);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onItemChanged(QTableWidgetItem* item);
    void showCell(int month, int day);

    ReadingsTable m_table;
    bool m_editable = false;
    bool m_updating = false;
    bool m_drawing = false;
    int m_year = 2006;
    Mark m_mark = Mark::None;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_editorIndex;
};

} // namespace conditions
