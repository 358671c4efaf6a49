// The stand-in for the virtual machine's data service "VMData" (IVMData,
// base/abi/IVMData.h; proxy 1 of component 0 in the library shop): the
// file request of slot 7, answered from a fixture project folder. A project
// element (a name and an element kind: 0, 22 and 27 web-service
// descriptions, 24 schemas) is a file of that folder that the test
// declared; a file name is a file of that folder itself, its folders
// separated by either slash (names that would leave the folder are
// refused). Every request is recorded for tests. Slot 6 answers the element
// types tests declare (names compared without case), 0 for any other.
#pragma once
#include <string>
#include <vector>

class IVMData;

namespace kvhost {

enum : int {
    VMERR_VMDATA_INTROUVABLE = 1111,  // no element or file of that name
};

// The service (not reference counted).
IVMData* piVMData();

// The fixture project folder (empty: none, every request fails).
void SetDossierProjetVMData(const std::wstring& sDossier);
// Declares the element sNom of kind nType as the file sFichier of the folder.
void AjouteElementVMData(const std::wstring& sNom, int nType, const std::wstring& sFichier);
// Declares the element type slot 6 answers for a name (0 withdraws it).
void SetTypeElementVMData(const std::wstring& sNom, int nType);
// Forgets the folder, the elements, the element types and the recorded requests.
void EffaceVMData();

struct CRequeteVMData {
    std::wstring sElement;     // empty for null
    std::wstring sFichier;     // empty for null
    int nTypeElement = 0;
    int nTailleChemin = 0;     // the field at offset 36
    bool bBufferChemin = false;  // a path buffer was given
    void* pContexte = nullptr;
    int nMoinsUn = 0;          // the field at offset 132
    bool bTrouve = false;
};
std::vector<CRequeteVMData> RequetesVMData();

}  // namespace kvhost
