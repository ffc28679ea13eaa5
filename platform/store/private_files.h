#pragma once
// Saves and the folders that hold them belong to the player alone: folders 0700, files 0600.
#include <filesystem>
#include <system_error>

namespace engine {

// Creates the folder and any missing parents, each new one with mode 0700 (folders already there
// keep theirs). True when path is a folder afterwards; else error says why.
bool CreatePrivateFolders(const std::filesystem::path& path, std::error_code& error);

// Creates an empty file with mode 0600 when nothing is at path; anything already there is left
// alone. False when it could not be made.
bool CreatePrivateFile(const std::filesystem::path& path);

// Takes the group's and others' permissions off a file the player owns (an older, looser save).
void MakePrivate(const std::filesystem::path& path);

}  // namespace engine
