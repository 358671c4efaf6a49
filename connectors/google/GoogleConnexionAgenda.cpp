// The calendar requests of the Google connection (Calendar API v3, JSON):
// the calendar list, the events of a calendar by date range, text or free
// query, the lookup of one calendar by title or identifier, and the writes
// and deletes, which the calendar and its events carry out themselves by
// their states.
#include <cwchar>
#include <set>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/IJSON.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IVM.h"
#include "base/dates/DateTimeRFC.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/EntonnoirVM.h"
#include "connectors/google/GoogleAgenda.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleEvenement.h"
#include "connectors/google/VisitJSONInstancieTableau.h"
#include "connectors/oauth/HTTPRequete.h"

namespace {

// Codes set through gstMyModuleInfo60: a null calendar argument, a name that matches no calendar,
// and a listing that still had pages to give when reading stopped.
constexpr unsigned kERR_OBJET_ABSENT = 600004;
constexpr unsigned kERR_AGENDA_INTROUVABLE = 600012;
constexpr unsigned kERR_REPONSE_INCOMPLETE = 600050;
// Pages of one listing at most (250 calendars or 2500 events each): a
// service that never ends its listing is answered with an error, not
// followed forever.
constexpr int kPAGES_MAX = 400;

// The host of the Calendar API without a trailing "/".
std::wstring sHoteAgendaAgd() {
    // Paths that begin with a slash are joined directly behind this text, so a slash left at its
    // end would give a double one in the address.
    std::wstring s = GGL_pszGetAdresse(EAdresseGGL::Agenda);
    while (!s.empty() && s.back() == L'/') s.pop_back();
    return s;
}

// A bound of an events request: present only with a year, a month 1-12
// and a day 1-31.
bool bDatePresenteAgd(const CDateTime* pdt) {
    // A null pointer or a year of 0 counts as no bound. GglRemplitAgenda turns such a date into a
    // null pointer, so the code after it has pointers alone to test.
    if (!pdt) return false;
    const int m = pdt->nGetMois(), j = pdt->nGetJour();
    return pdt->nGetAnnee() != 0 && m >= 1 && m <= 12 && j >= 1 && j <= 31;
}

// A local date-time as the RFC 3339 UTC text of a query ("…Z").
std::wstring sBorneUTCAgd(IVM* piVM, CXError* pclErreur, const CDateTime& dtLocale) {
    // The conversion works in place, so it gets a copy and the caller's date stays in local time.
    CDateTime dt = dtLocale;
    CEntonnoirVM::bDateHeureLocaleVersUTC(piVM, pclErreur, &dt);
    CDateTimeRFC3339 rfc;
    rfc.m_clDateTime = dt;
    CXYString<wchar_t> s;
    rfc.nVersChaine_RFC3339(s);
    return s.pszGet();
}

CCtxInfo ctxDeAgd(IVM* piVM) {
    // Only m_piVM is set here; the other fields keep what the CCtxInfo constructor gives them.
    CCtxInfo ctx;
    ctx.m_piVM = piVM;
    return ctx;
}

std::wstring sSansEspacesAgd(const wchar_t* psz) {
    // A null pointer becomes an empty text, since a std::wstring must not be built from null.
    std::wstring s = psz ? psz : L"";
    const size_t d = s.find_first_not_of(L" \t");
    if (d == std::wstring::npos) return std::wstring();
    // For a tab, a space, "Work" and two spaces, d is 2 and the last other character is at 5, so 5
    // - 2 + 1 = 4 characters are kept. A text of blanks alone has already returned empty.
    return s.substr(d, s.find_last_not_of(L" \t") - d + 1);
}

// Spaces are taken off a alone, so b must arrive trimmed; GglRecupereAgenda trims the name once,
// before its loop.
bool bEgalSoupleAgd(const CXYString<wchar_t>& a, const std::wstring& b) {
    const std::wstring sa = sSansEspacesAgd(a.pszGet());
    return CXYString<wchar_t>::s_nCompareSouple(sa.c_str(), static_cast<int>(sa.size()), b.c_str(),
                                                static_cast<int>(b.size()), CXYString<wchar_t>::COMPARAISON_ENTIERE) == 0;
}

}  // namespace

