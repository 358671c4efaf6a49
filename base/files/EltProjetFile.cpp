/*
 * Stores a project element as a chain of saved versions inside one file: a product header, a
 * 4-byte save counter, then version headers, each with a table of parts and followed by the data
 * of those parts. Opening walks the chain, picks the version asked for and loads its tables, from
 * which the part readers compute their offsets. Saving starts when part 0 is added and ends with
 * the last part, so parts must be added in order. While a save or rewrite has a temporary copy
 * open in m_nFdSauve, the low-level read, write, cut and size helpers work on that copy. Finishing
 * renames the copy over the element, and abandoning deletes it.
 */
#include "base/files/EltProjetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "base/errors/XError.h"
#include "base/platform/PolitiqueModule.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/text/CodePage.h"

namespace {

// 57 bytes of fixed fields plus the 4-byte part count. Each part then adds 13 bytes: 5 for its
// option and size, 8 for its encoding.
constexpr uint32_t nTAILLE_FIXE_ENTETE = 61;  // version header without its part tables
// Written into the header at byte 16. Readers of every major format but 1 find the part count
// through that stored distance, not through this constant.
constexpr uint32_t nDISTANCE_NB_PARTIE = 57;
constexpr uint16_t s_awVersionModule[5] = {25, 0, 462, 18, 0};
// Nine bytes with its terminator. The header field has 11, so the last two stay zero and the
// reader's test for a zero eleventh byte holds.
constexpr char s_szVersionModule[] = "25.0.462";

// The high 16 bits are the major version: 0x00140000 gives 20.
uint32_t Majeure(uint32_t dwFormat) { return dwFormat >> 16; }

// Measures first, then encodes into a string of exactly that size. A null pointer, or a length
// that is not positive, gives an empty string.
std::string CheminUTF8(const wchar_t* psz) {
    if (psz == nullptr) return {};
    const int n = int(wcslen(psz));
    const int nLong = UTF8_nEncodedLength(psz, n);
    std::string s(size_t(nLong > 0 ? nLong : 0), '\0');
    if (nLong > 0) UTF8_nEncode(psz, n, s.data(), nLong);
    return s;
}

}  // namespace

// ===========================================================================
// Construction
// ===========================================================================

CEltProjetFile::CEltProjetFile(IXStream* piStream, uint32_t dwIdFichier) : CEltProjetFile(piStream, dwIdFichier, 0) {}
// Version 0 asks for the newest one; bReadHeader replaces it with the real number once the chain
// has been counted.
CEltProjetFile::CEltProjetFile(IXStream* piStream, uint32_t dwIdFichier, int nVersion)
    : CKVFileBinary(piStream, dwIdFichier), m_nVersionDemandee(nVersion) {}
CEltProjetFile::CEltProjetFile(uint32_t dwIdFichier) : CEltProjetFile(dwIdFichier, 0) {}
CEltProjetFile::CEltProjetFile(uint32_t dwIdFichier, int nVersion)
    : CKVFileBinary(dwIdFichier), m_nVersionDemandee(nVersion) {}

// A save that did not reach its last part is dropped here, so the element on disk keeps its former
// content when a copy was in use.
CEltProjetFile::~CEltProjetFile() { _AbandonSauvegarde(); }

// The modes are kept because _bFinSauvegarde must reopen the file with them after the rename.
// m_bModesConnus is also what allows a save to go through a copy; without it, writes go straight
// to the open file.
bool CEltProjetFile::bOpenEx(const wchar_t* pszChemin, uint16_t wFormat, IXStream::eACCESS eAccess,
                             IXStream::eSHARE eShare, IXStream::eCREATE eCreate, IXStream::eFLAG eFlag,
                             bool bForceEntete) {
    m_bModesConnus = true;
    m_eAccess = eAccess;
    m_eShare = eShare;
    m_eFlag = eFlag;
    return CKVFileBinary::bOpenEx(pszChemin, wFormat, eAccess, eShare, eCreate, eFlag, bForceEntete);
}

// The copy is dropped before the tables are cleared and the base class closes the file.
void CEltProjetFile::Close() {
    _AbandonSauvegarde();
    m_tabPartie.clear();
    m_tabEncodage.clear();
    m_tabSousElements.clear();
    m_oSousElements = 0;
    m_tabLanguesAnnoncees.clear();
    m_tabLanguesEcrites.clear();
    CKVFileBinary::Close();
}

// With false, _bDebutSauvegarde rewrites the product header only when the format or the file
// identifier calls for it.
bool CEltProjetFile::_vbNeedUpdateHeaderOnSave() { return false; }
void CEltProjetFile::_vUpdateHeaderOnSaveOk() {}

// ===========================================================================
// Errors
// ===========================================================================

void CEltProjetFile::_DebugOctets(uint32_t nAttendu, uint32_t nLu) {
    if (CXError* pcl = pclGetXError())
        pcl->AddDebugMessagePrintf(L"##(CEltProjetFile)-Octet attendu=<%u>, octet lu=<%u>##", nAttendu, nLu);
}

// The message with the minor version is used only when that number is not zero. Callers have
// usually left a debug message with the byte counts or versions that failed.
void CEltProjetFile::_ErreurEntete() {
    CXError* pcl = _pclDebutErreur(ERRORLEVEL_NONFATALE);
    if (pcl == nullptr) return;
    if (m_wVersionMineure != 0)
        pcl->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 25959, _pszNomFichier(), 25, int(m_byVersionMajeure),
                                 int(m_wVersionMineure));
    else
        pcl->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 25958, _pszNomFichier(), 25, int(m_byVersionMajeure));
    _FinErreur(pcl);
}

void CEltProjetFile::_ErreurPartie(int nPartie) {
    CXError* pcl = _pclDebutErreur(ERRORLEVEL_NONFATALE);
    if (pcl == nullptr) return;
    pcl->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28239, nPartie);
    _FinErreur(pcl);
}

// errno is read before anything else, since building the error may change it, and is put back at
// the end for the caller. Call this right after the system call that failed.
void CEltProjetFile::_ErreurEcriture() {
    const int nErr = errno;
    CXError* pcl = _pclDebutErreur(ERRORLEVEL_FATALE);
    if (pcl == nullptr) return;
    pcl->SetSystemErrorParam(nErr);
    pcl->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28001, _pszNomFichier());
    _FinErreur(pcl);
    errno = nErr;
}

// ===========================================================================
// I/O
// ===========================================================================

bool CEltProjetFile::_bLit(int64_t o, void* p, uint32_t n, uint32_t* pnLu) {
    *pnLu = 0;
    // Without a copy the open file is read. With one, reads see what the save has written so far.
    if (m_nFdSauve < 0) return CXFile::bRead(o, p, n, pnLu);
    while (*pnLu < n) {
        const ssize_t r = pread(m_nFdSauve, static_cast<char*>(p) + *pnLu, n - *pnLu, o + *pnLu);
        // A read interrupted by a signal is tried again; it is no error.
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        // End of file is not a failure here: the result is true with a short count, so callers
        // must compare *pnLu with the size they asked for.
        if (r == 0) break;
        *pnLu += uint32_t(r);
    }
    return true;
}

// Turns a short read into a failure and leaves both byte counts in the debug message. The user
// message is left to the caller, who knows whether a header or a part was being read.
bool CEltProjetFile::_bLitExact(int64_t o, void* p, uint32_t n) {
    uint32_t nLu = 0;
    if (!_bLit(o, p, n, &nLu)) return false;
    if (nLu != n) {
        _DebugOctets(n, nLu);
        return false;
    }
    return true;
}

