// The combo box's assisted input (typing in the edit part completes from
// the elements), the edit part's place in the combo's frame, and the
// drop-down window named in place of the list.
#include <QWidget>
#include <algorithm>
#include <string>

#include "base/text/STRLocale.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"

namespace {
namespace combo_saisie_assistee {

// Case and accents ignored; the culture's comparison with both counting.
constexpr unsigned COMPARE_SANS_CASSE_NI_ACCENT = 0x10000003u;
constexpr unsigned COMPARE_CULTURE = 0x10000000u;
// The list's searches: as given (0), and strict, the case as typed (16).
constexpr unsigned RECHERCHE_SIMPLE = 0;
constexpr unsigned RECHERCHE_STRICTE = 16;
// Vertical alignments of the list style.
constexpr int CADRAGEV_CENTRE = 1;
constexpr int CADRAGEV_BAS = 2;

int nEntier(const CAny& cl) {
    int64_t n = 0;
    return cl.nGetINT_64(&n) == 0 ? static_cast<int>(n) : 0;
}

}  // namespace combo_saisie_assistee
}  // namespace

namespace csa = combo_saisie_assistee;

// ---------------------------------------------------------------------------
// Assisted input

bool CChampCombo::_bConcientMAJUSCULE(const wchar_t* pszTexte) {
    if (!pszTexte) return false;
    // The single-byte classification (Latin-1): A to Z and the accented
    // capitals from 0xC0 to 0xDE but the multiplication sign; characters
    // beyond 255 are not classed.
    for (const wchar_t* p = pszTexte; *p; ++p) {
        const unsigned c = static_cast<unsigned>(*p);
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return true;
    }
    return false;
}

void CChampCombo::s_UpdateSaisieUtilisateur(std::wstring* psTape, const wchar_t* pszTexte, long nAvant) {
    const std::wstring sAncien(*psTape);
    std::wstring s;
    for (long i = 0; pszTexte && pszTexte[i]; ++i) {
        const wchar_t c = pszTexte[i];
        const bool bGarde = i < nAvant && static_cast<size_t>(i) < sAncien.size() &&
                            std::towupper(static_cast<wint_t>(sAncien[static_cast<size_t>(i)])) ==
                                std::towupper(static_cast<wint_t>(c));
        s += bGarde ? sAncien[static_cast<size_t>(i)] : c;
    }
    *psTape = s;
}

void CChampCombo::_UpdateSaisieUtilisateur(const wchar_t* pszNouveau, const wchar_t*) {
    CSaisie* pclSaisie = pclGetPartieSaisie();
    unsigned nDebut = 0, nFin = 0;
    if (pclSaisie) pclSaisie->GetSelection(&nDebut, &nFin);
    s_UpdateSaisieUtilisateur(&m_sSaisieUtilisateur, pszNouveau, static_cast<long>(nDebut) - 1);
}

long CChampCombo::_nvRechercheListeEtPositionne(const wchar_t* pszTexte) {
    CChampListe* pcl = m_pclListe;
    if (!pcl || !pszTexte) return -1;
    _SortListeDuModeOptimise();
    if (!_bConcientMAJUSCULE(m_sSaisieUtilisateur.c_str()))
        return pcl->nPositionneParRecherche(pszTexte, csa::RECHERCHE_SIMPLE);
    // An upper-case letter typed: the element must begin with the typed
    // text in the same case.
    const long n = pcl->nPositionneParRecherche(pszTexte, csa::RECHERCHE_STRICTE);
    if (n < 0) return -1;
    CTString sLigne;
    pcl->GetValeurAfficheeLigne(pcl->nGetSafeValeurPosition(), &sLigne, 0);
    const int nTape = static_cast<int>(m_sSaisieUtilisateur.size());
    if (STR_nNCompare<wchar_t>(sLigne.pszGet() ? sLigne.pszGet() : L"", m_sSaisieUtilisateur.c_str(), nTape,
                               csa::COMPARE_CULTURE) != 0)
        return -1;
    return n;
}

