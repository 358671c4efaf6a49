/*
 * Builds and parses the header that opens a data file, both ways copying its fields in the
 * machine's own byte order: signature at 0, size at 4, kind at 8, name from 20.
 */
#include "host/db/EnteteFichierDB.h"

#include <cstring>

#include "host/db/TypesDB.h"

namespace kvdb {

bool bLitEnteteDonnees(const void* pv, size_t n, std::wstring* psTable) {
    const auto* p = static_cast<const unsigned char*>(pv);
    // At least one name byte and the line feed, so 22 bytes; this also keeps the reads and the
    // subtraction below in bounds.
    if (!p || n < TAILLE_ENTETE_DONNEES + 2 || n > TAILLE_MAX_ENTETE_DONNEES) return false;
    uint32_t dwSignature, dwTaille, dwId;
    std::memcpy(&dwSignature, p, 4);
    std::memcpy(&dwTaille, p + 4, 4);
    std::memcpy(&dwId, p + 8, 4);
    if (dwSignature != SIGNATURE_FICHIER_DONNEES || dwTaille != TAILLE_ENTETE_DONNEES || dwId != ID_FICHIER_DONNEES)
        return false;
    const unsigned char* pNom = p + TAILLE_ENTETE_DONNEES;
    // Bytes after the line feed are ignored.
    const auto* pFin = static_cast<const unsigned char*>(std::memchr(pNom, '\n', n - TAILLE_ENTETE_DONNEES));
    if (!pFin || pFin == pNom) return false;
    // Bytes from 0x80 up pass here and are left to the UTF-8 conversion.
    for (const unsigned char* q = pNom; q < pFin; ++q)
        if (*q < 0x20 || *q == 0x7F) return false;
    std::wstring s;
    if (!bDepuisUTF8(std::string(reinterpret_cast<const char*>(pNom), static_cast<size_t>(pFin - pNom)), &s) ||
        s.empty())
        return false;
    *psTable = std::move(s);
    return true;
}

std::string sEnteteDonnees(const std::wstring& sTable) {
    std::string sNom;
    bVersUTF8(sTable, &sNom);
    // Bytes 12 to 19 stay zero; the reader does not check them.
    unsigned char aby[TAILLE_ENTETE_DONNEES] = {};
    const uint32_t dwTaille = TAILLE_ENTETE_DONNEES, dwId = ID_FICHIER_DONNEES;
    std::memcpy(aby, &SIGNATURE_FICHIER_DONNEES, 4);
    std::memcpy(aby + 4, &dwTaille, 4);
    std::memcpy(aby + 8, &dwId, 4);
    // The explicit length keeps the zero bytes: "f_a_fic" gives 20 + 7 + 1 = 28 bytes.
    return std::string(reinterpret_cast<const char*>(aby), sizeof aby) + sNom + "\n";
}

}  // namespace kvdb
