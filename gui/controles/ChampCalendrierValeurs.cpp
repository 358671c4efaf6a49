// The calendar control's values and bounds as language values, its
// properties, the value it keeps between runs and its colours.
#include <cwchar>
#include <string>

#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/values/Any.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/style/StyleCalendrier.h"
#include "gui/valeurs/ValeursOBJ.h"

// Named, not anonymous: the area is compiled in unity batches.
namespace kvcalendriervaleurs {

constexpr const wchar_t* FORMAT_STOCKAGE = L"AAAAMMJJ";

std::wstring sTexteValeur(const CAny& clValeur) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return psz ? psz : L"";
}

// A date of a text: exactly a valid YYYYMMDD (a longer text is not cut).
bool bDateDeTexte(const std::wstring& s, CDateCalendrier* pclDate) {
    if (!CDateCalendrier::s_bDateValide(s.c_str())) return false;
    pclDate->InitDate(s.c_str());
    return true;
}

// The text of a date value (types 24 and 128 once converted).
std::wstring sTexteDate(const CAny& clDate) {
    const wchar_t* psz = nullptr;
    if (clDate.nGetPCWSTR(&psz) == 0 && psz) return psz;
    return sTexteValeur(clDate);
}

bool bCouleurDonnee(uint32_t c) { return c != 0xFFFFFFFFu && c != 0xFF000000u; }

// Restores the stored-value format on leaving, whatever happens.
class CGardeFormat {
public:
    explicit CGardeFormat(CTString& sFormat) : m_sFormat(sFormat), m_sAncien(sFormat) { m_sFormat = FORMAT_STOCKAGE; }
    ~CGardeFormat() { m_sFormat = m_sAncien; }
    CGardeFormat(const CGardeFormat&) = delete;
    CGardeFormat& operator=(const CGardeFormat&) = delete;

private:
    CTString& m_sFormat;
    CTString m_sAncien;
};

}  // namespace kvcalendriervaleurs

using namespace kvcalendriervaleurs;

// ---------------------------------------------------------------------------
// Conversions

bool CChampCalendrier::_bSetDateCalendrier(const CAny& clValeur, CDateCalendrier* pclDate) {
    if (!pclDate) return false;
    const uint8_t nType = clValeur.nGetTypeCode();
    if (nType == ANYTYPE_KLDATEA || nType == ANYTYPE_KLDATEW) {
        CAny clCopie(clValeur);
        if (nType == ANYTYPE_KLDATEA && clCopie.__nCastTo(ANYTYPE_KLDATEW, nullptr, 1) != 0) return false;
        const std::wstring s = sTexteDate(clCopie);
        // A date value holds 8 digits; one that is no valid date is refused.
        if (s.empty()) {
            pclDate->InitDate(L"");
            return true;
        }
        return bDateDeTexte(s, pclDate);
    }
    std::wstring s = sTexteValeur(clValeur);
    if (s.empty()) {
        pclDate->InitDate(L"");
        return true;
    }
    if (m_sFormatMemorise.nTaille() > 0 && std::wcscmp(m_sFormatMemorise.pszGet(), FORMAT_STOCKAGE) != 0) {
        CMasqueDateHeure clMasque(m_sFormatMemorise.pszGet(), 1, FORMAT_STOCKAGE);
        SetInfoLangueDansMasque(&clMasque, 0);
        CTString sStocke;
        clMasque.DeformateDateHeure(s.c_str(), &sStocke, 0, FORMAT_STOCKAGE);
        s = pszTexte(sStocke);
        if (s.empty()) return false;
    }
    if (s.size() <= 8 && bDateDeTexte(s, pclDate)) return true;
    // Any other text: the language's conversion to a date.
    CAny clConverti;
    SetCAnyTexte(&clConverti, s.c_str());
    if (clConverti.__nCastTo(ANYTYPE_KLDATEW, nullptr, 1) != 0) return false;
    return bDateDeTexte(sTexteDate(clConverti), pclDate);
}

