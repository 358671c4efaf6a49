// Fuzzes the calendar control's own record (any version, fields by version,
// its size) on arbitrary bytes, plain or packed (first byte, bit 0). Bad
// data may only end in a CXError with the reader inside the data and the
// calendar unchanged; a record that is read gives a grid of sound day
// states, and writes one that reads back to the same calendar.
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/ChampCalendrier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CTamponFuzz b(pbyDonnees, nTaille);
    CChampCalendrier s;
    try {
        s.xDeserialiseCalendrier(b);
    } catch (const CXError&) {
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        VerifieFuzz(s.dwGetOptionsCalendrier() == CChampCalendrier::OPTIONS_DEFAUT);
        VerifieFuzz(std::wcscmp(s.pszGetFormatAffichageMois(), L"MMMM AAAA") == 0);
        VerifieFuzz(s.nGetNum1erJourAffiche() == 1);
        return 0;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    VerifieFuzz(s.nGetNum1erJourAffiche() >= 0 && s.nGetNum1erJourAffiche() <= 6);
    const size_t nLettres = std::wcslen(s.pszGetLettreJoursSemaine());
    VerifieFuzz(nLettres == 0 || nLettres == 7);

    // The grid of the month shown, whatever the bounds and options read.
    CChampCalendrier::stINFOJOUR tab[CChampCalendrier::NB_CELLULE];
    VerifieFuzz(s.nGetEtatJourMoisComplet(tab) == 6);
    for (const auto& st : tab) {
        VerifieFuzz(st.nJour >= -1 && st.nJour <= 31);
        VerifieFuzz(st.clDate.bEstVide() || st.clDate.bEstValide());
        VerifieFuzz((st.dwEtat & (CChampCalendrier::ETAT_DIMANCHE | CChampCalendrier::ETAT_SAMEDI)) !=
                    (CChampCalendrier::ETAT_DIMANCHE | CChampCalendrier::ETAT_SAMEDI));
        VerifieFuzz(!(st.dwEtat & CChampCalendrier::ETAT_HORS_BORNE) || st.clDate.bEstVide());
    }
    s.vbBoutonEstGrise(2);
    s.vbBoutonEstGrise(3);

    CChampCalendrier r;
    // A record this writer made reads back without error, to the same
    // numbers and valid bounds. Texts are compared once they went through the
    // text writer and reader (a text read from damaged bytes may come back
    // in its normalised form); the second trip changes nothing.
    RelitFuzz([&](CKVBuffer& t) { s.SerialiseCalendrier(t); },
              [&](CKVBuffer& t) { r.xDeserialiseCalendrier(t); });
    VerifieFuzz(r.dwGetOptionsCalendrier() == s.dwGetOptionsCalendrier());
    VerifieFuzz(r.nGetNum1erJourAffiche() == s.nGetNum1erJourAffiche());
    // Valid bounds are digits: they come back as they were.
    VerifieFuzz(!s.clGetBorneMin().bEstValide() || r.clGetBorneMin() == s.clGetBorneMin());
    VerifieFuzz(!s.clGetBorneMax().bEstValide() || r.clGetBorneMax() == s.clGetBorneMax());
    CChampCalendrier r2;
    RelitFuzz([&](CKVBuffer& t) { r.SerialiseCalendrier(t); },
              [&](CKVBuffer& t) { r2.xDeserialiseCalendrier(t); });
    VerifieFuzz(r2.clGetBorneMin() == r.clGetBorneMin() && r2.clGetBorneMax() == r.clGetBorneMax());
    VerifieFuzz(std::wcscmp(r2.pszGetFormatAffichageMois(), r.pszGetFormatAffichageMois()) == 0);
    VerifieFuzz(std::wcscmp(r2.pszGetLettreJoursSemaine(), r.pszGetLettreJoursSemaine()) == 0);
    VerifieFuzz(std::wcscmp(r2.pszGetLibelleAujourdhuiStocke(), r.pszGetLibelleAujourdhuiStocke()) == 0);
    VerifieFuzz(std::wcscmp(r2.pszGetFormatMemorise(), r.pszGetFormatMemorise()) == 0);
    VerifieFuzz(std::wcscmp(r2.pszGetImage(), r.pszGetImage()) == 0);
    return 0;
}
