/*
 * Turns a content value and its kind into raw text: the entry point picks the kind, one routine
 * per kind builds the text, and the parameter set receives it. The telephone, e-mail, URL and
 * market kinds share one prefixing helper and fall back to plain text when it finds no usable
 * line. Contact reads its fields from module 10's variables, and SMS does so when the content
 * holds no text. Record fields are escaped one by one before the separators are added, so the
 * separators written here stay bare. A failing route leaves the output empty and returns false.
 */
#include "barcodes/contenu/EncodeSousTypeContenu.h"

#include <cstring>
#include <cwchar>

#include "barcodes/entree/ModuleBARC.h"
#include "base/abi/IGeoPosition.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/gdi/ParamCodeBarre.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

namespace {

using S = CSousTypeContenu;
constexpr unsigned ERR_CONTENU = 33;  // the content cannot be turned into a raw text

// Returns false so that a routine can refuse and leave in one statement; a null error object is
// accepted.
bool Refuse(std::wstring* ps, CXError* pclErreur) {
    ps->clear();
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo40, ERR_CONTENU);
    return false;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void Remplace(std::wstring& s, const std::wstring& a, const std::wstring& b) {
    for (size_t n = s.find(a); n != std::wstring::npos; n = s.find(a, n + b.size())) s.replace(n, a.size(), b);
}

// Parts joined by a space, a space only between two non-empty parts.
std::wstring Joint(std::initializer_list<const std::wstring*> parts) {
    std::wstring r;
    for (const std::wstring* p : parts) {
        if (p->empty()) continue;
        if (!r.empty()) r += L' ';
        r += *p;
    }
    return r;
}

}  // namespace

bool CEncodeSousTypeContenu::bEncodeSousTypeContenu(CParamCodeBarre* pclParam, const CAny& clContenu,
                                                    CXError* pclErreur, IVM* piVM) {
    const int nType = pclParam->veGetTypeCodeBarre();
    ETypeSousEncodage e = SOUSENC_AUCUN;
    if (nType == 21 || nType == 22 || nType == 23 || nType == 25)
        e = static_cast<ETypeSousEncodage>(pclParam->veGetSousTypeEncodage());
    CXYString<wchar_t> s;
    const bool b = __bEncodeSousTypeContenu(&s, clContenu, e, pclErreur, piVM);
    // Also called on failure, with an empty text, so that the set does not keep the text of an
    // earlier encoding.
    pclParam->vSetChaine(b ? s.pszGet() : L"");
    return b;
}

bool CEncodeSousTypeContenu::__bEncodeSousTypeContenu(CXYString<wchar_t>* psBrut, const CAny& v,
                                                      ETypeSousEncodage eType, CXError* pclErreur, IVM* piVM) {
    std::wstring s;
    bool b;
    switch (eType) {
        case SOUSENC_TELEPHONE: b = __bCalculeValeurBrut_Telephone(&s, v, pclErreur); break;
        case SOUSENC_SMS: b = __bCalculeValeurBrut_SMS(&s, v, pclErreur, piVM); break;
        case SOUSENC_EMAIL: b = __bCalculeValeurBrut_Email(&s, v, pclErreur); break;
        case SOUSENC_CONTACT: b = __bCalculeValeurBrut_Contact(&s, pclErreur, piVM); break;
        case SOUSENC_POSITION: b = __bCalculeValeurBrut_Position(&s, v, pclErreur); break;
        case SOUSENC_URL: b = __bCalculeValeurBrut_URL(&s, v, pclErreur); break;
        case SOUSENC_MARKET: b = __bCalculeValeurBrut_Market(&s, v, pclErreur); break;
        case SOUSENC_WIFI: b = __bCalculeValeurBrut_Wifi(&s, v, pclErreur); break;
        // Takes SOUSENC_AUCUN and any value without a case of its own, since the kind is cast from
        // a plain number.
        default: b = __bCalculeValeurBrut_Texte(&s, v, pclErreur); break;
    }
    if (!b) s.clear();
    psBrut->nAffecteConversion(s.c_str(), static_cast<int>(s.size()));
    return b;
}

