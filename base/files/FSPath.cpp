// The path object and the static path functions of CDiskFile.
#include "base/files/FSPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/text/STR.h"
#include "base/text/xEmulUnicode.h"

namespace {

// Functions that take a bare output pointer with no size write up to this many wide characters, so
// the caller's buffer must hold 261; the longest path that fits has 260.
constexpr int kMAXPATH = 261;  // buffers of the path functions, zero included

// Both separators are accepted because CFSPath keeps its text as given and does not convert
// backslashes on assignment.
inline bool bSep(wchar_t c) { return c == L'/' || c == L'\\'; }
// p[1] is read only when p[0] is not the final zero, so an empty string is not read past its end.
// Whatever character stands before the colon counts as a drive.
inline bool bDrive(const wchar_t* p) { return p[0] != 0 && p[1] == L':'; }

// The path converted (backslashes to slashes) in a std::wstring.
std::wstring sConverti(const wchar_t* p) {
    // A null pointer becomes an empty string, which is why callers pass their arguments on
    // untested.
    std::wstring s(p ? p : L"");
    for (wchar_t& c : s)
        if (c == L'\\') c = L'/';
    return s;
}

// Copies s into a 261-character buffer; false (buffer emptied) above 260.
bool bCopie261(wchar_t* pszDst, const std::wstring& s) {
    if (s.size() > size_t(kMAXPATH - 1)) {
        pszDst[0] = 0;
        return false;
    }
    // The extra character is the final zero: 260 characters plus the zero fill the buffer exactly.
    std::wmemcpy(pszDst, s.c_str(), s.size() + 1);
    return true;
}

// One directory level up: trailing separators removed, then the directory
// part kept with its final "/" (empty when no separator is left).
void RemonteNiveau(std::wstring& s) {
    while (!s.empty() && s.back() == L'/') s.pop_back();
    // "a/b/" has become "a/b" here, the last "/" is at 1 and "a/" remains. A further call gives
    // "a", finds no separator and leaves an empty string; "/" also ends up empty.
    const size_t n = s.rfind(L'/');
    if (n == std::wstring::npos)
        s.clear();
    else
        s.resize(n + 1);
}

// Removes trailing white space (as STR_SuppressRightSpaces).
void SansBlancFin(std::wstring& s) {
    while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back()))) s.pop_back();
}

// The home directory of the real user from the user database, in UTF-8.
bool bHomeUtilisateur(std::string& s) {
    long nTaille = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it knows no limit; that and very small answers give way to a start
    // size of 16384.
    if (nTaille < 1024) nTaille = 16384;
    std::string sTampon(static_cast<size_t>(nTaille), '\0');
    struct passwd stPw;
    struct passwd* pstPw = nullptr;
    int nErr;
    // ERANGE means that the buffer is too small for the entry, so it is doubled and the call
    // repeated. Growth stops once the buffer has reached 16 MiB.
    while ((nErr = getpwuid_r(getuid(), &stPw, sTampon.data(), sTampon.size(), &pstPw)) == ERANGE &&
           sTampon.size() < (1u << 24))
        sTampon.resize(sTampon.size() * 2);
    // An unknown user is not an error for getpwuid_r: it returns 0 with a null result. ENOENT is
    // then put in errno so that this case has a reason too.
    if (nErr != 0 || pstPw == nullptr || pstPw->pw_dir == nullptr) {
        errno = nErr ? nErr : ENOENT;
        return false;
    }
    // pw_dir points into sTampon, which dies with this function, so the text is copied out.
    s = pstPw->pw_dir;
    return true;
}

std::wstring sDepuisUTF8(const char* p) {
    // One wide character per byte is enough, as UTF-8 spends at least one byte on each character;
    // the extra one is for the zero.
    std::wstring s(std::strlen(p) + 1, L'\0');
    const int n = UTF8ToWide(s.data(), s.size(), p);
    s.resize(static_cast<size_t>(n));
    return s;
}

// Fills the caller's error object with message nMessage about pszPath.
void RapporteErreurChemin(CXError* pclErreur, unsigned int nMessage, const wchar_t* pszPath) {
    // pclErreur is dereferenced only after this test has let it through.
    if (!CDiskFile::_bOnError(false, pclErreur)) return;
    pclErreur->InitModInfo(KLL_pstGetMyModuleInfo(), 1);
    if (pszPath != nullptr) {
        pclErreur->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), nMessage, pszPath);
        pclErreur->AddInfo(EIT_SRCFILE, pszPath);
    } else {
        pclErreur->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), nMessage);
    }
}

// Works in place and keeps the length, so it suits buffers of unknown capacity. A null pointer is
// handed back as it came.
template <typename T>
T* Remplace(T* p, T cDe, T cVers) {
    if (p)
        for (T* q = p; *q; ++q)
            if (*q == cDe) *q = cVers;
    return p;
}

}  // namespace

// ===========================================================================
// CFSPath
// ===========================================================================

CFSPath::CFSPath(const CFSPath& clAutre) : CFSPath() { Assign(clAutre); }
// A const rvalue cannot be emptied, so nothing is moved: the text is assigned as in the copy
// constructor.
CFSPath::CFSPath(const CFSPath&& clAutre) : CFSPath() { Assign(clAutre); }
CFSPath::CFSPath(void (*pfnInit)(CFSPath&)) : CFSPath() {
    if (pfnInit) pfnInit(*this);
}
CFSPath::CFSPath(const wchar_t* psz) : CFSPath() { Assign(psz, -1); }

// "a" and "b" give "a/b". A null pszNom leaves pszDir alone, with no separator added.
CFSPath::CFSPath(const wchar_t* pszDir, const wchar_t* pszNom) : CFSPath() {
    Assign(pszDir, -1);
    AppendWithDirectorySeparator(pszNom, -1);
}

// The text lives in one of two places: in m_sLong when that is not empty, otherwise in m_szInline.
// The methods below use m_sLong only for texts above nMAX_INLINE characters and keep the unused
// place empty, so testing m_sLong is enough to find the text.
int CFSPath::nGetLength() const {
    return m_sLong.bEstVide() ? static_cast<int>(std::wcslen(m_szInline)) : m_sLong.nGetLength();
}

// Both places are emptied: with only m_szInline cleared, a long text would still be the current
// one.
void CFSPath::Clear() {
    m_sLong = CXYString<wchar_t>();
    m_szInline[0] = 0;
}

void CFSPath::Assign(const CFSPath& clAutre) {
    // Without this test, assigning a short path to itself would clear the text before it is
    // copied.
    if (&clAutre == this) return;
    if (!clAutre.m_sLong.bEstVide()) {
        m_sLong = clAutre.m_sLong;  // shared by count
        m_szInline[0] = 0;
    } else {
        Clear();
        std::wcscpy(m_szInline, clAutre.m_szInline);
    }
}

