// The font properties of windows and controls, and the helpers through which
// accessors hand colours and texts to the language (CFenCommun).
//
// Every font property works on the logical font of the object's font
// (vpclGetGetPolice) and applies the changed font with vSetFont: a class
// without fonts throws CXPropNomImplemente from vpclGetGetPolice, which here
// counts as "no font": setters then do nothing and getters answer the zero
// record's values.
#include <cmath>
#include <cstring>
#include <cwchar>

#include "base/gdi/Couleur.h"
#include "base/gdi/DescPolice.h"
#include "base/platform/WinApi.h"
#include "base/text/Langue.h"
#include "base/text/STOCAW.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/valeurs/LogFont96.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The language's font width properties: percent of an 8-point font.
constexpr int FACTEUR_CONDENSEE = 60;
constexpr int FACTEUR_ETENDUE = 120;
constexpr int FACTEUR_LARGE = 140;
// Written when any of the three width properties is set to false, so switching one off gives the
// plain 8-point height and not the height the font had before.
constexpr int FACTEUR_NORMAL = 100;

// Gives a negative logical height, which in a Windows logical font means character height, not
// cell height. MulDiv rounds to the nearest pixel: 100 gives 800 * 96 / 7200 = 10.67, so -11; 60
// gives -6, 120 gives -13 and 140 gives -15. The getters compare these exact integers, so reading
// and writing must both go through this function.
int nHauteurLargeur(int nFacteur) { return -MulDiv(nFacteur * 8, 96, 7200); }

// The language's "no colour" values that leave a font description's own.
bool bCouleurSansValeurKL(uint32_t cl) { return cl == 0xFF000000u || cl == 0xFF000001u || cl == 0xFFFFFFFFu; }

}  // namespace

// ---------------------------------------------------------------------------
// Font access

bool CFenCommun::_bGetLogFontPolice(CLogFont96* pst, int* pnResolution) {
    *pst = CLogFont96();
    // The record and the resolution get their defaults before anything can fail, so callers that
    // ignore the result still read defined values.
    if (pnResolution) *pnResolution = 96;
    CPolice* pclPolice = nullptr;
    try {
        // Only the missing-property exception counts as having no font; any other exception goes
        // on to the caller.
        pclPolice = vpclGetGetPolice();
    } catch (const CXPropNomImplemente&) {
        return false;
    }
    if (!pclPolice) return false;
    pclPolice->GetLogFont(pst);
    if (pnResolution) *pnResolution = pclPolice->nGetResolutionPolice();
    return true;
}

double CFenCommun::_dGetPoliceTaille() {
    CLogFont96 st;
    if (!_bGetLogFontPolice(&st)) return 0.0;
    // A height of -16 gives 12 points. The sign is part of the formula: a positive height, which
    // stands for a cell height, would come out as a negative size.
    return st.lfHeight * 72.0 / -96.0;
}

void CFenCommun::_SetPoliceTaille(double dPoints) {
    CLogFont96 st;
    if (!_bGetLogFontPolice(&st)) return;
    // Adding 0.5 before the cast rounds a positive size to the nearest pixel. 12 points give 16.5,
    // cut to 16 and stored as -16. 10 points give 13.83, stored as -13, which _dGetPoliceTaille
    // reads back as 9.75, so a size does not always survive the round trip.
    st.lfHeight = -static_cast<int>(dPoints * 96.0 / 72.0 + 0.5);
    vSetFont(st, COULEUR_NON_DONNEE);
}

// Builds a new painter font from the object's font on the scratch painter and hands it to the
// caller, who has to release it. Null means no font, no painter or a failed creation; these tests
// all come before the font is filled, so no half-prepared font is returned.
IPolice* CFenCommun::_piGetPolicePeintreDeLogFont() {
    CPolice* pclPolice = nullptr;
    try {
        pclPolice = vpclGetGetPolice();
    } catch (const CXPropNomImplemente&) {
        return nullptr;
    }
    if (!pclPolice) return nullptr;
    IPeintre* piPeintre = CInfoDessin::s_piGetPeintreTemp();
    if (!piPeintre) return nullptr;
    IPolice* piPolice = piPeintre->piCreeIPolice();
    if (!piPolice) return nullptr;
    CLogFont96 st;
    pclPolice->GetLogFont(&st);
    piPolice->SetLogFontIPolice(&st);
    pclPolice->AppliqueDPIIPolice(piPolice);
    return piPolice;
}

