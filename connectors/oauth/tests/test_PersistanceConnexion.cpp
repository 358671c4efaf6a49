// The saved connections: the table's rules (hash, levels, shrink held off
// by a walk), loading once and saving whole through the host's persistence
// service, the value protected at rest (AES-256-GCM through the host's
// cryptography service, the per-user key file) and every way a saved value
// can be unreadable, which loads nothing and reports nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/abi/IInterfaceOpenSSL.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/testing/PeerTool.h"
#include "connectors/entry/ExportsGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/facebook/FaceBookConnexion.h"
#include "connectors/oauth/ConnexionOAuthBase.h"
#include "connectors/oauth/PersistanceConnexion.h"
#include "connectors/oauth/ProtectionConnexions.h"
#include "connectors/oauth/tests/PersistanceEssai.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

namespace {

using kvggl_persistance_essai::CConnexionSauvee;
using kvggl_persistance_essai::Seme;
using kvggl_persistance_essai::sLitFichier;
using kvggl_persistance_essai::sValeurSauvee;

// ---- The table ----

using CTable = CTemplateHashTableChaine<CTString, void*, CHashCompString, CEgalCompString>;

CTString Cle(int i) {
    CTString s;
    s.printf(L"cle-%d", i);
    return s;
}

TEST(TableConnexions, HashIsDjb2OverCharacters) {
    // Values from python3: h = (h * 33 + ord(c)) & 0xFFFFFFFF from 5381.
    const struct {
        const wchar_t* psz;
        uint32_t h;
    } cas[] = {{L"", 5381u}, {L"a", 177670u}, {L"abc", 193485963u}, {L"123456789page,email,", 2677664127u},
               {L"\u00e9\u20ac\U0001F600", 194035258u}};
    for (const auto& c : cas) EXPECT_EQ(CHashCompString()(CTString(c.psz)), c.h) << c.h;
    EXPECT_FALSE(CEgalCompString()(CTString(L"Abc"), CTString(L"abc")));
    EXPECT_TRUE(CEgalCompString()(CTString(L"abc"), CTString(L"abc")));
}

TEST(TableConnexions, GrowsByLevelsAndShrinksBack) {
    CTable t;
    EXPECT_EQ(t.nGetNiveau(), -1);
    EXPECT_EQ(t.nGetNbBuckets(), 0u);
    EXPECT_EQ(t.pTrouve(Cle(0)), nullptr);
    // Entries held -> level, buckets, pool after inserting that many.
    const struct {
        int nEntrees, nNiveau;
        uint32_t nBuckets, nPool;
    } croissance[] = {{1, 0, 17, 8}, {8, 0, 17, 8}, {9, 1, 53, 26}, {26, 1, 53, 26}, {27, 2, 97, 48},
                      {48, 2, 97, 48}, {49, 3, 193, 96}};
    int n = 0;
    for (const auto& c : croissance) {
        for (; n < c.nEntrees; ++n) ASSERT_TRUE(t.bInsere(Cle(n), reinterpret_cast<void*>(intptr_t(n + 1))));
        EXPECT_EQ(t.nGetNiveau(), c.nNiveau) << c.nEntrees;
        EXPECT_EQ(t.nGetNbBuckets(), c.nBuckets) << c.nEntrees;
        EXPECT_EQ(t.nGetTaillePool(), c.nPool) << c.nEntrees;
    }
    for (int i = 0; i < n; ++i) {
        void** pp = t.pTrouve(Cle(i));
        ASSERT_NE(pp, nullptr) << i;
        EXPECT_EQ(*pp, reinterpret_cast<void*>(intptr_t(i + 1)));
    }
    // Down from 49: level 3 shrinks below 97 / 4 (at 23 entries) to level 1,
    // the lowest whose pool (26) holds them; level 1 below 17 / 4 (at 3) to 0.
    const struct {
        int nEntrees, nNiveau;
    } retrait[] = {{25, 3}, {24, 3}, {23, 1}, {4, 1}, {3, 0}, {0, 0}};
    int nReste = n;
    for (const auto& c : retrait) {
        for (; nReste > c.nEntrees; --nReste) {
            void* p = nullptr;
            ASSERT_TRUE(t.bSupprime(Cle(nReste - 1), &p));
            EXPECT_EQ(p, reinterpret_cast<void*>(intptr_t(nReste)));
        }
        EXPECT_EQ(t.nGetNiveau(), c.nNiveau) << c.nEntrees;
        EXPECT_EQ(t.nGetNbEntrees(), static_cast<uint32_t>(c.nEntrees));
        for (int i = 0; i < nReste; ++i) ASSERT_NE(t.pTrouve(Cle(i)), nullptr) << i;
        EXPECT_EQ(t.pTrouve(Cle(nReste)), nullptr);
    }
    EXPECT_FALSE(t.bSupprime(Cle(0), nullptr));
}

TEST(TableConnexions, WalkHoldsOffTheShrinkAndShrinkMovesEntriesForward) {
    CTable t;
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(t.bInsere(Cle(i), reinterpret_cast<void*>(intptr_t(i + 1))));
    ASSERT_EQ(t.nGetNiveau(), 2);
    t.DebutParcours();
    // Keep 0, 10, 20: far below the threshold, but a walk is under way.
    for (int i = 0; i < 30; ++i)
        if (i % 10 != 0) ASSERT_TRUE(t.bSupprime(Cle(i), nullptr));
    EXPECT_EQ(t.nGetNiveau(), 2);
    EXPECT_EQ(t.nGetNbEntrees(), 3u);
    // The walk's end lets it shrink: to level 0, the survivors first in
    // the pool in their order.
    t.FinParcours();
    EXPECT_EQ(t.nGetNiveau(), 0);
    EXPECT_EQ(t.nGetTaillePool(), 8u);
    const int attendus[] = {0, 10, 20};
    for (uint32_t k = 1; k <= 3; ++k) {
        ASSERT_FALSE(t.bEstLibre(k));
        ASSERT_NE(t.pclGetCle(k), nullptr);
        EXPECT_TRUE(CEgalCompString()(*t.pclGetCle(k), Cle(attendus[k - 1]))) << k;
    }
    for (uint32_t k = 4; k <= 8; ++k) EXPECT_TRUE(t.bEstLibre(k));
    EXPECT_TRUE(t.bEstLibre(0));
    EXPECT_TRUE(t.bEstLibre(9));
    // A freed entry is the next one taken; the new entry heads its bucket.
    ASSERT_TRUE(t.bInsere(Cle(99), nullptr));
    ASSERT_NE(t.pclGetCle(4), nullptr);
    EXPECT_TRUE(CEgalCompString()(*t.pclGetCle(4), Cle(99)));
    EXPECT_EQ(t.pclGetCle(5), nullptr);
    EXPECT_EQ(t.pclGetValeur(0), nullptr);
    EXPECT_EQ(t.pclGetValeur(9), nullptr);
}

// Random inserts, finds and deletes (walks now and then) against a map:
// the same contents, every entry reachable, the level's sizes kept.
TEST(TableConnexions, RandomOperationsAgainstAMap) {
    CTable t;
    std::map<int, intptr_t> m;
    uint32_t x = 12345;
    auto Hasard = [&x] {
        x = x * 1103515245u + 12345u;
        return x >> 8;
    };
    int nNiveauMax = -1, nNiveauAvant = -1, nRetrecis = 0;
    for (int i = 0; i < 20000; ++i) {
        // Phases that mostly fill (up to 300 keys) and mostly empty.
        const bool bRemplit = (i / 2000) % 2 == 0;
        const int k = static_cast<int>(Hasard() % 300);
        uint32_t op = Hasard() % 10;
        if (op < 8) op = (op < 6) == bRemplit ? 0 : 5;
        if (op < 5) {
            if (void** pp = t.pTrouve(Cle(k))) *pp = reinterpret_cast<void*>(intptr_t(i));
            else ASSERT_TRUE(t.bInsere(Cle(k), reinterpret_cast<void*>(intptr_t(i))));
            m[k] = i;
        } else if (op < 8) {
            void* p = nullptr;
            const bool b = t.bSupprime(Cle(k), &p);
            ASSERT_EQ(b, m.count(k) == 1) << i;
            if (b) EXPECT_EQ(p, reinterpret_cast<void*>(m[k]));
            m.erase(k);
        } else if (op == 8 && t.nGetParcours() < 2) {
            t.DebutParcours();
        } else if (t.nGetParcours() > 0) {
            t.FinParcours();
        }
        ASSERT_EQ(t.nGetNbEntrees(), m.size()) << i;
        nNiveauMax = std::max(nNiveauMax, t.nGetNiveau());
        nRetrecis += t.nGetNiveau() < nNiveauAvant ? 1 : 0;
        nNiveauAvant = t.nGetNiveau();
        if (t.nGetNiveau() >= 0) {
            ASSERT_EQ(t.nGetNbBuckets(), CTable::s_nBuckets(t.nGetNiveau()));
            ASSERT_EQ(t.nGetTaillePool(), CTable::s_nPool(t.nGetNiveau()));
        }
    }
    EXPECT_GE(nNiveauMax, 5);
    EXPECT_GE(nRetrecis, 3);
    uint32_t nUtilises = 0;
    for (uint32_t n = 1; n <= t.nGetTaillePool(); ++n) nUtilises += t.bEstLibre(n) ? 0 : 1;
    EXPECT_EQ(nUtilises, m.size());
    for (const auto& [k, v] : m) {
        void** pp = t.pTrouve(Cle(k));
        ASSERT_NE(pp, nullptr) << k;
        EXPECT_EQ(*pp, reinterpret_cast<void*>(v));
    }
}

// ---- The store ----

class PersistanceConnexion : public kvggl_persistance_essai::CPersistanceEssai {};

TEST_F(PersistanceConnexion, SavedProtectedAndReadBackByTheNextProcess) {
    for (auto [id, jeton] : {std::pair{L"A", L"jeton-a-7f3e"}, {L"B", L"jeton-b-91c2"}, {L"C", L"jeton-c-00d1"}}) {
        CConnexionSauvee c(id, jeton);
        ASSERT_TRUE(P().bAddConnexion(&c));
    }
    ASSERT_TRUE(P().bSaveData(&m_vm, &m_err));
    EXPECT_FALSE(m_err.bEstErreur());
    // One write of the whole value, protected; no token in it.
    const auto w = kvhost::EcrituresPersistance();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].sNom, L"KVGGL");
    EXPECT_EQ(w[0].sCle, L"KV_GGL_ACCOUNTS");
    EXPECT_EQ(w[0].sTexte.rfind(L"KVP1:", 0), 0u);
    for (const wchar_t* psz : {L"jeton-a", L"jeton-b", L"jeton-c", L"A;"})
        EXPECT_EQ(w[0].sTexte.find(psz), std::wstring::npos) << psz;
    // The key file: 32 bytes, the user's alone.
    struct stat st {};
    ASSERT_EQ(::stat(sCle().c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 32);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Redemarre();
    EXPECT_FALSE(P().bEstCharge());
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    EXPECT_TRUE(P().bEstCharge());
    EXPECT_EQ(P().nGetNbConnexions(), 3u);
    EXPECT_STREQ(sJetonRetrouve(L"B").pszGet(), L"jeton-b-91c2");
    // Saved in the pool's order.
    EXPECT_STREQ(P().sGetTexte().pszGet(), L"A;jeton-a-7f3e\r\nB;jeton-b-91c2\r\nC;jeton-c-00d1\r\n");
    // The service was given back after each load and save.
    EXPECT_EQ(kvhost::nReferencesPersistance(), 0);
    // Each save draws a new nonce: the same table gives another value.
    ASSERT_TRUE(P().bSaveData(&m_vm, &m_err));
    const auto w2 = kvhost::EcrituresPersistance();
    ASSERT_EQ(w2.size(), 2u);
    EXPECT_NE(w2[0].sTexte, w2[1].sTexte);
    EXPECT_FALSE(m_err.bEstErreur());
}