bool CEncodeSousTypeContenu::__bCalculeValeurBrut_Texte(std::wstring* ps, const CAny& v, CXError* pclErreur) {
    // Only a failed cast is refused: an empty text is accepted and gives an empty raw text.
    if (!S::s_bTexte(v, ps)) return Refuse(ps, pclErreur);
    return true;
}

bool CEncodeSousTypeContenu::__bInsereEntetePremiereLigne(const CAny& v, std::wstring* ps, const wchar_t* pszPrefixe) {
    std::wstring s;
    if (!S::s_bTexte(v, &s)) return false;
    // A bare line feed counts only when the text has no CR LF at all. "0102\r\nnote" gives "0102".
    size_t n = s.find(L"\r\n");
    if (n == std::wstring::npos) n = s.find(L'\n');
    if (n != std::wstring::npos) s.resize(n);
    // An empty first line is refused before *ps is touched, so the caller can still encode the
    // whole content as plain text.
    if (s.empty()) return false;
    *ps = S::s_bCommencePar(s, pszPrefixe) ? s : pszPrefixe + s;
    return true;
}

bool CEncodeSousTypeContenu::__bCalculeValeurBrut_Telephone(std::wstring* ps, const CAny& v, CXError* pclErreur) {
    // The fallback runs only when no first line was usable; it takes every line of the content and
    // is the one that reports a failed cast.
    return __bInsereEntetePremiereLigne(v, ps, L"tel:") || __bCalculeValeurBrut_Texte(ps, v, pclErreur);
}
bool CEncodeSousTypeContenu::__bCalculeValeurBrut_Email(std::wstring* ps, const CAny& v, CXError* pclErreur) {
    return __bInsereEntetePremiereLigne(v, ps, L"mailto:") || __bCalculeValeurBrut_Texte(ps, v, pclErreur);
}
bool CEncodeSousTypeContenu::__bCalculeValeurBrut_URL(std::wstring* ps, const CAny& v, CXError* pclErreur) {
    return __bInsereEntetePremiereLigne(v, ps, L"urlto::") || __bCalculeValeurBrut_Texte(ps, v, pclErreur);
}
bool CEncodeSousTypeContenu::__bCalculeValeurBrut_Market(std::wstring* ps, const CAny& v, CXError* pclErreur) {
    return __bInsereEntetePremiereLigne(v, ps, L"market://search?q=pname:") ||
           __bCalculeValeurBrut_Texte(ps, v, pclErreur);
}

void CEncodeSousTypeContenu::__EncodeSMS(std::wstring* ps, const std::wstring& sNumero, const std::wstring& sMessage) {
    *ps = L"sms:";
    *ps += sNumero;
    // Number "12" with message "hi" gives "sms:12?body=hi"; without a message the text ends after
    // the number.
    if (!sMessage.empty()) *ps += L"?body=" + sMessage;
}

// False means that the variable could not be read, or that there is no virtual machine. A value
// that was read but cannot be cast gives true with an empty text, so callers must test the text as
// well.
bool CEncodeSousTypeContenu::__bRecupereValeurComposantChaine(int nModule, int nVariable, int nIndice,
                                                              std::wstring* ps, IVM* piVM, CXError* pclErreur) {
    ps->clear();
    CAny v;
    if (!piVM || !piVM->bLitVariableComposante(nModule, nVariable, nIndice, &v, pclErreur)) return false;
    if (!S::s_bTexte(v, ps)) ps->clear();
    return true;
}

bool CEncodeSousTypeContenu::__bCalculeValeurBrut_SMS(std::wstring* ps, const CAny& v, CXError* pclErreur,
                                                      IVM* piVM) {
    std::wstring s, sNumero, sMessage;
    // Text in the content wins; the variables are read only when it is empty or cannot be cast.
    if (S::s_bTexte(v, &s) && !s.empty()) {
        // The first CR LF separates the number from the message; later line breaks stay in the
        // message.
        const size_t n = s.find(L"\r\n");
        if (n == std::wstring::npos) {
            sNumero = s;
        } else {
            sNumero = s.substr(0, n);
            // An empty number becomes one space, so something still stands between "sms:" and
            // "?body=".
            if (sNumero.empty()) sNumero = L" ";
            sMessage = s.substr(n + 2);
        }
    } else if (piVM) {
        // The number must be readable. On failure the error filled by the read is kept, which is
        // why Refuse, with its error 33, is not used here.
        if (!__bRecupereValeurComposantChaine(contenu::MODULE_COM, contenu::VAR_SMS_NUMERO, -1, &sNumero, piVM,
                                              pclErreur)) {
            ps->clear();
            return false;
        }
        if (sNumero.empty()) sNumero = L" ";
        // The message is optional: its read reports no error, and a failure just leaves it empty.
        __bRecupereValeurComposantChaine(contenu::MODULE_COM, contenu::VAR_SMS_MESSAGE_LU, -1, &sMessage, piVM);
    } else {
        return Refuse(ps, pclErreur);
    }
    __EncodeSMS(ps, sNumero, sMessage);
    return true;
}

