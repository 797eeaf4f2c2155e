#pragma once

#include <filesystem>
#include <functional>

// The user's documents folder, created when it is missing; the home folder where the platform
// names none.
std::filesystem::path DocumentsFolder();

// Where saved files go: DocumentsFolder unless replaced.
using TFolder = std::function<std::filesystem::path()>;
