// Journals and synchronisation files over the engine stand-in's data files
// (kvdbload fixtures): a data file with an item of every kind the stand-in
// stores (automatic identifier, texts, integers, reals, decimals, digits,
// UUID, bytes, text and binary memos with their descriptions, JSON) and a
// data file identified by a composite key only. Each record is walked in key
// order, journaled from the engine's current record, read back on another
// replica, written there and compared whole; the synchronisation state of a
// data file is written, read back and matched against the records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "base/callbacks/Callback.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/baselib/tests/DossierRPL.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ReplicaRPL.h"
#include "replication/files/FichierSynchro.h"

namespace {

const char* const kszSchema =
    "table PIECE\n"
    "item IDPiece 24\n"
    "item Ref 2 12\n"
    "item Libelle 39 40\n"
    "item Petit 4\n"
    "item Moyen 3\n"
    "item Entier 5\n"
    "item Grand 25\n"
    "item Octet 36\n"
    "item Mot 8\n"
    "item NonSigne 26\n"
    "item GrandNS 27\n"
    "item Oui 37\n"
    "item Reel4 6\n"
    "item Reel8 7\n"
    "item Prix 41\n"
    "item Jour 14\n"
    "item Heure 11\n"
    "item Moment 34\n"
    "item Duree 35\n"
    "item Uuid 44\n"
    "item Brut 28 16\n"
    "item Notes 29\n"
    "item NotesW 16\n"
    "item Photo 30\n"
    "item Son 18\n"
    "item Json 48\n"
    "key IDPiece unique\n"
    "key Ref unique\n"
    "key Libelle\n"
    "key CleRefLibelle Ref+Libelle unique\n"
    "table LIGNE\n"
    "item Code 39 10\n"
    "item Serie 5\n"
    "item Qte 5\n"
    "key CleLigne Code+Serie unique\n";

const char* const kszPieces =
    "IDPiece,Ref,Libelle,Petit,Moyen,Entier,Grand,Octet,Mot,NonSigne,GrandNS,Oui,Reel4,Reel8,Prix,Jour,Heure,Moment,"
    "Duree,Uuid,Brut,Notes,NotesW,Photo,Son,Json\n"
    "3,R-3,Écrou,-5,-300,70000,-9000000000,200,60000,4000000000,18000000000000000000,1,2.5,-0.125,12.50,20240105,"
    "093007000,20240105093007000,3600000,00112233445566778899aabbccddeeff,00ff10,note un,note « deux »,89504e47,,"
    "\"{\"\"a\"\":1}\"\n"
    "1,R-1,Vis,1,2,3,4,5,6,7,8,0,1.5,3.25,0.01,19991231,235959999,19991231235959999,0,ffeeddccbbaa99887766554433221100,"
    ",,,,0001,\n"
    "2,R-2,\"Boulon, acier\",,,,,,,,,,,,,,,,,,,,,,,\n";
const char* const kszLignes = "Code,Serie,Qte\nA,1,10\nA,2,20\nB,1,30\n";

// One replica: a database of both data files in a folder of its own,
// declared on a context as files of the product's own engine.
// Typed values both ways: the host's converter, and for the 8-bit texts,
// unsigned 64-bit integers, reals and bytes it reads as texts, their own
// bytes.
bool bLitValeurEssai(const CAny* p, int nType, kvdb::SValeur* pv) {
    if (kvhosttest::bLitValeur(p, nType, pv)) return true;
    const void* pData = nullptr;
    TAILLEANY n = 0;
    switch (p->nGetTypeCode()) {
        case ANYTYPE_KLDSTRA: {
            const char* psz = nullptr;
            if (p->nGetPCASTR(&psz) != 0 || !psz) return false;
            std::wstring w;
            for (const char* q = psz; *q; ++q) w += static_cast<wchar_t>(static_cast<unsigned char>(*q));
            kvdb::SRubrique r;
            r.nType = nType;
            std::string u, sErreur;
            return kvdb::bVersUTF8(w, &u) && kvdb::bValeurDepuisTexte(r, u, pv, &sErreur);
        }
        case ANYTYPE_KLUI8: {
            uint64_t u = 0;
            std::memcpy(&u, p->pbyGetValeur(), 8);
            *pv = kvdb::SValeur::NonSigne(u);
            return true;
        }
        case ANYTYPE_KLR8: {
            double d = 0;
            std::memcpy(&d, p->pbyGetValeur(), 8);
            *pv = kvdb::SValeur::Reel(d);
            return true;
        }
        case ANYTYPE_KLBIN:
            if (p->nGetDataAdr(&pData) != 0 || p->nGetDataSize(&n) != 0) return false;
            *pv = kvdb::SValeur::Octets(std::string(static_cast<const char*>(pData), static_cast<size_t>(n)));
            return true;
        default: return false;
    }
}
const kvdb::CContexteDB::SConvertisseur gstConvertisseur = {
    kvhosttest::gstConvertisseurEssai.pfnEcritTexte,
    kvhosttest::gstConvertisseurEssai.pfnLitTexte,
    kvhosttest::EcritValeur,
    bLitValeurEssai,
};

struct SReplique {
    std::shared_ptr<kvdb::CBase> pBase;
    std::unique_ptr<kvdb::CContexteDB> pc;
};

class RepliqueMoteurDB : public CDossierRPLTest {
protected:
    void SetUp() override {
        CDossierRPLTest::SetUp();
        kvdb::CContexteDB::SetConvertisseur(&gstConvertisseur);
        ASSERT_EQ(sCharge("maitre", true, m_A), "");
        ASSERT_EQ(sCharge("abonne", false, m_B), "");
    }
    void TearDown() override {
        m_A.pc.reset();
        m_B.pc.reset();
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        CDossierRPLTest::TearDown();
    }
    std::string sCharge(const std::string& sNom, bool bLignes, SReplique& r) {
        const std::string sDossier = Chemin(sNom);
        std::filesystem::create_directories(sDossier);
        kvdb::SChargement ch;
        ch.sDossier = sDossier + "/.kvdb";
        ch.sSchema = kszSchema;
        if (bLignes) ch.mapCSV = {{L"PIECE", kszPieces}, {L"LIGNE", kszLignes}};
        std::string sErreur;
        r.pBase = kvdb::pCharge(ch, &sErreur);
        if (!r.pBase) return "load: " + sErreur;
        r.pc = std::make_unique<kvdb::CContexteDB>(r.pBase);
        for (const wchar_t* psz : {L"PIECE", L"LIGNE"}) {
            const std::string sChemin = sDossier + "/" + (psz[0] == L'P' ? "piece.fic" : "ligne.fic");
            const std::string sEntete = kvdb::sEnteteDonnees(psz);
            std::ofstream(sChemin, std::ios::binary) << sEntete;
            if (!r.pc->vbHDeclareFichier(psz, Large(sChemin).c_str(), L"")) return "declare";
            if (!r.pc->bSetClientServeur(psz)) return "native";
        }
        return "";
    }
    CAvecComposanteEtContexteNQ Avec(SReplique& r) { return CAvecComposanteEtContexteNQ(&m_clComposante, r.pc.get()); }
    unsigned nCode() { return m_clComposante.pclGetError()->nGetUserErrorCode(); }

