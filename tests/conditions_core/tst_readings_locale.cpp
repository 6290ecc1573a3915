// Readings typed or read in C, English and German locales: "," and "." are both the
// decimal separator and never a digit group; files keep the plain "." form.
#include "conditions/core/Conversions.h"
#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsStore.h"
#include "platform/TextFile.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace conditions;
using namespace foundation;
using namespace platform;

class TestReadingsLocale : public QObject
{
    Q_OBJECT

private slots:
    // Every test sets the default locale, so cleanup restores the system locale after each row to
    // keep one row's locale from reaching the next.
    void cleanup() { QLocale::setDefault(QLocale::system()); }
    void typedAndShown_data();
    void typedAndShown();
    void fromFiles_data();
    void fromFiles();
    void conversionsShowTheLocale();
    void filesKeepThePlainForm();
    void hugeValuesNeverPrintLong();
};

void TestReadingsLocale::typedAndShown_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    struct Case
    {
        const char* name;
        const char* typed;
        const char* stored;
        const char* shownPoint; // shown where the decimal point is "."
        const char* shownComma; // shown where it is ","
    };
    // Each case runs under all three locales; stored is the form kept in files, with "." as
    // separator or empty when the text is refused. Rejected inputs include grouped digits,
    // exponents, a plus sign, inner blanks, and sixteen digits or sixteen decimals.
    const Case cases[] = {
        {"specific gravity, comma", "1,025", "1.025", "1.025", "1,025"},
        {"specific gravity, point", "1.025", "1.025", "1.025", "1,025"},
        {"phosphate, comma", "0,025", "0.025", "0.025", "0,025"},
        {"phosphate, point", ".025", "0.025", "0.025", "0,025"},
        {"whole number", "430", "430", "430", "430"},
        {"negative", "-2,5", "-2.5", "-2.5", "-2,5"},
        {"leading zeros go, trailing stay", "007,50", "7.50", "7.50", "7,50"},
        {"separator last", "8.", "8", "8", "8"},
        {"two separators", "1.234,5", "", "", ""},
        {"two points", "1.234.567", "", "", ""},
        {"two commas", "1,234,567", "", "", ""},
        {"exponent", "1e3", "", "", ""},
        {"plus sign", "+5", "", "", ""},
        {"blank inside", "1 025", "", "", ""},
        {"separator alone", ",", "", "", ""},
        {"text", "sieben", "", "", ""},
        {"minus 999", "-999,0", "", "", ""},
        {"fifteen digits", "123456789012345", "123456789012345", "123456789012345", "123456789012345"},
        {"sixteen digits", "1234567890123456", "", "", ""},
        {"sixteen decimals", "0.1234567890123456", "", "", ""},
    };
    for (const char* locale : {"C", "en_US", "de_DE"}) {
        // de_DE uses a comma, so its rows expect the comma form, while C and en_US expect the
        // point form.
        const bool comma = QLocale(QString::fromLatin1(locale)).decimalPoint() == QStringLiteral(",");
        for (const Case& c : cases)
            QTest::addRow("%s: %s", locale, c.name)
                << QString::fromLatin1(locale) << QString::fromLatin1(c.typed) << QString::fromLatin1(c.stored)
                << QString::fromLatin1(comma ? c.shownComma : c.shownPoint);
    }
}

void TestReadingsLocale::typedAndShown()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));
    // accept returns the stored form, or an empty string when it refuses the text.
    QCOMPARE(ReadingValue::accept(typed), stored);
    QCOMPARE(ReadingValue::toDisplay(stored), shown);
    // read parses every text that accept keeps, and also "-999,0", a number that accept still
    // refuses, so the two differ only there.
    QCOMPARE(ReadingValue::read(typed).has_value(), !stored.isEmpty() || typed == QStringLiteral("-999,0"));
}

void TestReadingsLocale::fromFiles_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<double>("value"); // -1: not a reading, never plotted
    for (const char* locale : {"C", "en_US", "de_DE"}) {
        const QString l = QString::fromLatin1(locale);
        // Comma and point both save and read back as "1.025" in every locale.
        QTest::addRow("%s: comma", locale) << l << "1,025"
                                           << "1.025" << 1.025;
        QTest::addRow("%s: point", locale) << l << "1.025"
                                           << "1.025" << 1.025;
        // Text that is not a plain reading is saved and read back exactly as written, but value
        // treats it as no reading and returns the default -1.
        QTest::addRow("%s: grouped", locale) << l << "1.234,5"
                                             << "1.234,5" << -1.0;
        QTest::addRow("%s: exponent", locale) << l << "1e300"
                                              << "1e300" << -1.0;
        QTest::addRow("%s: infinity", locale) << l << "inf"
                                              << "inf" << -1.0;
    }
}

