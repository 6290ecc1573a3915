/*
 * Maps file extensions to content types for uploads, using one fixed table whose rows each name a
 * type and its space-separated extensions. byExtension expands the table once, on first use, into
 * a lookup from extension to type, which forFileName and extensionCount share. contentTypeCount
 * walks the rows directly and counts each distinct type once.
 */
#include "uploader/core/ContentTypes.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace skylift {

namespace {
// One table row: a content type and the extensions that take it, separated by single spaces.
struct Row
{
    const char* type;
    const char* extensions;
};

// All extensions here are lower case and lookup is exact, so a name ending in ".JPG" finds
// nothing.
const Row Table[] = {
    {"application/postscript", "ai eps ps"},
    {"audio/x-aiff", "aif aifc aiff"},
    {"text/plain", "asc ini txt"},
    {"application/atom+xml", "atom"},
    {"audio/basic", "au snd"},
    {"video/x-msvideo", "avi"},
    {"application/x-bcpio", "bcpio"},
    {"application/octet-stream", "bin class dll dmg dms exe lha lzh so"},
    {"image/bmp", "bmp"},
    {"application/x-netcdf", "cdf nc"},
    {"image/cgm", "cgm"},
    {"application/x-cpio", "cpio"},
    {"application/mac-compactpro", "cpt"},
    {"application/x-csh", "csh"},
    {"text/css", "css"},
    {"application/x-director", "dcr dir dxr"},
    {"video/x-dv", "dif dv"},
    {"image/vnd.djvu", "djv djvu"},
    {"application/msword", "doc"},
    {"application/xml-dtd", "dtd"},
    {"application/x-dvi", "dvi"},
    {"text/x-setext", "etx"},
    {"application/andrew-inset", "ez"},
    {"image/gif", "gif"},
    {"application/srgs", "gram"},
    {"application/srgs+xml", "grxml"},
    {"application/x-gtar", "gtar"},
    {"application/x-hdf", "hdf"},
    {"application/mac-binhex40", "hqx"},
    {"text/html", "htm html"},
    {"x-conference/x-cooltalk", "ice"},
    {"image/x-icon", "ico"},
    {"text/calendar", "ics ifb"},
    {"image/ief", "ief"},
    {"model/iges", "iges igs"},
    {"application/x-java-jnlp-file", "jnlp"},
    {"image/jp2", "jp2"},
    {"image/jpeg", "jpe jpeg jpg"},
    {"application/x-javascript", "js"},
    {"audio/midi", "kar mid midi"},
    {"application/x-latex", "latex"},
    {"audio/x-mpegurl", "m3u"},
    {"audio/mp4a-latm", "m4a m4b m4p"},
    {"video/vnd.mpegurl", "m4u mxu"},
    {"video/x-m4v", "m4v"},
    {"image/x-macpaint", "mac pnt pntg"},
    {"application/x-troff-man", "man"},
    {"application/mathml+xml", "mathml"},
    {"application/x-troff-me", "me"},
    {"model/mesh", "mesh msh silo"},
    {"application/vnd.mif", "mif"},
    {"video/quicktime", "mov qt"},
    {"video/x-sgi-movie", "movie"},
    {"audio/mpeg", "mp2 mp3 mpga"},
    {"video/mp4", "mp4"},
    {"video/mpeg", "mpe mpeg mpg"},
    {"application/x-troff-ms", "ms"},
    {"application/oda", "oda"},
    {"application/ogg", "ogg"},
    {"image/x-portable-bitmap", "pbm"},
    {"image/pict", "pct pic pict"},
    {"chemical/x-pdb", "pdb"},
    {"application/pdf", "pdf"},
    {"image/x-portable-graymap", "pgm"},
    {"application/x-chess-pgn", "pgn"},
    {"image/png", "png"},
    {"image/x-portable-anymap", "pnm"},
    {"image/x-portable-pixmap", "ppm"},
    {"application/vnd.ms-powerpoint", "ppt"},
    {"image/x-quicktime", "qti qtif"},
    {"audio/x-pn-realaudio", "ra ram"},
    {"image/x-cmu-raster", "ras"},
    {"application/rdf+xml", "rdf"},
    {"image/x-rgb", "rgb"},
    {"application/vnd.rn-realmedia", "rm"},
    {"application/x-troff", "roff t tr"},
    {"text/rtf", "rtf"},
    {"text/richtext", "rtx"},
    {"text/sgml", "sgm sgml"},
    {"application/x-sh", "sh"},
    {"application/x-shar", "shar"},
    {"application/x-stuffit", "sit"},
    {"application/x-koan", "skd skm skp skt"},
    {"application/smil", "smi smil"},
    {"application/x-futuresplash", "spl"},
    {"application/x-wais-source", "src"},
    {"application/x-sv4cpio", "sv4cpio"},
    {"application/x-sv4crc", "sv4crc"},
    {"image/svg+xml", "svg"},
    {"application/x-shockwave-flash", "swf"},
    {"application/x-tar", "tar"},
    {"application/x-tcl", "tcl"},
    {"application/x-tex", "tex"},
    {"application/x-texinfo", "texi texinfo"},
    {"image/tiff", "tif tiff"},
    {"text/tab-separated-values", "tsv"},
    {"application/x-ustar", "ustar"},
    {"application/x-cdlink", "vcd"},
    {"model/vrml", "vrml wrl"},
    {"application/voicexml+xml", "vxml"},
    {"audio/x-wav", "wav"},
    {"image/vnd.wap.wbmp", "wbmp"},
    // The extension is spelled this way in the table the uploader has always used.
    {"application/vnd.wap.wbxml", "wbmxl"},
    {"text/vnd.wap.wml", "wml"},
    {"application/vnd.wap.wmlc", "wmlc"},
    {"text/vnd.wap.wmlscript", "wmls"},
    {"application/vnd.wap.wmlscriptc", "wmlsc"},
    {"image/x-xbitmap", "xbm"},
    {"application/xhtml+xml", "xht xhtml"},
    {"application/vnd.ms-excel", "xls"},
    {"application/xml", "xml xsl"},
    {"image/x-xpixmap", "xpm"},
    {"application/xslt+xml", "xslt"},
    {"application/vnd.mozilla.xul+xml", "xul"},
    {"image/x-xwindowdump", "xwd"},
    {"chemical/x-xyz", "xyz"},
    {"application/zip", "zip"},
};

const QHash<QString, QString>& byExtension()
{
    // This function-local static is built on the first call, and C++ makes that initialisation
    // thread-safe; later calls return the same map.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const Row& row : Table)
            for (const QString& ext : QString::fromLatin1(row.extensions).split(u' '))
                m.insert(ext, QString::fromLatin1(row.type));
        return m;
    }();
    return map;
}
} // namespace

namespace ContentTypes {
QString forFileName(const QString& fileName)
{
    // Only the last dot counts. "site.tar.gz" looks up "gz", which the table lacks, so the result
    // is empty. "photo.jpg" has its dot at index 5, looks up "jpg" and gives "image/jpeg".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    // A dot in a folder part also counts: "dir.v2/readme" looks up "v2/readme" and finds nothing.
    // A name ending in "." looks up the empty extension, which no row lists.
    return byExtension().value(fileName.mid(dot + 1));
}

int extensionCount()
{
    // Counts distinct keys after expansion, so an extension listed in two rows would count once.
    return int(byExtension().size());
}

int contentTypeCount()
{
    // The set collapses rows that share a type; it is rebuilt on every call, not cached.
    QSet<QString> types;
    for (const Row& row : Table)
        types.insert(QString::fromLatin1(row.type));
    return int(types.size());
}
} // namespace ContentTypes

} // namespace skylift