    // Each record of the file in the order of the item's key.
    template <typename F>
    void Parcourt(SReplique& r, const wchar_t* pszFichier, const wchar_t* pszCle, F f) {
        for (bool b = r.pc->vbHLitPremier(pszFichier, pszCle, 128); b; b = r.pc->vbHLitSuivant(pszFichier, pszCle, 128)) {
            int bDehors = 1;
            r.pc->vbHEnDehors(&bDehors, pszFichier);
            if (bDehors) break;
            f();
        }
    }
    // The whole current record as one text (737) and its binary memos with
    // their descriptions.
    std::wstring sEnreg(SReplique& r, const wchar_t* pszFichier) {
        CAny cl;
        if (!r.pc->vbHEnregCourant(&cl, pszFichier)) return L"?";
        CXYString<wchar_t> s;
        cl.__nFillString(s, nullptr);
        std::wstring w = s.pszGet() ? s.pszGet() : L"";
        if (std::wstring(pszFichier) == L"PIECE")
            for (const wchar_t* pszMemo : {L"Photo", L"Son"}) {
                const uint8_t* pby = nullptr;
                uint32_t n = 0;
                if (r.pc->vbLitMemo(pszFichier, pszMemo, &pby, &n)) w += L"|" + std::to_wstring(n);
                wchar_t* pszInfo = nullptr;
                if (r.pc->vbHGetInfoMemo(&pszInfo, pszFichier, pszMemo) && pszInfo) w += std::wstring(L"|") + pszInfo;
                r.pc->vLibereTexte(pszInfo);
            }
        return w;
    }
    CFichierJournal* Journal(SReplique& r, const wchar_t* pszNom, int nIndice) {
        auto* p = new CFichierJournal(Avec(r), CFichierSynchroBase::REF_UNE);
        EXPECT_TRUE(p->bCree(true, pszNom, L"", nIndice, false, false, false)) << nCode();
        return p;
    }

    // Every record of both files journaled at the master from the current
    // record, played on the subscriber and compared whole.
    void JournalComplet(const wchar_t* pszMotDePasse);

