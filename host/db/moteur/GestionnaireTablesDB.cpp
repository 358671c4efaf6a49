#include "host/db/moteur/GestionnaireTablesDB.h"

#include "base/errors/XError.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "host/db/moteur/DescriptionModifiableDB.h"
#include "host/db/moteur/EcritureRequeteDB.h"
#include "host/db/moteur/JointureDB.h"
#include "host/db/moteur/UnionDB.h"
#include "host/db/moteur/VueMemoireDB.h"
#include "base/abi/ICommandeSql.h"

namespace kvdb {

namespace {

bool bNonDisponible(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetSystemErrorMessage(L"not available in the engine stand-in");
    return false;
}

}  // namespace

CGestionnaireTablesDB::CGestionnaireTablesDB(std::shared_ptr<CBase> pBase) : m_pBase(pBase), m_contexte(pBase) {
    m_contexte.SetProprietaire(this);
    m_contexte.SetLecteurDescription(pTableDeDescription);
}

CGestionnaireTablesDB::~CGestionnaireTablesDB() {
    // A transaction left open when the connection goes is undone.
    std::string sErr;
    if (m_pBase->bTransactionOuverte(this)) m_pBase->bFinTransaction(this, false, &sErr);
}

IDataAccess* CGestionnaireTablesDB::vpiOuvreTable(const wchar_t* pszTable, const CTableauView*, int, int, int, int, int,
                                                  CXError* pclErreur) {
    std::string sErr;
    if (!pszTable || !bNomValide(pszTable, &sErr)) {
        if (pclErreur) pclErreur->SetSystemErrorMessage(pszTable ? std::wstring(sErr.begin(), sErr.end()).c_str() : L"no table name");
        return nullptr;
    }
    if (m_pBase->Schema().nTable(pszTable) < 0) return nullptr;
    CAccesDonneesDB* p = CAccesDonneesDB::pOuvre(m_pBase, pszTable, &sErr);
    if (p) p->SetGestionnaireFiltres(m_piGestionnaireFiltres, this);
    if (!p && pclErreur) pclErreur->SetSystemErrorMessage(std::wstring(sErr.begin(), sErr.end()).c_str());
    return p;
}

int CGestionnaireTablesDB::vbTableExiste(const wchar_t* pszTable) {
    return pszTable && m_pBase->Schema().nTable(pszTable) >= 0 ? 1 : 0;
}

void CGestionnaireTablesDB::vGetProviderConnexion(int* pnType, int* pnVersion, const wchar_t*) {
    if (pnType) *pnType = 0;
    if (pnVersion) *pnVersion = 0;
}

ITableManager* CGestionnaireTablesDB::vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) {
    return new CGestionnaireTablesDB(m_pBase);
}

bool CGestionnaireTablesDB::vbExecuteServeur(IDataAccess**, const wchar_t*, unsigned, const wchar_t*, ICommandeSql*,
                                             CXError* pclErreur) {
    return bNonDisponible(pclErreur);
}

ILink* CGestionnaireTablesDB::vpiGetLiaison(const wchar_t* pszTable1, const wchar_t* pszColonne1, const wchar_t* pszTable2,
                                            const wchar_t* pszColonne2) {
    if (!pszTable1 || !pszColonne1 || !pszTable2 || !pszColonne2) return nullptr;
    for (const SLien& l : m_pBase->Schema().tabLiens) {
        bool bDroit = bMemeNom(l.sTable1, pszTable1) && bMemeNom(l.sRubrique1, pszColonne1) &&
                      bMemeNom(l.sTable2, pszTable2) && bMemeNom(l.sRubrique2, pszColonne2);
        bool bInverse = bMemeNom(l.sTable2, pszTable1) && bMemeNom(l.sRubrique2, pszColonne1) &&
                        bMemeNom(l.sTable1, pszTable2) && bMemeNom(l.sRubrique1, pszColonne2);
        if (bDroit || bInverse) return new CLienDB(l);
    }
    return nullptr;
}

namespace {
bool bResultat(bool b, const std::string& sErr, CXError* pclErreur) {
    if (!b && pclErreur) pclErreur->SetSystemErrorMessageA(sErr.c_str());
    return b;
}
}  // namespace

