// The application's compiled elements as the virtual machine hands them to
// the GUI module: the compiled-element request (slot 336 of IVM, the
// 156-byte record of STVMDataRequeteFichier, base/abi/IVMData.h) answered
// from a fixture folder that host/fixtures/kvfixture.py writes: the element
// records and the side table "elements.tsv" (elements by name and kind, with
// their file and code handle; objects by full name, with their 64-bit
// identity and the events they declare code for). The side table also gives
// the identities by which tests register event code (CHostVM::EnregistreCode).
// Every request is recorded for tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CXError;
struct STVMDataRequeteFichier;

namespace kvhost {

enum : int {
    // No element of that name and kind: the user code the window loader
    // answers with its retries under other name fields.
    VMERR_ELEMENT_INTROUVABLE = 1025,
};

// Room of the physical-name buffer of the request (offset 56), in wide
// characters, terminator included.
constexpr int kTAILLE_NOM_PHYSIQUE_ELEMENT = 258;

// Loads the side table of a fixture folder, replacing what was loaded;
// false with a message when it cannot be read or a line is malformed.
bool bChargeElementsCompiles(const std::string& sDossier, std::string& sErreur);
// Forgets the folder, the elements, the objects and the recorded requests.
void EffaceElementsCompiles();

// The identity of an object by full name ("FEN_Saisie.BTN_OK", compared
// without case); false when the side table has none.
bool bIdentiteObjet(const std::wstring& sNomComplet, uint64_t& nIdentite);
// Whether the side table declares code for (identity, event).
bool bEvenementDeclare(uint64_t nIdentite, int nEvenement);

struct CRequeteElementCompile {
    std::wstring sNom;           // offset 8, empty for null
    std::wstring sNomAlternatif; // offset 16, empty for null
    int nType = 0;               // offset 24
    uint32_t nDrapeaux = 0;      // offset 36
    uint64_t nContexte = 0;      // offset 40
    uint64_t nContexteParent = 0;  // offset 120
    bool bTrouve = false;
};
std::vector<CRequeteElementCompile> RequetesElementsCompiles();

// Answers one request: null with the element's bytes in the byte block, its
// code handle at 48 and its physical name at 56 (when a buffer is given);
// otherwise an error object of the thread (VMERR_ELEMENT_INTROUVABLE),
// valid until the next request on the same thread. The element is looked
// up by the name at 8, or by the alternative name at 16 when 8 is null,
// without case, and by its kind. A null request is refused the same way.
CXError* pclRepondRequeteElementCompile(STVMDataRequeteFichier* pstRequete);

}  // namespace kvhost
