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

// Declares the catalogue tables to the engine, opens them, turns a request into rows and writes
// those rows as records. NQO_bDecritSchema has to succeed first, since the accesses are later
// opened by table name. A request then goes through NQO_piAccesSchemaAvantRemplissage, the
// caller's fill, and NQO_piAccesSchemaApresRemplissage, which share the connection's CCacheSchema.
// NQO_bLignesSchema computes rows without touching the table, and NQO_bEcritLignes stores them
// through its access. References are counted by hand, so each early return has to give back what
// was taken before it.
constexpr int NQ_COMPOSANTE = 7;
// The driver's module number, the asking module of its shop queries.
constexpr int MODULE_ODBC = 401;
// Each identifier goes with its own version number in pQueryInterface; change them as a pair.
constexpr int PROXY_DESCRIPTION_FICHIER = 74, VERSION_DESCRIPTION_FICHIER = 0x130001;
constexpr int PROXY_DESCRIPTION_RUBRIQUE = 75, VERSION_DESCRIPTION_RUBRIQUE = 0x1B0001;
// The setting the catalogue gives its files (45).
constexpr int REGLAGE_FICHIER_SCHEMA = 55;

// When the context has no last error, the content already in pclErreur is kept, but the level is
// still raised to fatal.
void CopieDerniereErreur(INQContext* piContexte, CXError* pclErreur) {
    if (!pclErreur) return;
    if (CXError* pcl = piContexte ? piContexte->vpclGetLastError() : nullptr) pclErreur->Copy(pcl);
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
}

}  // namespace

// Builds the file description, adds the columns one at a time, and declares the file last. It
// holds one reference on each description and releases them on every path after taking them.
bool NQO_bDecritRubriques(INQContext* piContexte, ILibShop* piShop, const wchar_t* pszNom,
                          const STDescRub* pstRubriques, int nNombre, CXError* pclErreur) {
    if (!piContexte) return false;
    // The shop's descriptions when it hands them out, else the context's
    // own (the driver's machine keeps them out of its shop: its other
    // modules would describe their files through them).
    auto* piFichier = piShop ? static_cast<INQDataSourceDescription*>(piShop->pQueryInterface(
                                   PROXY_DESCRIPTION_FICHIER, NQ_COMPOSANTE, VERSION_DESCRIPTION_FICHIER, 1,
                                   L"NQDataSourceDescription", MODULE_ODBC, pclErreur))
                             : nullptr;
    // Remembers which source answered, so that the item description below comes from the same one
    // as the file description.
    const bool bContexte = !piFichier;
    if (bContexte) piFichier = piContexte->vpiNouvelleDescriptionFichier();
    if (!piFichier) return false;
    // The failed shop query may have filled the error; it is cleared so that a description made by
    // the context does not succeed with an error left behind.
    if (bContexte && pclErreur) pclErreur->RAZ();
    piFichier->vAddRef();
    bool b = piFichier->vbSetGenre(INQDataSourceDescription::GENRE_MEMOIRE) && piFichier->vbSetNom(pszNom) &&
             piFichier->vbSetReglage45(REGLAGE_FICHIER_SCHEMA);
    if (!b) {
        CopieDerniereErreur(piContexte, pclErreur);
        piFichier->vRelease();
        return false;
    }
    auto* piRubrique = bContexte ? piContexte->vpiNouvelleDescriptionRubrique()
                                 : static_cast<INQItemDescription*>(piShop->pQueryInterface(
                                       PROXY_DESCRIPTION_RUBRIQUE, NQ_COMPOSANTE, VERSION_DESCRIPTION_RUBRIQUE, 1,
                                       L"NQItemDescription", MODULE_ODBC, pclErreur));
    // Nothing is copied from the context here: on the shop path, pQueryInterface was given
    // pclErreur itself.
    if (!piRubrique) {
        piFichier->vRelease();
        return false;
    }
    piRubrique->vAddRefDescription();
    // One item description for every column, reset before each: the
    // context keeps a copy of what it is given.
    for (int i = 0; b && i < nNombre; ++i) {
        const STDescRub& r = pstRubriques[i];
        // The reset comes first so that the option and size of a text column do not carry over to
        // the next one, which may set neither. Each step runs only if the previous ones succeeded,
        // and the first failure ends the loop.
        b = piRubrique->vbReinitialise(0, 0) && piRubrique->vbSetNomRubrique(r.pszNom) &&
            piRubrique->vbSetTypeRubrique(r.nType);
        if (b && r.nType == NQO_TYPE_UNICODE) b = piRubrique->vbSetOptions(NQO_OPTION_UNICODE);
        if (b && (r.nType == NQO_TYPE_UNICODE || r.nType == NQO_TYPE_TEXTE)) b = piRubrique->vbSetTailleRubrique(r.nTaille);
        b = b && piRubrique->vbSetIdentifiant(r.pszIdentifiant) && piRubrique->vbSetValeurNulle(-1) &&
            piContexte->vbHAjouteRubriqueDescription(piFichier, piRubrique);
    }
    piRubrique->vReleaseDescription();
    // The file is declared only with all its columns added. A failure in the loop skips this and
    // reaches the single error copy below.
    b = b && piContexte->vbHDeclareDescriptionFichier(piFichier);
    if (!b) CopieDerniereErreur(piContexte, pclErreur);
    piFichier->vRelease();
    return b;
}