// The protected form read and written by python3's AES-GCM with the key
// file: "KVP1:", then Base64 of nonce (12 bytes), cipher text and tag, over
// the saved text in UTF-8.
TEST_F(PersistanceConnexion, ProtectedFormAgainstPython) {
    CConnexionSauvee c(L"id-\u00e9", L"jeton-\u20ac");
    ASSERT_TRUE(P().bAddConnexion(&c));
    ASSERT_TRUE(P().bSaveData(&m_vm, &m_err));
    const std::string sValeur = COAuthTexte::s_sVersUTF8(sValeurSauvee().c_str());
    const char* kOUVRE = R"(
import base64, sys
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
cle = open(CHEMIN, 'rb').read()
v = sys.stdin.read().strip()
assert v.startswith('KVP1:')
b = base64.b64decode(v[5:], validate=True)
sys.stdout.write(AESGCM(cle).decrypt(b[:12], b[12:], None).decode('utf-8').encode('unicode_escape').decode())
)";
    std::string sSortie;
    // The key file's path goes into the program.
    std::string sProgramme = kOUVRE;
    sProgramme.replace(sProgramme.find("CHEMIN"), 6, "'" + sCle() + "'");
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sValeur, sSortie));
    EXPECT_EQ(sSortie, "id-\\xe9;jeton-\\u20ac\\r\\n");

    // A value python3 seals under the same key loads.
    const char* kSCELLE = R"(
