// The group items and sort keys as the engine sees them: each operation
// reached through its raw slot on the module's own objects answers what the
// item holds, and copies made through the interfaces keep the item and share
// the copy table.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "base/abi/ICommandeSql.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/containers/HashTableBounce.h"
#include "sql/expressions/GetSqlFlags.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/InfoInsertion.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/TableauGroupBy.h"
#include "sql/operandes/TableauTri.h"
#include "sql/operandes/tests/ElementsTest.h"
#include "sql/operandes/tests/FixtureOperandes.h"

using kvabitest::AppelSlot;

using kvsqltest::Compacte;
using kvsqltest::pclColonne;
using kvsqltest::pclEntier;

namespace {

// Each test builds an item, converts it to its interface and calls the virtual table by index, so
// a slot that moved shows up as a wrong answer. What a slot returns is compared with the values
// the item was built from or with its ordinary methods. The copy slots are then tried with and
// without a CHashTableBounce, which maps an item to the copy already made of it. Group items and
// sort keys are released by reference count, whereas the INSERT value copy is deleted directly.
class InterfacesClauses : public CFixtureOperandes {};

// Gives null a visible text of its own, so that a null name and an empty one compare as different
// and no string is built from a null pointer.
std::wstring TexteOuNul(const wchar_t* psz) { return psz ? std::wstring(psz) : std::wstring(L"<null>"); }

// The texts of slots 0, 2, 3, 5, 6 and the answers of slots 1, 4, 7, 10 for
// a column item written with its table, a column item without table and an
// expression item, before and after they get an alias.
TEST_F(InterfacesClauses, GroupItemSlots) {
    struct Cas {
        const wchar_t* pszTable;  // null: an expression item (the literal 42)
        const wchar_t* pszNom;
        const wchar_t* pszAlias;
        // The expression rows expect true although they have no table name; only the column
        // written without its table answers false.
        bool bAvecTable;
        // Empty for a column without table, null for an expression.
        const wchar_t* pszNomTable;
        const wchar_t* pszNomRubrique;
        // The alias if there is one, otherwise the column name: Nom without alias answers Nom,
        // with alias N it answers N. An expression without alias has nothing to fall back on and
        // answers an empty string.
        const wchar_t* pszNomAlias;
        // The group item's text leaves the alias out even though the call passes 1 for it: the row
        // with alias N still gives C.Nom.
        const wchar_t* pszSQL;
    } tab[] = {
        {L"C", L"Nom", L"", true, L"C", L"Nom", L"Nom", L"C.Nom"},
        {L"C", L"Nom", L"N", true, L"C", L"Nom", L"N", L"C.Nom"},
        {L"", L"Ville", L"", false, L"", L"Ville", L"Ville", L"Ville"},
        {nullptr, nullptr, L"", true, nullptr, nullptr, L"", L"42"},
        {nullptr, nullptr, L"E", true, nullptr, nullptr, L"E", L"42"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(TexteOuNul(c.pszNom)) + " alias " + testing::PrintToString(TexteOuNul(c.pszAlias)));
        const CInfoToken clPosition(3, 9);
        CInfoGroupe* pcl = nullptr;
        if (c.pszTable) {
            pcl = new CInfoGroupe(pclColonne(c.pszTable, c.pszNom), &clPosition);
        } else {
            COpExpression* pclExp = pclEntier(42);
            // Holds the literal while the item takes its own reference. After the release below,
            // the item is the one that keeps it alive.
            pclExp->AddRef();
            pcl = new CInfoGroupe(pclExp, &clPosition);
            pclExp->dwRelease();
        }
        pcl->AddRef();
        pcl->SetAlias(c.pszAlias);
        // The slot numbers count from IInfoGroupe's virtual table. The item has other bases too,
        // so the pointer must be converted to this one before it is used.
        IInfoGroupe* pi = pcl;
        EXPECT_EQ(TexteOuNul(AppelSlot<const wchar_t*>(pi, 0)), c.pszAlias);
        EXPECT_EQ(AppelSlot<bool>(pi, 1), c.bAvecTable);
        EXPECT_EQ(TexteOuNul(AppelSlot<const wchar_t*>(pi, 2)), TexteOuNul(c.pszNomTable));
        EXPECT_EQ(TexteOuNul(AppelSlot<const wchar_t*>(pi, 3)), TexteOuNul(c.pszNomRubrique));
        const tagRECT st = AppelSlot<tagRECT>(pi, 4);
        EXPECT_EQ(st.left, clPosition.stGetPosition().left);
        EXPECT_EQ(st.right, clPosition.stGetPosition().right);
        // The qualified name calls CInfoSelect's version directly, without virtual dispatch, to
        // give the slot something independent to be compared with.
        EXPECT_EQ(TexteOuNul(AppelSlot<const wchar_t*>(pi, 5)), TexteOuNul(pcl->CInfoSelect::pszGetNomFichier()));
        EXPECT_EQ(TexteOuNul(AppelSlot<const wchar_t*>(pi, 6)), c.pszNomAlias);
        EXPECT_EQ(AppelSlot<int>(pi, 7), -1);
        CXYString<wchar_t> s;
        // The outer parentheses keep the commas of the template arguments from being read as
        // separate macro arguments.
        EXPECT_TRUE((AppelSlot<bool, CXYString<wchar_t>*, int, CGetSqlFlags>(pi, 10, &s, 1, CGetSqlFlags())));
        EXPECT_EQ(Compacte(s.pszGet()), c.pszSQL);
        // The same item as a result column answers through its own table.
        IInfoRubrique* piRubrique = pcl;
        // This gives the alias alone, empty when none is set, where slot 6 above falls back to the
        // column name.
        EXPECT_EQ(TexteOuNul(piRubrique->vpszGetNomAlias()), c.pszAlias);

        // Slot 13: a copy with one reference, the same item again through
        // the same copy table; slot 14: a copy without reference.
        CHashTableBounce table;
        auto* piCopie = AppelSlot<IInfoGroupe*, void*, CHashTableBounce*, void*, unsigned>(pi, 13, nullptr, &table,
                                                                                          nullptr, 0u);
        ASSERT_NE(piCopie, nullptr);
        auto* pclCopie = static_cast<CInfoGroupe*>(piCopie);
        EXPECT_NE(pclCopie, pcl);
        EXPECT_EQ(pclCopie->dwGetRefCount(), 1u);
        EXPECT_EQ(TexteOuNul(piCopie->pszGetNomRubriqueAlias()), c.pszNomAlias);
        EXPECT_EQ(TexteOuNul(piCopie->pszGetNomTable()), TexteOuNul(c.pszNomTable));
        s = L"";
        EXPECT_TRUE(pclCopie->vbGetSQL(&s, 1, CGetSqlFlags()));
        EXPECT_EQ(Compacte(s.pszGet()), c.pszSQL);
        auto* piMeme = AppelSlot<IInfoGroupe*, void*, CHashTableBounce*, void*, unsigned>(pi, 13, nullptr, &table,
                                                                                         nullptr, 0u);
        // The second request finds the first copy in the table and adds a reference to it, taking
        // the count from 1 to 2. That is why two releases follow.
        EXPECT_EQ(piMeme, piCopie);
        EXPECT_EQ(pclCopie->dwGetRefCount(), 2u);
        pclCopie->dwRelease();
        pclCopie->dwRelease();

        auto* piAlt = AppelSlot<IInfoRubrique*, CHashTableBounce*, void*, unsigned>(pi, 14, nullptr, nullptr, 0u);
        ASSERT_NE(piAlt, nullptr);
        // The downcast goes through CInfoRubrique, the class behind this interface, and the
        // dynamic cast then verifies that the copy is still a group item and not just a result
        // column.
        auto* pclAlt = dynamic_cast<CInfoGroupe*>(static_cast<CInfoRubrique*>(piAlt));
        ASSERT_NE(pclAlt, nullptr);
        EXPECT_EQ(pclAlt->dwGetRefCount(), 0u);
        EXPECT_EQ(TexteOuNul(pclAlt->pszGetNomRubrique()), TexteOuNul(c.pszNomRubrique));
        // The copy came with a count of 0, so a reference has to be taken before a release can
        // give the object up.
        pclAlt->AddRef();
        pclAlt->dwRelease();
        pcl->dwRelease();
    }
}

// Slots 3 to 5 of a sort key, slot 6 (no parameter: null) and the copies of
// slots 7 and 8 for a number, a column and an expression key.
TEST_F(InterfacesClauses, SortKeySlots) {
    enum { eNUMERO, eCOLONNE, eEXPRESSION };
    struct Cas {
        int eGenre;
        eSENSTRI eSens;
    } tab[] = {{eNUMERO, eTRI_DESCENDANT}, {eCOLONNE, eTRI_ASCENDANT}, {eEXPRESSION, eTRI_DESCENDANT}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.eGenre);
        const CInfoToken clPosition(5, 8);
        CInfoTri* pcl = nullptr;
        if (c.eGenre == eNUMERO) {
            // A key by position: sort on result column 2, with neither column nor expression held.
            pcl = new CInfoTri(2, c.eSens, &clPosition);
        } else if (c.eGenre == eCOLONNE) {
            pcl = new CInfoTri(pclColonne(L"C", L"Nom"), c.eSens, &clPosition);
        } else {
            COpExpression* pclExp = pclEntier(7);
            pclExp->AddRef();
            pcl = new CInfoTri(pclExp, c.eSens, &clPosition);
            pclExp->dwRelease();
        }
        pcl->AddRef();
        IInfoOrderBy* pi = pcl;
        EXPECT_EQ(AppelSlot<int>(pi, 3), static_cast<int>(c.eSens));
        // Only the key by number has a column number; the other two kinds answer -1.
        EXPECT_EQ(AppelSlot<int>(pi, 4), c.eGenre == eNUMERO ? 2 : -1);
        EXPECT_EQ(AppelSlot<tagRECT>(pi, 5).left, clPosition.stGetPosition().left);
        EXPECT_EQ(AppelSlot<IExpEvaluable*>(pi, 6), nullptr);

        CHashTableBounce table;
        auto* piCopie =
            AppelSlot<IInfoOrderBy*, void*, CHashTableBounce*, void*, unsigned>(pi, 8, nullptr, &table, nullptr, 0u);
        ASSERT_NE(piCopie, nullptr);
        auto* pclCopie = static_cast<CInfoTri*>(piCopie);
        EXPECT_EQ(pclCopie->dwGetRefCount(), 1u);
        EXPECT_EQ(pclCopie->eGetSensTri(), c.eSens);
        EXPECT_EQ(pclCopie->nGetNumColonne(), pcl->nGetNumColonne());
        EXPECT_EQ(pclCopie->stGetPosition().right, clPosition.stGetPosition().right);
        // A copy must hold exactly what its source holds, so this line and the expression test
        // below check absence as well as presence.
        EXPECT_EQ(pclCopie->pclGetColonne() != nullptr, c.eGenre == eCOLONNE);
        // The column is duplicated, not shared between the key and its copy.
        if (c.eGenre == eCOLONNE) EXPECT_NE(pclCopie->pclGetColonne(), pcl->pclGetColonne());
        EXPECT_EQ(pclCopie->pclGetExpression() != nullptr, c.eGenre == eEXPRESSION);
        // The table now answers the same copy.
        EXPECT_EQ((AppelSlot<IInfoOrderBy*, void*, CHashTableBounce*, void*, unsigned>(pi, 8, nullptr, &table,
                                                                                       nullptr, 0u)),
                  piCopie);
        // Gives back the reference added by the second request. The first one is kept until the
        // end of the turn.
        pclCopie->dwRelease();

        // Slot 7 fills an existing key, replacing what it held.
        auto* pclCible = new CInfoTri(pclColonne(L"", L"Autre"), eTRI_ASCENDANT, nullptr);
        pclCible->AddRef();
        // The object called is the target and pi, among the arguments, is the source. No copy
        // table is given.
        AppelSlot<void, void*, IInfoOrderBy*, CHashTableBounce*, void*, unsigned>(
            static_cast<IInfoOrderBy*>(pclCible), 7, nullptr, pi, nullptr, nullptr, 0u);
        EXPECT_EQ(pclCible->eGetSensTri(), c.eSens);
        EXPECT_EQ(pclCible->nGetNumColonne(), pcl->nGetNumColonne());
        EXPECT_EQ(pclCible->pclGetColonne() != nullptr, c.eGenre == eCOLONNE);
        if (c.eGenre == eCOLONNE) {
            EXPECT_STREQ(pclCible->pclGetColonne()->pszGetNom(), L"Nom");
        }
        pclCible->dwRelease();
        pclCopie->dwRelease();
        pcl->dwRelease();
    }
}

