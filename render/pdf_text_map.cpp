/*
 * Rewrites the Unicode destinations in the bfchar and bfrange sections of a PDF's character maps.
 * A tab becomes a space, and a CJK radical code point that the font draws with the same glyph as a
 * unified ideograph becomes that ideograph. The replacement table is built per font from its glyph
 * indexes and cached under a mutex. MendTextMaps then walks each section line by line, and
 * MendLine edits four-digit destination codes in place. Every edit swaps four hex digits for four,
 * so the byte offsets held by the scan stay valid.
 */
#include "pdf_text_map.h"

#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

#include <cctype>
#include <mutex>
#include <tuple>
#include <utility>

namespace {

// Code points that share their glyph with a more fitting one: radicals and the tab.
QHash<uint, uint> Replacements(const QFont &font)
{
    // The tab is mapped to a space even when the font cannot be read raw.
    QHash<uint, uint> replacements {{0x0009, 0x0020}};
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return replacements;
    const auto glyphs = [&](uint first, uint last) {
        QString text;
        for (uint c = first; c <= last; ++c)
            text.append(QChar(char16_t(c)));
        return raw.glyphIndexesForString(text);
    };
    // Glyph 0 is the font's missing glyph and is skipped. Where several ideographs share a glyph,
    // the first one found wins; the scan covers the unified block, then extension A, then the
    // compatibility block.
    QHash<quint32, uint> ideographOfGlyph;
    for (const auto &[first, last] :
         {std::pair<uint, uint> {0x4E00, 0x9FFF}, {0x3400, 0x4DBF}, {0xF900, 0xFAFF}}) {
        const QList<quint32> found = glyphs(first, last);
        // Every code point in these ranges is a single UTF-16 unit, so index i of the glyph list
        // is code point first + i.
        for (qsizetype i = 0; i < found.size(); ++i)
            if (found[i] != 0 && !ideographOfGlyph.contains(found[i]))
                ideographOfGlyph.insert(found[i], first + uint(i));
    }
    const QList<quint32> radicals = glyphs(0x2E80, 0x2FDF);
    for (qsizetype i = 0; i < radicals.size(); ++i) {
        const auto ideograph = ideographOfGlyph.constFind(radicals[i]);
        if (radicals[i] != 0 && ideograph != ideographOfGlyph.cend())
            replacements.insert(0x2E80 + uint(i), *ideograph);
    }
    return replacements;
}

bool IsHex4(const QByteArray &pdf, qsizetype at)
{
    // True only for exactly four hex digits between angle brackets, so two-digit codes and longer
    // multi-character destinations are left alone.
    if (at + 5 >= pdf.size() || pdf[at] != '<' || pdf[at + 5] != '>')
        return false;
    for (qsizetype k = 1; k <= 4; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(pdf[at + k])))
            return false;
    return true;
}

// Rewrites the destinations of one line of a character map: after the source code (bfchar) or
// the two source codes of a range (bfrange), every four-digit code of a single character.
void MendLine(QByteArray &pdf, qsizetype begin, qsizetype end, int sources,
              const QHash<uint, uint> &replacements)
{
    int index = 0;
    bool single = true; // a range of codes that maps to one start code is kept as it is
    QByteArray firstSource;
    QByteArray secondSource;
    for (qsizetype at = begin; at < end; ++at) {
        if (pdf[at] == '[')
            single = false;
        if (pdf[at] != '<')
            continue;
        const qsizetype close = pdf.indexOf('>', at);
        if (close < 0 || close > end)
            return;
        if (index == 0)
            firstSource = pdf.mid(at, close - at);
        if (index == 1)
            secondSource = pdf.mid(at, close - at);
        // Tokens before index `sources` are source codes and are kept. The index counts every
        // bracketed token, array entries included.
        if (index++ >= sources && IsHex4(pdf, at)) {
            bool ok = false;
            const uint code = pdf.mid(at + 1, 4).toUInt(&ok, 16);
            const auto replacement = replacements.constFind(code);
            // A bfrange destination outside an array is a start code that increments across the
            // range. It is therefore rewritten only when both source codes are equal, so the range
            // holds one code.
            const bool range = sources == 2 && single && firstSource != secondSource;
            if (ok && replacement != replacements.cend() && !range) {
                const QByteArray hex =
                    QByteArray::number(*replacement, 16).toUpper().rightJustified(4, '0');
                // Every replacement fits in four hex digits, so padding keeps the length the same;
                // a tab destination <0009> becomes <0020>.
                pdf.replace(at + 1, 4, hex);
            }
        }
        at = close;
    }
}

} // namespace

QByteArray MendTextMaps(QByteArray pdf, const QFont &font)
{
    // Worked out once per font: a report drawn in another font gets that font's own.
    static std::mutex mutex;
    static QHash<QString, QHash<uint, uint>> byFont;
    QHash<uint, uint> replacements;
    {
        const std::lock_guard lock(mutex);
        const QString key = font.key();
        auto found = byFont.constFind(key);
        if (found == byFont.cend())
            found = byFont.insert(key, Replacements(font));
        // The table is copied out so that the editing runs without holding the lock.
        replacements = *found;
    }
    for (const auto &[open, shut, sources] :
         {std::tuple<const char *, const char *, int> {"beginbfrange", "endbfrange", 2},
          {"beginbfchar", "endbfchar", 1}}) {
        qsizetype from = 0;
        for (;;) {
            const qsizetype begin = pdf.indexOf(open, from);
            if (begin < 0)
                break;
            const qsizetype end = pdf.indexOf(shut, begin);
            if (end < 0)
                break;
            // Editing starts on the line after the opening keyword. If no newline follows it, line
            // becomes 0 and the section is skipped.
            qsizetype line = pdf.indexOf('\n', begin) + 1;
            while (line > 0 && line < end) {
                qsizetype next = pdf.indexOf('\n', line);
                if (next < 0 || next > end)
                    next = end;
                MendLine(pdf, line, next, sources, replacements);
                line = next + 1;
            }
            // The next search starts at the closing keyword, so each section is handled once.
            from = end;
        }
    }
    return pdf;
}
