#include "charts/series/SerieListe.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "base/abi/IObjGate.h"
#include "base/abi/IObjetAPCodeGenerique.h"
#include "base/abi/IPageGate.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/series/Serie.h"

namespace {

// Property numbers of the gates and input kinds of a control.
constexpr int PROP_VALEUR = 1;
constexpr int PROP_TYPE_SAISIE = 2;
constexpr int PROP_NB_LIGNE_FENETRE = 26;
constexpr int PROP_MASQUE = 75;
constexpr int SAISIE_DATE = 20002;
constexpr int SAISIE_HEURE = 20003;
constexpr int SAISIE_DUREE = 20006;
// A date mask this long or longer carries a time as well.
constexpr size_t LONGUEUR_MASQUE_DATE_HEURE = 9;

// The gate of one family: a window's ("ObjGate") or a page's ("PageGate"),
// asked from the library shop and released at the end of the walk.
class CGateFamille {
public:
    CGateFamille(ILibShop* piBoutique, int eFamille) : m_eFamille(eFamille) {
        CXErrorModule clErreur;
        if (eFamille == IObjetAPCodeGenerique::FAMILLE_FENETRE)
            m_piObj = static_cast<IObjGate*>(
                piBoutique->pQueryProxy(OBJGATE_PROXY, OBJGATE_COMPOSANTE, OBJGATE_NOM, &clErreur));
        else if (eFamille == IObjetAPCodeGenerique::FAMILLE_PAGE)
            m_piPage = static_cast<IPageGate*>(
                piBoutique->pQueryProxy(PAGEGATE_PROXY, PAGEGATE_COMPOSANTE, PAGEGATE_NOM, &clErreur));
    }
    ~CGateFamille() {
        if (m_piObj) m_piObj->Release();
        if (m_piPage) m_piPage->Release();
    }
    CGateFamille(const CGateFamille&) = delete;
    CGateFamille& operator=(const CGateFamille&) = delete;
    bool bValide() const { return m_piObj || m_piPage; }
    bool bFenetre() const { return m_eFamille == IObjetAPCodeGenerique::FAMILLE_FENETRE; }
    bool bLit(void* pObjet, int nPropriete, CAny* pclValeur) {
        CXErrorModule clErreur;
        if (m_piObj) return m_piObj->bGetPropriete(pObjet, nPropriete, pclValeur, &clErreur) != 0;
        if (m_piPage) return m_piPage->bGetPropriete(pObjet, nPropriete, pclValeur, &clErreur) != 0;
        return false;
    }
    // A property read as an integer; false when it cannot be.
    bool bLitEntier(void* pObjet, int nPropriete, int* pn) {
        CAny clValeur;
        if (!bLit(pObjet, nPropriete, &clValeur) || clValeur.bIsNull()) return false;
        if (clValeur.__nCastTo(ANYTYPE_KLI4, nullptr, 0) >= 100) return false;
        return clValeur.nGetINT(pn) == 0;
    }
    // Gives back a row object once read. A window control's row object is
    // made for the caller, who owns it: the object gate destroys it. The
    // page gate has no operation for it, so a page row is left to its page.
    void LibereLigne(void* pLigne) {
        if (pLigne && m_piObj) m_piObj->Delete(pLigne);
    }
    // The length of a text property; 0 when it cannot be read.
    size_t nLongueurTexte(void* pObjet, int nPropriete) {
        CAny clValeur;
        if (!bLit(pObjet, nPropriete, &clValeur) || clValeur.bIsNull()) return 0;
        const wchar_t* psz = nullptr;
        if (clValeur.__nCastToString(&psz, nullptr) != 0 || !psz) return 0;
        return std::wcslen(psz);
    }

private:
    int m_eFamille;
    IObjGate* m_piObj = nullptr;
    IPageGate* m_piPage = nullptr;
};

// Reads n digits at psz; false when one is not a digit.
bool bChiffres(const wchar_t* psz, int n, int* pn) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (psz[i] < L'0' || psz[i] > L'9') return false;
        v = v * 10 + (psz[i] - L'0');
    }
    *pn = v;
    return true;
}