    CComposanteRPL m_clComposante;
    SReplique m_A, m_B;
};

// Every record of both files journaled at the master from the current
// record, played on the subscriber and compared whole, memos and their
// descriptions included; automatic identifiers kept inside the range.
TEST_F(RepliqueMoteurDB, JournalCarriesEveryItemKindToTheOtherReplica) { JournalComplet(L""); }
// The same with a replication password: its blocks ciphered.
TEST_F(RepliqueMoteurDB, CipheredJournalCarriesEveryItemKindToTheOtherReplica) {
    JournalComplet(L"secret de réplication");
}

void RepliqueMoteurDB::JournalComplet(const wchar_t* pszMotDePasse) {
    m_clComposante.HRplPasse(pszMotDePasse);
    // A binary memo description on record 3, written with it.
    ASSERT_TRUE(m_A.pc->vbHLit(L"PIECE", 1, 0));
    ASSERT_TRUE(m_A.pc->SetInfoMemo(L"PIECE", L"Photo", L"IMG\tphoto.png\t512\t20240105\t093007\tvue"));
    ASSERT_TRUE(m_A.pc->vbHModifie(L"PIECE", 0, 0));
    CFichierJournal* pP = Journal(m_A, L"PIECE", 0);
    CFichierJournal* pL = Journal(m_A, L"LIGNE", 1);
    ASSERT_TRUE(pP->m_bFichierNQ);
    ASSERT_EQ(pP->m_tabChamps.size(), 26u);
    // Simple unique keys: the composite one is left out.
    EXPECT_EQ(pP->__nGetNbClesUniques(), 2);
    EXPECT_EQ(pP->m_pclCleComposee, nullptr);
    // The memo marks and indexes come from the engine.
    int nMemos = 0;
    for (const CChampInfo* p : pP->m_tabChamps)
        if (p->bEstMemo()) EXPECT_EQ(p->m_nIndiceMemo, nMemos++) << p->m_sNom.pszGet();
    EXPECT_EQ(nMemos, 4);
    EXPECT_TRUE(pP->m_tabChamps[23]->bEstMemoBinaire());
    EXPECT_EQ(pL->m_tabChamps.size(), 3u);
    EXPECT_EQ(pL->__nGetNbClesUniques(), 0);
    ASSERT_NE(pL->m_pclCleComposee, nullptr);
    // The range the journal carries: the automatic identifiers written
    // inside it are kept by the other side.
    pP->m_nIDMin = 1;
    pP->m_nIDMax = 1000;

    std::vector<std::wstring> tabPieces, tabLignes;
    {
        CFichierJournalAbonneEcriture cl(Avec(m_A));
        ASSERT_TRUE(cl.bCreeEntete(7, false, false, {5, 1000}, {4, 900}, {pP, pL}));
        CTString s(L"j.rpa");
        ASSERT_TRUE(cl.bEcritEntete(Large(m_sDir).c_str(), s));
        CFichierJournal* p = cl.pclPrepareJournal(0);
        ASSERT_NE(p, nullptr);
        Parcourt(m_A, L"PIECE", L"IDPiece", [&] {
            tabPieces.push_back(sEnreg(m_A, L"PIECE"));
            ASSERT_TRUE(p->bAjout(ENREG_AJOUT)) << nCode();
        });
        ASSERT_TRUE(m_A.pc->vbHLit(L"PIECE", 2, 0));
        ASSERT_TRUE(p->bAjout(ENREG_ECHEC));
        p = cl.pclPrepareJournal(1);
        ASSERT_NE(p, nullptr);
        Parcourt(m_A, L"LIGNE", L"CleLigne", [&] {
            tabLignes.push_back(sEnreg(m_A, L"LIGNE"));
            ASSERT_TRUE(p->bAjout(ENREG_MODIF)) << nCode();
        });
        ASSERT_TRUE(cl.bValideJournal());
    }
    ASSERT_EQ(tabPieces.size(), 3u);
    ASSERT_EQ(tabLignes.size(), 3u);
    // Records in key order: identifiers 1, 2, 3.
    EXPECT_EQ(tabPieces[0].substr(0, 4), L"1\tR-");
    EXPECT_NE(tabPieces[2].find(L"IMG\tphoto.png\t512\t20240105\t093007\tvue"), std::wstring::npos);

    CFichierJournalAbonneLecture clL(Avec(m_B));
    ASSERT_TRUE(clL.bChargeEntete(Large(m_sDir).c_str(), L"j.rpa")) << nCode();
    clL.SetUtiliseFixeIDAuto();
    EXPECT_EQ(clL.nGetNbOperations(), 7u);
    for (int nIndice : {0, 1}) {
        CFichierJournal* p = clL.pclChargeJournal(nIndice, false);
        ASSERT_NE(p, nullptr);
        const wchar_t* pszFichier = nIndice == 0 ? L"PIECE" : L"LIGNE";
        for (size_t i = 0; i < p->m_tabComplets.nGetNombre(); ++i) {
            ASSERT_TRUE(m_B.pc->vbHRAZ(pszFichier));
            const int nOption = p->nDeduitEnreg(p->m_tabComplets.pstGet(i), nullptr);
            // Inside the range: kept as received (automatic identifiers of
            // PIECE only).
            EXPECT_EQ(nOption, nIndice == 0 ? 256 : 1024);
            ASSERT_TRUE(m_B.pc->vbHAjoute(pszFichier, static_cast<uint64_t>(nOption) | 0x100000000000ull))
                << m_B.pc->sDerniereErreur();
            EXPECT_EQ(sEnreg(m_B, pszFichier), nIndice == 0 ? tabPieces[i] : tabLignes[i]) << i;
            if (nIndice == 0) {
                // NULL stays NULL, a value stays a value.
                for (const wchar_t* pszRubrique : {L"Petit", L"Notes", L"Libelle"}) {
                    auto nNull = [&](SReplique& r) {
                        INQValeurRubrique* pv = r.pc->vpiGetValeurRubriqueEnreg(pszFichier, pszRubrique);
                        int b = -1;
                        if (pv) r.pc->vbHRubriqueNull(&b, pv, 1), pv->vRelease();
                        return b;
                    };
                    ASSERT_TRUE(m_A.pc->vbHLit(L"PIECE", static_cast<int64_t>(i == 0 ? 2 : i == 1 ? 3 : 1), 0));
                    const int nA = nNull(m_A);
                    EXPECT_EQ(nNull(m_B), nA) << i << " " << std::wstring(pszRubrique);
                    // Petit NULL for identifier 2 only; Notes NULL but for 3.
                    const std::wstring sR(pszRubrique);
                    EXPECT_EQ(nA, sR == L"Petit" ? i == 1 : sR == L"Notes" ? i != 2 : 0) << i;
                }
            }
        }
        if (nIndice == 0) EXPECT_EQ(p->m_tabEchecs.nGetNombre(), 1u);
        EXPECT_EQ(p->m_bChiffre, pszMotDePasse[0] != 0);
    }
}

// The key images of a data file identified by a composite key: one flags
// byte and one stored value, the same from the current record and from a
// full image; a key image of the engine's current record found in the
// synchronisation state read back, a changed one told apart, a deleted one
// left over for the journal.
TEST_F(RepliqueMoteurDB, SynchronisationStateOverCompositeAndSimpleKeys) {
    CFichierDescription clL(Avec(m_A), CFichierSynchroBase::REF_UNE);
    ASSERT_TRUE(clL.bCree(true, L"LIGNE", L"", 1, true, true, true));
    EXPECT_TRUE(clL.m_tabChamps.empty());
    ASSERT_NE(clL.m_pclDescriptionComplete, nullptr);
    ASSERT_TRUE(m_A.pc->vbHLit(L"LIGNE", 2, 0));
    CEnregPersistant clCle(&m_clComposante), clComplet(&m_clComposante), clCourt(&m_clComposante);
    const stENREG_INTERNE* pK = clL.pstConstruitEnreg(clCle, ENREG_INCHANGE, true);
    ASSERT_NE(pK, nullptr);
    EXPECT_EQ(pK->pbyCorps()[0], ENTREE_CLE_UNIQUE);
    CKVBuffer clCorps(0, 256);
    clCorps.SetAll(pK->pbyCorps() + 1, pK->dwTailleCorps() - 1);
    EXPECT_TRUE(FakeLoadAnyFromBuffer(clCorps));
    EXPECT_EQ(clCorps.nGetRemaining(), 0u);  // one value, whatever the number of components
    const stENREG_INTERNE* pF = clL.m_pclDescriptionComplete->pstConstruitEnreg(clComplet, ENREG_MODIF, false);
    ASSERT_NE(pF, nullptr);
    const stENREG_INTERNE* pD = clL.__pstEnregCourt(pF, clCourt);
    ASSERT_NE(pD, nullptr);
    EXPECT_TRUE(RPL_bMemeEnreg(pD, pK));
    EXPECT_EQ(RPL_dwHashEnreg(pD), RPL_dwHashEnreg(pK));
    clCle.Libere(), clComplet.Libere(), clCourt.Libere();

    // The pair's first file: keys-only descriptions, the replica's range
    // reserved above the identifiers given (3).
    CTString sNom;
    {
        CFichierSynchroAbonneEcriture cl(Avec(m_A));
        ASSERT_TRUE(cl.bCreeEntete(7, false, false, {CTString(L"PIECE"), CTString(L"LIGNE")}, sNom)) << nCode();
        ASSERT_EQ(cl.m_tabDescriptions.size(), 2u);
        EXPECT_EQ(cl.m_tabDescriptions[0]->m_nIDMin, 4);
        EXPECT_EQ(cl.m_tabDescriptions[0]->m_nIDMax, 4 + 4294967296LL - 1);
        {
            // A journal made from the pair's file carries that range, for
            // every item of the data file.
            CFichierJournalAbonneEcriture clJ(Avec(m_A));
            ASSERT_TRUE(clJ.bCreeEntete(cl)) << nCode();
            ASSERT_EQ(clJ.m_tabJournaux.size(), 2u);
            EXPECT_EQ(clJ.m_tabJournaux[0]->m_tabChamps.size(), 26u);
            EXPECT_EQ(clJ.m_tabJournaux[0]->m_nIDMin, 4);
            EXPECT_EQ(clJ.m_tabJournaux[0]->m_nIDMax, 4 + 4294967296LL - 1);
            EXPECT_EQ(clJ.m_stSynchro.nNumero, 2);
        }
        ASSERT_TRUE(cl.bCreeFichierSynchro());
        for (size_t f = 0; f < 2; ++f) {
            CFichierSynchroFichier* pPart = cl.m_tabSynchros[0]->m_tabFichiers[f];
            CFichierDescription* pDesc = cl.m_tabDescriptions[f];
            const wchar_t* pszFichier = f == 0 ? L"PIECE" : L"LIGNE";
            Parcourt(m_A, pszFichier, f == 0 ? L"IDPiece" : L"CleLigne", [&] {
                ASSERT_NE(pDesc->pstConstruitEnreg(clCle, ENREG_AJOUT, true), nullptr);
                ASSERT_TRUE(pPart->bAjout(clCle, ENREG_INCHANGE));  // the buffer's image, kind 1
                clCle.Libere();
            });
            for (const stENREG_INTERNE* p : pPart->tabGetEnregs()) EXPECT_EQ(p->byOperation(), ENREG_INCHANGE);
            EXPECT_EQ(pPart->nGetNombre(), 3u);
        }
        ASSERT_TRUE(cl.bEcrireFichier(WChemin("p.syn").c_str()));
    }
    // A record changed since (its replication date moved), one deleted.
    ASSERT_TRUE(m_A.pc->vbHLit(L"PIECE", 2, 0));
    int32_t nDate = 0;
    ASSERT_TRUE(m_A.pc->vbHGetDateReplication(&nDate, L"PIECE"));
    ASSERT_TRUE(m_A.pc->vbHSetDateReplication(nullptr, L"PIECE", nDate + 100));
    ASSERT_TRUE(m_A.pc->vbHSupprime(L"PIECE", 3));

    CFichierSynchroAbonneLecture clLu(Avec(m_A));
    ASSERT_TRUE(clLu.bChargeEntete(WChemin("p.syn").c_str(), 7)) << nCode();
    CFichierSynchroFichier* pPart = clLu.m_tabSynchros[0]->m_tabFichiers[0];
    ASSERT_TRUE(pPart->bChargeEnregs(&clLu));
    std::vector<int> tabReponses;
    Parcourt(m_A, L"PIECE", L"IDPiece", [&] {
        tabReponses.push_back(pPart->eRechercherEnreg(clCle));
        clCle.Libere();
    });
    // Record 2 (identifier 1) comes first in key order: changed; record 1
    // (identifier 3): unchanged; record 3 (identifier 2) is gone.
    EXPECT_EQ(tabReponses, (std::vector<int>{4, 1}));
    // The record never met is the journal's deleted record.
    CFichierJournal* pJ = Journal(m_A, L"PIECE", 0);
    ASSERT_TRUE(pPart->bAjouteEnregsSupprimes(*pJ));
    EXPECT_EQ(pJ->m_tabSupprimes.nGetNombre(), 1u);
    EXPECT_EQ(pPart->nGetNombre(), 0u);
    pJ->Release();
}

// A text unique key whose spaces the engine keeps significant refuses the
// journal when the check is asked (180066).
TEST_F(RepliqueMoteurDB, SignificantSpacesOfATextKeyRefuseTheJournal) {
    {
        CFichierJournalAbonneEcriture cl(Avec(m_A));
        ASSERT_TRUE(cl.bCreeEntete(7, true, false, {5, 1000}, {4, 900}, {Journal(m_A, L"PIECE", 0)}));
        CTString s(L"e.rpa");
        ASSERT_TRUE(cl.bEcritEntete(Large(m_sDir).c_str(), s));
        ASSERT_TRUE(cl.bValideJournal());
    }
    uint32_t nAbonne = 0;
    EXPECT_TRUE(CFichierJournalAbonne::s_eVerifieJournalAvantLecture(Avec(m_B), WChemin("e.rpa").c_str(), true, &nAbonne));
    ASSERT_TRUE(m_B.pc->SetEspacesSignificatifs(L"PIECE", L"Ref", true));
    EXPECT_FALSE(CFichierJournalAbonne::s_eVerifieJournalAvantLecture(Avec(m_B), WChemin("e.rpa").c_str(), true, &nAbonne));
    EXPECT_EQ(nCode(), 180066u);
    EXPECT_TRUE(CFichierJournalAbonne::s_eVerifieJournalAvantLecture(Avec(m_B), WChemin("e.rpa").c_str(), false, &nAbonne));
}

// A record the engine holds in state 2 travels as kind 5 and is written on
// the other side with state 128.
TEST_F(RepliqueMoteurDB, EngineStateTwoTravelsAsKindFiveAndArrivesAs128) {
    ASSERT_TRUE(m_A.pc->vbHLit(L"LIGNE", 1, 0));
    ASSERT_TRUE(m_A.pc->vbHSetEtatReplication(L"LIGNE", 2));
    ASSERT_TRUE(m_A.pc->vbHModifie(L"LIGNE", 0, 0));
    CFichierJournal* pJ = Journal(m_A, L"LIGNE", 0);
    ASSERT_TRUE(pJ->bAjout(ENREG_MODIF));
    ASSERT_TRUE(m_A.pc->vbHLit(L"LIGNE", 2, 0));
    ASSERT_TRUE(pJ->bAjout(ENREG_MODIF));
    ASSERT_EQ(pJ->m_tabComplets.nGetNombre(), 2u);
    EXPECT_EQ(pJ->m_tabComplets.pstGet(0)->byOperation(), ENREG_ETAT_MOTEUR);
    EXPECT_EQ(pJ->m_tabComplets.pstGet(1)->byOperation(), ENREG_MODIF);
    EXPECT_EQ(pJ->m_tabComplets.pstGet(0)->byOrigineDate(), ENREG_DATE_MOTEUR);
    CFichierJournal* pB = Journal(m_B, L"LIGNE", 0);
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(m_B.pc->vbHRAZ(L"LIGNE"));
        const int n = pB->nDeduitEnreg(pJ->m_tabComplets.pstGet(i), nullptr);
        ASSERT_TRUE(m_B.pc->vbHAjoute(L"LIGNE", static_cast<uint64_t>(n) | 0x100000000000ull));
        int nEtat = 0;
        ASSERT_TRUE(m_B.pc->vbHGetEtatReplication(&nEtat, L"LIGNE"));
        EXPECT_EQ(nEtat, i == 0 ? 128 : 1);
    }
    pJ->Release();
    pB->Release();
}