std::wstring CGoogleConnexion::s_sAdresseAgendas() { return sHoteAgendaAgd() + L"/calendar/v3/calendars"; }

// Turns an identifier into one path segment. The machine's encoder is tried first, the loop below
// takes over when it reports failure, and a last pass encodes # and @ in whichever text resulted.
// An identifier a#b thus becomes a%23b: a bare # would start the URL's fragment, and the /events
// added by s_sAdresseEvenements would no longer belong to the path.
std::wstring CGoogleConnexion::s_sSegmentChemin(IVM* piVM, const CXYString<wchar_t>& sId) {
    CXYString<wchar_t> sEncode;
    std::wstring s;
    if (CEntonnoirVM::bUrlEncode(piVM, nullptr, sId, &sEncode)) {
        s = sEncode.pszGet();
    } else {
        // Without the machine's encoder the identifier is encoded here, the
        // same way (unreserved characters kept, every other UTF-8 byte %XX).
        static const wchar_t kHEXA[] = L"0123456789ABCDEF";
        // The bytes are read as unsigned char, because a negative value above 0x7F would make c >>
        // 4 index before kHEXA. The two bytes C3 A9 of an é give %C3%A9: C3 >> 4 is 12, the digit
        // C, and C3 & 15 is 3.
        for (unsigned char c : COAuthTexte::s_sVersUTF8(sId.pszGet())) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                c == '.' || c == '~') {
                s += static_cast<wchar_t>(c);
            } else {
                s += L'%';
                s += kHEXA[c >> 4];
                s += kHEXA[c & 15];
            }
        }
    }
    // After the local encoder this pass changes nothing, as # and @ have already become %23 and
    // %40 there. The % is left alone, so escapes already made are not encoded a second time.
    std::wstring r;
    for (wchar_t c : s) {
        if (c == L'#') r += L"%23";
        else if (c == L'@') r += L"%40";
        else r += c;
    }
    return r;
}

// The identifier is encoded here, so callers pass m_sId as the calendar holds it and must not
// encode it beforehand.
std::wstring CGoogleConnexion::s_sAdresseEvenements(IVM* piVM, const CXYString<wchar_t>& sIdAgenda) {
    return s_sAdresseAgendas() + L"/" + s_sSegmentChemin(piVM, sIdAgenda) + L"/events";
}

// Reads the JSON answer of a write. An error already in pclErreur returns at once, so the first
// failure stays the one reported; after that, a status other than 200, a missing body and an
// unreadable body each give null. An element that is returned has not been released here, which
// leaves that to the caller.
IElementJSON* CGoogleConnexion::s_piCorpsEcriture(const CHTTPResponse& clReponse, CCMosaGglBase& clObjet,
                                                  CXError* pclErreur) {
    if (pclErreur && pclErreur->bEstErreur()) return nullptr;
    if (clReponse.eGetCodeRetour() != 200) {
        // The response is const here, so the formatter is given a copy it may work on.
        CHTTPResponse cl = clReponse;
        clObjet._FormateErreurHTTP(cl, pclErreur);
        return nullptr;
    }
    CKLBIN clCorps;
    if (!clReponse.bGetMessage(clCorps)) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, 600003);
        return nullptr;
    }
    // The body is a block of bytes with a length. Copying it into a string adds the final zero
    // that the reader needs behind c_str(), and an empty text replaces a null data pointer.
    const std::string s(clCorps.pGetData() ? reinterpret_cast<const char*>(clCorps.pGetData()) : "",
                        static_cast<size_t>(clCorps.nGetSize()));
    // As for the listings, the reader's own syntax error stays private: the
    // answer is reported as unreadable.
    _CXErrorModule60 clLecture;
    IElementJSON* pi = CComposanteGGL::s_piGetJSON(s.c_str(), &clLecture);
    if (!pi && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, 600003);
    return pi;
}

