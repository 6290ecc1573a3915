/*
 * Drives the tank calculations view through its real widgets against a private data root, then
 * checks what the view shows and what it writes. Each test calls open(), which builds a new host
 * panel, a TConfig and a TfrmPhysics inside it. The test then sets spin boxes and combo boxes by
 * object name and clicks buttons. It reads the results back from the figure texts, from the tank's
 * section in the aquariums ini file, and from the generated HTML report pages. init() resets the
 * unit system to Metric and cleanup() deletes the ini file, so each test starts with no stored
 * tank.
 */
#include "conditions/core/TConfig.h"
#include "conditions/ui/TfrmPhysics.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace conditions;
using namespace foundation;
using namespace platform;

// The "Calculations" view driven through its widgets against a private data root.
class TestPhysics : public QObject
{
    Q_OBJECT

    std::unique_ptr<TPluginDir> dir;
    // Built once in initTestCase and shared by every test, so its log folder comes from the same
    // data root.
    std::unique_ptr<TLevelLog> log;
    // Remade on every open(), after any setUnits() call, so each opened view sees the unit system
    // written for that test.
    std::unique_ptr<TConfig> config;
    // Host panel that owns the view as a Qt child; replacing or resetting it also deletes the view
    // it holds.
    std::unique_ptr<QWidget> panel;
    // Not owned here; it points into panel and becomes dangling once panel is reset, which is why
    // cleanup clears it.
    TfrmPhysics* window = nullptr;

