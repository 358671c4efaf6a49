// The application's compiled elements as the virtual machine hands them to
// the GUI module: the compiled-element request (slot 336 of IVM, the
// 156-byte record of STVMDataRequeteFichier, base/abi/IVMData.h) and the
// older element loading call (slot 376), answered from a fixture folder that
// host/fixtures/kvfixture.py writes: the element records and the side table
// "elements.tsv":
//
//   element <TAB> name <TAB> kind <TAB> file <TAB> code handle (hex) [<TAB> physical name]
//   objet   <TAB> full name <TAB> 64-bit identity (hex) <TAB> events (comma list)
//   code    <TAB> full name <TAB> event <TAB> one line of the event's code (script lines, in order)
//   echec   <TAB> name <TAB> user code <TAB> count (-1: every request)
//   langue  <TAB> name <TAB> kind <TAB> language (from 1) <TAB> file
//
// An element with "langue" rows, asked in a language (field 80 not 0), is
// answered with its copy in that language, or fails with
// VMERR_ELEMENT_LANGUE when it has none in it; asked without a language it
// is the "element" row's file.
//
// The side table also gives the identities by which tests register event
// code (CHostVM::EnregistreCode), and event code written as script lines,
// which the driver's script mode runs (CHostVM::SetExecuteurLignes).
//
// What the window loader reads of a request: the record's fields (offsets)
// 8 name, 16 alternative name, 24 kind, 28 byte block, 36 request flags, 40
// the caller's request context, 80 the requested language, 96 resource
// information, 120 the parent window's request context; out: 48 the code
// handle, 56 the physical name (at most 258 wide characters, terminator
// included), 64 the data context, 84 the language returned, 136 the
// translation block (null).
//
// Answers: a name held under the kind asked succeeds; a name held only under
// another kind (a window that exists only as an internal window) fails with
// user code 0; any other name with VMERR_ELEMENT_INTROUVABLE; a scripted
// failure (SetEchecElement, or the side table's "echec" rows) fails the
// requests naming it with its user code, before any lookup. Every request
// is recorded for tests, in order (RequetesElementsCompiles).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CKVBuffer;
class CXError;
class INQContextExtended;
struct STVMDataRequeteFichier;

namespace kvhost {

enum : int {
    // No element of that name and kind: the user code the window loader
    // answers with its retries under other name fields.
    VMERR_ELEMENT_INTROUVABLE = 1025,
    // The element's texts in the language asked are missing: the failure a
    // reload in another language passes over.
    VMERR_ELEMENT_LANGUE = 1082,
};

// Room of the physical-name buffer of the request (offset 56), in wide
// characters, terminator included.
constexpr int kTAILLE_NOM_PHYSIQUE_ELEMENT = 258;

// Loads the side table of a fixture folder, replacing what was loaded
// (the scripted failures of SetEchecElement included); false with a
// message when it cannot be read or a line is malformed.
bool bChargeElementsCompiles(const std::string& sDossier, std::string& sErreur);
// Forgets the folder, the elements, the objects, the code lines, the
// scripted failures, the knobs and the recorded requests.
void EffaceElementsCompiles();

// The identity of an object by full name ("FEN_Saisie.BTN_OK", compared
// without case); false when the side table has none.
bool bIdentiteObjet(const std::wstring& sNomComplet, uint64_t& nIdentite);
// Whether the side table declares code for (identity, event).
bool bEvenementDeclare(uint64_t nIdentite, int nEvenement);

// Event code written as script lines in the side table.
struct CCodeLignes {
    std::wstring sNomComplet;
    uint64_t nIdentite = 0;
    int nEvenement = 0;
    std::vector<std::wstring> lignes;
};
std::vector<CCodeLignes> CodesLignesElements();

// Scripted failures: the next nNombre requests (-1: every one) whose name
// or alternative name is sNom (without case) fail with that user code
// (VMERR_ELEMENT_INTROUVABLE, VMERR_ELEMENT_LANGUE, 0...). A new call for
// the same name replaces the former; nNombre 0 removes it.
void SetEchecElement(const std::wstring& sNom, uint32_t nCodeUtilisateur, int nNombre = -1);
// The data context written at 64 on success (null by default; not counted).
void SetContexteElement(INQContextExtended* piContexte);
// The language written at 84 on success: -1 (the default) the language asked at 80.
void SetLangueElement(int nLangue);

struct CRequeteElementCompile {
    std::wstring sNom;             // offset 8, empty for null
    std::wstring sNomAlternatif;   // offset 16, empty for null
    int nType = 0;                 // offset 24
    uint32_t nDrapeaux = 0;        // offset 36
    uint64_t nContexte = 0;        // offset 40
    int nLangue = 0;               // offset 80
    uint64_t nRessource = 0;       // offset 96
    uint64_t nContexteParent = 0;  // offset 120
    bool bAncien = false;          // the older element loading call (IVM 376): name and kind only
    bool bTrouve = false;
    uint32_t nCodeErreur = 0;      // the user code of the failure (0 when found)
};
std::vector<CRequeteElementCompile> RequetesElementsCompiles();
// Forgets the requests recorded (a long run's record does not grow).
void EffaceRequetesElementsCompiles();

// Answers one request (slot 336): null with the element's bytes in the byte
// block and the out fields written; otherwise an error object of the thread
// (level fatal, the user code above), valid until the next request on the
// same thread. The element is looked up by the name at 8, or by the
// alternative name at 16 when 8 is null. A null request is refused
// (VMERR_ELEMENT_INTROUVABLE) and not recorded.
CXError* pclRepondRequeteElementCompile(STVMDataRequeteFichier* pstRequete);
// The older element loading call (slot 376): the element by name and kind
// into the byte block, recorded and failing as above.
CXError* pclRepondChargeElementAncien(const wchar_t* pszNom, CKVBuffer* pclBloc, int nType);

}  // namespace kvhost
