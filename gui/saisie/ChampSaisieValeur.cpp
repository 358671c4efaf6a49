// The edit control's value: the internal value (a CAny of the value type),
// the text its widget shows, and how each is derived from the other, by
// input type and through the mask; NULL and empty; bounds; currency
// conversion; GUID and duration values; the maximum input size.
#include <cmath>
#include <cstdarg>
#include <cwchar>

#include <QtGui/QFontMetrics>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

#include "base/abi/INiveauPile.h"
#include "base/dates/DatHeur.h"
#include "base/dates/DureeBase.h"
#include "base/dates/Euro.h"
#include "base/dates/Money.h"
#include "base/errors/XError.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueDuree.h"
#include "base/masks/MasqueHexadecimal.h"
#include "base/masks/MasqueNumerique.h"
#include "base/masks/MasqueTextePredefini.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/STOCAW.h"
#include "gui/application/Exe.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/controles/GestionEuro.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/TexteValeur.h"
#include "gui/saisie/IVueChampSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The application's standard texts.
enum : int { CHAINE_DEBORDEMENT = 0, CHAINE_NON_AFFICHABLE = 1, CHAINE_NULL_BD = 3 };
// Message numbers of the checks.
enum : unsigned {
    MSG_SAISIE_OBLIGATOIRE = 10076,
    MSG_HORS_BORNES = 10083,
    MSG_INFERIEUR_MIN = 10086,
    MSG_SUPERIEUR_MAX = 10087,
};
// The value of the unsigned 32-bit maximum a description stores for "no maximum".
constexpr const wchar_t* BORNE_MAX_SANS_LIMITE = L"4294967295";
// The graphic-string markup starts with ESC.
constexpr wchar_t ESC = 27;
constexpr unsigned TAILLE_MAX_CHAINE_GRAPHIQUE = 4096;

const wchar_t* pszChaine(int eChaine) {
    static thread_local CAny s_clTravail;
    int nOk = 0;
    return pszGetCSTRFromCAnyRC(rclGetChaineErreur1(eChaine), &s_clTravail, &nOk);
}

// The numeric masks' error texts are the application's standard texts.
const wchar_t* pszTexteErreurMasque(eCHAINEERREUR e) { return pszChaine(static_cast<int>(e)); }

bool bTypeChaineLarge(uint8_t n) {
    return n == ANYTYPE_KLPSTRW || n == ANYTYPE_KLCARW || n == ANYTYPE_KLDSTRW || n == 20;
}

bool bTypeNumerique(uint8_t n) { return n >= ANYTYPE_KLUI1 && n <= ANYTYPE_KLI8_ALIAS; }

// A string bound: wide types, 134 and 16 to 23.
bool bTypeChaineBorne(uint8_t n) {
    return n == ANYTYPE_KLPSTRW || n == ANYTYPE_KLCARW || n == 134 || (n >= ANYTYPE_KLDSTRW && n <= 23);
}

using texte_valeur::bTexteDe;
using texte_valeur::SetTexte;

// The integer of an integer or duration value.
bool bEntier64(const CAny& clValeur, int64_t* pll) {
    if (clValeur.nGetTypeCode() == ANYTYPE_KLDUREE) return clValeur.nFillBuffer(pll) == 0;
    return clValeur.nGetINT_64(pll) == 0;
}

double dValeurDe(const CAny& clValeur) {
    CAny clTravail(clValeur);
    clTravail.EffaceFlags();
    if (clTravail.__nCastTo(ANYTYPE_KLR8, nullptr, 0) != 0) return 0;
    double d = 0;
    clTravail.nGetREAL(&d);
    return d;
}

void SetReel(CAny* pcl, double d) {
    pcl->__SetType(ANYTYPE_KLR8);
    pcl->SetValue(&d);
}

// Compares two values of the same kind: numbers as numbers, currencies
// exactly, anything else by its text. Negative, 0 or positive.
int nCompare(const CAny& a, const CAny& b) {
    const uint8_t na = a.nGetTypeCode(), nb = b.nGetTypeCode();
    if (na == ANYTYPE_KLCY && nb == ANYTYPE_KLCY) {
        CMoney ma{}, mb{};
        a.nFillBuffer(&ma);
        b.nFillBuffer(&mb);
        return nCmpMonetaire(&ma, &mb);
    }
    if ((bTypeNumerique(na) || na == ANYTYPE_KLDUREE) && (bTypeNumerique(nb) || nb == ANYTYPE_KLDUREE)) {
        if (na == ANYTYPE_KLDUREE || nb == ANYTYPE_KLDUREE || (na != ANYTYPE_KLR4 && na != ANYTYPE_KLR8 &&
                                                              na != ANYTYPE_KLDECIMAL && na != ANYTYPE_KLCY &&
                                                              nb != ANYTYPE_KLR4 && nb != ANYTYPE_KLR8 &&
                                                              nb != ANYTYPE_KLDECIMAL && nb != ANYTYPE_KLCY)) {
            int64_t la = 0, lb = 0;
            if (bEntier64(a, &la) && bEntier64(b, &lb)) return la < lb ? -1 : (la > lb ? 1 : 0);
        }
        const double da = dValeurDe(a), db = dValeurDe(b);
        return da < db ? -1 : (da > db ? 1 : 0);
    }
    CTString sa, sb;
    bTexteDe(a, &sa);
    bTexteDe(b, &sb);
    return std::wcscmp(sa.pszGet(), sb.pszGet());
}

// Every line feed not preceded by a carriage return gets one.
void AjouteRetourChariot(CTString* ps) {
    const wchar_t* psz = ps->pszGet();
    if (!std::wcschr(psz, L'\n') || std::wcsstr(psz, L"\r\n")) return;
    ps->Remplace(L"\n", L"\r\n");
}

}  // namespace

// ---------------------------------------------------------------------------
// The widget's text

