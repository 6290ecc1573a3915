/*
 * Shows and edits the size and furnishings of one tank and turns them into calculated figures,
 * with two more pages for plumbing and wiring diagrams. A stacked widget holds the three pages,
 * and a row of exclusive buttons switches between them. Open reads the tank's inputs from the
 * aquariums profile file, shows them, runs a silent calculation and loads both diagrams. Each
 * calculation saves the inputs, asks TankPhysics for figures, writes them back and rebuilds the
 * report pages. Closing saves once, through closeEvent or the destructor, guarded by m_open and
 * m_closed. Diagrams are image files named after the tank and kind in the report image folder.
 */
#include "conditions/ui/TfrmPhysics.h"

#include "conditions/ui/ReflowRow.h"

#include "conditions/core/ReportPages.h"
#include "conditions/core/TConfig.h"
#include "foundation/SafeName.h"
#include "foundation/SaveResult.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

using namespace foundation;
using namespace platform;

namespace conditions {

using conditions::TankFigures;
using conditions::TankInputs;
namespace TankPhysics = conditions::TankPhysics;

namespace {
// Serves as the window caption and as the title of calculation warnings.
const QString Caption = QStringLiteral("Calculations");
constexpr int BasicFigures = 11; // "Internal Volume" .. "Pressure"; the rest is on "More"
// Bounds every whole-number spin box that allows negatives: -1000000 to 1000000.
constexpr int SpinLimit = 1000000;

// Appended to the frame's own style sheet. Its selectors match the object names set below
// (lblTank, cardTitle, lblProblem, lblSalt, pgPhysics) and the "unit" class property given by
// unitLabel.
QString physicsStyle()
{
    return QStringLiteral(
        "QPushButton { background: #FFFFFF; color: #1F3A4D; border: 1px solid #C9D3DC; border-radius: 5px;"
        " padding: 4px 12px; }"
        "QPushButton:hover { background: #EEF4FB; border-color: #8FB3DA; }"
        "QPushButton:checked { background: #DCE9F7; border-color: #8FB3DA; }"
        "QPushButton[primary=\"true\"] { background: #2D7FF9; color: #FFFFFF; border-color: #2468CC; }"
        "QLabel#lblTank { color: #1F3A4D; font-size: 14pt; font-weight: 600; }"
        "QLabel#cardTitle { color: #1F3A4D; font-weight: 600; }"
        "QLabel#lblProblem { color: #B3261E; }"
        "QLabel.unit { color: #5B6B78; }"
        "QLabel#lblSalt { color: #1F6F8B; font-weight: 600; }"
        "QStackedWidget#pgPhysics { background: transparent; }");
}

// Returns the card frame and hands back its column layout through the reference, so the caller can
// add rows under the heading.
QFrame* card(const QString& title, QWidget* parent, QVBoxLayout*& layout)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("card"));
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* heading = new QLabel(title, frame);
    heading->setObjectName(QStringLiteral("cardTitle"));
    layout->addWidget(heading);
    return frame;
}

QLabel* unitLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The "class" property lets the QLabel.unit style rule grey the label.
    label->setProperty("class", QStringLiteral("unit"));
    return label;
}

QDoubleSpinBox* decimalBox(const QString& name, int decimals, double low, double high, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setMaximumWidth(100);
    box->setDecimals(decimals);
    box->setRange(low, high);
    return box;
}

QSpinBox* wholeBox(const QString& name, int low, int high, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setMaximumWidth(100);
    box->setRange(low, high);
    return box;
}

QComboBox* listBox(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMaximumWidth(150);
    box->addItems(items);
    return box;
}

// Builds a label object name from a figure name by dropping spaces and dots, e.g. "Internal
// Volume" becomes "lblInternalVolume".
QString objectNameOf(const QString& figure)
{
    QString name = figure;
    name.remove(u' ');
    name.remove(u'.');
    return QStringLiteral("lbl") + name;
}
} // namespace

