// The catalogue tables in the engine: descriptions, accesses, rows.
#include "odbc/catalogue/SchemaMoteur.h"

#include "base/abi/IDataAccess.h"
#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQUtil.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"

namespace {

constexpr int NQ_COMPOSANTE = 7;
constexpr int PROXY_DESCRIPTION_FICHIER = 74, VERSION_DESCRIPTION_FICHIER = 0x130001;
constexpr int PROXY_DESCRIPTION_RUBRIQUE = 75, VERSION_DESCRIPTION_RUBRIQUE = 0x1B0001;
// The setting the catalogue gives its files (45).
constexpr int REGLAGE_FICHIER_SCHEMA = 55;

void CopieDerniereErreur(INQContext* piContexte, CXError* pclErreur) {
    if (!pclErreur) return;
    if (CXError* pcl = piContexte ? piContexte->vpclGetLastError() : nullptr) pclErreur->Copy(pcl);
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
}

}  // namespace

bool NQO_bDecritRubriques(INQContext* piContexte, ILibShop* piShop, const wchar_t* pszNom,
                          const STDescRub* pstRubriques, int nNombre, CXError* pclErreur) {
    if (!piContexte || !piShop) return false;
    auto* piFichier = static_cast<INQDataSourceDescription*>(
        piShop->pQueryInterface(PROXY_DESCRIPTION_FICHIER, NQ_COMPOSANTE, VERSION_DESCRIPTION_FICHIER, 1,
                                L"NQDataSourceDescription", NQO_MODULE, pclErreur));
    if (!piFichier) return false;
    piFichier->vAddRef();
    bool b = piFichier->vbSetGenre(INQDataSourceDescription::GENRE_MEMOIRE) && piFichier->vbSetNom(pszNom) &&
             piFichier->vbSetReglage45(REGLAGE_FICHIER_SCHEMA);
    if (!b) {
        CopieDerniereErreur(piContexte, pclErreur);
        piFichier->vRelease();
        return false;
    }
    for (int i = 0; b && i < nNombre; ++i) {
        const STDescRub& r = pstRubriques[i];
        // A new item description for each column: the context keeps a copy
        // of what it is given, and nothing of one column stays for the next.
        auto* piRubrique = static_cast<INQItemDescription*>(
            piShop->pQueryInterface(PROXY_DESCRIPTION_RUBRIQUE, NQ_COMPOSANTE, VERSION_DESCRIPTION_RUBRIQUE, 1,
                                    L"NQItemDescription", NQO_MODULE, pclErreur));
        if (!piRubrique) {
            piFichier->vRelease();
            return false;
        }
        piRubrique->vAddRefDescription();
        b = piRubrique->vbSetNomRubrique(r.pszNom) && piRubrique->vbSetTypeRubrique(r.nType);
        if (b && r.nType == NQO_TYPE_UNICODE) b = piRubrique->vbSetOptions(NQO_OPTION_UNICODE);
        if (b && (r.nType == NQO_TYPE_UNICODE || r.nType == NQO_TYPE_TEXTE)) b = piRubrique->vbSetTailleRubrique(r.nTaille);
        b = b && piRubrique->vbSetValeurNulle(-1) && piContexte->vbHAjouteRubriqueDescription(piFichier, piRubrique);
        piRubrique->vReleaseDescription();
    }
    b = b && piContexte->vbHDeclareDescriptionFichier(piFichier);
    if (!b) CopieDerniereErreur(piContexte, pclErreur);
    piFichier->vRelease();
    return b;
}

bool NQO_bDecritSchema(INQContext* piContexte, ILibShop* piShop, CXError* pclErreur) {
    int n = 0;
    const STRemplissageTableSchema* p = CNQOLEDBSchema::pGetTabRemplissageTableSchema(n);
    for (int i = 0; i < n; ++i)
        if (!NQO_bDecritRubriques(piContexte, piShop, p[i].pszNomTable, p[i].pstRubriques, p[i].nNbRubrique, pclErreur))
            return false;
    return true;
}