// The filtering procedure of a data file decides the lookup of its
// records: refused 0, accepted the lookup's answer, failed 7.
TEST_F(RepliqueMoteurDB, FilterProcedureDecidesTheLookup) {
    m_clComposante.SetNQContext(m_A.pc.get());
    auto* pD = new CFichierDescription(Avec(m_A), CFichierSynchroBase::REF_UNE);
    ASSERT_TRUE(pD->bCree(true, L"PIECE", L"", 0, true, false, true));
    CFichierSynchroFichier* pPart = new CFichierSynchroFichier(Avec(m_A), CFichierSynchroBase::REF_UNE);
    pPart->Cree(pD);
    pD->Release();  // the per-file state holds its own reference
    CEnregPersistant clCle(&m_clComposante);
    ASSERT_TRUE(m_A.pc->vbHLit(L"PIECE", 1, 0));
    ASSERT_NE(pD->pstConstruitEnreg(clCle, ENREG_INCHANGE, true), nullptr);
    ASSERT_TRUE(pPart->bAjout(clCle.pstGet(), false));
    clCle.Libere();
    auto piProcedure = [&](const std::wstring& sNom, int nReponse) {
        kvhost::VM().EnregistreProcedure(sNom, [nReponse](const std::vector<kvhost::CHostParametre>&, CAny* pResultat) {
            if (nReponse >= 0 && pResultat) {
                pResultat->__SetType(ANYTYPE_KLBOOL);
                int32_t n = nReponse;
                pResultat->SetValue(&n);
            }
            return 1;
        });
        return kvhost::VM().piTrouveProcedure(sNom.c_str(), nullptr, nullptr);
    };
    // No procedure for the file: the lookup alone.
    EXPECT_EQ(pPart->eRechercherEnreg(clCle), 1);
    clCle.Libere();
    ASSERT_TRUE(pPart->bAjout(clCle.pstGet() ? clCle.pstGet() : pD->pstConstruitEnreg(clCle, ENREG_INCHANGE, true), false));
    clCle.Libere();
    const struct {
        const wchar_t* pszNom;
        int nReponse, nAttendu;
    } cas[] = {{L"Refuse", 0, 0}, {L"Echoue", -1, 7}, {L"Accepte", 1, 1}};
    for (const auto& c : cas) {
        IAppelMethode* pi = piProcedure(c.pszNom, c.nReponse);
        ASSERT_TRUE(m_clComposante.HRplProcedureFiltre(L"PIECE", pi));
        pi->nRelease();  // the table holds its own
        EXPECT_EQ(pPart->eRechercherEnreg(clCle), c.nAttendu) << c.pszNom;
        clCle.Libere();
    }
    EXPECT_EQ(pPart->nGetNombre(), 0u);  // found by the accepted lookup, and removed
    pPart->Release();
    kvhost::VM().Efface();
}

