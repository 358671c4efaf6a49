// What the engine writes about the master into the execution parameters:
// the ciphered passwords ("PWD" round trips; python3's base64 reads the
// text), the connection and file entries of "CONNECT_MASTER_RPL" with the
// entries already there, and the filters with the parameters' values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "host/services/HostParametreExecution.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "replication/baselib/ManipINI.h"
#include "replication/entry/ErreurModule18.h"
#include "replication/universal/RplSynchro.h"

namespace {

const wchar_t* const S = RPL_SECTION_CONNEXION_MAITRE;

// GoogleTest builds a new object for each test, so no parameter state passes from one test to the
// next. CRplSynchro and CManipINI objects are local to the tests.
class RplSynchro : public CFixtureServicesHote {
protected:
    // Supplies the key for both directions: a text read back with these parameters must have been
    // ciphered with the same key.
    kvhost::CHostParametreExecution m_clParametres;

    // Fills each field whatever the provider, so a key absent from the section afterwards is the
    // provider's doing and not an empty field. The engine owns the connection; the returned
    // pointer is only borrowed and must not outlive it.
    CRplConnexion* Connexion(CRplSynchro& d, const wchar_t* pszNom, const wchar_t* pszProvider) {
        auto c = std::make_unique<CRplConnexion>();
        c->m_sNom = pszNom;
        c->m_sProvider = pszProvider;
        c->m_sAdresse = L"10.0.0.1";
        c->m_sPort = L"4900";
        c->m_sServeur = L"srv";
        c->m_sBase = L"ventes";
        c->m_sUtilisateur = L"u";
        c->m_sMotDePasse = L"secret";
        c->m_sInfoEtendue = L";x";
        return d.m_tabConnexions.pclAjoute(std::move(c));
    }
    // An empty physical name leaves the engine to derive the file name from the logical one. The
    // connection is stored as a plain pointer, so it should belong to the same engine; null means
    // a file without connection.
    CRplFichier* Fichier(CRplSynchro& d, const wchar_t* pszNom, const wchar_t* pszPhysique, CRplConnexion* c) {
        auto f = std::make_unique<CRplFichier>(pszNom);
        f->m_clAccesMaitre.SetNomPhysique(pszPhysique);
        f->m_clAccesMaitre.m_pclConnexion = c;
        f->m_clAccesMaitre.m_sMotDePasse = L"fp";
        return d.m_tabFichiers.pclAjoute(std::move(f));
    }
    // The default tells a missing key from a blank one: a blanked entry gives "", a key never
    // written gives "<absent>".
    std::wstring Cle(CManipINI& ini, const wchar_t* pszCle) { return ini.pszLitValeur(S, pszCle, L"<absent>"); }
};

TEST_F(RplSynchro, PasswordsRoundTripWhole) {
    // 1023 is the longest text kept whole; the cut beyond it is checked after the loop.
    for (size_t n : {size_t(1), size_t(4), size_t(5), size_t(300), size_t(1023)}) {
        std::wstring s;
        // Every third character lies above 0xFFFF, so a cipher that kept only 16 bits a character
        // would fail. For i = 0 to 3 the text holds 0x1F600, 'b', 'c', 0x1F603.
        for (size_t i = 0; i < n; ++i) s.push_back(wchar_t(i % 3 == 0 ? 0x1F600 + i % 7 : L'a' + i % 26));
        CTString sCode, sRelu;
        CRplSynchro::__s_Crypte(s.c_str(), sCode, &m_clParametres);
        CRplSynchro::__s_Decrypte(sCode.pszGet(), sRelu, &m_clParametres);
        EXPECT_EQ(std::wstring(sRelu.pszGet()), s) << n;
        // python3's base64 reads 4 bytes a character, lines of 80 characters.
        const std::string sTexte(sCode.pszGet(), sCode.pszGet() + sCode.nTaille());
        std::string out;
        ASSERT_TRUE(bPeerPythonEntree(
            "import base64,sys\nt=sys.stdin.read()\nls=t.split('\\r\\n')\n"
            "print(len(base64.b64decode(''.join(ls)+'='*(-len(''.join(ls))%4))), max(len(l) for l in ls))",
            sTexte, out));
        // The text carries no '=' padding, which is why the script adds it before decoding. One
        // character is 4 bytes, so (16 + 2) / 3 = 6 base64 characters and the output is "4 6"; 300
        // characters are 1200 bytes and 1600 base64 characters, so the longest line is 80.
        EXPECT_EQ(out, std::to_string(4 * n) + " " + std::to_string(std::min<size_t>(80, (4 * n * 4 + 2) / 3)) + "\n")
            << n;
    }
    // Longer texts keep their first 1023 characters; an empty one gives "".
    CTString sCode, sRelu;
    CRplSynchro::__s_Crypte(std::wstring(1100, L'z').c_str(), sCode, &m_clParametres);
    CRplSynchro::__s_Decrypte(sCode.pszGet(), sRelu, &m_clParametres);
    EXPECT_EQ(sRelu.nTaille(), 1023);
    CRplSynchro::__s_Crypte(L"", sCode, &m_clParametres);
    EXPECT_STREQ(sCode.pszGet(), L"");
    // Another key does not give the text back; the clear text is not in the output.
    CRplSynchro::__s_Crypte(L"motdepasse", sCode, &m_clParametres);
    EXPECT_EQ(std::wstring(sCode.pszGet()).find(L"bW90"), std::wstring::npos);
    kvhost::CHostParametreExecution clAutre;
    // The key is taken from the parameters given to each call. Only inequality is checked, since a
    // wrong key promises no particular result.
    clAutre.m_sCleCryptage = L"autre";
    CRplSynchro::__s_Decrypte(sCode.pszGet(), sRelu, &clAutre);
    EXPECT_STRNE(sRelu.pszGet(), L"motdepasse");
}

// A writer of the old extent ciphered as many bytes as the text has
// characters: the reader gives back what those bytes hold.
TEST_F(RplSynchro, OldExtentReadAsFarAsItsBytesGo) {
    CTString sCode, sRelu;
    CRplSynchro::__s_Crypte(L"ab", sCode, &m_clParametres);  // 8 bytes: "ab" whole
    CRplSynchro::__s_Decrypte(sCode.pszGet(), sRelu, &m_clParametres);
    EXPECT_STREQ(sRelu.pszGet(), L"ab");
    // 8 bytes holding "ab" then zeros: the text ends at the first zero character.
    CRplSynchro::__s_Crypte(std::wstring(L"a\0\0", 3).c_str(), sCode, &m_clParametres);
    CRplSynchro::__s_Decrypte(sCode.pszGet(), sRelu, &m_clParametres);
    EXPECT_STREQ(sRelu.pszGet(), L"a");
    // sRelu still holds "a" from the step before, so this also shows that an empty input
    // overwrites the output.
    CRplSynchro::__s_Decrypte(L"", sRelu, &m_clParametres);
    EXPECT_STREQ(sRelu.pszGet(), L"");
}

TEST_F(RplSynchro, ConnectionEntries) {
    CRplSynchro d(L"R");
    Connexion(d, L"Centrale", RPL_PROVIDER_CS);
    Connexion(d, L"D\u00E9j\u00E0", L"Oracle");  // already listed, in another case and without accents
    Connexion(d, L"Locale", RPL_PROVIDER_NQ7);
    Connexion(d, L"Natif", L"Oracle");
    CManipINI ini(L"");
    ini.AjouteSection(S);
    // The section starts with one numbered connection; new entries must continue from this count.
    ini.AjouteCle(S, L"NBCX", L"1");
    ini.AjouteCle(S, L"NOM_1", L"DEJA");
    d.__AjouteConnexionYQ(ini, &m_clParametres);
    // One entry was there and three are added: Centrale takes 2, Locale 3 and Natif 4. The
    // connection matching NOM_1 is skipped without using up a number.
    EXPECT_EQ(Cle(ini, L"NBCX"), L"4");
    EXPECT_EQ(Cle(ini, L"NOM_2"), L"Centrale");
    EXPECT_EQ(Cle(ini, L"ADRESSE_2"), L"10.0.0.1");
    EXPECT_EQ(Cle(ini, L"PORT_2"), L"4900");
    EXPECT_EQ(Cle(ini, L"DATABASE_2"), L"ventes");
    CTString sRelu;
    CRplSynchro::__s_Decrypte(ini.pszLitValeur(S, L"PWD_2", L""), sRelu, &m_clParametres);
    EXPECT_STREQ(sRelu.pszGet(), L"secret");
    EXPECT_EQ(Cle(ini, L"NOM_3"), L"Locale");
    EXPECT_EQ(Cle(ini, L"BASE_3"), L"KorvanNQ7");
    // Connexion() gave this connection all of these values, so their absence shows that the local
    // provider leaves them out.
    for (const wchar_t* psz : {L"ADRESSE_3", L"LOGIN_3", L"PWD_3", L"INFOEXT_3", L"PORT_3"})
        EXPECT_EQ(Cle(ini, psz), L"<absent>") << psz;
    EXPECT_EQ(Cle(ini, L"ADRESSE_4"), L"srv") << "a native access gives its server";
    EXPECT_EQ(Cle(ini, L"PORT_4"), L"<absent>");
    EXPECT_EQ(Cle(ini, L"INFOEXT_4"), L";x");
    EXPECT_NE(Cle(ini, L"PWD_4"), L"secret") << "written only ciphered";
}

TEST_F(RplSynchro, FileEntries) {
    CRplSynchro d(L"R");
    d.m_sRepertoire = L"/srv/";
    CRplConnexion* c = Connexion(d, L"Centrale", RPL_PROVIDER_CS);
    Fichier(d, L"Client", L"", c);
    Fichier(d, L"Commande", L"./data/cde.fic", nullptr);
    Fichier(d, L"R\u00E9gion", L"", nullptr);  // listed already as "REGION"
    CManipINI ini(L"");
    ini.AjouteSection(S);
    // Two slots are in use: one names a file the engine does not have, the other a file it does.
    ini.AjouteCle(S, L"NBFILE", L"2");
    ini.AjouteCle(S, L"FILE_1_NAME", L"Ancien");
    ini.AjouteCle(S, L"FILE_2_NAME", L"REGION");
    ini.AjouteCle(S, L"FILE_2_PATH", L"/garde/");
    // Runs before the files are added. Slot 1 is blanked but still counted, so the numbers of the
    // later entries do not move.
    d.__SupprimeFichierYQ(ini);
    EXPECT_EQ(Cle(ini, L"FILE_1_NAME"), L"") << "blanked, not removed";
    EXPECT_EQ(Cle(ini, L"FILE_2_NAME"), L"REGION");
    EXPECT_EQ(Cle(ini, L"NBFILE"), L"2");
    _CXErrorModule18 e;
    ASSERT_TRUE(d.__bAjouteFichierYQ(ini, &m_clParametres, &e));
    // Client and Commande take 3 and 4, after the old count of 2; the blanked slot 1 is not used
    // again.
    EXPECT_EQ(Cle(ini, L"NBFILE"), L"4");
    EXPECT_EQ(Cle(ini, L"FILE_3_NAME"), L"Client");
    EXPECT_EQ(Cle(ini, L"FILE_3_CNX"), L"Centrale");
    EXPECT_EQ(Cle(ini, L"FILE_3_PATH"), L"/srv/");
    // With no physical name, the directory is the engine's m_sRepertoire and the file is the
    // logical name plus ".fic".
    EXPECT_EQ(Cle(ini, L"FILE_3_FIC"), L"Client.fic");
    // "./data/cde.fic" is split: its folder is joined to "/srv/" without the "./", giving
    // "/srv/data/", and "cde.fic" goes to the FIC key.
    EXPECT_EQ(Cle(ini, L"FILE_4_PATH"), L"/srv/data/");
    EXPECT_EQ(Cle(ini, L"FILE_4_FIC"), L"cde.fic");
    EXPECT_EQ(Cle(ini, L"FILE_4_CNX"), L"<absent>");
    EXPECT_EQ(Cle(ini, L"FILE_2_PATH"), L"/garde/") << "a listed file keeps its keys";
    CTString sRelu;
    CRplSynchro::__s_Decrypte(ini.pszLitValeur(S, L"FILE_2_PWD", L""), sRelu, &m_clParametres);
    EXPECT_STREQ(sRelu.pszGet(), L"fp") << "only the missing password is added";

    // A file without connection whose run-time directory is empty.
    CRplSynchro d2(L"R");
    // "seul.fic" has no folder part and d2 was given no m_sRepertoire, so there is nothing to
    // build a path from and the call fails.
    Fichier(d2, L"Seul", L"seul.fic", nullptr);
    CManipINI ini2(L"");
    ini2.AjouteSection(S);
    _CXErrorModule18 e2;
    EXPECT_FALSE(d2.__bAjouteFichierYQ(ini2, &m_clParametres, &e2));
    EXPECT_EQ(e2.nGetUserErrorCode(), 180056u);
    EXPECT_EQ(Cle(ini2, L"FILE_1_NAME"), L"Seul") << "the entry stays";
}

TEST_F(RplSynchro, FiltersTakeTheParametersValues) {
    CRplSynchro d(L"R");
    d.AjouteParametre(L"Region", L"Nord");
    d.AjouteParametre(L"An", L"2020");
    CRplFichier* f = Fichier(d, L"Client", L"", nullptr);
    // Covers a name in another case, one without quotes, one that is no parameter and one used
    // twice. Values go in as they are: the quotes around Nord come from the filter's own text.
    f->m_clAccesMaitre.m_sFiltre = L"R='<REGION>' AND A=<an> AND B=<Inconnu> AND C='<Region>'";
    CRplFichier* g = Fichier(d, L"Vide", L"", nullptr);
    // A value set beforehand shows whether the call writes to a file that has no filter.
    g->m_clAccesMaitre.m_sFiltreExecution = L"old";
    d.__PrepareFiltresExecution();
    EXPECT_STREQ(f->m_clAccesMaitre.m_sFiltreExecution.pszGet(), L"R='Nord' AND A=2020 AND B=<Inconnu> AND C='Nord'");
    // The source filter keeps its markers, so a later preparation can put other values in.
    EXPECT_STREQ(f->m_clAccesMaitre.m_sFiltre.pszGet(), L"R='<REGION>' AND A=<an> AND B=<Inconnu> AND C='<Region>'");
    EXPECT_STREQ(g->m_clAccesMaitre.m_sFiltreExecution.pszGet(), L"old") << "an empty filter is left alone";
}

}  // namespace