void CSaisie::SetTextAffiche(const wchar_t* pszTexte, int bGardeEspaces) {
    if (!pszTexte) pszTexte = L"";
    CTString sSansEspace;
    // The application's removal of trailing spaces (ChampSansEspace).
    if (gpclExe && gpclExe->m_bSupprimeEspacesColonnes && !bGardeEspaces && *pszTexte && !bInDessinZR()) {
        const size_t n = std::wcslen(pszTexte);
        if (pszTexte[n - 1] == L' ') {
            sSansEspace.Set(pszTexte);
            sSansEspace.RTrim(L' ');
            pszTexte = sSansEspace.pszGet();
        }
    }
    CTString sAffiche;
    m_sSourceChaineGraph.Vide();
    if (std::wcschr(pszTexte, ESC) && !bChaineGraphiqueImageOnly(pszTexte) && !vbEstSaisieDeCombo()) {
        m_sSourceChaineGraph.Set(pszTexte);
        CTString sSource(pszTexte, static_cast<long>(std::wcslen(pszTexte) < TAILLE_MAX_CHAINE_GRAPHIQUE
                                                           ? std::wcslen(pszTexte)
                                                           : TAILLE_MAX_CHAINE_GRAPHIQUE));
        sAffiche.Set(sSource.pszGet());
        SupprimePartieGraphique(sSource.pszGet(), &sAffiche, pclGetFenPrincipale(), 0);
        pszTexte = sAffiche.pszGet();
    }
    if (IVueChampSaisie* pi = _piGetVueTexte()) {
        pi->vSetTexteAffiche(pszTexte, -1);
    } else {
        CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
        if (QLineEdit* p = pclVue ? pclVue->pclGetLineEdit() : nullptr) p->setText(QString::fromWCharArray(pszTexte));
        else if (QTextEdit* p = pclVue ? pclVue->pclGetTextEdit() : nullptr)
            p->setPlainText(QString::fromWCharArray(pszTexte));
    }
    _MAJBoutonFaaADroite();
}

void CSaisie::GetTextAffiche(CTString* psTexte) {
    psTexte->Vide();
    if (IVueChampSaisie* pi = _piGetVueTexte()) {
        pi->vGetTexteAffiche(psTexte);
        return;
    }
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    QString s;
    if (QLineEdit* p = pclVue ? pclVue->pclGetLineEdit() : nullptr) s = p->text();
    else if (QTextEdit* p = pclVue ? pclVue->pclGetTextEdit() : nullptr) s = p->toPlainText();
    else return;
    const std::wstring w = s.toStdWString();
    psTexte->Set(w.c_str());
}

void CSaisie::GetPlainTextAffiche(CTString* psTexte, int nFlags) {
    CTString sSource;
    // Flag 2 sets the kept graphic-string source aside during the read.
    if (nFlags & 2) sSource.Transfert(m_sSourceChaineGraph);
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vGetPlainTextAffiche(psTexte);
    else GetTextAffiche(psTexte);
    if (nFlags & 2) m_sSourceChaineGraph.Transfert(sSource);
}

int CSaisie::nGetTextLength() {
    if (!bVivant()) return 0;
    CTString s;
    GetTextAffiche(&s);
    return static_cast<int>(s.nTaille());
}

bool CSaisie::_bTexteTropLarge(const wchar_t* pszTexte) {
    // Measured with the line edit's font against its text area.
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    QLineEdit* p = pclVue ? pclVue->pclGetLineEdit() : nullptr;
    if (!p || !pszTexte || !*pszTexte) return false;
    const QMargins m = p->textMargins();
    const int nLargeur = p->contentsRect().width() - m.left() - m.right() - 4;
    return QFontMetrics(p->font()).horizontalAdvance(QString::fromWCharArray(pszTexte)) > nLargeur;
}

bool CSaisie::bChaineGraphAAfficher() { return !vbEstSaisieDeCombo() && m_sSourceChaineGraph.nTaille() > 0; }

// ---------------------------------------------------------------------------
// Maximum input size

int CSaisie::nGetTailleMaxSaisie() {
    // A mask of its own length limit gives it; the file-path, file-name and
    // e-mail kinds (whose own limit is wide) take the control's size first.
    if (m_pclMasque && m_pclMasque->nGetMaxInputChar() != CMasque::MAX_INPUT_CHAR_ILLIMITE) {
        const int eKind = eGetTypeMaskTexte();
        if ((eKind == 10 || eKind == 16 || eKind == 17) && m_nTailleMax > 0) return m_nTailleMax;
        return m_pclMasque->nGetMaxInputChar();
    }
    return m_eTypeSaisie == TYPESAISIE_NUMERIQUE ? 0 : m_nTailleMax;
}

void CSaisie::_TronquePourTailleMax(CTString* psTexte) {
    if (bMultiligne()) return;
    const int n = nGetTailleMaxSaisie();
    if (n > 0 && psTexte->nTaille() > n) psTexte->Tronque(n);
}

void CSaisie::_GetTexteValidePourInsertion(const wchar_t* pszTexte, int nMode, CTString* psSortie) {
    psSortie->Set(pszTexte ? pszTexte : L"");
    CTString sCourant;
    GetTextAffiche(&sCourant);
    if (m_pclMasque) {
        CTString sReformate;
        if (m_pclMasque->vbReformatePourColler(psSortie->pszGet(), &sReformate, sCourant, nMode))
            *psSortie = sReformate;
    }
    if (!bMultiligne()) {
        const long nFin = psSortie->nPosParmi(L"\r\n");
        if (nFin >= 0) psSortie->Tronque(nFin);
    }
    // What is pasted fits beside the text already there, outside the selection.
    const int nMax = nGetTailleMaxSaisie();
    if (nMax <= 0) return;
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    const long nReste = static_cast<long>(nMax) - (sCourant.nTaille() - static_cast<long>(nFin - nDebut));
    if (psSortie->nTaille() > (nReste < 0 ? 0 : nReste)) psSortie->Tronque(nReste < 0 ? 0 : nReste);
}

void CSaisie::_TronqueValAffPourTailleMax() {
    CTString s;
    GetTextAffiche(&s);
    const long nAvant = s.nTaille();
    _TronquePourTailleMax(&s);
    if (s.nTaille() != nAvant) SetTextAffiche(s.pszGet(), 1);
}

// ---------------------------------------------------------------------------
// GUID values

bool CSaisie::bEstGuid() const {
    const int eKind = eGetTypeMaskTexte();
    return eKind >= 78 && eKind <= 81;
}

const wchar_t* CSaisie::_pszGetGuidNull() const {
    static const wchar_t s_sz64[] = L"0000000000000000000000000000000000000000000000000000000000000000";
    return eGetTypeMaskTexte() == 81 ? s_sz64 : s_sz64 + 32;
}

void CSaisie::_CompleteGuidAvecZero(CAny* pclValeur) {
    CTString s;
    bTexteDe(*pclValeur, &s);
    const long nNull = static_cast<long>(std::wcslen(_pszGetGuidNull()));
    if (s.nTaille() < nNull) s.Complete(nNull, L'0');
    SetTexte(pclValeur, s.pszGet());
}