void CChampCombo::_GestionSaisieAssitee() {
    CSaisie* pclSaisie = pclGetPartieSaisie();
    if (!m_bSaisieAssistee || !pclSaisie || !m_pclListe) return;
    CTString sTexte;
    pclSaisie->GetTextAffiche(&sTexte);
    const std::wstring t(sTexte.pszGet() ? sTexte.pszGet() : L"");
    _UpdateSaisieUtilisateur(t.c_str(), t.c_str());
    const long n = _nvRechercheListeEtPositionne(t.c_str());
    if (n >= 0) {
        CTString sLigne;
        m_pclListe->GetValeurAfficheeLigne(n, &sLigne, 0);
        if (STR_nNCompare<wchar_t>(sLigne.pszGet() ? sLigne.pszGet() : L"", t.c_str(), static_cast<int>(t.size()),
                                   csa::COMPARE_SANS_CASSE_NI_ACCENT) == 0) {
            RecupValeurListe();
            pclSaisie->ChangeSelection(static_cast<unsigned>(t.size()), static_cast<unsigned>(-1), 1);
            return;
        }
    }
    unsigned nDebut = 0, nFin = 0;
    pclSaisie->GetSelection(&nDebut, &nFin);
    if (nFin < t.size()) m_sSaisieUtilisateur = t;
    if (t != m_sSaisieUtilisateur) {
        pclSaisie->SetTextAffiche(m_sSaisieUtilisateur.c_str(), 1);
        pclSaisie->onModification(0, nullptr, nullptr, nullptr, -1);
        if (!bVivant()) return;
        pclSaisie->ChangeSelection(nDebut, nFin, 1);
        pclSaisie->vRedrawNC();
    }
    m_pclListe->SetPosPremierVisible(0);
}

// ---------------------------------------------------------------------------
// The edit part's place

void CChampCombo::UpdateChampSaisie() {
    CSaisie* pclSaisie = pclGetPartieSaisie();
    if (!pclSaisie) return;
    tagRECT rc{0, 0, nGetLargeur(), nGetHauteur()};
    vReduitDesDimentionsDuCadre(&rc);
    rc.right -= nConvertKVVersAPI(m_nLargeurBoutonDD);
    if (m_bMarge) {
        const int n = nConvertKVVersAPI(1);
        rc = tagRECT{rc.left + n, rc.top + n, rc.right - n, rc.bottom - n};
    }
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    CAny clCadrage;
    if (m_pclListe) m_pclListe->xGet_PropCadrageV(&clCadrage, nullptr);
    const int eCadrage = csa::nEntier(clCadrage);
    const int nHauteurLigne = pclSaisie->nGetHauteurMinSaiseMonoligne();
    const int nHauteur = rc.bottom - rc.top;
    if ((eCadrage == csa::CADRAGEV_CENTRE || eCadrage == csa::CADRAGEV_BAS) && nHauteurLigne > 0 &&
        nHauteurLigne < nHauteur) {
        rc.top += eCadrage == csa::CADRAGEV_CENTRE ? (nHauteur - nHauteurLigne) / 2 : nHauteur - nHauteurLigne;
        rc.bottom = rc.top + nHauteurLigne;
    }
    if (pclSaisie->bVivant())
        if (QWidget* p = pclSaisie->pGetWidget()) p->move(rc.left, rc.top);
    pclSaisie->SetPosition_NoWindowCall(rc.left, rc.top);
    pclSaisie->SetSize(rc.right - rc.left, rc.bottom - rc.top);
    pclSaisie->vRedrawNC();
}

// ---------------------------------------------------------------------------
// The drop-down window

const wchar_t* CChampCombo::pszGetNomFenetreDD() const {
    return m_sNomFenetreDD.nTaille() > 0 ? m_sNomFenetreDD.pszGet() : nullptr;
}

void CChampCombo::SetNomFenetreDD(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom)
        m_sNomFenetreDD.Vide();
    else
        m_sNomFenetreDD.Set(pszNom);
}

void CChampCombo::_FermeFenetreDD() {
    // No window opens in place of the list: only its open state goes.
    SetPopupFilleOuverte(0);
}

// ---------------------------------------------------------------------------
// The edit part's history command

void CChampCombo::vVideHistoriqueDepuisSaisie() {
    if (vbFaaSauveSaisieDansListe()) VideListeSaisieSuccesive();
}
