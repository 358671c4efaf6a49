// Rich text and graphic strings: the plain text of an RTF text or of an RTF
// edit control (RTFVersTexte), the link and gradient escapes of graphic
// strings (gLien, gFondDegrade) and the plain text of a graphic string
// (gVersTexte).
#include <algorithm>
#include <cwchar>
#include <vector>

#include "base/abi/IPasserellesExe.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "base/text/STR.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/FondDegrade.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace texte_riche {

constexpr wchar_t cESC = 0x1B;
// Not an RTF edit control, column or cell (name, type name or "?").
constexpr unsigned OBJERR_PAS_RTF = 10067;
// The value property of every object with code.
constexpr int nPROP_VALEUR = 1;
// A name of a control is short and on one line.
constexpr size_t nMAX_NOM_CHAMP = 127;
// From this length the metafile pictures of an RTF text are cut first.
constexpr size_t nTAILLE_SANS_IMAGES = 32000;
// Longer RTF texts are not converted.
constexpr size_t nTAILLE_MAX_RTF = 33554431;

// Cuts every group that starts with "{\pict\wmetafile" up to and including
// the first "}" after it; true when one was cut.
bool _bSupprimeImageRTF(std::wstring& s) {
    static constexpr wchar_t kszDebut[] = L"{\\pict\\wmetafile";
    bool bCoupe = false;
    size_t nPos = 0;
    while ((nPos = s.find(kszDebut, nPos)) != std::wstring::npos) {
        const size_t nFin = s.find(L'}', nPos + 1);
        s.erase(nPos, nFin == std::wstring::npos ? std::wstring::npos : nFin + 1 - nPos);
        bCoupe = true;
    }
    return bCoupe;
}

// The edit control whose rich text an object stands for: an edit control
// itself. Columns and cells of tables have no RTF edit control in this
// build (their display never is RTF).
CSaisie* _pclGetSaisieRTFFromObjACode(CObjetAPCodeOBJ* pclObjet) { return dynamic_cast<CSaisie*>(pclObjet); }

CAny ValeurUnicode(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz ? psz : L"");
    return cl;
}

}  // namespace texte_riche


// ESC K, the text with line feeds as "\n", backslashes doubled and NUL
// characters as "\0", ESC K.
CXYString<wchar_t> CComposanteOBJ::sgLien(const wchar_t* pszTexte, CXError* /*pclErreur*/) {
    std::wstring s;
    s += texte_riche::cESC;
    s += L'K';
    for (const wchar_t* p = pszTexte ? pszTexte : L""; *p; ++p) {
        switch (*p) {
            case L'\n': s += L"\\n"; break;
            case L'\\': s += L"\\\\"; break;
            default: s += *p; break;
        }
    }
    s += texte_riche::cESC;
    s += L'K';
    return CXYString<wchar_t>(s.c_str());
}

CXYString<wchar_t> CComposanteOBJ::gLien(const wchar_t* pszTexte) { return sgLien(pszTexte, nullptr); }

// ESC A ( the gradient's text form ): the two colours at the ends, the
// angle, then the optional middle colours by the shared rule.
CXYString<wchar_t> CComposanteOBJ::gFondDegrade(int nCouleur1, int nCouleur2, int nAngle, int nCouleur3,
                                                int nPosition3, int nCouleur4, int nPosition4) {
    CFondDegrade clDegrade;
    clDegrade.SetCouleurDebut(CCouleur(static_cast<uint32_t>(nCouleur1)));
    clDegrade.SetCouleurFin(CCouleur(static_cast<uint32_t>(nCouleur2)));
    clDegrade.SetAngle(nAngle);
    _GestionCouleurOptionnelleDegrade(clDegrade, nCouleur3, nPosition3, nCouleur4, nPosition4);
    CTString sForme;
    clDegrade.VersChaine(&sForme);
    std::wstring s;
    s += texte_riche::cESC;
    s += L"A(";
    s += sForme.pszGet();
    s += L')';
    return CXYString<wchar_t>(s.c_str());
}

// The plain text of a graphic string, seen from the window of the running
// code (a blank window made for the call when no code runs in one).
CXYString<wchar_t> CComposanteOBJ::gVersTexte(const wchar_t* pszTexte) {
    CFenPrincipale* pclFen = _pclGetFenCourante();
    CFenPrincipale* pclVierge = nullptr;
    if (!pclFen) pclFen = pclVierge = new CFenPrincipale;
    CTString sResultat;
    SupprimePartieGraphique(pszTexte ? pszTexte : L"", &sResultat, pclFen, CDessinInterpChaine::SUPPRIME_SANS_SEPARATEUR);
    if (pclVierge) pclVierge->nRelease();
    return CXYString<wchar_t>(sResultat.pszGet());
}

