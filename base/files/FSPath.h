// The path object (CFSPath): one wide path, kept in an inline buffer of 261
// characters when it has at most 260, in a shared counted string beyond.
// Disk files keep the name of their open file in one, directory walks the
// names they build. Paths written the Windows way are read too: a backslash
// counts as a slash, a leading drive ("C:") is skipped where a file name is
// looked for; separators written are "/". The path functions that work on
// plain buffers are static members of CDiskFile (DiskFile.h); they are
// defined with this object in FSPath.cpp.
#pragma once
#include <cstdint>

#include "base/strings/kldstr.h"

class CXError;

class CFSPath {
public:
    // Longest path held inline (the buffer has one more place for the zero).
    static constexpr int nMAX_INLINE = 260;

    CFSPath() { m_szInline[0] = 0; }
    CFSPath(const CFSPath& clAutre);
    CFSPath(const CFSPath&& clAutre);
    // An empty path, then pfnInit called on it.
    explicit CFSPath(void (*pfnInit)(CFSPath&));
    // A null or empty text gives the empty path.
    CFSPath(const wchar_t* psz);
    // pszDir, a "/" unless pszDir is empty, ends with a separator or pszNom
    // begins with one, then pszNom.
    CFSPath(const wchar_t* pszDir, const wchar_t* pszNom);
    CFSPath& operator=(const CFSPath& clAutre) {
        Assign(clAutre);
        return *this;
    }

    // The text, never null.
    const wchar_t* pszGet() const { return m_sLong.bEstVide() ? m_szInline : m_sLong.pszGet(); }
    operator const wchar_t*() const { return pszGet(); }
    int nGetLength() const;
    bool bEstVide() const { return pszGet()[0] == 0; }

    void Clear();
    void Assign(const CFSPath& clAutre);
    // nLongueur -1: the whole text. A null or empty text empties the path;
    // the text may lie inside the path's own text.
    void Assign(const wchar_t* psz, int nLongueur = -1);
    void Assign(const CXYString<wchar_t>& s);
    void AssignUTF8(const char* psz);
    CXYString<char> GetStringUTF8() const;
    // The text as a counted string (a long text is shared).
    CXYString<wchar_t> toCWString() const;

    // The full form (CDiskFile::GetFullPathName: working directory, "~",
    // "/../" and "/./" reduced); an empty result leaves the path empty.
    void AssignAbsolutePath(const wchar_t* pszPath);
    void ConvertToAbsolute() { AssignAbsolutePath(pszGet()); }

    // Pointers into the text: the file name, the extension (its dot) or the end.
    const wchar_t* pszGetFileAndExtension() const;
    const wchar_t* pszGetExtension() const;

    // Backslashes to slashes, then trailing white space removed.
    void StandardizeFileName();
    // Appends "/" unless empty or ending with "/" or "\".
    void WithDirectorySeparator();
    // Removes one trailing "/" or "\".
    void WithoutDirectorySeparator();

    // Keep one part: the directory (with its final separator), the file name
    // without extension, the extension, the file name.
    void ExtractDirectory();
    void ExtractFile();
    void ExtractExtension();
    void ExtractFileAndExtension();
    void ExtractDirectory(const wchar_t* pszPath);
    void ExtractFile(const wchar_t* pszPath);
    void ExtractExtension(const wchar_t* pszPath);
    void ExtractFileAndExtension(const wchar_t* pszPath);
    // Cuts to nLongueur characters when longer.
    void Truncate(int nLongueur);
    // Goes up one level (see FSPath.cpp); false when nothing is left above.
    bool ParentDirectory();
    void ConvertToWindows();
    void ConvertToUnix();

    // Each non-null output receives its part of pszPath (of this path).
    static void SplitPath(const wchar_t* pszPath, CFSPath* pDir, CFSPath* pFichier, CFSPath* pExt);
    static void SplitPath(const wchar_t* pszPath, CFSPath* pDir, CFSPath* pFichierEtExt);
    void Split(CFSPath* pDir, CFSPath* pFichier, CFSPath* pExt) const;
    void Split(CFSPath* pDir, CFSPath* pFichierEtExt) const;

    // nLongueur -1: the whole text.
    void Append(const wchar_t* psz, int nLongueur = -1);
    // With a "/" in front unless the path is empty or ends with a separator,
    // or the text begins with one.
    void AppendWithDirectorySeparator(const wchar_t* psz, int nLongueur = -1);
    // Directory, file and extension joined, without length limit.
    void MakePath(const wchar_t* pszDir, const wchar_t* pszFichier, const wchar_t* pszExt);
    // The extension (its dot included) becomes pszExt as it is (null: empty):
    // pszExt carries its own dot.
    void ChangeExtension(const wchar_t* pszExt);
    // The file name becomes pszNom.
    void ChangeFileAndExtension(const wchar_t* pszNom);

    // The working directory; message 28307 into pclErreur on failure.
    bool bGetCurrentDirectory(CXError* pclErreur);
    // The directory for temporary files, with its final "/" (message 28133).
    bool bGetTempDirectory(CXError* pclErreur);
    // A new empty temporary file named after the prefix (message 28134).
    bool bCreateTempPath(const wchar_t* pszPrefixe, CXError* pclErreur);
    // The running program's executable (realpath of /proc/self/exe).
    bool bGetModule();

    // bPathRelativePathTo into a path object, without length limits.
    static bool s_bPathRelativePathTo(CFSPath& clOut, const wchar_t* pszPath, const wchar_t* pszBase, int bStrict);

private:
    // Replaces the text by n characters of p (p may lie in the own text).
    void _SetTexte(const wchar_t* p, int n);
    // Replaces the characters from nPos to the end by n characters of p.
    void _RemplaceFin(int nPos, const wchar_t* p, int n);

    wchar_t m_szInline[nMAX_INLINE + 1];
    // Set for paths above 260 characters; the inline buffer then starts with a zero.
    CXYString<wchar_t> m_sLong;
};