// Succeeds only when all n bytes are written. A partial write to the copy is continued from where
// it stopped.
bool CEltProjetFile::_bEcrit(int64_t o, const void* p, uint32_t n) {
    if (m_nFdSauve < 0) {
        uint32_t nEcrit = 0;
        if (!CXFile::bWrite(o, p, n, &nEcrit)) return false;
        return nEcrit == n;
    }
    uint32_t nFait = 0;
    while (nFait < n) {
        const ssize_t r = pwrite(m_nFdSauve, static_cast<const char*>(p) + nFait, n - nFait, o + nFait);
        if (r < 0 && errno == EINTR) continue;
        // Zero bytes written also counts as failure; otherwise the loop could turn without
        // advancing.
        if (r <= 0) {
            _ErreurEcriture();
            return false;
        }
        nFait += uint32_t(r);
    }
    return true;
}

// Sets the absolute size o, on the copy if there is one.
bool CEltProjetFile::_bCoupe(int64_t o) {
    if (m_nFdSauve < 0) return CXFile::bSetSize(o, IXStream::eGROW_ABSOLUTE);
    if (ftruncate(m_nFdSauve, o) != 0) {
        _ErreurEcriture();
        return false;
    }
    return true;
}

// Gives -1 when the size of the copy cannot be read.
int64_t CEltProjetFile::_oTaille() {
    if (m_nFdSauve < 0) return oGetSize();
    struct stat st{};
    return fstat(m_nFdSauve, &st) == 0 ? int64_t(st.st_size) : -1;
}

// ===========================================================================
// Reading the headers
// ===========================================================================

bool CEltProjetFile::_bLitChaine(std::vector<int64_t>& tab) {
    // Fills tab with the absolute offset of each version header, oldest first. With the first
    // header at 100 holding link 500, and the next holding link 0, the result is {100, 600}.
    // Version number v is therefore at index v - 1.
    tab.clear();
    int64_t o = m_oPremiereVersion;
    const int64_t oTaille = oGetSize();
    for (;;) {
        uint64_t nDistance = 0;
        uint32_t nLu = 0;
        if (!_bLit(o, &nDistance, 8, &nLu) || nLu != 8) {
            _DebugOctets(8, nLu);
            return false;
        }
        tab.push_back(o);
        // A zero link marks the newest version. Its offset was stored just before, so a chain that
        // succeeds has at least one entry.
        if (nDistance == 0) return true;
        // Each header links forward to a newer one inside the file; any
        // other link is damage (and would loop).
        if (nDistance > uint64_t(oTaille) || o + int64_t(nDistance) >= oTaille) return false;
        // The link is between 1 and the file size at this point, so o grows at each turn and the
        // walk must end.
        o += int64_t(nDistance);
    }
}

// The tables are emptied first so that a failed read leaves no parts of an earlier version. With
// nPosition 0 and a product header of 64 bytes, the counter is at 64 and the first version header
// at 68.
bool CEltProjetFile::bReadHeader(int64_t nPosition) {
    m_tabPartie.clear();
    m_tabEncodage.clear();
    if (!CKVFileBinary::bReadHeader(nPosition)) return false;
    const int64_t oH = nPosition + m_dwTailleEntete;
    uint32_t nLu = 0;
    if (!_bLit(oH, &m_dwCptEnreg, 4, &nLu) || nLu != 4) {
        if (CXError* pcl = _pclDebutErreur(ERRORLEVEL_NONFATALE)) {
            pcl->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28010);
            _FinErreur(pcl);
        }
        return false;
    }
    m_oPremiereVersion = oH + 4;
    std::vector<int64_t> tab;
    if (!_bLitChaine(tab)) {
        if (CXError* pcl = _pclDebutErreur(ERRORLEVEL_NONFATALE)) {
            pcl->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28240, _pszNomFichier());
            _FinErreur(pcl);
        }
        return false;
    }
    const int n = int(tab.size());
    // Versions count from 1. With 3 in the chain, a request for 4 is refused, while 0 becomes 3
    // below and reads tab[2].
    if (m_nVersionDemandee > n || m_nVersionDemandee < 0) {
        if (CXError* pcl = _pclDebutErreur(ERRORLEVEL_NONFATALE)) {
            pcl->SetSystemErrorParam(0);
            pcl->AddDebugMessagePrintf(L"##(CEltProjetFile)-Version demandee=<%u>, version max=<%u>##",
                                       unsigned(m_nVersionDemandee), unsigned(n));
            pcl->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28428, m_nVersionDemandee);
            _FinErreur(pcl);
        }
        return false;
    }
    if (m_nVersionDemandee == 0) m_nVersionDemandee = n;
    return _bReadHeaderVersion(tab[size_t(m_nVersionDemandee - 1)]);
}

// Loads the version whose header starts at oV. Its fields are the link at 0, the remaining size at
// 8, the format at 12, the distance to the part count at 16 and the distance to the sub-element
// table at 24. Both distances count from oV.
bool CEltProjetFile::_bReadHeaderVersion(int64_t oV) {
    auto echec = [this] {
        _ErreurEntete();
        return false;
    };
    uint32_t adw[2];
    if (!_bLitExact(oV + 8, adw, 8)) return echec();
    const uint32_t dwTaille = adw[0], dwFormat = adw[1];
    if (Majeure(dwFormat) == 0) {
        if (CXError* pcl = pclGetXError())
            pcl->AddDebugMessagePrintf(
                L"##(CEltProjetFile)-Version entete majeure attendu=<%u>, Version entete majeure lu=<%u>##", 20u, 0u);
        return echec();
    }
    uint64_t aq[2];
    if (!_bLitExact(oV + 16, aq, 16)) return echec();
    // A stored distance beyond any file offset is damage (the sum would
    // overflow); a merely large one fails at the read that follows.
    if (Majeure(dwFormat) != 1 && aq[0] > uint64_t(INT64_MAX - oV)) return echec();
    // Major format 1 has its count at the fixed byte 32. The others follow the stored distance:
    // with oV = 68 and a distance of 57, the count is at 125.
    const int64_t oNbPartie = Majeure(dwFormat) == 1 ? oV + 32 : oV + int64_t(aq[0]);
    // Format 0x00020000 goes past this block, as the lowest reader format and the module version
    // are read only for later formats or a nonzero minor number. 0x00140000 enters it.
    if (dwFormat > 0x0002FFFF || (dwFormat & 0xFFFF) != 0) {
        uint32_t dwMin = 0;
        if (!_bLitExact(oV + 32, &dwMin, 4)) return echec();
        // The file states the oldest reader format able to load it; a reader below that must
        // refuse rather than misread the tables.
        if (dwMin > m_dwFormatLecteur) {
            if (CXError* pcl = pclGetXError())
                pcl->AddDebugMessagePrintf(
                    L"##(CEltProjetFile)-Version entete majeure attendu=<%u>, Version entete majeure lu=<%u>##", dwMin,
                    m_dwFormatLecteur);
            return echec();
        }
        m_dwFormatMinLecture = dwMin;
        if (!_bLitExact(oV + 36, m_awVersionModule, 10)) return echec();
        char sz[11];
        if (!_bLitExact(oV + 46, sz, 11)) return echec();
        memset(m_szVersionTexte, 0, sizeof(m_szVersionTexte));
        // The text is kept only when it is not empty and its eleventh byte ends it. Otherwise the
        // member stays all zero, so it is terminated in either case.
        if (sz[10] == 0 && sz[0] != 0) memcpy(m_szVersionTexte, sz, 11);
    }
    uint32_t n = 0;
    if (!_bLitExact(oNbPartie, &n, 4)) return echec();
    if (n == 0) return echec();
    // From major 10 on, the 5-byte entries of all parts are followed by the 8-byte encoding
    // entries of all parts; the two are not interleaved.
    const bool bEncodage = Majeure(dwFormat) >= 10;
    // Tables that cannot fit in the file are damage: refuse them before
    // allocating what a damaged count asks for.
    const int64_t oTaille = oGetSize();
    // The product is made in 64 bits because n comes from the file and 13 * n can exceed 32 bits.
    // For 3 parts it is 39 bytes with encoding, 15 without.
    const uint64_t nOctets = uint64_t(n) * (bEncodage ? 13 : 5);
    if (oNbPartie + 4 > oTaille || nOctets > uint64_t(oTaille - (oNbPartie + 4))) {
        _DebugOctets(uint32_t(nOctets), uint32_t(std::max<int64_t>(0, oTaille - (oNbPartie + 4))));
        return echec();
    }
    m_tabPartie.assign(n, STPartie{0, 0});
    m_tabEncodage.assign(bEncodage ? n : 0, STEncodage{0, 0});
    // The entries are read as raw bytes straight into the vector, so STPartie must stay exactly 5
    // bytes and STEncodage 8.
    if (!_bLitExact(oNbPartie + 4, m_tabPartie.data(), 5 * n)) return echec();
    if (bEncodage && !_bLitExact(oNbPartie + 4 + 5 * int64_t(n), m_tabEncodage.data(), 8 * n)) return echec();
    // Emptied before the test, so that a version without such a table does not keep the one of the
    // version loaded before it.
    m_tabSousElements.clear();
    m_oSousElements = 0;
    // The table is read only when the module policy asks for it and its distance is not zero. When
    // it is asked for, a damaged one makes the whole version fail.
    if (KV_stGetPolitiqueModule().bSousElementsProjet && aq[1] != 0 && !_bLitSousElements(oV, aq[1], dwFormat))
        return echec();
    // The position fields are set only once every read has succeeded. oGetOffsetPartie and
    // _bEcritEntreePartie compute from them.
    m_oVersion = oV;
    m_dwTailleEnteteLue = dwTaille;
    m_dwFormatEntete = dwFormat;
    m_oNbPartie = oNbPartie;
    // The language counters serve writing only; a version just loaded has none announced.
    m_tabLanguesAnnoncees.assign(n, 0);
    m_tabLanguesEcrites.assign(n, 0);
    return true;
}

