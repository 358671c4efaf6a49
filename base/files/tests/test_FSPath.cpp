// Path functions of CDiskFile and the path object CFSPath: tables of cases,
// compared with realpath and python3 where their rules are the same.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/DiskFile.h"
#include "base/files/FSPath.h"
#include "base/strings/Tstring.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"

namespace {

// Each byte becomes one wide character, with no decoding, so the result matches the text only for
// ASCII. The UTF-8 case further down therefore goes through AssignUTF8 and not through this
// helper.
std::wstring WPath(const std::string& s) { return std::wstring(s.begin(), s.end()); }
// Narrows character by character and is meant for ASCII; it serves trace messages and the
// arguments handed to the peer commands.
std::string NPath(const std::wstring& s) { return std::string(s.begin(), s.end()); }

class FSPathTest : public CFixtureServices {};

// The extension is looked for only after the last separator, so "/a.b/c" has none although its
// directory holds a dot. A colon ends the directory part as a slash does: "D:file.txt" gives
// "file.txt". A name that starts with its only dot, such as ".profile", is all extension. Where
// nothing is found the result is an empty string, not null.
TEST_F(FSPathTest, FileNameAndExtensionPointers) {
    struct {
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* ext;
    } cases[] = {
        {L"D:file.txt", L"file.txt", L".txt"},
        {L"/a/b/", L"", L""},
        {L"a\\b\\c.txt", L"c.txt", L".txt"},
        {L"/a.b/c", L"c", L""},
        {L"/a/.profile", L".profile", L".profile"},
        {L"plain", L"plain", L""},
        {L"x.tar.gz", L"x.tar.gz", L".gz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NPath(c.path));
        EXPECT_STREQ(CDiskFile::pszGetPtrToFileName(c.path), c.name);
        EXPECT_STREQ(CDiskFile::pszGetPtrToExtension(c.path), c.ext);
    }
    // The cast gives the null a definite character type. A null path is the one input here that
    // yields null instead of an empty string.
    EXPECT_EQ(CDiskFile::pszGetPtrToExtension(static_cast<const wchar_t*>(nullptr)), nullptr);
}

TEST_F(FSPathTest, SplitPath) {
    // 1 + 270 + 4 = 275 characters: too long for the buffer functions, which must then return
    // empty parts, yet valid for the path object, which must return the 270-character name.
    const std::wstring sLong = L"/" + std::wstring(270, L'x') + L".txt";
    struct {
        std::wstring path;
        const wchar_t *dir, *name, *ext;
    } cases[] = {
        {L"/home/u/archive.tar.gz", L"/home/u/", L"archive.tar", L".gz"},
        {L"name", L"", L"name", L""},
        {L"C:\\dir\\f.txt", L"C:/dir/", L"f", L".txt"},
        {L"/a.b/c", L"/a.b/", L"c", L""},
        {L"/d/.rc", L"/d/", L"", L".rc"},
        {sLong, L"", L"", L""},  // beyond 260 characters: empty results
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NPath(c.path));
        // 261 is 260 characters plus the final zero. The "?" is there so that an expected empty
        // string proves the function wrote to the buffer; with a zeroed buffer a call that did
        // nothing would pass too.
        wchar_t d[261] = L"?", n[261] = L"?", e[261] = L"?", ne[261] = L"?";
        CDiskFile::__SplitPath(c.path.c_str(), d, n, e);
        EXPECT_STREQ(d, c.dir);
        EXPECT_STREQ(n, c.name);
        EXPECT_STREQ(e, c.ext);
        // The form with two outputs leaves name and extension joined, so "/d/.rc" gives ".rc" here
        // although the split form reports an empty name.
        CDiskFile::__SplitPath(c.path.c_str(), d, ne);
        EXPECT_EQ(std::wstring(ne), std::wstring(c.name) + c.ext);
    }
    // The path object's split sends a drive to the directory and has no limit.
    CFSPath d, f, e;
    CFSPath::SplitPath(L"C:f.txt", &d, &f, &e);
    EXPECT_STREQ(d.pszGet(), L"C:");
    EXPECT_STREQ(f.pszGet(), L"f");
    EXPECT_STREQ(e.pszGet(), L".txt");
    CFSPath(sLong.c_str()).Split(&d, &f, &e);
    EXPECT_EQ(f.nGetLength(), 270);
    EXPECT_STREQ(e.pszGet(), L".txt");
}

// MakePath adds a slash or a dot only where the parts lack one. A result over the limit comes back
// empty, never cut: 255 + 1 + 2 + 2 = 260 characters for "ab" with "x" still fit, and one more
// letter in the extension empties the whole path.
TEST_F(FSPathTest, MakePath) {
    const std::wstring s255(255, L'd');
    struct {
        std::wstring dir;
        const wchar_t *name, *ext;
        std::wstring expected;
    } cases[] = {
        {L"/tmp", L"f", L"txt", L"/tmp/f.txt"},
        {L"/tmp/", L"f", L".txt", L"/tmp/f.txt"},
        {L"a\\b", L"c", L"", L"a/b/c"},
        {L"", L"f", L"txt", L"f.txt"},
        {L"/d", L"", L"txt", L"/d/"},                // an extension without a name is dropped
        {s255, L"abcd", L"", s255 + L"/abcd"},       // 260 characters
        {s255, L"abcde", L"", L""},                  // 261 would be needed
        {s255, L"ab", L"x", s255 + L"/ab.x"},
        {s255, L"ab", L"xy", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NPath(c.expected));
        wchar_t out[261] = L"?";
        CDiskFile::MakePath(out, c.dir.c_str(), c.name, c.ext);
        EXPECT_EQ(std::wstring(out), c.expected);
    }
    // The object form differs from the buffer form in three ways: a slash at the start of the file
    // merges with the directory's, an extension without a name is kept (".txt"), and a backslash
    // counts as the separator and stays as written.
    struct {
        const wchar_t *dir, *file, *ext, *expected;
    } objets[] = {
        {L"/d", L"/f", L"txt", L"/d/f.txt"},
        {L"", L"/f", L"txt", L"/f.txt"},
        {L"", L"", L"txt", L".txt"},
        {L"d\\", L"f", L".e", L"d\\f.e"},
    };
    for (const auto& c : objets) {
        CFSPath p;
        p.MakePath(c.dir, c.file, c.ext);
        EXPECT_STREQ(p.pszGet(), c.expected);
    }
}

// The buffer and string forms supply the dot themselves, even for an empty extension ("a."), and
// turn backslashes into slashes. The object form appends the text exactly as given, so "a.doc"
// with "txt" becomes "atxt"; its callers must pass the dot. In both, a dot inside a directory name
// is not taken for an extension.
TEST_F(FSPathTest, ChangeExtensionForms) {
    struct {
        const wchar_t *path, *ext, *buffer, *object;
    } cases[] = {
        // path, ext, CDiskFile forms, CFSPath::ChangeExtension
        {L"a.doc", L"txt", L"a.txt", L"atxt"},
        {L"a.doc", L".txt", L"a.txt", L"a.txt"},
        {L"dir.x/file", L"txt", L"dir.x/file.txt", L"dir.x/filetxt"},
        {L"a.doc", L"", L"a.", L"a"},
        {L"file.", L"txt", L"file.txt", L"filetxt"},
        {L"file", L"", L"file.", L"file"},
        {L"a\\b.c", L"d", L"a/b.d", L"a\\bd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NPath(c.path) + " " + NPath(c.ext));
        wchar_t buf[261];
        wcscpy(buf, c.path);
        CDiskFile::ChangeExtension(buf, 261, c.ext);
        EXPECT_STREQ(buf, c.buffer);
        WStr s(c.path);
        CDiskFile::ChangeExtension(s, c.ext);
        EXPECT_EQ(Txt(s), c.buffer);
        CFSPath p(c.path);
        p.ChangeExtension(c.ext);
        EXPECT_STREQ(p.pszGet(), c.object);
    }
    // The copy stops at the capacity.
    wchar_t petit[6] = L"ab";
    // The capacity counts the final zero: 6 leaves room for five characters, so "ab.xyzw" ends as
    // "ab.xy".
    CDiskFile::ChangeExtension(petit, 6, L"xyzw");
    EXPECT_STREQ(petit, L"ab.xy");
    wchar_t plein[3] = L"ab";
    // "ab" and its zero already fill the three places, so not even the dot is added.
    CDiskFile::ChangeExtension(plein, 3, L"x");
    EXPECT_STREQ(plein, L"ab");
}

// Only the last extension goes, together with its dot: "a.tar.gz" keeps ".tar", and ".profile"
// becomes empty because the whole name counts as extension. Backslashes are turned into slashes on
// the way.
TEST_F(FSPathTest, DelExtension) {
    struct {
        const wchar_t *path, *expected;
    } cases[] = {
        {L"a.tar.gz", L"a.tar"}, {L"name.", L"name"}, {L".profile", L""}, {L"dir.x/file", L"dir.x/file"},
        {L"d\\f.e", L"d/f"},
    };
    for (const auto& c : cases) {
        wchar_t buf[261];
        wcscpy(buf, c.path);
        CDiskFile::DelExtension(buf);
        EXPECT_STREQ(buf, c.expected);
        WStr s(c.path);
        CDiskFile::DelExtension(s);
        EXPECT_EQ(Txt(s), c.expected);
    }
}

// SimplifyPath and _ReplaceDotInFullPathName follow different rules; where
// the result is the plain reduction of an absolute path, realpath -m -s
// agrees.
TEST_F(FSPathTest, SimplifyAndFullPathCleaning) {
    // A null in clean marks a relative path, which is given to SimplifyPath only. The two
    // functions part at the root: for "/a/../../b" SimplifyPath keeps the ".." that has nothing
    // left to remove ("/../b"), while the cleaning drops it ("/b"). Both leave a ".." at the very
    // end alone, so "/a/.." is not compared with realpath, which would reduce it to "/".
    struct {
        const wchar_t *path, *simplify, *clean;
        bool bRealpath;
    } cases[] = {
        {L"/a/./b/../c", L"/a/c", L"/a/c", true},
        {L"/a/b/../../c", L"/c", L"/c", true},
        {L"/a/././b", L"/a/b", L"/a/b", true},
        {L"/x/y/./z/../w", L"/x/y/w", L"/x/y/w", true},
        {L"/../a", L"/../a", L"/a", true},
        {L"/a/../../b", L"/../b", L"/b", true},
        {L"/a/./../b", L"/b", L"/a/b", false},  // the ".." pass runs before the "." pass
        {L"../x", L"../x", nullptr, false},
        {L"a/../x", L"a/../x", nullptr, false},
        {L"x/../../y", L"x/../../y", nullptr, false},
        {L"./a", L"./a", nullptr, false},
        {L"/a/..", L"/a/..", L"/a/..", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NPath(c.path));
        wchar_t buf[261];
        wcscpy(buf, c.path);
        CDiskFile::SimplifyPath(buf);
        EXPECT_STREQ(buf, c.simplify);
        if (c.clean == nullptr) continue;  // the cleaning is for absolute paths only
        // SimplifyPath worked in place, so the original text has to be copied again before the
        // second function sees it.
        wcscpy(buf, c.path);
        CDiskFile::_ReplaceDotInFullPathName(buf);
        EXPECT_STREQ(buf, c.clean);
        if (c.bRealpath) {
            std::string out;
            // With -m the components need not exist and with -s links are not followed, so
            // realpath works on the text alone and the result doesn't depend on the machine. The
            // path stands between single quotes, so a case marked for this check must not contain
            // one.
            ASSERT_TRUE(bPeerCommande("realpath -m -s '" + NPath(c.path) + "'", out));
            while (!out.empty() && out.back() == '\n') out.pop_back();
            EXPECT_EQ(WPath(out), c.clean);
        }
    }
}

// The home directory of "~" comes from the user database, never from HOME.
std::wstring HomeFromPasswd() {
    std::vector<std::string> mots;
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns a string. The run goes on after a failure, hence the test for an empty
    // list below.
    EXPECT_TRUE(bPeerPythonMots("import os, pwd\nprint(pwd.getpwuid(os.getuid()).pw_dir)", "", mots));
    return mots.empty() ? L"" : WPath(mots[0]);
}

TEST_F(FSPathTest, GetFullPathNameRetrySizes) {
    wchar_t buf[512];
    // On success the return value is the length without the final zero: "/a/c" gives 4.
    EXPECT_EQ(CDiskFile::GetFullPathName(L"/a/b/../c", 512, buf, nullptr), 4u);
    EXPECT_STREQ(buf, L"/a/c");
    wcscpy(buf, L"untouched");
    // When the buffer is too short the return value is a size to retry with, taken from the text
    // before reduction: "/a/b/../c" has 9 characters, plus the zero makes 10. The buffer is left
    // as it was.
    EXPECT_EQ(CDiskFile::GetFullPathName(L"/a/b/../c", 4, buf, nullptr), 10u);
    EXPECT_STREQ(buf, L"untouched");
    EXPECT_EQ(CDiskFile::GetFullPathName(L"", 512, buf, nullptr), 0u);
    EXPECT_EQ(CDiskFile::GetFullPathName(L"\\a\\b", 512, buf, nullptr), 4u);
    EXPECT_STREQ(buf, L"/a/b");

    // Relative: the working directory in front.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    const std::wstring sCwd = WPath(cwd);
    EXPECT_EQ(CDiskFile::GetFullPathName(L"x/./y", 512, buf, nullptr), sCwd.size() + 4);
    EXPECT_EQ(std::wstring(buf), sCwd + L"/x/y");
    // The size again comes from the unreduced text: the directory, a slash, the five characters of
    // "x/./y" and the zero, so 7 more than the directory's length.
    EXPECT_EQ(CDiskFile::GetFullPathName(L"x/./y", unsigned(sCwd.size()) + 2, buf, nullptr), sCwd.size() + 7);

    // "~" with HOME pointing elsewhere; a short buffer gives the size to retry with.
    const char* pszHome = getenv("HOME");
    // The value is copied before setenv, since changing the environment can invalidate the pointer
    // from getenv. Afterwards pszHome only tells whether the variable existed.
    const std::string sGarde = pszHome ? pszHome : "";
    setenv("HOME", "/nowhere/else", 1);
    const std::wstring sHome = HomeFromPasswd();
    const unsigned nRequis = CDiskFile::GetFullPathName(L"~/docs", 4, buf, nullptr);
    // The size asked for may exceed what the result needs. With a home of 10 characters it is 19,
    // while the finished path has 15 characters and its zero; callers must take the length from
    // the second call.
    EXPECT_EQ(nRequis, sHome.size() + 6 + 3);
    EXPECT_EQ(CDiskFile::GetFullPathName(L"~/docs", nRequis, buf, nullptr), sHome.size() + 5);
    EXPECT_EQ(std::wstring(buf), sHome + L"/docs");
    // The environment belongs to the whole process, so HOME is put back for the tests that follow,
    // and removed if it was not set. Use only EXPECT between the change and this point: a failing
    // ASSERT would leave the test with the wrong HOME.
    if (pszHome)
        setenv("HOME", sGarde.c_str(), 1);
    else
        unsetenv("HOME");

    unsigned nBesoin = 0;
    EXPECT_TRUE(CDiskFile::bGetFullPath(buf, 512, L"/a/../b", &nBesoin, nullptr));
    EXPECT_EQ(nBesoin, 3u);  // "/b" and its zero
    // "/b" and its zero would fit in 3, but the call still fails, because the room is checked
    // against the text before reduction: "/a/../b" has 7 characters, which with the zero gives the
    // 8 reported below.
    EXPECT_FALSE(CDiskFile::bGetFullPath(buf, 3, L"/a/../b", &nBesoin, nullptr));
    EXPECT_EQ(nBesoin, 8u);
}

TEST_F(FSPathTest, AbsolutePathObjectHasNoLimit) {
    // 307 characters before reduction and 153 after it, so the intermediate text is over 260 even
    // though the result is not.
    const std::wstring sLong = L"/" + std::wstring(150, L'a') + L"/" + std::wstring(150, L'b') + L"/../c";
    CFSPath p;
    p.AssignAbsolutePath(sLong.c_str());
    EXPECT_EQ(std::wstring(p.pszGet()), L"/" + std::wstring(150, L'a') + L"/c");
    // The own text as source.
    CFSPath q(L"/x/./y/../z");
    q.ConvertToAbsolute();
    EXPECT_STREQ(q.pszGet(), L"/x/z");
}

// A path below the base starts with "./", which os.path.relpath doesn't write, so those rows are
// not compared with Python. Otherwise there is one ".." for each slash of the base, its added
// final one included, after the common start: "/x/y" against "/a/b/" shares "/", leaves "a/b/" and
// gives "../../x/y". An empty base returns the path unchanged, and trailing blanks are dropped.
// With strict at 1 a path that doesn't start at the root is refused; with 0 it is treated as
// sharing nothing with the base.
TEST_F(FSPathTest, RelativePathTo) {
    struct {
        const wchar_t *path, *base;
        int strict;
        bool ok;
        const wchar_t* expected;
        bool bPython;  // os.path.relpath gives the same
    } cases[] = {
        {L"/a/b/c/f", L"/a/b", 1, true, L"./c/f", false},
        {L"/a/b/c/f", L"/a/x", 1, true, L"../b/c/f", true},
        {L"/a/b", L"/a/b", 1, true, L"../b", false},  // kept: the base's final slash never matches
        {L"/a/b", L"", 1, true, L"/a/b", false},
        {L"/x/y", L"/a/b", 1, true, L"../../x/y", true},
        {L"\\a\\b\\f ", L"/a/b ", 1, true, L"./f", false},
        {L"x/y", L"/a", 1, false, L"", false},
        {L"x/y", L"/a", 0, true, L"../../x/y", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NPath(c.path) + " | " + NPath(c.base));
        wchar_t out[261] = L"";
        ASSERT_EQ(CDiskFile::bPathRelativePathTo(out, c.path, c.base, c.strict), c.ok);
        // After a refusal the text in the buffer is not part of what is checked.
        if (!c.ok) continue;
        EXPECT_STREQ(out, c.expected);
        if (c.bPython) {
            std::vector<std::string> mots;
            // Both paths travel in one argument string separated by a blank, so a row marked for
            // Python must have two non-empty paths without blanks.
            ASSERT_TRUE(bPeerPythonMots("import os,sys\nprint(os.path.relpath(sys.argv[1], sys.argv[2]))",
                                        NPath(c.path) + " " + NPath(c.base), mots));
            EXPECT_EQ(WPath(mots.at(0)), c.expected);
        }
    }
    // Beyond 260 characters only the object form answers.
    const std::wstring sLong = L"/a/" + std::wstring(300, L'z');
    wchar_t out[261];
    EXPECT_FALSE(CDiskFile::bPathRelativePathTo(out, sLong.c_str(), L"/a", 1));
    CFSPath p;
    EXPECT_TRUE(CFSPath::s_bPathRelativePathTo(p, sLong.c_str(), L"/a", 1));
    EXPECT_EQ(std::wstring(p.pszGet()), L"./" + std::wstring(300, L'z'));

    CTString s(L"/a/b/c  ");
    // The two functions undo each other except for the trailing blanks, which are lost: "/a/b/c  "
    // comes back as "/a/b/c".
    EXPECT_TRUE(CDiskFile::s_bRelativiseFichier(&s, L"/a"));
    EXPECT_STREQ(s.pszGet(), L"./b/c");
    CDiskFile::s_DerelativiseFichier(&s, L"/a");
    EXPECT_STREQ(s.pszGet(), L"/a/b/c");
}

// Mode 0 resolves only names that start with a dot, so "x" stays "x"; mode 1 also joins plain
// names to the base but leaves absolute ones; mode 2 joins even those, which gives "/a//abs". Each
// leading ".." removes one segment of the base, so "../../x" on "/a/b/c" gives "/a/x". A lone ".."
// keeps the slash at the end ("/a/"), a lone "." adds none.
TEST_F(FSPathTest, RelativeToFullPath) {
    struct {
        const wchar_t *rel, *base;
        int mode;
        const wchar_t* expected;
    } cases[] = {
        {L"../x", L"/a/b", 0, L"/a/x"},
        {L"x", L"/a", 0, L"x"},
        {L"x", L"/a", 1, L"/a/x"},
        {L".", L"/a", 0, L"/a"},
        {L"./f", L"/a/b/", 0, L"/a/b/f"},
        {L"../../x", L"/a/b/c", 0, L"/a/x"},
        {L"..", L"/a/b", 0, L"/a/"},
        {L"../x/../y", L"/a/b", 0, L"/a/x/../y"},  // later ".." segments stay
        {L"/abs", L"/a", 1, L"/abs"},
        {L"/abs", L"/a", 2, L"/a//abs"},
        {L"..\\x", L"\\a\\b", 0, L"/a/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NPath(c.rel) + " | " + NPath(c.base));
        wchar_t out[261] = L"";
        // The return value is true even when the name is passed through unchanged; it doesn't say
        // that a base was applied.
        EXPECT_TRUE(CDiskFile::bRelativeToFullPath(out, c.rel, c.base, c.mode));
        EXPECT_STREQ(out, c.expected);
    }
    // The base has 259 characters, and "/xy" would bring the result to 262, over the limit of 260.
    const std::wstring sBase = L"/" + std::wstring(258, L'b');
    wchar_t out[261];
    EXPECT_FALSE(CDiskFile::bRelativeToFullPath(out, L"./xy", sBase.c_str(), 0));
}

TEST_F(FSPathTest, Predicates) {
    // The parent comes first and must not end in a slash. Case is ignored here, unlike in
    // bSameFileName below. The child needs a separator right after the parent's text, which rules
    // out both "/ab" and the directory itself.
    EXPECT_TRUE(CDiskFile::bIsSubDirectory(L"/A", L"/a/b"));
    EXPECT_FALSE(CDiskFile::bIsSubDirectory(L"/a/", L"/a/b"));
    EXPECT_FALSE(CDiskFile::bIsSubDirectory(L"/a", L"/ab"));
    EXPECT_TRUE(CDiskFile::bIsSubDirectory(L"/a", L"/a\\b"));
    EXPECT_FALSE(CDiskFile::bIsSubDirectory(L"/a", L"/a"));

    EXPECT_TRUE(CDiskFile::bSameFileName(L"/a/b", L"\\a\\b "));
    EXPECT_FALSE(CDiskFile::bSameFileName(L"/a/b", L"/A/b"));
    // One slash at the end makes no difference to the comparison; two do, as the next line shows.
    EXPECT_TRUE(CDiskFile::bSameDirectoryName(L"/a/b/", L"\\a\\b"));
    EXPECT_FALSE(CDiskFile::bSameDirectoryName(L"/a/b//", L"/a/b"));
    EXPECT_TRUE(CDiskFile::bSameDirectoryNameEx(L"/a/x/../b/", 1, L"/a/b", 0));

    // The similar names hide different rules. bIsRelativePath holds only for the row that starts
    // with "./", while bIsRelativeFileName fails only for the one that starts with a slash, so
    // even "C:\x" passes it. A UNC name needs a share after the server. bValidName refuses
    // separators and colons that bValidFullName accepts; "*" is refused by both, and an empty name
    // passes both.
    struct {
        const wchar_t* s;
        bool validName, validFull, win32Relative, unc, relativePath, relativeFile;
    } cases[] = {
        {L"a.b", true, true, true, false, false, true},
        {L"a:b", false, true, false, false, false, true},
        {L"C:\\x", false, true, false, false, false, true},
        {L"\\\\srv\\share", false, true, false, true, false, true},
        {L"\\\\srv", false, true, false, false, false, true},
        {L"/x/y", false, true, true, false, false, false},
        {L"./x", false, true, true, false, true, true},
        {L"a*", false, false, true, false, false, true},
        {L"lpt1:", false, true, false, false, false, true},
        {L"", true, true, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NPath(c.s));
        EXPECT_EQ(CDiskFile::bValidName(c.s), c.validName);
        EXPECT_EQ(CDiskFile::bValidFullName(c.s), c.validFull);
        EXPECT_EQ(CDiskFile::bIsRelativeFileName_WIN32(c.s), c.win32Relative);
        EXPECT_EQ(CDiskFile::bUNCName(c.s), c.unc);
        EXPECT_EQ(CDiskFile::bUNCNameA(NPath(c.s).c_str()), c.unc);
        EXPECT_EQ(CDiskFile::bIsRelativePath(c.s), c.relativePath);
        EXPECT_EQ(CDiskFile::bIsRelativeFileName(c.s), c.relativeFile);
    }
    EXPECT_TRUE(CDiskFile::bIsAVirtualDirectory(L".."));
    EXPECT_FALSE(CDiskFile::bIsAVirtualDirectory(L"..."));
}

TEST_F(FSPathTest, SlashHelpers) {
    // The helpers edit in place and may lengthen the text, so the array has to be larger than the
    // string put in it.
    wchar_t buf[16] = L"a\\b";
    CDiskFile::DirectoryWithEndSlash(buf);
    EXPECT_STREQ(buf, L"a/b/");
    wcscpy(buf, L"a\\b\\\\");
    // The buffer form removes every slash at the end, here two.
    CDiskFile::DirectoryWithoutEndSlash(buf);
    EXPECT_STREQ(buf, L"a/b");
    WStr s(L"a\\b//");
    // The string form removes only one, so "a/b//" still ends in a slash. The two forms can't be
    // swapped where doubled slashes may occur.
    CDiskFile::DirectoryWithoutEndSlash(s);
    EXPECT_EQ(Txt(s), L"a/b/");
    CTString t(L"x\\y");
    CDiskFile::DirectoryWithEndSlash(t);
    EXPECT_STREQ(t.pszGet(), L"x/y/");
    CDiskFile::pszSlash2BackSlash(t);
    EXPECT_STREQ(t.pszGet(), L"x\\y\\");
    wchar_t e[8] = L"";
    // An empty directory stays empty; adding a slash would turn it into the root.
    CDiskFile::DirectoryWithEndSlash(e);
    EXPECT_STREQ(e, L"");
    wcscpy(buf, L"f");
    CDiskFile::PrefixeCurrentDirectory(buf);
    EXPECT_STREQ(buf, L"./f");
    wcscpy(buf, L"a\\b \t");
    CDiskFile::StandardizeFileName(buf, nullptr);
    EXPECT_STREQ(buf, L"a/b");
}

TEST_F(FSPathTest, LongPathsAreSharedAndCopiedOnWrite) {
    const std::wstring s300(300, L'p');
    CFSPath a(s300.c_str());
    CFSPath b(a);
    // This compares the pointers, not the text: the copy of a long path must refer to the same
    // characters.
    EXPECT_EQ(a.pszGet(), b.pszGet());  // one shared string
    // The text has no separator, so the whole of it counts as file name and is replaced. The write
    // must first detach b, or a would change with it.
    b.ChangeFileAndExtension(L"q");
    EXPECT_EQ(std::wstring(a.pszGet()), s300);
    EXPECT_STREQ(b.pszGet(), L"q");
    CFSPath c(a);
    c.Append(L"/r");
    // A second change to a copy that is already detached; a must still be intact after both.
    c.ConvertToWindows();
    EXPECT_EQ(std::wstring(a.pszGet()), s300);
    EXPECT_EQ(std::wstring(c.pszGet()), s300 + L"\\r");
    // Back inline once short enough.
    c.Truncate(10);
    EXPECT_EQ(std::wstring(c.pszGet()), std::wstring(10, L'p'));

    const std::wstring d(200, L'd'), n(200, L'n');
    // The constructor puts a slash between directory and name unless the directory already ends in
    // one or is empty. With 401 characters the result is well over the buffer functions' limit.
    EXPECT_EQ(std::wstring(CFSPath(d.c_str(), n.c_str()).pszGet()), d + L"/" + n);
    EXPECT_EQ(std::wstring(CFSPath((d + L"/").c_str(), n.c_str()).pszGet()), d + L"/" + n);
    EXPECT_STREQ(CFSPath(L"", L"n").pszGet(), L"n");

    // Assigning a prefix of the own text cuts it.
    CFSPath e(s300.c_str());
    e.Assign(e.pszGet(), 5);
    EXPECT_STREQ(e.pszGet(), L"ppppp");
    CFSPath u;
    // Ten bytes become seven characters: the accented letter takes two bytes and the last sign
    // three. Converting back must give the same bytes.
    u.AssignUTF8("/caf\xc3\xa9/\xe2\x98\x83");
    EXPECT_STREQ(u.pszGet(), L"/caf\u00e9/\u2603");
    EXPECT_STREQ(u.GetStringUTF8().pszGet(), "/caf\xc3\xa9/\xe2\x98\x83");
}

TEST_F(FSPathTest, PartsAndParentDirectory) {
    CFSPath p(L"/d/f.tar.gz");
    // Without an argument the object's own text is the source, and the result replaces it. Only
    // the last extension is cut off, so ".tar" stays.
    p.ExtractFile();
    EXPECT_STREQ(p.pszGet(), L"f.tar");
    // With an argument the former content of p plays no part, which is why one object can serve
    // for all these calls.
    p.ExtractDirectory(L"/d/e/f");
    EXPECT_STREQ(p.pszGet(), L"/d/e/");
    p.ExtractExtension(L"/d/f.x");
    EXPECT_STREQ(p.pszGet(), L".x");
    p.ExtractFileAndExtension(L"C:f.x");
    EXPECT_STREQ(p.pszGet(), L"f.x");

    // A final slash is passed over first, so "/a/b/" gives "/a/" and not itself. Roots, a bare
    // drive and a server without a share have no parent: the call fails and the text is emptied.
    // "name" ends up empty too but succeeds, so only the return value tells the two apart.
    struct {
        const wchar_t* path;
        bool ok;
        const wchar_t* expected;
    } cases[] = {
        {L"/a/b/c", true, L"/a/b/"}, {L"/a/b/", true, L"/a/"},     {L"C:", false, L""},
        {L"C:\\", false, L""},      {L"name", true, L""},          {L"", false, L""},
        {L"/", false, L""},         {L"\\\\srv", false, L""},      {L"\\\\srv\\share", true, L"\\\\srv\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NPath(c.path));
        CFSPath q(c.path);
        EXPECT_EQ(q.ParentDirectory(), c.ok);
        EXPECT_STREQ(q.pszGet(), c.expected);
    }
}

TEST_F(FSPathTest, WorkingDirectoryAndModule) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    CFSPath p;
    EXPECT_TRUE(p.bGetCurrentDirectory(nullptr));
    EXPECT_EQ(std::wstring(p.pszGet()), WPath(cwd));
    wchar_t buf[261];
    // The buffer holds 260 characters and the zero, so the tests have to run from a directory
    // whose path is no longer than that.
    EXPECT_TRUE(CDiskFile::bGetCurrentDirectory(buf, nullptr));
    EXPECT_EQ(std::wstring(buf), WPath(cwd));
    EXPECT_TRUE(p.bGetModule());
    // The program's file name is expected here, so renaming the test binary means changing this
    // text.
    EXPECT_NE(std::wstring(p.pszGet()).find(L"kvbase_files_tests"), std::wstring::npos);
    // Unix_getcwd with too small a buffer reports ERANGE.
    wchar_t petit[2];
    // Two places hold just "/" and the zero, so this fails as intended from any working directory
    // but the root.
    EXPECT_FALSE(CDiskFile::Unix_getcwd(petit, 2));
    // errno must be read before another call that could set it, so keep this line directly after
    // the one it checks.
    EXPECT_EQ(errno, ERANGE);
}

}  // namespace
