/*
 * Calls an operation described by a WSDL port over HTTP. An operation is chosen by name and by how
 * well its input message fits the call's parameters; the request is then generated and either
 * sent, copied into a request object or returned as bare SOAP bytes. After a send, the HTTP
 * results are gathered into one structure, and the answer, plain SOAP or multipart, is converted
 * into the call object. That object carries the parameters and HTTP settings in and the results
 * out, so it is shared by these steps. Failures return false or null, and most of them fill the
 * optional error object.
 */
#include "xml/client/AppelPortWSDL.h"
#include "xml/client/MTOMGenerator.h"
#include "xml/mtom/MTOMAnalyser.h"

#include <strings.h>
#include <wctype.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/abi/IHTTP.h"
#include "base/abi/IHTTPRequete.h"
#include "base/values/ParametresHTTPRequete.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "xml/client/EntetesHTTP.h"
#include "xml/client/ErreursClientWS.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/soap/ErreursSOAP.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/ReponseSOAP.h"
#include "xml/soap/ReponseWS.h"
#include "xml/soap/RequeteSOAP.h"
#include "xml/typesxsd/ValideurContrainteXSD.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// The HTTP service is missing (the module's 40023).
constexpr unsigned kWS_ERR_HTTP_INDISPONIBLE = 40023;

// Returns false in all cases, so that callers can report and leave in one expression. The result
// is the same when there is no error object to fill.
bool bErreurNbParametres(CXError* pclErreur, const CParametreAppelWebService& clAppel) {
    if (pclErreur)
        pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_NB_PARAMETRES, clAppel.sGetOperation().c_str(),
                                clAppel.nGetNbParametre());
    return false;
}

// One parameter against one part's particle (the index counted from 0).
bool bMatchParametre(IParticuleXSD* piParticule, const CAny& clValeur, int nIndice, CXError* pclErreur) {
    // The type code picks one of three checks: virtual-machine objects pass here, component
    // objects are compared with the particle's type, and other values are tried by converting them
    // to the particle's XML text. For the last two, a missing particle is a mismatch.
    const int nType = clValeur.nGetTypeCode();
    bool bOk = false;
    int nNiveau = 0;
    if (nType == CParametreAppelWebService::kTYPE_OBJET_VM) {
        // Language objects and arrays are checked by their serialisation.
        bOk = true;
    } else if (nType == CParametreAppelWebService::kTYPE_OBJET) {
        // A null object leaves piComposante null, the cast then gives null and the parameter is
        // refused.
        IObjetBase* piObjet = nullptr;
        clValeur.nFillBuffer(&piObjet);
        IObjetComposante* piComposante = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
        auto* pclVariable = dynamic_cast<CEntiteXSD*>(piComposante);
        bOk = pclVariable && piParticule && pclVariable->bEstCompatible(piParticule, 0, nullptr);
        // Releases the reference obtained above. pclVariable points into the same object, so it
        // must not be used after this line.
        if (piComposante) piComposante->vRelease();
    } else {
        char* psz = nullptr;
        // The converter's own error stays in this local object; the caller gets the parameter's
        // position and a type error instead.
        CXError clLocale(&gstMyModuleInfo4);
        bOk = piParticule &&
              CValideurContrainteXSD::s_bConvertiValeurCAnyVersXML(piParticule, nullptr, &clValeur, &psz, &clLocale);
        // The converted text is thrown away, as the attempt serves as a test. Freeing is harmless
        // when the conversion left psz null.
        std::free(psz);
    }
    if (!bOk && pclErreur) {
        // Positions are reported from 1: a mismatch at index 0 is announced as parameter 1.
        pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_TYPE_PARAMETRE, nIndice + 1);
        pclErreur->AddDebugMessagePrintf(L"UEL = %d", nNiveau);
    }
    return bOk;
}

