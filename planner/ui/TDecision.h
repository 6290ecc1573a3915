#pragma once

#include "planner/ui/TopicBookPage.h"

class QPlainTextEdit;
class QSplitter;

namespace dayloom {

class ItemEdit;

// The decisions book: per topic the reasons for and against side by side, the final
// decision below them, and four further lists ("Done", "NextStep", "Links", "Other") that
// have no page of their own yet and are kept as they were read.
class TDecision : public TopicBookPage
{
    Q_OBJECT

public:
    explicit TDecision(DayPageHost* host, QWidget* parent = nullptr);

    ItemEdit* reasonsFor() const { return m_plus; }
    ItemEdit* reasonsAgainst() const { return m_minus; }
    QPlainTextEdit* decision() const { return m_made; }

protected:
    QMap<QString, QString> shownTexts() const override;
    void showTexts(const QMap<QString, QString>& texts) override;
    QString titleFor(const QString& topic) const override { return topic + u'?'; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ItemEdit* m_plus;
    ItemEdit* m_minus;
    QPlainTextEdit* m_made;
    QMap<QString, QString> m_kept; // the lists without a page
};

} // namespace dayloom
