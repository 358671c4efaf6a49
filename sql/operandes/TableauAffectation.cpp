/*
 * Owns the entries of a SET list as raw pointers and hands each operation to them in list order.
 * The list is checked first, repeated columns before the entries themselves; it can be written
 * back as text, and it runs by binding each entry to the data access and then updating once per
 * record. Checking, binding and updating stop at the first entry that answers false, so the
 * entries before it may already be bound or applied.
 */
#include "sql/operandes/TableauAffectation.h"

#include "base/containers/HashTableBounce.h"
#include "base/text/STRLocale.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/operandes/Colonne.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"

CTableauAffectation::~CTableauAffectation() {
    for (int i = 0; i < nGetNbElement(); ++i) delete (*this)[i];
}

void CTableauAffectation::xAjouteAffectation(CColonne* pclColonne, COpExpression* pclExpression,
                                             CInfoToken* pclPosition) {
    auto* pcl = new CInfoAffectation(pclColonne, pclExpression, pclPosition);
    try {
        xAjoute(pcl);
    } catch (...) {
        delete pcl;
        throw;
    }
}

void CTableauAffectation::SupprimeAffectation(int i) {
    CInfoAffectation* pcl = pclGet(i);
    if (!pcl) return;
    // The slot goes first, so the array does not hold a pointer to a deleted entry.
    Supprime(i, 1);
    delete pcl;
}

bool CTableauAffectation::__bVerifieUnicite(CCorrecteurSql* pclCorrecteur) {
    const int n = nGetNbElement();
    // Each entry is compared with those before it: for A, B, A, the pass at j = 2 meets i = 0 and
    // reports the third entry. Entries without a column are passed over.
    for (int j = 1; j < n; ++j) {
        const CColonne* pclJ = (*this)[j]->pclGetColonne();
        if (!pclJ) continue;
        for (int i = 0; i < j; ++i) {
            const CColonne* pclI = (*this)[i]->pclGetColonne();
            if (!pclI || pclI->nGetIndice() != pclJ->nGetIndice()) continue;
            if (STR_nCompareW(pclI->pszGetNom(), pclJ->pszGetNom(), 3) != 0) continue;
            // The error handler decides: false ends the check, true lets it go on to later
            // entries.
            if (!pclCorrecteur->pclGetErreur()->bLeveErreur(27, (*this)[j]->clGetPosition().stGetPosition(),
                                                            pclJ->pszGetNom()))
                return false;
            // One report per entry is enough, even if several earlier ones match.
            break;
        }
    }
    return true;
}

bool CTableauAffectation::bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete) {
    if (!__bVerifieUnicite(pclCorrecteur)) return false;
    for (int i = 0; i < nGetNbElement(); ++i)
        if (!(*this)[i]->bVerifie(pclCorrecteur, pclRequete)) return false;
    return true;
}

bool CTableauAffectation::bGetSQL(CXYString<wchar_t>* ps) {
    ps->nConcat(L"SET ");
    for (int i = 0; i < nGetNbElement(); ++i) {
        if (i) ps->nConcat(L", ");
        if (!(*this)[i]->bGetSQL(ps)) return false;
    }
    return true;
}

bool CTableauAffectation::vbInit(IDataAccess* piAcces, CXError*) {
    for (int i = 0; i < nGetNbElement(); ++i)
        if (!(*this)[i]->bInit(piAcces)) return false;
    return true;
}

bool CTableauAffectation::vbUpdate(CXError* pclErreur) {
    for (int i = 0; i < nGetNbElement(); ++i)
        if (!(*this)[i]->bUpdate(pclErreur)) return false;
    return true;
}

bool CTableauAffectation::bValeurRubriqueDefinie(const wchar_t* pszNom) {
    if (!pszNom) return false;
    for (int i = 0; i < nGetNbElement(); ++i) {
        const CColonne* pcl = (*this)[i]->pclGetColonne();
        // The array index is not compared, so an assignment to one element counts for the whole
        // column name.
        if (pcl && STR_nCompareW(pcl->pszGetNom(), pszNom, 3) == 0) return true;
    }
    return false;
}

void CTableauAffectation::vxCopyContext(CContext*, CTableauAffectation* pclSource, CHashTableBounce* pclTable,
                                        ICopyContextInfo*, unsigned) {
    if (pclTable && !pclTable->bGetElement(pclSource, nullptr, nullptr)) pclTable->xAddElement(pclSource, this);
}
