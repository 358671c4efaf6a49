/*
 * A column reference of an SQL statement is copied, resolved against the statement's tables,
 * renamed when statements merge, and written back as SQL text. bVerifie finds the statement that
 * owns the column, either the one reading it or one around it, then _bEnregistre records an access
 * in the reading statement and keeps its number in m_nTable. The type, size and default getters go
 * through that number, so they give real answers only after a successful check and for the same
 * statement. Text output depends on flags and names set earlier, in particular whether the table
 * was written with the column.
 */
#include "sql/operandes/Colonne.h"

#include <algorithm>
#include <iterator>
#include <cwchar>
#include <cwctype>

#include "base/abi/IDataAccess.h"
#include "base/containers/HashTableBounce.h"
#include "base/values/Any.h"
#include "sql/analyse/CaracteresIdentifiant.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/expressions/CopieContexte.h"
#include "sql/requetes/detail/NomsSansCasse.h"

using requetes_detail::bEgal;

namespace {

// The lower-case accented letters a name may hold unquoted.
bool bAccentue(wchar_t c) {
    // Code 201 (É) is not in the list: bNeedEscapement quotes a name that holds it and bNomValide
    // refuses it.
    switch (static_cast<unsigned>(c)) {
        case 224: case 226: case 228: case 231: case 232: case 233: case 234: case 235:
        case 238: case 239: case 244: case 246: case 249: case 251: case 252: return true;
        default: return false;
    }
}

// Plain range tests, so the answer does not change with the C locale as iswalpha's could.
bool bLettreASCII(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool bChiffreASCII(wchar_t c) { return c >= L'0' && c <= L'9'; }

// In ascending order: looked up by binary search.
const wchar_t* const s_tabMotsReserves[] = {
    L"ALL", L"AS", L"BEGIN", L"BIGINT", L"BLOB", L"BOOLEAN", L"BOTH", L"CASE", L"CHARACTER", L"CLOB", L"COLLATE",
    L"COMMIT", L"CONSTRAINT", L"CREATE", L"CURRENT_DATE", L"CURRENT_TIMESTAMP", L"CURRENT_USER", L"DECIMAL",
    L"DEFAULT", L"DISTINCT", L"DROP", L"FORCE", L"FROM", L"GRANT", L"GROUP", L"HAVING", L"IF", L"INDEX", L"INNER",
    L"JOIN", L"KEY", L"KL", L"LEADING", L"LEFT", L"LIMIT", L"NATURAL", L"NCLOB", L"NON", L"NOT", L"NTEXT", L"NULL",
    L"NVARCHAR", L"ON", L"ORDER", L"OUTER", L"PAS", L"PERCENT", L"REVOKE", L"RIGHT", L"ROLLBACK", L"SELECT", L"SET",
    L"SMALLINT", L"SYSDATE", L"SYSTEM_USER", L"TINYINT", L"TO", L"TRAILING", L"UNION", L"UNIQUE", L"UPDATE",
    L"USING", L"UUID256", L"VARBINARY", L"VARCHAR", L"VARYING", L"WHEN", L"WHERE", L"WITH",
};

// Compares a name, upper-cased letter by letter (ASCII), with a word.
int nCompareMot(const wchar_t* pszNom, const wchar_t* pszMot) {
    // Only the name is upper-cased, so the word must already be in capitals. A shorter name sorts
    // first, its final zero being below any letter: "as" against "ALL" gives 1 at the second
    // letter, and "A" against "ALL" gives -1.
    for (;; ++pszNom, ++pszMot) {
        wchar_t c = *pszNom;
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
        if (c != *pszMot) return c < *pszMot ? -1 : 1;
        if (!c) return 0;
    }
}

// The predicate says "word before name", which is nCompareMot(name, word) > 0 with the arguments
// swapped. lower_bound only gives the first word not before the name, so equality must be tested
// afterwards: "client" lands on "CLOB" and is not reserved. The name must not be null.
bool bMotReserve(const wchar_t* pszNom) {
    const auto* pDebut = std::begin(s_tabMotsReserves);
    const auto* pFin = std::end(s_tabMotsReserves);
    const auto* p = std::lower_bound(pDebut, pFin, pszNom,
                                     [](const wchar_t* pszMot, const wchar_t* psz) { return nCompareMot(psz, pszMot) > 0; });
    return p != pFin && nCompareMot(pszNom, *p) == 0;
}

}  // namespace

// For the tests: the reserved words in their order.
int CColonne_nNbMotsReserves() { return static_cast<int>(std::size(s_tabMotsReserves)); }
// i must lie between 0 and one less than the count above; it is used as given.
const wchar_t* CColonne_pszMotReserve(int i) { return s_tabMotsReserves[i]; }

// FLAG_TABLE_ECRITE records that the table came with the column. A table name found later by the
// check does not set it, which lets bGetSQL write the column as it was given.
CColonne::CColonne(const wchar_t* pszTable, const wchar_t* pszNom, int nIndice, const CInfoToken& clPositionTable,
                   const CInfoToken& clPositionColonne)
    : m_clPositionTable(clPositionTable), m_clPositionColonne(clPositionColonne), m_nIndice(nIndice) {
    SetNomEtAliasTable(pszTable);
    m_sNom.SetString(pszNom);
    if (pszTable && *pszTable) m_dwFlags |= FLAG_TABLE_ECRITE;
}

CColonne::CColonne(const wchar_t* pszNom) { m_sNom.SetString(pszNom); }

// The CZList base is default-built and operator= leaves it alone, so nothing of the source's base
// passes to the copy.
CColonne::CColonne(const CColonne& cl) : CZList() { *this = cl; }

CColonne& CColonne::operator=(const CColonne& cl) {
    if (this == &cl) return *this;
    m_sTable = cl.m_sTable;
    m_sNom = cl.m_sNom;
    m_sAlias = cl.m_sAlias;
    m_nIndice = cl.m_nIndice;
    m_nTable = cl.m_nTable;
    m_clPositionTable = cl.m_clPositionTable;
    m_clPositionColonne = cl.m_clPositionColonne;
    // Only the five low flag bits follow the copy; higher ones are cleared. m_nTable was copied
    // too, and it still refers to the statement that numbered the source.
    m_dwFlags = cl.m_dwFlags & 0x1F;
    return *this;
}

void CColonne::vxCopyContext(CContext*, CColonne* pclSource, CHashTableBounce* pclTable, ICopyContextInfo*,
                             unsigned) {
    // The pair is recorded before the contents are copied, and only if the source is not in the
    // table yet, so the first copy of a source remains the one found there.
    if (pclTable && !pclTable->bGetElement(pclSource, nullptr, nullptr)) pclTable->xAddElement(pclSource, this);
    try {
        *this = *pclSource;
    } catch (...) {
        // A name that could not be copied stays empty.
    }
}

CColonne* CColonne::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                     unsigned nOptions) {
    return pclRemplitCopie(new CColonne(), pclContexte, this, pclTable, piInfo, nOptions);
}