// Looks for nextPageToken among the members of the root object. An empty result means that no page
// follows: it comes back for a null body, a root that gives no object, a missing member or a value
// that cannot be read as text. The object and the value fetched here are released here; piCorps
// stays with the caller.
std::wstring CGoogleConnexion::s_sPageSuivante(IElementJSON* piCorps) {
    std::wstring s;
    IObjetJSON* piObjet = piCorps ? piCorps->vpiGetObjet() : nullptr;
    if (!piObjet) return s;
    for (int i = 0; i < piObjet->vnGetNbMembre() && s.empty(); ++i) {
        const wchar_t* pszNom = piObjet->vpszGetNomMembre(i);
        if (!pszNom || std::wcscmp(pszNom, L"nextPageToken") != 0) continue;
        if (IElementJSON* pi = piObjet->vpiGetValeurMembre(i)) {
            const CAny* pclValeur = pi->veGetType() == JSONTYPE_VALEUR ? pi->vpclGetValeur() : nullptr;
            const wchar_t* psz = nullptr;
            // The type code and the null state are tested before the text is asked for. The text
            // is copied into s before pi is released, so the token does not depend on the
            // element's lifetime.
            if (pclValeur && pclValeur->nGetTypeCode() == 16 && !pclValeur->bIsNull() &&
                const_cast<CAny*>(pclValeur)->nGetPCWSTR(&psz) == 0 && psz)
                s = psz;
            pi->vRelease();
        }
    }
    piObjet->vRelease();
    return s;
}

// Fetches a listing page by page into one visitor. The result separates a request that failed
// (ePAGES_ECHEC_REQUETE) from an answer that cannot be used (ePAGES_ECHEC_REPONSE), because
// GglListeAgenda answers the two differently. A failure can come after some pages have been
// visited, so a caller must look at the result before it uses the visitor's elements. pclErreur
// must not be null.
CGoogleConnexion::EPages CGoogleConnexion::__eLitPagesAgenda(const CHTTPRequete& clRequete, IVisiteurJSON& clVisiteur,
                                                             IVM* piVM, CXError* pclErreur) {
    std::set<std::wstring> jetonsVus;
    std::wstring sJeton;
    for (int nPage = 0;; ++nPage) {
        // The test comes before the request, so pages 0 to 399 are fetched and an error follows if
        // the 400th answer still names a next page. For events that allows 400 x 2500, or
        // 1,000,000 entries.
        if (nPage == kPAGES_MAX) {
            pclErreur->SetUserError(&gstMyModuleInfo60, kERR_REPONSE_INCOMPLETE);
            return ePAGES_ECHEC_REPONSE;
        }
        // The token goes onto a copy, so clRequete keeps its first parameters and a page carries
        // one pageToken at most. With two pages, the first request has none, its answer gives T1,
        // the second request carries T1, and its answer without a token ends the loop.
        CHTTPRequete clPage(clRequete);
        if (!sJeton.empty()) clPage.AjouteParametre(L"pageToken", sJeton.c_str());
        CHTTPResponse clReponse = clExecuteRequeteCOM(piVM, clPage, HTTPMETHOD_GET, pclErreur);
        if (pclErreur->bEstErreur()) return ePAGES_ECHEC_REQUETE;
        IElementJSON* piCorps = s_piParseJSONResponse(clReponse, pclErreur, 200);
        if (!piCorps) return ePAGES_ECHEC_REPONSE;
        piCorps->veParcourt(clVisiteur);
        // The token must be taken out before the body is released on the next line.
        sJeton = s_sPageSuivante(piCorps);
        piCorps->vRelease();
        if (sJeton.empty()) return ePAGES_LUES;
        // A token given twice would make the same pages come round again.
        if (!jetonsVus.insert(sJeton).second) {
            pclErreur->SetUserError(&gstMyModuleInfo60, kERR_REPONSE_INCOMPLETE);
            return ePAGES_ECHEC_REPONSE;
        }
    }
}

