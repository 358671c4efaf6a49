// The header of a data file of the engine stand-in: the 20-byte product-file
// header (signature "ZTA", its size, kind 0x70001) followed by the name of
// the data file's table in its folder's LMDB environment, one line of
// UTF-8. CFichierDB writes it and reads it to open a data file; the reader
// here takes outside bytes (whatever lies at a data file's path).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvdb {

constexpr uint32_t SIGNATURE_FICHIER_DONNEES = 0x0041545Au;  // "ZTA" and 0
constexpr uint32_t ID_FICHIER_DONNEES = 0x70001;
constexpr size_t TAILLE_ENTETE_DONNEES = 20;
// A header longer than this is no data file's (table names stay far below).
constexpr size_t TAILLE_MAX_ENTETE_DONNEES = 4096;

// The table named by the header in p[0..n); false when the bytes are no
// data file's header (signature, size field, kind, a non-empty UTF-8 name
// ended by a line feed, a name without control characters).
bool bLitEnteteDonnees(const void* p, size_t n, std::wstring* psTable);
// The header's bytes for a table name.
std::string sEnteteDonnees(const std::wstring& sTable);

}  // namespace kvdb
