#include "code_page.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// One direction of iconv between UTF-8 and GBK (by its code-page name where iconv knows it).
class TConverter
{
public:
    TConverter(const char *to, const char *toAlias, const char *from, const char *fromAlias)
    {
        m_handle = iconv_open(to, from);
        if (m_handle == Invalid())
            m_handle = iconv_open(toAlias, fromAlias);
    }
    ~TConverter()
    {
        if (m_handle != Invalid())
            iconv_close(m_handle);
    }
    TConverter(const TConverter &) = delete;
    TConverter &operator=(const TConverter &) = delete;

    // The bytes converted; a sequence the target cannot hold (or a broken one) becomes
    // `replacement`, or ends the conversion with nothing when there is none.
    std::optional<std::string> Convert(std::string_view text, std::optional<char> replacement)
    {
        if (m_handle == Invalid())
            return std::nullopt;
        std::string bytes(text.size() * 3 / 2 + 16, '\0');
        char *in = const_cast<char *>(text.data());
        std::size_t inLeft = text.size();
        std::size_t written = 0;
        std::optional<std::string> result;
        while (true) {
            char *out = bytes.data() + written;
            std::size_t outLeft = bytes.size() - written;
            const std::size_t converted = iconv(m_handle, &in, &inLeft, &out, &outLeft);
            written = bytes.size() - outLeft;
            if (converted != static_cast<std::size_t>(-1)) {
                bytes.resize(written);
                result = std::move(bytes);
                break;
            }
            if (errno == E2BIG) {
                bytes.resize(bytes.size() * 2);
                continue;
            }
            if (!replacement)
                break;
            const std::size_t skip =
                std::min(SequenceLength(static_cast<unsigned char>(*in)), inLeft);
            in += skip;
            inLeft -= skip;
            if (written == bytes.size())
                bytes.resize(bytes.size() * 2);
            bytes[written++] = *replacement;
        }
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr); // ready for the next text
        return result;
    }

private:
    static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }

    iconv_t m_handle;
};

} // namespace

std::string ToSystemCodePage(std::string_view utf8)
{
    static thread_local TConverter converter("CP936", "GBK", "UTF-8", "UTF-8");
    return converter.Convert(utf8, '?').value_or(std::string());
}

std::optional<std::string> GbkToUtf8(std::string_view gbk)
{
    static thread_local TConverter converter("UTF-8", "UTF-8", "CP936", "GBK");
    return converter.Convert(gbk, std::nullopt);
}
