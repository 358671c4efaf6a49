/*
 * Keeps the values of an INSERT as one flat list and takes it from parsing to execution. While the
 * statement is read, values are appended and xNouvelleListeInsertion closes each row, which
 * settles the row length. The later passes use that length to find row r, column c at index r *
 * length + c. bVerifie refuses rows of uneven length or of the wrong width. DebutExecution comes
 * before each execution, then bInsert writes one row per call, through target items that it finds
 * once and keeps.
 */
#include "sql/operandes/TableauInsertion.h"

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/errors/XError.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"

// The list owns its values, so an entry must be taken out before it is deleted elsewhere: one left
// in place would be deleted again here.
CTableauInsertion::~CTableauInsertion() {
    for (int i = 0; i < nGetNbElement(); ++i) delete (*this)[i];
}

void CTableauInsertion::xAjouteInsertion(COpExpression* pclExpression, const CInfoToken& clPosition) {
    xAjouteInsertion(new CInfoInsertion(pclExpression, &clPosition));
}

// Ownership passes at the call even when it fails: if the append throws, the value is deleted
// here, and the caller must not delete it again.
void CTableauInsertion::xAjouteInsertion(CInfoInsertion* pcl) {
    try {
        xAjoute(pcl);
    } catch (...) {
        delete pcl;
        throw;
    }
}

void CTableauInsertion::xNouvelleListeInsertion() {
    const int n = nGetNbElement();
    // The first closed row gives the reference length; later ones compare it with the values added
    // since the last close. Closing at 3, 6 and 8 values gives lengths 3, 3 and 2, so the last
    // close marks the rows irregular, and no later row makes them regular again.
    if (m_eForme == eFORME_VIDE) {
        m_nLongueurLigne = n;
        m_eForme = eFORME_REGULIERE;
    } else if (n - m_nValeursAvant != m_nLongueurLigne) {
        m_eForme = eFORME_IRREGULIERE;
    }
    m_nValeursAvant = n;
}

bool CTableauInsertion::bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete) {
    CSqlErreur* pclErreur = pclCorrecteur->pclGetErreur();
    const tagRECT stValeurs = m_clPosition.stGetPosition();
    if (m_eForme != eFORME_REGULIERE || m_nLongueurLigne <= 0) {
        pclErreur->bLeveErreur(75, stValeurs);
        return false;
    }
    const int nColonnes = pclRequete->clGetTableauSelect().nGetNbElement();
    if (nColonnes != m_nLongueurLigne) {
        // The rows are written column by column: they cannot be run with
        // another count, whatever the error manager says.
        pclErreur->bLeveErreur(28, stValeurs);
        return false;
    }
    for (int i = 0; i < nGetNbElement(); ++i) {
        CInfoInsertion* pcl = (*this)[i];
        if (const CColonne* pclColonne = pcl->pclGetColonne()) {
            const int eType = pclColonne->eGetTypeNQ(pclRequete);
            if (eType == 42)
                pclCorrecteur->SetInfoDerniereColonne(eType, pclColonne->piGetEnumerationVM(pclRequete), nullptr);
            else if (eType == 43)
                pclCorrecteur->SetInfoDerniereColonne(eType, nullptr, pclColonne->piGetCombinaisonVM(pclRequete));
            else
                pclCorrecteur->SetInfoDerniereColonne(eType, nullptr, nullptr);
        }
        if (!pcl->bVerifie(pclCorrecteur)) return false;
    }
    pclCorrecteur->RAZInfoDerniereColonne();
    return true;
}

bool CTableauInsertion::bRemplaceParamArbre(CTableauSelect*, CParameterValueSet& clValeurs,
                                            CGestionErreur* pclErreurs) {
    for (int i = 0; i < nGetNbElement(); ++i) {
        CInfoInsertion* pcl = (*this)[i];
        if (pcl->pclGetExpression())
            COpExpression::bRemplaceParametreComplet(pcl->ppclGetChampExpression(), clValeurs, pclErreurs, 0);
    }
    return true;
}

bool CTableauInsertion::bPasDeValeurPourLaColonne(int c) const {
    if (m_nLongueurLigne <= 0 || c < 0 || c >= m_nLongueurLigne) return true;
    // Steps down one column: with rows of 3, c = 1 reads indices 1, 4, 7. A single expression is
    // enough to answer false.
    for (int i = c; i < nGetNbElement(); i += m_nLongueurLigne)
        if ((*this)[i]->pclGetExpression()) return false;
    return true;
}

void CTableauInsertion::SupprimeValeurPourLaColonne(int c) {
    if (m_nLongueurLigne <= 0 || c < 0 || c >= m_nLongueurLigne) return;
    const int nLignes = nGetNbElement() / m_nLongueurLigne;
    // Goes from the last row up, because taking an entry out shifts those after it. With 2 rows of
    // 3 and c = 1, index 4 goes, then 1; removing 1 first would move the other to 3.
    for (int r = nLignes - 1; r >= 0; --r) {
        const int i = r * m_nLongueurLigne + c;
        CInfoInsertion* pcl = (*this)[i];
        Supprime(i, 1);
        delete pcl;
    }
    --m_nLongueurLigne;
    // The row mark follows the new count, so that a row closed afterwards is still measured from
    // the right place.
    m_nValeursAvant = nGetNbElement();
    if (m_nLongueurLigne == 0) m_eForme = eFORME_VIDE;
}