// A message without parts accepts the call. Otherwise parts and parameters are compared by
// position, and the first mismatch ends the check with its error in pclErreur.
bool bMatchParametres(const CMessageWSDL& clMessage, const CParametreAppelWebService& clAppel, CXError* pclErreur) {
    const size_t n = clMessage.nGetNbParties();
    if (n == 0) return true;
    if (n > static_cast<size_t>(clAppel.nGetNbParametre())) return bErreurNbParametres(pclErreur, clAppel);
    // When the call has an appelant, the number of parameters alone decides and their types are
    // not examined.
    if (clAppel.piGetAppelant()) return true;
    for (size_t i = 0; i < n; ++i)
        if (!bMatchParametre(clMessage.pclGetPartie(i)->piGetParticule(), clAppel.clGetParametre(static_cast<int>(i)),
                             static_cast<int>(i), pclErreur))
            return false;
    return true;
}

// Simple values against the simple children of one structured part.
bool bMatchParametresSimples(const CMessageWSDL& clMessage, const CParametreAppelWebService& clAppel,
                             CXError* pclErreur) {
    // Looks inside the single part: a structure with three simple children is compared, child by
    // child, with three simple values. A part that is not made of simple types is reported as a
    // wrong parameter count, not as a wrong type.
    CPartieMessageWSDL* pclPartie = clMessage.pclGetPartie(0);
    IParticuleXSD* pi = pclPartie ? pclPartie->piGetParticule() : nullptr;
    if (!pi || !pi->bEstComposeTypesSimples(1)) return bErreurNbParametres(pclErreur, clAppel);
    const int nFils = nGetNbParticulesWSDL(*pclPartie);
    if (nFils == 0) return true;
    if (nFils > clAppel.nGetNbParametre()) return bErreurNbParametres(pclErreur, clAppel);
    for (int i = 0; i < nFils; ++i) {
        // The sub-part comes with a reference of its own. It is released before the result is
        // tested, so that both the failing exit and the next turn of the loop leave the count
        // balanced.
        CPartieMessageWSDL* pclSous = pclPartie->pclRecupereSousPartieMessageWSDL(static_cast<unsigned>(i), true);
        const bool b = pclSous && bMatchParametre(pclSous->piGetParticule(), clAppel.clGetParametre(i), i, pclErreur);
        if (pclSous) pclSous->ReleaseRef();
        if (!b) return false;
    }
    return true;
}

// A value read from the HTTP service as text (8-bit or wide).
std::wstring sTexteLarge(const CAny& cl) {
    // A value that cannot be read, or that is neither kind of text, gives an empty string, which
    // the caller treats as no content type.
    STManipAUB st{};
    if (cl.nGetManipAUB(&st) != 0) return std::wstring();
    if (st.nType == STManipAUB::TYPE_CHAINE_UNICODE) return st.pszGetStringW();
    if (st.nType == STManipAUB::TYPE_CHAINE_ANSI) {
        const char* p = st.pszGetStringA();
        return std::wstring(p, p + std::strlen(p));
    }
    return std::wstring();
}
std::string sTexteAnsi(const CAny& cl) {
    STManipAUB st{};
    if (cl.nGetManipAUB(&st) != 0) return std::string();
    unsigned long n = 0;
    // The length comes with the pointer, so 8-bit text is taken whole without looking for a
    // terminating zero.
    const unsigned char* p = st.pbyGetContenuUtile(n);
    if (st.nType == STManipAUB::TYPE_CHAINE_ANSI && p) return std::string(reinterpret_cast<const char*>(p), n);
    if (st.nType == STManipAUB::TYPE_CHAINE_UNICODE) {
        const std::wstring s = st.pszGetStringW();
        return std::string(s.begin(), s.end());
    }
    return std::string();
}

