/*
 * Places a save's temporary file in the target's parent folder, or "." for a bare name. Its name
 * is ".pilecalc-" followed by 10 characters from 0-9 and a-z, then ".tmp": 24 characters, however
 * long the target's name is.
 */
#include "temporary_name.h"

#include <random>
#include <string>

std::filesystem::path FolderOf(const std::filesystem::path &path)
{
    const std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

std::filesystem::path RandomNameIn(const std::filesystem::path &folder)
{
    static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::string name = ".pilecalc-";
    for (int i = 0; i < 10; ++i)
        name += Digits[random() % 36];
    return folder / (name + ".tmp");
}
