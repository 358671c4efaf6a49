// The Drive requests of the Google connection (API version 2, JSON): the
// file search by kind, folder and query, the resumable upload, the
// download to a file and the delete; and the free request, which sends a
// request the application composes with the connection's token. Every
// value of the search travels as the encoded "q" parameter, and titles
// placed inside the search text are escaped for its quoted values.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "base/abi/IJSON.h"
#include "base/abi/IKLTableau.h"
#include "base/errors/XError.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleDocument.h"
#include "connectors/oauth/HTTPRequete.h"

namespace {

// Error codes of the Drive methods. FICHIER_ABSENT, EXTENSION, LECTURE and ECRITURE carry the
// file's path as an argument for the message.
constexpr unsigned kERR_FICHIER_ABSENT = 600008;
constexpr unsigned kERR_EXTENSION = 600009;
constexpr unsigned kERR_LECTURE = 600010;
constexpr unsigned kERR_SERVICE = 600013;
constexpr unsigned kERR_SANS_IDENTIFIANT = 600044;
constexpr unsigned kERR_SANS_ADRESSE = 600051;
constexpr unsigned kERR_TELECHARGEMENT = 600052;
constexpr unsigned kERR_ECRITURE = 600053;

// This text and the two after it are rows of "or" terms without outer parentheses.
// GglListeDocument joins the rows asked for and sets one pair around the whole.
constexpr const wchar_t* kszTEXTES =
    L"mimeType='application/vnd.google-apps.document' or mimeType='application/vnd.oasis.opendocument.text' or "
    L"mimeType='application/vnd.openxmlformats-officedocument.wordprocessingml.document' or "
    L"mimeType='application/msword'";
constexpr const wchar_t* kszTABLEURS =
    L"mimeType='application/vnd.google-apps.spreadsheet' or mimeType='application/vnd.oasis.opendocument.spreadsheet' "
    L"or mimeType='application/vnd.ms-excel' or "
    L"mimeType='application/vnd.openxmlformats-officedocument.spreadsheetml.sheet'";
constexpr const wchar_t* kszPRESENTATIONS =
    L"mimeType='application/vnd.google-apps.presentation' or "
    L"mimeType='application/vnd.oasis.opendocument.presentation' or mimeType='application/vnd.ms-powerpoint' or "
    L"mimeType='application/vnd.openxmlformats-officedocument.presentationml.presentation'";

// The methods below add a path that begins with a slash, so the configured address must not end in
// one.
std::wstring sHote() {
    std::wstring s = GGL_pszGetAdresse(EAdresseGGL::Documents);
    while (!s.empty() && s.back() == L'/') s.pop_back();
    return s;
}
std::wstring sAdresseFichiers() { return sHote() + L"/drive/v2/files"; }
// With uploadType=resumable this address opens an upload session. The file's bytes do not go here
// but to the address that the session's answer gives.
std::wstring sAdresseEnvoi() {
    std::wstring s = GGL_pszGetAdresse(EAdresseGGL::Envoi);
    while (!s.empty() && s.back() == L'/') s.pop_back();
    return s + L"/upload/drive/v2/files?uploadType=resumable";
}

// Serves for file paths as well as request bodies, both of which are handled as UTF-8 bytes here.
std::string sEtroit(const std::wstring& s) { return COAuthTexte::s_sVersUTF8(s.c_str()); }

// A search of the file list; the answer, or an empty one when the
// execution left an error.
CHTTPResponse clRecherche(CGoogleConnexion& cl, IVM* piVM, const std::wstring& sQ, CXError* pclErreur) {
    // The status of the answer is not looked at here; both callers pass the answer to
    // s_piParseJSONResponse with 200 as the status they expect.
    const std::wstring sAdresse = sAdresseFichiers();
    CHTTPRequete clRequete(eSERVICE_DOCUMENTLIST, sAdresse.c_str(), eCT_JSON);
    clRequete.AjouteParametre(L"q", sQ.c_str());
    return cl.clExecuteRequeteCOM(piVM, clRequete, HTTPMETHOD_GET, pclErreur);
}

// A path segment: letters, digits, "-", "_" and "~" kept, every other
// UTF-8 byte as %XX (the dot included, so that ".." is no segment), so that
// an identifier can only name one file. The service's identifiers are made
// of letters, digits, "-" and "_" and go unchanged.
std::wstring sSegment(const wchar_t* psz) {
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring r;
    // For a.b/c the result is a%2Eb%2Fc: the byte 0x2E gives the digits 2 and E, 0x2F gives 2 and
    // F, so the slash cannot begin a further segment. The bytes are unsigned so that c >> 4 stays
    // between 0 and 15. Null gives an empty text.
    for (unsigned char c : COAuthTexte::s_sVersUTF8(psz ? psz : L"")) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '~') {
            r += static_cast<wchar_t>(c);
        } else {
            r += L'%';
            r += kHex[c >> 4];
            r += kHex[c & 15];
        }
    }
    return r;
}

}  // namespace