// A negative nLongueur means up to the final zero; a positive one is an upper limit, so "abc" with
// 10 gives 3 characters. Null, empty text or a length of 0 clears the path.
void CFSPath::Assign(const wchar_t* psz, int nLongueur) {
    if (psz == nullptr || *psz == 0 || nLongueur == 0) {
        Clear();
        return;
    }
    const int n = nLongueur < 0 ? static_cast<int>(std::wcslen(psz)) : static_cast<int>(wcsnlen(psz, size_t(nLongueur)));
    _SetTexte(psz, n);
}

void CFSPath::Assign(const CXYString<wchar_t>& s) {
    // A short string must go to the inline buffer even though it arrives as an object, because a
    // non-empty m_sLong marks a long path.
    if (s.nGetLength() > nMAX_INLINE) {
        m_sLong = s;
        m_szInline[0] = 0;
    } else {
        Assign(s.pszGet(), s.nGetLength());
    }
}

// The common way in for new text: it chooses the storage from n and accepts a p that points into
// the object's own text, as the Extract methods pass. p need not end with a zero after n
// characters.
void CFSPath::_SetTexte(const wchar_t* p, int n) {
    const wchar_t* pszActuel = pszGet();
    const int nActuel = nGetLength();
    // A prefix of the own text only cuts it.
    if (p == pszActuel && n <= nActuel) {
        Truncate(n);
        return;
    }
    if (n <= nMAX_INLINE) {
        if (!m_sLong.bEstVide()) {
            // p may lie inside the long string: copy before releasing it.
            CXYString<wchar_t> sGarde = m_sLong;
            m_sLong = CXYString<wchar_t>();
            std::wmemmove(m_szInline, p, size_t(n));
        } else {
            // The areas may overlap: to reduce "dir/a.txt" to "a.txt", p is m_szInline + 4, so a
            // plain copy would not do.
            std::wmemmove(m_szInline, p, size_t(n));
        }
        // Written after the move, since the position may still hold source text: in "dir/a.txt"
        // reduced to 5 characters, index 5 is the dot of the extension.
        m_szInline[n] = 0;
        return;
    }
    // The new string is complete before m_sLong is replaced, because p may point into the old one.
    CXYString<wchar_t> sNouveau;
    sNouveau.nAffecteConversion(p, n);
    m_sLong = std::move(sNouveau);
    m_szInline[0] = 0;
}

// Keeps the first nPos characters and puts n characters of p behind them; a position past the end
// becomes an append. Append, ChangeExtension and ChangeFileAndExtension all come down to this.
void CFSPath::_RemplaceFin(int nPos, const wchar_t* p, int n) {
    const int nActuel = nGetLength();
    if (nPos > nActuel) nPos = nActuel;
    const int nTotal = nPos + n;
    // The quick case needs the old and the new text both inline: "abc.txt" cut at 3 with ".c"
    // becomes "abc.c" without an allocation.
    if (nTotal <= nMAX_INLINE && m_sLong.bEstVide()) {
        std::wmemmove(m_szInline + nPos, p, size_t(n));
        m_szInline[nTotal] = 0;
        return;
    }
    // Built aside: p may lie in the own text.
    std::wstring s(pszGet(), size_t(nPos));
    s.append(p, size_t(n));
    // _SetTexte chooses the storage again, so a long text that has become short returns to the
    // inline buffer.
    _SetTexte(s.c_str(), static_cast<int>(s.size()));
}

void CFSPath::AssignUTF8(const char* psz) {
    if (psz == nullptr || *psz == 0) {
        Clear();
        return;
    }
    const std::wstring s = sDepuisUTF8(psz);
    Assign(s.c_str(), static_cast<int>(s.size()));
}

CXYString<char> CFSPath::GetStringUTF8() const {
    CXYString<char> s;
    s.nAffecteToUTF8(pszGet(), nGetLength(), 65001);
    if (s.bEstVide() && !bEstVide()) {
        // nAffecteToUTF8 does nothing on this kind: encode by hand.
        std::string sUtf8(size_t(UTF8ByteLen(pszGet())) + 1, '\0');
        const int n = WideToUTF8(sUtf8.data(), pszGet());
        s.nAffecteConversion(sUtf8.c_str(), n);
    }
    return s;
}

CXYString<wchar_t> CFSPath::toCWString() const {
    if (!m_sLong.bEstVide()) return m_sLong;
    return CXYString<wchar_t>(m_szInline);
}

void CFSPath::AssignAbsolutePath(const wchar_t* pszPath) {
    // The source may be the own text, which is rewritten below.
    const std::wstring sSource(pszPath ? pszPath : L"");
    wchar_t szTampon[nMAX_INLINE + 1];
    unsigned int nRes = CDiskFile::GetFullPathName(sSource.c_str(), nMAX_INLINE, szTampon, nullptr);
    // The answer has two meanings. Below the size passed it is the length written; from that size
    // upwards it is the size to retry with, and the buffer content is not used.
    if (nRes <= nMAX_INLINE - 1) {
        if (nRes == 0)
            Clear();
        else
            _SetTexte(szTampon, static_cast<int>(nRes));
        return;
    }
    // A retry size: the working directory may change between two calls, so
    // the answer is checked again rather than trusted.
    for (int nEssai = 0; nEssai < 4 && nRes != 0; ++nEssai) {
        // Each try uses the size asked for by the previous answer, and only an answer below that
        // size is taken as a length.
        const unsigned int nTaille = nRes;
        std::wstring sGrand(size_t(nTaille) + 1, L'\0');
        nRes = CDiskFile::GetFullPathName(sSource.c_str(), nTaille, sGrand.data(), nullptr);
        if (nRes != 0 && nRes < nTaille) {
            _SetTexte(sGrand.c_str(), static_cast<int>(nRes));
            return;
        }
    }
    // Reached after an answer of 0 or four tries without a fit. The method returns nothing, so an
    // empty path is the only sign of failure.
    Clear();
}

// The pointer leads into the object's own text and is good only until the path is changed.
const wchar_t* CFSPath::pszGetFileAndExtension() const { return CDiskFile::pszGetPtrToFileName(pszGet()); }
const wchar_t* CFSPath::pszGetExtension() const { return CDiskFile::pszGetPtrToExtension(pszGet()); }

void CFSPath::StandardizeFileName() {
    std::wstring s = sConverti(pszGet());
    SansBlancFin(s);
    _SetTexte(s.c_str(), static_cast<int>(s.size()));
}

void CFSPath::WithDirectorySeparator() {
    const int n = nGetLength();
    // An empty path stays empty, since a lone "/" would turn it into the root.
    if (n == 0 || bSep(pszGet()[n - 1])) return;
    _RemplaceFin(n, L"/", 1);
}

// Removes one separator at most: "a//" becomes "a/", and "/" becomes empty.
void CFSPath::WithoutDirectorySeparator() {
    const int n = nGetLength();
    if (n > 0 && bSep(pszGet()[n - 1])) Truncate(n - 1);
}

// The offset of the file name is the length of the directory part, final separator included: in
// "a/b.txt" it is 2, which leaves "a/".
void CFSPath::ExtractDirectory() { Truncate(static_cast<int>(pszGetFileAndExtension() - pszGet())); }

