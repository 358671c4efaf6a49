// Values the host makes for a module's arguments, as the virtual machine
// makes them: a value of any type (an integer, a real or a text) and an
// image memo that names a picture file. Both live in the host's library and
// are handed to the module by address; the module reads and copies them
// through their own tables, never keeps them.
#pragma once
#include <cstdint>
#include <string>

class CAny;
class CKLMemoImage;

namespace kvhost {

CAny* pCreeAnyEntier(int64_t n);
CAny* pCreeAnyReel(double d);
CAny* pCreeAnyTexte(const std::wstring& s);
// An 8-bit text (bTexte) or a binary string.
CAny* pCreeAnyOctets(const std::string& s, bool bTexte);
void LibereAny(CAny* p);
// Fills a value the module made (an argument of a variable list read
// through the virtual machine's slot 211).
void RemplitAnyEntier(CAny* p, int64_t n);
void RemplitAnyReel(CAny* p, double d);
void RemplitAnyTexte(CAny* p, const std::wstring& s);
void RemplitAnyOctets(CAny* p, const std::string& s, bool bTexte);
// A value of a type whose storage is given as it stands: 1 (a boolean) and
// 8 (int32_t), 9 (int64_t), 26 (a date-time: the date word, then the
// milliseconds of the day, 8 bytes), 27 (a duration: int64_t milliseconds),
// 24 and 25 (a date's 8 and a time's 9 digits: a wide text).
void RemplitAnyFixe(CAny* p, uint16_t nType, const void* pValeur);
CAny* pCreeAnyFixe(uint16_t nType, const void* pValeur);

// A memo that names the file (its picture is loaded by whoever reads it),
// with one reference; LibereMemoImage gives it back.
CKLMemoImage* pCreeMemoImageFichier(const std::wstring& sChemin);
void LibereMemoImage(CKLMemoImage* p);

}  // namespace kvhost