// Windows-1252 bytes as wide text.
std::wstring sDepuis1252(const unsigned char* p, size_t n) {
    // Bytes 80 to 9F are looked up at p[i] - 0x80, so 80 gives 20AC; the others keep their value,
    // as E9 gives 00E9. The table therefore needs exactly 32 entries in byte order.
    static const wchar_t k80[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                    0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    std::wstring s;
    s.reserve(n);
    for (size_t i = 0; i < n; ++i) s += p[i] >= 0x80 && p[i] < 0xA0 ? k80[p[i] - 0x80] : static_cast<wchar_t>(p[i]);
    return s;
}

// Used when the answer is not SOAP: the server's own text becomes the content of the error. Like
// bErreurNbParametres, it returns false so that it can end a function directly.
bool bErreurHTTP(CXError* pclErreur, const std::wstring& sTexte) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_REPONSE_HTTP, sTexte.c_str());
    return false;
}

}  // namespace

// Compares the call with the first input that has a message. One part and simple values lead to
// the part's children, so a single structured part with three fields can accept three numbers.
// Otherwise the number of parts must equal the number of parameters before types are compared.
bool CAppelPortWSDL::s_bMatcheParametres(const COperationWSDL& clOperation, const CParametreAppelWebService& clAppel,
                                         CXError* pclErreur) {
    CMessageWSDL* pclMessage = nullptr;
    for (CEntreeSortieWSDL* pclES : clOperation.tabES())
        if (pclES->eGetType() == CEntreeSortieWSDL::eES_ENTREE && pclES->pclGetMessage()) {
            pclMessage = pclES->pclGetMessage();
            break;
        }
    // An operation without an input message matches a call without parameters and no other.
    if (!pclMessage) return clAppel.nGetNbParametre() == 0 || bErreurNbParametres(pclErreur, clAppel);
    // Tested before the count comparison, because one simple value against one part satisfies both
    // conditions and must be checked against the part's children.
    if (pclMessage->nGetNbParties() == 1 && clAppel.bParametresSimples())
        return bMatchParametresSimples(*pclMessage, clAppel, pclErreur);
    if (pclMessage->nGetNbParties() == static_cast<size_t>(clAppel.nGetNbParametre()))
        return bMatchParametres(*pclMessage, clAppel, pclErreur);
    return bErreurNbParametres(pclErreur, clAppel);
}

// Filters the operations of that name twice, first by parameter count, then by type. The result
// carries a reference added here, which the caller has to release; null means that no operation
// fits.
COperationWSDL* CAppelPortWSDL::s_pclTrouveOperation(const CPortWSDL& clPort, CParametreAppelWebService& clAppel,
                                                     CXError* pclErreur) {
    // The call holds its operation name as wide text, while the search takes UTF-8.
    const CXYString<char> sNom = CWString_To_UTF8(CXYString<wchar_t>(clAppel.sGetOperation().c_str()));
    std::vector<COperationWSDL*> tab;  // last declared first
    ChercheOperationPortWSDL(clPort, sNom.pszGet(), tab);
    if (tab.empty()) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_OPERATION, clAppel.sGetOperation().c_str());
        return nullptr;
    }
    // The candidates in declaration order, those whose input takes another
    // count left out (a single input part stays with simple values).
    std::vector<COperationWSDL*> tabCandidats;
    // The search returns the last declared first, so walking it backwards restores the order in
    // the WSDL, on which the final choice depends.
    for (auto it = tab.rbegin(); it != tab.rend(); ++it) {
        const int n = nGetNbParametresEntreeWSDL(**it);
        if (n == clAppel.nGetNbParametre() || (n == 1 && clAppel.bParametresSimples())) tabCandidats.push_back(*it);
    }
    if (tabCandidats.empty()) {
        bErreurNbParametres(pclErreur, clAppel);
        return nullptr;
    }
    COperationWSDL* pclChoix = nullptr;
    CXError clDerniere(&gstMyModuleInfo4);
    // The loop goes on after a match, so the last matching candidate in declaration order wins: if
    // the first and third of three fit, the third is chosen.
    for (COperationWSDL* p : tabCandidats) {
        // Cleared for each candidate, so that clDerniere describes the last failure alone.
        clDerniere.RAZ();
        if (s_bMatcheParametres(*p, clAppel, &clDerniere)) pclChoix = p;
    }
    if (!pclChoix) {
        // With several candidates, one candidate's type error would be misleading, so a general
        // parameter error is given. With a single candidate its precise error is passed on.
        if (tabCandidats.size() >= 2)
            bErreurNbParametres(pclErreur, clAppel);
        else if (pclErreur)
            pclErreur->vCopy(&clDerniere);
        return nullptr;
    }
    // The candidates in the lists are held without added references, so the one returned gets its
    // own.
    pclChoix->AddRef();
    return pclChoix;
}

