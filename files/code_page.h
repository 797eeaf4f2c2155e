#pragma once

#include <optional>
#include <string>
#include <string_view>

// The code pages of the files both programs read and write; UTF-8 is the programs' own encoding.
// One converter per platform: the Windows API on Windows, iconv elsewhere.

// UTF-8 text in the system's ANSI code page: the Windows API's conversion on Windows, GBK (code
// page 936) elsewhere, so the bytes are those a simplified-Chinese Windows system writes. A Windows
// whose code page cannot hold Chinese (1252 on an English system) writes GBK too. A character the
// code page cannot hold becomes "?".
std::string ToSystemCodePage(std::string_view utf8);

// GBK bytes (code page 936, what Excel writes on a simplified-Chinese system) as UTF-8; nothing
// when the bytes are not GBK text.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// How lines reach their file: UTF-8 ended by "\n" (standard output), or the system code page
// ended by CR LF as every saved file.
enum class TLineEncoding { Utf8, SystemCodePage };
