/*
 * Reads and writes replica description files, which hold keys in sections: MAIN, then one RA_n
 * section per subscriber in a master, or a single RAData section in a subscriber. Loading turns
 * the user's path into a file name, checks the type stored in the file, then fills the object.
 * Creation starts with _bCreateRPLFileBase, writes the remaining keys to the temporary file and
 * ends with _bValideCreation, which publishes or removes it. The numeric identifier links a
 * subscriber's own file to its entry in the master.
 */
#include "replication/entry/ReplicaRPL.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/errors/XError.h"
#include "base/system/ProfileString.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/InfoReplication.h"
#include "replication/entry/ModuleRPL.h"

namespace {

constexpr const wchar_t* SECTION_MAIN = L"MAIN";
constexpr const wchar_t* SECTION_RADATA = L"RAData";
// A master file announcing more subscribers than this is refused: each entry
// is read from the file, and a damaged count must not make the read endless.
constexpr int NB_ABONNES_MAX = 10000;

// A null text gives an empty string. U+00E9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29,
// that is C3 A9.
std::string sUTF8(const wchar_t* psz) {
    std::string s;
    if (!psz) return s;
    for (; *psz; ++psz) {
        char ac[8];
        wchar_t w = *psz;
        // Encoded by hand: the file names are handed to the system in UTF-8
        // whatever the process locale.
        uint32_t c = static_cast<uint32_t>(w);
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            ac[0] = static_cast<char>(0xC0 | (c >> 6));
            ac[1] = static_cast<char>(0x80 | (c & 0x3F));
            s.append(ac, 2);
        } else if (c < 0x10000) {
            ac[0] = static_cast<char>(0xE0 | (c >> 12));
            ac[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            ac[2] = static_cast<char>(0x80 | (c & 0x3F));
            s.append(ac, 3);
        } else {
            ac[0] = static_cast<char>(0xF0 | ((c >> 18) & 0x07));
            ac[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            ac[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            ac[3] = static_cast<char>(0x80 | (c & 0x3F));
            s.append(ac, 4);
        }
    }
    return s;
}

// The lead byte tells how many continuation bytes follow: C3 A9 gives (3 << 6) | 0x29 = 0xE9. The
// pointer must not be null.
CTString sDepuisUTF8(const char* psz) {
    CTString s;
    std::wstring w;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(psz);
    while (*p) {
        uint32_t c = *p++;
        int n = 0;
        if (c >= 0xF0) { c &= 0x07; n = 3; }
        else if (c >= 0xE0) { c &= 0x0F; n = 2; }
        else if (c >= 0xC0) { c &= 0x1F; n = 1; }
        // The test on the top bits also fails on the terminating zero, so a sequence cut short
        // stops there and the read does not run past the end.
        for (; n > 0 && (*p & 0xC0) == 0x80; --n) c = (c << 6) | (*p++ & 0x3F);
        w += static_cast<wchar_t>(c);
    }
    s.Set(w.c_str());
    return s;
}

// True for a directory as well as for a file.
bool bExiste(const wchar_t* pszChemin) {
    struct stat st;
    return stat(sUTF8(pszChemin).c_str(), &st) == 0;
}

bool bRepertoireExiste(const std::string& s) {
    struct stat st;
    return stat(s.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates every missing directory of the path.
bool bCreeRepertoires(const std::string& sRep) {
    // An empty path means that there is nothing to create, which also ends the recursion.
    if (sRep.empty() || bRepertoireExiste(sRep)) return true;
    // Parents come first: "/a/b" calls itself for "/a", where the separator is at position 0 and
    // the recursion stops.
    size_t n = sRep.find_last_of('/');
    if (n != std::string::npos && n > 0 && !bCreeRepertoires(sRep.substr(0, n))) return false;
    // EEXIST counts as success, because another process may create the directory between the test
    // and this call.
    return mkdir(sRep.c_str(), 0777) == 0 || errno == EEXIST;
}

// Both forms are accepted, since stored paths may come from either kind of system.
bool bSeparateur(wchar_t c) { return c == L'/' || c == L'\\'; }

// Position of the last separator, -1.
long nDernierSeparateur(const std::wstring& s) {
    for (long i = static_cast<long>(s.size()) - 1; i >= 0; --i)
        if (bSeparateur(s[static_cast<size_t>(i)])) return i;
    // With -1, the callers' nSep + 1 is 0 and the whole text is taken as the name.
    return -1;
}

// On failure the string is untouched and errno still tells why, which the callers put into their
// error.
bool bRepertoireCourant(std::wstring& s) {
    char ac[4096];
    if (!getcwd(ac, sizeof ac)) return false;
    s = sDepuisUTF8(ac).pszGet();
    return true;
}

// The user error is set first and the system code and tag are added to it. A zero nErrno means no
// system cause. Callers pass errno as saved before any clean-up that could change it.
void SetErreur(CXError& clErreur, unsigned nCode, const wchar_t* pszArg, const wchar_t* pszTag, int nErrno = 0) {
    clErreur.SetUserError(&gstMyModuleInfo18, nCode, pszArg ? pszArg : L"");
    if (nErrno) clErreur.SetSystemErrorParam(nErrno);
    if (pszTag && *pszTag) clErreur.AddDebugMessageNoFormat(pszTag);
}

bool bEgalI(const std::wstring& a, const wchar_t* b) { return wcscasecmp(a.c_str(), b) == 0; }

// Indexes start at 0 in memory and at 1 in the file: index 0 is section RA_1.
CTString sSectionRA(int nIndice) {
    CTString s(L"RA_");
    s.AddI4(nIndice + 1);
    return s;
}

}  // namespace

// ---- One-value helpers ----

int _nGetValFromFile(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle) {
    // Narrows the 64-bit reading to int, so it suits only keys that hold 32-bit values.
    return static_cast<int>(_llGetValFromFile(pszChemin, pszSection, pszCle));
}

// A missing file, section or key gives the empty default and so reads as 0, which cannot be told
// from a stored 0. Digits followed by other text give the leading number.
int64_t _llGetValFromFile(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle) {
    wchar_t ac[256];
    ac[0] = 0;
    GetPrivateProfileStringW(pszSection, pszCle, L"", ac, 256, pszChemin);
    return static_cast<int64_t>(wcstoll(ac, nullptr, 10));
}

// Makes a text fit on the single line of a key: a tab, then "b", then CR LF becomes "<TAB>b<RC>".
// Only the CR LF pair is replaced; a CR or LF on its own stays.
CTString RPL_sEchappe(const wchar_t* pszTexte) {
    std::wstring s;
    for (const wchar_t* p = pszTexte ? pszTexte : L""; *p; ++p) {
        if (*p == L'\t') s += L"<TAB>";
        else s += *p;
    }
    std::wstring r;
    for (size_t i = 0; i < s.size(); ++i) {
        // The bound is tested before looking ahead, and the extra increment skips the LF of the
        // pair.
        if (s[i] == L'\r' && i + 1 < s.size() && s[i + 1] == L'\n') {
            r += L"<RC>";
            ++i;
        } else {
            r += s[i];
        }
    }
    return CTString(r.c_str());
}

// Reverses RPL_sEchappe, one marker after the other. A null text gives an empty one.
CTString RPL_sDesechappe(const wchar_t* pszTexte) {
    std::wstring s(pszTexte ? pszTexte : L"");
    auto remplace = [](std::wstring& t, const std::wstring& a, const std::wstring& b) {
        std::wstring r;
        size_t i = 0;
        for (;;) {
            size_t j = t.find(a, i);
            if (j == std::wstring::npos) break;
            r.append(t, i, j - i);
            r += b;
            i = j + a.size();
        }
        // Adds what follows the last marker, or the whole text when there was none.
        r.append(t, i, std::wstring::npos);
        t.swap(r);
    };
    remplace(s, L"<TAB>", L"\t");
    remplace(s, L"<RC>", L"\r\n");
    return CTString(s.c_str());
}

void _GetValFromFile_STR(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle,
                         CTString& sTexte, bool bEchappe) {
    // The value has room for 16384 characters, terminator included. The text is then read up to
    // its first zero, so the padding is not kept.
    std::wstring ac(16384, L'\0');
    GetPrivateProfileStringW(pszSection, pszCle, L"", ac.data(), 16384, pszChemin);
    if (bEchappe) sTexte = RPL_sDesechappe(ac.c_str());
    else sTexte.Set(ac.c_str());
}

bool bSetValToFile(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle, int nValeur) {
    return bSetValToFile_I8(pszChemin, pszSection, pszCle, nValeur);
}

bool bSetValToFile_I8(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle, int64_t llValeur) {
    // The longest 64-bit value has 20 characters with its sign, so 32 leave room to spare.
    wchar_t ac[32];
    swprintf(ac, 32, L"%lld", static_cast<long long>(llValeur));
    return WritePrivateProfileStringW(pszSection, pszCle, ac, pszChemin);
}

bool bSetValToFile_STR(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle,
                       const wchar_t* pszTexte, bool bEchappe) {
    if (bEchappe) return WritePrivateProfileStringW(pszSection, pszCle, RPL_sEchappe(pszTexte).pszGet(), pszChemin);
    // A null value asks this function to delete the key in the Windows convention, so null is
    // written as an empty text.
    return WritePrivateProfileStringW(pszSection, pszCle, pszTexte ? pszTexte : L"", pszChemin);
}

// ---- Path helpers ----

bool _bCheminRelatif(const wchar_t* pszChemin) {
    // "data/x" is relative; "/x", "\x" and "C:x" are not, and neither is an empty path. For a
    // one-character path the second test reads the terminator.
    if (!pszChemin || !*pszChemin) return false;
    if (bSeparateur(pszChemin[0])) return false;
    return pszChemin[1] != L':';
}

// True when the path was replaced. With base "/data", an empty path gives "/data", "." gives
// "/data/" and ".\sub" gives "/data/sub"; other paths are left alone with false.
bool bRendRepAbsolu(CTString& sRepertoire, const wchar_t* pszBase) {
    const wchar_t* psz = sRepertoire.pszGet();
    if (!*psz) {
        sRepertoire.Set(pszBase);
        return true;
    }
    bool bPoint = psz[0] == L'.' && psz[1] == 0;
    bool bPointSep = psz[0] == L'.' && psz[1] == L'\\';
    if (!bPoint && !bPointSep) return false;
    CTString s(pszBase);
    size_t n = wcslen(s.pszGet());
    if (n == 0 || !bSeparateur(s.pszGet()[n - 1])) s.Add(L"/");
    // psz still points into sRepertoire, so the result is built in s and assigned last.
    s.Add(bPoint ? L"" : psz + 2);
    sRepertoire = s;
    return true;
}

// Same completion as bRendRepAbsolu, but the base is a property the engine gives for the file. If
// it cannot be read, the path stays as it was.
void CalcRepAbsolu(INQContextExtended* piContexte, const wchar_t* pszFichier, CTString& sRepertoire) {
    const wchar_t* psz = sRepertoire.pszGet();
    const bool bVide = !*psz;
    const bool bPoint = psz[0] == L'.' && (psz[1] == 0 || psz[1] == L'\\');
    if (!bVide && !bPoint) return;
    CTString sBase;
    if (!CComposanteRPL::s_bGetProperty(piContexte, pszFichier, -1, 2, sBase)) return;
    size_t n = wcslen(sBase.pszGet());
    if (n == 0 || !bSeparateur(sBase.pszGet()[n - 1])) sBase.Add(L"/");
    // A lone "." has nothing after it to add; for ".\sub" the first two characters are skipped.
    if (!bVide && psz[1]) sBase.Add(psz + 2);
    sRepertoire = sBase;
}

// The returned pointer is the text of sResultat and is valid only while that string is unchanged.
// Null means that the engine gave no directory.
const wchar_t* GetRepBaseHJournal(INQContextExtended* piContexte, const wchar_t* pszFichier, CTString& sResultat) {
    if (!piContexte) return nullptr;
    wchar_t* psz = nullptr;
    const bool b = piContexte->vbHRepertoireJournal(&psz, pszFichier ? pszFichier : L"");
    if (!b || !psz) {
        // The engine's text is released even when the call reported failure.
        if (psz) piContexte->vLibereTexte(psz);
        return nullptr;
    }
    sResultat.Set(psz);
    piContexte->vLibereTexte(psz);
    return sResultat.pszGet();
}

// Removes the longest common ending, ignoring case: "/data/Sales/2024" and "sales/2024" give
// "/data/". Characters are compared, not path elements, so "/data/xsales" and "sales" give
// "/data/x".
void _RemoveRelativePart(const wchar_t* pszComplet, const wchar_t* pszQueue, CTString& sResultat) {
    std::wstring a(pszComplet ? pszComplet : L""), b(pszQueue ? pszQueue : L"");
    size_t n = 0;
    while (n < a.size() && n < b.size() &&
           towupper(a[a.size() - 1 - n]) == towupper(b[b.size() - 1 - n]))
        ++n;
    sResultat.Set(a.substr(0, a.size() - n).c_str());
}

// ---- CDescriptionRAdansRM ----

CTString CDescriptionRAdansRM::sSection() const { return sSectionRA(m_nIndice); }

// Reports no failure: a missing key simply reads as 0 or as an empty text. The section comes from
// m_nIndice, which must be right beforehand.
void CDescriptionRAdansRM::Deserialize(const wchar_t* pszChemin) {
    CTString s = sSection();
    const wchar_t* pszS = s.pszGet();
    m_nID = _nGetValFromFile(pszChemin, pszS, L"ID");
    _GetValFromFile_STR(pszChemin, pszS, L"IDUser", m_sIDUser, false);
    m_llIDAutoMin = _llGetValFromFile(pszChemin, pszS, L"IDAUTOMin");
    m_llIDAutoMax = _llGetValFromFile(pszChemin, pszS, L"IDAUTOMax");
    // Without this option the two lists keep what they held, and Serialize leaves their keys alone
    // too.
    if (m_bAvecFichiers) {
        _GetValFromFile_STR(pszChemin, pszS, L"FICHIERSYNCHRO", m_sFichierSynchro, true);
        _GetValFromFile_STR(pszChemin, pszS, L"FICHIERS", m_sFichiers, true);
    }
    m_nNumDernierRplTransportable = _nGetValFromFile(pszChemin, pszS, L"NumDernierRplTransportable");
    m_stRA2RM.llID = _llGetValFromFile(pszChemin, pszS, L"LastSyncTimeRA2RM_ID");
    m_stRM2RA.llID = _llGetValFromFile(pszChemin, pszS, L"LastSyncTimeRM2RA_ID");
    m_stRA2RM.llTime = _llGetValFromFile(pszChemin, pszS, L"LastSyncTimeRA2RM_Time");
    m_stRM2RA.llTime = _llGetValFromFile(pszChemin, pszS, L"LastSyncTimeRM2RA_Time");
}

// The target slot may differ from the entry's own index: vbSaveToFile writes entry 2 to slot 0,
// that is section RA_1. The automatic identifier bounds are not written here; bAjouteAbonne stores
// them.
bool CDescriptionRAdansRM::Serialize(const wchar_t* pszChemin, int nIndice) {
    CTString s = sSectionRA(nIndice);
    const wchar_t* pszS = s.pszGet();
    bool b = bSetValToFile(pszChemin, pszS, L"ID", m_nID) &&
             bSetValToFile_STR(pszChemin, pszS, L"IDUser", m_sIDUser.pszGet(), false);
    if (b && m_bAvecFichiers)
        b = bSetValToFile_STR(pszChemin, pszS, L"FICHIERSYNCHRO", m_sFichierSynchro.pszGet(), true) &&
            bSetValToFile_STR(pszChemin, pszS, L"FICHIERS", m_sFichiers.pszGet(), true);
    b = b && bSetValToFile(pszChemin, pszS, L"NumDernierRplTransportable", m_nNumDernierRplTransportable);
    if (!b) return false;
    // Serialize_Time takes its section from m_nIndice, so the index is lent for the call and
    // restored whether or not it succeeds.
    int nAncien = m_nIndice;
    m_nIndice = nIndice;
    b = Serialize_Time(pszChemin);
    m_nIndice = nAncien;
    return b;
}

// Writing stops at the first failure, so the keys after it keep their old values in the file. The
// dates have their own method so that a synchronisation can record them without rewriting the
// section.
bool CDescriptionRAdansRM::Serialize_Time(const wchar_t* pszChemin) {
    CTString s = sSection();
    const wchar_t* pszS = s.pszGet();
    return bSetValToFile_I8(pszChemin, pszS, L"LastSyncTimeRA2RM_ID", m_stRA2RM.llID) &&
           bSetValToFile_I8(pszChemin, pszS, L"LastSyncTimeRM2RA_ID", m_stRM2RA.llID) &&
           bSetValToFile_I8(pszChemin, pszS, L"LastSyncTimeRA2RM_Time", m_stRA2RM.llTime) &&
           bSetValToFile_I8(pszChemin, pszS, L"LastSyncTimeRM2RA_Time", m_stRM2RA.llTime);
}

// The flag is read from the file at each call and is not held in memory, so a change made through
// another object is seen.
int CDescriptionRAdansRM::nGetSynchroIgnoree(const wchar_t* pszChemin) const {
    return _nGetValFromFile(pszChemin, sSection().pszGet(), L"SYNCHROIGNORE");
}

bool CDescriptionRAdansRM::SetSynchroIgnoree(const wchar_t* pszChemin, int nValeur) {
    return bSetValToFile(pszChemin, sSection().pszGet(), L"SYNCHROIGNORE", nValeur);
}

// ---- CReplicaBase ----

bool CReplicaBase::_bGetNomPhysiqueFromUserPath(const wchar_t* pszChemin, const wchar_t* pszIdentifiant,
                                                CTString& sResultat, CXError& clErreur) const {
    // Three outcomes: a path ending in .rpm or .rpl is the file itself; otherwise it is a
    // directory, where the identifier gives the file name or, with a null identifier, an existing
    // replica file is looked for. An empty path means the current directory.
    std::wstring sChemin(pszChemin ? pszChemin : L"");
    std::wstring sCourant;
    if (sChemin.empty()) {
        if (!bRepertoireCourant(sCourant)) {
            SetErreur(clErreur, 180009, nullptr, nullptr, errno);
            return false;
        }
        sChemin = sCourant;
    }
    // The current directory is asked for only when a relative path needs it, and kept in sCourant
    // for further use.
    auto absolu = [&](const std::wstring& s, std::wstring& r) -> bool {
        if (_bCheminRelatif(s.c_str())) {
            if (sCourant.empty() && !bRepertoireCourant(sCourant)) {
                SetErreur(clErreur, 180009, nullptr, nullptr, errno);
                return false;
            }
            r = sCourant + L"/" + s;
        } else {
            r = s;
        }
        return true;
    };
    long nSep = nDernierSeparateur(sChemin);
    std::wstring sNomExt = sChemin.substr(static_cast<size_t>(nSep + 1));
    size_t nPoint = sNomExt.find_last_of(L'.');
    // The position must be above 0, so a name that is only ".rpm" is taken as a directory.
    if (nPoint != std::wstring::npos && nPoint > 0) {
        std::wstring sExt = sNomExt.substr(nPoint);
        // Either extension is accepted whatever the kind of replica, and the identifier is then
        // ignored. The loading methods check the kind later, from RPLType.
        if (bEgalI(sExt, L".rpm") || bEgalI(sExt, L".rpl")) {
            std::wstring r;
            if (!absolu(sChemin, r)) return false;
            sResultat.Set(r.c_str());
            return true;
        }
    }
    std::wstring sRep;
    if (!absolu(sChemin, sRep)) return false;
    if (!sRep.empty() && !bSeparateur(sRep.back())) sRep += L'/';
    // The test is on the pointer: an empty identifier still builds a name, made of the prefix and
    // the extension.
    if (pszIdentifiant) {
        std::wstring r = sRep + _pszPrefixe() + pszIdentifiant + _pszExtension();
        // The identifier names a file of that directory: a separator in it
        // would place the replica file elsewhere.
        if (wcspbrk(pszIdentifiant, L"/\\")) {
            SetErreur(clErreur, 180010, r.c_str(), L"RPB_NOM");
            return false;
        }
        sResultat.Set(r.c_str());
        return true;
    }
    // The first file of the directory with the replica's extension, in name
    // order so that the choice does not depend on the directory's order.
    std::vector<std::string> tabNoms;
    std::string sRep8 = sUTF8(sRep.c_str());
    if (DIR* pDir = opendir(sRep8.c_str())) {
        while (dirent* pE = readdir(pDir)) {
            std::string s(pE->d_name);
            // The last four characters are compared without regard to case, and the length test
            // leaves out a file named by its extension alone.
            if (s.size() > 4 && strcasecmp(s.c_str() + s.size() - 4, sUTF8(_pszExtension()).c_str()) == 0)
                tabNoms.push_back(s);
        }
        closedir(pDir);
    }
    // A directory that cannot be opened ends here as well, with the same error as one without a
    // replica. The error names the pattern that was searched.
    if (tabNoms.empty()) {
        std::wstring sMotif = sRep + L"*" + _pszExtension();
        SetErreur(clErreur, 180011, sMotif.c_str(), L"RPB257");
        return false;
    }
    std::sort(tabNoms.begin(), tabNoms.end());
    std::wstring r = sRep + sDepuisUTF8(tabNoms.front().c_str()).pszGet();
    sResultat.Set(r.c_str());
    return true;
}

// The null identifier allows a directory to be given, whose first replica is then used. m_sChemin
// changes only once the file is known to exist, so a failure keeps the previous path.
bool CReplicaBase::_bInitBaseFromPhysicalName(const wchar_t* pszChemin, CXError& clErreur) {
    CTString s;
    if (!_bGetNomPhysiqueFromUserPath(pszChemin, nullptr, s, clErreur)) {
        clErreur.AddDebugMessageNoFormat(L"RPB122");
        return false;
    }
    if (!bExiste(s.pszGet())) {
        SetErreur(clErreur, 180011, s.pszGet(), nullptr, errno);
        return false;
    }
    m_sChemin = s;
    return true;
}

// Starts a file with the keys common to both kinds of replica. After true, the caller writes its
// own keys to the temporary file and must finish with _bValideCreation; after false, there is
// nothing left to finish.
bool CReplicaBase::_bCreateRPLFileBase(const wchar_t* pszChemin, CXError& clErreur) {
    // Refuses early, before any directory or temporary file is made. _bValideCreation tests again
    // when the file takes its final name.
    if (bExiste(pszChemin)) {
        clErreur.ChangeUserError(&gstMyModuleInfo18, _nErreurExiste(), pszChemin);
        return false;
    }
    clErreur.RAZ();
    std::wstring sChemin(pszChemin);
    long nSep = nDernierSeparateur(sChemin);
    // A file directly under the root, or without a directory part, has no directory to create.
    if (nSep > 0 && !bCreeRepertoires(sUTF8(sChemin.substr(0, static_cast<size_t>(nSep)).c_str()))) {
        SetErreur(clErreur, 180010, pszChemin, L"RPB450", errno);
        return false;
    }
    // The file is written beside its final name and renamed into place by
    // _bValideCreation once complete.
    wchar_t acSuffixe[48];
    // The process number keeps two processes from sharing a temporary file, as in
    // "A.rpl.4242.tmp". Staying in the same directory matters, because a hard link cannot cross
    // file systems.
    swprintf(acSuffixe, 48, L".%ld.tmp", static_cast<long>(getpid()));
    m_sTemporaire.Set(pszChemin, acSuffixe, nullptr);
    m_sFinal.Set(pszChemin);
    FILE* pF = fopen(sUTF8(m_sTemporaire.pszGet()).c_str(), "wb");
    if (!pF || fclose(pF) != 0) {
        int nErrno = errno;
        // The cleared name tells _bValideCreation that no creation is pending.
        m_sTemporaire.Vide();
        SetErreur(clErreur, 180010, pszChemin, L"RPB450", nErrno);
        return false;
    }
    const wchar_t* pszT = m_sTemporaire.pszGet();
    if (!bSetValToFile_STR(pszT, SECTION_MAIN, L"Description",
                           L"Description de replica Korvan / Korvan replica description", false)) {
        // errno is saved first, because removing the temporary file may change it; the error is
        // then set once the removal is done.
        int nErrno = errno;
        _bValideCreation(false, clErreur);
        SetErreur(clErreur, 180010, pszChemin, L"RPB465", nErrno);
        return false;
    }
    // RPLType is what loading checks: a master expects 1 and a subscriber 2. m_nID must have its
    // final value before this point.
    if (!bSetValToFile(pszT, SECTION_MAIN, L"Version", 7000) ||
        !bSetValToFile(pszT, SECTION_MAIN, L"RPLType", _nRPLType()) ||
        !bSetValToFile(pszT, SECTION_MAIN, L"ID", m_nID) ||
        !bSetValToFile(pszT, SECTION_MAIN, L"SYNCHROHETEROGENE", 1)) {
        int nErrno = errno;
        _bValideCreation(false, clErreur);
        SetErreur(clErreur, 180010, pszChemin, L"RPB465", nErrno);
        return false;
    }
    return true;
}

bool CReplicaBase::_bValideCreation(bool bSucces, CXError& clErreur) {
    // With no creation pending, the caller's result is returned as it is.
    if ((*m_sTemporaire.pszGet() == 0)) return bSucces;
    std::string sT = sUTF8(m_sTemporaire.pszGet()), sF = sUTF8(m_sFinal.pszGet());
    // Both names are copied before this, and a second call then finds nothing pending.
    m_sTemporaire.Vide();
    if (!bSucces) {
        unlink(sT.c_str());
        return false;
    }
    // A replica file created meanwhile by someone else is not replaced.
    if (link(sT.c_str(), sF.c_str()) != 0) {
        // Saved before unlink, which may change it and hide the difference between a file already
        // there and a failed write.
        int nErrno = errno;
        unlink(sT.c_str());
        if (nErrno == EEXIST) clErreur.SetUserError(&gstMyModuleInfo18, _nErreurExiste(), m_sFinal.pszGet());
        else SetErreur(clErreur, 180010, m_sFinal.pszGet(), L"RPB450", nErrno);
        return false;
    }
    // After the link both names designate the same file, so removing the temporary one leaves the
    // replica complete under its final name.
    unlink(sT.c_str());
    return true;
}

// ---- CReplicaMaitre ----

bool CReplicaMaitre::bCreateRPLFile(const wchar_t* pszChemin, CXError& clErreur) {
    // Set before the common keys are written, since they include the ID. Subscribers get numbers
    // above it.
    m_nID = 1;
    std::wstring s(pszChemin ? pszChemin : L"");
    std::replace(s.begin(), s.end(), L'\\', L'/');
    long nSep = nDernierSeparateur(s);
    std::wstring sRep = s.substr(0, static_cast<size_t>(nSep + 1)), sReste = s.substr(static_cast<size_t>(nSep + 1));
    size_t nPoint = sReste.find_last_of(L'.');
    std::wstring sNom = sReste, sExt;
    if (nPoint != std::wstring::npos) {
        sNom = sReste.substr(0, nPoint);
        sExt = sReste.substr(nPoint);
    }
    std::wstring sDossier, sIdentifiant;
    // "/d/Main.rpm" gives directory "/d/" and identifier "Main". With another extension or none
    // the whole path is a directory: "/d/base" gives "/d/base" and the identifier "ReplicaMaitre".
    if (bEgalI(sExt, L".rpm")) {
        sDossier = sRep;
        sIdentifiant = sNom;
    } else {
        sDossier = s;
        sIdentifiant = L"ReplicaMaitre";
    }
    CTString sFichier;
    if (!_bGetNomPhysiqueFromUserPath(sDossier.c_str(), sIdentifiant.c_str(), sFichier, clErreur)) {
        clErreur.AddDebugMessageNoFormat(L"RBA234");
        return false;
    }
    if (!_bCreateRPLFileBase(sFichier.pszGet(), clErreur)) return false;
    bool b = bSetValToFile(_pszCible(), SECTION_MAIN, L"RACount", 0);
    // The error is built before the validation call, which on failure removes the temporary file
    // and can change errno.
    if (!b) SetErreur(clErreur, 180010, sFichier.pszGet(), L"RPB465", errno);
    if (!_bValideCreation(b, clErreur)) return false;
    // The object takes its path and its empty list only once the file is in place.
    m_sChemin = sFichier;
    m_tabAbonnes.clear();
    return true;
}

// Replaces the object's content with that of the file. The type is tested before the rest, so a
// subscriber file is refused with the earlier list still in memory.
bool CReplicaMaitre::bInitFromPhysicalName(const wchar_t* pszChemin, CXError& clErreur) {
    if (!_bInitBaseFromPhysicalName(pszChemin, clErreur)) return false;
    const wchar_t* psz = m_sChemin.pszGet();
    if (_nGetValFromFile(psz, SECTION_MAIN, L"RPLType") != 1) {
        SetErreur(clErreur, 180012, psz, L"RPM131");
        return false;
    }
    // A missing count reads as 0, and a negative one likewise gives an empty list.
    int nNb = _nGetValFromFile(psz, SECTION_MAIN, L"RACount");
    if (nNb > NB_ABONNES_MAX) {
        SetErreur(clErreur, 180012, psz, L"RACount");
        return false;
    }
    m_nID = _nGetValFromFile(psz, SECTION_MAIN, L"ID");
    (void)_nGetValFromFile(psz, SECTION_MAIN, L"SYNCHROHETEROGENE");
    int64_t llMin = _llGetValFromFile(psz, SECTION_MAIN, L"IDAUTOMin");
    int64_t llMax = _llGetValFromFile(psz, SECTION_MAIN, L"IDAUTOMax");
    // The range is taken only when both bounds are set; otherwise the object keeps the bounds it
    // had.
    if (llMin != 0 && llMax != 0) {
        m_llIDAutoMin = llMin;
        m_llIDAutoMax = llMax;
    }
    // Loading again starts from an empty list, so no entry appears twice.
    m_tabAbonnes.clear();
    for (int i = 0; i < nNb; ++i) {
        auto p = std::make_unique<CDescriptionRAdansRM>(i, true);
        p->Deserialize(psz);
        m_tabAbonnes.push_back(std::move(p));
    }
    // The first subscriber becomes the current one. On an empty list the index points at nothing,
    // which _pclCourant checks.
    m_nIndiceCourant = 0;
    return true;
}

// The count is also the index of the next free slot: with two subscribers this writes RA_3, then a
// count of 3. Names and numbers are not compared with existing ones here; nGetNewIDAbonne does
// that when the number is chosen.
bool CReplicaMaitre::bAjouteAbonne(const CReplicaAbonne& clAbonne, CXError& clErreur) {
    int n = nGetNbAbonne();
    const wchar_t* psz = m_sChemin.pszGet();
    CTString s = sSectionRA(n);
    const wchar_t* pszS = s.pszGet();
    // The section first and the count last: a write that fails leaves the
    // count as it was, so no half-written subscriber is ever read.
    bool b = bSetValToFile(psz, pszS, L"ID", clAbonne.nGetID()) &&
             bSetValToFile_STR(psz, pszS, L"IDUser", clAbonne.sGetIDUser().pszGet(), false) &&
             bSetValToFile_I8(psz, pszS, L"IDAUTOMin", clAbonne.llGetIDAutoMin()) &&
             bSetValToFile_I8(psz, pszS, L"IDAUTOMax", clAbonne.llGetIDAutoMax()) &&
             bSetValToFile_STR(psz, pszS, L"FICHIERSYNCHRO", clAbonne.pcszGetFichierSynchro(), true) &&
             bSetValToFile_STR(psz, pszS, L"FICHIERS", clAbonne.rcszGetFichiers().pszGet(), true) &&
             bSetValToFile(psz, SECTION_MAIN, L"RACount", n + 1);
    if (!b) {
        SetErreur(clErreur, 180010, psz, L"RPM_AJOUT", errno);
        return false;
    }
    // The entry is built by reading the section back, so memory holds what the file holds,
    // including keys not written above.
    auto p = std::make_unique<CDescriptionRAdansRM>(n, true);
    p->Deserialize(psz);
    m_tabAbonnes.push_back(std::move(p));
    return true;
}

// Gives the first match, or -1. bSouple is passed on to the name comparison.
int CReplicaMaitre::nChercheIDUser(const wchar_t* pszIDUser, bool bSouple) const {
    for (size_t i = 0; i < m_tabAbonnes.size(); ++i)
        if (RPL_bMemeNom(m_tabAbonnes[i]->m_sIDUser.pszGet(), pszIDUser, bSouple)) return static_cast<int>(i);
    return -1;
}

// An index outside the list gives null, so the -1 of nChercheIDUser can be passed in directly.
const CDescriptionRAdansRM* CReplicaMaitre::pclGetAbonne(int nIndice) const {
    if (nIndice < 0 || nIndice >= nGetNbAbonne()) return nullptr;
    return m_tabAbonnes[static_cast<size_t>(nIndice)].get();
}

// Returns 0 with an error when the name is already taken. An empty name is not looked up, since
// the number will then serve as the name.
int CReplicaMaitre::nGetNewIDAbonne(const wchar_t* pszIDUser, bool bSouple, CXError& clErreur) {
    if (pszIDUser && *pszIDUser && nChercheIDUser(pszIDUser, bSouple) >= 0) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180020, pszIDUser);
        return 0;
    }
    // Uniqueness comes from the loop below and not from the random start, so a repeated seed does
    // no harm.
    srand(static_cast<unsigned>(time(nullptr)));
    // The sum is unsigned, so it cannot overflow as an int would. With m_nID 1 and a draw of
    // 2147483647 it is 2147483649, negative as an int, and the loop restarts at 2.
    uint32_t nCandidat = static_cast<uint32_t>(m_nID) + 1u + static_cast<uint32_t>(rand());
    for (;;) {
        // An identifier is positive: a candidate past the 32-bit range starts
        // again just above the master's.
        if (static_cast<int32_t>(nCandidat) <= m_nID || static_cast<int32_t>(nCandidat) <= 0)
            nCandidat = static_cast<uint32_t>(m_nID) + 1u;
        bool bLibre = true;
        // Numbers in use are stepped over one at a time: with 2 and 3 taken, a candidate of 2 ends
        // at 4.
        for (const auto& p : m_tabAbonnes)
            if (p->m_nID == static_cast<int32_t>(nCandidat)) bLibre = false;
        if (bLibre) return static_cast<int32_t>(nCandidat);
        ++nCandidat;
    }
}

// The next range starts at the highest upper bound given so far, and never below one range size.
// For a size of 1000 the first start is 1000; with upper bounds 2000 and 3000 it is 3000.
int64_t CReplicaMaitre::llGetIDAutoMinRM(int64_t llTaille) const {
    int64_t ll = llTaille;
    for (const auto& p : m_tabAbonnes) ll = std::max(ll, p->m_llIDAutoMax);
    return ll;
}

// An unknown name leaves clAbonne unchanged. The synchronisation file is emptied and not copied,
// and the synchronisation dates are left as they are.
void CReplicaMaitre::CopieInfo(const wchar_t* pszIDUser, CReplicaAbonne& clAbonne) const {
    int i = nChercheIDUser(pszIDUser);
    if (i < 0) return;
    const CDescriptionRAdansRM& d = *m_tabAbonnes[static_cast<size_t>(i)];
    clAbonne.m_sIDUser = d.m_sIDUser;
    clAbonne.m_nID = d.m_nID;
    clAbonne.m_nNumDernierRplTransportable = d.m_nNumDernierRplTransportable;
    clAbonne.m_llIDAutoMin = d.m_llIDAutoMin;
    clAbonne.m_llIDAutoMax = d.m_llIDAutoMax;
    clAbonne.m_sFichiers = d.m_sFichiers;
    clAbonne.m_sFichierSynchro.Vide();
}

// An unknown subscriber gives 0, as does a flag that was never written.
int CReplicaMaitre::nGetSynchroIgnoree(const wchar_t* pszIDUser) const {
    int i = nChercheIDUser(pszIDUser);
    return i < 0 ? 0 : m_tabAbonnes[static_cast<size_t>(i)]->nGetSynchroIgnoree(m_sChemin.pszGet());
}

bool CReplicaMaitre::SetSynchroIgnoree(const wchar_t* pszIDUser, int nValeur) {
    int i = nChercheIDUser(pszIDUser);
    return i >= 0 && m_tabAbonnes[static_cast<size_t>(i)]->SetSynchroIgnoree(m_sChemin.pszGet(), nValeur);
}

// -1 marks an unknown subscriber, as opposed to the 0 read for one without a range.
int64_t CReplicaMaitre::llGetIDAutoMinRA(const wchar_t* pszIDUser) const {
    int i = nChercheIDUser(pszIDUser);
    return i < 0 ? -1 : m_tabAbonnes[static_cast<size_t>(i)]->m_llIDAutoMin;
}

int64_t CReplicaMaitre::llGetIDAutoMaxRA(const wchar_t* pszIDUser) const {
    int i = nChercheIDUser(pszIDUser);
    return i < 0 ? -1 : m_tabAbonnes[static_cast<size_t>(i)]->m_llIDAutoMax;
}

// Null when the last selection failed or the list is empty. The accessors of the current
// subscriber rely on this test and answer with empty or zero values.
CDescriptionRAdansRM* CReplicaMaitre::_pclCourant() const {
    if (m_nIndiceCourant < 0 || m_nIndiceCourant >= nGetNbAbonne()) return nullptr;
    return m_tabAbonnes[static_cast<size_t>(m_nIndiceCourant)].get();
}

// The text is tried as a name first and then as a number, so a subscriber named "12" wins over the
// one numbered 12. An empty text that matches no name fails and leaves no current subscriber.
bool CReplicaMaitre::bSetAbonneCourant(const wchar_t* pszIDUser) {
    m_nIndiceCourant = nChercheIDUser(pszIDUser);
    if (m_nIndiceCourant >= 0) return true;
    if (!pszIDUser || !*pszIDUser) return false;
    return bSetAbonneCourant(static_cast<int>(wcstol(pszIDUser, nullptr, 10)));
}

bool CReplicaMaitre::bSetAbonneCourant(int nID) {
    // Cleared before the search, so after a failure the previous subscriber is no longer current.
    m_nIndiceCourant = -1;
    for (size_t i = 0; i < m_tabAbonnes.size(); ++i)
        if (m_tabAbonnes[i]->m_nID == nID) {
            m_nIndiceCourant = static_cast<int>(i);
            return true;
        }
    return false;
}

const wchar_t* CReplicaMaitre::pcszGetFichierSynchro() const {
    CDescriptionRAdansRM* p = _pclCourant();
    return p ? p->m_sFichierSynchro.pszGet() : L"";
}

const CTString& CReplicaMaitre::rcszGetFichiers() const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const CTString s_sVide;
    CDescriptionRAdansRM* p = _pclCourant();
    return p ? p->m_sFichiers : s_sVide;
}

int CReplicaMaitre::nGetIDCourant() const {
    CDescriptionRAdansRM* p = _pclCourant();
    return p ? p->m_nID : 0;
}

const wchar_t* CReplicaMaitre::pcszIDCourant() const {
    CDescriptionRAdansRM* p = _pclCourant();
    return p ? p->m_sIDUser.pszGet() : L"";
}

// Changes the entry in memory, then rewrites its section at its own index. Without a current
// subscriber nothing is written.
bool CReplicaMaitre::SetFichierSynchro(const wchar_t* pszFichier) {
    CDescriptionRAdansRM* p = _pclCourant();
    if (!p) return false;
    p->m_sFichierSynchro.Set(pszFichier);
    return p->Serialize(m_sChemin.pszGet(), p->m_nIndice);
}

bool CReplicaMaitre::SetFichiers(const CTString& sFichiers) {
    CDescriptionRAdansRM* p = _pclCourant();
    if (!p) return false;
    p->m_sFichiers = sFichiers;
    return p->Serialize(m_sChemin.pszGet(), p->m_nIndice);
}

// Matches by number, not by name, and gives the date of what the master received from that
// subscriber. An unknown subscriber gives a default date.
STDateSynchro CReplicaMaitre::vGetLastSyncTimeFrom(const CReplicaBase& clAutre) const {
    for (const auto& p : m_tabAbonnes)
        if (p->m_nID == clAutre.nGetID()) return p->m_stRA2RM;
    return {};
}

// The opposite direction, from the master to the subscriber, chosen by its position in the list.
STDateSynchro CReplicaMaitre::GetLastSyncTimeTo_FromIndice(int nIndice) {
    const CDescriptionRAdansRM* p = pclGetAbonne(nIndice);
    return p ? p->m_stRM2RA : STDateSynchro{};
}

bool CReplicaMaitre::vSetLastSyncTime(const CReplicaBase& clAutre, STDateSynchro stDate, int nRecu) {
    // A non-zero nRecu means that the master received data, so the RA2RM date moves; otherwise
    // RM2RA does. Only the four date keys of that section are written.
    for (auto& p : m_tabAbonnes)
        if (p->m_nID == clAutre.nGetID()) {
            (nRecu ? p->m_stRA2RM : p->m_stRM2RA) = stDate;
            return p->Serialize_Time(m_sChemin.pszGet());
        }
    return false;
}

bool CReplicaMaitre::SetLastSyncTimeTo_Indice(STDateSynchro stDate, int nIndice) {
    if (nIndice < 0 || nIndice >= nGetNbAbonne()) return false;
    CDescriptionRAdansRM& d = *m_tabAbonnes[static_cast<size_t>(nIndice)];
    d.m_stRM2RA = stDate;
    return d.Serialize_Time(m_sChemin.pszGet());
}

// Makes a separate master file holding a single subscriber, renumbered as RA_1. The index is
// tested before the creation starts, so a bad one leaves no temporary file.
bool CReplicaMaitre::vbSaveToFile(const wchar_t* pszChemin, int nIndice, CXError& clErreur) {
    if (nIndice < 0 || nIndice >= nGetNbAbonne()) {
        SetErreur(clErreur, 180010, pszChemin, L"RPM_INDICE");
        return false;
    }
    if (!_bCreateRPLFileBase(pszChemin, clErreur)) return false;
    // The count can come before the section here, because the file gets its final name only if
    // both are written.
    bool b = bSetValToFile(_pszCible(), SECTION_MAIN, L"RACount", 1) &&
             m_tabAbonnes[static_cast<size_t>(nIndice)]->Serialize(_pszCible(), 0);
    if (!b) SetErreur(clErreur, 180010, pszChemin, L"RPB465", errno);
    return _bValideCreation(b, clErreur);
}

int CReplicaMaitre::vnGetIndiceRPLAssocieFromIDUser(const wchar_t* pszIDUser) { return nChercheIDUser(pszIDUser); }

int CReplicaMaitre::vnGetIDRPLAssocieFromIndice(int nIndice) {
    const CDescriptionRAdansRM* p = pclGetAbonne(nIndice);
    return p ? p->m_nID : 0;
}

// ---- CReplicaAbonne ----

int CReplicaAbonne::nCreateRPLFile(CReplicaMaitre& clMaitre, const wchar_t* pszChemin, const wchar_t* pszIDUser,
                                   bool bSouple, int64_t llTaillePlage, CXError& clErreur, int nReutilise) {
    // A null identifier becomes an empty one. It therefore still builds a file name below, where
    // null would have started a search of the directory.
    const wchar_t* pszID = pszIDUser ? pszIDUser : L"";
    CTString sFichier;
    if (!_bGetNomPhysiqueFromUserPath(pszChemin, pszID, sFichier, clErreur)) {
        clErreur.AddDebugMessageNoFormat(L"RBA234");
        return 0;
    }
    int nID;
    // When a subscriber is created again, it keeps the number the master already has for its name.
    // An unknown name gives 0 and ends the creation.
    if (nReutilise) {
        int i = clMaitre.nChercheIDUser(pszID);
        const CDescriptionRAdansRM* p = clMaitre.pclGetAbonne(i);
        nID = p ? p->m_nID : 0;
    } else {
        nID = clMaitre.nGetNewIDAbonne(pszID, bSouple, clErreur);
    }
    if (nID <= 0) return 0;
    m_nID = nID;
    // Without a name the number becomes the name, so number 57 is found under "57".
    if (*pszID) m_sIDUser.Set(pszID);
    else m_sIDUser.SetI4(nID);
    m_sFichierSynchro.Vide();
    m_sFichiers.Vide();
    // With a size of 1000, the first subscriber gets 1000 to 2000 and, once the master has
    // recorded it, the next gets 2000 to 3000. A size of 0 leaves the bounds alone.
    if (llTaillePlage != 0) {
        m_llIDAutoMin = clMaitre.llGetIDAutoMinRM(llTaillePlage);
        m_llIDAutoMax = m_llIDAutoMin + llTaillePlage;
    }
    // Only the subscriber's own file is written; the master learns of it through bAjouteAbonne.
    if (!_bSaveInFile(sFichier.pszGet(), clErreur)) return 0;
    m_sChemin = sFichier;
    return nID;
}

// The values go to the temporary file, and one failed write is enough for the whole file to be
// dropped.
bool CReplicaAbonne::_bSaveInFile(const wchar_t* pszChemin, CXError& clErreur) {
    if (!_bCreateRPLFileBase(pszChemin, clErreur)) return false;
    const wchar_t* psz = _pszCible();
    bool b = bSetValToFile_I8(psz, SECTION_RADATA, L"IDAUTOMin", m_llIDAutoMin) &&
             bSetValToFile_I8(psz, SECTION_RADATA, L"IDAUTOMax", m_llIDAutoMax) &&
             bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRA2RM_ID", m_stRA2RM.llID) &&
             bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRM2RA_ID", m_stRM2RA.llID) &&
             bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRA2RM_Time", m_stRA2RM.llTime) &&
             bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRM2RA_Time", m_stRM2RA.llTime) &&
             bSetValToFile_STR(psz, SECTION_RADATA, L"IDUser", m_sIDUser.pszGet(), false) &&
             _bSaveInFileHeterogene(psz) &&
             bSetValToFile(psz, SECTION_RADATA, L"NumDernierRplTransportable", m_nNumDernierRplTransportable);
    if (!b) SetErreur(clErreur, 180010, pszChemin, L"RPB465", errno);
    return _bValideCreation(b, clErreur);
}

// Takes the path as a parameter because it serves both the temporary file of a creation and the
// existing file changed by the setters.
bool CReplicaAbonne::_bSaveInFileHeterogene(const wchar_t* pszChemin) {
    return bSetValToFile_STR(pszChemin, SECTION_RADATA, L"FICHIERSYNCHRO", m_sFichierSynchro.pszGet(), true) &&
           bSetValToFile_STR(pszChemin, SECTION_RADATA, L"FICHIERS", m_sFichiers.pszGet(), true);
}

// The object takes this path as its own, so later setters write to the same file.
bool CReplicaAbonne::bSaveInFile(const wchar_t* pszChemin, CXError& clErreur) {
    m_sChemin.Set(pszChemin);
    return _bSaveInFile(m_sChemin.pszGet(), clErreur);
}

// Reads the same kind of values as a master's entry, but from the single RAData section. The type
// must be 2; it is checked before the fields change, though the path has already been taken.
bool CReplicaAbonne::bInitFromPhysicalName(const wchar_t* pszChemin, CXError& clErreur) {
    if (!_bInitBaseFromPhysicalName(pszChemin, clErreur)) return false;
    const wchar_t* psz = m_sChemin.pszGet();
    if (_nGetValFromFile(psz, SECTION_MAIN, L"RPLType") != 2) {
        SetErreur(clErreur, 180012, psz, L"RPLTYPE Invalid");
        return false;
    }
    m_nID = _nGetValFromFile(psz, SECTION_MAIN, L"ID");
    (void)_nGetValFromFile(psz, SECTION_MAIN, L"SYNCHROHETEROGENE");
    m_llIDAutoMin = _llGetValFromFile(psz, SECTION_RADATA, L"IDAUTOMin");
    m_llIDAutoMax = _llGetValFromFile(psz, SECTION_RADATA, L"IDAUTOMax");
    m_stRA2RM.llID = _llGetValFromFile(psz, SECTION_RADATA, L"LastSyncTimeRA2RM_ID");
    m_stRM2RA.llID = _llGetValFromFile(psz, SECTION_RADATA, L"LastSyncTimeRM2RA_ID");
    m_stRA2RM.llTime = _llGetValFromFile(psz, SECTION_RADATA, L"LastSyncTimeRA2RM_Time");
    m_stRM2RA.llTime = _llGetValFromFile(psz, SECTION_RADATA, L"LastSyncTimeRM2RA_Time");
    _GetValFromFile_STR(psz, SECTION_RADATA, L"IDUser", m_sIDUser, false);
    _GetValFromFile_STR(psz, SECTION_RADATA, L"FICHIERSYNCHRO", m_sFichierSynchro, true);
    _GetValFromFile_STR(psz, SECTION_RADATA, L"FICHIERS", m_sFichiers, true);
    m_nNumDernierRplTransportable = _nGetValFromFile(psz, SECTION_RADATA, L"NumDernierRplTransportable");
    return true;
}

// A subscriber file knows only itself, so this tests whether the text designates it, by name or by
// number. The test for an empty text matters, since such a text would convert to 0.
bool CReplicaAbonne::bSetAbonneCourant(const wchar_t* pszIDUser) {
    if (!pszIDUser) return false;
    if (m_sIDUser.bEstEgalI(pszIDUser)) return true;
    return *pszIDUser && wcstol(pszIDUser, nullptr, 10) == m_nID;
}

bool CReplicaAbonne::bSetAbonneCourant(int nID) { return nID == m_nID; }

// Rewrites the two file keys together and leaves the rest of the section untouched.
bool CReplicaAbonne::SetFichierSynchro(const wchar_t* pszFichier) {
    m_sFichierSynchro.Set(pszFichier);
    return _bSaveInFileHeterogene(m_sChemin.pszGet());
}

bool CReplicaAbonne::SetFichiers(const CTString& sFichiers) {
    m_sFichiers = sFichiers;
    return _bSaveInFileHeterogene(m_sChemin.pszGet());
}

// Mirrors the master: what the subscriber receives moves the RM2RA date and what it sends moves
// RA2RM. The other replica is ignored, since only one pair of dates is kept.
bool CReplicaAbonne::vSetLastSyncTime(const CReplicaBase&, STDateSynchro stDate, int nRecu) {
    const wchar_t* psz = m_sChemin.pszGet();
    if (nRecu) {
        m_stRM2RA = stDate;
        return bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRM2RA_ID", stDate.llID) &&
               bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRM2RA_Time", stDate.llTime);
    }
    return SetLastSyncTimeTo_Indice(stDate, 0);
}

// The index has no meaning here and is ignored; it is there for the signature shared with the
// master.
bool CReplicaAbonne::SetLastSyncTimeTo_Indice(STDateSynchro stDate, int) {
    const wchar_t* psz = m_sChemin.pszGet();
    m_stRA2RM = stDate;
    return bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRA2RM_ID", stDate.llID) &&
           bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRA2RM_Time", stDate.llTime);
}

// Writes a reduced file with the common keys and the four synchronisation dates. The name, the
// identifier bounds and the file lists are left out, and so would load as empty or 0.
bool CReplicaAbonne::vbSaveToFile(const wchar_t* pszChemin, int, CXError& clErreur) {
    if (!_bCreateRPLFileBase(pszChemin, clErreur)) return false;
    const wchar_t* psz = _pszCible();
    bool b = bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRM2RA_ID", m_stRM2RA.llID) &&
             bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRM2RA_Time", m_stRM2RA.llTime) &&
             bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRA2RM_ID", m_stRA2RM.llID) &&
             bSetValToFile_I8(psz, SECTION_RADATA, L"LastSyncTimeRA2RM_Time", m_stRA2RM.llTime);
    if (!b) SetErreur(clErreur, 180010, pszChemin, L"RPB465", errno);
    return _bValideCreation(b, clErreur);
}