// ---- The sub-element table of a version ----
// At the version start plus qOffset: a 32-bit entry size (not used), a
// 32-bit count, then count entries whose size follows the header version.
// Every length is checked against the file before anything is allocated.
bool CEltProjetFile::_bLitSousElements(int64_t oV, uint64_t qOffset, uint32_t dwFormat) {
    const int64_t oTaille = oGetSize();
    // The second test keeps the sum on the next line from overflowing.
    if (oTaille < 0 || qOffset > uint64_t(INT64_MAX - oV)) return false;
    const int64_t oTable = oV + int64_t(qOffset);
    uint32_t adw[2] = {0, 0};
    if (oTable > oTaille || oTaille - oTable < 8) {
        _DebugOctets(8, uint32_t(std::max<int64_t>(0, std::min<int64_t>(8, oTaille - oTable))));
        return false;
    }
    if (!_bLitExact(oTable, adw, 8)) return false;
    // A count of zero is valid: the list stays empty, but m_oSousElements still records where the
    // table is.
    const uint32_t nNb = adw[1];
    std::vector<STSousElement> tab;
    if (nNb != 0) {
        // Each entry has 16 bytes of offset, size and field, then a name of 261 characters. One
        // byte per character gives 277; four bytes per character need 16 + 4 * 261 = 1060.
        const uint32_t dwEntree = s_dwTailleSousElement(dwFormat);
        const uint64_t nOctets = uint64_t(nNb) * dwEntree;
        const int64_t oDispo = oTaille - (oTable + 8);
        if (nOctets > uint64_t(oDispo)) {
            _DebugOctets(nOctets > UINT32_MAX ? UINT32_MAX : uint32_t(nOctets),
                         uint32_t(std::min<int64_t>(oDispo, UINT32_MAX)));
            return false;
        }
        std::vector<uint8_t> octets(static_cast<size_t>(nOctets));
        // All entries are read in one go, then cut up with memcpy, because fields at these
        // positions need not be aligned.
        if (!_bLitExact(oTable + 8, octets.data(), uint32_t(nOctets))) return false;
        tab.resize(nNb);
        for (uint32_t i = 0; i < nNb; ++i) {
            const uint8_t* p = octets.data() + size_t(i) * dwEntree;
            STSousElement& e = tab[i];
            memcpy(&e.oOffset, p, 8);
            memcpy(&e.dwTaille, p + 8, 4);
            memcpy(&e.dwChamp, p + 12, 4);
            const uint8_t* pNom = p + 16;
            if (dwEntree == 277) {
                int nLong = 0;
                while (nLong < 261 && pNom[nLong] != 0) ++nLong;
                // The name ends at the first zero byte or after 261 bytes, so a full field needs
                // no terminator. An empty name skips the conversion.
                if (nLong > 0) {
                    wchar_t sz[262];
                    const int n = MultiByteToWideChar(1252, 0, reinterpret_cast<const char*>(pNom), nLong, sz, 261);
                    // A failed conversion returns 0 and leaves the name empty; the upper bound
                    // keeps the length within sz.
                    e.sNom.assign(sz, size_t(std::max(0, std::min(n, 261))));
                }
            } else {
                for (int k = 0; k < 261; ++k) {
                    uint32_t c;
                    memcpy(&c, pNom + 4 * k, 4);
                    if (c == 0) break;
                    // A value that is no character is kept out of the name.
                    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
                    e.sNom.push_back(wchar_t(c));
                }
            }
        }
    }
    // The members change only after the whole table has been read; on failure they stay as the
    // caller emptied them.
    m_tabSousElements.swap(tab);
    m_oSousElements = oTable;
    return true;
}

// Walks the chain in the file on each call, so it does not depend on which version is loaded. A
// chain that cannot be read gives 0.
int CEltProjetFile::nNbVersion() {
    std::vector<int64_t> tab;
    return _bLitChaine(tab) ? int(tab.size()) : 0;
}

// Version 0 means the newest. A result of 0 reports a damaged chain or a number out of range.
int64_t CEltProjetFile::oGetOffsetVersion(int nVersion) {
    std::vector<int64_t> tab;
    if (!_bLitChaine(tab) || nVersion < 0 || nVersion > int(tab.size())) return 0;
    return nVersion == 0 ? tab.back() : tab[size_t(nVersion - 1)];
}

// ===========================================================================
// Parts
// ===========================================================================

uint32_t CEltProjetFile::dwTailleEnteteVersion(bool bLue) {
    // The stored size leaves out the 8-byte link at the start of the header, hence + 8. For 3
    // parts the writer stores 53 + 39 = 92, and both branches give 100. They can differ for a
    // header read in another format, so offsets of loaded parts must use the stored size.
    return bLue ? m_dwTailleEnteteLue + 8 : nTAILLE_FIXE_ENTETE + 13 * uint32_t(m_tabPartie.size());
}

// Parts lie end to end after the header, so an offset is the sum of the sizes before it. With a
// header at 68 of 100 bytes and sizes 10, 20 and 30, part 2 starts at 198. An index past the table
// gives the end of the last part.
int64_t CEltProjetFile::oGetOffsetPartie(int nPartie) {
    int64_t o = m_oVersion + dwTailleEnteteVersion(true);
    for (int i = 0; i < nPartie && i < int(m_tabPartie.size()); ++i) o += m_tabPartie[size_t(i)].dwTaille;
    return o;
}