// Lists the user's calendars as an array. A failed service check and an unusable answer give an
// empty array, while a failed request gives null; in these cases the cause is to be read from
// pclErreur.
IKLTableau* CGoogleConnexion::GglListeAgenda(IVM* piVM, CXError* pclErreur, int nProprietaire) {
    _CXErrorModule60 clPrive;
    // A caller may pass no error object. The private one then takes its place, so the tests on
    // pclErreur below need no null check.
    if (!pclErreur) pclErreur = &clPrive;
    // The empty arrays of the failure paths are allocated with this second error object, so that
    // allocating them cannot change the error the caller is to see.
    _CXErrorModule60 clBrouillon;
    if (!__bCheckAndLogService(eSERVICE_CALENDAR, piVM, pclErreur))
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
    const std::wstring sURL = sHoteAgendaAgd() + L"/calendar/v3/users/me/calendarList";
    CHTTPRequete clRequete(eSERVICE_CALENDAR, sURL.c_str(), eCT_FORMULAIRE);
    // A value other than 1 sets no minimum role, so calendars that others share with the user are
    // listed too.
    if (nProprietaire == 1) clRequete.AjouteParametre(L"minAccessRole", L"owner");
    // 250 calendars a page, every page read.
    clRequete.AjouteParametre(L"maxResults", 250);
    CCtxInfo ctx = ctxDeAgd(piVM);
    CVisitJSONInstancieTableau<CGoogleAgenda> clVisiteur(&ctx, pclErreur);
    switch (__eLitPagesAgenda(clRequete, clVisiteur, piVM, pclErreur)) {
    case ePAGES_ECHEC_REQUETE: return nullptr;
    case ePAGES_ECHEC_REPONSE: return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
    case ePAGES_LUES: break;
    }
    // The array is allocated after the last page, so a listing that fails part of the way leaves
    // no half-filled array behind.
    IKLTableau* piTableau = CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur, CGoogleAgenda::ms_piType);
    if (!piTableau) return nullptr;
    for (CGoogleAgenda* pcl : clVisiteur.tabGet()) {
        CAny clValeur;
        clValeur.__SetType(ANYTYPE_KLMOSA);
        IObjetBase* pi = pcl->pGetIObjetBase();
        clValeur.SetValue(pi);
        // The index is the present number of elements, so the calendar is appended. When that
        // fails the array is released and the caller gets null instead of a partial list.
        if (!piTableau->bSetElement(piTableau->nGetNbElements(), &clValeur, pclErreur)) {
            piTableau->dwRelease();
            return nullptr;
        }
    }
    return piTableau;
}

// Checks the arguments, then hands over to _bGoogleRemplitAgenda, which takes a null bound as
// absent and uses any other without looking at it again. A date with month 0 is therefore no
// error: it is dropped, and if both bounds go, the request falls back to the coming events.
bool CGoogleConnexion::GglRemplitAgenda(IVM* piVM, CXError* pclErreur, CGoogleAgenda* pclAgenda,
                                        const CDateTime* pdtDebut, const CDateTime* pdtFin, const wchar_t* pszTexte) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!pclAgenda) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_OBJET_ABSENT, 2);
        return false;
    }
    return _bGoogleRemplitAgenda(piVM, pclErreur, pclAgenda, bDatePresenteAgd(pdtDebut) ? pdtDebut : nullptr,
                                 bDatePresenteAgd(pdtFin) ? pdtFin : nullptr, pszTexte);
}

