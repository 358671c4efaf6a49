// The static text: input types and their defaults, the currency value that
// rounds to zero, redrawing only on a change, font shrinking measured on the
// painter stand-in's recording back end (a character 0.6 x the pixel
// height wide, a line the pixel height high), the title label, properties,
// the record and the factory.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampLibelle.h"
#include "base/masks/Masque.h"
#include "gui/controles/tests/CalendrierEssai.h"
#include "gui/draw/Police.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_champlibelle {

// A static text that is alive without a widget and counts its redraws.
class CLibelleEssai : public CChampLibelle {
public:
    bool bVivantEssai = true;
    std::vector<unsigned> vInvalidations;
    IInfoLangue* piLangue = nullptr;  // the language the control answers, when set
    bool bVivant() override { return bVivantEssai; }
    IInfoLangue* vpiGetInfoLangue() override { return piLangue ? piLangue : CChampLibelle::vpiGetInfoLangue(); }
    void Invalidate(const tagRECT*, unsigned nFlags) override { vInvalidations.push_back(nFlags); }
};

CLibelleEssai* pclNouveau() {
    auto* p = new CLibelleEssai();
    EXPECT_GE(p->hResInit(), 0);
    return p;
}

struct Lache {
    void operator()(CChampLibelle* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PLibelle = std::unique_ptr<CLibelleEssai, Lache>;

std::wstring sTexte(const CAny& a) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(a, &clTravail, &nOk);
    return psz ? psz : L"";
}

CAny clTexte(const wchar_t* psz) {
    CAny a;
    SetCAnyTexte(&a, psz);
    return a;
}

CAny clReel(double d) {
    CAny a;
    a.__SetType(ANYTYPE_KLR8);
    a.SetValue(&d);
    return a;
}

unsigned nLit(CChampLibelle& c, CKVBuffer& b) {
    try {
        c._vDeserialize(b, COptionsDeserializeObj{1});
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}


// Each input type brings its default text and mask value; 6 and a
// repeated type change nothing.
TEST(ChampLibelle, TypeSaisieEtSesDefauts) {
    struct Cas {
        int nType;
        const wchar_t* pszTexte;
        const wchar_t* pszMasque;
    };
    const Cas tab[] = {
        {1, L"0", L"9999999999"},
        {2, L"", L"JJ/MM/AAAA"},
        {3, L"", L"HH:MM"},
        {4, L"0", L"999 999 999 999 999.99 $"},
        {5, L"", L"+2J j HH h MM m SS s CC"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nType);
        PLibelle p(pclNouveau());
        p->SetLibelle(L"avant");
        CAny a;
        SetCAnyEntier(&a, c.nType);
        p->xSet_PropTypeSaisie(a, nullptr);
        EXPECT_EQ(std::wstring(p->pszGetLibelle()), c.pszTexte);
        CAny r;
        p->xGet_PropMasqueSaisie(&r, nullptr);
        EXPECT_EQ(sTexte(r), c.pszMasque);
        p->xGet_PropTypeSaisie(&r, nullptr);
        EXPECT_EQ(nGetINTFromCAny(r), c.nType);
        EXPECT_TRUE(p->bEstLibelleFormate());
        // Back to text: not formatted, the mask property reads 0.
        SetCAnyEntier(&a, 0);
        p->xSet_PropTypeSaisie(a, nullptr);
        EXPECT_FALSE(p->bEstLibelleFormate());
        EXPECT_EQ(p->vpclGetMasque(), nullptr);
        p->xGet_PropMasqueSaisie(&r, nullptr);
        EXPECT_EQ(nGetINTFromCAny(r), 0);
    }
    PLibelle p(pclNouveau());
    p->SetLibelle(L"garde");
    for (int n : {6, 7, -1, 0}) {
        CAny a;
        SetCAnyEntier(&a, n);
        p->xSet_PropTypeSaisie(a, nullptr);
        EXPECT_EQ(p->eGetTypeLibFormate(), 0) << n;
        EXPECT_EQ(std::wstring(p->pszGetLibelle()), L"garde") << n;
    }
    // Currency answers as numeric.
    p->SetTypeLibFormate(4);
    EXPECT_EQ(p->veGetTypeSaisie(), 1);
    EXPECT_TRUE(p->vbEstMonetaire());
}

// The mask of every input type gets the control's language settings when
// it is made: date, time and duration as numbers and currencies.
TEST(ChampLibelle, MasqueRecoitLaLangueDuChamp) {
    essai_calendrier::CLangueEssai clLangue(12);
    for (int nType : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(nType);
        PLibelle p(pclNouveau());
        p->piLangue = &clLangue;
        p->SetTypeLibFormate(nType);
        ASSERT_NE(p->vpclGetMasque(), nullptr);
        EXPECT_EQ(p->vpclGetMasque()->piGetInfoLangue(), &clLangue);
    }
    EXPECT_EQ(clLangue.m_nRef, 1);  // every mask gave its reference back
}

// With empty-if-zero on, a zero shows nothing, but an amount that rounds
// to zero keeps the mask's zero digits; empty-if-zero off shows zero too.
TEST(ChampLibelle, MonetaireVideSiZero) {
    PLibelle p(pclNouveau());
    p->SetTypeLibFormate(4);
    // Two decimals ("," is the masks' decimal character here).
    p->xSet_PropMasqueSaisie(clTexte(L"999 999,99 $"), nullptr);
    EXPECT_EQ(p->nGetNbDecimaleNumerique(), 2);
    p->xSet_PropValeur(clReel(0.001), nullptr);
    EXPECT_EQ(std::wstring(p->pszGetLibelle()), CChampLibelle::TEXTE_PRESQUE_ZERO);
    const std::wstring sPresqueZero = p->pszGetTextAffiche();
    EXPECT_FALSE(sPresqueZero.empty());
    EXPECT_NE(sPresqueZero.find(L"0"), std::wstring::npos) << sPresqueZero;
    EXPECT_NE(sPresqueZero.find(L"00"), std::wstring::npos) << sPresqueZero;

    p->xSet_PropValeur(clReel(0.0), nullptr);
    EXPECT_EQ(std::wstring(p->pszGetTextAffiche()), L"");
    p->SetVideSiZero(false);
    EXPECT_EQ(std::wstring(p->pszGetTextAffiche()), sPresqueZero);

    // Rounded to the mask's two decimals.
    // A real on a text control: its text to 12 decimals, never the
    // near-zero text.
    {
        PLibelle t(pclNouveau());
        t->xSet_PropValeur(clReel(1.5), nullptr);
        EXPECT_EQ(std::wstring(t->pszGetLibelle()), L"1.5");
        t->xSet_PropValeur(clReel(1e-15), nullptr);
        EXPECT_EQ(std::wstring(t->pszGetLibelle()), L"0");
    }
    p->xSet_PropValeur(clReel(12.345), nullptr);
    EXPECT_EQ(std::wstring(p->pszGetLibelle()).substr(0, 5), L"12.35");
    CAny r;
    p->xGet_PropValeurAffichee(&r, nullptr);
    EXPECT_NE(sTexte(r).find(L"12"), std::wstring::npos) << sTexte(r);
}

// The same text twice redraws once; a NULL value redraws even when the
// text is equal, and reads back NULL.
TEST(ChampLibelle, UnSeulRedessinPourLeMemeTexte) {
    PLibelle p(pclNouveau());
    p->xSet_PropValeur(clTexte(L"bonjour"), nullptr);
    p->xSet_PropValeur(clTexte(L"bonjour"), nullptr);
    ASSERT_EQ(p->vInvalidations.size(), 1u);
    EXPECT_EQ(p->vInvalidations[0], 0x102000u);
    CAny n = clTexte(L"bonjour");
    n.SetNull();
    p->xSet_PropValeur(n, nullptr);
    EXPECT_EQ(p->vInvalidations.size(), 2u);
    EXPECT_TRUE(p->bGetNull());
    CAny r;
    p->xGet_PropValeur(&r, nullptr);
    EXPECT_TRUE(r.bIsNull());
    // Shown as the application's text for NULL values.
    EXPECT_EQ(std::wstring(p->pszGetTexte()), sTexte(rclGetChaineErreur1(3)));
    // Not alive: stored, nothing redrawn.
    p->bVivantEssai = false;
    p->xSet_PropValeur(clTexte(L"autre"), nullptr);
    EXPECT_EQ(p->vInvalidations.size(), 2u);
    EXPECT_EQ(std::wstring(p->pszGetTexte()), L"autre");
}

class ChampLibellePolice : public kvessai::CFixturePeintre {};

// The caption font of the frame's copy shrinks until the text fits, never
// below the minimum; a control 0 pixels high never shrinks.
TEST_F(ChampLibellePolice, TailleMinimaleEtHauteurNulle) {
    m_api.pfnSetRendu(1);
    struct Cas {
        int w, h;
        const wchar_t* psz;
        double dAttendu;  // points; 0: unchanged (12)
    };
    const Cas tab[] = {
        {400, 40, L"court", 0},                                      // fits at 12
        {30, 12, L"un texte bien trop long pour ce libelle", 8},      // not even at 8
        {200, 0, L"un texte bien trop long pour ce libelle", 0},      // 0 pixels high
        {0, 40, L"un texte bien trop long pour ce libelle", 0},       // 0 pixels wide
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.w * 1000 + c.h);
        PLibelle p(pclNouveau());
        p->bVivantEssai = false;
        p->SetDimentionInt_NoWindowCall(c.w, c.h);
        p->_SetPoliceTaille(12);
        p->_SetPoliceTailleMin(8);
        ASSERT_TRUE(p->bAdapteTaillePolice());
        CCadreLibelle clCopie(p->pclGetStyle()->clGetCadreLibelle());
        const int nAvant = clCopie.clGetLibelle().clGetPolice().nGetTaille96Dpi();
        p->AdapteTaillePoliceSelonTexte(c.psz, &clCopie);
        const int nApres = clCopie.clGetLibelle().clGetPolice().nGetTaille96Dpi();
        if (c.dAttendu == 0) {
            EXPECT_EQ(nApres, nAvant);
        } else {
            CPolice clAttendue;
            clAttendue.SetTailleKL(c.dAttendu);
            EXPECT_EQ(nApres, clAttendue.nGetTaille96Dpi());
        }
        // The style's own frame is left as it was.
        EXPECT_EQ(p->pclGetStyle()->clGetCadreLibelle().clGetLibelle().clGetPolice().nGetTaille96Dpi(), nAvant);
    }
    // Between the two: a size that fits, above the minimum.
    PLibelle p(pclNouveau());
    p->bVivantEssai = false;
    p->SetDimentionInt_NoWindowCall(100, 20);
    p->_SetPoliceTaille(24);
    p->_SetPoliceTailleMin(4);
    CCadreLibelle clCopie(p->pclGetStyle()->clGetCadreLibelle());
    p->AdapteTaillePoliceSelonTexte(L"abcdefghijklmnop", &clCopie);
    CPolice cl4, cl24;
    cl4.SetTailleKL(4);
    cl24.SetTailleKL(24);
    const int n = clCopie.clGetLibelle().clGetPolice().nGetTaille96Dpi();
    EXPECT_LT(-n, -cl24.nGetTaille96Dpi());
    EXPECT_GT(-n, -cl4.nGetTaille96Dpi());
    // No shrinking without a minimum below the font size.
    p->_SetPoliceTailleMin(30);
    EXPECT_FALSE(p->bAdapteTaillePolice());
    p->_SetPoliceTailleMin(0);
    EXPECT_FALSE(p->bAdapteTaillePolice());
}

// "RADTITRE" (or "RADTITLE", any case) in a window of border type 2 copies
// its value into the window's title; other names or borders do not.
TEST(ChampLibelle, RadTitreCopieLeTitre) {
    struct Cas {
        const wchar_t* pszNom;
        int nTypeCadre;
        bool bCopie;
    };
    const Cas tab[] = {
        {L"RADTITRE", 2, true},
        {L"radTitle", 2, true},
        {L"RADTITRE", 0, false},
        {L"LIB_TITRE", 2, false},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::string(c.pszNom, c.pszNom + std::wcslen(c.pszNom)) + std::to_string(c.nTypeCadre));
        kvchampessai::CFenPrincipaleEssai clFen;
        clFen.SetTypeCadre(c.nTypeCadre);
        clFen.SetTitre(L"ancien");
        PLibelle p(pclNouveau());
        p->SetName(c.pszNom);
        p->SetFenetrePrincipale(&clFen);
        p->xSet_PropValeur(clTexte(L"Nouveau titre"), nullptr);
        EXPECT_EQ(std::wstring(clFen.pszGetTitreDonne()), c.bCopie ? L"Nouveau titre" : L"ancien");
        p->SetFenetrePrincipale(nullptr);
    }
}