uint8_t CEltProjetFile::byGetOptionPartie(int nPartie) {
    return nPartie >= 0 && nPartie < int(m_tabPartie.size()) ? m_tabPartie[size_t(nPartie)].byOption : 0;
}

// Formats below major 10 have an empty encoding table and give 0 here, as does an index out of
// range.
uint32_t CEltProjetFile::nGetInfoEncodagePartie(int nPartie) {
    return nPartie >= 0 && nPartie < int(m_tabEncodage.size()) ? m_tabEncodage[size_t(nPartie)].nInfo : 0;
}

uint32_t CEltProjetFile::nGetOffsetEncodagePartie(int nPartie) {
    return nPartie >= 0 && nPartie < int(m_tabEncodage.size()) ? m_tabEncodage[size_t(nPartie)].nOffset : 0;
}

// Only the low four bits hold the type; the others are options. Types 0x01 and 0x11 therefore
// match each other, and the first matching part wins. -1 means none.
int CEltProjetFile::nType2Partie(int nType) {
    for (size_t i = 0; i < m_tabPartie.size(); ++i)
        if ((m_tabPartie[i].byOption & 0x0F) == (nType & 0x0F)) return int(i);
    return -1;
}

// Type 0 is accepted for the part at index 1 only.
bool CEltProjetFile::bPartieKVL(int nPartie) {
    const uint8_t by = byGetTypePartie(nPartie);
    return by == 1 || by == 3 || (by == 0 && nPartie == 1);
}

// A multilingual part begins with a 4-byte mark and a 16-bit count, followed by 6 bytes per
// language: its number and its size. Zero languages is a success with an empty table, so a caller
// that needs an entry must test for it.
bool CEltProjetFile::_bLitTableLangue(int nPartie, std::vector<stPARTIEMULTILANGUE>& tab) {
    const int64_t o = oGetOffsetPartie(nPartie);
    uint8_t aby[6];
    if (!_bLitExact(o, aby, 6)) return false;
    uint32_t dwMarque;
    uint16_t m;
    memcpy(&dwMarque, aby, 4);
    memcpy(&m, aby + 4, 2);
    if (dwMarque != s_dwVersionEnteteMulti) return false;
    tab.resize(m);
    return m == 0 || _bLitExact(o + 6, tab.data(), 6 * uint32_t(m));
}

bool CEltProjetFile::_bGetOffsetTailleMulti(int nPartie, int nLangue, int64_t* po, uint32_t* pn, int* pnChoisie,
                                            ELangePreferee, int nLangueSecours) {
    if (nPartie < 0 || nPartie >= int(m_tabPartie.size())) return false;
    // A part without the multilingual option is given whole, whatever language was asked for, and
    // the chosen language is reported as 0.
    if (!(m_tabPartie[size_t(nPartie)].byOption & nOPTION_MULTILANGUE)) {
        *po = oGetOffsetPartie(nPartie);
        *pn = m_tabPartie[size_t(nPartie)].dwTaille;
        if (pnChoisie) *pnChoisie = 0;
        return true;
    }
    std::vector<stPARTIEMULTILANGUE> tab;
    if (!_bLitTableLangue(nPartie, tab) || tab.empty()) return false;
    const int m = int(tab.size());
    auto cherche = [&](int nL) {
        for (int i = 0; i < m; ++i)
            if (tab[size_t(i)].nLangue == nL) return i;
        return -1;
    };
    int nIndex = 0;
    // A positive value is a language number: it is searched first, then the fallback, and failing
    // both the first language stored is taken. pnChoisie tells the caller which one was really
    // used.
    if (nLangue > 0) {
        nIndex = cherche(nLangue);
        if (nIndex < 0 && nLangueSecours > 0) nIndex = cherche(nLangueSecours);
        if (nIndex < 0) nIndex = 0;
    } else if (nLangue < 0) {
        // A negative value is a position. With 3 languages, -2 gives index 0, -3 gives index 1,
        // and -9 is brought back to the last, index 2; -1 also ends at index 0. The negation is
        // done in 64 bits because the lowest int has no positive counterpart.
        const int64_t k = -int64_t(nLangue) - 1;
        nIndex = int(std::min<int64_t>(k, m)) - 1;
        if (nIndex < 0) nIndex = 0;
    }
    // The data of the languages follows the table in the same order. With 2 languages of 100 and
    // 50 bytes, the table takes 18, so the second starts 118 bytes into the part.
    int64_t o = oGetOffsetPartie(nPartie) + 6 * int64_t(m) + 6;
    for (int i = 0; i < nIndex; ++i) o += tab[size_t(i)].dwTaille;
    *po = o;
    *pn = tab[size_t(nIndex)].dwTaille;
    if (pnChoisie) *pnChoisie = tab[size_t(nIndex)].nLangue;
    return true;
}

// Language 0 gives the stored size of the whole part, language table included. The failure value
// differs too: 0 for a bad index with language 0, nTAILLE_INCONNUE otherwise.
uint32_t CEltProjetFile::dwGetTaillePartie(int nPartie, int nLangue) {
    if (nLangue == 0)
        return nPartie >= 0 && nPartie < int(m_tabPartie.size()) ? m_tabPartie[size_t(nPartie)].dwTaille : 0;
    int64_t o;
    uint32_t n;
    return _bGetOffsetTailleMulti(nPartie, nLangue, &o, &n, nullptr, ELP_AUCUNE, 0) ? n : nTAILLE_INCONNUE;
}

int64_t CEltProjetFile::oGetOffsetPartieMulti(int nPartie, int nLangue) {
    if (nLangue == 0) return oGetOffsetPartie(nPartie);
    int64_t o;
    uint32_t n;
    return _bGetOffsetTailleMulti(nPartie, nLangue, &o, &n, nullptr, ELP_AUCUNE, 0) ? o : int64_t(nTAILLE_INCONNUE);
}

// Gives 1 for a part without the multilingual option, and -1 for a bad index or a table that
// cannot be read.
int CEltProjetFile::nNbLanguePartie(int nPartie) {
    if (nPartie < 0 || nPartie >= int(m_tabPartie.size())) return -1;
    if (!(m_tabPartie[size_t(nPartie)].byOption & nOPTION_MULTILANGUE)) return 1;
    std::vector<stPARTIEMULTILANGUE> tab;
    return _bLitTableLangue(nPartie, tab) ? int(tab.size()) : -1;
}

// The array put in *ppTab is made with new[] and belongs to the caller, who must free it with
// delete[]. It has at least one element, even for zero languages. On failure no output is touched.
bool CEltProjetFile::bGetInfoLanguePartie(int nPartie, stPARTIEMULTILANGUE** ppTab, int* pnNb,
                                          uint32_t* pnTailleEntete) {
    if (nPartie < 0 || nPartie >= int(m_tabPartie.size())) return false;
    if (!(m_tabPartie[size_t(nPartie)].byOption & nOPTION_MULTILANGUE)) return false;
    std::vector<stPARTIEMULTILANGUE> tab;
    if (!_bLitTableLangue(nPartie, tab)) return false;
    if (ppTab) {
        *ppTab = new stPARTIEMULTILANGUE[tab.size() ? tab.size() : 1];
        std::copy(tab.begin(), tab.end(), *ppTab);
    }
    if (pnNb) *pnNb = int(tab.size());
    if (pnTailleEntete) *pnTailleEntete = 6 * uint32_t(tab.size()) + 6;
    return true;
}