void CChampCalendrier::_GetDateCalendrier(const CDateCalendrier& clDate, CAny* pclValeur, bool bAnsi) {
    if (!pclValeur) return;
    if (!clDate.bEstValide()) {
        SetCAnyTexte(pclValeur, L"");
        if (bAnsi) __GetProp_CastA(1252, pclValeur);
        return;
    }
    if (m_sFormatMemorise.nTaille() > 0 && std::wcscmp(m_sFormatMemorise.pszGet(), FORMAT_STOCKAGE) != 0) {
        CTString s;
        FormateDate(clDate, m_sFormatMemorise.pszGet(), &s);
        SetCAnyTexte(pclValeur, pszTexte(s));
        if (bAnsi) __GetProp_CastA(1252, pclValeur);
        return;
    }
    pclValeur->__SetType(ANYTYPE_KLDATEW, 0);
    pclValeur->SetValueFromUNICODE(clDate.pszGet());
}

bool CChampCalendrier::_bSetValDebutFinFromAnyStrTab(const CAny& clValeur) {
    const std::wstring s = sTexteValeur(clValeur);
    const size_t nTab = s.find(L'\t');
    if (nTab == std::wstring::npos) return false;
    const std::wstring sDebut = s.substr(0, nTab);
    std::wstring sFin = s.substr(nTab + 1);
    if (const size_t n = sFin.find(L'\t'); n != std::wstring::npos) sFin.resize(n);
    {
        // Both parts are YYYYMMDD whatever the stored-value format.
        CGardeFormat clGarde(m_sFormatMemorise);
        CAny clDebut, clFin;
        SetCAnyTexte(&clDebut, sDebut.c_str());
        SetCAnyTexte(&clFin, sFin.c_str());
        xSet_PropDateDebut(clDebut, nullptr);
        xSet_PropDateFin(clFin, nullptr);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Value and bounds

void CChampCalendrier::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    if (_bSetValDebutFinFromAnyStrTab(clValeur)) return;
    CDateCalendrier clDate(L"");
    // A value that is no date leaves the selection as it is.
    if (!_bSetDateCalendrier(clValeur, &clDate)) return;
    _JourSelectionne(clDate, CAUSE_PROGRAMME, 5);
}

void CChampCalendrier::xGet_PropValeur(CAny* pclResultat, const STProp*) {
    _GetDateCalendrier(m_clDateCourante, pclResultat, false);
}

void CChampCalendrier::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    if (!piNiveau) return;
    CAny clValeur;
    _GetDateCalendrier(m_clDateCourante, &clValeur, bCompatAnsi());
    piNiveau->vEmpileAny(clValeur);
}

bool CChampCalendrier::_bSetBorne(const CAny& clValeur, CDateCalendrier* pclBorne, int nPropriete) {
    CDateCalendrier clDate(L"");
    if (!_bSetDateCalendrier(clValeur, &clDate))
        throw _CXErrorModule<1>(ERR_BORNE_INVALIDE, sTexteValeur(clValeur).c_str(), pszGetName());
    *pclBorne = clDate;
    if (__bCorrigeValeur()) OnModifPropModele(1);
    if (__bCorrigeMoisCourant()) _RafraichitVue();
    OnModifPropModele(nPropriete);
    return true;
}

void CChampCalendrier::xSet_PropBorneMin(const CAny& clValeur, const STProp*) {
    _bSetBorne(clValeur, &m_clBorneMin, 56);
}

void CChampCalendrier::xSet_PropBorneMax(const CAny& clValeur, const STProp*) {
    _bSetBorne(clValeur, &m_clBorneMax, 57);
}

void CChampCalendrier::xGet_PropBorneMin(CAny* pclResultat, const STProp*) {
    if (m_clBorneMin.bEstValide()) {
        pclResultat->__SetType(ANYTYPE_KLDATEW, 0);
        pclResultat->SetValueFromUNICODE(m_clBorneMin.pszGet());
    } else {
        SetCAnyTexte(pclResultat, L"");
    }
}

void CChampCalendrier::xGet_PropBorneMax(CAny* pclResultat, const STProp*) {
    if (m_clBorneMax.bEstValide()) {
        pclResultat->__SetType(ANYTYPE_KLDATEW, 0);
        pclResultat->SetValueFromUNICODE(m_clBorneMax.pszGet());
    } else {
        SetCAnyTexte(pclResultat, L"");
    }
}

// ---------------------------------------------------------------------------
// Other properties

void CChampCalendrier::xSet_PropImage(const CAny& clValeur, const STProp*) {
    _SetProp_AWVM_Cur(clValeur, &m_sImage);
    OnModifPropModele(52);
}

void CChampCalendrier::xGet_PropImage(CAny* pclResultat, const STProp*) {
    AffecteAouWSerlonCompat(pszTexte(m_sImage), pclResultat, dwGetCodePage());
}