// Ellipsis values outside the four accepted are ignored; the properties a
// static text lacks throw.
TEST(ChampLibelle, Proprietes) {
    PLibelle p(pclNouveau());
    CAny a, r;
    SetCAnyEntier(&a, 0x8000);
    p->xSet_PropEllipse(a, nullptr);
    SetCAnyEntier(&a, 1);
    p->xSet_PropEllipse(a, nullptr);
    p->xGet_PropEllipse(&r, nullptr);
    EXPECT_EQ(nGetINTFromCAny(r), 0x8000);
    // Margins: each property its own side.
    using PFN = void (CChampLibelle::*)(const CAny&, const STProp*);
    const std::pair<PFN, int> tabRetrait[] = {{&CChampLibelle::xSet_PropRetraitGauche, 3},
                                              {&CChampLibelle::xSet_PropRetraitDroit, 5},
                                              {&CChampLibelle::xSet_PropRetraitHaut, 7},
                                              {&CChampLibelle::xSet_PropRetraitBas, 11}};
    for (const auto& c : tabRetrait) {
        SetCAnyEntier(&a, c.second);
        (p.get()->*c.first)(a, nullptr);
    }
    tagRECT rMarge{};
    p->pclGetStyle()->clGetCadreLibelle().GetMargeLibelle(&rMarge);
    EXPECT_EQ(rMarge.left, 3);
    EXPECT_EQ(rMarge.right, 5);
    EXPECT_EQ(rMarge.top, 7);
    EXPECT_EQ(rMarge.bottom, 11);
    p->xGet_PropRetraitBas(&r, nullptr);
    EXPECT_EQ(nGetINTFromCAny(r), 11);
    p->xSet_PropPoliceTailleMin(clReel(7.5), nullptr);
    p->xGet_PropPoliceTailleMin(&r, nullptr);
    EXPECT_DOUBLE_EQ(dGetDOUBLEFromCAny(r), 7.5);
    EXPECT_THROW(p->xSet_PropValeurInitiale(a, nullptr), CXPropNomImplemente);
    EXPECT_THROW(p->xGet_PropTabOrder(&r, nullptr), CXPropNomImplemente);
    EXPECT_THROW(p->xSet_PropMenuContextuel(a, nullptr), CXPropNomImplemente);
    // A text mask on a text control: formatted, no mask object.
    p->xSet_PropMasqueSaisie(clTexte(L"9999"), nullptr);
    EXPECT_TRUE(p->bEstLibelleFormate());
    SetCAnyEntier(&a, 0);
    p->xSet_PropMasqueSaisie(a, nullptr);
    EXPECT_FALSE(p->bEstLibelleFormate());
    // Fixed answers and the factory.
    EXPECT_EQ(p->dwGetId(), 3u);
    EXPECT_EQ(p->_nvGetNomTypeID(), 750);
    EXPECT_EQ(std::wstring(p->pszGetClassName()), L"STATIC");
    EXPECT_FALSE(p->vbTabStop(0));
    void* pv = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_LIBELLE, &pv), 0);
    ASSERT_NE(pv, nullptr);
    CObjet* pclObjet = static_cast<CObjet*>(pv);
    EXPECT_NE(dynamic_cast<CChampLibelle*>(pclObjet), nullptr);
    pclObjet->nRelease();
}