// Finds the charset in a content type, without regard to case and with blanks allowed around "=".
// From 'text/xml; Charset = "utf-8"; a=b' it cuts '"utf-8"' at the semicolon, then strips the
// quotes to give utf-8. An empty string means that none was named.
std::string CAppelPortWSDL::s_sCharset(const std::wstring& sTypeContenu) {
    std::string s;
    // Characters beyond ASCII become "?" one for one, so that the search can work on 8-bit text.
    for (wchar_t c : sTypeContenu) s += c < 0x80 ? static_cast<char>(c) : '?';
    size_t n = std::string::npos;
    // Written as i + 7 <= size because size - 7 would wrap round to a huge value for a text
    // shorter than seven characters.
    for (size_t i = 0; i + 7 <= s.size(); ++i)
        if (strncasecmp(s.c_str() + i, "charset", 7) == 0) {
            size_t j = i + 7;
            while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
            // A "charset" that is not followed by "=" is skipped, and the search continues after
            // it.
            if (j < s.size() && s[j] == '=') {
                n = j + 1;
                break;
            }
        }
    if (n == std::string::npos) return std::string();
    while (n < s.size() && (s[n] == ' ' || s[n] == '\t')) ++n;
    // The value ends at a blank or at the next parameter; quotes are not
    // part of it.
    const size_t f = s.find_first_of(" \t;", n);
    std::string sValeur = s.substr(n, f == std::string::npos ? std::string::npos : f - n);
    // A quoted value holding a blank has been cut before its closing quote: '"utf 8"' leaves
    // '"utf'. The second branch then removes the lone opening quote.
    if (sValeur.size() >= 2 && sValeur.front() == '"' && sValeur.back() == '"')
        sValeur = sValeur.substr(1, sValeur.size() - 2);
    else if (!sValeur.empty() && sValeur.front() == '"')
        sValeur.erase(0, 1);
    return sValeur;
}