// The conflict mode, the file list, the journal's directory and the text
// of a date-time value as the engine's context and the settings give them.
TEST_F(RepliqueMoteurDB, ConflictModeFileListAndDateText) {
    auto nMode = [&] {
        CFichierDescription cl(Avec(m_A), CFichierSynchroBase::REF_UNE);
        EXPECT_TRUE(cl.bCree(true, L"PIECE", L"", 0, false, false, false));
        return cl.eGetGestionConflit();
    };
    m_clComposante.SetGestionConflitDefaut(2);
    EXPECT_EQ(nMode(), 2);  // no entry for the file: the default
    m_clComposante.HRplGestionFichier(L"piece", 3, 3);
    EXPECT_EQ(nMode(), 3);
    // Mode 4 asks the filtering procedure: without one, the default.
    m_clComposante.HRplGestionFichier(L"PIECE", 4, 3);
    EXPECT_EQ(nMode(), 2);

    CTString s;
    EXPECT_TRUE(CComposanteRPL::s_bHListeFichier(m_A.pc.get(), 256, s));
    EXPECT_STREQ(s.pszGet(), L"LIGNE\r\nPIECE");
    CTString sRep(L"inchangé");
    EXPECT_EQ(GetRepBaseHJournal(m_A.pc.get(), L"PIECE", sRep), nullptr);
    EXPECT_STREQ(sRep.pszGet(), L"inchangé");

    CDateTimeBase clDate;
    clDate.Set(2024, 1, 5, 9, 30, 7, 250);
    int64_t ll = 0;
    std::memcpy(&ll, static_cast<const void*>(&clDate), 8);
    CComposanteRPL::s_TimeToSTR(ll, s);
    EXPECT_STREQ(s.pszGet(), L"20240105093007250");
}

