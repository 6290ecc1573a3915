/*
 * Evaluates step-grid cell texts. A number stands for itself, and the text after "=" goes through
 * a recursive-descent Parser whose levels (sum, product, power, unary and atom) set the
 * precedence. A referenced cell that holds a formula is parsed by a new Parser sharing the same
 * Limits, so the depth and read budget span the whole chain of references. Any failure is an empty
 * optional passed upward, and display shows it as "#ERR".
 */
#include "planner/core/StepGridCalc.h"

#include <QSet>
#include <cmath>

namespace dayloom {

namespace StepGridCalc {
namespace {
// A grid file may hold any text, so one evaluation is bounded: formulas within formulas,
// parentheses and signs together nest this deep at most, and this many cells are read.
constexpr int MaxNesting = 200;
// A plain reference costs one read; in a range, a blank cell costs one and a filled cell two. A
// cell A1 holding "=A1" fails on nesting instead of looping.
constexpr int MaxCellReads = 20000;

// Shared by reference among all Parsers of one value() call; nesting counts live Level objects and
// cellReads counts down.
struct Limits
{
    int cellReads = MaxCellReads;
    int nesting = 0;
};

// One level deeper for as long as it lives; ok is false past the limit.
struct Level
{
    // The counter goes up before the comparison, so depth 200 is ok and 201 fails; the destructor
    // undoes it on every return path.
    explicit Level(Limits& limits) : limits(limits), ok(++limits.nesting <= MaxNesting) {}
    ~Level() { --limits.nesting; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    Limits& limits;
    const bool ok;
};

class Parser
{
public:
    Parser(const QString& text, const CellSource& cells, Limits& limits)
        : m_text(text), m_cells(cells), m_limits(limits)
    {
    }