// Sorts the answer into three cases: an HTTP failure turned into an error, a multipart answer
// analysed into its parts, and a plain SOAP answer converted directly.
bool CAppelPortWSDL::s_bConvertiReponseHTTP(const CBindingWSDL& clBinding, const COperationWSDL& clOperation,
                                            const CReponseHTTPWS& stReponse, CParametreAppelWebService& clAppel,
                                            CXError* pclErreur) {
    const std::wstring& sType = stReponse.sTypeContenu;
    const bool bMultipart = sType.find(L"multipart/related") != std::wstring::npos;
    // A status other than 200 is not enough to refuse the answer, since SOAP faults commonly
    // travel with status 500 and an XML body that must still be converted. A status of 0 or less
    // is not treated as a failure.
    if (stReponse.nStatut > 0 && stReponse.nStatut != 200 && sType.find(L"text/xml") == std::wstring::npos &&
        sType.find(L"application/soap+xml") == std::wstring::npos && !bMultipart) {
        if (!stReponse.clCorps.bEstVide())
            return bErreurHTTP(pclErreur, sDepuis1252(stReponse.clCorps.pGetData(),
                                                      static_cast<size_t>(stReponse.clCorps.nGetSize())));
        const std::string& s = stReponse.sEntetes;
        // Without a body, the first header line serves as the message, for example "HTTP/1.1 404
        // Not Found".
        const size_t n = s.find_first_of("\r\n");
        const std::string sLigne = n == std::string::npos ? s : s.substr(0, n);
        return bErreurHTTP(pclErreur,
                           sDepuis1252(reinterpret_cast<const unsigned char*>(sLigne.data()), sLigne.size()));
    }
    // An MTOM answer: its root part is the SOAP answer, its other parts go
    // back to the binary values that point at them.
    if (bMultipart) {
        CMTOMAnalyser clAnalyseur;
        // A header block without the content type (a service that hands the
        // type alone) gets the type the service reported.
        std::string sEntetes = stReponse.sEntetes;
        // The lower-case copy is for the search alone; the analyser receives the headers with
        // their case kept.
        std::string sMin = sEntetes;
        for (char& c : sMin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (sMin.find("content-type") == std::string::npos)
            sEntetes += "\r\nContent-Type: " + std::string(sType.begin(), sType.end()) + "\r\n";
        if (!clAnalyseur.bInitialise(sEntetes, stReponse.clCorps))
            return bErreurHTTP(pclErreur, sDepuis1252(stReponse.clCorps.pGetData(),
                                                      static_cast<size_t>(stReponse.clCorps.nGetSize())));
        // The call object points at a local analyser during the conversion. The pointer must be
        // cleared before returning, whatever the result, or it would outlive its target; hence the
        // result kept in b.
        clAppel.m_pclAnalyseurMTOM = &clAnalyseur;
        const bool b = CReponseSOAP::s_bConvertiReponse(clBinding, clOperation, clAnalyseur.clGetRacine().pGetData(),
                                                        clAnalyseur.clGetRacine().nGetSize(), clAppel, pclErreur);
        clAppel.m_pclAnalyseurMTOM = nullptr;
        return b;
    }
    // An empty charset is passed as null, so that the converter is not handed an empty encoding
    // name.
    const std::string sCharset = s_sCharset(sType);
    return CReponseSOAP::s_bConvertiReponse(clBinding, clOperation, stReponse.clCorps.pGetData(),
                                            stReponse.clCorps.nGetSize(), clAppel, pclErreur,
                                            sCharset.empty() ? nullptr : sCharset.c_str());
}

// Asks the runtime's service shop for the HTTP interface. The error of the query stays in a local
// object, and the caller sees the single "unavailable" error, also when there is no shop. The
// caller must Release the interface it gets.
IHTTP* CAppelPortWSDL::s_piGetIHTTP(CXError* pclErreur) {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    CXError clLocale(&gstMyModuleInfo4);
    void* p = piShop ? piShop->pQueryInterface(105, 10, 5, 1, L"HTTP", 4, &clLocale) : nullptr;
    if (!p && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_HTTP_INDISPONIBLE);
    return static_cast<IHTTP*>(p);
}

// Common to the immediate send and to the filling of a request object, so both produce the same
// address, body, headers and credentials. It works on the call and the generated headers without
// any network access.
bool CAppelPortWSDL::s_bPrepareRequeteHTTP(const CPortWSDL& clPort, const COperationWSDL& clOperation,
                                           CParametreAppelWebService& clAppel, const CReglagesRequeteWS* pstRequete,
                                           CParametresHTTPRequete& clRequete, CXError* pclErreur) {
    const CBindingWSDL* pclBinding = clPort.pclGetBinding();
    // The cast to unsigned makes negative transport values large, so one comparison leaves 0 and 1
    // as the accepted values.
    if (!pclBinding || static_cast<unsigned>(pclBinding->eGetTransport()) > 1) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_BINDING_HTTP);
        return false;
    }
    // The request and its headers: SOAPAction first (in the root part of a
    // multipart body), then the wsRequête's.
    CMTOMGenerator clGenerateur(clAppel, pstRequete);
    // Body and content type are taken from the header object below, so generation has to succeed
    // before clRequete is filled.
    if (!clGenerateur.bGenere(pclBinding, &clOperation, pclErreur)) return false;
    CWSEntetesHTTP* pclEntetes = clGenerateur.pclGetEntetes();

    // An address set on the call takes precedence over the port's location. With neither, the
    // address is empty rather than built from a null pointer.
    clRequete.m_sAdresse = !clAppel.m_sAdresse.empty()
                               ? clAppel.m_sAdresse
                               : std::wstring(clPort.vpwzGetLocation() ? clPort.vpwzGetLocation() : L"");
    clRequete.m_clCorps = pclEntetes->m_clCorps;
    // The default applies when generation left no content type; a multipart body needs its own
    // type kept, as it names the boundary.
    clRequete.m_sTypeContenu =
        pclEntetes->m_sTypeContenu.bEstVide() ? L"text/xml; charset=utf-8" : pclEntetes->m_sTypeContenu.pszGet();
    clRequete.m_sUtilisateur = clAppel.m_sUtilisateur;
    clRequete.m_sMotDePasse = clAppel.m_sMotDePasse;
    clRequete.m_nMethode = static_cast<uint32_t>(clAppel.m_nMethodeHTTP);
    clRequete.m_nAuthentification = static_cast<uint32_t>(clAppel.m_nAuthentification);
    clRequete.SetEntetes(pclEntetes);
    // The request settings are optional, and without them the certificate fields keep their
    // initial values.
    if (pstRequete) {
        clRequete.m_clCertificat = pstRequete->clCertificat;
        clRequete.m_sMotDePasseCertificat = pstRequete->sMotDePasseCertificat;
    }
    return true;
}