// A time of day from its text: hours, minutes, seconds (6 digits), then
// hundredths (2) or milliseconds (3) when given; false for any other text.
bool bLitHeure(const wchar_t* psz, size_t nLongueur, int* pnMilli) {
    int h = 0, mi = 0, se = 0, f = 0;
    if (nLongueur != 6 && nLongueur != 8 && nLongueur != 9) return false;
    if (!bChiffres(psz, 2, &h) || !bChiffres(psz + 2, 2, &mi) || !bChiffres(psz + 4, 2, &se)) return false;
    if (nLongueur > 6 && !bChiffres(psz + 6, static_cast<int>(nLongueur - 6), &f)) return false;
    if (h > 23 || mi > 59 || se > 59) return false;
    *pnMilli = ((h * 60 + mi) * 60 + se) * 1000 + (nLongueur == 8 ? f * 10 : f);
    return true;
}

}  // namespace

bool CSerieListe::s_bLitDateHeure(CAny* pclValeur, unsigned short wType) {
    const wchar_t* psz = nullptr;
    if (pclValeur->__nCastToString(&psz, nullptr) != 0 || !psz) return false;
    const size_t n = std::wcslen(psz);
    int nAnnee = 0, nMois = 0, nJour = 0, nMilli = 0;
    const bool bDate = wType != ANYTYPE_KLTIMEW;
    if (bDate) {
        if (n < 8 || !bChiffres(psz, 4, &nAnnee) || !bChiffres(psz + 4, 2, &nMois) ||
            !bChiffres(psz + 6, 2, &nJour) || !CDateTimeBase::s_nDateVersEntier(nJour, nMois, nAnnee))
            return false;
        if (n > 8 && (wType != ANYTYPE_KLDATETIME || !bLitHeure(psz + 8, n - 8, &nMilli))) return false;
    } else if (!bLitHeure(psz, n, &nMilli)) {
        return false;
    }
    CDateTimeBase clDate{};
    clDate.InitDate();
    if (bDate) clDate.Set(nAnnee, nMois, nJour, 0, 0, 0, 0);
    clDate.m_dwHeure = static_cast<uint32_t>(nMilli);
    pclValeur->__SetType(ANYTYPE_KLDATETIME);
    pclValeur->SetValue(&clDate);
    return true;
}

namespace {

IObjetAPCodeGenerique* piObjetParNom(IVM* piVM, const wchar_t* pszNom) {
    // The virtual machine hands out the object's language interface, whose
    // slots the generic view names.
    return reinterpret_cast<IObjetAPCodeGenerique*>(piVM->piGetObjetParNomComplet(pszNom));
}

}  // namespace

bool CSerieListe::_vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    if (pstSource && pstSource->pszParam1 && *pstSource->pszParam1) m_sChamp.Set(pstSource->pszParam1);
    return CSerieAvecVM::_vInit(pstSource, pnResultat);
}

bool CSerieListe::_vInitVM(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    const wchar_t* pszNom = pstSource->pszParam1;
    if (pstSource->bModeEdition) {
        if (!pszNom || !*pszNom) return false;
        m_sChamp.Set(pszNom);
        return true;
    }
    if (!pstSource->pclGraphe || !pstSource->pclGraphe->piGetBoutique()) {
        if (pnResultat) *pnResultat = GRFERR_SOURCE_SANS_VM;
        return false;
    }
    // The control is looked up at each refresh, not here.
    if (pszNom && *pszNom) m_sChamp.Set(pszNom);
    return true;
}

CSerieParcours* CSerieListe::vpclClone(CSerie* pclNouveau, const CSerie*) const {
    auto* p = new CSerieListe(pclNouveau, eGetSource());
    p->m_sChamp = m_sChamp;
    _CopieDrapeaux(*p);
    return p;
}