// Goes through the alphabet property's setter instead of changing the font directly, so the
// setter's change to CPolice::ms_byCharSetForce happens here too. A code page without a character
// set (-1) changes nothing.
void CFenCommun::vForceCodePage(unsigned nCodePage) {
    const int nCharSet = nGetCharsetFromCodePage(static_cast<int>(nCodePage));
    if (nCharSet == -1) return;
    CAny clValeur;
    SetCAnyEntier(&clValeur, nCharSet);
    // Forcing the code page is best effort: a class without the property, or a language error
    // raised by the setter, leaves the caller undisturbed.
    try {
        xSet_PropPoliceAlphabet(clValeur, nullptr);
    } catch (const CXError&) {
    } catch (const CXPropNomImplemente&) {
    }
}

// ---------------------------------------------------------------------------
// Font properties

void CFenCommun::xGet_PropPolice(CAny* pclResultat, const STProp*) {
    CLogFont96 st;
    // Without a font the result is still a font description, built from the zero record, and not a
    // null value.
    const bool bPolice = _bGetLogFontPolice(&st);
    auto* pclDesc = new CDescPolice();
    DescLogFontToPolice(st, pclDesc);
    uint32_t clCouleur = COULEUR_NON_DONNEE;
    if (bPolice) {
        try {
            if (CPolice* pcl = vpclGetGetPolice()) clCouleur = pcl->clGetCouleur().nGetValeur();
        } catch (const CXPropNomImplemente&) {
        }
    }
    // A colour without a value is not copied, so the description keeps the colour it was built
    // with.
    if (!bCouleurSansValeurKL(clCouleur)) pclDesc->m_clCouleur = CCouleur(static_cast<unsigned>(CCouleur(clCouleur)));
    pclResultat->__SetType(ANYTYPE_KLPOLICE, 0);
    // This reference keeps the description alive while the value receives it. After dwRelease,
    // pclDesc must not be used here again.
    pclDesc->AddRef();
    pclResultat->SetValue(static_cast<CKVUnknown*>(pclDesc));
    pclDesc->dwRelease();
}

void CFenCommun::xSet_PropPolice(const CAny& clValeur, const STProp*) {
    CDescPolice* pclDesc = nullptr;
    // The type is tested on its low byte only. pclDesc stays null for any other type, which leads
    // to the reapply branch below.
    if ((clValeur.wGetType() & 0xFF) == ANYTYPE_KLPOLICE) clValeur.nFillBuffer(&pclDesc);
    CLogFont96 st;
    if (pclDesc) {
        // The description gives the whole font; a class without fonts
        // reports the property as not available (CXPropNomImplemente).
        DescPoliceToLogFont(*pclDesc, &st);
        // The description and vSetFont mark a missing colour with different constants, so one is
        // translated into the other.
        const uint32_t clCouleur = pclDesc->m_clCouleur.nGetValeur();
        vSetFont(st, clCouleur == CDescPolice::COULEUR_AUCUNE ? COULEUR_NON_DONNEE : clCouleur);
        return;
    }
    // Not a font description (or a NULL one): the font is applied again
    // as it is.
    if (!_bGetLogFontPolice(&st)) return;
    vSetFont(st, COULEUR_NON_DONNEE);
}

// Reads the logical font, changes it by the instruction, applies it; nothing
// without a font.
#define KV_CHANGE_POLICE(instruction)                        \
    CLogFont96 st;                                           \
    if (!_bGetLogFontPolice(&st)) return;                    \
    instruction;                                             \
    vSetFont(st, COULEUR_NON_DONNEE)

void CFenCommun::xGet_PropPoliceGras(CAny* pclResultat, const STProp*) {
    CLogFont96 st;
    _bGetLogFontPolice(&st);
    // Weights from 700 up read as bold. Without a font the zero record's weight answers false.
    SetCAnyBooleen(pclResultat, st.lfWeight > 699);
}
void CFenCommun::xSet_PropPoliceGras(const CAny& clValeur, const STProp*) {
    // Only two weights are written, so a font of weight 600 reads as not bold and becomes 400 when
    // false is assigned. The macro returns before evaluating its instruction when there is no
    // font, so the value is not even converted then.
    KV_CHANGE_POLICE(st.lfWeight = bGetBOOLFromCAny(clValeur) ? 700 : 400);
}

void CFenCommun::xGet_PropPoliceItalique(CAny* pclResultat, const STProp*) {
    CLogFont96 st;
    _bGetLogFontPolice(&st);
    SetCAnyBooleen(pclResultat, st.lfItalic != 0);
}
void CFenCommun::xSet_PropPoliceItalique(const CAny& clValeur, const STProp*) {
    KV_CHANGE_POLICE(st.lfItalic = bGetBOOLFromCAny(clValeur) ? 1 : 0);
}