void CColonne::GetTokenComplet(CInfoToken* pcl) const {
    // A position with all four bounds at zero means that no table was written; the column's own
    // position is then the whole token.
    const CInfoToken& t = m_clPositionTable;
    if (t.m_nLigneDebut || t.m_nLigneFin || t.m_nColonneDebut || t.m_nColonneFin)
        pcl->Merge(t, m_clPositionColonne);
    else
        *pcl = m_clPositionColonne;
}

IItemData* CColonne::piGetItemData(IDataAccess* piAcces) const {
    if (!piAcces) return nullptr;
    // A written table is tried first with its alias. When that finds nothing, or when no table was
    // written, the column name alone decides.
    if (bTableEcrite()) {
        IItemData* pi = piAcces->vpiQuery_GetItemData(pszGetAlias(), pszGetNom(),
                                                      static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0));
        if (pi) return pi;
    }
    return piAcces->piGetItemData(pszGetNom());
}

bool CColonne::bMemeNomComplet(const CColonne& cl) const {
    // The column names must match first, then the strongest evidence available decides: equal
    // non-negative numbers, then both aliases, then the table names. Two columns ID under aliases
    // A and B of one table CLIENT therefore differ, unless their numbers are equal.
    if (!bEgal(pszGetNom(), cl.pszGetNom())) return false;
    // The same FROM number is the same table whatever its written name.
    if (m_nTable >= 0 && m_nTable == cl.m_nTable) return true;
    if (!m_sAlias.bEstVide() && !cl.m_sAlias.bEstVide()) return bEgal(m_sAlias.pszGet(), cl.m_sAlias.pszGet());
    return bEgal(pszGetTable(), cl.pszGetTable());
}

CXYString<wchar_t> CColonne::csGetNomComplet() const {
    CXYString<wchar_t> s;
    s.nConcat(pszGetTable());
    s.nConcat(L".");
    s.nConcat(pszGetNom());
    return s;
}

// ---- What the check found ----

CInfoAccesNQ* CColonne::_pclAcces(ICommandeForOp* piRequete) const {
    // Gives null without a statement or while m_nTable is negative, which each getter below turns
    // into its own neutral answer (0, integer zero or null). The statement passed must be the one
    // that gave m_nTable, since the number is an index into its accesses.
    return piRequete && m_nTable >= 0 ? piRequete->vpclGetAccesNQ(m_nTable) : nullptr;
}