void CChampCalendrier::xSet_PropMultiSelection(const CAny& clValeur, const STProp*) {
    SetOptionsCalendrier(OPT_MULTISELECTION, bGetBOOLFromCAny(clValeur));
    OnModifPropModele(156);
}

void CChampCalendrier::xGet_PropMultiSelection(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, bGetOptionsCalendrier(OPT_MULTISELECTION));
}

void CChampCalendrier::xSet_PropDoubleClic(const CAny& clValeur, const STProp*) {
    const CAny clCopie(clValeur);
    _SetPropDoubleClic(clCopie);
}

void CChampCalendrier::xGet_PropDoubleClic(CAny* pclResultat, const STProp*) { _clGetPropDoubleClic(pclResultat); }

void CChampCalendrier::xSet_PropFormatMemorise(const CAny& clValeur, const STProp*) {
    m_sFormatMemorise = sTexteValeur(clValeur).c_str();
}

void CChampCalendrier::xGet_PropFormatMemorise(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, pszTexte(m_sFormatMemorise));
}

void CChampCalendrier::xSet_PropDateDebut(const CAny& clValeur, const STProp*) {
    if (!(m_dwOptions & OPT_PERIODE)) return;
    CDateCalendrier clDate(L"");
    if (!_bSetDateCalendrier(clValeur, &clDate)) return;
    _JourSelectionne(clDate, CAUSE_PROGRAMME, 5);
}

void CChampCalendrier::xSet_PropDateFin(const CAny& clValeur, const STProp*) {
    if (!(m_dwOptions & OPT_PERIODE)) return;
    CDateCalendrier clDate(L"");
    if (!_bSetDateCalendrier(clValeur, &clDate) || !clDate.bEstValide()) return;
    SelectionneMultiIntervale(clDate, 5, CAUSE_PROGRAMME);
}

void CChampCalendrier::xGet_PropDateDebut(CAny* pclResultat, const STProp*) {
    CDateCalendrier clMin(L""), clMax(L"");
    if (m_dwOptions & OPT_PERIODE) _GetMinMaxSelection(&clMin, &clMax);
    SetCAnyTexte(pclResultat, clMin.bEstValide() ? clMin.pszGet() : L"");
}

void CChampCalendrier::xGet_PropDateFin(CAny* pclResultat, const STProp*) {
    CDateCalendrier clMin(L""), clMax(L"");
    if (m_dwOptions & OPT_PERIODE) _GetMinMaxSelection(&clMin, &clMax);
    SetCAnyTexte(pclResultat, clMax.bEstValide() ? clMax.pszGet() : L"");
}

void CChampCalendrier::xSet_PropNum1erJourDeLaSemaine(const CAny& clValeur, const STProp*) {
    int nOk = 0;
    const int n = nGetINTFromCAnyRC(clValeur, &nOk);
    if (!nOk || n < 0 || n > 6) return;
    SetNum1erJourAffiche(n);
}

void CChampCalendrier::xGet_PropNum1erJourDeLaSemaine(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nPremierJourSemaine);
}

// ---------------------------------------------------------------------------
// Colours: the day frame's, or the one both alternating row frames share

uint32_t CChampCalendrier::vclGetPropCouleur() {
    CStyleCalendrier* pcl = pclGetStyleCalendrier();
    if (!pcl) return CCouleur::Transparent.nGetValeur();
    const uint32_t c = pcl->clGetCadreJour(CStyleCalendrier::CADRE_JOUR).clGetLibelle().clGetCouleur().nGetValeur();
    if (bCouleurDonnee(c)) return c;
    const uint32_t a =
        pcl->clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_IMPAIRE).clGetLibelle().clGetCouleur().nGetValeur();
    const uint32_t b =
        pcl->clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_PAIRE).clGetLibelle().clGetCouleur().nGetValeur();
    if (a == b && bCouleurDonnee(a)) return a;
    return CCouleur::Transparent.nGetValeur();
}

void CChampCalendrier::vSetPropCouleur(uint32_t nCouleur) {
    CStyleCalendrier* pcl = pclGetStyleCalendrier();
    if (!pcl) return;
    pcl->clGetCadreJour(CStyleCalendrier::CADRE_JOUR).clGetLibelle().SetCouleur(CCouleur(nCouleur));
    pcl->clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_IMPAIRE).clGetLibelle().SetCouleur(CCouleur::Transparent);
    pcl->clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_PAIRE).clGetLibelle().SetCouleur(CCouleur::Transparent);
}

