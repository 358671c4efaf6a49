// The check that an INSERT or an UPDATE may write through a view: the
// view's SELECT must read one data file, without UNION, grouping,
// aggregate, HAVING or DISTINCT, and every column written must be a plain
// column of it; an INSERT must also give a value to every column of the
// data file that needs one. A refusal is error 74 naming the view.
#include <cwchar>
#include <vector>

#include "sql/erreurs/GestionErreur.h"
#include "sql/operandes/Colonne.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoSelect.h"

namespace {

// The index of the "not an updatable view" diagnostic in the SQL error
// table.
constexpr int ERREUR_VUE_NON_UPDATABLE = 74;

constexpr tagRECT POSITION_AUCUNE{0, 0, 0, 0};

}  // namespace

int CRequeteSelect::bVerifieVueUpdatable(CCorrecteurSql* pclCorrecteur, const std::vector<SColonneEcrite>* pInsert,
                                         const std::vector<SColonneEcrite>* pAffectations) {
    if (!(m_nFlagsRub & RUB_VUE)) return 1;
    const wchar_t* pszVue = *pszGetNomRequete() ? pszGetNomRequete() : pszGetAliasSousRequete();
    const auto bRefus = [&](tagRECT stPosition) {
        if (pclCorrecteur && pclCorrecteur->pclGetErreur())
            pclCorrecteur->pclGetErreur()->bLeveErreur(ERREUR_VUE_NON_UPDATABLE, stPosition, pszVue);
        return 0;
    };
    const int nFrom = m_tabFrom.nGetNbElement();
    if (nFrom == 0) return bRefus(POSITION_AUCUNE);
    if (nFrom > 1) return bRefus(m_tabFrom.pclGet(1)->clGetPositionNom().stGetPosition());
    CInfoFrom* pclFrom = m_tabFrom.pclGet(0);
    // The names of the pseudo-table as the parser writes them (case counts).
    if (!pclFrom->bEstSousRequete() &&
        (std::wcscmp(pclFrom->pszNom(), PSZ_TABLE_DUAL) == 0 || std::wcscmp(pclFrom->pszNom(), L"DUAL") == 0))
        return bRefus(pclFrom->clGetPositionNom().stGetPosition());
    if (!m_tabUnion.empty() || nGetNbRubriqueGroupe() > 0 || !m_tabAgregats.empty()) return bRefus(POSITION_AUCUNE);
    if (m_pclHaving) return bRefus(m_clPositionHaving.stGetPosition());
    if (bDistinct()) return bRefus(POSITION_AUCUNE);

    // A column written must be read from the data file as it is.
    const auto bCalculee = [&](const SColonneEcrite& c) {
        int nPosition = -1;
        CInfoSelect* pcl = c.pszNom ? pclGetColonneSELECT(c.pszNom, &nPosition) : nullptr;
        return pcl && pcl->eGetGenre() != CInfoSelect::eCOLONNE;
    };
    if (pAffectations)
        for (const SColonneEcrite& c : *pAffectations)
            if (bCalculee(c)) return bRefus(c.stPosition);
    if (!pInsert) return 1;
    for (const SColonneEcrite& c : *pInsert)
        if (bCalculee(c)) return bRefus(c.stPosition);

    // Every column of the data file that needs a value gets one: an INSERT
    // column gives its value to the column of the file that it shows.
    if (!pclCorrecteur) return 1;
    std::vector<const wchar_t*> tabDonnees;
    for (const SColonneEcrite& c : *pInsert) {
        int nPosition = -1;
        CInfoSelect* pcl = c.pszNom ? pclGetColonneSELECT(c.pszNom, &nPosition) : nullptr;
        const bool bColonne = pcl && pcl->eGetGenre() == CInfoSelect::eCOLONNE && pcl->pclGetColonne();
        tabDonnees.push_back(bColonne ? pcl->pclGetColonne()->pszGetNom() : c.pszNom);
    }
    for (int i = 0; i < nFrom; ++i) {
        CInfoFrom* pcl = m_tabFrom.pclGet(i);
        if (pcl->bEstSousRequete() || !pclCorrecteur->bGetDescriptionTable(pcl->pszNom(), this)) continue;
        const int nColonnes = pclCorrecteur->nGetNbColonne();
        for (int j = 0; j < nColonnes; ++j) {
            if (!pclCorrecteur->bInsertDoitAvoirUneValeur(j)) continue;
            wchar_t szNom[257] = {0};
            pclCorrecteur->GetNomColonne(j, szNom);
            bool bDonnee = false;
            for (const wchar_t* psz : tabDonnees) bDonnee = bDonnee || (psz && ::wcscasecmp(psz, szNom) == 0);
            if (!bDonnee) return bRefus(POSITION_AUCUNE);
        }
    }
    return 1;
}