bool CTableauInsertion::bGetSQL(CXYString<wchar_t>* ps) {
    for (int i = 0; i < nGetNbElement(); ++i) {
        // Four values in rows of 2 give a, b) , ( c, d: the first opening and the last closing
        // parenthesis are not written here.
        if (i) ps->nConcat(m_nLongueurLigne > 0 && i % m_nLongueurLigne == 0 ? L") , ( " : L", ");
        if (!(*this)[i]->bGetSQL(ps)) return false;
    }
    return true;
}

bool CTableauInsertion::bInsert(IDataAccess* piAcces, const ICommandeSql* piRequete, int nLigne, CXError* pclErreur) {
    if (!piAcces || m_nLongueurLigne <= 0 || nLigne < 0 || nLigne >= nNbListeInsert()) {
        if (pclErreur) pclErreur->SetSystemErrorMessage(L"no such row to insert");
        return false;
    }
    // The target items, their indices and the source are found once per
    // execution: every row writes the same items of the same record.
    if (m_piAccesCible != piAcces || m_piRequeteCible != piRequete) {
        auto* pclRequete = dynamic_cast<CCommandeSqlRub*>(const_cast<ICommandeSql*>(piRequete));
        if (!pclRequete) {
            if (pclErreur) pclErreur->SetSystemErrorMessage(L"no such row to insert");
            return false;
        }
        // Filled aside and moved into the member once all columns are found: a failure leaves the
        // cache keys as they were, so a repeated call searches again.
        std::vector<SCibleInsertion> tab(static_cast<size_t>(m_nLongueurLigne));
        for (int c = 0; c < m_nLongueurLigne; ++c) {
            const wchar_t* pszNom = pclRequete->pszGetNomSelectOrigine(c);
            tab[c].piItem = pszNom ? piAcces->piGetItemData(pszNom) : nullptr;
            if (!tab[c].piItem) {
                if (pclErreur) pclErreur->SetSystemErrorMessage(L"the table has no such column");
                return false;
            }
            const int nIndice = pclRequete->nGetIndiceSelect(c);
            // Indices above 0 become zero-based, so 3 gives 2; 0 or less gives -1.
            tab[c].nIndice = nIndice > 0 ? nIndice - 1 : -1;
        }
        ICommandeSql* piSource = const_cast<ICommandeSql*>(piRequete)->piGetInsertSource();
        m_piAccesSource = piSource ? piSource->piGetDataAccess() : nullptr;
        m_tabCibles = std::move(tab);
        m_piAccesCible = piAcces;
        m_piRequeteCible = piRequete;
    }
    for (int c = 0; c < m_nLongueurLigne; ++c) {
        SCibleInsertion& cible = m_tabCibles[c];
        COpExpression* pclExpression = (*this)[nLigne * m_nLongueurLigne + c]->pclGetExpression();
        // DEFAULT: the record starts with the item's default.
        if (!pclExpression) continue;
        // Source columns are bound on the first record only; later records reuse the item kept in
        // piCopie. Without a source access piCopie stays null and the expression is evaluated.
        if (m_bPremierEnregistrement && m_piAccesSource) {
            pclExpression->xpiInitItemData(m_piAccesSource);
            cible.piCopie = CInfoInsertion::s_piItemCopiable(pclExpression, cible.nIndice);
        }
        if (cible.piCopie) {
            try {
                cible.piItem->vxCopieDe(cible.piCopie);
            } catch (CXError& e) {
                if (pclErreur) pclErreur->Copy(e);
                return false;
            }
            continue;
        }
        CAny clValeur;
        pclExpression->Evalue(&clValeur);
        if (!cible.piItem->bSetValeur(cible.nIndice, &clValeur)) return false;
    }
    // Dropped only after a whole row is written, so a first row that fails is bound again on the
    // next call.
    m_bPremierEnregistrement = 0;
    return true;
}

void CTableauInsertion::DebutExecution() {
    m_bPremierEnregistrement = 1;
    // Equal pointers on the next execution would otherwise pass for the same target and keep the
    // items found for the previous one.
    m_piAccesCible = nullptr;
    m_piRequeteCible = nullptr;
    m_piAccesSource = nullptr;
    m_tabCibles.clear();
}

bool CTableauInsertion::bValeurRubriqueDefinie(const wchar_t* pszNom, const ICommandeSql* piRequete) {
    auto* pclRequete = dynamic_cast<CCommandeSqlRub*>(const_cast<ICommandeSql*>(piRequete));
    if (!pszNom || !pclRequete) return false;
    for (int c = 0; c < m_nLongueurLigne; ++c) {
        const wchar_t* psz = pclRequete->pszGetNomSelectOrigine(c);
        if (psz && STR_nCompareW(psz, pszNom, 3) == 0) return true;
    }
    return false;
}