// Slots 4 and 5 of an INSERT value: DEFAULT stays DEFAULT, a value keeps its
// text and its target column.
TEST_F(InterfacesClauses, InsertValueCopies) {
    const CInfoToken clPosition(2, 4);
    for (bool bDefaut : {true, false}) {
        SCOPED_TRACE(bDefaut);
        // A null expression makes the DEFAULT item; the reference handling around the constructor
        // is skipped for it.
        COpExpression* pclExp = bDefaut ? nullptr : pclEntier(42);
        if (pclExp) pclExp->AddRef();
        CInfoInsertion cl(pclExp, &clPosition);
        if (pclExp) pclExp->dwRelease();
        // The target column is set in both turns, because a DEFAULT value must carry it over to
        // the copy as well.
        cl.SetColonne(pclColonne(L"", L"Nom"));
        IInfoInsertion* pi = &cl;
        auto* piCopie =
            AppelSlot<IInfoInsertion*, void*, CHashTableBounce*, void*, unsigned>(pi, 5, nullptr, nullptr, nullptr, 0u);
        ASSERT_NE(piCopie, nullptr);
        auto* pclCopie = static_cast<CInfoInsertion*>(piCopie);
        CXYString<wchar_t> s;
        ASSERT_TRUE(pclCopie->bGetSQL(&s));
        EXPECT_EQ(Compacte(s.pszGet()), bDefaut ? L"DEFAULT" : L"42");
        ASSERT_NE(pclCopie->pclGetColonne(), nullptr);
        // The copy has its own column object with the same name, so it does not rely on the one
        // held by the original.
        EXPECT_NE(pclCopie->pclGetColonne(), cl.pclGetColonne());
        EXPECT_STREQ(pclCopie->pclGetColonne()->pszGetNom(), L"Nom");
        EXPECT_EQ(pclCopie->clGetPosition().stGetPosition().left, clPosition.stGetPosition().left);

        // Without an expression the target begins as DEFAULT, so in the second turn the text 42
        // can only have come from slot 4.
        CInfoInsertion clCible(nullptr, nullptr);
        AppelSlot<void, void*, IInfoInsertion*, CHashTableBounce*, void*, unsigned>(
            static_cast<IInfoInsertion*>(&clCible), 4, nullptr, pi, nullptr, nullptr, 0u);
        s = L"";
        ASSERT_TRUE(clCible.bGetSQL(&s));
        EXPECT_EQ(Compacte(s.pszGet()), bDefaut ? L"DEFAULT" : L"42");
        // The copy from slot 5 belongs to the caller, who deletes it; no reference count is
        // involved here.
        delete pclCopie;
    }
}

}  // namespace
