// The combo box's drop-down list: how wide and how tall it opens, and how
// the room the screen leaves under the combo limits it.
#include <algorithm>
#include <cstdint>
#include <string>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "base/values/Any.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace liste_combo {

// Lines an automatic drop-down list shows at most.
constexpr int LIGNES_AUTOMATIQUES = 25;

}  // namespace liste_combo
}  // namespace

int CChampCombo::nGetLargeurListeDD() {
    const int w = nGetLargeurInt();
    if (m_bTailleUserConnue) return std::max(w, m_nLargeurUser);
    CChampListe* pcl = pclGetListeCombo();
    if (m_bGardeLargeurListe && pcl) return std::max(w, pcl->nGetLargeurInitiale());
    return w;
}

int CChampCombo::snCalcHauteurDD(const STHauteurDD& st) {
    int h = st.nHauteurInitiale;
    if (h == 0)
        h = std::min(st.nCadre + liste_combo::LIGNES_AUTOMATIQUES * st.nHauteurLigneDefaut,
                     (st.nHauteurEcran - st.nHauteurCombo) / 2);
    if (st.bTailleUser) h = st.nHauteurUser;
    if (st.bOptimise) return h;
    if (st.nLignes <= 0) return st.nHauteurUneLigne;
    const int64_t llLignes = int64_t(st.nCadre) + st.llHauteurLignes;
    return llLignes < h ? static_cast<int>(llLignes) : h;
}

int CChampCombo::_nCalcHauteurElemListe() {
    CChampListe* pcl = pclGetListeCombo();
    if (!pcl) return 0;
    STHauteurDD st;
    st.nHauteurInitiale = pcl->nGetHauteurInitiale();
    if (QWidget* pw = pcl->pGetFenetre()) st.nCadre = pw->frameGeometry().height() - pw->contentsRect().height();
    st.nHauteurLigneDefaut = pcl->nHauteurDefautLigne();
    st.nHauteurEcran = snGetHauteurEcranPourChp(this);
    st.nHauteurCombo = nGetHauteur();
    st.bTailleUser = m_bTailleUserConnue != 0;
    st.nHauteurUser = m_nHauteurUser;
    st.bOptimise = bModeComboOptimise();
    st.nLignes = pcl->nListeOccurrence();
    if (st.nLignes > 0) st.llHauteurLignes = pcl->nGetCumulHauteurLigne(st.nLignes, 0, INT32_MAX);
    st.nHauteurUneLigne = pcl->nHauteurLigne(-1);
    return snCalcHauteurDD(st);
}

int CChampCombo::snAjusteHauteurDD(const tagRECT& rcEcran, int yHaut, int y, int h) {
    // Compared in 64 bits: a height near the integer limit does not wrap.
    const bool bDepasseDessous = int64_t(y) + h > rcEcran.bottom;
    const bool bDepasseDessus = int64_t(yHaut) - h < rcEcran.top;
    if (bDepasseDessous && bDepasseDessus) h = std::max(0, static_cast<int>(rcEcran.bottom) - y);
    return h;
}

int CChampCombo::snGetHauteurEcranPourChp(CChamp* pclChamp) {
    QScreen* pclEcran = nullptr;
    if (pclChamp)
        if (QWidget* pw = pclChamp->pGetFenetre()) pclEcran = pw->screen();
    if (!pclEcran) pclEcran = QGuiApplication::primaryScreen();
    return pclEcran ? pclEcran->geometry().height() : 0;
}

void CChampCombo::SetPopupFilleOuverte(int b) {
    CChamp::SetPopupFilleOuverte(b);
    if (b) m_bPopupOuverteEnOuverture = 1;
    vRedrawNC();
}

bool CChampCombo::sbRaisonAvecCodeFermeture(int nRaison) {
    return (nRaison >= 1 && nRaison <= 4) || nRaison == 6 || nRaison == 8;
}

bool CChampCombo::_bExecuteCodeTenu(int nEvenement) {
    AddRef();
    ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(nEvenement));
    return nRelease() > 0;
}

bool CChampCombo::_bExecuteCodeOuvertureCombo() { return _bExecuteCodeTenu(EVE_OUVERTURE_COMBO); }

bool CChampCombo::_bExecuteCodeFermetureCombo(int nRaison) {
    return !sbRaisonAvecCodeFermeture(nRaison) || _bExecuteCodeTenu(EVE_FERMETURE_COMBO);
}

namespace {
namespace liste_combo {

std::wstring sTexteAffiche(CSaisie& clSaisie) {
    CAny cl, clTravail;
    clSaisie.xGet_PropValeurAffichee(&cl, nullptr);
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

}  // namespace liste_combo
}  // namespace

void CChampCombo::SauveValSaisie() {
    CSaisie* pcl = pclGetPartieSaisie();
    if (!bAvecSaisie() || !pcl) return;
    m_sValSaisieSauvee = liste_combo::sTexteAffiche(*pcl);
    m_bValSaisieSauvee = 1;
}

void CChampCombo::RestaureValSaisie() {
    CSaisie* pcl = pclGetPartieSaisie();
    if (!bAvecSaisie() || !pcl || !m_bValSaisieSauvee) return;
    m_bValSaisieSauvee = 0;
    if (liste_combo::sTexteAffiche(*pcl) == m_sValSaisieSauvee) return;
    CAny clTexte;
    SetCAnyTexte(&clTexte, m_sValSaisieSauvee.c_str());
    pcl->SetValeur(clTexte);
    pcl->SelectionneTout(1);
    onModifSaisieByUser();
}

// ---------------------------------------------------------------------------
// The optimised mode of the list part

bool CChampCombo::bModeComboOptimise() {
    if (m_bModeOptimise) return true;
    CChampListe* pcl = pclGetListeCombo();
    return pcl && pcl->bModeComboOptimise();
}

void CChampCombo::_SortListeDuModeOptimise() {
    m_bModeOptimise = 0;
    if (CChampListe* pcl = pclGetListeCombo()) pcl->SortDuModeComboOptimise();
}
