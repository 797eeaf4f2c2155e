#pragma once

#include <chrono>
#include <functional>

// Where the time stamps of the reports and the saved files come from: the system clock unless
// replaced (a fixed moment makes the reports comparable with stored ones).
using TClock = std::function<std::chrono::system_clock::time_point()>;
