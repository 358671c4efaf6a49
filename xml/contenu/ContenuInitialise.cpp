/*
 * Turns a value into content, either as bytes in memory or as a file on disk that holds them. Both
 * routes first have eGetOrigineEffective settle whether the value is the content itself, a file
 * name or an address, then call the loader for that origin. Files come from the disk or from the
 * virtual machine's data service, addresses from an HTTP service that is obtained on first need
 * and kept until destruction. Failures end up in m_clErreur, which vbChargeMemoire and
 * vpiChargeFichier clear before they start.
 */
#include "xml/contenu/ContenuInitialise.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/abi/IHTTP.h"
#include "base/abi/IVMData.h"
#include "base/abi/VMServices.h"
#include "base/files/DiskFile.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"

namespace {

// A name longer than this is content, never a path.
constexpr int kLONGUEUR_CHEMIN_MAX = 259;
// Room of a full path, terminator included.
constexpr unsigned kTAILLE_CHEMIN = 261;
// Element kinds of the data service's file request.
constexpr int kTYPE_FICHIER = 0;
constexpr int kTYPE_WSDL = 22;
constexpr int kTYPE_XSD = 24;
// Asked for last, when both kTYPE_WSDL and the plain file name have failed.
constexpr int kTYPE_WSDL_2 = 27;
// Field at offset 36 when a path buffer is given for the path found.
constexpr int kTAILLE_CHEMIN_DEMANDEE = 2048;

bool bCommenceParSansCasse(const wchar_t* psz, const wchar_t* pszDebut) {
    for (; *pszDebut; ++psz, ++pszDebut)
        if (!*psz || std::towlower(*psz) != *pszDebut) return false;
    return true;
}

bool bEstAdresse(const wchar_t* psz) {
    return bCommenceParSansCasse(psz, L"http://") || bCommenceParSansCasse(psz, L"https://");
}

// The last part of a path (after its last slash or backslash) has the
// extension ".xsd", whatever its letter case.
bool bExtensionXSD(const wchar_t* pszChemin) {
    // The separator is looked for before the dot, so a dot in a folder's name does not count:
    // "schemas\Client.XSD" is accepted, "v1.xsd\client" has no extension and is refused.
    std::wstring s(pszChemin);
    for (wchar_t& c : s)
        if (c == L'\\') c = L'/';
    const size_t nSep = s.find_last_of(L'/');
    const std::wstring sNom = nSep == std::wstring::npos ? s : s.substr(nSep + 1);
    const size_t nPoint = sNom.find_last_of(L'.');
    if (nPoint == std::wstring::npos) return false;
    const std::wstring sExt = sNom.substr(nPoint);
    // The length is tested first, which keeps the indexed reads inside the string when the
    // extension is shorter.
    return sExt.size() == 4 && sExt[0] == L'.' && std::towlower(sExt[1]) == L'x' && std::towlower(sExt[2]) == L's' &&
           std::towlower(sExt[3]) == L'd';
}

// The value becomes a binary value holding the bytes.
void SetBinaire(CAny& clSortie, const CKLBIN& clDonnees) {
    CKLBIN cl(clDonnees);
    clSortie.__SetType(ANYTYPE_KLBIN);
    clSortie.SetValue(&cl);
}

}  // namespace

// ---- CContenuFichier ----

CContenuFichier::CContenuFichier() : CKVUnknown(1) {}

// Deletes only a file made by bEcritTemporaire; one named through SetFichier belongs to the user
// and stays. A failed deletion is dropped, since the object that would report it is going away.
CContenuFichier::~CContenuFichier() {
    if (m_bSupprimeALaLiberation && !m_sNomFichier.bEstVide()) {
        CXErrorModule clIgnore;
        CDiskFile::bDelete(m_sNomFichier.pszGet(), &clIgnore);
    }
}

const wchar_t* CContenuFichier::vpszGetNomFichier() { return m_sNomFichier.pszGet(); }