int CColonne::eGetTypeNQ(ICommandeForOp* piRequete) const {
    CInfoAccesNQ* pcl = _pclAcces(piRequete);
    return pcl ? pcl->eGetTypeNQ() : 0;
}

int CColonne::nGetSize(ICommandeForOp* piRequete) const {
    CInfoAccesNQ* pcl = _pclAcces(piRequete);
    return pcl ? pcl->nGetTaillePhysique() : 0;
}

CAny CColonne::clGetValeurDefaut(ICommandeForOp* piRequete) const {
    CInfoAccesNQ* pcl = _pclAcces(piRequete);
    return pcl ? pcl->clGetValeurDefaut() : clEntierZero();
}

void CColonne::GetIntegerAndDecimalPart(ICommandeForOp* piRequete, int* pnEntier, int* pnDecimal) const {
    if (CInfoAccesNQ* pcl = _pclAcces(piRequete)) {
        pcl->GetIntegerAndDecimalPart(nullptr, pnEntier, pnDecimal);
        return;
    }
    // Without an access either output pointer may be null; those given are set to 0.
    if (pnEntier) *pnEntier = 0;
    if (pnDecimal) *pnDecimal = 0;
}

const wchar_t* CColonne::pszGetUnicodeLocale(ICommandeForOp* piRequete) const {
    CInfoAccesNQ* pcl = _pclAcces(piRequete);
    return pcl ? pcl->pszGetUnicodeLocale(nullptr) : nullptr;
}

IEnumerationVM* CColonne::piGetEnumerationVM(ICommandeForOp* piRequete) const {
    CInfoAccesNQ* pcl = _pclAcces(piRequete);
    return pcl ? pcl->vpiGetDescriptionEnumeration(nullptr) : nullptr;
}

ICombinaisonVM* CColonne::piGetCombinaisonVM(ICommandeForOp* piRequete) const {
    CInfoAccesNQ* pcl = _pclAcces(piRequete);
    return pcl ? pcl->vpiGetDescriptionCombinaison(nullptr) : nullptr;
}

uint16_t CColonne::wGetTypeCle(CCorrecteurSql* pclCorrecteur) const {
    // Asks by names instead of by access number, so this works without m_nTable but needs a
    // corrector.
    return pclCorrecteur->wGetKeyType(pszGetTable(), pszGetNom());
}

void CColonne::PatchAferMergeSubQuery(CCommandeSqlRub* pclRequete) {
    // The statement that took a sub-query in has the tables of both: a
    // column is written with its table.
    if (!m_sTable.bEstVide() && !bFlag(FLAG_ALIAS_SELECT)) m_dwFlags |= FLAG_TABLE_ECRITE;
    // The old number belonged to the statement before the merge, so the column is registered again
    // in the receiving one. The alias must already be final, as it is part of the registration.
    m_nTable = pclRequete->vnAjouteAccesNQ(pszGetAlias(), pszGetNom(), m_nIndice,
                                           bFlag(FLAG_REQUETE_PRINCIPALE) ? 1 : 0);
}

CInfoSelect* CColonne::pclGetPatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CCommandeSqlRub* pclSous) {
    // Concerns a column that reads the merged sub-query through its alias. With S standing for
    // (SELECT C.ID AS X ...), the column S.X gives back the select item X and is itself left
    // unchanged and unregistered. In the other cases the column is patched in place and null is
    // returned.
    if (pclSous && !bFlag(FLAG_REQUETE_PRINCIPALE) &&
        bEgal(pszGetAlias(), pclSous->pszGetAliasSousRequete())) {
        if (!bFlag(FLAG_ALIAS_SELECT)) {
            if (CInfoSelect* pcl = pclSous->pclGetColonneSELECT(pszGetNom(), nullptr)) return pcl;
        } else {
            // An alias of the select list is looked up in the receiving statement. If the item is
            // a plain column, its table and alias are taken over; if it is an expression or is not
            // found, the table is emptied so that the column is written alone.
            CInfoSelect* pcl = pclRequete->pclGetColonneSELECT(pszGetNom(), nullptr);
            CColonne* pclColonne = pcl && !pcl->pclGetExpression() ? pcl->pclGetColonne() : nullptr;
            if (!pclColonne) {
                SetNomEtAliasTable(L"");
            } else {
                CopyNomTable(*pclColonne);
                SetNomAliasTable(pclColonne->pszGetAlias());
            }
        }
    }
    PatchAferMergeSubQuery(pclRequete);
    return nullptr;
}

// ---- Checks ----

