// The component's replication settings, filter procedures and the calls of
// the application's procedures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ReplicaRPL.h"

namespace parametresrpl {

// A data-file context knowing a few data files, and keeping the last error
// it was handed.
class CContexteFichiers final : public INQContextExtended {
public:
    // The tests rely on these two names being known and on "Inconnu" being absent.
    std::vector<std::wstring> fichiers{L"Client", L"Commande"};
    CXError clErreur{nullptr};
    int nErreursRecues = 0;
    // The counts are constant because the context is a member of the fixture: it is not freed by
    // its last release and lives as long as the fixture.
    uint32_t vdwRelease() override { return 1; }
    uint32_t vdwAddRef() override { return 1; }
    void vLibereTexte(wchar_t*) override {}
    int vnGetLastErrorCode() override { return 0; }
    CXError* vpclGetLastError() override { return &clErreur; }
    bool vbLitMemo(const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*) override { return false; }
    bool vbEcritMemo(const wchar_t*, const wchar_t*, const void*, uint32_t) override { return false; }
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return nullptr; }
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int,
                          const wchar_t*, uint32_t, uint32_t) override {
        return false;
    }
    // The comparison is exact, so "client" is unknown to this context although the component finds
    // its own settings under any case.
    int vnFichierExiste(const wchar_t* psz) override {
        for (auto& f : fichiers)
            if (f == psz) return 1;
        return 0;
    }
    // Property 2 (the directory) of the data files it knows.
    bool vbHGetPropriete(CAny* pcl, const wchar_t* psz, int nIndice, int nPropriete) override {
        // Answers only for property 2, index -1 and a known file. For anything else, such as
        // property 3 of "Client", it answers false and leaves the value untouched, which lets the
        // tests see how the component's readers treat a failure.
        if (nPropriete != 2 || nIndice != -1 || vnFichierExiste(psz) != 1) return false;
        pcl->__SetType(ANYTYPE_KLDSTRW);
        CXYString<wchar_t> s(L"/donnees");
        pcl->SetValue(&s);
        return true;
    }
    bool vbPrendErreur(const CXError* pcl) override {
        // Counting the errors received lets a test tell an error handed to the engine from one
        // that stayed in the component. The content is copied, so it can be read after the
        // component's error has changed.
        ++nErreursRecues;
        clErreur.Copy(*pcl);
        return true;
    }
};

class ParametresRPL : public CFixtureServicesHote {
protected:
    // The component is created after the host services are in place, and gets its context
    // explicitly, so the errors it raises reach m_clContexte without any call in progress.
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_pclRPL = new CComposanteRPL;
        m_pclRPL->SetNQContext(&m_clContexte);
    }
    // The component goes first, while its context and the host still exist. The procedures
    // registered by piProcedure capture the fixture, so the virtual machine is cleared before the
    // fixture disappears.
    void TearDown() override {
        delete m_pclRPL;
        kvhost::VM().Efface();
        CFixtureServicesHote::TearDown();
    }
    unsigned nErreur() { return m_pclRPL->pclGetError()->nGetUserErrorCode(); }
    // A procedure of the host, answering its value (or nothing).
    IAppelMethode* piProcedure(const std::wstring& sNom, int nReponse, bool bValide = true) {
        // The procedure notes its name in m_appels and writes a boolean only when nReponse is 0 or
        // more. With -1 it still returns 1, so the call succeeds without a value, which is not the
        // same case as a failed call. The caller releases the pointer answered.
        kvhost::VM().EnregistreProcedure(
            sNom,
            [this, sNom, nReponse](const std::vector<kvhost::CHostParametre>&, CAny* pResultat) {
                m_appels.push_back(sNom);
                if (nReponse >= 0 && pResultat) {
                    pResultat->__SetType(ANYTYPE_KLBOOL);
                    int32_t n = nReponse;
                    pResultat->SetValue(&n);
                }
                return 1;
            },
            bValide);
        return kvhost::VM().piTrouveProcedure(sNom.c_str(), nullptr, nullptr);
    }
    CContexteFichiers m_clContexte;
    CComposanteRPL* m_pclRPL = nullptr;
    std::vector<std::wstring> m_appels;
};