import base64, os
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
cle = open(CHEMIN, 'rb').read()
n = os.urandom(12)
t = 'P1;jeton-python\r\nP2;\u00fc\r\n'.encode('utf-8')
print('KVP1:' + base64.b64encode(n + AESGCM(cle).encrypt(n, t, None)).decode())
)";
    sProgramme = kSCELLE;
    sProgramme.replace(sProgramme.find("CHEMIN"), 6, "'" + sCle() + "'");
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, "", sSortie));
    while (!sSortie.empty() && (sSortie.back() == '\n' || sSortie.back() == '\r')) sSortie.pop_back();
    Redemarre();
    Seme(COAuthTexte::s_sDepuisUTF8(sSortie.data(), sSortie.size()));
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    EXPECT_STREQ(P().sGetTexte().pszGet(), L"P1;jeton-python\r\nP2;\u00fc\r\n");
}

TEST_F(PersistanceConnexion, LoadsOnceAndLaterAddsSurvive) {
    Seme(L"A;1\r\n");
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    EXPECT_EQ(P().nGetNbConnexions(), 1u);
    CConnexionSauvee c(L"A", L"2");
    ASSERT_TRUE(P().bAddConnexion(&c));
    Seme(L"A;3\r\nB;4\r\n");
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    EXPECT_EQ(P().nGetNbConnexions(), 1u);
    EXPECT_STREQ(sJetonRetrouve(L"A").pszGet(), L"2");
}

