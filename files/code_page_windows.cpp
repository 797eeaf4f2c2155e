/*
 * Windows conversions: output text goes through the shared Utf8ToFileCodePage, and GBK input is
 * decoded with code page 936 in two passes, the first measuring and the second converting.
 */
#include "code_page.h"

#include "windows_text.h"

#include <windows.h>

std::string ToSystemCodePage(std::string_view utf8)
{
    return Utf8ToFileCodePage(utf8);
}

std::optional<std::string> GbkToUtf8(std::string_view gbk)
{
    if (gbk.empty())
        return std::string();
    const int size = static_cast<int>(gbk.size());
    const int wideLength =
        MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk.data(), size, nullptr, 0);
    // With MB_ERR_INVALID_CHARS an invalid sequence gives 0, which is why empty input is answered
    // before this point.
    if (wideLength == 0)
        return std::nullopt;
    std::wstring wide(wideLength, L'\0');
    MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk.data(), size, wide.data(), wideLength);
    return WideToUtf8(wide);
}