void CFSPath::ExtractFile() {
    const wchar_t* pNom = pszGetFileAndExtension();
    const wchar_t* pExt = pszGetExtension();
    // The two searches differ on a colon in second place: in ".:ab" the name starts at 2 but the
    // dot is at 0. The end of the text then serves as the extension, so the length below is not
    // negative and "ab" is kept whole.
    if (pExt < pNom) pExt = pNom + std::wcslen(pNom);
    // Only the last dot starts the extension, so "dir/a.tar.gz" becomes "a.tar".
    _SetTexte(pNom, static_cast<int>(pExt - pNom));
}

// The dot is part of the extension. With no extension the pointer is at the final zero and the
// path becomes empty.
void CFSPath::ExtractExtension() {
    const wchar_t* pExt = pszGetExtension();
    _SetTexte(pExt, static_cast<int>(std::wcslen(pExt)));
}

void CFSPath::ExtractFileAndExtension() {
    const wchar_t* pNom = pszGetFileAndExtension();
    _SetTexte(pNom, static_cast<int>(std::wcslen(pNom)));
}

// The overloads with a path first replace the object's own text by it, then cut that text down.
void CFSPath::ExtractDirectory(const wchar_t* pszPath) {
    Assign(pszPath, -1);
    ExtractDirectory();
}
void CFSPath::ExtractFile(const wchar_t* pszPath) {
    Assign(pszPath, -1);
    ExtractFile();
}
void CFSPath::ExtractExtension(const wchar_t* pszPath) {
    Assign(pszPath, -1);
    ExtractExtension();
}
void CFSPath::ExtractFileAndExtension(const wchar_t* pszPath) {
    Assign(pszPath, -1);
    ExtractFileAndExtension();
}

// Can only shorten: a length at or above the current one changes nothing, and a negative one
// counts as 0.
void CFSPath::Truncate(int nLongueur) {
    if (nLongueur < 0) nLongueur = 0;
    if (nLongueur >= nGetLength()) return;
    if (m_sLong.bEstVide()) {
        m_szInline[nLongueur] = 0;
    } else if (nLongueur <= nMAX_INLINE) {
        // The characters are copied before m_sLong is released. Moving back inline keeps m_sLong
        // for long texts only.
        std::wmemcpy(m_szInline, m_sLong.pszGet(), size_t(nLongueur));
        m_szInline[nLongueur] = 0;
        m_sLong = CXYString<wchar_t>();
    } else {
        m_sLong.Tronque(nLongueur);  // made private first
    }
}

// Climbs one level: "/a/b/" becomes "/a/", then "/", and the next call empties the path and
// returns false. A single relative name such as "a" gives true with an empty path.
bool CFSPath::ParentDirectory() {
    // Must come first, otherwise the name after the last separator would be empty and "/a/b/"
    // would stay where it is.
    WithoutDirectorySeparator();
    if (bEstVide()) return false;
    const wchar_t* p = pszGet();
    // A drive alone, such as "c:", has nothing above it.
    if (nGetLength() == 2 && p[1] == L':') {
        Clear();
        return false;
    }
    ExtractDirectory();
    const wchar_t* q = pszGet();
    // What is left of a path like "\\srv" once its name is cut: two backslashes are no directory.
    // The tests stop at the first mismatch, so a shorter text is not read past its zero.
    if (q[0] == L'\\' && q[1] == L'\\' && q[2] == 0) {
        Clear();
        return false;
    }
    return true;
}

void CFSPath::ConvertToWindows() {
    // Long texts are shared between copies by count, so the string must be made private before its
    // buffer is written; otherwise other CFSPath objects would change too.
    if (!m_sLong.bEstVide()) m_sLong.nUnshare();
    // Fetched after nUnshare, as the buffer to write is the private one.
    wchar_t* p = m_sLong.bEstVide() ? m_szInline : m_sLong.pGetBuffer();
    Remplace<wchar_t>(p, L'/', L'\\');
}

void CFSPath::ConvertToUnix() {
    if (!m_sLong.bEstVide()) m_sLong.nUnshare();
    wchar_t* p = m_sLong.bEstVide() ? m_szInline : m_sLong.pGetBuffer();
    Remplace<wchar_t>(p, L'\\', L'/');
}

void CFSPath::SplitPath(const wchar_t* pszPath, CFSPath* pDir, CFSPath* pFichier, CFSPath* pExt) {
    // Copied first: an output may be the object whose text is split.
    const std::wstring s(pszPath ? pszPath : L"");
    const wchar_t* p = s.c_str();
    const wchar_t* pNom = CDiskFile::pszGetPtrToFileName(p);
    const wchar_t* pExt2 = CDiskFile::pszGetPtrToExtension(p);
    if (pExt2 < pNom) pExt2 = p + s.size();
    // "d/f.x" is cut into "d/", "f" and ".x": put end to end, the parts give the text back. A null
    // output is skipped.
    if (pDir) pDir->Assign(p, static_cast<int>(pNom - p));
    if (pFichier) pFichier->Assign(pNom, static_cast<int>(pExt2 - pNom));
    if (pExt) pExt->Assign(pExt2, -1);
}

void CFSPath::SplitPath(const wchar_t* pszPath, CFSPath* pDir, CFSPath* pFichierEtExt) {
    const std::wstring s(pszPath ? pszPath : L"");
    const wchar_t* p = s.c_str();
    const wchar_t* pNom = CDiskFile::pszGetPtrToFileName(p);
    if (pDir) pDir->Assign(p, static_cast<int>(pNom - p));
    if (pFichierEtExt) pFichierEtExt->Assign(pNom, -1);
}

void CFSPath::Split(CFSPath* pDir, CFSPath* pFichier, CFSPath* pExt) const { SplitPath(pszGet(), pDir, pFichier, pExt); }
void CFSPath::Split(CFSPath* pDir, CFSPath* pFichierEtExt) const { SplitPath(pszGet(), pDir, pFichierEtExt); }

void CFSPath::Append(const wchar_t* psz, int nLongueur) {
    if (psz == nullptr) return;
    const int n = nLongueur < 0 ? static_cast<int>(std::wcslen(psz)) : static_cast<int>(wcsnlen(psz, size_t(nLongueur)));
    if (n > 0) _RemplaceFin(nGetLength(), psz, n);
}

// A null psz changes nothing, but an empty one still adds the separator: "a" becomes "a/".
// Separators on both sides are both kept, so "a/" with "/b" gives "a//b".
void CFSPath::AppendWithDirectorySeparator(const wchar_t* psz, int nLongueur) {
    if (psz == nullptr) return;
    const int n = nGetLength();
    if (n > 0 && !bSep(pszGet()[n - 1]) && !bSep(psz[0])) {
        // psz may point into the own text, whose final zero is overwritten by the "/" added next,
        // so it is copied beforehand.
        const std::wstring sCopie(psz, nLongueur < 0 ? std::wcslen(psz) : wcsnlen(psz, size_t(nLongueur)));
        _RemplaceFin(n, L"/", 1);
        Append(sCopie.c_str(), static_cast<int>(sCopie.size()));
        return;
    }
    Append(psz, nLongueur);
}