// Tells whether a name is held and does not look at the disk. The name is empty when the user's
// file did not exist or the temporary one could not be written.
int CContenuFichier::vbFichierValide() { return !m_sNomFichier.bEstVide(); }

void CContenuFichier::SetFichier(const wchar_t* pszNom) {
    m_sNomFichier = pszNom;
    m_bSupprimeALaLiberation = 0;
}

// Leaves the object either owning a complete temporary file or with no name at all. Empty content
// skips the write loop and gives an empty file, which is a success.
bool CContenuFichier::bEcritTemporaire(const unsigned char* pbyDonnees, size_t nTaille) {
    wchar_t szNom[kTAILLE_CHEMIN] = {};
    bool bOk = CDiskFile::bGetTempName(szNom, L"CFT", &m_clErreur);
    if (bOk) {
        // The name is the file's from now on: it is deleted with this object.
        m_sNomFichier = szNom;
        m_bSupprimeALaLiberation = 1;
        CDiskFile clFichier;
        bOk = clFichier.bOpen(szNom, IXStream::eACCESS_WRITE, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_CREATE,
                              IXStream::eFLAG_NONE, nullptr);
        // Written in pieces: the file layer counts in 32 bits.
        size_t nFait = 0;
        while (bOk && nFait < nTaille) {
            // At most 1 GiB at a time: 2.5 GiB goes out as 1, 1 and 0.5 GiB, and each count fits
            // the 32 bits of the file layer.
            const uint32_t nMorceau = static_cast<uint32_t>(std::min<size_t>(nTaille - nFait, 1u << 30));
            uint32_t nEcrit = 0;
            // A write that reports success but stores fewer bytes than asked counts as a failure.
            bOk = clFichier.bWrite(pbyDonnees + nFait, nMorceau, &nEcrit) && nEcrit == nMorceau;
            nFait += nEcrit;
        }
        // Copied before the file is closed and deleted, so that what is kept is the error of the
        // opening or the write.
        if (!bOk && clFichier.pclGetXError()) m_clErreur.vCopy(clFichier.pclGetXError());
        clFichier.Close();
        if (!bOk) {
            // A separate error object, so that a failed deletion cannot replace the first error.
            CXErrorModule clIgnore;
            CDiskFile::bDelete(szNom, &clIgnore);
        }
    }
    // Forgetting the name makes vbFichierValide answer 0 and keeps the destructor from deleting
    // the file a second time.
    if (!bOk) {
        m_sNomFichier = static_cast<const wchar_t*>(nullptr);
        m_bSupprimeALaLiberation = 0;
    }
    return bOk;
}

// ---- CContenuInitialise ----

CContenuInitialise::CContenuInitialise() : CKVUnknown(1) {}

// Gives back the HTTP service that __bChargeAdresse obtained; it is null when no address was ever
// loaded.
CContenuInitialise::~CContenuInitialise() {
    if (m_piHTTP) m_piHTTP->Release();
}

CXYString<wchar_t> CContenuInitialise::s_sTexteValeur(const STManipAUB& stValeur) {
    CXYString<wchar_t> s;
    // A value without data gives an empty string, whatever its kind.
    if (!stValeur.pData) return s;
    switch (stValeur.nType) {
    case STManipAUB::TYPE_CHAINE_UNICODE:
        s.nAffecteConversion(stValeur.pszGetStringW(), stValeur.nGetLongueur());
        break;
    case STManipAUB::TYPE_BINAIRE: {
        // A binary value has no text of its own: its bytes are read as
        // UTF-8, as many as it holds.
        unsigned long n = 0;
        const unsigned char* p = stValeur.pbyGetContenuUtile(n);
        s.nAffecteUTF8(reinterpret_cast<const char*>(p), static_cast<int>(n));
        break;
    }
    // Any other kind is read as single-byte text in the current code page, so the result for
    // accented letters depends on that setting, unlike the two cases above.
    default: {
        CXYString<char> sA;
        sA.nAffecteConversion(stValeur.pszGetStringA(), stValeur.nGetLongueur());
        s.nAffecteConversionExplicite(sA, STR_nGetCurrentCodePage());
        break;
    }
    }
    return s;
}

