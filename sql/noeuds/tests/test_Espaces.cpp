// Fixed-length texts stored with trailing spaces: the other side of "=" and
// the orderings is padded to the item's length, or trimmed when the item is
// the second side; "<>" leaves the values as they are.
#include <gtest/gtest.h>

#include "sql/acces/DataAccessProxy.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/noeuds/tests/ItemTexte5.h"

namespace {

// A database that stores fixed-length texts with their trailing spaces, a
// table of it and a text item of 5 characters.
class CBaseEspaces final : public INQDatabaseDesc {
public:
    bool vbParcoursSequentielDistinct() override { return false; }
    bool vbTexteFixeAvecEspaces() override { return true; }
};
class CTable final : public ITableDesc {
public:
    void vRelease() override {}
    IItem* piGetItem(const wchar_t*) override { return &m_item; }
    IItem* piGetCle(int) override { return nullptr; }
    int nGetNbCle() override { return 0; }
    INQDataSourceDescription* piGetDataSourceDescription() override { return nullptr; }
    INQDatabaseDesc* piGetDatabaseDesc() override { return &m_base; }
    CItemTexte5 m_item;

private:
    CBaseEspaces m_base;
};
class CAcces final : public IDataAccessProxy {
public:
    CAcces() : IDataAccessProxy(nullptr) {}
    ITableDesc* piGetTableDesc() override { return &m_table; }
    CTable m_table;
};
// The item's current value.
class CItemTexte final : public IItemData {
public:
    CItemTexte(CAcces* pi, const CAny& cl) : m_piAcces(pi), m_clValeur(cl) {}
    IItem* piGetItem() override { return &m_piAcces->m_table.m_item; }
    IDataAccess* piGetDataAccess() override { return m_piAcces; }
    void vxConvertitCle(CAny*, const CAny*, unsigned) override {}
    int nGetTypeCle() override { return 0; }
    bool bSetValeur(int, const CAny*) override { return false; }
    void vxCopieDe(IItemData*) override {}
    void vGetValeurDefaut(CAny*) override {}
    void* hGetCle() override { return nullptr; }
    const wchar_t* pszGetNom() override { return L"code"; }
    bool bGetValeur(CAny* pcl, int, unsigned) override {
        *pcl = m_clValeur;
        return true;
    }
    int vnApresLecture(int) override { return 0; }
    void* hGetHandleVM() override { return nullptr; }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bParcourable() override { return false; }
    ILocale* piGetCollateur() override { return nullptr; }

private:
    CAcces* m_piAcces;
    CAny m_clValeur;
};

}  // namespace

class Espaces : public CFixtureNoeuds {};

TEST_F(Espaces, TheOtherSideIsPaddedOrTrimmed) {
    // Without the engine's key forms (which ignore trailing spaces) the
    // texts compare as they are, so the padding shows.
    CSQLManager::ms_piNQUtil = nullptr;
    CAcces clAcces;
    CItemTexte clItem(&clAcces, Texte(L"ab   ", ANYTYPE_KLDSTRA));
    auto Colonne = [&] {
        auto* pcl = Col(L"code", NQTYPE_TEXTE);
        pcl->LieItemData(&clItem);
        return pcl;
    };
    auto Valeur = [&](const wchar_t* psz) {
        return new CFeuille(Texte(psz, ANYTYPE_KLDSTRA), NQTYPE_TEXTE, &m_requete);
    };
    struct SCas {
        bool bColonneAGauche;
        int eOp;
        const wchar_t* psz;
        const wchar_t* pszAttendu;
    };
    const SCas tab[] = {
        {true, OPEGAL, L"ab", L"1"},          // "ab" padded to "ab   "
        {true, OPSUPERIEUREGAL, L"ab", L"1"},
        {true, OPINFERIEUR, L"ab", L"0"},
        {true, OPDIFFERENT, L"ab", L"1"},     // not padded: "ab   " and "ab" differ
        {false, OPEGAL, L"ab", L"1"},         // the item's "ab   " trimmed to "ab"
        {false, OPDIFFERENT, L"ab", L"1"},
        {true, OPEGAL, L"abc", L"0"},
    };
    for (const SCas& c : tab) {
        COpExpression* pcl = c.bColonneAGauche ? Op(c.eOp, Colonne(), Valeur(c.psz)) : Op(c.eOp, Valeur(c.psz), Colonne());
        EXPECT_EQ(sTexte(Evalue(pcl)), c.pszAttendu) << c.bColonneAGauche << " " << c.eOp;
    }
    CSQLManager::ms_piNQUtil = &m_util;
}