void CFSPath::MakePath(const wchar_t* pszDir, const wchar_t* pszFichier, const wchar_t* pszExt) {
    // The arguments may point into the text that Clear is about to erase, hence the copies.
    const std::wstring sDir(pszDir ? pszDir : L""), sFichier(pszFichier ? pszFichier : L""),
        sExt(pszExt ? pszExt : L"");
    Clear();
    if (!sDir.empty()) {
        Assign(sDir.c_str(), static_cast<int>(sDir.size()));
        WithDirectorySeparator();
    }
    if (!sFichier.empty()) {
        const wchar_t* p = sFichier.c_str();
        // WithDirectorySeparator has already supplied the separator, so "d" with "/f" gives "d/f".
        // Without a directory the leading separator stays and the path remains absolute.
        if (!sDir.empty() && bSep(p[0])) ++p;
        Append(p, -1);
    }
    // The extension is added even when the file name is empty, unlike in CDiskFile::MakePath: "d"
    // with "x" alone gives "d/.x".
    if (!sExt.empty()) {
        if (sExt[0] != L'.') Append(L".", 1);
        Append(sExt.c_str(), static_cast<int>(sExt.size()));
    }
}

// The old dot is replaced and none is added, so pszExt must bring its own: ".c" turns "a.txt" into
// "a.c". Without an extension the text is appended, and a null pszExt removes the extension.
void CFSPath::ChangeExtension(const wchar_t* pszExt) {
    const std::wstring sExt(pszExt ? pszExt : L"");
    const int nPos = static_cast<int>(pszGetExtension() - pszGet());
    _RemplaceFin(nPos, sExt.c_str(), static_cast<int>(sExt.size()));
}

void CFSPath::ChangeFileAndExtension(const wchar_t* pszNom) {
    const std::wstring sNom(pszNom ? pszNom : L"");
    const int nPos = static_cast<int>(pszGetFileAndExtension() - pszGet());
    _RemplaceFin(nPos, sNom.c_str(), static_cast<int>(sNom.size()));
}

bool CFSPath::bGetCurrentDirectory(CXError* pclErreur) { return CDiskFile::bGetCurrentDirectory(*this, pclErreur); }

bool CFSPath::bGetModule() {
    // On Linux this link leads to the running executable. With a null buffer realpath allocates
    // the result, which is freed below; on failure the path keeps its old text.
    char* p = realpath("/proc/self/exe", nullptr);
    if (p == nullptr) return false;
    AssignUTF8(p);
    std::free(p);
    return true;
}

// Climbs from pszBase until it is a prefix of pszPath. For "/a/b/f" and base "/a/c", "/a/c/" does
// not match, "/a/" does after one level, and the result is "../b/f". clOut is written only on
// success.
bool CFSPath::s_bPathRelativePathTo(CFSPath& clOut, const wchar_t* pszPath, const wchar_t* pszBase, int bStrict) {
    std::wstring sPath = sConverti(pszPath), sBase = sConverti(pszBase);
    if (sBase.empty()) {
        clOut.Assign(sPath.c_str(), static_cast<int>(sPath.size()));
        return true;
    }
    SansBlancFin(sPath);
    SansBlancFin(sBase);
    // The final "/" makes the comparison stop at whole names: base "/a" would otherwise match
    // "/ab/f".
    if (!sBase.empty() && sBase.back() != L'/') sBase += L'/';
    int nNiveaux = 0;
    // Ends at the latest with an empty base, which is a prefix of any path. bStrict refuses that
    // case, where the two share no directory, not even the root.
    while (sPath.compare(0, sBase.size(), sBase) != 0) {
        RemonteNiveau(sBase);
        ++nNiveaux;
        if (bStrict && sBase.empty()) return false;
    }
    // The result starts with "./" or "../", which is how bRelativeToFullPath in mode 0 and
    // bIsRelativePath recognise a relative path.
    std::wstring s;
    if (nNiveaux == 0)
        s = L"./";
    else
        for (int i = 0; i < nNiveaux; ++i) s += L"../";
    // sBase is now the common part, so its size is where the rest of sPath begins.
    s.append(sPath, sBase.size(), std::wstring::npos);
    clOut.Assign(s.c_str(), static_cast<int>(s.size()));
    return true;
}

// ===========================================================================
// Path functions of CDiskFile
// ===========================================================================

char* CDiskFile::pszBackSlash2Slash(char* psz) { return Remplace<char>(psz, '\\', '/'); }
wchar_t* CDiskFile::pszBackSlash2Slash(wchar_t* psz) { return Remplace<wchar_t>(psz, L'\\', L'/'); }
CTString& CDiskFile::pszBackSlash2Slash(CTString& s) {
    s.Remplace(L'\\', L'/');
    return s;
}
CXYString<wchar_t>& CDiskFile::pszBackSlash2Slash(CXYString<wchar_t>& s) {
    s.Remplace(L'\\', L'/', 0);
    return s;
}
char* CDiskFile::pszSlash2BackSlash(char* psz) { return Remplace<char>(psz, '/', '\\'); }
wchar_t* CDiskFile::pszSlash2BackSlash(wchar_t* psz) { return Remplace<wchar_t>(psz, L'/', L'\\'); }
CTString& CDiskFile::pszSlash2BackSlash(CTString& s) {
    s.Remplace(L'/', L'\\');
    return s;
}
CXYString<wchar_t>& CDiskFile::pszSlash2BackSlash(CXYString<wchar_t>& s) {
    s.Remplace(L'/', L'\\', 0);
    return s;
}

// The buffer must have room for one more character. An empty string gets no slash, as that would
// make it the root.
void CDiskFile::DirectoryWithEndSlash(char* psz) {
    if (psz == nullptr) return;
    pszBackSlash2Slash(psz);
    const size_t n = std::strlen(psz);
    if (n > 0 && psz[n - 1] != '/') {
        psz[n] = '/';
        psz[n + 1] = 0;
    }
}
void CDiskFile::DirectoryWithEndSlash(wchar_t* psz) {
    if (psz == nullptr) return;
    pszBackSlash2Slash(psz);
    const size_t n = std::wcslen(psz);
    if (n > 0 && psz[n - 1] != L'/') {
        psz[n] = L'/';
        psz[n + 1] = 0;
    }
}
void CDiskFile::DirectoryWithEndSlash(CTString& s) {
    pszBackSlash2Slash(s);
    if (s.nTaille() > 0 && !s.bTerminePar(L'/')) s.Add(L'/');
}
void CDiskFile::DirectoryWithEndSlash(CXYString<wchar_t>& s) {
    pszBackSlash2Slash(s);
    const int n = s.nGetLength();
    if (n > 0 && s.pszGet()[n - 1] != L'/') s.nConcat(L"/", 1);
}

