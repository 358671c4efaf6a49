// The stand-in of the GUI objects module's gate ("ObjGate", proxy 18 of
// module 1) for every module's tests run without the GUI module: it accepts
// or refuses modules, tells a settable GUI module version, records the
// library shops handed to it, gives a version record and creates a counted
// application object whose busy cursor is a counter. The shop answers the
// gate's query with it unless the test says there is no GUI module.
#pragma once
#include <string>
#include <vector>

#include "base/abi/IObjGate.h"

namespace kvhost {

class CApplicationOBJHote final : public IObjetApplicationOBJ {
public:
    int AddRef() override { return ++nRef; }
    int Release() override;
    void DebutSablier() override { nSablier++; }
    void FinSablier() override {
        if (nSablier > 0) nSablier--;
    }
    int nRef = 1;
    int nSablier = 0;
};

class CObjGateHote final : public IObjGate {
public:
    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 1; }
    int bCheckVersion(const wchar_t* pszFichier, const wchar_t* pszVersion) override;
    const wchar_t* pszGetModuleVersion() override { return sVersionOBJ.c_str(); }
    void GivLibShop(ILibShop* piLibShop) override { vLibShops.push_back(piLibShop); }
    void GetInfoVersion(const wchar_t* pszFichier, STVersionDLL* pstVersion) override;
    int bCree(int nObjet, void** ppObjet, CXError* pclErreur) override;

    // ---- Knobs and records ----
    bool bRefuse = false;                         // bCheckVersion refuses
    std::wstring sVersionOBJ = L"25.0.100.0";      // the GUI module's version
    std::wstring sVersionRequise = L"25.0.0.0";    // lowest version required of any module
    std::vector<std::wstring> vVerifies;          // "file|version" asked
    std::vector<ILibShop*> vLibShops;             // shops handed over
    int nNbCree = 0;                              // application objects created
    int nNbApplicationVivante = 0;                // and not yet released
    CApplicationOBJHote* pclDerniereApplication = nullptr;
};

// The process's gate stand-in.
CObjGateHote& ObjGateHote();
// Back to its defaults (accepting, version 25.0.100.0, nothing recorded),
// the gate present in the shop.
void ReinitialiseObjGate();
// No GUI module: the shop answers the gate's query with nothing.
void SetSansModuleOBJ(bool bSans);

}  // namespace kvhost