bool CEncodeSousTypeContenu::__bEncodeAdresse(const _stAdresse& st, std::wstring* ps, IVM* piVM) {
    std::wstring p[5];
    bool bVide = true;
    for (int i = 0; i < 5; ++i) {
        // The result is ignored on purpose of the test below: an unreadable part counts as empty.
        __bRecupereValeurComposantChaine(contenu::MODULE_COM, st.anVariable[i], -1, &p[i], piVM);
        Remplace(p[i], L"\r\n", L" ");
        // Commas inside a part become spaces because a comma separates the two halves of the
        // address. "12 rue A,\r\nBat B" becomes "12 rue A  Bat B" here, and the next loop reduces
        // the double space to one.
        Remplace(p[i], L",", L" ");
        for (size_t n; (n = p[i].find(L"  ")) != std::wstring::npos;) p[i].replace(n, 2, L" ");
        // Escaping comes last, so the clean-up above works on the plain text.
        p[i] = S::s_Echappe(p[i]);
        if (!p[i].empty()) bVide = false;
    }
    if (bVide) return false;
    // Parts 0 and 1 go before the comma, parts 2 to 4 after it, and the comma is written only when
    // both halves have text. "1 rue A", "", "75000", "Paris", "" gives "ADR:1 rue A,75000 Paris;".
    const std::wstring a = Joint({&p[0], &p[1]});
    const std::wstring b = Joint({&p[2], &p[3], &p[4]});
    *ps = L"ADR:" + a + (!a.empty() && !b.empty() ? L"," : L"") + b + L";";
    return true;
}

bool CEncodeSousTypeContenu::__bCalculeValeurBrut_Contact(std::wstring* ps, CXError* pclErreur, IVM* piVM) {
    using namespace contenu;
    if (!piVM) return Refuse(ps, pclErreur);
    std::wstring s;
    // This read serves as a test that contacts are available: its value is not used, and a failure
    // ends the encoding with the error of the read.
    if (!__bRecupereValeurComposantChaine(MODULE_COM, VAR_CONTACTS, -1, &s, piVM, pclErreur)) {
        ps->clear();
        return false;
    }
    // Later reads are tolerant: a variable that cannot be read gives an empty text, and its field
    // is left out.
    auto lit = [&](int nVariable, int nIndice = -1) {
        std::wstring r;
        __bRecupereValeurComposantChaine(MODULE_COM, nVariable, nIndice, &r, piVM);
        return r;
    };
    std::wstring r = L"MECARD:";
    // Length of the bare header, compared at the end to find out whether any field was added.
    const size_t nDebut = r.size();
    const std::wstring n1 = S::s_Echappe(lit(VAR_CONTACT_NOM1));
    const std::wstring n2 = S::s_Echappe(lit(VAR_CONTACT_NOM2));
    const std::wstring n3 = S::s_Echappe(lit(VAR_CONTACT_NOM3));
    if (!n1.empty() || !n2.empty() || !n3.empty()) {
        // The first name variable stands before the comma, the two others after it, joined by a
        // space: "Durand", "Anne", "Marie" gives "N:Durand,Anne Marie;". An empty first one still
        // keeps the comma, as in "N:,Anne;".
        const std::wstring suite = Joint({&n2, &n3});
        r += L"N:" + n1;
        if (!suite.empty()) r += L"," + suite;
        r += L";";
    }
    const std::wstring sNb = lit(VAR_CONTACT_NB_EMAIL);
    if (!sNb.empty()) {
        // A text that is not a number gives 0, and a negative count skips the loop as well. The
        // cap bounds the number of reads; indices start at 1.
        long n = std::wcstol(sNb.c_str(), nullptr, 10);
        if (n > NB_EMAIL_MAX) n = NB_EMAIL_MAX;
        for (long i = 1; i <= n; ++i) {
            const std::wstring e = lit(VAR_CONTACT_EMAIL, static_cast<int>(i));
            if (!e.empty()) r += L"EMAIL:" + S::s_Echappe(e) + L";";
        }
    }
    for (int nVar : CSousTypeContenu::ms_pnTabNumVar_ContactTel) {
        const std::wstring t = lit(nVar);
        if (!t.empty()) r += L"TEL:" + S::s_Echappe(t) + L";";
    }
    for (const _stAdresse& st : CSousTypeContenu::ms_pstTabNumVar_ContactAdresse) {
        std::wstring a;
        // The address routine writes its own name and closing semicolon, and an address without
        // text adds nothing.
        if (__bEncodeAdresse(st, &a, piVM)) r += a;
    }
    const struct {
        const wchar_t* psz;
        int nVar;
    } kSimples[] = {{L"BDAY:", VAR_CONTACT_ANNIVERSAIRE}, {L"NOTE:", VAR_CONTACT_NOTE}, {L"URL:", VAR_CONTACT_URL}};
    for (const auto& c : kSimples) {
        const std::wstring t = lit(c.nVar);
        if (!t.empty()) r += c.psz + S::s_Echappe(t) + L";";
    }
    // A record without any field is refused. Otherwise one more semicolon closes it after the one
    // ending the last field, as in "MECARD:N:Durand;;".
    if (r.size() == nDebut) return Refuse(ps, pclErreur);
    *ps = r + L";";
    return true;
}

