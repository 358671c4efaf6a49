// Typing and checking of expression nodes: result and language types,
// digits and sizes, the errors of the check and the argument helpers of the
// function nodes.
#include <gtest/gtest.h>

#include "base/dates/DateTimeBase.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"

class Typage : public CFixtureNoeuds {
protected:
    Typage() : m_erreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr), m_correcteur(&m_erreurs) {}
    COpExpression* Feuille(eNQTYPES e) { return new CFeuille(CAny(), e, &m_requete); }
    eNQTYPES eType(COpExpression* pcl) { return Garde(pcl)->eGetTypeNQ(&m_correcteur, &m_requete, nullptr); }
    CSqlErreur m_erreurs;
    CCorrecteurNoeuds m_correcteur;
};

TEST_F(Typage, ResultTypes) {
    struct SCas {
        int eOp;
        eNQTYPES a, b;
        eNQTYPES eAttendu;
    };
    const SCas tab[] = {
        {OPPLUS, NQTYPE_I4, NQTYPE_I4, NQTYPE_I4},
        {OPPLUS, NQTYPE_I4, NQTYPE_I8, NQTYPE_I8},
        {OPDIVISE, NQTYPE_I4, NQTYPE_I4, NQTYPE_R8},
        {OPMULTIPLIE, NQTYPE_MONETAIRE, NQTYPE_I4, NQTYPE_MONETAIRE},
        {OPPLUS, NQTYPE_NUMERIQUE, NQTYPE_MONETAIRE, NQTYPE_NUMERIQUE},
        // Two dates: the days between them; a date with a number: a text.
        {OPMOINS, NQTYPE_DATE, NQTYPE_DATE, NQTYPE_I4},
        {OPPLUS, NQTYPE_DATE6, NQTYPE_I4, NQTYPE_TEXTE},
        {OPPLUS, NQTYPE_MEMO_TEXTE, NQTYPE_MEMO_UNICODE, NQTYPE_MEMO_UNICODE},
        {OPPLUS, NQTYPE_TEXTE, NQTYPE_I4, NQTYPE_AUCUN},
        {OPEGAL, NQTYPE_TEXTE, NQTYPE_I4, NQTYPE_BOOLEEN},
        {OPXOR, NQTYPE_BOOLEEN, NQTYPE_BOOLEEN, NQTYPE_BOOLEEN},
        {OPNVL, NQTYPE_AUCUN, NQTYPE_I2, NQTYPE_I2},
        {OPNULLIF, NQTYPE_IDAUTO8, NQTYPE_I8, NQTYPE_I8},
        {OPMOINSUNAIRE, NQTYPE_IDAUTO4, NQTYPE_AUCUN, NQTYPE_I4},
    };
    for (const SCas& c : tab)
        EXPECT_EQ(eType(Op(c.eOp, Feuille(c.a), c.b || c.eOp != OPMOINSUNAIRE ? Feuille(c.b) : nullptr)), c.eAttendu)
            << c.eOp << " " << c.a << " " << c.b;
    EXPECT_EQ(eType(Op(OPSYSTEM_USER, nullptr)), NQTYPE_MEMO_UNICODE);
    EXPECT_EQ(Garde(Op(OPSYSTEM_USER, nullptr))->vwGetKLType(nullptr), ANYTYPE_KLDSTRW);
    EXPECT_EQ(Garde(Op(31, nullptr))->vwGetKLType(nullptr), ANYTYPE_KLI4) << "COUNT(*)";
    EXPECT_EQ(Garde(Op(42, Feuille(NQTYPE_TEXTE)))->vwGetKLType(nullptr), ANYTYPE_KLDSTRA);
    EXPECT_EQ(Garde(Op(OPDIVISE, Lit(Entier(1)), Lit(Entier(2))))->vwGetKLType(nullptr), ANYTYPE_KLR8);
}