// The list is emptied first, so it is also empty when the result is false, which includes a part
// without the multilingual option.
bool CEltProjetFile::bGetLanguePartie(int nPartie, std::vector<int>& tabLangues) {
    tabLangues.clear();
    if (nPartie < 0 || nPartie >= int(m_tabPartie.size())) return false;
    if (!(m_tabPartie[size_t(nPartie)].byOption & nOPTION_MULTILANGUE)) return false;
    std::vector<stPARTIEMULTILANGUE> tab;
    if (!_bLitTableLangue(nPartie, tab)) return false;
    for (const stPARTIEMULTILANGUE& e : tab) tabLangues.push_back(e.nLangue);
    return true;
}

// Language 0 selects the whole stored block, even for a multilingual part. Any other value goes
// through the language table.
bool CEltProjetFile::_bLocalisePartie(int nPartie, int nLangue, int* pnChoisie, int nLangueSecours, int64_t* po,
                                      uint32_t* pn) {
    if (nLangue == 0) {
        if (nPartie < 0 || nPartie >= int(m_tabPartie.size())) return false;
        *po = oGetOffsetPartie(nPartie);
        *pn = m_tabPartie[size_t(nPartie)].dwTaille;
        if (pnChoisie) *pnChoisie = 0;
        return true;
    }
    return _bGetOffsetTailleMulti(nPartie, nLangue, po, pn, pnChoisie, ELP_AUCUNE, nLangueSecours);
}

bool CEltProjetFile::_bPartieDansFichier(int nPartie, bool bCible, int nLangue, int* pnChoisie, int nLangueSecours,
                                         int64_t& o, uint32_t& n) {
    if (!bCible || !_bLocalisePartie(nPartie, nLangue, pnChoisie, nLangueSecours, &o, &n)) {
        _ErreurPartie(nPartie);
        return false;
    }
    // An unknown size counts as success; both bGetPartie then return true without touching the
    // buffer.
    if (n == nTAILLE_INCONNUE) return true;
    const int64_t oTaille = oGetSize();
    if (o > oTaille || int64_t(n) > oTaille - o) {  // short: refused before the buffer is sized for it
        _DebugOctets(n, uint32_t(std::max<int64_t>(0, oTaille - o)));
        _ErreurPartie(nPartie);
        return false;
    }
    return true;
}

// The buffer loads itself from the file, so this form suits parts whose packing the buffer must
// handle.
bool CEltProjetFile::bGetPartie(int nPartie, CKVBuffer* pclBuffer, int nLangue, int* pnChoisie,
                                ELangePreferee, int nLangueSecours) {
    int64_t o = 0;
    uint32_t n = 0;
    if (!_bPartieDansFichier(nPartie, pclBuffer != nullptr, nLangue, pnChoisie, nLangueSecours, o, n)) return false;
    if (n == nTAILLE_INCONNUE) return true;
    uint32_t nLu = 0;
    if (!pclBuffer->bSetAllFromFile(static_cast<CXFile*>(this), o, n, &nLu) || nLu != n) {
        _DebugOctets(n, nLu);
        _ErreurPartie(nPartie);
        return false;
    }
    return true;
}

bool CEltProjetFile::bGetPartie(int nPartie, CSimpleBuffer* pclBuffer, int nLangue, int* pnChoisie,
                                ELangePreferee, int nLangueSecours) {
    int64_t o = 0;
    uint32_t n = 0;
    if (!_bPartieDansFichier(nPartie, pclBuffer != nullptr, nLangue, pnChoisie, nLangueSecours, o, n)) return false;
    if (n == nTAILLE_INCONNUE) return true;
    pclBuffer->SetSize(n);
    // An empty part leaves a buffer of size 0 and reads nothing.
    if (n != 0 && !_bLitExact(o, pclBuffer->pGetBuffer(), n)) {
        _ErreurPartie(nPartie);
        return false;
    }
    return true;
}

// ===========================================================================
// Static readers
// ===========================================================================

uint32_t CEltProjetFile::s_dwGetCptEnregBinary(const wchar_t* pszChemin) {
    // Opened as a plain CKVFileBinary, so the version chain is not walked and a damaged chain does
    // not matter here. 0xFFFFFFFF reports a file that cannot be opened or is too short.
    CKVFileBinary clFichier(0u);
    if (!clFichier.bOpen(pszChemin, 0, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                         IXStream::eFLAG_NONE))
        return 0xFFFFFFFFu;
    uint32_t dw = 0, nLu = 0;
    if (!clFichier.bRead(int64_t(clFichier.dwGetTailleEnteteFichier()), &dw, 4, &nLu) || nLu != 4)
        return 0xFFFFFFFFu;
    return dw;
}

bool CEltProjetFile::s_bGetVersionVI(const wchar_t* pszChemin, CXYString<wchar_t>& sTexte) {
    CKVFileBinary clFichier(0u);
    if (!clFichier.bOpen(pszChemin, 0, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                         IXStream::eFLAG_NONE))
        return false;
    // Where the writer puts it: 46 bytes into the first version header,
    // which follows the product header and the save counter.
    char sz[12] = {};
    uint32_t nLu = 0;
    const int64_t o = int64_t(clFichier.dwGetTailleEnteteFichier()) + 4 + 46;
    if (!clFichier.bRead(o, sz, 11, &nLu) || nLu != 11) return false;
    // The field may fill all 11 bytes without a terminator, so the length is bounded. An empty
    // field, or one that cannot be converted, still succeeds with an empty text.
    const int n = int(strnlen(sz, 11));
    wchar_t wsz[12] = {};
    const int nW = n ? MultiByteToWideChar(1252, 0, sz, n, wsz, 11) : 0;
    wsz[nW > 0 ? nW : 0] = 0;
    sTexte = wsz;
    return true;
}

// The bytes given must number at least 36, since a 32-bit size is read at byte 32. That size
// leaves out the 32 bytes before it.
uint32_t CEltProjetFile::dwGetTailleEntete(const void* pOctets) {
    uint32_t dw;
    memcpy(&dw, static_cast<const uint8_t*>(pOctets) + 32, 4);
    return dw + 32;
}

// ===========================================================================
// Writing
// ===========================================================================

uint32_t CEltProjetFile::_s_nRecupEncodageBuffer(CKVBuffer* pcl) {
    const int nPack = pcl->eGetPackMethod();
    const int nCrypt = pcl->eGetCryptMethod();
    const uint32_t nP = (nPack == 1 || nPack == 2) ? uint32_t(nPack) : 0;
    const uint32_t nC = (nCrypt >= 1 && nCrypt <= 3) ? uint32_t(nCrypt) : 0;
    // The low four bits hold the pack method and the next four the crypt method: pack 2 with crypt
    // 3 gives 0x32. Methods outside the ranges above are recorded as 0.
    return (nC << 4) | nP;
}

// Changes the tables in memory only. Entries that remain keep their content, new ones are zero,
// and all language counters start again.
void CEltProjetFile::SetNbPartie(int n) {
    if (n < 0) n = 0;
    m_tabPartie.resize(size_t(n), STPartie{0, 0});
    m_tabEncodage.resize(size_t(n), STEncodage{0, 0});
    m_tabLanguesAnnoncees.assign(size_t(n), 0);
    m_tabLanguesEcrites.assign(size_t(n), 0);
}