void CSaisie::_DeformateGuid(CTString* psTexte) {
    psTexte->Remplace(L"-", L"");
    psTexte->Remplace(L"{", L"");
    psTexte->Remplace(L"}", L"");
}

// ---------------------------------------------------------------------------
// NULL and empty

bool CSaisie::sbDateHeureEstNull(const CAny& clValeur, int bAvecHeure) {
    CTString s;
    if (!bTexteDe(clValeur, &s)) return true;
    s.RTrim(L' ');
    if (s.nTaille() == 0) return true;
    if (!bAvecHeure) return false;
    for (const wchar_t* p = s.pszGet(); *p; ++p)
        if (*p != L'0') return false;
    return true;
}

bool CSaisie::sbEstNull(const CAny& clValeur, ETYPESAISIE eType, int bAvecHeure) {
    if (clValeur.nGetTypeCode() == ANYTYPE_VIDE || clValeur.bIsNull()) return true;
    switch (eType) {
    case TYPESAISIE_DATE:
    case TYPESAISIE_HEURE: return sbDateHeureEstNull(clValeur, bAvecHeure);
    case TYPESAISIE_TEXTE: {
        CTString s;
        return !bTexteDe(clValeur, &s) || s.nTaille() == 0;
    }
    case TYPESAISIE_NUMERIQUE:
    case TYPESAISIE_MONETAIRE:
    case TYPESAISIE_DUREE: {
        if (clValeur.bIsNullBD()) return true;
        const uint8_t n = clValeur.nGetTypeCode();
        if (n == ANYTYPE_KLCY) {
            CMoney st{};
            return clValeur.nFillBuffer(&st) == 0 && bMonetaireZero(&st);
        }
        if ((n >= ANYTYPE_KLUI1 && n <= ANYTYPE_KLI8) || n == ANYTYPE_KLUIX || n == ANYTYPE_KLI8_ALIAS ||
            n == ANYTYPE_KLDUREE) {
            int64_t ll = 0;
            return clValeur.nGetINT_64(&ll) == 0 && ll == 0;
        }
        // A text that is no number is not zero.
        CAny clTravail(clValeur);
        if (clTravail.__nCastTo(ANYTYPE_KLR8, nullptr, 0) != 0) {
            CTString s;
            return bTexteDe(clValeur, &s) && s.nTaille() == 0;
        }
        double d = 0;
        clTravail.nGetREAL(&d);
        return d == 0;
    }
    }
    return false;
}

bool CSaisie::_bEstNull(const CAny& clValeur) { return sbEstNull(clValeur, m_eTypeSaisie, bEstTypeSaisieDateHeure()); }

bool CSaisie::bEstNull() { return _bEstNull(m_clValeur); }

bool CSaisie::bEstVide() {
    if (m_eTypeSaisie == TYPESAISIE_TEXTE) return _bTexteWidgetVide();
    if (m_bVideSiZero && bEstNull()) return true;
    if (_bDateOuHeureOuDuree()) {
        CTString s;
        bTexteDe(m_clValeur, &s);
        return s.nTaille() == 0;
    }
    return false;
}

bool CSaisie::_bTexteWidgetVide() {
    CTString s;
    GetTextAffiche(&s);
    return s.nTaille() == 0;
}

bool CSaisie::_bEstVideEtNull() {
    if (!m_bNullSiVide) return false;
    CTString sTexte;
    GetTextAffiche(&sTexte);
    if (sTexte.nTaille() == 0) return true;
    if (_bDateOuHeure() && bEstNull()) return true;
    CMasqueNumerique* pclNum = _pclMasqueNumerique();
    if (!pclNum) return false;
    CTString sNull;
    pclNum->pszGetValeurPourNull(&sNull, bIHaveFocus(), nullptr);
    return sNull.nTaille() > 0 && sNull == sTexte.pszGet();
}

// ---------------------------------------------------------------------------
// Converting a given value to the internal value

void CSaisie::ConvertionVersValeurInterne(const CAny& clValeur, CAny* pclSortie) {
    uint16_t wType = klGetTypeKL();
    *pclSortie = clValeur;
    const uint8_t nSource = pclSortie->nGetTypeCode();
    // A signed 8-bit value type keeps at most 127.
    if (wType == ANYTYPE_KLI1 && nSource >= 2 && nSource <= 15 && !pclSortie->bIsNull()) {
        if (dValeurDe(*pclSortie) > 127) {
            pclSortie->__SetType(ANYTYPE_KLI4);
            const int n = 127;
            pclSortie->SetValue(&n);
        }
    }
    // Integer targets round half up (floor of x + 0.5).
    if ((wType >= ANYTYPE_KLUI1 && wType <= ANYTYPE_KLI8) || wType == ANYTYPE_KLUIX) {
        const uint8_t n = pclSortie->nGetTypeCode();
        if (bTypeChaineLarge(n) || (n >= ANYTYPE_KLCARA && n <= 23)) {
            CTString s;
            bTexteDe(*pclSortie, &s);
            if (s.nPos(L'.') >= 0) {
                wchar_t* pFin = nullptr;
                const double d = std::wcstod(s.pszGet(), &pFin);
                if (pFin != s.pszGet()) SetReel(pclSortie, std::floor(d + 0.5));
            }
        } else if ((n == ANYTYPE_KLR4 || n == ANYTYPE_KLR8) && !pclSortie->bIsNull()) {
            SetReel(pclSortie, std::floor(dValeurDe(*pclSortie) + 0.5));
        } else if (n == ANYTYPE_KLDECIMAL && !pclSortie->bIsNull()) {
            // The decimal rounds itself to no decimals, half away from zero.
            SetReel(pclSortie, std::round(dValeurDe(*pclSortie)));
        } else if (n == ANYTYPE_KLCY && !pclSortie->bIsNull()) {
            CMoney st{};
            if (pclSortie->nFillBuffer(&st) == 0) {
                pstArrMonetaire(&st, 0);
                pclSortie->SetValue(&st);
            }
        }
    }
    if (bEstGuid()) {
        CTString s;
        bTexteDe(*pclSortie, &s);
        if (s.nTaille() == 0) SetTexte(pclSortie, _pszGetGuidNull());
    }
    const uint8_t nApres = pclSortie->nGetTypeCode();
    if ((wType == ANYTYPE_KLPSTRA || wType == ANYTYPE_KLDSTRA) &&
        (nApres == ANYTYPE_KLPSTRW || nApres == ANYTYPE_KLDSTRW) && m_piTable)
        wType = nApres;
    const uint16_t wFlags = static_cast<uint16_t>(pclSortie->wGetType() & (ANY_FLAG_NULL | ANY_FLAG_NULLBD));
    if (pclSortie->nGetTypeCode() != wType) {
        STOCAW stOptions;
        stOptions.nCodePage = dwGetCodePage();
        CAny clTravail(*pclSortie);
        clTravail.EffaceFlags();
        if (clTravail.__nCastTo(wType, &stOptions, 0) == 0) {
            *pclSortie = clTravail;
            if (wFlags) pclSortie->AjouteFlags(wFlags);
        } else if (wType != ANYTYPE_KLUUID_128 && wType != ANYTYPE_KLUUID_256) {
            // A value that does not convert gives the empty text; a GUID
            // the conversions cannot make stays as its text, never lost.
            SetTexte(pclSortie, L"");
        }
    }
    if (m_eTypeSaisie == TYPESAISIE_TEXTE && m_pclMasque && m_pclMasque->vbGetTypeMaskTelephone()) {
        CTString s;
        if (bTexteDe(*pclSortie, &s) && s.nTaille() > 0) {
            CTString sFormate;
            m_pclMasque->Formate(s.pszGet(), &sFormate, this);
            SetTexte(pclSortie, sFormate.pszGet());
        }
    }
}