// Prepares a text for its place between single quotes in a Drive search: d'accord becomes
// d\'accord. The backslash is escaped as well, because one at the end of a title would otherwise
// cancel the closing quote. The result is not encoded for a URL, which is left to the request's
// parameters.
std::wstring CGoogleConnexion::s_sEchappeRecherche(const wchar_t* psz) {
    std::wstring s;
    for (; psz && *psz; ++psz) {
        if (*psz == L'\\' || *psz == L'\'') s += L'\\';
        s += *psz;
    }
    return s;
}

// Makes one document from each object in the items array of a file list. The caller must release
// the documents, as GglListeDocument and __czGetQueryIdDossiers do, while piRacine is not released
// here. A null root, or one without items, gives an empty vector.
std::vector<CGoogleDocument*> CGoogleConnexion::s_tabDocumentsDepuisJSON(IElementJSON* piRacine) {
    std::vector<CGoogleDocument*> tab;
    if (!piRacine) return tab;
    IObjetJSON* piObjet = piRacine->vpiGetObjet();
    if (!piObjet) return tab;
    for (int i = 0; i < piObjet->vnGetNbMembre(); ++i) {
        const wchar_t* pszNom = piObjet->vpszGetNomMembre(i);
        if (!pszNom || std::wstring(pszNom) != L"items") continue;
        IElementJSON* piItems = piObjet->vpiGetValeurMembre(i);
        // The array is null when items holds something else; the loop condition and the releases
        // below allow for that.
        ITableauJSON* piTableau = piItems ? piItems->vpiGetTableau() : nullptr;
        for (int j = 0; piTableau && j < piTableau->vnGetNbElement(); ++j) {
            IElementJSON* piElement = piTableau->vpiGetValeurElement(j);
            if (!piElement) continue;
            // An element that is not an object makes no document.
            if (piElement->veGetType() == JSONTYPE_OBJET) {
                CGoogleDocument* pcl = CGoogleDocument::s_pclCreeObjet(nullptr, nullptr);
                // The document is itself the visitor and takes its values from the element during
                // the walk, so the element can be released afterwards.
                piElement->veParcourt(*pcl);
                tab.push_back(pcl);
            }
            piElement->vRelease();
        }
        if (piTableau) piTableau->vRelease();
        if (piItems) piItems->vRelease();
        break;
    }
    piObjet->vRelease();
    return tab;
}

// Builds the condition that stands for the contents of the folders with a given title. Several
// folders may share a title in Drive, so they are looked up first and each one found adds an "in
// parents" term with its identifier. For one folder x titled T the result reads: (folder titled T
// or 'x' in parents) and (not a folder or title not T).
CXYString<wchar_t> CGoogleConnexion::__czGetQueryIdDossiers(const wchar_t* pszTitre, IVM* piVM, CXError* pclErreur) {
    const std::wstring sTitre = s_sEchappeRecherche(pszTitre);
    std::wstring sT = L"mimeType='application/vnd.google-apps.folder' and title='" + sTitre + L"'";
    // The lookup has its own error object. If it fails or finds no folder, no parents term is
    // added and the finished condition asks for a folder titled T that is not a folder titled T.
    // That matches nothing, so the list comes out empty and does not widen to the whole Drive.
    _CXErrorModule60 clRecherchePrivee;
    const CHTTPResponse clReponse = clRecherche(*this, piVM, sT, &clRecherchePrivee);
    if (!clRecherchePrivee.bEstErreur()) {
        _CXErrorModule60 clLecture;
        if (IElementJSON* pi = s_piParseJSONResponse(clReponse, &clLecture, 200)) {
            for (CGoogleDocument* pcl : s_tabDocumentsDepuisJSON(pi)) {
                sT += L" or '" + s_sEchappeRecherche(pcl->m_sIdentifiant.pszGet()) + L"' in parents";
                pcl->vRelease();
            }
            pi->vRelease();
        }
    }
    (void)pclErreur;
    // The last part takes out the named folder itself, which the first term let in, and leaves
    // what it contains.
    if (!sT.empty()) sT = L"(" + sT + L") and (mimeType!='application/vnd.google-apps.folder' or title!='" + sTitre + L"')";
    return CXYString<wchar_t>(sT.c_str());
}