TEST_F(PersistanceConnexion, SameKeyTwiceLeavesOneEntryWithTheLaterData) {
    CConnexionSauvee c1(L"A", L"premier");
    CConnexionSauvee c2(L"A", L"second");
    ASSERT_TRUE(P().bAddConnexion(&c1));
    ASSERT_TRUE(P().bAddConnexion(&c2));
    EXPECT_EQ(P().nGetNbConnexions(), 1u);
    EXPECT_STREQ(sJetonRetrouve(L"A").pszGet(), L"second");
    // The stored copy is a clone: the connection's later changes stay its own.
    c2.m_sJeton.Set(L"change");
    EXPECT_STREQ(sJetonRetrouve(L"A").pszGet(), L"second");
    EXPECT_TRUE(P().bDeleteConnexion(&c2));
    EXPECT_FALSE(P().bDeleteConnexion(&c2));
    EXPECT_EQ(P().nGetNbConnexions(), 0u);
    EXPECT_STREQ(sJetonRetrouve(L"A").pszGet(), L"<absent>");
}

TEST_F(PersistanceConnexion, RetrieveKeepsTheConnectionsOwnSecretAndEmail) {
    // A record holds neither; the restored connection keeps its own.
    Seme(L"A;jeton\r\n");
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    CConnexionSauvee c(L"A", L"");
    c.SetClientSecret(L"secret");
    c.SetEmail(L"u@example.org");
    ASSERT_TRUE(P().bRetrieveConnexion(&c));
    EXPECT_STREQ(c.m_sJeton.pszGet(), L"jeton");
    EXPECT_STREQ(c.sGetClientSecret().pszGet(), L"secret");
    EXPECT_STREQ(c.sGetEmail().pszGet(), L"u@example.org");
}