bool CColonne::bVerifie(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, int nContexte1, int nContexte2) {
    // Two paths follow: a column with a table looks for that table outwards, and a column alone
    // asks the corrector which table holds it. Both end in _bEnregistre when the column is
    // resolved. Some accepted cases return true without registering anything, and m_nTable is then
    // not updated.
    CSqlErreur* pclErreur = pclCorrecteur->pclGetErreur();
    const tagRECT stTable = m_clPositionTable.stGetPosition();
    const tagRECT stColonne = m_clPositionColonne.stGetPosition();

    if (!m_sTable.bEstVide()) {
        // A column written with its table or alias.
        if (piRequete->vbExecuteOnNexquilServer() && !pclCorrecteur->bFlag(CCorrecteurSql::FLAG_EXECUTION_CLIENT)) {
            // Nothing is resolved here when the server executes the statement, and the last
            // column's information is cleared so that no earlier column's type is taken for this
            // one.
            pclCorrecteur->RAZInfoDerniereColonne();
            return true;
        }
        ICommandeForOp* piProprietaire = piRequete;
        int nTable = piRequete->vnNumTable(pszGetAlias());
        // Not a table of this statement: the statements that hold it, from
        // the nearest out (a sub-query may read a column of any statement
        // around it; a FROM sub-query has none: its link is its parent).
        for (ICommandeForOp* piPrincipale = piRequete->vpclGetRequetePrincipale(); nTable < 0 && piPrincipale;
             piPrincipale = piPrincipale->vpclGetRequetePrincipale()) {
            // Around the statement the table may be given by alias or by name, hence the two
            // lookups. The loop stops at the first statement that knows it, so a nearer table
            // hides one of the same name further out.
            nTable = piPrincipale->vnNumTable(pszGetTable());
            if (nTable < 0) nTable = piPrincipale->vnNumTableParNom(pszGetTable());
            piProprietaire = piPrincipale;
        }
        if (nTable < 0) {
            pclErreur->bLeveErreur(11, stTable, pszGetTable());
            return false;
        }
        CInfoFrom* pclFrom = piProprietaire->vpclGetTable(nTable);
        // From here the table name is the FROM item's own, which the index check, vbGetInfo and
        // the messages use.
        SetNomTable(pclFrom->pszNom());
        // The item's own answer is taken under a manager of its own, so that
        // the refusal of "name_3" leaves nothing behind when the array form
        // finds element 3 of "name".
        CSqlErreur clEssai(TabErreurSql, NB_ERREUR_SQL, pclErreur ? pclErreur->nGetOptions() : 0, nullptr,
                           pclErreur ? pclErreur->piGetVM() : nullptr);
        pclCorrecteur->pclSetErreur(&clEssai);
        int eReponse = CCorrecteurSql::eERREUR_ARRET;
        try {
            eReponse = pclCorrecteur->eAppartientColonne(pszGetNom(), pclFrom, piProprietaire, stTable, stColonne,
                                                         bFlag(FLAG_ALIAS_SELECT) ? 1 : 0);
        } catch (...) {
            // clEssai lives on this stack frame, so the corrector must get its former manager back
            // before any exit, exceptions included.
            pclCorrecteur->pclSetErreur(pclErreur);
            throw;
        }
        pclCorrecteur->pclSetErreur(pclErreur);
        if (eReponse != CCorrecteurSql::eTROUVE) {
            int bTableau = 0;
            // When the array form is found, the nested bVerifie has already registered the column
            // and there is nothing left to do. Otherwise the refusal kept in clEssai is handed on,
            // and only eERREUR_ARRET makes the check fail.
            if (__bVerifieTableau(pclCorrecteur, piRequete, nContexte1, nContexte2, bTableau) && bTableau) return true;
            if (pclErreur && clEssai.nGetDerniereErreur() != 0) pclErreur->Copie(clEssai);
            return eReponse != CCorrecteurSql::eERREUR_ARRET;
        }
        // A column that was found may still have left an error in the trial manager; it is passed
        // on before the index is checked.
        if (pclErreur && clEssai.nGetDerniereErreur() != 0) pclErreur->Copie(clEssai);
        if (!pclCorrecteur->bIndiceColonneOk(pszGetTable(), pszGetNom(), m_nIndice, piProprietaire))
            return pclErreur->bLeveErreur(30, stColonne, m_nIndice, pszGetTable(), pszGetNom());
        return _bEnregistre(pclCorrecteur, piRequete, piProprietaire, pclFrom->pclGetVues(), nContexte2);
    }

    // A column written alone.
    int eR = pclCorrecteur->eRetrouveTable(*this, piRequete, nContexte1);
    if (eR == CCorrecteurSql::eREFUS) {
        pclErreur->bLeveErreur(23, stColonne, pszGetNom(), pszGetTable());
        return false;
    }
    ICommandeForOp* piProprietaire = piRequete;
    // Only inconclusive answers go outwards. A column found in this statement stays here even if
    // an outer table has one of the same name.
    if (eR == 1 || eR == 2 || eR == CCorrecteurSql::eAUCUNE_TABLE) {
        if (ICommandeForOp* piPrincipale = piRequete->vpclGetRequetePrincipale()) {
            piProprietaire = piPrincipale;
            eR = pclCorrecteur->eRetrouveTable(*this, piProprietaire, nContexte1);
        }
        // Further out while no table of a statement has the column (the
        // main statement stays the owner when none has it).
        for (ICommandeForOp* pi = piProprietaire != piRequete ? piProprietaire->vpclGetRequetePrincipale() : nullptr;
             eR == CCorrecteurSql::eAUCUNE_TABLE && pi; pi = pi->vpclGetRequetePrincipale()) {
            // An outer statement changes the owner and the answer only if it answers something
            // other than eAUCUNE_TABLE.
            const int eDehors = pclCorrecteur->eRetrouveTable(*this, pi, nContexte1);
            if (eDehors == CCorrecteurSql::eAUCUNE_TABLE) continue;
            piProprietaire = pi;
            eR = eDehors;
        }
    }
    // The alias is needed below by vnNumTable and by the access registration. It comes from the
    // owner's FROM, or is the table name when the owner gives none.
    if (m_sAlias.bEstVide()) {
        const wchar_t* psz = piProprietaire->vpszGetAliasTableFromRubrique(pszGetNom());
        SetNomAliasTable(psz && *psz ? psz : pszGetTable());
    }
    // Unlike the path with a table, the client flag only keeps the check going when nContexte1 is
    // non-zero.
    if (piRequete->vbExecuteOnNexquilServer() &&
        (nContexte1 == 0 || !pclCorrecteur->bFlag(CCorrecteurSql::FLAG_EXECUTION_CLIENT))) {
        pclCorrecteur->RAZInfoDerniereColonne();
        return true;
    }
    // A name that is only an alias of the select list is accepted just where nContexte1 is zero.
    if (eR == CCorrecteurSql::eALIAS_SELECT && nContexte1) {
        pclErreur->bLeveErreur(38, stColonne, pszGetNom());
        return false;
    }
    switch (eR) {
        case CCorrecteurSql::eTROUVE: {
            const int nTable = piProprietaire->vnNumTable(pszGetAlias());
            if (nTable < 0) {
                // bLeveErreur's result decides whether the check goes on. If it does, only the
                // index is still verified and no access is registered.
                if (!pclErreur->bLeveErreur(18, stColonne, pszGetNom())) return false;
                if (!pclCorrecteur->bIndiceColonneOk(pszGetTable(), pszGetNom(), m_nIndice, piProprietaire))
                    return pclErreur->bLeveErreur(30, stColonne, m_nIndice, pszGetTable(), pszGetNom());
                return true;
            }
            if (!pclCorrecteur->bIndiceColonneOk(pszGetTable(), pszGetNom(), m_nIndice, piProprietaire))
                return pclErreur->bLeveErreur(30, stColonne, m_nIndice, pszGetTable(), pszGetNom());
            return _bEnregistre(pclCorrecteur, piRequete, piProprietaire,
                                piProprietaire->vpclGetTable(nTable)->pclGetVues(), nContexte2);
        }
        case 1: return true;
        case 2: return false;
        case CCorrecteurSql::eAUCUNE_TABLE: {
            int bTableau = 0;
            // For a name such as PRIX_3, the array form is tried before the column is declared
            // unknown. True with bTableau at 0 means the index error has already been reported, so
            // the check just fails.
            if (!__bVerifieTableau(pclCorrecteur, piRequete, nContexte1, nContexte2, bTableau)) {
                pclErreur->SetInfoColonne(pszGetTable(), pszGetNom());
                // A column written alone is named with the tables searched.
                CXYString<wchar_t> sTables(pszGetTable());
                if (sTables.bEstVide()) {
                    // Lists the tables of this statement only, by alias when there is one: "C,
                    // COMMANDE" for CLIENT C and COMMANDE.
                    for (int i = 0; i < piRequete->vnGetNbTable(); ++i) {
                        if (i) sTables.nConcat(L", ");
                        const wchar_t* psz = piRequete->vpszGetAliasFrom(i);
                        sTables.nConcat(psz && *psz ? psz : piRequete->vpszGetNomFrom(i));
                    }
                }
                return pclErreur->bLeveErreur(10, stColonne, pszGetNom(), sTables.pszGet());
            }
            if (!bTableau) return false;
            return _bEnregistre(pclCorrecteur, piRequete, piProprietaire, nullptr, nContexte2);
        }
        case 4: return _bEnregistre(pclCorrecteur, piRequete, piProprietaire, nullptr, nContexte2);
        case CCorrecteurSql::eALIAS_SELECT:
            // Must be set before _bEnregistre, which relies on it to skip the table description.
            SetFlag(FLAG_ALIAS_SELECT, true);
            return _bEnregistre(pclCorrecteur, piRequete, piProprietaire, nullptr, nContexte2);
        default: return false;
    }
}

