#include "system/jsonfigures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <QVector>

namespace {

// Longer than any figure a book keeps; a run of digits beyond it is hostile.
constexpr qint64 MaxFigureLength = 1000;
// Past this an exponent only makes the figure longer than the limit.
constexpr qint64 ExponentCap = 1000000000000LL;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text with every number written as JSON's grammar has it put as 0
// (strings passed over): where Qt reads that, a parse that failed on a
// number failed on its value, not on the text.
QByteArray numbersAsZero(const QByteArray& json)
{
    const char* s = json.constData();
    const int n = json.size();
    QByteArray out;
    out.reserve(n);
    const auto digitsFrom = [&](int& j) {
        const int from = j;
        while (j < n && isDigit(s[j]))
            ++j;
        return j > from;
    };
    for (int i = 0; i < n;) {
        if (s[i] == '"') {
            int j = i + 1;
            while (j < n && s[j] != '"')
                j += s[j] == '\\' ? 2 : 1;
            j = qMin(j + 1, n);
            out.append(s + i, j - i);
            i = j;
        } else if (s[i] == '-' || isDigit(s[i])) {
            int j = i + (s[i] == '-' ? 1 : 0);
            const int first = j;
            bool number = digitsFrom(j) && (s[first] != '0' || j == first + 1);
            if (number && j < n && s[j] == '.')
                number = digitsFrom(++j);
            if (number && j < n && (s[j] == 'e' || s[j] == 'E')) {
                ++j;
                if (j < n && (s[j] == '-' || s[j] == '+'))
                    ++j;
                number = digitsFrom(j);
            }
            if (number)
                out.append('0');
            else
                out.append(s + i, j - i);
            i = j;
        } else {
            out.append(s[i++]);
        }
    }
    return out;
}

// The plain form of a decimal number text: no exponent, sign kept, leading
// and trailing zeros that change nothing dropped, zero as "0". False, with
// nothing built, when it would be longer than MaxFigureLength.
bool plainForm(const char* s, int n, QByteArray& out)
{
    int i = 0;
    bool negative = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    // The value is 0.digits times ten to the power point.
    QByteArray digits;
    qint64 point = 0;
    bool fraction = false;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c == '.') {
            fraction = true;
        } else if (!isDigit(c)) {
            break;
        } else if (digits.isEmpty() && c == '0') {
            if (fraction)
                --point;
        } else {
            digits += c;
            if (!fraction)
                ++point;
        }
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool below = false;
        if (i < n && (s[i] == '-' || s[i] == '+')) {
            below = s[i] == '-';
            ++i;
        }
        qint64 exponent = 0;
        for (; i < n && isDigit(s[i]); ++i)
            exponent = qMin(exponent * 10 + (s[i] - '0'), ExponentCap);
        point += below ? -exponent : exponent;
    }
    int size = digits.size();
    while (size > 0 && digits.at(size - 1) == '0')
        --size;
    digits.truncate(size);
    if (digits.isEmpty()) {
        out = QByteArrayLiteral("0");
        return true;
    }
    const qint64 length = (point >= size      ? point
                                  : point > 0 ? size + 1
                                              : 2 - point + size)
        + (negative ? 1 : 0);
    if (length > MaxFigureLength)
        return false;
    out.clear();
    out.reserve(int(length));
    if (negative)
        out += '-';
    if (point >= size) {
        out += digits;
        out += QByteArray(int(point - size), '0');
    } else if (point > 0) {
        out += digits.left(int(point));
        out += '.';
        out += digits.mid(int(point));
    } else {
        out += "0.";
        out += QByteArray(int(-point), '0');
        out += digits;
    }
    return true;
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The text of a JSON string between its quotes, escapes resolved as Qt's
// parser resolves them, so that a key found here matches the parsed one.
QString decodedString(const char* s, int begin, int end)
{
    QString out;
    int run = begin;
    int i = begin;
    while (i < end) {
        if (s[i] != '\\') {
            ++i;
            continue;
        }
        out += QString::fromUtf8(s + run, i - run);
        if (i + 1 >= end)
            return out;
        const char c = s[i + 1];
        i += 2;
        switch (c) {
        case 'b':
            out += QLatin1Char('\b');
            break;
        case 'f':
            out += QLatin1Char('\f');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'u': {
            ushort unit = 0;
            int k = 0;
            for (; k < 4 && i + k < end && hexValue(s[i + k]) >= 0; ++k)
                unit = ushort(unit * 16 + hexValue(s[i + k]));
            i += k;
            out += QChar(unit);
            break;
        }
        default:
            out += QLatin1Char(c);
            break;
        }
        run = i;
    }
    out += QString::fromUtf8(s + run, end - run);
    return out;
}

