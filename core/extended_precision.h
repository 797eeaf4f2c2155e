#pragma once

// Products of the calculation are formed in long double, which on x86 is the x87 unit's extended
// format with its 64-bit mantissa. Windows starts every new thread with the x87 precision set to 53
// bits (its C runtime widens only the main thread's), so a worker thread would round those products
// differently from the main thread and from Linux, and a figure could change in its last digit
// with the thread that calculated it. Every calculation and every sweep worker sets the full
// precision on its thread first, on every x86 system alike; elsewhere long double has no such
// setting.
inline void KeepExtendedPrecision()
{
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    if ((control & 0x0300) != 0x0300) {
        control |= 0x0300; // precision control: 64-bit mantissa
        __asm__ volatile("fldcw %0" : : "m"(control));
    }
#endif
}