void TestReadingsLocale::fromFiles()
{
    QFETCH(QString, locale);
    QFETCH(QString, cell);
    QFETCH(QString, kept);
    QFETCH(double, value);
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("Salinity-Daily.txt"));
    ReadingsTable t;
    t.setReading(2, 3, cell);
    // The cell goes through a real save and load in a temporary folder, so parsing works on the
    // text written to disk.
    QVERIFY(ReadingsStore::SaveTable(t, file));
    const ReadingsTable back = ReadingsStore::readTable(file);
    QCOMPARE(back.reading(2, 3), kept);
    // The second argument of value is the fallback; -1 marks cells that are not readings.
    QCOMPARE(ReadingValue::value(back.reading(2, 3), -1), value);
}

void TestReadingsLocale::conversionsShowTheLocale()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // Convert formats for the default locale, giving a comma in de_DE, while convertStored keeps
    // the point form used in files.
    QCOMPARE(Conversions::Convert(QStringLiteral("dKH"), QStringLiteral("ppm"), 8), QStringLiteral("143,2"));
    QCOMPARE(Conversions::convertStored(QStringLiteral("dKH"), QStringLiteral("ppm"), 8), QStringLiteral("143.2"));
}

void TestReadingsLocale::filesKeepThePlainForm()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    QTemporaryDir temp;
    ReadingsTable t;
    // Under de_DE, "7,5" is accepted as 7.5 and "1.025" stays 1.025, because both separators act
    // as the decimal point.
    t.setReading(1, 1, ReadingValue::accept(QStringLiteral("7,5")));
    t.setReading(1, 2, ReadingValue::accept(QStringLiteral("1.025")));
    const QString file = temp.filePath(QStringLiteral("pH-Daily.txt"));
    QVERIFY(ReadingsStore::SaveTable(t, file));
    const QString text = TextFile::read(file).value_or(QString());
    // Values are written quoted and with a point regardless of locale, and they read back
    // unchanged.
    QVERIFY(text.contains(QStringLiteral("\"7.5\"")));
    QVERIFY(text.contains(QStringLiteral("\"1.025\"")));
    QCOMPARE(ReadingsStore::readTable(file).reading(1, 1), QStringLiteral("7.5"));
}

void TestReadingsLocale::hugeValuesNeverPrintLong()
{
    // The largest reading there is, converted to every unit of its log books.
    const QString largest = QStringLiteral("999999999999999");
    // The fifteen-digit maximum must still be readable, so it is a fair worst case for every
    // conversion.
    QVERIFY(ReadingValue::read(largest));
    ReadingsTable t;
    t.setReading(1, 1, largest);
    t.setReading(1, 2, QStringLiteral("-") + largest);
    const QStringList units{QStringLiteral("dKH"),    QStringLiteral("dGH"),    QStringLiteral("ppm"),
                            QStringLiteral("mEq/L"),  QStringLiteral("mg/L"),   QStringLiteral("°C"),
                            QStringLiteral("°F"),     QStringLiteral("lbs"),    QStringLiteral("kg"),
                            QStringLiteral("Grams"),  QStringLiteral("Ounces"), QStringLiteral("Gallons"),
                            QStringLiteral("Litres"), QStringLiteral("S.G."),   QStringLiteral("ppt")};
    // Each ordered pair among these units for which has finds a conversion converts the largest
    // value and its negative.
    for (const QString& from : units) {
        for (const QString& to : units) {
            if (!Conversions::has(Conversions::key(from, to)))
                continue;
            ReadingsTable converted;
            Conversions::ConvertTable(t, converted, from, to);
            for (int day : {1, 2}) {
                const QString cell = converted.reading(1, day);
                // Each converted cell must fit in 20 characters and already be in plain form, so
                // even the largest readings convert to short plain cells.
                QVERIFY2(cell.size() <= 20, qPrintable(from + u'>' + to + u' ' + cell));
                QVERIFY2(cell.isEmpty() || ReadingValue::plain(cell) == cell, qPrintable(cell));
            }
        }
    }
    // A formula can run far past any reading: 3 x KH x 10^(7 - pH) for a pH of -300.
    ReadingsTable pH;
    ReadingsTable kh;
    // 3 × 8 × 10^307 is 2.4 × 10^308, above the largest finite double, and that day's cell must
    // stay empty; pH 7 with KH 8 gives 3 × 8 × 1 = 24.
    pH.setReading(1, 1, QStringLiteral("-300"));
    kh.setReading(1, 1, QStringLiteral("8"));
    pH.setReading(1, 2, QStringLiteral("7"));
    kh.setReading(1, 2, QStringLiteral("8"));
    ReadingsTable co2;
    Conversions::Co2Table(pH, kh, co2);
    QCOMPARE(co2.reading(1, 1), QString());
    QCOMPARE(co2.reading(1, 2), QStringLiteral("24"));
}

QTEST_GUILESS_MAIN(TestReadingsLocale)

#include "tst_readings_locale.moc"