// Nothing is written here: the description reaches the file when the part itself is added. Adding
// part 0 clears the whole table, so later parts must be described after that call. The language
// limit is 0xFFFF because the file stores the count in 16 bits.
bool CEltProjetFile::bInitPartie(int nPartie, uint8_t byOption, int nNbLangue, uint32_t nInfo, uint32_t nOffset) {
    if (nPartie < 0 || nPartie >= int(m_tabPartie.size()) || nNbLangue < 0 || nNbLangue > 0xFFFF) return false;
    m_tabPartie[size_t(nPartie)].byOption = byOption;
    if (size_t(nPartie) < m_tabEncodage.size()) m_tabEncodage[size_t(nPartie)] = STEncodage{nInfo, nOffset};
    m_tabLanguesAnnoncees[size_t(nPartie)] = nNbLangue;
    m_tabLanguesEcrites[size_t(nPartie)] = 0;
    return true;
}

bool CEltProjetFile::bWriteGeneralHeader(uint32_t dwCpt) {
    m_dwCptEnreg = dwCpt;
    return _bEcrit(m_dwTailleEntete, &dwCpt, 4);
}

// Builds the header in a zeroed buffer and writes it in one piece. The link at 0 stays zero,
// making this the newest version, and so does the distance at 24, meaning no sub-element table.
bool CEltProjetFile::bWriteHeaderVersion(int64_t oV) {
    const uint32_t n = uint32_t(m_tabPartie.size());
    std::vector<uint8_t> tab(nTAILLE_FIXE_ENTETE + 13 * size_t(n), 0);
    uint8_t* p = tab.data();
    const uint32_t dwReste = 53 + 13 * n;
    const uint64_t qDistance = nDISTANCE_NB_PARTIE;
    memcpy(p + 8, &dwReste, 4);
    memcpy(p + 12, &m_dwFormatLecteur, 4);
    memcpy(p + 16, &qDistance, 8);
    memcpy(p + 32, &m_dwFormatMinEcrit, 4);
    memcpy(p + 36, s_awVersionModule, 10);
    memcpy(p + 46, s_szVersionModule, std::min<size_t>(11, sizeof(s_szVersionModule)));
    memcpy(p + 57, &n, 4);
    if (n) {
        memcpy(p + 61, m_tabPartie.data(), 5 * size_t(n));
        // A version loaded from an older format may have no encoding table; the copy is filled
        // with zero entries to match the part count.
        std::vector<STEncodage> tabE(m_tabEncodage);
        tabE.resize(n, STEncodage{0, 0});
        memcpy(p + 61 + 5 * size_t(n), tabE.data(), 8 * size_t(n));
    }
    if (!_bEcrit(oV, p, uint32_t(tab.size()))) return false;
    // The members now describe the header just written, so that later offsets and entry updates
    // land in it and use its format.
    m_oVersion = oV;
    m_dwTailleEnteteLue = dwReste;
    m_dwFormatEntete = m_dwFormatLecteur;
    m_oNbPartie = oV + nDISTANCE_NB_PARTIE;
    m_tabEncodage.resize(n, STEncodage{0, 0});
    return true;
}

// Starts a new element with counter 1 and a single version. The base header comes first because
// the offsets after it depend on m_dwTailleEntete.
bool CEltProjetFile::bWriteHeader(int64_t nPosition) {
    if (!CKVFileBinary::bWriteHeader(nPosition)) return false;
    m_oPremiereVersion = nPosition + m_dwTailleEntete + 4;
    if (!bWriteGeneralHeader(1)) return false;
    if (!bWriteHeaderVersion(m_oPremiereVersion)) return false;
    m_nVersionDemandee = 1;
    m_tabLanguesAnnoncees.assign(m_tabPartie.size(), 0);
    m_tabLanguesEcrites.assign(m_tabPartie.size(), 0);
    return true;
}

// Updates the entries of one part in place. With 3 parts, part 1 has its size entry 9 bytes after
// the start of the count and its encoding entry 4 + 15 + 8 = 27 bytes after it.
bool CEltProjetFile::_bEcritEntreePartie(int nPartie) {
    const size_t n = m_tabPartie.size();
    if (!_bEcrit(m_oNbPartie + 4 + 5 * int64_t(nPartie), &m_tabPartie[size_t(nPartie)], 5)) return false;
    if (Majeure(m_dwFormatEntete) < 10 || size_t(nPartie) >= m_tabEncodage.size()) return true;
    return _bEcrit(m_oNbPartie + 4 + 5 * int64_t(n) + 8 * int64_t(nPartie), &m_tabEncodage[size_t(nPartie)], 8);
}

// The buffer in its coded form (packed when it has a pack method).
static void s_Code(CKVBuffer* pcl) {
    if (!pcl->bEstCode()) pcl->__CodeBuffer();
}

bool CEltProjetFile::_bEcritPartie(int nPartie, CKVBuffer* pcl) {
    // The size must be taken after coding, since it is the coded bytes that are stored.
    s_Code(pcl);
    if (pcl->nGetSize() > UINT32_MAX - 1) return false;
    const uint32_t n = uint32_t(pcl->nGetSize());
    m_tabPartie[size_t(nPartie)].dwTaille = n;
    m_tabEncodage.resize(m_tabPartie.size(), STEncodage{0, 0});
    m_tabEncodage[size_t(nPartie)] = STEncodage{_s_nRecupEncodageBuffer(pcl), uint32_t(pcl->nGetFirstCodedByte())};
    if (!_bEcritEntreePartie(nPartie)) return false;
    // The offset depends on the sizes of the earlier parts, which must already be final.
    return n == 0 || _bEcrit(oGetOffsetPartie(nPartie), pcl->pbyGetData(), n);
}

bool CEltProjetFile::_bOuvreFichierSauve(int64_t oCopie) {
    IXStream* piStream = piGetStream();
    const wchar_t* pszNom = pszGetName();
    // Success without a copy: when the modes or the name are unknown, or the stream is no disk
    // file, m_nFdSauve stays negative and the save writes directly into the open stream.
    if (!m_bModesConnus || !pszNom || !*pszNom || (piStream != nullptr && piStream->vpclCastDiskFile() == nullptr))
        return true;
    if (oCopie < 0) return false;
    m_sCheminFinal = CheminUTF8(pszNom);
    const size_t nSlash = m_sCheminFinal.rfind('/');
    const std::string sDossier = nSlash == std::string::npos ? std::string(".") : m_sCheminFinal.substr(0, nSlash);
    const std::string sBase = nSlash == std::string::npos ? m_sCheminFinal : m_sCheminFinal.substr(nSlash + 1);
    // The copy is made in the folder of the element because rename replaces a file in one step
    // only within a file system. For "dir/a" the pattern is "dir/.a.XXXXXX".
    std::string sModele = sDossier + "/." + sBase + ".XXXXXX";
    const int nFd = mkostemp(sModele.data(), O_CLOEXEC);
    if (nFd < 0) {
        _ErreurEcriture();
        return false;
    }
    m_nFdSauve = nFd;
    m_sCheminSauve = sModele;
    struct stat st{};
    // mkostemp creates the file for its owner only, so the permissions of the element are carried
    // over. A failure here does not stop the save.
    if (stat(m_sCheminFinal.c_str(), &st) == 0) fchmod(nFd, st.st_mode & 07777);
    std::vector<char> tab(65536);
    for (int64_t o = 0; o < oCopie;) {
        const uint32_t n = uint32_t(std::min<int64_t>(int64_t(tab.size()), oCopie - o));
        uint32_t nLu = 0;
        // The source is read through CXFile::bRead, not _bLit, which would now read the copy being
        // filled. _bEcrit already goes to the copy.
        if (!CXFile::bRead(o, tab.data(), n, &nLu) || nLu != n || !_bEcrit(o, tab.data(), n)) {
            _AbandonSauvegarde();
            return false;
        }
        o += n;
    }
    return true;
}

