// Error objects as the virtual machine handles them: it has none of the
// modules' code, only the shared layout of the object and its table of
// virtual operations. The host keeps its own copy of that layout (it does
// not include the modules' header), so its readings cross-check the
// modules' class, and it fills objects through their own text operations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CXError;

namespace kvhost {

// Offsets of the fields in an error object (Itanium layout, 208 bytes).
enum : size_t {
    ERR_OFS_NIVEAU = 12,
    ERR_OFS_CODE = 16,
    ERR_OFS_MSG_UTILISATEUR = 24,
    ERR_OFS_MSG_DEBUG = 32,
    ERR_OFS_FONCTION = 40,
    ERR_OFS_NOM_MODULE = 48,
    ERR_OFS_VERSION_MODULE = 56,
    ERR_OFS_SYNTAXE = 64,
    ERR_OFS_ID_DETAIL = 68,
    ERR_OFS_IDS = 72,             // array of u32
    ERR_OFS_INFOS = 112,          // array of 16-byte fields {u32 kind, 64-bit value}
    ERR_OFS_CODE_SYSTEME = 152,
    ERR_OFS_MSG_SYSTEME = 160,
    ERR_OFS_LIBELLE = 168,
    ERR_OFS_LIGNE = 176,
    ERR_OFS_SOUS_ERREURS = 184,   // pointer to an array of pointers, or null
    ERR_OFS_OBJET = 192,
    ERR_OFS_MODULE = 200,
    ERR_OFS_CODE55 = 204,
    ERR_TAILLE = 208,
};

// Slots of the table of virtual operations (the destructor takes two).
enum : int {
    ERR_SLOT_RELEASE = 2,
    ERR_SLOT_ALLOC_STRING = 3,
    ERR_SLOT_DELETE_STRING = 7,
};

uint32_t nErreurU32(const CXError* e, size_t nOffset);
uint16_t nErreurU16(const CXError* e, size_t nOffset);
uint8_t nErreurU8(const CXError* e, size_t nOffset);
// A text field; bNull tells a null field from an empty text.
std::wstring sErreurTexte(const CXError* e, size_t nOffset, bool* pbNull = nullptr);
// The message numbers of the user messages.
std::vector<uint32_t> ErreurIds(const CXError* e);
// The information fields, in order: kind and raw 64-bit value.
std::vector<std::pair<uint32_t, uint64_t>> ErreurInfos(const CXError* e);
std::vector<const CXError*> ErreurSousErreurs(const CXError* e);

// Drops one reference through the object's own release (slot 2).
uint32_t nReleaseErreur(CXError* e);

// The global factory's fill: level 3, user code nGenre, and the user
// message, set through the object's own allocation (slot 3): "Mémoire
// insuffisante." for kind 100, else a line with the kind and both values.
void RemplitErreurVM(CXError* e, int nGenre, int a, int b);

// Fills an error object with a level (eERRORLEVEL's values: 2 non-fatal,
// 3 fatal), a user code and a user message, set through the object's own
// allocation (slot 3). Null does nothing.
void RemplitErreurTexte(CXError* e, int nNiveau, uint32_t nCode, const wchar_t* pszMessage);

// After reading a call's error, the host puts the module's error object back
// to "no error" for the next call: level 1, code 0, and the user and debug
// messages freed through the object's own operation (slot 7).
void EffaceErreurVM(CXError* e);

}  // namespace kvhost
