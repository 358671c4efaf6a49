// Attributes: the record (round trip, versions, sizes that lie), the
// conversion of a row value into the bound control's form and the default
// values by property, the break casts, the factory's type 41, the interface
// aggregate and the input dialog's variable test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/listes/ChampListe.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/AttributTablePourRupture.h"
#include "gui/tablelogic/AttributZR.h"
#include "gui/tablelogic/IColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_attribut_base {

using VO = std::vector<uint8_t>;

// Owns one attribute created without a table. The destructor releases it even when an ASSERT
// leaves the test early. Do not copy this struct: two copies would each release the same pointer.
struct CAttEssai {
    explicit CAttEssai(const wchar_t* pszNom = L"ATT_A") : p(new CAttributZR(nullptr, pszNom)) {}
    ~CAttEssai() { p->nRelease(); }
    CAttributZR* operator->() { return p; }
    CAttributZR* p;
};

// Returns a copy of the bytes, so they can be patched, cut or lengthened after the buffer is gone.
// Mode 0 writes the name and the ID, mode 1 leaves them out.
VO Ecrit(CAttributBase& cl, int nMode = 0) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    COptionsSerializeObj clOptions;
    clOptions.nMode = nMode;
    cl._vSerialize(b, clOptions);
    return VO(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

// nErreur stays 0 when the read raised no CXError. nFin is the reader's offset afterwards, filled
// in for refused records too.
struct STLu {
    int nErreur = 0;
    size_t nFin = 0;
};

// Rewinds after Set so that reading starts at the first byte. Only CXError is turned into a code;
// any other exception escapes and fails the test.
STLu Lit(CAttributBase& cl, const VO& v, int nMode = 0) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.Set(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    COptionsDeserializeObj clOptions;
    clOptions.nMode = nMode;
    STLu st;
    try {
        cl._vDeserialize(b, clOptions);
    } catch (const CXError& e) {
        st.nErreur = static_cast<int>(e.nGetUserErrorCode());
    }
    st.nFin = b.nGetOffset();
    return st;
}

// Copies through memcpy because a field can stand at an unaligned offset. Nothing is checked here:
// the caller must make sure that n + 4 does not pass the end.
int32_t nLitI4(const VO& v, size_t n) {
    int32_t x;
    std::memcpy(&x, v.data() + n, 4);
    return x;
}
// Overwrites four bytes in place and never lengthens the record, so the fields around them keep
// their offsets.
void EcritI4(VO& v, size_t n, int32_t x) { std::memcpy(v.data() + n, &x, 4); }

// A filled attribute and where its size field stands in its mode-1 record
// (right after the version).
void Remplit(CAttributBase& cl) {
    // Every value here differs from a fresh attribute's, whose property is 1 and which has no
    // linked item. A refused read that still changed something would therefore show.
    cl.SetRubriqueAffichage(L"CLIENT.NOM");
    cl.SetNomChampAssocie(L"SAISIE_NOM");
    cl.SetProprieteAssociee(73);
    cl.SetQWID(0x1122334455667788ull);
}
constexpr size_t nPOS_TAILLE_MODE1 = 4;

TEST(AttributBase, RecordRoundTripAndSize) {
    for (int nMode : {0, 1}) {
        CAttEssai a;
        Remplit(*a.p);
        const VO v = Ecrit(*a.p, nMode);
        // The reads below do not check bounds, so the test stops here if the record cannot even
        // hold the version and the size.
        ASSERT_GE(v.size(), 8u);
        EXPECT_EQ(nLitI4(v, 0), 1000);
        // The size counts its own 4 bytes plus fields 5 to 8: switch (4),
        // the item, the control's name, the property (4): to the end.
        size_t nPos = nPOS_TAILLE_MODE1;
        // In mode 0 the name and the ID stand between the version and the size. Writing the same
        // two values to a scratch buffer gives their length without repeating the string encoding
        // here.
        if (nMode != 1) {
            CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
            b << a->clGetNomStandard() << a->qwGetID();
            nPos += b.nGetSize();
        }
        // The size runs from its own first byte to the end of the record. A 60-byte mode-1 record
        // would thus hold 56 at offset 4.
        EXPECT_EQ(static_cast<size_t>(nLitI4(v, nPos)), v.size() - nPos) << nMode;
        EXPECT_EQ(nLitI4(v, nPos + 4), 1);
        EXPECT_EQ(nLitI4(v, v.size() - 4), 73);

        // Starts without a name, so the name found after a mode-0 read can only come from the
        // record.
        CAttEssai b(nullptr);
        const STLu st = Lit(*b.p, v, nMode);
        EXPECT_EQ(st.nErreur, 0);
        EXPECT_EQ(st.nFin, v.size());
        EXPECT_EQ(std::wstring(b->pszGetNomChampAssocie()), L"SAISIE_NOM");
        EXPECT_EQ(b->nGetProprieteAssociee(), 73);
        EXPECT_TRUE(b->bGetLieeRubrique());
        EXPECT_EQ(std::wstring(b->sGetLienNQ().pszGet()), L"CLIENT.NOM");
        // Mode 1 does not carry these two fields, so there is nothing to compare in that mode.
        if (nMode != 1) {
            EXPECT_EQ(std::wstring(b->pszGetName()), L"ATT_A");
            EXPECT_EQ(b->qwGetID(), 0x1122334455667788ull);
        }
        // Written again, the same bytes.
        EXPECT_EQ(Ecrit(*b.p, nMode), v);
    }
}

TEST(AttributBase, RecordVersions) {
    CAttEssai a;
    Remplit(*a.p);
    const VO v = Ecrit(*a.p, 1);
    struct {
        int32_t nVersion;
        int nErreur;
    } tab[] = {{999, 10014}, {1000, 0}, {1050, 0}, {1099, 0}, {1100, 10084}, {-1, 10014}};
    // Versions 1000 to 1099 are read alike; lower ones give 10014 and 1100 gives 10084. The -1 row
    // shows that the comparison is signed: taken as unsigned it would be a huge version and land
    // on the 10084 side.
    for (const auto& c : tab) {
        VO w = v;
        EcritI4(w, 0, c.nVersion);
        CAttEssai b(nullptr);
        EXPECT_EQ(Lit(*b.p, w, 1).nErreur, c.nErreur) << c.nVersion;
        // 1 is the property of a fresh attribute, so a refused version must leave it there.
        EXPECT_EQ(b->nGetProprieteAssociee(), c.nErreur ? 1 : 73) << c.nVersion;
    }
}

TEST(AttributBase, RecordSizesThatLie) {
    CAttEssai a;
    Remplit(*a.p);
    const VO v = Ecrit(*a.p, 1);
    const int32_t nVraie = nLitI4(v, nPOS_TAILLE_MODE1);
    struct {
        const char* psz;
        int32_t nTaille;  // written in the size field
        size_t nAjout;    // bytes after the record
        int nErreur;
        bool bFinBuffer;  // the reader at the buffer's end, else at the announced end
    } tab[] = {
        {"exact", nVraie, 0, 0, true},
        {"unchecked", 0, 0, 0, false},
        {"newer tail skipped", nVraie + 6, 6, 0, true},
        {"beyond the buffer", nVraie + 1, 0, 10011, true},
        {"far beyond", 0x7FFFFFF0, 0, 10011, true},
        {"below the fields", nVraie - 1, 0, 10011, false},
        {"below its own word", 2, 0, 10011, false},
    };
    for (const auto& c : tab) {
        VO w = v;
        // The announced end is 4 plus this value. For the newer tail, 4 + nVraie + 6 is exactly
        // the lengthened buffer's end, so the six added bytes are jumped over.
        EcritI4(w, nPOS_TAILLE_MODE1, c.nTaille);
        w.insert(w.end(), c.nAjout, uint8_t{0xEE});
        CAttEssai b(nullptr);
        const STLu st = Lit(*b.p, w, 1);
        EXPECT_EQ(st.nErreur, c.nErreur) << c.psz;
        if (c.bFinBuffer) EXPECT_EQ(st.nFin, w.size()) << c.psz;
        // A size of 0 announces no end, so that row has no position to check. A size of 2 ends at
        // offset 6, inside the size field itself, and the reader still stops there.
        if (!c.bFinBuffer && c.nTaille) EXPECT_EQ(st.nFin, nPOS_TAILLE_MODE1 + size_t(c.nTaille)) << c.psz;
        // A refused record changes nothing.
        if (c.nErreur) {
            EXPECT_EQ(b->nGetProprieteAssociee(), 1) << c.psz;
            EXPECT_FALSE(b->bGetLieeRubrique()) << c.psz;
        }
    }
    // Cut anywhere: 10011, nothing taken.
    for (size_t n = 0; n < v.size(); ++n) {
        // A new attribute for each length, from the empty buffer to one byte short, so that
        // nothing taken from one cut can hide in the next.
        CAttEssai b(nullptr);
        EXPECT_EQ(Lit(*b.p, VO(v.begin(), v.begin() + long(n)), 1).nErreur, 10011) << n;
        EXPECT_EQ(b->nGetProprieteAssociee(), 1);
    }
}

// ---------------------------------------------------------------------------
// Values

struct CTableEssai {
    // The application call's result is dropped; it is made for its effect only, and it runs after
    // the table is constructed.
    CTableEssai() : p(new CChampTable()) { CComposanteOBJ::s_pclGetApplicationQT(); }
    ~CTableEssai() { p->nRelease(); }
    CChampTable* p;
};

CAny Texte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}
// Same type and same text.
bool bMeme(const CAny& a, const CAny& b) {
    // The types are compared first because the integer 5 and the text "5" would give the same
    // characters.
    if (a.nGetTypeCode() != b.nGetTypeCode()) return false;
    // ta and tb must outlive the comparison, since the returned pointers may point into them.
    CAny ta, tb;
    int na = 0, nb = 0;
    const wchar_t* pa = pszGetCSTRFromCAnyRC(a, &ta, &na);
    const wchar_t* pb = pszGetCSTRFromCAnyRC(b, &tb, &nb);
    // The return codes must agree as well. A null pointer counts as empty text, which keeps
    // std::wstring from being built on null.
    return na == nb && std::wstring(pa ? pa : L"") == std::wstring(pb ? pb : L"");
}
CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