// A text that is not RTF comes back as it is. A long text first loses its
// metafile pictures; an oversized one, or one the shop's converter cannot
// take (or no converter), gives an empty text.
CXYString<wchar_t> CComposanteOBJ::RTFVersTexteInternal(const wchar_t* pszTexte) {
    if (!pszTexte || !*pszTexte) return CXYString<wchar_t>(L"");
    if (!bEstDuTexteRTF(pszTexte)) return CXYString<wchar_t>(pszTexte);
    std::wstring s(pszTexte);
    if (s.size() >= texte_riche::nTAILLE_SANS_IMAGES) texte_riche::_bSupprimeImageRTF(s);
    if (s.size() > texte_riche::nTAILLE_MAX_RTF) return CXYString<wchar_t>(L"");
    IConvertisseurHtmlRtf* piConvertisseur = gpclExe ? gpclExe->piGetConvertisseurHtmlRtf() : nullptr;
    if (!piConvertisseur) return CXYString<wchar_t>(L"");
    // The plain text is seldom longer than its RTF: one call in general, a
    // second one with the length the converter gave otherwise.
    std::vector<wchar_t> tab(s.size() + 1, 0);
    int nLongueur = piConvertisseur->nRTFVersTexte(s.c_str(), tab.data(), static_cast<int>(tab.size()));
    if (nLongueur < 0) return CXYString<wchar_t>(L"");
    if (static_cast<size_t>(nLongueur) >= tab.size()) {
        tab.assign(static_cast<size_t>(nLongueur) + 1, 0);
        nLongueur = piConvertisseur->nRTFVersTexte(s.c_str(), tab.data(), static_cast<int>(tab.size()));
        if (nLongueur < 0) return CXYString<wchar_t>(L"");
    }
    tab[std::min(static_cast<size_t>(nLongueur), tab.size() - 1)] = 0;
    return CXYString<wchar_t>(tab.data());
}

// An empty text gives an empty text; the name of an RTF edit control gives
// that control's plain text; any other text is converted as rich text.
CAny CComposanteOBJ::RTFVersTxt(const wchar_t* pszTexte) {
    if (!pszTexte || !*pszTexte) return texte_riche::ValeurUnicode(L"");
    const size_t nLongueur = std::wcslen(pszTexte);
    if (!bEstDuTexteRTF(pszTexte) && nLongueur <= texte_riche::nMAX_NOM_CHAMP && !std::wcschr(pszTexte, L'\n')) {
        IVM* piVM = appel_fonction::piVMAppelOuExe(pstGetAppel());
        CObjetAPCodeOBJ* pcl =
            piVM ? appel_fonction::pclObjetDeInterface(piVM->piGetObjetParNomComplet(pszTexte)) : nullptr;
        CSaisie* pclSaisie = pcl ? texte_riche::_pclGetSaisieRTFFromObjACode(pcl) : nullptr;
        if (pclSaisie && pclSaisie->dwGetId() == 2 && pclSaisie->bEstRTF()) return _RTFVersTxtObjet(pcl);
    }
    return texte_riche::ValeurUnicode(RTFVersTexteInternal(pszTexte).pszGet());
}

CAny CComposanteOBJ::RTFVersTxt(IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pcl = appel_fonction::pclObjetDeInterface(piObjet);
    if (!pcl) {
        RaiseError(&gstMyModuleInfo1, texte_riche::OBJERR_PAS_RTF, L"", L"?");
        return texte_riche::ValeurUnicode(L"");
    }
    return _RTFVersTxtObjet(pcl);
}

// An RTF edit control gives its displayed plain text. Any other object
// raises 10067 (its name and type name), and its value, when it has one,
// is converted as a rich text; an object without a value names its type "?"
// and gives an empty text.
CAny CComposanteOBJ::_RTFVersTxtObjet(CObjetAPCodeOBJ* pclObjet) {
    CSaisie* pclSaisie = texte_riche::_pclGetSaisieRTFFromObjACode(pclObjet);
    if (pclSaisie && pclSaisie->bEstRTF()) {
        CTString s;
        pclSaisie->GetPlainTextAffiche(&s, 0);
        if (pclSaisie->bUnicode() || !pclSaisie->bCompatAnsi()) return texte_riche::ValeurUnicode(s.pszGet());
        // An edit control in ANSI compatibility mode gives an 8-bit text in
        // the current code page.
        CAny cl;
        cl.__SetType(ANYTYPE_KLDSTRA);
        cl.SetValueFromUNICODE_CP(STR_nGetCurrentCodePage(), s.pszGet());
        return cl;
    }
    const wchar_t* pszNom = pclObjet->pszGetName() ? pclObjet->pszGetName() : L"";
    CAny clValeur;
    CXErrorModule clErreur;
    if (!pclObjet->bGetPropriete(texte_riche::nPROP_VALEUR, &clValeur, &clErreur)) {
        RaiseError(&gstMyModuleInfo1, texte_riche::OBJERR_PAS_RTF, pszNom, L"?");
        return texte_riche::ValeurUnicode(L"");
    }
    const CTString sType = pclObjet->clGetNomType();
    RaiseError(&gstMyModuleInfo1, texte_riche::OBJERR_PAS_RTF, pszNom, sType.pszGet());
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return texte_riche::ValeurUnicode(RTFVersTexteInternal(nOk ? psz : L"").pszGet());
}