// ---------------------------------------------------------------------------
// Storing a value

void CSaisie::_SetValeurInternalTexteSansMasque(const CAny& clValeur) {
    // The value's type first: the ANSI compatibility is the machine's
    // answer, asked only for a binary value.
    if (clValeur.nGetTypeCode() == ANYTYPE_KLBIN && !bUnicode() && bCompatAnsi()) {
        CAny clTexte(clValeur);
        STOCAW stOptions;
        stOptions.nCodePage = dwGetCodePage();
        if (clTexte.__nCastTo(ANYTYPE_KLPSTRW, &stOptions, 0) != 0) SetTexte(&clTexte, L"");
        _SetValeurInternalTexteSansMasque(clTexte);
        return;
    }
    CTString sTexte;
    if (bTypeChaineLarge(clValeur.nGetTypeCode())) {
        bTexteDe(clValeur, &sTexte);
    } else {
        CAny clTravail(clValeur);
        clTravail.EffaceFlags();
        if (clTravail.nGetTypeCode() == ANYTYPE_KLMEMOIMG) clTravail.__nCastTo(ANYTYPE_KLDSTRA, nullptr, 0);
        bTexteDe(clTravail, &sTexte, dwGetCodePage());
    }
    _TronquePourTailleMax(&sTexte);
    AjouteRetourChariot(&sTexte);
    if (bVivant()) SetTextAffiche(sTexte.pszGet(), 0);
}

void CSaisie::_SetValeurInternal(const CAny& clValeur) {
    if (clValeur.bIsNullBD()) {
        _SetValeurInternal(rclGetChaineErreur1(CHAINE_NULL_BD));
        m_clValeur.SetNullBD();
        if (bVivant()) ValeurInterneVersAffichage(2);
        return;
    }
    if (bTexteSansMasque() && m_clValeur.bIsNullBD()) {
        CAny clSansFlag(m_clValeur);
        clSansFlag.EffaceFlags();
        m_clValeur = clSansFlag;
    }
    if (clValeur.bIsNull()) {
        CAny clVide;
        SetTexte(&clVide, L"");
        _SetValeurInternal(clVide);
        return;
    }
    if (bTexteSansMasque()) {
        _SetValeurInternalTexteSansMasque(clValeur);
        return;
    }
    ConvertionVersValeurInterne(clValeur, &m_clValeur);
    if (!bVivant()) return;
    if (m_eTypeSaisie == TYPESAISIE_NUMERIQUE && m_bNullSiVide &&
        (bCanyEstChaineVide(clValeur) || bCanyEstChaineVide(m_clValeur))) {
        _SetTexteAfficheNull();
        return;
    }
    ValeurInterneVersAffichage(bInDessinZR() ? 0 : 2);
}

void CSaisie::_SetTexteAfficheNull() {
    if (CMasqueNumerique* pclNum = _pclMasqueNumerique()) {
        CTString s;
        pclNum->pszGetValeurPourNull(&s, bIHaveFocus(), nullptr);
        SetTextAffiche(s.pszGet(), 0);
        return;
    }
    SetTextAffiche(L"", 0);
}

void CSaisie::xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) {
    // The value's type first: the ANSI compatibility is the machine's
    // answer, asked only for a binary value.
    if (clValeur.nGetTypeCode() == ANYTYPE_KLBIN && !bUnicode() && bCompatAnsi()) {
        CAny clTexte(clValeur);
        STOCAW stOptions;
        stOptions.nCodePage = dwGetCodePage();
        if (clTexte.__nCastTo(ANYTYPE_KLDSTRA, &stOptions, 0) != 0) SetTexte(&clTexte, L"");
        xSet_PropValeur(clTexte, pstProp);
        return;
    }
    const bool bFocus = bIHaveFocus() && !vbInPcodeDEntree() && m_bEffacementAuto;
    bool bToutSelectionne = false;
    if (bFocus) {
        unsigned nDebut = 0, nFin = 0;
        GetSelection(&nDebut, &nFin);
        bToutSelectionne = nDebut == 0 && static_cast<int>(nFin) >= nGetTextLength();
    }
    if (m_bLectureRubrique && !clValeur.bIsNull()) {
        CAny clCourant;
        GetValeur(&clCourant);
        if (clCourant.nGetTypeCode() == clValeur.nGetTypeCode() && nCompare(clCourant, clValeur) == 0) return;
    }
    _SetValeurInternal(clValeur);
    if (_bDateOuHeure() && eGetTypeMaskTexte() != 74 && bVivant()) AffichageVersValeurInterne();
    if (bToutSelectionne && bIHaveFocus() && !vbInPcodeDEntree() && m_bEffacementAuto)
        _SetSelectionWidget(0, nGetTextLength());
    // A change by the program: the window is told, no event code runs.
    onModification(0, nullptr, nullptr, nullptr, -1);
    if (clValeur.bIsNullBD() && !m_clValeur.bIsNullBD()) m_clValeur.SetNullBD();
}