// Removes a whole run of final slashes, so "a//" becomes "a" and "/" becomes empty.
void CDiskFile::DirectoryWithoutEndSlash(wchar_t* psz) {
    if (psz == nullptr) return;
    pszBackSlash2Slash(psz);
    size_t n = std::wcslen(psz);
    while (n > 0 && psz[n - 1] == L'/') psz[--n] = 0;
}
// Removes a single slash only: "a//" becomes "a/" here and in the CXYString form, but "a" in the
// buffer form.
void CDiskFile::DirectoryWithoutEndSlash(CTString& s) {
    pszBackSlash2Slash(s);
    if (s.bTerminePar(L'/')) s.Tronque(s.nTaille() - 1);
}
void CDiskFile::DirectoryWithoutEndSlash(CXYString<wchar_t>& s) {
    pszBackSlash2Slash(s);
    const int n = s.nGetLength();
    if (n > 0 && s.pszGet()[n - 1] == L'/') s.Tronque(n - 1);
}

void CDiskFile::StandardizeFileName(wchar_t* pszDst, const wchar_t* pszSrc) {
    if (pszDst == nullptr) return;
    // With a null source, or the destination itself as source, the text already in pszDst is
    // standardized in place.
    if (pszSrc != nullptr && pszSrc != pszDst) STR_nCopy(pszDst, kMAXPATH, pszSrc, -1);
    pszBackSlash2Slash(pszDst);
    STR_SuppressRightSpaces(pszDst);
}
void CDiskFile::StandardizeFileName(CXYString<wchar_t>& s) {
    std::wstring sTexte = sConverti(s.pszGet());
    SansBlancFin(sTexte);
    s.nAffecteConversion(sTexte.c_str(), static_cast<int>(sTexte.size()));
}

// A path ending in a separator gives a pointer to its final zero, that is an empty name. A drive
// without a separator is skipped as well: in "c:f.txt" the name starts at 2.
const wchar_t* CDiskFile::pszGetPtrToFileName(const wchar_t* pszPath) {
    if (pszPath == nullptr) return nullptr;
    const wchar_t* p = pszPath;
    if (bDrive(p)) p += 2;
    const wchar_t* pNom = p;
    for (; *p; ++p)
        if (bSep(*p)) pNom = p + 1;
    return pNom;
}
wchar_t* CDiskFile::pszGetPtrToFileName(wchar_t* pszPath) {
    // The cast to const selects the other overload; without it this function would call itself
    // endlessly.
    return const_cast<wchar_t*>(pszGetPtrToFileName(static_cast<const wchar_t*>(pszPath)));
}

// Each separator forgets the dots before it, so "a.d/f" has no extension. The result is then the
// final zero, not null, and callers can use it as an empty string or compute an offset from it.
// Null comes back only for a null path.
const wchar_t* CDiskFile::pszGetPtrToExtension(const wchar_t* pszPath) {
    if (pszPath == nullptr) return nullptr;
    const wchar_t* pPoint = nullptr;
    const wchar_t* p = pszPath;
    for (; *p; ++p) {
        if (bSep(*p))
            pPoint = nullptr;
        else if (*p == L'.')
            pPoint = p;
    }
    return pPoint ? pPoint : p;
}
wchar_t* CDiskFile::pszGetPtrToExtension(wchar_t* pszPath) {
    return const_cast<wchar_t*>(pszGetPtrToExtension(static_cast<const wchar_t*>(pszPath)));
}

void CDiskFile::__SplitPath(const wchar_t* pszPath, wchar_t* pszDir, wchar_t* pszNom, wchar_t* pszExt) {
    std::wstring s = sConverti(pszPath);
    // A path above 260 characters is treated as empty, so all the requested outputs come back
    // empty.
    if (s.size() > size_t(kMAXPATH - 1)) s.clear();
    const size_t nSep = s.rfind(L'/');
    const size_t nNom = nSep == std::wstring::npos ? 0 : nSep + 1;
    size_t nPoint = s.rfind(L'.');
    // A dot inside the directory part does not count. In "a.d/f.x" the name starts at 4 and the
    // dot is at 5, giving "a.d/", "f" and ".x"; in "a.d/f" the dot at 1 is dropped and the
    // extension is empty.
    if (nPoint == std::wstring::npos || nPoint < nNom) nPoint = s.size();
    if (pszDir) bCopie261(pszDir, s.substr(0, nNom));
    if (pszNom) bCopie261(pszNom, s.substr(nNom, nPoint - nNom));
    if (pszExt) bCopie261(pszExt, s.substr(nPoint));
}

void CDiskFile::__SplitPath(const wchar_t* pszPath, wchar_t* pszDir, wchar_t* pszNomEtExt) {
    std::wstring s = sConverti(pszPath);
    if (s.size() > size_t(kMAXPATH - 1)) s.clear();
    const size_t nSep = s.rfind(L'/');
    const size_t nNom = nSep == std::wstring::npos ? 0 : nSep + 1;
    if (pszDir) bCopie261(pszDir, s.substr(0, nNom));
    if (pszNomEtExt) bCopie261(pszNomEtExt, s.substr(nNom));
}

void CDiskFile::MakePath(wchar_t* pszDst, const wchar_t* pszDir, const wchar_t* pszNom, const wchar_t* pszExt) {
    if (pszDst == nullptr) return;
    // The copies allow pszDst to be one of the source buffers.
    const std::wstring sDir = sConverti(pszDir), sNom = sConverti(pszNom), sExt = sConverti(pszExt);
    const bool bSlash = !sDir.empty() && sDir.back() != L'/';
    // The length is worked out before building: "d", "f" and "x" need 1 + 1 + 1, then 1 + 1 for
    // the extension and its dot, 5 in all for "d/f.x".
    size_t nRequis = sDir.size() + (bSlash ? 1 : 0) + sNom.size();
    if (!sExt.empty()) nRequis += sExt.size() + (sExt[0] != L'.' ? 1 : 0);
    if (nRequis > size_t(kMAXPATH - 1)) {
        pszDst[0] = 0;
        return;
    }
    std::wstring s = sDir;
    if (bSlash) s += L'/';
    // The extension belongs to a name: with an empty name it is left out, although it was counted
    // above.
    if (!sNom.empty()) {
        s += sNom;
        if (!sExt.empty()) {
            if (sExt[0] != L'.') s += L'.';
            s += sExt;
        }
    }
    bCopie261(pszDst, s);
}

void CDiskFile::ChangeExtension(wchar_t* pszPath, int nCapacite, const wchar_t* pszExt) {
    if (pszPath == nullptr || nCapacite < 1) return;
    pszBackSlash2Slash(pszPath);
    const std::wstring sExt = sConverti(pszExt);
    const int n = static_cast<int>(std::wcslen(pszPath));
    int nPoint = -1;
    // The search runs backwards and stops at the first "/", so a dot in a directory name is not
    // taken for an extension.
    for (int i = n - 1; i >= 0 && pszPath[i] != L'/'; --i)
        if (pszPath[i] == L'.') {
            nPoint = i;
            break;
        }
    if (nPoint >= 0) {
        // The dot in pszExt is optional. For "a.txt" the dot is at 1: ".c" is written from 1 and
        // "c" from 2, both giving "a.c". An empty extension keeps the dot and gives "a.".
        const int nDebut = (!sExt.empty() && sExt[0] == L'.') ? nPoint : nPoint + 1;
        // The capacity passed on is what remains after nDebut, not the size of the whole buffer.
        if (nDebut < nCapacite) STR_nCopy(pszPath + nDebut, nCapacite - nDebut, sExt.c_str(), -1);
        return;
    }
    if (!sExt.empty() && sExt[0] == L'.') {
        STR_nCat(pszPath, nCapacite, sExt.c_str(), -1);
    } else if (n + 1 < nCapacite) {
        // No dot was found, so one is added before the extension. The test above ensures that the
        // new zero at n + 1 is still inside the buffer.
        pszPath[n] = L'.';
        pszPath[n + 1] = 0;
        STR_nCat(pszPath, nCapacite, sExt.c_str(), -1);
    }
}