// Paths are known by a hash built one segment at a time, so that a walk
// keeps it beside its path at no cost per level; a hit is checked against
// the path itself.
constexpr quint64 TopHash = 14695981039346656037ULL;

quint64 segmentHash(const ushort* units, int n)
{
    quint64 h = 14695981039346656037ULL;
    for (int i = 0; i < n; ++i)
        h = (h ^ units[i]) * 1099511628211ULL;
    return h;
}

quint64 pathHash(quint64 parent, quint64 segment)
{
    quint64 x = parent * 0x9E3779B97F4A7C15ULL + segment + 0x632BE59BD9B4E019ULL;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ULL;
    return x ^ (x >> 29);
}

quint64 pathHash(quint64 parent, const QString& segment)
{
    return pathHash(parent, segmentHash(segment.utf16(), segment.size()));
}

quint64 indexHash(int index)
{
    ushort digits[12];
    int n = 0;
    char text[12];
    const int length = qsnprintf(text, sizeof text, "%d", index);
    for (; n < length; ++n)
        digits[n] = ushort(text[n]);
    return segmentHash(digits, n);
}

struct Frame
{
    bool object = false;
    bool expectKey = false;
    int index = 0;
    int keyBegin = 0;
    int keyEnd = 0;
    // The hash of the path down to this frame's current member, and its
    // node, once a number below asks for them.
    quint64 hash = 0;
    int node = -1;
    // The key decoded, once a path through it is asked for.
    QString key;
    bool keyDecoded = false;

    const QString& segment(const char* s)
    {
        if (object && !keyDecoded) {
            key = decodedString(s, keyBegin, keyEnd);
            keyDecoded = true;
        } else if (!object) {
            key = QString::number(index);
        }
        return key;
    }
};

} // namespace

QJsonDocument JsonFigures::Parse(
    const QByteArray& json, QJsonParseError* error, JsonFigures& figures)
{
    figures.figures.clear();
    figures.nodes.clear();
    figures.figureRefused = false;
    QJsonParseError parsed;
    QJsonDocument document = QJsonDocument::fromJson(json, &parsed);
    if (parsed.error == QJsonParseError::NoError) {
        figures.scan(json, &parsed);
        figures.figureRefused = parsed.error != QJsonParseError::NoError;
    } else if (parsed.error == QJsonParseError::IllegalNumber) {
        // Qt refuses some numbers JSON allows, a long digit run for one.
        QJsonParseError zeros;
        QJsonDocument::fromJson(numbersAsZero(json), &zeros);
        figures.figureRefused = zeros.error == QJsonParseError::NoError;
    }
    if (parsed.error != QJsonParseError::NoError) {
        figures.figures.clear();
        figures.nodes.clear();
        document = QJsonDocument();
    }
    if (error)
        *error = parsed;
    return document;
}