TEST_F(PersistanceConnexion, NullAndEmptyKeysAreRefused) {
    CConnexionSauvee sansCle(L"", L"jeton");
    EXPECT_FALSE(P().bAddConnexion(nullptr));
    EXPECT_FALSE(P().bRetrieveConnexion(nullptr));
    EXPECT_FALSE(P().bDeleteConnexion(nullptr));
    EXPECT_FALSE(P().bAddConnexion(&sansCle));
    EXPECT_FALSE(P().bRetrieveConnexion(&sansCle));
    EXPECT_FALSE(P().bDeleteConnexion(&sansCle));
    // An empty table: nothing to retrieve or delete.
    CConnexionSauvee c(L"A", L"");
    EXPECT_FALSE(P().bRetrieveConnexion(&c));
    EXPECT_FALSE(P().bDeleteConnexion(&c));
    EXPECT_EQ(P().nGetNbConnexions(), 0u);
}

// Plain texts of older saves: split at CR LF; a line that cannot be read
// ends the loading and keeps the lines before it; an empty line (an empty
// key) is not stored and the reading goes on.
TEST_F(PersistanceConnexion, PlainTextsOfOlderSaves) {
    const struct {
        const wchar_t* psz;
        const wchar_t* pszAttendu;
    } cas[] = {
        {L"", L""},
        {L"A;1\r\nB;2\r\n", L"A;1\r\nB;2\r\n"},
        {L"A;1\r\nB;2", L"A;1\r\nB;2\r\n"},                    // no CR LF at the end
        {L"A;1\r\n\r\nB;2\r\n", L"A;1\r\nB;2\r\n"},            // an empty line in the middle
        {L"A;1\r\nB;2\r\n!mauvaise\r\nC;3\r\n", L"A;1\r\nB;2\r\n"},  // stops at the bad line
        {L"!mauvaise\r\nA;1", L""},
        {L"A;1\nB;2\r\n", L"A;1\nB;2\r\n"},                    // a lone LF is no line end
        {L"sans-separateur\r\n", L"sans-separateur;\r\n"},
        {L"A;1\r\nA;2\r\n", L"A;2\r\n"},                       // one key twice: the later one
    };
    for (const auto& c : cas) {
        CPersistanceConnexion::Cleanup();
        kvhost::EffacePersistance();
        Seme(c.psz);
        ASSERT_TRUE(P().bLoadData(&m_vm, &m_err)) << c.pszAttendu;
        EXPECT_TRUE(P().bEstCharge());
        EXPECT_STREQ(P().sGetTexte().pszGet(), c.pszAttendu);
        EXPECT_FALSE(m_err.bEstErreur());
    }
    // The next save writes a plain value protected.
    CPersistanceConnexion::Cleanup();
    Seme(L"A;jeton-ancien\r\n");
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    ASSERT_TRUE(P().bSaveData(&m_vm, &m_err));
    EXPECT_EQ(sValeurSauvee().rfind(L"KVP1:", 0), 0u);
    EXPECT_EQ(sValeurSauvee().find(L"jeton-ancien"), std::wstring::npos);
}