// Returns an int and not the enumeration, because -1 stands for an unknown origin. Callers need
// only test the result: the error is already set.
int CContenuInitialise::eGetOrigineEffective(const STManipAUB& stValeur, eORIGINE eOrigine) {
    // The cast lets a number outside the enumeration reach the default case.
    switch (static_cast<int>(eOrigine)) {
    case eORIGINE_CONTENU:
    case eORIGINE_FICHIER:
    case eORIGINE_URL: return eOrigine;
    case eORIGINE_DEVINE: {
        const CXYString<wchar_t> s = s_sTexteValeur(stValeur);
        // Tested before the length, so an address longer than 259 characters is still an address.
        if (bEstAdresse(s.pszGet())) return eORIGINE_URL;
        // 259 characters may still be a path, 260 are content; the disk is then not consulted.
        if (s.nGetLength() > kLONGUEUR_CHEMIN_MAX) return eORIGINE_CONTENU;
        CXErrorModule clIgnore;
        // The disk decides between name and content. The name of a missing file is thus taken as
        // content, with no error, and so is an empty value.
        if (!s.bEstVide() && CDiskFile::bIsAFile(s.pszGet(), &clIgnore)) return eORIGINE_FICHIER;
        return eORIGINE_CONTENU;
    }
    default:
        m_clErreur.SetUserError(KLL_pstGetMyModuleInfo(), nERR_ORIGINE_INCONNUE, static_cast<int>(eOrigine));
        return -1;
    }
}

CXYString<wchar_t> CContenuInitialise::czGetCheminFichierOrigine(const STManipAUB& stValeur, eORIGINE eOrigine,
                                                                 bool bComplet) {
    CXYString<wchar_t> s;
    if (eGetOrigineEffective(stValeur, eOrigine) != eORIGINE_FICHIER) return s;
    s = s_sTexteValeur(stValeur);
    if (bComplet) {
        wchar_t szComplet[kTAILLE_CHEMIN] = {};
        const unsigned n = CDiskFile::GetFullPathName(s.pszGet(), kTAILLE_CHEMIN - 1, szComplet, nullptr);
        // The full path is taken only for an answer from 1 to 259, which fits the buffer;
        // otherwise the name stays as the value gave it.
        if (n > 0 && n < kTAILLE_CHEMIN - 1) s = szComplet;
    }
    return s;
}

CXYString<wchar_t> CContenuInitialise::czGetURIOrigine(const STManipAUB& stValeur, eORIGINE eOrigine) {
    const int e = eGetOrigineEffective(stValeur, eOrigine);
    // Returned as written: a file name is neither completed nor given a scheme. Content has no
    // address and gives an empty string.
    if (e == eORIGINE_FICHIER || e == eORIGINE_URL) return s_sTexteValeur(stValeur);
    return CXYString<wchar_t>();
}

int CContenuInitialise::vbChargeMemoire(const STManipAUB& stValeur, eORIGINE eOrigine, IVMData* piVMData,
                                        void* pContexte, ILibShop* piBoutique, CAny& clSortie,
                                        eOptionOuverture eOption) {
    m_clErreur.RAZ();
    return __bChargeMemoire(stValeur, eOrigine, piVMData, pContexte, piBoutique, clSortie, eOption);
}

bool CContenuInitialise::bChargeMemoireHorsKVL(const STManipAUB& stValeur, eORIGINE eOrigine, ILibShop* piBoutique,
                                               CAny& clSortie) {
    // With no data service to ask, a file is read straight from the disk.
    return __bChargeMemoire(stValeur, eOrigine, nullptr, nullptr, piBoutique, clSortie, eOUVERTURE_DISQUE);
}