// One pass over a text Qt has read, following its objects and arrays so that
// each number is known by its path. Of duplicate keys the last one counts,
// as in Qt's parse. The frames' hashes and nodes are made only once a number
// needs them, each at most once per member, so that the pass stays linear
// in the text whatever its depth.
void JsonFigures::scan(const QByteArray& json, QJsonParseError* error)
{
    const char* s = json.constData();
    const int n = json.size();
    QVector<Frame> stack;
    // The frames below these depths have their hash and their node.
    int hashed = 0;
    int noded = 0;
    const auto changed = [&](int depth) {
        hashed = qMin(hashed, depth);
        noded = qMin(noded, depth);
    };
    const auto hashOfTop = [&]() {
        for (; hashed < stack.size(); ++hashed) {
            Frame& frame = stack[hashed];
            const quint64 parent = hashed > 0 ? stack.at(hashed - 1).hash : TopHash;
            frame.hash = frame.object ? pathHash(parent, frame.segment(s))
                                      : pathHash(parent, indexHash(frame.index));
        }
        return stack.isEmpty() ? TopHash : stack.constLast().hash;
    };
    // The current path against a kept one.
    const auto isCurrentPath = [&](int node) {
        for (int depth = stack.size() - 1; depth >= 0; --depth) {
            if (depth < noded && stack.at(depth).node == node)
                return true;
            if (node < 0 || nodes.at(node).segment != stack[depth].segment(s))
                return false;
            node = nodes.at(node).parent;
        }
        return node < 0;
    };
    int i = 0;
    while (i < n) {
        const char c = s[i];
        if (c == '{' || c == '[') {
            Frame frame;
            frame.object = c == '{';
            frame.expectKey = frame.object;
            stack.append(frame);
            ++i;
        } else if (c == '}' || c == ']') {
            if (!stack.isEmpty())
                stack.removeLast();
            changed(stack.size());
            ++i;
        } else if (c == ',') {
            if (!stack.isEmpty()) {
                Frame& frame = stack.last();
                if (frame.object)
                    frame.expectKey = true;
                else
                    ++frame.index;
                changed(stack.size() - 1);
            }
            ++i;
        } else if (c == '"') {
            int j = i + 1;
            while (j < n && s[j] != '"')
                j += s[j] == '\\' ? 2 : 1;
            j = qMin(j, n);
            if (!stack.isEmpty() && stack.last().expectKey) {
                Frame& frame = stack.last();
                frame.keyBegin = i + 1;
                frame.keyEnd = j;
                frame.keyDecoded = false;
                frame.expectKey = false;
                changed(stack.size() - 1);
            }
            i = j + 1;
        } else if (c == '-' || isDigit(c)) {
            int j = i;
            int digits = 0;
            bool exponent = false;
            for (; j < n; ++j) {
                const char d = s[j];
                if (isDigit(d))
                    ++digits;
                else if (d == 'e' || d == 'E')
                    exponent = true;
                else if (d != '-' && d != '+' && d != '.')
                    break;
            }
            // Up to fifteen digits without an exponent a double always gives
            // the figure back.
            bool held = true;
            QByteArray written;
            if (exponent || digits > 15) {
                if (!plainForm(s + i, j - i, written)) {
                    error->error = QJsonParseError::IllegalNumber;
                    error->offset = i;
                    return;
                }
                const double value = QByteArray::fromRawData(s + i, j - i).toDouble();
                const QByteArray shortest
                    = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
                QByteArray read;
                plainForm(shortest.constData(), shortest.size(), read);
                held = read == written;
            }
            // A number held by its double also takes the place of a figure
            // met before under the same path (a repeated key).
            if (!held || !figures.isEmpty()) {
                const quint64 hash = hashOfTop();
                auto it = figures.find(hash);
                while (it != figures.end() && it.key() == hash && !isCurrentPath(it->node))
                    ++it;
                const bool kept = it != figures.end() && it.key() == hash;
                if (held && kept) {
                    figures.erase(it);
                } else if (!held && kept) {
                    it->figure = QString::fromLatin1(written);
                } else if (!held) {
                    for (; noded < stack.size(); ++noded) {
                        Frame& frame = stack[noded];
                        frame.node = nodes.size();
                        nodes.append(
                            { noded > 0 ? stack.at(noded - 1).node : -1, frame.segment(s) });
                    }
                    figures.insert(hash,
                        { stack.isEmpty() ? -1 : stack.constLast().node,
                            QString::fromLatin1(written) });
                }
            }
            i = j;
        } else {
            ++i;
        }
    }
}

bool JsonFigures::isPath(int node, const QStringList& path) const
{
    for (int k = path.size() - 1; k >= 0; --k) {
        if (node < 0 || nodes.at(node).segment != path.at(k))
            return false;
        node = nodes.at(node).parent;
    }
    return node < 0;
}

QString JsonFigures::figureAt(quint64 hash, const QStringList& path) const
{
    for (auto it = figures.find(hash); it != figures.end() && it.key() == hash; ++it) {
        if (isPath(it->node, path))
            return it->figure;
    }
    return QString();
}

QString JsonFigures::Figure(const QStringList& path) const
{
    if (figures.isEmpty())
        return QString();
    quint64 hash = TopHash;
    for (const QString& segment : path)
        hash = pathHash(hash, segment);
    return figureAt(hash, path);
}

QJsonValue JsonFigures::WithFiguresAsText(const QJsonValue& value) const
{
    if (figures.isEmpty())
        return value;
    QStringList path;
    return replaced(value, path, TopHash);
}

QJsonValue JsonFigures::replaced(const QJsonValue& value, QStringList& path, quint64 hash) const
{
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        QJsonArray out;
        for (int k = 0; k < array.size(); ++k) {
            path << QString::number(k);
            out.append(replaced(array.at(k), path, pathHash(hash, indexHash(k))));
            path.removeLast();
        }
        return out;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            path << it.key();
            it.value() = replaced(it.value(), path, pathHash(hash, it.key()));
            path.removeLast();
        }
        return object;
    }
    if (value.isDouble() && figures.contains(hash)) {
        const QString figure = figureAt(hash, path);
        if (!figure.isEmpty())
            return figure;
    }
    return value;
}