void CSaisie::SetNULLNQ(bool b) {
    if (b) {
        m_clValeur.SetNullBD();
        return;
    }
    if (!m_clValeur.bIsNullBD()) return;
    const bool bNull = m_clValeur.bIsNull();
    m_clValeur.EffaceFlags();
    if (bNull) m_clValeur.SetNull();
}

// ---------------------------------------------------------------------------
// Reading the value

void CSaisie::GetValeur(CAny* pclValeur) {
    if (m_eTypeSaisie == TYPESAISIE_TEXTE && !bEstGuid()) {
        if (m_clValeur.bIsNullBD()) {
            SetTexte(pclValeur, L"");
            return;
        }
        CTString s;
        GetTextAffiche(&s);
        SetTexte(pclValeur, s.pszGet());
        return;
    }
    *pclValeur = m_clValeur;
    if (m_eTypeSaisie == TYPESAISIE_DUREE) {
        CAny clDuree;
        sStrAnyVersDuree(*pclValeur, &clDuree);
        *pclValeur = clDuree;
    }
    if (m_bEuro && m_pclEuro) m_pclEuro->ArrondiValeur(pclValeur);
}

void CSaisie::xGet_PropValeur(CAny* pclResultat, const STProp*) {
    GetValeur(pclResultat);
    if (_bEstVideEtNull()) {
        pclResultat->AjouteFlags(ANY_FLAG_NULL | ANY_FLAG_NULLBD);
        return;
    }
    if (!bUnicode() && bTypeChaineLarge(pclResultat->nGetTypeCode()) && bCompatAnsi()) {
        STOCAW stOptions;
        stOptions.nCodePage = dwGetCodePage();
        pclResultat->__nCastTo(ANYTYPE_KLDSTRA, &stOptions, 0);
    }
}

void CSaisie::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    CAny clValeur;
    xGet_PropValeur(&clValeur, nullptr);
    piNiveau->vEmpileAny(clValeur);
}

void CSaisie::ValeurKLVersChaine(const CAny& clValeur, CAny* pclSortie) {
    CTString s;
    _ValeurKLVersChaine(clValeur, &s, bIHaveFocus());
    SetTexte(pclSortie, s.pszGet());
}

void CSaisie::vRecupValeurAfficheSiTexteSansMasque() {
    if (!bTexteSansMasque()) return;
    CTString s;
    GetTextAffiche(&s);
    SetTexte(&m_clValeur, s.pszGet());
}

// ---------------------------------------------------------------------------
// Internal value to displayed text

void CSaisie::vValeurInterneVersAffichage() {
    if (bVivant() && !bInDessinZR()) ValeurInterneVersAffichage(2);
}

void CSaisie::ValeurInterneVersAffichage(int nFlags) {
    const bool bFocus = (nFlags & 2) ? bIHaveFocus() : (nFlags & 1) != 0;
    CTString sTexte;
    if (m_clValeur.bIsNullBD()) {
        if (!bFocus) {
            if (CMasqueNumerique* pclNum = _pclMasqueNumerique()) pclNum->pszGetValeurPourNull(&sTexte, false, nullptr);
            else sTexte.Set(pszChaine(CHAINE_NULL_BD));
        } else if (_bDateOuHeure()) {
            CAny clVide;
            SetTexte(&clVide, L"");
            FormateValeur(clVide, &sTexte, 1);
        }
        SetTextAffiche(sTexte.pszGet(), nFlags & 0x100);
        return;
    }
    if (bTexteSansMasque()) return;
    FormateValeur(m_clValeur, &sTexte, bFocus ? 1 : 0);
    if (m_bEuro && m_pclEuro && !bFocus) {
        CTString sDeformate(sTexte.pszGet());
        Deformate(&sDeformate);
        CAny clMontant;
        SetTexte(&clMontant, sDeformate.pszGet());
        if (clMontant.__nCastTo(ANYTYPE_KLCY, nullptr, 0) == 0)
            m_pclEuro->GestionTildeSiErrArrondi(this, m_clValeur, &sTexte);
    }
    if (m_eTypeSaisie == TYPESAISIE_NUMERIQUE && sTexte.nTaille() > 0 && bIsWindowVisible() &&
        _bTexteTropLarge(sTexte.pszGet()))
        sTexte.Set(pszChaine(CHAINE_DEBORDEMENT));
    SetTextAffiche(sTexte.pszGet(), nFlags & 0x100);
}

void CSaisie::FormateValeur(const CAny& clValeur, CTString* psSortie, int nFlags) {
    const int bFocus = nFlags & 1;
    if (m_bEuro && m_pclEuro) {
        CAny clConverti;
        if (clValeur.nGetTypeCode() == ANYTYPE_KLCY) {
            m_pclEuro->ValeurMemVersValeurAff(clValeur, &clConverti);
        } else {
            clConverti = clValeur;
            clConverti.EffaceFlags();
            if (clConverti.__nCastTo(ANYTYPE_KLCY, nullptr, 0) != 0) {
                psSortie->Set(pszChaine(CHAINE_DEBORDEMENT));
                return;
            }
        }
        _FormateValeur(clConverti, psSortie, bFocus);
        return;
    }
    _FormateValeur(clValeur, psSortie, bFocus);
}

void CSaisie::_FormateValeur(const CAny& clValeur, CTString* psSortie, int bFocus) {
    CTString sBrut;
    _ValeurKLVersChaine(clValeur, &sBrut, bFocus);
    if (!bFocus && sBrut == pszChaine(CHAINE_NON_AFFICHABLE)) {
        psSortie->Set(sBrut.pszGet());
        return;
    }
    if (m_eTypeSaisie == TYPESAISIE_TEXTE) {
        if (eGetTypeMaskTexte() == 25) sBrut.Remplace(L" ", L"");
        _TronquePourTailleMax(&sBrut);
    }
    if (!m_pclMasque || m_pclMasque->bEstVide()) {
        psSortie->Set(sBrut.pszGet());
        return;
    }
    const bool bNull = _bEstNull(clValeur);
    if (bFocus) {
        if (m_bVideSiZero && bNull && !_bDateOuHeure()) psSortie->Vide();
        else m_pclMasque->FormateEnSaisie(sBrut.pszGet(), psSortie);
        return;
    }
    if (bNull && (_bDateOuHeure() || m_bVideSiZero)) psSortie->Vide();
    else m_pclMasque->Formate(sBrut.pszGet(), psSortie, this);
}