bool CGoogleConnexion::_bGoogleRemplitAgenda(IVM* piVM, CXError* pclErreur, CGoogleAgenda* pclAgenda,
                                             const CDateTime* pdtDebut, const CDateTime* pdtFin,
                                             const wchar_t* pszTexte) {
    if (!__bCheckAndLogService(eSERVICE_CALENDAR, piVM, pclErreur)) return false;
    const std::wstring sURL = s_sAdresseEvenements(piVM, pclAgenda->m_sId);
    CHTTPRequete clRequete(eSERVICE_CALENDAR, sURL.c_str(), eCT_FORMULAIRE);
    // Repeating events are asked for as single occurrences. The service orders by start time only
    // in that form, so this parameter and the next belong together.
    clRequete.AjouteParametre(L"singleEvents", L"true");
    clRequete.AjouteParametre(L"orderBy", L"startTime");
    // 2500 events a page, every page read.
    clRequete.AjouteParametre(L"maxResults", L"2500");
    if (pdtDebut || pdtFin) {
        // One bound is enough. With pdtFin alone the request has no lower limit, since the current
        // time is added only when both bounds are missing.
        if (pdtDebut) clRequete.AjouteParametre(L"timeMin", sBorneUTCAgd(piVM, pclErreur, *pdtDebut).c_str());
        if (pdtFin) clRequete.AjouteParametre(L"timeMax", sBorneUTCAgd(piVM, pclErreur, *pdtFin).c_str());
    } else {
        // Without bounds, the coming events only.
        CDateTimeRFC3339 rfc;
        rfc.m_clDateTime.InitDateCouranteUTC();
        CXYString<wchar_t> s;
        rfc.nVersChaine_RFC3339(s);
        clRequete.AjouteParametre(L"timeMin", s.pszGet());
    }
    if (pszTexte && *pszTexte) clRequete.AjouteParametre(L"q", pszTexte);
    return __bRemplitAgenda(clRequete, pclAgenda, piVM, pclErreur);
}

// Shared end of the date-range fill and the free-query fill, which differ in the request they
// build. The result is taken from pclErreur and not from the page code, so an error noted there by
// the visitor also gives false.
bool CGoogleConnexion::__bRemplitAgenda(CHTTPRequete& clRequete, CGoogleAgenda* pclAgenda, IVM* piVM,
                                        CXError* pclErreur) {
    CCtxInfo ctx = ctxDeAgd(piVM);
    CVisitJSONInstancieTableau<CGoogleEvenement> clVisiteur(&ctx, pclErreur);
    // The calendar takes the events only when every page was read.
    if (__eLitPagesAgenda(clRequete, clVisiteur, piVM, pclErreur) == ePAGES_LUES)
        pclAgenda->DonneTableauEvenements(clVisiteur.tabGet());
    return !pclErreur->bEstErreur();
}

// pszRequete must be written as the query part of a URL, already encoded. The singleEvents,
// orderBy, maxResults and timeMin parameters of the other fill are not added, so what is listed
// depends on this text; null gives an empty query.
bool CGoogleConnexion::GglRemplitAgendaParRequete(IVM* piVM, CXError* pclErreur, CGoogleAgenda* pclAgenda,
                                                  const wchar_t* pszRequete) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!pclAgenda) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_OBJET_ABSENT, 2);
        return false;
    }
    if (!__bCheckAndLogService(eSERVICE_CALENDAR, piVM, pclErreur)) return false;
    // The query is the application's own and goes as it is; the identifier
    // stays one path segment.
    const std::wstring sURL = s_sAdresseEvenements(piVM, pclAgenda->m_sId) + L"?" + (pszRequete ? pszRequete : L"");
    CHTTPRequete clRequete(eSERVICE_CALENDAR, sURL.c_str(), eCT_ATOM);
    return __bRemplitAgenda(clRequete, pclAgenda, piVM, pclErreur);
}

