// Reading helpers shared by the menu and option records. Every item is
// checked against the bytes left: a record cut short raises the module's
// 10011 with the reader at the buffer's end.
#pragma once
#include <cstddef>
#include <cstdint>

class CKVBuffer;
class CNomStandard;
class CObjetAPCodeOBJ;
class CSTRStandard;
class CTString;

namespace kvmenu {
[[noreturn]] void ThrowTaille(CKVBuffer& clBuffer, size_t nDebut, size_t nManque);
uint32_t nLitMot(CKVBuffer& clBuffer, size_t nDebut);
// A string in the buffer's current mode: in the object's code page when
// pclObjet is given (its bDeserialiseStrCurrentCP), else a stored string.
void LitTexte(CKVBuffer& clBuffer, size_t nDebut, CObjetAPCodeOBJ* pclObjet, CTString& s);
void LitNom(CKVBuffer& clBuffer, size_t nDebut, CSTRStandard& clNom);
// The 32-bit version: 10014 below nMin, 10084 above nMax ("KVOBJ").
unsigned nLitVersion(CKVBuffer& clBuffer, size_t nDebut, unsigned nMin, unsigned nMax);
// A non-zero size counted from nDebutTaille: fewer bytes read skip to the
// end recorded, more (or a buffer shorter than it) raise 10011.
void VerifTaille(CKVBuffer& clBuffer, size_t nDebutTaille, uint32_t nTaille);
// Upper case for codes -128 to 255, others unchanged.
wchar_t cMajuscule(wchar_t c);
bool bMemeLettre(wchar_t a, wchar_t b);
// The position path of an entry: the index alone at the first level (empty
// parent path), else "parent.index".
void Chemin(const CTString* psCheminParent, int nIndex, CTString& sChemin);
bool bNomVide(const CNomStandard& clNom);
}  // namespace kvmenu