// Searches Drive with one condition put together from kinds, folder and free query. nTypes is a
// set of bits: 1 for texts, 2 for spreadsheets, 4 for presentations and 8 for starred files; 0
// sets no limit. With 9, no folder and no query, q reads ((texts) and starred=true) and
// trashed=false.
IKLTableau* CGoogleConnexion::GglListeDocument(IVM* piVM, CXError* pclErreur, int nTypes, const wchar_t* pszDossier,
                                               const wchar_t* pszRequete) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!__bCheckAndLogService(eSERVICE_DOCUMENTLIST, piVM, pclErreur)) {
        _CXErrorModule60 clBrouillon;
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, CGoogleDocument::ms_piType);
    }
    std::wstring sA;
    const std::pair<int, const wchar_t*> kTypes[] = {{1, kszTEXTES}, {4, kszPRESENTATIONS}, {2, kszTABLEURS}};
    for (const auto& [nBit, psz] : kTypes) {
        if (!(nTypes & nBit)) continue;
        if (!sA.empty()) sA += L" or ";
        sA += psz;
    }
    // The parentheses hold the "or" terms together, so that an "and" added later applies to the
    // whole row of kinds.
    if (!sA.empty()) sA = L"(" + sA + L")";
    if (nTypes & 8) {
        if (!sA.empty()) sA += L" and ";
        sA += L"starred=true";
    }
    if (pszDossier && *pszDossier) {
        // The folder costs a request of its own, for its identifier, before the search itself is
        // sent.
        const CXYString<wchar_t> sF = __czGetQueryIdDossiers(pszDossier, piVM, pclErreur);
        if (sF.bEstVide()) {
            _CXErrorModule60 clBrouillon;
            return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, CGoogleDocument::ms_piType);
        }
        if (!sA.empty()) sA += L" and ";
        sA += L"(" + std::wstring(sF.pszGet()) + L")";
    }
    // The query is not escaped, since its quotes belong to the search syntax. Its own parentheses
    // keep an "or" inside it from setting aside the kinds and the folder.
    if (pszRequete && *pszRequete) sA = sA.empty() ? std::wstring(pszRequete) : L"(" + sA + L") and (" + pszRequete + L")";
    // Everything gathered so far is enclosed once more, so that trashed=false also applies to the
    // free query. With nothing gathered, trashed=false is the whole condition.
    if (!sA.empty()) sA = L"(" + sA + L") and ";
    sA += L"trashed=false";

    const CHTTPResponse clReponse = clRecherche(*this, piVM, sA, pclErreur);
    // A failed search or an unreadable answer gives null, unlike the failed service check above,
    // which gives an empty array.
    if (pclErreur->bEstErreur()) return nullptr;
    IElementJSON* pi = s_piParseJSONResponse(clReponse, pclErreur, 200);
    if (!pi) return nullptr;
    std::vector<CGoogleDocument*> tab = s_tabDocumentsDepuisJSON(pi);
    pi->vRelease();
    IKLTableau* piTableau = CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur, CGoogleDocument::ms_piType);
    bool bRempli = piTableau != nullptr;
    for (size_t i = 0; bRempli && i < tab.size(); ++i) {
        CAny clValeur;
        clValeur.__SetType(ANYTYPE_KLMOSA);
        clValeur.SetValue(tab[i]->pGetIObjetBase());
        // The first insertion that fails turns bRempli false and ends the loop; the documents not
        // yet placed are still released below.
        bRempli = piTableau->bSetElement(static_cast<int>(i), &clValeur, pclErreur);
    }
    // Gives back the references from s_tabDocumentsDepuisJSON whether or not the array was filled.
    // The documents placed live on through the array's own references.
    for (CGoogleDocument* pcl : tab) pcl->vRelease();
    if (!bRempli && piTableau) {
        piTableau->dwRelease();
        return nullptr;
    }
    return piTableau;
}