void CCacheSchema::Vide() {
    for (IDataAccess*& pi : m_apiAcces) {
        if (pi) pi->dwRelease();
        pi = nullptr;
    }
}

IDataAccess* NQO_piAccesSchemaAvantRemplissage(INQContext* piContexte, CCacheSchema& clCache, int nIndice,
                                               bool bRequete, bool* pbCache, CXError* pclErreur) {
    *pbCache = false;
    if (!piContexte || nIndice < 0 || nIndice >= NQOSCHEMA_NOMBRE) return nullptr;
    ITableManager* piGestionnaire = piContexte->vpiGetTableManager();
    if (!piGestionnaire) return nullptr;
    IDataAccess* piCache = clCache[nIndice];
    if (piCache && !bRequete) {
        piCache->AddRef();
        *pbCache = true;
        return piCache;
    }
    const wchar_t* pszNom = CNQOLEDBSchema::gTabSchemas[nIndice].pszNomTable;
    IDataAccess* pi = piGestionnaire->vpiGetAccesFichier(pszNom, piCache, pclErreur);
    if (!pi) return nullptr;
    if (!pi->bHOuvre(2, 0, nullptr, 1, pclErreur) || !piContexte->vbHRepartFichier(pszNom)) {
        if (pclErreur && pclErreur->nGetUserErrorCode() == 0) CopieDerniereErreur(piContexte, pclErreur);
        pi->dwRelease();
        return nullptr;
    }
    return pi;
}

IDataAccess* NQO_piAccesSchemaApresRemplissage(CCacheSchema& clCache, int nIndice, IDataAccess* piAcces, bool bRempli) {
    if (!bRempli) {
        piAcces->dwRelease();
        return nullptr;
    }
    if (clCache[nIndice] != piAcces) {
        // The first access, or a new one after the file was described again.
        if (clCache[nIndice]) clCache[nIndice]->dwRelease();
        piAcces->AddRef();
        clCache[nIndice] = piAcces;
    }
    return piAcces;
}

bool NQO_bEcritLignes(IDataAccess* piAcces, const STRemplissageTableSchema& stTable,
                      const std::vector<CLigneSchema>& tabLignes, CXError* pclErreur) {
    if (!piAcces) return false;
    std::vector<IItemData*> tabItems;
    for (int i = 0; i < stTable.nNbRubrique; ++i) {
        IItemData* pi = piAcces->piGetItemData(stTable.pstRubriques[i].pszNom);
        if (!pi) {
            if (pclErreur) pclErreur->SetSystemErrorMessage(L"a catalogue column has no item");
            return false;
        }
        tabItems.push_back(pi);
    }
    for (const CLigneSchema& l : tabLignes) {
        if (l.size() != tabItems.size()) {
            if (pclErreur) pclErreur->SetSystemErrorMessage(L"a catalogue row of the wrong width");
            return false;
        }
        for (size_t i = 0; i < l.size(); ++i) {
            CAny v;
            if (l[i].eGenre == CValeurSchema::TEXTE) {
                v.SetPSTRX(l[i].s.c_str());
            } else if (l[i].eGenre == CValeurSchema::ENTIER) {
                int32_t n = l[i].n;
                v.__SetType(ANYTYPE_KLI4);
                v.SetValue(&n);
            } else {
                continue;
            }
            if (!tabItems[i]->bSetValeur(-1, &v)) {
                if (pclErreur) pclErreur->SetSystemErrorMessage(L"a catalogue value was refused");
                return false;
            }
        }
        try {
            piAcces->xHAjoute(0, nullptr, nullptr);
        } catch (...) {
            // The engine refused the record: the fill fails, nothing crosses
            // into the caller.
            if (pclErreur) pclErreur->SetSystemErrorMessage(L"a catalogue row was refused");
            return false;
        }
    }
    return true;
}