bool CEncodeSousTypeContenu::__bCalculeValeurBrut_Position(std::wstring* ps, const CAny& v, CXError* pclErreur) {
    IGeoPosition* piPos = nullptr;
    // The type code must be checked first: only then do the value's bytes hold an object pointer,
    // which is copied out bytewise. A null pointer, or an object without a position interface, is
    // refused below.
    if (v.nGetTypeCode() == ANYTYPE_KLMOSA) {
        IObjetBase* piObjet = nullptr;
        std::memcpy(&piObjet, v.pbyGetValeur(), sizeof piObjet);
        if (piObjet) piPos = piObjet->vpiGetIGeoPosition();
    }
    if (!piPos) return Refuse(ps, pclErreur);
    *ps = L"geo:" + S::s_FormateReel(piPos->vdGetLatitude()) + L"," + S::s_FormateReel(piPos->vdGetLongitude());
    // The altitude is written only when the object declares it valid: "geo:48.500000,2.250000"
    // gets no third number otherwise.
    if (piPos->vbAltitudeValide()) *ps += L"," + S::s_FormateReel(piPos->vdGetAltitude());
    return true;
}

bool CEncodeSousTypeContenu::__bCalculeValeurBrut_Wifi(std::wstring* ps, const CAny& v, CXError* pclErreur) {
    std::wstring s;
    if (!S::s_bTexte(v, &s)) return __bCalculeValeurBrut_Texte(ps, v, pclErreur);
    // A content that is already a WIFI record is kept as it is; escaping it again would damage its
    // separators.
    if (S::s_bCommencePar(s, L"WIFI:")) {
        *ps = s;
        return true;
    }
    CXYString<wchar_t> x;
    x.nAffecteConversion(s.c_str(), static_cast<int>(s.size()));
    std::wstring champ[3];
    // The content is expected as three tab-separated fields, stored in the order S, T, P.
    // "Home\tWPA\tab;c" gives "WIFI:T:WPA;S:Home;P:ab\;c;;". If one cannot be extracted, the whole
    // content is encoded as plain text.
    for (int i = 0; i < 3; ++i) {
        const wchar_t* p = nullptr;
        int n = 0;
        if (!x.bExtraitChainePos(i, L"\t", &p, &n)) return __bCalculeValeurBrut_Texte(ps, v, pclErreur);
        champ[i].assign(p, static_cast<size_t>(n));
    }
    *ps = L"WIFI:T:" + S::s_Echappe(champ[1]) + L";S:" + S::s_Echappe(champ[0]) + L";P:" + S::s_Echappe(champ[2]) +
          L";;";
    return true;
}