// Gives the SOAP request as bytes, with no HTTP settings and no multipart packaging. The binding
// check matches that of s_bPrepareRequeteHTTP, so both accept the same ports.
bool CAppelPortWSDL::s_bGenereRequeteAppelProcedureWSDL(const CPortWSDL& clPort, const COperationWSDL& clOperation,
                                                       CParametreAppelWebService& clAppel, CKLBIN& clRequete,
                                                       CXError* pclErreur) {
    const CBindingWSDL* pclBinding = clPort.pclGetBinding();
    if (!pclBinding || static_cast<unsigned>(pclBinding->eGetTransport()) > 1) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_BINDING_HTTP);
        return false;
    }
    // The generator also returns a SOAPAction, which goes no further than this function because no
    // header is produced here.
    std::wstring sSoapAction;
    return CRequeteSOAP::s_bGenereRequete(*pclBinding, clOperation, clAppel, clRequete, sSoapAction, pclErreur);
}

// Fills a request object for the caller to send later. A null object gives false without setting
// an error, and the test comes first so that no request is generated for nothing.
bool CAppelPortWSDL::s_bConstruitAppelProcedureWSDL(const CPortWSDL& clPort, const COperationWSDL& clOperation,
                                                   CParametreAppelWebService& clAppel,
                                                   const CReglagesRequeteWS* pstRequete, IHTTPRequete* piRequete,
                                                   CXError* pclErreur) {
    CParametresHTTPRequete clRequete;
    if (!piRequete || !s_bPrepareRequeteHTTP(clPort, clOperation, clAppel, pstRequete, clRequete, pclErreur))
        return false;
    piRequete->vRemplit(clRequete);
    // These two settings are not among the fields filled by the preparation, so they are applied
    // to the request object itself.
    piRequete->vSetIgnoreErreur(clAppel.m_nErreursAIgnorer);
    piRequete->vSetTimeOut(clAppel.m_nTimeOut);
    return true;
}