    // The whole text must be used: for "1 2", parsing stops before "2", so the result fails.
    std::optional<double> run()
    {
        auto v = sum();
        skip();
        if (!v || m_pos != m_text.size())
            return std::nullopt;
        return v;
    }

private:
    void skip()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    bool take(QChar c)
    {
        skip();
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Left-associative: "8-3-2" is (8-3)-2 = 3.
    std::optional<double> sum()
    {
        auto v = product();
        while (v) {
            if (take(u'+')) {
                auto r = product();
                v = r ? std::optional(*v + *r) : std::nullopt;
            } else if (take(u'-')) {
                auto r = product();
                v = r ? std::optional(*v - *r) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }

    std::optional<double> product()
    {
        auto v = power();
        while (v) {
            if (take(u'*')) {
                auto r = power();
                v = r ? std::optional(*v * *r) : std::nullopt;
            } else if (take(u'/')) {
                auto r = power();
                // Division by zero fails rather than giving an infinity.
                v = r && *r != 0 ? std::optional(*v / *r) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }

    std::optional<double> power()
    {
        auto v = unary();
        // Recursing on the right makes "2^3^2" equal 2^9 = 512.
        if (v && take(u'^')) {
            const Level level(m_limits);
            if (!level.ok)
                return std::nullopt;
            auto r = power();
            v = r ? std::optional(std::pow(*v, *r)) : std::nullopt;
        }
        return v;
    }

    std::optional<double> unary()
    {
        // Each "(" passes through here again, so this bounds parentheses as well as sign runs like
        // "---5".
        const Level level(m_limits);
        if (!level.ok)
            return std::nullopt;
        if (take(u'-')) {
            auto v = unary();
            return v ? std::optional(-*v) : std::nullopt;
        }
        if (take(u'+'))
            return unary();
        return atom();
    }

    QString word()
    {
        skip();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == u'.'))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // Blank text and non-numeric text both count as 0, so a label in a referenced cell does not
    // break a formula.
    std::optional<double> cell(const CellRef& ref)
    {
        const Level level(m_limits);
        if (!level.ok || --m_limits.cellReads < 0)
            return std::nullopt;
        const QString raw = m_cells(ref.row, ref.column);
        if (raw.trimmed().isEmpty())
            return 0.0;
        if (raw.trimmed().startsWith(u'='))
            return Parser(raw.trimmed().mid(1), m_cells, m_limits).run();
        bool ok = false;
        const double d = raw.trimmed().toDouble(&ok);
        return ok ? std::optional(d) : std::optional(0.0);
    }

    // The corners may come in either order, and blank cells are skipped. With B1=2, B2 blank and
    // B3=4, the range B1:B3 gives SUM 6, COUNT 2, AVG 3, MIN 2 and MAX 4.
    std::optional<double> function(const QString& name)
    {
        const CellRefPair range = rangeArgument();
        if (!range.ok || !take(u')'))
            return std::nullopt;
        double total = 0;
        double low = INFINITY;
        double high = -INFINITY;
        int count = 0;
        for (int r = std::min(range.a.row, range.b.row); r <= std::max(range.a.row, range.b.row); ++r) {
            for (int c = std::min(range.a.column, range.b.column); c <= std::max(range.a.column, range.b.column); ++c) {
                if (--m_limits.cellReads < 0)
                    return std::nullopt;
                const QString raw = m_cells(r, c).trimmed();
                if (raw.isEmpty())
                    continue;
                auto v = cell({r, c});
                if (!v)
                    return std::nullopt;
                total += *v;
                low = std::min(low, *v);
                high = std::max(high, *v);
                ++count;
            }
        }
        if (name == QLatin1String("SUM"))
            return total;
        if (name == QLatin1String("COUNT"))
            return count;
        // Only AVG, MIN and MAX reach this point; with no values they give 0 rather than a
        // division by zero or an infinity.
        if (count == 0)
            return 0.0;
        if (name == QLatin1String("AVG") || name == QLatin1String("AVERAGE"))
            return total / count;
        if (name == QLatin1String("MIN"))
            return low;
        if (name == QLatin1String("MAX"))
            return high;
        return std::nullopt;
    }

    struct CellRefPair
    {
        CellRef a;
        CellRef b;
        bool ok = false;
    };
    CellRefPair rangeArgument()
    {
        CellRefPair p;
        const auto a = parseCellName(word());
        if (!a)
            return p;
        p.a = *a;
        p.b = *a;
        if (take(u':')) {
            const auto b = parseCellName(word());
            if (!b)
                return p;
            p.b = *b;
        }
        p.ok = true;
        return p;
    }

    std::optional<double> atom()
    {
        if (take(u'(')) {
            auto v = sum();
            return v && take(u')') ? v : std::nullopt;
        }
        const QString w = word();
        if (w.isEmpty())
            return std::nullopt;
        // A word that starts like a number must convert whole, so "1A" fails; function names are
        // matched in upper case.
        if (w.at(0).isDigit() || w.at(0) == u'.') {
            bool ok = false;
            const double d = w.toDouble(&ok);
            return ok ? std::optional(d) : std::nullopt;
        }
        if (take(u'('))
            return function(w.toUpper());
        const auto ref = parseCellName(w);
        return ref ? cell(*ref) : std::nullopt;
    }

    const QString& m_text;
    const CellSource& m_cells;
    Limits& m_limits;
    qsizetype m_pos = 0;
};
} // namespace

// Columns are letters in base 26 without a zero: "AA" is 1*26+1 = 27, returned as 26, with the row
// also counted from 0. The loop stops once the column passes 1000, so long letter runs cannot
// overflow. No letters, no digits or row 0 give nothing.
std::optional<CellRef> parseCellName(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    qsizetype i = 0;
    int column = 0;
    while (i < n.size() && n.at(i) >= u'A' && n.at(i) <= u'Z') {
        column = column * 26 + (n.at(i).unicode() - u'A' + 1);
        if (column > 1000)
            return std::nullopt;
        ++i;
    }
    if (i == 0 || i == n.size())
        return std::nullopt;
    bool ok = false;
    const int row = n.mid(i).toInt(&ok);
    if (!ok || row < 1)
        return std::nullopt;
    return CellRef{row - 1, column - 1};
}

// Inverse of parseCellName: column 26 gives c = 27, so the last letter is "A"; then c = 1 gives
// another "A", making "AA".
QString cellName(int row, int column)
{
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

// Each call gets a fresh Limits. Plain text here has no value, unlike text in a referenced cell,
// which counts as 0.
std::optional<double> value(const QString& raw, const CellSource& cells)
{
    const QString t = raw.trimmed();
    if (t.startsWith(u'=')) {
        Limits limits;
        return Parser(t.mid(1), cells, limits).run();
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? std::optional(d) : std::nullopt;
}

// Text comes back untrimmed, as typed; "3" shows as "3.00".
QString display(const QString& raw, const CellSource& cells)
{
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return {};
    const auto v = value(t, cells);
    if (v)
        return QString::asprintf("%.2f", *v);
    return t.startsWith(u'=') ? QStringLiteral("#ERR") : raw;
}
} // namespace StepGridCalc

} // namespace dayloom