// The NULL literal has no type: beside a typed side it takes that side's
// type (the operation's type over it on both sides, else the type itself),
// and the check accepts the node; NULL over NULL stays untyped, accepted.
TEST_F(Typage, NullTakesTheOtherSidesType) {
    struct SCas {
        int eOp;
        eNQTYPES eAutre;
        eNQTYPES eAttendu;
    };
    const SCas tab[] = {
        {OPPLUS, NQTYPE_R8, NQTYPE_R8},
        {OPMULTIPLIE, NQTYPE_I2, NQTYPE_I4},
        {OPDIVISE, NQTYPE_I4, NQTYPE_R8},
        {OPMOINS, NQTYPE_DATE, NQTYPE_I4},
        {OPPLUS, NQTYPE_IDAUTO8, NQTYPE_I8},
        {OPPLUS, NQTYPE_TEXTE, NQTYPE_TEXTE},
        {OPMULTIPLIE, NQTYPE_TEXTE, NQTYPE_TEXTE},
        {OPPLUS, NQTYPE_AUCUN, NQTYPE_AUCUN},
    };
    for (const SCas& c : tab)
        for (const bool bNullAGauche : {false, true}) {
            auto Autre = [&]() -> COpExpression* { return c.eAutre ? Feuille(c.eAutre) : Lit(Null()); };
            COpExpression* pcl = Garde(bNullAGauche ? Op(c.eOp, Lit(Null()), Autre()) : Op(c.eOp, Autre(), Lit(Null())));
            EXPECT_TRUE(pcl->bVerifie(&m_correcteur, 0)) << c.eOp << " " << c.eAutre << " " << bNullAGauche;
            EXPECT_EQ(pcl->eGetTypeNQ(), c.eAttendu) << c.eOp << " " << c.eAutre << " " << bNullAGauche;
        }
    EXPECT_EQ(Garde(Op(OPMULTIPLIE, Lit(Null()), Lit(Entier(2))))->vwGetKLType(nullptr), ANYTYPE_KLI4);
    EXPECT_EQ(Garde(Op(OPDIVISE, Lit(Entier(2)), Lit(Null())))->vwGetKLType(nullptr), ANYTYPE_KLR8);
    // Arithmetic over NULL is NULL, and typed so once more: a text beside it
    // plus a number is refused as a text plus a number is.
    COpExpression* pcl = Garde(Op(OPPLUS, Op(OPPLUS, Feuille(NQTYPE_TEXTE), Lit(Null())), Lit(Entier(1))));
    EXPECT_FALSE(pcl->bVerifie(&m_correcteur, 0));
    EXPECT_EQ(m_erreurs.nGetDerniereErreur(), 55);
    EXPECT_TRUE(Garde(Op(OPMULTIPLIE, Op(OPMOINS, Lit(Null()), Lit(Null())), Feuille(NQTYPE_R4)))->bVerifie(&m_correcteur, 0));
}

TEST_F(Typage, DigitsAndSizes) {
    struct SCas {
        eNQTYPES e;
        int n, d;
    };
    const SCas tab[] = {{NQTYPE_I2, 5, 0}, {NQTYPE_UI1, 3, 0}, {NQTYPE_IDAUTO4, 10, 0}, {NQTYPE_MONETAIRE, 23, 6},
                        {NQTYPE_UI8, 20, 0}, {NQTYPE_R8, 32, 6}};
    for (const SCas& c : tab) {
        int n = 0, d = 0;
        COpExpression::_GetIntegerAndDecimalPart(c.e, &n, &d);
        EXPECT_EQ(n, c.n) << c.e;
        EXPECT_EQ(d, c.d) << c.e;
    }
    // Numerics: the larger parts of the two sides, at most 38 digits.
    COpExpression* pcl = Garde(Op(OPPLUS, Lit(Valeur(L"123.45", ANYTYPE_KLDECIMAL)),
                                  Lit(Valeur(L"1.5678", ANYTYPE_KLDECIMAL))));
    pcl->InitializeIntegerAndDecimalPart(&m_correcteur, &m_requete, nullptr);
    EXPECT_EQ(pcl->eGetTypeNQ(), NQTYPE_NUMERIQUE);
    EXPECT_EQ(pcl->nGetPartieEntiere(), 3);
    EXPECT_EQ(pcl->nGetPartieDecimale(), 4);
    // A concatenation takes the room of both texts.
    COpExpression* pclConcat =
        Garde(Op(OPPLUS, Lit(Texte(L"abc", ANYTYPE_KLDSTRA)), Lit(Texte(L"de", ANYTYPE_KLDSTRA))));
    ASSERT_EQ(eType(pclConcat), NQTYPE_TEXTE);
    EXPECT_EQ(pclConcat->nGetTaillePhysique(&m_correcteur, &m_requete, nullptr, 1), 6);
    EXPECT_EQ(pclConcat->nGetTaillePhysique(&m_correcteur, &m_requete, nullptr, 0), 5);
}