// Runs the whole exchange: prepare, send, collect, convert. Each exit after the HTTP interface is
// obtained releases it once.
bool CAppelPortWSDL::s_bAppelProcedureWSDL(const CPortWSDL& clPort, const COperationWSDL& clOperation,
                                           CParametreAppelWebService& clAppel, const CReglagesRequeteWS* pstRequete,
                                           CXError* pclErreur) {
    CParametresHTTPRequete clRequete;
    if (!s_bPrepareRequeteHTTP(clPort, clOperation, clAppel, pstRequete, clRequete, pclErreur)) return false;
    // Known to be non-null here, because the preparation refuses a port without a binding.
    const CBindingWSDL* pclBinding = clPort.pclGetBinding();

    // Sending, then the four results in the order body, status, content
    // type, header block.
    IHTTP* piHTTP = s_piGetIHTTP(pclErreur);
    if (!piHTTP) return false;
    piHTTP->SetIgnoreErreur(clAppel.m_nErreursAIgnorer);
    piHTTP->SetTimeOut(clAppel.m_nTimeOut);
    CReponseHTTPWS stReponse;
    // The service's last error has to be copied before Release, since it belongs to the service.
    // If it offers none, the "unavailable" error is used so that the caller still gets a reason.
    if (!piHTTP->bExecuteRequete(clRequete, 0, clAppel.piGetVM())) {
        if (pclErreur) {
            if (CXError* pcl = piHTTP->pclGetDerniereErreur())
                pclErreur->vCopy(pcl);
            else
                pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_HTTP_INDISPONIBLE);
        }
        piHTTP->Release();
        return false;
    }
    CAny cl;
    // The body is accepted as a binary buffer; a result of another type is passed over without an
    // error.
    if (piHTTP->bGetResultat(&cl, IHTTP::eRESULTAT_CORPS) && cl.nGetTypeCode() == ANYTYPE_KLBIN) {
        STManipAUB st{};
        cl.nGetManipAUB(&st);
        unsigned long n = 0;
        const unsigned char* p = st.pbyGetContenuUtile(n);
        if (p && n > 0) stReponse.clCorps = CKLBIN(p, static_cast<int>(n));
    }
    CAny clStatut;
    if (piHTTP->bGetResultat(&clStatut, IHTTP::eRESULTAT_STATUT)) {
        // A status of another type code, or one whose conversion gives a result above 99, leaves
        // nStatut as it was initialised.
        const int t = clStatut.nGetTypeCode();
        int n = 0;
        if ((t == 1 || t == 4 || t == 8) && clStatut.nGetINT(&n) <= 99) stReponse.nStatut = n;
    }
    CAny clType;
    if (piHTTP->bGetResultat(&clType, IHTTP::eRESULTAT_TYPE_CONTENU)) stReponse.sTypeContenu = sTexteLarge(clType);
    CAny clEntetesReponse;
    if (piHTTP->bGetResultat(&clEntetesReponse, IHTTP::eRESULTAT_ENTETES))
        stReponse.sEntetes = sTexteAnsi(clEntetesReponse);
    piHTTP->Release();
    // The result is kept while the headers are attached, so that nothing in that step can change
    // what the caller is told.
    const bool b = s_bConvertiReponseHTTP(*pclBinding, clOperation, stReponse, clAppel, pclErreur);
    // The answer's headers go with its bytes into the response object, when
    // the answer was read as SOAP.
    const CAny& clResultat = clAppel.m_clResultat;
    // Applies to a call without an appelant whose result is a non-null object; other results have
    // no response object to receive headers.
    if (!clAppel.piGetAppelant() && clResultat.nGetTypeCode() == CParametreAppelWebService::kTYPE_OBJET &&
        !clResultat.bIsNull()) {
        // A failure to obtain the response object is kept local: the headers are then left out and
        // the call's own result stands.
        CXError clLocale(&gstMyModuleInfo4);
        if (CReponseWS* pclReponse = clAppel.pclGetOrCreateWSReponse(&clLocale)) {
            // The new dictionary starts with a reference held here, and the response object is
            // obtained with one too. Both are given up once the headers are attached.
            auto* pclEntetes = new CDictionnaireEnteteHTTPWebService();
            pclEntetes->AjouteEntetesReponse(stReponse.sEntetes.data(), static_cast<int>(stReponse.sEntetes.size()));
            pclReponse->SetEntetesHTTP(pclEntetes);
            pclEntetes->vRelease();
            pclReponse->vRelease();
        }
    }
    return b;
}
