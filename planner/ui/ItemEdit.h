#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace dayloom {

class DoneHighlighter;

// A list of to-do lines with a gutter of check boxes (and optional line numbers).
// A click in the gutter reports the line; Ctrl+click opens a web link under the mouse.
class ItemEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ItemEdit(QWidget* parent = nullptr);

    QStringList lines() const;
    // Replaces the text without counting as an edit by the user.
    void setLines(const QStringList& lines);
    void replaceLine(int line, const QString& text);
    QString lineText(int line) const;
    int lineAt(const QPoint& viewportPos) const;
    QRect lineRect(int line) const; // in viewport coordinates

    void setShowNumbers(bool show);
    bool showNumbers() const { return m_numbers; }
    void setGutterWidth(int width);
    int gutterWidth() const;
    void setCrossOut(bool crossOut);
    void setHeaders(bool headers);
    // Where the gutter's check marks come from: each line's own mark, or one for all lines
    // (the agenda shows its lines without marks).
    enum class Marks
    {
        FromText,
        AllChecked,
        AllOpen
    };
    void setMarks(Marks marks);
    // Which lines get the numbered-list picture (items with steps).
    void setStepsCheck(std::function<bool(const QString&)> hasSteps);

    bool isLoading() const { return m_loading; }

signals:
    void gutterClicked(int line);
    void lineDoubleClicked(int line);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class ItemGutter;
    void paintGutter(class QPaintEvent* event);
    void updateMargins();
    QString linkAt(const QPoint& viewportPos) const;

    QWidget* m_gutter;
    DoneHighlighter* m_highlighter;
    std::function<bool(const QString&)> m_hasSteps;
    int m_gutterWidth = 22;
    bool m_numbers = false;
    bool m_headers = false;
    bool m_loading = false;
    Marks m_marks = Marks::FromText;
};

} // namespace dayloom