bool CColonne::_bEnregistre(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, ICommandeForOp* piProprietaire,
                            const CTableauView* pclVues, int nContexte2) {
    // Registers the access, marks the statements that depend on an outer row, then fetches the
    // description and stores it in the access. pclVues may be null, as it is for callers that have
    // no FROM item at hand.
    const bool bExterne = piProprietaire != piRequete;
    SetFlag(FLAG_REQUETE_PRINCIPALE, bExterne);
    // A column of the outer query makes the statement depend on the outer
    // row wherever it is read (select list, HAVING, ORDER BY, a join
    // condition), not only in the conditions its record filter binds.
    if (bExterne) {
        int nTableExterne = piProprietaire->vnNumTable(pszGetAlias());
        if (nTableExterne < 0) nTableExterne = piProprietaire->vnNumTableParNom(pszGetTable());
        // Every statement between this one and the owner depends on the
        // owner's row: each is run again for it. Only the statement the
        // owner holds depends on one of the owner's tables; those further in
        // depend on no table of the statement that holds them.
        for (ICommandeForOp* pi = piRequete; pi && pi != piProprietaire;) {
            // With Q2 inside Q1 inside Q0, a column of Q0's table 1 read in Q2 gives -1 to Q2 and
            // 1 to Q1. The owner itself is not marked.
            ICommandeForOp* piPrincipale = pi->vpclGetRequetePrincipale();
            pi->vSetCorrelation(piPrincipale == piProprietaire ? nTableExterne : -1);
            pi = piPrincipale;
        }
    }
    // The access goes into the reading statement even when an outer one owns the column; the last
    // argument tells the two cases apart. The getters must therefore be given the reading
    // statement.
    m_nTable = piRequete->vnAjouteAccesNQ(pszGetAlias(), pszGetNom(), m_nIndice, bExterne ? 1 : 0);
    // A select alias has no table column behind it to describe, so its registration ends here.
    if (bFlag(FLAG_ALIAS_SELECT)) {
        pclCorrecteur->RAZInfoDerniereColonne();
        return true;
    }
    int eType = 0, nTaille = 0, nEntier = 32, nDecimal = 6;
    CXYString<wchar_t> sLocale;
    CAny clDefaut = clEntierZero();
    IEnumerationVM* piEnumeration = nullptr;
    ICombinaisonVM* piCombinaison = nullptr;
    const tagRECT stColonne = m_clPositionColonne.stGetPosition();
    // Values that vbGetInfo does not write keep the defaults above. After a refusal the access
    // stays registered, but it gets no description here.
    if (!pclCorrecteur->vbGetInfo(pszGetTable(), pclVues, pszGetNom(), piProprietaire, eType, nTaille, &nEntier,
                                  &nDecimal, sLocale, &clDefaut, &piEnumeration, &piCombinaison, nContexte2,
                                  stColonne))
        return false;
    CSqlErreur* pclErreur = pclCorrecteur->pclGetErreur();
    if (pclCorrecteur->bFlag(CCorrecteurSql::FLAG_REFUS_ENUMERATION) && (eType == 42 || eType == 43)) {
        pclErreur->bLeveErreur(76, stColonne, pszGetTable(), pszGetNom());
        return false;
    }
    // This is what eGetTypeNQ, nGetSize and the other getters later read through m_nTable.
    if (CInfoAccesNQ* pclAcces = piRequete->vpclGetAccesNQ(m_nTable)) {
        pclAcces->SetDescription(eType, nTaille, clDefaut, nEntier, nDecimal, sLocale.pszGet(), piEnumeration,
                                 piCombinaison);
    }
    // Adds a coding-convention notice only; the column is still accepted.
    if (pclErreur && pclErreur->bTraiteErrorNormeProgrammation() && pclCorrecteur->vbEstZombi(pszGetTable(), pszGetNom()))
        pclErreur->AjouteErrorNormeProgrammation(static_cast<ISQLInfoWarning::ECodingConventionsError>(0), stColonne,
                                                 pszGetTable(), pszGetNom());
    pclCorrecteur->SetInfoDerniereColonne(eType, piEnumeration, piCombinaison);
    return true;
}