TEST(AttributBase, ValuesIntoTheBoundControlsForm) {
    CTableEssai t;
    // A numeric edit control: the column control of a kind-2 column.
    CColonneDeTable* pclCol = t.p->ColonneAjoute(L"COL_NUM", 2);
    ASSERT_NE(pclCol, nullptr);
    auto* pclSaisie = dynamic_cast<CSaisie*>(pclCol->pclGetChamp());
    ASSERT_NE(pclSaisie, nullptr);
    pclSaisie->SetName(L"NUM");
    pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pclSaisie->SetTypeKL(ANYTYPE_KLI4);

    CAttributBase* pclVal = t.p->_pclCreeAttribut(L"ATT_VAL", nullptr, true, nullptr);
    CAttributBase* pclLibre = t.p->_pclCreeAttribut(L"ATT_LIBRE", nullptr, true, nullptr);
    ASSERT_NE(pclVal, nullptr);
    ASSERT_NE(pclLibre, nullptr);
    // Once bound, the attribute reports the control's type, KLI4, while the unbound one reports
    // text.
    pclVal->SetNomChampAssocieParRef(pclSaisie);
    EXPECT_EQ(pclVal->wGetKLType(), ANYTYPE_KLI4);
    EXPECT_EQ(pclLibre->wGetKLType(), ANYTYPE_KLPSTRW);

    CAny clEdition;
    // The expected value comes from the control itself. The test thus pins that AffecteValeur uses
    // this conversion, not how 12.6 becomes an integer.
    pclSaisie->ConvertionVersValeurInterne(Texte(L"12.6"), &clEdition);
    struct {
        const char* psz;
        CAttributBase* pcl;
        CAny clSource;
        CAny clAttendu;
    } tab[] = {
        // The empty text stays unconverted in a numeric edit attribute.
        {"numeric, empty text", pclVal, Texte(L""), Texte(L"")},
        // Other values take the edit control's own conversion.
        {"numeric, text", pclVal, Texte(L"12.6"), clEdition},
        // Without bound control: a plain copy.
        {"unbound", pclLibre, Texte(L"abc"), Texte(L"abc")},
        {"unbound, integer", pclLibre, Entier(5), Entier(5)},
    };
    for (const auto& c : tab) {
        CAny clCellule;
        c.pcl->AffecteValeur(&clCellule, c.clSource);
        EXPECT_EQ(clCellule.nGetTypeCode(), c.clAttendu.nGetTypeCode()) << c.psz;
        EXPECT_TRUE(bMeme(clCellule, c.clAttendu)) << c.psz;
    }
    // Bound to the control's property 61 as well: the value is copied.
    CAttributBase* pclType = t.p->_pclCreeAttribut(L"ATT_TYPE", nullptr, true, nullptr);
    // This second attribute changes how pclVal behaves: the text "12.6", converted in the loop
    // above, is now stored as text. The block must therefore stay after the loop.
    pclType->SetNomChampAssocieParRef(pclSaisie);
    pclType->SetProprieteAssociee(61);
    CAny clCellule;
    pclVal->AffecteValeur(&clCellule, Texte(L"12.6"));
    EXPECT_TRUE(bMeme(clCellule, Texte(L"12.6")));
}

