// The stand-in of the GUI objects module's gate ("ObjGate", proxy 18 of
// module 1) for every module's tests run without the GUI module: it accepts
// or refuses modules, tells a settable GUI module version, records the
// library shops handed to it, gives a version record and creates a counted
// application object whose busy cursor is a counter. The shop answers the
// gate's query with it unless the test says there is no GUI module, or the
// GUI module itself is in the shop (its own gate answers then).
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IObjGate.h"
#include "base/values/Any.h"

namespace kvhost {

// The properties a gate stand-in answers, by (object, property number),
// filled by tests, and the reads asked of it in order.
class CTableProprietesHote {
public:
    void Set(void* pObjet, int nPropriete, const CAny& clValeur) { m_valeurs[{pObjet, nPropriete}] = clValeur; }
    // 1 and the value when the table has it; 0 otherwise (the value stays).
    int bLit(void* pObjet, int nPropriete, CAny* pclValeur) {
        m_lectures.push_back({pObjet, nPropriete});
        const auto it = m_valeurs.find({pObjet, nPropriete});
        if (it == m_valeurs.end() || !pclValeur) return 0;
        *pclValeur = it->second;
        return 1;
    }
    // The property numbers read, in order.
    std::vector<int> ProprietesLues() const {
        std::vector<int> v;
        for (const auto& l : m_lectures) v.push_back(l.second);
        return v;
    }
    void Efface() {
        m_valeurs.clear();
        m_lectures.clear();
    }

private:
    std::map<std::pair<void*, int>, CAny> m_valeurs;
    std::vector<std::pair<void*, int>> m_lectures;
};

class CApplicationOBJHote final : public IObjetApplicationOBJ {
public:
    void DestroyAgregat() override {}
    int AddRef() override { return ++nRef; }
    int Release() override;
    CObjet* pclGetObjet() override { return nullptr; }
    void SablierVrai() override { nSablier++; }
    void SablierFaux() override {
        if (nSablier > 0) nSablier--;
    }
    int nRef = 1;
    int nSablier = 0;
};

class CObjGateHote final : public IObjGate {
public:
    // The process's one stand-in: Release only counts.
    void Release() override { nNbRelease++; }
    int bCree(int nObjet, void** ppObjet, CXError* pclErreur) override;
    // Records the object handed back (the stand-in owns none).
    void Delete(void* pObjet) override { vDetruits.push_back(pObjet); }
    // No object of the GUI module exists here: the property operations
    // change nothing and answer failure.
    void xSetPropriete(void*, int, const CAny&) override {}
    CAny xGetPropriete(void*, int) override;
    const wchar_t* pszGetModuleVersion() override { return sVersionOBJ.c_str(); }
    int bCheckVersion(const wchar_t* pszFichier, const wchar_t* pszVersion) override;
    void GivLibShop(ILibShop* piLibShop) override { vLibShops.push_back(piLibShop); }
    void Terminate() override {}
    void GetInfoVersion(const wchar_t* pszFichier, STVersionDLL* pstVersion) override;
    int bSetPropriete(void*, int, const CAny&, CXError*) override { return 0; }
    // Reads the table tests fill (26 row count, 1 value, 2 input kind, 75
    // mask, or any other): 0 for what it does not hold.
    int bGetPropriete(void* pObjet, int nPropriete, CAny* pclValeur, CXError*) override {
        return tabProprietes.bLit(pObjet, nPropriete, pclValeur);
    }
    void* pclGetObjectFromName(const wchar_t*, void*) override { return nullptr; }
    int bCreeInterface(int, void**, void*) override { return 0; }
    int bPropAvailable(int, int, int, int) override { return 0; }
    int nGetNbProp() override { return 0; }
    const wchar_t* pszGetNomProp_OBSOLETE(int, int) override { return L""; }
    int bOuvreFenTrace(const wchar_t*, STInitTrace*) override { return 0; }
    void AjouteLigneFenTrace(const wchar_t*) override {}
    void FermeFenTrace() override {}
    void xGetPropriete_Editeur(void*, int, CAny*) override {}
    void* vpiGetDessinChampImage() override { return nullptr; }
    void* vpiSelecteurFichier() override { return nullptr; }
    void* vpiGetObjetAPCodeOBJFromHwnd(void*) override { return nullptr; }
    int bGetNomProp(int, int, CTString*) override { return 0; }
    void LibereSiObjetTemp(void*) override {}
    int bPropAvailableEx(int, int, int, int, int) override { return 0; }
    void* InitFenTraceSiTalmek(ILibShop*) override { return nullptr; }
    void* vpiCreeChampEditeurImage_OBSOLETE(void*, int, int, int, int) override { return nullptr; }
    void* vpiCreeSystemTimer() override { return nullptr; }
    void* vpiCreeChampEditeurImage(const STCreationEditeurImage*) override { return nullptr; }
    void* vpiGetFaaExportSecurite() override { return nullptr; }
    void* vpiGetInfoSimulateurMobile() override { return nullptr; }

    // ---- Knobs and records ----
    bool bRefuse = false;                         // bCheckVersion refuses
    std::wstring sVersionOBJ = L"25.0.100.0";      // the GUI module's version
    std::wstring sVersionRequise = L"25.0.0.0";    // lowest version required of any module
    std::vector<std::wstring> vVerifies;          // "file|version" asked
    std::vector<ILibShop*> vLibShops;             // shops handed over
    int nNbCree = 0;                              // application objects created
    int nNbRelease = 0;                           // Release calls
    int nNbApplicationVivante = 0;                // and not yet released
    CApplicationOBJHote* pclDerniereApplication = nullptr;
    CTableProprietesHote tabProprietes;           // what bGetPropriete answers
    std::vector<void*> vDetruits;                 // objects handed to Delete, in order
};

// The process's gate stand-in.
CObjGateHote& ObjGateHote();
// Back to its defaults (accepting, version 25.0.100.0, nothing recorded, no
// property),
// the gate present in the shop.
void ReinitialiseObjGate();
// No GUI module: the shop answers the gate's query with nothing.
void SetSansModuleOBJ(bool bSans);

}  // namespace kvhost