bool CColonne::__bVerifieTableau(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, int nContexte1,
                                 int nContexte2, int& bTableau) {
    // Reads "name_3" as element 3 of "name". Three outcomes: true with bTableau at 1, the element
    // was found; true with bTableau at 0, the index was refused and error 30 already copied to the
    // caller's manager; false, no array form, with name and index as they were.
    bTableau = 0;
    // An index of -1 means none was written. This also ends the recursion: the nested bVerifie
    // runs with an index set, so its own call here returns at once.
    if (m_nIndice != -1) return false;
    const wchar_t* pszNom = pszGetNom();
    const wchar_t* pSouligne = std::wcschr(pszNom, L'_');
    // The first underscore splits the name, with something needed on both sides: "_3" and "PRIX_"
    // are refused, and "MA_COL_3" fails below because C is no digit.
    if (!pSouligne || pSouligne == pszNom || !pSouligne[1]) return false;
    int nIndice = 0;
    for (const wchar_t* p = pSouligne + 1; *p; ++p) {
        // Past nine digits the number is no index an item can have.
        if (!bChiffreASCII(*p) || p - pSouligne > 9) return false;
        // At most nine digits get here, so the largest value, 999999999, fits in an int.
        nIndice = nIndice * 10 + (*p - L'0');
    }
    // Copied before SetNomColonne replaces the name that pszNom was read from; it is needed to
    // restore the column on failure.
    const CXYString<wchar_t> sAvant(pszNom);
    CXYString<wchar_t> sBase;
    sBase.nConcat(pszNom, static_cast<int>(pSouligne - pszNom));
    SetNomColonne(sBase.pszGet());
    m_nIndice = nIndice;

    CSqlErreur* pclPropre = pclCorrecteur->pclGetErreur();
    CSqlErreur clEssai(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, pclPropre ? pclPropre->piGetVM() : nullptr);
    pclCorrecteur->pclSetErreur(&clEssai);
    bool b = false;
    try {
        b = bVerifie(pclCorrecteur, piRequete, nContexte1, nContexte2);
    } catch (...) {
        // Both the manager and the column are put back before the exception goes on, or the column
        // would keep a split name.
        pclCorrecteur->pclSetErreur(pclPropre);
        SetNomColonne(sAvant.pszGet());
        m_nIndice = -1;
        throw;
    }
    pclCorrecteur->pclSetErreur(pclPropre);
    // True alone is not enough: bVerifie can accept a column after raising an error, and such a
    // match is not taken as an array element.
    if (b && clEssai.nGetDerniereErreur() == 0) {
        bTableau = 1;
        return true;
    }
    // The base column exists but lacks this element. That tells more than an unknown column would,
    // so this error is reported and the split name is kept.
    if (clEssai.nGetDerniereErreur() == 30) {
        if (pclPropre) pclPropre->Copie(clEssai);
        return true;
    }
    SetNomColonne(sAvant.pszGet());
    m_nIndice = -1;
    return false;
}

