#include "gui/composante/ObjFactory.h"

#include <cstring>

#include "base/errors/XError.h"
#include "base/objects/Objet.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/ModuleOBJ.h"

const _GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const _GUID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {
bool bMemeGUIDOBJ(const _GUID& a, const _GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}
}  // namespace

int32_t CObjFactory::QueryInterface(const _GUID& iid, void** ppv) {
    if (!ppv) return kOBJ_E_NOINTERFACE;
    *ppv = nullptr;
    if (!bMemeGUIDOBJ(iid, IID_IUnknown) && !bMemeGUIDOBJ(iid, IID_IClassFactory)) return kOBJ_E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return kOBJ_S_OK;
}

uint32_t CObjFactory::AddRef() {
    ObjectCreated();
    return ++m_nRef;
}

uint32_t CObjFactory::Release() {
    ObjectDestroyed();
    const uint32_t n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

int32_t CObjFactory::CreateInstance(IUnknown*, const _GUID&, void**) { return kOBJ_E_NOINTERFACE; }

int32_t CObjFactory::LockServer(int bVerrou) {
    if (bVerrou)
        ObjectCreated();
    else
        ObjectDestroyed();
    return kOBJ_S_OK;
}

// ---- Objects by type id

namespace {
bool bIdDansTable(int nType) { return static_cast<unsigned>(nType) < CObjFactory::nNB_ID_OBJET; }
}  // namespace

int32_t CObjFactory::_xnCreeDepuis(const STDeclareObjet& st, int nType, void** ppObjet) {
    *ppObjet = nullptr;
    if (st.nDisponible == -1) throw _CXErrorModule<1>(OBJERR_TYPE_INCONNU, nType);
    if (!st.pfnCree) return kOBJ_E_FAIL;
    const int32_t h = st.pfnCree(ppObjet);
    if (h < 0) return h;
    return *ppObjet ? kOBJ_S_OK : kOBJ_E_OUTOFMEMORY;
}

int32_t CObjFactory::xResCreateChamp(ID_OBJET eType, void** ppObjet) {
    if (!bIdDansTable(eType)) {
        *ppObjet = nullptr;
        throw _CXErrorModule<1>(OBJERR_TYPE_INCONNU, static_cast<int>(eType));
    }
    return _xnCreeDepuis(m_tabDeclareObjet[eType], eType, ppObjet);
}

bool CObjFactory::_bAgregatDepuis(const STDeclareObjet& st, void** ppiInterface, void* pObjet) {
    if (*ppiInterface || st.nDisponible == -1 || !st.pfnCree) return false;
    CObjet* pcl = static_cast<CObjet*>(pObjet);
    if (pcl) {
        pcl->AddRef();
    } else {
        void* pNouveau = nullptr;
        if (st.pfnCree(&pNouveau) < 0 || !pNouveau) return false;
        pcl = static_cast<CObjet*>(pNouveau);
    }
    // The aggregate takes a reference of its own; the one held here (taken
    // on the existing object, or the creation's) is dropped after.
    void* pi = pcl->pIQueryInterface();
    if (!pi) {
        // A class without an aggregate: nothing may keep the reference the
        // query took.
        pcl->nRelease();
        pcl->nRelease();
        return false;
    }
    *ppiInterface = pi;
    pcl->nRelease();
    return true;
}

bool CObjFactory::bCreateAgregat(int nType, void** ppiInterface, void* pObjet) {
    // Ids from the virtual machine or a stream: checked before the table is read.
    if (!ppiInterface || !bIdDansTable(nType)) return false;
    return _bAgregatDepuis(m_tabDeclareObjet[nType], ppiInterface, pObjet);
}

bool CObjFactory::sbEstIDChampSupportePlatforme(ID_OBJET eType, int) {
    return bIdDansTable(eType) && m_tabDeclareObjet[eType].nDisponible != -1;
}

bool bEstIDChamp(unsigned int nType) {
    if (nType >= 2 && nType <= 40) return true;
    switch (nType) {
        case 42: case 43: case 47: case 70: case 72: case 74: case 76: case 80: case 81: case 85: case 86:
        case 87: case 88: case 92: case 93: case 95: case 97: case 99: case 102: case 111: case 113: case 114:
        case 118: case 119: case 120: case 124: case 125: case 126: case 128: case 130: case 131: case 132:
            return true;
        default:
            return false;
    }
}

// ---- The class factory

IClassFactory* pclCreateFactory() {
    auto* p = new CObjFactory();
    p->AddRef();
    return p;
}