void CDiskFile::ChangeExtension(CXYString<wchar_t>& sPath, const wchar_t* pszExt) {
    std::wstring s = sConverti(sPath.pszGet());
    const std::wstring sExt = sConverti(pszExt);
    size_t nPoint = std::wstring::npos;
    // The index is tested before it is decremented, so the unsigned counter ends cleanly at 0,
    // also for an empty string.
    for (size_t i = s.size(); i-- > 0 && s[i] != L'/';)
        if (s[i] == L'.') {
            nPoint = i;
            break;
        }
    if (nPoint != std::wstring::npos) {
        s.resize((!sExt.empty() && sExt[0] == L'.') ? nPoint : nPoint + 1);
    } else if (sExt.empty() || sExt[0] != L'.') {
        s += L'.';
    }
    s += sExt;
    sPath.nAffecteConversion(s.c_str(), static_cast<int>(s.size()));
}

void CDiskFile::DelExtension(wchar_t* pszPath) {
    if (pszPath == nullptr) return;
    pszBackSlash2Slash(pszPath);
    // The dot is looked for in the name only, so "a.d/f.x" becomes "a.d/f" and "a.d/f" is left
    // alone.
    wchar_t* pNom = pszGetPtrToFileName(pszPath);
    wchar_t* pPoint = std::wcsrchr(pNom, L'.');
    if (pPoint) *pPoint = 0;
}

void CDiskFile::DelExtension(CXYString<wchar_t>& sPath) {
    pszBackSlash2Slash(sPath);
    const wchar_t* p = sPath.pszGet();
    const wchar_t* pPoint = std::wcsrchr(pszGetPtrToFileName(p), L'.');
    if (pPoint) sPath.Tronque(static_cast<int>(pPoint - p));
}

// Works in place, as the text can only get shorter. Only "/" is recognised, so backslashes must be
// converted beforehand.
void CDiskFile::SimplifyPath(wchar_t* pszPath) {
    if (pszPath == nullptr) return;
    // "/./" to "/", again at the same place so that runs go too.
    for (wchar_t* p = std::wcsstr(pszPath, L"/./"); p; p = std::wcsstr(p, L"/./"))
        std::wmemmove(p + 1, p + 3, std::wcslen(p + 3) + 1);
    // "/../" with the segment before it, leftmost first.
    wchar_t* pDebut = pszPath;
    // Runs after the "/./" pass, otherwise a "." would be removed as if it were a real segment. In
    // "/a/b/../c" the match is at 4 and the segment starts at 2, so "/c" moves to 2 and gives
    // "/a/c".
    for (wchar_t* p = std::wcsstr(pDebut, L"/../"); p; p = std::wcsstr(pDebut, L"/../")) {
        wchar_t* pSeg = nullptr;
        for (wchar_t* q = p - 1; q >= pszPath; --q)
            if (*q == L'/') {
                pSeg = q;
                break;
            }
        // Nothing can be removed when no "/" precedes, as in "a/../b" or "/../b", or when the
        // segment before is itself a ".." that stayed.
        if (pSeg == nullptr || (p - pSeg == 3 && pSeg[1] == L'.' && pSeg[2] == L'.')) {
            // Goes on at the closing "/", which may also open the next "/../".
            pDebut = p + 3;  // this one stays
            continue;
        }
        // Removes "/segment/.." and keeps the "/" that follows.
        std::wmemmove(pSeg, p + 3, std::wcslen(p + 3) + 1);
        // Resumes at the kept "/", because it can form a new match: "/a/b/../../c" becomes
        // "/a/../c", then "/c".
        pDebut = pSeg;
    }
}

// Unlike SimplifyPath, expects a path that starts with "/" and does not keep a ".." at the root:
// "/../a" becomes "/a". Only dots between two slashes match. In "/a/../b" the match is at 2, pSeg
// goes back to 0 and "/b" remains.
void CDiskFile::_ReplaceDotInFullPathName(wchar_t* pszPath) {
    if (pszPath == nullptr) return;
    for (wchar_t* p = std::wcsstr(pszPath, L"/../"); p; p = std::wcsstr(pszPath, L"/../")) {
        wchar_t* pSeg = p;
        if (p > pszPath) {
            pSeg = p - 1;
            while (pSeg > pszPath && *pSeg != L'/') --pSeg;
        }
        // [pSeg, p + 4) becomes "/".
        pSeg[0] = L'/';
        std::wmemmove(pSeg + 1, p + 4, std::wcslen(p + 4) + 1);
    }
    for (wchar_t* p = std::wcsstr(pszPath, L"/./"); p; p = std::wcsstr(p, L"/./"))
        std::wmemmove(p + 1, p + 3, std::wcslen(p + 3) + 1);
}

// Returns 0 on failure or an empty path, the length without the zero when it is below nTaille, and
// otherwise a larger size to retry with, in which case pszDst holds no usable result. Callers must
// compare the answer with nTaille before using the buffer.
unsigned int CDiskFile::GetFullPathName(const wchar_t* pszPath, unsigned int nTaille, wchar_t* pszDst,
                                        wchar_t** /*ppszFichier*/) {
    const std::wstring sPath = sConverti(pszPath);
    if (sPath.empty()) return 0;
    const size_t nPath = sPath.size();
    // The "~" is replaced by the home directory from the user database; the HOME variable, which
    // GetHomeDir prefers, is not consulted.
    if (sPath[0] == L'~') {
        std::string sHome;
        if (!bHomeUtilisateur(sHome)) return 0;
        const std::wstring sHomeW = sDepuisUTF8(sHome.c_str());
        // The text with its zero takes sHomeW.size() + nPath places, as the "~" is dropped; the 3
        // are headroom, so a buffer that would just fit is also answered with a larger size.
        const size_t nRequis = sHomeW.size() + nPath + 3;
        if (nTaille < nRequis) return static_cast<unsigned int>(nRequis);
        std::wmemcpy(pszDst, sHomeW.c_str(), sHomeW.size());
        std::wmemcpy(pszDst + sHomeW.size(), sPath.c_str() + 1, nPath);  // the zero comes along
        _ReplaceDotInFullPathName(pszDst);
        return static_cast<unsigned int>(std::wcslen(pszDst));
    }
    if (sPath[0] == L'/') {
        if (nPath >= nTaille) return static_cast<unsigned int>(nPath + 1);
        std::wmemcpy(pszDst, sPath.c_str(), nPath + 1);
        _ReplaceDotInFullPathName(pszDst);
        return static_cast<unsigned int>(std::wcslen(pszDst));
    }
    // On ERANGE the length of the directory is unknown, so twice the size is asked for and the
    // caller may need several rounds. Other errors give 0.
    if (!Unix_getcwd(pszDst, nTaille)) return errno == ERANGE ? 2 * nTaille : 0;
    const size_t nCwd = std::wcslen(pszDst);
    // "/tmp" and "a.c" need 4 + 1 + 3 characters and a zero: a buffer of 8 is refused with the
    // answer 9, and one of 9 is accepted.
    if (nCwd + nPath + 1 >= nTaille) return static_cast<unsigned int>(nCwd + nPath + 2);
    pszDst[nCwd] = L'/';
    std::wmemcpy(pszDst + nCwd + 1, sPath.c_str(), nPath + 1);
    _ReplaceDotInFullPathName(pszDst);
    return static_cast<unsigned int>(std::wcslen(pszDst));
}

