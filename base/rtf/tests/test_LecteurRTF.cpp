// The RTF reader with a recording handler: the events it hands over, the
// state changes handlers steer it with, the failures, and its inputs (file,
// wide text, bytes, serialisation buffer).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "base/rtf/LecteurRTF.h"
#include "base/serial/KVBuffer.h"
#include "base/testing/TestSupport.h"

namespace {

std::string Etroit(const wchar_t* psz) {
    std::string s;
    for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

// Writes every event into a journal; control words and symbols are claimed
// unless a test sets its own answers.
class CHandlerJournal : public ITraiteRTF {
public:
    std::string sJournal;
    _stEtatLecteur* pstEtat = nullptr;
    std::function<eTRAITE_CONTROL_WORD(const char*, int, int)> fnMot;
    std::function<bool(char)> fnSymbole;
    bool bAccepteCarac = true;
    bool bPrepare = true;

    bool bPrepareSortie() override {
        sJournal += "[prep]";
        return bPrepare;
    }
    void ChangeSortie(const wchar_t*) override {}
    bool bTraiteCarac(char c) override {
        if (static_cast<unsigned char>(c) >= 0x80 || c < 0x20) {
            char sz[8];
            snprintf(sz, sizeof sz, "<%02x>", static_cast<unsigned char>(c));
            sJournal += sz;
        } else {
            sJournal += c;
        }
        return bAccepteCarac;
    }
    void TermineSortie() override { sJournal += "[fin]"; }
    bool bTraiteControlSymbol(char c) override {
        sJournal += std::string("[s") + c + "]";
        return fnSymbole ? fnSymbole(c) : true;
    }
    eTRAITE_CONTROL_WORD eTraiteControlWord(const char* psz, int n, int b) override {
        sJournal += "[w " + std::string(psz) + (b ? " " + std::to_string(n) : std::string()) + "]";
        return fnMot ? fnMot(psz, n, b) : eCW_TRAITE;
    }
    void SetEtatLecteur(_stEtatLecteur* p) override { pstEtat = p; }
    bool bRestaureEtat(_stEtatLecteur*) override { return true; }
    void FinCouleur() override { sJournal += "[couleur]"; }
    void FinFonte(const wchar_t* psz) override { sJournal += "[fonte " + Etroit(psz) + "]"; }
    void SetCouleurFond(unsigned int) override {}
    void vDebutLien(const wchar_t* psz) override { sJournal += "[lien " + Etroit(psz) + "]"; }
    void UpdateTags() override {}
    bool bEcrire(const wchar_t*) override { return true; }
    void vLectureBlocOctetImage(const char* p, int n, long nPos) override {
        sJournal += "[image " + std::string(p, n) + " @" + std::to_string(nPos) + "]";
    }
    bool vbFinPCDATA(_eTAG_RTF e, const wchar_t* psz) override {
        sJournal += "[pcdata " + std::to_string(int(e)) + " " + Etroit(psz) + "]";
        return true;
    }
};

class LecteurRTF : public CFixtureServices {
protected:
    // Reads the text from memory with the handler; the result of bTraiteFic.
    bool bLit(const std::string& s, CHandlerJournal& h) {
        CLecteurRTFEx cl;
        cl.AddHandler(&h);
        cl.AddHandler(&h);  // registered once
        EXPECT_TRUE(cl.ChangeEntree(reinterpret_cast<const unsigned char*>(s.data()), unsigned(s.size())));
        return cl.bTraiteFic();
    }
};

TEST_F(LecteurRTF, ControlWordsParametersAndCharacters) {
    struct {
        const char* pszRTF;
        bool bSucces;
        const char* pszJournal;
    } const cas[] = {
        // The space after a word is consumed; the outermost "}" ends the reading.
        {"{\\rtf1 a}xyz", true, "[prep][w rtf 1]a[fin]"},
        {"\\fs24 x", true, "[prep][w fs 24]x[fin]"},
        {"\\b\\i x", true, "[prep][w b][w i]x[fin]"},
        {"\\li-720x", true, "[prep][w li -720]x[fin]"},
        {"\\li0720 x", true, "[prep][w li 720]x[fin]"},
        {"\\li2147483647 \\li-2147483648 ", true, "[prep][w li 2147483647][w li -2147483648][fin]"},
        // A word ended by another byte leaves it to be read.
        {"\\par}", true, "[prep][w par][fin]"},
        // Symbols, a "}" without open group.
        {"a\\~\\{b}c", true, "[prep]a[s~][s{]b[fin]"},
        // CR and LF are offered as characters.
        {"a\r\nb", true, "[prep]a<0d><0a>b[fin]"},
        // Failures: words and parameters too long, parameters beyond 32
        // bits, input cut after a backslash, in a word or a parameter.
        {"\\abcdefghijklmnopqrstuvwxyzabcde x", true, "[prep][w abcdefghijklmnopqrstuvwxyzabcde]x[fin]"},
        {"\\abcdefghijklmnopqrstuvwxyzabcdef x", false, "[prep]"},
        {"\\li-12345678901 x", false, "[prep]"},
        {"\\li2147483648 x", false, "[prep]"},
        {"\\li-2147483649 x", false, "[prep]"},
        {"\\li999999999999 x", false, "[prep]"},
        {"\\li1234567890123 x", false, "[prep]"},
        {"ab\\", false, "[prep]ab"},
        {"\\rtf", false, "[prep]"},
        {"\\fs24", false, "[prep]"},
    };
    for (const auto& c : cas) {
        CHandlerJournal h;
        EXPECT_EQ(bLit(c.pszRTF, h), c.bSucces) << c.pszRTF;
        EXPECT_EQ(h.sJournal, c.pszJournal) << c.pszRTF;
    }
}

TEST_F(LecteurRTF, HandlerAnswersSteerTheReading) {
    // Not claimed by anyone: failure; no handler at all: failure too.
    CHandlerJournal h;
    h.fnMot = [](const char*, int, int) { return eCW_PAS_MOI; };
    EXPECT_FALSE(bLit("\\b x", h));
    {
        CLecteurRTFEx cl;
        const std::string s = "\\b x";
        cl.ChangeEntree(reinterpret_cast<const unsigned char*>(s.data()), unsigned(s.size()));
        EXPECT_FALSE(cl.bTraiteFic());
    }
    // A character nobody takes fails, and TermineSortie is not called.
    CHandlerJournal h2;
    h2.bAccepteCarac = false;
    EXPECT_FALSE(bLit("ab", h2));
    EXPECT_EQ(h2.sJournal, "[prep]a");
    // A refusal at the start stops before anything is read.
    CHandlerJournal h3;
    h3.bPrepare = false;
    EXPECT_FALSE(bLit("ab", h3));
    EXPECT_EQ(h3.sJournal, "[prep]");
    // Answer 3 fails; a refused symbol fails.
    CHandlerJournal h4;
    h4.fnMot = [](const char*, int, int) { return eCW_ERREUR; };
    EXPECT_FALSE(bLit("\\b x", h4));
    CHandlerJournal h5;
    h5.fnSymbole = [](char) { return false; };
    EXPECT_FALSE(bLit("a\\~b", h5));
    // Answer 2 ignores the rest of the group, words and symbols included;
    // the enclosing group goes on.
    CHandlerJournal h6;
    h6.fnMot = [](const char* psz, int, int) { return std::string(psz) == "pict" ? eCW_IGNORE_GROUPE : eCW_TRAITE; };
    EXPECT_TRUE(bLit("{a{\\pict\\b xy\\~}b}", h6));
    EXPECT_EQ(h6.sJournal, "[prep]a[w pict]b[fin]");
    // Answer 0 opens a group of its own: the "}" of the written group closes
    // it, the next closes the outer one.
    CHandlerJournal h7;
    h7.fnMot = [](const char* psz, int, int) { return std::string(psz) == "x" ? eCW_NOUVEAU_GROUPE : eCW_TRAITE; };
    EXPECT_TRUE(bLit("{\\x ab}cd}ef", h7));
    EXPECT_EQ(h7.sJournal, "[prep][w x]abcd[fin]");
}

TEST_F(LecteurRTF, CollectedDestinations) {
    // "\'" with a handler that sets mode 2 and destination 100: the byte.
    CHandlerJournal h;
    h.fnSymbole = [&h](char c) {
        if (c == '\'') {
            h.pstEtat->nMode = _stEtatLecteur::eMODE_COLLECTE;
            h.pstEtat->nDestination = _stEtatLecteur::eDEST_HEXA;
        }
        return true;
    };
    EXPECT_TRUE(bLit("a\\'e9b\\'4Fc", h));
    EXPECT_EQ(h.sJournal, "[prep]a[s']<e9>b[s']Oc[fin]");

    // Font and colour tables in mode 2.
    CHandlerJournal h2;
    h2.fnMot = [&h2](const char* psz, int, int) {
        const std::string s = psz;
        if (s == "fonttbl") h2.pstEtat->nDestination = _stEtatLecteur::eDEST_TABLE_FONTES;
        if (s == "colortbl") h2.pstEtat->nDestination = _stEtatLecteur::eDEST_TABLE_COULEURS;
        if (s == "f" || s == "colortbl") h2.pstEtat->nMode = _stEtatLecteur::eMODE_COLLECTE;
        return eCW_TRAITE;
    };
    EXPECT_TRUE(bLit("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fswiss Times New;}}{\\colortbl;\\red255;\\red0;}x}", h2));
    EXPECT_EQ(h2.sJournal,
              "[prep][w rtf 1][w fonttbl][w f 0][fonte Arial;][w f 1][w fswiss][fonte Times New;][w colortbl][couleur]"
              "[w red 255][couleur][w red 0][couleur]x[fin]");

    // A field instruction: the hyperlink's target without its quotes.
    CHandlerJournal h3;
    h3.fnMot = [&h3](const char* psz, int, int) {
        if (std::string(psz) == "fldinst") {
            h3.pstEtat->nMode = _stEtatLecteur::eMODE_COLLECTE;
            h3.pstEtat->nInstructionChamp = _stEtatLecteur::eCHAMP_INSTRUCTION;
        }
        return eCW_TRAITE;
    };
    EXPECT_TRUE(bLit("{{\\fldinst HYPERLINK \"http://ex.org/a b\"}x}", h3));
    EXPECT_EQ(h3.sJournal, "[prep][w fldinst][lien http://ex.org/a b]x[fin]");

    // Texts of destinations 98 and 99 at the group's end.
    CHandlerJournal h4;
    h4.fnMot = [&h4](const char*, int, int) {
        h4.pstEtat->nMode = _stEtatLecteur::eMODE_COLLECTE;
        h4.pstEtat->nDestination = _stEtatLecteur::eDEST_PCDATA_98;
        return eCW_TRAITE;
    };
    EXPECT_TRUE(bLit("{{\\t abc}x", h4));
    EXPECT_EQ(h4.sJournal, "[prep][w t][pcdata 98 abc]x[fin]");
}

TEST_F(LecteurRTF, PictureData) {
    auto fnImage = [](CHandlerJournal& h) {
        h.fnMot = [&h](const char* psz, int, int) {
            if (std::string(psz) == "pict") {
                h.pstEtat->nMode = _stEtatLecteur::eMODE_COLLECTE;
                h.pstEtat->nDestination = _stEtatLecteur::eDEST_IMAGE;
            }
            return eCW_TRAITE;
        };
    };
    CHandlerJournal h;
    fnImage(h);
    EXPECT_TRUE(bLit("{{\\pict 89504e47}x}", h));
    EXPECT_EQ(h.sJournal, "[prep][w pict][image 89504e47 @9]x[fin]");
    // Longer than one block of 1024 bytes.
    CHandlerJournal h2;
    fnImage(h2);
    const std::string sDonnees(3000, 'a');
    EXPECT_TRUE(bLit("{{\\pict " + sDonnees + "}x}", h2));
    EXPECT_EQ(h2.sJournal, "[prep][w pict][image " + sDonnees + " @9]x[fin]");
    // Cut by the end of the input before any "}": handed over as they
    // stand, and the reading ends cleanly with the input.
    for (size_t n : {size_t(1), size_t(5), size_t(1024), size_t(2500)}) {
        CHandlerJournal h3;
        fnImage(h3);
        EXPECT_TRUE(bLit("{{\\pict " + std::string(n, 'f'), h3));
        EXPECT_EQ(h3.sJournal, "[prep][w pict][image " + std::string(n, 'f') + " @9][fin]");
    }
}

TEST_F(LecteurRTF, Inputs) {
    // A wide text: converted to 8-bit text, read with its terminating zero
    // (offered as a character).
    {
        CHandlerJournal h;
        CLecteurRTFEx cl;
        cl.AddHandler(&h);
        EXPECT_TRUE(cl.ChangeEntree(L"a\\b c"));
        // A second attachment is refused; the first text stays.
        EXPECT_FALSE(cl.ChangeEntree(L"x"));
        EXPECT_TRUE(cl.bTraiteFic());
        EXPECT_EQ(h.sJournal, "[prep]a[w b]c<00>[fin]");
    }
    // A serialisation buffer's data.
    {
        CHandlerJournal h;
        CLecteurRTFEx cl;
        cl.AddHandler(&h);
        CKVBuffer clBuffer;
        clBuffer.Set("{\\rtf1 zz}", 10);
        EXPECT_TRUE(cl.ChangeEntree(&clBuffer));
        EXPECT_TRUE(cl.bTraiteFic());
        EXPECT_EQ(h.sJournal, "[prep][w rtf 1]zz[fin]");
    }
    // A file by path; a missing file fails before any handler is called.
    char szChemin[] = "/tmp/kvrtfXXXXXX";
    const int fd = mkstemp(szChemin);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(szChemin) << "{\\rtf1 de}";
    const std::wstring sChemin(szChemin, szChemin + strlen(szChemin));
    {
        CHandlerJournal h;
        CLecteurRTF cl;
        cl.AddHandler(&h);
        cl.ChangeEntree(sChemin.c_str());
        EXPECT_TRUE(cl.bTraiteFic());
        EXPECT_EQ(h.sJournal, "[prep][w rtf 1]de[fin]");
    }
    unlink(szChemin);
    {
        CHandlerJournal h;
        CLecteurRTF cl;
        cl.AddHandler(&h);
        cl.ChangeEntree(sChemin.c_str());
        EXPECT_FALSE(cl.bTraiteFic());
        EXPECT_EQ(h.sJournal, "");
    }
}

}  // namespace
