#pragma once

#include "planner/ui/TopicBookPage.h"

namespace dayloom {

class ItemEdit;

// The plans book: one checkable list ("todo") per topic. A click in the gutter or the
// check button marks a line done ("//" in front); "Sort" puts open lines first.
class TJournal : public TopicBookPage
{
    Q_OBJECT

public:
    explicit TJournal(DayPageHost* host, QWidget* parent = nullptr);

    ItemEdit* editor() const { return m_edit; }
    void toggleLine(int line);
    void toggleCaretLine();
    void sortList();

protected:
    QMap<QString, QString> shownTexts() const override;
    void showTexts(const QMap<QString, QString>& texts) override;
    QString titleFor(const QString& topic) const override { return topic; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ItemEdit* m_edit;
};

} // namespace dayloom