bool CEltProjetFile::_bDebutSauvegarde() {
    _AbandonSauvegarde();
    const int64_t oV = m_oVersion;
    // A disk file opened here is saved into a new file beside it, which
    // replaces it when the last part is written; the versions before the
    // one saved are kept as they are.
    if (!_bOuvreFichierSauve(oV)) return false;
    ++m_dwCptEnreg;
    if (!bWriteGeneralHeader(m_dwCptEnreg)) return false;
    // The product header is also rewritten when the loaded version is not of major format 20 or
    // the identifier to save differs from the current one.
    if (_vbNeedUpdateHeaderOnSave() || Majeure(m_dwFormatEntete) != 20 ||
        _vdwGetIDFichierPourSauvegarde() != m_dwIdFichier) {
        // The header keeps the size it had: what follows it stays where it is.
        const uint32_t dwTaille = m_dwTailleEntete;
        _stENTETE_FICHIER_KORVAN st{};
        _RemplitEntete(&st);
        st.dwTailleEntete = m_dwTailleEntete = dwTaille;
        if (!_bEcrit(0, &st, sizeof(st))) return false;
        _vUpdateHeaderOnSaveOk();
    }
    // Set by bCreeVersion to the offset of the former newest header, whose link must now lead
    // here. If that header is at 600 and the new one at 1000, 400 is written.
    if (m_oLienEnAttente >= 0) {
        const uint64_t qDistance = uint64_t(oV - m_oLienEnAttente);
        if (!_bEcrit(m_oLienEnAttente, &qDistance, 8)) return false;
        m_oLienEnAttente = -1;
    }
    // From here on the table counts as unwritten.
    const size_t n = m_tabPartie.size();
    m_tabPartie.assign(n, STPartie{0, 0});
    m_tabEncodage.assign(n, STEncodage{0, 0});
    m_tabLanguesAnnoncees.assign(n, 0);
    m_tabLanguesEcrites.assign(n, 0);
    if (!bWriteHeaderVersion(oV)) return false;
    // Removes any old data after the fresh header when the save works directly in the file.
    if (!_bCoupe(oV + dwTailleEnteteVersion(false))) return false;
    m_bSauvegarde = true;
    return true;
}

bool CEltProjetFile::_bFinSauvegarde() {
    m_bSauvegarde = false;
    // Without a copy the parts are already in place.
    if (m_nFdSauve < 0) return true;
    const int nFd = m_nFdSauve;
    m_nFdSauve = -1;
    // The content must be on disk before the rename; otherwise a crash could leave the element's
    // name on an incomplete file.
    bool bOk = fsync(nFd) == 0;
    // close comes first in the expression so that the descriptor is released even when fsync
    // failed.
    bOk = close(nFd) == 0 && bOk;
    if (bOk) bOk = rename(m_sCheminSauve.c_str(), m_sCheminFinal.c_str()) == 0;
    if (!bOk) {
        // Reported before unlink, which could change errno.
        _ErreurEcriture();
        unlink(m_sCheminSauve.c_str());
        m_sCheminSauve.clear();
        return false;
    }
    m_sCheminSauve.clear();
    const size_t nSlash = m_sCheminFinal.rfind('/');
    const int nDossier =
        open(nSlash == std::string::npos ? "." : m_sCheminFinal.substr(0, nSlash).c_str(), O_RDONLY | O_CLOEXEC);
    if (nDossier >= 0) {
        // Makes the rename itself last through a crash. The element is already replaced by then,
        // so a failure here is not reported.
        fsync(nDossier);
        close(nDossier);
    }
    // The object goes on with the new file.
    CXFile::Close();
    // The stream opened before the rename still refers to the old file. The CXFile methods are
    // called by name because this class's Close would also clear the part tables. A false result
    // here means the reopening failed, not the replacement.
    return CXFile::bReopen(m_eAccess, m_eShare, IXStream::eCREATE_OPEN, m_eFlag);
}

// Does nothing when no copy exists, so it can be called on any failure path. Only the copy goes:
// tables and counter in memory stay as the save left them, and a caller such as bEcrasePartie
// restores its own.
void CEltProjetFile::_AbandonSauvegarde() {
    m_bSauvegarde = false;
    if (m_nFdSauve >= 0) {
        close(m_nFdSauve);
        m_nFdSauve = -1;
    }
    if (!m_sCheminSauve.empty()) {
        unlink(m_sCheminSauve.c_str());
        m_sCheminSauve.clear();
    }
}

// One call per part, or one per language for a multilingual part described beforehand with
// bInitPartie.
bool CEltProjetFile::bAddPartie(int nPartie, CKVBuffer* pcl, int nLangue) {
    const int n = int(m_tabPartie.size());
    if (pcl == nullptr || nPartie < 0 || nPartie >= n) return false;
    if (nPartie == 0 && !_bDebutSauvegarde()) {
        _AbandonSauvegarde();
        return false;
    }
    const size_t i = size_t(nPartie);
    bool bOk;
    bool bPartieFinie = true;
    // With language 0 the buffer is taken as the complete block of the part, language table
    // included, and goes through the other branch. bCreeVersion relies on this.
    if ((m_tabPartie[i].byOption & nOPTION_MULTILANGUE) && nLangue != 0) {
        const int m = m_tabLanguesAnnoncees[i];
        const int k = m_tabLanguesEcrites[i];
        // Refuses more languages than were announced, since the table was reserved for exactly m
        // entries.
        if (k >= m || nLangue < 0 || nLangue > 0xFFFF) return false;
        const int64_t o = oGetOffsetPartie(nPartie);
        bOk = true;
        // The first language reserves the whole table, with its count at byte 4 and empty entries
        // that later calls fill.
        if (k == 0) {
            std::vector<uint8_t> tab(6 * size_t(m) + 6, 0);
            const uint16_t wM = uint16_t(m);
            memcpy(tab.data() + 4, &wM, 2);
            bOk = _bEcrit(o, tab.data(), uint32_t(tab.size()));
            m_tabPartie[i].dwTaille = uint32_t(tab.size());
        }
        s_Code(pcl);
        const uint32_t nTaille = uint32_t(pcl->nGetSize());
        const stPARTIEMULTILANGUE e{uint16_t(nLangue), nTaille};
        bOk = bOk && _bEcrit(o + 6 + 6 * int64_t(k), &e, 6);
        // The current size of the part is also where the next language goes. With 2 languages of
        // 100 and 50 bytes it runs 18, 118, 168.
        bOk = bOk && (nTaille == 0 || _bEcrit(o + m_tabPartie[i].dwTaille, pcl->pbyGetData(), nTaille));
        m_tabPartie[i].dwTaille += nTaille;
        m_tabEncodage.resize(m_tabPartie.size(), STEncodage{0, 0});
        // There is one encoding entry per part, so the last language written decides it; all
        // languages should be coded alike.
        m_tabEncodage[i] = STEncodage{_s_nRecupEncodageBuffer(pcl), uint32_t(pcl->nGetFirstCodedByte())};
        bOk = bOk && _bEcritEntreePartie(nPartie);
        m_tabLanguesEcrites[i] = k + 1;
        bPartieFinie = k + 1 >= m;
    } else {
        bOk = _bEcritPartie(nPartie, pcl);
    }
    if (!bOk) {
        _AbandonSauvegarde();
        return false;
    }
    // The save ends by itself once the last part, with all its announced languages, is written.
    if (nPartie == n - 1 && bPartieFinie) {
        m_tabLanguesAnnoncees.assign(m_tabPartie.size(), 0);
        m_tabLanguesEcrites.assign(m_tabPartie.size(), 0);
        if (m_bSauvegarde) return _bFinSauvegarde();
    }
    return true;
}

