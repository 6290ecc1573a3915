/*
 * Gives the planner its shared look. apply sets the Fusion style and one application-wide style
 * sheet. Its rules select widgets by object name, such as dayHeader, or by dynamic properties,
 * such as weekend and today. A widget takes on a look by setting the matching object name or
 * property. pageHeading builds the large bold title label used at the top of pages.
 */
#include "planner/ui/PlannerStyle.h"

#include "platform/ui/Tones.h"

#include <QApplication>
#include <QLabel>

namespace dayloom {

namespace PlannerStyle {
void apply(QApplication& app)
{
    // Fusion draws widgets the same way on every platform, so the style sheet colours look alike
    // everywhere.
    app.setStyle(QStringLiteral("Fusion"));
    // Rules on [weekend="true"] and [today="true"] match dynamic properties. Qt applies them when
    // a widget is polished, so a widget that changes such a property needs a repolish before its
    // look changes.
    app.setStyleSheet(QStringLiteral(R"(
QMainWindow { background: #eef2f5; }
#projectStrip, #generalStrip { background: #d5dde3; }
TMyEdit { background: white; }
TMyEdit[weekend="true"] { background: rgb(255,255,240); }
#dayHeader { background: #f6f8fa; border-bottom: 1px solid #e1e6ea; }
#dayHeader[weekend="true"] { background: #fbf8e6; }
#dayHeader[today="true"] { background: #e3f1f6; border-bottom: 2px solid #1f6f8b; }
#dayNumber { color: #1f6f8b; }
#weekday { color: #33414d; }
#monthYear { color: #7b8893; }
#timerCaption { color: #c0392b; font-weight: bold; }
#dayToolbar { background: #f6f8fa; border-bottom: 1px solid #e1e6ea; }
#showAllCategories { color: #1f6f8b; border: none; border-top: 1px solid #e8ecef; padding: 3px;
                     font-size: 8pt; text-align: center; }
#showAllCategories:hover { background: #eef5f8; }
#projectList { background: #f7f9fa; border-right: 1px solid #dde3e8; }
#bottomBar { background: #f2f5f7; border-top: 1px solid #dde3e8; }
#hintLine { color: #6c7a86; }
#topBar QToolButton { color: white; border: none; border-radius: 6px; padding: 2px 6px; font-size: 9pt; }
#topBar QToolButton:hover { background: rgba(255,255,255,0.16); }
#topBar #previousWeek, #topBar #nextWeek { font-weight: bold; font-size: 12pt; min-width: 22px; }
#topBar QDateEdit { background: white; color: #1d262d; border: none; border-radius: 4px; padding: 4px 8px; font-size: 10pt; }
#categoryLabel { color: #bfe3ee; font-size: 9pt; }
#heading { color: white; font-size: 15pt; font-weight: bold; }
)"));
}
QLabel* pageHeading(const QString& objectName, QWidget* parent)
{
    auto* heading = new QLabel(parent);
    // Page code passes a unique name, for example the note kind's name plus "Heading".
    heading->setObjectName(objectName);
    QFont big = heading->font();
    // Five points above the label's default, so a 9-point default becomes 14.
    big.setPointSize(big.pointSize() + 5);
    big.setBold(true);
    heading->setFont(big);
    // The colour rule comes from Tones::textRule, given the label's palette and this colour.
    heading->setStyleSheet(platform::Tones::textRule(heading->palette(), QColor(0x2f, 0x48, 0x58)));
    return heading;
}

} // namespace PlannerStyle

} // namespace dayloom