TEST(AttributBase, DefaultValuesByProperty) {
    CTableEssai t;
    CColonneDeTable* pclCol = t.p->ColonneAjoute(L"COL_T", 2);
    CChamp* pclChamp = pclCol->pclGetChamp();
    ASSERT_NE(pclChamp, nullptr);
    pclChamp->SetName(L"TXT");
    CAny clVisible;
    // The expected visibility is read from the control instead of being written down, so the row
    // follows the control's actual state.
    ASSERT_TRUE(pclChamp->bGetPropriete(73, &clVisible, nullptr));
    struct {
        int nPropriete;  // 0: unbound
        CAny clAttendu;
    } tab[] = {
        {20, Entier(-3)}, {21, Entier(-3)}, {73, clVisible}, {-100, Texte(L"")}, {0, Texte(L"")},
    };
    for (const auto& c : tab) {
        CAttributBase* pcl = t.p->_pclCreeAttribut(L"ATT_D", nullptr, true, nullptr);
        // Row 0 skips the binding. It ends with the same empty text as property -100, which has no
        // default of its own.
        if (c.nPropriete) {
            pcl->SetNomChampAssocieParRef(pclChamp);
            pcl->SetProprieteAssociee(c.nPropriete);
        }
        // Starts from a text that no row expects, so a default that was never written would show.
        CAny cl = Texte(L"x");
        pcl->vSetDefaultValue(&cl);
        EXPECT_EQ(cl.nGetTypeCode(), c.clAttendu.nGetTypeCode()) << c.nPropriete;
        EXPECT_TRUE(bMeme(cl, c.clAttendu)) << c.nPropriete;
    }
    // A value that does not convert into the property's type leaves the
    // default in the cell (a check box's value: a boolean; the attribute's
    // default for property 1: the column's, an empty text).
    CColonneDeTable* pclColCase = t.p->ColonneAjoute(L"COL_CASE", 5);
    ASSERT_NE(pclColCase->pclGetChamp(), nullptr);
    CAttributBase* pclCase = t.p->_pclCreeAttribut(L"ATT_CASE", nullptr, true, nullptr);
    pclCase->SetNomChampAssocieParRef(pclColCase->pclGetChamp());
    ASSERT_EQ(pclCase->wGetKLType(), ANYTYPE_KLBOOL);
    for (const wchar_t* psz : {L"pas un booléen", L"1"}) {
        CAny clEssai = Texte(psz);
        // CAny's own cast decides which result to expect. On 0, clEssai has been converted in
        // place and is the expected cell; otherwise the cell must hold the empty default, not the
        // source text.
        const bool bConvertible = clEssai.__nCastTo(ANYTYPE_KLBOOL, nullptr, 0) == 0;
        CAny clCellule;
        pclCase->AffecteValeur(&clCellule, Texte(psz));
        EXPECT_TRUE(bMeme(clCellule, bConvertible ? clEssai : Texte(L""))) << bConvertible;
    }
    // A property the module gives no type keeps the value as given.
    CAttributBase* pclCouleur = t.p->_pclCreeAttribut(L"ATT_C", nullptr, true, nullptr);
    pclCouleur->SetNomChampAssocieParRef(pclChamp);
    pclCouleur->SetProprieteAssociee(20);
    // The plain copy is expected only while property 20 has no type, so the check depends on that.
    if (pclCouleur->wGetKLType() == ANYTYPE_VIDE) {
        CAny clCellule;
        pclCouleur->AffecteValeur(&clCellule, Texte(L"abc"));
        EXPECT_TRUE(bMeme(clCellule, Texte(L"abc")));
    }
}