void CFenCommun::xGet_PropPoliceSouligne(CAny* pclResultat, const STProp*) {
    CLogFont96 st;
    _bGetLogFontPolice(&st);
    SetCAnyBooleen(pclResultat, st.lfUnderline != 0);
}
void CFenCommun::xSet_PropPoliceSouligne(const CAny& clValeur, const STProp*) {
    KV_CHANGE_POLICE(st.lfUnderline = bGetBOOLFromCAny(clValeur) ? 1 : 0);
}

void CFenCommun::xGet_PropPoliceBarre(CAny* pclResultat, const STProp*) {
    CLogFont96 st;
    _bGetLogFontPolice(&st);
    SetCAnyBooleen(pclResultat, st.lfStrikeOut != 0);
}
void CFenCommun::xSet_PropPoliceBarre(const CAny& clValeur, const STProp*) {
    KV_CHANGE_POLICE(st.lfStrikeOut = bGetBOOLFromCAny(clValeur) ? 1 : 0);
}

void CFenCommun::xGet_PropPoliceNom(CAny* pclResultat, const STProp*) {
    CLogFont96 st;
    _bGetLogFontPolice(&st);
    SetCAnyTexte(pclResultat, st.lfFaceName);
}
void CFenCommun::xSet_PropPoliceNom(const CAny& clValeur, const STProp*) {
    CLogFont96 st;
    if (!_bGetLogFontPolice(&st)) return;
    CAny clTravail;
    int nOk = 0;
    // The returned text may lie in clTravail, which therefore has to live until the name is
    // copied.
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    // wcsncpy adds no terminator when the text reaches the limit. The zeros written first supply
    // it, provided nLONGUEUR_NOM_MAX stays below LF_FACESIZE.
    std::wmemset(st.lfFaceName, 0, LF_FACESIZE);
    std::wcsncpy(st.lfFaceName, psz ? psz : L"", CLogFont96::nLONGUEUR_NOM_MAX);
    // A symbol font's character set does not suit another face.
    if (st.lfCharSet == 2) st.lfCharSet = 0;
    vSetFont(st, COULEUR_NON_DONNEE);
}

void CFenCommun::xGet_PropPoliceTaille(CAny* pclResultat, const STProp*) {
    const double d = _dGetPoliceTaille();
    pclResultat->__SetType(ANYTYPE_KLR8, 0);
    pclResultat->SetValue(&d);
}
void CFenCommun::xSet_PropPoliceTaille(const CAny& clValeur, const STProp*) {
    // Unlike in the style setters, the value is converted before the font is looked up, so a
    // conversion error can surface even for an object without a font.
    _SetPoliceTaille(dGetDOUBLEFromCAny(clValeur));
}

void CFenCommun::xGet_PropPoliceAlphabet(CAny* pclResultat, const STProp*) {
    CLogFont96 st;
    _bGetLogFontPolice(&st);
    SetCAnyEntier(pclResultat, st.lfCharSet);
}
void CFenCommun::xSet_PropPoliceAlphabet(const CAny& clValeur, const STProp*) {
    CLogFont96 st;
    if (!_bGetLogFontPolice(&st)) return;
    const int n = nGetINTFromCAny(clValeur);
    // The language chose the character set: no module-wide one is forced.
    CPolice::ms_byCharSetForce = 127;
    // 65001 (UTF-8) is a code page, not a character set.
    if (n != 65001) st.lfCharSet = static_cast<uint8_t>(n);
    // With 65001 the font is still applied again with its character set unchanged, and the
    // module-wide setting has already been altered.
    vSetFont(st, COULEUR_NON_DONNEE);
}

// Generates the getter and setter of one width property. All of them act on lfHeight alone, so
// they exclude one another and also replace any size set through PoliceTaille.
#define KV_PROP_LARGEUR(nom, facteur)                                                            \
    void CFenCommun::xGet_Prop##nom(CAny* pclResultat, const STProp*) {                          \
        CLogFont96 st;                                                                           \
        _bGetLogFontPolice(&st);                                                                 \
        SetCAnyBooleen(pclResultat, st.lfHeight == nHauteurLargeur(facteur));                    \
    }                                                                                            \
    void CFenCommun::xSet_Prop##nom(const CAny& clValeur, const STProp*) {                       \
        KV_CHANGE_POLICE(st.lfHeight = nHauteurLargeur(bGetBOOLFromCAny(clValeur) ? (facteur)    \
                                                                                  : FACTEUR_NORMAL)); \
    }