// The check's errors: arithmetic without a result type (55, also on the
// server when asked), NULLIF of the NULL literal (90).
TEST_F(Typage, CheckErrors) {
    COpExpression* pcl = Garde(Op(OPPLUS, Feuille(NQTYPE_TEXTE), Lit(Entier(1))));
    EXPECT_FALSE(pcl->bVerifie(&m_correcteur, 0));
    EXPECT_EQ(m_erreurs.nGetDerniereErreur(), 55);
    const std::wstring sMessage = m_erreurs.pszGetMessage();
    EXPECT_NE(sMessage.find(L"<+>"), std::wstring::npos) << std::string(sMessage.begin(), sMessage.end());

    m_requete.m_bServeur = true;
    CSqlErreur clErreurs2(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurNoeuds clServeur(&clErreurs2);
    EXPECT_TRUE(Garde(Op(OPPLUS, Feuille(NQTYPE_TEXTE), Lit(Entier(1))))->bVerifie(&clServeur, 0));
    CCorrecteurNoeuds clServeurStrict(&clErreurs2, 0x09);
    EXPECT_FALSE(Garde(Op(OPPLUS, Feuille(NQTYPE_TEXTE), Lit(Entier(1))))->bVerifie(&clServeurStrict, 0));
    m_requete.m_bServeur = false;

    CSqlErreur clErreurs3(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteur3(&clErreurs3);
    EXPECT_TRUE(Garde(Op(OPNULLIF, Feuille(NQTYPE_I4), Lit(Null())))->bVerifie(&clCorrecteur3, 0));
    EXPECT_FALSE(Garde(Op(OPNULLIF, Lit(Null()), Feuille(NQTYPE_I4)))->bVerifie(&clCorrecteur3, 0));
    EXPECT_EQ(clErreurs3.nGetDerniereErreur(), 90);
    // The operands lose the mark that asks for a cast to the declared type.
    COpExpression* pclRacine = Garde(Op(OPPLUS, Feuille(NQTYPE_I4), Feuille(NQTYPE_I4)));
    CSqlErreur clErreurs4(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteur4(&clErreurs4);
    EXPECT_TRUE(pclRacine->bVerifie(&clCorrecteur4, 0));
    EXPECT_TRUE(pclRacine->nGetFlagsA() & COpExpression::FLAGA_CAST_RESULTAT);
    EXPECT_FALSE(pclRacine->pclGetOperande1()->nGetFlagsA() & COpExpression::FLAGA_CAST_RESULTAT);
}

// A UUID compared with a literal that is no UUID: the literal's cast fails
// and the check stops at the literal.
TEST_F(Typage, UuidComparisonCastsTheLiteral) {
    COpExpression* pcl = Garde(Op(OPEGAL, Feuille(NQTYPE_UUID), Lit(Texte(L"pas un uuid", ANYTYPE_KLDSTRA))));
    EXPECT_FALSE(pcl->bVerifie(&m_correcteur, 0));
    EXPECT_TRUE(m_erreurs.bErreurEnCours());
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteur(&clErreurs);
    EXPECT_TRUE(Garde(Op(OPINFERIEUR, Feuille(NQTYPE_UUID), Lit(Texte(L"x", ANYTYPE_KLDSTRA))))->bVerifie(&clCorrecteur, 0))
        << "only = and <> cast";
}

// A constant text argument must read whole as a number; error 96 names the
// argument and the function.
TEST_F(Typage, IntegerAndDateArguments) {
    struct SCas {
        const wchar_t* psz;
        bool bAccepte;
    };
    const SCas tab[] = {{L"  12", true}, {L"\t-3.5", true}, {L"   ", false}, {L"", false}, {L"12a", false},
                        {L"12 ", false}};
    COpExpression* pclFonction = Garde(Op(42, nullptr));
    for (const SCas& c : tab) {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        COpExpression* pclArgument = Garde(Lit(Texte(c.psz, ANYTYPE_KLDSTRA)));
        EXPECT_EQ(pclFonction->_bVerifieExpressionConvertibleEntier(&clCorrecteur, pclArgument, 2, L"LEFT"), c.bAccepte)
            << "[" << std::string(c.psz, c.psz + std::wcslen(c.psz)) << "]";
        if (!c.bAccepte) {
            EXPECT_EQ(clErreurs.nGetDerniereErreur(), 96);
            EXPECT_NE(std::wstring(clErreurs.pszGetMessage()).find(L"LEFT"), std::wstring::npos);
        }
    }
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteur(&clErreurs);
    EXPECT_TRUE(pclFonction->_bVerifieExpressionConvertibleEntier(&clCorrecteur, Garde(Feuille(NQTYPE_TEXTE)), 1, L"F"))
        << "a text that changes from row to row is read at evaluation";
    EXPECT_TRUE(pclFonction->_bVerifieExpressionConvertibleDate(&clCorrecteur, Garde(Lit(Texte(L"2024-02-29", ANYTYPE_KLDSTRA))), 1, L"F"));
    EXPECT_FALSE(pclFonction->_bVerifieExpressionConvertibleDate(&clCorrecteur, Garde(Lit(Texte(L"2023-02-29", ANYTYPE_KLDSTRA))), 1, L"F"));
    EXPECT_EQ(clErreurs.nGetDerniereErreur(), 97);

    // Reading at evaluation: NULL is no value, a bad text a module error.
    int n = 0;
    EXPECT_TRUE(pclFonction->_xbGetValeurEntier(Garde(Lit(Texte(L"42", ANYTYPE_KLDSTRA))), 1, L"F", n));
    EXPECT_EQ(n, 42);
    EXPECT_TRUE(pclFonction->_xbGetValeurEntier(Garde(Lit(Reel(7.9))), 1, L"F", n));
    EXPECT_EQ(n, 7);
    EXPECT_FALSE(pclFonction->_xbGetValeurEntier(Garde(Lit(Null())), 1, L"F", n));
    try {
        pclFonction->_xbGetValeurEntier(Garde(Lit(Texte(L"4x", ANYTYPE_KLDSTRA))), 3, L"F", n);
        ADD_FAILURE() << "nothing thrown";
    } catch (_CXErrorModule28& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_OPERANDE_ENTIER);
    }
    CDateTime dt;
    EXPECT_TRUE(pclFonction->_xbGetValeurDate(Garde(Lit(Texte(L"20240131", ANYTYPE_KLDSTRA))), 1, L"F", false, dt));
    EXPECT_EQ(dt.nGetAnnee(), 2024);
    EXPECT_EQ(dt.nGetMois(), 1);
    EXPECT_EQ(dt.nGetJour(), 31);
    EXPECT_THROW(pclFonction->_xbGetValeurDate(Garde(Lit(Texte(L"20241331", ANYTYPE_KLDSTRA))), 1, L"F", false, dt),
                 _CXErrorModule28);
}

// HAVING: a node that is an item of the select list is accepted as it is.
TEST_F(Typage, HavingCheck) {
    COpExpression* pcl = Garde(Op(OPPLUS, Feuille(NQTYPE_I4), Feuille(NQTYPE_I4)));
    m_requete.m_pclSelect = pcl;
    CCorrecteurNoeuds clCorrecteur(&m_erreurs, 0x02);
    EXPECT_TRUE(pcl->vbVerifieHaving(&clCorrecteur));
    m_requete.m_pclSelect = nullptr;
}

namespace {
// An item of a table with its key kind.
class CItemCle final : public IItemData {
public:
    explicit CItemCle(int nCle) : m_nCle(nCle) {}
    IItem* piGetItem() override { return nullptr; }
    IDataAccess* piGetDataAccess() override { return nullptr; }
    void vxConvertitCle(CAny*, const CAny*, unsigned) override {}
    int nGetTypeCle() override { return m_nCle; }
    bool bSetValeur(int, const CAny*) override { return false; }
    void vxCopieDe(IItemData*) override {}
    void vGetValeurDefaut(CAny*) override {}
    void* hGetCle() override { return nullptr; }
    const wchar_t* pszGetNom() override { return L"item"; }
    bool bGetValeur(CAny*, int, unsigned) override { return false; }
    int vnApresLecture(int) override { return 0; }
    void* hGetHandleVM() override { return nullptr; }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bParcourable() override { return false; }
    ILocale* piGetCollateur() override { return nullptr; }

private:
    int m_nCle;
};
class CAvertissements final : public ISQLInfoWarning {
public:
    void vAjouteWarning(const wchar_t* psz, tagRECT) override { m_tab.push_back(psz); }
    void vAjouteErrorNormeProgrammation(ECodingConventionsError, tagRECT, va_list) override {}
    std::vector<std::wstring> m_tab;
};
}  // namespace

// Two text keys compared although one folds case or accents and the other
// does not: a warning naming both columns.
TEST_F(Typage, WarningOnTextKeysOfDifferentKinds) {
    struct SCas {
        int w1, w2;
        bool bAvertissement;
    };
    const SCas tab[] = {{0x1000, 0x1080, true}, {0x1020, 0x1000, true}, {0x1080, 0x1080, false},
                        {0x0000, 0x1080, false}};
    for (const SCas& c : tab) {
        CAvertissements clSink;
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, &clSink, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        CItemCle i1(c.w1), i2(c.w2);
        // Bound and typed already, without a statement to resolve their
        // names against: only the comparison's own check runs.
        COpColonne* a = new COpColonne(CColonne(L"T1", L"nom", -1, CInfoToken(), CInfoToken()), nullptr);
        COpColonne* b = new COpColonne(CColonne(L"T2", L"nom", -1, CInfoToken(), CInfoToken()), nullptr);
        a->SetTypeNQ(NQTYPE_TEXTE);
        b->SetTypeNQ(NQTYPE_TEXTE);
        a->LieItemData(&i1);
        b->LieItemData(&i2);
        EXPECT_TRUE(Garde(Op(OPEGAL, a, b))->bVerifie(&clCorrecteur, 0));
        ASSERT_EQ(clSink.m_tab.size(), c.bAvertissement ? 1u : 0u) << c.w1 << " " << c.w2;
        if (c.bAvertissement) {
            EXPECT_NE(clSink.m_tab[0].find(L"T1"), std::wstring::npos);
            EXPECT_NE(clSink.m_tab[0].find(L"T2"), std::wstring::npos);
        }
    }
}