bool CDiskFile::bGetFullPath(wchar_t* pszDst, unsigned int nTaille, const wchar_t* pszPath, unsigned int* pnRequis,
                             CXError* pclErreur) {
    const unsigned int n = GetFullPathName(pszPath, nTaille, pszDst, nullptr);
    if (pnRequis) *pnRequis = n;
    if (n == 0) {
        RapporteErreurChemin(pclErreur, 28131, pszPath);
        return false;
    }
    // Too small a buffer gives false without filling the error object; *pnRequis then holds the
    // size to retry with.
    if (n >= nTaille) return false;
    // On success the zero is counted as well: for "/a" the length is 2 and *pnRequis becomes 3.
    if (pnRequis) *pnRequis = n + 1;
    return true;
}

bool CDiskFile::bGetUNCName(wchar_t* pszDst, unsigned int nTaille, const wchar_t* pszPath, CXError*) {
    return GetFullPathName(pszPath, nTaille, pszDst, nullptr) != 0;
}

bool CDiskFile::bStandardizeExistingFileName(wchar_t* pszDst, unsigned int nTaille, const wchar_t* pszPath) {
    return GetFullPathName(pszPath, nTaille, pszDst, nullptr) != 0;
}

bool CDiskFile::bGetLongPathName(wchar_t* pszDst, unsigned int nTaille, const wchar_t* pszPath) {
    STR_nCopy(pszDst, static_cast<int>(nTaille), pszPath, -1);
    return true;
}

bool CDiskFile::bPathRelativePathTo(wchar_t* pszDst, const wchar_t* pszPath, const wchar_t* pszBase, int bStrict) {
    CFSPath clOut;
    if (!CFSPath::s_bPathRelativePathTo(clOut, pszPath, pszBase, bStrict)) return false;
    // Checked before the copy, so pszDst, which must hold 261 characters, is left untouched when
    // the function returns false.
    if (clOut.nGetLength() > kMAXPATH - 1) return false;
    std::wmemcpy(pszDst, clOut.pszGet(), size_t(clOut.nGetLength()) + 1);
    return true;
}

bool CDiskFile::bRelativeToFullPath(wchar_t* pszDst, const wchar_t* pszRelatif, const wchar_t* pszBase, int nMode) {
    std::wstring sRel = sConverti(pszRelatif), sBase = sConverti(pszBase);
    // "." stands for the base itself, which is copied without a slash being added or removed,
    // whatever the mode.
    if (sRel == L".") return bCopie261(pszDst, sBase);
    bool bRelatif;
    // Mode 0 takes only names starting with "." as relative, mode 1 those not starting with "/",
    // and other modes join the name to the base in every case. A name that is not relative is
    // copied as it is.
    if (nMode == 0)
        bRelatif = !sRel.empty() && sRel[0] == L'.';
    else if (nMode == 1)
        bRelatif = sRel.empty() || sRel[0] != L'/';
    else
        bRelatif = true;
    if (!bRelatif) return bCopie261(pszDst, sRel);
    if (sRel.compare(0, 2, L"./") == 0) {
        while (!sBase.empty() && sBase.back() == L'/') sBase.pop_back();
        // The "/" of "./" is kept as the separator, which is why the base loses its own first:
        // "/b/" with "./f" gives "/b/f".
        return bCopie261(pszDst, sBase + sRel.substr(1));
    }
    // Leading ".." segments climb the base.
    while (sRel.compare(0, 2, L"..") == 0 && (sRel.size() == 2 || sRel[2] == L'/')) {
        // With base "/a/b/c", "../../f" leads to "/a/b/", then "/a/", and ends as "/a/f". Names
        // that merely start with two dots, such as "..x", are not climbed.
        RemonteNiveau(sBase);
        sRel.erase(0, sRel.size() == 2 ? 2 : 3);
    }
    // An empty base gets no slash, since that would make the result absolute.
    if (!sBase.empty() && sBase.back() != L'/') sBase += L'/';
    return bCopie261(pszDst, sBase + sRel);
}

namespace {
template <typename T>
const wchar_t* pszDe(const T* ps) {
    return ps->pszGet();
}
// These overloads hide how the two string classes are assigned, so one template below can serve
// both.
void Affecte(CTString* ps, const wchar_t* p) { ps->Set(p); }
void Affecte(CXYString<wchar_t>* ps, const wchar_t* p) { *ps = p; }

// On failure *ps keeps its own path, but without its trailing white space. The strict mode makes
// it fail when path and base share no directory.
template <typename T>
bool bRelativise(T* ps, const wchar_t* pszBase) {
    if (ps == nullptr) return false;
    std::wstring s(pszDe(ps));
    SansBlancFin(s);
    Affecte(ps, s.c_str());
    wchar_t sz[kMAXPATH];
    if (!CDiskFile::bPathRelativePathTo(sz, s.c_str(), pszBase, 1)) return false;
    Affecte(ps, sz);
    return true;
}
// The reverse of bRelativise: with base "/a/c", "../b/f" becomes "/a/b/f" again. Mode 0 leaves
// names that do not start with "." alone, and a result above 260 characters leaves *ps as it was
// apart from trailing white space.
template <typename T>
void Derelativise(T* ps, const wchar_t* pszBase) {
    if (ps == nullptr) return;
    std::wstring s(pszDe(ps));
    SansBlancFin(s);
    Affecte(ps, s.c_str());
    wchar_t sz[kMAXPATH];
    if (CDiskFile::bRelativeToFullPath(sz, s.c_str(), pszBase, 0)) Affecte(ps, sz);
}
}  // namespace

bool CDiskFile::s_bRelativiseFichier(CTString* ps, const wchar_t* pszBase) { return bRelativise(ps, pszBase); }
bool CDiskFile::s_bRelativiseFichier(CXYString<wchar_t>* ps, const wchar_t* pszBase) { return bRelativise(ps, pszBase); }
void CDiskFile::s_DerelativiseFichier(CTString* ps, const wchar_t* pszBase) { Derelativise(ps, pszBase); }
void CDiskFile::s_DerelativiseFichier(CXYString<wchar_t>* ps, const wchar_t* pszBase) { Derelativise(ps, pszBase); }