// A formatted static text comes back whole; versions outside 1..101 and a
// cut record are refused; a control record of version 606 or below carries
// no own record.
TEST(ChampLibelle, Enregistrement) {
    PLibelle p(pclNouveau());
    p->SetTypeLibFormate(4);
    p->SetVideSiZero(false);
    p->_SetPoliceTailleMin(9.5);
    p->SetUtf8(true);
    p->xSet_PropValeur(clTexte(L"42"), nullptr);
    CKVBuffer b;
    p->_vSerialize(b, COptionsSerializeObj{1});
    const size_t nTotal = b.nGetOffset();
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    PLibelle q(pclNouveau());
    ASSERT_EQ(nLit(*q, b), 0u);
    EXPECT_EQ(b.nGetOffset(), nTotal);
    EXPECT_EQ(q->eGetTypeLibFormate(), 4);
    EXPECT_FALSE(q->bGetVideSiZero());
    EXPECT_DOUBLE_EQ(q->_dGetPoliceTailleMin(), 9.5);
    EXPECT_TRUE(q->bGetUtf8());
    EXPECT_EQ(q->dwGetCodePage(), 65001u);
    EXPECT_EQ(std::wstring(q->pszGetTexteInitial()), L"42");
    CAny r;
    q->xGet_PropMasqueSaisie(&r, nullptr);
    EXPECT_EQ(sTexte(r), L"999 999 999 999 999.99 $");
    ASSERT_NE(q->vpclGetMasque(), nullptr);

    // A control record of version 606 carries no own record: the defaults stay.
    {
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        b << static_cast<int32_t>(606);
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        PLibelle v(pclNouveau());
        ASSERT_EQ(nLit(*v, b), 0u);
        EXPECT_EQ(v->eGetTypeLibFormate(), 0);
        EXPECT_DOUBLE_EQ(v->_dGetPoliceTailleMin(), 0);
        EXPECT_FALSE(v->bGetUtf8());
        EXPECT_TRUE(v->bGetVideSiZero());
    }

    // Hand-made own records after the control base's part.
    CKVBuffer bBase;
    {
        PLibelle s(pclNouveau());
        s->CChamp::_vSerialize(bBase, COptionsSerializeObj{1});
    }
    auto Lit = [&](const std::vector<int32_t>& v, CChampLibelle& c) {
        CKVBuffer bb;
        bBase.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        bb.Set(bBase.pbyGetData(), bBase.nGetSize());
        for (int32_t n : v) bb << n;
        bb.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        return nLit(c, bb);
    };
    struct Cas {
        std::vector<int32_t> v;
        unsigned nErreur;
    };
    const Cas tab[] = {
        {{16, 2, 0, 0}, 0},                      // version 2: nothing but the kind
        {{20, 3, 0, 0, 0x4000}, 0},              // version 3: the ellipsis
        {{16, 0, 0, 0}, 10014},                  // below 1
        {{16, 102, 0, 0}, 10084},                // above 101
        {{40, 3, 0, 0, 0x4000}, 10011},          // the size announces more than there is
        {{12, 3, 0, 0, 0x4000}, 10011},          // less than was read
        {{20, 3, 0, 2, 0, 2000}, 10011},         // a kind-2 block past the buffer
        {{24, 3, 0}, 10011},                     // cut
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.v[0] * 1000 + c.v[1]);
        PLibelle s(pclNouveau());
        EXPECT_EQ(Lit(c.v, *s), c.nErreur);
        if (c.nErreur == 0 && c.v[1] == 3) {
            CAny e;
            s->xGet_PropEllipse(&e, nullptr);
            EXPECT_EQ(nGetINTFromCAny(e), 0x4000);
        }
    }
}

}  // namespace essai_champlibelle