// Uploads a file in two steps: a POST with the title as JSON opens a session and announces the
// type and size, then a PUT sends the bytes to the address in the session's Location header. The
// file is held in memory as a whole. The local checks come first, so a missing file or an unknown
// extension causes neither of the two requests.
bool CGoogleConnexion::GglEnvoieDocument(IVM* piVM, CXError* pclErreur, const wchar_t* pszFichier) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!__bCheckAndLogService(eSERVICE_DOCUMENTLIST, piVM, pclErreur)) return false;
    const std::wstring sFichier = pszFichier ? pszFichier : L"";
    const std::filesystem::path chemin(sEtroit(sFichier));
    std::error_code ec;
    // The form with an error_code does not throw, so a path that cannot be examined counts as an
    // absent file. A folder is refused here as well.
    if (sFichier.empty() || !std::filesystem::is_regular_file(chemin, ec)) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_FICHIER_ABSENT, sFichier.c_str());
        return false;
    }
    const std::wstring sExtension = COAuthTexte::s_sDepuisUTF8(chemin.extension().string().data(), chemin.extension().string().size());
    // The type is decided by the extension alone, not by the content, and is announced in the POST
    // and repeated in the PUT.
    const eHTTPCONTENTTYPE eType = CHTTPRequete::s_eGetContentType(sExtension.c_str());
    if (eType == eCT_INCONNU) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_EXTENSION, sFichier.c_str());
        return false;
    }
    std::ifstream f(chemin, std::ios::binary);
    std::string sOctets;
    if (f) sOctets.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    // A stream that could not be opened is in its failed state without being at the end, and is
    // refused here. An empty file passes: its size is sent as 0 and the PUT gets no data.
    if (!f && !f.eof()) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_LECTURE, sFichier.c_str());
        return false;
    }
    const wchar_t* pszMIME = CHTTPRequete::s_pszGetMIMEType(eType);
    const std::wstring sTaille = std::to_wstring(sOctets.size());

    // The metadata: the name without its folder, escaped for JSON.
    const std::string sNom = chemin.filename().string();
    const std::wstring sNomLarge = COAuthTexte::s_sDepuisUTF8(sNom.data(), sNom.size());
    // A quote or a backslash in the file name would break the JSON string below, so the name is
    // escaped before it is placed there.
    const CXYString<wchar_t> sTitre = s_czEscapeJSON(CXYString<wchar_t>(sNomLarge.c_str()));
    const std::string sCorps = "{\"title\":\"" + sEtroit(sTitre.pszGet()) + "\"}";
    const std::wstring sAdresse = sAdresseEnvoi();
    CHTTPRequete clDebut(eSERVICE_DOCUMENTLIST, sAdresse.c_str(), eCT_JSON);
    clDebut.SetContentType(L"application/json; charset=UTF-8");
    clDebut.AjouteHeader(L"X-Upload-Content-Type", pszMIME);
    clDebut.AjouteHeader(L"X-Upload-Content-Length", sTaille.c_str());
    // The length is that of the UTF-8 body in bytes, taken after the conversion. For a.txt the
    // body is {"title":"a.txt"} and the header says 17.
    clDebut.AjouteHeader(L"Content-Length", std::to_wstring(sCorps.size()).c_str());
    clDebut.AjouteDonnees(sCorps.data(), sCorps.size());
    const CHTTPResponse clSession = clExecuteRequeteCOM(piVM, clDebut, HTTPMETHOD_POST, pclErreur);
    if (pclErreur->bEstErreur()) return false;
    if (clSession.eGetCodeRetour() != 200) {
        s_ErreurStatutHTTP(clSession, pclErreur);
        return false;
    }
    std::wstring sSession;
    if (!clSession.bExtraitEntete(L"Location", sSession) || sSession.empty()) {
        // A session without its address cannot receive the bytes.
        pclErreur->SetUserError(&gstMyModuleInfo60, 600003);
        return false;
    }
    // The session's address already names this upload, so it is used as received and nothing is
    // appended to it.
    CHTTPRequete clOctets(eSERVICE_DOCUMENTLIST, sSession.c_str(), eType);
    clOctets.AjouteHeader(L"Content-Length", sTaille.c_str());
    clOctets.AjouteHeader(L"Content-Type", pszMIME);
    if (!sOctets.empty()) clOctets.AjouteDonnees(sOctets.data(), sOctets.size());
    const CHTTPResponse clFin = clExecuteRequeteCOM(piVM, clOctets, HTTPMETHOD_PUT, pclErreur);
    if (pclErreur->bEstErreur()) return false;
    const int nCode = clFin.eGetCodeRetour();
    // Either status means that the bytes were accepted as a file; another one is reported by
    // s_ErreurStatutHTTP.
    if (nCode == 200 || nCode == 201) return true;
    s_ErreurStatutHTTP(clFin, pclErreur);
    return false;
}

