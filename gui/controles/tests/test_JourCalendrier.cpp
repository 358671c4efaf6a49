// The language object of one calendar day: its properties alone and as
// the day of a calendar (same object for the same date, a new one after a
// value reset, changes told to the calendar).
#include <gtest/gtest.h>

#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/controles/JourCalendrier.h"
#include "gui/valeurs/LogFont96.h"
#include "gui/valeurs/ValeursOBJ.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_jour_calendrier {

CAny clEntier(int n) {
    CAny v;
    SetCAnyEntier(&v, n);
    return v;
}

int nLit(CJourCalendrier& j, void (CJourCalendrier::*pfn)(CAny*, const STProp*)) {
    CAny v;
    (j.*pfn)(&v, nullptr);
    return nGetINTFromCAny(v);
}

std::wstring sLitTexte(CJourCalendrier& j, void (CJourCalendrier::*pfn)(CAny*, const STProp*)) {
    CAny v, t;
    (j.*pfn)(&v, nullptr);
    int nOk = 0;
    return pszGetCSTRFromCAnyRC(v, &t, &nOk);
}

uint32_t nSurchargePolice(const CJourCalendrier& j) { return j.clGetStyle().nGetSurcharge() & 0x3Fu; }

TEST(JourCalendrier, ProprietesSansCalendrier) {
    void* p = nullptr;
    ASSERT_EQ(CJourCalendrier::hResCreateInstance(&p), 0);
    auto* pj = static_cast<CJourCalendrier*>(p);
    CJourCalendrier& j = *pj;
    EXPECT_EQ(j.nGetIDObjet(), 69);
    EXPECT_EQ(sLitTexte(j, &CJourCalendrier::xGet_PropNom), L"");
    EXPECT_EQ(sLitTexte(j, &CJourCalendrier::xGet_PropValeur), L"");
    EXPECT_EQ(j._vpclGetFenPrincipale(), nullptr);

    j.xSet_PropCouleur(clEntier(0x123456), nullptr);
    EXPECT_EQ(nLit(j, &CJourCalendrier::xGet_PropCouleur), 0x123456);
    j.xSet_PropCouleurFond(clEntier(0x654321), nullptr);
    EXPECT_EQ(nLit(j, &CJourCalendrier::xGet_PropCouleurFond), 0x654321);
    EXPECT_EQ(j.clGetStyle().clGetCouleurFond().nGetValeur(), 0x654321u);

    // Each alignment keeps the other and is marked as the day's own.
    j.xSet_PropCadrageV(clEntier(VALIGN_BAS), nullptr);
    j.xSet_PropCadrageH(clEntier(HALIGN_DROITE), nullptr);
    EXPECT_EQ(nLit(j, &CJourCalendrier::xGet_PropCadrageH), HALIGN_DROITE);
    EXPECT_EQ(nLit(j, &CJourCalendrier::xGet_PropCadrageV), VALIGN_BAS);
    EXPECT_TRUE(j.clGetStyle().bGetSurcharge(SURCHARGE_HALIGN));
    EXPECT_TRUE(j.clGetStyle().bGetSurcharge(SURCHARGE_VALIGN));
    pj->nRelease();
}

TEST(JourCalendrier, PoliceSurchargesParAttribut) {
    CJourCalendrier j(nullptr, CDateCalendrier(L"20240315"));
    EXPECT_EQ(sLitTexte(j, &CJourCalendrier::xGet_PropValeur), L"20240315");
    j.xSet_PropCouleur(clEntier(0x00FF00), nullptr);
    CLogFont96 st;
    static_cast<tagLOGFONTW&>(st) = j.vpclGetGetPolice()->stGetLogFont();
    st.lfHeight = st.lfHeight * 2 + 7;  // the height alone imposes nothing
    j.vSetFont(st, COULEUR_INDEFINIE);
    EXPECT_EQ(nSurchargePolice(j), 0u);
    EXPECT_EQ(j.vpclGetGetPolice()->stGetLogFont().lfHeight, st.lfHeight);
    EXPECT_EQ(nLit(j, &CJourCalendrier::xGet_PropCouleur), 0x00FF00);  // colour kept

    st.lfWeight = st.lfWeight == 700 ? 400 : 700;
    st.lfItalic = !st.lfItalic;
    j.vSetFont(st, 0x0000FF);
    EXPECT_EQ(nSurchargePolice(j), uint32_t(SURCHARGE_GRAS | SURCHARGE_ITALIQUE));
    EXPECT_EQ(nLit(j, &CJourCalendrier::xGet_PropCouleur), 0x0000FF);

    std::wcscpy(st.lfFaceName, L"DejaVu Serif");
    st.lfUnderline = !st.lfUnderline;
    st.lfStrikeOut = !st.lfStrikeOut;
    j.vSetFont(st, COULEUR_INDEFINIE);
    EXPECT_EQ(nSurchargePolice(j), 0x1Fu);
}

