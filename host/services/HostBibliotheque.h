// The stand-in for the application's compiled library as the virtual
// machine serves it to modules: the element request (slot 333 of IVM,
// base/abi/IXKVLElement.h) answered from fixture files that a test declares
// by path. A declared path gives an element over the file's bytes (answer
// 0), a refused path answer 2 with an error, any other path answer 1 (not
// held: the module then reads the disk).
#pragma once
#include <string>
#include <vector>

class CXError;
struct STRequeteElementVM;

namespace kvhost {

// The element sChemin is the fixture file sFichier (read when it is opened).
void AjouteElementBibliotheque(const std::wstring& sChemin, const std::string& sFichier);
// The element sChemin is refused (answer 2, error code 1112).
void RefuseElementBibliotheque(const std::wstring& sChemin);
// Forgets every declared element and the recorded requests.
void EffaceBibliotheque();
// The paths of the requests received, in order.
std::vector<std::wstring> RequetesBibliotheque();

// Answers one element request.
int nRepondRequeteElement(STRequeteElementVM* pstRequete, CXError* pclErreur);

}  // namespace kvhost