// Downloads a document into the file pszChemin. The body is received in full before the disk is
// touched, so a request that fails leaves the target as it was. The order after that is temporary
// file, write, sync, close, rename; a failure in one of these steps gives kERR_ECRITURE and leaves
// no temporary file in use.
bool CGoogleConnexion::GglRecupereDocument(IVM* piVM, CXError* pclErreur, CGoogleDocument* pclDocument,
                                           const wchar_t* pszChemin) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!__bCheckAndLogService(eSERVICE_DOCUMENTLIST, piVM, pclErreur)) return false;
    if (!pclDocument || pclDocument->m_sURLTelechargement.bEstVide()) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_SANS_ADRESSE);
        return false;
    }
    CHTTPRequete clRequete(eSERVICE_DOCUMENTLIST, pclDocument->m_sURLTelechargement.pszGet(), eCT_TEXTE);
    const CHTTPResponse clReponse = clExecuteRequeteCOM(piVM, clRequete, HTTPMETHOD_GET, pclErreur);
    if (pclErreur->bEstErreur()) return false;
    CKLBIN clCorps;
    if (clReponse.eGetCodeRetour() != 200 || !clReponse.bGetMessage(clCorps)) {
        // The answer's text goes into the error beside the label of the status, so the service's
        // own explanation reaches the caller.
        CXYString<wchar_t> sCorps;
        clReponse.bGetMessage(sCorps);
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_TELECHARGEMENT,
                                CHTTPResponse::s_pszGetLibelle(clReponse.eGetCodeRetour()), sCorps.pszGet());
        return false;
    }
    const std::wstring sChemin = pszChemin ? pszChemin : L"";
    const std::filesystem::path cible(sEtroit(sChemin));
    std::error_code ec;
    // The outcome in ec is not looked at: when the folder could not be made, mkstemp fails on the
    // next step and the error is reported from there.
    if (!sChemin.empty() && cible.has_parent_path()) std::filesystem::create_directories(cible.parent_path(), ec);
    // The bytes go to a temporary file of the same folder, renamed over the
    // target once all are written: the old file stays until then.
    std::string sTemp = cible.string() + ".XXXXXX";
    // mkstemp replaces the six X in place, so sTemp afterwards holds the real name that rename and
    // unlink need. An empty path, or one that ends in a slash, has no file name; fd then stays -1
    // and the case is reported as a write error.
    int fd = sChemin.empty() || cible.filename().empty() ? -1 : mkstemp(sTemp.data());
    bool bEcrit = fd >= 0;
    const unsigned char* p = clCorps.pGetData();
    size_t nReste = static_cast<size_t>(clCorps.nGetSize());
    while (bEcrit && nReste > 0) {
        // write may take fewer bytes than it was given, so p and nReste advance by what it took,
        // and a call interrupted by a signal is repeated. An empty body skips the loop and yields
        // an empty file.
        const ssize_t n = write(fd, p, nReste);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            bEcrit = false;
            break;
        }
        p += n;
        nReste -= static_cast<size_t>(n);
    }
    if (fd >= 0) {
        // The file keeps the usual permissions of a new file.
        const mode_t nMasque = umask(0);
        umask(nMasque);
        fchmod(fd, 0666 & ~nMasque);
        // The bytes are synced before the rename, so the target's name is not given to a file
        // whose content has not reached the disk. These steps also run after a failed write, which
        // is how the descriptor gets closed.
        if (fsync(fd) != 0) bEcrit = false;
        if (close(fd) != 0) bEcrit = false;
    }
    // Both names lie in the same folder and so on the same file system, where rename replaces the
    // target in one step.
    if (bEcrit && std::rename(sTemp.c_str(), cible.c_str()) != 0) bEcrit = false;
    if (!bEcrit) {
        // fd is closed by now but still tells that mkstemp created a file; without that there is
        // nothing to remove.
        if (fd >= 0) unlink(sTemp.c_str());
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_ECRITURE, sChemin.c_str());
        return false;
    }
    return true;
}

