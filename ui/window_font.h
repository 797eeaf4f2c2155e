#pragma once

// The font family of the window's texts, set once for the application before any window. On
// Windows the texts take Microsoft YaHei, the interface font of a Chinese Windows, where it is
// installed, else Noto Sans CJK SC: the window's design is laid out for a font whose Chinese
// characters are as wide as they are high, which an English Windows' default font does not give
// them. Elsewhere the system's font stays.
void UseWindowFont();
