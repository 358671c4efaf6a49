// The RSS language functions: rssInitialise loads a feed from a file, an
// address or a text; rssConstruitChaine, rssSauve and rssAffiche turn a feed
// into XML text (a bound feed has its changes applied to its tree, which is
// copied; an unbound one is written under a new "rss" root and bound to it).
#pragma once
#include <cstdint>

#include "base/strings/KLBIN.h"

class CRSSFlux;
class CXError;
class IVM;
class IKLLibrary;
struct STManipAUB;

namespace rss {

// The encoding to use: the number when it lies in 2..23 and is not 5
// (UCS-4), else 2 (UTF-8).
int eGetEncodageKL2Enum(int nEncodage);
// The text of an encoding number (2 "UTF-8" ... 23 "ISO-8859-15"), or null.
const char* pszEncodage(int nEncodage);

// A new feed, never null: the loaded one, or an empty unbound feed with the
// error in pclErreur (level 2). Files and addresses loaded are reported to
// the resource collector (codes 24 and 23).
CRSSFlux* pclInitialise(const STManipAUB& stSource, int nOrigine, IVM* piVM, CXError* pclErreur);
// The feed's XML text in that encoding (already normalised) into clSortie.
bool bRSSVersBuffer(CRSSFlux* pclFlux, int nEncodage, CKLBIN& clSortie, CXError* pclErreur);
// Writes the text to the file: a temporary file beside it, renamed over it,
// so that a failed save leaves the old file whole.
bool bSauve(CRSSFlux* pclFlux, const wchar_t* pszChemin, int nEncodage, CXError* pclErreur);
// Sends the text to the current output interface of the virtual machine
// ("application/xml"); nothing without one.
void Affiche(CRSSFlux* pclFlux, int nEncodage, IVM* piVM, CXError* pclErreur);

}  // namespace rss
