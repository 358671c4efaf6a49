/*
 * Turns the raw text read from a bar code into a value and an encoding sub-type, chosen by the
 * text's prefix, and stores both in the CodeBarres object. The prefix tests run in order, and a
 * text that matches none, or whose contact or position handler fails, is kept whole as plain text.
 * SMS and contact data also go into language variables through the virtual machine, and a position
 * becomes an object the machine creates. Contact and position therefore need a machine, while the
 * other kinds work without one.
 */
#include "barcodes/contenu/DecodeSousTypeContenu.h"

#include <cstring>

#include "barcodes/contenu/MosaCodeBarres.h"
#include "barcodes/entree/ErreurModule40.h"
#include "base/abi/IGeoPosition.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

namespace {

using S = CSousTypeContenu;

// From nSuite to the first "?" after it, or to the end.
std::wstring JusquaQuestion(const std::wstring& s, size_t nSuite) {
    const size_t n = s.find(L'?', nSuite);
    return s.substr(nSuite, n == std::wstring::npos ? std::wstring::npos : n - nSuite);
}

}  // namespace

bool CDecodeSousTypeContenu::bDecodeSousTypeContenu(const CXYString<wchar_t>& sBrut, CMosaCodeBarres* pclObjet,
                                                    CXError*, IVM* piVM) {
    CAny v;
    ETypeSousEncodage e = SOUSENC_TEXTE;
    // The result needs no test: the last branch takes any text as plain text, so v and e are set
    // on every path.
    __bDecodeSousTypeContenu(sBrut, &v, &e, piVM);
    pclObjet->SetContenuInternal(v, e);
    return true;
}

bool CDecodeSousTypeContenu::__bDecodeSousTypeContenu(const CXYString<wchar_t>& sBrut, CAny* pclContenu,
                                                      ETypeSousEncodage* peType, IVM* piVM) {
    return __bDecodeSousTypeContenu(std::wstring(sBrut.pszGet(), static_cast<size_t>(sBrut.nGetLength())), pclContenu,
                                    peType, piVM);
}

bool CDecodeSousTypeContenu::__bDecodeSousTypeContenu(const std::wstring& s, CAny* pv, ETypeSousEncodage* pe,
                                                      IVM* piVM) {
    size_t n = 0;
    if (S::s_bCommencePar(s, L"mailto:", &n)) {
        *pe = SOUSENC_EMAIL;
        S::s_SetTexte(pv, JusquaQuestion(s, n));
    } else if (S::s_bCommencePar(s, L"tel:", &n)) {
        *pe = SOUSENC_TELEPHONE;
        S::s_SetTexte(pv, JusquaQuestion(s, n));
    } else if (S::s_bCommencePar(s, L"market://search?q=pname:", &n)) {
        *pe = SOUSENC_MARKET;
        S::s_SetTexte(pv, s.substr(n));
    } else if (S::s_bCommencePar(s, L"SMS:", &n) || S::s_bCommencePar(s, L"MMS:", &n)) {
        *pe = SOUSENC_SMS;
        __bDecodeValeurBrute_SMS(s, n, pv, piVM);
    } else if (S::s_bCommencePar(s, L"urlto::", &n)) {
        *pe = SOUSENC_URL;
        S::s_SetTexte(pv, s.substr(n));
    } else if (S::s_bCommencePar(s, L"WIFI:", &n)) {
        *pe = SOUSENC_WIFI;
        __bDecodeValeurBrute_Wifi(s, n, pv);
    } else if (S::s_bCommencePar(s, L"MECARD:", &n) && __bDecodeValeurBrute_Contact(s, n, pv, piVM)) {
        *pe = SOUSENC_CONTACT;
    } else if (S::s_bCommencePar(s, L"geo:", &n) && __bDecodeValeurBrute_Position(s, n, pv, piVM)) {
        *pe = SOUSENC_POSITION;
    } else {
        *pe = SOUSENC_TEXTE;
        // Also reached by MECARD: and geo: texts whose handler returned false; the prefix is then
        // kept, since s is taken whole.
        S::s_SetTexte(pv, s);
    }
    return true;
}

