// The stand-in for the exchange-rate library: it exports
// "OBJ_pclGetTauxDeChange" and answers an empty table, or, once a test asked
// for it with KVTAUX_ChoisitTable(1), a small table: the Euro and two
// currencies at their fixed Euro rates.
#include "base/dates/Euro.h"

namespace {

uint32_t gadwTaux[] = {TAUX_EURO, 6559570, 1955830};
wchar_t gaszNom[][DEVISE_TAILLE_NOM] = {L"EUR", L"FRF", L"DEM"};

CTauxDeChange gclVide;
CTauxDeChange gclTest;

CTauxDeChange* gpclCourante = &gclVide;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) CTauxDeChange* OBJ_pclGetTauxDeChange() { return gpclCourante; }

// 0: the empty table (the default); 1: the test table, with the French franc
// as the first current currency and the Euro as the second.
__attribute__((visibility("default"))) void KVTAUX_ChoisitTable(int nTable) {
    gclTest.m_pdwTaux = gadwTaux;
    gclTest.m_aszNom = gaszNom;
    gclTest.m_wNbDevise = 3;
    gclTest.m_wDevise1 = 1;
    gclTest.m_wDevise2 = 0;
    gpclCourante = nTable == 1 ? &gclTest : &gclVide;
}

}  // extern "C"