// The three page buttons are built in the same order as the pages added to m_pages, and index i is
// cast to Page. The Page values, the button names and the stack order must therefore line up.
TfrmPhysics::TfrmPhysics(const TPluginDir& dir, TConfig& config, TLevelLog* log, QWidget* parent)
    : ViewFrame(QStringLiteral("frmPhysics"), Caption, dir.PluginDir + QStringLiteral("Calculations.ico"), parent),
      m_dir(dir), m_config(config), m_log(log)
{
    auto* top = new QHBoxLayout();
    m_lblTank = new QLabel(this);
    m_lblTank->setObjectName(QStringLiteral("lblTank"));
    top->addWidget(m_lblTank);
    top->addStretch(1);
    QList<QPushButton*> pageButtons;
    const QStringList pageNames{QStringLiteral("Tank"), QStringLiteral("Plumbing"), QStringLiteral("Wiring")};
    for (int i = 0; i < pageNames.size(); ++i) {
        auto* b = button(pageNames[i], QStringLiteral("btn") + pageNames[i], this);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        top->addWidget(b);
        pageButtons.append(b);
        connect(b, &QPushButton::clicked, this, [this, i] { ShowPage(static_cast<Page>(i)); });
    }
    // The stack shows page 0 first, so its button starts checked.
    pageButtons.first()->setChecked(true);
    body()->addLayout(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgPhysics"));
    m_pages->addWidget(buildTankPage());
    // buildDiagramPage assigns m_flowRate and m_light through its reference parameter, so they can
    // only be named after these calls.
    m_pages->addWidget(buildDiagramPage(QStringLiteral("Plumbing"), m_flowRate, QStringLiteral("Gallons / Hour")));
    m_pages->addWidget(buildDiagramPage(QStringLiteral("Wiring"), m_light, QStringLiteral("Watts  / Hour")));
    m_flowRate->setObjectName(QStringLiteral("spFlowrate"));
    m_light->setObjectName(QStringLiteral("spLight"));
    body()->addWidget(scrolling(m_pages), 1);
    setStyleSheet(styleSheet() + physicsStyle());
}

// Saves and rebuilds reports only when the window was opened and no close has already done so, so
// each opened tank is saved once.
TfrmPhysics::~TfrmPhysics()
{
    // Freed with its host panel: the inputs are kept as a close keeps them.
    if (m_open && !m_closed) {
        saveInputs();
        rebuildReports();
    }
}

// Lays out the input card and the results card side by side in a ReflowRow and wires the shape
// combo and result buttons.
QWidget* TfrmPhysics::buildTankPage()
{
    auto* page = new ReflowRow(m_pages);
    QBoxLayout* row = page->row();
    row->setSpacing(14);

    QVBoxLayout* inputs = nullptr;
    auto* inputCard = card(QStringLiteral("Aquarium"), page, inputs);
    auto* shapeRow = new QHBoxLayout();
    m_cboShape = listBox(QStringLiteral("cboShape"), TankPhysics::shapes(), inputCard);
    shapeRow->addWidget(new QLabel(QStringLiteral("Shape"), inputCard));
    shapeRow->addWidget(m_cboShape);
    shapeRow->addStretch(1);
    inputs->addLayout(shapeRow);
    auto* shapeBox = new QHBoxLayout();
    m_imgShape = new QLabel(inputCard);
    m_imgShape->setObjectName(QStringLiteral("imgShape"));
    m_imgShape->setFixedSize(96, 96);
    m_imgShape->setAlignment(Qt::AlignCenter);
    shapeBox->addWidget(m_imgShape);
    m_pgShape = new QStackedWidget(inputCard);
    m_pgShape->setObjectName(QStringLiteral("pgShape"));
    // One shape page per shape, so m_pgShape, m_dimensions and m_sizedIn are all indexed by shape
    // number.
    for (int shape = 0; shape < TankPhysics::shapes().size(); ++shape)
        m_pgShape->addWidget(buildShapePage(shape));
    shapeBox->addWidget(m_pgShape, 1);
    inputs->addLayout(shapeBox);

    // Two columns of caption, field and unit, filled row by row.
    auto* form = new QGridLayout();
    form->setHorizontalSpacing(8);
    form->setColumnMinimumWidth(3, 6);
    int cell = 0;
    // Fills a two-column grid. Cell 0 goes to row 0 at column 0, cell 1 to row 0 at column 4 and
    // cell 2 to row 1 at column 0. Column 3 is the spacer. A non-empty unit key stores the unit
    // label for setUnitCaptions.
    auto addRow = [&](const QString& caption, QWidget* field, const QString& unitKey) {
        const int line = cell / 2;
        const int column = (cell % 2) * 4;
        form->addWidget(new QLabel(caption, inputCard), line, column);
        form->addWidget(field, line, column + 1);
        if (!unitKey.isEmpty()) {
            QLabel* unit = unitLabel(inputCard);
            m_unitLabels.insert(unitKey, unit);
            form->addWidget(unit, line, column + 2);
        }
        ++cell;
    };
    m_height = wholeBox(QStringLiteral("H"), -SpinLimit, SpinLimit, inputCard);
    m_level = decimalBox(QStringLiteral("level"), 2, 0, 100, inputCard);
    m_kind = listBox(QStringLiteral("TankKind"), TankPhysics::kinds(), inputCard);
    m_material = listBox(QStringLiteral("cboMaterial"), TankPhysics::materials(), inputCard);
    m_walls = decimalBox(QStringLiteral("Walls"), 2, 0, 100, inputCard);
    m_substrate = decimalBox(QStringLiteral("Substrate"), 1, 0, 100, inputCard);
    m_substrateType = listBox(QStringLiteral("cboSubstrateType"), TankPhysics::substrateTypes(), inputCard);
    m_extra = decimalBox(QStringLiteral("Extra"), 2, -100000, 100000, inputCard);
    m_extra->setToolTip(QStringLiteral("use to add sump / refugium"));
    m_rock = wholeBox(QStringLiteral("Rock"), 0, 100, inputCard);
    m_rockType = listBox(QStringLiteral("cboRockType"), TankPhysics::rockTypes(), inputCard);
    // The unit keys used here (H, level, Walls, Substrate, Rock, Extra) are the ones
    // setUnitCaptions looks up, so they must stay in step.
    addRow(QStringLiteral("Tank Height"), m_height, QStringLiteral("H"));
    addRow(QStringLiteral("Water Height"), m_level, QStringLiteral("level"));
    addRow(QStringLiteral("Walls"), m_walls, QStringLiteral("Walls"));
    addRow(QStringLiteral("Material"), m_material, QString());
    addRow(QStringLiteral("Substrate"), m_substrate, QStringLiteral("Substrate"));
    addRow(QStringLiteral("Substrate Type"), m_substrateType, QString());
    addRow(QStringLiteral("Rock"), m_rock, QStringLiteral("Rock"));
    addRow(QStringLiteral("Rock Type"), m_rockType, QString());
    addRow(QStringLiteral("Kind"), m_kind, QString());
    addRow(QStringLiteral("Extra Water"), m_extra, QStringLiteral("Extra"));
    inputs->addLayout(form);
    auto* hint = new QLabel(QStringLiteral("use to add sump / refugium"), inputCard);
    hint->setProperty("class", QStringLiteral("unit"));
    inputs->addWidget(hint);
    inputs->addStretch(1);
    // A fixed horizontal size keeps the input card from stretching, leaving spare width to the
    // results card.
    inputCard->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    row->addWidget(inputCard, 0, Qt::AlignTop);

    QVBoxLayout* results = nullptr;
    auto* resultCard = card(QStringLiteral("Figures"), page, results);
    m_results = new QStackedWidget(resultCard);
    m_results->setObjectName(QStringLiteral("pgResults"));
    auto* basic = new QWidget(m_results);
    auto* basicColumn = new QVBoxLayout(basic);
    auto* more = new QWidget(m_results);
    auto* moreColumn = new QVBoxLayout(more);
    for (QVBoxLayout* column : {basicColumn, moreColumn}) {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(5);
    }
    const QStringList names = TankPhysics::figureNames();
    // Names before BasicFigures go to the first results page and the rest to "More". Each label is
    // keyed by figure name for showFigures and FigureText.
    for (int i = 0; i < names.size(); ++i) {
        QWidget* holder = i < BasicFigures ? basic : more;
        auto* label = new QLabel(names[i] + QStringLiteral(": "), holder);
        label->setObjectName(objectNameOf(names[i]));
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        (i < BasicFigures ? basicColumn : moreColumn)->addWidget(label);
        m_figureLabels.insert(names[i], label);
    }
    m_salt = new QLabel(more);
    m_salt->setObjectName(QStringLiteral("lblSalt"));
    m_salt->setFixedWidth(180);
    m_salt->setWordWrap(true);
    moreColumn->addWidget(m_salt);
    basicColumn->addStretch(1);
    moreColumn->addStretch(1);
    m_results->addWidget(basic);
    m_results->addWidget(more);
    results->addWidget(m_results, 1);
    m_problem = new QLabel(resultCard);
    m_problem->setObjectName(QStringLiteral("lblProblem"));
    m_problem->setWordWrap(true);
    // Hidden until showFigures has a problem to show.
    m_problem->hide();
    results->addWidget(m_problem);
    auto* buttons = new QHBoxLayout();
    auto* calculate = button(QStringLiteral("Calculate"), QStringLiteral("btnCalculate"), resultCard, true);
    auto* moreButton = button(QStringLiteral("More"), QStringLiteral("btnMore"), resultCard);
    auto* back = button(QStringLiteral("Back"), QStringLiteral("btnBack"), resultCard);
    buttons->addWidget(calculate);
    buttons->addWidget(moreButton);
    buttons->addWidget(back);
    buttons->addStretch(1);
    results->addLayout(buttons);
    row->addWidget(resultCard, 1, Qt::AlignTop);

    // A programmatic setCurrentIndex to the index already shown emits no change signal, which is
    // why showInputs also calls shapeChanged itself.
    connect(m_cboShape, &QComboBox::currentIndexChanged, this, &TfrmPhysics::shapeChanged);
    // A click reports save failures and problems in dialogs. Open calls with false to stay quiet.
    connect(calculate, &QPushButton::clicked, this, [this] { CalculateClick(true); });
    connect(moreButton, &QPushButton::clicked, this, &TfrmPhysics::MoreClick);
    connect(back, &QPushButton::clicked, this, &TfrmPhysics::BackClick);
    return page;
}

// Each dimension box is named "sp<Key>_<shape>" and captioned with its letter and caption. The
// page's boxes are appended to m_dimensions at this shape's index.
QWidget* TfrmPhysics::buildShapePage(int shape)
{
    auto* page = new QWidget(m_pgShape);
    auto* form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    QMap<QString, QSpinBox*> boxes;
    for (const TankPhysics::DimensionInput& input : TankPhysics::inputsOf(shape)) {
        QSpinBox* box = wholeBox(QStringLiteral("sp%1_%2").arg(input.Key).arg(shape), -SpinLimit, SpinLimit, page);
        form->addRow(input.Letter + QStringLiteral("  ") + input.Caption, box);
        boxes.insert(input.Key, box);
    }
    auto* sizedIn = new QLabel(page);
    sizedIn->setProperty("class", QStringLiteral("unit"));
    form->addRow(sizedIn);
    m_sizedIn.append(sizedIn);
    m_dimensions.append(boxes);
    return page;
}

// Builds a diagram card with an amount spin box handed back through amount, left unnamed for the
// caller to name. The picture label is stored under kind for loadDiagram.
QWidget* TfrmPhysics::buildDiagramPage(const QString& kind, QSpinBox*& amount, const QString& amountUnit)
{
    auto* page = new QWidget(m_pages);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* inside = nullptr;
    auto* frame = card(kind + QStringLiteral(" Diagram"), page, inside);
    auto* amountRow = new QHBoxLayout();
    amountRow->addWidget(new QLabel(
        kind == QLatin1String("Plumbing") ? QStringLiteral("Total flow rate") : QStringLiteral("Power use"), frame));
    amount = wholeBox(QString(), 0, SpinLimit, frame);
    amountRow->addWidget(amount);
    auto* unit = unitLabel(frame);
    unit->setText(amountUnit);
    amountRow->addWidget(unit);
    amountRow->addStretch(1);
    inside->addLayout(amountRow);
    auto* picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("img") + kind);
    picture->setMinimumSize(320, 220);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral("background: #FFFFFF; border: 1px dashed #C9D3DC; color: #8795A1;"));
    inside->addWidget(picture, 1);
    m_diagrams.insert(kind, picture);
    auto* buttons = new QHBoxLayout();
    auto* change = button(QStringLiteral("change"), QStringLiteral("btnChange") + kind, frame);
    auto* clear = button(QStringLiteral("clear"), QStringLiteral("btnClear") + kind, frame);
    buttons->addWidget(change);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    inside->addLayout(buttons);
    column->addWidget(frame, 1);
    connect(change, &QPushButton::clicked, this, [this, kind] { ChangeDiagramClick(kind); });
    connect(clear, &QPushButton::clicked, this, [this, kind] { ClearDiagramClick(kind); });
    return page;
}