// A recreated pair's file shares the reader's descriptions, numbered 0.
TEST_F(RepliqueMoteurDB, RecreatedPairSharesTheDescriptions) {
    CTString sNom(L"p.syn");
    {
        CFichierSynchroAbonneEcriture cl(Avec(m_A));
        ASSERT_TRUE(cl.bCreeEntete(7, false, false, {CTString(L"PIECE"), CTString(L"LIGNE")}, sNom));
        ASSERT_TRUE(cl.bCreeFichierSynchro());
        ASSERT_TRUE(cl.bEcrireFichier(WChemin("p.syn").c_str()));
    }
    CFichierSynchroAbonneLecture clLu(Avec(m_A));
    ASSERT_TRUE(clLu.bChargeEntete(WChemin("p.syn").c_str(), 7));
    CFichierSynchroAbonneEcriture cl(Avec(m_A));
    m_clComposante.SetAbonneCourant(L"ABO");
    CTString sNouveau;
    ASSERT_TRUE(cl.bRecreeEntete(7, false, false, clLu, sNouveau));
    EXPECT_STREQ(sNouveau.pszGet(), L"ABO_M_000.syn");
    ASSERT_EQ(cl.m_tabDescriptions.size(), 2u);
    EXPECT_EQ(cl.m_tabDescriptions[0], clLu.m_tabDescriptions[0]);
    EXPECT_EQ(cl.m_nProchaineSynchro, 1);
    EXPECT_EQ(cl.m_stDerniereSynchro.nNumero, 0);
    ASSERT_TRUE(cl.bCreeFichierSynchro());
    ASSERT_TRUE(cl.bEcrireFichier(WChemin("ABO_M_000.syn").c_str()));
    CFichierSynchroAbonneLecture clRelu(Avec(m_A));
    EXPECT_TRUE(clRelu.bChargeEntete(WChemin("ABO_M_000.syn").c_str(), 7));
}