// ---------------------------------------------------------------------------
// Kinds, casts, factory, aggregate

TEST(AttributBase, BreakCastsAndFactory) {
    CTableEssai t;
    CAttributBase* pclTable = t.p->_pclCreeAttribut(L"ATT_R", nullptr, true, nullptr);
    ASSERT_NE(pclTable, nullptr);
    EXPECT_EQ(pclTable->nGetNumeroRupture(), -1);
    // A table's break attribute answers itself, a looper's only in a break.
    EXPECT_NE(CAttributBaseRupture::spclCast(pclTable), nullptr);
    CAttEssai zr;
    EXPECT_EQ(CAttributBaseRupture::spclCast(zr.p), nullptr);
    // 0 is a valid break number, the first one. The cast must therefore tell it from -1 and not
    // treat it as "no break".
    zr->SetNumeroRupture(0);
    EXPECT_EQ(CAttributBaseRupture::spclCast(zr.p), zr.p);
    EXPECT_EQ(zr->vpclCastToAttributZR(), static_cast<void*>(zr.p));
    EXPECT_EQ(pclTable->vpclCastToAttributZR(), nullptr);
    EXPECT_FALSE(zr->bIsVisible());
    EXPECT_FALSE(zr->vbEstSaisissable());
    // Binding with nothing found leaves the break number -1.
    pclTable->SetNomChampAssocie(L"ABSENT");
    // Setting the name only records it; the search for the control happens in this call, so the
    // order matters.
    pclTable->vInitSurOnCreate();
    EXPECT_EQ(pclTable->pclGetChampAssocie(), nullptr);
    EXPECT_EQ(pclTable->nGetNumeroRupture(), -1);

    void* pObjet = nullptr;
    ASSERT_GE(CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(41), &pObjet), 0);
    ASSERT_NE(pObjet, nullptr);
    // A void pointer cannot be cast dynamically, so it first goes back to CObjet, the base used
    // for every object the factory hands out here.
    auto* pcl = dynamic_cast<CAttributZR*>(static_cast<CObjet*>(pObjet));
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->nGetIDObjet(), 41);
    EXPECT_EQ(pcl->nGetType(), 3);
    EXPECT_EQ(pcl->pclGetTable(), nullptr);
    EXPECT_EQ(pcl->vpclCastToAttributBase(), pcl);
    static_cast<CObjet*>(pObjet)->nRelease();
}