bool CSerieListe::_vbMAJValeurs(Graphe* pclGraphe, int nSerie) {
    if (!CSerieAvecVM::_vbMAJValeurs(pclGraphe, nSerie)) return false;
    ILibShop* piBoutique = pclGraphe->piGetBoutique();
    const wchar_t* pszNom = m_sChamp.pszGet();
    if (!piBoutique || !pszNom || !*pszNom) return false;
    IVM* piVM = _piVerifieVM(pclGraphe);
    IObjetAPCodeGenerique* piNomme = piObjetParNom(piVM, pszNom);
    if (!piNomme) return false;
    // A table column: the table (the name before the last ".") gives the
    // family and the row count; the rows are those of the column.
    IObjetAPCodeGenerique* piControle = piNomme;
    if (m_nModeColonne == 1) {
        if (const wchar_t* pszPoint = std::wcsrchr(pszNom, L'.')) {
            const std::wstring sTable(pszNom, static_cast<size_t>(pszPoint - pszNom));
            if (IObjetAPCodeGenerique* piTable = piObjetParNom(piVM, sTable.c_str())) piControle = piTable;
        }
    }
    const int eFamille = piControle->eGetFamille();
    if (eFamille != IObjetAPCodeGenerique::FAMILLE_FENETRE && eFamille != IObjetAPCodeGenerique::FAMILLE_PAGE)
        return false;
    CGateFamille clGate(piBoutique, eFamille);
    if (!clGate.bValide()) return false;

    int nNbLigne = 0;
    if (!clGate.bLitEntier(piControle, clGate.bFenetre() ? PROP_NB_LIGNE_FENETRE : IPageGate::PROP_NB_LIGNE,
                           &nNbLigne) ||
        nNbLigne < 0)
        nNbLigne = 0;
    _PreAjouteValeur(static_cast<int>(std::min<int64_t>(nNbLigne, kvgrf::nBorneSlots() / 2)));
    const STInfoMasqueLangueGRF stMasques = _s_stMasquesApplication(pclGraphe);
    const bool bListe = piNomme->nGetIDObjet() == IObjetAPCodeGenerique::ID_LISTE;
    unsigned short wType = 0;
    bool bResultat = true;
    for (int i = 1; i <= nNbLigne; ++i) {
        // The walk ends at the slot bound: the values read are kept.
        if (!bIndiceDansBorne(nIndice(i))) {
            _ArreteABorne();
            bResultat = false;
            break;
        }
        CXErrorModule clErreur;
        void* pLigne = piNomme->PICreeSousObjetIndice(i, &clErreur);
        CAny clValeur;
        const bool bLue = pLigne && clGate.bLit(pLigne, PROP_VALEUR, &clValeur);
        if (pLigne && !bListe) {
            int nSaisie = 0;
            if (clGate.bLitEntier(pLigne, PROP_TYPE_SAISIE, &nSaisie)) {
                if (nSaisie == SAISIE_HEURE)
                    wType = ANYTYPE_KLTIMEW;
                else if (nSaisie == SAISIE_DUREE)
                    wType = ANYTYPE_KLDUREE;
                else if (nSaisie == SAISIE_DATE)
                    wType = clGate.bFenetre() && clGate.nLongueurTexte(pLigne, PROP_MASQUE) >= LONGUEUR_MASQUE_DATE_HEURE
                                ? ANYTYPE_KLDATETIME
                                : ANYTYPE_KLDATEW;
            }
        }
        bool bNull = !bLue || clValeur.bIsNull() || clValeur.nGetTypeCode() == ANYTYPE_VIDE;
        // A date, a time or a date-time is read from the control's text.
        if (!bNull && (wType == ANYTYPE_KLTIMEW || wType == ANYTYPE_KLDATEW || wType == ANYTYPE_KLDATETIME) &&
            clValeur.nGetTypeCode() != ANYTYPE_KLDATETIME && !s_bLitDateHeure(&clValeur, wType))
            bNull = true;
        clGate.LibereLigne(pLigne);
        _bAddValeur(&clValeur, bNull ? 1 : 0, wType ? wType : clValeur.nGetTypeCode(), stMasques);
    }
    return bResultat;
}