bool CContenuInitialise::__bChargeMemoire(const STManipAUB& stValeur, int eOrigine, IVMData* piVMData,
                                          void* pContexte, ILibShop* piBoutique, CAny& clSortie, unsigned eOption) {
    // An unknown origin comes back as -1 and falls to the default case, with the error already
    // set.
    switch (eGetOrigineEffective(stValeur, static_cast<eORIGINE>(eOrigine))) {
    case eORIGINE_CONTENU: {
        // A copy of the value with its own kind.
        unsigned long n = 0;
        const unsigned char* p = stValeur.pbyGetContenuUtile(n);
        if (stValeur.nType == STManipAUB::TYPE_CHAINE_UNICODE) {
            clSortie.__SetType(ANYTYPE_KLDSTRW);
            if (n > 0) {
                // The counted buffer is shared (one more reference), not
                // copied: nothing changes it, and a long text is not copied
                // whole.
                CXYString<wchar_t> sPartage;
                // This reference is the one sPartage gives up when it is destroyed. Without it the
                // caller's value would lose its own and could be left with a freed buffer.
                CXYString<wchar_t>::s_AddRef(stValeur.pData);
                sPartage.Attache(static_cast<wchar_t*>(const_cast<void*>(stValeur.pData)));
                clSortie.SetValue(&sPartage);
            } else {
                clSortie.SetValue(p, static_cast<TAILLEANY>(n));
            }
        } else if (stValeur.nType == STManipAUB::TYPE_BINAIRE) {
            SetBinaire(clSortie, CKLBIN(p, static_cast<int>(n)));
        } else {
            clSortie.__SetType(ANYTYPE_KLDSTRA);
            clSortie.SetValue(p, static_cast<TAILLEANY>(n));
        }
        return true;
    }
    case eORIGINE_FICHIER:
        // The temporary string lives until the end of the whole expression, so its pointer stays
        // valid during the call.
        return __bChargeFichier(s_sTexteValeur(stValeur).pszGet(), piVMData, pContexte, clSortie, eOption);
    case eORIGINE_URL: {
        CKLBIN clCorps;
        if (!__bChargeAdresse(s_sTexteValeur(stValeur).pszGet(), piBoutique, clCorps)) return false;
        SetBinaire(clSortie, clCorps);
        return true;
    }
    default: return false;
    }
}

bool CContenuInitialise::__bChargeFichierDisque(const wchar_t* pszNom, CAny& clSortie) {
    CKLBIN clDonnees;
    CDiskFile clFichier;
    bool bOk = clFichier.bOpen(pszNom, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                               IXStream::eFLAG_NONE, nullptr);
    if (bOk) {
        const int64_t nTaille = clFichier.oGetSize();
        // The binary type counts in int, so a file of 2147483648 bytes is refused. An empty file
        // passes both tests and gives an empty binary value.
        if (nTaille < 0 || nTaille > INT32_MAX) {
            bOk = false;
        } else if (nTaille > 0) {
            // Assigning from null only makes room for nTaille bytes; the read then fills them, and
            // a short read is a failure.
            bOk = clDonnees.nAssign(nullptr, static_cast<int>(nTaille)) == 0 && clDonnees.nGetSize() == nTaille;
            uint32_t nLu = 0;
            bOk = bOk && clFichier.bRead(clDonnees.pGetBuffer(), static_cast<uint32_t>(nTaille), &nLu) &&
                  nLu == static_cast<uint32_t>(nTaille);
        }
    }
    if (!bOk) {
        if (clFichier.pclGetXError()) m_clErreur.vCopy(clFichier.pclGetXError());
        // A file that cannot be read leaves the call able to go on.
        if (m_clErreur.eGetErrorLevel() == ERRORLEVEL_FATALE) m_clErreur.SetErrorLevel(ERRORLEVEL_NONFATALE);
        return false;
    }
    clFichier.Close();
    SetBinaire(clSortie, clDonnees);
    return true;
}