// Since the getters compare heights, a size set elsewhere can match: PoliceTaille set to 10 stores
// -13, and PoliceEtendue then answers true. Without a font the height is 0, which matches none of
// them.
KV_PROP_LARGEUR(PoliceCondensee, FACTEUR_CONDENSEE)
KV_PROP_LARGEUR(PoliceEtendue, FACTEUR_ETENDUE)
KV_PROP_LARGEUR(PoliceLarge, FACTEUR_LARGE)
#undef KV_PROP_LARGEUR
#undef KV_CHANGE_POLICE

// ---------------------------------------------------------------------------
// Colours

uint32_t CFenCommun::_clGetCouleurFromKL(const CAny& clValeur, uint32_t clDefaut) {
    // Two negative codes are special: -3 selects the caller's default and -2 the system button
    // colour. Any other number is taken bit for bit, so -1 becomes 0xFFFFFFFF, which
    // _nGetKLReturnValueFromCCouleur turns back into -1.
    const int n = nGetINTFromCAny(clValeur);
    if (n == -3) return clDefaut;
    if (n == -2) return CCouleur::Sys3DBouton.nGetValeur();
    return static_cast<uint32_t>(n);
}

int CFenCommun::_nGetKLReturnValueFromCCouleur(uint32_t clCouleur) {
    // Both forms of no colour have to be caught before the conversion below, so that the language
    // sees the single value -1.
    if (clCouleur == 0xFFFFFFFFu || clCouleur == CCouleur::Transparent.nGetValeur()) return -1;
    return static_cast<int>(static_cast<unsigned>(CCouleur(clCouleur)));
}

// ---------------------------------------------------------------------------
// Text values in the application's string mode

void CFenCommun::AffecteAouWSerlonCompat(const wchar_t* pszTexte, CAny* pclResultat, unsigned nCodePage) {
    // The wide text is stored first because the cast works in place on the value; outside ANSI
    // mode this wide form is the final result.
    SetCAnyTexte(pclResultat, pszTexte);
    if (!bCompatAnsi()) return;
    // The 8-bit form through the value conversions, in the code page.
    STOCAW stOptions;
    stOptions.nCodePage = nCodePage;
    pclResultat->__nCastTo(ANYTYPE_KLDSTRA, &stOptions, 0);
}

// Recasts a wide text, date, time or character value in place to its 8-bit counterpart and leaves
// other types alone. It does not test the string mode: _GetProp_AW and _GetProp_AWVM do that
// before calling.
void CFenCommun::__GetProp_CastA(unsigned nCodePage, CAny* pclValeur) {
    uint16_t nCible = 0;
    switch (pclValeur->wGetType() & 0xFF) {
    case ANYTYPE_KLDSTRW: nCible = ANYTYPE_KLDSTRA; break;
    case ANYTYPE_KLDATEW: nCible = ANYTYPE_KLDATEA; break;
    case ANYTYPE_KLTIMEW: nCible = ANYTYPE_KLTIMEA; break;
    case ANYTYPE_KLCARW: nCible = ANYTYPE_KLCARA; break;
    case ANYTYPE_KLPSTRW: nCible = ANYTYPE_KLPSTRA; break;
    default: return;
    }
    STOCAW stOptions;
    stOptions.nCodePage = nCodePage;
    pclValeur->__nCastTo(nCible, &stOptions, 0);
}

void CFenCommun::_GetProp_AW(unsigned nCodePage, bool bFlag, CAny* pclValeur) {
    if (bFlag && bCompatAnsi()) __GetProp_CastA(nCodePage, pclValeur);
}

void CFenCommun::_GetProp_AWVM(unsigned nCodePage, CAny* pclValeur) {
    // The string mode is asked only for the listed types, so numbers and other values pass through
    // without that call.
    switch (pclValeur->wGetType() & 0xFF) {
    case ANYTYPE_KLDSTRW: case 20: case ANYTYPE_KLDATEW: case ANYTYPE_KLTIMEW: case ANYTYPE_KLCARW:
    case ANYTYPE_KLPSTRW:
        if (bCompatAnsi()) __GetProp_CastA(nCodePage, pclValeur);
        break;
    default: break;
    }
}