// The tank is set first so the profile section and the diagram files read below belong to it. The
// config is reloaded so unit captions and the calculation use the current metric, currency and
// price settings.
void TfrmPhysics::Open(const QString& tankName)
{
    setTank(tankName);
    m_config.Load();
    m_lblTank->setText(tankName + QStringLiteral(" Calculations"));
    showInputs(TankPhysics::read(ProfileFile(m_dir.AquariumsIniFile), section()));
    setUnitCaptions();
    // Marks the window open before calculating, so a later close or destruction saves these
    // inputs.
    m_open = true;
    // Runs quietly on every open, which also saves the inputs back, rewrites the figures and
    // rebuilds the reports.
    CalculateClick(false);
    loadDiagram(QStringLiteral("Plumbing"));
    loadDiagram(QStringLiteral("Wiring"));
}

void TfrmPhysics::showInputs(const TankInputs& t)
{
    // Selects the shape, then calls shapeChanged directly so the shape page and picture update
    // even when the index is unchanged.
    m_cboShape->setCurrentIndex(t.Shape);
    shapeChanged(t.Shape);
    // Fills the boxes of every shape, not only the selected one, so switching shape shows the
    // stored values.
    for (QMap<QString, QSpinBox*>& boxes : m_dimensions)
        for (auto it = boxes.begin(); it != boxes.end(); ++it)
            it.value()->setValue(t.dimension(it.key()));
    m_height->setValue(t.Height);
    m_level->setValue(t.Level);
    m_kind->setCurrentText(t.Kind);
    m_material->setCurrentText(t.Material);
    m_walls->setValue(t.Walls);
    m_substrate->setValue(t.Substrate);
    m_substrateType->setCurrentText(t.SubstrateType);
    m_rock->setValue(t.Rock);
    // An unknown rock type gives indexOf -1, which is raised to 0 and so selects the first type.
    m_rockType->setCurrentIndex(std::max<int>(0, TankPhysics::rockTypes().indexOf(t.RockType)));
    m_extra->setValue(t.Extra);
    m_flowRate->setValue(t.FlowRate);
    m_light->setValue(t.Light);
}

