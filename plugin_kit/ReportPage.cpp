/*
 * Builds an HTML report page as a list of lines. BeginPage, TitleBlock, Row or Add, Footer and
 * EndPage each append in call order, and SaveTo joins the lines and writes them as UTF-8. Escaping
 * is left to the caller through esc and href; only the footer address is escaped here.
 */
#include "plugin_kit/ReportPage.h"

#include "platform/TextFile.h"

#include <QFile>

using namespace platform;

namespace plugin_kit {

void ReportPage::BeginPage(const QString& title)
{
    Lines.append(QStringLiteral("<html><head>"));
    // Names typed by the user reach the page as they are: say how they are encoded.
    Lines.append(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"));
    Lines.append(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + StyleSheet +
                 QStringLiteral("\" />"));
    Lines.append(
        QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\"  media=\"print\" href=\"theme/print.css\" />"));
    Lines.append(QStringLiteral("<title>") + title + QStringLiteral("</title>"));
    Lines.append(QStringLiteral("</head><body></br>"));
}

void ReportPage::TitleBlock(const QString& heading, const QString& crumb1, const QString& crumb2,
                            const QString& picture)
{
    Lines.append(QStringLiteral("<div class=\"title\">"));
    // Without TitlePicture the picture argument is ignored.
    if (TitlePicture)
        Lines.append(QStringLiteral("<img src=\"theme/") + picture + QStringLiteral("\"/>"));
    Lines.append(heading + QStringLiteral("</div>"));
    Lines.append(QStringLiteral("<ul id=\"crumbs\">"));
    Lines.append(QStringLiteral("<li><a href=\"# \">") + crumb1 + QStringLiteral("</a></li>"));
    Lines.append(QStringLiteral("<li><a href=\"#\">") + crumb2 + QStringLiteral(" </a></li>"));
    Lines.append(QStringLiteral("</ul>"));
    Lines.append(QStringLiteral("</div>"));
    Lines.append(QStringLiteral("</br>"));
}

void ReportPage::Row(const QString& name, const QString& value)
{
    Lines.append(QStringLiteral("<tr><td><b>") + name + QStringLiteral(":<b></td><td>") + value +
                 QStringLiteral("</td></tr>"));
}

void ReportPage::Footer()
{
    // An empty MadeByAddress links to "#".
    const QString address = MadeByAddress.isEmpty() ? QStringLiteral("#") : esc(MadeByAddress);
    Lines.append(QStringLiteral("<br clear=all><div class=\"app\"><a class=\"madeby\" href=\"") + address +
                 QStringLiteral("\">made with Tidewell</a></div>"));
}

void ReportPage::EndPage()
{
    Lines.append(QStringLiteral("</body></html>"));
}

bool ReportPage::SaveTo(const QString& fileName) const
{
    const QByteArray bytes = TextFile::joinLines(Lines).toUtf8();
    QFile existing(fileName);
    // Sizes are compared first, so a file of another length is never read. Equal size and equal
    // bytes leave the file, and its time stamp, untouched.
    if (existing.size() == bytes.size() && existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    // Also reached when open was never tried; the handle is released before writeBytes replaces
    // the file.
    existing.close();
    return TextFile::writeBytes(fileName, bytes).ok();
}

QString ReportPage::esc(const QString& text)
{
    return text.toHtmlEscaped();
}

QString ReportPage::href(const QString& fileName)
{
    QString out;
    out.reserve(fileName.size());
    for (QChar c : fileName) {
        // Only these three characters are encoded, so "a%#b" becomes "a%25%23b" and a blank stays
        // a blank. esc then turns & < > and quotes into entities.
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'#')
            out += QStringLiteral("%23");
        else if (c == u'?')
            out += QStringLiteral("%3F");
        else
            out += c;
    }
    return esc(out);
}

} // namespace plugin_kit