// The day objects of a calendar: one per date, none for an invalid date,
// new ones (with the default look) after a value reset.
TEST(JourCalendrier, ObjetsDuCalendrier) {
    auto* pclCal = new CChampCalendrier();
    pclCal->SetName(L"CAL");
    EXPECT_EQ(pclCal->_pclGetCreateJour(CDateCalendrier(L"20241399")), nullptr);
    EXPECT_EQ(pclCal->_pclGetCreateJour(CDateCalendrier(L"")), nullptr);
    CJourCalendrier* pj = pclCal->_pclGetCreateJour(CDateCalendrier(L"20240315"));
    ASSERT_NE(pj, nullptr);
    EXPECT_EQ(pclCal->_pclGetCreateJour(CDateCalendrier(L"20240315")), pj);
    EXPECT_EQ(pclCal->_pclGetJour(CDateCalendrier(L"20240315")), pj);
    EXPECT_EQ(pclCal->nGetNbJours(), 1);
    EXPECT_EQ(pj->pclGetCalendrier(), pclCal);
    EXPECT_EQ(sLitTexte(*pj, &CJourCalendrier::xGet_PropNom), L"CAL[20240315]");
    EXPECT_EQ(sLitTexte(*pj, &CJourCalendrier::xGet_PropValeur), L"20240315");
    pj->xSet_PropCouleurFond(clEntier(0x112233), nullptr);

    // Indexed by the language: a text and a date value of the same day give
    // the same object, with a reference for the caller; a text that is no
    // date gives none and error 10405.
    CAny clTexte, clDate;
    SetCAnyTexte(&clTexte, L"20240315");
    SetCAnyTexte(&clDate, L"20240315");
    ASSERT_EQ(clDate.__nCastTo(ANYTYPE_KLDATEW, nullptr, 1), 0);
    CXError clErreur(KLL_pstGetMyModuleInfo());
    CObjetAPCode* p1 = pclCal->piGetSousObjetValeur(clTexte, &clErreur);
    CObjetAPCode* p2 = pclCal->piGetSousObjetValeur(clDate, &clErreur);
    EXPECT_EQ(p1, static_cast<CObjetAPCode*>(pj));
    EXPECT_EQ(p2, static_cast<CObjetAPCode*>(pj));
    if (p1) p1->nRelease();
    if (p2) p2->nRelease();
    CAny clMauvais;
    SetCAnyTexte(&clMauvais, L"20240230");
    EXPECT_EQ(pclCal->piGetSousObjetValeur(clMauvais, &clErreur), nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10405u);
    EXPECT_EQ(pclCal->nGetNbJours(), 1);

    // The language keeps a reference across the reset: the old object stays
    // usable, the calendar hands out a new one.
    pj->AddRef();
    pclCal->vbResetValue(CChampCalendrier::CAUSE_PROGRAMME);
    CJourCalendrier* pNouveau = pclCal->_pclGetCreateJour(CDateCalendrier(L"20240315"));
    ASSERT_NE(pNouveau, nullptr);
    EXPECT_NE(pNouveau, pj);
    EXPECT_NE(nLit(*pNouveau, &CJourCalendrier::xGet_PropCouleurFond), 0x112233);
    EXPECT_EQ(nLit(*pj, &CJourCalendrier::xGet_PropCouleurFond), 0x112233);
    // The old object no longer reaches the calendar, which may go first.
    EXPECT_EQ(pj->pclGetCalendrier(), nullptr);

    // The calendar goes while the language still holds a day: the day no
    // longer reaches it.
    pNouveau->AddRef();
    pclCal->nRelease();
    EXPECT_EQ(pNouveau->pclGetCalendrier(), nullptr);
    pNouveau->xSet_PropCouleur(clEntier(0x445566), nullptr);
    EXPECT_EQ(sLitTexte(*pNouveau, &CJourCalendrier::xGet_PropNom), L"");
    pNouveau->nRelease();
    pj->nRelease();
}

}  // namespace essai_jour_calendrier
