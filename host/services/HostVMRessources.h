// The application's resources as the virtual machine reads them for a
// module: IVM slot 122 answers this data service (IVMData, base/abi/IVMData.h)
// once a test has set a fixture folder of application resources, and null
// otherwise (a machine without resources). Its file request (slot 7, the
// 156-byte record) answers a resource name (no element name, element kind
// 0) with the bytes of the file of that name in the folder, its folders
// separated by either slash; names that would leave the folder, element
// requests and unknown names fail with VMERR_RESSOURCE_INTROUVABLE. Every
// request is recorded.
#pragma once
#include <string>
#include <vector>

class IVMData;

namespace kvhost {

enum : int {
    VMERR_RESSOURCE_INTROUVABLE = 1112,  // no resource of that name
};

// The service (not reference counted), or null when no folder is set.
IVMData* piRessourcesVM();

// The fixture folder of application resources (empty: none).
void SetDossierRessourcesVM(const std::wstring& sDossier);

struct CRequeteRessourceVM {
    std::wstring sNom;        // the resource name asked (empty for null)
    bool bElement = false;    // an element name or kind was given instead
    int nMoinsUn = 0;         // the field at offset 132
    bool bTrouve = false;
    size_t nOctets = 0;
};
std::vector<CRequeteRessourceVM> RequetesRessourcesVM();
// Forgets the folder and the recorded requests.
void EffaceRessourcesVM();

}  // namespace kvhost