bool CGestionnaireTablesDB::vbDebutTransaction(int nIsolation, CXError* pclErreur) {
    std::string sErr;
    bool b = m_pBase->bDebutTransaction(this, &sErr);
    if (b) m_nIsolation = nIsolation;
    return bResultat(b, sErr, pclErreur);
}
bool CGestionnaireTablesDB::vbValideTransaction(int, CXError* pclErreur) {
    std::string sErr;
    return bResultat(m_pBase->bFinTransaction(this, true, &sErr), sErr, pclErreur);
}
bool CGestionnaireTablesDB::vbAnnuleTransaction(int, CXError* pclErreur) {
    std::string sErr;
    return bResultat(m_pBase->bFinTransaction(this, false, &sErr), sErr, pclErreur);
}
bool CGestionnaireTablesDB::vbSetNiveauIsolation(int nIsolation, CXError*) {
    m_nIsolation = nIsolation;
    return true;
}
bool CGestionnaireTablesDB::vbExecuteRequete(IDataAccess** ppiSortie, ICommandeSql* piRequete, const wchar_t* pszNom,
                                             const wchar_t*, unsigned, IDataAccess* piSource, int bGroupe,
                                             CXError* pclErreur) {
    if (!ppiSortie || !piRequete) {
        if (pclErreur) pclErreur->SetSystemErrorMessage(L"no statement to execute");
        return false;
    }
    if (CEcritureRequeteDB::bEcrit(piRequete->eGetType())) {
        CEcritureRequeteDB ecriture(m_pBase, this);
        *ppiSortie = nullptr;
        if (!ecriture.bExecute(piRequete, piSource, pclErreur)) return false;
        if (ecriture.nDernierIdAuto() != 0) m_nDernierIdAuto = ecriture.nDernierIdAuto();
        return true;
    }
    IDataAccess* piS = piSource ? piSource : piRequete->piGetDataAccess();
    *ppiSortie = pCreeResultat(pszNom, piS, piRequete->piGetEnumInfoRubrique(), bGroupe != 0, pclErreur);
    return *ppiSortie != nullptr;
}

IDataAccess* CGestionnaireTablesDB::vpiCreeVueGroupee(const wchar_t* pszNom, IDataAccess* piSource,
                                                      IEnumInfoRubrique* piRubriques, int) {
    return pCreeResultat(pszNom, piSource, piRubriques, true, nullptr);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeVue(const wchar_t* pszNom, IDataAccess* piSource, const wchar_t* pszRubriques,
                                               int nMode) {
    return pCreeVue(pszNom, piSource, pszRubriques, nMode);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeAccesMemoire(INQTableDescription* piDescription, int) {
    return pCreeAccesMemoire(piDescription);
}

const wchar_t* CGestionnaireTablesDB::vpszGetPhysicalName(const wchar_t* pszNom) {
    int n = pszNom ? m_pBase->Schema().nTable(pszNom) : -1;
    return n < 0 ? nullptr : m_pBase->Schema().tabTables[n].sNom.c_str();
}

void CGestionnaireTablesDB::vGetCurrentPhysicalName(const wchar_t* pszNom, wchar_t* pszResultat) {
    if (!pszResultat) return;
    const wchar_t* psz = vpszGetPhysicalName(pszNom);
    size_t i = 0;
    for (; psz && psz[i] && i < LONGUEUR_MAX_NOM; ++i) pszResultat[i] = psz[i];
    pszResultat[i] = 0;
}

ITableDesc* CGestionnaireTablesDB::vpiGetDescription(const wchar_t* pszNom, CXError* pclErreur) {
    int n = pszNom ? m_pBase->Schema().nTable(pszNom) : -1;
    if (n < 0) {
        if (pclErreur) pclErreur->SetSystemErrorMessage(L"no such data file");
        return nullptr;
    }
    return new CTableDescDB(m_pBase, n);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeUnion(IDataAccess* piPremier, IDataAccess* piSecond,
                                                 IEnumInfoRubrique* piEnum, const wchar_t* pszNom, CXError* pclErreur) {
    return CUnionDB::pCreeAlternatives(piPremier, piSecond, piEnum, pszNom, pclErreur);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeUnionRequete(ICommandeSql* piRequete, const wchar_t* pszNomUnion) {
    return CUnionDB::pCreeRequete(piRequete, pszNomUnion, nullptr);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeProduit(IEnumInfoRubrique* piEnum, IDataAccess* piGauche,
                                                   IDataAccess* piDroite) {
    return CJointureDB::pCree(piEnum, piGauche, piDroite, true);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeJointure_OldQueryOptimizer(IEnumInfoRubrique* piEnum, IDataAccess* piGauche,
                                                                      IDataAccess* piDroite) {
    return CJointureDB::pCree(piEnum, piGauche, piDroite, false);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeJointure(IEnumInfoRubrique* piEnum, IDataAccess* piGauche,
                                                    IDataAccess* piDroite) {
    return CJointureDB::pCree(piEnum, piGauche, piDroite, false);
}

bool CGestionnaireTablesDB::vbAppliqueDescription(const wchar_t* pszTable, INQTableDescription* piDescription, int,
                                                  CXError* pclErreur) {
    auto* p = dynamic_cast<CDescriptionModifiableDB*>(piDescription);
    std::string sErr;
    if (!p) sErr = "not a modifiable description of the engine";
    else if (!pszTable || !bMemeNom(p->Modification().Table().sNom, pszTable)) sErr = "the description is of another table";
    else if (p->Modification().bApplique(*m_pBase, &sErr)) return true;
    std::wstring w;
    if (!bDepuisUTF8(sErr, &w)) w = L"refused";
    if (pclErreur) pclErreur->SetSystemErrorMessage(w.c_str());
    return false;
}

}  // namespace kvdb