uint32_t CChampCalendrier::vclGetPropCouleurFond() {
    CStyleCalendrier* pcl = pclGetStyleCalendrier();
    if (!pcl) return CCouleur::Transparent.nGetValeur();
    const uint32_t c = pcl->clGetCadreJour(CStyleCalendrier::CADRE_JOUR).clGetCouleurFond().nGetValeur();
    if (bCouleurDonnee(c)) return c;
    const uint32_t a = pcl->clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_IMPAIRE).clGetCouleurFond().nGetValeur();
    const uint32_t b = pcl->clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_PAIRE).clGetCouleurFond().nGetValeur();
    if (a == b && bCouleurDonnee(a)) return a;
    return CCouleur::Transparent.nGetValeur();
}

void CChampCalendrier::vSetPropCouleurFond(uint32_t nCouleur) {
    CStyleCalendrier* pcl = pclGetStyleCalendrier();
    if (!pcl) return;
    pcl->clGetCadreJour(CStyleCalendrier::CADRE_JOUR).SetCouleurFond(CCouleur(nCouleur));
    pcl->clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_IMPAIRE).SetCouleurFond(CCouleur::Transparent);
    pcl->clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_PAIRE).SetCouleurFond(CCouleur::Transparent);
}

// ---------------------------------------------------------------------------
// The value kept between runs

void CChampCalendrier::_vGetValeurPourPersistance(CAny* pclValeur) {
    if (!pclValeur) return;
    if (m_dwOptions & OPT_MULTISELECTION) {
        // The selected date, then every additional date, joined by ",".
        std::wstring s;
        if (m_clDateCourante.bEstValide()) s = m_clDateCourante.pszGet();
        for (int i = 0; i < m_tabSelection.nGetNbElement(); ++i) {
            if (!s.empty()) s += L',';
            s += m_tabSelection[i].pszGet();
        }
        SetCAnyTexte(pclValeur, s.c_str());
        return;
    }
    if (m_dwOptions & OPT_PERIODE) {
        CDateCalendrier clMin(L""), clMax(L"");
        _GetMinMaxSelection(&clMin, &clMax);
        std::wstring s;
        if (clMin.bEstValide() && clMax.bEstValide()) s = std::wstring(clMin.pszGet()) + L"-" + clMax.pszGet();
        SetCAnyTexte(pclValeur, s.c_str());
        return;
    }
    CChamp::_vGetValeurPourPersistance(pclValeur);
}

void CChampCalendrier::_RestaureListe(const wchar_t* psz) {
    std::wstring s = psz ? psz : L"";
    bool bPremier = true;
    size_t nDebut = 0;
    while (nDebut <= s.size()) {
        size_t nFin = s.find(L',', nDebut);
        if (nFin == std::wstring::npos) nFin = s.size();
        CDateCalendrier clDate(L"");
        if (bDateDeTexte(s.substr(nDebut, nFin - nDebut), &clDate)) {
            if (bPremier)
                _JourSelectionne(clDate, CAUSE_PROGRAMME, 5);
            else
                _JourSelectionnePlusMulti(clDate, CAUSE_PROGRAMME, 5);
        }
        bPremier = false;
        nDebut = nFin + 1;
    }
}

void CChampCalendrier::_vSetValeurPourPersistance(const CAny& clValeur) {
    const std::wstring s = sTexteValeur(clValeur);
    if (m_dwOptions & OPT_PERIODE) {
        const size_t nTiret = s.find(L'-');
        CDateCalendrier clDebut(L""), clFin(L"");
        if (nTiret != std::wstring::npos && bDateDeTexte(s.substr(0, nTiret), &clDebut) &&
            bDateDeTexte(s.substr(nTiret + 1), &clFin)) {
            _JourSelectionne(clDebut, CAUSE_PROGRAMME, 5);
            SelectionneMultiIntervale(clFin, 5, CAUSE_PROGRAMME);
        } else if (m_dwOptions & OPT_MULTISELECTION) {
            // With both options the value was saved as the comma list: it
            // holds no "-" pair, and is restored as the list.
            _RestaureListe(s.c_str());
        }
        return;
    }
    if (m_dwOptions & OPT_MULTISELECTION) {
        _RestaureListe(s.c_str());
        return;
    }
    CChamp::_vSetValeurPourPersistance(clValeur);
}