bool CDecodeSousTypeContenu::__bExtraitDecodeQueryUNICODE(const std::wstring& s, const wchar_t* pszNom,
                                                          std::wstring* ps, size_t nDepart) {
    ps->clear();
    const std::wstring nom = std::wstring(pszNom) + L"=";
    // The separator is part of the search, so a longer name that ends in pszNom does not match.
    size_t n = s.find(L"?" + nom, nDepart);
    if (n == std::wstring::npos) n = s.find(L"&" + nom, nDepart);
    if (n == std::wstring::npos) return false;
    // Skips the separator, the name and "=". In "SMS:123?body=Hi&x=1" the "?" is at 7, so the
    // value starts at 7 + 1 + 5 = 13 and ends before the "&" at 15.
    n += 1 + nom.size();
    const size_t f = s.find(L'&', n);
    *ps = s.substr(n, f == std::wstring::npos ? std::wstring::npos : f - n);
    return true;
}

void CDecodeSousTypeContenu::__AffecteVariableComposante(IVM* piVM, int nModule, int nVariable, int nIndice,
                                                         const std::wstring& s) {
    CAny v;
    S::s_SetTexte(&v, s);
    _CXErrorModule40 err;
    // The outcome of the write is dropped, so one refused variable does not stop the others. piVM
    // must not be null; the callers test it first.
    piVM->bAffecteVariableComposante(nModule, nVariable, nIndice, &v, &err);
}

bool CDecodeSousTypeContenu::__bDecodeValeurBrute_SMS(const std::wstring& s, size_t nSuite, CAny* pv, IVM* piVM) {
    const std::wstring sNumero = JusquaQuestion(s, nSuite);
    std::wstring sMessage;
    __bExtraitDecodeQueryUNICODE(s, L"body", &sMessage, nSuite);
    S::s_SetTexte(pv, sMessage.empty() ? sNumero : sNumero + L"\r\n" + sMessage);
    if (piVM) {
        __AffecteVariableComposante(piVM, contenu::MODULE_COM, contenu::VAR_SMS_NUMERO, -1, sNumero);
        __AffecteVariableComposante(piVM, contenu::MODULE_COM, contenu::VAR_SMS_MESSAGE_ECRIT, -1, sMessage);
    }
    return true;
}

bool CDecodeSousTypeContenu::__bDecodeValeurBrute_Wifi(const std::wstring& s, size_t nSuite, CAny* pv) {
    std::wstring sSecurite, sNom, sMotDePasse;
    for (const std::wstring& champ : S::s_Decoupe(s.substr(nSuite), L';')) {
        // An empty field marks the end: the ";;" that closes the text yields one. Fields after it
        // are ignored.
        if (champ.empty()) break;
        std::wstring* pCible = nullptr;
        size_t n = 0;
        if (S::s_bCommencePar(champ, L"T:", &n))
            pCible = &sSecurite;
        else if (S::s_bCommencePar(champ, L"S:", &n))
            pCible = &sNom;
        else if (S::s_bCommencePar(champ, L"P:", &n))
            pCible = &sMotDePasse;
        if (pCible) *pCible = S::s_Desechappe(champ.substr(n));
    }
    // The order is fixed whatever the order of the fields: "T:WPA;S:Home;P:abc;;" gives Home, WPA
    // and abc, split by tabs. A missing field leaves its place empty.
    S::s_SetTexte(pv, sNom + L"\t" + sSecurite + L"\t" + sMotDePasse);
    return true;
}