bool CContenuInitialise::__bRequeteVM(IVMData* piVMData, STVMDataRequeteFichier& stRequete) {
    CXError* pclErreur = piVMData->pclChargeFichier(&stRequete);
    // Null from the service means success. An error it returns is copied here and not released.
    if (!pclErreur) return true;
    m_clErreur.vCopy(pclErreur);
    return false;
}

bool CContenuInitialise::__bChargeFichier(const wchar_t* pszNom, IVMData* piVMData, void* pContexte,
                                          CAny& clSortie, unsigned eOption) {
    // The disk is used when there is no service or when the caller asks for it; other files go
    // through the virtual machine.
    if (!piVMData || (eOption & eOUVERTURE_DISQUE)) return __bChargeFichierDisque(pszNom, clSortie);

    CKVBuffer clOctets;
    auto requete = [&](const wchar_t* pszElement, const wchar_t* pszFichier, int nType, wchar_t* pszChemin,
                       int nTailleChemin) {
        // Emptied before each attempt, so that bytes left by a failed one are not mixed with the
        // next answer.
        clOctets.ClearAll();
        STVMDataRequeteFichier st;
        st.pszElement = pszElement;
        st.pszFichier = pszFichier;
        st.nTypeElement = nType;
        st.pclSortie = &clOctets;
        st.nTailleChemin = nTailleChemin;
        st.pContexte = pContexte;
        st.pszChemin = pszChemin;
        return __bRequeteVM(piVMData, st);
    };

    bool bOk = false;
    if (eOption & eOUVERTURE_WSDL) {
        // Three attempts, ending at the first that succeeds: the name as a WSDL element, as a
        // file, then as the second WSDL kind. If all fail, the last error stays.
        bOk = requete(pszNom, nullptr, kTYPE_WSDL, nullptr, 0) || requete(nullptr, pszNom, kTYPE_FICHIER, nullptr, 0) ||
              requete(pszNom, nullptr, kTYPE_WSDL_2, nullptr, 0);
    } else if (eOption & eOUVERTURE_XSD) {
        wchar_t szChemin[kVMDATA_TAILLE_CHEMIN] = {};
        // An element of the schema kind is taken whatever its path. The path matters only for the
        // wider searches that follow, which can find any sort of file.
        if (requete(pszNom, nullptr, kTYPE_XSD, szChemin, kTAILLE_CHEMIN_DEMANDEE)) {
            bOk = true;
        } else if (requete(pszNom, nullptr, kTYPE_FICHIER, szChemin, kTAILLE_CHEMIN_DEMANDEE) ||
                   requete(nullptr, pszNom, kTYPE_FICHIER, szChemin, kTAILLE_CHEMIN_DEMANDEE)) {
            // Found under the name: only a schema file is taken, and
            // another file is no error.
            szChemin[kVMDATA_TAILLE_CHEMIN - 1] = 0;
            // Asking for "Client" may find "Client.xml", for instance. The result is then false
            // with no error set, so a caller must not count on an error after each failure.
            if (!bExtensionXSD(szChemin)) {
                m_clErreur.RAZ();
                return false;
            }
            bOk = true;
        } else {
            const size_t n = std::wcslen(pszNom);
            // Last attempt, for a name given without its extension: "Client" is looked for as
            // "Client.xsd". A name already ending in ".xsd" is not tried again.
            if (n < 4 || std::wcscmp(pszNom + n - 4, L".xsd") != 0) {
                const std::wstring sAvecExtension = std::wstring(pszNom) + L".xsd";
                bOk = requete(nullptr, sAvecExtension.c_str(), kTYPE_FICHIER, szChemin, 0);
            }
        }
    } else {
        bOk = requete(nullptr, pszNom, kTYPE_FICHIER, nullptr, 0);
    }
    if (!bOk) return false;
    // The bytes of the answer, as they are.
    m_clErreur.RAZ();
    SetBinaire(clSortie, CKLBIN(clOctets.pbyGetData(), static_cast<int>(clOctets.nGetSize())));
    return true;
}