// A date item dates the images by its value (source 0x20); without one a
// file of the product's own engine dates them by the record's replication
// date (0x10).
TEST_F(RepliqueMoteurDB, DateSourceOfImages) {
    ASSERT_TRUE(m_A.pc->vbHLit(L"PIECE", 1, 0));
    ASSERT_TRUE(m_A.pc->vbHSetDateReplication(nullptr, L"PIECE", 424242));
    CEnregPersistant clP(&m_clComposante);
    for (const wchar_t* pszDate : {L"Entier", L""}) {
        CFichierDescription cl(Avec(m_A), CFichierSynchroBase::REF_UNE);
        ASSERT_TRUE(cl.bCree(false, L"PIECE", pszDate, 0, true, false, true)) << nCode();
        const stENREG_INTERNE* p = cl.pstConstruitEnreg(clP, ENREG_AJOUT, true);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->byOrigineDate(), pszDate[0] ? ENREG_DATE_RUBRIQUE : ENREG_DATE_MOTEUR);
        EXPECT_EQ(p->nDate, pszDate[0] ? 70000 : 424242);
        clP.Libere();
    }
}

// A subscriber made from the master's first journal takes the range the
// journal carries for its own automatic identifiers.
TEST_F(RepliqueMoteurDB, SubscriberFromTheFirstJournalTakesItsRange) {
    {
        CFichierJournal* pP = Journal(m_A, L"PIECE", 0);
        pP->m_nIDMin = 500;
        pP->m_nIDMax = 600;
        CFichierJournalAbonneEcriture cl(Avec(m_A));
        ASSERT_TRUE(cl.bCreeEntete(7, false, false, {1, 1000}, {0, 900}, {pP}));
        CTString s(L"premier.rpa");
        ASSERT_TRUE(cl.bEcritEntete(Large(m_sDir).c_str(), s));
        ASSERT_TRUE(cl.bValideJournal());
    }
    CFichierJournalAbonneLecture clJ(Avec(m_B));
    ASSERT_TRUE(clJ.bChargeEntete(Large(m_sDir).c_str(), L"premier.rpa"));
    CFichierSynchroAbonneEcriture cl(Avec(m_B));
    ASSERT_TRUE(cl.bCreeEnteteDepuisJournal(clJ)) << nCode();
    EXPECT_TRUE(cl.m_bAbonne);
    for (int64_t nAttendu : {500, 501}) {
        ASSERT_TRUE(m_B.pc->vbHRAZ(L"PIECE"));
        auto* pv = m_B.pc->vpiGetValeurRubriqueTemporaire(L"PIECE", L"Ref");
        CAny clRef;
        clRef.__SetType(ANYTYPE_KLDSTRW);
        clRef.SetValueFromUNICODE(nAttendu == 500 ? L"X-1" : L"X-2");
        ASSERT_TRUE(pv->vbSetValeurIndice(&clRef, 1));
        pv->vRelease();
        ASSERT_TRUE(m_B.pc->vbHAjoute(L"PIECE", 0)) << m_B.pc->sDerniereErreur();
        pv = m_B.pc->vpiGetValeurRubriqueTemporaire(L"PIECE", L"IDPiece");
        CAny clID;
        ASSERT_TRUE(pv->vbGetValeurIndice(&clID, 1));
        pv->vRelease();
        int64_t ll = 0;
        ASSERT_EQ(clID.nGetINT_64(&ll), 0);
        EXPECT_EQ(ll, nAttendu);
    }
}

// A keys-only copy of a full description identified by a composite key
// builds the same key images as the original.
TEST_F(RepliqueMoteurDB, KeysOnlyCopyOfACompositeKeyDescription) {
    CFichierJournal* pJ = Journal(m_A, L"LIGNE", 1);
    auto* pCopie = new CFichierDescription(*pJ, CFichierDescription::COPIE_CLES);
    EXPECT_TRUE(pCopie->m_tabChamps.empty());
    ASSERT_NE(pCopie->m_pclDescriptionComplete, nullptr);
    EXPECT_EQ(pCopie->m_pclDescriptionComplete->m_tabChamps.size(), 3u);
    ASSERT_TRUE(m_A.pc->vbHLit(L"LIGNE", 3, 0));
    CEnregPersistant clA(&m_clComposante), clB(&m_clComposante);
    const stENREG_INTERNE* pA = pJ->pstConstruitEnreg(clA, ENREG_INCHANGE, true);
    pJ->Release();  // the copy keeps what it shares
    const stENREG_INTERNE* pB = pCopie->pstConstruitEnreg(clB, ENREG_INCHANGE, true);
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    EXPECT_TRUE(RPL_bMemeEnreg(pA, pB));
    pCopie->Release();
}

}  // namespace
