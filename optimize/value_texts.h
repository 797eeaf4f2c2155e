#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>

// The texts of recent values, a slot per value chosen by its bits: a sweep formats few distinct
// sizes, depths, strengths and coefficients many times over.
class TValueTexts
{
public:
    template<typename Format>
    const std::string &Text(double value, Format &&format)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        TSlot &slot = m_slots[(bits * 0x9E3779B97F4A7C15ull) >> 58];
        if (!slot.filled || slot.bits != bits) {
            slot.filled = true;
            slot.bits = bits;
            slot.text = format(value);
        }
        return slot.text;
    }

private:
    struct TSlot
    {
        bool filled = false;
        std::uint64_t bits = 0;
        std::string text;
    };
    std::array<TSlot, 64> m_slots;
};