// A protected value that cannot be opened here loads no connection, and the
// table is loaded and empty, with no error.
TEST_F(PersistanceConnexion, UnreadableProtectedValuesLoadNothing) {
    {
        CConnexionSauvee c(L"A", L"jeton");
        ASSERT_TRUE(P().bAddConnexion(&c));
        ASSERT_TRUE(P().bSaveData(&m_vm, &m_err));
    }
    const std::wstring sBon = sValeurSauvee();
    const std::string sCleBonne = sLitFichier(sCle());
    auto EcritCle = [&](const std::string& s, mode_t mode) {
        ::unlink(sCle().c_str());
        std::ofstream(sCle(), std::ios::binary) << s;
        ::chmod(sCle().c_str(), mode);
    };
    std::wstring sAbime = sBon;
    sAbime[10] = sAbime[10] == L'A' ? L'B' : L'A';
    const struct {
        const char* pszCas;
        std::wstring sValeur;
        std::string sCle;  // "" for no key file
        mode_t mode;
    } cas[] = {
        {"the value as saved", sBon, sCleBonne, 0600},
        {"another key", sBon, std::string(32, 'k'), 0600},
        {"no key file", sBon, "", 0600},
        {"a key others may read", sBon, sCleBonne, 0644},
        {"a short key", sBon, sCleBonne.substr(0, 31), 0600},
        {"a damaged character", sAbime, sCleBonne, 0600},
        {"truncated", sBon.substr(0, sBon.size() - 4), sCleBonne, 0600},
        {"truncated in a group", sBon.substr(0, sBon.size() - 1), sCleBonne, 0600},
        {"the prefix alone", L"KVP1:", sCleBonne, 0600},
        {"shorter than nonce and tag", L"KVP1:AAAA", sCleBonne, 0600},
        {"not Base64", L"KVP1:!!!!####", sCleBonne, 0600},
        {"padding in the middle", L"KVP1:AA==AAAA", sCleBonne, 0600},
    };
    for (const auto& c : cas) {
        CPersistanceConnexion::Cleanup();
        if (c.sCle.empty()) ::unlink(sCle().c_str());
        else EcritCle(c.sCle, c.mode);
        Seme(c.sValeur);
        ASSERT_TRUE(P().bLoadData(&m_vm, &m_err)) << c.pszCas;
        EXPECT_TRUE(P().bEstCharge()) << c.pszCas;
        const bool bLisible = &c == &cas[0];
        EXPECT_EQ(P().nGetNbConnexions(), bLisible ? 1u : 0u) << c.pszCas;
        EXPECT_FALSE(m_err.bEstErreur()) << c.pszCas;
    }
}

TEST_F(PersistanceConnexion, KeyFileFromTheEnvironment) {
    const std::string sAutre = m_sDossier + "/autre.key";
    ::setenv("KVGGL_KEYFILE", sAutre.c_str(), 1);
    EXPECT_STREQ(CProtectionConnexions::s_sCheminCle().pszGet(), std::wstring(sAutre.begin(), sAutre.end()).c_str());
    CConnexionSauvee c(L"A", L"jeton");
    ASSERT_TRUE(P().bAddConnexion(&c));
    ASSERT_TRUE(P().bSaveData(&m_vm, &m_err));
    EXPECT_EQ(sLitFichier(sAutre).size(), 32u);
    EXPECT_NE(::access(sCle().c_str(), F_OK), 0);
}

