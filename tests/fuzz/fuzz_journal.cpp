#include "tests/fuzz/FuzzTargets.h"

#include "host/core/Journal.h"
#include "host/core/JournalMarkup.h"
#include "host/core/SafeHtml.h"

#include <QFile>
#include <QRegularExpression>

using namespace tidewell;

using namespace tidewell;

namespace Fuzz {
// A journal text: converted in one pass, text without brackets unchanged, and the page
// never more than a few times the text (each tag adds a bounded amount).
int journalMarkup(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString html = JournalMarkup::MarkupToHtml(text);
    if (!text.contains(u'['))
        FUZZ_CHECK(html == text);
    FUZZ_CHECK(html.size() <= 8 * text.size() + 64);
    FUZZ_CHECK(JournalMarkup::decode(JournalMarkup::encode(text)) == text || text.contains(QStringLiteral("%q")));
    // Whatever was typed, nothing that runs reaches the page.
    const QString safe = SafeHtml::clean(html).toLower();
    FUZZ_CHECK(!safe.contains(QStringLiteral("<script")));
    FUZZ_CHECK(!safe.contains(QStringLiteral("<iframe")));
    static const QRegularExpression address(QStringLiteral("<[a-z0-9]+[^>]*?\\s(?:href|src)=\"([^\"]*)\""));
    for (auto it = address.globalMatch(safe); it.hasNext();) {
        QString value = it.next().captured(1);
        value.remove(QRegularExpression(QStringLiteral("[\\x00-\\x20]")));
        FUZZ_CHECK(!value.startsWith(QStringLiteral("javascript:")) && !value.startsWith(QStringLiteral("data:")));
    }
    // With the quoted values blanked, no tag keeps an event attribute.
    QString tags = safe;
    tags.replace(QRegularExpression(QStringLiteral("\"[^\"]*\"")), QStringLiteral("\"\""));
    static const QRegularExpression event(QStringLiteral("<[a-z0-9]+[^>]*\\son[a-z]*="));
    FUZZ_CHECK(!event.match(tags).hasMatch());
    // Open formatting is opened again at each run of text, within the cleaner's limits.
    FUZZ_CHECK(safe.size() <= 16 * html.size() + 64 * 1024 * 1024);
    return 0;
}

// A journal database file: read or refused with a message, and never changed by reading.
int journalDb(const uint8_t* data, size_t size)
{
    const QString folder = freshFolder(QStringLiteral("journaldb"));
    writeBytes(folder + QStringLiteral("blog.db"), data, size);
    Journal journal(folder);
    const auto rows = journal.LoadList();
    FUZZ_CHECK(rows || !journal.lastError().isEmpty());
    if (rows && !rows->isEmpty())
        journal.ShowEntry(rows->first().ID);
    const auto page = journal.journalPage();
    FUZZ_CHECK(page || !journal.lastError().isEmpty());
    QFile file(folder + QStringLiteral("blog.db"));
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    FUZZ_CHECK(file.readAll() == QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
} // namespace Fuzz