TEST_F(ParametresRPL, FileSettingsAndDirections) {
    CComposanteRPL& c = *m_pclRPL;
    // Both start at 0 so that the values read next, the default conflict management and direction
    // 3, can only have been written by GetInfoReplication for a file without settings.
    int32_t nConflit = 0, nSens = 0;
    c.GetInfoReplication(L"Client", nConflit, nSens);
    EXPECT_EQ(nConflit, c.nGetGestionConflitDefaut());
    EXPECT_EQ(nSens, 3);
    c.HRplGestionFichier(L"Client", 2, 3);
    // Direction 4 is outside the 1 to 3 that _eValideKL2Sens accepts. The values read next are
    // still 2 and 3, so the conflict value 5 was not stored on its own either.
    c.HRplGestionFichier(L"client", 5, 4);  // refused: nothing stored
    EXPECT_EQ(nErreur(), 180008u);
    c.GetInfoReplication(L"CLIENT", nConflit, nSens);
    EXPECT_EQ(nConflit, 2);
    EXPECT_EQ(nSens, 3);
    c.HRplGestionFichier(L"Client", 0, 1);  // conflict management not set: the default
    // The default is changed after the file's setting was stored, and the file still answers 7: a
    // conflict management of 0 is resolved when it is read, not when it is stored.
    c.SetGestionConflitDefaut(7);
    c.GetInfoReplication(L"Client", nConflit, nSens);
    EXPECT_EQ(nConflit, 7);
    EXPECT_EQ(nSens, 1);
    // "Client", "client" and "CLIENT" share one entry, since file names are compared ignoring
    // case.
    EXPECT_EQ(c.clGetInfoReplication().nGetNbFichier(), 1);
    for (int n : {1, 2, 3}) EXPECT_EQ(c._eValideKL2Sens(n), n);
    for (int n : {0, 4, -1}) EXPECT_EQ(c._eValideKL2Sens(n), 0);
}

TEST_F(ParametresRPL, ItemsNotReplicated) {
    CComposanteRPL& c = *m_pclRPL;
    EXPECT_TRUE(c.bRepliqueRubrique(L"Client", L"Nom"));
    // Of the values tried, only 1 excludes the item: 2 and 0 leave it replicated, and 0 undoes an
    // earlier 1. The setting belongs to one file, so "Nom" of "Commande" is not affected.
    c.HRplGestionRubrique(L"Client", L"Nom", 1);
    c.HRplGestionRubrique(L"Client", L"Ville", 2);
    EXPECT_FALSE(c.bRepliqueRubrique(L"client", L"NOM"));
    EXPECT_TRUE(c.bRepliqueRubrique(L"Client", L"Ville"));
    EXPECT_TRUE(c.bRepliqueRubrique(L"Commande", L"Nom"));
    c.HRplGestionRubrique(L"Client", L"Nom", 0);
    EXPECT_TRUE(c.bRepliqueRubrique(L"Client", L"Nom"));
    // The item's entry created the file's with direction 3.
    int32_t nConflit, nSens;
    c.GetInfoReplication(L"Client", nConflit, nSens);
    EXPECT_EQ(nSens, 3);
}

TEST_F(ParametresRPL, FilterProcedures) {
    CComposanteRPL& c = *m_pclRPL;
    IAppelMethode* piA = piProcedure(L"A", 1);
    IAppelMethode* piB = piProcedure(L"B", 0);
    // An empty name is refused without telling the engine, hence the count of 0. An unknown file
    // sets 180016 and hands it over, which brings the count to 1.
    EXPECT_FALSE(c.HRplProcedureFiltre(L"", piA));
    EXPECT_EQ(m_clContexte.nErreursRecues, 0);
    EXPECT_FALSE(c.HRplProcedureFiltre(L"Inconnu", piA));
    EXPECT_EQ(nErreur(), 180016u);
    EXPECT_EQ(m_clContexte.nErreursRecues, 1);
    ASSERT_TRUE(c.HRplProcedureFiltre(L"Client", piA));
    ASSERT_TRUE(c.HRplProcedureFiltre(L"Client", piB));
    // The second declaration for "Client" does not replace the first in the list: both are
    // counted, and the later one wins when the filter is looked up.
    EXPECT_EQ(c.clGetProceduresFiltre().nGetNb(), 2);
    // The test gives up its own references here, so the calls below do not rely on them.
    piA->nRelease();
    piB->nRelease();
    // The second one declared is the one called.
    ASSERT_TRUE(c.bAppelCallBackKLLightInit(L"client", nullptr));
    EXPECT_STREQ(c.stVariables().pszFichier, L"client");
    EXPECT_STREQ(c.stVariables().pszAliasSource, L"client");
    // Set to a known value because each call advances the operation number: 0 becomes 1 after the
    // single call.
    c.stVariables().nNumOperation = 0;
    // B answers false, which comes out as 2. With neither a filter nor a default procedure the
    // answer is 1, as the last check shows.
    EXPECT_EQ(c.eAppelCallBackKLLight(), 2);
    ASSERT_EQ(m_appels.size(), 1u);
    EXPECT_EQ(m_appels[0], L"B");
    EXPECT_EQ(c.stVariables().nNumOperation, 1);
    // A file without a filter: the default procedure, here none.
    ASSERT_TRUE(c.bAppelCallBackKLLightInit(L"Commande", L"Alias"));
    EXPECT_STREQ(c.stVariables().pszAliasSource, L"Alias");
    EXPECT_STREQ(c.stVariables().pszAliasDestination, L"Commande");
    EXPECT_EQ(c.eAppelCallBackKLLight(), 1);
}