// Collects only the current shape's dimensions. For index -1, value() returns an empty map and no
// dimensions are added.
TankInputs TfrmPhysics::Inputs() const
{
    TankInputs t;
    t.Shape = m_cboShape->currentIndex();
    const QMap<QString, QSpinBox*> boxes = m_dimensions.value(t.Shape);
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
        t.Dimensions.insert(it.key(), it.value()->value());
    t.Height = m_height->value();
    t.Level = m_level->value();
    t.Kind = m_kind->currentText();
    t.Material = m_material->currentText();
    t.Walls = m_walls->value();
    t.Substrate = m_substrate->value();
    t.SubstrateType = m_substrateType->currentText();
    t.Rock = m_rock->value();
    t.RockType = m_rockType->currentText();
    t.Extra = m_extra->value();
    t.FlowRate = m_flowRate->value();
    t.Light = m_light->value();
    return t;
}

void TfrmPhysics::shapeChanged(int shape)
{
    // A cleared combo reports -1, which is ignored.
    if (shape < 0)
        return;
    m_pgShape->setCurrentIndex(shape);
    // The picture name is the shape name with spaces turned into dashes, e.g. "A B" becomes
    // "A-B.gif". It is looked up in the report theme folder first, then in the default report
    // folder.
    QString picture = TankPhysics::shapes().value(shape);
    picture.replace(u' ', u'-');
    QString file = m_dir.ReportDir + QStringLiteral("theme/") + picture + QStringLiteral(".gif");
    if (!QFileInfo::exists(file))
        file = m_dir.DefaultReportDir + QStringLiteral("/theme/") + picture + QStringLiteral(".gif");
    const QPixmap pixmap(file);
    // A missing or unreadable picture gives a null pixmap and clears the image. Others are fitted
    // into 96 by 96.
    m_imgShape->setPixmap(pixmap.isNull() ? QPixmap()
                                          : pixmap.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmPhysics::setUnitCaptions()
{
    // Every unit caption follows the config's Metric flag, including the "sized in" note on each
    // shape page.
    const bool metric = m_config.Metric;
    m_unitLabels.value(QStringLiteral("H"))->setText(metric ? QStringLiteral("cm high") : QStringLiteral("inches"));
    m_unitLabels.value(QStringLiteral("level"))->setText(metric ? QStringLiteral("cm high") : QStringLiteral("inches"));
    m_unitLabels.value(QStringLiteral("Walls"))
        ->setText(metric ? QStringLiteral("cm thick") : QStringLiteral("inches thick"));
    m_unitLabels.value(QStringLiteral("Substrate"))
        ->setText(metric ? QStringLiteral("cm deep") : QStringLiteral("inches deep"));
    m_unitLabels.value(QStringLiteral("Rock"))->setText(metric ? QStringLiteral("kg") : QStringLiteral("lbs"));
    m_unitLabels.value(QStringLiteral("Extra"))->setText(metric ? QStringLiteral("litres") : QStringLiteral("gallons"));
    for (QLabel* label : m_sizedIn)
        label->setText(metric ? QStringLiteral("(sized in centimeters)") : QStringLiteral("(sized in inches)"));
}

// Writes the current inputs into this tank's section and returns false after logging when the
// write fails.
bool TfrmPhysics::saveInputs()
{
    ProfileFile ini(m_dir.AquariumsIniFile);
    if (TankPhysics::writeInputs(ini, section(), Inputs()))
        return true;
    if (m_log)
        m_log->Error(SaveResult::failed(m_dir.AquariumsIniFile).message());
    return false;
}

void TfrmPhysics::rebuildReports()
{
    ReportPages pages(m_dir, m_log);
    // A failed rebuild is only logged and never shown to the user.
    if (!pages.Calculations() && m_log)
        m_log->Error(QStringLiteral("Calculation pages not written: ") + pages.lastError());
}

void TfrmPhysics::CalculateClick(bool tellProblems)
{
    try {
        // The inputs are saved before calculating, so they are kept even when the calculation
        // reports a problem or throws.
        const bool saved = saveInputs();
        if (!saved && tellProblems)
            Dialogs::instance().error(SaveResult::failed(m_dir.AquariumsIniFile).message());
        // A result with a problem does not replace m_figures. Only its text is copied, so the old
        // numbers are shown and written again below.
        TankFigures figures = TankPhysics::calculate(Inputs(), m_config.Metric, m_config.Currency, m_config.KwHPrice);
        if (figures.Problem.isEmpty())
            m_figures = figures;
        else
            m_figures.Problem = figures.Problem; // the previous figures stay on screen and on disk
        showFigures();
        ProfileFile ini(m_dir.AquariumsIniFile);
        if (!TankPhysics::writeFigures(ini, section(), m_figures) && m_log)
            m_log->Error(SaveResult::failed(m_dir.AquariumsIniFile).message());
        // Reports are rebuilt after every calculation, so they match the saved figures.
        rebuildReports();
        if (!m_figures.Problem.isEmpty() && tellProblems)
            Dialogs::instance().message(Dialogs::Warning, Caption, m_figures.Problem);
    } catch (const std::exception& e) {
        if (m_log)
            m_log->Error(QStringLiteral("Calculate: ") + QString::fromLocal8Bit(e.what()));
        Dialogs::instance().error(QStringLiteral("Error calculating this shape"));
    }
}

void TfrmPhysics::showFigures()
{
    for (auto it = m_figureLabels.begin(); it != m_figureLabels.end(); ++it) {
        const conditions::TankFigure* f = m_figures.find(it.key());
        // A figure with ShownValue "120" and shownUnit "litres" reads "Internal Volume: 120
        // litres". A name without a figure shows only "Internal Volume: ".
        it.value()->setText(f ? f->Name + QStringLiteral(": ") + f->ShownValue + u' ' + f->shownUnit
                              : it.key() + QStringLiteral(": "));
    }
    m_salt->setText(m_figures.SaltLine);
    m_salt->setVisible(!m_figures.SaltLine.isEmpty());
    m_problem->setText(m_figures.Problem);
    m_problem->setVisible(!m_figures.Problem.isEmpty());
}

// Returns the label's shown text, or an empty string for a name that has no label.
QString TfrmPhysics::FigureText(const QString& name) const
{
    const QLabel* label = m_figureLabels.value(name);
    return label ? label->text() : QString();
}

void TfrmPhysics::ShowPage(Page page)
{
    m_pages->setCurrentIndex(page);
    const QStringList names{QStringLiteral("btnTank"), QStringLiteral("btnPlumbing"), QStringLiteral("btnWiring")};
    // Checking the button keeps the button row in step when the page is changed from code rather
    // than by a click.
    if (auto* b = findChild<QPushButton*>(names.value(page)))
        b->setChecked(true);
}

void TfrmPhysics::MoreClick()
{
    // Recalculates with dialogs on before switching to the second results page, so "More" never
    // shows stale figures.
    CalculateClick(true);
    m_results->setCurrentIndex(1);
}

void TfrmPhysics::BackClick()
{
    m_results->setCurrentIndex(0);
}

QString TfrmPhysics::diagramFile(const QString& kind, const QString& suffix) const
{
    // The file is "<tank>-<kind><suffix>" in the report image folder, e.g. "Reef-Plumbing.jpg". An
    // empty result means the tank name cannot form a file name, and it is logged.
    const QString file = SafeName::childPath(m_dir.ReportImageDir, tank() + u'-' + kind + suffix);
    if (file.isEmpty() && m_log)
        m_log->Error(QStringLiteral("Tank name cannot be a file name, no diagram: ") + tank());
    return file;
}

void TfrmPhysics::loadDiagram(const QString& kind)
{
    QLabel* label = m_diagrams.value(kind);
    QString file = diagramFile(kind, QStringLiteral(".jpg"));
    // A .jpg is preferred. The .gif is tried only when no .jpg exists.
    if (!file.isEmpty() && !QFileInfo::exists(file))
        file = diagramFile(kind, QStringLiteral(".gif"));
    const QPixmap picture(file.isEmpty() ? QString() : file);
    // An empty path or an unreadable file leaves a text placeholder in place of a picture.
    if (picture.isNull()) {
        label->setPixmap(QPixmap());
        label->setText(QStringLiteral("No ") + kind.toLower() + QStringLiteral(" diagram"));
        return;
    }
    label->setText(QString());
    // Pictures larger than 480 by 320 are scaled down keeping their aspect ratio. Smaller ones are
    // shown at their own size.
    label->setPixmap(picture.width() > 480 || picture.height() > 320
                         ? picture.scaled(480, 320, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         : picture);
}

void TfrmPhysics::ChangeDiagramClick(const QString& kind)
{
    const QString chosen = Dialogs::instance().openFileName(QStringLiteral("Select an Image"), QString(),
                                                            QStringLiteral("Jpeg Files (*.jpg *.JPG);;"
                                                                           "GIF Files (*.gif *.GIF)"));
    // A cancelled dialog returns an empty name and changes nothing.
    if (chosen.isEmpty())
        return;
    // The suffix is lower-cased, so "x.JPG" is stored as ".jpg" and matches what loadDiagram looks
    // for.
    const QString suffix = u'.' + QFileInfo(chosen).suffix().toLower();
    const QString target = diagramFile(kind, suffix);
    QFile source(chosen);
    if (target.isEmpty() || !source.open(QIODevice::ReadOnly))
        return; // the old picture stays
    // The chosen file's bytes are copied unchanged. A failed write is shown and leaves the other
    // picture kind in place.
    if (const SaveResult saved = TextFile::writeBytes(target, source.readAll()); !saved) {
        Dialogs::instance().error(saved.message());
        return;
    }
    // The other kind of picture would win over the new one on the report page.
    const QString other =
        diagramFile(kind, suffix == QLatin1String(".jpg") ? QStringLiteral(".gif") : QStringLiteral(".jpg"));
    if (!other.isEmpty())
        QFile::remove(other);
    loadDiagram(kind);
    rebuildReports();
}

void TfrmPhysics::ClearDiagramClick(const QString& kind)
{
    // Both kinds are removed. A file that does not exist simply fails to remove, and the label
    // then shows its placeholder.
    for (const QString& suffix : {QStringLiteral(".gif"), QStringLiteral(".jpg")}) {
        const QString file = diagramFile(kind, suffix);
        if (!file.isEmpty())
            QFile::remove(file);
    }
    loadDiagram(kind);
    rebuildReports();
}

void TfrmPhysics::closeEvent(QCloseEvent* event)
{
    // m_closed is set before saving so the destructor does not save a second time.
    if (m_open && !m_closed) {
        m_closed = true;
        saveInputs();
        rebuildReports();
    }
    ViewFrame::closeEvent(event);
}

} // namespace conditions