int CSaisie::_nDecimalesPourChaine(int bFocus) {
    if (m_eTypeSaisie != TYPESAISIE_NUMERIQUE) return 12;
    CMasqueNumerique* pclNum = _pclMasqueNumerique();
    if (!pclNum) return 0;
    int n = pclNum->nDecimalesMasque(bFocus != 0, false);
    if (pclNum->bEstMasquePourcentage(bFocus != 0)) n += 2;
    return n;
}

void CSaisie::_ValeurKLVersChaine(const CAny& clValeur, CTString* psSortie, int bFocus) {
    const uint8_t n = clValeur.nGetTypeCode();
    if (n == ANYTYPE_VIDE || clValeur.bIsNullBD()) return;
    if (n == ANYTYPE_KLDSTRW) {
        if (clValeur.bIsNull()) psSortie->Vide();
        else bTexteDe(clValeur, psSortie);
        return;
    }
    CAny clTravail(clValeur);
    if (n >= ANYTYPE_KLCY && n <= ANYTYPE_KLDECIMAL && m_eTypeSaisie != TYPESAISIE_TEXTE) {
        CAny clChaine;
        CMasqueNumerique::NumeriqueVersChaineArrondi(clValeur, &clChaine, _nDecimalesPourChaine(bFocus),
                                                     pszTexteErreurMasque);
        clTravail = clChaine;
    }
    bTexteDe(clTravail, psSortie, dwGetCodePage());
}

// ---------------------------------------------------------------------------
// Displayed text to internal value

CMasqueNumerique* CSaisie::_pclMasqueNumerique() {
    CMasqueNumerique* pclNum = nullptr;
    return bMasqueEstNumerique(&pclNum) ? pclNum : nullptr;
}

void CSaisie::_DeformateHexadecimal(CTString* psTexte) {
    auto* pclHexa = dynamic_cast<CMasqueHexadecimal*>(m_pclMasque);
    if (!pclHexa) return;
    CTString sSortie;
    pclHexa->GetChaineDecimale(psTexte->pszGet(), &sSortie);
    *psTexte = sSortie;
}

void CSaisie::Deformate(CTString* psTexte) {
    switch (m_eTypeSaisie) {
    case TYPESAISIE_TEXTE:
        if (bEstGuid()) _DeformateGuid(psTexte);
        return;
    case TYPESAISIE_NUMERIQUE:
    case TYPESAISIE_MONETAIRE: DeformateNombre(psTexte); return;
    case TYPESAISIE_DATE: DeformateDate(psTexte); return;
    case TYPESAISIE_HEURE: DeformateHeure(psTexte); return;
    case TYPESAISIE_DUREE: DeformateDuree(psTexte); return;
    }
}

void CSaisie::DeformateNombre(CTString* psTexte) {
    CMasqueNumerique* pclNum = _pclMasqueNumerique();
    if (!pclNum) {
        // A hexadecimal mask gives the decimal form of its text.
        if (m_pclMasque && eGetTypeMaskTexte() == 73) _DeformateHexadecimal(psTexte);
        return;
    }
    const wchar_t cSep = pclNum->cGetSepDecimalAffEffectif();
    if (cSep != L'.') psTexte->Remplace(L'.', cSep);
    CTString sSortie;
    pclNum->DeformateNum(psTexte->pszGet(), &sSortie, bIHaveFocus());
    *psTexte = sSortie;
}

void CSaisie::DeformateDate(CTString* psTexte) {
    CMasqueDateHeure* pclDate = m_pclMasque ? m_pclMasque->pclCastToMasqueDate() : nullptr;
    if (!pclDate || !*pclDate->pszGetFormatStockage()) return;
    CTString sSortie;
    pclDate->DeformateDateHeure(psTexte->pszGet(), &sSortie, 0, nullptr);
    *psTexte = sSortie;
}

void CSaisie::DeformateHeure(CTString* psTexte) { DeformateDate(psTexte); }

void CSaisie::DeformateDuree(CTString* psTexte) {
    auto* pclDuree = dynamic_cast<CMasqueDuree*>(m_pclMasque);
    if (pclDuree && pclDuree->bDeformateDureeEstPossible()) {
        CTString sSortie;
        pclDuree->DeformateDuree(psTexte->pszGet(), &sSortie);
        *psTexte = sSortie;
        return;
    }
    CMasqueDuree::sComplete0Devant(psTexte);
}

void CSaisie::sStrAnyVersDuree(const CAny& clValeur, CAny* pclSortie) {
    CTString s;
    bTexteDe(clValeur, &s);
    CMasqueDuree::sComplete0Devant(&s);
    CDureeBase clDuree;
    clDuree.nDepuisChaine(s.pszGet());
    pclSortie->__SetType(ANYTYPE_KLDUREE);
    pclSortie->SetValue(&clDuree.m_llDuree);
}

void CSaisie::_GetValeurAffichage(CAny* pclValeur) {
    CTString sTexte;
    GetTextAffiche(&sTexte);
    Deformate(&sTexte);
    SetTexte(pclValeur, sTexte.pszGet());
    const uint16_t wType = klGetTypeKL();
    STOCAW stOptions;
    stOptions.nCodePage = dwGetCodePage();
    CAny clTravail(*pclValeur);
    if (clTravail.__nCastTo(wType, &stOptions, 0) == 0) {
        *pclValeur = clTravail;
        return;
    }
    if (wType == 154 || wType == 155) {
        _CompleteGuidAvecZero(pclValeur);
        CAny clGuid(*pclValeur);
        if (clGuid.__nCastTo(wType, &stOptions, 0) == 0) *pclValeur = clGuid;
    }
}

bool CSaisie::GetValeurMoneyAffichage(CMoney* pstMontant) {
    CAny clValeur;
    _GetValeurAffichage(&clValeur);
    if (clValeur.__nCastTo(ANYTYPE_KLCY, nullptr, 0) != 0) return false;
    return clValeur.nFillBuffer(pstMontant) == 0;
}

void CSaisie::AffichageVersValeurInterne() {
    if (bTexteSansMasque()) return;
    CAny clValeur;
    _GetValeurAffichage(&clValeur);
    if (m_bEuro && m_pclEuro) m_pclEuro->ValeurAffVersValeurMem(clValeur, &m_clValeur);
    else m_clValeur = clValeur;
}

// ---------------------------------------------------------------------------
// Default value and reset