bool CColonne::bVerifieTable(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete) {
    if (pclRequete->vbExecuteOnNexquilServer()) {
        pclCorrecteur->RAZInfoDerniereColonne();
        return true;
    }
    ICommandeForOp* piProprietaire = pclRequete;
    int nTable = pclRequete->vnNumTable(pszGetAlias());
    // Looks one statement out at most, where bVerifie goes through all of them, and not at all
    // when RUB_PARENTE is set.
    if (nTable < 0 && !(pclRequete->nGetFlagsRub() & CCommandeSqlRub::RUB_PARENTE)) {
        if (ICommandeForOp* piPrincipale = pclRequete->vpclGetRequetePrincipale()) {
            nTable = piPrincipale->vnNumTable(pszGetTable());
            if (nTable < 0) nTable = piPrincipale->vnNumTableParNom(pszGetTable());
            piProprietaire = piPrincipale;
        }
    }
    if (nTable < 0) {
        pclCorrecteur->pclGetErreur()->bLeveErreur(11, m_clPositionTable.stGetPosition(), pszGetTable());
        return false;
    }
    SetNomTable(piProprietaire->vpclGetTable(nTable)->pszNom());
    // Any answer but eERREUR_ARRET counts as accepted.
    return pclCorrecteur->eExisteTable(pszGetTable(), piProprietaire, m_clPositionTable.stGetPosition()) !=
           CCorrecteurSql::eERREUR_ARRET;
}

// ---- Rewriting ----

void CColonne::PatchTableName(const CMapVue* pclMap) {
    if (!pclMap || pclMap->bVide()) return;
    // Table name and alias are looked up separately, so one can change without the other; a name
    // missing from the map stays as it is.
    if (const wchar_t* psz = pclMap->pszGet(pszGetTable())) SetNomTable(CXYString<wchar_t>(psz).pszGet());
    if (const wchar_t* psz = pclMap->pszGet(pszGetAliasSeul())) SetNomAliasTable(CXYString<wchar_t>(psz).pszGet());
}