// pGetTabRemplissageTableSchema sets n, the bound of the loop.
bool NQO_bDecritSchema(INQContext* piContexte, ILibShop* piShop, CXError* pclErreur) {
    int n = 0;
    const STRemplissageTableSchema* p = CNQOLEDBSchema::pGetTabRemplissageTableSchema(n);
    for (int i = 0; i < n; ++i)
        if (!NQO_bDecritRubriques(piContexte, piShop, p[i].pszNomTable, p[i].pstRubriques, p[i].nNbRubrique, pclErreur))
            return false;
    return true;
}

// Each slot is set to null after its release, so calling Vide again, or destroying the cache
// afterwards, releases nothing twice.
void CCacheSchema::Vide() {
    for (IDataAccess*& pi : m_apiAcces) {
        if (pi) pi->dwRelease();
        pi = nullptr;
    }
}

// Returns an access with one reference for the caller, or null. When *pbCache is true the access
// is already filled and the caller must skip the fill and the step after it.
IDataAccess* NQO_piAccesSchemaAvantRemplissage(INQContext* piContexte, CCacheSchema& clCache, int nIndice,
                                               bool bRequete, bool* pbCache, CXError* pclErreur) {
    *pbCache = false;
    // nIndice is used below on both the cache and gTabSchemas, so it is checked before either is
    // read.
    if (!piContexte || nIndice < 0 || nIndice >= NQOSCHEMA_NOMBRE) return nullptr;
    ITableManager* piGestionnaire = piContexte->vpiGetTableManager();
    if (!piGestionnaire) return nullptr;
    IDataAccess* piCache = clCache[nIndice];
    if (piCache && !bRequete) {
        // The cache keeps its own reference; this one belongs to the caller.
        piCache->AddRef();
        *pbCache = true;
        return piCache;
    }
    const wchar_t* pszNom = CNQOLEDBSchema::gTabSchemas[nIndice].pszNomTable;
    // The cached access, possibly null, is offered to the manager, which may answer with it or
    // with another; NQO_piAccesSchemaApresRemplissage compares the two.
    IDataAccess* pi = piGestionnaire->vpiGetAccesFichier(pszNom, piCache, pclErreur);
    if (!pi) return nullptr;
    if (!pi->bHOuvre(2, 0, nullptr, 1, pclErreur) || !piContexte->vbHRepartFichier(pszNom)) {
        // bHOuvre receives pclErreur but vbHRepartFichier does not. The context's error is
        // therefore fetched only when no code is set yet, which keeps the one from the opening.
        if (pclErreur && pclErreur->nGetUserErrorCode() == 0) CopieDerniereErreur(piContexte, pclErreur);
        pi->dwRelease();
        return nullptr;
    }
    return pi;
}

