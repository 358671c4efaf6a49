#pragma once

// The options word of an index component, built by the grammar
// (GrammaireSQL.y, option_composante_index) and read by the index and
// column descriptions (definition/ColonneDesc.cpp): one definition for both.
namespace OptionsComposante {
inline constexpr unsigned ASC = 0x800;   // carried, not read
inline constexpr unsigned DESC = 0x400;  // descending component
inline constexpr unsigned CI = 0x80;     // case-insensitive
inline constexpr unsigned PI = 0x40;     // punctuation-insensitive
inline constexpr unsigned AI = 0x20;     // accent-insensitive
}  // namespace OptionsComposante