TEST_F(ParametresRPL, ProcedureAnswers) {
    CComposanteRPL& c = *m_pclRPL;
    struct {
        const wchar_t* pszNom;
        int nReponse;
        bool bValide;
        int nAttendu;
    } cas[] = {
        {L"Vrai", 1, true, 3},
        {L"Faux", 0, true, 2},
        {L"Rien", -1, true, 0},  // no value handed back: 180065
    };
    // True gives 3, false gives 2, and a procedure that hands nothing back gives 0 with error
    // 180065, so a missing value is not taken for false.
    for (auto& k : cas) {
        IAppelMethode* pi = piProcedure(k.pszNom, k.nReponse, k.bValide);
        ASSERT_NE(pi, nullptr);
        c.SetProcedureDefaut(pi);
        ASSERT_TRUE(c.bAppelCallBackKLLightInit(L"Client", nullptr));
        EXPECT_EQ(c.eAppelCallBackKLLight(), k.nAttendu) << k.pszNom;
        if (k.nAttendu == 0) EXPECT_EQ(nErreur(), 180065u);
        c.SetProcedureDefaut(nullptr);
        // Both the default and the current procedure are cleared before the test drops its own
        // reference, so the component keeps no pointer to it into the next row.
        c.SetProcedureCourante(nullptr);
        pi->nRelease();
    }
}

TEST_F(ParametresRPL, VariablesFromARecordAndReset) {
    CComposanteRPL& c = *m_pclRPL;
    CComposanteRPL::STVariables st;
    st.pszFichier = L"F";
    st.nOperation = 16;
    st.nSens = 2;
    st.nConflit = 3;
    st.pszAliasSource = L"X";
    st.nNumOperation = 9;
    st.nNbOperation = 12;
    ASSERT_TRUE(c.bAppelCallBackKLLightInit(st));
    // A reference to the live variables, so the checks after the later calls see the new values
    // without asking again.
    const auto& v = c.stVariables();
    // Only part of the record is taken. Its alias "X" gives way to the file name, 16 and 9 become
    // -1 and 3 becomes 0, while direction 2 and the count 12 are kept.
    EXPECT_STREQ(v.pszAliasSource, L"F");
    EXPECT_STREQ(v.pszAliasDestination, L"F");
    EXPECT_EQ(v.nOperation, -1);
    EXPECT_EQ(v.nConflit, 0);
    EXPECT_EQ(v.nNumOperation, -1);
    EXPECT_EQ(v.nSens, 2);
    EXPECT_EQ(v.nNbOperation, 12);
    c.bAppelCallBackKLLightInit(21, 1, 2);
    EXPECT_EQ(v.nOperation, 21);
    // The reset leaves the file name as an empty text, not null, and does not touch nNbOperation,
    // which is still 12.
    c._RAZGlobales();
    EXPECT_STREQ(v.pszFichier, L"");
    EXPECT_EQ(v.nOperation, 0);
    EXPECT_EQ(v.nNbOperation, 12);
    c.__SetNomAbonne(L"Nomade");
    EXPECT_FALSE(c.sGetAbonneCourant().bEstEgal(L""));
}

TEST_F(ParametresRPL, DirectoriesRelativeToTheDataFile) {
    struct {
        const wchar_t *pszFichier, *pszRep, *pszAttendu;
    } cas[] = {
        {L"Client", L"", L"/donnees/"},
        {L"Client", L".", L"/donnees/"},
        {L"Client", L".\\journal", L"/donnees/journal"},
        {L"Client", L"/ailleurs", L"/ailleurs"},
        {L"Inconnu", L".", L"."},  // no directory from the context: unchanged
    };
    for (auto& c : cas) {
        CTString s(c.pszRep);
        // The text is changed in place. An empty text and "." both give the file's directory with
        // a final slash, and ".\journal" gives "/donnees/journal", with the backslash turned
        // round. An absolute path stays as it is.
        CalcRepAbsolu(&m_clContexte, c.pszFichier, s);
        EXPECT_STREQ(s.pszGet(), c.pszAttendu);
    }
    CTString s;
    EXPECT_TRUE(CComposanteRPL::s_bGetProperty(&m_clContexte, L"Client", -1, 2, s));
    EXPECT_STREQ(s.pszGet(), L"/donnees");
    // The text still holds "/donnees" from the call before, so finding it empty shows that a
    // failed read clears it. The integer reader answers the value it was given, 42, in the same
    // case.
    EXPECT_FALSE(CComposanteRPL::s_bGetProperty(&m_clContexte, L"Client", -1, 3, s));
    EXPECT_STREQ(s.pszGet(), L"");
    EXPECT_EQ(CComposanteRPL::s_nGetPropertyEntier(&m_clContexte, L"Client", -1, 3, 42), 42);
    EXPECT_FALSE(CComposanteRPL::s_bGetPropertyBool(nullptr, L"Client", -1, 2, false));
}

}  // namespace parametresrpl