namespace {

// A binary value's bytes as a wide string (type 16) read in the code page
// (-1: the current one); false for any other value.
bool sbBinaireVersTexte(const CAny& clValeur, int nCodePage, CAny* pclTexte) {
    if ((clValeur.wGetType() & 0xFF) != ANYTYPE_KLBIN || clValeur.bIsNull()) return false;
    const void* p = nullptr;
    TAILLEANY n = 0;
    // If the address or the size cannot be had, pclTexte is left untouched and the caller keeps
    // its own value.
    if (clValeur.nGetDataAdr(&p) != 0 || clValeur.nGetDataSize(&n) != 0) return false;
    const int nCP = nCodePage == -1 ? STR_nGetCurrentCodePage() : nCodePage;
    CAny clTexte;
    clTexte.__SetType(ANYTYPE_KLDSTRW, 0);
    // The length is passed explicitly, so the bytes need no terminator. A null address becomes an
    // empty text of length 0, whatever size was reported.
    clTexte.SetValueFromANSI_CP(nCP, static_cast<const char*>(p ? p : ""), p ? n : 0);
    pclTexte->swap(clTexte);
    return true;
}

}  // namespace

void CFenCommun::ConvertBin2StrwCompatAnsi(CAny* pclValeur, int nCodePage) {
    // The text is built in a separate value because the bytes are still being read from pclValeur;
    // the swap comes only after success. The string mode is not tested here, so that choice
    // belongs to the caller.
    CAny clTexte;
    if (sbBinaireVersTexte(*pclValeur, nCodePage, &clTexte)) pclValeur->swap(clTexte);
}

// Tries the value's own wide text, then binary decoding if bBinaire is set, then a general cast.
// The result is never null: failures give an empty text. It may point into clValeur or pclTemp, so
// both must stay alive and unchanged while it is used.
const wchar_t* CFenCommun::pszGetCSTRFromCAny(const CAny& clValeur, CAny* pclTemp, int nCodePage, bool bBinaire) {
    const wchar_t* psz = nullptr;
    if (clValeur.nGetPCWSTR(&psz) == 0 && psz) return psz;
    if (bBinaire && sbBinaireVersTexte(clValeur, nCodePage, pclTemp)) {
        psz = nullptr;
        return pclTemp->nGetPCWSTR(&psz) == 0 && psz ? psz : L"";
    }
    // The cast changes a value in place and clValeur is const, so it runs on a copy. The copy ends
    // up in pclTemp because the returned pointer must outlive this function.
    CAny clCopie(clValeur);
    pclTemp->swap(clCopie);
    STOCAW stOptions;
    stOptions.nCodePage = nCodePage == -1 ? 0u : static_cast<uint32_t>(nCodePage);
    // With -1 no options are passed at all, so the 0 put in nCodePage just above is not used.
    if (pclTemp->__nCastTo(ANYTYPE_KLPSTRW, nCodePage == -1 ? nullptr : &stOptions, 0) != 0) return L"";
    psz = nullptr;
    return pclTemp->nGetPCWSTR(&psz) == 0 && psz ? psz : L"";
}

void CFenCommun::_SetProp_AWVM_Cur(const CAny& clValeur, CTString* psTexte) {
    const int nType = clValeur.wGetType() & 0xFF;
    const wchar_t* psz = nullptr;
    // Wide strings are copied without a conversion, so the object's code page plays no part for
    // them. If reading fails, the general cast below is tried.
    if ((nType == ANYTYPE_KLPSTRW || nType == ANYTYPE_KLDSTRW) && clValeur.nGetPCWSTR(&psz) == 0) {
        psTexte->Set(psz ? psz : L"");
        return;
    }
    CAny clTemp(clValeur);
    STOCAW stOptions;
    stOptions.nCodePage = dwGetCodePage();
    // 64: the compatibility option of the conversions.
    if (clTemp.__nCastTo(ANYTYPE_KLPSTRW, &stOptions, bCompatAnsi() ? 64u : 0u) != 0 ||
        clTemp.nGetPCWSTR(&psz) != 0) {
        // A value that cannot be converted empties the target, so the text it held before does not
        // remain.
        psTexte->Set(L"");
        return;
    }
    psTexte->Set(psz ? psz : L"");
}

size_t CFenCommun::_nTAILLEDUMP_CAny(const CAny& clValeur) {
    TAILLEANY n = 0;
    // The sign is tested before the cast because a negative size would turn into a huge size_t.
    // Failure and an empty value both answer 0 and cannot be told apart.
    if (clValeur.nGetDataSize(&n) != 0 || n < 0) return 0;
    return static_cast<size_t>(n);
}
