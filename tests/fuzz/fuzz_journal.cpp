#include "tests/fuzz/FuzzTargets.h"

#include "host/core/Journal.h"
#include "host/core/JournalMarkup.h"

#include <QFile>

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