// Takes over the caller's reference: it is passed on when the fill succeeded and released when it
// failed. A failure leaves the cache slot as it was. piAcces must not be null.
IDataAccess* NQO_piAccesSchemaApresRemplissage(CCacheSchema& clCache, int nIndice, IDataAccess* piAcces, bool bRempli) {
    if (!bRempli) {
        piAcces->dwRelease();
        return nullptr;
    }
    // If the slot already holds this access, its reference is already counted and nothing changes.
    // Otherwise the old access is released and the new one ends with two references, one for the
    // cache and one for the caller.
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
    // The items are looked up once, before any record is written, in the column order the rows
    // follow; a missing column therefore fails with the file untouched.
    for (int i = 0; i < stTable.nNbRubrique; ++i) {
        IItemData* pi = piAcces->piGetItemData(stTable.pstRubriques[i].pszNom);
        if (!pi) {
            if (pclErreur) pclErreur->SetSystemErrorMessage(L"a catalogue column has no item");
            return false;
        }
        tabItems.push_back(pi);
    }
    for (const CLigneSchema& l : tabLignes) {
        // Checked before any value is set, because the loop below uses the same index for the row
        // and the items. Records added for earlier rows are not taken back.
        if (l.size() != tabItems.size()) {
            if (pclErreur) pclErreur->SetSystemErrorMessage(L"a catalogue row of the wrong width");
            return false;
        }
        for (size_t i = 0; i < l.size(); ++i) {
            CAny v;
            if (l[i].eGenre == CValeurSchema::TEXTE) {
                v.SetPSTRX(l[i].s.c_str());
            } else if (l[i].eGenre == CValeurSchema::ENTIER) {
                // SetValue is given only an address, so the type is set first, and the value is
                // copied into a local that can be pointed to.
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

namespace {

// A list text of the context (785, 786) for a file; false with the last
// error when it refuses.
bool bListe(INQContext* piContexte, bool bCles, const std::wstring& sTable, std::wstring* ps, CXError* pclErreur) {
    wchar_t* psz = nullptr;
    // Both calls hand back a text through psz, which is copied into *ps before the context frees
    // it.
    const bool b = bCles ? piContexte->vbHListeCle(&psz, sTable.c_str(), 128)
                         : piContexte->vbHListeRubrique(&psz, sTable.c_str(), 128);
    if (!b) {
        CopieDerniereErreur(piContexte, pclErreur);
        return false;
    }
    *ps = psz ? psz : L"";
    if (psz) piContexte->vLibereTexte(psz);
    return true;
}

// The items of a file's description with their key tests; empty when the
// context has no description of it.
std::vector<STRubriqueCle> RubriquesCles(INQContext* piContexte, const std::wstring& sTable) {
    std::vector<STRubriqueCle> tab;
    INQDataSourceDescription* pd = piContexte->vpiGetDescriptionFichier(sTable.c_str());
    if (!pd) return tab;
    const int n = pd->vnGetNbRubrique();
    for (int i = 0; i < n; ++i) {
        INQItemDescription* pr = pd->vpiGetDescriptionRubrique(i);
        if (!pr) continue;
        // Items of type 0 are left out, but still released below. The name is copied into the
        // structure, so the result outlives the descriptions.
        if (pr->vnGetTypeRubrique() != 0)
            tab.push_back({pr->vpszGetNomRubrique(), pr->vbEstCleUnique(), pr->vbEstCleSimple(), pr->vbCleCroissante(1),
                           pr->vbEstCleComposee()});
        pr->vReleaseDescription();
    }
    pd->vRelease();
    return tab;
}

}  // namespace

// False means the rows could not be obtained; true with an empty vector is a valid answer, for
// instance a table without keys. The rows are cleared first, so a failure never leaves those of an
// earlier request.
bool NQO_bLignesSchema(eNQOSCHEMA eTable, INQContext* piContexte, const STConnexionSchema& c,
                       const STParamRemplissageSchema& r, std::vector<CLigneSchema>& tabLignes, CXError* pclErreur) {
    tabLignes.clear();
    const std::wstring sTable = NQO_sNomTable(r.clTable);
    switch (eTable) {
        case NQOSCHEMA_TABLES:
            // TABLES receives the whole request, as its table name is a pattern; the cases that
            // read one file use sTable.
            tabLignes = NQO_LignesTables(r, c.tabTables, c.sCatalogue);
            return true;
        case NQOSCHEMA_TYPEINFO:
            tabLignes = NQO_LignesTypeInfo(r.nTypeDonnee, c.bODBC3);
            return true;
        case NQOSCHEMA_COLUMNS: {
            // Both names are upper-cased, so "clients" finds a view "CLIENTS". This refusal leaves
            // pclErreur as it is.
            for (const STTableConnexion& t : c.tabTables)
                if (t.nType == 1 && NQO_sMajuscule(t.sNom) == NQO_sMajuscule(sTable)) return false;
            std::wstring sListe;
            if (!piContexte || !bListe(piContexte, false, sTable, &sListe, pclErreur)) return false;
            tabLignes = NQO_LignesColonnes(sTable, sListe, r.clColonne, c.bODBC3, c.stTypes);
            return true;
        }
        case NQOSCHEMA_SPECIALCOLUMNS: {
            // Answered before the context is needed, so other identifier types succeed with no
            // rows even when piContexte is null.
            if (r.nTypeIdentifiant != 1) return true;
            std::wstring sListe;
            if (!piContexte || !bListe(piContexte, true, sTable, &sListe, pclErreur)) return false;
            tabLignes = NQO_LignesColonnesSpeciales(r.nTypeIdentifiant, sListe, c.bODBC3, c.stTypes);
            return true;
        }
        case NQOSCHEMA_PRIMARYKEYS:
            if (!piContexte) return false;
            // A file without a description gives an empty item list, hence no row and still true;
            // STATISTICS behaves the same way.
            tabLignes = NQO_LignesClePrimaire(sTable, RubriquesCles(piContexte, sTable));
            return true;
        case NQOSCHEMA_STATISTICS:
            if (!piContexte) return false;
            tabLignes = NQO_LignesStatistiques(sTable, c.sCatalogue, r.nUnique, RubriquesCles(piContexte, sTable));
            return true;
        case NQOSCHEMA_PROCEDURES:
        case NQOSCHEMA_FOREIGNKEYS:
            return true;
        default:
            return false;
    }
}