    // Writes the unit system into the Application section of the app ini file; open() must come
    // after this call for the value to be seen.
    void setUnits(const QString& units) { ProfileFile(dir->AppIniFile).writeString("Application", "Units", units); }
    TfrmPhysics* open(const QString& tank, const QSize& size = QSize(900, 620))
    {
        // Assigning a new panel destroys the previous one and with it the previous view, so a
        // second open() of the same tank rereads everything from disk.
        panel = std::make_unique<QWidget>();
        panel->resize(size);
        config = std::make_unique<TConfig>(*dir);
        // The view is parented to the panel, so it gets the panel's size and is deleted along with
        // it.
        window = new TfrmPhysics(*dir, *config, log.get(), panel.get());
        window->setGeometry(panel->rect());
        // Open() runs before show(), so the tank's stored values and defaults are in place before
        // the first paint.
        window->Open(tank);
        window->show();
        panel->show();
        return window;
    }
    // Looks up widgets by object name; a name that does not exist yields null, and the following
    // call will then fail.
    template <typename T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    void click(const QString& name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    QString value(const QString& tank, const QString& key) const
    {
        // The "missing" default lets a test tell a key that was never written apart from one that
        // was written empty.
        return ProfileFile(dir->AquariumsIniFile).readString("Tank_" + tank, key, "missing");
    }
    // The example tank: 60 x 30 x 40 cm glass, walls 0.5, water 35 cm.
    void enterExampleTank()
    {
        // Shape index 0 is the page whose spin boxes end in "_0"; the other shapes use their own
        // index as the suffix, as with spBack_3.
        find<QComboBox>("cboShape")->setCurrentIndex(0);
        find<QSpinBox>("spBack_0")->setValue(60);
        find<QSpinBox>("spWidth_0")->setValue(30);
        find<QSpinBox>("H")->setValue(40);
        find<QDoubleSpinBox>("level")->setValue(35);
        find<QDoubleSpinBox>("Walls")->setValue(0.5);
    }
    static void shot(QWidget* w, const QString& name) { QVERIFY(Screenshot::save(*w, name)); }

private slots:
    // Runs once: the log and the tank-name list in the app ini ("Reef,Lagoon") must exist before
    // any view is opened.
    void initTestCase()
    {
        dir = std::make_unique<TPluginDir>(QStringLiteral(STAGE_DIR), QStringLiteral("Conditions"));
        dir->SetDataRoot(QString());
        log = std::make_unique<TLevelLog>(dir->LogDir, QStringLiteral("Conditions"));
        QDir().mkpath(dir->ConfigDir);
        ProfileFile(dir->AppIniFile).writeString("Application", "TaskLocations", "Reef,Lagoon");
    }
    // Data-driven tests switch to US, so every test is put back to Metric here.
    void init() { setUnits("Metric"); }
    void cleanup()
    {
        panel.reset();
        window = nullptr;
        // Removing the aquariums ini gives the next test no stored tanks, so its defaults and
        // figures start from zero.
        QFile::remove(dir->AquariumsIniFile);
    }

    // A tank that has never been calculated is opened. Opening alone must write the default shape,
    // kind and a zero volume with its unit. It must also produce both report pages and a shape
    // picture.
    void openingWritesDefaultsFiguresAndPages()
    {
        open("Lagoon");
        QCOMPARE(find<QLabel>("lblTank")->text(), QString("Lagoon Calculations"));
        QCOMPARE(value("Lagoon", "Shape"), QString("Rectangular"));
        QCOMPARE(value("Lagoon", "Kind"), QString("Freshwater"));
        QCOMPARE(value("Lagoon", "Water Volume"), QString("0"));
        QCOMPARE(value("Lagoon", "Water Volume_units"), QString("litres"));
        QVERIFY(QFileInfo::exists(dir->ReportDir + "Lagoon-calculations.html"));
        QVERIFY(QFileInfo::exists(dir->ReportDir + "calculations.html"));
        QVERIFY(!find<QLabel>("imgShape")->pixmap().isNull());
    }

    // Scripted dialogs collect any message box instead of showing it, so the final check proves
    // the valid example raised none.
    void calculateShowsAndStoresTheFigures()
    {
        ScopedScriptedDialogs dialogs;
        open("Reef");
        enterExampleTank();
        click("btnCalculate");
        QCOMPARE(window->FigureText("Internal Volume"), QString("Internal Volume: 68 litres"));
        QCOMPARE(window->FigureText("Water Volume"), QString("Water Volume: 59 litres"));
        QCOMPARE(window->FigureText("Empty Weight"), QString("Empty Weight: 9 kg"));
        QCOMPARE(window->FigureText("Total Tank Weight"), QString("Total Tank Weight: 68 kg"));
        QCOMPARE(window->FigureText("Pressure"), QString("Pressure:  398 kg / sq metre"));
        QCOMPARE(value("Reef", "Back"), QString("60"));
        // The water level is stored with two decimals while the whole-number dimensions and
        // figures are stored as integers.
        QCOMPARE(value("Reef", "Level"), QString("35.00"));
        QCOMPARE(value("Reef", "Total Tank Weight"), QString("68"));
        QCOMPARE(value("Reef", "Pressure"), QString("398"));
        const QString page = TextFile::read(dir->ReportDir + "Reef-calculations.html").value_or(QString());
        QVERIFY2(page.contains("<tr><td><b>Water Volume:<b></td><td>59 litres</td></tr>"), qPrintable(page));
        QVERIFY(dialogs.messages.isEmpty());
        // Opened again, the tank comes back as it was left.
        open("Reef");
        QCOMPARE(find<QSpinBox>("spBack_0")->value(), 60);
        QCOMPARE(find<QDoubleSpinBox>("level")->value(), 35.0);
        QCOMPARE(window->FigureText("Water Volume"), QString("Water Volume: 59 litres"));
    }

    // Each row pairs a unit system with the wall caption, an extra caption and the water volume
    // that the unit system must produce.
    void unitCaptionsFollowTheUnitSystem_data()
    {
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("thick");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("volume");
        QTest::newRow("metric") << "Metric"
                                << "cm thick"
                                << "litres"
                                << "Water Volume: 59 litres";
        QTest::newRow("US") << "US"
                            << "inches thick"
                            << "gallons"
                            << "Water Volume: 15 gallons";
    }
    void unitCaptionsFollowTheUnitSystem()
    {
        QFETCH(QString, units);
        QFETCH(QString, thick);
        QFETCH(QString, extra);
        QFETCH(QString, volume);
        setUnits(units);
        open("Reef");
        enterExampleTank();
        // In US units the same tank is given as 24 x 12 x 16 inches, level 13 and walls 0.25. This
        // should give 15 gallons instead of the metric 59 litres.
        if (units == "US") {
            find<QSpinBox>("spBack_0")->setValue(24);
            find<QSpinBox>("spWidth_0")->setValue(12);
            find<QSpinBox>("H")->setValue(16);
            find<QDoubleSpinBox>("level")->setValue(13);
            find<QDoubleSpinBox>("Walls")->setValue(0.25);
        }
        find<QComboBox>("TankKind")->setCurrentText("Reef");
        click("btnCalculate");
        // Gathers the text of every label in the view, so a caption is found wherever the layout
        // puts it.
        QStringList units2;
        for (QLabel* l : window->findChildren<QLabel*>())
            units2.append(l->text());
        QVERIFY(units2.contains(thick));
        QVERIFY(units2.contains(extra));
        QCOMPARE(window->FigureText("Water Volume"), volume);
        // btnMore switches to the salt page; btnBack must return the results stack to page 0.
        click("btnMore");
        QVERIFY(find<QLabel>("lblSalt")->isVisible());
        QVERIFY(find<QLabel>("lblSalt")->text().endsWith("of salt mix for 35ppt Salinity"));
        click("btnBack");
        QCOMPARE(find<QStackedWidget>("pgResults")->currentIndex(), 0);
    }

    // Each row changes one input from the valid example: a level of 41 above the height of 40,
    // walls of 15.5 past half the 30 width, a width of 1000000 above 10000, and a negative width.
    void inputsThatAreNoTankSaySo_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("walls");
        QTest::addColumn<QString>("problem");
        QTest::newRow("level above the height") << 30 << 41.0 << 0.5 << "The water height is above the tank height.";
        QTest::newRow("walls thicker than half") << 30 << 35.0 << 15.5 << "The walls are thicker than half the tank.";
        QTest::newRow("enormous") << 1000000 << 35.0 << 0.5 << "A tank dimension cannot be larger than 10000.";
        QTest::newRow("negative") << -30 << 35.0 << 0.5 << "A tank dimension cannot be negative.";
    }

