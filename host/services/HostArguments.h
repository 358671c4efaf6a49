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
void LibereAny(CAny* p);

// A memo that names the file (its picture is loaded by whoever reads it),
// with one reference; LibereMemoImage gives it back.
CKLMemoImage* pCreeMemoImageFichier(const std::wstring& sChemin);
void LibereMemoImage(CKLMemoImage* p);

}  // namespace kvhost
