#pragma once

// Bits of UnsavedReports: the report has content not yet saved.
inline constexpr int UnsavedBook = 1;
inline constexpr int UnsavedTable = 2;