void CSaisie::GetDefaultValue(CAny* pclValeur) {
    CAny& clInitiale = rclGetValeurInitiale();
    if (clInitiale.nGetTypeCode() != ANYTYPE_VIDE) {
        *pclValeur = clInitiale;
        return;
    }
    if (m_eTypeSaisie == TYPESAISIE_NUMERIQUE) {
        if (m_bNullSiVide) {
            SetTexte(pclValeur, L"");
            return;
        }
        pclValeur->__SetType(ANYTYPE_KLI4);
        const int n = 0;
        pclValeur->SetValue(&n);
        if (m_wTypeKL == ANYTYPE_KLCY) pclValeur->__nCastTo(ANYTYPE_KLCY, nullptr, 0);
        return;
    }
    SetTexte(pclValeur, L"");
}

bool CSaisie::vbResetValue(int nCause) {
    CAny clDefaut;
    GetDefaultValue(&clDefaut);
    const int32_t bAvant = m_bEnResetValeur;
    if (nCause & 8) m_bEnResetValeur = 1;
    xSet_PropValeur(clDefaut, nullptr);
    m_bEnResetValeur = bAvant;
    return true;
}

// ---------------------------------------------------------------------------
// Bounds

void CSaisie::_SetBorne(CAny* pclBorne, const CAny& clValeur) {
    *pclBorne = clValeur;
    if (bTypeChaineBorne(clValeur.nGetTypeCode())) {
        CTString s;
        bTexteDe(clValeur, &s);
        if (s.nTaille() == 0) {
            *pclBorne = CAny();
        } else if (m_eTypeSaisie == TYPESAISIE_NUMERIQUE) {
            if (s.nPos(L',') >= 0) {
                s.Remplace(L',', L'.');
                SetTexte(pclBorne, s.pszGet());
            }
            // A text that is no number is no bound.
            CAny clNombre(*pclBorne);
            if (clNombre.__nCastTo(ANYTYPE_KLR8, nullptr, 0) != 0) *pclBorne = CAny();
        }
    }
    if (m_pclMasque) m_pclMasque->vSetMinMax(m_clBorneMin, m_clBorneMax);
    if (m_bTexteConseilAuto && bVivant()) Invalidate(nullptr, 0);
}

void CSaisie::_GetBorne(const CAny& clBorne, CAny* pclResultat) {
    if (clBorne.nGetTypeCode() == ANYTYPE_VIDE || clBorne.bIsNull()) {
        SetTexte(pclResultat, L"");
        return;
    }
    *pclResultat = clBorne;
    CAny clTravail(clBorne);
    if (clTravail.__nCastTo(m_clValeur.nGetTypeCode(), nullptr, 0) == 0) *pclResultat = clTravail;
}

bool CSaisie::_bBorneDefinie(const CAny& clBorne) const {
    if (!sbEstNull(clBorne, m_eTypeSaisie, bEstTypeSaisieDateHeure())) return true;
    if (m_eTypeSaisie != TYPESAISIE_NUMERIQUE && m_eTypeSaisie != TYPESAISIE_DUREE) return false;
    if (clBorne.nGetTypeCode() == ANYTYPE_VIDE) return false;
    CTString s;
    return bTexteDe(clBorne, &s) && s == L"0";
}

bool CSaisie::_bValeurHorsBornes(const CAny& clValeur, unsigned nMode) {
    CAny clV(clValeur);
    CAny clMin(m_clBorneMin), clMax(m_clBorneMax);
    const bool bMin = _bBorneDefinie(m_clBorneMin);
    const bool bMax = _bBorneDefinie(m_clBorneMax);
    if (m_eTypeSaisie == TYPESAISIE_DUREE) {
        sStrAnyVersDuree(clValeur, &clV);
        if (bMin) sStrAnyVersDuree(m_clBorneMin, &clMin);
        if (bMax) sStrAnyVersDuree(m_clBorneMax, &clMax);
    } else {
        const uint16_t wType = clV.nGetTypeCode();
        if (bMin) clMin.__nCastTo(wType, nullptr, 0);
        if (bMax) clMax.__nCastTo(wType, nullptr, 0);
    }
    if (bMin && clMin.nGetTypeCode() == clV.nGetTypeCode() && nCompare(clMin, clV) > 0) return true;
    if (nMode == 1) {
        CMasqueNumerique* pclNum = _pclMasqueNumerique();
        if (pclNum && !pclNum->bNegatifAccepte() && dValeurDe(clV) < 0) return true;
    }
    if (bMax) {
        CTString sMax;
        bTexteDe(m_clBorneMax, &sMax);
        if (sMax == BORNE_MAX_SANS_LIMITE) return false;
        if (clMax.nGetTypeCode() == clV.nGetTypeCode() && nCompare(clMax, clV) < 0) return true;
    }
    return false;
}

bool CSaisie::_bValeurSaisieHorsBornes() { return _bValeurHorsBornes(m_clValeur, 0); }

void CSaisie::_AfficheMessage(unsigned nMessage, ...) {
    va_list args;
    va_start(args, nMessage);
    CXError clMessage(KLL_pstGetMyModuleInfo(), nMessage, &args);
    va_end(args);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen || !piGetVM()) return;
    // 64: the information icon.
    nMessageBoxObj(clMessage.pszGetUserMessage(), 64);
}

void CSaisie::_AfficheMsgErrHorsBornes() {
    CTString sMin, sMax;
    if (_bBorneDefinie(m_clBorneMin)) FormateValeur(m_clBorneMin, &sMin, 0);
    if (_bBorneDefinie(m_clBorneMax)) {
        CTString sBrut;
        bTexteDe(m_clBorneMax, &sBrut);
        if (!(sBrut == BORNE_MAX_SANS_LIMITE)) FormateValeur(m_clBorneMax, &sMax, 0);
    }
    if (sMin.nTaille() > 0 && sMax.nTaille() > 0) _AfficheMessage(MSG_HORS_BORNES, sMin.pszGet(), sMax.pszGet());
    else if (sMax.nTaille() > 0) _AfficheMessage(MSG_SUPERIEUR_MAX, sMax.pszGet());
    else _AfficheMessage(MSG_INFERIEUR_MIN, sMin.pszGet());
}

// ---------------------------------------------------------------------------
// Checks when leaving the control

