#pragma once
// SHA-256 of files and bytes, as lower-case hex: how the content store knows a
// file is the one its catalog lists.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvath {

std::string Sha256Hex(std::string_view bytes);
// Null when the file cannot be read.
std::optional<std::string> Sha256File(const std::filesystem::path& file);

} // namespace korvath