// ---- SQL text ----

bool CColonne::bNeedEscapement(const wchar_t* pszNom) {
    // Null and empty differ on purpose for AvecSeparateurEspace: null is written as a pair of
    // quotes, empty as nothing.
    if (!pszNom) return true;
    if (!*pszNom) return false;
    const wchar_t c0 = pszNom[0];
    if (!bLettreASCII(c0) && c0 != L'_' && !bAccentue(c0)) return true;
    for (const wchar_t* p = pszNom + 1; *p; ++p) {
        if (!bLettreASCII(*p) && !bChiffreASCII(*p) && *p != L'_' && !bAccentue(*p)) return true;
    }
    // A well-formed name still needs quotes when it is a reserved word in any case, such as order
    // or Order.
    return bMotReserve(pszNom);
}

bool CColonne::bNomValide(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return false;
    const wchar_t c0 = pszNom[0];
    // Wider than the unquoted form: identifier characters from code 256 up are valid although
    // bNeedEscapement quotes them, and reserved words are not refused. From 128 to 255 only the
    // listed accented letters pass.
    if (!bLettreASCII(c0) && c0 != L'_' && !bAccentue(c0) &&
        !(static_cast<unsigned>(c0) >= 256 && bCaractereIdentifiantPremier(c0)))
        return false;
    for (const wchar_t* p = pszNom + 1; *p; ++p) {
        const wchar_t c = *p;
        if (bLettreASCII(c) || bChiffreASCII(c) || c == L'_' || bAccentue(c)) continue;
        if (static_cast<unsigned>(c) >= 256 && bCaractereIdentifiantSuivant(c)) continue;
        return false;
    }
    return true;
}

void CColonne::AvecSeparateurEspace(const wchar_t* pszNom, CXYString<wchar_t>* ps) {
    if (!bNeedEscapement(pszNom)) {
        if (pszNom && *pszNom) ps->nConcat(pszNom);
        return;
    }
    ps->nConcat(L"\"");
    for (const wchar_t* p = pszNom ? pszNom : L""; *p; ++p) {
        // A quote inside the name is doubled so that it does not close the identifier: a"b becomes
        // "a""b".
        if (*p == L'"') ps->nConcat(L"\"");
        ps->nConcat(p, 1);
    }
    ps->nConcat(L"\"");
}

void CColonne::GetNomColonneAvecCrochet(CXYString<wchar_t>* ps) const {
    if (m_sNom.bEstVide()) return;
    // The star goes out bare; within quotes it would be read as a column name.
    if (bFlag(FLAG_ETOILE))
        ps->nConcat(L"*");
    else
        AvecSeparateurEspace(pszGetNom(), ps);
    // An index of 0 or below is not written; PRIX with index 3 gives PRIX[3].
    if (m_nIndice > 0) ps->nAddPrintf(L"[%d]", m_nIndice);
}

void CColonne::GetNomTableAvecCrochet(CXYString<wchar_t>* ps) const {
    if (m_sTable.bEstVide()) return;
    // A table with an alias in FROM must be referred to by that alias. One that merely repeats the
    // table name, whatever its case, makes no difference. Without a table nothing is written, even
    // if an alias is set.
    if (!m_sAlias.bEstVide() && !bEgal(m_sAlias.pszGet(), pszGetTable()))
        AvecSeparateurEspace(m_sAlias.pszGet(), ps);
    else
        AvecSeparateurEspace(pszGetTable(), ps);
}

void CColonne::GetNomCompletAvecCrochet(CXYString<wchar_t>* ps) const {
    if (!m_sTable.bEstVide()) {
        GetNomTableAvecCrochet(ps);
        ps->nConcat(L".");
    }
    GetNomColonneAvecCrochet(ps);
}

void CColonne::GetNomCompletNormalise(CXYString<wchar_t>* ps) const {
    // Fixed brackets around the names as they stand, with neither quoting nor index: [C].[ID], or
    // [ID] when no table was written.
    if (bTableEcrite()) ps->nAddPrintf(L"[%ls].", pszGetAlias());
    ps->nAddPrintf(L"[%ls]", pszGetNom());
}

bool CColonne::bGetSQL(CXYString<wchar_t>* ps) const {
    if (bTableEcrite() && !m_sTable.bEstVide())
        GetNomCompletAvecCrochet(ps);
    else
        GetNomColonneAvecCrochet(ps);
    // The closing space separates the column from the next word of the statement; the (+) marks
    // the outer join side and must directly follow the column.
    ps->nConcat(bFlag(FLAG_JOINTURE_EXTERNE) ? L" (+) " : L" ");
    return true;
}