// A table whose break levels are added by hand.
class CTableRuptures : public CChampTable {
public:
    // The block's number is the count before it is added, so it must be built before push_back:
    // the first gets 0, the second 1.
    CBlocRuptureZR* pclAjouteRupture() {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        pcl->SetNumColOuAttRuptureEffectif(-1);
        m_tabRupture.push_back(pcl);
        return pcl;
    }
};

TEST(AttributBase, BreakNumberOfTheBoundControl) {
    CComposanteOBJ::s_pclGetApplicationQT();
    auto* pclTable = new CTableRuptures();
    // Releases the table at the end of the scope, also when an ASSERT returns early. CTableEssai
    // cannot serve here because it creates a plain CChampTable.
    struct STLache {
        CChampTable* p;
        ~STLache() { p->nRelease(); }
    } stLache{pclTable};
    struct {
        CChampTable* p;
    } t{pclTable};
    ASSERT_NE(t.p->ColonneAjoute(L"C0", 2), nullptr);
    // Break 0 stays empty on purpose: finding number 1 below proves that the search goes past the
    // first break.
    pclTable->pclAjouteRupture();
    CBlocRuptureZR* pclRupture = pclTable->pclAjouteRupture();
    ASSERT_NE(pclRupture, nullptr);
    auto* pclChamp = new CChampListe();
    ASSERT_GE(pclChamp->hResInit(), 0);
    pclChamp->SetName(L"PIED");
    pclRupture->clGetBas().AddChamp(pclChamp);
    // Gives up the test's own reference once the block has the control. Afterwards the pointer is
    // only compared, never followed.
    pclChamp->nRelease();
    CAttributBase* pcl = t.p->_pclCreeAttribut(L"ATT_PIED", nullptr, true, nullptr);
    // The control is named PIED; the lower-case name shows that the search ignores case.
    pcl->SetNomChampAssocie(L"pied");
    pcl->vInitSurOnCreate();
    EXPECT_EQ(pcl->pclGetChampAssocie(), pclChamp);
    EXPECT_EQ(pcl->nGetNumeroRupture(), 1);
    EXPECT_NE(pcl->nGetFlagsAttribut() & CAttributBase::ATT_RECH_RUPTURE, 0);
}