// A save that cannot protect writes nothing (never the clear text) and
// says why; a save without the persistence service fails silently; the
// service's own failure is its error.
TEST_F(PersistanceConnexion, SaveFailures) {
    CConnexionSauvee c(L"A", L"jeton-clair");
    ASSERT_TRUE(P().bAddConnexion(&c));

    kvhost::RetireService(kvhost::EFormeService::Interface, IInterfaceOpenSSL::kNUMERO, IInterfaceOpenSSL::kCOMPOSANTE);
    EXPECT_FALSE(P().bSaveData(&m_vm, &m_err));
    EXPECT_EQ(m_err.nGetUserErrorCode(), 600013u);
    ASSERT_NE(m_err.pszGetSystemErrorMessage(), nullptr);
    EXPECT_NE(std::wstring(m_err.pszGetSystemErrorMessage()).find(L"InterfaceOpenSSL"), std::wstring::npos);
    EXPECT_EQ(nEcritures(), 0);
    EXPECT_NE(::access(sCle().c_str(), F_OK), 0);  // no key made for nothing
    kvhost::RetireService(kvhost::EFormeService::Interface, IInterfaceOpenSSL::kNUMERO,
                          IInterfaceOpenSSL::kCOMPOSANTE, false);

    // A key file others may read is refused, and left as it is.
    {
        std::ofstream(sCle(), std::ios::binary) << std::string(32, 'k');
        ::chmod(sCle().c_str(), 0640);
        CXError e{&gstMyModuleInfo60};
        EXPECT_FALSE(P().bSaveData(&m_vm, &e));
        EXPECT_EQ(e.nGetUserErrorCode(), 600053u);
        EXPECT_EQ(nEcritures(), 0);
        struct stat st {};
        ASSERT_EQ(::stat(sCle().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        ::unlink(sCle().c_str());
    }
    // A link in the key file's place is not followed (its target is left).
    {
        const std::string sCible = m_sDossier + "/cible";
        std::ofstream(sCible, std::ios::binary) << "cible";
        ASSERT_EQ(::symlink(sCible.c_str(), sCle().c_str()), 0);
        CXError e{&gstMyModuleInfo60};
        EXPECT_FALSE(P().bSaveData(&m_vm, &e));
        EXPECT_EQ(e.nGetUserErrorCode(), 600053u);
        EXPECT_EQ(sLitFichier(sCible), "cible");
        EXPECT_EQ(nEcritures(), 0);
        ::unlink(sCle().c_str());
    }
    // A key file path that cannot be created.
    {
        ::setenv("KVGGL_KEYFILE", (m_sDossier + "/absent/k.key").c_str(), 1);
        CXError e{&gstMyModuleInfo60};
        EXPECT_FALSE(P().bSaveData(&m_vm, &e));
        EXPECT_EQ(e.nGetUserErrorCode(), 600053u);
        EXPECT_EQ(nEcritures(), 0);
        ::unsetenv("KVGGL_KEYFILE");
    }
    // No persistence service: false, no error of its own, nothing read.
    {
        kvhost::SetPersistanceDisponible(false);
        CXError e{&gstMyModuleInfo60};
        EXPECT_FALSE(P().bSaveData(&m_vm, &e));
        EXPECT_FALSE(P().bLoadData(&m_vm, &e));
        EXPECT_FALSE(P().bEstCharge());
        EXPECT_FALSE(e.bEstErreur());
        EXPECT_FALSE(P().bSaveData(nullptr, &e));
        EXPECT_FALSE(e.bEstErreur());
        kvhost::SetPersistanceDisponible(true);
    }
    // The service's write fails: its error.
    {
        kvhost::SetPersistanceEcritureEchoue(true);
        CXError e{&gstMyModuleInfo60};
        EXPECT_FALSE(P().bSaveData(&m_vm, &e));
        EXPECT_TRUE(e.bEstErreur());
        EXPECT_EQ(sValeurSauvee(), L"<none>");
        kvhost::SetPersistanceEcritureEchoue(false);
    }
    // The table kept everything.
    EXPECT_EQ(P().nGetNbConnexions(), 1u);
    ASSERT_TRUE(P().bSaveData(&m_vm, &m_err));
}

TEST_F(PersistanceConnexion, EmptyTableSavesAValueThatLoadsNothing) {
    Seme(L"A;1\r\n");
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    CConnexionSauvee c(L"A", L"");
    ASSERT_TRUE(P().bDeleteConnexion(&c));
    ASSERT_TRUE(P().bSaveData(&m_vm, &m_err));
    EXPECT_EQ(sValeurSauvee().rfind(L"KVP1:", 0), 0u);
    Redemarre();
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    EXPECT_EQ(P().nGetNbConnexions(), 0u);
    EXPECT_TRUE(P().bEstCharge());
}

TEST_F(PersistanceConnexion, ReadFailureLeavesTheTableAndMarksItLoaded) {
    kvhost::SetPersistanceLectureEchoue(true);
    CConnexionSauvee c(L"A", L"1");
    ASSERT_TRUE(P().bAddConnexion(&c));
    EXPECT_TRUE(P().bLoadData(&m_vm, &m_err));
    EXPECT_TRUE(P().bEstCharge());
    EXPECT_EQ(P().nGetNbConnexions(), 1u);
}

TEST_F(PersistanceConnexion, WebPageRuntimeDoesNothing) {
    Seme(L"A;1\r\n");
    kvhost::EffaceRequetesBoutique();
    CInformationDLL::ms_nCodeProduitExecution = 30;
    CConnexionSauvee c(L"A", L"1");
    EXPECT_TRUE(P().bLoadData(&m_vm, &m_err));
    EXPECT_TRUE(P().bSaveData(&m_vm, &m_err));
    EXPECT_FALSE(P().bAddConnexion(&c));
    EXPECT_FALSE(P().bRetrieveConnexion(&c));
    EXPECT_FALSE(P().bDeleteConnexion(&c));
    EXPECT_FALSE(P().bEstCharge());
    EXPECT_EQ(P().nGetNbConnexions(), 0u);
    EXPECT_EQ(nEcritures(), 0);
    EXPECT_TRUE(kvhost::RequetesBoutique().empty());
}

TEST_F(PersistanceConnexion, LargeValues) {
    // A 10 MB token, plain from an older save and then saved protected.
    const std::wstring sJeton(10 * 1024 * 1024, L'x');
    Seme(L"A;" + sJeton + L"\r\nB;2");
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    EXPECT_EQ(P().nGetNbConnexions(), 2u);
    ASSERT_TRUE(P().bSaveData(&m_vm, &m_err));
    Redemarre();
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    EXPECT_EQ(sJetonRetrouve(L"A").nTaille(), static_cast<long>(sJeton.size()));
    EXPECT_STREQ(sJetonRetrouve(L"B").pszGet(), L"2");
}

// The records of Facebook connections, the class the store reads back:
// "client id;token;permissions;page id", the key the client id, page id
// and permissions together.
TEST_F(PersistanceConnexion, FacebookRecords) {
    CPersistanceConnexion::s_SetFabriqueConnexion(nullptr);
    auto Facebook = [](const wchar_t* pszEnreg) {
        auto p = std::make_unique<CFaceBookConnexionGenerique>();
        p->vbDeserialise(CTString(pszEnreg));
        return p;
    };
    // Two log-ins of one key leave one entry, holding the later token;
    // other permissions are another key.
    ASSERT_TRUE(P().bAddConnexion(Facebook(L"111;premier;email,;").get()));
    ASSERT_TRUE(P().bAddConnexion(Facebook(L"111;second;email,;").get()));
    ASSERT_TRUE(P().bAddConnexion(Facebook(L"111;autre;email,public_profile,;").get()));
    ASSERT_TRUE(P().bAddConnexion(Facebook(L"111;page;email,;789").get()));
    EXPECT_EQ(P().nGetNbConnexions(), 3u);
    ASSERT_TRUE(P().bSaveData(&m_vm, &m_err));
    Redemarre();
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    EXPECT_EQ(P().nGetNbConnexions(), 3u);
    auto c = Facebook(L"111;;email,;");
    c->SetClientSecret(L"secret");
    ASSERT_TRUE(P().bRetrieveConnexion(c.get()));
    EXPECT_STREQ(c->sGetAccessToken().pszGet(), L"second");
    EXPECT_STREQ(c->sGetClientSecret().pszGet(), L"secret");
    auto p = Facebook(L"111;;email,;789");
    ASSERT_TRUE(P().bRetrieveConnexion(p.get()));
    EXPECT_STREQ(p->sGetAccessToken().pszGet(), L"page");

    // An older plain save: a line without ";" is no record and ends the
    // reading; the lines before it are kept.
    Redemarre();
    Seme(L"111;a;;\r\n\r\n222;b;;9\r\nsans separateur\r\n333;c;;\r\n");
    ASSERT_TRUE(P().bLoadData(&m_vm, &m_err));
    EXPECT_STREQ(P().sGetTexte().pszGet(), L"111;a;;\r\n222;b;;9\r\n");
}

// The module's last stop destroys the store.
TEST_F(PersistanceConnexion, LastStopCleansUp) {
    int nPoignee = 0;
    ASSERT_TRUE(bExternalInitLibrary(&nPoignee));
    CConnexionSauvee c(L"A", L"1");
    ASSERT_TRUE(P().bAddConnexion(&c));
    ExternalTermLibrary();
    EXPECT_EQ(P().nGetNbConnexions(), 0u);
}

}  // namespace