bool CSaisie::bTestDateValide() {
    if (eGetState() == FEN_GRISE || eGetState() == FEN_GRISE_4) return true;
    CMasqueDateHeure* pclDate = m_pclMasque ? m_pclMasque->pclCastToMasqueDate() : nullptr;
    CTString sTexte;
    GetTextAffiche(&sTexte);
    if (m_eTypeSaisie == TYPESAISIE_DATE && pclDate) {
        CTString sVide, sZero;
        pclDate->FormateEnSaisie(L"", &sVide);
        if (pclDate->bEstMasqueDateEtHeure()) pclDate->FormateEnSaisie(L"00000000000000000", &sZero);
        if (sTexte.nTaille() == 0 || sTexte == sVide.pszGet() || (sZero.nTaille() > 0 && sTexte == sZero.pszGet()))
            return true;
        CTString sDate;
        pclDate->DeformateDateHeure(sTexte.pszGet(), &sDate, 0, L"AAAAMMJJ");
        if (bDateValide(sDate.pszGet()) || m_clValeur.bIsNullBD()) return true;
        // Year zones 23/24; numeric month 13/14; month names 15 to 22; numeric day 2/3.
        const bool bAnnee = pclDate->bZoneEstPresente(23, 24);
        bool bValide = false;
        if (bAnnee) {
            const bool bMoisNum = pclDate->bZoneEstPresente(13, 14);
            const bool bMoisNom = pclDate->bZoneEstPresente(15, 22);
            const bool bJour = pclDate->bZoneEstPresente(2, 3);
            bValide = !bMoisNum && !bMoisNom && !bJour;
        }
        if (!bValide) OBJ_BipSysteme();
        return bValide;
    }
    if (m_eTypeSaisie == TYPESAISIE_HEURE && pclDate) {
        CTString sHeure;
        pclDate->DeformateDateHeure(sTexte.pszGet(), &sHeure, 0, L"HHMMSS");
        if (bHeureValide(sHeure.pszGet()) || m_clValeur.bIsNullBD()) return true;
        CTString sVide;
        pclDate->FormateEnSaisie(L"", &sVide);
        if (sTexte.nTaille() == 0 || sTexte == sVide.pszGet()) return true;
        OBJ_BipSysteme();
        return false;
    }
    return true;
}

bool CSaisie::bTestTexteValide() {
    if (m_eTypeSaisie != TYPESAISIE_TEXTE || !m_pclMasque) return true;
    CTString sTexte;
    GetTextAffiche(&sTexte);
    if (sTexte.nTaille() == 0 || m_pclMasque->bEstValide(sTexte.pszGet())) return true;
    OBJ_BipSysteme();
    return false;
}

bool CSaisie::bTestSaisieObligatoire() {
    if (eGetState() == FEN_GRISE || eGetState() == FEN_GRISE_4 || !bIsWindowVisible() || !m_bSaisieObligatoire)
        return true;
    if (!bEstVide() && !(m_eTypeSaisie == TYPESAISIE_NUMERIQUE && _bTexteWidgetVide())) return true;
    _AfficheMsgErrVide();
    return false;
}

void CSaisie::_AfficheMsgErrVide() { _AfficheMessage(MSG_SAISIE_OBLIGATOIRE); }

// ---------------------------------------------------------------------------
// Currency conversion

void CSaisie::SetEuro(int bEuro) {
    const int32_t b = bEuro ? 1 : 0;
    if (b == m_bEuro) return;
    m_bEuro = b;
    if (!b) {
        _TermEuro();
        return;
    }
    _InitEuro();
    SetTypeSaisie(TYPESAISIE_MONETAIRE);
}

void CSaisie::_InitEuro() {
    if (!m_pclEuro) {
        ILibShop* piShop = gpclExe ? gpclExe->piGetLibShop() : nullptr;
        if (!piShop) piShop = CInformationDLL::ms_piLibShop;
        void* hModule = piShop ? piShop->hGetLibrairie(COMPOSANTE_TAUX_DE_CHANGE) : nullptr;
        if (!hModule) return;
        CTauxDeChange* pclTaux = CTauxDeChange::pRecupTaux(hModule);
        if (!pclTaux) return;
        m_pclEuro = new CGestionEuro(pclTaux, this);
    }
    if (m_pclMasque) m_pclEuro->UpdateDeviseMasque(m_pclMasque->vpclCastToMasqueNumerique(), dwGetCodePage());
}

void CSaisie::_TermEuro() {
    if (!m_pclEuro) return;
    m_pclEuro->nRelease();
    m_pclEuro = nullptr;
}

void CSaisie::SetGestionEuro(CGestionEuro* pclEuro) {
    if (pclEuro) pclEuro->AddRef();
    _TermEuro();
    m_pclEuro = pclEuro;
}

void CSaisie::SetNomDevise(const wchar_t* pszNom) {
    if (CMasqueNumerique* pclNum = _pclMasqueNumerique()) pclNum->SetNomDeviseEffectif(pszNom);
}

bool CSaisie::bCalcRoundErrorEuro(CMoney* pstEcart) {
    if (!m_bEuro || !m_pclEuro) return false;
    uint16_t wDevise = 0;
    m_pclEuro->CalculeEcardArrondi(this, pstEcart, &wDevise);
    return true;
}

void CSaisie::SetEuroValChampRelie(const CMoney& stMontant, uint16_t wDevise, CTString* psNoms) {
    if (!m_bEuro || !m_pclEuro) return;
    m_pclEuro->ValeurRelieeVersValeurMem(stMontant, wDevise, &m_clValeur);
    if (!bVivant()) return;
    ValeurInterneVersAffichage(2);
    // A change by the program, reported with the chain's names: the edits
    // already updated are not updated again.
    onModification(0, psNoms, nullptr, nullptr, -1);
}

uint16_t CSaisie::wGetDeviseAff() { return m_bEuro && m_pclEuro ? m_pclEuro->wGetDeviseAff() : 0; }

// ---------------------------------------------------------------------------
// State

void CSaisie::SetState(FEN_ETAT eEtat) {
    const bool bVivantAvant = bVivant();
    if (bVivantAvant && (eEtat == FEN_GRISE || eEtat == FEN_GRISE_4) && bIHaveFocus() && !bTexteSansMasque())
        ValeurInterneVersAffichage(0);
    CChamp::SetState(eEtat);
    if (!bVivant()) return;
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vMajControleSysSelonEtat();
    if (eEtat != FEN_ACTIF && vbInPcodeDeSortie() && !bTexteSansMasque()) ValeurInterneVersAffichage(0);
}