// Finds one calendar and fills it with its events. A null or blank name takes the first calendar
// of the list; otherwise the first one whose title or identifier equals the name is taken, so of
// two calendars with the same title the one listed first wins. When none is found, the caller
// receives a newly made calendar to which the error has been notified.
CGoogleAgenda* CGoogleConnexion::GglRecupereAgenda(IVM* piVM, CXError* pclErreur, const wchar_t* pszNom,
                                                   const CDateTime* pdtDebut, const CDateTime* pdtFin,
                                                   const wchar_t* pszTexte) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    CCtxInfo ctx = ctxDeAgd(piVM);
    const std::wstring sURL = sHoteAgendaAgd() + L"/calendar/v3/users/me/calendarList";
    CHTTPRequete clRequete(eSERVICE_CALENDAR, sURL.c_str(), eCT_FORMULAIRE);
    CGoogleAgenda* pclChoisi = nullptr;
    {
        // The calendar is looked for in the whole list, page after page.
        CVisitJSONInstancieTableau<CGoogleAgenda> clVisiteur(&ctx, pclErreur);
        if (__eLitPagesAgenda(clRequete, clVisiteur, piVM, pclErreur) == ePAGES_LUES) {
            const std::wstring sNom = sSansEspacesAgd(pszNom);
            for (CGoogleAgenda* pcl : clVisiteur.tabGet()) {
                if (sNom.empty() || bEgalSoupleAgd(pcl->m_sTitre, sNom) || bEgalSoupleAgd(pcl->m_sId, sNom)) {
                    pclChoisi = pcl;
                    break;
                }
            }
            // The reference is taken inside the block, while clVisiteur still exists, because the
            // chosen calendar has to outlive the visitor that built it.
            if (pclChoisi) pclChoisi->vAddRef();
        }
    }
    if (!pclChoisi) {
        // A listing that failed arrives here too, as pclChoisi is set only after ePAGES_LUES.
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_AGENDA_INTROUVABLE, pszNom ? pszNom : L"");
        pclChoisi = CGoogleAgenda::s_pclCreeObjet(&ctx, pclErreur);
        pclChoisi->vNotifieErreurInstance(piVM, pclErreur, 1);
    } else if (!pclErreur->bEstErreur()) {
        // The events are asked for only while no error is noted. If filling fails, the calendar is
        // still returned, with the error notified to it.
        if (!GglRemplitAgenda(piVM, pclErreur, pclChoisi, pdtDebut, pdtFin, pszTexte))
            pclChoisi->vNotifieErreurInstance(piVM, pclErreur, 1);
    }
    pclChoisi->vNotifieInstanceOrpheline();
    return pclChoisi;
}

bool CGoogleConnexion::GglEcrit(IVM* piVM, CXError* pclErreur, CGoogleAgenda* pclAgenda) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!__bCheckAndLogService(eSERVICE_CALENDAR, piVM, pclErreur)) return false;
    if (!pclAgenda) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_OBJET_ABSENT, 2);
        return false;
    }
    CCtxInfo ctx = ctxDeAgd(piVM);
    // The connection passes itself along so that the calendar can send its own requests through
    // it. The outcome comes back in pclErreur alone, which is why the return value is read from
    // there.
    pclAgenda->veCommitGLL(*this, &ctx, pclErreur);
    return !pclErreur->bEstErreur();
}

bool CGoogleConnexion::GglSupprime(IVM* piVM, CXError* pclErreur, CGoogleAgenda* pclAgenda) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!pclAgenda) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_OBJET_ABSENT, 2);
        return false;
    }
    if (!__bCheckAndLogService(eSERVICE_CALENDAR, piVM, pclErreur)) return false;
    CCtxInfo ctx = ctxDeAgd(piVM);
    // The state has to be set before the commit, which acts by it; without this line the same call
    // would carry out whatever the earlier state asks for.
    pclAgenda->SetEtatSynchro(CCMosaGglBase::eSYNCHRO_SUPPRIME);
    pclAgenda->veCommitGLL(*this, &ctx, pclErreur);
    return !pclErreur->bEstErreur();
}
