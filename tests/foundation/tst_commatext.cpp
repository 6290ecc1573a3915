/*
 * Checks that CommaText splits comma text into items, joins items back into text, and searches it.
 * Each data-driven test pairs a _data table with a slot that QTest runs once per row. Split and
 * join are checked in both directions, so a joined list must split back into the same items.
 */
#include "foundation/CommaText.h"

#include <QTest>

using namespace foundation;

class TestCommaText : public QObject
{
    Q_OBJECT

private slots:
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("plain") << "Aquarium,Reef" << QStringList{"Aquarium", "Reef"};
        QTest::newRow("quoted blank") << "\"Big Tank\",Reef" << QStringList{"Big Tank", "Reef"};
        QTest::newRow("quoted comma") << "\"a,b\",c" << QStringList{"a,b", "c"};
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\"" << QStringList{"say \"hi\""};
        // Outside quotes a blank ends an item just as a comma does, so Big Tank gives two items.
        QTest::newRow("blank separates unquoted") << "Big Tank" << QStringList{"Big", "Tank"};
        QTest::newRow("blanks around commas") << " a , b " << QStringList{"a", "b"};
        // A bare trailing comma adds one empty item.
        QTest::newRow("trailing comma adds empty") << "a," << QStringList{"a", ""};
        QTest::newRow("empty quoted") << "\"\",x" << QStringList{"", "x"};
        QTest::newRow("empty text") << "" << QStringList{};
        // An unclosed quote is not an error: the item runs to the end of the text.
        QTest::newRow("unclosed quote") << "\"abc" << QStringList{"abc"};
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(CommaText::split(text), items);
    }

    // NUL stands in for "~": text from a damaged file may hold any control character.
    void controlCharactersAreBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("NUL alone") << "~" << QStringList{};
        QTest::newRow("NUL between items") << "Reef~Lagoon" << QStringList{"Reef", "Lagoon"};
        QTest::newRow("NUL around a comma") << "Reef~,~Lagoon" << QStringList{"Reef", "Lagoon"};
        // A comma followed only by blanks ends the list without an empty item, unlike the bare
        // trailing comma in split_data.
        QTest::newRow("NUL after a comma") << "Reef,~" << QStringList{"Reef"};
        QTest::newRow("NUL inside quotes is kept") << "\"Re~ef\",x" << QStringList{"Re~ef", "x"};
        QTest::newRow("NUL after a quoted item") << "\"Reef\"~~x" << QStringList{"Reef", "x"};
        // Traced: the first two segments are blank and each gives an empty item, and the
        // blank-only segment after the last comma gives none, leaving two.
        QTest::newRow("only NULs and commas") << "~,~,~" << QStringList{"", ""};
        // The literal is broken after \x01 because a hex escape would otherwise swallow the hex
        // digit b that follows. Only \x01 splits the items here; \x7f stays inside its item.
        QTest::newRow("other controls") << "a\x01"
                                           "b\x7f"
                                        << QStringList{"a", "b\x7f"};
    }
    void controlCharactersAreBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        text.replace(u'~', QChar(0));
        for (QString& item : items)
            item.replace(u'~', QChar(0));
        QCOMPARE(CommaText::split(text), items);
        // Joining and then splitting must give the items back, so join has to quote an item that
        // holds NUL.
        QCOMPARE(CommaText::split(CommaText::join(items)), items);
    }

    void joinRoundTrips_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringList{"a", "b"} << "a,b";
        QTest::newRow("blank") << QStringList{"Big Tank"} << "\"Big Tank\"";
        QTest::newRow("comma and quote") << QStringList{"x,y", "q\"z"} << "\"x,y\",\"q\"\"z\"";
        QTest::newRow("empty item") << QStringList{"a", "", "b"} << "a,\"\",b";
    }
    void joinRoundTrips()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QCOMPARE(CommaText::join(items), text);
        QCOMPARE(CommaText::split(text), items);
    }

    void containsIsCaseInsensitiveSubstring()
    {
        // Matching ignores case and also finds part of an item, as ion inside Conditions shows.
        QVERIFY(CommaText::containsText("Conditions,todo,Inventory", "CONDITIONS"));
        QVERIFY(CommaText::containsText("Conditions,todo,Inventory", "ion"));
        QVERIFY(!CommaText::containsText("Conditions,todo", "Photos"));
    }
};

QTEST_GUILESS_MAIN(TestCommaText)

#include "tst_commatext.moc"
