#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace platform {

namespace Com {
// A value passed to "Execute"-style methods: empty, a 32-bit integer, a text or an array of
// values. Plain data: the texts and elements belong to whoever built the value.
struct Variant
{
    enum Type : std::uint16_t
    {
        Empty = 0,
        Int32 = 3,
        Text = 8,
        Array = 0x200C
    };

    std::uint16_t type = Empty;
    std::int32_t intValue = 0;
    const char16_t* text = nullptr;
    const Variant* items = nullptr;
    std::int32_t count = 0;

    void clear() { *this = Variant(); }
    // Element i of an array as text; empty when out of range or not a text.
    QString itemText(int i) const;
};

// Owns the texts and elements of an array of texts while a call runs.
class TextArray
{
public:
    explicit TextArray(const QStringList& texts);
    TextArray(const TextArray&) = delete;
    TextArray& operator=(const TextArray&) = delete;

    const Variant& variant() const { return m_array; }

private:
    QStringList m_texts;
    QList<Variant> m_items;
    Variant m_array;
};
} // namespace Com

} // namespace platform
