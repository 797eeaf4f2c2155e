#pragma once

#include <filesystem>

// Where a save puts its temporary file: the target's folder ("." for a bare name), under a short
// random name whatever the length of the target's name.
std::filesystem::path FolderOf(const std::filesystem::path &path);
std::filesystem::path RandomNameIn(const std::filesystem::path &folder);