// Replaces one part of the loaded version without creating a new one. Refused during a save, whose
// copy it would otherwise compete for.
bool CEltProjetFile::bEcrasePartie(int nPartie, CKVBuffer* pcl) {
    const int n = int(m_tabPartie.size());
    if (pcl == nullptr || nPartie < 0 || nPartie >= n || m_bSauvegarde) return false;
    // Coded before the comparison below, because the table holds coded sizes.
    s_Code(pcl);
    // Only the last part may change its size: any other would run over the
    // parts after it.
    if (nPartie != n - 1 && pcl->nGetSize() != m_tabPartie[size_t(nPartie)].dwTaille) {
        if (CXError* pcl2 = _pclDebutErreur(ERRORLEVEL_NONFATALE)) {
            pcl2->AddDebugMessagePrintf(L"##(CEltProjetFile)-Octet attendu=<%u>, octet lu=<%u>##",
                                        m_tabPartie[size_t(nPartie)].dwTaille, unsigned(pcl->nGetSize()));
            pcl2->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28239, nPartie);
            _FinErreur(pcl2);
        }
        return false;
    }
    // Written into a copy that replaces the element: a crash half-way leaves
    // the old part, never a mix.
    const STPartie stAvant = m_tabPartie[size_t(nPartie)];
    std::vector<STEncodage> tabEncodageAvant(m_tabEncodage);
    bool bOk = _bDebutReecriture() && _bEcritPartie(nPartie, pcl) &&
               (nPartie != n - 1 || _bCoupe(oGetOffsetPartie(nPartie) + m_tabPartie[size_t(nPartie)].dwTaille));
    // _bFinSauvegarde removes its copy itself when it fails, so only the earlier steps need this.
    if (!bOk) _AbandonSauvegarde();
    bOk = bOk && _bFinSauvegarde();
    if (!bOk) {
        // The file is unchanged: so is the table that describes it.
        m_tabPartie[size_t(nPartie)] = stAvant;
        m_tabEncodage = std::move(tabEncodageAvant);
    }
    return bOk;
}

// ===========================================================================
// Versions
// ===========================================================================

bool CEltProjetFile::bCreeVersion() {
    if (m_bSauvegarde || m_tabPartie.empty()) return false;
    std::vector<int64_t> tabChaine;
    if (!_bLitChaine(tabChaine)) return false;
    const int n = int(m_tabPartie.size());
    // Every part of the loaded version, read whole with its description.
    std::vector<CKVBuffer> tabBuffer(static_cast<size_t>(n));
    // Copies are needed because starting the save clears the member tables.
    std::vector<STPartie> tabPartie(m_tabPartie);
    std::vector<STEncodage> tabEncodage(m_tabEncodage);
    tabEncodage.resize(size_t(n), STEncodage{0, 0});
    std::vector<int> tabLangues(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const int nPack = int(tabEncodage[size_t(i)].nInfo & 0x0F);
        if (nPack == 1 || nPack == 2) {
            // The buffer gets its pack method and first coded byte before it is filled:
            // _bEcritPartie later takes the encoding to record from the buffer itself.
            tabBuffer[size_t(i)].ChangePackMethod(CKVBuffer::eBUFFER_PACKMETHOD(nPack), true);
            tabBuffer[size_t(i)].DefineFirstCodedByte(tabEncodage[size_t(i)].nOffset);
        }
        if (!bGetPartie(i, &tabBuffer[size_t(i)])) return false;
        if (tabPartie[size_t(i)].byOption & nOPTION_MULTILANGUE) tabLangues[size_t(i)] = nNbLanguePartie(i);
    }
    // The new version goes at the end of the file. As _bDebutSauvegarde copies everything before
    // m_oVersion, setting it to this offset keeps all existing versions.
    const int64_t oNouvelle = oGetSize();
    m_oLienEnAttente = tabChaine.back();
    m_oVersion = oNouvelle;
    m_dwFormatEntete = m_dwFormatLecteur;
    m_nVersionDemandee = 0;
    for (int i = 0; i < n; ++i) {
        // Part 0 must be added first, since that call starts the save and clears the table. The
        // maximum turns the -1 of nNbLanguePartie into no language.
        if (i > 0 && !bInitPartie(i, tabPartie[size_t(i)].byOption, std::max(0, tabLangues[size_t(i)]),
                                  tabEncodage[size_t(i)].nInfo, tabEncodage[size_t(i)].nOffset))
            return false;
        if (!bAddPartie(i, &tabBuffer[size_t(i)], 0)) {
            // Cancelled so that a later save does not link the old version to a header that was
            // not written.
            m_oLienEnAttente = -1;
            return false;
        }
    }
    m_nVersionDemandee = int(tabChaine.size()) + 1;
    return true;
}

bool CEltProjetFile::bSupprimeVersion(int nVersion) {
    if (m_bSauvegarde) return false;
    std::vector<int64_t> tab;
    if (!_bLitChaine(tab)) return false;
    const int n = int(tab.size());
    if (nVersion < 0 || nVersion > n) return false;
    if (nVersion == 0) nVersion = n;
    const int64_t oV = tab[size_t(nVersion - 1)];
    // The only version left cannot be deleted, as a chain needs at least one header.
    if (nVersion == n && n == 1) return false;
    // The change is made on a copy that then replaces the element: a crash
    // leaves the old chain of versions or the new one, never a mix.
    const auto bReecrit = [this](auto&& fnChange) {
        if (!_bDebutReecriture() || !fnChange()) {
            _AbandonSauvegarde();
            return false;
        }
        return _bFinSauvegarde();
    };
    // An older version is removed by sliding the rest down over it. Links are relative, so none
    // needs changing: with headers at 100, 600 and 1000, deleting the second moves the third to
    // 600, where the first one's link of 500 already leads.
    if (nVersion < n) {
        const int64_t oSuivante = tab[size_t(nVersion)];
        const int64_t nLongueur = oSuivante - oV;
        const bool bOk = bReecrit([&] {
            const int64_t oTaille = _oTaille();
            std::vector<char> tampon(65536);
            // Blocks move from low to high offsets. Each lands before the place it was read from,
            // so bytes not yet read are not overwritten.
            for (int64_t o = oSuivante; o < oTaille;) {
                const uint32_t nBloc = uint32_t(std::min<int64_t>(int64_t(tampon.size()), oTaille - o));
                if (!_bLitExact(o, tampon.data(), nBloc) || !_bEcrit(o - nLongueur, tampon.data(), nBloc))
                    return false;
                o += nBloc;
            }
            return _bCoupe(oTaille - nLongueur);
        });
        if (!bOk) return false;
        // The loaded version lay after the deleted one: it moved down by the same length and its
        // number drops by one.
        if (m_oVersion > oV) {
            m_oVersion -= nLongueur;
            m_oNbPartie -= nLongueur;
            if (m_nVersionDemandee > 0) --m_nVersionDemandee;
        } else if (m_oVersion == oV) {
            // The loaded version is gone: the one that took its place is loaded.
            return _bReadHeaderVersion(oV);
        }
        return true;
    }
    // The newest version is removed by zeroing the link that led to it and cutting the file where
    // it began.
    const int64_t oPrecedente = tab[size_t(n - 2)];
    const uint64_t qZero = 0;
    if (!bReecrit([&] { return _bEcrit(oPrecedente, &qZero, 8) && _bCoupe(oV); })) return false;
    // If it was the loaded version, the one before it is loaded in its place.
    if (m_oVersion == oV) {
        m_nVersionDemandee = n - 1;
        return _bReadHeaderVersion(oPrecedente);
    }
    return true;
}