bool CGoogleConnexion::GglSupprime(IVM* piVM, CXError* pclErreur, CGoogleDocument* pclDocument) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!__bCheckAndLogService(eSERVICE_DOCUMENTLIST, piVM, pclErreur)) return false;
    // Without an identifier the address would end in /files/ and name no single file, so the
    // request is not sent.
    if (!pclDocument || pclDocument->m_sIdentifiant.bEstVide()) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_SANS_IDENTIFIANT, 2);
        return false;
    }
    const std::wstring sAdresse = sAdresseFichiers() + L"/" + sSegment(pclDocument->m_sIdentifiant.pszGet());
    CHTTPRequete clRequete(eSERVICE_DOCUMENTLIST, sAdresse.c_str(), eCT_TEXTE);
    const CHTTPResponse clReponse = clExecuteRequeteCOM(piVM, clRequete, HTTPMETHOD_DELETE, pclErreur);
    if (pclErreur->bEstErreur()) return false;
    const int nCode = clReponse.eGetCodeRetour();
    // A delete normally answers 204, with no body; 200 is accepted as success too.
    if (nCode == 200 || nCode == 204) return true;
    s_ErreurStatutHTTP(clReponse, pclErreur);
    return false;
}

// Sends a request the application composed. An empty CKLBIN comes back after a failure and also
// for an answer without a body, so the result has to be read together with pclErreur.
CKLBIN CGoogleConnexion::GglRequete(IVM* piVM, CXError* pclErreur, int nService, const wchar_t* pszAdresse,
                                    const wchar_t* pszCorps, int nMethode) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    // nService follows the application's numbering and is translated first, since the service
    // check and the request both need the connection's own value.
    const int eService = __eGetServiceFromKL(nService);
    if (eService == eSERVICE_AUCUN) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_SERVICE, 2, nService);
        return CKLBIN();
    }
    if (!__bCheckAndLogService(eService, piVM, pclErreur)) return CKLBIN();
    // The content type follows from the service: JSON for the calendar and Drive, Atom for the
    // others.
    const bool bJSON = eService == eSERVICE_CALENDAR || eService == eSERVICE_DOCUMENTLIST;
    CHTTPRequete clRequete(static_cast<eSERVICESGOOGLE>(eService), pszAdresse ? pszAdresse : L"",
                           bJSON ? eCT_JSON : eCT_ATOM);
    // A null body adds no data, as suits a GET or a DELETE. Any other text is sent as UTF-8,
    // exactly as the application wrote it.
    if (pszCorps) {
        const std::string s = sEtroit(pszCorps);
        clRequete.AjouteDonnees(s.data(), s.size());
    }
    HTTPMethod eMethode;
    // The values are single codes and not bits to combine: 2 is POST and 4 is PUT, but 6 is
    // neither and sends no request.
    switch (nMethode) {
        case 1: eMethode = HTTPMETHOD_GET; break;
        case 2: eMethode = HTTPMETHOD_POST; break;
        case 4: eMethode = HTTPMETHOD_PUT; break;
        case 8: eMethode = HTTPMETHOD_DELETE; break;
        default: return CKLBIN();
    }
    CSimpleBuffer clSortie;
    if (!vbRequete(piVM, clRequete, eMethode, &clSortie, pclErreur)) return CKLBIN();
    // The size is tested before the buffer is used, so an answer without bytes gives an empty
    // CKLBIN and its pointer is not touched.
    if (clSortie.nGetSize() == 0) return CKLBIN();
    return CKLBIN(static_cast<const unsigned char*>(clSortie.pGetBuffer()), static_cast<int>(clSortie.nGetSize()));
}