bool CContenuInitialise::__bChargeAdresse(const wchar_t* pszAdresse, ILibShop* piBoutique, CKLBIN& clCorps) {
    // Asked for once and reused for later addresses. In the query, 105 and 10 designate the
    // service, 5 and 1 are the version wanted and the oldest accepted, and 4 is the calling
    // module.
    if (!m_piHTTP) {
        // The same request as the XML manager's.
        void* p = piBoutique ? piBoutique->pQueryInterface(105, 10, 5, 1, L"HTTP", 4, &m_clErreur) : nullptr;
        m_piHTTP = static_cast<IHTTP*>(p);
        if (!m_piHTTP) {
            // An error the shop reported itself, such as a service that is too old, is more
            // precise and is kept. The general one covers a missing shop or a silent refusal.
            if (!m_clErreur.bEstErreur()) m_clErreur.SetUserError(KLL_pstGetMyModuleInfo(), nERR_HTTP_INDISPONIBLE);
            return false;
        }
    }
    m_piHTTP->SetIgnoreErreur(nHTTP_IGNORE_ERREUR);
    CAny clCorpsValeur;
    if (m_piHTTP->bRequeteAdresse(pszAdresse, nullptr, 0, nullptr, nullptr, 0, 0, nullptr, nullptr) &&
        m_piHTTP->bGetResultat(&clCorpsValeur, IHTTP::eRESULTAT_CORPS)) {
        // The status is not examined: an error page is content too.
        STManipAUB st{};
        // A result of any other kind counts as an empty body, and the load still succeeds.
        if (clCorpsValeur.nGetManipAUB(&st) == 0 && st.nType == STManipAUB::TYPE_BINAIRE) {
            unsigned long n = 0;
            const unsigned char* p = st.pbyGetContenuUtile(n);
            clCorps = CKLBIN(p, static_cast<int>(n));
        } else {
            clCorps = CKLBIN();
        }
        return true;
    }
    if (CXError* pcl = m_piHTTP->pclGetDerniereErreur()) m_clErreur.vCopy(pcl);
    return false;
}

IContenuFichier* CContenuInitialise::vpiChargeFichier(const STManipAUB& stValeur, eORIGINE eOrigine,
                                                      ILibShop* piBoutique) {
    m_clErreur.RAZ();
    const int e = eGetOrigineEffective(stValeur, eOrigine);
    // An unknown origin ends here, before anything is allocated.
    if (e < 0) return nullptr;
    auto* pclFichier = new CContenuFichier;
    if (e == eORIGINE_FICHIER) {
        const CXYString<wchar_t> sNom = s_sTexteValeur(stValeur);
        CXErrorModule clIgnore;
        // A missing file is not an error: the object is returned without a name, and
        // vbFichierValide tells the caller.
        pclFichier->SetFichier(CDiskFile::bExist(sNom.pszGet(), &clIgnore) ? sNom.pszGet() : nullptr);
    } else if (e == eORIGINE_URL) {
        CKLBIN clCorps;
        if (!__bChargeAdresse(s_sTexteValeur(stValeur).pszGet(), piBoutique, clCorps)) {
            // Drops the only reference, which destroys the object; the download's error is already
            // in m_clErreur.
            pclFichier->vRelease();
            return nullptr;
        }
        // The result is not tested here because a failure is also recorded in the object's own
        // error, examined below.
        pclFichier->bEcritTemporaire(clCorps.pGetData(), static_cast<size_t>(clCorps.nGetSize()));
    } else {
        unsigned long n = 0;
        const unsigned char* p = stValeur.pbyGetContenuUtile(n);
        // The bytes are written as the value holds them, with no change of encoding.
        pclFichier->bEcritTemporaire(p, n);
    }
    // After a failed write the object is still returned, nameless, with its error copied here.
    // Null is kept for an unknown origin or a failed download, so a caller has to check the file
    // as well as the pointer, then release the object.
    if (pclFichier->vrclGetErreur().bEstErreur()) m_clErreur.vCopy(&pclFichier->vrclGetErreur());
    return pclFichier;
}
