/*
 * Answers the gate's calls from settable fields and records them in one process-wide object, which
 * the application objects it creates update when they die.
 */
#include "host/services/HostObjGate.h"

#include <cwchar>

#include "base/values/Any.h"

namespace kvhost {

int CApplicationOBJHote::Release() {
    const int n = --nRef;
    if (n == 0) {
        CObjGateHote& g = ObjGateHote();
        g.nNbApplicationVivante--;
        // Cleared only if it is this object; a newer application stays recorded.
        if (g.pclDerniereApplication == this) g.pclDerniereApplication = nullptr;
        delete this;
    }
    return n;
}

int CObjGateHote::bCheckVersion(const wchar_t* pszFichier, const wchar_t* pszVersion) {
    vVerifies.push_back(std::wstring(pszFichier ? pszFichier : L"") + L"|" + (pszVersion ? pszVersion : L""));
    return bRefuse ? 0 : 1;
}

void CObjGateHote::GetInfoVersion(const wchar_t*, STVersionDLL* pstVersion) {
    if (!pstVersion) return;
    wcsncpy(pstVersion->szVersionObj, sVersionOBJ.c_str(), 17);
    // wcsncpy writes no terminator when the source has 17 characters or more.
    pstVersion->szVersionObj[17] = 0;
    wcsncpy(pstVersion->szVersionRequise, sVersionRequise.c_str(), 17);
    pstVersion->szVersionRequise[17] = 0;
}

CAny CObjGateHote::xGetPropriete(void*, int) { return CAny(); }

int CObjGateHote::bCree(int nObjet, void** ppObjet, CXError*) {
    // Only kind 0 is created; its initial reference belongs to the caller.
    if (!ppObjet || nObjet != 0) return 0;
    auto* p = new CApplicationOBJHote();
    nNbCree++;
    nNbApplicationVivante++;
    pclDerniereApplication = p;
    *ppObjet = static_cast<IObjetApplicationOBJ*>(p);
    return 1;
}

CObjGateHote& ObjGateHote() {
    static CObjGateHote s;
    return s;
}

// The live count and last application are not reset, since objects still held will update them on
// their final Release.
void ReinitialiseObjGate() {
    CObjGateHote& g = ObjGateHote();
    g.bRefuse = false;
    g.sVersionOBJ = L"25.0.100.0";
    g.sVersionRequise = L"25.0.0.0";
    g.vVerifies.clear();
    g.vLibShops.clear();
    g.nNbCree = 0;
    g.nNbRelease = 0;
    g.tabProprietes.Efface();
    g.vDetruits.clear();
    SetSansModuleOBJ(false);
}

}  // namespace kvhost