bool CDecodeSousTypeContenu::__bDecodeValeurBrute_Contact(const std::wstring& s, size_t nSuite, CAny* pv, IVM* piVM) {
    using namespace contenu;
    if (!piVM) return false;
    {
        CAny v;
        _CXErrorModule40 err;
        // A trial read whose value is discarded: it shows that the contact variables can be
        // reached before any is written. On failure nothing has been written and the caller falls
        // back to plain text.
        if (!piVM->bLitVariableComposante(MODULE_COM, VAR_CONTACTS, -1, &v, &err)) return false;
    }
    int nEmail = 0, nAdresse = 0, nTel = 0;
    auto affecte = [&](int nVar, const std::wstring& t, int nIndice = -1) {
        __AffecteVariableComposante(piVM, MODULE_COM, nVar, nIndice, t);
    };
    for (const std::wstring& champ : S::s_Decoupe(s.substr(nSuite), L';')) {
        if (champ.empty()) break;
        auto apres = [&](const wchar_t* psz, std::wstring* pValeur) {
            size_t n = 0;
            if (!S::s_bCommencePar(champ, psz, &n)) return false;
            *pValeur = champ.substr(n);
            return true;
        };
        std::wstring val;
        if (apres(L"N:", &val)) {
            const std::vector<std::wstring> parts = S::s_Decoupe(val, L',');
            affecte(VAR_CONTACT_NOM1, S::s_Desechappe(parts[0]));
            affecte(VAR_CONTACT_NOM2, parts.size() > 1 ? S::s_Desechappe(parts[1]) : std::wstring());
        } else if (apres(L"EMAIL:", &val)) {
            ++nEmail;
            // The count is raised before the address is stored under it, so indexes start at 1.
            affecte(VAR_CONTACT_NB_EMAIL, std::to_wstring(nEmail));
            affecte(VAR_CONTACT_EMAIL, S::s_Desechappe(val), nEmail);
        } else if (apres(L"ADR:", &val)) {
            // Only the first two addresses are stored; later ones are ignored. The whole address
            // goes into the first variable of its table entry.
            if (nAdresse < 2)
                affecte(S::ms_pstTabNumVar_ContactAdresse[nAdresse++].anVariable[0], S::s_Desechappe(val));
        } else if (apres(L"TEL:", &val)) {
            if (nTel < 7) affecte(S::ms_pnTabNumVar_ContactTel[nTel++], S::s_Desechappe(val));
        } else if (apres(L"BDAY:", &val)) {
            affecte(VAR_CONTACT_ANNIVERSAIRE, S::s_Desechappe(val));
        } else if (apres(L"NOTE:", &val)) {
            affecte(VAR_CONTACT_NOTE, S::s_Desechappe(val));
        } else if (apres(L"URL:", &val)) {
            affecte(VAR_CONTACT_URL, S::s_Desechappe(val));
        }
    }
    // The contact lives in the variables, so the value itself is an empty text.
    S::s_SetTexte(pv, std::wstring());
    return true;
}

bool CDecodeSousTypeContenu::__bDecodeValeurBrute_Position(const std::wstring& s, size_t nSuite, CAny* pv, IVM* piVM) {
    if (!piVM) return false;
    _CXErrorModule40 err;
    IObjetBase* piObjet = S::s_piCreeObjetParReference(piVM, contenu::TYPE_GEOPOSITION, &err);
    if (!piObjet) return false;
    IGeoPosition* piPos = piObjet->vpiGetIGeoPosition();
    if (!piPos) {
        // The reference from the creation is given back on this path too, or the object would
        // leak.
        piObjet->vRelease();
        return false;
    }
    const std::vector<std::wstring> parts = S::s_Decoupe(s.substr(nSuite), L',');
    if (parts.size() > 0) piPos->vSetLatitude(S::s_dLitReel(parts[0]));
    if (parts.size() > 1) piPos->vSetLongitude(S::s_dLitReel(parts[1]));
    // Only a third part marks the altitude as valid: "48.5,2.25" sets latitude and longitude
    // alone.
    if (parts.size() > 2) {
        piPos->vSetAltitude(S::s_dLitReel(parts[2]));
        piPos->vSetAltitudeValide(true);
    }
    pv->__SetType(ANYTYPE_KLMOSA, 0);
    pv->SetValue(piObjet);
    // Released only after the value has received the object; the other way round it could be gone
    // before SetValue runs.
    piObjet->vRelease();
    return true;
}