    // Shape index 3 with a zero front edge is still a valid tank. It must give a positive volume
    // and no problem text.
    void cornerPentagonWithoutFront()
    {
        ScopedScriptedDialogs dialogs;
        open("Reef");
        find<QComboBox>("cboShape")->setCurrentIndex(3);
        find<QSpinBox>("spBack_3")->setValue(60);
        find<QSpinBox>("spFront_3")->setValue(0);
        find<QSpinBox>("spSide_3")->setValue(40);
        find<QSpinBox>("H")->setValue(40);
        find<QDoubleSpinBox>("level")->setValue(35);
        find<QDoubleSpinBox>("Walls")->setValue(0.5);
        click("btnCalculate");
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(find<QLabel>("lblProblem")->isHidden());
        QVERIFY(value("Reef", "Water Volume").toInt() > 0);
        QCOMPARE(value("Reef", "Internal Volume_units"), QString("litres"));
    }
    void inputsThatAreNoTankSaySo()
    {
        QFETCH(int, width);
        QFETCH(double, level);
        QFETCH(double, walls);
        QFETCH(QString, problem);
        ScopedScriptedDialogs dialogs;
        open("Reef");
        enterExampleTank();
        click("btnCalculate");
        // A valid calculation comes first, so the test can show that the figures from the last
        // good tank survive the failed one.
        QCOMPARE(window->FigureText("Water Volume"), QString("Water Volume: 59 litres"));
        find<QSpinBox>("spWidth_0")->setValue(width);
        find<QDoubleSpinBox>("level")->setValue(level);
        find<QDoubleSpinBox>("Walls")->setValue(walls);
        click("btnCalculate");
        // Exactly one message box must appear, and the same text must also stay on the problem
        // label.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().text, problem);
        QCOMPARE(find<QLabel>("lblProblem")->text(), problem);
        // The figures of the last tank stay, on the page and with their units on disk.
        QCOMPARE(window->FigureText("Water Volume"), QString("Water Volume: 59 litres"));
        QCOMPARE(value("Reef", "Water Volume"), QString("59"));
        QCOMPARE(value("Reef", "Internal Volume_units"), QString("litres"));
        QCOMPARE(value("Reef", "Width"), QString::number(width)); // what was typed is kept
        const QString text = TextFile::read(dir->AquariumsIniFile).value_or(QString());
        // Bad inputs must not leave any non-finite number in the ini file. This is checked in
        // lowercase for "nan" in any case and for "inf".
        QVERIFY(!text.contains("nan", Qt::CaseInsensitive) && !text.contains("inf"));
        // Opening the page again tells it on the page, without a box.
        dialogs.messages.clear();
        open("Reef");
        QCOMPARE(find<QLabel>("lblProblem")->text(), problem);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // The page the host gives a view in its first window (821 x 608) scrolls rather than cut.
    void fitsTheHostsFirstWindow_data()
    {
        QTest::addColumn<QString>("units");
        QTest::newRow("metric") << "Metric";
        QTest::newRow("US") << "US";
    }
    void fitsTheHostsFirstWindow()
    {
        QFETCH(QString, units);
        setUnits(units);
        // A 620 x 500 panel is smaller than the view's content, so the page is expected to scroll
        // instead of squeezing its widgets.
        open("Reef", QSize(620, 500));
        enterExampleTank();
        find<QComboBox>("TankKind")->setCurrentText("Reef");
        click("btnCalculate");
        QApplication::processEvents();
        QVERIFY(Screenshot::save(*panel, "conditions-calculations-host-default-" + units + ".png"));
        // LayoutCheck lists the widgets drawn smaller than they need; any entry fails the test and
        // is printed.
        const QStringList squeezed = LayoutCheck::squeezed(*window);
        QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join(u'\n')));
        auto* scroll = find<QScrollArea>("pgPhysicsScroll");
        QVERIFY(scroll);
        // Scrolling to the maximum takes the second screenshot from the bottom of the page.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(Screenshot::save(*panel, "conditions-calculations-host-default-" + units + "-end.png"));
    }

    // The plumbing diagram is picked from a file, then replaced, then cleared. The test follows
    // the copied image, the label picture and the report page through each step.
    void diagramsAreCopiedShownAndCleared()
    {
        ScopedScriptedDialogs dialogs;
        QTemporaryDir pictures;
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The picked file has an upper-case .JPG extension, while the copy is expected with a
        // lower-case .jpg under the tank's name.
        const QString picked = pictures.filePath("pipes.JPG");
        QVERIFY(image.save(picked, "JPG"));
        open("Reef");
        window->ShowPage(TfrmPhysics::PlumbingPage);
        dialogs.queueFileName(picked);
        click("btnChangePlumbing");
        const QString copied = dir->ReportImageDir + "Reef-Plumbing.jpg";
        QVERIFY(QFileInfo::exists(copied));
        QVERIFY(!find<QLabel>("imgPlumbing")->pixmap().isNull());
        QVERIFY(TextFile::read(dir->ReportDir + "Reef-calculations.html")
                    .value_or(QString())
                    .contains("<h3>Plumbing Diagram </h3> <img src=\"images/Reef-Plumbing.jpg\" border=0 >"));
        shot(panel.get(), "conditions-calculations-plumbing.png");
        // Cancelling the dialog leaves the picture.
        click("btnChangePlumbing");
        QVERIFY(QFileInfo::exists(copied));
        click("btnClearPlumbing");
        QVERIFY(!QFileInfo::exists(copied));
        QVERIFY(find<QLabel>("imgPlumbing")->pixmap().isNull());
        QVERIFY(!TextFile::read(dir->ReportDir + "Reef-calculations.html").value_or(QString()).contains("Plumbing"));
    }

    void closingKeepsTheInputs_data()
    {
        // The "panel freed" row deletes the view through its parent without a close() call. The
        // inputs must still reach the ini file.
        QTest::addColumn<bool>("panelGoes"); // freed with the host's panel instead of closed
        QTest::newRow("closed") << false;
        QTest::newRow("panel freed") << true;
    }
    void closingKeepsTheInputs()
    {
        QFETCH(bool, panelGoes);
        open("Reef");
        window->ShowPage(TfrmPhysics::WiringPage);
        find<QSpinBox>("spLight")->setValue(150);
        find<QSpinBox>("spFlowrate")->setValue(900);
        // Resetting the panel deletes the view as a child; window is not used again after this.
        if (panelGoes)
            panel.reset();
        else
            window->close();
        QCOMPARE(value("Reef", "Light"), QString("150"));
        QCOMPARE(value("Reef", "FlowRate"), QString("900"));
    }

    // A tank name holding "../" must not produce a diagram file, either beside the report folder
    // or anywhere in the image folder.
    void unsafeTankNamesWriteNoPicture()
    {
        ScopedScriptedDialogs dialogs;
        QTemporaryDir pictures;
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(pictures.filePath("x.jpg"), "JPG"));
        open("../Escape");
        dialogs.queueFileName(pictures.filePath("x.jpg"));
        // The diagram slot is called directly, so no button for the Wiring page is needed.
        window->ChangeDiagramClick("Wiring");
        QVERIFY(!QFileInfo::exists(dir->ReportDir + "Escape-Wiring.jpg"));
        QVERIFY(QDir(dir->ReportImageDir).entryList({"*Wiring*"}).isEmpty());
    }

    // Skipped unless the screenshot folder is set; it only saves pictures of the main states and
    // makes no checks on values.
    void screenshots()
    {
        if (!Screenshot::wanted())
            QSKIP("pictures only: SCREENSHOT_DIR names no folder");
        setUnits("Metric");
        open("Reef");
        enterExampleTank();
        find<QComboBox>("TankKind")->setCurrentText("Reef");
        click("btnCalculate");
        shot(panel.get(), "conditions-calculations.png");
        click("btnMore");
        shot(panel.get(), "conditions-calculations-more.png");
        // Reopening at 1400 x 900 reloads the tank just calculated, so the large layout is shot
        // with figures in place.
        open("Reef", QSize(1400, 900));
        shot(panel.get(), "conditions-calculations-1400.png");
        find<QComboBox>("cboShape")->setCurrentIndex(5);
        shot(panel.get(), "conditions-calculations-lshape.png");
    }
};

QTEST_MAIN(TestPhysics)

#include "tst_physics.moc"