TEST(AttributBase, NameBlockAndReferences) {
    CTableEssai t;
    CColonneDeTable* pclCol = t.p->ColonneAjoute(L"COL_T", 2);
    CChamp* pclChamp = pclCol->pclGetChamp();
    pclChamp->SetName(L"Édition");
    CAttEssai a;
    a->SetNomChampAssocieParRef(pclChamp);
    EXPECT_EQ(std::wstring(a->pszGetNomChampParRef()), L"Édition");
    EXPECT_EQ(std::wstring(a->pszGetNomChampParRefStandard()), CNomStandardPile(L"Édition").pszGetNomStandard());
    EXPECT_EQ(a->pclGetChampAssocie(), pclChamp);
    // Unbinding gives a null name, not an empty one, so the next check must not build a
    // std::wstring from it.
    a->SetNomChampAssocieParRef(nullptr);
    EXPECT_EQ(a->pszGetNomChampParRef(), nullptr);
    EXPECT_EQ(a->pclGetChampAssocie(), nullptr);
}

TEST(AttributBase, InterfaceAggregate) {
    CAttEssai a;
    a->SetTitre(L"Titre");
    CIColonneDeTable cl(a.p);
    EXPECT_EQ(std::wstring(cl.pszGetTitre()), L"Titre");
    EXPECT_EQ(cl.nGetType(), 3);
    EXPECT_EQ(cl.nGetIDObjet(), 41);
    EXPECT_EQ(cl.bIsVisible(), 0);
    cl.SetAjustable(0);
    EXPECT_FALSE(a->bGetAjustable());
    cl.SetVisibiliteBtnCombo(2);
    EXPECT_EQ(a->nGetModeBoutonCombo(), 2);
    cl.SetIDCode(77);
    EXPECT_EQ(a->qwGetID(), 77u);
    // The pair brings the count back to 1. The aggregate is on the stack, so a release too many
    // must not take it to zero.
    cl.AddRef();
    EXPECT_EQ(cl.Release(), 1);
    // The column's own aggregate is this one, made on first request.
    IObjetAPCodeOBJ* pi = a->PIGetObjetAPCodeOBJ();
    ASSERT_NE(pi, nullptr);
    auto* pclFace = static_cast<CIObjetAPCodeOBJ*>(pi);
    auto* pclAgregat = dynamic_cast<CIColonneDeTable*>(pclFace);
    ASSERT_NE(pclAgregat, nullptr);
    EXPECT_EQ(pclAgregat->pclGetColonne(), a.p);
    // The destructor of a releases the attribute once more after this, so one reference beyond the
    // first must be held here.
    a->nRelease();
}

TEST(AttributBase, VariableCompatibleSaisie) {
    struct {
        int nGenre;
        uint16_t wType;
        bool b;
    } tab[] = {{1, 0, false},   {1, 110, true},  {1, 1, true},      {1, 31, true},   {1, 32, false},
               {1, 73, true},   {1, 81, true},   {1, 128, true},    {1, 129, true},  {1, 134, true},
               {1, 135, false}, {2, 110, false}, {1, 0x100, false}, {1, 0x108, true}};
    // Type 110 passes with kind 1 and fails with kind 2, so both arguments count. The pairs 31/32
    // and 134/135 each hold an edge, and 0x100 against 0x108 shows that the high byte alone does
    // not decide.
    for (const auto& c : tab)
        EXPECT_EQ(CAttributBase::bVariableCompatibleSaisie(c.nGenre, c.wType), c.b) << c.nGenre << " " << c.wType;
}

}  // namespace test_attribut_base
