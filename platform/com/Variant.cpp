/*
 * Reads array elements as text and builds text arrays whose pointers refer into storage the
 * TextArray owns.
 */
#include "platform/com/Variant.h"

#include "platform/com/WideString.h"

namespace platform {

namespace Com {
QString Variant::itemText(int i) const
{
    // Elements other than Text and Int32, including nested arrays, give an empty string.
    if (type != Array || !items || i < 0 || i >= count)
        return QString();
    const Variant& item = items[i];
    if (item.type == Text)
        return fromWide(item.text);
    if (item.type == Int32)
        return QString::number(item.intValue);
    return QString();
}

TextArray::TextArray(const QStringList& texts) : m_texts(texts)
{
    // The pointers come from the strings held in m_texts, which live as long as this object does.
    for (const QString& t : m_texts) {
        Variant v;
        v.type = Variant::Text;
        v.text = wide(t);
        m_items.append(v);
    }
    m_array.type = Variant::Array;
    m_array.items = m_items.constData();
    m_array.count = static_cast<std::int32_t>(m_items.size());
}
} // namespace Com

} // namespace platform