void CDiskFile::PrefixeCurrentDirectory(wchar_t* pszPath) {
    if (pszPath == nullptr) return;
    // The buffer must have room for two more characters. The areas overlap, hence wmemmove, and
    // the zero is moved along.
    std::wmemmove(pszPath + 2, pszPath, std::wcslen(pszPath) + 1);
    pszPath[0] = L'.';
    pszPath[1] = L'/';
}

// Looks for a leading dot only, so "f.txt" is not relative here although bIsRelativeFileName says
// it is. The two also differ on null: false here, true there.
bool CDiskFile::bIsRelativePath(const wchar_t* pszPath) { return pszPath && pszPath[0] == L'.'; }
bool CDiskFile::bIsRelativeFileName(const wchar_t* pszPath) { return !(pszPath && pszPath[0] == L'/'); }

bool CDiskFile::bIsRelativeFileName_WIN32(const wchar_t* pszPath) {
    if (pszPath == nullptr || pszPath[0] == 0) return true;
    if (pszPath[0] == L'\\') return false;
    if (std::iswalpha(static_cast<wint_t>(pszPath[0])) && pszPath[1] == L':') return false;
    // A name ending in a colon is not relative either. The index is valid because an empty name
    // has already returned.
    return pszPath[std::wcslen(pszPath) - 1] != L':';
}

// "\\srv" alone is not enough, a further backslash must follow as in "\\srv\d". Only backslashes
// count, so the test has to come before any conversion to slashes.
bool CDiskFile::bUNCName(const wchar_t* pszPath) {
    return pszPath && pszPath[0] == L'\\' && pszPath[1] == L'\\' && std::wcschr(pszPath + 2, L'\\') != nullptr;
}
bool CDiskFile::bUNCNameA(const char* pszPath) {
    return pszPath && pszPath[0] == '\\' && pszPath[1] == '\\' && std::strchr(pszPath + 2, '\\') != nullptr;
}

// For a single name, so separators and the colon are refused; bValidFullName accepts them. Null
// and empty names pass both tests.
bool CDiskFile::bValidName(const wchar_t* pszNom) {
    return pszNom == nullptr || std::wcspbrk(pszNom, L"\\/:*?\"<>|") == nullptr;
}
bool CDiskFile::bValidFullName(const wchar_t* pszPath) {
    return pszPath == nullptr || std::wcspbrk(pszPath, L"*?\"<>|") == nullptr;
}
bool CDiskFile::bIsAVirtualDirectory(const wchar_t* pszNom) {
    return pszNom && (std::wcscmp(pszNom, L".") == 0 || std::wcscmp(pszNom, L"..") == 0);
}

// Letter case is ignored. pszDir must come without a final separator, because the character right
// after its length has to be one: "/a" contains "/a/b", but not "/ab" nor itself.
bool CDiskFile::bIsSubDirectory(const wchar_t* pszDir, const wchar_t* pszPath) {
    if (pszDir == nullptr || pszPath == nullptr) return false;
    const size_t n = std::wcslen(pszDir);
    if (std::wcslen(pszPath) <= n || wcsncasecmp(pszDir, pszPath, n) != 0) return false;
    return bSep(pszPath[n]);
}

// Separator style and trailing white space do not matter, but letter case does, and null counts as
// an empty name.
bool CDiskFile::bSameFileName(const wchar_t* a, const wchar_t* b) {
    wchar_t szA[kMAXPATH], szB[kMAXPATH];
    StandardizeFileName(szA, a ? a : L"");
    StandardizeFileName(szB, b ? b : L"");
    return std::wcscmp(szA, szB) == 0;
}

namespace {
void SansUnSlashFinal(wchar_t* p) {
    const size_t n = std::wcslen(p);
    if (n > 0 && p[n - 1] == L'/') p[n - 1] = 0;
}
}  // namespace

bool CDiskFile::bSameDirectoryName(const wchar_t* a, const wchar_t* b) {
    wchar_t szA[kMAXPATH], szB[kMAXPATH];
    StandardizeFileName(szA, a ? a : L"");
    StandardizeFileName(szB, b ? b : L"");
    // Comes after the conversion, so that a final backslash has already become the "/" looked for
    // here, and "a\" equals "a".
    SansUnSlashFinal(szA);
    SansUnSlashFinal(szB);
    return std::wcscmp(szA, szB) == 0;
}

bool CDiskFile::bSameDirectoryNameEx(const wchar_t* a, int bAComplet, const wchar_t* b, int bBComplet) {
    wchar_t szA[kMAXPATH], szB[kMAXPATH];
    auto Prepare = [](wchar_t* psz, const wchar_t* p, int bComplet) {
        // GetFullPathName can return 0 without writing anything, so the buffer needs a valid empty
        // text beforehand.
        psz[0] = 0;
        if (bComplet) {
            // An answer of this size or more is a request for a larger buffer, not a length, so
            // the content is dropped.
            if (GetFullPathName(p, kMAXPATH, psz, nullptr) >= unsigned(kMAXPATH)) psz[0] = 0;
        } else {
            StandardizeFileName(psz, p ? p : L"");
        }
        SansUnSlashFinal(psz);
    };
    Prepare(szA, a, bAComplet);
    Prepare(szB, b, bBComplet);
    return std::wcscmp(szA, szB) == 0;
}

void CDiskFile::GetHomeDir(CTString* ps) {
    if (ps == nullptr) return;
    // HOME comes first, then the user database, and "." when both fail. An empty HOME is taken as
    // it is, since only a missing one moves on.
    const char* pszHome = std::getenv("HOME");
    if (pszHome != nullptr) {
        ps->SetANSIEx(pszHome, -1, 65001);
        return;
    }
    std::string s;
    if (bHomeUtilisateur(s))
        ps->SetANSIEx(s.c_str(), -1, 65001);
    else
        ps->Set(L".");
}

bool CDiskFile::bGetCurrentDirectory(CFSPath& clPath, CXError* pclErreur) {
    char sz[4096];
    if (getcwd(sz, sizeof(sz)) != nullptr) {
        clPath.AssignUTF8(sz);
        _bOnError(true, pclErreur);
        return true;
    }
    // get_current_dir_name allocates a buffer of the needed size, so a directory too long for sz
    // can still be read; the result must be freed here.
    char* p = get_current_dir_name();
    if (p != nullptr) {
        clPath.AssignUTF8(p);
        std::free(p);
        _bOnError(true, pclErreur);
        return true;
    }
    RapporteErreurChemin(pclErreur, 28307, nullptr);
    return false;
}

// pszCible must hold 261 characters; the CFSPath form is the one for longer directories.
bool CDiskFile::bGetCurrentDirectory(wchar_t* pszCible, CXError* pclErreur) {
    if (Unix_getcwd(pszCible, kMAXPATH)) {
        _bOnError(true, pclErreur);
        return true;
    }
    RapporteErreurChemin(pclErreur, 28307, nullptr);
    return false;
}
